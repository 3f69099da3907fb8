// Reading chosen columns of the builder's source list and pre-assigning the code choices.
#include "lomartdbin.h"

#include <algorithm>

#include <QFile>

#include "hashtables.h"
#include "lomartdbin_keys.h"
#include "openfile.h"
#include "sharedconstants_species.h"
#include "textfiles.h"

namespace {

// The data lines of the file (the title line dropped) read in the encoding chosen;
// false when the file cannot be opened or is not text.
bool readDataLines(const QString &path, TextEncoding encoding, QStringList &lines)
{
    RegularFile file;
    if (openRegularFile(file, path) != OpenProblem::None || !readTextLines(file, lines, encoding))
        return false;
    if (!lines.isEmpty())
        lines.removeFirst();
    return true;
}

// The fields 0 .. last of the line split at the delimiter (empty fields kept); fewer when
// the line has fewer. Without a delimiter the whole line is one field (splitting at an empty
// text would cut it into single characters).
void lineFields(const QString &line, const QString &delimiter, int last, QList<QStringView> &fields)
{
    fields.clear();
    const QStringView text(line);
    if (delimiter.isEmpty()) {
        fields.append(text);
        return;
    }
    qsizetype from = 0;
    while (fields.size() <= last) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0) {
            fields.append(text.mid(from));
            return;
        }
        fields.append(text.mid(from, at - from));
        from = at + delimiter.size();
    }
}

// A decimal whole number that fits 32 bits, with an optional sign.
bool isWholeNumber(const QString &text)
{
    int digits = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

// Appends the entry to the distinct values, or once to the duplicates when it is there.
void addDistinct(const QString &entry, QStringList &values, HashSet<QString> &seen,
                 QStringList *duplicates, HashSet<QString> &seenTwice)
{
    if (seen.insert(entry))
        values.append(entry);
    else if (duplicates && seenTwice.insert(entry))
        duplicates->append(entry);
}

// The group's default entries (one per key, words separated by ','), its column key, its
// word list (empty: none) and the number of leading characters compared.
struct DefaultCodes {
    QStringList entries;
    QString fieldKey;
    QStringList words;
    int compareLength = 2;
};

bool defaultCodes(const QString &group, DefaultCodes &codes)
{
    using namespace SharedConstants;
    const QChar semicolon(QLatin1Char(';'));
    if (group == QLatin1String("ArtDbTax")) {
        codes.entries = TaxRankNames.split(semicolon);
        codes.entries << TaxWordS << TaxWordNomen << TaxWordMarker;
        codes.fieldKey = QStringLiteral("taxName");
        codes.words = TaxRankWords.split(semicolon);
    } else if (group == QLatin1String("ArtDbStatus")) {
        codes.entries = TaxStatusNames.split(semicolon);
        codes.fieldKey = QStringLiteral("taxStatus");
        codes.compareLength = 1;
    } else if (group == QLatin1String("ArtDbRank")) {
        codes.entries = TaxRankNames.split(semicolon) + TaxHigherRanks.split(semicolon);
        codes.fieldKey = QStringLiteral("taxRank");
    } else if (group == QLatin1String("ArtDbLayers")) {
        codes.entries = TaxGrowthForms.split(semicolon);
        codes.fieldKey = QStringLiteral("taxLayers");
    } else {
        return false;
    }
    return true;
}

}   // namespace

SourceColumnRequest lomArtDbIn::sourceRequest() const
{
    SourceColumnRequest request;
    request.fileName = sourceFile;
    request.delimiter = separator;
    request.textQualifier = textQualifier;
    request.encoding = encoding;
    return request;
}

bool lomArtDbIn::readSourceLines(const SourceColumnRequest &request, QStringList &lines)
{
    lines.clear();
    return readDataLines(request.fileName, request.encoding, lines);
}

void lomArtDbIn::readSourceColumn(SourceColumnRequest &request, bool distinct)
{
    if (!request.fieldMask.contains(QLatin1Char('1')) || !request.values)
        return;
    QStringList lines;
    if (readSourceLines(request, lines))
        readSourceColumn(request, distinct, lines);
}

void lomArtDbIn::readSourceColumn(SourceColumnRequest &request, bool distinct,
                                  const QStringList &dataLines)
{
    if (!request.fieldMask.contains(QLatin1Char('1')) || !request.values)
        return;

    QStringList &values = *request.values;
    // Membership of the values and duplicates met so far, so that a list of tens of
    // thousands of names is checked in one pass.
    HashSet<QString> seen;
    HashSet<QString> seenTwice;
    if (distinct) {
        seen = HashSet<QString>(values.cbegin(), values.cend());
        if (request.duplicates)
            seenTwice = HashSet<QString>(request.duplicates->cbegin(), request.duplicates->cend());
    }
    QList<int> chosen;
    for (int j = 0; j < request.fieldMask.size(); ++j)
        if (request.fieldMask.at(j) != QLatin1Char('0'))
            chosen.append(j);

    QList<QStringView> fields;
    for (const QString &line : dataLines) {
        lineFields(line, request.delimiter, chosen.last(), fields);
        QString value;
        for (int j : chosen) {
            if (j >= fields.size())
                break;
            if (!value.isEmpty())
                value += request.joinSeparator;
            value += fields.at(j);
        }
        if (!distinct) {
            values.append(value);
        } else if (request.wordList) {
            for (const QString &word : *request.wordList)
                if (value.contains(word))
                    addDistinct(word, values, seen, request.duplicates, seenTwice);
        } else {
            const QStringList entries =
                request.multi ? value.split(QLatin1Char(',')) : QStringList{value};
            for (const QString &entry : entries) {
                if (entry.isEmpty()) {
                    ++request.emptyCount;
                } else if (request.typeLetter == QLatin1Char('I') && !isWholeNumber(entry)) {
                    ++request.badNumberCount;
                    if (request.badNumbers)
                        request.badNumbers->append(entry);
                } else {
                    addDistinct(entry, values, seen, request.duplicates, seenTwice);
                }
            }
        }
    }
    if (distinct)
        std::sort(values.begin(), values.end());
}

void lomArtDbIn::assignDefaultCodes(const QString &group)
{
    DefaultCodes codes;
    ChoiceGroup g;
    if (!defaultCodes(group, codes) || !findChoiceGroup(group, g))
        return;

    QStringList found;
    SourceColumnRequest request = sourceRequest();
    request.multi = true;
    request.values = &found;
    request.fieldMask = choices.*findChoiceKey(codes.fieldKey)->mask;
    if (!codes.words.isEmpty())
        request.wordList = &codes.words;
    readSourceColumn(request, true);

    const int n = codes.compareLength;
    QStringList heads;
    for (const QString &value : found)
        heads.append(value.left(n).toUpper());
    const QList<const ChoiceKeySpec *> keys = groupKeys(g);
    for (int k = 0; k < codes.entries.size() && k < keys.size(); ++k) {
        QString mask(found.size(), QLatin1Char('0'));
        for (const QString &word : codes.entries.at(k).split(QLatin1Char(','))) {
            const QString head = word.left(n).toUpper();
            for (int i = 0; i < heads.size(); ++i)
                if (heads.at(i) == head)
                    mask[i] = QLatin1Char('1');
        }
        storeMask(choices, *keys.at(k), mask);
    }
    const QString joined = found.join(QLatin1Char(','));
    switch (g) {
    case ChoiceGroup::TaxWords: choices.taxWordNames = joined; break;
    case ChoiceGroup::Status: choices.statusCodeNames = joined; break;
    case ChoiceGroup::Rank: choices.rankCodeNames = joined; break;
    default: choices.layerCodeNames = joined; break;
    }
}
