// Records the main window fills and the command layer reads: edit and navigation requests, undo entries.
#pragma once

#include <QString>

#include "rlomcell.h"

// One edit command. op: 0 none (cancelled), 1 insert or paste, 2 copy, 3 cut, 4 delete
// or empty, 5 edit cell contents. For op 5 `what` is 14 and `mode` the operation
// character (38 '&' insert text ... 47 '/' full path).
struct EditRequest {
    int op = 0;
    int what = 6;
    int mode = 24;
    RlomCell cell{1, 0, 0};       // the current cell, view coordinates
    bool useModifiers = false;    // the keyboard modifiers at dispatch change the request
    bool transpose = false;       // the clipboard text is transposed before pasting
};

// A walk from the current cell: direction 3 up, 4 down, 5 left, 6 right; stopRule 7 next
// filled cell, 8 next different text, 9 next equal text, 10 next empty cell, 11 chosen
// by the keyboard modifiers when the walk starts.
struct NavigateRequest {
    RlomCell cell;                // the start cell, view coordinates
    int direction = 0;
    int stopRule = 7;
};

// One step of the cell undo and redo lists: the cell (table coordinates) and the text
// to put back.
struct UndoEntry {
    RlomCell cell;
    QString text;
};
