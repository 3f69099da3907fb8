// The row formula calculator: one function of one value x, checked once and applied to a row.
#pragma once

#include <QString>
#include <QStringList>

// Results of checkFormula.
struct FormulaError {
    static constexpr int None = 0;
    static constexpr int Parentheses = 1;        // "(" and ")" do not pair up
    static constexpr int NoArgument = 2;         // no "(" and not -x
    static constexpr int UnknownFunction = 3;    // name not in FormulaFunctions
    static constexpr int RoundToArguments = 4;   // roundto without a readable n
    static constexpr int NotImplemented = 5;     // operators or nested functions
};

// Checks a typed formula (any case, a leading "=" and blanks allowed) and returns its
// prepared form ("sqrt(", "-x", "roundto(x,2)"); on an error shows its message, sets
// error and returns the formula as typed. Empty formulas pass unchanged.
QString checkFormula(const QString &formula, int *error = nullptr);

// The prepared formula applied to each value; values that are no number and results
// that are not finite give "NA".
QStringList evalFormula(const QString &formula, const QStringList &values);
