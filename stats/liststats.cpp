// Primitive statistics on lists of doubles; missing values take part as plain numbers.
#include "liststats.h"

#include <cmath>

#include "missingvalues.h"

namespace {

// The threshold above which a value counts as present (and a weight as non-zero).
constexpr double Present = 1e-10;

bool lengthsDiffer(const QList<double> &values, const QList<double> &weights)
{
    return values.size() != weights.size();
}

// The value (or absolute value) that wins every comparison; missing for an empty list.
template <typename Better>
double extreme(const QList<double> &values, bool absolute, Better better)
{
    // This guard must come first, since first() needs an element.
    if (values.isEmpty())
        return MissingValue;
    double best = absolute ? std::fabs(values.first()) : values.first();
    for (double v : values) {
        const double x = absolute ? std::fabs(v) : v;
        // Strict comparison keeps the earlier of two equal values. As a plain number, MissingValue
        // wins every signed minimum, and with absolute set it wins every maximum through its huge
        // magnitude.
        if (better(x, best))
            best = x;
    }
    return best;
}

}   // namespace

double listSum(const QList<double> &values)
{
    // An empty list gives MissingValue rather than 0, so that no data stays distinct from values
    // that add up to 0.
    if (values.isEmpty())
        return MissingValue;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum;
}

double listMean(const QList<double> &values)
{
    if (values.isEmpty())
        return MissingValue;
    return listSum(values) / double(values.size());
}

double listWeightedSum(const QList<double> &values, const QList<double> &weights)
{
    // Equal lengths must be settled before the loop, which reads both lists with the index of
    // values.
    if (values.isEmpty() || lengthsDiffer(values, weights))
        return MissingValue;
    double sum = 0.0;
    for (qsizetype i = 0; i < values.size(); ++i)
        sum += values.at(i) * weights.at(i);
    return sum;
}

double listWeightedMean(const QList<double> &values, const QList<double> &weights)
{
    if (values.isEmpty() || lengthsDiffer(values, weights))
        return MissingValue;
    const double weightSum = listSum(weights);
    // One missing weight is enough to reach this: ordinary weights are far too small to change a
    // sum holding -1.79e308.
    if (weightSum == 0.0 || isMissing(weightSum))
        return MissingValue;
    return listWeightedSum(values, weights) / weightSum;
}

double listVariance(const QList<double> &values)
{
    const qsizetype n = values.size();
    // Below two values the divisor n - 1 would be 0 or negative.
    if (n < 2)
        return MissingValue;
    // The mean comes from a first pass, the squared deviations from a second: 1, 2, 3 give mean 2,
    // squares 2 and variance 2 / 2 = 1.
    const double mean = listMean(values);
    double ss = 0.0;
    for (double v : values)
        ss += (v - mean) * (v - mean);
    return ss / double(n - 1);
}

double listWeightedVariance(const QList<double> &values, const QList<double> &weights)
{
    if (values.size() < 2 || lengthsDiffer(values, weights))
        return MissingValue;
    // A missing mean enters the sum as the sentinel number, as every list operation does.
    const double mean = listWeightedMean(values, weights);
    double ss = 0.0;
    for (qsizetype i = 0; i < values.size(); ++i)
        ss += weights.at(i) * (values.at(i) - mean) * (values.at(i) - mean);
    // Null weights and threshold 0 make this a plain count of the non-zero weights, negative ones
    // included.
    const double count = listCountOutside(weights, nullptr, 0.0);
    // The count is a whole number, so two non-zero weights pass and one fails. With all weights 0
    // it also stops the division by count below.
    if (!(count > 1.0000000001))
        return MissingValue;
    // Multiplying all weights by a factor changes ss and divisor alike and cancels out. Values 1,
    // 3, 9 with weights 2, 2, 0 have mean 2, ss 4, count 2 and divisor 1/2 * 4 = 2: variance 2, as
    // for 1 and 3 unweighted.
    const double divisor = (count - 1.0) / count * listSum(weights);
    // Weights that cancel out leave no divisor: no variance rather than an infinite one.
    if (divisor == 0.0)
        return MissingValue;
    return ss / divisor;
}

double listMeanVariance(const QList<double> &values)
{
    if (values.size() < 2)
        return MissingValue;
    return listVariance(values) / double(values.size());
}

double listWeightedMeanVariance(const QList<double> &values, const QList<double> &weights)
{
    if (values.size() < 2 || lengthsDiffer(values, weights))
        return MissingValue;
    // A missing variance divided by n would no longer read as missing.
    const double variance = listWeightedVariance(values, weights);
    return isMissing(variance) ? MissingValue : variance / double(values.size());
}

double listCountOutside(const QList<double> &values, const QList<double> *weights,
                        double threshold)
{
    if (values.isEmpty() || (weights && lengthsDiffer(values, *weights)))
        return MissingValue;
    double count = 0.0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double v = values.at(i);
        // A value equal to the threshold in magnitude is not counted: with threshold 0.5, the
        // values 0.5, -2 and 1 count 2, or 7 with weights 1, 3 and 4.
        if (v > threshold || v < -threshold)
            count += weights ? weights->at(i) : 1.0;
    }
    return count;
}

double listMin(const QList<double> &values, bool absolute)
{
    return extreme(values, absolute, [](double x, double best) { return x < best; });
}

double listMax(const QList<double> &values, bool absolute)
{
    return extreme(values, absolute, [](double x, double best) { return x > best; });
}

double listDifference(const QList<double> &values)
{
    if (values.isEmpty())
        return MissingValue;
    double result = values.first();
    for (qsizetype i = 1; i < values.size(); ++i)
        result -= values.at(i);
    return result;
}

double listProduct(const QList<double> &values)
{
    if (values.size() < 2)
        return MissingValue;
    double result = 1.0;
    for (double v : values)
        result *= v;
    return result;
}

double listQuotient(const QList<double> &values)
{
    if (values.size() < 2)
        return MissingValue;
    double result = values.first();
    for (qsizetype i = 1; i < values.size(); ++i) {
        // Tested before each division, because a missing first value, once divided, would no
        // longer read as missing.
        if (isMissing(result))
            return MissingValue;
        const double x = values.at(i);
        if (x == 0.0)
            return MissingValue;
        result /= x;
    }
    return result;
}

double listCoverUnion(const QList<double> &values)
{
    // Nothing listed covers nothing, hence 0 here and not MissingValue.
    if (values.isEmpty())
        return 0.0;
    double b = values.first() / 100.0;
    for (qsizetype i = 1; i < values.size(); ++i) {
        const double c = values.at(i) / 100.0;
        // The overlap c * b is taken off once, as if the layers lay independently of each other:
        // 50 and 40 percent give 0.5 + 0.4 - 0.2 = 0.7, so 70 percent.
        b = c + b - c * b;
    }
    return 100.0 * b;
}

double listMeanPositive(const QList<double> &values)
{
    double sum = 0.0;
    int n = 0;
    for (double v : values) {
        // Zeros, negative values and MissingValue all fail this test and leave both sum and n
        // alone: 0, 2, 4 give 3.
        if (v > Present) {
            sum += v;
            ++n;
        }
    }
    return n == 0 ? MissingValue : sum / n;
}

double safeSqrt(double value)
{
    // A variance that rounding has pushed slightly below 0 gives 0 instead of NaN; MissingValue
    // also gives 0 and is not passed on.
    return value > Present ? std::sqrt(value) : 0.0;
}
