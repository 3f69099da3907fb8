// Primitive statistics on lists of doubles: sums, means, variances, extremes, cover union.
#pragma once

#include <QList>

// None of these skips missing values: MissingValue takes part as the number -1.79e308,
// so callers pass the reduced list. A result that cannot be formed is MissingValue.
// Where weights are taken, weight i belongs to value i and the lengths must agree.

double listSum(const QList<double> &values);
double listMean(const QList<double> &values);
double listWeightedSum(const QList<double> &values, const QList<double> &weights);
// Missing also when the weights sum to 0 or their sum is missing.
double listWeightedMean(const QList<double> &values, const QList<double> &weights);
// Sample variance (divisor n - 1); missing below two values.
double listVariance(const QList<double> &values);
// Unbiased weighted variance, the number of weights other than 0 being the effective count,
// whatever their unit.
double listWeightedVariance(const QList<double> &values, const QList<double> &weights);
// Squared standard error of the mean: listVariance / n.
double listMeanVariance(const QList<double> &values);
double listWeightedMeanVariance(const QList<double> &values, const QList<double> &weights);
// The summed weights (without weights: the number) of the values with |v| > threshold.
double listCountOutside(const QList<double> &values, const QList<double> *weights,
                        double threshold);
// With absolute: the smallest (largest) absolute value, not the signed value having it.
double listMin(const QList<double> &values, bool absolute = false);
double listMax(const QList<double> &values, bool absolute = false);
// The first value minus every further one; a single value gives itself.
double listDifference(const QList<double> &values);
// Product of all values; missing below two values.
double listProduct(const QList<double> &values);
// The first value divided by every further one; missing below two values or on a 0 divisor.
double listQuotient(const QList<double> &values);
// Combined cover in percent, 100 (1 - prod(1 - c/100)); 0 for an empty list.
double listCoverUnion(const QList<double> &values);
// Mean of the values above 1e-10; missing when there is none.
double listMeanPositive(const QList<double> &values);
// The square root when the argument is above 1e-10, otherwise 0.
double safeSqrt(double value);
