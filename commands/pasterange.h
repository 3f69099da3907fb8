// The target block of a paste or insert, taken from the marks of the open table or the cursor.
#pragma once

#include "rlomcell.h"

class LomBuf;

// The target of a paste: first row and column, number of rows and columns. Columns are
// data columns; -1 stands for the row labels (a head pane or a marked head cell).
struct PasteRange {
    int row = 0;
    int col = 0;
    int rowCount = 0;
    int colCount = 0;
};

// The cursor's column among the data columns: -1 (the labels) for a head pane.
int pasteColumnOf(const RlomCell &tableCell);

// Rows of the cursor's part: the span of its marked rows, else the cursor row; no columns.
PasteRange getPasteRows(const LomBuf &buf, const RlomCell &tableCell);
// The span of the marked columns, else the cursor column; no rows.
PasteRange getPasteColumns(const LomBuf &buf, const RlomCell &tableCell);
// The block of the marked single cells of the cursor's part, widened to the cursor cell;
// the cursor cell alone when none is marked. rowCount is the number of rows holding marks.
PasteRange getPasteCells(const LomBuf &buf, const RlomCell &tableCell);
