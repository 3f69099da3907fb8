// Rows of numbers of which only the entries other than 0 are kept: the species covers of the engine.
#pragma once

#include "freedmemory.h"

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class lomMatrix;

// Rows are variables (species rows), columns cases (relevés), as in lomMatrix, but a row
// keeps only its entries other than 0, columns ascending: a species present in 3 % of
// 20,000 relevés costs 600 entries, not 20,000 doubles. Each row remembers how many columns
// it came with; past them it reads MissingValue, as a short row of a lomMatrix does.
//
// What every method keeps true:
// - rowTags, rowNames and the widths hold one element per row; rowStart one more, rising,
//   its last element the number of entries;
// - the column count is at least every row's width, unless setColTags gave fewer tags:
//   cells past the column count read MissingValue (value and toMatrix alike);
// - a row's entries have columns strictly ascending, each at least 0 and below the row's
//   width, and values other than 0;
// - while coded, codes holds one code per entry (each below distinct's size) and values is
//   empty; once not coded, values holds one value per entry and codes is empty.
class lomSparseRows {
public:
    // Empties rows, tags and names and gives their memory back.
    void clear();
    int rowCount() const { return int(tags.size()); }
    int colCount() const { return int(columnTags.size()); }
    QString rowName(int row) const { return names.value(row); }
    int rowTag(int row) const { return tags.value(row, -1); }
    const QList<int> &rowTags() const { return tags; }
    const QStringList &rowNames() const { return names; }
    const QList<int> &colTags() const { return columnTags; }
    // Gives the columns new tags, one per column.
    void setColTags(const QList<int> &newTags) { columnTags = newTags; }
    // Tags the columns 0, 1, 2 … by their place.
    void tagColumnsByIndex()
    {
        for (int j = 0; j < colCount(); ++j)
            columnTags[j] = j;
    }

    // Makes room for `rows` more rows holding `entries` more entries in all, so that a caller
    // who knows them fills the rows without the lists growing step by step.
    void reserve(int rows, std::size_t entries);
    // Starts a row of `width` columns (a wider row adds columns tagged -1); entries added
    // next belong to it.
    void beginRow(int width, int tag, const QString &name);
    // Adds an entry to the row begun last; its column lies above the last one added and
    // below the row's width. A value of 0 is not kept.
    void addEntry(int column, double value)
    {
        Q_ASSERT(!widths.empty());
        Q_ASSERT(column >= 0 && column < widths.back());
        Q_ASSERT(rowStart.back() == rowStart[rowStart.size() - 2] || column > columns.back());
        if (value == 0)
            return;
        columns.push_back(column);
        pushValue(value);
        ++rowStart.back();
    }
    // Adds `count` entries to the row begun last, as addEntry would add them one by one:
    // their columns ascend, lie above the last one added and below the row's width.
    void addEntries(const int *entryColumns, const double *entryValues, std::size_t count);
    // A whole row of values, one per column, as lomMatrix::appendRow.
    void appendRow(const QList<double> &values, int tag, const QString &name);

    // The value of the cell: 0 where the row keeps no entry, MissingValue past the row's
    // width or outside.
    double value(int row, int column) const;
    // The row's kept entries: `count` columns ascending and their values. While the rows hold
    // few distinct values (species covers are a handful of class values), each entry keeps
    // only a one-byte code of its value; value(i) reads it either way.
    struct Entries {
        const int *columns = nullptr;
        const std::uint8_t *codes = nullptr;   // with `table`, or
        const double *table = nullptr;
        const double *values = nullptr;   // one value per entry
        std::size_t count = 0;
        double value(std::size_t i) const { return values ? values[i] : table[codes[i]]; }
    };
    // The row lies within the row count.
    Entries entries(int row) const;
    // The number of columns the row came with.
    int rowWidth(int row) const;
    // Memory held for the entries, in bytes (what clear gives back).
    std::size_t reservedBytes() const;

    // The same rows as a full matrix (tags and names included), for the routines that need
    // every cell.
    void toMatrix(lomMatrix &target) const;

private:
    // Appends the value of a new entry: its code, or the value itself once more than 256
    // distinct values came.
    void pushValue(double value)
    {
        if (!coded) {
            values.push_back(value);
            return;
        }
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (bits != lastBits || distinct.empty()) {
            const int code = codeOf(bits, value);
            if (code < 0) {
                uncode();
                values.push_back(value);
                return;
            }
            lastBits = bits;
            lastCode = std::uint8_t(code);
        }
        codes.push_back(lastCode);
    }
    // The code of the value (added to the table when new); -1 when the table is full.
    int codeOf(std::uint64_t bits, double value);
    // Turns every code into its value: the rows keep values from then on.
    void uncode();

    QList<int> tags;                        // one per row
    QStringList names;                      // one per row
    QList<int> columnTags;                  // one per column
    std::vector<std::size_t> rowStart{0};   // row i's entries: rowStart[i] .. rowStart[i + 1] - 1
    std::vector<int> widths;
    // The entries: millions of them for a large table, filled once per calculation, in blocks
    // that take few page faults to fill.
    std::vector<int, LargeBlockAllocator<int>> columns;
    bool coded = true;
    std::vector<std::uint8_t, LargeBlockAllocator<std::uint8_t>> codes;   // while coded
    std::vector<double> distinct;                                         // the values of the codes
    std::vector<std::uint64_t> slotBits;                                  // the codes by value: open addressing
    std::vector<std::int16_t> slotCodes;
    std::uint64_t lastBits = 0;
    std::uint8_t lastCode = 0;
    std::vector<double, LargeBlockAllocator<double>> values;   // once not coded
};
