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

    // ---- Matrix (lomrese_matrix.cpp) ------------------------------------------
    // The pair statistic of every ordered pair of the header rows in role mark set 2.
    void similarityMatrix(const SimilarityRequest &request, LomBuf *table, lomMatrix &matrix);

    // ---- Determination (lomrese_determine.cpp) --------------------------------
    // Determines every relevé of the open table against request.reference and writes the
    // result as header rows at the end of the open table's header part.
    void determine(SimilarityRequest &request, QWidget *parent, bool naAsTrace);
    // Ranked lists or index rows, then the unit summaries.
    void writeDetermination(const QList<SimilarityResult> &results, LomBuf *table, SimilarityRequest request);
    // The ranked blocks per (index, rank) from header row `first`; the next free header row.
    int writeRankedLists(const QList<SimilarityResult> &results, LomBuf *table, const SimilarityRequest &request,
                         int first);
    // One row per index and reference relevé (no ranks); the next free header row.
    int writeIndexRows(const QList<SimilarityResult> &results, LomBuf *table, const SimilarityRequest &request,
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
    SpeciesValueMap releveMap;
    SpeciesValueMap workMap;
    QList<SpeciesValueMap> referenceCoverMaps;
    QList<SpeciesValueMap> referenceNumberMaps;
    QList<SimilarityResult> results;

private:
    // One reference entry of a species: the reference column and the first value of the
    // name in that column's map order.
    struct Posting {
        int column;
        double value;
    };
    // The reference maps of one kind (cover or number) as postings per species id and as
    // each column's first entries.
    struct ReferenceIndex {
        QVector<QVector<Posting>> postings;   // per species id
        QVector<QVector<double>> columnValues; // per column: the values in map order
    };
    // The reference sums that depend on the transform codes and point parameters.
    struct ReferenceSums {
        bool valid = false;
        bool numbers = false;
        int t3 = 0;
        PointParams user;
        QVector<double> sf, qf, points;
    };
    void buildIndex(const QList<SpeciesValueMap> &maps, ReferenceIndex &index);
    const ReferenceSums &referenceSums(bool numbers, int t3, const PointParams &user);
    // The species names of the part of a table made comparable (look-up or name parser).
    void normaliseNames(LomBuf *doc, bool lookUp, bool dropCf, LomProgress *progress, int offset);
    // The reference's header-data cell, "" outside.
    static QString referenceCell(const SimilarityRequest &request, int row, int column);
    // The first reference column whose unit (header row 0) is the text; -1 when none.
    int firstUnitColumn(const SimilarityRequest &request, const QString &unit);

    QHash<QString, int> speciesIds;
    QVector<int> referenceCounts;   // entries of each cover map
    ReferenceIndex coverIndex;
    ReferenceIndex numberIndex;
    ReferenceSums sums;
    QHash<QString, int> unitColumns;
    const LomBuf *unitColumnsOf = nullptr;
};

// Fills the map from one column of the table's species data: each entry converted by the
// transform whose value lies above 1e-10, under its row's species name. Invalid entries add
// to invalidCount (empty cells and "NA" are not invalid).
void speciesValueMap(const LomBuf &doc, SpeciesValueMap &map, int column, const CoverTransform &transform,
                     bool naAsTrace, int &invalidCount);

// The numbers of a header row over the table's columns: transform 3 square root, 7 log10
// (negative numbers, and for 7 also 0, give MissingValue), others unchanged; cells that are
// not numbers give MissingValue.
QList<double> headerRowValues(const LomBuf &doc, int row, int transform);
