// The row formula calculator: checking a typed formula and evaluating it over a row's values.
#include "formula.h"

#include <cmath>

#include "covercodes_detail.h"
#include "missingvalues.h"
#include "numbertext.h"
#include "sharedconstants_statistics.h"
#include "textfunctions.h"

namespace {

constexpr double PresenceLimit = 1e-10;
// The calculator's own value of pi for degrees and radians.
constexpr double CalculatorPi = 3.141593;
constexpr int MaxDecimals = 340;

// The operations in the order of FormulaFunctions, then those outside the list.
enum class Op {
    // operationOf casts an index of FormulaFunctions straight to Op, so an entry added or moved in
    // only one of the two shifts the meaning of those behind it.
    Sqrt,
    Square,
    Inv,
    RoundTo,
    Replace,
    Round,
    Floor,
    Ceil,
    Ln,
    Log2,
    Log10,
    Exp,
    Exp2,
    Exp10,
    // Occupies index 14 so that Rad and the operations after it keep their places; apply computes
    // it as Inv.
    InvAgain,
    Rad,
    Deg,
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Abs,
    Sign,
    Pa,
    Negate,
    Identity
};

// Keeps the formula as typed in prepared, not the lower-cased copy that checkFormula works on.
FormulaCheck formulaError(const QString &formula, int code, const QString &message)
{
    FormulaCheck check;
    check.prepared = formula;
    check.error = code;
    check.message = message;
    check.notice = code == FormulaError::NotImplemented;
    return check;
}

FormulaCheck preparedFormula(const QString &prepared)
{
    FormulaCheck check;
    check.prepared = prepared;
    return check;
}

// Leaves value untouched when the text is no whole number, so the callers' initial 0 survives a
// failed reading.
bool readInt(const QString &text, int &value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

// The n of a prepared "roundto(x,n)": between the first "," and the ")" after it.
int roundToDecimals(const QString &formula)
{
    const qsizetype comma = formula.indexOf(QLatin1Char(','));
    if (comma < 0)
        return 0;
    // In "roundto(x,2)" the comma is at 9 and the parenthesis at 11, so one character from 10 is
    // read. Without a closing parenthesis the length -1 takes the rest.
    const qsizetype close = formula.indexOf(QLatin1Char(')'), comma + 1);
    int n = 0;
    readInt(formula.mid(comma + 1, close < 0 ? -1 : close - comma - 1), n);
    return n;
}

// Expects the form that checkFormula prepares. The whole text is looked up first, as with "sqrt(";
// "roundto(x,2)" carries its number and is therefore found by its beginning. What matches nothing,
// such as an empty formula, leaves the values as they are.
Op operationOf(const QString &formula)
{
    if (formula == QLatin1String("-x"))
        return Op::Negate;
    const qsizetype position = SharedConstants::FormulaFunctions.indexOf(formula);
    if (position >= 0)
        return Op(position);
    if (formula.contains(QLatin1String("roundto(")))
        return Op::RoundTo;
    if (formula.contains(QLatin1String("replace(")))
        return Op::Replace;
    return Op::Identity;
}

// No domain checks: the root of -1 gives NaN and 1/0 an infinity, which evalFormula passes on to
// formatNumber.
double apply(Op op, double x)
{
    switch (op) {
    case Op::Sqrt: return std::sqrt(x);
    case Op::Square: return x * x;
    case Op::Inv:
    case Op::InvAgain: return 1.0 / x;
    // The value passes unrounded; the rounding comes from the number of decimals that decimalsOf
    // puts into the format.
    case Op::RoundTo: return x;
    case Op::Replace: return MissingValue;
    case Op::Round: return std::round(x);   // halves away from zero
    case Op::Floor: return std::floor(x);
    case Op::Ceil: return std::ceil(x);
    case Op::Ln: return std::log(x);
    case Op::Log2: return std::log2(x);
    case Op::Log10: return std::log10(x);
    case Op::Exp: return std::exp(x);
    case Op::Exp2: return std::exp2(x);
    case Op::Exp10: return std::pow(10.0, x);
    case Op::Rad: return x * CalculatorPi / 180;
    case Op::Deg: return x * 180 / CalculatorPi;
    // The trigonometric functions take and return radians, so 90 is not a right angle here.
    case Op::Sin: return std::sin(x);
    case Op::Cos: return std::cos(x);
    case Op::Tan: return std::tan(x);
    case Op::Asin: return std::asin(x);
    case Op::Acos: return std::acos(x);
    case Op::Atan: return std::atan(x);
    case Op::Abs: return std::fabs(x);
    case Op::Sign: return x > 0 ? 1 : (x < 0 ? -1 : 0);   // of a value in any unit, as R's sign
    // Unlike Sign, a tiny positive value such as 1e-12 gives 0 here, and so does a negative one.
    case Op::Pa: return x > PresenceLimit ? 1 : 0;
    case Op::Negate: return -x;
    case Op::Identity: return x;
    }
    return x;
}

int decimalsOf(Op op, const QString &formula)
{
    switch (op) {
    case Op::Round:
    case Op::Floor:
    case Op::Ceil:
        return 0;
    case Op::RoundTo:
        // A typed n such as 99999999 would write megabytes of zeros per cell; past 340
        // decimals even the smallest doubles show all their digits.
        return qMin(roundToDecimals(formula), MaxDecimals);
    default:
        return 8;
    }
}

}   // namespace

// Reduces a typed formula to the short form that operationOf recognises: "=Sqrt(x)" loses the "=",
// is lower-cased and ends as "sqrt(". The tests build on each other, from the parentheses over the
// function name to the argument.
FormulaCheck checkFormula(const QString &formula)
{
    // An empty formula becomes a blank, is trimmed away again and returns as prepared without an
    // error, as does a lone "=".
    QString copy = formula.isEmpty() ? QStringLiteral(" ") : formula;
    if (copy.startsWith(QLatin1Char('=')))
        copy.remove(0, 1);
    copy = trimLeadingBlanks(copy).toLower();
    if (copy.isEmpty())
        return preparedFormula(formula);

    // Only the numbers of parentheses are compared, not their order; ")x(" passes here and fails
    // at the function name.
    if (copy.count(QLatin1Char('(')) != copy.count(QLatin1Char(')')))
        return formulaError(formula, FormulaError::Parentheses, QStringLiteral("Fehler bei den Klammern"));
    if (!copy.contains(QLatin1Char('('))) {
        if (copy == QLatin1String("-x"))
            return preparedFormula(copy);
        return formulaError(formula, FormulaError::NoArgument,
                            QStringLiteral("Funktion ohne Argument,\nd.h. es fehlen die Klammern und x."));
    }

    // "sqrt(x)" splits into "sqrt" and "x)". The list entries end with "(", which is why it is
    // appended again for the lookup.
    const QStringList parts = copy.split(QLatin1Char('('), Qt::KeepEmptyParts);
    const QString &name = parts.at(0);
    if (!SharedConstants::FormulaFunctions.contains(name + QLatin1Char('(')))
        return formulaError(formula, FormulaError::UnknownFunction, QStringLiteral("Unbekannte Funktion: ") + name);
    if (name == QLatin1String("replace")) {
        FormulaCheck check = formulaError(formula, FormulaError::None, QStringLiteral("Ersetzen"));
        // Set by hand, because formulaError marks only NotImplemented as a notice and the code
        // here is None.
        check.notice = true;
        return check;
    }
    // Has to come before the general test of the argument, which accepts just ")" and "x)" and
    // would refuse "x,2)".
    if (name == QLatin1String("roundto")) {
        // Either roundto(x,n) or roundto(n,…): the second argument wins when it reads.
        const QStringList args = parts.at(1).split(QLatin1Char(','), Qt::KeepEmptyParts);
        int n = 0;
        // "roundto(x,2)" reads 2 from "2)" cut at the parenthesis; "roundto(2,x)" fails on "x" and
        // takes the 2 in front. "roundto(2)" has no second argument and "2)" does not read, so it
        // is an error.
        const bool found =
            (args.size() >= 2 && readInt(args.at(1).section(QLatin1Char(')'), 0, 0), n))
            || readInt(args.at(0), n);
        if (!found)
            return formulaError(formula, FormulaError::RoundToArguments,
                                QStringLiteral("Unpassende Argumente für roundTo(x,n)"));
        // Both spellings end with x first, since roundToDecimals looks for the number behind the
        // comma.
        return preparedFormula(QStringLiteral("roundto(x,") + QString::number(n) + QLatin1Char(')'));
    }
    // Refuses "sqrt(x)+1", where the part is "x)+1", and "sqrt(ln(x))", where it is "ln".
    if (parts.size() >= 2 && parts.at(1) != QLatin1String(")")
        && parts.at(1) != QLatin1String("x)"))
        return formulaError(formula, FormulaError::NotImplemented,
                            QStringLiteral("Operatoren (ausser -x)\nund zusammengesetzte Funktionen"));
    return preparedFormula(name + QLatin1Char('('));
}

// Gives one result per value in the same order. withoutNumber may be null; it is added to, not
// reset, so a caller can sum over several rows.
QStringList evalFormula(const QString &formula, const QStringList &values, qint64 *withoutNumber)
{
    const Op op = operationOf(formula);
    NumberFormat format;
    format.precision1 = decimalsOf(op, formula);
    format.precision2 = 1;
    format.fixedDecimals1 = -1;
    format.fixedDecimals2 = -1;
    format.selector = 'e';
    format.style1 = 'f';
    format.style2 = 'g';

    QStringList results;
    results.reserve(values.size());
    for (const QString &text : values) {
        double x = 0;
        // An entry that is no number becomes "NA" without being counted; withoutNumber covers only
        // numbers whose result is written as "NA".
        if (!coverDetail::readNumber(text, x)) {
            results.append(QStringLiteral("NA"));
            continue;
        }
        results.append(formatNumber(apply(op, x), &format));
        // Replacing, not implemented yet, gives no number by design.
        if (withoutNumber && op != Op::Replace && results.constLast() == QLatin1String("NA"))
            ++*withoutNumber;
    }
    return results;
}
