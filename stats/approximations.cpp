// Normal and F approximations, interval half-widths, the hypergeometric term, random subsets.
#include "approximations.h"

#include <QRandomGenerator64>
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

// The log-factorials of hypergeomProb in single precision, combined in this order; the
// precision is part of the results that stored tables were computed with.
float lnFactorial(int k)
{
    return std::lgamma(static_cast<float>(k) + 1.0f);
}

template <typename LnFact>
double hypergeomFrom(const LnFact &lnFact, int a, int b, int c, int d)
{
    float sum = lnFact(a + b);
    sum -= lnFact(a);
    sum += lnFact(c + d);
    sum -= lnFact(b);
    sum += lnFact(a + c);
    sum -= lnFact(c);
    sum += lnFact(b + d);
    sum -= lnFact(d);
    sum -= lnFact(a + b + c + d);
    return std::exp(static_cast<double>(sum));
}

}   // namespace

double hypergeomProb(int a, int b, int c, int d)
{
    return hypergeomFrom(lnFactorial, a, b, c, d);
}

HypergeomTable::HypergeomTable(int total)
{
    lnFact.resize(static_cast<size_t>(std::max(total, 0)) + 1);
    for (size_t k = 0; k < lnFact.size(); ++k)
        lnFact[k] = lnFactorial(int(k));
}

double HypergeomTable::prob(int a, int b, int c, int d) const
{
    const long long all = static_cast<long long>(a) + b + c + d;
    if (a < 0 || b < 0 || c < 0 || d < 0 || all >= static_cast<long long>(lnFact.size()))
        return hypergeomProb(a, b, c, d);
    return hypergeomFrom([this](int k) { return lnFact[size_t(k)]; }, a, b, c, d);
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
