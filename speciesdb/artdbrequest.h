// The species-database menu's request: what to do and which report to make.
#pragma once

// Report kinds of lomArtDbModel::findSuspiciousEntries.
enum SuspicionKind {
    SuspiciousSynonyms = 24,    // "Verdächtige Synonyme"
    AllSynonyms = 22,           // "Alle Synonyme"
    SuspiciousAggregates = 25,  // "Verdächtige Aggregate"
    EmptyAggregates = 26,       // "Leere Aggregate"
    AllAggregates = 16          // "Alle Aggregate"
};

struct ArtDbRequest {
    int action = 0;        // 0 nothing, 4 report, 6 the list builder's dialog
    int reportKind = 7;    // a SuspicionKind for a report
    bool option1 = false;  // three flags the report does not read
    bool option2 = true;
    bool option3 = false;
};
