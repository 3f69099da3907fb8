// The rectangular table with named, tagged rows and columns that numbers and texts share.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Fills places that never received a value: MissingValue for numbers, "" for texts.
template <typename T>
T gridFiller();

// Rows of values with one tag and one name per row and per column, plus two titles.
// Reads outside give the filler (names: "", tags: -1); writes outside are ignored.
// Not copyable: copyTo makes copies. Tag -1 marks a row or column without a tag.
template <typename T>
class lomGrid : public QObject {
public:
    lomGrid() = default;

    QList<QList<T>> rows;   // one list per row, one value per column
    QList<int> rowTags;     // its length is the row count
    QList<int> colTags;     // its length is the column count
    QStringList rowNames;   // one name per row
    QStringList colNames;   // may be shorter than colTags; a missing entry reads as ""
    QString rowTitle;
    QString colTitle;

    // Empties rows, tags, names and titles.
    void clear();
    int rowCount() const { return int(rowTags.size()); }
    int colCount() const { return int(colTags.size()); }
    bool isInside(int row, int column) const
    {
        return row >= 0 && row < rowCount() && column >= 0 && column < colCount();
    }

    // The value of the cell, or the filler when the cell is not inside.
    T value(int row, int column) const
    {
        return isInside(row, column) ? rows.at(row).value(column, gridFiller<T>())
                                     : gridFiller<T>();
    }
    // Sets the cell when it is inside; otherwise nothing happens.
    void setValue(const T &value, int row, int column)
    {
        if (isInside(row, column) && column < rows.at(row).size())
            rows[row][column] = value;
    }
    // The values of one column from the first row down (fillers when it is not inside).
    QList<T> column(int column) const;

    // The row's name while the grid has a column; otherwise "".
    QString rowName(int row) const;
    void setRowName(const QString &name, int row);
    // The column's name while the grid has a row; otherwise (or without a name) "".
    QString colName(int column) const;
    void setColName(const QString &name, int column);

    // Adds a row at the end; a longer row first adds filler columns (tag -1, no name),
    // a shorter one is filled up with the filler.
    void appendRow(const QList<T> &values, int tag, const QString &name);
    // Adds a column at the end; a longer column first adds filler rows (tag -1, no name),
    // rows beyond the given values receive the filler.
    void appendColumn(const QList<T> &values, int tag, const QString &name);
    // Clears, then rowCount rows of columnCount copies of the value, all tags -1, names "".
    void fill(int rowCount, int columnCount, const T &value);
    // Replaces the target's whole content by a copy or the transpose (rows become
    // columns with their tags and names; the titles swap).
    void copyTo(lomGrid<T> &target, bool transposed) const;
};
