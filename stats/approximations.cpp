// Normal and F approximations, interval half-widths, the hypergeometric term, random subsets.
#include "approximations.h"

#include <QRandomGenerator64>
#include <algorithm>
#include <cmath>

#include "missingvalues.h"
#include "liststats.h"
#include "lommath.h"

double approxNormalQuantile(double p)
{
    if (p <= 0)
        return 1.79e308;   // stands for an infinite quantile, not for a missing value
    const double q = p >= 0.5 ? p : 1 - p;
    const double t = (1 - q) / q;
    return std::fabs((1 - std::pow(t, 0.1186)) * 5.5556);
}

double approxNormalTail(double z)
{
    const double x = std::fabs(z);
    const double y = 0.0054 - 1.6101 * x - 0.0674 * x * x * x;
    return 1 - 1 / (std::exp(y) + 1);
}

double approxFTail(double x, int a, int b)
{
    const double da = a;
    const double db = b;
    // Turn the F value into an approximately chi-square-over-a value, then Wilson-Hilferty.
    const double w = ((da * x / 3 + 2 * db + da - 2) * x) / (4 * da * x / 3 + 2 * db);
    const double c = std::pow(w, 1.0 / 3.0);
    const double d = 2 / (9 * da);
    return approxNormalTail((c - (1 - d)) / std::sqrt(d));
}

double dataIntervalHalfWidth(double alpha, const QList<double> &values)
{
    const double variance = listVariance(values);
    if (isMissing(variance))
        return std::nan("");
    return approxNormalQuantile(alpha / 2) * std::sqrt(variance);
}

double meanIntervalHalfWidth(double alpha, const QList<double> &values)
{
    const double variance = listVariance(values);
    if (isMissing(variance))
        return std::nan("");
    return approxNormalQuantile(alpha / 2) * std::sqrt(variance / values.size());
}

namespace {

double lnFactorial(int k)
{
    return std::lgamma(double(k) + 1.0);
}

// The logarithm of the probability of the 2x2 table under its margins.
template <typename LnFact>
double lnHypergeom(const LnFact &lnFact, int a, int b, int c, int d)
{
    return lnFact(a + b) + lnFact(c + d) + lnFact(a + c) + lnFact(b + d)
           - (lnFact(a) + lnFact(b) + lnFact(c) + lnFact(d) + lnFact(a + b + c + d));
}

template <typename LnFact>
double hypergeomFrom(const LnFact &lnFact, int a, int b, int c, int d)
{
    return std::exp(lnHypergeom(lnFact, a, b, c, d));
}

// Fisher's one-sided p-value: the terms of the tail are walked from the observed table
// outwards by the ratio of neighbouring terms, relative to the observed term, until they
// no longer change the sum. Away from the expectation the terms shrink at once (at most
// one step grows, towards the mode), so the walk stops after a few standard deviations
// however long the tail is.
template <typename LnFact>
double fisherFrom(const LnFact &lnFact, int a, int b, int c, int d)
{
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return MissingValue;
    const long long rows = static_cast<long long>(a) + b;
    const long long cols = static_cast<long long>(a) + c;
    const long long all = rows + c + d;
    if (all == 0)
        return 1.0;
    double sum = 1.0;
    double term = 1.0;
    // In each step one table moves to the next: a and d change by one, b and c by minus one.
    double x = a, y = b, z = c, w = d;
    if (a * all >= rows * cols) {
        while (y > 0 && z > 0) {
            term *= (y * z) / ((x + 1) * (w + 1));
            sum += term;
            x += 1, y -= 1, z -= 1, w += 1;
            if (term < sum * 1e-17)
                break;
        }
    } else {
        while (x > 0 && w > 0) {
            term *= (x * w) / ((y + 1) * (z + 1));
            sum += term;
            x -= 1, y += 1, z += 1, w -= 1;
            if (term < sum * 1e-17)
                break;
        }
    }
    return std::min(1.0, std::exp(lnHypergeom(lnFact, a, b, c, d) + std::log(sum)));
}

}   // namespace

double hypergeomProb(int a, int b, int c, int d)
{
    return hypergeomFrom(lnFactorial, a, b, c, d);
}

double fisherDirectedP(int a, int b, int c, int d)
{
    return fisherFrom(lnFactorial, a, b, c, d);
}

HypergeomTable::HypergeomTable(int total)
{
    lnFact.resize(static_cast<size_t>(std::max(total, 0)) + 1);
    for (size_t k = 0; k < lnFact.size(); ++k)
        lnFact[k] = lnFactorial(int(k));
}

namespace {

bool fitsTable(int a, int b, int c, int d, size_t size)
{
    const long long all = static_cast<long long>(a) + b + c + d;
    return a >= 0 && b >= 0 && c >= 0 && d >= 0 && all < static_cast<long long>(size);
}

}   // namespace

double HypergeomTable::prob(int a, int b, int c, int d) const
{
    if (!fitsTable(a, b, c, d, lnFact.size()))
        return hypergeomProb(a, b, c, d);
    return hypergeomFrom([this](int k) { return lnFact[size_t(k)]; }, a, b, c, d);
}

double HypergeomTable::directedP(int a, int b, int c, int d) const
{
    if (!fitsTable(a, b, c, d, lnFact.size()))
        return fisherDirectedP(a, b, c, d);
    return fisherFrom([this](int k) { return lnFact[size_t(k)]; }, a, b, c, d);
}

int lomMath::drawRandomSubset(int k, int n, QBitArray &bits)
{
    bits.clear();
    bits.resize(qMax(n, 0));
    // More positions than there are cannot be drawn: take them all instead of looping forever.
    const int wanted = qMin(k, qMax(n, 0));
    int set = 0;
    QRandomGenerator *generator = QRandomGenerator64::global();
    while (set < wanted) {
        const quint64 r = generator->generate();   // one 32-bit draw
        const int position = static_cast<int>((r * static_cast<quint64>(n)) >> 32);
        if (!bits.testBit(position)) {
            bits.setBit(position);
            ++set;
        }
    }
    return set;
}
