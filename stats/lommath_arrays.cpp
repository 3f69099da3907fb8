// Exchange of lists and matrices with the numerical library's arrays, and its matrix product.
#include "lommath.h"

#include <libalglib/linalg.h>

// Each library call is wrapped: the library reports misuse and failed allocations by
// throwing ap_error, which ends here as the routine's failure.

bool lomMath::listToArray(const QList<double> &values, alglib::real_1d_array &array)
{
    try {
        array.setlength(values.size());
        for (qsizetype i = 0; i < values.size(); ++i)
            array[i] = values.at(i);
    } catch (const alglib::ap_error &) {
        return false;
    }
    return true;
}

int lomMath::arrayToList(const alglib::real_1d_array &array, QList<double> &values)
{
    values.clear();
    const int n = int(array.length());
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.append(array[i]);
    return n;
}

bool lomMath::matrixToArray(const lomMatrix &matrix, alglib::real_2d_array &array,
                            bool transposed)
{
    const int r = matrix.rowCount();
    const int c = matrix.colCount();
    if (r == 0)
        return true;
    try {
        if (transposed)
            array.setlength(c, r);
        else
            array.setlength(r, c);
    } catch (const alglib::ap_error &) {
        return false;
    }
    for (int i = 0; i < r; ++i) {
        const QList<double> &row = matrix.rows.at(i);
        for (int j = 0; j < c; ++j) {
            const double v = row.value(j, MissingValue);
            if (transposed)
                array[j][i] = v;
            else
                array[i][j] = v;
        }
    }
    return true;
}

void lomMath::arrayToMatrix(const alglib::real_2d_array &array, lomMatrix &matrix,
                            bool transposed, int rowLimit, int columnLimit)
{
    matrix.clear();
    const int arrayRows = int(array.rows());
    const int arrayCols = int(array.cols());
    if (arrayRows == 0)
        return;
    const int r = transposed ? arrayCols : arrayRows;
    const int c = transposed ? arrayRows : arrayCols;
    // The limits compare as unsigned numbers, so -1 stands for no limit.
    const unsigned rowMax = unsigned(rowLimit);
    const unsigned colMax = unsigned(columnLimit);
    for (int i = 0; i < r && unsigned(i) < rowMax; ++i) {
        QList<double> row;
        row.reserve(c);
        for (int j = 0; j < c && unsigned(j) < colMax; ++j)
            row.append(transposed ? array[j][i] : array[i][j]);
        matrix.appendRow(row, -1, QString());
    }
}

bool lomMath::multiplyArrays(const alglib::real_2d_array &a, const alglib::real_2d_array &b,
                             alglib::real_2d_array &c)
{
    const alglib::ae_int_t m = a.rows();
    const alglib::ae_int_t n = b.cols();
    const alglib::ae_int_t k = b.rows();
    try {
        // The library reads the sizes given, not the arrays' own: a mismatch would read
        // past the end of a, so it is refused before the call.
        if (m > 0 && a.cols() != k) {
            c.setlength(0, 0);
            return false;
        }
        c.setlength(m, n);
        if (m > 0 && n > 0)
            alglib::rmatrixgemm(m, n, k, 1.0, a, 0, 0, 0, b, 0, 0, 0, 0.0, c, 0, 0);
    } catch (const alglib::ap_error &) {
        try {
            c.setlength(0, 0);
        } catch (const alglib::ap_error &) {
        }
        return false;
    }
    return true;
}
