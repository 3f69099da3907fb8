// The request of the category summary ("Zusammenzug") as the main window fills it.
#pragma once

#include <QString>

#include "lombuf.h"
#include "rlomcell.h"

// A summary of categories. kind (a ZusammenzugKind): 20 nothing, 21 the quick summary, 25
// columns by categories, 23, 24, 26 further kinds of the dialog; kind2 20 for the quick
// summary, 27 for columns by categories. `name` is set by the dispatcher. sort.descending
// orders the counted lines.
struct ZusammenzugRequest {
    RlomCell cell;
    int kind = 20;
    int kind2 = 20;
    QString name;
    bool sortResult = false;   // the dialog was answered
    SortRequest sort;          // order of the categories
    bool keepCase = true;      // false: category keys are compared upper-cased
};
