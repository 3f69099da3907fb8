// List statistics: plain and weighted moments, extremes, cover union, sign statistic, scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "liststats.h"
#include "lommath.h"

namespace {

using Values = QList<double>;
// The sentinel doubles as the expected value of a case. It is an ordinary finite double of about
// -1.79e308 and no NaN, so arithmetic on it raises no alarm.
const double NA = MissingValue;

struct Case {
    const char *name;
    // Stored as a callable so that the computation runs inside checkCases, under the trace with
    // the case's name. Lambdas with [&] refer to locals of the test, which outlive the call.
    std::function<double()> compute;
    double expected;   // NA: the result must be missing
};

// An expected NA is tested with isMissing, other results against a tolerance that is absolute up
// to 1 and relative above it: 1e-12 for an expected 0, 7.2e-11 for 72.
void checkCases(const QList<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double result = c.compute();
        if (isMissing(c.expected))
            EXPECT_TRUE(isMissing(result)) << result;
        else
            EXPECT_NEAR(result, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
    }
}

}   // namespace

TEST(ListStats, AgreesWithR)
{
    // Reference values from R 4: var(x), var(x)/length(x), mean(x),
    // weighted.mean(c(2,4,7,1), c(1,2,3,0.5)), 100*(1-prod(1-c(30,50,20)/100)).
    const Values x{2, 4, 4, 4, 5, 5, 7, 9};
    // The eight values sum to 40, so the mean is 5. Their squared deviations sum to 32, giving 32
    // / 7 = 4.571 for the variance and a further division by 8 for that of the mean. The cover
    // union multiplies the uncovered shares: 0.7 * 0.5 * 0.8 = 0.28, hence 72 percent.
    checkCases({
        {"mean", [&] { return listMean(x); }, 5.0},
        {"variance", [&] { return listVariance(x); }, 4.5714285714285712},
        {"mean variance", [&] { return listMeanVariance(x); }, 0.5714285714285714},
        {"weighted mean", [] { return listWeightedMean({2, 4, 7, 1}, {1, 2, 3, 0.5}); },
         4.8461538461538458},
        // Equal weights of any size give the plain variance: R var(x).
        {"equal weights", [&] { return listWeightedVariance(x, Values(8, 2.5)); },
         4.5714285714285712},
        // A zero weight leaves its value out: R var(c(2,4,7,1)) = 7.
        {"zero weight", [] { return listWeightedVariance({2, 4, 7, 1, 100}, {3, 3, 3, 3, 0}); },
         7.0},
        {"weighted mean variance",
         [] { return listWeightedMeanVariance({2, 4, 7, 1}, {1, 1, 1, 1}); }, 7.0 / 4},
        {"cover union", [] { return listCoverUnion({30, 50, 20}); }, 72.0},
    });
}

TEST(ListStats, TooFewEntriesAndMismatchedWeights)
{
    // Too little input has to give the missing value and not 0 or NaN. The weights 1 and -1 sum to
    // 0, and {0, 4, 0} leaves a single weighted value, too few for a variance. In the last case
    // 1e-11 lies too close to 0 to count as positive.
    checkCases({
        {"sum of none", [] { return listSum({}); }, NA},
        {"mean of none", [] { return listMean({}); }, NA},
        {"variance of one", [] { return listVariance({3}); }, NA},
        {"mean variance of one", [] { return listMeanVariance({3}); }, NA},
        {"weighted sum lengths", [] { return listWeightedSum({1, 2}, {1}); }, NA},
        {"weighted mean weights 0", [] { return listWeightedMean({1, 2}, {1, -1}); }, NA},
        {"weighted mean lengths", [] { return listWeightedMean({1, 2}, {1, 1, 1}); }, NA},
        {"weighted variance one", [] { return listWeightedVariance({1}, {1}); }, NA},
        {"weighted variance lengths", [] { return listWeightedVariance({1, 2}, {1}); }, NA},
        {"weighted variance one weight", [] { return listWeightedVariance({1, 2, 3}, {0, 4, 0}); }, NA},
        // Weights that cancel out leave no divisor.
        {"weighted variance cancelling", [] { return listWeightedVariance({1, 2}, {1, -1}); }, NA},
        // A missing variance must stay missing after the division by n.
        {"weighted mean variance one weight",
         [] { return listWeightedMeanVariance({1, 2, 3}, {0, 4, 0}); }, NA},
        {"count of none", [] { return listCountOutside({}, nullptr, 0); }, NA},
        {"min of none", [] { return listMin({}); }, NA},
        {"max of none", [] { return listMax({}, true); }, NA},
        {"positive mean of none present", [] { return listMeanPositive({0, 1e-11, -3}); }, NA},
    });
    // The weights come in by pointer, where nullptr means unweighted. Two weights for three values
    // must give no partial count.
    const Values w{1, 2};
    EXPECT_TRUE(isMissing(listCountOutside({1, 2, 3}, &w, 0)));
}

TEST(ListStats, SpecialisedOperations)
{
    const Values weights{5, 5, 0.5, 2};
    // With the limit 1e-10, 1e-11 counts as zero, so -2 and 3 remain: a count of 2, or 0.5 + 2 =
    // 2.5 with weights. The absolute extremes return the magnitude, not the signed value. A
    // difference accepts a single entry, while product and quotient need two.
    checkCases({
        {"weighted variance unit", [] { return listWeightedVariance({1, 2, 3}, {1, 1, 1}); }, 1.0},
        {"variance", [] { return listVariance({1, 2, 3}); }, 1.0},
        {"count outside", [] { return listCountOutside({0, 1e-11, -2, 3}, nullptr, 1e-10); }, 2.0},
        {"count outside weighted",
         [&] { return listCountOutside({0, 1e-11, -2, 3}, &weights, 1e-10); }, 2.5},
        {"min absolute", [] { return listMin({-5, 3}, true); }, 3.0},
        {"max absolute", [] { return listMax({-5, 3}, true); }, 5.0},
        {"max", [] { return listMax({-5, 3}); }, 3.0},
        {"min", [] { return listMin({-5, 3}); }, -5.0},
        {"difference", [] { return listDifference({10, 3, 2}); }, 5.0},
        {"difference one", [] { return listDifference({10}); }, 10.0},
        {"difference none", [] { return listDifference({}); }, NA},
        {"product", [] { return listProduct({2, 3, 4}); }, 24.0},
        {"product one", [] { return listProduct({7}); }, NA},
        {"quotient", [] { return listQuotient({8, 2}); }, 4.0},
        {"quotient by zero", [] { return listQuotient({8, 2, 0, 4}); }, NA},
        {"quotient one", [] { return listQuotient({8}); }, NA},
        {"cover union", [] { return listCoverUnion({50, 50}); }, 75.0},
        {"cover union none", [] { return listCoverUnion({}); }, 0.0},
        {"cover union one", [] { return listCoverUnion({30}); }, 30.0},
        {"positive mean", [] { return listMeanPositive({0, 2, 1e-11, 4, -6}); }, 3.0},
        {"sqrt", [] { return safeSqrt(4); }, 2.0},
        {"sqrt tiny", [] { return safeSqrt(1e-11); }, 0.0},
        {"sqrt negative", [] { return safeSqrt(-4); }, 0.0},
    });
}

TEST(ListStats, MissingValuesTakePartAsNumbers)
{
    // The list functions don't skip the sentinel; a caller that wants it left out has to filter
    // first. Half of -1.79e308 is -8.95e307, which isMissing no longer recognises.
    const double mean = listMean({MissingValue, 2});
    EXPECT_FALSE(isMissing(mean));
    EXPECT_NEAR(mean, -8.95e307, 1e294);
    // The sentinel lies below ordinary data, so it wins the minimum.
    EXPECT_EQ(listMin({MissingValue, 2}), MissingValue);
    // Squaring the sentinel would overflow to infinity, so it has to pass through unchanged.
    EXPECT_EQ(lomMath::squaredList({MissingValue, -3}), (Values{MissingValue, 9}));
    EXPECT_TRUE(lomMath::squaredList({}).isEmpty());
}

TEST(ListStats, SignStatistic)
{
    struct SignCase {
        Values values;
        double expected;
    };
    // Each expected value equals the larger of the counts of positive and negative entries plus
    // half the zeros, rounded up. {1, -1, 0, 2} has two positives and one zero: 2 + 1 = 3. Three
    // zeros give 2.
    const QList<SignCase> cases{
        {{1, -1, 0, 2}, 3},
        {{0, 0}, 1},
        {{}, 0},
        {{-1e-11}, 1},
        {{1e-11}, 1},
        {{0, 0, 0}, 2},
        {{-1, -2, -3, 4}, 3},
    };
    for (const SignCase &c : cases)
        EXPECT_EQ(lomMath::signStatistic(c.values), c.expected) << c.values.size();
}

TEST(ListStats, StandardizeList)
{
    // The list is standardised in place, so v is set anew before each call.
    Values v{1, 2, 3};
    EXPECT_TRUE(lomMath::standardizeList(v, true, true, -1, -1));
    EXPECT_EQ(v, (Values{-1, 0, 1}));

    v = {1, 2, 3};
    // The limit of 2 makes the call return false, yet the values are standardised all the same.
    // False therefore doesn't mean an untouched list.
    EXPECT_FALSE(lomMath::standardizeList(v, true, true, 2, -1));
    EXPECT_EQ(v, (Values{-1, 0, 1}));

    // One value has no spread to divide by; it is centred to 0 and must not become NaN.
    v = {5};
    EXPECT_TRUE(lomMath::standardizeList(v, true, true, -1, -1));
    EXPECT_EQ(v, Values{0});

    // R: as.vector(scale(c(1, 2, 3, 10)))
    v = {1, 2, 3, 10};
    // The mean is 4 and the squared deviations sum to 50, so the divisor is sqrt(50 / 3) = 4.082,
    // with n - 1 as in R; -3 / 4.082 = -0.735.
    EXPECT_TRUE(lomMath::standardizeList(v, true, true, -1, -1));
    const Values fromR{-0.73484692283495334, -0.48989794855663560, -0.24494897427831780,
                       1.46969384566990668};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(v.at(i), fromR.at(i), 1e-14);

    // Centring only; a constant row keeps its centred values undivided.
    v = {4, 4, 4};
    EXPECT_TRUE(lomMath::standardizeList(v, true, true, -1, -1));
    EXPECT_EQ(v, (Values{0, 0, 0}));
    v = {1, 3};
    // With both flags false the values stay as they are.
    EXPECT_TRUE(lomMath::standardizeList(v, false, false, -1, -1));
    EXPECT_EQ(v, (Values{1, 3}));

    // Share filter: one value of five above the threshold is below a share of 0.25.
    v = {0, 0, 0, 0, 10};
    EXPECT_FALSE(lomMath::standardizeList(v, true, true, 0.001, 0.25));
    v = {1, 2, 3, 4};
    EXPECT_TRUE(lomMath::standardizeList(v, true, true, 0.001, 0.25));

    Values empty;
    // An empty list passes even with the share filter on, although it has no share to compute.
    EXPECT_TRUE(lomMath::standardizeList(empty, true, true, 0.001, 0.05));
    EXPECT_TRUE(empty.isEmpty());
}
