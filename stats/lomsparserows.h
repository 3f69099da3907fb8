// Rows of numbers of which only the entries other than 0 are kept: the species covers of the engine.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

class lomMatrix;

// Rows are variables (species rows), columns cases (relevés), as in lomMatrix, but a row
// keeps only its entries other than 0, columns ascending: a species present in 3 % of
// 20,000 relevés costs 600 entries, not 20,000 doubles. Each row remembers how many columns
// it came with; past them it reads MissingValue, as a short row of a lomMatrix does.
class lomSparseRows {
public:
    QList<int> rowTags;     // its length is the row count
    QStringList rowNames;   // one name per row
    QList<int> colTags;     // its length is the column count

    // Empties rows, tags and names and gives their memory back.
    void clear();
    int rowCount() const { return int(rowTags.size()); }
    int colCount() const { return int(colTags.size()); }
    QString rowName(int row) const { return rowNames.value(row); }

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
        if (value == 0 || widths.empty() || column < 0 || column >= widths.back()
            || (rowStart.back() > rowStart[rowStart.size() - 2] && column <= columns.back()))
            return;
        columns.push_back(column);
        values.push_back(value);
        ++rowStart.back();
    }
    // Adds `count` entries to the row begun last, as addEntry would add them one by one.
    void addEntries(const int *entryColumns, const double *entryValues, std::size_t count);
    // A whole row of values, one per column, as lomMatrix::appendRow.
    void appendRow(const QList<double> &values, int tag, const QString &name);

    // The value of the cell: 0 where the row keeps no entry, MissingValue past the row's
    // width or outside.
    double value(int row, int column) const;
    // The row's kept entries: `count` columns ascending and their values.
    struct Entries {
        const int *columns = nullptr;
        const double *values = nullptr;
        std::size_t count = 0;
    };
    Entries entries(int row) const;
    // The number of columns the row came with.
    int rowWidth(int row) const;
    // Memory held for the entries, in bytes (what clear gives back).
    std::size_t reservedBytes() const;

    // The same rows as a full matrix (tags and names included), for the routines that need
    // every cell.
    void toMatrix(lomMatrix &target) const;

private:
    std::vector<std::size_t> rowStart{0};   // row i's entries: rowStart[i] .. rowStart[i + 1] - 1
    std::vector<int> widths;
    std::vector<int> columns;
    std::vector<double> values;
};
