// The records of the reference comparison: its request, index bits, point parameters and results.
#pragma once

#include "covertransform.h"

#include <QBitArray>
#include <QMultiMap>
#include <QString>
#include <QtGlobal>

class LomBuf;

// Bit codes of the similarity indices, combined in SimilarityRequest::indexBits.
enum SimilarityIndex : int {
    JaccardIndex = 1,
    ShareOfReleve = 2,
    ShareOfReference = 4,
    SoerensenIndex = 8,
    BrayCurtisIndex = 16,
    VanDerMaarelIndex = 32,
    SharedCount = 64,
    TypoPointsIndex = 128,
    UserPointsIndex = 256,
    DiagnosticSumIndex = 512,
};
// The indices that read the reference's entries as class numbers.
constexpr int PointIndexBits = TypoPointsIndex | UserPointsIndex | DiagnosticSumIndex;
// The ten index bits in the order in which results are ranked and written.
constexpr int SimilarityIndexBits[10] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

// Points of a point index: class 1 earns lowPoints, class 2 lowPoints x lowFactor, class 3
// highPoints, class 4 highPoints x highFactor; the factors apply above coverThreshold.
struct PointParams {
    double lowPoints = 1.0;
    double highPoints = 4.0;
    double lowFactor = 2.0;
    double highFactor = 2.0;
    double coverThreshold = 10.0;   // percent; negative: the factors grow with the cover
    bool normalise = false;         // divide by the reference relevé's own points

    bool operator==(const PointParams &o) const
    {
        return lowPoints == o.lowPoints && highPoints == o.highPoints && lowFactor == o.lowFactor
               && highFactor == o.highFactor && coverThreshold == o.coverThreshold && normalise == o.normalise;
    }
};

// Transforms of the value by IndexTransform codes: 0 presence, 1 and 2 square root, others none.
enum IndexTransform : int {
    IndexPresence = 0,
    IndexSquareRoot = 2,
    IndexUnchanged = 3
};

// What the comparison commands do (SimilarityRequest::mode).
enum SimilarityMode : int {
    SimilarityNothing = 0,
    SimilarityDetermine = 1,    // relevés against the reference table
    SimilarityAssign = 2,       // no output
    SimilarityMatrixMode = 3,   // matrix of the header rows in role mark set 2
    SimilarityColumns = 4,      // no output
    SimilaritySpecies = 5,      // no output
    SimilarityReleves = 6,      // no output
};

// The data the similarity dialog compared (SimilarityRequest::dataKind).
enum SimilarityData : qint32 {
    SimilarityHeaderData = 2,
    SimilaritySpeciesData = 4
};

// One comparison command as the main window filled it.
struct SimilarityRequest {
    LomBuf *reference = nullptr;    // not owned; empty for modes without a reference
    qint32 indexBits = 0;           // SimilarityIndex bits
    qint32 statisticKind = 0x800;   // pair statistic of the matrix
    qint32 dataKind = 0;            // a SimilarityData (dialog only)
    QBitArray referenceRows;        // reference header rows written beside each match
    QBitArray spareRows;
    const void *speciesListRef = nullptr;
    QString referenceFile;
    qint32 mode = SimilarityNothing;
    qint32 ranks = 1;              // best reference relevés kept; <= 0 keeps all, unranked
    qint32 resultsPerReleve = 1;   // written by the determination; divisor of unit means
    qint32 indexCount = 1;
    qint32 places = 1;   // places of each numbered unit list; < 0 one row per unit
    qint32 minCount = 0;
    double minIndex = 0.0;
    double minMean = 0.0;
    quint8 spareByte = 0;
    bool countPerUnit = false;
    bool meanPerUnit = false;
    bool keepRankedLists = false;
    CoverTransform releveTransform;
    QString releveTransformText;
    CoverTransform referenceTransform;
    QString referenceTransformText;
    PointParams typoPoints;
    PointParams userPoints;
};

// One result of the determination.
struct SimilarityResult {
    qint32 index = 0;   // one SimilarityIndex bit
    qint32 rank = 0;    // 0 = best
    double value = 0;
    qint32 referenceColumn = 0;   // 0-based column of the reference table
    qint32 releveColumn = 0;      // 0-based column of the open table

    bool operator==(const SimilarityResult &o) const
    {
        return index == o.index && rank == o.rank && value == o.value
               && referenceColumn == o.referenceColumn && releveColumn == o.releveColumn;
    }
};

// Species name to value, ordered by name (case-sensitive); equal names are all kept, a newly
// inserted one before the existing equal ones.
using SpeciesValueMap = QMultiMap<QString, double>;
