// Texts and relations of species records: field texts, record display, higher taxa, relation
// closures, taxa of a rank, doubtful synonyms and aggregates, and part-of trees.
#include "lomartdbmodel.h"
#include "checkedlists.h"

#include "interaction.h"
#include "memoryshortage.h"
#include "messages.h"
#include "sharedconstants_species.h"

namespace {

const QChar Blank(QLatin1Char(' '));

// Entry `code` of the list; "" for a code outside it.
QString entryOf(const QStringList &list, const QString &code)
{
    const int i = codeValue(code);
    return i >= 0 && i < list.size() ? list.at(i) : QString();
}

QString firstWord(const QString &text)
{
    return text.section(Blank, 0, 0);
}

}   // namespace

QString lomArtDbModel::referencedNames(const QString &ids) const
{
    QString text;
    for (const QString &id : ids.split(QLatin1Char(','))) {
        const int at = findTaxon(id);
        if (at >= 0)
            text += id + QStringLiteral(" (") + records.at(at).plain + QStringLiteral(")  ");
    }
    return text;
}

QString lomArtDbModel::formatField(const ArtRecord &record, int code) const
{
    switch (code) {
    case 5: {
        const QString synonym = findTaxon(record.synto) >= 0 ? referencedNames(record.synto)
                                                             : QString();
        // Made with its room checked: a list made from an initializer list writes through a
        // null pointer when its block is refused.
        const QStringList lines = listOrThrow<QString>({QStringLiteral("Feldname\tWert"),
                                                        columnTitles.value(4) + QLatin1Char('\t') + record.taxnr,
                                                        columnTitles.value(0) + QLatin1Char('\t') + record.taxname,
                                                        columnTitles.value(1) + QLatin1Char('\t') + record.plain,
                                                        columnTitles.value(5) + QLatin1Char('\t') + record.rank + QStringLiteral(" (")
                                                            + entryOf(SharedConstants::RankAbbrevs, record.rank) + QLatin1Char(')'),
                                                        columnTitles.value(2) + QLatin1Char('\t') + referencedNames(record.hitax),
                                                        columnTitles.value(3) + QLatin1Char('\t') + record.status,
                                                        columnTitles.value(6) + QLatin1Char('\t') + referencedNames(record.partof),
                                                        columnTitles.value(7) + QLatin1Char('\t') + synonym,
                                                        columnTitles.value(8) + QLatin1Char('\t') + record.layer + QStringLiteral(" (")
                                                            + entryOf(layerNameList, record.layer) + QLatin1Char(')')});
        return lines.join(QLatin1Char('\n'));
    }
    case SearchTaxname: return record.taxname;
    case SearchPlain: return record.plain;
    case SearchHitax: return record.hitax;
    case SearchStatus: return record.status;
    case SearchPartof: return record.partof;
    case SearchTaxnr: return record.taxnr;
    case SearchRank: return record.rank;
    case 25: return entryOf(SharedConstants::RankAbbrevs, record.rank);
    case SearchLayer: return record.layer;
    case 27: return entryOf(layerNameList, record.layer);
    case SearchSynto: return record.synto;
    case 31: return ancestorOfRank(record, 7);
    case 32: return ancestorOfRank(record, 8);
    default: return QString();
    }
}

QString lomArtDbModel::ancestorOfRank(const ArtRecord &record, int rank) const
{
    // A hand-made list may let the higher taxa point back in a circle: stop there. The
    // record last held (moved on at 1, 2, 4 … steps) is met again once the walk circles, a
    // few rounds later at most; a record met again answers as it did the first time.
    int held = -1;
    int stepsHeld = 0;
    int holdFor = 1;
    QString hitax = record.hitax;
    while (!hitax.isEmpty()) {
        const int at = findTaxon(hitax);
        if (at < 0 || at == held)
            return QString();
        if (++stepsHeld == holdFor) {
            held = at;
            stepsHeld = 0;
            holdFor *= 2;
        }
        const ArtRecord &higher = records.at(at);
        const int higherRank = codeValue(higher.rank);
        if (higherRank == rank)
            return firstWord(higher.plain);
        if (higherRank > rank)
            return QString();
        hitax = higher.hitax;
    }
    return QString();
}

void lomArtDbModel::collectMatches(const QString &text, int mode, bool clear)
{
    if (clear)
        hits.clear();
    if (text.isEmpty())
        return;
    HashSet<int> present(hits.cbegin(), hits.cend());
    appendMatches(text, mode, present);
}

void lomArtDbModel::appendMatches(const QString &text, int mode, HashSet<int> &present)
{
    if (text.isEmpty())
        return;
    for (int at = findRecord(mode, text, 0); at >= 0; at = findRecord(mode, text, at + 1))
        if (present.insert(at))
            hits.append(at);
}

void lomArtDbModel::collectRelated(int start, int firstCode, int secondCode)
{
    BusyCursor busy;
    hits.clear();
    if (!recordAt(start))
        return;
    hits.append(start);
    HashSet<int> present{start};
    // Each member is read once in each direction, and a text already searched for in that
    // direction is not searched again: it would add nothing. The members are the same, in
    // the same order, as when every pass read every member again, but a group of records
    // sharing an ID no longer searches the whole group once per member and pass.
    struct Direction {
        int fieldCode;
        int searchCode;
        qsizetype read = 0;   // members read so far
        HashSet<QString> searched;
    };
    Direction directions[] = {{firstCode, secondCode, 0, {}}, {secondCode, firstCode, 0, {}}};
    while (directions[0].read < hits.size() || directions[1].read < hits.size()) {
        for (Direction &d : directions) {
            for (; d.read < hits.size(); ++d.read) {
                const QString text = formatField(records.at(hits.at(d.read)), d.fieldCode);
                if (text.isEmpty() || !d.searched.insert(text))
                    continue;
                if (d.fieldCode != SearchPartof || !text.contains(QLatin1Char(','))) {
                    appendMatches(text, d.searchCode, present);
                    continue;
                }
                // Part-of entries are searched one by one; a whole field never equals an
                // entry, as entries hold no ','.
                for (const QString &piece : text.split(QLatin1Char(',')))
                    if (!piece.isEmpty() && !d.searched.contains(piece)) {
                        d.searched.insert(piece);
                        appendMatches(piece, d.searchCode, present);
                    }
            }
        }
    }
}

QStringList lomArtDbModel::nameWords(int position, bool stem) const
{
    const ArtRecord *record = recordAt(position);
    QStringList words = record ? record->plain.split(Blank) : QStringList();
    while (words.size() < 3)
        words.append(QString());
    if (stem) {
        QString &second = words[1];
        static const QStringList twoLetterEndings = listOrThrow<QString>({QStringLiteral("us"), QStringLiteral("um"),
                                                                          QStringLiteral("is"), QStringLiteral("on"),
                                                                          QStringLiteral("or")});
        bool cut = false;
        for (const QString &ending : twoLetterEndings)
            if (second.endsWith(ending)) {
                second.chop(2);
                cut = true;
                break;
            }
        if (!cut && (second.endsWith(QLatin1Char('a')) || second.endsWith(QLatin1Char('e'))))
            second.chop(1);
    }
    return words;
}

QStringList lomArtDbModel::taxaOfRank(int rank) const
{
    QStringList names;
    for (const ArtRecord &record : records)
        if (codeValue(record.rank) == rank)
            names.append(firstWord(record.plain));
    names.sort(Qt::CaseSensitive);
    return names;
}

QMultiMap<int, int> lomArtDbModel::findSuspiciousEntries(const ArtDbRequest &request) const
{
    QMultiMap<int, int> entries;
    const int kind = request.reportKind;
    for (int i = 0; i < records.size(); ++i) {
        const ArtRecord &record = records.at(i);
        if (kind == AllSynonyms || kind == SuspiciousSynonyms) {
            // An empty synonym field is no synonym reference (accepted taxa leave it empty).
            if (record.synto.isEmpty() || codeValue(record.synto) < 0)
                continue;
            const int accepted = findTaxon(record.synto);
            if (kind == AllSynonyms) {
                entries.insert(i, accepted);
                continue;
            }
            if (accepted < 0)
                continue;
            const QStringList plain = nameWords(i, false);
            const QStringList other = nameWords(accepted, false);
            const QStringList stem = nameWords(i, true);
            const QStringList otherStem = nameWords(accepted, true);
            const bool related =
                plain.at(0) == other.at(0) || plain.at(1) == other.at(1)
                || plain.at(0).compare(other.at(1), Qt::CaseInsensitive) == 0
                || plain.at(1).compare(other.at(0), Qt::CaseInsensitive) == 0
                || stem.at(0) == otherStem.at(0) || stem.at(1) == otherStem.at(1);
            if (!related)
                entries.insert(i, accepted);
        } else if (kind == AllAggregates || kind == SuspiciousAggregates) {
            if (record.partof.isEmpty())
                continue;
            const int aggregate = findTaxon(record.partof);
            if (aggregate < 0)
                continue;
            if (kind == AllAggregates
                || nameWords(i, false).at(0) != nameWords(aggregate, false).at(0))
                entries.insert(i, aggregate);
        } else if (kind == EmptyAggregates) {
            if (record.rank == QLatin1String("aggr") && findTaxon(record.partof) < 0)
                entries.insert(i, -1);
        }
    }
    return entries;
}

QList<TreeEntry> lomArtDbModel::arrangeAggregates() const
{
    PartOfChildren children;
    for (const int position : hits) {
        const ArtRecord *record = recordAt(position);
        if (!record)
            continue;
        if (record->partof.isEmpty()) {
            children.insert(-1, position);
            continue;
        }
        // An aggregate named twice in one part-of field holds the record once.
        HashSet<int> parents;
        for (const QString &entry : record->partof.split(QLatin1Char(','))) {
            const int parent = codeValue(entry);
            if (parents.insert(parent))
                children.insert(parent, position);
        }
    }

    QList<TreeEntry> trees;
    ListedRecords listed;
    bool first = true;
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        if (!records.at(it.value()).partof.isEmpty()) {
            if (first)
                break;
            return trees;
        }
        if (listed.records.contains(it.value()))   // given twice in `hits`
            continue;
        if (!first)
            trees.append(TreeEntry());
        first = false;
        collectSubtree(it.value(), 0, children, trees, listed);
    }
    if (first)
        showMessage(QStringLiteral(
                        "Fehlerhafte Aggregatsstruktur:\nKein Top-Level-Aggregat vorhanden."),
                    QString());
    return trees;
}
