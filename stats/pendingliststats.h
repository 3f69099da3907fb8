// Temporary stand-in for the list statistics and drop helpers until they land on main.
#pragma once

#include <QBitArray>
#include <QList>
#include <cmath>

#include "missingvalues.h"

// Computes sums, means, variances, extremes, counts and chained arithmetic of a value list, some
// with a parallel list of weights. A list too short for its statistic, or weights of another
// length, gives MissingValue rather than an error. The functions build on one another: means
// divide sums, variances take deviations from means, and variances of the mean divide a variance
// by the list's size. A missing intermediate result therefore has to be tested before it enters
// further arithmetic.
inline double listSum(const QList<double> &v)
{
    if (v.isEmpty()) return MissingValue;
    double s = 0; for (double x : v) s += x; return s;
}
inline double listMean(const QList<double> &v)
{
    return v.isEmpty() ? MissingValue : listSum(v) / v.size();
}
inline double listWeightedSum(const QList<double> &v, const QList<double> &w)
{
    if (v.isEmpty() || v.size() != w.size()) return MissingValue;
    double s = 0; for (qsizetype i = 0; i < v.size(); ++i) s += v[i] * w[i]; return s;
}
inline double listWeightedMean(const QList<double> &v, const QList<double> &w)
{
    if (v.isEmpty() || v.size() != w.size()) return MissingValue;
    double sw = 0; for (double x : w) sw += x;
    // Weights that cancel or are all zero define no mean, and dividing by their sum would give an
    // infinity or NaN.
    if (sw == 0 || isMissing(sw)) return MissingValue;
    return listWeightedSum(v, w) / sw;
}
inline double listVariance(const QList<double> &v)
{
    if (v.size() < 2) return MissingValue;
    const double m = listMean(v); double ss = 0;
    for (double x : v) ss += (x - m) * (x - m);
    return ss / (v.size() - 1);
}
inline double listCountOutside(const QList<double> &v, const QList<double> *w, double t)
{
    if (v.isEmpty() || (w && w->size() != v.size())) return MissingValue;
    double c = 0;
    // Both bounds are strict, so with t = 0 this counts the non-zero values: {-2, 0, 3} gives 2,
    // or 3 with weights {1, 5, 2}.
    for (qsizetype i = 0; i < v.size(); ++i)
        if (v[i] > t || v[i] < -t) c += w ? (*w)[i] : 1.0;
    return c;
}
inline double listWeightedVariance(const QList<double> &v, const QList<double> &w)
{
    if (v.size() < 2 || v.size() != w.size()) return MissingValue;
    const double m = listWeightedMean(v, w); double ss = 0, sw = 0;
    for (qsizetype i = 0; i < v.size(); ++i) { ss += w[i] * (v[i] - m) * (v[i] - m); sw += w[i]; }
    // c is the number of weights that are not practically zero, and it takes the place of n in the
    // n - 1 correction. Values {1, 2, 3} with weights {2, 2, 2} give ss = 4, sw = 6, c = 3 and so
    // 4 / (2/3 * 6) = 1, the unweighted variance.
    const double c = listCountOutside(w, nullptr, 1e-10);
    if (!(c > 1.0000000001)) return MissingValue;
    return ss / ((c - 1) / c * sw);
}
inline double listMeanVariance(const QList<double> &v)
{
    return v.size() < 2 ? MissingValue : listVariance(v) / v.size();
}
inline double listWeightedMeanVariance(const QList<double> &v, const QList<double> &w)
{
    const double var = listWeightedVariance(v, w);
    return isMissing(var) ? MissingValue : var / v.size();
}
inline double listMin(const QList<double> &v, bool absolute)
{
    if (v.isEmpty()) return MissingValue;
    double r = absolute ? std::fabs(v[0]) : v[0];
    for (double x : v) r = std::min(r, absolute ? std::fabs(x) : x);
    return r;
}
inline double listMax(const QList<double> &v, bool absolute)
{
    if (v.isEmpty()) return MissingValue;
    double r = absolute ? std::fabs(v[0]) : v[0];
    for (double x : v) r = std::max(r, absolute ? std::fabs(x) : x);
    return r;
}
inline double listDifference(const QList<double> &v)
{
    if (v.isEmpty()) return MissingValue;
    double r = v[0]; for (qsizetype i = 1; i < v.size(); ++i) r -= v[i]; return r;
}
inline double listProduct(const QList<double> &v)
{
    if (v.size() < 2) return MissingValue;
    double r = 1; for (double x : v) r *= x; return r;
}
inline double listQuotient(const QList<double> &v)
{
    if (v.size() < 2) return MissingValue;
    double r = v[0];
    // Once a divisor is 0 the result stays missing through the remaining steps.
    for (qsizetype i = 1; i < v.size(); ++i)
        r = (isMissing(r) || v[i] == 0) ? MissingValue : r / v[i];
    return r;
}
