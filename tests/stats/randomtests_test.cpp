// Rank statistics, sign-flip and permutation tests: exact statistics and p-values near the exact shares.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "lommath.h"

namespace {

struct RankCase {
    const char *what;
    QList<double> sample;
    double expected;
};

struct RankSumCase {
    const char *what;
    QList<double> a;
    QList<double> b;
    double expected;
};

}   // namespace

TEST(SignedRankStatistic, SumsTheRanksOfTheLargerSide)
{
    const RankCase cases[] = {
        {"worked example", {1, -2, 3}, 4.0},
        {"zero splits its rank", {0, 1}, 2.5},
        {"tied magnitudes share their mean rank", {1, -1, 2}, 4.5},
        {"a value up to 1e-10 counts half to each side", {5e-11, -2}, 2.5},
        {"all negative", {-1, -2, -3}, 6.0},
        {"empty sample", {}, 0.0},
    };
    for (const RankCase &c : cases)
        EXPECT_DOUBLE_EQ(lomMath::signedRankStatistic(c.sample), c.expected) << c.what;
}

TEST(RankSumStatistic, DistanceOfTheFirstRankSumFromItsExpectation)
{
    const RankSumCase cases[] = {
        // R1 = 3, expected 2 * 6 / 2 = 6.
        {"first group lowest", {1, 2}, {3, 4, 5}, 3.0},
        // A small group of the highest values: R1 = 19, expected 11. The larger rank sum
        // (R2 = 36) belongs to the other group, which max(R1, R2) would have taken.
        {"small group highest", {9, 10}, {1, 2, 3, 4, 5, 6, 7, 8}, 8.0},
        {"ties share ranks", {1, 2}, {2, 3}, 1.5},
        {"interleaved groups sit at the expectation", {1, 4}, {2, 3}, 0.0},
        {"one empty group", {}, {1, 2}, 0.0},
        {"both empty", {}, {}, 0.0},
    };
    for (const RankSumCase &c : cases)
        EXPECT_DOUBLE_EQ(lomMath::rankSumStatistic(c.a, c.b), c.expected) << c.what;
}

TEST(SignFlipTest, SharesComeCloseToTheExactOnes)
{
    // For 1, 2, 3, 4 only the two arrangements with all signs alike reach the observed
    // statistic, whichever kind: exactly 2 / 16.
    for (QChar kind : {QLatin1Char('r'), QLatin1Char('t'), QLatin1Char('s')}) {
        const double p = lomMath::signFlipTest(kind, {1, 2, 3, 4}, 4000);
        EXPECT_NEAR(p, 0.125, 0.03) << kind.toLatin1();
    }
    // Symmetric around 0: every arrangement reaches a statistic of 0.
    EXPECT_DOUBLE_EQ(lomMath::signFlipTest(QLatin1Char('t'), {-1, 1}, 200), 1.0);
}

TEST(SignFlipTest, DegenerateSamplesTieWithEveryFlip)
{
    for (QChar kind : {QLatin1Char('r'), QLatin1Char('t'), QLatin1Char('s')}) {
        EXPECT_DOUBLE_EQ(lomMath::signFlipTest(kind, {0, 0, 0}, 50), 1.0) << kind.toLatin1();
        EXPECT_DOUBLE_EQ(lomMath::signFlipTest(kind, {}, 50), 1.0) << kind.toLatin1();
    }
}

TEST(RandomisedTests, CountGivesTheGridOfSharesAndNoneWithoutRounds)
{
    const double p = lomMath::signFlipTest(QLatin1Char('t'), {0.3, 1.2, -0.4, 2.0, 0.9}, 100);
    EXPECT_NEAR(p * 100, std::round(p * 100), 1e-9);
    const double q = lomMath::permutationTest(QLatin1Char('r'), {1, 5, 2}, {3, 4, 6, 7}, 100);
    EXPECT_NEAR(q * 100, std::round(q * 100), 1e-9);
    // No randomisation gives no share rather than a p-value of 0.
    EXPECT_TRUE(std::isnan(lomMath::signFlipTest(QLatin1Char('t'), {1, 2}, 0)));
    EXPECT_TRUE(std::isnan(lomMath::permutationTest(QLatin1Char('t'), {1}, {2}, -3)));
}

TEST(PermutationTest, SharesComeCloseToTheExactOnes)
{
    // a = 1, 2, 3 against b = 4, 5, 6: of the 20 splits, the observed one and its mirror
    // are the only ones as extreme, for rank sums and mean differences alike: 0.1.
    for (QChar kind : {QLatin1Char('r'), QLatin1Char('t')}) {
        const double p = lomMath::permutationTest(kind, {1, 2, 3}, {4, 5, 6}, 4000);
        EXPECT_NEAR(p, 0.1, 0.03) << kind.toLatin1();
    }
}

TEST(PermutationTest, RankTestIsTwoSidedForUnequalGroups)
{
    // Two highest values against eight lower ones: exactly 2 of the 45 splits are as
    // extreme (p = 0.044). A statistic of max(R1, R2) would give p = 1 here.
    const double p = lomMath::permutationTest(QLatin1Char('r'), {9, 10},
                                              {1, 2, 3, 4, 5, 6, 7, 8}, 4000);
    EXPECT_NEAR(p, 2.0 / 45.0, 0.02);
}

TEST(PermutationTest, SameStartOfTheGeneratorGivesTheSameShare)
{
    const QList<double> a{2.1, 3.5, 1.7, 4.0};
    const QList<double> b{3.0, 4.4, 5.1};
    std::srand(7);
    const double first = lomMath::permutationTest(QLatin1Char('t'), a, b, 300);
    std::srand(7);
    const double second = lomMath::permutationTest(QLatin1Char('t'), a, b, 300);
    EXPECT_DOUBLE_EQ(first, second);
}
