// Correlations, covariances and negative distances of two value lists.
#include <cmath>

#include <gtest/gtest.h>

#include "missingvalues.h"
#include "pairstats.h"

namespace {

double pair(int kind, QList<double> x, QList<double> y)
{
    return pairStatistic(kind, x, y);
}

}   // namespace

TEST(PairStatistic, EveryKindOnALinearPair)
{
    // clang-format off
    struct Case { int kind; double expected; };
    const Case cases[] = {{PairPearson, 1},         {PairSpearman, 1},   {PairRSquared, 1},
                          {PairCovariance, 2},      {PairCrossProducts, 4},
                          {PairCosine, 1},          {PairEuclidean, -std::sqrt(14.0)},
                          {PairManhattan, -6},      {PairMeanAbsDiff, -2},
                          {PairTrimmedAbsDiff, -2}, {0x7, 1}};
    // clang-format on
    for (const Case &c : cases)
        EXPECT_NEAR(pair(c.kind, {1, 2, 3}, {2, 4, 6}), c.expected, 1e-12) << std::hex << c.kind;
}

TEST(PairStatistic, AgreesWithR)
{
    // R: cor(a, b), cor(a, b, method = "spearman"), cov(a, b),
    // sum((a - mean(a)) * (b - mean(b))), sqrt(sum((a - b)^2)), sum(abs(a - b)),
    // mean(abs(a - b)), sum(a * b) / sqrt(sum(a^2) * sum(b^2)). The correlations and the
    // cosine have no units: R gives the same for a * 1e-4 and b * 1e-4, a * 1e6 and b * 1e6;
    // its own sums fail at 1e-300 and 1e300 (NaN), where r is the same all the same.
    const struct {
        int kind;
        double r;
        bool withoutUnits;
    } cases[] = {{PairPearson, 0.968900851733397, true},
                 {PairRSquared, 0.968900851733397 * 0.968900851733397, true},
                 {PairSpearman, 0.942857142857143, true},
                 {PairCovariance, 3.26733333333333, false},
                 {PairCrossProducts, 16.3366666666667, false},
                 {PairEuclidean, -2.08566536146142, false},
                 {PairManhattan, -4.5, false},
                 {PairMeanAbsDiff, -0.75, false},
                 {PairCosine, 0.976136497603119, true}};
    const QList<double> a{2.5, 3.1, 4.7, 1.2, 5.8, 3.3};
    const QList<double> b{1.1, 2.9, 4.0, 0.5, 6.2, 2.2};
    for (double unit : {1.0, 1e-4, 1e6, 1e-300, 1e300}) {
        QList<double> x = a;
        QList<double> y = b;
        for (double &v : x)
            v *= unit;
        for (double &v : y)
            v *= unit;
        for (const auto &c : cases) {
            if (unit == 1.0 || c.withoutUnits) {
                EXPECT_NEAR(pair(c.kind, x, y), c.r, 1e-12) << std::hex << c.kind << " " << unit;
            }
        }
    }
}

TEST(PairStatistic, SmallValuesHaveTheirCorrelation)
{
    // Small values as a cover in parts of one: x = c(0.001, 0.002, 0.004),
    // y = c(0.003, 0.001, 0.005); R: cor(x, y), cor(x, y, method = "spearman"),
    // sum(x * y) / sqrt(sum(x^2) * sum(y^2)).
    const QList<double> x{0.001, 0.002, 0.004};
    const QList<double> y{0.003, 0.001, 0.005};
    EXPECT_NEAR(pair(PairPearson, x, y), 0.654653670707977, 1e-12);
    EXPECT_NEAR(pair(PairSpearman, x, y), 0.5, 1e-12);
    EXPECT_NEAR(pair(PairCosine, x, y), 0.922138891954147, 1e-12);
}

TEST(PairStatistic, NoSpreadAndUnequalLengthsGiveZero)
{
    for (int kind : {int(PairPearson), int(PairSpearman), int(PairRSquared), 0x7})
        EXPECT_EQ(pair(kind, {1, 2, 3}, {5, 5, 5}), 0) << std::hex << kind;
    EXPECT_EQ(pair(PairCosine, {0, 0}, {1, 2}), 0);
    for (int kind : {PairPearson, PairCovariance, PairEuclidean, PairTrimmedAbsDiff, PairCosine}) {
        EXPECT_EQ(pair(kind, {1, 2, 3}, {1, 2}), 0) << std::hex << kind;
        EXPECT_EQ(pair(kind, {}, {}), 0) << std::hex << kind;
    }
    EXPECT_EQ(pair(PairCovariance, {4}, {9}), MissingValue);
}

TEST(PairStatistic, RankCorrelationReplacesBothListsByTheirRanks)
{
    QList<double> x{10, 20, 20, 40};
    QList<double> y{1, 2, 3, 4};
    const double r = pairStatistic(PairSpearman, x, y);
    EXPECT_EQ(x, (QList<double>{1, 2.5, 2.5, 4}));
    EXPECT_EQ(y, (QList<double>{1, 2, 3, 4}));
    // R: cor(c(10, 20, 20, 40), 1:4, method = "spearman").
    EXPECT_NEAR(r, 0.948683298050514, 1e-12);
    QList<double> u{10, 20};
    QList<double> v{1, 2};
    pairStatistic(PairPearson, u, v);
    EXPECT_EQ(u, (QList<double>{10, 20}));   // other kinds only read
}

TEST(PairStatistic, TrimmedAbsoluteDifferenceDropsTheExtremes)
{
    // Ten differences 1 .. 9 and 100: trimming drops 1 and 100, the mean of 2 .. 9 is 5.5.
    QList<double> x(10, 0.0);
    QList<double> y{100, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_DOUBLE_EQ(pairStatistic(PairTrimmedAbsDiff, x, y), -5.5);
    EXPECT_DOUBLE_EQ(pairStatistic(PairMeanAbsDiff, x, y), -14.5);
}

TEST(PairStatistic, ConstantListsOfAnySizeGiveZero)
{
    const QList<double> spread{1, 2, 3, 4, 5, 6, 7};
    // Constant lists whose mean has rounding (0.1, 0.7) or whose squares underflow.
    for (double value : {5.0, 0.1, 0.7, 1e-300, 1e300, -3e-7, 0.0}) {
        const QList<double> constant(spread.size(), value);
        for (int kind : {int(PairPearson), int(PairSpearman), int(PairRSquared), 0x7}) {
            EXPECT_EQ(pair(kind, constant, spread), 0) << std::hex << kind << " " << value;
            EXPECT_EQ(pair(kind, spread, constant), 0) << std::hex << kind << " " << value;
        }
    }
    // The cosine has no direction only for zeros; a constant list has one.
    EXPECT_EQ(pair(PairCosine, QList<double>(3, 0.0), {1, 2, 3}), 0);
    EXPECT_NEAR(pair(PairCosine, {1e-300, 1e-300}, {3, 4}), 7 / std::sqrt(50.0), 1e-12);
}
