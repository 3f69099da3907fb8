// The engine's list operations: sign statistic, centring and scaling, squaring.
#include "lommath.h"

#include <algorithm>
#include <cmath>

#include "liststats.h"

namespace {

// A spread at most this share of the values' largest magnitude is the rounding of their
// mean, some 1e-16 of it for a constant list ([0.1, 0.1, 0.1]); real spread of values of any
// size lies far above it.
constexpr double LeastRelativeSpread = 1e-12;

double largestMagnitude(const QList<double> &values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

}   // namespace

double lomMath::signStatistic(const QList<double> &values)
{
    int above = 0;
    int below = 0;
    int ties = 0;
    for (double v : values) {
        if (v > 0.0)
            ++above;
        else if (v < 0.0)
            ++below;
        else
            ++ties;
    }
    const int half = (ties % 2 == 1) ? (ties + 1) / 2 : ties / 2;
    return double(qMax(above + half, below + half));
}

bool lomMath::standardizeList(QList<double> &values, bool centre, bool scale,
                              double leastDeviation, double leastShare)
{
    const double location = centre ? listMean(values) : 0.0;
    double spread = 1.0;
    if (scale) {
        const double variance = listVariance(values);
        spread = isMissing(variance) ? 1.0 : std::sqrt(variance);
    }
    bool passes = true;
    if (scale && leastDeviation > 1e-10)
        passes = spread >= leastDeviation;
    // A constant list is only centred. Whether it is constant is measured against its own
    // size, so that a list in small units (a spread of 1e-12) is scaled as one in large ones.
    const bool divide = scale && spread > LeastRelativeSpread * largestMagnitude(values);
    for (double &x : values) {
        x -= location;
        if (divide)
            x /= spread;
    }
    if (leastShare > 1e-10 && !values.isEmpty()) {
        const double threshold = leastDeviation > 1e-10 ? leastDeviation : 0.0;
        int above = 0;
        int below = 0;
        for (double x : values) {
            if (x > threshold)
                ++above;
            else if (x < -threshold)
                ++below;
        }
        const double n = double(values.size());
        if (leastShare > above / n || leastShare > below / n)
            passes = false;
    }
    return passes;
}

QList<double> lomMath::squaredList(const QList<double> &values)
{
    QList<double> squares;
    squares.reserve(values.size());
    for (double v : values)
        squares.append(isMissing(v) ? MissingValue : v * v);
    return squares;
}
