// The test command: headers, one-sample, two-group and paired designs, reference p-values, refusals.
#include <cmath>

#include <gtest/gtest.h>

#include "calcrequest.h"
#include "hypotests.h"
#include "lommath.h"
#include "scriptedseam.h"

namespace {

constexpr int Yes = 0x00004000;
constexpr int No = 0x00010000;

QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

QStringList numbers(const QList<double> &values)
{
    QStringList list;
    for (double v : values)
        list.append(QString::number(v, 'g', 17));
    return list;
}

CalcRequest testRequest(int operation, std::uint32_t choice)
{
    CalcRequest request;
    request.category = 5;
    request.operation = operation;
    request.testBits = choice;
    return request;
}

// Two groups of relevés: the values of group "g1" first, then those of "g2".
void fillTwoGroups(lomMath &engine, const QList<double> &a, const QList<double> &b)
{
    QStringList labels;
    for (int i = 0; i < a.size(); ++i)
        labels.append(QStringLiteral("g1"));
    for (int i = 0; i < b.size(); ++i)
        labels.append(QStringLiteral("g2"));
    engine.addRow(numbers(a + b), 3, QStringLiteral("v"), 1, 0);
    engine.addRow(labels, 7, QStringLiteral("Zustand"), 8, 0);
}

}   // namespace

TEST(SignificanceStars, ThresholdsAreStrict)
{
    const struct {
        double p;
        const char *stars;
        // clang-format off
    } cases[] = {{0.0005, "***"}, {0.005, "**"}, {0.03, "*"}, {0.05, ""},
                 {0.2, ""},       {0.001, "**"}, {0.01, "*"}, {std::nan(""), ""}};
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(significanceStars(c.p), QString::fromUtf8(c.stars)) << c.p;
}

TEST(TestHeader, ChosenColumnsInTableOrderThenDescriptiveTitles)
{
    const struct {
        int operation;
        std::uint32_t choice;
        const char *header;
    } cases[] = {
        {24, TestRank | TestClassic | TestRandomised,
         "Variable\tRangsummen-Test\tRangsummen-Test randomisiert\tMittelwert\t"
         "Standardabweichung\tStandardfehler\tAnzahl Werte"},
        {25, TestSign | TestT | TestRandomised,
         "Variable\tt-Test randomisiert\tVorzeichen-Test randomisiert\tMittelwert 1\t"
         "Mittelwert 2\tStandardabweichung 1\tStandardabweichung 2\tStandardfehler 1\t"
         "Standardfehler 2\tAnzahl 1\tAnzahl 2"},
        {26, TestSign | TestClassic,
         "Variable\tVorzeichen-Test\tDifferenz 2 - 1\tStandardabw. der Differenz\t"
         "Standardfehler der Diff.\tAnzahl Werte"},
        // A test without a form, or a form without a test, gives no column.
        {24, TestRank | TestT, "Variable\tMittelwert\tStandardabweichung\tStandardfehler\t"
                               "Anzahl Werte"},
        {26, TestClassic, "Variable\tDifferenz 2 - 1\tStandardabw. der Differenz\t"
                          "Standardfehler der Diff.\tAnzahl Werte"},
        {33, TestT | TestClassic, "Variable\tt-Test"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lomMath::testHeader(testRequest(c.operation, c.choice)),
                  QString::fromUtf8(c.header))
            << c.operation << " " << c.choice;
}

// Reference p-values from R 4 (t.test, t.test(var.equal = FALSE), binom.test) on the
// same data; the sign tests count the values above the centre among those not on it.
TEST(RunTests, ClassicTestsAgreeWithReferenceValues)
{
    const QList<double> x{1.2, 2.5, -0.3, 3.1, 0.8, 1.9, -1.1, 2.2};
    {
        lomMath engine;
        engine.addRow(numbers(x), 0, QStringLiteral("x"), 1, 0);
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(24, TestT | TestSign | TestClassic), text));
        ASSERT_EQ(engine.matrix4.rowCount(), 1);
        const QList<double> &row = engine.matrix4.rows.at(0);
        EXPECT_NEAR(row.at(0), 0.0388648054651049, 1e-9);   // t.test(x)
        EXPECT_NEAR(row.at(1), 0.2890625, 1e-9);            // binom.test(6, 8)
        EXPECT_NEAR(row.at(2), 1.2875, 1e-12);
        EXPECT_DOUBLE_EQ(row.at(5), 8.0);
    }
    {
        // Two groups: median of both is 6.0, one value of group 1 lies on it.
        lomMath engine;
        fillTwoGroups(engine, {4.1, 5.3, 3.8, 6.0, 5.5, 4.7}, {6.2, 7.1, 5.9, 6.8, 7.4, 6.5, 8.0});
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(25, TestT | TestSign | TestClassic), text));
        ASSERT_EQ(engine.matrix4.rowCount(), 1);
        const QList<double> &row = engine.matrix4.rows.at(0);
        EXPECT_NEAR(row.at(0), 0.00136567594328088, 1e-9);   // t.test(a, b), Welch
        EXPECT_NEAR(row.at(1), 0.0625, 1e-9);                // binom.test(0, 5)
        EXPECT_DOUBLE_EQ(row.at(8), 6.0);
        EXPECT_DOUBLE_EQ(row.at(9), 7.0);
    }
    {
        // Paired: label 1 before, label 2 after; the differences are after - before.
        lomMath engine;
        engine.addRow(numbers({3.2, 4.1, 5.0, 2.8, 3.9, 4.4, 3.9, 4.0, 5.8, 3.5, 4.6, 5.1}), 0,
                      QStringLiteral("h"), 1, 0);
        engine.addRow(texts({"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}), 1,
                      QStringLiteral("Zeit"), 8, 0);
        engine.addRow(texts({"a", "b", "c", "d", "e", "f", "a", "b", "c", "d", "e", "f"}), 2,
                      QStringLiteral("ID"), 32, 0);
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(26, TestT | TestSign | TestClassic), text));
        ASSERT_EQ(engine.matrix4.rowCount(), 1);
        EXPECT_EQ(engine.matrix4.rowNames.at(0), QStringLiteral("1 - 2 (h)"));
        const QList<double> &row = engine.matrix4.rows.at(0);
        EXPECT_NEAR(row.at(0), 0.00818412625232213, 1e-9);   // t.test(after, before, paired)
        EXPECT_NEAR(row.at(1), 0.21875, 1e-9);               // binom.test(5, 6)
        EXPECT_NEAR(row.at(2), 3.5 / 6.0, 1e-12);
    }
}

// The library's rank tests approximate the exact distributions: compared with R's exact
// wilcox.test they agree to about 1e-5 on these samples without ties.
TEST(RunTests, RankTestsComeCloseToExactReferenceValues)
{
    lomMath engine;
    engine.addRow(numbers({1.2, 2.5, -0.3, 3.1, 0.8, 1.9, -1.1, 2.2}), 0, QStringLiteral("x"),
                  1, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(24, TestRank | TestClassic), text));
    EXPECT_NEAR(engine.matrix4.rows.at(0).at(0), 0.0546875, 1e-4);   // wilcox.test(x), exact

    lomMath groups;
    fillTwoGroups(groups, {4.1, 5.3, 3.8, 6.0, 5.5, 4.7}, {6.2, 7.1, 5.9, 6.8, 7.4, 6.5, 8.0});
    ASSERT_TRUE(groups.runTests(testRequest(25, TestRank | TestClassic), text));
    EXPECT_NEAR(groups.matrix4.rows.at(0).at(0), 0.00233100233100233, 1e-4);   // exact
}

TEST(RunTests, OneSampleSkipsMissingValues)
{
    lomMath engine;
    engine.addRow(texts({"1", "2", "NA", "4"}), 5, QStringLiteral("Deckung"), 1, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(24, TestT | TestClassic), text));
    EXPECT_EQ(text, lomMath::testHeader(testRequest(24, TestT | TestClassic)));
    ASSERT_EQ(engine.matrix4.rowCount(), 1);
    EXPECT_EQ(engine.matrix4.rowTags.at(0), 5);
    EXPECT_EQ(engine.matrix4.rowNames.at(0), QStringLiteral("Deckung"));
    const QList<double> &row = engine.matrix4.rows.at(0);
    ASSERT_EQ(row.size(), 5);
    EXPECT_NEAR(row.at(0), 0.118082896312, 1e-9);   // R: t.test(c(1, 2, 4))
    EXPECT_NEAR(row.at(1), 7.0 / 3.0, 1e-12);
    EXPECT_NEAR(row.at(2), std::sqrt(7.0 / 3.0), 1e-12);
    EXPECT_NEAR(row.at(3), std::sqrt(7.0 / 9.0), 1e-12);
    EXPECT_DOUBLE_EQ(row.at(4), 3.0);
}

TEST(RunTests, FewerThanTwoValuesGiveNoPValues)
{
    // The library answers a single value with p = 0; no test can be made of it.
    const std::uint32_t all = TestRank | TestT | TestSign | TestClassic | TestRandomised;
    lomMath engine;
    engine.addRow(texts({"3", "NA"}), 0, QStringLiteral("eins"), 1, 0);
    engine.addRow(texts({"NA", "NA"}), 1, QStringLiteral("keins"), 1, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(24, all), text));
    ASSERT_EQ(engine.matrix4.rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_TRUE(isMissing(engine.matrix4.rows.at(r).at(c))) << r << " " << c;
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(0).at(6), 3.0);
    EXPECT_TRUE(std::isnan(engine.matrix4.rows.at(0).at(7)));
    EXPECT_TRUE(std::isnan(engine.matrix4.rows.at(0).at(8)));
    EXPECT_TRUE(isMissing(engine.matrix4.rows.at(1).at(6)));
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(1).at(9), 0.0);

    // Two groups, one of them holding a single value.
    lomMath groups;
    fillTwoGroups(groups, {1.0, 2.0, 3.0}, {5.0});
    ASSERT_TRUE(groups.runTests(testRequest(25, all), text));
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(isMissing(groups.matrix4.rows.at(0).at(c))) << c;
}

TEST(RunTests, EveryPValueLiesBetweenZeroAndOne)
{
    const std::uint32_t all = TestRank | TestT | TestSign | TestClassic | TestRandomised;
    lomMath engine;
    fillTwoGroups(engine, {1, 1, 2, 2, 3}, {1, 2, 2, 3, 3, 3});
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(25, all), text));
    for (int c = 0; c < 6; ++c) {
        const double p = engine.matrix4.rows.at(0).at(c);
        EXPECT_GE(p, 0.0) << c;
        EXPECT_LE(p, 1.0) << c;
    }
}

TEST(RunTests, GroupPairsAreSortedAndNamed)
{
    // Group rows b and a: group 1 is a.
    lomMath engine;
    engine.addRow(numbers({10, 20, 12, 22}), 0, QStringLiteral("Höhe"), 1, 0);
    engine.addRow(texts({"b", "a", "b", "a"}), 1, QStringLiteral("Zustand"), 8, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(25, TestT | TestClassic), text));
    ASSERT_EQ(engine.matrix4.rowCount(), 1);
    EXPECT_EQ(engine.matrix4.rowNames.at(0), QStringLiteral("a - b (Höhe)"));
    EXPECT_EQ(engine.matrix4.rowTags.at(0), -1);
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(0).at(1), 21.0);   // mean of a
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(0).at(2), 11.0);   // mean of b

    // Relevés with empty group texts form the empty group, which comes first.
    lomMath empty;
    empty.addRow(numbers({1, 2, 3, 4}), 0, QStringLiteral("v"), 1, 0);
    empty.addRow(texts({"", "x", "", "x"}), 1, QStringLiteral("Zustand"), 8, 0);
    ASSERT_TRUE(empty.runTests(testRequest(25, TestT | TestClassic), text));
    ASSERT_EQ(empty.matrix4.rowCount(), 1);
    EXPECT_EQ(empty.matrix4.rowNames.at(0), QStringLiteral(" - x (v)"));
    EXPECT_DOUBLE_EQ(empty.matrix4.rows.at(0).at(1), 2.0);
}

TEST(RunTests, RefusesTooFewGroupsAndMissingIdentifiers)
{
    const QString tooFew =
        QStringLiteral("Weniger als 2 Stichproben.\nIch kann diesen Test nicht rechnen.");
    const QString noId =
        QStringLiteral("Bitte eine ID wählen.\nOhne ID kann ich diesen Test nicht rechnen.");
    lomMath engine;
    engine.addRow(numbers({1, 2, 3}), 0, QStringLiteral("v"), 1, 0);
    engine.addRow(texts({"a", "a", "a"}), 1, QStringLiteral("Zustand"), 8, 0);
    QString text;
    EXPECT_FALSE(engine.runTests(testRequest(25, TestT | TestClassic), text));
    EXPECT_EQ(text, tooFew);
    // The identifier check comes before the count of groups.
    EXPECT_FALSE(engine.runTests(testRequest(26, TestT | TestClassic), text));
    EXPECT_EQ(text, noId);
    engine.addRow(texts({"p", "q", "r"}), 2, QStringLiteral("ID"), 32, 0);
    EXPECT_FALSE(engine.runTests(testRequest(26, TestT | TestClassic), text));
    EXPECT_EQ(text, tooFew);
    EXPECT_EQ(engine.matrix4.rowCount(), 0);

    // Without any data row only the header remains.
    lomMath noData;
    ASSERT_TRUE(noData.runTests(testRequest(24, TestT | TestClassic), text));
    EXPECT_EQ(noData.matrix4.rowCount(), 0);

    // An operation that is no test computes nothing and keeps its header.
    lomMath other;
    other.addRow(numbers({1, 2, 3}), 0, QStringLiteral("v"), 1, 0);
    ASSERT_TRUE(other.runTests(testRequest(27, TestT | TestClassic), text));
    EXPECT_EQ(text, QStringLiteral("Variable\tt-Test"));
    EXPECT_EQ(other.matrix4.rowCount(), 0);
}

TEST(RunTests, AsksBeforeTestingMoreThanTwoGroups)
{
    const auto fill = [](lomMath &engine) {
        engine.addRow(numbers({1, 2, 3, 4, 5, 6}), 0, QStringLiteral("v"), 1, 0);
        engine.addRow(texts({"c", "a", "b", "a", "b", "c"}), 1, QStringLiteral("Zustand"), 8,
                      0);
    };
    {
        ScriptedSeam seam;
        seam.answerButton(No);
        lomMath engine;
        fill(engine);
        QString text;
        EXPECT_FALSE(engine.runTests(testRequest(25, TestT | TestClassic), text));
        // Declining is no error: nothing to show.
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(engine.matrix4.rowCount(), 0);
        ASSERT_EQ(seam.shown.size(), 1);
        EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Mehr als 2 Stichproben (nämlich 3)."));
        EXPECT_EQ(seam.shown.at(0).detail, QStringLiteral("Weiter?"));
    }
    {
        ScriptedSeam seam;
        seam.answerButton(Yes);
        lomMath engine;
        fill(engine);
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(25, TestT | TestClassic), text));
        EXPECT_EQ(engine.matrix4.rowNames,
                  QStringList({"a - b (v)", "a - c (v)", "b - c (v)"}));
    }
}

TEST(RunTests, PairedDesignUsesTheFirstReleveOfEachIdentifier)
{
    // Group 1 holds p twice (its first relevé counts) and q; r is only in group 2.
    lomMath engine;
    engine.addRow(numbers({10, 99, 20, 13, 25, 40}), 0, QStringLiteral("v"), 1, 0);
    engine.addRow(texts({"1", "1", "1", "2", "2", "2"}), 1, QStringLiteral("Zeit"), 8, 0);
    engine.addRow(texts({"p", "p", "q", "p", "q", "r"}), 2, QStringLiteral("ID"), 32, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(26, TestT | TestClassic), text));
    ASSERT_EQ(engine.matrix4.rowCount(), 1);
    const QList<double> &row = engine.matrix4.rows.at(0);
    EXPECT_DOUBLE_EQ(row.at(1), 4.0);   // differences 3 and 5
    EXPECT_DOUBLE_EQ(row.at(4), 2.0);
}

TEST(PairDifferences, MissingValuesAndUnmatchedIdentifiers)
{
    lomMatrix a;
    a.appendRow({1, 2, 3}, 4, QStringLiteral("x"));
    a.appendRow({MissingValue, 5, 6}, 5, QStringLiteral("y"));
    lomMatrix b;
    b.appendRow({10, 30, 20}, 8, QStringLiteral("bx"));
    b.appendRow({7, MissingValue, 9}, 9, QStringLiteral("by"));
    lomMatrix d;
    lomMath::pairDifferences(a, b, d, texts({"k", "m", "n"}), texts({"k", "n", "m"}));
    ASSERT_EQ(d.rowCount(), 2);
    ASSERT_EQ(d.colCount(), 3);
    EXPECT_EQ(d.rows.at(0), QList<double>({9, 18, 27}));
    EXPECT_TRUE(isMissing(d.rows.at(1).at(0)));
    EXPECT_DOUBLE_EQ(d.rows.at(1).at(1), 4.0);
    EXPECT_TRUE(isMissing(d.rows.at(1).at(2)));
    EXPECT_EQ(d.rowNames, QStringList({"x", "y"}));
    EXPECT_EQ(d.rowTags, QList<int>({-1, -1}));
    EXPECT_EQ(d.colTags, QList<int>({-1, -1, -1}));

    // Nothing matched: every data row stays, without values.
    lomMatrix none;
    lomMath::pairDifferences(a, b, none, texts({"k", "m", "n"}), texts({"s", "t", "u"}));
    EXPECT_EQ(none.rowCount(), 2);
    EXPECT_EQ(none.colCount(), 0);
    EXPECT_EQ(none.rowNames, QStringList({"x", "y"}));
}

TEST(RunTests, GroupLabelsFollowTheCaseOption)
{
    const auto fill = [](lomMath &engine) {
        engine.addRow(numbers({1, 2, 5, 7}), 0, QStringLiteral("v"), 1, 0);
        engine.addRow(texts({"Wald", "Wald", "wald", "wald"}), 1, QStringLiteral("Typ"), 8, 0);
    };
    lomMath exact;
    fill(exact);
    QString text;
    ASSERT_TRUE(exact.runTests(testRequest(25, TestT | TestClassic), text));
    ASSERT_EQ(exact.matrix4.rowCount(), 1);
    EXPECT_EQ(exact.matrix4.rowNames.at(0), QStringLiteral("Wald - wald (v)"));
    EXPECT_DOUBLE_EQ(exact.matrix4.rows.at(0).at(1), 1.5);
    EXPECT_DOUBLE_EQ(exact.matrix4.rows.at(0).at(2), 6.0);

    lomMath folded;
    fill(folded);
    CalcRequest request = testRequest(25, TestT | TestClassic);
    request.optionBits = OptionIgnoreCase;
    EXPECT_FALSE(folded.runTests(request, text));
    EXPECT_EQ(text, QStringLiteral("Weniger als 2 Stichproben.\nIch kann diesen Test nicht rechnen."));
}
