// Ranks with ties, quantiles, median, MAD and trimming.
#include <cmath>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "missingvalues.h"
#include "ranks.h"

namespace {

ValueIndexMap mapOf(const QList<double> &values)
{
    ValueIndexMap map;
    for (qsizetype i = 0; i < values.size(); ++i)
        map.insert(values[i], int(i));
    return map;
}

void expectNear(const QList<double> &actual, const QList<double> &expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
}

// x of the checks against R and its extension to 20 values.
const QList<double> Twelve{3.1, 7.4, 0.2, 5.5, 9.9, 2.6, 4.4, 8.8, 1.7, 6.3, 12.5, 0.9};
QList<double> twenty()
{
    return Twelve + QList<double>{40, 41, -3, 17, 5.5, 2.2, 9.1, 3.3};
}

}   // namespace

TEST(Ranks, TiesGetTheirMeanRankAndShuffledIndexes)
{
    QList<double> ranks;
    QList<int> indexes;
    rankValues(0, mapOf({5, 3, 5, 1}), ranks, indexes);
    EXPECT_EQ(ranks, (QList<double>{1, 2, 3.5, 3.5}));
    ASSERT_EQ(indexes.size(), 4);
    EXPECT_EQ(indexes.mid(0, 2), (QList<int>{3, 1}));
    EXPECT_TRUE(indexes.mid(2) == (QList<int>{0, 2}) || indexes.mid(2) == (QList<int>{2, 0}));

    // One tie group of g members draws g - 1 numbers from rand(); no ties draw nothing.
    std::srand(11);
    rankValues(0, mapOf({4, 4, 4, 1, 2}), ranks, indexes);
    const int next = std::rand();
    std::srand(11);
    std::rand();
    std::rand();
    EXPECT_EQ(std::rand(), next);
    std::srand(11);
    rankValues(0, mapOf({4, 3, 1}), ranks, indexes);
    const int untouched = std::rand();
    std::srand(11);
    EXPECT_EQ(std::rand(), untouched);
}

TEST(Ranks, ModesTransformAndScaleTheRanks)
{
    const ValueIndexMap map = mapOf({40, 10, 30, 20});
    struct Case {
        int mode;
        QList<double> expected;
    };
    const double s2 = 1 + std::sqrt(2.0) + std::sqrt(3.0) + 2;
    const double s4 = 0.5 + std::sqrt(1 / 3.0) + std::sqrt(0.5) + 1;
    const Case cases[] = {
        {0, {1, 2, 3, 4}},
        {7, {1, 2, 3, 4}},
        {1, {0.1, 0.2, 0.3, 0.4}},
        {2, {1 / s2, std::sqrt(2.0) / s2, std::sqrt(3.0) / s2, 2 / s2}},
        {3, {0.12, 0.16, 0.24, 0.48}},
        {4, {0.5 / s4, std::sqrt(1 / 3.0) / s4, std::sqrt(0.5) / s4, 1 / s4}},
    };
    for (const Case &c : cases) {
        QList<double> ranks;
        QList<int> indexes;
        rankValues(c.mode, map, ranks, indexes);
        SCOPED_TRACE(c.mode);
        expectNear(ranks, c.expected, 1e-12);
        EXPECT_EQ(indexes, (QList<int>{1, 3, 2, 0}));
    }
    QList<double> ranks{9};
    QList<int> indexes{9};
    rankValues(1, ValueIndexMap(), ranks, indexes);
    EXPECT_TRUE(ranks.isEmpty());
    EXPECT_TRUE(indexes.isEmpty());
}

TEST(Quantiles, AgreeWithRType7)
{
    expectNear(listQuantiles(QStringLiteral("0.0,0.25,0.5,0.75,1.0"), {4, 1, 3, 2}),
               {1, 1.75, 2.5, 3.25, 4}, 1e-12);
    // R: quantile(x, c(0, .05, .25, .5, .75, .95, 1), type = 7) and quantile(x, seq(0, 1, .1)).
    expectNear(listQuantiles(QStringLiteral("0.0,0.05,0.25,0.5,0.75,0.95,1.0"), Twelve),
               {0.2, 0.585, 2.375, 4.95, 7.75, 11.07, 12.5}, 1e-12);
    expectNear(listQuantiles(QStringLiteral("0.0,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.0"), Twelve),
               {0.2, 0.98, 1.88, 2.75, 3.62, 4.95, 5.98, 7.07, 8.52, 9.79, 12.5}, 1e-12);
    // Levels come out ascending whatever their order in the text; no number reads 0.
    expectNear(listQuantiles(QStringLiteral("1,x,0.5"), {4, 1, 3, 2}), {1, 2.5, 4}, 1e-12);
}

TEST(Quantiles, FewValuesAndLevelsOutsideTheRange)
{
    const QString seven = QStringLiteral("0.0,0.05,0.25,0.5,0.75,0.95,1.0");
    EXPECT_EQ(listQuantiles(seven, {}), QList<double>(7, MissingValue));
    EXPECT_EQ(listQuantiles(seven, {7}), QList<double>(7, 7.0));
    // Levels beyond 0 and 1 give the extremes instead of reading outside the list.
    EXPECT_EQ(sortedQuantiles({-0.5, 1.5, 0.9999999999999999}, {3, 1, 2}),
              (QList<double>{1, 3, 3}));
    EXPECT_DOUBLE_EQ(listMedian({5, 1, 3}), 3);
    EXPECT_EQ(listMedian({}), MissingValue);
}

// The median is the quantile at 0.5 of the same order, to the bit: ties, signed zeros and
// NaNs (which sort last) included.
TEST(Quantiles, MedianIsTheQuantileAtOneHalf)
{
    const double nan = std::nan("");
    QList<QList<double>> lists{
        {2, 1},
        {1, 1, 1},
        {0.0, -0.0},
        {-0.0, 0.0, 1},
        {3, nan, 1},
        {nan, nan},
        {nan, 2, nan, 1},
        {5, -1e300, 1e300, 7},
        {4, 4, 2, 2},
        {1e308, 1e308, 1},
    };
    std::mt19937 random(5);
    for (int n = 2; n < 40; ++n) {
        QList<double> values;
        for (int i = 0; i < n; ++i)
            values.append(double(int(random() % 7)) - 3 + (random() % 3 == 0 ? 0.5 : 0.0));
        lists.append(values);
    }
    for (const QList<double> &values : lists) {
        const double quantile = sortedQuantiles({0.5}, values).first();
        const double median = listMedian(values);
        if (std::isnan(quantile)) {
            EXPECT_TRUE(std::isnan(median)) << values.size();
        } else {
            EXPECT_EQ(median, quantile) << values.size();
            EXPECT_EQ(std::signbit(median), std::signbit(quantile)) << values.size();
        }
    }
}

TEST(Quantiles, MadAgreesWithR)
{
    EXPECT_DOUBLE_EQ(listMAD({1, 2, 3, 4, 100}), 1);
    EXPECT_EQ(listMAD({}), MissingValue);
    // R: mad(x, constant = 1) of the 12 and the 20 values.
    EXPECT_NEAR(listMAD(Twelve), 2.85, 1e-12);
    EXPECT_NEAR(listMAD(twenty()), 3.45, 1e-12);
}

TEST(Trimming, DropsTheSamePositionsFromValuesAndWeights)
{
    const QList<double> values{5, 9, 1, 7, 3, 8, 2, 10, 4, 6};
    const QList<double> weights{50, 90, 10, 70, 30, 80, 20, 100, 40, 60};
    const QList<QList<double>> trimmed = trimLists(0.1, {values, weights});
    ASSERT_EQ(trimmed.size(), 2);
    EXPECT_EQ(trimmed[0], (QList<double>{5, 9, 7, 3, 8, 2, 4, 6}));
    EXPECT_EQ(trimmed[1], (QList<double>{50, 90, 70, 30, 80, 20, 40, 60}));
    const QList<double> nine = values.mid(0, 9);
    EXPECT_EQ(trimLists(0.1, {nine, {}}), (QList<QList<double>>{nine, {}}));
    // Equal extremes: only as many as the fraction asks for go.
    EXPECT_EQ(trimLists(0.1, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}})[0].size(), 8);
}

TEST(Trimming, TrimmedStatisticsAgreeWithR)
{
    QList<double> eleven;
    for (int i = 1; i <= 10; ++i)
        eleven.append(i);
    eleven.append(1000);
    EXPECT_DOUBLE_EQ(trimmedStatistic(QLatin1Char('m'), 0.1, eleven), 6);
    // R: mean(x, trim = 0.1); for the 20 values t <- sort(y)[3:18] and
    // sd(t), var(t), sd(t) / sqrt(16), sum(t).
    EXPECT_NEAR(trimmedStatistic(QLatin1Char('m'), 0.1, Twelve), 5.06, 1e-12);
    const QList<double> y = twenty();
    // clang-format off
    struct Case { char letter; double r; };
    const Case cases[] = {{'m', 6.2625},           {'s', 4.36743631894044},
                          {'v', 19.0745},          {'S', 1.09185907973511},
                          {'V', 19.0745 / 16},     {'n', 16},
                          {'u', 100.2}};
    // clang-format on
    for (const Case &c : cases)
        EXPECT_NEAR(trimmedStatistic(QLatin1Char(c.letter), 0.1, y), c.r, 1e-10) << c.letter;
    EXPECT_EQ(trimmedStatistic(QLatin1Char('x'), 0.1, y), MissingValue);
}

TEST(Trimming, WeightedColumnAndShortLists)
{
    // Ten values: 1 and 10 go with their weights; the rest keep weights 1 except 2 (weight 3).
    const QList<double> values{10, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    const QList<double> weights{7, 3, 1, 1, 1, 1, 1, 1, 1, 7};
    const double mean = (2 * 3 + 3 + 4 + 5 + 6 + 7 + 8 + 9) / 10.0;
    EXPECT_DOUBLE_EQ(trimmedStatistic(QLatin1Char('m'), 0.1, values, &weights), mean);
    EXPECT_DOUBLE_EQ(trimmedStatistic(QLatin1Char('u'), 0.1, values, &weights), 48);
    EXPECT_DOUBLE_EQ(trimmedStatistic(QLatin1Char('n'), 0.1, values, &weights), 10);
    // With equal weights the weighted spread equals the plain one.
    const QList<double> ones(10, 1.0);
    EXPECT_NEAR(trimmedStatistic(QLatin1Char('v'), 0.1, values, &ones),
                trimmedStatistic(QLatin1Char('v'), 0.1, values), 1e-12);
    // An empty weight list still selects the weighted column and fails its length check.
    const QList<double> none;
    EXPECT_EQ(trimmedStatistic(QLatin1Char('m'), 0.1, values, &none), MissingValue);
    // A single non-zero weight leaves no weighted variance: its variance of the mean stays
    // missing instead of turning into a number after the division by m.
    const QList<double> lone{0, 4, 0};
    EXPECT_EQ(trimmedStatistic(QLatin1Char('V'), 0.1, {1, 2, 3}, &lone), MissingValue);
    EXPECT_EQ(trimmedStatistic(QLatin1Char('v'), 0.1, {1, 2, 3}, &lone), MissingValue);
    // One value: spreads are NaN, variances and standard errors missing.
    const QList<double> one{4};
    const QList<double> oneWeight{1};
    EXPECT_TRUE(std::isnan(trimmedStatistic(QLatin1Char('s'), 0.1, one)));
    EXPECT_TRUE(std::isnan(trimmedStatistic(QLatin1Char('s'), 0.1, one, &oneWeight)));
    for (char letter : {'v', 'S', 'V'}) {
        EXPECT_EQ(trimmedStatistic(QLatin1Char(letter), 0.1, one), MissingValue) << letter;
        EXPECT_EQ(trimmedStatistic(QLatin1Char(letter), 0.1, one, &oneWeight), MissingValue)
            << letter;
    }
}

TEST(Ranks, ListRanksMatchTheMapInOrderAndRandomDraws)
{
    const QList<double> values{3, 1, 3, 2, 3, 1, 5, 3, 2, 0};
    for (int mode : {0, 1, 3}) {
        QList<double> mapRanks, listRanks;
        QList<int> mapIndexes, listIndexes;
        std::srand(5);
        rankValues(mode, mapOf(values), mapRanks, mapIndexes);
        std::srand(5);
        rankList(mode, values, listRanks, listIndexes);
        EXPECT_EQ(listRanks, mapRanks) << mode;
        EXPECT_EQ(listIndexes, mapIndexes) << mode;
    }
}
