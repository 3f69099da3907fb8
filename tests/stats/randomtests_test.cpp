// Rank statistics, sign-flip and permutation tests: exact statistics and p-values near the exact shares.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "fixturetable.h"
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
        {"only 0 counts half to each side, however small the others", {5e-11, -2}, 2.0},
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

// The randomised tests against the permutation p-values of R, within five standard errors of a
// share of 4000 draws: exact shares counted over every split (combn) or every sign pattern
// (expand.grid), or R's own share of 200000 random splits where there are too many.
// In R: rankDist <- function(a, b) sum(rank(c(a, b))[seq_along(a)]) - length(a) *
// (length(a) + length(b) + 1) / 2, the statistic taken in absolute value; a split counts when
// its statistic is at least the observed one.
TEST(RandomisedTests, SharesAgreeWithThePermutationPOfR)
{
    // data(dune.env): A1 of the relevés managed BF, HF, SF and NM.
    const QList<double> bf{3.5, 3.3, 3.5};
    const QList<double> hf{6.3, 4.3, 2.8, 4.2, 3.7};
    const QList<double> sf{2.8, 4.3, 4.2, 5.8, 6.0, 5.7};
    const QList<double> nm{9.3, 11.5, 4.0, 4.6, 3.7, 3.5};
    // data(mite.env): SubsDens on Blanket (44 relevés) and Hummock (26).
    const FixtureTable mite = readFixtureTable(QStringLiteral("mite_env.txt"));
    QList<double> blanket;
    QList<double> hummock;
    for (qsizetype t = 0; t < mite.columns.at(0).size(); ++t)
        (mite.column(QStringLiteral("Topo")).at(t) == QStringLiteral("Blanket") ? blanket : hummock)
            .append(mite.column(QStringLiteral("SubsDens")).at(t).toDouble());
    ASSERT_EQ(blanket.size(), 44);
    // data(sleep): extra of drug 2 less extra of drug 1, per patient.
    const QList<double> sleep{1.2, 2.4, 1.3, 1.3, 0.0, 1.0, 1.8, 0.8, 4.6, 1.4};

    const struct {
        const char *call;
        char kind;
        QList<double> a;
        QList<double> b;   // empty: the sign flips of a
        double p;
    } cases[] = {
        {"exact over combn(8, 3) of mean(a) - mean(b)", 't', bf, hf, 0.357142857142857},
        {"exact over combn(8, 3) of rankDist(a, b)", 'r', bf, hf, 0.214285714285714},
        {"exact over combn(12, 6) of mean(a) - mean(b)", 't', sf, nm, 0.432900432900433},
        {"set.seed(1); 200000 splits of mean(a) - mean(b)", 't', blanket, hummock, 0.045015},
        // wilcox.test(a, b) gives 0.0563 by its normal approximation.
        {"set.seed(1); 200000 splits of rankDist(a, b)", 'r', blanket, hummock, 0.05543},
        {"exact over the 2^10 sign patterns of mean(x)", 't', sleep, {}, 0.00390625},
        // The signed-rank statistic max(W+, W-), the zero counting half to each side.
        {"exact over the 2^10 sign patterns of max(W+, W-)", 'r', sleep, {}, 0.00390625},
    };
    const int rounds = 4000;
    for (const auto &c : cases) {
        const double p = c.b.isEmpty() ? lomMath::signFlipTest(QLatin1Char(c.kind), c.a, rounds)
                                       : lomMath::permutationTest(QLatin1Char(c.kind), c.a, c.b, rounds);
        EXPECT_NEAR(p, c.p, 5 * std::sqrt(c.p * (1 - c.p) / rounds)) << c.call;
    }
}

// Means that are 0 or equal but whose sums round differently: mean(0.3, 0.2, 0.1) -
// mean(0.1, 0.2, 0.3) comes out as 5.6e-17, the mean of 0.3, -0.1, -0.2, 0.3, -0.1, -0.2 as
// 1.4e-17, while some splits and sign patterns, equal to them mathematically, come out as
// exactly 0. Every arrangement is as extreme as an observed statistic of 0: p = 1. R (whose
// mean leaves no rounding here): pooled <- c(0.3, 0.2, 0.1, 0.1, 0.2, 0.3);
// d <- combn(6, 3, function(i) mean(pooled[i]) - mean(pooled[-i])); mean(abs(d) >= 0) is 1.
TEST(RandomisedTests, AStatisticOfRoundingOnlyIsReachedByEveryArrangement)
{
    EXPECT_DOUBLE_EQ(lomMath::permutationTest(QLatin1Char('t'), {0.3, 0.2, 0.1}, {0.1, 0.2, 0.3}, 500),
                     1.0);
    EXPECT_DOUBLE_EQ(lomMath::signFlipTest(QLatin1Char('t'), {0.3, -0.1, -0.2, 0.3, -0.1, -0.2}, 2000),
                     1.0);
}

// The sign flips of a sample in small or large units give the shares of the same sample in
// units of 1: only a 0 is a tie. s <- c(0.3, 0.7, -0.2, 0.9, 0.4, -0.1, 0.6, 0.5); R 4, for
// u in 1e-12, 1, 1e12: wilcox.test(s * u)$p.value (exact, which the sign flips of max(W+, W-)
// estimate) and binom.test(sum(s * u > 0), sum(s * u != 0))$p.value, the same at every u.
TEST(SignFlipTest, SharesAreTheSameAtEveryUnit)
{
    const QList<double> s{0.3, 0.7, -0.2, 0.9, 0.4, -0.1, 0.6, 0.5};
    const struct {
        char kind;
        double p;
    } cases[] = {{'r', 0.0390625}, {'s', 0.2890625}};
    const int rounds = 4000;
    for (double unit : {1e-12, 1.0, 1e12}) {
        QList<double> x = s;
        for (double &v : x)
            v *= unit;
        for (const auto &c : cases) {
            const double p = lomMath::signFlipTest(QLatin1Char(c.kind), x, rounds);
            EXPECT_NEAR(p, c.p, 5 * std::sqrt(c.p * (1 - c.p) / rounds)) << c.kind << " " << unit;
        }
    }
}
