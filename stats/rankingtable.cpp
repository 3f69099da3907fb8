// The ranking table: per column, the rows with the largest values and those values.
#include "lommath.h"

#include "numbertext.h"
#include "ranks.h"

void lomMath::rankingTable(const lomMatrix &matrix, lomDataframe &frame, int k,
                           const NumberFormat &format)
{
    const int ranksWanted = qMax(0, qMin(k, matrix.rowCount()));
    const int columns = matrix.colCount();
    frame.fill(2 * ranksWanted, columns, QString());
    QStringList names;
    for (int r = 1; r <= ranksWanted; ++r)
        names << QStringLiteral("Rang %1").arg(r) << QStringLiteral("Wert %1").arg(r);
    // Set as a whole: a matrix without columns still gives the named rows.
    frame.rowNames = names;

    QList<double> ranks;
    QList<int> order;
    for (int j = 0; j < columns; ++j) {
        // Ascending order, equal values in random order; missing values sort first and so
        // appear only when there are fewer present values than ranks.
        rankList(0, matrix.column(j), ranks, order);
        for (int r = 1; r <= ranksWanted; ++r) {
            const int row = order[order.size() - r];
            frame.setValue(matrix.rowName(row), 2 * r - 2, j);
            frame.setValue(formatNumber(matrix.value(row, j), &format), 2 * r - 1, j);
        }
    }
}
