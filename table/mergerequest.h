// A merge or split command of the table: what it combines, how lines are found and how values join.
#pragma once

#include "rlomcell.h"

#include <QString>

// What a merge combines (MergeRequest::kind).
enum MergeKind : int {
    MergeCancelled = 0,
    MergeKopfRows = 1,
    MergeArtRows = 2,
    MergeColumns = 3,
    MergeSplitKopf = 4
};

// How the lines of a merge are found (MergeRequest::mode); 26 to 35 are split modes.
enum MergeMode : int {
    MergeNothing = 5,         // nothing chosen
    MergeMarked = 6,          // the marked lines form one group
    MergeEqualKeys = 7,       // lines with equal labels, or columns with equal header values
    MergeAcceptedNames = 8,   // as 7, species rows keyed by their accepted names
    MergeEqualKeysToo = 9     // as 7
};

// How header data are split into new header rows (MergeRequest::mode with MergeSplitKopf).
enum SplitMode : int {
    SplitDate = 26,   // not offered
    SplitTime = 27,   // not offered
    SplitAtSeparator = 28,
    SplitCharsFromFirst = 29,    // one row per character position, from the first new row
    SplitCharsToLast = 30,       // the same, aligned to the last new row
    SplitLettersDigits = 31,     // the text before the first digit, then the rest
    SplitDigitsLetters = 32,     // the leading digits, then the rest
    SplitCategoryNumbers = 33,   // one 0/1 row per column category
    SplitCategoryYesNo = 34,     // one yes/no row per column category
    SplitCategoryTexts = 35      // not offered
};

// How the n values of one cell position become one text. The statistics (19 to 23,
// any unknown rule, and the means of 12, 13, 18) work on numbers at a numeric position
// and on cover percentages elsewhere.
enum MergeRule : int {
    RuleFirst = 10,
    RuleLast = 11,
    RuleMeanOrFirst = 12,   // numeric position: the mean; else the first value
    RuleMeanOrLast = 13,
    RuleFirstFilled = 14,
    RuleLastFilled = 15,
    RuleConcat = 16,   // all values without separator
    RuleJoin = 17,     // all values with the separator
    RuleMeanOrJoin = 18,
    RuleLargest = 19,
    RuleSum = 20,
    RuleCoverUnion = 21,   // 100 (1 - prod(1 - v/100))
    RuleMean = 22,
    RuleMeanPositive = 23,   // mean of the values above 1e-10
    RuleOne = 24,            // "1"
    RuleCount = 25           // the number of values
};

// One merge or split command as its dialog filled it.
struct MergeRequest {
    int kind = MergeCancelled;     // a MergeKind
    int mode = MergeNothing;       // a MergeMode (or a split mode)
    int labelRule = RuleFirst;     // labels of rows; header values of columns
    int valueRule = RuleLargest;   // data values of rows; species values of columns
    RlomCell cell;                 // the command's cell; afterwards the receiving line
    QString lineChoice;            // split: one character per header row, '0' not chosen
    QString separator;             // joined values (rules 17, 18) and the split separator
    bool naAllowed = false;        // a cover code "NA" counts as 0.01 percent
    // Afterwards: the species entries of the merged lines that were no valid cover code,
    // each read as 0 percent by a statistic of covers and so gone from the merged cell.
    int invalidCovers = 0;
};
