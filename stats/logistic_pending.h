// Temporary stand-in for the ranking table until it is merged.
#pragma once

#include <algorithm>
#include <numeric>

#include "lomdataframe.h"
#include "lommatrix.h"

// Per column the names and values of the k largest rows: rows "Rang r" and "Wert r".
inline void pendingRankingTable(const lomMatrix &matrix, lomDataframe &frame, int k,
                                const NumberFormat &format)
{
    const int b = std::max(0, std::min(k, matrix.rowCount()));
    frame.fill(2 * b, matrix.colCount(), QString());
    QStringList names;
    for (int r = 1; r <= b; ++r)
        names << QStringLiteral("Rang ") + QString::number(r)
              << QStringLiteral("Wert ") + QString::number(r);
    frame.rowNames = names;
    for (int j = 0; j < matrix.colCount(); ++j) {
        QList<int> order(matrix.rowCount());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            return matrix.value(x, j) > matrix.value(y, j);
        });
        for (int r = 0; r < b; ++r) {
            frame.setValue(matrix.rowName(order.at(r)), 2 * r, j);
            frame.setValue(formatNumber(matrix.value(order.at(r), j), &format), 2 * r + 1, j);
        }
    }
}
