// Rows of numbers keeping only their entries other than 0: building, reading and the full matrix.
#include "lomsparserows.h"

#include <algorithm>

#include "lommatrix.h"
#include "missingvalues.h"

void lomSparseRows::clear()
{
    rowTags = QList<int>();
    rowNames = QStringList();
    colTags = QList<int>();
    // Swapped with empty vectors, so that their blocks go back, not only their contents.
    std::vector<std::size_t>{0}.swap(rowStart);
    std::vector<int>().swap(widths);
    std::vector<int>().swap(columns);
    std::vector<double>().swap(values);
}

void lomSparseRows::reserve(int rows, std::size_t entries)
{
    rows = std::max(rows, 0);
    rowTags.reserve(rowTags.size() + rows);
    rowNames.reserve(rowNames.size() + rows);
    widths.reserve(widths.size() + std::size_t(rows));
    rowStart.reserve(rowStart.size() + std::size_t(rows));
    columns.reserve(columns.size() + entries);
    values.reserve(values.size() + entries);
}

void lomSparseRows::beginRow(int width, int tag, const QString &name)
{
    width = std::max(width, 0);
    while (colCount() < width)
        colTags.append(-1);
    rowTags.append(tag);
    rowNames.append(name);
    widths.push_back(width);
    rowStart.push_back(rowStart.back());
}

void lomSparseRows::addEntries(const int *entryColumns, const double *entryValues, std::size_t count)
{
    if (widths.empty())
        return;
    const int width = widths.back();
    int last = rowStart.back() > rowStart[rowStart.size() - 2] ? columns.back() : -1;
    for (std::size_t i = 0; i < count; ++i) {
        const int column = entryColumns[i];
        if (entryValues[i] == 0 || column <= last || column >= width)
            continue;
        columns.push_back(column);
        values.push_back(entryValues[i]);
        last = column;
    }
    rowStart.back() = columns.size();
}

void lomSparseRows::appendRow(const QList<double> &rowValues, int tag, const QString &name)
{
    beginRow(int(rowValues.size()), tag, name);
    for (int j = 0; j < rowValues.size(); ++j)
        addEntry(j, rowValues.at(j));
}

lomSparseRows::Entries lomSparseRows::entries(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const std::size_t first = rowStart[std::size_t(row)];
    const std::size_t count = rowStart[std::size_t(row) + 1] - first;
    return {columns.data() + first, values.data() + first, count};
}

int lomSparseRows::rowWidth(int row) const
{
    return row >= 0 && row < rowCount() ? widths[std::size_t(row)] : 0;
}

double lomSparseRows::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= colCount() || column >= rowWidth(row))
        return MissingValue;
    const Entries e = entries(row);
    const int *end = e.columns + e.count;
    const int *found = std::lower_bound(e.columns, end, column);
    return found != end && *found == column ? e.values[found - e.columns] : 0.0;
}

std::size_t lomSparseRows::reservedBytes() const
{
    return columns.capacity() * sizeof(int) + values.capacity() * sizeof(double)
           + widths.capacity() * sizeof(int) + (rowStart.capacity() - 1) * sizeof(std::size_t);
}

void lomSparseRows::toMatrix(lomMatrix &target) const
{
    target.clear();
    const int width = colCount();
    for (int i = 0; i < rowCount(); ++i) {
        QList<double> row(width, MissingValue);
        std::fill(row.begin(), row.begin() + rowWidth(i), 0.0);
        const Entries e = entries(i);
        for (std::size_t k = 0; k < e.count; ++k)
            row[e.columns[k]] = e.values[k];
        target.appendRow(row, rowTags.at(i), rowNames.at(i));
    }
    target.colTags = colTags;
}
