// Typed ordering of cell texts, typed sort keys, index sorting and reordering by keys.
#include "typedorder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "memoryshortage.h"
#include "numbertext.h"
#include "yesno.h"

namespace {

const QChar Tab = QLatin1Char('\t');

// A text read once under its type letter, so that sorting reads every text only once.
struct ReadValue {
    bool readable = false;
    double number = 0;   // the value of a readable text under a reading letter
    QString key;         // text letters: the compare key; otherwise the text itself
};

bool isTextLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'B':
    case 'U':
    case 'D':
    case 'Z':
    case 'F':
    case 'P':
    case 'I':
        return false;
    default:
        return true;
    }
}

ReadValue readTyped(QChar letter, const QString &text)
{
    ReadValue r;
    bool ok = false;
    switch (letter.unicode()) {
    case 'B':
    case 'U':
        r.number = parseTruth(text, letter == QLatin1Char('U'), &ok);
        break;
    case 'D': {
        const QDate date = parseDate(text, &ok);
        r.number = ok ? double(date.toJulianDay()) : 0;
        break;
    }
    case 'Z': {
        const QTime time = parseTime(text, &ok);
        r.number = ok ? double(time.msecsSinceStartOfDay()) : 0;
        break;
    }
    case 'F':
    case 'P': {
        const float f = text.toFloat(&ok);
        // A NaN is no number to order by: it would make the order inconsistent.
        ok = ok && !std::isnan(f);
        r.number = f;
        break;
    }
    case 'I':
        r.number = text.toInt(&ok, 10);
        break;
    default:
        // Upper case first, then the exact text: "A" < "a" < "B" < "b".
        r.readable = true;
        r.key = text.toUpper() + Tab + text;
        return r;
    }
    r.readable = ok;
    r.key = text;
    return r;
}

bool readLess(const ReadValue &a, const ReadValue &b, bool textLetter)
{
    if (textLetter)
        return a.key < b.key;
    if (a.readable && b.readable)
        return a.number < b.number;
    if (a.readable != b.readable)
        return b.readable;
    return a.key < b.key;
}

QString rankText(int rank)
{
    return QString::number(rank).rightJustified(20, QLatin1Char('0'));
}

}   // namespace

bool TypedValue::operator<(const TypedValue &other) const
{
    return readLess(readTyped(typeLetter, text), readTyped(typeLetter, other.text),
                    isTextLetter(typeLetter));
}

QList<int> typedRanks(QChar typeLetter, const QStringList &values)
{
    const int n = int(values.size());
    const bool textLetter = isTextLetter(typeLetter);
    QList<ReadValue> read;
    read.reserve(n);
    for (const QString &v : values)
        read.append(readTyped(typeLetter, v));

    // Equal values keep the later position first, as if each were inserted in front of
    // its equals; sorting the read values once keeps 20,000 keys fast.
    // A list of a given size is made through a checked call: Qt 6.4 writes into the block of
    // QList(n) without looking whether it came.
    QList<int> order = filledListOrThrow<QList<int>>(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (readLess(read.at(a), read.at(b), textLetter))
            return true;
        if (readLess(read.at(b), read.at(a), textLetter))
            return false;
        return a > b;
    });

    QList<int> ranks = filledListOrThrow<QList<int>>(n);
    int rank = 0;
    for (int j = 0; j < n; ++j) {
        const int position = order.at(j);
        if (j == 0 || values.at(position) != values.at(order.at(j - 1)))
            rank = j;
        ranks[position] = rank;
    }
    return ranks;
}

void makeTypedSortKeys(QChar typeLetter, const QStringList &values, QStringList &keys)
{
    const QList<int> ranks = typedRanks(typeLetter, values);
    for (qsizetype position = 0; position < ranks.size() && position < keys.size(); ++position)
        keys[position] = rankText(ranks.at(position)) + Tab + keys.at(position);
}

void sortIndexes(const QList<double> &values, QList<int> &indexes)
{
    const int n = int(values.size());
    indexes.resize(n);
    std::iota(indexes.begin(), indexes.end(), 0);
    // NaN sorts first so that the comparison stays a strict order.
    auto less = [](double a, double b) {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && !std::isnan(b);
        return a < b;
    };
    std::sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        if (less(values.at(a), values.at(b)))
            return true;
        if (less(values.at(b), values.at(a)))
            return false;
        return a > b;
    });
}

void sortByKeys(QStringList &keys, bool descending, QStringList *lines)
{
    std::sort(keys.begin(), keys.end());
    if (!lines)
        return;
    const int n = int(keys.size());
    const QStringList copy = *lines;
    for (int i = 0; i < n; ++i) {
        const QString &key = keys.at(i);
        bool ok = false;
        int index = key.mid(key.lastIndexOf(Tab) + 1).toInt(&ok, 10);
        if (!ok)
            index = 0;
        const int target = descending ? n - 1 - i : i;
        if (index >= 0 && index < copy.size() && target < lines->size())
            (*lines)[target] = copy.at(index);
    }
}
