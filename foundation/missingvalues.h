// Missing-value sentinels and the reading of numbers out of texts.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The missing double: shown and written as "NA".
inline constexpr double MissingValue = -1.79e308;
// The missing 32-bit integer.
inline constexpr int MissingInt = -2140000000;

// True when the double is missing (below -1.76e308); a NaN is not missing.
inline bool isMissing(double value)
{
    return value < -1.76e308;
}

// True when the integer is missing (below -2100000000).
inline bool isMissingInt(int value)
{
    return value < -2100000000;
}

// The integer at the start of the text after leading blanks, or MissingInt.
int leadingInt(QString text);
// The number at the start of the text after leading blanks (point as decimal
// separator, a comma ends it), or MissingValue.
double leadingDouble(QString text);
// With firstDigit: the position of the first digit, -1 when there is none.
// Without: the length of the leading run of digits; -1 when the text does not start
// with a digit or is digits only.
int findFirstDigit(QString text, bool firstDigit);
// Each text read whole as a number; MissingValue where it is none. Same length as texts.
QList<double> doublesFromTexts(const QStringList &texts);
// The parts of the text between separators read as numbers; empty parts are missing.
QList<double> doublesFromText(const QString &text, const QString &separator);
// The parts of the text that are 32-bit integers; other parts are dropped.
QList<int> intsFromText(const QString &text, const QString &separator);
