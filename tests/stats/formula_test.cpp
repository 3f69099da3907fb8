// The row formula calculator: checking typed formulas and evaluating them over row values.
#include <gtest/gtest.h>

#include "formula.h"
#include "scriptedseam.h"

TEST(Formula, CheckPreparesFormulasAndReportsErrors)
{
    const QString notImplemented = QStringLiteral("Noch nicht implementiert: ");
    const QString composite =
        notImplemented + QStringLiteral("Operatoren (ausser -x)\nund zusammengesetzte Funktionen");
    const struct {
        const char *formula;
        const char *prepared;
        int error;
        QString shown;   // empty: nothing shown
    } cases[] = {
        {"SQRT(X)", "sqrt(", 0, {}},
        {"  Log10(x)", "log10(", 0, {}},
        {"=sqrt(x)", "sqrt(", 0, {}},
        {"sqrt()", "sqrt(", 0, {}},
        {"sqare(x)", "sqare(", 0, {}},
        {"-X", "-x", 0, {}},
        {"", "", 0, {}},
        {"   ", "   ", 0, {}},
        {"=", "=", 0, {}},
        {"roundto(x,2)", "roundto(x,2)", 0, {}},
        {"roundto(2,x)", "roundto(x,2)", 0, {}},
        {"RoundTo(x,3)", "roundto(x,3)", 0, {}},
        {"sqrt(x", "sqrt(x", 1, QStringLiteral("Fehler bei den Klammern")},
        {"x", "x", 2, QStringLiteral("Funktion ohne Argument,\nd.h. es fehlen die Klammern und x.")},
        {"-x ", "-x ", 2, QStringLiteral("Funktion ohne Argument,\nd.h. es fehlen die Klammern und x.")},
        {"foo(x)", "foo(x)", 3, QStringLiteral("Unbekannte Funktion: foo")},
        {"Square(x)", "Square(x)", 3, QStringLiteral("Unbekannte Funktion: square")},
        {"roundto(x,a)", "roundto(x,a)", 4, QStringLiteral("Unpassende Argumente für roundTo(x,n)")},
        {"roundto(3)", "roundto(3)", 4, QStringLiteral("Unpassende Argumente für roundTo(x,n)")},
        {"sqrt(x+1)", "sqrt(x+1)", 5, composite},
        {"sqrt(sqrt(x))", "sqrt(sqrt(x))", 5, composite},
        {"sqrt(x) ", "sqrt(x) ", 5, composite},
        {"replace(x,1,2)", "replace(x,1,2)", 0, notImplemented + QStringLiteral("Ersetzen")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        ScriptedSeam seam;
        int error = -1;
        EXPECT_EQ(checkFormula(QString::fromUtf8(c.formula), &error), QString::fromUtf8(c.prepared));
        EXPECT_EQ(error, c.error);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(seam.shown.isEmpty());
        } else {
            ASSERT_EQ(seam.shown.size(), 1);
            EXPECT_EQ(seam.shown[0].text, c.shown);
            EXPECT_EQ(seam.shown[0].title, QString());
        }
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
        {"sign(", {"0.00000000001", "-3", "7"}, {"0", "-1", "1"}},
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
