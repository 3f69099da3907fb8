// One taxon of the species list (also the probe a search compares with) and the name matchers.
#pragma once

#include <QString>
#include <QStringList>

// Field codes of a probe's comparison; the same numbers are the look-up's output codes.
enum ArtSearchMode {
    SearchTaxname = 16,   // taxname, equal ignoring case
    SearchPlain = 17,     // plain, equal ignoring case
    SearchHitax = 19,     // hitax, equal
    SearchStatus = 20,    // status, equal
    SearchPartof = 21,    // one ','-separated entry of partof, equal
    SearchTaxnr = 23,     // taxnr, equal
    SearchRank = 24,      // rank, equal
    SearchLayer = 26,     // layer, equal
    SearchSynto = 28,     // synto, equal
    SearchPattern = 30,   // plain against a word pattern
    SearchNothing = 4     // any code not listed matches nothing
};

// One taxon. The nine data fields hold the list file's texts as read; numbers are read
// where they are used (a text that is no integer counts as 0).
struct ArtRecord {
    QString taxname;                        // full name with authors
    QString plain;                          // name without authors, single blanks
    QString hitax;                          // taxon ID(s) of the higher taxon
    QString status;                         // a status beginning with 'S' marks a synonym
    QString partof;                         // taxon IDs this taxon belongs to, ','-separated
    QString taxnr = QStringLiteral("-1");   // taxon ID = position in the list file
    QString rank = QStringLiteral("0");     // index into the rank abbreviations
    QString layer = QStringLiteral("0");    // index into the layer keys
    QString synto;                          // for a synonym: the accepted taxon's ID
    int searchMode = SearchNothing;         // probe only: an ArtSearchMode
    QString searchText;                     // probe only: the text compared with
    bool restWords = false;                 // probe only, pattern mode: match the words after the second

    // A record of the nine fields in list-file column order: taxname, plain, hitax,
    // status, taxnr, rank, partof, synto, layer (missing fields keep their defaults).
    static ArtRecord fromListFields(const QStringList &fields);
    // A probe of the mode and text.
    static ArtRecord probe(int mode, const QString &text, bool restWords = false);
    // Whether the record matches the probe (its searchMode, searchText and restWords).
    static bool matches(const ArtRecord &record, const ArtRecord &probe);
    // As `matches` with a probe of the mode and text, without building one; false for the
    // word pattern, which needs a probe.
    static bool fieldMatches(const ArtRecord &record, int mode, QStringView text);
};

// The text read as a decimal 32-bit integer; 0 when it is none.
int codeValue(const QString &text);

// Whether one word of a name pattern matches one word of a plain name: the pattern matches
// at the word's start ignoring case; '.' or '*' skips to the text after it, '?' is any
// character, "?" or an empty pattern matches every word.
bool matchPatternWord(QString pattern, QString word);

// The position of the first word that is exactly "cf.", else of the first that is "CF" or
// "CF." upper-cased; -1 when there is neither.
int findCfWord(const QStringList &words);
