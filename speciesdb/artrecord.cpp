// The match test of species records, the word-pattern matcher and the "cf." finder.
#include "artrecord.h"

namespace {

// Pattern and plain name are both split on this character, so plain must hold single blanks; a
// double one would give an empty word and shift the positions compared.
const QChar Blank(QLatin1Char(' '));

// The words from `from` on joined with single blanks; empty when there are none.
QString joinFrom(const QStringList &words, int from)
{
    return words.mid(from).join(Blank);
}

// Pattern mode: the first two words, and with restWords the words after them.
bool matchesPattern(const QString &plain, const ArtRecord &probe)
{
    // Splitting an empty text still gives one empty word, so at(0) below is valid, and that empty
    // word matches every name.
    const QStringList pattern = probe.searchText.split(Blank);
    const QStringList name = plain.split(Blank);
    const auto nameWord = [&name](int i) { return i < name.size() ? name.at(i) : QString(); };

    const bool first = matchPatternWord(pattern.at(0), nameWord(0));
    const bool second = pattern.size() >= 2 ? matchPatternWord(pattern.at(1), nameWord(1)) : true;
    if (!probe.restWords)
        return first && second;

    QString rest = joinFrom(pattern, 2);
    if (rest == QLatin1String("?"))
        rest.clear();
    if (rest.isEmpty())
        return first && second;
    // The rest is tried against all words from the third on, then against the fourth alone, so a
    // rank word can be left out: for "Festuca ovina subsp. guestfalica" the rest "guest" fails on
    // "subsp. guestfalica" but matches the word at index 3.
    if (matchPatternWord(rest, joinFrom(name, 2)))
        return first && second;
    if (name.size() > 3)
        return matchPatternWord(rest, name.at(3)) && first && second;
    return false;
}

}   // namespace

ArtRecord ArtRecord::fromListFields(const QStringList &fields)
{
    ArtRecord r;
    // The order here is the file's column order, not that of the struct's members: index 5 goes to
    // rank, index 6 to partof. Fields past the ninth are ignored.
    QString *const columns[] = {&r.taxname, &r.plain, &r.hitax, &r.status, &r.taxnr,
                                &r.rank, &r.partof, &r.synto, &r.layer};
    for (int i = 0; i < fields.size() && i < 9; ++i)
        *columns[i] = fields.at(i);
    return r;
}

ArtRecord ArtRecord::probe(int mode, const QString &text, bool restWords)
{
    ArtRecord p;
    p.searchMode = mode;
    p.searchText = text;
    p.restWords = restWords;
    return p;
}

bool ArtRecord::matches(const ArtRecord &record, const ArtRecord &probe)
{
    return probe.searchMode == SearchPattern
               ? matchesPattern(record.plain, probe)
               : fieldMatches(record, probe.searchMode, probe.searchText);
}

bool ArtRecord::fieldMatches(const ArtRecord &record, int mode, QStringView text)
{
    switch (mode) {
    case SearchTaxname:
        return record.taxname.compare(text, Qt::CaseInsensitive) == 0;
    case SearchPlain:
        return record.plain.compare(text, Qt::CaseInsensitive) == 0;
    case SearchHitax:
        return record.hitax == text;
    case SearchStatus:
        return record.status == text;
    case SearchPartof:
        // Whole entries are compared, so "12" is found in "5,12" but not in "112".
        for (const QStringView entry : QStringView(record.partof).split(QLatin1Char(',')))
            if (entry == text)
                return true;
        return false;
    case SearchTaxnr:
        return record.taxnr == text;
    case SearchRank:
        return record.rank == text;
    case SearchLayer:
        return record.layer == text;
    case SearchSynto:
        return record.synto == text;
    default:
        return false;
    }
}

int codeValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool matchPatternWord(QString pattern, QString word)
{
    if (pattern == QLatin1String("?"))
        pattern.clear();
    if (pattern.isEmpty())
        return true;
    pattern.replace(QLatin1Char('.'), QLatin1Char('*'));

    const int star = pattern.indexOf(QLatin1Char('*'));
    // The letters skipped by the wildcard are cut out of the word: "Ab.ba" against "Abxxba" has
    // star 2 and finds "ba" at 4, so two letters go and "Abba" is left on both sides.
    if (star >= 0 && star < word.size()) {
        const int found = word.indexOf(pattern.mid(star + 1));
        pattern.remove(star, 1);
        if (found > star)
            word.remove(star, found - star);
    }
    for (int i = 0; i < pattern.size() && i < word.size(); ++i)
        if (pattern.at(i) == QLatin1Char('?'))
            word[i] = QLatin1Char('?');
    // Cutting the word to the pattern's length makes this a prefix match: "quer" matches
    // "Quercus".
    word.truncate(pattern.size());
    return word.compare(pattern, Qt::CaseInsensitive) == 0;
}

int findCfWord(const QStringList &words)
{
    // The exact form is looked for in the whole list first, so a later "cf." wins over an earlier
    // "CF".
    const int exact = words.indexOf(QStringLiteral("cf."));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < words.size(); ++i) {
        const QString upper = words.at(i).toUpper();
        if (upper == QLatin1String("CF") || upper == QLatin1String("CF."))
            return i;
    }
    return -1;
}
