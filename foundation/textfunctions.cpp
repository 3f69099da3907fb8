// Shared text, list and bit-mask functions.
#include "textfunctions.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QRandomGenerator64>

#include "missingvalues.h"

namespace {

// Stateless helpers over QString, QList and QBitArray; only pickTopTie may advance a random
// generator. Texts taken by value are worked on as the function's own copy and returned. The list
// functions meet in masks: a set bit marks an index to leave out, and the dropping functions pass
// such a mask to one template that keeps the entries with clear bits. Whole rows are dropped by
// merging the marks of all columns into one mask before any column is filtered.
constexpr QChar Blank = QLatin1Char(' ');

// A mask shorter than the list also cuts it: three clear bits over five entries keep the first
// three. The early return therefore needs a mask that covers the whole list.
template <typename List>
List dropMarked(const QBitArray &mask, const List &list)
{
    // Nothing marked: the list as it is, shared rather than copied value by value.
    if (mask.size() >= list.size() && mask.count(true) == 0)
        return list;
    List kept;
    const qsizetype n = qMin(list.size(), mask.size());
    kept.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        if (!mask.testBit(i))
            kept.append(list.at(i));
    return kept;
}

}   // namespace

QString padRight(QString text, int width, const QString &fill)
{
    // An empty fill would never lengthen the text, so the loop below would not end.
    if (fill.isEmpty())
        return text;
    // The fill goes on whole, so a longer one can overshoot: "a" to width 4 with "xy" gives
    // "axyxy", five characters.
    while (text.size() < width)
        text.append(fill);
    return text;
}

QString padLeft(QString text, int width, const QString &fill)
{
    if (fill.isEmpty() || text.size() >= width)
        return text;
    // Build the run of fills once rather than prepending one at a time.
    QString front;
    while (front.size() + text.size() < width)
        front.append(fill);
    return front + text;
}

QString trimLeadingBlanks(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == Blank)
        ++start;
    return text.mid(start);
}

QString chopTrailing(QString text, QChar c)
{
    qsizetype end = text.size();
    // Testing end first keeps the index valid when the text consists of c alone; it then becomes
    // empty.
    while (end > 0 && text.at(end - 1) == c)
        --end;
    text.truncate(end);
    return text;
}

QString padSeparators(QString text, int count, const QString &separator)
{
    if (separator.isEmpty())
        return text;
    qsizetype found = text.count(separator, Qt::CaseSensitive);
    const qsizetype len = separator.size();
    while (found < count) {
        // Only occurrences reaching into the appended separator are new; counting just
        // that tail keeps long lines linear.
        const qsizetype tailStart = qMax<qsizetype>(0, text.size() - (len - 1));
        text.append(separator);
        // Overlapping occurrences count, so one append can add several: "a;" with separator ";;"
        // becomes "a;;;", which holds two.
        found += QStringView(text).mid(tailStart).count(separator, Qt::CaseSensitive);
    }
    return text;
}

QStringList splitPadded(const QString &text, QChar separator, int count, const QString &fill)
{
    // Empty parts are kept, so an empty text already counts as one part, and parts beyond count
    // stay.
    QStringList parts = text.split(separator);
    while (parts.size() < count)
        parts << fill;
    return parts;
}

QString squeezeBlanks(QString text)
{
    // With both ends bare, the loop meets inner runs only; otherwise one blank would survive at
    // each end.
    text = trimLeadingBlanks(chopTrailing(text, Blank));
    QString squeezed;
    squeezed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The look back goes to the source text, so the first blank of a run is kept and the rest
        // are skipped.
        if (c == Blank && i > 0 && text.at(i - 1) == Blank)
            continue;
        squeezed.append(c);
    }
    return squeezed;
}

QString firstTenNamed(const QStringList &names, qsizetype total)
{
    constexpr int Named = 10;
    QString named = names.mid(0, Named).join(QStringLiteral(", "));
    // The remainder comes from total, not from the list, so a caller may pass just the first ten
    // names: total 13 adds " und 3 weitere".
    if (total > Named)
        named += QStringLiteral(" und %1 weitere").arg(total - Named);
    return named;
}

QString blanksToDots(QString text)
{
    for (QChar &c : text)
        if (c == Blank || c == QLatin1Char('_'))
            c = QLatin1Char('.');
    return text;
}

QString baseName(const QString &fileName)
{
    const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? fileName : fileName.left(point);
}

bool matchText(int mode, const QString &pattern, const QString &text)
{
    // Tested before the mode, so it also holds for modes that otherwise match everything.
    if (pattern == QLatin1String("#0"))
        return text.isEmpty();
    switch (mode) {
    case 0:
        return text.compare(pattern, Qt::CaseInsensitive) == 0;
    case 1:
        return text == pattern;
    case 2:
        return text.contains(pattern, Qt::CaseInsensitive);
    case 3:
        return text.contains(pattern, Qt::CaseSensitive);
    default:
        return true;
    }
}

QBitArray maskMissing(const QList<double> &values)
{
    QBitArray mask(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        if (isMissing(values.at(i)))
            mask.setBit(i);
    return mask;
}

QBitArray bitsFromFlags(const QString &flags)
{
    QBitArray bits(flags.size());
    for (qsizetype i = 0; i < flags.size(); ++i)
        if (flags.at(i) != QLatin1Char('0'))
            bits.setBit(i);
    return bits;
}

QString bitsToFlags(const QBitArray &bits)
{
    QString flags(bits.size(), QLatin1Char('0'));
    for (qsizetype i = 0; i < bits.size(); ++i)
        if (bits.testBit(i))
            flags[i] = QLatin1Char('1');
    return flags;
}

QBitArray maskCategory(const QStringList &labels, const QList<double> &codes, int &position)
{
    position = int(labels.indexOf(QString()));
    QBitArray mask(codes.size());
    if (position < 0)
        return mask;
    // An int is exact as a double, so comparing with == is reliable here; a NaN code is never
    // marked.
    const double wanted = position;
    for (qsizetype i = 0; i < codes.size(); ++i)
        if (codes.at(i) == wanted)
            mask.setBit(i);
    return mask;
}

QList<double> dropMarkedValues(const QBitArray &mask, const QList<double> &values)
{
    return dropMarked(mask, values);
}

QList<double> presentValues(const QList<double> &values)
{
    return dropMarkedValues(maskMissing(values), values);
}

QList<int> dropMarkedInts(const QBitArray &mask, const QList<int> &values)
{
    return dropMarked(mask, values);
}

QStringList dropMarkedTexts(const QBitArray &mask, const QStringList &texts)
{
    return dropMarked(mask, texts);
}

QList<QList<double>> dropMissingRows(const QList<QList<double>> &columns)
{
    QBitArray missing;
    for (const QList<double> &column : columns) {
        // The mask only grows, and resizing keeps the bits set by earlier columns, so columns may
        // differ in length.
        if (column.size() > missing.size())
            missing.resize(column.size());
        for (qsizetype i = 0; i < column.size(); ++i)
            if (isMissing(column.at(i)))
                missing.setBit(i);
    }
    QList<QList<double>> kept;
    kept.reserve(columns.size());
    // Needs the finished mask: a gap in the last column also removes that row from the first,
    // which keeps the rows aligned.
    for (const QList<double> &column : columns)
        kept.append(dropMarkedValues(missing, column));
    return kept;
}

QStringList findDuplicates(const QStringList &texts, bool distinct)
{
    // Equal texts side by side, each run in list order. Sorted rather than hashed: Qt's hash
    // ends the program when it runs out of memory while it grows, this fails as any other.
    const qsizetype n = texts.size();
    std::vector<qsizetype> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Stability leaves equal texts in ascending index order, so the last of a run is the latest
    // occurrence.
    std::stable_sort(order.begin(), order.end(), [&texts](qsizetype a, qsizetype b) { return texts.at(a) < texts.at(b); });
    // Every entry but the last of its run occurs again later; `distinct` reports the first only.
    std::vector<char> again(static_cast<std::size_t>(n), 0);
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const qsizetype i = order[std::size_t(k)];
        if (texts.at(i) != texts.at(order[std::size_t(k + 1)]))
            continue;
        // For b, a, b, b the order is 1, 0, 2, 3: indexes 0 and 2 are marked, with distinct only
        // 0, because 2 follows an equal text.
        if (!distinct || k == 0 || texts.at(order[std::size_t(k - 1)]) != texts.at(i))
            again[std::size_t(i)] = 1;
    }
    QStringList duplicates;
    // Marks are stored by original index, so this pass restores list order.
    for (qsizetype i = 0; i < n; ++i)
        if (again[std::size_t(i)])
            duplicates.append(texts.at(i));
    return duplicates;
}

// An empty text matches the first entry in either way of searching.
int findInList(const QString &text, const QStringList &list, bool prefix)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &entry = list.at(i);
        if (prefix ? entry.startsWith(text, Qt::CaseSensitive)
                   : entry.contains(text, Qt::CaseSensitive))
            return int(i);
    }
    return -1;
}

void addUniqueInt(int value, QList<int> &list)
{
    if (!list.contains(value))
        list.append(value);
}

// Only the run at the end is examined, so the result is a largest value only if the list is sorted
// ascending.
int pickTopTie(const QList<double> &values, QRandomGenerator64 *generator)
{
    if (values.isEmpty())
        return -1;
    const qsizetype lastIndex = values.size() - 1;
    const double top = values.at(lastIndex);
    qsizetype first = lastIndex;
    // A NaN never equals anything, so a NaN at the end is a run of one.
    while (first > 0 && values.at(first - 1) == top)
        --first;
    const quint64 run = quint64(lastIndex - first + 1);
    // A single candidate returns without drawing, leaving the generator where it was.
    if (run == 1)
        return int(lastIndex);
    // The number of bits needed for run - 1: a run of 5 gives width 3 and mask 7.
    int width = 0;
    while (width < 64 && ((run - 1) >> width) != 0)
        ++width;
    const quint64 mask = width >= 64 ? ~quint64(0) : (quint64(1) << width) - 1;
    quint64 k = 0;
    // Draws beyond the run are repeated, not folded back, so each position is equally likely. The
    // run exceeds half the masked range, so more than half of the draws are accepted.
    do {
        k = (generator ? generator : QRandomGenerator64::global())->generate64() & mask;
    } while (k >= run);
    // k counts from the end of the list.
    return int(lastIndex - qsizetype(k));
}

void copyStringList(QStringList &destination, const QStringList &source)
{
    destination = source;
}

// The arguments stand in the opposite order to copyStringList; two modifiable lists passed the
// wrong way round would still compile.
void copyStringListTo(const QStringList &source, QStringList &destination)
{
    destination = source;
}

void copyListInto(const QList<QStringList> &source, QList<QStringList> &destination)
{
    destination = source;
}
