// LinkRequest and SplitRequest: what the link and split commands do, as their dialogs filled them.
#pragma once

#include <QString>

#include "lomsel.h"

class LomBuf;

// Link codes (LinkRequest::code).
enum LinkCode : int {
    LinkNothing = 0,
    LinkEqualKeys = 1,
    LinkNearest = 2
};

// Copies site data (and species rows) of a reference table into the open table, relevé by
// relevé, through key header rows paired in order: tableFields' i-th with fileFields' i-th.
struct LinkRequest {
    int code = LinkNothing;        // a LinkCode
    bool appendSpecies = false;    // the reference's species rows go below "Angefügte Arten"
    bool keepCase = true;          // compare keys with their case (else both upper-cased)
    double tolerance = 10.0;       // LinkNearest: the largest distance accepted
    LomBuf *reference = nullptr;   // the reference table, set by the dispatcher (not owned)
    LomSel tableFields;            // key header rows of the open table
    LomSel fileFields;             // key header rows of the reference table
};

// Split codes (SplitRequest::code).
enum SplitCode : int {
    SplitNothing = 0,
    SplitByRows = 1,
    SplitIntoGroups = 2,
    SplitIntoBlocks = 3
};

// Writes groups of columns of the open table into files named after the table and the group.
struct SplitRequest {
    int code = SplitNothing;   // a SplitCode
    int number = 0;            // SplitIntoGroups: the number of groups
    int number2 = 0;           // SplitIntoBlocks: columns per block
    QString text;              // SplitByRows: one character per header row, '0' not chosen
    bool flag = true;          // column labels compared with case; false ignores case
};
