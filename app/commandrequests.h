// The main window's further command records: summaries of categories, linking and splitting tables, base-data codes.
#pragma once

#include <QString>

#include "lombuf.h"
#include "lomsel.h"
#include "rlomcell.h"

// A summary of categories. kind: 20 nothing, 21 the quick summary, 25 columns by
// categories, 23, 24, 26 further kinds of the dialog; kind2 20 for the quick summary,
// 27 for columns by categories. `name` is set by the dispatcher.
struct ZusammenzugRequest {
    RlomCell cell;
    int kind = 20;
    int kind2 = 20;
    QString name;
    bool sortResult = false;      // the dialog was answered
    SortRequest sort;             // order of the categories
    bool keepCase = true;         // false: category keys are compared upper-cased
};

// Linking another table's rows into this one: code 0 nothing, 1 by equal field values,
// 2 by distance (adds a header row "Abstand").
struct LinkRequest {
    int code = 0;
    bool appendSpecies = false;   // the reference's species rows go below "Angefügte Arten"
    bool keepCase = true;
    double tolerance = 10.0;
    LomBuf *reference = nullptr;  // the reference table, set by the dispatcher (not owned)
    LomSel tableFields;           // chosen header rows of the table
    LomSel fileFields;            // chosen header rows of the reference table
};

// Splitting the table into files: code 0 nothing, 1 by the categories of the chosen
// header rows, 2 into `number` files (column i to file i modulo number), 3 into blocks
// of `number2` consecutive columns.
struct SplitRequest {
    int code = 0;
    int number = 0;
    int number2 = 0;
    QString text;                 // "1"/"0" per header row
    bool flag = true;             // false when the dialog's case box is set
};

// The base-data code pair: action 2 check, 3 look up the current name, 4 clean, 5 local
// names, 6 remove authors, 7 add authors, 8 abbreviations, 9 show base data, 0 nothing;
// sub the kind of clean-up or of base data, 17 from the slots.
struct BaseDataCode {
    int action = 0;
    int sub = 17;

    // A negative action counts as 0 and a negative sub as 17.
    BaseDataCode normalised() const
    {
        return BaseDataCode{action < 0 ? 0 : action, sub < 0 ? 17 : sub};
    }
};
