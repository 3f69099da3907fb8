// Style classes of table items and the flags that say what row and column headers show.
#pragma once

#include <cstdint>

// The style class of one table item (background, text colour and font).
enum CellClass {
    CellPlain = 0,                // plain cell
    CellComment = 1,              // cell of a comment row
    CellMarkedRow = 2,            // cell of a marked row
    CellMarkedRowAlso = 3,        // ... while columns are marked as well
    CellMarkedColumn = 4,         // cell of a marked column
    CellMarkedColumnAlso = 5,     // ... while rows are marked as well
    CellMarkedBoth = 6,           // cell whose row and column are both marked
    CellSingleMarked = 7,         // single-marked cell
    CellHeader = 8,               // row or column header item
    CellHeaderMarkedRow = 9,      // header of a marked row
    CellHeaderMarkedColumn = 10   // header of a marked column
};

// What the headers show: headFlags bit i from character i of edBorderSettings (0 to 15),
// resultFlags the ResultField bit of field j from character 16 + j (0 to 5).
struct BorderFlags {
    std::int32_t headFlags = 0;
    std::int32_t resultFlags = 0;
};
