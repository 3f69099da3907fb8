// Leaving incomplete cases (columns) out of a matrix and putting them back by mask.
#pragma once

#include <QBitArray>
#include <QList>

#include "lommatrix.h"

// The target becomes the source without the columns whose mask bit is set (and those
// beyond the mask); the kept columns keep their tags and names.
void dropColumns(const QBitArray &mask, const lomMatrix &source, lomMatrix &target);
// Inverse of dropColumns with the same mask: set bits receive the fill value, clear bits
// the source's values in order. The new columns have tag -1 and no name.
void expandColumns(const QBitArray &mask, const lomMatrix &source, lomMatrix &target,
                   double fillValue);
// The target becomes the source without the listed rows; titles, column tags and
// column names are kept.
void copyRowsExcept(const lomMatrix &source, lomMatrix &target, const QList<int> &indexes);
