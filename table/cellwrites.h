// What a change wrote into a table's cells, with the cells' former contents: the record undo keeps.
#pragma once

#include <QStringList>

#include <cstddef>
#include <vector>

#include "cellrows.h"
#include "rlomcell.h"

// The cells one change wrote, each with its former content: the data parts' pool numbers
// (CellRows::Changes) and the row heads that changed. LomBuf::undoWrites puts the former
// contents back and keeps the written ones in their place, so that redoWrites makes the
// change again. Rows added at the ends (`grown`) stay, with what was written into them,
// when the change is taken back; a record with `reshaped` set keeps nothing and cannot be
// taken back.
struct CellWrites {
    // A row head's cells before the change.
    struct HeadRow {
        int area = 0;
        int row = 0;
        QStringList cells;
    };
    CellRows::Changes kopfData;
    CellRows::Changes artData;
    std::vector<HeadRow> heads;
    bool grown = false;
    bool reshaped = false;

    bool isEmpty() const { return kopfData.isEmpty() && artData.isEmpty() && heads.empty(); }
    // The memory the record takes.
    std::size_t bytes() const;
    // The first changed cell in the order of the areas, rows and columns (a head cell as its
    // label, column 1); area 0 when nothing changed.
    RlomCell firstCell() const;
};
