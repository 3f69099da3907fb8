// Table document: the sort keys of header rows, species rows and columns, and the header-row summaries.
#include "lombuf.h"

#include "liststats.h"
#include "lomartdbmodel.h"
#include "missingvalues.h"
#include "numbertext.h"
#include "taxonname.h"
#include "typedorder.h"

#include <cmath>

namespace {

const QChar Tab = QLatin1Char('\t');

// The lines of one kind that take part in a sort.
enum class LineKind {
    Kopf,
    Art,
    Column
};

// The key texts of the lines taking part and the type letter by which they rank.
struct LineKeys {
    QChar type = QLatin1Char('T');
    QStringList keys;
};

QString indexText(int index)
{
    return QString::number(index).rightJustified(20, QLatin1Char('0'));
}

// A cell read as a finite number in the C locale.
bool readNumber(const QString &text, double *value)
{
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

    // The marked lines, or all of them when none is marked. Marks past the end name
    // no line and are passed over.
    QList<int> lines;
    for (int i = 0; i < std::min(count, marks->size()); ++i)
        if (marks->isMarked(i))
            lines.append(i);
    if (lines.isEmpty())
        for (int i = 0; i < count; ++i)
            lines.append(i);

    const int kind = request->keyKind;
    LineKeys keyed;
    keyed.keys.reserve(lines.size());
    auto eachLine = [&](QChar type, auto keyOf) {
        keyed.type = type;
        for (int line : lines)
            keyed.keys.append(keyOf(line));
    };
    auto label = [this, lineKind](int row) {
        return labelOf(lineKind == LineKind::Kopf ? kopfHeads.at(row) : artHeads.at(row));
    };
    // Row statistics are taken for all species rows in one pass, each distinct cover text
    // converted once.
    auto statistic = [this, request](int statKind) {
        const QList<double> values = rowGroupStatistics(statKind, request->coverOption);
        return [values](int row) { return formatNumber(values.value(row)); };
    };

    if (lineKind == LineKind::Kopf) {
        switch (kind) {
        case SortByRowType:
            eachLine(QLatin1Char('T'), [this](int row) {
                const QStringList &head = kopfHeads.at(row);
                return head.isEmpty() ? QString() : head.first();
            });
            break;
        case SortByIndex:
            eachLine(QLatin1Char('T'), [](int row) { return indexText(row); });
            break;
        case SortByTotal:
        case SortByCount:
            eachLine(QLatin1Char('F'), [this, kind](int row) {
                return formatNumber(getKopfRowTotal(kind == SortByTotal ? KopfRowSum : KopfRowCount, row));
            });
            break;
        case SortByResult:
            // Header rows are not sorted by their results: every key is empty.
            eachLine(QLatin1Char('T'), [](int) { return QString(); });
            break;
        default:
            eachLine(QLatin1Char('T'), label);
            break;
        }
    } else if (lineKind == LineKind::Art) {
        switch (kind) {
        case SortByLabel:
            eachLine(QLatin1Char('T'), label);
            break;
        case SortByIndex:
            eachLine(QLatin1Char('F'), [](int row) { return QString::number(row); });
            break;
        case SortBySuffix:
            eachLine(QLatin1Char('F'), [this, &label](int row) {
                TaxonNameParts parts;
                parts.name = label(row);
                parts.rankCodes = speciesDb ? &speciesDb->rankCodes : nullptr;
                parts.keepMarkers = false;
                parseTaxonName(parts);
                return parts.slashPart;
            });
            break;
        case SortByPresence:
            eachLine(QLatin1Char('F'), statistic(RowPresenceCount));
            break;
        case SortByCoverSum:
            eachLine(QLatin1Char('F'), statistic(RowCoverSum));
            break;
        case SortByCoverPercent:
            eachLine(QLatin1Char('F'), statistic(RowPercentSum));
            break;
        case SortByMeanPosition:
            eachLine(QLatin1Char('F'), [this](int row) { return getMeanPosition(SpeciesRowPosition, row); });
            break;
        case SortByResult:
            eachLine(QLatin1Char('F'), [this, request](int row) {
                return getRowResultText(request->resultOptions, row, QString(Tab));
            });
            break;
        default:
            eachLine(QLatin1Char('T'), [](int) { return QString(); });
            break;
        }
    } else {
        const bool markedSpecies = hasMarks(MarkQueryArtRow);
        // Column statistics are taken for all columns in one pass over the rows.
        auto columnStatistic = [&](int statKind) {
            const QList<double> values =
                columnGroupStatistics(statKind, markedSpecies, request->coverOption, nullptr, 0, count);
            return [values](int col) { return formatNumber(values.at(col)); };
        };
        switch (kind) {
        case SortByIndex:
            eachLine(QLatin1Char('I'), [](int col) { return QString::number(col); });
            break;
        case SortByPresence:
            eachLine(QLatin1Char('I'), columnStatistic(ColumnPresenceCount));
            break;
        case SortByCoverSum:
            eachLine(QLatin1Char('F'), columnStatistic(ColumnCoverSum));
            break;
        case SortByCoverPercent:
            eachLine(QLatin1Char('F'), columnStatistic(ColumnPercentSum));
            break;
        case SortByMeanPosition: {
            const QStringList keys = columnPositionKeys();
            eachLine(QLatin1Char('F'), [&keys](int col) { return keys.at(col); });
            break;
        }
        case SortByHeaderRows: {
            // Each marked header row ranks the cells of every column by its own type;
            // a column's key is its ranks row after row, so later rows break ties.
            const int cols = columnCount();
            for (int i = 0; i < lines.size(); ++i)
                keyed.keys.append(QString());
            for (int row = 0; row < std::min(kopfRowCount(), kopfMarks->size()); ++row) {
                if (!kopfMarks->isMarked(row))
                    continue;
                const QStringList &cells = kopfData.at(row);
                QStringList values;
                values.reserve(cols);
                for (int c = 0; c < cols; ++c)
                    values.append(cellOf(cells, c));
                QStringList ranks(cols);
                makeTypedSortKeys(getRowType(2, row), values, ranks);
                for (int j = 0; j < lines.size(); ++j)
                    keyed.keys[j] += ranks.at(lines.at(j));
            }
            break;
        }
        default:
            eachLine(QLatin1Char('T'), [](int) { return QString(); });
            break;
        }
    }

    QStringList sortList;
    sortList.reserve(lines.size());
    for (int line : lines)
        sortList.append(indexText(line));
    makeTypedSortKeys(keyed.type, keyed.keys, sortList);
    sortByKeys(sortList, false);
    for (const QString &entry : sortList) {
        bool ok = false;
        const int index = entry.mid(entry.lastIndexOf(Tab) + 1).toInt(&ok, 10);
        order->append(ok ? index : 0);
    }
    positions->append(lines);
}

QString LomBuf::getMeanPosition(int kind, int index) const
{
    double sum = 0;
    int count = 0;
    if (kind == SpeciesRowPosition) {
        if (index >= 0 && index < artRowCount() && index < artData.size()) {
            const int w = artData.rowSize(0);
            artData.forEachFilled(index, [&](int c, const QString &) {
                if (c < w) {
                    ++count;
                    sum += c + 1;
                }
            });
        }
    } else if (kind == ColumnPosition) {
        // Every species row counts in the divisor, filled or not.
        for (int i = 0; i < artData.size(); ++i) {
            if (artData.isFilled(i, index))
                sum += i + 1;
            ++count;
        }
    }
    return count > 0 ? formatNumber(sum / count) : QString();
}

QStringList LomBuf::columnPositionKeys() const
{
    const int cols = columnCount();
    QList<double> sums(cols, 0.0);
    for (int i = 0; i < artData.size(); ++i)
        artData.forEachFilled(i, [&](int c, const QString &) {
            if (c < cols)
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
    const QStringList cells = row >= 0 && row < kopfData.size() ? kopfData.at(row) : QStringList();
    if (mode == KopfRowSum) {
        QList<double> numbers;
        double v = 0;
        for (const QString &cell : cells)
            if (readNumber(cell, &v))
                numbers.append(v);
        return listSum(numbers);
    }
    if (mode == KopfRowCount) {
        const QChar type = getRowType(2, row);
        const bool numeric = type == QLatin1Char('F') || type == QLatin1Char('I');
        int count = 0;
        double v = 0;
        for (const QString &cell : cells)
            if (numeric ? readNumber(cell, &v) && v > 1e-10 : !cell.isEmpty())
                ++count;
        return count;
    }
    return 0;
}

double LomBuf::getSpeciesKopfMean(int artRow, int kopfRow) const
{
    if (artRow < 0 || artRow >= artData.size() || kopfRow < 0 || kopfRow >= kopfData.size())
        return MissingValue;
    const int w = kopfData.rowSize(0);
    // Relevés whose header cell holds no number (not recorded, "NA", a text) are left
    // out rather than counted as 0, which would pull the mean towards 0.
    QList<double> values;
    double v = 0;
    artData.forEachFilled(artRow, [&](int c, const QString &) {
        if (c < w && readNumber(kopfData.at(kopfRow, c), &v))
            values.append(v);
    });
    return listMean(values);
}
