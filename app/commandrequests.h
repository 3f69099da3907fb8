// The main window's further command records: summaries of categories and base-data codes (link and split requests come from the command layer).
#pragma once

#include <QString>

#include "checkcodes.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "lomsel.h"
#include "rlomcell.h"
#include "zusammenzugrequest.h"

// The base-data code pair: action a CheckMode; sub the kind of clean-up (a CheckVariant)
// or of base data (a ListingCode), CleanFoundName from the slots.
struct BaseDataCode {
    int action = CheckModeNone;
    int sub = CleanFoundName;

    // A negative action counts as CheckModeNone and a negative sub as CleanFoundName.
    BaseDataCode normalised() const
    {
        return BaseDataCode{action < 0 ? int(CheckModeNone) : action, sub < 0 ? int(CleanFoundName) : sub};
    }
};

// The codes of the file-open family (Lomed::doFileOpen; others behave as FileOpen) and of
// the file-save family (Lomed::doFileSave; others behave as FileSaveAs).
enum FileCommand : int {
    FileNew = 1,
    FileFromTemplate = 2,
    FileOpen = 3,
    FileImport = 4,
    FileAppend = 5,
    FileLink = 6,
    FileReopen = 7,
    FileRecent1 = 8,   // 8, 9, 10: the three most recent files
    FileSave = 12,
    FileSaveAs = 13,
    FileSaveTemplate = 14,
    FileExport = 15,
    FileSplit = 16,
    FileEditFiles = 17
};

// The answer of the geometric-data choice that imports an ESRI ASCII grid.
inline constexpr int GeometricImportXyz = 10;

// The letters of the settings family (Lomed::doSettings; other letters do nothing).
enum SettingsCommand : char {
    SettingsEnvironment = 'U',   // the files of the species database
    SettingsLanguage = 'L',
    SettingsEditor = 'E',
    SettingsResetAll = 'A'   // deletes the settings file and closes the window
};

// The codes of the external statistics exchange (Lomed::doExternalStats; other codes, and
// ExternalNothing, do nothing).
enum ExternalStatsCode : int {
    ExternalNothing = 0,
    ExternalRun = 1,             // choose a function, write its command and data files
    ExternalRunByCategory = 2,   // offered, not available
    ExternalInsert = 3,          // the result file into the table
    ExternalUnused = 4,
    ExternalShow = 5,         // the result file in a result window
    ExternalStartScript = 6   // the start script for the statistics program
};
