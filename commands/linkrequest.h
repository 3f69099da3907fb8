// LinkRequest and SplitRequest: what the link and split commands do, as their dialogs filled them.
#pragma once

#include <QString>

#include "lomsel.h"

class LomBuf;

// Link kinds (LinkRequest::kind).
enum LinkKind : int { LinkCancelled = 0, LinkEqualKeys = 1, LinkNearest = 2 };

// Copies site data (and species rows) of a reference table into the open table, relevé by
// relevé, through key header rows paired in order: tableFields[i] with referenceFields[i].
struct LinkRequest {
    int kind = LinkCancelled;       // a LinkKind
    bool addSpecies = false;        // copy the reference's species rows too
    bool keepCase = true;           // compare keys with their case (else both upper-cased)
    double largestDistance = 10.0;  // LinkNearest: the largest distance accepted
    LomBuf *reference = nullptr;    // the reference table, not owned
    LomSel tableFields;             // key header rows of the open table
    LomSel referenceFields;         // key header rows of the reference table
};

// Split kinds (SplitRequest::kind).
enum SplitKind : int { SplitCancelled = 0, SplitByRows = 1, SplitIntoGroups = 2, SplitIntoBlocks = 3 };

// Writes groups of columns of the open table into files named after the table and the group.
struct SplitRequest {
    int kind = SplitCancelled;  // a SplitKind
    int groups = 0;             // SplitIntoGroups: the number of groups
    int blockSize = 0;          // SplitIntoBlocks: columns per block
    QString rows;               // SplitByRows: one character per header row, '0' not chosen
    char matchMode = 1;         // 0 column labels compared ignoring case, otherwise with case
};
