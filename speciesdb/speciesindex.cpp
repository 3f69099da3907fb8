// Indexes of the species list: ascending position lists per key and field, sorted first words.
#include "speciesindex.h"

#include <algorithm>

namespace {

const QList<int> NoPositions;

void add(QHash<QString, QList<int>> &table, const QString &key, int position)
{
    QList<int> &positions = table[key];
    // A record lists the same part-of entry twice at most by accident: keep positions unique.
    if (positions.isEmpty() || positions.last() != position)
        positions.append(position);
}

// Whether a character stands for other characters in a name pattern.
bool isWildcard(QChar c)
{
    return c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('.');
}

// The word in ASCII lower case; false (and `key` unfinished) at the first other character.
bool asciiKey(QStringView word, QByteArray &key)
{
    key.clear();
    key.reserve(word.size());
    for (const QChar c : word) {
        if (c.unicode() >= 0x80)
            return false;
        const char a = char(c.unicode());
        key.append(a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a);
    }
    return true;
}

// The case-folded text. A look-up folds one name each time: plain ASCII names, nearly
// all of them, are folded into a buffer kept between calls instead of a new string.
const QString &foldedKey(const QString &text, QString &other)
{
    thread_local QString buffer;
    const qsizetype n = text.size();
    buffer.resize(n);
    QChar *out = buffer.data();
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) {
            other = text.toCaseFolded();
            return other;
        }
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
    return buffer;
}

QStringView firstWord(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QStringView(text) : QStringView(text).left(blank);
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
        QByteArray key;
        if (asciiKey(firstWord(r.plain), key))
            byFirstWord.emplace_back(key, i);
        else
            otherFirstWords.append(i);
    }
    std::sort(byFirstWord.begin(), byFirstWord.end());
}

void SpeciesIndex::clear()
{
    byTaxname.clear();
    byPlain.clear();
    byTaxnr.clear();
    bySynto.clear();
    byPartof.clear();
    byFirstWord.clear();
    otherFirstWords.clear();
}

bool SpeciesIndex::covers(int mode)
{
    return mode == SearchTaxname || mode == SearchPlain || mode == SearchTaxnr
           || mode == SearchSynto || mode == SearchPartof;
}

const QList<int> &SpeciesIndex::candidates(int mode, const QString &text) const
{
    const QHash<QString, QList<int>> *table = nullptr;
    QString other;
    const QString *key = &text;
    switch (mode) {
    case SearchTaxname:
        table = &byTaxname;
        key = &foldedKey(text, other);
        break;
    case SearchPlain:
        table = &byPlain;
        key = &foldedKey(text, other);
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
    const auto it = table->constFind(*key);
    return it == table->constEnd() ? NoPositions : it.value();
}

bool SpeciesIndex::patternCandidates(const QString &pattern, QList<int> &positions) const
{
    // A pattern word matches at the start of a name word, ignoring case, up to its first
    // wildcard: names whose first word lacks those letters cannot match. ASCII letters
    // fold only among themselves; other characters may fold across, so their names are
    // always tried and a pattern starting with one narrows nothing.
    const QStringView word = firstWord(pattern);
    qsizetype literal = 0;
    while (literal < word.size() && !isWildcard(word.at(literal))
           && word.at(literal).unicode() < 0x80)
        ++literal;
    QByteArray prefix;
    if (literal == 0 || !asciiKey(word.left(literal), prefix))
        return false;

    positions = otherFirstWords;
    const auto from = std::lower_bound(byFirstWord.cbegin(), byFirstWord.cend(),
                                       std::make_pair(prefix, -1));
    for (auto it = from; it != byFirstWord.cend() && it->first.startsWith(prefix); ++it)
        positions.append(it->second);
    std::sort(positions.begin(), positions.end());
    return true;
}
