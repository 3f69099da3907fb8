// Table document: category keys of columns and rows built from the texts of marked lines.
#include "lombuf.h"

#include "covercodes.h"
#include "hashtables.h"
#include "sharedconstants_base.h"

#include <algorithm>
#include <vector>

namespace {

// Copies the text to `out` and moves `out` past it.
void copyText(const QString &text, QChar *&out)
{
    std::copy(text.cbegin(), text.cend(), out);
    out += text.size();
}

// Joins `count` texts, textAt(i) giving text i (empty outside the part), with the
// separator. Each text is copied once into a string made at its final length: keys
// of whole rows or columns hold thousands of cells.
template <typename TextAt>
QString joinTexts(qsizetype count, TextAt textAt, const QString &separator)
{
    if (count <= 0)
        return QString();
    QStringList texts;
    texts.reserve(count);
    qsizetype length = (count - 1) * separator.size();
    for (qsizetype i = 0; i < count; ++i) {
        texts.append(textAt(i));
        length += texts.last().size();
    }
    QString joined(length, Qt::Uninitialized);
    QChar *out = joined.data();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            copyText(separator, out);
        copyText(texts.at(i), out);
    }
    return joined;
}

// Whether a cell gives nothing to a key: a species cell without a cover (a 0) adds nothing,
// as an empty cell does, so that absence compares as absence.
bool addsNothing(const QString &cell, bool speciesPart)
{
    return speciesPart && !holdsCover(cell);
}

// The keys of all columns: the cells of the header rows joined with TAB, then, when
// the species rows' part is not empty, a TAB (with header rows) and that part. The
// rows are read one after the other and each key is written at its final length,
// which keeps a key over thousands of rows from reading the table column-wise.
QStringList columnKeys(const CellRows &kopfData, const QList<int> &kopfRows, const CellRows &artData,
                       const QList<int> &artRows, int columns)
{
    const QChar tab = QLatin1Char('\t');
    const size_t n = size_t(std::max(columns, 0));
    auto lengths = [n](const CellRows &data, const QList<int> &rows, bool speciesPart) {
        std::vector<qsizetype> sizes(n, rows.isEmpty() ? 0 : rows.size() - 1);
        for (int r : rows)
            data.forEachFilled(r, [&](int c, const QString &text) {
                if (size_t(c) < n && !addsNothing(text, speciesPart))
                    sizes[size_t(c)] += text.size();
            });
        return sizes;
    };
    const std::vector<qsizetype> head = lengths(kopfData, kopfRows, false);
    const std::vector<qsizetype> species = lengths(artData, artRows, true);
    const qsizetype joint = kopfRows.isEmpty() ? 0 : 1;
    QStringList keys;
    keys.reserve(qsizetype(n));
    for (size_t c = 0; c < n; ++c)
        keys.append(QString(head[c] + (species[c] > 0 ? joint + species[c] : 0), Qt::Uninitialized));
    std::vector<QChar *> out(n);
    for (size_t c = 0; c < n; ++c)
        out[c] = keys[qsizetype(c)].data();
    // Each column's key has its own write position: a row's separators go first, then
    // its filled cells.
    auto write = [&](const CellRows &data, const QList<int> &rows, bool speciesPart) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i > 0 || (speciesPart && joint))
                for (size_t c = 0; c < n; ++c)
                    if (!speciesPart || species[c] != 0)
                        *out[c]++ = tab;
            data.forEachFilled(rows.at(i), [&](int c, const QString &text) {
                if (size_t(c) < n && (!speciesPart || species[size_t(c)] != 0) && !addsNothing(text, speciesPart))
                    copyText(text, out[size_t(c)]);
            });
        }
    };
    write(kopfData, kopfRows, false);
    write(artData, artRows, true);
    return keys;
}

}   // namespace

QString LomBuf::joinColumnCells(const CellRows &data, const QList<int> &rows, int column,
                                const QString &separator)
{
    return joinTexts(
        rows.size(), [&](qsizetype i) { return data.at(rows.at(i), column); }, separator);
}

QString LomBuf::joinRowCells(const CellRows &data, int row, const QList<int> &columns,
                             const QString &separator, bool speciesPart)
{
    return joinTexts(
        columns.size(),
        [&](qsizetype i) {
            QString text = data.at(row, columns.at(i));
            if (addsNothing(text, speciesPart))
                text.clear();
            return text;
        },
        separator);
}

QString LomBuf::joinColumnValues(QChar part, int column, const QString &separator,
                                 const LomSel &rows, bool keepCase) const
{
    const CellRows &data = part == QLatin1Char('a') ? artData : kopfData;
    const QString joined = joinColumnCells(data, rows.marksBelow(rows.size()), column, separator);
    return keepCase ? joined : joined.toUpper();
}

QString LomBuf::joinRowValues(int area, int row, const QString &separator, bool keepCase) const
{
    const QString joined = joinRowCells(dataOf(area), row, colMarks->marksBelow(columnCount()), separator,
                                        !isKopfArea(area));
    return keepCase ? joined : joined.toUpper();
}

void LomBuf::buildCategories(int kind, QStringList &labels, QStringList &itemLabels,
                             const QString &criterion, int minCount, QMap<QString, int> *countMap,
                             bool keepCase)
{
    labels.clear();
    itemLabels.clear();
    const QString &tab = SharedConstants::TabSeparator;
    auto upper = [keepCase](const QString &text) { return keepCase ? text : text.toUpper(); };
    switch (kind) {
    case 0: {
        if (!criterion.isEmpty())
            kopfMarks->setMarks(criterion);
        // The marked rows are found once, not once per column.
        const QList<int> kopfRows = kopfMarks->marksBelow(kopfMarks->size());
        const QList<int> artRows = artMarks->marksBelow(artMarks->size());
        itemLabels = columnKeys(kopfData, kopfRows, artData, artRows, columnCount());
        if (!keepCase)
            for (QString &key : itemLabels)
                key = key.toUpper();
        break;
    }
    case KopfHeadArea:
        itemLabels = getRowLabels(QLatin1Char('k'));
        break;
    case ArtHeadArea:
        itemLabels = getRowLabels(QLatin1Char('a'));
        break;
    case KopfDataArea:
    case ArtDataArea: {
        const bool kopf = isKopfArea(kind);
        const CellRows &data = kopf ? kopfData : artData;
        const int rows = kopf ? kopfRowCount() : artRowCount();
        const QList<int> columns = colMarks->marksBelow(columnCount());
        itemLabels.reserve(rows);
        for (int r = 0; r < rows; ++r)
            itemLabels.append(upper(joinRowCells(data, r, columns, tab, !kopf)));
        break;
    }
    default:
        return;
    }

    // Not Qt's hash: it ends the program when memory runs out while it grows.
    HashMap<QString, int> counts;
    for (const QString &key : itemLabels) {
        int &count = counts[key];
        if (count++ == 0)
            labels.append(key);
    }
    if (!countMap || labels.isEmpty())
        return;
    for (const QString &key : labels)
        if (counts.value(key) >= minCount)
            countMap->insert(key, counts.value(key));
}
