// The builder's synthetic higher-taxon records (genus up to kingdom) and their links.
#include "lomartdbin.h"

#include "hashtables.h"

namespace {

const QChar Blank(QLatin1Char(' '));

QString firstWord(const QString &text)
{
    return text.section(Blank, 0, 0);
}

}   // namespace

QStringList *lomArtDbIn::levelList(int level)
{
    switch (level) {
    case 7: return &genera;
    case 8: return &families;
    case 9: return &orders;
    case 10: return &classes;
    case 11: return &phyla;
    case 12: return &kingdoms;
    default: return nullptr;
    }
}

void lomArtDbIn::addHigherTaxa(int level)
{
    QStringList *levelNames = levelList(level);
    if (!levelNames || levelNames->isEmpty())
        return;
    const QStringList &L = *levelNames;
    const int r0 = int(names.size());

    // The new names, in record order, from accepted records only.
    QStringList newNames;
    HashSet<QString> collected;
    for (int i = 0; i < r0; ++i) {
        const QString &name = L.value(i);
        if (statuses.value(i).startsWith(QLatin1Char('A')) && !name.isEmpty() && collected.insert(name))
            newNames.append(name);
    }
    if (newNames.isEmpty())
        return;

    // The distinct layers of each name's members: at the genus level the records whose
    // plain name begins with the name, at the family and phylum levels the records that
    // name it in their own column; the other levels gather none.
    // clang-format off
    const QStringList *memberKeys = level == 8 ? &families : level == 11 ? &phyla : nullptr;
    // clang-format on
    HashMap<QString, HashSet<QString>> memberLayers;
    if (level == 7 || memberKeys) {
        for (int j = 0; j < r0; ++j) {
            const QString key = level == 7 ? firstWord(plainNames.value(j)) : memberKeys->value(j);
            if (collected.contains(key))
                memberLayers[key].insert(layers.value(j));
        }
    }

    // The records without a higher taxon yet, by the name they give at this level.
    HashMap<QString, QList<int>> namedBy;
    for (int j = 0; j < r0 && j < higherTaxa.size(); ++j)
        if (higherTaxa.at(j).isEmpty() && collected.contains(L.value(j)))
            namedBy[L.value(j)].append(j);

    const QString rank = QString::number(level);
    QStringList *const padded[] = {&genera, &families, &orders, &classes,
                                   &phyla, &kingdoms, &partOf, &synonymOf};
    bool nonEmpty[8];
    for (int p = 0; p < 8; ++p)
        nonEmpty[p] = !padded[p]->isEmpty();
    const bool hasStatuses = !statuses.isEmpty();
    const bool hasRanks = !ranks.isEmpty();

    for (int k = 0; k < newNames.size(); ++k) {
        const QString &m = newNames.at(k);
        const QString id = QString::number(r0 + k);
        const auto gathered = memberLayers.find(m);
        names.append(m + QStringLiteral(" spec."));
        plainNames.append(m + QStringLiteral(" spec."));
        const bool oneLayer = gathered != memberLayers.end() && gathered->second.size() == 1;
        layers.append(oneLayer ? *gathered->second.begin() : QStringLiteral("0"));
        taxonIds.append(id);
        for (int j : namedBy.value(m))
            higherTaxa[j] = id;
        higherTaxa.append(QStringLiteral("X"));
        for (int p = 0; p < 8; ++p)
            if (nonEmpty[p])
                padded[p]->append(QString());
        if (hasStatuses)
            statuses.append(QStringLiteral("AAAA"));
        if (hasRanks)
            ranks.append(rank);
    }
}

void lomArtDbIn::linkHigherTaxa(int level)
{
    const QStringList *P = level >= 8 ? levelList(level) : nullptr;
    if (!P || P->isEmpty() || higherTaxa.isEmpty())
        return;

    // The first record of every first word of a plain name, and the first record of every
    // plain name.
    HashMap<QString, int> firstOfWord;
    HashMap<QString, int> firstOfPlain;
    for (int i = int(plainNames.size()) - 1; i >= 0; --i) {
        firstOfWord.insert(firstWord(plainNames.at(i)), i);
        firstOfPlain.insert(plainNames.at(i), i);
    }
    for (int i = 0; i < higherTaxa.size(); ++i) {
        if (higherTaxa.at(i) != QLatin1String("X"))
            continue;
        const int f = firstOfWord.value(firstWord(plainNames.value(i)), -1);
        if (f < 0)
            continue;
        const auto parent = firstOfPlain.find(P->value(f) + QStringLiteral(" spec."));
        if (parent != firstOfPlain.end())
            higherTaxa[i] = taxonIds.value(parent->second);
    }
}
