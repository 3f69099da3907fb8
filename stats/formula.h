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

// What checkFormula found: the prepared formula, the error and what the user is to be told.
struct FormulaCheck {
    QString prepared;                 // the prepared form; the formula as typed when it cannot be prepared
    int error = FormulaError::None;   // a FormulaError code
    QString message;                  // empty when there is nothing to say
    bool notice = false;              // message names a function not implemented yet
};

// Checks a typed formula (any case, a leading "=" and blanks allowed) and prepares it
// ("sqrt(", "-x", "roundto(x,2)"); on an error the formula stays as typed and the message
// says why. "replace(" is no error but not implemented: its notice, the formula as typed.
// Empty formulas pass unchanged. Nothing is shown here; the caller tells the user.
FormulaCheck checkFormula(const QString &formula);

// The prepared formula applied to each value; values that are no number and results
// that are not finite give "NA". `withoutNumber`, when given, has the values that are numbers
// and yet give "NA" added to it (none under "replace(", which is no calculation yet).
QStringList evalFormula(const QString &formula, const QStringList &values, qint64 *withoutNumber = nullptr);
