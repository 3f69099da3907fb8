// Indexes of the species list: names, IDs, synonyms, part-of entries, first words for patterns.
#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "artrecord.h"
#include "positiontable.h"

// Positions, ascending, of the records whose indexed field equals a key. Full and plain
// names are keyed case-folded; the other fields exactly (part-of by each entry).
class SpeciesIndex {
public:
    // Indexes the records; replaces what was indexed before.
    void build(const QList<ArtRecord> &records);
    void clear();
    // Whether probes of this search mode are answered from the index.
    static bool covers(int mode);
    // The ascending positions that may match a search of the mode and text; empty when
    // none can. With `marked` each must still be compared with its record (case folding
    // beyond ASCII decides); without, each matches. Only for modes that `covers`.
    PositionTable::Positions candidates(int mode, QStringView text) const;
    // Word-pattern probes: the ascending positions of the records whose plain name may
    // match the pattern (its first word's leading letters, before any wildcard, decide).
    // False when the pattern cannot narrow the search and every record must be tried.
    bool patternCandidates(const QString &pattern, QList<int> &positions) const;

private:
    // Keys are the fields' UTF-8, names case-folded; marked where a field is not ASCII.
    PositionTable byTaxname;
    PositionTable byPlain;
    PositionTable byTaxnr;
    PositionTable bySynto;
    PositionTable byPartof;
    // First plain word in ASCII lower case with the record's position, sorted by word;
    // records whose first word holds other characters are listed in otherFirstWords.
    std::vector<std::pair<QByteArray, int>> byFirstWord;
    QList<int> otherFirstWords;
};
