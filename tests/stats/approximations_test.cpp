// Normal and F approximations, interval half-widths, the 2x2 table term and random subsets.
#include <cmath>

#include <QBitArray>
#include <gtest/gtest.h>

#include "approximations.h"
#include "lommath.h"

TEST(Approximations, NormalQuantileFormulaAndAgreementWithR)
{
    EXPECT_EQ(approxNormalQuantile(0), 1.79e308);
    EXPECT_EQ(approxNormalQuantile(-0.2), 1.79e308);
    EXPECT_DOUBLE_EQ(approxNormalQuantile(0.5), 0);
    EXPECT_DOUBLE_EQ(approxNormalQuantile(1), 5.5556);
    EXPECT_NEAR(approxNormalQuantile(0.025), 1.9579, 1e-4);
    EXPECT_DOUBLE_EQ(approxNormalQuantile(0.025), approxNormalQuantile(0.975));
    EXPECT_NEAR(approxNormalQuantile(0.05), 1.6375, 1e-4);
    EXPECT_TRUE(std::isnan(approxNormalQuantile(1.5)));
    // R: qnorm(c(0.975, 0.95, 0.995, 0.9)); the approximation stays within 1 %.
    const double levels[] = {0.025, 0.05, 0.005, 0.1};
    const double r[] = {1.95996398454005, 1.64485362695147, 2.57582930354890, 1.28155156554460};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(approxNormalQuantile(levels[i]) / r[i], 1, 0.01) << levels[i];
}

TEST(Approximations, NormalTailIsSymmetricAndCloseToR)
{
    EXPECT_DOUBLE_EQ(approxNormalTail(-3), approxNormalTail(3));
    EXPECT_NEAR(approxNormalTail(0), 0.50135, 1e-5);
    EXPECT_NEAR(approxNormalTail(1.96), 0.02514, 1e-5);
    EXPECT_NEAR(approxNormalTail(1), 0.15814, 1e-5);
    EXPECT_GE(approxNormalTail(40), 0);   // no overflow far out in the tail
    // R: pnorm(c(0, 1, 1.96, 3), lower.tail = FALSE).
    const double z[] = {0, 1, 1.96, 3};
    const double r[] = {0.5, 0.158655253931457, 0.0249978951482204, 0.00134989803163009};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(approxNormalTail(z[i]), r[i], 0.002) << z[i];
}

TEST(Approximations, FTailCloseToR)
{
    EXPECT_NEAR(approxFTail(4, 1, 10), 0.0695, 1e-4);
    EXPECT_NEAR(approxFTail(1, 3, 20), 0.415, 1e-3);
    // R: pf(c(4, 1, 2.5), c(1, 3, 5), c(10, 20, 30), lower.tail = FALSE).
    EXPECT_NEAR(approxFTail(4, 1, 10), 0.0733880347707404, 0.005);
    EXPECT_NEAR(approxFTail(1, 3, 20), 0.41325191406246, 0.005);
    EXPECT_NEAR(approxFTail(2.5, 5, 30), 0.0524441047244502, 0.005);
}

TEST(Approximations, IntervalHalfWidths)
{
    const QList<double> values{1, 2, 3, 4, 5};
    EXPECT_NEAR(dataIntervalHalfWidth(0.05, values), 3.0956, 1e-4);
    EXPECT_NEAR(meanIntervalHalfWidth(0.05, values), 1.3844, 1e-4);
    for (const QList<double> &few : {QList<double>{7}, QList<double>{}}) {
        EXPECT_TRUE(std::isnan(dataIntervalHalfWidth(0.05, few)));
        EXPECT_TRUE(std::isnan(meanIntervalHalfWidth(0.05, few)));
    }
}

TEST(Approximations, HypergeometricTermAgreesWithR)
{
    EXPECT_DOUBLE_EQ(hypergeomProb(0, 0, 0, 0), 1);
    // R: dhyper(a, a + b, c + d, a + c).
    struct Case {
        int a, b, c, d;
        double r;
    };
    const Case cases[] = {{3, 1, 1, 3, 0.228571428571429},
                          {2, 5, 2, 3, 0.424242424242424},
                          {50, 50, 50, 50, 0.112415575704042}};
    for (const Case &c : cases)
        EXPECT_NEAR(hypergeomProb(c.a, c.b, c.c, c.d) / c.r, 1, 1e-12) << c.a << " " << c.b;
    // The table is symmetric in its margins: swapping rows gives the same probability.
    EXPECT_NEAR(hypergeomProb(2, 5, 2, 3), hypergeomProb(2, 3, 2, 5), 1e-14);
    // Large tables: single-precision log-factorials gave 1.000061 for a certain table.
    EXPECT_NEAR(hypergeomProb(0, 0, 0, 20000), 1.0, 1e-12);
    EXPECT_NEAR(hypergeomProb(1, 0, 0, 19999) * 20000, 1.0, 1e-9);   // dhyper(1, 1, 19999, 1)
}

TEST(Approximations, FisherDirectedPBoundsAndDirection)
{
    EXPECT_EQ(fisherDirectedP(0, 0, 0, 0), 1.0);
    EXPECT_TRUE(isMissing(fisherDirectedP(-1, 2, 3, 4)));
    // Every table of one margin is the only one possible.
    EXPECT_EQ(fisherDirectedP(0, 0, 5, 7), 1.0);
    // R: fisher.test(matrix(c(3, 1, 1, 3), 2), alternative = "greater")$p.value 0.242857142857143;
    // the mirrored table is tested to the other side with the same result.
    EXPECT_NEAR(fisherDirectedP(3, 1, 1, 3), 0.242857142857143, 1e-12);
    EXPECT_NEAR(fisherDirectedP(1, 3, 3, 1), 0.242857142857143, 1e-12);
    // Sums never pass 1 where the whole distribution lies in the tail.
    for (int a = 0; a <= 40; ++a)
        EXPECT_LE(fisherDirectedP(a, 40 - a, 40 - a, 19920 + a), 1.0) << a;
}

TEST(Approximations, HypergeometricTableGivesTheSameTerms)
{
    // Inside the table the stored log-factorials; beyond it and for negative counts the
    // direct computation; the values must not differ in any bit.
    const HypergeomTable table(200);
    // clang-format off
    const int cases[][4] = {{0, 0, 0, 0}, {3, 1, 1, 3}, {2, 5, 2, 3}, {50, 50, 50, 50},
                            {1, 60, 39, 100}, {150, 10, 20, 21}, {0, 0, 0, 200}};
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(table.prob(c[0], c[1], c[2], c[3]), hypergeomProb(c[0], c[1], c[2], c[3])) << c[0] << " " << c[1];
    for (const auto &c : cases)
        EXPECT_EQ(table.directedP(c[0], c[1], c[2], c[3]), fisherDirectedP(c[0], c[1], c[2], c[3])) << c[0] << " " << c[1];
    EXPECT_EQ(table.prob(150, 10, 20, 30), hypergeomProb(150, 10, 20, 30));   // 210 items: beyond
    EXPECT_EQ(table.directedP(150, 10, 20, 30), fisherDirectedP(150, 10, 20, 30));
    EXPECT_EQ(HypergeomTable(-5).prob(1, 1, 1, 1), hypergeomProb(1, 1, 1, 1));
}

TEST(Approximations, RandomSubsetSetsExactlyKBits)
{
    QBitArray bits(4, true);
    EXPECT_EQ(lomMath::drawRandomSubset(3, 3, bits), 3);
    EXPECT_EQ(bits, QBitArray(3, true));
    EXPECT_EQ(lomMath::drawRandomSubset(0, 5, bits), 0);
    EXPECT_EQ(bits, QBitArray(5, false));
    EXPECT_EQ(lomMath::drawRandomSubset(-2, 5, bits), 0);
    EXPECT_EQ(lomMath::drawRandomSubset(7, 1000, bits), 7);
    EXPECT_EQ(bits.size(), 1000);
    EXPECT_EQ(bits.count(true), 7);
}

TEST(Approximations, RandomSubsetLargerThanTheSetTakesAll)
{
    QBitArray bits;
    EXPECT_EQ(lomMath::drawRandomSubset(9, 4, bits), 4);
    EXPECT_EQ(bits, QBitArray(4, true));
    EXPECT_EQ(lomMath::drawRandomSubset(3, 0, bits), 0);
    EXPECT_EQ(bits.size(), 0);
}
