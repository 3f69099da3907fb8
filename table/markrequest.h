// A marking command of the table, and what LomBuf::hasMarks and queryMarks ask about.
#pragma once

#include "rlomcell.h"

#include <QString>

// Criteria of marking rows or columns (MarkRequest::criterion with action 1).
enum MarkCriterion : int {
    MarkNoCriterion = 4,   // the dialogs' "nothing chosen"
    MarkChosenKeys = 28,   // columns: keys the user chooses
    MarkRandomSample = 29,
    MarkSamplePerKey = 30,   // columns: a random sample of each key's columns
    MarkEveryColumn = 31,
    MarkRowTypes = 32,
    MarkReferenceLabels = 33,   // rows: labels of a reference table
    MarkLabelContains = 34,
    MarkCellContains = 35,
    MarkPlaceholderBez = 36,   // 36 to 38: only a placeholder message
    MarkPlaceholderNr = 37,
    MarkPlaceholderCat = 38,
    MarkEmptyCells = 39,
    MarkEmptyLines = 40,
    MarkEmptyLabels = 41,
    MarkRepeated = 42,
    MarkRepeatedFilled = 43,
    MarkRepeats = 44,   // the second and later lines of each repeated key
    MarkAllEqual = 45,
    MarkAllEqualFilled = 46,
    MarkNotAllEqual = 47,
    MarkNotAllEqualFilled = 48,
    MarkReferenceAccepted = 58   // species rows of a reference table, by accepted names
};

// What a marking command does (MarkRequest::action).
enum MarkAction : int {
    ActionNothing = 0,
    ActionByCriteria = 1,
    ActionPlain = 2,
    ActionSpecies = 3
};

// What it works on (MarkRequest::target); 4 is the dialogs' "nothing chosen".
enum MarkTarget : int {
    TargetNone = 4,
    TargetRows = 5,
    TargetColumns = 6,
    TargetPanes = 7,
    TargetInvert = 8,
    TargetClear = 9,
    TargetConvert = 10,
    TargetGrowthForm = 49,
    TargetSpeciesOther50 = 50,   // 50 to 52, 59, 60: offered by the species dialog, mark nothing
    TargetSpeciesOther51 = 51,
    TargetSpeciesOther52 = 52,
    TargetGenera = 53,
    TargetFamilies = 54,
    TargetNotFound = 55,
    TargetSynonyms = 56,
    TargetNothing = 57,
    TargetReference = 58,
    TargetSpeciesOther59 = 59,
    TargetSpeciesOther60 = 60,
    TargetLabelRows = 61,
    TargetLabelColumns = 62
};

// Sub-modes of plain marking (MarkRequest::criterion with ActionPlain).
enum PlainMarkMode : int {
    PlainEveryKind = 11,        // invert or clear: lines of every kind (and cells)
    PlainTableAndColumn = 12,   // the whole-table mark, then the cell's column
    PlainWholePart = 13,        // every line of the cell's part (Ctrl keeps other marks)
    PlainEverything = 14,       // every row, every column or every pane
    PlainRowsOnly = 15,
    PlainColumnsOnly = 16,
    PlainCellsOnly = 17,
    PlainLinesToCells = 18,   // crossings of marked rows and columns become cell marks
    PlainCellsToLines = 19    // cell marks become row and column marks
};

// One marking command as its dialog filled it.
struct MarkRequest {
    RlomCell cell;                // where the command starts; area -1: the current cell
    int action = ActionNothing;   // a MarkAction
    int target = TargetNone;      // a MarkTarget; action 1: 5 rows, 6 columns
    int criterion = 4;            // action 1: a MarkCriterion; action 2: a PlainMarkMode;
                                  // 4: nothing chosen
    QString pattern;              // search text of 34 and 35; "#0" finds empty texts
    bool caseFlag = false;        // searches: ignore case; key comparisons: keep case
    bool labelFlag = false;       // label the marked lines afterwards
    bool newHeaderRow = false;    // labelling the columns added a header row
};

// What LomBuf::hasMarks and queryMarks ask about.
enum MarkQuery : int {
    MarkQueryKopfRow = 7,   // a header row
    MarkQueryArtRow = 8,    // a species row
    MarkQueryRow = 9,       // a row of either part
    MarkQueryColumn = 10,
    MarkQueryTable = 11,   // the whole table
    MarkQueryColumnAndRow = 12,
    MarkQueryCell = 14,   // a single cell of any area
    MarkQueryKopfCell = 15,
    MarkQueryArtCell = 16,
    MarkQueryAny = 17,              // any mark at all
    MarkQueryLineOrTwoCells = 18,   // a line, or two cells in one area
    MarkQueryLine = 19              // any row or column
};
