// What a caller asks of a species look-up, the search plan made from it, and trait values.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a look-up is for (LookupRequest::kind).
enum LookupKind : int {
    LookupAttribute = 1,     // a species attribute; may ask the user to choose
    LookupNameService = 2,   // a name service: never asks, several names give the parsed name
    LookupListing = 3,       // a trait or listing output (a ListingCode)
    LookupTraitKey = 5       // the plain name that keys the trait tables
};

// What the look-ups of kinds 1 and 2 answer (LookupRequest::code); codes not listed
// answer the name found.
enum LookupCode : int {
    LookupFoundName = 7,
    LookupExactName = 9,        // kind 1: exact search only, never asks
    LookupExactFullName = 10,   // kind 1: the same, the full name
    LookupAskSeveral = 11,      // kind 1: the name found, asking when several fit
    LookupAskAlways = 12,       // kind 1: the name found, asking even for one
    LookupCheckedName = 13,     // the name found (the data check)
    LookupSpeciesOfSubspecies = 15,
    LookupAggregate = 16,    // the containing aggregate or section
    LookupLocalNames = 20,   // kind 2: the local-names row
    LookupAcceptedName = 22,
    LookupExactAccepted = 23   // kind 1: exact search only, the accepted name, never asks
};

// What the listing look-ups (kind 3) answer: the base data shown of a species.
enum ListingCode : int {
    ListRecord = 14,
    ListAggregate = 16,
    ListAggregateSynonyms = 17,
    ListIndicatorValues = 18,
    ListRedList = 19,
    ListLocalNames = 20,
    ListDistribution = 21,
    ListSynonyms = 22
};

// Filled by the caller of lomArtDbModel::lookup.
struct LookupRequest {
    int kind = 1;                   // 1 species attribute, 2 name service without dialog,
                                    // 3 trait or listing output, 5 plain name for trait tables
    int code = 17;                  // what to return (see makeLookupSpec)
    bool fullNames = false;         // list and return full names instead of plain names
    bool restoreMarkers = false;    // put "cf." and the '/' suffix of the input back
    bool abbrevRankWords = false;   // rank words may stand abbreviated in the input
};

// How one look-up searches, asks and answers.
struct LookupSpec {
    int search = 17;      // 17 exact, then by pattern; 18 exact only
    int output = 17;      // the output code of lomArtDbModel::recordOutput
    int choiceMode = 1;   // 0 never ask, 1 ask for several names, 2 ask even for one
    bool restoreMarkers = false;
    bool exactFirst = false;   // exact step first; pattern compares the words after the second
    bool fullNames = false;
    bool noDialog = false;     // several names: the parsed name and Yes, no dialog
    bool sameOutput = false;   // several names: their output when all agree, else ""
};

// The plan for a request: the kind and code mapped to search, output and choice mode.
LookupSpec makeLookupSpec(const LookupRequest &request);

// One trait-table row of a species, one entry per column title: the texts and their
// values (MissingValue where a text is no number).
struct TraitValues {
    QStringList texts;
    QList<double> values;
};
