// Correlations, covariances and negative distances of two value lists.
#include "pairstats.h"

#include <algorithm>
#include <cmath>

#include "missingvalues.h"
#include "liststats.h"
#include "ranks.h"

namespace {

// Replaces the list by its ranks (ties get their mean rank), in the list's own order.
void replaceByRanks(QList<double> &values)
{
    QList<double> ranks;
    QList<int> indexes;
    rankList(0, values, ranks, indexes);
    for (qsizetype p = 0; p < ranks.size(); ++p)
        values[indexes[p]] = ranks[p];
}

QList<double> absoluteDifferences(const QList<double> &x, const QList<double> &y)
{
    QList<double> d;
    d.reserve(x.size());
    for (qsizetype i = 0; i < x.size(); ++i)
        d.append(std::fabs(y[i] - x[i]));
    return d;
}

// A power of two that brings the list's largest magnitude near 1, so that its sums of
// squares neither overflow nor underflow; multiplying by it changes no digit.
double unitScale(const QList<double> &values)
{
    double largest = 0;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    if (!(largest > 0) || !std::isfinite(largest))
        return 1;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return std::ldexp(1.0, std::clamp(-exponent, -1000, 1000));
}

struct CentredSums {
    double xx = 0;   // sum of squared deviations of x from its mean
    double yy = 0;
    double xy = 0;   // sum of cross products of the deviations
    double x = 0;    // sum of the deviations of x, rounding only
    double y = 0;
    double squaresX = 0;   // sum of squares of the values of x themselves
    double squaresY = 0;
};

double scaledMean(const QList<double> &values, double factor)
{
    double sum = 0;
    for (double v : values)
        sum += v * factor;
    return sum / double(values.size());
}

// The sums of the two lists, each value multiplied by its list's factor first.
CentredSums centredSums(const QList<double> &x, const QList<double> &y, double fx, double fy)
{
    const double meanX = scaledMean(x, fx);
    const double meanY = scaledMean(y, fy);
    CentredSums s;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const double u = x[i] * fx;
        const double v = y[i] * fy;
        s.xx += (u - meanX) * (u - meanX);
        s.yy += (v - meanY) * (v - meanY);
        s.xy += (u - meanX) * (v - meanY);
        s.x += u - meanX;
        s.y += v - meanY;
        s.squaresX += u * u;
        s.squaresY += v * v;
    }
    return s;
}

// Pearson's r; 0 when a list is constant. The rounding of the means is taken out of the
// sums; what is left of a constant list is rounding, some 1e-32 of its sum of squares
// ([0.1, 0.1, 0.1]), where real spread, of values of any size, lies far above 1e-24 of it.
double correlation(const QList<double> &x, const QList<double> &y)
{
    constexpr double LeastSpread = 1e-24;
    const CentredSums s = centredSums(x, y, unitScale(x), unitScale(y));
    const double n = double(x.size());
    const double sxx = s.xx - s.x * s.x / n;
    const double syy = s.yy - s.y * s.y / n;
    if (!(sxx > LeastSpread * s.squaresX) || !(syy > LeastSpread * s.squaresY))
        return 0;
    return (s.xy - s.x * s.y / n) / (std::sqrt(sxx) * std::sqrt(syy));
}

}   // namespace

double pairStatistic(int kind, QList<double> &x, QList<double> &y)
{
    if (x.isEmpty() || x.size() != y.size())
        return 0;
    const qsizetype n = x.size();

    switch (kind) {
    case PairEuclidean:
    case PairManhattan: {
        double squares = 0;
        double absolutes = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const double d = y[i] - x[i];
            squares += d * d;
            absolutes += std::fabs(d);
        }
        return kind == PairEuclidean ? -std::sqrt(squares) : -absolutes;
    }
    case PairMeanAbsDiff:
        return -listMean(absoluteDifferences(x, y));
    case PairTrimmedAbsDiff:
        return -trimmedStatistic(QLatin1Char('m'), 0.1, absoluteDifferences(x, y));
    case PairCosine: {
        // Only a list of zeros has no direction; values of any size have one.
        const double sx = unitScale(x);
        const double sy = unitScale(y);
        double sxy = 0;
        double sxx = 0;
        double syy = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const double u = x[i] * sx;
            const double v = y[i] * sy;
            sxy += u * v;
            sxx += u * u;
            syy += v * v;
        }
        return sxx > 0 && syy > 0 ? sxy / (std::sqrt(sxx) * std::sqrt(syy)) : 0;
    }
    case PairSpearman:
        replaceByRanks(x);
        replaceByRanks(y);
        break;
    default:
        break;
    }

    if (kind == PairCovariance || kind == PairCrossProducts) {
        const CentredSums s = centredSums(x, y, 1, 1);
        if (kind == PairCrossProducts)
            return s.xy;
        return n < 2 ? MissingValue : s.xy / double(n - 1);
    }
    const double r = correlation(x, y);
    return kind == PairRSquared ? r * r : r;
}
