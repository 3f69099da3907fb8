// Synthetic compiled species lists of any size for the species-database benchmark.
#pragma once

#include <QString>
#include <QStringList>

// What the generator wrote: the file's species names to look up.
struct GeneratedList {
    QStringList plainNames;   // every record's plain name, in list order
    QStringList taxonNames;   // every record's full name
    int records = 0;
};

// Writes a compiled species list of about `records` records to `path`: families, genera,
// species with authors, a synonym for every fifth species, an aggregate for every tenth
// genus and a subspecies for every seventh species.
GeneratedList writeSpeciesList(const QString &path, int records);
// Writes a damaged species list of `records` records in which every record carries the same
// taxon ID: three are top-level aggregates, every other names that ID (itself) as its
// aggregate, and every third of those is also a synonym of it.
GeneratedList writeSelfReferringList(const QString &path, int records);
// Writes a trait table keyed by the plain names with `columns` value columns.
void writeTraitTable(const QString &path, const QStringList &keys, int columns);
