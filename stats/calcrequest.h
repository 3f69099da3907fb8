// The calculation request of the statistics commands and the codes of its fields.
#pragma once

#include <cstdint>

#include "covertransform.h"
#include "numbertext.h"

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
    std::int32_t category = 0;      // 0 nothing, 3 summaries, 4 regression, 5 tests, 6 multivariate ...
    std::int32_t operation = 11;    // 11 none; 24/25/26 tests, 33/35 principal components ...
    std::int32_t pairingMode = 40;  // statistics per column: 40 alone, 41 paired, 42 series
    std::int32_t count = 5;         // ranks of a ranking table; axes kept by the ordinations
    std::int32_t randomRounds = 100;  // randomisations of each randomised test
    double minSD = 0.001;           // least deviation of a kept correspondence axis
    double minFraction = 0.05;      // least share of values on each side of such an axis
    std::uint32_t statSelectionA = 0;
    std::uint32_t statSelectionB = 0;
    std::uint32_t testChoice = 0;   // TestChoice bits
    std::uint32_t options = 0;      // CalcOptions bits
    CoverTransform coverTransform;  // transformation of row values
    NumberFormat numberFormat;      // set from the settings before the data are collected
};
