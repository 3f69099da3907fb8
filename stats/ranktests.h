// Wilcoxon's signed-rank and rank-sum tests with exact small-sample and approximate large-sample p-values.
#pragma once

#include <QList>

// Two-sided p-value of Wilcoxon's signed-rank test of the values against 0. Zeros are left
// out; with fewer than 50 values left and no ties among their absolute values the exact
// null distribution serves, otherwise the normal approximation with tie and continuity
// correction. MissingValue when no value other than 0 is left.
double signedRankTestP(const QList<double> &x);

// Two-sided p-value of the Wilcoxon-Mann-Whitney rank-sum test of a against b: the exact
// null distribution when both samples hold fewer than 50 values and no value is tied,
// otherwise the normal approximation with tie and continuity correction. MissingValue when
// a sample is empty or every value is the same.
double rankSumTestP(const QList<double> &a, const QList<double> &b);
