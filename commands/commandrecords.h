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

// Where a walk goes (NavigateRequest::direction); the top and the bottom of the part are
// cursor moves of the main window, the other four walks of the command layer.
enum NavigateDirection : int {
    NavigateNothing = 0,
    NavigateTop = 1,
    NavigateBottom = 2,
    NavigateUp = 3,
    NavigateDown = 4,
    NavigateLeft = 5,
    NavigateRight = 6
};

// Where a walk stops (NavigateRequest::stopRule).
enum NavigateStop : int {
    StopNotEmpty = 7,
    StopDiffers = 8,      // the text differs from the start cell's
    StopEquals = 9,       // the text equals the start cell's
    StopEmpty = 10,
    StopByModifiers = 11  // Alt 10, Shift 8, Ctrl 9, none 7 when the walk starts
};

// A walk from the current cell in a direction to the next cell that meets the stop rule.
struct NavigateRequest {
    RlomCell cell;                // the start cell, view coordinates
    int direction = NavigateNothing;
    int stopRule = StopNotEmpty;
};

// What the fill and number command does (travels as a plain code).
enum FillCode : int {
    FillNothing = 0,
    FillRows = 1,                // the current cell's content along the rows
    FillColumns = 2,             // down the columns
    NumberKopfRow = 3,           // 1 .. n into one header row
    NumberKopfRowShuffled = 4,   // 1 .. n in random order
    NumberKopfRowFromCell = 5,   // on from the current cell's number
    NumberCategories = 6,        // the rows "Kategorie Nr." and "Nummer innerhalb Kategorie"
    NumberResultFields = 7,      // 1 .. n into the rows' numbering result field
    NumberResultFieldsShuffled = 8
};

// One step of the cell undo and redo lists: the cell (table coordinates) and the text
// to put back. The cells one command changed together share a group number above 0 and
// are taken back, and made again, together.
struct UndoEntry {
    RlomCell cell;
    QString text;
    int group = 0;
};
