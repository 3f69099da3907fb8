// Helpers of the test table shared beyond it: significance stars, group-pair names, the walk over label pairs.
#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

// "*" below 0.05, "**" below 0.01, "***" below 0.001; otherwise (and for NaN) "".
QString significanceStars(double p);
// The name of a two-group result row: first + " - " + second + " (" + variable + ")".
QString groupPairName(const QString &first, const QString &second, const QString &variable);
// Calls visit(first, second) for every pair of the labels sorted by plain text order:
// (1,2), (1,3), ..., (2,3), ...
void forEachLabelPair(QStringList labels,
                      const std::function<void(const QString &, const QString &)> &visit);
// The notice for the result rows whose t test is undefined for constant values: the first
// ten named, the rest counted.
QString undefinedTTestNotice(const QStringList &rows);
