// Taxon-name parsing and putting "cf." back into a parsed name.
#include "taxonname.h"

#include "artrecord.h"
#include "hashtables.h"
#include "memoryshortage.h"
#include "textfunctions.h"

namespace {

const QChar Blank(QLatin1Char(' '));

// The words after the epithet and which of them the rank-word blocks took, with the
// name's '/' part and whether a "cf." after the epithet found no place in the parsed name
// (which puts it only before a rank-word block): what the comparison keeps of a name
// besides the parsed name.
struct RestWords {
    QStringList words;
    QList<bool> used;
    QString slashPart;
    bool cfLeftOut = false;
};

// The rank-word blocks of the words after the epithet. Fills the two rests as the
// unplaced words before and after the boundary (the last word of the last non-"sensu"
// block) and, when given, the words' used flags; returns the blocks, each word led by a blank.
QString rankBlocks(QStringList words, const TaxonNameParts &parts, QStringList &leading,
                   QStringList &trailing, QList<bool> *usedFlags)
{
    int boundary = words.size();
    HashSet<int> used;
    QString blocks;
    const QStringList codes = parts.rankCodes ? *parts.rankCodes : QStringList();
    for (const QString &code : codes) {
        const int blank = code.indexOf(Blank);
        if (blank < 0)
            continue;
        const int count = codeValue(code.left(blank));
        const QString rankWord = code.mid(blank + 1);

        int at = words.indexOf(rankWord);
        if (at < 0 && parts.abbrevRankWords) {
            QString shortened = rankWord;
            while (shortened.size() > 2 && at < 0) {
                shortened.chop(1);
                at = words.indexOf(shortened);
            }
            if (at >= 0 && count > 0)
                words[at] = rankWord;
        }
        if (at < 0 || count < 0)
            continue;
        for (int j = at; j <= at + count && j < words.size(); ++j) {
            used.insert(j);
            blocks += Blank + words.at(j);
            if (words.at(at) != QLatin1String("sensu"))
                boundary = j;
        }
    }
    for (int j = 0; j < words.size(); ++j)
        if (!used.contains(j))
            (j <= boundary ? leading : trailing).append(words.at(j));
    if (usedFlags) {
        usedFlags->clear();
        for (int j = 0; j < words.size(); ++j)
            usedFlags->append(used.contains(j));
    }
    return blocks;
}

QString trimBlanks(const QString &text)
{
    return trimLeadingBlanks(chopTrailing(text, Blank));
}

// parseTaxonName; with `restOut` given (and keepMarkers set), the '/' part goes into it
// instead of the result, and so do the words after the epithet.
QString parseName(TaxonNameParts &parts, RestWords *restOut)
{
    QString slashPart;
    const int slash = parts.name.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        slashPart = parts.name.mid(slash);
        parts.name = chopTrailing(parts.name.left(slash), Blank);
    }

    QStringList words = parts.name.split(Blank);
    int cf = -1;
    if (parts.name.contains(QLatin1String("cf"), Qt::CaseInsensitive)) {
        cf = findCfWord(words);
        for (int at = cf; at >= 0; at = findCfWord(words))
            words.removeAt(at);
    }

    QString result;
    QStringList leading;
    QStringList trailing;
    const QString genus = words.isEmpty() ? QString() : words.first();
    if (!genus.isEmpty()) {
        result = (cf == 0 && parts.keepMarkers) ? QStringLiteral("cf. ") + genus : genus;
        if (words.size() == 1) {
            result += QStringLiteral(" *");
        } else {
            words.removeFirst();
            if (parts.keepMarkers && cf == 1)
                result += QStringLiteral(" cf.");
            const QString next = words.first().toUpper();
            if (next == QLatin1String("SECT.") || next == QLatin1String("SECT")) {
                result += QStringLiteral(" sect.");
                words.removeFirst();
                if (parts.keepMarkers && cf == 2) {
                    result += QStringLiteral(" cf.");
                    cf = 1;
                }
            }
            result += words.isEmpty() ? QStringLiteral(" *") : Blank + words.first();

            QString rest;
            if (words.size() > 1) {
                words.removeFirst();
                rest = words.join(Blank);
            }
            if (!rest.isEmpty()) {
                const QStringList restWords = rest.split(Blank);
                const QString blocks =
                    rankBlocks(restWords, parts, leading, trailing, restOut ? &restOut->used : nullptr);
                if (restOut)
                    restOut->words = restWords;
                if (!blocks.isEmpty()) {
                    if (parts.keepMarkers && cf > 1)
                        result += QStringLiteral(" cf.");
                    result += blocks;
                }
            }
            if (restOut)
                restOut->cfLeftOut = cf > 1 && !result.contains(QLatin1String(" cf."));
        }
    }

    if (parts.keepMarkers) {
        if (restOut)
            restOut->slashPart = slashPart;
        else if (!slashPart.isEmpty())
            result += Blank + slashPart;
        return result;
    }
    parts.cfPosition = cf;
    parts.slashPart = slashPart;
    parts.leadingRest = trimBlanks(leading.join(Blank));
    parts.trailingRest = trimBlanks(trailing.join(Blank));
    return result;
}

// Whether the word opens an author citation: a capital, a bracket or "&".
bool startsAuthor(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QChar first = word.at(0);
    return first.isUpper() || first == QLatin1Char('(') || first == QLatin1Char('[') || word == QLatin1String("&");
}

// The lowercase words that join the names of authors ("L. f.", "Gaudin ex Rchb.", "von Berg").
bool isAuthorParticle(const QString &word)
{
    static const HashSet<QString> particles{"ex", "et", "in", "de", "da", "di", "du", "des",
                                            "del", "della", "van", "von", "der", "den", "ter", "zu",
                                            "y", "la", "le", "al.", "f.", "fil.", "filius"};
    return particles.contains(word);
}

// Whether the word is the year of a citation: four digits, with the brackets and
// punctuation that stand around it ("1768", "1758)", "(1758),").
bool isCitationYear(const QString &word)
{
    int first = 0;
    int last = int(word.size()) - 1;
    while (first <= last && QStringLiteral("([").contains(word.at(first)))
        ++first;
    while (last >= first && QStringLiteral(")],;.").contains(word.at(last)))
        --last;
    if (last - first != 3)
        return false;
    for (int i = first; i <= last; ++i)
        if (!word.at(i).isDigit())
            return false;
    return true;
}

// For each word after the epithet whether it belongs to an author citation: words that
// start like an author's name, particles that stand next to such a word, and the year
// that follows an author ("Mill., 1768", "(Linnaeus, 1758)").
QList<bool> authorWords(const QStringList &words)
{
    QList<bool> author = filledListOrThrow<QList<bool>>(words.size(), false);
    bool afterAuthor = false;
    for (int j = 0; j < words.size(); ++j) {
        author[j] = startsAuthor(words.at(j)) || (afterAuthor && isCitationYear(words.at(j)));
        afterAuthor = afterAuthor || author.at(j);
    }
    for (bool grown = true; grown;) {
        grown = false;
        for (int j = 0; j < words.size(); ++j) {
            if (author.at(j) || !isAuthorParticle(words.at(j)))
                continue;
            if ((j > 0 && author.at(j - 1)) || (j + 1 < words.size() && author.at(j + 1))) {
                author[j] = true;
                grown = true;
            }
        }
    }
    return author;
}

}   // namespace

QString parseTaxonName(TaxonNameParts &parts)
{
    return parseName(parts, nullptr);
}

QString comparableTaxonName(const QString &name, const QStringList *rankCodes)
{
    TaxonNameParts parts;
    parts.name = normalizeRankSpellings(name);
    parts.rankCodes = rankCodes;
    RestWords rest;
    QString result = parseName(parts, &rest);
    // An uncertain determination stays apart from the certain one: "cf." after the epithet
    // stands there, as the parser writes it before a rank-word block.
    if (rest.cfLeftOut)
        result += QStringLiteral(" cf.");
    const QList<bool> author = authorWords(rest.words);
    for (int j = 0; j < rest.words.size(); ++j)
        if (!rest.words.at(j).isEmpty() && !author.at(j) && !rest.used.value(j))
            result += Blank + rest.words.at(j);
    if (!rest.slashPart.isEmpty())
        result += Blank + rest.slashPart;
    return result;
}

QString normalizeRankSpellings(const QString &name)
{
    if (!name.contains(QLatin1String("ssp.")) && !name.contains(QLatin1String("agg.")))
        return name;
    QStringList words = name.split(Blank);
    for (int i = 1; i < words.size(); ++i) {
        if (words.at(i) == QLatin1String("ssp."))
            words[i] = QStringLiteral("subsp.");
        else if (words.at(i) == QLatin1String("agg."))
            words[i] = QStringLiteral("aggr.");
    }
    return words.join(Blank);
}

QString insertCf(QString text, TaxonNameParts &parts, bool reparse)
{
    if (parts.cfPosition >= 0) {
        int bump = 0;
        if (reparse) {
            TaxonNameParts copy = parts;
            copy.name = text;
            copy.abbrevRankWords = false;
            parseTaxonName(copy);
            bump = copy.leadingRest.isEmpty() ? 0 : 1;
        }
        QStringList words = text.split(Blank);
        if (parts.cfPosition > 1)
            parts.cfPosition += bump;
        if (parts.cfPosition > words.size())
            parts.cfPosition = words.size();
        words.insert(parts.cfPosition, QStringLiteral("cf."));
        text = trimLeadingBlanks(words.join(Blank));
    }
    if (!parts.slashPart.isEmpty())
        text += Blank + parts.slashPart;
    return text;
}
