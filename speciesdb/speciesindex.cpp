// Indexes of the species list: ascending position lists per key and field, sorted first words.
#include "speciesindex.h"

#include <algorithm>

#include <QVarLengthArray>

namespace {

// Whether a character stands for other characters in a name pattern.
bool isWildcard(QChar c)
{
    return c == QLatin1Char('?') || c == QLatin1Char('*') || c == QLatin1Char('.');
}

// The key a text is indexed and searched by: its UTF-8 bytes, for names case-folded. Plain
// ASCII texts, nearly all of them, are written into a buffer on the stack, not a new string.
class IndexKey {
public:
    IndexKey(QStringView text, bool fold)
    {
        buffer.resize(text.size());
        PositionTable::Hash running;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= 0x80) {
                other = fold ? text.toString().toCaseFolded().toUtf8() : text.toUtf8();
                bytes = other;
                hash = PositionTable::Hash::of(bytes);
                ascii = false;
                return;
            }
            const auto byte = static_cast<unsigned char>(
                fold && c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
            buffer[i] = char(byte);
            running.add(byte);
        }
        bytes = QByteArrayView(buffer.constData(), buffer.size());
        hash = running.value();
    }
    IndexKey(const IndexKey &) = delete;
    IndexKey &operator=(const IndexKey &) = delete;

    QByteArrayView bytes;
    std::uint32_t hash = 0;
    // Only then does an equal key mean an equal text: UTF-8 of text that is no valid
    // UTF-16, and folding beyond ASCII, can make two keys of unequal texts equal.
    bool ascii = true;

private:
    QVarLengthArray<char, 256> buffer;
    QByteArray other;
};

// Adds the record's position under the text's key, marked when the key alone cannot tell.
void add(PositionTable &table, QStringView text, bool fold, int position)
{
    const IndexKey key(text, fold);
    table.add(key.bytes, key.hash, position, !key.ascii);
}

QStringView firstWord(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QStringView(text) : QStringView(text).left(blank);
}

}   // namespace

void SpeciesIndex::build(const QList<ArtRecord> &records)
{
    clear();
    byTaxname.reserve(records.size());
    byPlain.reserve(records.size());
    byTaxnr.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const ArtRecord &r = records.at(i);
        add(byTaxname, r.taxname, true, i);
        add(byPlain, r.plain, true, i);
        add(byTaxnr, r.taxnr, false, i);
        add(bySynto, r.synto, false, i);
        for (const QStringView entry : QStringView(r.partof).split(QLatin1Char(',')))
            add(byPartof, entry, false, i);
        const IndexKey first(firstWord(r.plain), true);
        if (first.ascii)
            byFirstWord.emplace_back(first.bytes.toByteArray(), i);
        else
            otherFirstWords.append(i);
    }
    for (PositionTable *table : {&byTaxname, &byPlain, &byTaxnr, &bySynto, &byPartof})
        table->finish();
    std::sort(byFirstWord.begin(), byFirstWord.end());
}

void SpeciesIndex::clear()
{
    for (PositionTable *table : {&byTaxname, &byPlain, &byTaxnr, &bySynto, &byPartof})
        table->clear();
    byFirstWord.clear();
    otherFirstWords.clear();
}

bool SpeciesIndex::covers(int mode)
{
    return mode == SearchTaxname || mode == SearchPlain || mode == SearchTaxnr
           || mode == SearchSynto || mode == SearchPartof;
}

PositionTable::Positions SpeciesIndex::candidates(int mode, QStringView text) const
{
    const PositionTable *table = nullptr;
    switch (mode) {
    case SearchTaxname:
        table = &byTaxname;
        break;
    case SearchPlain:
        table = &byPlain;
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
        return {};
    }
    const IndexKey key(text, mode == SearchTaxname || mode == SearchPlain);
    PositionTable::Positions found = table->find(key.bytes, key.hash);
    found.marked = found.marked || !key.ascii;
    return found;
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
    if (literal == 0)
        return false;
    const QByteArray prefix = IndexKey(word.left(literal), true).bytes.toByteArray();

    positions = otherFirstWords;
    const auto from = std::lower_bound(byFirstWord.cbegin(), byFirstWord.cend(),
                                       std::make_pair(prefix, -1));
    for (auto it = from; it != byFirstWord.cend() && it->first.startsWith(prefix); ++it)
        positions.append(it->second);
    std::sort(positions.begin(), positions.end());
    return true;
}
