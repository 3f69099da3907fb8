// Selectable statistics: evaluation order, missing values, weights and names.
#include <cmath>

#include <gtest/gtest.h>

#include "missingvalues.h"
#include "lommath.h"

namespace {

StatSelection select(quint32 a, quint32 b)
{
    StatSelection s;
    s.statisticBits = a;
    s.statisticBits2 = b;
    return s;
}

double one(quint32 a, quint32 b, const QList<double> &values,
           const QList<double> *weights = nullptr)
{
    const QList<double> result = lomMath::evaluateStatistics(select(a, b), values, weights);
    EXPECT_EQ(result.size(), 1);
    return result.value(0, std::nan(""));
}

const QList<double> Twelve{3.1, 7.4, 0.2, 5.5, 9.9, 2.6, 4.4, 8.8, 1.7, 6.3, 12.5, 0.9};

}   // namespace

TEST(StatSelection, OutputsFollowTheTableOrderAndSkipMissingValues)
{
    // Mean, count, invalid, sum, sum without NA: bits in both words, output in table order.
    const QList<double> result = lomMath::evaluateStatistics(
        select(0x1, 0x1 | 0x10 | 0x1000 | 0x10000), {1, MissingValue, 3});
    EXPECT_EQ(result, (QList<double>{2, 2, 1, MissingValue, 4}));
    // Median (second word) comes before the standard deviation (first word).
    EXPECT_EQ(lomMath::evaluateStatistics(select(0x10, 0x20), {1, 2, 3}), (QList<double>{2, 1}));
    EXPECT_TRUE(lomMath::evaluateStatistics(select(0, 0), {1, 2}).isEmpty());
}

TEST(StatSelection, PlainStatisticsAgreeWithR)
{
    // R: mean(x), median(x), sd(x), mad(x, constant = 1), var(x), sd(x) / sqrt(12),
    // var(x) / 12, min(x), max(x), mean(x, trim = 0.1), sum(x).
    struct Case {
        quint32 a, b;
        double r;
    };
    const Case cases[] = {{0x1, 0, 5.275},
                          {0, 0x20, 4.95},
                          {0x10, 0, 3.83716870053476},
                          {0, 0x40, 2.85},
                          {0x100, 0, 3.83716870053476 * 3.83716870053476},
                          {0x10000, 0, 1.10769519108988},
                          {0x100000, 0, 1.22698863636364},
                          {0, 0x80, 0.2},
                          {0, 0x100, 12.5},
                          {0x4, 0, 5.06},
                          {0, 0x10000, 63.3},
                          {0, 0x1, 12}};
    for (const Case &c : cases)
        EXPECT_NEAR(one(c.a, c.b, Twelve), c.r, 1e-10) << std::hex << c.a << " " << c.b;
    // The 95 % half-widths use the approximate quantile, within 0.5 % of R's
    // qnorm(0.975) * sd(x) = 7.52071245565249.
    EXPECT_NEAR(one(0x1000, 0, Twelve) / 7.52071245565249, 1, 0.005);
}

TEST(StatSelection, QuantileSetsKeepTheirLengthOnEmptyLists)
{
    EXPECT_EQ(lomMath::evaluateStatistics(select(0, 0x200), {}), QList<double>(7, MissingValue));
    EXPECT_EQ(lomMath::evaluateStatistics(select(0, 0x400), {}).size(), 11);
    EXPECT_EQ(lomMath::evaluateStatistics(select(0, 0x800), {4, 1, 3, 2}),
              (QList<double>{1, 1.75, 2.5, 3.25, 4}));
}

TEST(StatSelection, SingleValuesAndMissingWeights)
{
    EXPECT_TRUE(std::isnan(one(0x10, 0, {5})));      // Standardabw.
    EXPECT_EQ(one(0x100, 0, {5}), MissingValue);     // Varianz Daten
    EXPECT_TRUE(std::isnan(one(0x10000, 0, {5})));   // Standardfehler
    EXPECT_EQ(one(0x2, 0, {1, 2}), MissingValue);    // gew. Mittelw. without weights
    EXPECT_TRUE(std::isnan(one(0x20, 0, {1, 2})));   // gew. Standardabw. without weights
    const QList<double> empty;
    EXPECT_EQ(one(0x2, 0, {1, 2}, &empty), MissingValue);

    // One non-zero weight gives no weighted variance; the variances of the mean derived
    // from it stay missing.
    const QList<double> lone{0, 4, 0};
    for (quint32 a : {0x200u, 0x200000u, 0x800000u})
        EXPECT_EQ(one(a, 0, {1, 2, 3}, &lone), MissingValue) << std::hex << a;

    // A missing weight drops its value: W = [2, 4], X = [1, 1], one invalid.
    const QList<double> weights{1, 1, MissingValue};
    const QList<double> values{2, 4, 6};
    EXPECT_EQ(lomMath::evaluateStatistics(select(0x2, 0x1 | 0x2 | 0x10 | 0x20000), values, &weights),
              (QList<double>{3, 2, 2, 1, 6}));
}

TEST(StatSelection, WeightedStatistics)
{
    // Hand-computed: weighted mean 14/5; c = 3 weights, divisor (2/3) * 5, sum of
    // w (v - m)^2 = 1*3.24 + 3*0.04 + 1*1.44 = 4.8, so the weighted variance is 1.44.
    const QList<double> values{1, 3, 4};
    const QList<double> weights{1, 3, 1};
    struct Case {
        quint32 a, b;
        double expected;
    };
    const Case cases[] = {{0x2, 0, 2.8},
                          {0x200, 0, 1.44},
                          {0x20, 0, 1.2},
                          {0x20000, 0, std::sqrt(1.44 / 3)},
                          {0x200000, 0, 1.44 / 3},
                          {0, 0x2, 5},
                          {0, 0x2000, 14},
                          {0, 0x20000, 14}};
    for (const Case &c : cases)
        EXPECT_NEAR(one(c.a, c.b, values, &weights), c.expected, 1e-12)
            << std::hex << c.a << " " << c.b;
}

// Values or weights in small or large units: a value or weight counts as 0 only when it is 0.
// R, for x <- c(1, 3, 4) * u and w <- c(1, 3, 1) * k: m <- weighted.mean(x, w);
// sum(w * (x - m)^2) / ((3 - 1) / 3 * sum(w)) and sum(w[x != 0]).
TEST(StatSelection, WeightedStatisticsAreTheSameAtEveryUnit)
{
    const struct {
        double u, k;
        double variance, count;
    } cases[] = {{1e-12, 1, 1.44e-24, 5}, {1, 1e-12, 1.44, 5e-12}, {1e12, 1e12, 1.44e24, 5e12}};
    for (const auto &c : cases) {
        const QList<double> values{1 * c.u, 3 * c.u, 4 * c.u};
        const QList<double> weights{1 * c.k, 3 * c.k, 1 * c.k};
        // "gew. Varianz Daten", "gew. Anzahl Werte" and its trimmed form, which trims nothing of three.
        EXPECT_NEAR(one(0x200, 0, values, &weights), c.variance, 1e-12 * c.variance) << c.u << " " << c.k;
        EXPECT_NEAR(one(0, 0x2, values, &weights), c.count, 1e-12 * c.count) << c.u << " " << c.k;
        EXPECT_NEAR(one(0, 0x8, values, &weights), c.count, 1e-12 * c.count) << c.u << " " << c.k;
    }
}

TEST(StatSelection, HalfWidthsOfWeightedAndTrimmedSpreads)
{
    // Each is the 95 % quantile factor times the spread statistic of its own kind.
    const double factor = one(0x1000, 0, {1, 2, 3, 4, 5}) / one(0x10, 0, {1, 2, 3, 4, 5});
    const QList<double> values{10, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    const QList<double> weights{7, 3, 1, 1, 1, 1, 1, 1, 1, 7};
    // clang-format off
    struct Case { quint32 halfWidth, spread; };
    const Case cases[] = {{0x2000, 0x20},       {0x4000, 0x40},      {0x8000, 0x80},
                          {0x2000000, 0x20000}, {0x4000000, 0x40000}, {0x8000000, 0x80000}};
    // clang-format on
    for (const Case &c : cases) {
        const double spread = one(c.spread, 0, values, &weights);
        EXPECT_NEAR(one(c.halfWidth, 0, values, &weights), factor * spread, 1e-12)
            << std::hex << c.halfWidth;
        EXPECT_GT(spread, 0);
    }
    // Without the data for a spread they stay NaN or missing, never a made-up number.
    EXPECT_TRUE(std::isnan(one(0x2000, 0, {5})));
    EXPECT_EQ(one(0x4000000, 0, {5}), MissingValue);
    EXPECT_TRUE(std::isnan(one(0x2000000, 0, {1, 2})));
}

TEST(StatSelection, DifferencesProductsAndQuotients)
{
    struct Case {
        quint32 b;
        QList<double> values;
        double expected;
    };
    const Case cases[] = {{0x100000, {10, 3, 2}, 5},
                          {0x200000, {2, 10}, 8},
                          {0x200000, {}, MissingValue},
                          {0x400000, {2, MissingValue, 3}, MissingValue},
                          {0x800000, {2, MissingValue, 3}, 6},
                          {0x1000000, {8, 0}, MissingValue},
                          {0x1000000, {8, 2}, 4},
                          {0x100000, {10, MissingValue}, MissingValue},
                          {0x4000, {1, 2, MissingValue}, MissingValue},
                          {0x40000, {1, 2, MissingValue}, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(one(0, c.b, c.values), c.expected) << std::hex << c.b;
}

TEST(StatSelection, RowNamesAndLetters)
{
    QString letters = QStringLiteral("old");
    EXPECT_EQ(lomMath::statisticNames(select(0x1, 0x200), letters),
              (QStringList{"Mittelwert", "Minimum", "5%-Quantil", "25%-Quantil", "Median",
                           "75%-Quantil", "95%-Quantil", "Maximum"}));
    EXPECT_EQ(letters, QStringLiteral("tmmmmmmm"));
    // Every row-statistics bit yields exactly as many names as values.
    const QList<double> values{1, 2, 3};
    for (quint32 bit = 1; bit; bit <<= 1) {
        for (const StatSelection &s : {select(bit, 0), select(0, bit)}) {
            const QStringList names = lomMath::statisticNames(s, letters);
            EXPECT_EQ(names.size(), letters.size());
            if (!names.isEmpty()) {
                EXPECT_EQ(names.size(), lomMath::evaluateStatistics(s, values).size())
                    << std::hex << bit;
            }
        }
    }
    // The column-only rows have no row names.
    EXPECT_TRUE(lomMath::statisticNames(select(0, 0x800 | 0x1f00000), letters).isEmpty());
    EXPECT_EQ(lomMath::statisticNames(select(0, 0x10 | 0x20000), letters),
              (QStringList{QString::fromUtf8("Anzahl Ungültige"), "gew. Summe o.NA"}));
    EXPECT_EQ(letters, QStringLiteral("ns"));
}

TEST(StatSelection, ColumnNamesWithPrefix)
{
    EXPECT_EQ(lomMath::columnStatisticNames(select(0x1 | 0x2, 0x800 | 0x100000), QStringLiteral("pH")),
              (QStringList{"Mittelwert pH", "Minimum pH", "25%-Quantil pH", "Median pH",
                           "75%-Quantil pH", "Maximum pH", "Differenz pH"}));
    EXPECT_EQ(lomMath::columnStatisticNames(select(0x10000, 0x1000000), QString()),
              (QStringList{"Standardfehler", "Quotient"}));
    // Every column-statistics bit yields exactly as many names as values.
    const QList<double> values{1, 2, 3};
    for (quint32 bit = 1; bit; bit <<= 1) {
        for (const StatSelection &s : {select(bit, 0), select(0, bit)}) {
            const QStringList names = lomMath::columnStatisticNames(s, QString());
            if (!names.isEmpty()) {
                EXPECT_EQ(names.size(), lomMath::evaluateStatistics(s, values).size())
                    << std::hex << bit;
            }
        }
    }
}
