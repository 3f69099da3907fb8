// Cross table of two categorisations: counts, hits, shares, the order of its rows and tau-c.
#include "analysisfixture.h"
#include "calcrequest.h"
#include "crosstable.h"
#include "lomtable.h"
#include "scriptedseam.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Four relevés with row labels a, a, b, b and column labels a, b, b, b; a numeric row.
struct CrossTable : AnalysisTable {
    CrossTable()
        : AnalysisTable({"T|Zeile||a|a|b|b", "T|Spalte||a|b|b|b", "F|Wert||1|2|3|4"}, {"A|Sp||1|||"})
    {
    }
    QStringList lines(int mode, quint32 options = 0, const QString &selection = "100,010")
    {
        CalcRequest request;
        request.category = CategoryCrossTable;
        request.selectionText = selection;
        request.orderMode = mode;
        request.orderRow = 2;
        request.optionBits = options;
        return crossTableLines(doc, request);
    }
};

}   // namespace

TEST(CrossTable, CountsHitsAndShares)
{
    CrossTable t;
    const QStringList lines = t.lines(1);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.mid(0, 7), QStringList({"\ta\tb\t\tAnzahl\tTreffer\tAnteil Treffer",
                                            "a\t1\t1\t\t2\t1\t0.5",
                                            "b\t0\t2\t\t2\t2\t1",
                                            "",
                                            "Anzahl\t1\t3\t\t4",
                                            "Treffer\t1\t2\t\t\t3",
                                            "Anteil Treffer\t1\t0.666667\t\t\t\t0.75"}));
    EXPECT_EQ(lines.at(8), "Zeilen:\tZeile");
    EXPECT_EQ(lines.at(9), "Spalten:\tSpalte");
    EXPECT_TRUE(lines.at(10).startsWith("Korrelation\t(Kendall's τ)\t"));
    EXPECT_TRUE(lines.at(11).startsWith("Test\t(p-Wert τ)\t"));
    // Afterwards the header-row marks are those of the column criterion.
    EXPECT_FALSE(t.doc.isLineMarked('k', 0));
    EXPECT_TRUE(t.doc.isLineMarked('k', 1));
}

TEST(CrossTable, TauByScoreMode)
{
    ScriptedSeam seam;
    CrossTable t;
    auto tau = [](const QStringList &lines) { return lines.at(10).section('\t', 2).toDouble(); };
    // [[1, 1], [0, 2]] in its own order: tau-c = 2 * 2 * (2 - 0) / (16 * 1) = 0.5.
    EXPECT_NEAR(tau(t.lines(1)), 0.5, 1e-9);
    EXPECT_EQ(tau(t.lines(0)), 0);
    EXPECT_EQ(t.lines(0).at(12), "Bestimmtheitsmass\t(τ^2)\t0");
    // Mode 2 orders by the means of the numeric row (a 1.5, b 3.5; a 1, b 3): the same order.
    EXPECT_NEAR(tau(t.lines(2)), 0.5, 1e-9);
    // Mode 3 orders by correspondence analysis and leaves the engine empty.
    t.doc.math().addRow({"1"}, 0, "old", 1, 0);
    EXPECT_NEAR(tau(t.lines(3)), 0.5, 1e-9);
    EXPECT_EQ(t.doc.math().matrix1.rowCount() + t.doc.math().matrix4.rowCount(), 0);
}

// The command's tau on dune.env's Moisture against Manure, rows and columns in the order in
// which the relevés bring them: tauc(table(factor(mo, unique(mo)), factor(mn, unique(mn))))
// with mo, mn the texts of the two rows and tauc the function of crosstau_test.cpp.
TEST(CrossTable, TauOfDuneMoistureAndManure)
{
    AnalysisTable t({"T|Moisture||1|1|2|2|1|1|1|5|4|2|1|4|5|5|5|5|2|1|5|5",
                     "T|Manure||4|2|4|4|2|2|3|3|1|1|1|2|3|0|0|3|0|0|0|0"},
                    {"A|Sp||||||||||||||||||||||"});
    CalcRequest request;
    request.category = CategoryCrossTable;
    request.selectionText = "10,01";
    request.orderMode = OrderAsTheyCome;
    const QStringList lines = crossTableLines(t.doc, request);
    EXPECT_EQ(lines.at(0).section('\t', 0, 5), "\t4\t2\t3\t1\t0");
    const QStringList tau = lines.filter(QRegularExpression(QStringLiteral("^Korrelation\t")));
    ASSERT_EQ(tau.size(), 1);
    EXPECT_NEAR(tau.at(0).section('\t', 2).toDouble(), 0.2333333333333333, 1e-6);
}

// A criterion with one category leaves tau-c undefined (m - 1 = 0): tau, p and tau² are
// "NA" and the failures name why, instead of tau 0 and p 0.5.
TEST(CrossTable, OneCategoryLeavesTauUndefined)
{
    AnalysisTable t({"T|R||a|a|a|a", "T|S||x|y|y|z"}, {"A|Sp|||||"});
    CalcRequest request;
    request.selectionText = "10,01";
    request.orderMode = OrderAsTheyCome;
    QStringList failures;
    const QStringList lines = crossTableLines(t.doc, request, &failures);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^(Korrelation|Test|Bestimmtheitsmass)\t"))),
              QStringList({"Korrelation\t(Kendall's τ)\tNA", "Test\t(p-Wert τ)\tNA",
                           "Bestimmtheitsmass\t(τ^2)\tNA"}));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith("Kendall's τ ist nicht definiert"));
}

TEST(CrossTable, SeveralCriterionRowsAndTheirTabs)
{
    AnalysisTable t({"T|A||x|x|y", "T|B||1|2|1", "T|C||x_1|x_2|y_1"}, {"A|Sp||||"});
    CalcRequest request;
    request.selectionText = "110,001";
    const QStringList lines = crossTableLines(t.doc, request);
    EXPECT_EQ(lines.at(0), "\tx_1\tx_2\ty_1\t\tAnzahl\tTreffer\tAnteil Treffer");
    EXPECT_EQ(lines.at(1), "x_1\t1\t0\t0\t\t1\t1\t1");
    EXPECT_EQ(lines.at(9), "Zeilen:\tA_B");
}

TEST(CrossTable, ReorderingByMeanPositionShowsTheNewOrder)
{
    // Rows a, b and columns x, y by first appearance: [[1, 2], [1, 0]]; no label is shared.
    AnalysisTable t({"T|R||a|b|a|a", "T|S||x|x|y|y"}, {"A|Sp|||||"});
    CalcRequest request;
    request.selectionText = "10,01";
    request.orderMode = OrderAsTheyCome;
    QStringList lines = crossTableLines(t.doc, request);
    EXPECT_EQ(lines.mid(0, 3), QStringList({"\tx\ty\t\tAnzahl\tTreffer\tAnteil Treffer",
                                            "a\t1\t2\t\t3\t0\t0", "b\t1\t0\t\t1\t0\t0"}));

    request.optionBits = 0x100;
    lines = crossTableLines(t.doc, request);
    EXPECT_EQ(lines.mid(0, 3), QStringList({"\ty\tx\t\tAnzahl\tTreffer\tAnteil Treffer",
                                            "a\t2\t1\t\t3\t0\t0", "b\t0\t1\t\t1\t0\t0"}));
    EXPECT_EQ(lines.at(4), "Anzahl\t2\t2\t\t4");
}

TEST(CrossTable, CommandNeedsARowCriterion)
{
    for (const char *selection : {"", "000,010", "100", ",010"}) {
        SCOPED_TRACE(selection);
        ScriptedSeam seam;
        CrossTable t;
        CalcRequest request;
        request.selectionText = selection;
        crossTable(t.doc, request, nullptr);
        EXPECT_EQ(seam.shownTexts(), QStringList({"Keine Kategorien gewählt.\nBitte nochmal versuchen."}));
        EXPECT_EQ(seam.busyCount, 0);
    }
    ScriptedSeam seam;
    CrossTable t;
    CalcRequest request;
    request.selectionText = "100,010";
    QString shown;
    seam.answerDialog([&shown](QDialog &d) {
        shown = static_cast<lomTable &>(d).listText();
        return 0;
    });
    crossTable(t.doc, request, nullptr);
    EXPECT_TRUE(shown.contains("Anteil Treffer"));
    EXPECT_EQ(seam.busyDepth, 0);
}
