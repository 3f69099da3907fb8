// Rows of numbers keeping only their entries other than 0: building, reading and the full matrix.
#include "lomsparserows.h"

#include <algorithm>

#include "lommatrix.h"
#include "memoryshortage.h"
#include "missingvalues.h"

// Stores rows as one run of nonzero entries, with rowStart marking where each row begins and ends.
// A row is opened by beginRow and filled by addEntry or addEntries, and it has to be complete
// before the next one begins, because entries go only to the last row. Values are kept as one-byte
// codes into a table of distinct values until the table is full; uncode then switches all entries
// to plain doubles, and only clear switches back.
void lomSparseRows::clear()
{
    tags = QList<int>();
    names = QStringList();
    columnTags = QList<int>();
    // Swapped with empty vectors, so that their blocks go back, not only their contents.
    std::vector<std::size_t>{0}.swap(rowStart);
    std::vector<int>().swap(widths);
    decltype(columns)().swap(columns);
    decltype(codes)().swap(codes);
    decltype(values)().swap(values);
    std::vector<double>().swap(distinct);
    std::vector<std::uint64_t>().swap(slotBits);
    std::vector<std::int16_t>().swap(slotCodes);
    // lastBits and lastCode keep their old contents, but pushValue does not use them while
    // distinct is empty.
    coded = true;
}

void lomSparseRows::reserve(int rows, std::size_t entries)
{
    rows = std::max(rows, 0);
    reserveOrThrow(tags, tags.size() + rows);
    reserveOrThrow(names, names.size() + rows);
    widths.reserve(widths.size() + std::size_t(rows));
    rowStart.reserve(rowStart.size() + std::size_t(rows));
    columns.reserve(columns.size() + entries);
    if (coded)
        codes.reserve(codes.size() + entries);
    else
        values.reserve(values.size() + entries);
}

void lomSparseRows::beginRow(int width, int tag, const QString &name)
{
    width = std::max(width, 0);
    while (colCount() < width)
        columnTags.append(-1);
    tags.append(tag);
    names.append(name);
    widths.push_back(width);
    // The new row ends where it starts and is empty until entries raise this last element: 0
    // becomes 0, 0 and, after three entries, 0, 3.
    rowStart.push_back(rowStart.back());
}

void lomSparseRows::addEntries(const int *entryColumns, const double *entryValues, std::size_t count)
{
    Q_ASSERT(!widths.empty());
    const int width = widths.back();
    // With no entry in the row yet, -1 lets column 0 pass the check below.
    int last = rowStart.back() > rowStart[rowStart.size() - 2] ? columns.back() : -1;
    for (std::size_t i = 0; i < count; ++i) {
        const int column = entryColumns[i];
        Q_ASSERT(column > last && column < width);
        if (entryValues[i] == 0)
            continue;
        columns.push_back(column);
        pushValue(entryValues[i]);
        last = column;
    }
    // The row's end is moved once for the whole batch, and zeros left out above are not counted.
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
    Q_ASSERT(row >= 0 && row < rowCount());
    const std::size_t first = rowStart[std::size_t(row)];
    const std::size_t count = rowStart[std::size_t(row) + 1] - first;
    // The pointers lead into the vectors themselves, so they hold only until rows or entries are
    // added or the rows are cleared.
    if (coded)
        return {columns.data() + first, codes.data() + first, distinct.data(), nullptr, count};
    return {columns.data() + first, nullptr, nullptr, values.data() + first, count};
}

int lomSparseRows::codeOf(std::uint64_t bits, double value)
{
    // Twice as many places as codes, so that a look-up ends after a step or two.
    constexpr std::size_t Places = 512;
    // A code of -1 marks a free place, so no bit pattern has to be set aside for that.
    if (slotBits.empty()) {
        slotBits.assign(Places, 0);
        slotCodes.assign(Places, -1);
    }
    // The shift leaves the top 9 of 64 bits, a number from 0 to 511 that fits the 512 places.
    std::size_t i = std::size_t((bits * 0x9E3779B97F4A7C15ULL) >> 55) & (Places - 1);
    // A taken place leads to the next one, wrapping at the end. At most 256 places are ever
    // filled, so the search meets the value or a free place.
    for (;; i = (i + 1) & (Places - 1)) {
        if (slotCodes[i] < 0)
            break;
        if (slotBits[i] == bits)
            return slotCodes[i];
    }
    // One byte tells 256 codes apart, 0 to 255. Known values have returned above, so only the
    // 257th distinct value gets here with a full table.
    if (distinct.size() == 256)
        return -1;
    slotBits[i] = bits;
    slotCodes[i] = std::int16_t(distinct.size());
    distinct.push_back(value);
    return int(distinct.size() - 1);
}

void lomSparseRows::uncode()
{
    // Takes over the room reserved for codes, with at least one place more for the value that
    // pushValue adds right after.
    values.reserve(std::max(codes.capacity(), codes.size() + 1));
    for (const std::uint8_t code : codes)
        values.push_back(distinct[code]);
    decltype(codes)().swap(codes);
    coded = false;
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
    // The binary search relies on ascending columns. With entries in columns 2, 5 and 9, column 5
    // is found, while column 6 lands on 9 and reads as 0.
    const int *found = std::lower_bound(e.columns, end, column);
    return found != end && *found == column ? e.value(std::size_t(found - e.columns)) : 0.0;
}

std::size_t lomSparseRows::reservedBytes() const
{
    // The one element that rowStart holds even when empty is not counted, nor are tags and names.
    return columns.capacity() * sizeof(int) + codes.capacity() + distinct.capacity() * sizeof(double)
           + values.capacity() * sizeof(double) + widths.capacity() * sizeof(int)
           + (rowStart.capacity() - 1) * sizeof(std::size_t) + slotBits.capacity() * sizeof(std::uint64_t)
           + slotCodes.capacity() * sizeof(std::int16_t);
}

void lomSparseRows::toMatrix(lomMatrix &target) const
{
    target.clear();
    const int width = colCount();
    for (int i = 0; i < rowCount(); ++i) {
        // Past the columns a row's cells read MissingValue: only what fits is written.
        const int filled = std::min(rowWidth(i), width);
        // With five columns, a row of width 3 holding a 4 in column 1 becomes 0, 4, 0 and two
        // missing values.
        QList<double> row = filledListOrThrow<QList<double>>(width, MissingValue);
        std::fill(row.begin(), row.begin() + filled, 0.0);
        const Entries e = entries(i);
        for (std::size_t k = 0; k < e.count && e.columns[k] < filled; ++k)
            row[e.columns[k]] = e.value(k);
        target.appendRow(row, tags.at(i), names.at(i));
    }
    // Replaces the -1 tags that appendRow gave the columns, and sets the columns even when there
    // are no rows.
    target.colTags = columnTags;
}
