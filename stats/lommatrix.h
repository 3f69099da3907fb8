// The numeric matrix of the statistics engine: doubles with named, tagged rows and columns.
#pragma once

#include <QBitArray>

#include "lommatrixgrid.h"
#include "missingvalues.h"
#include "numbertext.h"

template <>
inline double gridFiller<double>()
{
    return MissingValue;
}

// Rows are variables (table rows), columns are cases (relevés); the tags hold their
// table indexes. Sums include missing values unchanged: filter first where it matters.
class lomMatrix : public lomGrid<double> {
public:
    lomMatrix() = default;

    // Adds 1 to the cell when it is inside (cross-table counting).
    void increment(int row, int column);
    double rowSum(int row) const;
    double colSum(int column) const;
    // Every cell, column by column, each from the first row down.
    double totalSum() const;
    // The column's values summed over the rows whose name equals its name (case-sensitive).
    double colSumMatching(int column) const;
    // The row's values summed over the columns whose name equals its name (case-sensitive).
    double rowSumMatching(int row) const;
    // One bit per column, set where any row holds a missing value.
    QBitArray missingColumns() const;
    // The values of the column in row order.
    QList<double> columnValues(int column) const { return this->column(column); }

    // --- Cross-table order and tau-c (crosstau.cpp) ---
    // The absolute value of Stuart's tau-c of the matrix read as a table of counts; 0 for a
    // single row or column, NaN for a table without rows or columns.
    double tauC() const;
    // Row i ('r'; any other kind: column i) receives the values and name of the old row or
    // column indexes[i]; tags stay in place. Out-of-range indexes leave their place as it is.
    void reorder(QChar kind, const QList<int> &indexes);
};

// The matrix as TAB-separated lines: a head line of a TAB and the column names, then per
// row its name and the cells ("NA" for missing ones) formatted by the format.
QStringList matrixToLines(const lomMatrix &matrix, const NumberFormat *format = nullptr);
