// Table document: category keys of columns and rows built from the texts of marked lines.
#include "lombuf.h"

#include "sharedconstants_base.h"

namespace {

// Every position below `end` that is marked in the set, ascending.
QList<int> marksBelow(const LomSel &set, int end)
{
    QList<int> marked;
    const int last = std::min(end, set.size());
    for (int i = set.findFirstMark(); i >= 0 && i < last; ++i)
        if (set.isMarked(i))
            marked.append(i);
    return marked;
}

// The row's cells in the given columns joined with the separator; a missing row or a
// short row reads as empty cells.
QString joinRowCells(const QList<QStringList> &data, int row, const QList<int> &columns,
                     const QString &separator)
{
    const QStringList *cells = row >= 0 && row < data.size() ? &data.at(row) : nullptr;
    QString joined;
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            joined += separator;
        if (cells && columns.at(i) < cells->size())
            joined += cells->at(columns.at(i));
    }
    return joined;
}

} // namespace

QString LomBuf::joinColumnCells(const QList<QStringList> &data, const QList<int> &rows, int column,
                                const QString &separator)
{
    QString joined;
    bool first = true;
    for (int r : rows) {
        if (!first)
            joined += separator;
        first = false;
        // A marked row beyond the part, or a short row, reads as an empty cell.
        if (r < data.size() && column >= 0 && column < data.at(r).size())
            joined += data.at(r).at(column);
    }
    return joined;
}

QString LomBuf::joinColumnValues(QChar part, int column, const QString &separator,
                                 const LomSel &rows, bool keepCase) const
{
    const QList<QStringList> &data = part == QLatin1Char('a') ? artData : kopfData;
    const QString joined = joinColumnCells(data, marksBelow(rows, rows.size()), column, separator);
    return keepCase ? joined : joined.toUpper();
}

QString LomBuf::joinRowValues(int area, int row, const QString &separator, bool keepCase) const
{
    const QString joined =
        joinRowCells(dataOf(area), row, marksBelow(*colMarks, columnCount()), separator);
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
        const QList<int> kopfRows = marksBelow(*kopfMarks, kopfMarks->size());
        const QList<int> artRows = marksBelow(*artMarks, artMarks->size());
        const int columns = columnCount();
        itemLabels.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            QString key = joinColumnCells(kopfData, kopfRows, c, tab);
            const QString species = joinColumnCells(artData, artRows, c, tab);
            if (!species.isEmpty()) {
                if (!kopfRows.isEmpty())
                    key += tab;
                key += species;
            }
            itemLabels.append(upper(key));
        }
        break;
    }
    case 1:
        itemLabels = getRowLabels(QLatin1Char('k'));
        break;
    case 3:
        itemLabels = getRowLabels(QLatin1Char('a'));
        break;
    case 2:
    case 4: {
        const bool kopf = kind == 2;
        const QList<QStringList> &data = kopf ? kopfData : artData;
        const int rows = kopf ? kopfRowCount() : artRowCount();
        const QList<int> columns = marksBelow(*colMarks, columnCount());
        itemLabels.reserve(rows);
        for (int r = 0; r < rows; ++r)
            itemLabels.append(upper(joinRowCells(data, r, columns, tab)));
        break;
    }
    default:
        return;
    }

    QHash<QString, int> counts;
    counts.reserve(itemLabels.size());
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
