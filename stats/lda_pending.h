// Temporary stand-in for the row standardising of the principal components until it is merged.
#pragma once

#include "lommath.h"

// Appends each source row centred (and scaled with scale) to the target, tag -1, no name.
inline void pendingStandardizedRows(const lomMatrix &source, lomMatrix &target, bool scale)
{
    for (const QList<double> &row : source.rows) {
        QList<double> copy = row;
        lomMath::standardizeList(copy, true, scale, 0.0, 0.0);
        target.appendRow(copy, -1, QString());
    }
}
