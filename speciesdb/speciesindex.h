// Hash index of the species list by full name, plain name, taxon ID, synonym and part-of entries.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "artrecord.h"

// Positions, ascending, of the records whose indexed field equals a key. Full and plain
// names are keyed case-folded; the other fields exactly (part-of by each entry).
class SpeciesIndex {
public:
    // Indexes the records; replaces what was indexed before.
    void build(const QList<ArtRecord> &records);
    void clear();
    // Whether probes of this search mode are answered from the index.
    static bool covers(int mode);
    // The ascending positions that may match a probe of the mode and text; empty when
    // none can. Only for modes that `covers`.
    const QList<int> &candidates(int mode, const QString &text) const;

private:
    QHash<QString, QList<int>> byTaxname;
    QHash<QString, QList<int>> byPlain;
    QHash<QString, QList<int>> byTaxnr;
    QHash<QString, QList<int>> bySynto;
    QHash<QString, QList<int>> byPartof;
};
