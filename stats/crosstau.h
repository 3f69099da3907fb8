// Ordering of cross tables by values or mean positions and the tau-c test of their order.
#pragma once

#include <QChar>
#include <QList>

#include "lommatrix.h"

// Stuart's tau-c of an ordered table and its two-sided p-value (normal approximation).
struct TauTest {
    double tau = 0;
    double p = 0;
};

// Per row ('r') or column (any other kind): the mean of the column (row) numbers 1.. weighted
// by the counts, 0 where the row (column) holds no count above 1e-10.
QList<double> meanPositions(const lomMatrix &table, QChar kind);

// Orders the table in place and returns tau-c with its p-value. Mode 1: the table as it is;
// 2 and 3: rows by rowValues and columns by columnValues (a list whose length does not match
// leaves that side as it is); 4: rows and columns in turn by their mean positions while tau
// grows, at most 100 rounds; any other mode: tau 0. p is MissingValue for fewer than 2 counts;
// tau and p are both MissingValue for a table of fewer than two rows or columns.
TauTest crossTableTau(lomMatrix &table, int mode, const QList<double> &rowValues,
                      const QList<double> &columnValues);
