// Missing values and the reading of numbers out of texts.
#include <cmath>

#include <gtest/gtest.h>

#include "missingvalues.h"

TEST(MissingValues, SentinelsAndStrictThresholds)
{
    // The cut lies between -1.77e308 and -1.76e308, so even -1e300 is an ordinary value. NaN is
    // not missing here, although formatNumber writes NA for it.
    EXPECT_TRUE(isMissing(MissingValue));
    EXPECT_TRUE(isMissing(-1.77e308));
    EXPECT_FALSE(isMissing(-1.76e308));
    EXPECT_FALSE(isMissing(-1e300));
    EXPECT_FALSE(isMissing(std::nan("")));
    EXPECT_TRUE(isMissingInt(MissingInt));
    EXPECT_FALSE(isMissingInt(-2100000000));
}

TEST(MissingValues, LeadingNumbers)
{
    EXPECT_DOUBLE_EQ(leadingDouble(QStringLiteral("  12.5 m")), 12.5);
    // Only the point separates decimals: the comma ends the number and 12 remains.
    EXPECT_DOUBLE_EQ(leadingDouble(QStringLiteral("12,5")), 12.0);
    // A second point spoils the whole number; 1.2.3 does not read as 1.2.
    for (const char *t : {"1.2.3", "Wald", "", "NA"})
        EXPECT_TRUE(isMissing(leadingDouble(QString::fromLatin1(t)))) << t;
    EXPECT_EQ(leadingInt(QStringLiteral(" 7 Arten")), 7);
    EXPECT_EQ(leadingInt(QStringLiteral("12.5")), 12);
    // Beyond the largest 32-bit int, 2147483647, the result is missing, not wrapped.
    EXPECT_EQ(leadingInt(QStringLiteral("3000000000")), MissingInt);
    EXPECT_EQ(leadingInt(QStringLiteral("\t7")), MissingInt);
}

TEST(MissingValues, FindFirstDigit)
{
    // clang-format off
    struct Case { const char *text; bool first; int expected; };
    // With false the result is where the leading digits end, 2 for 12a, and -1 if no digit leads
    // or nothing follows.
    const Case cases[] = {{"Quadrat12", true, 7}, {"Quadrat", true, -1}, {"5a", true, 0},
                          {"12a", false, 2},      {"a12", false, -1},    {"123", false, -1},
                          {"", false, -1},        {"", true, -1}};
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(findFirstDigit(QString::fromLatin1(c.text), c.first), c.expected) << c.text;
}

TEST(MissingValues, ListsOfNumbers)
{
    const QList<double> d = doublesFromText(QStringLiteral("1;;2"), QStringLiteral(";"));
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0], 1.0);
    EXPECT_TRUE(isMissing(d[1]));
    EXPECT_EQ(d[2], 2.0);
    // Unlike doublesFromText, this drops empty and unreadable parts, so positions shift.
    EXPECT_EQ(intsFromText(QStringLiteral("1,,2,x,3"), QStringLiteral(",")), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(doublesFromTexts({}).isEmpty());
}
