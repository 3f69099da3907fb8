// Taxon-name parsing: a name reduced to genus, epithet and rank-word blocks, and "cf." put back.
#pragma once

#include <QString>
#include <QStringList>

// Input and result of one parse.
struct TaxonNameParts {
    QString name;                             // the name; on return without its '/' part
    const QStringList *rankCodes = nullptr;   // entries "count rankword", e.g. "1 subsp."
    bool keepMarkers = true;                  // put "cf." and the '/' part back into the result
    bool abbrevRankWords = false;             // rank words may stand abbreviated
    int cfPosition = -1;                      // word position of the first "cf.", -1 none
    QString slashPart;                        // the name from its first '/' on
    QString leadingRest;                      // unplaced words up to the last block
    QString trailingRest;                     // unplaced words after it
};

// The normalised name: genus, epithet (or "*") and the rank-word blocks. Cuts the '/' part
// from parts.name; without keepMarkers also fills cfPosition, slashPart and the two rests.
QString parseTaxonName(TaxonNameParts &parts);

// The name as the reference comparison compares it without the species list: what
// parseTaxonName keeps ("cf." and the '/' part included; a "cf." after the epithet stands
// right after it, also where no rank word follows), followed by every other word after the
// epithet that is no part of an author citation, so that an infraspecific epithet without a
// rank word ("Festuca ovina duriuscula Hack.") keeps the taxa apart. "ssp." and "agg."
// count as "subsp." and "aggr.".
QString comparableTaxonName(const QString &name, const QStringList *rankCodes);

// The name with the rank words "ssp." and "agg." spelt as the species list spells them
// ("subsp.", "aggr."); the first word (the genus) is never changed.
QString normalizeRankSpellings(const QString &name);

// The text with "cf." put back at parts.cfPosition (may move it, see reparse) and the
// '/' part appended.
QString insertCf(QString text, TaxonNameParts &parts, bool reparse);
