// Correlations, covariances and negative distances of two value lists.
#include "pairstats.h"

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
        double sxy = 0;
        double sxx = 0;
        double syy = 0;
        for (qsizetype i = 0; i < n; ++i) {
            sxy += x[i] * y[i];
            sxx += x[i] * x[i];
            syy += y[i] * y[i];
        }
        const double p = sxx * syy;
        return p > 1e-10 ? sxy / std::sqrt(p) : 0;
    }
    case PairSpearman:
        replaceByRanks(x);
        replaceByRanks(y);
        break;
    default:
        break;
    }

    const double meanX = listMean(x);
    const double meanY = listMean(y);
    double sxx = 0;
    double syy = 0;
    double sxy = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double dx = x[i] - meanX;
        const double dy = y[i] - meanY;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    if (kind == PairCovariance)
        return n < 2 ? MissingValue : sxy / double(n - 1);
    if (kind == PairCrossProducts)
        return sxy;
    const double p = sxx * syy;
    if (!(p > 1e-10))
        return 0;
    const double r = sxy / std::sqrt(p);
    return kind == PairRSquared ? r * r : r;
}
