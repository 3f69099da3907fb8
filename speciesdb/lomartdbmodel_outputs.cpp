// Look-up outputs: a record's fields, synonym and aggregate blocks, trait rows and attribute lines.
#include "lomartdbmodel.h"

#include <QBitArray>

#include <new>

#include "lomsettings_types.h"
#include "memoryshortage.h"
#include "messages.h"
#include "missingvalues.h"
#include "sharedconstants_species.h"
#include "taxonname.h"

namespace {

const QChar Tab(QLatin1Char('\t'));

// The most lines and characters a part-of listing shows; a longer one ends with the line
// of listingCut or listingCharCut.
constexpr int ListingLineLimit = 100000;
constexpr qsizetype ListingCharLimit = 20000000;
// Lines deeper than this are indented no further, so that a long chain of parts makes a
// listing that grows with its lines and not with their square.
constexpr int IndentedDepths = 16;

QString listingCut()
{
    return QStringLiteral("\nListe abgebrochen: sie wäre länger als %1 Zeilen.").arg(ListingLineLimit);
}

QString listingCharCut()
{
    return QStringLiteral("\nListe abgebrochen: sie wäre länger als %1 Zeichen.").arg(ListingCharLimit);
}

QString listingMemoryCut()
{
    return QStringLiteral("\nListe abgebrochen: der Arbeitsspeicher reicht nicht für sie.");
}

// The indentation of a line at `depth` in a part-of listing: 4 blanks a level. A deeper line
// than IndentedDepths takes the deepest indentation, in its first column (`numbered`) with
// its depth written at the end, as "(17) ".
QString depthIndent(int depth, bool numbered)
{
    if (depth <= IndentedDepths)
        return QString(4 * depth, QLatin1Char(' '));
    if (!numbered)
        return QString(4 * IndentedDepths, QLatin1Char(' '));
    return QStringLiteral("(%1)").arg(depth).rightJustified(4 * IndentedDepths - 1) + QLatin1Char(' ');
}

bool isSynonym(const ArtRecord &record)
{
    return record.status.startsWith(QLatin1Char('S'));
}

// Rank code and its word, as "4 (spec.)".
QString rankWithWord(const ArtRecord &record)
{
    const int rank = codeValue(record.rank);
    const QString word = rank >= 0 && rank < SharedConstants::RankAbbrevs.size()
                             ? SharedConstants::RankAbbrevs.at(rank)
                             : QString();
    return record.rank + QStringLiteral(" (") + word + QLatin1Char(')');
}

}   // namespace

QString lomArtDbModel::chosenOutput(const QString &name, const LookupSpec &spec)
{
    if (name.isEmpty())
        return QString();
    TaxonNameParts parts;
    parts.name = name;
    parts.rankCodes = &rankCodes;
    parts.keepMarkers = false;
    const int at = findRecord(SearchPlain, parseTaxonName(parts), 0);
    return recordOutput(at, spec.output, spec.fullNames);
}

QString lomArtDbModel::recordOutput(int position, int code, bool fullNames)
{
    if (!recordAt(position))
        return QString();
    switch (code) {
    case 5:
        return formatField(records.at(position), 5);
    case 6:
    case 15:
    case 29:
        return synonymGroupOutput(position, code, fullNames);
    case 7:
    case 8:
    case 14:
        // The aggregate group of the record, or of its accepted taxon for a synonym.
        if (isSynonym(records.at(position))) {
            collectMatches(records.at(position).synto, SearchTaxnr, true);
            if (!hits.isEmpty())
                position = hits.first();
        }
        collectRelated(position, SearchTaxnr, SearchPartof);
        return code == 14 ? aggregateName(fullNames) : aggregateTree(code == 8, fullNames);
    case 9:
    case 10:
    case 11:
    case 12: {
        static const char TraitKinds[] = {'Z', 'R', 'L', 'D'};
        const int k = traitIndex(QLatin1Char(TraitKinds[code - 9]));
        const QString &key = records.at(position).plain;
        const QString header = Tab + traitHeaders[k].join(Tab);
        const int row = traitRowOf(k, key);
        return header + QLatin1Char('\n')
               + (row >= 0 ? traitRows[k].value(row).join(Tab) : key);
    }
    case 13: {
        const ArtRecord &r = records.at(position);
        if (codeValue(r.rank) != 3)
            return QString();
        const int species = findTaxon(r.partof);
        return species >= 0 ? recordName(species, fullNames) : QString();
    }
    case 17:
        return recordName(position, fullNames);
    case 22: {
        // Taxon IDs are list positions.
        QStringList names;
        for (const QString &entry : records.at(position).partof.split(QLatin1Char(','))) {
            bool ok = false;
            const int at = entry.toInt(&ok);
            if (ok && recordAt(at))
                names.append(recordName(at, fullNames));
        }
        return names.join(QStringLiteral("  "));
    }
    case 36:
        return records.at(position).plain;
    default:
        return code >= 16 && code <= 32 ? formatField(records.at(position), code) : QString();
    }
}

QString lomArtDbModel::recordName(int at, bool fullNames) const
{
    return fullNames ? records.at(at).taxname : records.at(at).plain;
}

QString lomArtDbModel::synonymGroupOutput(int position, int code, bool fullNames)
{
    // The synonym group, split into accepted taxa and synonyms in group order.
    collectRelated(position, SearchTaxnr, SearchSynto);
    QList<int> accepted;
    QList<int> synonyms;
    // The closure holds every record once.
    for (const int at : std::as_const(hits))
        (isSynonym(records.at(at)) ? synonyms : accepted).append(at);
    if (code == 15)
        return accepted.isEmpty() ? QString() : recordName(accepted.first(), fullNames);
    if (code == 29) {
        // Without an accepted taxon there is no name to refer the synonyms to.
        if (accepted.isEmpty())
            return QString();
        QStringList items;
        for (const int at : std::as_const(synonyms))
            items.append(position == accepted.first()
                             ? recordName(at, fullNames)
                             : QStringLiteral("Basonym: ") + recordName(accepted.first(), fullNames));
        return items.join(QStringLiteral(", "));
    }
    QString block = QStringLiteral("Status\tName\tID\tRang");
    for (const int at : accepted + synonyms) {
        const ArtRecord &r = records.at(at);
        block += QLatin1Char('\n') + r.status + Tab + recordName(at, fullNames) + Tab + r.taxnr + Tab
                 + rankWithWord(r);
    }
    return block;
}

QString lomArtDbModel::aggregateName(bool fullNames) const
{
    QStringList aggregates;
    for (const int at : std::as_const(hits)) {
        const int rank = codeValue(records.at(at).rank);
        if (rank == 5 || rank == 6)
            aggregates.append(recordName(at, fullNames));
    }
    // A "sensu" aggregate gives way to a plain one; when all are "sensu" ones,
    // the first of them still names the aggregate.
    if (aggregates.size() >= 2) {
        QStringList plainOnes = aggregates;
        plainOnes.removeIf([](const QString &n) { return n.contains(QLatin1String("sensu")); });
        if (!plainOnes.isEmpty())
            aggregates = plainOnes;
    }
    return aggregates.value(0);
}

QString lomArtDbModel::aggregateTree(bool withSynonyms, bool fullNames)
{
    const QString header = QStringLiteral("Status\tName\tIndex\tRang\tTeil_von");
    // Memory running out for a listing is told in the listing: the half-built one is given
    // back first, so that the few characters of the message find room.
    try {
        return aggregateTreeLines(header, withSynonyms, fullNames);
    } catch (const std::bad_alloc &) {
        return header + listingMemoryCut();
    }
}

// The synonym groups met in an aggregate tree, each found once for all its records: the
// records of a damaged list that share one ID all lie in one group.
struct lomArtDbModel::TreeSynonyms {
    HashMap<int, int> groupOf;   // record -> its entry in `groups`
    QList<QList<int>> groups;
    int lastCollected = -1;   // the record whose group `hits` holds
};

const QList<int> &lomArtDbModel::treeSynonymsOf(int position, TreeSynonyms &synonyms)
{
    auto group = synonyms.groupOf.find(position);
    if (group == synonyms.groupOf.end()) {
        collectRelated(position, SearchTaxnr, SearchSynto);
        synonyms.lastCollected = position;
        QList<int> found;
        for (const int at : std::as_const(hits)) {
            synonyms.groupOf.insert(at, int(synonyms.groups.size()));
            if (isSynonym(records.at(at)))
                found.append(at);
        }
        synonyms.groups.append(found);
        group = synonyms.groupOf.find(position);
    }
    return synonyms.groups.at(group->second);
}

void lomArtDbModel::treeEntryText(const TreeEntry &entry, const QList<int> &synonyms, bool fullNames,
                                  QString &text) const
{
    const ArtRecord &r = records.at(entry.position);
    const QString indent = depthIndent(entry.depth, false);
    text.clear();
    text += QLatin1Char('\n') + depthIndent(entry.depth, true) + r.status + Tab + indent
            + recordName(entry.position, fullNames) + Tab + r.taxnr + Tab + indent;
    if (entry.seeAbove) {
        text += QLatin1String("(siehe oben)");
        return;
    }
    text += rankWithWord(r) + Tab + r.partof;
    for (const int at : synonyms) {
        text.append(QLatin1Char('\n')).append(Tab).append(indent);
        text.append(QLatin1String("= ")).append(recordName(at, fullNames)).append(Tab);
        text.append(records.at(at).taxnr);
    }
}

QString lomArtDbModel::aggregateTreeLines(const QString &header, bool withSynonyms, bool fullNames)
{
    const QList<TreeEntry> entries = arrangeAggregates();
    QString block = header;
    int lines = 1;
    TreeSynonyms found;
    const QList<int> none;
    int lastListed = -1;
    QString entryText;
    for (const TreeEntry &entry : entries) {
        if (entry.position < 0) {
            if (lines + 1 > ListingLineLimit) {
                block += listingCut();
                break;
            }
            if (block.size() + 1 > ListingCharLimit) {
                block += listingCharCut();
                break;
            }
            block += QLatin1Char('\n');
            ++lines;
            continue;
        }
        const QList<int> &synonyms =
            withSynonyms && !entry.seeAbove ? treeSynonymsOf(entry.position, found) : none;
        if (lines + 1 + synonyms.size() > ListingLineLimit) {
            block += listingCut();
            break;
        }
        // An entry is built whole before it is added, so that a cut never splits one.
        treeEntryText(entry, synonyms, fullNames, entryText);
        if (block.size() + entryText.size() > ListingCharLimit) {
            block += listingCharCut();
            break;
        }
        block += entryText;
        if (entry.seeAbove) {
            ++lines;
            continue;
        }
        lastListed = entry.position;
        lines += 1 + int(synonyms.size());
    }
    // `hits` ends as the synonym group of the last record listed, as when each was collected.
    if (withSynonyms && lastListed >= 0 && lastListed != found.lastCollected)
        collectRelated(lastListed, SearchTaxnr, SearchSynto);
    if (entries.size() == 1)
        block += QStringLiteral("\nKein Aggregat gefunden.");
    return block;
}

TraitValues lomArtDbModel::traitRow(QChar kind, const QString &name, bool retry)
{
    const int k = traitIndex(kind);
    if (k < 0)
        return {};
    int answer = AnswerNo;
    LookupRequest keyRequest;
    keyRequest.kind = 5;
    keyRequest.code = 7;
    keyRequest.restoreMarkers = true;
    QString key = lookup(name, keyRequest, answer);
    if (answer == AnswerYes || key.isEmpty())
        key = name;

    const int columns = int(traitHeaders[k].size());
    const int row = traitRowOf(k, key);
    if (row < 0 && retry) {
        LookupRequest acceptedRequest;
        acceptedRequest.kind = 2;
        acceptedRequest.code = 22;
        acceptedRequest.restoreMarkers = true;
        const QString accepted = lookup(name, acceptedRequest, answer);
        if (!accepted.isEmpty() && accepted != name)
            return traitRow(kind, accepted, false);
    }
    TraitValues values;
    if (row >= 0 && columns == 0)
        return values;
    const QStringList fields = row >= 0 ? traitRows[k].value(row) : QStringList();
    for (int i = 1; i <= columns; ++i) {
        const QString text = fields.value(i);
        bool ok = false;
        const double value = text.toDouble(&ok);
        values.texts.append(text);
        values.values.append(ok ? value : MissingValue);
    }
    return values;
}

QString lomArtDbModel::attrValues(const QString &name, const QString &extra,
                                  const AttrSelection &selection, bool fullNames)
{
    QString line;
    int answer = AnswerNo;
    // A chosen item without a look-up code still gets its (empty) column, so that the
    // line stays under the heading of attrNames.
    const auto appendLookups = [&](const QBitArray &items, const QList<int> &codes) {
        for (int i = 0; i < items.size(); ++i) {
            if (!items.testBit(i))
                continue;
            line += Tab;
            if (i < codes.size()) {
                LookupRequest request;
                request.code = codes.at(i);
                request.fullNames = fullNames;
                line += lookup(name, request, answer);
            }
        }
    };
    // Made at the first line, maybe short of memory: a failed start is tried again at the next.
    static const QList<int> attrCodes = listOrThrow({29, 30, 31, 33, 34, 36});
    static const QList<int> higherTaxaCodes = listOrThrow({37, 38});
    appendLookups(selection.attrItems, attrCodes);
    appendLookups(selection.higherTaxa, higherTaxaCodes);

    const struct {
        char kind;
        const QBitArray &items;
    } traitColumns[] = {{'L', selection.localColumns},
                        {'D', selection.distribColumns},
                        {'Z', selection.zwColumns},
                        {'R', selection.redListColumns}};
    for (const auto &columns : traitColumns) {
        if (columns.items.count(true) == 0)
            continue;
        const TraitValues values = traitRow(QLatin1Char(columns.kind), name, true);
        for (int i = 0; i < columns.items.size(); ++i)
            if (columns.items.testBit(i))
                line += Tab + values.texts.value(i);
    }
    return line + extra;
}

int lomArtDbModel::traitRowOf(int k, const QString &key) const
{
    TraitKeyIndex &keyIndex = traitKeyIndex[k];
    const QStringList &keys = traitKeys[k];
    if (keyIndex.keys.constData() != keys.constData() || keyIndex.keys.size() != keys.size()) {
        keyIndex.keys = keys;
        keyIndex.firstRow.clear();
        keyIndex.firstRow.reserve(keys.size());
        for (int i = int(keys.size()) - 1; i >= 0; --i)
            keyIndex.firstRow.insert(keys.at(i), i);
    }
    return keyIndex.firstRow.value(key, -1);
}
