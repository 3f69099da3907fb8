// Wilcoxon's rank tests: mid-ranks, exact null distributions by counting, the normal approximation.
#include "ranktests.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "missingvalues.h"

namespace {

// Below this many values per sample the exact distribution is counted (when nothing is tied).
constexpr int ExactLimit = 50;

struct RankItem {
    double key;
    bool counted;
};

// The sum of the mid-ranks of the counted items and the tie term: the sum of t^3 - t over
// the groups of t equal keys.
struct RankSums {
    double countedSum = 0;
    double tieTerm = 0;
};

RankSums rankSums(std::vector<RankItem> items)
{
    std::sort(items.begin(), items.end(),
              [](const RankItem &x, const RankItem &y) { return x.key < y.key; });
    RankSums sums;
    const size_t n = items.size();
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && items[j].key == items[i].key)
            ++j;
        const double midRank = (double(i + 1) + double(j)) / 2;
        const double t = double(j - i);
        sums.tieTerm += t * t * t - t;
        for (size_t k = i; k < j; ++k)
            if (items[k].counted)
                sums.countedSum += midRank;
        i = j;
    }
    return sums;
}

// Two-sided p-value of a statistic against the normal distribution with the given mean and
// variance, moved half a unit towards the mean first.
double normalTwoSided(double statistic, double mean, double variance)
{
    if (!(variance > 0))
        return MissingValue;
    double z = statistic - mean;
    const double correction = z == 0 ? 0.0 : std::copysign(0.5, z);
    z = (z - correction) / std::sqrt(variance);
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

// P(V <= t) of the signed-rank statistic of n values: the share of the 2^n subsets of the
// ranks 1..n whose sum is at most t.
double signedRankLowerTail(int n, int t)
{
    std::vector<double> count(size_t(t) + 1, 0.0);
    count[0] = 1;
    for (int rank = 1; rank <= n; ++rank)
        for (int s = t; s >= rank; --s)
            count[size_t(s)] += count[size_t(s - rank)];
    double sum = 0;
    for (double c : count)
        sum += c;
    return std::ldexp(sum, -n);
}

// P(U <= u) for u = 0 .. mn / 2 of the rank-sum statistic of samples of m and n values. U is
// the sum of m counts 0 <= p1 <= ... <= pm <= n (the values of the other sample below each
// value), so the share of such sequences with sum at most u among all C(m + n, m) of them.
// The tails of the sizes met last are kept: a test run meets the same sizes row after row.
const std::vector<double> &rankSumLowerTails(int m, int n)
{
    thread_local std::map<std::pair<int, int>, std::vector<double>> kept;
    if (kept.size() > 32)
        kept.clear();
    std::vector<double> &tails = kept[{std::min(m, n), std::max(m, n)}];
    if (!tails.empty())
        return tails;
    const int t = m * n / 2;
    const size_t width = size_t(t) + 1;
    // ways[j * width + u]: sequences of j counts, each at most the value reached, with sum u.
    std::vector<double> ways(size_t(m + 1) * width, 0.0);
    ways[0] = 1;
    for (int v = 0; v <= n; ++v)
        for (int j = 1; j <= m; ++j) {
            double *row = &ways[size_t(j) * width];
            const double *shorter = &ways[size_t(j - 1) * width];
            for (int u = v; u <= t; ++u)
                row[u] += shorter[u - v];
        }
    double all = 1;
    for (int i = 1; i <= m; ++i)
        all = all * (n + i) / i;
    tails.resize(width);
    double sum = 0;
    for (size_t u = 0; u < width; ++u) {
        sum += ways[size_t(m) * width + u];
        tails[u] = sum / all;
    }
    return tails;
}

}   // namespace

double signedRankTestP(const QList<double> &x)
{
    std::vector<RankItem> items;
    items.reserve(size_t(x.size()));
    for (double v : x)
        if (v != 0)
            items.push_back({std::fabs(v), v > 0});
    const int n = int(items.size());
    if (n == 0)
        return MissingValue;
    const RankSums sums = rankSums(std::move(items));
    const double all = double(n) * (n + 1) / 2;
    const bool zeros = n < x.size();
    if (n < ExactLimit && sums.tieTerm == 0 && !zeros) {
        // Without ties the statistic is a whole number; the distribution is symmetric.
        const int v = int(sums.countedSum);
        const int t = std::min(v, int(all) - v);
        return std::min(1.0, 2 * signedRankLowerTail(n, t));
    }
    const double variance = double(n) * (n + 1) * (2.0 * n + 1) / 24 - sums.tieTerm / 48;
    return normalTwoSided(sums.countedSum, all / 2, variance);
}

double rankSumTestP(const QList<double> &a, const QList<double> &b)
{
    const int m = int(a.size());
    const int n = int(b.size());
    if (m == 0 || n == 0)
        return MissingValue;
    std::vector<RankItem> items;
    items.reserve(size_t(m + n));
    for (double v : a)
        items.push_back({v, true});
    for (double v : b)
        items.push_back({v, false});
    const RankSums sums = rankSums(std::move(items));
    const double u = sums.countedSum - double(m) * (m + 1) / 2;
    const double pairs = double(m) * n;
    if (m < ExactLimit && n < ExactLimit && sums.tieTerm == 0) {
        const int w = int(u);
        const int t = std::min(w, int(pairs) - w);
        return std::min(1.0, 2 * rankSumLowerTails(m, n).at(size_t(t)));
    }
    const double all = double(m) + n;
    const double variance = pairs / 12 * ((all + 1) - sums.tieTerm / (all * (all - 1)));
    return normalTwoSided(u, pairs / 2, variance);
}
