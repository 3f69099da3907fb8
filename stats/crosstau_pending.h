// Stand-in for the normal tail approximation until the shared approximations are merged.
#pragma once

#include <cmath>

inline double approxNormalTail(double z)
{
    const double x = std::fabs(z);
    const double y = 0.0054 - 1.6101 * x - 0.0674 * x * x * x;
    return 1 - 1 / (std::exp(y) + 1);
}
