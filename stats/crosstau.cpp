// Stuart's tau-c of a count matrix, reordering of its rows and columns, and the cross-table test.
#include "crosstau.h"

#include <cmath>

#include "approximations.h"
#include "memoryshortage.h"
#include "typedorder.h"

namespace {

// Orders rows ('r') or columns by ascending values, the later of equal values first.
void orderBy(lomMatrix &table, QChar kind, const QList<double> &values)
{
    const int count = kind == QLatin1Char('r') ? table.rowCount() : table.colCount();
    if (values.size() != count)
        return;
    QList<int> indexes;
    sortIndexes(values, indexes);
    table.reorder(kind, indexes);
}

void orderByMeanPositions(lomMatrix &table, QChar kind)
{
    orderBy(table, kind, meanPositions(table, kind));
}

// Upper-tail p of Kendall's S under the normal approximation, with a continuity correction.
double tauPValue(double tau, double total)
{
    const double n = double(std::llround(total));
    if (!(n >= 2))
        return MissingValue;
    const double z = tau * std::sqrt(9 * n * (n - 1) / (2 * (2 * n + 5)))
                     - std::sqrt(18 / (n * (n - 1) * (2 * n + 5)));
    return approxNormalTail(z);
}

}   // namespace

double lomMatrix::tauC() const
{
    const int r = rowCount();
    const int c = colCount();
    // below[i][j]: the counts in rows i.. and columns j..; left[i][j]: rows i.., columns < j.
    // With them every cell finds its concordant and discordant partners in one step instead
    // of a walk over all cells below it.
    QList<QList<double>> below =
        filledListOrThrow<QList<QList<double>>>(r + 1, filledListOrThrow<QList<double>>(c + 2, 0.0));
    QList<QList<double>> left =
        filledListOrThrow<QList<QList<double>>>(r + 1, filledListOrThrow<QList<double>>(c + 1, 0.0));
    for (int i = r - 1; i >= 0; --i) {
        for (int j = c - 1; j >= 0; --j)
            below[i][j] = value(i, j) + below[i + 1][j] + below[i][j + 1] - below[i + 1][j + 1];
        for (int j = 1; j <= c; ++j)
            left[i][j] = value(i, j - 1) + left[i + 1][j] + left[i][j - 1] - left[i + 1][j - 1];
    }
    double concordant = 0;
    double discordant = 0;
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < c; ++j) {
            const double count = value(i, j);
            if (count <= 1e-10)
                continue;
            concordant += count * below[i + 1][j + 1];
            discordant += count * left[i + 1][j];
        }
    }
    const double n = totalSum();
    const double m = qMin(r, c);
    const double d = n * n * 0.5 * ((m - 1) / m);
    if (d == 0)
        return 0;
    return std::fabs(concordant - discordant) / d;
}

void lomMatrix::reorder(QChar kind, const QList<int> &indexes)
{
    const bool byRows = kind == QLatin1Char('r');
    const QList<QList<double>> oldRows = rows;
    const QStringList oldRowNames = rowNames;
    const QStringList oldColNames = colNames;
    const int count = byRows ? rowCount() : colCount();
    for (int i = 0; i < qMin(count, int(indexes.size())); ++i) {
        const int from = indexes.at(i);
        if (from < 0 || from >= count)
            continue;
        if (byRows) {
            rows[i] = oldRows.at(from);
            if (i < rowNames.size())
                rowNames[i] = oldRowNames.value(from);
        } else {
            for (int k = 0; k < rows.size(); ++k)
                rows[k][i] = oldRows.at(k).value(from, MissingValue);
            // A matrix without column names keeps none; a short name list grows to fit.
            if (!oldColNames.isEmpty()) {
                while (colNames.size() <= i)
                    colNames.append(QString());
                colNames[i] = oldColNames.value(from);
            }
        }
    }
}

QList<double> meanPositions(const lomMatrix &table, QChar kind)
{
    const bool byRows = kind == QLatin1Char('r');
    const int lines = byRows ? table.rowCount() : table.colCount();
    const int positions = byRows ? table.colCount() : table.rowCount();
    QList<double> means;
    means.reserve(lines);
    for (int a = 0; a < lines; ++a) {
        double weighted = 0;
        double total = 0;
        for (int b = 0; b < positions; ++b) {
            const double count = byRows ? table.value(a, b) : table.value(b, a);
            weighted += (b + 1) * count;
            total += count;
        }
        means.append(total > 1e-10 ? weighted / total : 0.0);
    }
    return means;
}

TauTest crossTableTau(lomMatrix &table, int mode, const QList<double> &rowValues,
                      const QList<double> &columnValues)
{
    TauTest result;
    switch (mode) {
    case 1:
        result.tau = table.tauC();
        break;
    case 2:
    case 3:
        orderBy(table, QLatin1Char('r'), rowValues);
        orderBy(table, QLatin1Char('c'), columnValues);
        result.tau = table.tauC();
        break;
    case 4: {
        double previous = 0;
        for (int round = 0; round < 100; ++round) {
            orderByMeanPositions(table, QLatin1Char('c'));
            const double f = table.tauC();
            orderByMeanPositions(table, QLatin1Char('r'));
            const double g = table.tauC();
            if (f > g)
                orderByMeanPositions(table, QLatin1Char('c'));
            result.tau = table.tauC();
            if (!(result.tau > previous))
                break;
            previous = result.tau;
        }
        break;
    }
    default:
        result.tau = 0;
        break;
    }
    // Tau-c divides by m - 1, m the smaller of rows and columns: with one category on either
    // side it is undefined, not 0 (nor would its p-value say anything).
    if (table.rowCount() < 2 || table.colCount() < 2) {
        result.tau = MissingValue;
        result.p = MissingValue;
        return result;
    }
    result.p = tauPValue(result.tau, table.totalSum());
    return result;
}
