// Ranks with ties, quantiles, median, MAD and trimming.
#include "ranks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "memoryshortage.h"
#include "missingvalues.h"
#include "liststats.h"

namespace {

// Positions of the values in the order a ValueIndexMap filled in list order would give:
// ascending values, equal values latest index first. NaNs go last so that the sort stays a
// strict weak ordering whatever the input holds.
bool mapPrecedes(double x, qsizetype a, double y, qsizetype b)
{
    const bool xNan = std::isnan(x);
    const bool yNan = std::isnan(y);
    // Two NaNs are ordered by index alone; a single NaN comes after the number, whichever side it
    // stands on.
    if (xNan || yNan)
        return xNan == yNan ? a > b : yNan;
    if (x != y)
        return x < y;
    // Indexes are distinct, so no two entries compare as equal and the unstable std::sort still
    // gives one fixed order: {5, 5} gives positions 1, 0.
    return a > b;
}

// Returns positions, not values: {30, 10, 20} gives {1, 2, 0}.
QList<int> mapOrder(const QList<double> &values)
{
    QList<int> order = filledListOrThrow<QList<int>>(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&values](int a, int b) { return mapPrecedes(values[a], a, values[b], b); });
    return order;
}

// The negated comparison also turns NaN into 0, which a test for p <= 0 would let through.
double clampedProbability(double p)
{
    // A level outside [0, 1] would read outside the sorted values.
    if (!(p > 0))
        return 0;
    return p > 1 ? 1 : p;
}

}   // namespace

namespace {

// Ranks of values given in rank order with their caller's indexes: see rankValues.
void rankOrdered(int mode, const QList<double> &values, const QList<int> &orderIndexes,
                 QList<double> &ranks, QList<int> &indexes)
{
    // The outputs are emptied before the inputs are read, so neither may be the same list as
    // values or orderIndexes.
    ranks.clear();
    indexes.clear();
    const qsizetype n = values.size();
    QList<double> working;
    working.reserve(n);
    indexes.reserve(n);

    qsizetype p = 0;
    while (p < n) {
        // Ties are found among neighbours only, hence the need for sorted input. For {1, 4, 4, 9}
        // the group at p = 1 ends at 3 and has mean rank (2 + 3) / 2, giving 1, 2.5, 2.5, 4. A NaN
        // equals nothing, itself included, so it always forms a group of one.
        qsizetype end = p + 1;
        while (end < n && values[end] == values[p])
            ++end;
        const qsizetype g = end - p;
        if (g == 1) {
            working.append(double(p + 1));
            indexes.append(orderIndexes[p]);
        } else {
            // Mean of the 1-based positions p+1 .. p+g; the tied indexes are shuffled with
            // rand() so that no row is favoured, and the sequence stays the same per start.
            const double meanRank = (double(p + 1) + double(p + g)) / 2;
            QList<int> group = orderIndexes.mid(p, g);
            // A Fisher-Yates shuffle: j may equal i, so that an index can also stay where it is. A
            // group of g draws g - 1 numbers, and another count of draws would shift the sequence
            // for later users of rand(), such as permutationTest.
            for (qsizetype i = 1; i < g; ++i) {
                const qsizetype j = std::rand() % (i + 1);
                if (i != j)
                    std::swap(group[i], group[j]);
            }
            for (qsizetype i = 0; i < g; ++i)
                working.append(meanRank);
            indexes.append(group);
        }
        p = end;
    }

    // These modes turn ranks into weights that grow with the rank: 2 takes the root, 3 the
    // reciprocal of the position counted from the top, 4 the root of that reciprocal. No rank
    // exceeds n, so the denominator is at least 1. For n = 3, mode 3 gives 1/3, 1/2, 1.
    if (mode >= 2 && mode <= 4) {
        for (double &r : working) {
            if (mode == 2)
                r = r > 0 ? std::sqrt(r) : 0;
            else
                r = 1 / (double(n) - std::max(r, 0.0) + 1);
            if (mode == 4)
                r = std::sqrt(r);
        }
    }
    // Modes 1 to 4 are divided by their sum and so add up to 1: ranks 1, 2, 3 become 1/6, 1/3, 1/2
    // in mode 1. Any other mode returns the plain ranks.
    double divisor = 1;
    if (mode >= 1 && mode <= 4 && !working.isEmpty())
        divisor = std::accumulate(working.cbegin(), working.cend(), 0.0);
    ranks.reserve(n);
    for (double r : working)
        ranks.append(r / divisor);
}

}   // namespace

// Keys and indexes are paired by position, so the map has to list both in the same ascending key
// order.
void rankValues(int mode, const ValueIndexMap &map, QList<double> &ranks, QList<int> &indexes)
{
    rankOrdered(mode, map.keys(), map.values(), ranks, indexes);
}

// The results come in rank order, not list order: ranks[k] belongs to values[indexes[k]]. In mode
// 0, {30, 10, 20} gives ranks 1, 2, 3 with indexes 1, 2, 0, and callers write back through the
// indexes.
void rankList(int mode, const QList<double> &values, QList<double> &ranks, QList<int> &indexes)
{
    const QList<int> order = mapOrder(values);
    QList<double> sorted;
    sorted.reserve(values.size());
    for (int i : order)
        sorted.append(values[i]);
    rankOrdered(mode, sorted, order, ranks, indexes);
}

// The results follow the ascending levels, not the order the caller gave: levels {0.9, 0.1} return
// the 0.1 quantile first.
QList<double> sortedQuantiles(QList<double> probabilities, const QList<double> &values,
                              QBitArray *mask)
{
    const qsizetype n = values.size();
    QList<double> result;
    result.reserve(probabilities.size());
    if (mask) {
        // Resizing alone would keep bits from an earlier use. The early returns below thus leave a
        // mask of the right size with nothing marked.
        mask->clear();
        mask->resize(n);
    }
    if (n == 0) {
        fillOrThrow(result, MissingValue, probabilities.size());
        return result;
    }
    if (n == 1) {
        fillOrThrow(result, values.first(), probabilities.size());
        return result;
    }
    // Clamping has to come before the sort, since a NaN level would break its ordering.
    for (double &p : probabilities)
        p = clampedProbability(p);
    std::sort(probabilities.begin(), probabilities.end());
    const QList<int> order = mapOrder(values);
    for (double p : probabilities) {
        if (p == 1) {
            result.append(values[order[n - 1]]);
            continue;
        }
        // Linear interpolation between neighbours: for {10, 20, 40} and p = 0.75, x = 1.5 and k =
        // 1, giving 20 + 0.5 * 20 = 30.
        const double x = double(n - 1) * p;
        const qsizetype k = static_cast<qsizetype>(std::floor(x));
        if (k >= n - 1) {   // a level just below 1 can round up to the last position
            result.append(values[order[n - 1]]);
            continue;
        }
        const double low = values[order[k]];
        const double high = values[order[k + 1]];
        result.append(low + (x - double(k)) * (high - low));
    }
    if (mask && !probabilities.isEmpty()) {
        // Marks what lies outside the lowest and highest level, rounding outwards so that a partly
        // covered value is kept. Ten values with levels 0.1 and 0.9 give lo = 1 and hi = 9, one
        // marked at each end; five values give 0 and 5, none marked. The bits stand at list
        // positions, so the mask also fits a parallel list.
        const qsizetype lo = static_cast<qsizetype>(std::floor(double(n) * probabilities.first()));
        const qsizetype hi = static_cast<qsizetype>(std::ceil(double(n) * probabilities.last()));
        for (qsizetype i = 0; i < n; ++i)
            if (i < lo || i >= hi)
                mask->setBit(order[i]);
    }
    return result;
}

QList<double> listQuantiles(const QString &probabilities, const QList<double> &values)
{
    QList<double> levels;
    const QStringList parts = probabilities.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool ok = false;
        const double p = part.toDouble(&ok);
        // An unreadable part becomes level 0, the smallest value, so that there is still one
        // result per part.
        levels.append(ok ? p : 0.0);
    }
    return sortedQuantiles(levels, values);
}

double listMedian(const QList<double> &values)
{
    // sortedQuantiles' value at 0.5, from the two middle values of its order, which are
    // found without sorting the rest.
    const qsizetype n = values.size();
    if (n == 0)
        return MissingValue;
    if (n == 1)
        return values.first();
    // Four values give x = 1.5 and k = 1, the mean of the two middle ones; five give x = 2, where
    // the factor of the difference is 0. With n at least 2, k + 1 is still a valid position.
    const double x = double(n - 1) * 0.5;
    const qsizetype k = static_cast<qsizetype>(std::floor(x));
    // Without NaNs and negative zeros the order of the values alone puts the same values in
    // the middle: equal values are then the same number, whichever comes first.
    if (std::none_of(values.cbegin(), values.cend(), [](double v) { return std::isnan(v) || (v == 0 && std::signbit(v)); })) {
        std::vector<double> sorted(values.cbegin(), values.cend());
        const auto middle = sorted.begin() + k;
        // After this nothing behind middle is smaller than it, so the least element there is the
        // next one in sorted order.
        std::nth_element(sorted.begin(), middle, sorted.end());
        const double low = *middle;
        const double high = *std::min_element(middle + 1, sorted.end());
        return low + (x - double(k)) * (high - low);
    }
    using Entry = std::pair<double, qsizetype>;
    // Each value carries its index so that mapPrecedes can break ties and place NaNs exactly as
    // mapOrder does.
    std::vector<Entry> entries(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        entries[size_t(i)] = Entry{values[i], i};
    const auto precedes = [](const Entry &a, const Entry &b) { return mapPrecedes(a.first, a.second, b.first, b.second); };
    const auto middle = entries.begin() + k;
    std::nth_element(entries.begin(), middle, entries.end(), precedes);
    const double low = middle->first;
    const double high = std::min_element(middle + 1, entries.end(), precedes)->first;
    return low + (x - double(k)) * (high - low);
}

double listMAD(const QList<double> &values)
{
    if (values.isEmpty())
        return MissingValue;
    // For {1, 2, 3, 4, 100} the median is 3, the deviations are 2, 1, 0, 1, 97 and the result is
    // 1; no scaling constant is applied.
    const double m = listMedian(values);
    QList<double> deviations;
    deviations.reserve(values.size());
    for (double v : values)
        deviations.append(std::fabs(m - v));
    return listMedian(deviations);
}

QList<QList<double>> trimLists(double f, const QList<QList<double>> &lists)
{
    QList<QList<double>> result;
    if (lists.isEmpty())
        return result;
    QBitArray mask;
    // Only the mask is wanted here, not the quantiles. As the levels get sorted, f = 0.75 trims
    // like f = 0.25.
    sortedQuantiles({f, 1 - f}, lists.first(), &mask);
    const qsizetype n = lists.first().size();
    // The first list alone decides which positions go; the others lose the same ones, and the rest
    // keep their order, so values and weights stay paired.
    for (const QList<double> &list : lists) {
        QList<double> kept;
        for (qsizetype j = 0; j < n && j < list.size(); ++j)
            if (!mask.testBit(j))
                kept.append(list[j]);
        result.append(kept);
    }
    return result;
}

double trimmedStatistic(QChar letter, double f, const QList<double> &values,
                        const QList<double> *weights)
{
    // The weights go second because the extremes are judged by the values, not by the weights.
    const QList<QList<double>> trimmed =
        weights ? trimLists(f, {values, *weights}) : trimLists(f, {values});
    const QList<double> &t = trimmed.first();
    const qsizetype m = t.size();
    if (weights) {
        const QList<double> &tw = trimmed.last();
        const double variance = m >= 2 ? listWeightedVariance(t, tw) : MissingValue;
        switch (letter.unicode()) {
        case 'm': return listWeightedMean(t, tw);
        case 's': return m >= 2 ? std::sqrt(variance) : std::nan("");
        case 'v': return variance;
        // The standard error of the mean, with m the number of kept values rather than their total
        // weight: a variance of 4 with m = 16 gives 0.5.
        case 'S': return m >= 2 ? std::sqrt(variance / double(m)) : MissingValue;
        // A missing variance divided by m would no longer read as missing.
        case 'V': return m >= 2 && !isMissing(variance) ? variance / double(m) : MissingValue;
        // With weights this is the summed weight of the kept values other than 0; without weights,
        // 'n' counts every kept value, zeros included.
        case 'n': return listCountOutside(t, &tw, 0.0);
        case 'u': return listWeightedSum(t, tw);
        default: return MissingValue;
        }
    }
    const double variance = listVariance(t);
    switch (letter.unicode()) {
    case 'm': return listMean(t);
    case 's': return std::sqrt(variance);
    case 'v': return variance;
    case 'S': return m >= 2 ? std::sqrt(variance / double(m)) : MissingValue;
    case 'V': return m >= 2 ? variance / double(m) : MissingValue;
    case 'n': return double(m);
    case 'u': return listSum(t);
    default: return MissingValue;
    }
}
