// The test command: headers, one-sample, two-group and paired designs, reference p-values, refusals.
#include <cmath>

#include <gtest/gtest.h>

#include "calcrequest.h"
#include "hypotests.h"
#include "lommath.h"
#include "ranktests.h"
#include "scriptedseam.h"

namespace {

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
    request.category = CategoryTests;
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
        {OperationOneSampleTests, TestRank | TestClassic | TestRandomised,
         "Variable\tRangsummen-Test\tRangsummen-Test randomisiert\tMittelwert\t"
         "Standardabweichung\tStandardfehler\tAnzahl Werte"},
        {OperationTwoSampleTests, TestSign | TestT | TestRandomised,
         "Variable\tt-Test randomisiert\tVorzeichen-Test randomisiert\tMittelwert 1\t"
         "Mittelwert 2\tStandardabweichung 1\tStandardabweichung 2\tStandardfehler 1\t"
         "Standardfehler 2\tAnzahl 1\tAnzahl 2"},
        {OperationPairedTests, TestSign | TestClassic,
         "Variable\tVorzeichen-Test\tDifferenz 2 - 1\tStandardabw. der Differenz\t"
         "Standardfehler der Diff.\tAnzahl Werte"},
        // A test without a form, or a form without a test, gives no column.
        {OperationOneSampleTests, TestRank | TestT,
         "Variable\tMittelwert\tStandardabweichung\tStandardfehler\tAnzahl Werte"},
        {OperationPairedTests, TestClassic,
         "Variable\tDifferenz 2 - 1\tStandardabw. der Differenz\tStandardfehler der Diff.\tAnzahl Werte"},
        {OperationPcaData, TestT | TestClassic, "Variable\tt-Test"},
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

// The rank tests through the test command, against R 4.2's wilcox.test (exact or not as R
// chooses: exact below 50 values without ties or zeros). Small groups, p-values far below
// 0.0002 and p-values above 0.5 all come out as R gives them.
TEST(RunTests, RankTestsAgreeWithWilcoxTest)
{
    const QList<double> n60{
        -0.326454, 0.483643, -0.535629, 1.895281, 0.629508, -0.520468, 0.787429, 1.038325,
        0.875781, -0.005388, 1.811781, 0.689843, -0.321241, -1.9147, 1.424931, 0.255066,
        0.28381, 1.243836, 1.121221, 0.893901, 1.218977, 1.082136, 0.374565, -1.689352,
        0.919826, 0.243871, 0.144204, -1.170752, -0.17815, 0.717942, 1.65868, 0.197212,
        0.687672, 0.246195, -1.07706, -0.114995, -0.09429, 0.240687, 1.400025, 1.063176,
        0.135476, 0.046638, 0.996963, 0.856663, -0.388756, -0.407495, 0.664582, 1.068533,
        0.187654, 1.181108, 0.698106, -0.312026, 0.64112, -0.829363, 1.733024, 2.2804,
        -0.067221, -0.744135, 0.86972, 0.164945};
    const struct {
        const char *call;
        QList<double> x;
        double p;
    } oneSample[] = {
        {"wilcox.test(c(1.2, 2.5, -0.3, 3.1, 0.8, 1.9, -1.1, 2.2))",
         {1.2, 2.5, -0.3, 3.1, 0.8, 1.9, -1.1, 2.2},
         0.0546875},
        {"wilcox.test(c(1.5, 2.3, 0.7, 3.1))", {1.5, 2.3, 0.7, 3.1}, 0.125},
        {"wilcox.test(c(-1.5, 1.4, -0.2, 0.3))", {-1.5, 1.4, -0.2, 0.3}, 1.0},
        {"wilcox.test(c(0, 1.2, 2.5, -0.3, 3.1, 0, 1.9))",
         {0, 1.2, 2.5, -0.3, 3.1, 0, 1.9},
         0.105645429201877},
        {"wilcox.test(c(1, 2, 2, -1, 3, 3, 3, -2, 4))", {1, 2, 2, -1, 3, 3, 3, -2, 4}, 0.0487961263920496},
        {"set.seed(1); wilcox.test(round(rnorm(60, 0.3), 6))", n60, 0.000518532080378645},
    };
    for (const auto &c : oneSample) {
        lomMath engine;
        engine.addRow(numbers(c.x), 0, QStringLiteral("x"), 1, 0);
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(24, TestRank | TestClassic), text));
        EXPECT_NEAR(engine.matrix4.rows.at(0).at(0), c.p, 1e-9) << c.call;
    }
}

// The rank test of two groups, as the one of one sample above.
TEST(RunTests, TwoGroupRankTestsAgreeWithWilcoxTest)
{
    QList<double> ranks49;
    QList<double> shifted49;
    for (int i = 1; i <= 49; ++i) {
        ranks49.append(i);
        shifted49.append(i + 0.5);
    }
    const QList<double> a55{
        0.184882, 0.702374, 0.573326, 0.168052, 0.943839, 0.943475, 0.129159, 0.833449,
        0.468019, 0.549984, 0.552674, 0.238895, 0.760513, 0.18082, 0.405282, 0.853548,
        0.976398, 0.225825, 0.444809, 0.074979, 0.661899, 0.38755, 0.836889, 0.150501,
        0.347272, 0.488773, 0.149247, 0.357063, 0.962644, 0.132372, 0.010415, 0.164642,
        0.810192, 0.868861, 0.514282, 0.627196, 0.844429, 0.284871, 0.667226, 0.15047,
        0.981728, 0.297011, 0.115084, 0.163201, 0.944042, 0.794864, 0.974688, 0.349088,
        0.50197, 0.810397, 0.007109, 0.014694, 0.683403, 0.92972, 0.275401};
    const QList<double> b40{
        0.96186, 0.935879, 1.138902, 0.763953, 0.860186, 0.920028, 1.036984, 0.775122,
        0.4103, 1.009073, 0.587488, 0.538145, 0.611501, 0.368675, 0.215936, 0.425701,
        0.460381, 0.192176, 0.334673, 0.333373, 0.905462, 0.43806, 1.017845, 0.552643,
        0.722685, 0.500643, 0.821999, 0.17505, 0.551101, 0.349977, 1.006525, 1.121515,
        0.473722, 0.883191, 0.490068, 1.126755, 0.547016, 0.529999, 0.710388, 0.613808};
    const struct {
        const char *call;
        QList<double> a;
        QList<double> b;
        double p;
    } twoSample[] = {
        {"wilcox.test(c(4.1, 5.3, 3.8, 6.0, 5.5, 4.7), c(6.2, 7.1, 5.9, 6.8, 7.4, 6.5, 8.0))",
         {4.1, 5.3, 3.8, 6.0, 5.5, 4.7},
         {6.2, 7.1, 5.9, 6.8, 7.4, 6.5, 8.0},
         0.00233100233100233},
        {"wilcox.test(c(2.1, 3.4, 1.7), c(4.2, 5.0, 3.9, 6.1, 4.8, 5.5))", {2.1, 3.4, 1.7}, {4.2, 5.0, 3.9, 6.1, 4.8, 5.5}, 0.0238095238095238},
        {"wilcox.test(c(2.1, 4.4, 5.7), c(4.2, 5.0, 3.9, 6.1, 4.8, 5.5))", {2.1, 4.4, 5.7}, {4.2, 5.0, 3.9, 6.1, 4.8, 5.5}, 0.714285714285714},
        {"wilcox.test(1:10 + 0.5, 11:20 + 0.25)",
         {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5},
         {11.25, 12.25, 13.25, 14.25, 15.25, 16.25, 17.25, 18.25, 19.25, 20.25},
         1.0825088224469e-05},
        {"wilcox.test(c(1, 1, 2, 2, 3), c(1, 2, 2, 3, 3, 3))", {1, 1, 2, 2, 3}, {1, 2, 2, 3, 3, 3}, 0.333470338261887},
        {"wilcox.test(1:49, 1:49 + 0.5)", ranks49, shifted49, 0.865210357152815},
        {"set.seed(2); a <- round(runif(55), 6); b <- round(runif(40) + 0.15, 6); "
         "wilcox.test(a, b)",
         a55, b40, 0.0130025405838708},
    };
    for (const auto &c : twoSample) {
        lomMath engine;
        fillTwoGroups(engine, c.a, c.b);
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(25, TestRank | TestClassic), text));
        EXPECT_NEAR(engine.matrix4.rows.at(0).at(0), c.p, 1e-9) << c.call;
    }
}

// Where R has no p-value (NaN) there is none: a sample of zeros only, groups of one value.
TEST(RankTests, NoPValueWithoutSpread)
{
    EXPECT_TRUE(isMissing(signedRankTestP({0, 0, 0})));        // wilcox.test(c(0, 0, 0)): NaN
    EXPECT_TRUE(isMissing(rankSumTestP({2, 2, 2}, {2, 2})));   // wilcox.test(c(2, 2, 2), c(2, 2)): NaN
    EXPECT_TRUE(isMissing(rankSumTestP({}, {1, 2})));
    EXPECT_DOUBLE_EQ(signedRankTestP({-2, 2}), 1.0);   // wilcox.test(c(-2, 2)): 1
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

TEST(RunTests, FewerThanTwoValuesGiveNoTOrSignTest)
{
    // The library answers a single value with p = 0; no t or sign test can be made of it. The
    // rank tests have their exact distribution: wilcox.test(3) gives 1, and every sign flip of
    // a single value ties with it.
    const std::uint32_t all = TestRank | TestT | TestSign | TestClassic | TestRandomised;
    lomMath engine;
    engine.addRow(texts({"3", "NA"}), 0, QStringLiteral("eins"), 1, 0);
    engine.addRow(texts({"NA", "NA"}), 1, QStringLiteral("keins"), 1, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(24, all), text));
    ASSERT_EQ(engine.matrix4.rowCount(), 2);
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(0).at(0), 1.0);
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(0).at(1), 1.0);
    for (int c = 2; c < 6; ++c)
        EXPECT_TRUE(isMissing(engine.matrix4.rows.at(0).at(c))) << c;
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(isMissing(engine.matrix4.rows.at(1).at(c))) << c;
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(0).at(6), 3.0);
    EXPECT_TRUE(std::isnan(engine.matrix4.rows.at(0).at(7)));
    EXPECT_TRUE(std::isnan(engine.matrix4.rows.at(0).at(8)));
    EXPECT_TRUE(isMissing(engine.matrix4.rows.at(1).at(6)));
    EXPECT_DOUBLE_EQ(engine.matrix4.rows.at(1).at(9), 0.0);

    // Two groups, one of them holding a single value: only the rank tests.
    lomMath groups;
    fillTwoGroups(groups, {1.0, 2.0, 3.0}, {5.0});
    ASSERT_TRUE(groups.runTests(testRequest(25, all), text));
    EXPECT_NEAR(groups.matrix4.rows.at(0).at(0), 0.5, 1e-12);   // wilcox.test(c(1, 2, 3), 5)
    EXPECT_FALSE(isMissing(groups.matrix4.rows.at(0).at(1)));
    for (int c = 2; c < 6; ++c)
        EXPECT_TRUE(isMissing(groups.matrix4.rows.at(0).at(c))) << c;
}

// A group of one relevé has the exact p of wilcox.test, in the classic test and, within the
// Monte-Carlo error of 4000 permutations, in the randomised one (the rank of the single value
// among n + 1 decides: a share of 2k / (n + 1) of the splits is as extreme).
TEST(RunTests, GroupOfOneReleveHasTheRankTestsOfWilcoxTest)
{
    const struct {
        const char *call;
        QList<double> a;
        QList<double> b;
        double p;
        double permuted;   // the exact share of the permutations
    } cases[] = {
        {"wilcox.test(1, c(2, 3))", {1}, {2, 3}, 2.0 / 3, 2.0 / 3},
        {"wilcox.test(3, c(1, 2))", {3}, {1, 2}, 2.0 / 3, 2.0 / 3},
        {"wilcox.test(2, c(1, 3))", {2}, {1, 3}, 1.0, 1.0},
        {"wilcox.test(5, c(1, 2, 3, 4))", {5}, {1, 2, 3, 4}, 0.4, 0.4},
        {"wilcox.test(1, c(2, 3, 4, 5, 6))", {1}, {2, 3, 4, 5, 6}, 1.0 / 3, 1.0 / 3},
        {"wilcox.test(1, 2)", {1}, {2}, 1.0, 1.0},
        {"wilcox.test(c(1, 2, 3), 10)", {1, 2, 3}, {10}, 0.5, 0.5},
        {"wilcox.test(4, c(1, 2, 3, 4.5, 5))", {4}, {1, 2, 3, 4.5, 5}, 1.0, 1.0},
        // A tie with the single value: R takes the normal approximation; of the 21 places of
        // the single value, 15 are as far from the mean rank 11 as its rank 7.5.
        {"wilcox.test(7, 1:20)", {7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0.620180443849137, 15.0 / 21},
    };
    CalcRequest request = testRequest(25, TestRank | TestClassic | TestRandomised);
    request.randomRounds = 4000;
    for (const auto &c : cases) {
        lomMath engine;
        fillTwoGroups(engine, c.a, c.b);
        QString text;
        ASSERT_TRUE(engine.runTests(request, text));
        const QList<double> &row = engine.matrix4.rows.at(0);
        EXPECT_NEAR(row.at(0), c.p, 1e-9) << c.call;
        // Five standard errors of a share of 4000 draws.
        EXPECT_NEAR(row.at(1), c.permuted,
                    5 * std::sqrt(c.permuted * (1 - c.permuted) / 4000) + 1e-12)
            << c.call;
    }

    // One value in the one-sample and paired designs: wilcox.test(-3) gives 1.
    lomMath one;
    one.addRow(texts({"-3"}), 0, QStringLiteral("x"), 1, 0);
    QString text;
    ASSERT_TRUE(one.runTests(testRequest(24, TestRank | TestClassic), text));
    EXPECT_DOUBLE_EQ(one.matrix4.rows.at(0).at(0), 1.0);
}

// Where the standard error vanishes beside the means, R's t.test stops ("data are essentially
// constant") or gives NaN (every value 0): the classic t test is missing there, the row is named
// for the notice, and the other columns stay. Spread in one group, or a tiny one, is a test.
TEST(RunTests, ConstantValuesLeaveTheTTestUndefined)
{
    const std::uint32_t tests = TestT | TestSign | TestClassic;
    const double ulp = std::nextafter(1.0, 2.0) - 1.0;
    const struct {
        const char *name;
        int operation;
        QList<double> a, b;   // the one sample, or the two groups; paired: before, after
        double p;             // R's p, or MissingValue where R refuses
    } cases[] = {
        // t.test(c(5, 5, 5)): essentially constant
        {"one sample constant", 24, {5, 5, 5}, {}, MissingValue},
        // t.test(c(0, 0, 0)): p-value NA
        {"one sample of zeros", 24, {0, 0, 0}, {}, MissingValue},
        // t.test(c(1, 1, 1 + 4e-16)): essentially constant
        {"one sample within rounding", 24, {1, 1, 1 + ulp}, {}, MissingValue},
        // t.test(c(5, 5, 5.001))$p.value
        {"one sample with a small spread", 24, {5, 5, 5.001}, {}, 4.44385188148708e-09},
        // t.test(c(1, 1, 1), c(2, 2, 2)) and t.test(c(2, 2, 2), c(2, 2, 2)): essentially constant
        {"two constant groups apart", 25, {1, 1, 1}, {2, 2, 2}, MissingValue},
        {"two equal constant groups", 25, {2, 2, 2}, {2, 2, 2}, MissingValue},
        // t.test(c(1, 1, 1), c(2, 3, 4))$p.value
        {"one constant group", 25, {1, 1, 1}, {2, 3, 4}, 0.0741799002274485},
        // t.test(c(4, 5, 6), c(3, 4, 5), paired = TRUE): essentially constant
        {"paired with constant differences", 26, {3, 4, 5}, {4, 5, 6}, MissingValue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lomMath engine;
        if (c.operation == 24) {
            engine.addRow(numbers(c.a), 0, QStringLiteral("x"), 1, 0);
        } else if (c.operation == 25) {
            fillTwoGroups(engine, c.a, c.b);
        } else {
            engine.addRow(numbers(c.a + c.b), 0, QStringLiteral("h"), 1, 0);
            engine.addRow(texts({"1", "1", "1", "2", "2", "2"}), 1, QStringLiteral("Zeit"), 8, 0);
            engine.addRow(texts({"a", "b", "c", "a", "b", "c"}), 2, QStringLiteral("ID"), 32, 0);
        }
        engine.undefinedTTests = {QStringLiteral("left by an earlier run")};
        QString text;
        ASSERT_TRUE(engine.runTests(testRequest(c.operation, tests), text));
        ASSERT_EQ(engine.matrix4.rowCount(), 1);
        const QList<double> &row = engine.matrix4.rows.at(0);
        const bool undefined = isMissing(c.p);
        if (undefined)
            EXPECT_TRUE(isMissing(row.at(0)));
        else
            EXPECT_NEAR(row.at(0), c.p, 1e-9 * c.p + 1e-12);
        EXPECT_FALSE(isMissing(row.at(1)));   // the sign test is made
        EXPECT_EQ(engine.undefinedTTests,
                  undefined ? QStringList{engine.matrix4.rowNames.at(0)} : QStringList());
    }
    // Only the classic t test: without it nothing is undefined.
    lomMath engine;
    engine.addRow(numbers({5, 5, 5}), 0, QStringLiteral("x"), 1, 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(24, TestT | TestRank | TestRandomised), text));
    EXPECT_TRUE(engine.undefinedTTests.isEmpty());
}

// The notice names the rows whose t test is undefined, the first ten of them.
TEST(RunTests, UndefinedTTestsAreNamedInOneNotice)
{
    EXPECT_EQ(undefinedTTestNotice({QStringLiteral("a - b (Höhe)")}),
              QStringLiteral("Der t-Test ist nicht definiert, da die Werte konstant sind (Standardfehler 0); sein "
                             "p-Wert ist als NA angegeben: a - b (Höhe)"));
    QStringList rows;
    for (int i = 1; i <= 12; ++i)
        rows << QStringLiteral("v%1").arg(i);
    EXPECT_EQ(undefinedTTestNotice(rows),
              QStringLiteral("Der t-Test ist in 12 Zeilen nicht definiert, da die Werte konstant sind "
                             "(Standardfehler 0); seine p-Werte sind als NA angegeben: v1, v2, v3, v4, v5, v6, v7, "
                             "v8, v9, v10 und 2 weitere"));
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

TEST(RunTests, MoreThanTwoGroupsAreCountedAndTestedPairByPairWithoutAsking)
{
    // The caller asks before more than two samples; the engine itself never does.
    ScriptedSeam seam;
    lomMath engine;
    engine.addRow(numbers({1, 2, 3, 4, 5, 6}), 0, QStringLiteral("v"), 1, 0);
    engine.addRow(texts({"c", "a", "b", "a", "b", "c"}), 1, QStringLiteral("Zustand"), 8, 0);
    EXPECT_EQ(engine.testSampleCount(testRequest(25, TestT | TestClassic)), 3);
    EXPECT_EQ(engine.testSampleCount(testRequest(24, TestT | TestClassic)), 0);
    // Paired tests without identifiers are refused before any samples count.
    EXPECT_EQ(engine.testSampleCount(testRequest(26, TestT | TestClassic)), 0);
    QString text;
    ASSERT_TRUE(engine.runTests(testRequest(25, TestT | TestClassic), text));
    EXPECT_EQ(engine.matrix4.rowNames, QStringList({"a - b (v)", "a - c (v)", "b - c (v)"}));
    EXPECT_TRUE(seam.shown.isEmpty());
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
