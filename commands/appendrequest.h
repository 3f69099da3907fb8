// AppendRequest: how the append command adds other table files to the open table.
#pragma once

// How the files are added (AppendRequest::kind).
enum AppendKind : int {
    AppendCancelled = 0,
    AppendColumns = 1,
    AppendRows = 2
};

// Filled by the append dialog; the two counts are answers of the last row merge.
struct AppendRequest {
    int kind = AppendCancelled;   // an AppendKind
    int duplicatesInTable = 0;    // rows of the open table whose head repeats an earlier one
    int duplicatesInFile = 0;     // the same for the appended table
    bool labelOnly = false;       // rows match by label alone, not by type letter and label
    bool noteSources = false;     // record which file each column or block of rows came from
    bool newTable = false;        // the first chosen file becomes the table itself
};
