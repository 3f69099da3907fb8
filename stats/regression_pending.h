// Temporary stand-in for the significance stars of the test table until they are merged.
#pragma once

#include <QString>

// "*" below 0.05, "**" below 0.01, "***" below 0.001; otherwise (and for NaN) "".
inline QString pendingSignificanceStars(double p)
{
    if (p < 0.001)
        return QStringLiteral("***");
    if (p < 0.01)
        return QStringLiteral("**");
    if (p < 0.05)
        return QStringLiteral("*");
    return QString();
}
