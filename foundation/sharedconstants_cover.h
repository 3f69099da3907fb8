// The statistics engine's constant groups: the three coded cover scales and the formula function names.
#pragma once

#include <QList>
#include <QStringList>

namespace SharedConstants {

// CoverScales: the coded cover scales, each as three parallel lists: codes (lower case),
// class means and lower class bounds in percent. The list position + 1 is a code's class
// number.
inline const QStringList CodesBrBl = {
    QStringLiteral("r"), QStringLiteral("+"), QStringLiteral("1"), QStringLiteral("2"),
    QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
inline const QList<double> MeansBrBl = {0.025, 0.21, 2.0, 11.2, 35.4, 61.2, 86.6};
inline const QList<double> BoundsBrBl = {0.0001, 0.1, 1.0, 5.0, 25.0, 50.0, 75.0};

inline const QStringList CodesBrBlExt = {
    QStringLiteral("r"), QStringLiteral("+"), QStringLiteral("1"),
    QStringLiteral("2m"), QStringLiteral("2a"), QStringLiteral("2b"),
    QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
inline const QList<double> MeansBrBlExt = {0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6};
inline const QList<double> BoundsBrBlExt = {0.0001, 0.1, 1.0, 2.0, 5.0, 15.0, 25.0, 50.0, 75.0};

inline const QStringList CodesLog1234 = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
inline const QList<double> MeansLog1234 = {0.03, 0.32, 3.16, 31.6};
inline const QList<double> BoundsLog1234 = {0.0001, 0.1, 1.0, 10.0};

// FormulaFunctions: the function names the row formula calculator knows, each with its "(". The order is
// fixed: the calculator maps a name to its function by position ("inv(" appears twice).
inline const QStringList FormulaFunctions = {
    QStringLiteral("sqrt("), QStringLiteral("sqare("), QStringLiteral("inv("),
    QStringLiteral("roundto("), QStringLiteral("replace("), QStringLiteral("round("),
    QStringLiteral("floor("), QStringLiteral("ceil("), QStringLiteral("ln("),
    QStringLiteral("log2("), QStringLiteral("log10("), QStringLiteral("exp("),
    QStringLiteral("exp2("), QStringLiteral("exp10("), QStringLiteral("inv("),
    QStringLiteral("rad("), QStringLiteral("deg("), QStringLiteral("sin("),
    QStringLiteral("cos("), QStringLiteral("tan("), QStringLiteral("asin("),
    QStringLiteral("acos("), QStringLiteral("atan("), QStringLiteral("abs("),
    QStringLiteral("sign("), QStringLiteral("pa(")};

}   // namespace SharedConstants
