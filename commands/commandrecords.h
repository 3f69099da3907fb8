// Records the main window fills and the command layer reads: edit and navigation requests.
#pragma once

#include <QString>

#include "rlomcell.h"

// EditRequest::op: what an edit command does.
enum EditOperation : int {
    EditCancelled = 0,
    EditPaste = 1,   // paste, or insert empty lines or cells
    EditCopy = 2,
    EditCut = 3,
    EditDelete = 4,     // delete or empty
    EditContents = 5,   // change the texts of the marked cells (target CellContents)
};

// EditRequest::what: what the command works on.
enum EditTarget : int {
    EditTargetNone = 6,
    PasteByClipKind = 7,   // rows, columns or cells, as the clipboard's text was copied
    PasteRows = 8,         // the clipboard's lines as rows from the cursor row
    InsertRows = 9,        // empty rows at the marked rows (or the cursor row)
    PasteColumns = 10,
    InsertColumns = 11,
    PasteCells = 12,    // a block of cells from the cursor cell
    InsertCells = 13,   // empty cells at the marked cells (or the cursor cell)
    CellContents = 14,
    DeleteByMarks = 16,   // rows, columns, both or cells, by what is marked
    DeleteRows = 17,
    DeleteColumns = 18,
    DeleteCells = 19,
    DeleteRowsAndColumns = 20,
    DeleteComplement = 21,   // everything that is not marked
};

// EditRequest::mode: what a paste inserts before it writes, or how a delete works.
enum EditMode : int {
    ModeInPlace = 24,              // paste: nothing inserted; delete rows or columns: remove them
    ModeEmpty = 25,                // paste: nothing inserted; delete: empty the cells (of all marked lines)
    ModeEmptyRowsInArea = 26,      // delete rows: empty their cells in the cell's area
    ModeEmptyColumnsInArea = 27,   // delete columns: likewise
    ModeInsertBefore = 28,         // as many lines as pasted, before the first
    ModeInsertAfter = 29,          // the same, after it
    ModeInsertBeforeEachMarked = 30,
    ModeInsertAfterEachMarked = 31,
    ModeRemoveCellsUp = 32,     // delete cells: the cells below move up
    ModeRemoveCellsLeft = 33,   // delete cells of the data panes: the cells to the right move left
    ModeShiftCellsDown = 34,    // insert cells: the cells below move down
    ModeShiftCellsRight = 35,   // insert cells: the cells to the right move right
    ModeWholeRows = 36,         // insert or delete the rows of the cells
    ModeWholeColumns = 37,      // insert or delete the columns of the cells
};

// EditRequest::mode of CellContents: the operation character.
enum ContentOperation : int {
    ContentInsertText = '&',    // a text at a position (asked once)
    ContentDeleteText = '\'',   // characters from a position (asked once)
    ContentTrim = '(',          // the blanks at both ends removed
    ContentUpper = ')',
    ContentLower = '*',
    ContentCapitalised = '+',   // lower case, the first character upper case
    ContentDate = ',',          // today's date
    ContentTime = '-',          // the current time
    ContentFileName = '.',      // the table's file name without its folders
    ContentFilePath = '/',      // the table's file name as stored
};

// One edit command: an EditOperation on an EditTarget in an EditMode (for CellContents a
// ContentOperation).
struct EditRequest {
    int op = EditCancelled;
    int what = EditTargetNone;
    int mode = ModeInPlace;
    RlomCell cell{KopfHeadArea, 0, 0};   // the current cell, view coordinates
    bool useModifiers = false;           // the keyboard modifiers at dispatch change the request
    bool transpose = false;              // the clipboard text is transposed before pasting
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
    StopDiffers = 8,   // the text differs from the start cell's
    StopEquals = 9,    // the text equals the start cell's
    StopEmpty = 10,
    StopByModifiers = 11   // Alt 10, Shift 8, Ctrl 9, none 7 when the walk starts
};

// A walk from the current cell in a direction to the next cell that meets the stop rule.
struct NavigateRequest {
    RlomCell cell;   // the start cell, view coordinates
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
