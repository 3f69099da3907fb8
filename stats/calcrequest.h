// The calculation request of the statistics commands: what to compute and how, as one plain record.
#pragma once

#include <QString>
#include <QtGlobal>

#include "covercodes.h"
#include "covertransform.h"
#include "numbertext.h"
#include "statselection.h"

// Bits of CalcRequest::optionBits; each command reads only its own.
enum CalcOption : int {
    OptionStandardize = 0x1,          // standardise rows (ordinations) or rescale (weighted rows)
    OptionKeepInRange = 0x2,          // with 0x1: location statistics stay within the row's range
    OptionIgnoreCase = 0x8,           // group labels compared without regard to case
    OptionMissingCoverAsLow = 0x10,   // a cover entry "NA" counts as 0.01
    OptionFittedRows = 0x20,          // add rows of fitted values
    OptionFrameAsHeaderRows = 0x40,   // the rows of frame4 become header rows
    OptionResidualRows = 0x80,        // add rows of residuals
    OptionReport = 0x400,             // add a report or variance table to the result lines
    OptionCombinedGroups = 0x2000,    // one group key over all treatment rows
    OptionSummaryCheck = 0x4,         // the summaries dialog's first option; nothing reads it
    OptionTauReordered = 0x100,       // cross table: tau-c after ordering by the mean position
    OptionCrossCheck2 = 0x200,        // the cross-table dialog's second option; nothing reads it
    OptionCrossCheck3 = 0x4000,       // the cross-table dialog's third option; nothing reads it
};

// Codes of CalcRequest::pairMode.
enum PairMode : int {
    PairNone = 40,     // each column by itself
    PairByRows = 41,   // the values paired with the rows of role set 2
    PairSeries = 42,   // the rows of role set 16 give the series
};

// Codes of CalcRequest::orderMode: the order of the cross table's categories for tau-c
// (crossTableTau's mode).
enum CrossOrder : int {
    OrderNone = 0,   // none chosen: tau-c is 0
    OrderAsTheyCome = 1,
    OrderByRowMean = 2,          // by the mean of the header row orderRow within each category
    OrderByCorrespondence = 3,   // by the first axis of a correspondence analysis
    OrderByMeanPositions = 4,    // rows and columns ordered in turn by their mean positions
};

// Bits of CalcRequest::testBits: which tests, and in which forms.
enum TestChoice : quint32 {
    TestRank = 1,
    TestT = 2,
    TestSign = 4,
    TestClassic = 8,
    TestRandomised = 16,
};

// Codes of CalcRequest::category: which family of calculations the request belongs to.
enum CalcCategory : int {
    CategoryNone = 0,
    CategoryFormula = 1,     // row transformation by formula (command layer)
    CategoryRowValues = 2,   // transformation of row values (command layer)
    CategorySummary = 3,     // summary statistics, routed by the operation
    CategoryRegression = 4,
    CategoryTests = 5,
    CategoryMultivariate = 6,
    CategoryIndicatorValues = 8,   // turned into CategorySummary or CategoryEvaluation by its dialog
    CategoryEvaluation = 9,        // row and column evaluation
    CategoryCrossTable = 10,       // table document
};

// Codes of CalcRequest::operation within its category; each code has one name.
enum CalcOperation : int {
    OperationNone = 11,
    OperationByCategory = 12,
    OperationPerColumn = 13,
    OperationWeightedPerColumn = 14,   // weighted statistics per relevé (the indicator values)
    // OperationRecodeCover to OperationRankCode: transformations of the species covers.
    OperationRecodeCover = 16,     // cover entries recoded into the output kind
    OperationCoverValue = 17,      // the transformed value written as a number
    OperationCoverCode = 18,       // the transformed value written as a code
    OperationRankValue = 19,       // ranks within each relevé written as numbers
    OperationRankCode = 20,        // ranks within each relevé written as codes
    OperationFactorScores = 21,    // the value rows' statistics per group of relevés
    OperationSpeciesScores = 22,   // the value rows' statistics over each species' relevés, by its covers
    OperationAffinities = 23,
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
    OperationSummaryNothing1 = 38,   // set by the summary dialog, computes nothing
    OperationSummaryNothing2 = 39,
};

// Role bits of CalcRequest::roleBits: which rows a calculation collects. The bits 1 to 64
// also name the table document's role mark sets (LomBuf::getRoleMarks and the rest).
enum DataRole : quint32 {
    RoleData = 0x1,                // header rows of role set 1, numeric, into matrix1
    RoleVars = 0x2,                // header rows of role set 2, numeric, into matrix3
    RoleSpeciesCover = 0x4,        // species rows admitted by role set 4, into matrix2
    RoleTreat = 0x8,               // header rows of role set 8, as texts, into frame1
    RoleStrat = 0x10,              // header rows of role set 16, as texts, into frame2
    RoleId = 0x20,                 // header rows of role set 32, as texts, into frame3
    RoleWeight = 0x40,             // header rows of role set 64, numeric, the weight list
    RoleInverseWeight = 0x100,     // not offered: asking stops with a notice
    RoleIndicatorValues = 0x200,   // indicator values of the species of role set 4, matrix1
    RoleAskFirst = 0x400,          // run the data-provision dialog before collecting
};

// How the weights of role set 64 are taken (CalcRequest::weightMode, the intake option of
// lomMath::addRow).
enum WeightMode : int {
    WeightsAsRead = 0,
    WeightsSignedRoot = 2,   // the signed square root of each weight
    WeightsUnchanged = 3,
    WeightsUnchangedSingly = 4,   // unchanged, one by one
};

// The numbers a request starts from until its dialog answers otherwise.
constexpr int DefaultOutputCount = 5;           // axes of ordinations, ranks of ranking tables
constexpr int DefaultRandomRounds = 100;        // randomisations of the randomised tests
constexpr double DefaultMinDeviation = 0.001;   // correspondence analysis: least spread of a kept row
constexpr double DefaultMinShare = 0.05;        // correspondence analysis: least share on each side

// Made with its defaults by a command, filled by its dialog, completed by the command layer
// and read by the table document and the engine; it owns its texts and lives for one command.
struct CalcRequest {
    int category = CategoryNone;              // CalcCategory; CategoryNone: nothing to compute
    int operation = OperationNone;            // CalcOperation
    int pairMode = PairNone;                  // PairMode of OperationPerColumn
    int outputCount = DefaultOutputCount;     // axes of ordinations, ranks of ranking tables
    int randomRounds = DefaultRandomRounds;   // randomisations of the randomised tests
    int coverMethod = CoverAsIs;              // CoverMethod of species rows when they are collected
    int spareInt = 0;
    double minDeviation = DefaultMinDeviation;   // correspondence analysis: least spread of a kept row
    double minShare = DefaultMinShare;           // correspondence analysis: least share on each side
    qint64 spareValue1 = 0;
    qint64 spareValue2 = 0;
    quint32 statisticBits = 0;        // selected descriptive statistics, first word
    quint32 statisticBits2 = 0;       // selected descriptive statistics, second word
    quint32 testBits = 0;             // TestChoice bits
    quint32 optionBits = 0;           // CalcOption bits
    quint32 roleBits = 0;             // role mark sets to collect, plus request bits
    int weightMode = WeightsAsRead;   // a WeightMode
    QString spareText;
    CoverTransform coverTransform;   // the transformation of row values (CategoryRowValues)
    QString coverTransformText;
    QString selectionText;                // list selections of the cross-table and indicator dialogs
    NumberFormat numberFormat;            // how result numbers are written
    int coverKind = CoverCodeKind::Num;   // cover-code kind of species scores written back
    int orderMode = OrderNone;            // cross table: CrossOrder of the categories for tau-c
    int orderRow = -1;                    // cross table, OrderByRowMean: the ordering header row
    int indicatorChoice = 0;              // radio answer of the indicator-value dialog
};

// The request's choice of descriptive statistics.
inline StatSelection statSelectionOf(const CalcRequest &request)
{
    return StatSelection{request.statisticBits, request.statisticBits2};
}
