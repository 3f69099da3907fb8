// The shared table logic of lomMatrix and lomDataframe, built once for numbers and texts.
#include "lommatrixgrid.h"

#include "lomdataframe.h"
#include "lommatrix.h"
#include "memoryshortage.h"

template <typename T>
void lomGrid<T>::clear()
{
    rows.clear();
    rowTags.clear();
    colTags.clear();
    rowNames.clear();
    colNames.clear();
    rowTitle.clear();
    colTitle.clear();
}

template <typename T>
QList<T> lomGrid<T>::column(int column) const
{
    QList<T> values;
    values.reserve(rowCount());
    for (int i = 0; i < rowCount(); ++i)
        values.append(value(i, column));
    return values;
}

template <typename T>
QString lomGrid<T>::rowName(int row) const
{
    if (row < 0 || row >= rowCount() || colCount() == 0 || row >= rowNames.size())
        return QString();
    return rowNames.at(row);
}

template <typename T>
void lomGrid<T>::setRowName(const QString &name, int row)
{
    if (row < 0 || row >= rowCount() || colCount() == 0)
        return;
    while (rowNames.size() <= row)
        rowNames.append(QString());
    rowNames[row] = name;
}

template <typename T>
QString lomGrid<T>::colName(int column) const
{
    if (rowCount() == 0 || column < 0 || column >= colCount() || column >= colNames.size())
        return QString();
    return colNames.at(column);
}

template <typename T>
void lomGrid<T>::setColName(const QString &name, int column)
{
    if (rowCount() == 0 || column < 0 || column >= colCount())
        return;
    while (colNames.size() <= column)
        colNames.append(QString());
    colNames[column] = name;
}

template <typename T>
void lomGrid<T>::appendRow(const QList<T> &values, int tag, const QString &name)
{
    // A longer row widens the grid by columns of fillers without tags or names of their own,
    // as appendColumn adds them one by one, the rows there are widened at once.
    if (colCount() < values.size()) {
        const qsizetype added = values.size() - colCount();
        if (!rows.isEmpty()) {
            const QList<T> fillers = filledListOrThrow<QList<T>>(added, gridFiller<T>());
            for (QList<T> &row : rows)
                row.append(fillers);
        }
        // Each such column has an empty name where the names are as many as the tags when it
        // comes (names longer than the tags first wait for the tags to reach them).
        if (colNames.size() >= colTags.size())
            colNames.resize(qMax(colNames.size(), colTags.size() + added));
        colTags.resize(colTags.size() + added, -1);
    }
    // Names stay aligned with the tags even where an earlier step left the list short.
    while (rowNames.size() < rowTags.size())
        rowNames.append(QString());
    rowTags.append(tag);
    rowNames.append(name);
    QList<T> row = values;
    if (row.size() < colCount())
        row.resize(colCount(), gridFiller<T>());
    rows.append(row);
}

template <typename T>
void lomGrid<T>::appendColumn(const QList<T> &values, int tag, const QString &name)
{
    while (rowCount() < values.size())
        appendRow(filledListOrThrow<QList<T>>(colCount(), gridFiller<T>()), -1, QString());
    // A matrix filled by the engine's intake has tags but no names; keep a new name in
    // its own column by filling the gap with empty names first.
    if (!name.isEmpty() || colNames.size() == colTags.size()) {
        while (colNames.size() < colTags.size())
            colNames.append(QString());
        colNames.append(name);
    }
    colTags.append(tag);
    for (int i = 0; i < rows.size(); ++i)
        rows[i].append(i < values.size() ? values.at(i) : gridFiller<T>());
}

template <typename T>
void lomGrid<T>::fill(int rowCount, int columnCount, const T &value)
{
    clear();
    const int r = qMax(0, rowCount);
    const int c = qMax(0, columnCount);
    const QList<T> row = filledListOrThrow<QList<T>>(c, value);
    rows = filledListOrThrow<QList<QList<T>>>(r, row);
    rowTags = filledListOrThrow<QList<int>>(r, -1);
    colTags = filledListOrThrow<QList<int>>(c, -1);
    rowNames = filledListOrThrow<QStringList>(r);
    colNames = filledListOrThrow<QStringList>(c);
}

template <typename T>
void lomGrid<T>::copyTo(lomGrid<T> &target, bool transposed) const
{
    if (&target == this) {
        if (!transposed)
            return;
        lomGrid<T> copy;
        copyTo(copy, true);
        copy.copyTo(target, false);
        return;
    }
    if (!transposed) {
        target.rows = rows;
        target.rowTags = rowTags;
        target.colTags = colTags;
        target.rowNames = rowNames;
        target.colNames = colNames;
        target.rowTitle = rowTitle;
        target.colTitle = colTitle;
        return;
    }
    QList<QList<T>> transposedRows;
    transposedRows.reserve(colCount());
    for (int j = 0; j < colCount(); ++j)
        transposedRows.append(column(j));
    target.rows = transposedRows;
    target.rowTags = colTags;
    target.colTags = rowTags;
    target.rowNames = colNames;
    target.colNames = rowNames;
    // A matrix without column names gives rows that still need one name each.
    while (target.rowNames.size() < target.rowTags.size())
        target.rowNames.append(QString());
    target.rowTitle = colTitle;
    target.colTitle = rowTitle;
}

template class lomGrid<double>;
template class lomGrid<QString>;
