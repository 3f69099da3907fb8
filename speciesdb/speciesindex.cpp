// Hash index of the species list: one ascending position list per key and field.
#include "speciesindex.h"

namespace {

const QList<int> NoPositions;

void add(QHash<QString, QList<int>> &table, const QString &key, int position)
{
    QList<int> &positions = table[key];
    // A record lists the same part-of entry twice at most by accident: keep positions unique.
    if (positions.isEmpty() || positions.last() != position)
        positions.append(position);
}

}  // namespace

void SpeciesIndex::build(const QList<ArtRecord> &records)
{
    clear();
    byTaxname.reserve(records.size());
    byPlain.reserve(records.size());
    byTaxnr.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const ArtRecord &r = records.at(i);
        add(byTaxname, r.taxname.toCaseFolded(), i);
        add(byPlain, r.plain.toCaseFolded(), i);
        add(byTaxnr, r.taxnr, i);
        add(bySynto, r.synto, i);
        for (const QString &entry : r.partof.split(QLatin1Char(',')))
            add(byPartof, entry, i);
    }
}

void SpeciesIndex::clear()
{
    byTaxname.clear();
    byPlain.clear();
    byTaxnr.clear();
    bySynto.clear();
    byPartof.clear();
}

bool SpeciesIndex::covers(int mode)
{
    return mode == SearchTaxname || mode == SearchPlain || mode == SearchTaxnr
           || mode == SearchSynto || mode == SearchPartof;
}

const QList<int> &SpeciesIndex::candidates(int mode, const QString &text) const
{
    const QHash<QString, QList<int>> *table = nullptr;
    QString key = text;
    switch (mode) {
    case SearchTaxname:
        table = &byTaxname;
        key = text.toCaseFolded();
        break;
    case SearchPlain:
        table = &byPlain;
        key = text.toCaseFolded();
        break;
    case SearchTaxnr:
        table = &byTaxnr;
        break;
    case SearchSynto:
        table = &bySynto;
        break;
    case SearchPartof:
        table = &byPartof;
        break;
    default:
        return NoPositions;
    }
    const auto it = table->constFind(key);
    return it == table->constEnd() ? NoPositions : it.value();
}
