// Sums, missing-column mask and text lines of the numeric matrix.
#include "lommatrix.h"

#include "sharedconstants_base.h"
#include "textfunctions.h"

using SharedConstants::TabSeparator;

// Counts in, adds up and prints the cells of a matrix. The sums and the text lines read through
// value(), so a cell outside the matrix or past the end of a short row counts as MissingValue
// instead of failing, while increment skips such a cell.
void lomMatrix::increment(int row, int column)
{
    if (isInside(row, column) && column < rows.at(row).size())
        rows[row][column] += 1.0;
}

double lomMatrix::rowSum(int row) const
{
    double sum = 0.0;
    for (int j = 0; j < colCount(); ++j)
        sum += value(row, j);
    return sum;
}

double lomMatrix::colSum(int column) const
{
    double sum = 0.0;
    for (int i = 0; i < rowCount(); ++i)
        sum += value(i, column);
    return sum;
}

double lomMatrix::totalSum() const
{
    // Rounding depends on the order of the additions, so swapping the loops could change the last
    // digits.
    double sum = 0.0;
    for (int j = 0; j < colCount(); ++j)
        for (int i = 0; i < rowCount(); ++i)
            sum += value(i, j);
    return sum;
}

double lomMatrix::colSumMatching(int column) const
{
    // An outside column would read as the name "" and match every unnamed row, adding fillers to
    // the sum.
    if (column < 0 || column >= colCount())
        return 0.0;
    const QString name = colName(column);
    double sum = 0.0;
    for (int i = 0; i < rowCount(); ++i)
        if (rowName(i) == name)
            sum += value(i, column);
    return sum;
}

double lomMatrix::rowSumMatching(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0.0;
    const QString name = rowName(row);
    double sum = 0.0;
    for (int j = 0; j < colCount(); ++j)
        if (colName(j) == name)
            sum += value(row, j);
    return sum;
}

QBitArray lomMatrix::missingColumns() const
{
    QBitArray mask(colCount());
    // The operator extends the shorter mask with clear bits, so rows of unequal length can be
    // combined.
    for (const QList<double> &row : rows)
        mask |= maskMissing(row);
    return mask;
}

QStringList matrixToLines(const lomMatrix &matrix, const NumberFormat *format)
{
    QStringList lines;
    lines.reserve(matrix.rowCount() + 1);
    // The leading TAB stands above the row names: columns A and B give TAB, A, TAB, B. Without
    // column names the head is the TAB alone.
    lines.append(TabSeparator + matrix.colNames.join(TabSeparator));
    for (int i = 0; i < matrix.rowCount(); ++i) {
        QString line = matrix.rowName(i);
        for (int j = 0; j < matrix.colCount(); ++j) {
            const double v = matrix.value(i, j);
            line += TabSeparator;
            line += isMissing(v) ? QStringLiteral("NA") : formatNumber(v, format);
        }
        lines.append(line);
    }
    return lines;
}
