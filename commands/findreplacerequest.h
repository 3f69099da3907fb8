// One step of find and replace: what the dialog asks for and what the step reports back.
#pragma once

#include <QSize>
#include <QString>

#include "rlomcell.h"
#include "textfunctions.h"

// The step codes the find and replace dialogs send.
enum FindReplaceCode : int {
    FindTakeTextFind = 8,      // find dialog: take the current cell's text
    FindTakeTextReplace = 9,   // replace dialog: take the current cell's text
    FindNextFind = 10,         // find dialog: find the next match
    FindNextReplace = 11,      // replace dialog: find the next match
    FindReplaceForward = 12,   // replace in the current cell, then find the next match
    FindReplaceAll = 13,       // replace every match to the end of the area
    FindFinish = 14            // finish: clear the cell marks
};

// The outcome of a step.
enum FindStatus : int {
    FindSearching = 0,
    FindFound = 1,
    FindNoMatch = 2,
    FindMarked = 3,
    FindReplacedOne = 4,
    FindReplacedAll = 5
};

// Directions of the walk through an area.
enum FindDirection : int {
    FindUp = 6,
    FindDown = 7
};

// One step as the main window and the dialog fill it; counts and flags start cleared.
struct FindReplaceRequest {
    RlomCell startCell;    // the current cell, view coordinates
    RlomCell resultCell;   // set by the step: the cell found, else the start cell (table)
    QString searchText;    // "#0" finds empty cells
    QString replaceText;
    int code = FindNextFind;                     // a FindReplaceCode 10 to 13
    int matchMode = MatchContainsIgnoringCase;   // a MatchMode
    int direction = FindDown;
    int status = FindSearching;
    int hitCount = 0;             // matching cells marked
    int markedRows = 0;           // rows marked from the hits
    int markedColumns = 0;        // columns marked from the hits
    int replacedCount = 0;        // cells replaced
    bool replaceAll = false;      // code 13
    bool testStartCell = false;   // the start cell itself may be the match
    bool markAll = false;         // any of the five marking options
    bool selectCells = false;
    bool selectRows = false;
    bool selectColumns = false;
    bool flagRows = false;           // write the row marks into the result cells
    bool flagColumns = false;        // append the column-flag header row
    bool columnFlagsAdded = false;   // the step appended that row
    bool cancelled = false;          // replace all: the user cancelled, every replacement taken back
    // Set by the step, so that its answer can say where it searched: the cell the walk began
    // at (table coordinates; area 0 when the step searched nothing), whether it walked the
    // whole area (marking every match) and whether it kept to the marked rows and columns.
    RlomCell searchedFrom{0, -1, -1};
    bool searchedWholeArea = false;
    bool searchedMarkedOnly = false;
};

// What the user chose in a find or replace dialog, kept by the main window while the dialog
// is not there: a closed dialog goes, and the next one made starts from these.
struct FindReplaceChoices {
    QString searchText;
    QString replaceText;
    bool wholeCell = false;
    bool ignoreCase = true;
    bool up = false;
    bool selectCells = false;
    bool selectRows = false;
    bool selectColumns = false;
    bool flagRows = false;
    bool flagColumns = false;
    QSize size;   // the dialog's last size; empty until it was shown
};
