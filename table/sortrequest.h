// A sort command of the table: what it orders, by which key and how.
#pragma once

#include "rowresultoptions.h"

// The key by which sortTable orders the lines (what each kind reads for header rows,
// species rows and columns is told at LomBuf::getSortKeys).
enum SortKeyKind : int {
    SortByLabel = 4,           // row label or species name
    SortByRowType = 5,         // header rows: the type letter
    SortByIndex = 6,           // the line's index; always reverses the lines
    SortByTotal = 7,           // header rows: the total of the row's numbers
    SortByCount = 8,           // header rows: the number of filled cells
    SortBySuffix = 9,          // species rows: the name from its first '/' on
    SortByPresence = 10,       // species rows and columns: the number of present entries
    SortByCoverSum = 11,       // species rows and columns: the cover sum in the table's scale
    SortByCoverPercent = 12,   // species rows and columns: the cover sum in percent
    SortByMeanPosition = 15,   // species rows: mean column; columns: position key
    SortByHeaderRows = 16,     // columns: the values of the marked header rows
    SortByResult = 17,         // species rows: the chosen row-result field
    SortQuick = 3,             // the quick sort command: 4 for rows, 16 for columns
    SortUnkeyed13 = 13,        // offered by the species-row dialog without a key:
    SortUnkeyed14 = 14         // the order stays
};

// What a sort command orders (SortRequest::what).
enum SortTarget : int {
    SortNothing = 0,
    SortRows = 1,
    SortColumns = 2
};

// One sort command: what to sort, by which key and how.
struct SortRequest {
    int what = SortNothing;           // a SortTarget
    int keyKind = SortByLabel;        // a SortKeyKind
    bool descending = false;          // reverse the final order
    bool coverOption = false;         // "NA" cover entries count as 0.01 in the cover keys
    RowResultOptions resultOptions;   // for SortByResult: kind 'a' and the one field bit
    bool caseSensitive = true;        // false: texts upper-cased before comparing (summaries
                                      // of categories); the table's own sort ranks by case anyway
};
