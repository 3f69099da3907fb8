// The species-database menu's request: what to do and which report to make.
#pragma once

// Report kinds of lomArtDbModel::findSuspiciousEntries.
enum SuspicionKind {
    SuspiciousSynonyms = 24,     // "Verdächtige Synonyme"
    AllSynonyms = 22,            // "Alle Synonyme"
    SuspiciousAggregates = 25,   // "Verdächtige Aggregate"
    EmptyAggregates = 26,        // "Leere Aggregate"
    AllAggregates = 16           // "Alle Aggregate"
};

// What the species-database menu asks for.
enum ArtDbAction {
    ArtDbNothing = 0,
    ArtDbReport = 4,   // the report of doubtful entries
    ArtDbBuilder = 6   // the species-list builder's dialog
};

struct ArtDbRequest {
    int action = ArtDbNothing;   // an ArtDbAction
    int reportKind = 7;          // a SuspicionKind for a report
    bool option1 = false;        // three flags the report does not read
    bool option2 = true;
    bool option3 = false;
};
