// The comparison object of one reference-comparison command: indices, determination, matrix, unit summaries.
#pragma once

#include "similarityrequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

#include <utility>
#include <vector>

class LomBuf;
class LomProgress;
class QWidget;
class lomArtDbModel;
class lomMatrix;
class lomSettings;

// The values of one index for one relevé: (value, reference column) in reference order.
using IndexValues = std::vector<std::pair<double, int>>;
// A group or unit list entry: the unit text and an index value.
using UnitValueMap = QMultiMap<QString, double>;
// Relevé column to (unit text, index value), one entry per result.
using UnitResultMap = QMultiMap<int, std::pair<QString, double>>;
// Aggregate to unit text, ascending; among equal aggregates the later inserted first.
using UnitAggregateMap = QMultiMap<double, QString>;

// Lives for one comparison command; owns a working copy of the open table and writes its
// output into the open table.
class LomRese : public QObject {
public:
    LomRese(LomBuf *table, lomArtDbModel *speciesDb, lomSettings *settings);
    ~LomRese() override;
    LomRese(const LomRese &) = delete;
    LomRese &operator=(const LomRese &) = delete;

    // ---- Records and transforms (lomrese_indices.cpp) -------------------------
    // Without settings the TypoCH points {1, 4, 2, 2, 10, false}; from the settings the
    // user-defined points of DetCodeSettings (a zero divisor counts as 1).
    PointParams pointParams(bool fromSettings) const;
    // The name of a SimilarityIndex bit; "" for any other value.
    static QString indexName(int bit);
    // The value by an IndexTransform code: 0 presence, 1 and 2 square root, others unchanged.
    static double transformValue(int code, double value);
    // The points of one shared species of relevé cover a (percent) and reference class b.
    static double classPoints(const PointParams &p, double cover, double classNumber);

    // ---- Indices (lomrese_indices.cpp) ----------------------------------------
    // Replaces the reference maps (one cover map and one number map per reference column)
    // and indexes their species names.
    void setReferenceMaps(const QList<SpeciesValueMap> &coverMaps, const QList<SpeciesValueMap> &numberMaps);
    // Compares releveMap with every reference column by the chosen index bits and appends
    // the best reference columns per index to results; the sum of the ranks requested.
    int computeIndices(int releveColumn, int indexBits, const PointParams &typo, const PointParams &user,
                       int ranks, QList<SimilarityResult> &results);
    // Appends the `ranks` best (all with ranks <= 0) of the values as results of the index,
    // equal best ones in random order; the number of ranks requested, 0 for no values.
    static int rankReferences(const IndexValues &values, int indexBit, int ranks, int releveColumn,
                              QList<SimilarityResult> &results);
    // The same for m values, one per reference column, the column being the position;
    // `best`, when given for ranks 1, is the largest of the values.
    static int rankColumns(const double *values, int m, int indexBit, int ranks, int releveColumn,
                           QList<SimilarityResult> &results, const double *best = nullptr);

    // ---- Matrix (lomrese_matrix.cpp) ------------------------------------------
    // The pair statistic of every ordered pair of the header rows in role mark set 2.
    void similarityMatrix(const SimilarityRequest &request, LomBuf *table, lomMatrix &matrix);

    // ---- Determination (lomrese_determine.cpp) --------------------------------
    // The determination of every relevé of the open table against request.reference runs
    // in steps, the caller telling the user between them (nothing is shown or asked here):
    // readForDetermination, then computeDetermination, then with ranks writeDetermination of
    // `results`. The output goes as header rows to the end of the open table's header part:
    // ranked lists and unit summaries, or without ranks one row per index and reference
    // relevé. Cancel in a progress window ends a step with false and without output.
    //
    // Entries that are no valid cover of the reference's and of the relevés' transform.
    struct InvalidCoverCounts {
        int reference = 0;
        int releves = 0;
    };
    // Makes the species names of a working copy of the open table and of the reference
    // comparable and reads both into entries; `invalid` counts the entries that are no cover.
    bool readForDetermination(const SimilarityRequest &request, QWidget *parent, bool naAsTrace,
                              InvalidCoverCounts &invalid);
    // Ranks the read relevés into `results` (ranks above 0) or writes every index value
    // (no ranks); request.resultsPerReleve and the point parameters are set.
    bool computeDetermination(SimilarityRequest &request, QWidget *parent);
    // The ranked lists, then the unit summaries (the output of ranks above 0).
    void writeDetermination(const QList<SimilarityResult> &results, LomBuf *table, SimilarityRequest request);
    // The ranked blocks per (index, rank) from header row `first`; the next free header row.
    int writeRankedLists(const QList<SimilarityResult> &results, LomBuf *table, const SimilarityRequest &request,
                         int first);

    // ---- Unit summaries (lomrese_units.cpp) -----------------------------------
    void writeUnitSummaries(const QList<SimilarityResult> &results, LomBuf *table, const SimilarityRequest &request,
                            int firstRow);
    int insertNumberedLists(const QString &word, LomBuf *table, const SimilarityRequest &request, int firstRow);
    static UnitAggregateMap aggregateByUnit(const UnitValueMap &group, bool sumValues);
    void fillUnitLists(char kind, const UnitResultMap &units, const SimilarityRequest &request, int firstRow,
                       LomBuf *table);
    void appendUnitRows(char kind, const UnitResultMap &units, const SimilarityRequest &request, LomBuf *table);

    // ---- Members ----------------------------------------------------------------
    lomSettings *settings = nullptr;
    lomArtDbModel *speciesDb = nullptr;
    LomBuf *workCopy = nullptr;   // owned
    LomBuf *table = nullptr;      // the open table
    SpeciesValueMap releveMap;    // the relevé that computeIndices compares
    QList<SimilarityResult> results;

private:
    // One relevé as the indices read it, in map order: each entry's species id (ids past
    // the reference's species belong to names no reference relevé holds) and its value;
    // each name once.
    using ReleveEntries = std::vector<std::pair<int, double>>;
    // How the entries of one name in one relevé become one: covers in percent by
    // independent overlap, counts by their sum, class numbers and presences by the largest.
    enum class MergeRule {
        Overlap,
        Sum,
        Largest
    };
    // The rule for the values a transform reads: by its cover code.
    static MergeRule mergeRuleOf(const CoverTransform &transform);
    // Appends the entry, or merges it into the last one when that has the same id (the
    // entries come in map order, so equal names are neighbours).
    static void addEntry(ReleveEntries &entries, int id, double value, MergeRule rule);
    // The largest of an index's values, the first column holding it and how many hold it.
    struct BestValue {
        double value = 0;
        int column = 0;
        int count = 0;
    };
    // The values of every chosen index (in SimilarityIndexBits order) against each reference
    // column, index after index: m values each; `maxima`, when given, receives each index's
    // largest value. Answers the chosen bits in that order.
    QVector<int> indexValues(const ReleveEntries &releve, int indexBits, const PointParams &typo,
                             const PointParams &user, std::vector<double> &values,
                             std::vector<BestValue> *maxima = nullptr);
    // The map's entries with their species ids, equal names merged.
    ReleveEntries entriesOf(const SpeciesValueMap &map, MergeRule rule);
    // The chosen index bits in SimilarityIndexBits order.
    static QVector<int> chosenIndices(int indexBits);
    // Appends the `ranks` best reference columns of one relevé per chosen index to
    // `results`; the sum of the ranks requested. `values` and `maxima` are working space.
    int rankReleve(const ReleveEntries &releve, int releveColumn, int indexBits, const PointParams &typo,
                   const PointParams &user, int ranks, QList<SimilarityResult> &results, std::vector<double> &values,
                   std::vector<BestValue> &maxima);
    // Ranks every relevé's reference relevés into `results`; false when cancelled.
    bool rankAll(const QVector<ReleveEntries> &releves, SimilarityRequest &request, QWidget *parent);
    // Without ranks: for each chosen index a row per reference relevé with a value above
    // minIndex, holding every relevé's value from minIndex on, the references in the order of
    // the first relevé's ranking; appended to the open table at the end. False (and nothing
    // written) when cancelled.
    bool writeAllValues(const QVector<ReleveEntries> &releves, SimilarityRequest &request, QWidget *parent);
    // The order in which writeAllValues writes the reference relevés' rows (their columns) and
    // the rows' labels; values is left holding the first relevé's values by the first index.
    void referenceRowsInOrder(const ReleveEntries &first, int bit, const SimilarityRequest &request,
                              std::vector<double> &values, std::vector<int> &order, QStringList &labels);
    // The open table's relevés as readForDetermination read them.
    QVector<ReleveEntries> readReleves;

    // One reference entry of a species: the reference column and its value.
    struct Posting {
        int column;
        double value;
    };
    // The reference maps of one kind (cover or number) as postings by species id, each
    // species' by column: those of species id i are postings[start[i] .. start[i + 1] - 1].
    struct ReferenceIndex {
        std::vector<int> start;   // one per species id and one more
        std::vector<Posting> postings;
    };
    // The postings of one species.
    struct PostingRange {
        const Posting *first;
        const Posting *last;
        const Posting *begin() const { return first; }
        const Posting *end() const { return last; }
    };
    // The reference sums that depend on the transform codes and point parameters.
    struct ReferenceSums {
        bool valid = false;
        bool numbers = false;
        int t3 = 0;
        PointParams user;
        QVector<double> sf, qf, points;
    };
    // The reference columns as entries of species ids in map order (ids from speciesIds).
    void setReferenceColumns(const QVector<ReleveEntries> &coverColumns, const QVector<ReleveEntries> &numberColumns);
    // Counts the columns' entries per species, then files each in one pass.
    void buildIndex(const QVector<ReleveEntries> &columns, ReferenceIndex &index);
    // The id of the species name; a name not seen before gets the next one.
    int speciesIdOf(const QString &name);
    const ReferenceSums &referenceSums(bool numbers, int t3, const PointParams &user);
    // The species names of the part of a table made comparable. With the look-up, a name the
    // species list holds becomes its accepted name ("cf." and a layer suffix fall away); any
    // other name, and every name without the look-up, is put as comparableTaxonName gives it
    // ("cf." kept). With dropCf the rows whose name holds "cf." are deleted.
    void normaliseNames(LomBuf *doc, bool lookUp, bool dropCf, LomProgress *progress, int offset);
    // The reference's header-data cell, "" outside.
    static QString referenceCell(const SimilarityRequest &request, int row, int column);
    // The reference's header-data cells of the rows in column `column`, joined by spaces.
    static QString referenceLabel(const SimilarityRequest &request, const QList<int> &rows, int column);
    // The first reference column whose unit (header row 0) is the text; -1 when none.
    int firstUnitColumn(const SimilarityRequest &request, const QString &unit);

    QHash<QString, int> speciesIds;
    QVector<int> referenceCounts;   // entries of each cover map
    ReferenceIndex coverIndex;
    ReferenceIndex numberIndex;
    ReferenceSums sums;
    // Sums over the species a relevé shares with each reference column, one list per sum;
    // only the sums the chosen indices read are kept, and they are zero between relevés.
    struct SharedSums {
        std::vector<int> e;
        std::vector<double> x, mins, g, k, typo, user;
        int kept = 0;   // the SharedSum bits of the sums filled by the current relevé
    };
    SharedSums shared;
    // What the indices of one relevé read besides the shared sums.
    struct ReleveTotals {
        int count = 0;           // entries of the relevé
        double sr = 0, qr = 0;   // sums of the transformed values and their squares
        const ReferenceSums *refSums = nullptr;
        PointParams user;
    };
    // Fills the shared sums of the relevé and answers its totals.
    ReleveTotals accumulateShared(const ReleveEntries &releve, int indexBits, const PointParams &typo,
                                  const PointParams &user);
    // Puts the sums filled back to zero.
    void clearShared();
    QHash<QString, int> unitColumns;
    const LomBuf *unitColumnsOf = nullptr;
};

// The numbers of a header row over the table's columns: transform 3 square root, 7 log10
// (negative numbers, and for 7 also 0, give MissingValue), others unchanged; cells that are
// not numbers give MissingValue.
QList<double> headerRowValues(const LomBuf &doc, int row, int transform);
