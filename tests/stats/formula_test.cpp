// The row formula calculator: checking typed formulas and evaluating them over row values.
#include <gtest/gtest.h>

#include "formula.h"

// No seam is installed: a message box or question here would stop the test program.
TEST(Formula, CheckPreparesFormulasAndReturnsTheirErrors)
{
    const QString composite = QStringLiteral("Operatoren (ausser -x)\nund zusammengesetzte Funktionen");
    const QString noArgument = QStringLiteral("Funktion ohne Argument,\nd.h. es fehlen die Klammern und x.");
    const struct {
        const char *formula;
        const char *prepared;
        int error;
        QString message;   // empty: nothing to say
        bool notice;       // a function not implemented yet
    } cases[] = {
        {"SQRT(X)", "sqrt(", 0, {}, false},
        {"  Log10(x)", "log10(", 0, {}, false},
        {"=sqrt(x)", "sqrt(", 0, {}, false},
        {"sqrt()", "sqrt(", 0, {}, false},
        {"sqare(x)", "sqare(", 0, {}, false},
        {"-X", "-x", 0, {}, false},
        {"", "", 0, {}, false},
        {"   ", "   ", 0, {}, false},
        {"=", "=", 0, {}, false},
        {"roundto(x,2)", "roundto(x,2)", 0, {}, false},
        {"roundto(2,x)", "roundto(x,2)", 0, {}, false},
        {"RoundTo(x,3)", "roundto(x,3)", 0, {}, false},
        {"sqrt(x", "sqrt(x", 1, QStringLiteral("Fehler bei den Klammern"), false},
        {"x", "x", 2, noArgument, false},
        {"-x ", "-x ", 2, noArgument, false},
        {"foo(x)", "foo(x)", 3, QStringLiteral("Unbekannte Funktion: foo"), false},
        {"Square(x)", "Square(x)", 3, QStringLiteral("Unbekannte Funktion: square"), false},
        {"roundto(x,a)", "roundto(x,a)", 4, QStringLiteral("Unpassende Argumente für roundTo(x,n)"), false},
        {"roundto(3)", "roundto(3)", 4, QStringLiteral("Unpassende Argumente für roundTo(x,n)"), false},
        {"sqrt(x+1)", "sqrt(x+1)", 5, composite, true},
        {"sqrt(sqrt(x))", "sqrt(sqrt(x))", 5, composite, true},
        {"sqrt(x) ", "sqrt(x) ", 5, composite, true},
        // Not an error: the formula goes on as typed, and every value becomes "NA".
        {"replace(x,1,2)", "replace(x,1,2)", 0, QStringLiteral("Ersetzen"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const FormulaCheck check = checkFormula(QString::fromUtf8(c.formula));
        EXPECT_EQ(check.prepared, QString::fromUtf8(c.prepared));
        EXPECT_EQ(check.error, c.error);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.notice, c.notice);
    }
}

TEST(Formula, EvaluatesEachValueOfTheRow)
{
    const struct {
        const char *formula;
        QStringList values;
        QStringList results;
    } cases[] = {
        {"sqrt(", {"4", "2", "-1", "", "abc", "NA"}, {"2", "1.41421356", "NA", "NA", "NA", "NA"}},
        {"sqare(", {"3", "-1.5"}, {"9", "2.25"}},
        {"inv(", {"0", "4", "-8"}, {"NA", "0.25", "-0.125"}},
        {"round(", {"2.5", "-2.5", "0.4", "-0.4"}, {"3", "-3", "0", "0"}},
        {"floor(", {"-2.5", "2.5"}, {"-3", "2"}},
        {"ceil(", {"-2.5", "2.1"}, {"-2", "3"}},
        {"roundto(x,2)", {"3.14159", "2.5", "abc"}, {"3.14", "2.5", "NA"}},
        {"roundto(x,0)", {"7.6"}, {"8"}},
        {"roundto(x,99999999)", {"1.5"}, {"1.5"}},
        {"ln(", {"1", "0", "-1"}, {"0", "NA", "NA"}},
        {"log2(", {"8"}, {"3"}},
        {"log10(", {"1000", "0.01"}, {"3", "-2"}},
        {"exp(", {"0", "1"}, {"1", "2.71828183"}},
        {"exp2(", {"10", "-1"}, {"1024", "0.5"}},
        {"exp10(", {"2", "1000"}, {"100", "NA"}},
        {"rad(", {"180"}, {"3.141593"}},
        {"deg(", {"3.141593"}, {"180"}},
        {"sin(", {"0"}, {"0"}},
        {"cos(", {"0"}, {"1"}},
        {"tan(", {"0"}, {"0"}},
        {"asin(", {"1", "2"}, {"1.57079633", "NA"}},
        {"acos(", {"1"}, {"0"}},
        {"atan(", {"1"}, {"0.78539816"}},
        {"abs(", {"-3.5"}, {"3.5"}},
        // R: sign(c(1e-11, -1e-11, 0, -3, 7)); only 0 has none, however small a value.
        {"sign(", {"0.00000000001", "-0.00000000001", "0", "-3", "7"}, {"1", "-1", "0", "-1", "1"}},
        {"pa(", {"0", "5", "-5"}, {"0", "1", "0"}},
        {"-x", {"2", "-0.5"}, {"-2", "0.5"}},
        {"replace(x,1,2)", {"1", "2"}, {"NA", "NA"}},
        {"x", {"1.123456789", "4"}, {"1.12345679", "4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(evalFormula(QString::fromUtf8(c.formula), c.values), c.results);
    }
}

// The values that are numbers and yet give no number are counted for the command to tell;
// an empty cell or a word gave none to lose, and replacing is no calculation yet.
TEST(Formula, CountsNumbersThatGiveNoNumber)
{
    const struct {
        const char *formula;
        QStringList values;
        qint64 count;
    } cases[] = {
        {"sqrt(", {"4", "-1", "", "abc", "-9"}, 2},
        {"inv(", {"0", "2"}, 1},
        {"exp10(", {"1000", "2"}, 1},
        {"ln(", {"NA", "1"}, 0},
        {"replace(x,1,2)", {"1", "2"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        qint64 count = 10;   // added to
        evalFormula(QString::fromUtf8(c.formula), c.values, &count);
        EXPECT_EQ(count, 10 + c.count);
    }
}
