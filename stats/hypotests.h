// Significance stars of a p-value, shared by the test table and the regression report.
#pragma once

#include <QString>

// "*" below 0.05, "**" below 0.01, "***" below 0.001; otherwise (and for NaN) "".
QString significanceStars(double p);
// The name of a two-group result row: first + " - " + second + " (" + variable + ")".
QString groupPairName(const QString &first, const QString &second, const QString &variable);
