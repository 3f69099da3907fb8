// The comparison object of one reference-comparison command: indices, determination, matrix, unit summaries.
#pragma once

#include "bigblock.h"
#include "coverreading.h"
#include "freedmemory.h"
#include "similarityrequest.h"

#include <QMap>
#include <QList>
#include <QObject>
#include <QVector>

#include <utility>
#include <vector>

class LomBuf;
class NumberRun;
class QRandomGenerator64;
class QWidget;
class WorkFeedback;
class lomArtDbModel;
class lomMatrix;
class lomSettings;
struct SumTargets;

// The values of one index for one relevé: (value, reference column) in reference order.
using IndexValues = std::vector<std::pair<double, int>>;
// A group or unit list entry: the unit text and an index value.
using UnitValueMap = QMultiMap<QString, double>;
// Relevé column to (unit text, index value), one entry per result.
using UnitResultMap = QMultiMap<int, std::pair<QString, double>>;
// Aggregate to unit text, ascending; among equal aggregates the later inserted first.
using UnitAggregateMap = QMultiMap<double, QString>;

// Lives for one comparison command; reads the open table and the reference and writes its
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
    // `best`, when given for ranks 1, is the largest of the values; equal ones are picked by
    // `generator` (the process-wide one when null).
    static int rankColumns(const double *values, int m, int indexBit, int ranks, int releveColumn,
                           QList<SimilarityResult> &results, const double *best = nullptr,
                           QRandomGenerator64 *generator = nullptr);

    // ---- Matrix (lomrese_matrix.cpp) ------------------------------------------
    // The pair statistic of every ordered pair of the header rows in role mark set 2, each
    // pair computed once (every statistic is symmetric) on `threads` worker threads (0: one per
    // usable core), with its progress in a window over `parent`. False when the user
    // cancelled; the matrix then holds no values. `untransformable`, when given, receives the
    // number of cells of the chosen rows that the transformation could not take (they are
    // left out of their pairs); the caller tells the user.
    bool similarityMatrix(const SimilarityRequest &request, LomBuf *table, lomMatrix &matrix, int threads = 0,
                          QWidget *parent = nullptr, int *untransformable = nullptr);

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
    // Makes the species names of the open table and of the reference comparable (the
    // reference's are rewritten, the open table keeps its own) and reads both tables'
    // entries, their species on `threads` worker threads (0: one per usable core);
    // `invalid` counts the entries that are no cover.
    bool readForDetermination(const SimilarityRequest &request, QWidget *parent, bool naAsTrace,
                              InvalidCoverCounts &invalid, int threads = 0);
    // Ranks the read relevés into `results` (ranks above 0) or writes every index value
    // (no ranks); request.resultsPerReleve and the point parameters are set. The relevés are
    // compared on `threads` worker threads (0: one per usable core), the results being those
    // of one thread, the random choice among equal values included. Without ranks it
    // refuses at once with MemoryShortage when the rows cannot fit in the memory left.
    bool computeDetermination(SimilarityRequest &request, QWidget *parent, int threads = 0);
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
    LomBuf *table = nullptr;     // the open table
    SpeciesValueMap releveMap;   // the relevé that computeIndices compares
    // Picks among equal values of the determination; the process-wide generator when null
    // (a test gives one of its own, seeded, to repeat a run).
    QRandomGenerator64 *tieGenerator = nullptr;
    QList<SimilarityResult> results;

private:
    // One entry of a species: the column (a reference relevé or a relevé) and its value; or,
    // filed by column, the species id and its value. Made without a value, so that a large
    // index is first touched by the threads that fill it, each its own part.
    struct Posting {
        Posting() {}
        Posting(int column_, double value_) : column(column_), value(value_) {}
        int column;
        double value;
    };
    // Entries filed by species id: those of species id i are postings[start[i] ..
    // start[i + 1] - 1], by column. Transposed, filed by column with the species id as the
    // posting's column, the species ascending. The postings of a large table fill tens of
    // megabytes at once: on large pages, a fault per 2 MB instead of one per 4 kB.
    struct ReferenceIndex {
        std::vector<int> start;   // one per species id (or column) and one more
        std::vector<Posting, LargePageAllocator<Posting>> postings;
    };
    // The postings of one species (or column).
    struct PostingRange {
        const Posting *first;
        const Posting *last;
        const Posting *begin() const { return first; }
        const Posting *end() const { return last; }
        size_t size() const { return size_t(last - first); }
    };
    static PostingRange postingsOf(const ReferenceIndex &index, int i)
    {
        const Posting *postings = index.postings.data();
        return PostingRange{postings + index.start[size_t(i)], postings + index.start[size_t(i) + 1]};
    }
    // One relevé as the indices read it: each entry's species id (as the posting's column)
    // and its value, by species id, each name once.
    using ReleveEntries = std::vector<Posting>;
    static PostingRange rangeOf(const ReleveEntries &entries)
    {
        return PostingRange{entries.data(), entries.data() + entries.size()};
    }
    // How the entries of one name in one relevé become one: covers in percent by
    // independent overlap, counts by their sum, class numbers and presences by the largest.
    enum class MergeRule {
        Overlap,
        Sum,
        Largest
    };
    // The rule for the values a transform reads: by its cover code.
    static MergeRule mergeRuleOf(const CoverTransform &transform);
    // The value of two entries of one name in one relevé merged by the rule.
    static double merged(double first, double second, MergeRule rule);
    // Appends the entry, or merges it into the last one when that has the same id (the
    // entries come in map order, so equal names are neighbours).
    static void addEntry(ReleveEntries &entries, int id, double value, MergeRule rule);
    // The map's entries with their species ids, equal names merged.
    ReleveEntries entriesOf(const SpeciesValueMap &map, MergeRule rule);
    // The chosen index bits in SimilarityIndexBits order.
    static QVector<int> chosenIndices(int indexBits);

    // The reference sums that depend on the transform codes and point parameters.
    struct ReferenceSums {
        bool valid = false;
        bool numbers = false;
        int t3 = 0;
        PointParams user;
        QVector<double> sf, qf, points;
    };
    // What the indices of one computation read besides the relevés: fixed before the relevés
    // are compared, so that worker threads share it unchanged.
    struct IndexPlan {
        int indexBits = 0;   // the chosen indices
        PointParams typo;
        PointParams user;
        // DetCodeSettings parts 2 (the relevé's covers), 3 (the reference's values) and 4 (the
        // relevé's covers in "Summe Kennart-Indices").
        int t2 = 0;
        int t3 = 0;
        int t4 = 0;
        // A point index is chosen: every index reads the reference's numbers.
        bool numbers = false;
        const ReferenceIndex *index = nullptr;   // the reference's covers or numbers by species
        const ReferenceSums *refSums = nullptr;
    };
    // Reads the transform codes and makes the reference sums ready (the calling thread only).
    IndexPlan planIndices(int indexBits, const PointParams &typo, const PointParams &user);

    // Sums over the species a relevé shares with each reference column (or a reference
    // relevé with each relevé), one list per sum; only the sums the indices computed read
    // are kept, and they are zero between relevés.
    struct SharedSums {
        std::vector<int> e;
        std::vector<double> x, mins, g, k, typo, user;
        unsigned kept = 0;   // the SharedSum bits of the sums filled by the current relevé
        // Makes the lists of `need` hold `size` zeros (those already made are zero).
        void prepare(unsigned need, size_t size);
        // Puts the sums filled back to zero.
        void clear();
        // Where the kernels add to the lists.
        SumTargets targets();
    };
    // What the indices of one relevé read besides the shared sums.
    struct ReleveTotals {
        int count = 0;           // entries of the relevé
        double sr = 0, qr = 0;   // sums of the transformed values and their squares
    };
    // The totals of a relevé's entries, each added in turn by addToTotals.
    static ReleveTotals releveTotals(PostingRange releve, int indexBits, int t2);
    static void addToTotals(ReleveTotals &totals, double value, int indexBits, int t2);
    // The largest of an index's values, the first column holding it and how many hold it.
    struct BestValue {
        double value = 0;
        int column = 0;
        int count = 0;
    };
    // The working memory of one thread comparing relevés one at a time.
    struct Scratch {
        SharedSums shared;
        std::vector<double> values;
        std::vector<BestValue> maxima;
    };
    // Fills the shared sums of the relevé for the indices `bits` and answers its totals.
    ReleveTotals accumulateShared(PostingRange releve, const IndexPlan &plan, int bits, SharedSums &s) const;
    // The values of the indices `bits` (in SimilarityIndexBits order) against each reference
    // column, index after index: m values each, in scratch.values; with `maxima` each
    // index's largest value in scratch.maxima. Answers the bits in that order.
    QVector<int> indexValues(PostingRange releve, const IndexPlan &plan, int bits, Scratch &scratch,
                             bool maxima = false) const;

    // One index's ranking of one relevé whose equal values wait for the random choice: the
    // candidates in the order they are picked from, the ranks wanted and the place among
    // the relevé's results where its results go.
    struct PendingRanking {
        int bit = 0;
        int wanted = 0;
        int at = 0;
        std::vector<std::pair<double, int>> order;
    };
    // One relevé's rankings as a thread leaves them: the results decided without chance,
    // the rankings waiting for it, and the sum of the ranks requested.
    struct RankedReleve {
        QList<SimilarityResult> results;
        std::vector<PendingRanking> pending;
        int total = 0;
    };
    // Ranks the reference columns of one relevé per chosen index, leaving equal values to
    // appendRanked; touches only `ranked` and `scratch`.
    void rankReleve(PostingRange releve, int releveColumn, const IndexPlan &plan, int ranks,
                    RankedReleve &ranked, Scratch &scratch) const;
    // Appends the relevé's results to `into`, picking among equal values at random (by
    // tieGenerator), in the order of the results.
    void appendRanked(const RankedReleve &ranked, int releveColumn, QList<SimilarityResult> &into) const;
    // Ranks every relevé's reference relevés into `results`; false when cancelled.
    bool rankAll(SimilarityRequest &request, QWidget *parent, int threads);
    // What the rows of writeAllValues read: the plan, the relevés' entries by species, the
    // reference's entries by column and each relevé's totals.
    struct AllValuesPlan {
        IndexPlan plan;
        const ReferenceIndex *releveIndex = nullptr;
        ReferenceIndex referenceColumns;
        std::vector<ReleveTotals> totals;
    };
    // The index filed the other way into `byColumn`: by column, each posting's column being
    // the species id, the species ascending; blocks of columns on the job's worker threads.
    // False when the user cancelled.
    static bool transposedIndex(const ReferenceIndex &bySpecies, int columns, WorkFeedback &feedback,
                                ReferenceIndex &byColumn);
    // The values of every chosen index of the reference column against each relevé, one row
    // per index into runs[0 ..] (values below `least` left empty), aboveFlags[b] telling
    // whether a value of row b exceeds `above`; row b is written into storage[b], whose room
    // may already be reserved, and taken over by runs[b]. Touches only `s` and its outputs.
    void referenceRowValues(int column, const AllValuesPlan &all, SharedSums &s, double least, double above,
                            BigArray<double> *storage, NumberRun *runs, char *aboveFlags) const;
    // Without ranks: for each chosen index a row per reference relevé with a value above
    // minIndex, holding every relevé's value from minIndex on, the references in the order of
    // the first relevé's ranking; appended to the open table at the end. False (and nothing
    // written) when cancelled; MemoryShortage (nothing written, nothing taken) when the rows
    // cannot fit in the memory left.
    bool writeAllValues(SimilarityRequest &request, QWidget *parent,
                        int threads);
    // The steps of writeAllValues: the first relevé's entries by species id; the reference
    // filed by column and each relevé's totals (false when cancelled); the rows' room, blocks
    // of their own whose pages the worker threads touch first (false when cancelled); the rows
    // with a value above minIndex placed in the table.
    ReleveEntries firstReleveEntries() const;
    bool prepareAllValues(const SimilarityRequest &request, WorkFeedback &feedback, AllValuesPlan &all) const;
    static bool reserveAllValueRows(std::vector<BigArray<double>> &storage, int n, WorkFeedback &feedback);
    void placeAllValueRows(const QVector<int> &bits, const std::vector<int> &order, const QStringList &labels,
                           std::vector<NumberRun> &runs, const std::vector<char> &above);
    // The order in which writeAllValues writes the reference relevés' rows (their columns) and
    // the rows' labels.
    void referenceRowsInOrder(PostingRange first, int bit, const IndexPlan &plan,
                              const SimilarityRequest &request, std::vector<int> &order, QStringList &labels);
    // The open table's relevés as readForDetermination read them: their entries by species
    // (each posting's column a relevé) and by relevé (each posting's column a species id).
    ReferenceIndex releveIndex;
    ReferenceIndex releveColumns;   // for the ranking only
    int releveCount = 0;
    // How readForDetermination reads a table's species cells into an index by species: the
    // conversion of an entry, how the entries of one name merge, and the index.
    struct CellReading {
        ReadAsCover read;
        MergeRule rule;
        ReferenceIndex *index;
    };
    // Reads the species rows `rows` of the table, in map order, the species id of each in
    // `ids` (equal ids neighbours), into the readings' indexes over `columns` columns, the
    // species being filed on the job's worker threads; `invalid` counts the entries that are
    // no valid cover of the first reading. False when the user cancelled.
    static bool readBySpecies(const LomBuf &doc, const std::vector<int> &rows, const std::vector<int> &ids,
                              int speciesCount, int columns, std::vector<CellReading> &readings, int &invalid,
                              WorkFeedback &feedback);
    // Its steps (lomrese_read.cpp).
    class BySpeciesReader;

    // The species names of both tables as the determination compares them: the relevés'
    // (each row's, the open table keeping its own) with the rows kept for the comparison, and
    // the reference's.
    struct ComparedNames {
        QStringList releves;
        std::vector<char> kept;
        QStringList reference;
    };
    // The names made comparable, the reference's being rewritten with them.
    ComparedNames readComparedNames(const SimilarityRequest &request, WorkFeedback &feedback) const;
    // Numbers the species of both tables (speciesIds) in the order of their names.
    void numberSpecies(const ComparedNames &names);
    // The species ids of the rows `rows` named in `names`.
    std::vector<int> speciesIdsOf(const QStringList &names, const std::vector<int> &rows) const;
    // Reads the reference's covers (and its plain numbers when a point index reads them) into
    // coverIndex and numberIndex, and counts each reference relevé's species; false when
    // cancelled.
    bool readReferenceEntries(const SimilarityRequest &request, bool naAsTrace, const QStringList &names,
                              int &invalid, WorkFeedback &feedback);
    // Reads the relevés' covers into releveIndex (and releveColumns for the ranking); false
    // when cancelled.
    bool readReleveEntries(const SimilarityRequest &request, bool naAsTrace, const ComparedNames &names,
                           int &invalid, WorkFeedback &feedback);
    // The reference columns as entries of species ids in map order (ids from speciesIds).
    void setReferenceColumns(const QVector<ReleveEntries> &coverColumns, const QVector<ReleveEntries> &numberColumns);
    // Counts the columns' entries per species, then files each in one pass.
    void buildIndex(const QVector<ReleveEntries> &columns, ReferenceIndex &index);
    // The id of the species name; a name not seen before gets the next one.
    int speciesIdOf(const QString &name);
    const ReferenceSums &referenceSums(bool numbers, int t3, const PointParams &user);
    // The species names of a table made comparable, row by row. With the look-up, a name the
    // species list holds becomes its accepted name ("cf." and a layer suffix fall away); any
    // other name, and every name without the look-up, is put as comparableTaxonName gives it
    // ("cf." kept). The window counts the rows from `offset` on; once the user cancelled, the
    // names stop short.
    QStringList comparableNames(const LomBuf &doc, bool lookUp, WorkFeedback &feedback, int offset) const;
    // The reference's header-data cell, "" outside.
    static QString referenceCell(const SimilarityRequest &request, int row, int column);
    // The reference's header-data cells of the rows in column `column`, joined by spaces.
    static QString referenceLabel(const SimilarityRequest &request, const QList<int> &rows, int column);
    // The first reference column whose unit (header row 0) is the text; -1 when none.
    int firstUnitColumn(const SimilarityRequest &request, const QString &unit);

    // Maps, not QHash: an insertion into a QHash of this Qt may not fail (it is noexcept), so
    // running out of memory there would end the program instead of the command.
    QMap<QString, int> speciesIds;
    QVector<int> referenceCounts;   // entries of each cover map
    ReferenceIndex coverIndex;
    ReferenceIndex numberIndex;
    ReferenceSums sums;
    QMap<QString, int> unitColumns;
    const LomBuf *unitColumnsOf = nullptr;
};

// The numbers of a header row over the table's columns: transform CoverSquareRoot or CoverLog10
// (negative numbers, and for 7 also 0, give MissingValue), others unchanged; cells that are
// not numbers give MissingValue. The numbers the transformation could not take are added to
// `untransformable` when given.
QList<double> headerRowValues(const LomBuf &doc, int row, int transform, int *untransformable = nullptr);
