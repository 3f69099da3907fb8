// Check option bits of the typed cell write and the check codes with their messages.
#pragma once

#include <QChar>
#include <QString>

// Bits of the check option word loaded from the setting PrfSettings.
enum CheckOption : unsigned {
    CheckKopfHeads = 0x1,     // KopfHeadArea: header-row labels
    CheckSpecies = 0x4,       // ArtHeadArea: species names
    CheckKopfData = 0x20,     // KopfDataArea: header data by row type
    CheckCover = 0x100,       // ArtDataArea: cover values
    CoverNaAllowed = 0x200,   // "NA" counts as a valid cover value
    FullNames = 0x800         // look-ups ask for full names
};

// The species commands that the check state runs (the base-data actions of the window);
// a dialog's negative answer counts as CheckModeNone.
enum CheckMode : int {
    CheckModeNone = 0,
    CheckModeCheck = 2,           // the data check run
    CheckModeLookUp = 3,          // look up the current name
    CheckModeClean = 4,           // the clean-up run of a check kind
    CheckModeLocalNames = 5,      // rewrite names: local names
    CheckModeRemoveAuthors = 6,   // rewrite names: authors removed
    CheckModeAddAuthors = 7,      // rewrite names: authors added
    CheckModeAbbreviate = 8,      // rewrite names: abbreviations
    CheckModeShowData = 9         // show one kind of database data
};

// The variant of the check and clean-up runs (LomBufInterface::checkSubMode): the name the
// check proposes for a species cell.
enum CheckVariant : int {
    CleanSpecies = 13,     // for a subspecies, its species
    CleanAggregate = 14,   // the containing aggregate or section
    CleanAccepted = 15,    // the accepted name
    CleanFoundName = 17    // the name found
};

// Check codes answered by the typed cell write and the data check; 0 means no error.
enum CheckCode : int {
    CheckOk = 0,
    CheckCancelled = 1,
    CheckUnknownTaxon = 2,
    CheckSeveralTaxa = 3,   // a check run found several taxa for a name
    CheckBadCover = 4
};

// The check code of a header-row type letter: T 5, I 6, F 7, P 8, D 9, Z 10, B 11, U 12;
// 0 for any other letter (those rows are never refused).
int typeCheckCode(QChar rowType);
// The message shown for a check code; "" for 1 (nothing is shown), "Unbekannter Fehler"
// for a code without a message of its own.
QString checkMessage(int code);
// The message of a check code that names the refused entry: "Unbekanntes Taxon: Poa nova";
// the plain message when the entry is empty or the code shows nothing.
QString checkMessage(int code, const QString &entry);
