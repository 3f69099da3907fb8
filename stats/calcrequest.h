// The calculation request of the statistics commands: what to compute and how, as one plain record.
#pragma once

#include <QtGlobal>

#include "covertransform.h"
#include "numbertext.h"
#include "statselection.h"

// Bits of CalcRequest::options; each command reads only its own.
enum CalcOptionBit : int {
    OptionStandardize = 0x1,       // standardise rows (ordinations) or rescale (weighted rows)
    OptionKeepInRange = 0x2,       // with 0x1: location statistics stay within the row's range
    OptionIgnoreCase = 0x8,        // group labels compared without regard to case
    OptionMissingCoverAsLow = 0x10,  // a cover entry "NA" counts as 0.01
    OptionFittedRows = 0x20,       // add rows of fitted values
    OptionFrameAsHeaderRows = 0x40,  // the rows of frame4 become header rows
    OptionResidualRows = 0x80,     // add rows of residuals
    OptionReport = 0x400,          // add a report or variance table to the result lines
    OptionCombinedGroups = 0x2000,  // one group key over all treatment rows
};

// Codes of CalcRequest::category: which family of calculations the request belongs to.
enum CalcCategory : int {
    CategoryNone = 0,
    CategoryFormula = 1,          // row transformation by formula (command layer)
    CategoryRowValues = 2,        // transformation of row values (command layer)
    CategorySummary = 3,          // summary statistics, routed by the operation
    CategoryRegression = 4,
    CategoryTests = 5,
    CategoryMultivariate = 6,
    CategoryIndicatorValues = 8,  // turned into 3 or 9 by its dialog
    CategoryEvaluation = 9,       // row and column evaluation
    CategoryCrossTable = 10,      // table document
};

// Codes of CalcRequest::operation within its category.
enum CalcOperation : int {
    OperationNone = 11,
    OperationByCategory = 12,
    OperationPerColumn = 13,
    OperationWeightedPerColumn = 14,
    OperationFirstRowTransform = 16,  // 16 to 20: transformations of row values
    OperationLastRowTransform = 20,
    OperationGroupTable = 21,
    OperationWeightedRows = 22,
    OperationOneSampleTests = 24,
    OperationTwoSampleTests = 25,
    OperationPairedTests = 26,
    OperationLinearRegression = 29,
    OperationLinearSquared = 30,
    OperationLogisticRegression = 31,
    OperationLogisticSquared = 32,
    OperationPcaData = 33,
    OperationDiscriminant = 34,
    OperationPcaSpecies = 35,
    OperationCorrespondence = 36,
    OperationRankingTable = 37,
    OperationSummaryNothing1 = 38,  // set by the summary dialog, computes nothing
    OperationSummaryNothing2 = 39,
};

// Made with its defaults by a command, filled by its dialog, completed by the command layer
// and read by the engine; it owns its texts and lives for one command.
struct CalcRequest {
    int category = 0;          // 0 nothing, 1 formula, 2 row values, 3 summaries, 4 regression,
                               // 5 tests, 6 multivariate, 8 indicator values, 9 row/column
                               // evaluation, 10 cross table
    int operation = 11;        // 11 none; 12..39 as the commands define them
    int pairingMode = 40;      // operation 13: 40 each column, 41 paired rows, 42 series
    int count = 5;             // ranks of ranking tables; axes kept by ordinations
    int randomRounds = 100;    // randomisations of the randomised tests
    double minSD = 0.001;      // correspondence analysis: least spread of a kept axis
    double minFraction = 0.05; // correspondence analysis: least share on each side
    quint32 statSelectionA = 0;  // selected descriptive statistics, first word
    quint32 statSelectionB = 0;  // selected descriptive statistics, second word
    quint32 testChoice = 0;    // 1 rank, 2 t, 4 sign test, 8 classic, 16 randomised form
    quint32 options = 0;       // CalcOptionBit flags
    CoverTransform coverTransform;  // used by the transformation of row values
    NumberFormat numberFormat; // how result numbers are written
};

// The request's choice of descriptive statistics.
inline StatSelection statSelectionOf(const CalcRequest &request)
{
    return StatSelection{request.statSelectionA, request.statSelectionB};
}
