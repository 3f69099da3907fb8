// The calculation request of the statistics commands and the codes of its fields.
#pragma once

#include <cstdint>

#include "covertransform.h"
#include "numbertext.h"

// Codes of CalcRequest::category: which family of calculations the request belongs to.
enum CalcCategory : std::int32_t {
    CategoryNone = 0,
    CategoryFormula = 1,        // row transformation by formula (command layer)
    CategoryRowValues = 2,      // transformation of row values (command layer)
    CategorySummary = 3,        // summary statistics, routed by the operation
    CategoryRegression = 4,
    CategoryTests = 5,
    CategoryMultivariate = 6,
    CategoryIndicatorValues = 8,  // turned into 3 or 9 by its dialog
    CategoryEvaluation = 9,     // row and column evaluation
    CategoryCrossTable = 10,    // table document
};

// Codes of CalcRequest::operation within its category.
enum CalcOperation : std::int32_t {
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

// Bits of CalcRequest::testChoice: which tests, and in which forms.
enum TestChoice : std::uint32_t {
    TestRank = 1,
    TestT = 2,
    TestSign = 4,
    TestClassic = 8,
    TestRandomised = 16,
};

// Bits of CalcRequest::options; each command reads only its own.
enum CalcOptions : std::uint32_t {
    OptionStandardize = 1,
    OptionWithinRange = 2,
    OptionIgnoreCase = 8,
    OptionNaAsCover = 16,
    OptionFitRows = 32,
    OptionFrameRows = 64,
    OptionResidualRows = 128,
    OptionReport = 1024,
    OptionCombinedGroups = 8192,
};

// One statistics command as its dialog filled it: made with these defaults per command.
struct CalcRequest {
    std::int32_t category = 0;      // CalcCategory
    std::int32_t operation = 11;    // CalcOperation
    std::int32_t pairingMode = 40;  // statistics per column: 40 alone, 41 paired, 42 series
    std::int32_t count = 5;         // ranks of a ranking table; axes kept by the ordinations
    std::int32_t randomRounds = 100;  // randomisations of each randomised test
    double minSD = 0.001;           // least deviation of a kept correspondence axis
    double minFraction = 0.05;      // least share of values on each side of such an axis
    std::uint32_t statSelectionA = 0;
    std::uint32_t statSelectionB = 0;
    std::uint32_t testChoice = 0;   // TestChoice bits
    std::uint32_t options = 0;      // CalcOptions bits
    CoverTransform coverTransform;  // used by the transformation of row values
    NumberFormat numberFormat;      // set from the settings before the data are collected
};
