// Synthetic compiled species lists of any size for the species-database benchmark.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the generator wrote: the file's species names to look up.
struct GeneratedList {
    QStringList plainNames;   // every record's plain name, in list order
    QStringList taxonNames;   // every record's full name
    int records = 0;
};

// One record of a hand-shaped part-of group: its plain name and the places, within its
// group, of the records it is part of (none for the group's top-level aggregate).
struct ShapedRecord {
    QString plain;
    QList<int> partOf;
};
using ShapedGroup = QList<ShapedRecord>;

// Part-of groups with many paths through few records, each named by `name` and a number:
// an aggregate and `records` - 1 parts, each part of the aggregate and of every other part;
ShapedGroup partOfClique(const QString &name, int records);
// an aggregate and parts, the first part of the aggregate, every later one of the two
// records before it;
ShapedGroup partOfChain(const QString &name, int records);
// an aggregate, then layers of two records, each part of both records of the layer above.
ShapedGroup partOfLayers(const QString &name, int records);

// Writes a compiled species list of about `records` records to `path`: families, genera,
// species with authors, a synonym for every fifth species, an aggregate for every tenth
// genus and a subspecies for every seventh species; then the records of the groups, whose
// taxon IDs continue the list's.
GeneratedList writeSpeciesList(const QString &path, int records, const QList<ShapedGroup> &groups = {});
// Writes a damaged species list of `records` records in which every record carries the same
// taxon ID: three are top-level aggregates, every other names that ID (itself) as its
// aggregate, and every third of those is also a synonym of it.
GeneratedList writeSelfReferringList(const QString &path, int records);
// Writes a trait table keyed by the plain names with `columns` value columns.
void writeTraitTable(const QString &path, const QStringList &keys, int columns);
