// Table document: the sort keys of header rows, species rows and columns, and the header-row summaries.
#include "lombuf.h"

#include "covercodes.h"
#include "liststats.h"
#include "lomartdbmodel.h"
#include "memoryshortage.h"
#include "missingvalues.h"
#include "numbertext.h"
#include "taxonname.h"
#include "typedorder.h"

#include <cmath>
#include <cstdint>

namespace {

const QChar Tab = QLatin1Char('\t');

// The lines of one kind that take part in a sort.
enum class LineKind {
    Kopf,
    Art,
    Column
};

QString indexText(int index)
{
    return QString::number(index).rightJustified(20, QLatin1Char('0'));
}

// The value of a plain decimal text: an optional minus, digits without a leading zero
// (but "0" itself) and optionally a point with at least one digit, 15 digits at most. Such
// digits make an integer below 2^53 and the divisor is a power of ten up to 1e15, both exact
// doubles, so their quotient is the correctly rounded value, as the full conversion gives it.
// False for every other text, which the full conversion then reads: the full conversion is
// slow, and the margins sum whole header rows of numbers at every refresh of the panes.
bool readPlainDecimal(QStringView text, double *value)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = text.size();
    qsizetype i = n > 0 && text[0] == QLatin1Char('-') ? 1 : 0;
    const qsizetype firstDigit = i;
    std::int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    qsizetype point = -1;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            decimals += point >= 0 ? 1 : 0;
        } else if (c == u'.' && point < 0) {
            point = i;
        } else {
            return false;
        }
    }
    const qsizetype integerDigits = (point >= 0 ? point : n) - firstDigit;
    if (integerDigits < 1 || (point >= 0 && decimals == 0)
        || (integerDigits > 1 && text[firstDigit] == QLatin1Char('0')))
        return false;
    const double magnitude = double(digits) / powersOfTen[decimals];
    *value = firstDigit > 0 ? -magnitude : magnitude;
    return true;
}

// A cell read as a finite number in the C locale.
bool readNumber(const QString &text, double *value)
{
    if (readPlainDecimal(text, value))
        return true;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || isMissing(v))
        return false;
    *value = v;
    return true;
}

QString cellOf(const QStringList &row, int col)
{
    return col >= 0 && col < row.size() ? row.at(col) : QString();
}

// The marked lines, or all of them when none is marked. Marks past the end name no line
// and are passed over.
QList<int> linesToSort(const LomSel &marks, int count)
{
    QList<int> lines = marks.marksBelow(count);
    if (lines.isEmpty())
        for (int i = 0; i < count; ++i)
            lines.append(i);
    return lines;
}

// Appends keyOf(line) for each line to keys and answers the type letter they rank by.
template <typename KeyOf>
QChar appendKeys(QChar type, const QList<int> &lines, QStringList *keys, KeyOf keyOf)
{
    for (int line : lines)
        keys->append(keyOf(line));
    return type;
}

QString noKey(int)
{
    return QString();
}

// The lines in ascending order of their keys, each key ranked by the type letter; equal
// keys keep the lines' order.
QList<int> linesByKeys(QChar type, const QStringList &keys, const QList<int> &lines)
{
    QStringList sortList;
    sortList.reserve(lines.size());
    for (int line : lines)
        sortList.append(indexText(line));
    makeTypedSortKeys(type, keys, sortList);
    sortByKeys(sortList, false);
    QList<int> order;
    order.reserve(sortList.size());
    for (const QString &entry : sortList) {
        bool ok = false;
        const int index = entry.mid(entry.lastIndexOf(Tab) + 1).toInt(&ok, 10);
        order.append(ok ? index : 0);
    }
    return order;
}

}   // namespace

void LomBuf::getSortKeys(const SortRequest *request, int area, QList<int> *positions,
                         QList<int> *order) const
{
    if (!request || !positions || !order)
        return;
    const LineKind lineKind = request->what == SortColumns ? LineKind::Column
                              : isKopfArea(area)           ? LineKind::Kopf
                                                           : LineKind::Art;
    const LomSel *marks = lineKind == LineKind::Column ? colMarks
                          : lineKind == LineKind::Kopf ? kopfMarks
                                                       : artMarks;
    const int count = lineKind == LineKind::Column ? columnCount()
                      : lineKind == LineKind::Kopf ? kopfRowCount()
                                                   : artRowCount();
    const QList<int> lines = linesToSort(*marks, count);

    QStringList keys;
    keys.reserve(lines.size());
    const QChar type = lineKind == LineKind::Column ? columnSortKeys(*request, lines, &keys)
                       : lineKind == LineKind::Kopf ? kopfRowSortKeys(*request, lines, &keys)
                                                    : artRowSortKeys(*request, lines, &keys);
    order->append(linesByKeys(type, keys, lines));
    positions->append(lines);
}

QChar LomBuf::kopfRowSortKeys(const SortRequest &request, const QList<int> &rows, QStringList *keys) const
{
    const int kind = request.keyKind;
    switch (kind) {
    case SortByRowType:
        return appendKeys(QLatin1Char('T'), rows, keys, [this](int row) {
            const QStringList &head = kopfHeads.at(row);
            return head.isEmpty() ? QString() : head.first();
        });
    case SortByIndex:
        return appendKeys(QLatin1Char('T'), rows, keys, indexText);
    case SortByTotal:
    case SortByCount:
        return appendKeys(QLatin1Char('F'), rows, keys, [this, kind](int row) {
            return formatNumber(getKopfRowTotal(kind == SortByTotal ? KopfRowSum : KopfRowCount, row));
        });
    case SortByResult:
        // Header rows are not sorted by their results: every key is empty.
        return appendKeys(QLatin1Char('T'), rows, keys, noKey);
    default:
        return appendKeys(QLatin1Char('T'), rows, keys, [this](int row) { return labelOf(kopfHeads.at(row)); });
    }
}

QChar LomBuf::artRowSortKeys(const SortRequest &request, const QList<int> &rows, QStringList *keys) const
{
    // Row statistics are taken for all species rows in one pass, each distinct cover text
    // converted once.
    auto statistic = [this, &request](int statKind) {
        const QList<double> values = rowGroupStatistics(statKind, request.coverOption);
        return [values](int row) { return formatNumber(values.value(row)); };
    };
    switch (request.keyKind) {
    case SortByLabel:
        return appendKeys(QLatin1Char('T'), rows, keys, [this](int row) { return labelOf(artHeads.at(row)); });
    case SortByIndex:
        return appendKeys(QLatin1Char('F'), rows, keys, [](int row) { return QString::number(row); });
    case SortBySuffix:
        return appendKeys(QLatin1Char('F'), rows, keys, [this](int row) {
            TaxonNameParts parts;
            parts.name = labelOf(artHeads.at(row));
            parts.rankCodes = speciesDb ? &speciesDb->rankCodes : nullptr;
            parts.keepMarkers = false;
            parseTaxonName(parts);
            return parts.slashPart;
        });
    case SortByPresence:
        return appendKeys(QLatin1Char('F'), rows, keys, statistic(RowPresenceCount));
    case SortByCoverSum:
        return appendKeys(QLatin1Char('F'), rows, keys, statistic(RowCoverSum));
    case SortByCoverPercent:
        return appendKeys(QLatin1Char('F'), rows, keys, statistic(RowPercentSum));
    case SortByMeanPosition:
        return appendKeys(QLatin1Char('F'), rows, keys,
                          [this](int row) { return getMeanPosition(SpeciesRowPosition, row); });
    case SortByResult:
        return appendKeys(QLatin1Char('F'), rows, keys, [this, &request](int row) {
            return getRowResultText(request.resultOptions, row, QString(Tab));
        });
    default:
        return appendKeys(QLatin1Char('T'), rows, keys, noKey);
    }
}

QChar LomBuf::columnSortKeys(const SortRequest &request, const QList<int> &columns, QStringList *keys) const
{
    const bool markedSpecies = hasMarks(MarkQueryArtRow);
    // Column statistics are taken for all columns in one pass over the rows.
    auto statistic = [&](int statKind) {
        const QList<double> values =
            columnGroupStatistics(statKind, markedSpecies, request.coverOption, nullptr, 0, columnCount());
        return [values](int col) { return formatNumber(values.at(col)); };
    };
    switch (request.keyKind) {
    case SortByIndex:
        return appendKeys(QLatin1Char('I'), columns, keys, [](int col) { return QString::number(col); });
    case SortByPresence:
        return appendKeys(QLatin1Char('I'), columns, keys, statistic(ColumnPresenceCount));
    case SortByCoverSum:
        return appendKeys(QLatin1Char('F'), columns, keys, statistic(ColumnCoverSum));
    case SortByCoverPercent:
        return appendKeys(QLatin1Char('F'), columns, keys, statistic(ColumnPercentSum));
    case SortByMeanPosition: {
        const QStringList positionKeys = columnPositionKeys();
        return appendKeys(QLatin1Char('F'), columns, keys, [&positionKeys](int col) { return positionKeys.at(col); });
    }
    case SortByHeaderRows:
        appendHeaderRowKeys(columns, keys);
        return QLatin1Char('T');
    default:
        return appendKeys(QLatin1Char('T'), columns, keys, noKey);
    }
}

void LomBuf::appendHeaderRowKeys(const QList<int> &columns, QStringList *keys) const
{
    // Each marked header row ranks the cells of every column by its own type; a column's
    // key is its ranks row after row, so later rows break ties.
    const int first = int(keys->size());
    const int cols = columnCount();
    for (int i = 0; i < columns.size(); ++i)
        keys->append(QString());
    for (int row = 0; row < std::min(kopfRowCount(), kopfMarks->size()); ++row) {
        if (!kopfMarks->isMarked(row))
            continue;
        const QStringList &cells = kopfData.at(row);
        QStringList values;
        values.reserve(cols);
        for (int c = 0; c < cols; ++c)
            values.append(cellOf(cells, c));
        QStringList ranks = filledListOrThrow<QStringList>(cols);
        makeTypedSortKeys(getRowType(KopfDataArea, row), values, ranks);
        for (int j = 0; j < columns.size(); ++j)
            (*keys)[first + j] += ranks.at(columns.at(j));
    }
}

QString LomBuf::getMeanPosition(int kind, int index) const
{
    double sum = 0;
    int count = 0;
    if (kind == SpeciesRowPosition) {
        if (index >= 0 && index < artRowCount() && index < artData.size()) {
            const int w = artData.rowSize(0);
            artData.forEachFilled(index, [&](int c, const QString &cell) {
                if (c < w && holdsCover(cell)) {
                    ++count;
                    sum += c + 1;
                }
            });
        }
    } else if (kind == ColumnPosition) {
        // Every species row counts in the divisor, filled or not.
        for (int i = 0; i < artData.size(); ++i) {
            if (holdsCover(artData.at(i, index)))
                sum += i + 1;
            ++count;
        }
    }
    return count > 0 ? formatNumber(sum / count) : QString();
}

QStringList LomBuf::columnPositionKeys() const
{
    const int cols = columnCount();
    QList<double> sums = filledListOrThrow<QList<double>>(cols, 0.0);
    for (int i = 0; i < artData.size(); ++i)
        artData.forEachFilled(i, [&](int c, const QString &cell) {
            if (c < cols && holdsCover(cell))
                sums[c] += i + 1;
        });
    QStringList keys;
    keys.reserve(cols);
    const int count = int(artData.size());
    for (double sum : sums)
        keys.append(count > 0 ? formatNumber(sum / count) : QString());
    return keys;
}

double LomBuf::getKopfRowTotal(int mode, int row) const
{
    if (mode != KopfRowSum && mode != KopfRowCount)
        return 0;
    // Empty cells hold no number and count as unfilled: only the filled ones are read, in
    // place. (The margins show these totals for every header row at every refresh.)
    const QChar type = getRowType(KopfDataArea, row);
    const bool numeric = type == QLatin1Char('F') || type == QLatin1Char('I');
    double sum = 0;
    int numbers = 0;
    int count = 0;
    double v = 0;
    kopfData.forEachFilled(row, [&](int, const QString &cell) {
        if (mode == KopfRowSum || numeric) {
            if (readNumber(cell, &v)) {
                sum += v;
                ++numbers;
                count += v > 1e-10 ? 1 : 0;
            }
        } else {
            ++count;
        }
    });
    if (mode == KopfRowCount)
        return count;
    return numbers > 0 ? sum : MissingValue;
}

double LomBuf::getSpeciesKopfMean(int artRow, int kopfRow) const
{
    if (artRow < 0 || artRow >= artData.size() || kopfRow < 0 || kopfRow >= kopfData.size())
        return MissingValue;
    const int w = kopfData.rowSize(0);
    // Relevés whose header cell holds no number (not recorded, "NA", a text) are left
    // out rather than counted as 0, which would pull the mean towards 0; so are relevés
    // where the species' cell holds a 0.
    QList<double> values;
    double v = 0;
    artData.forEachFilled(artRow, [&](int c, const QString &cover) {
        if (c < w && holdsCover(cover) && readNumber(kopfData.at(kopfRow, c), &v))
            values.append(v);
    });
    return listMean(values);
}
