// Randomised tests: signed-rank and rank-sum statistics, sign flips and permutations of pooled samples.
#include "lommath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QRandomGenerator64>

#include "liststats.h"
#include "memoryshortage.h"
#include "ranks.h"

namespace {

// Standing in for "no mean": the absolute value of a missing mean.
constexpr double HugeStatistic = 1.79e308;

// Two arrangements that are the same mathematically can differ in the last bits of their
// sums; a randomised statistic this close to the observed one counts as reaching it. The
// rounding is that of the data, not of the observed statistic, which may itself be nothing
// but rounding (equal means computed as 1e-17): `scale` is the size of the numbers summed.
bool reaches(double statistic, double observed, double scale)
{
    return statistic >= observed - 1e-12 * std::max(observed, scale);
}

// The size of the numbers a statistic of the kind adds up: the largest magnitude of the
// values for the mean, the number of values for the rank and sign statistics, whose ranks
// and counts are sums of halves and exact.
double statisticScale(QChar kind, const QList<double> &values)
{
    if (kind != QLatin1Char('t'))
        return double(values.size());
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

double oneSampleStatistic(QChar kind, const QList<double> &x)
{
    switch (kind.unicode()) {
    case 'r':
        return lomMath::signedRankStatistic(x);
    case 't':
        return x.isEmpty() ? MissingValue : listMean(x);
    case 's':
        return lomMath::signStatistic(x);
    default:
        return 0.0;
    }
}

double twoSampleStatistic(QChar kind, const QList<double> &a, const QList<double> &b)
{
    switch (kind.unicode()) {
    case 'r':
        return lomMath::rankSumStatistic(a, b);
    case 't': {
        const double ma = a.isEmpty() ? MissingValue : listMean(a);
        const double mb = b.isEmpty() ? MissingValue : listMean(b);
        return ma - mb;
    }
    default:
        return 0.0;
    }
}

// A uniform double in [0, 1) from the upper 53 bits of one 64-bit draw.
double uniformDraw()
{
    return double(QRandomGenerator64::global()->generate() >> 11) * 0x1.0p-53;
}

}   // namespace

double lomMath::signedRankStatistic(const QList<double> &sample)
{
    QList<double> magnitudes;
    magnitudes.reserve(sample.size());
    for (double v : sample)
        magnitudes.append(std::fabs(v));
    QList<double> ranks;
    QList<int> indexes;
    rankList(0, magnitudes, ranks, indexes);
    double above = 0.0;
    double below = 0.0;
    for (qsizetype k = 0; k < ranks.size(); ++k) {
        const double v = sample.at(indexes.at(k));
        if (v > 0.0) {
            above += ranks.at(k);
        } else if (v < 0.0) {
            below += ranks.at(k);
        } else {
            above += ranks.at(k) / 2.0;
            below += ranks.at(k) / 2.0;
        }
    }
    return qMax(above, below);
}

double lomMath::rankSumStatistic(const QList<double> &a, const QList<double> &b)
{
    // max(R1, R2) would not be two-sided for groups of unequal size: a small group of the
    // highest values can have the smaller rank sum. The distance of R1 from its
    // expectation is extreme at both ends.
    const QList<double> pooled = a + b;
    if (pooled.isEmpty())
        return 0.0;
    QList<double> ranks;
    QList<int> indexes;
    rankList(0, pooled, ranks, indexes);
    double r1 = 0.0;
    for (qsizetype k = 0; k < ranks.size(); ++k)
        if (indexes.at(k) < a.size())
            r1 += ranks.at(k);
    const double expected = double(a.size()) * double(pooled.size() + 1) / 2.0;
    return std::fabs(r1 - expected);
}

double lomMath::signFlipTest(QChar kind, const QList<double> &sample, int count)
{
    // No randomisation gives no share at all, not a p-value of 0.
    if (count < 1)
        return std::nan("");
    const double observed = std::fabs(oneSampleStatistic(kind, sample));
    const double scale = statisticScale(kind, sample);
    int hits = 0;
    QList<double> flipped = filledListOrThrow<QList<double>>(sample.size());
    for (int round = 0; round < count; ++round) {
        for (qsizetype j = 0; j < sample.size(); ++j) {
            const double magnitude = std::fabs(sample.at(j));
            flipped[j] = uniformDraw() < 0.5 ? -magnitude : magnitude;
        }
        const double statistic = (kind == QLatin1Char('t') && flipped.isEmpty())
                                     ? HugeStatistic
                                     : std::fabs(oneSampleStatistic(kind, flipped));
        if (reaches(statistic, observed, scale))
            ++hits;
    }
    return double(hits) / double(count);
}

double lomMath::permutationTest(QChar kind, const QList<double> &a, const QList<double> &b,
                                int count)
{
    if (count < 1)
        return std::nan("");
    QList<double> pooled = a + b;
    const double observed = std::fabs(twoSampleStatistic(kind, a, b));
    const double scale = statisticScale(kind, pooled);
    const qsizetype n = pooled.size();
    int hits = 0;
    for (int round = 0; round < count; ++round) {
        // Each round shuffles on from the previous round's order.
        for (qsizetype i = 1; i < n; ++i) {
            const qsizetype k = std::rand() % (i + 1);
            if (k != i)
                std::swap(pooled[i], pooled[k]);
        }
        const double statistic =
            std::fabs(twoSampleStatistic(kind, pooled.first(a.size()), pooled.sliced(a.size())));
        if (reaches(statistic, observed, scale))
            ++hits;
    }
    return double(hits) / double(count);
}
