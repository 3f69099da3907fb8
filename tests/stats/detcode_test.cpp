// Determination parameters: reading and writing their comma-separated text form.
#include <gtest/gtest.h>

#include "detcode.h"

// The literal fixes the order of the thirteen parts, and parsing and formatting are each checked
// against default-constructed parameters, so a changed default or a swapped part fails here.
TEST(DetCodeParams, DefaultTextRoundTripsExactly)
{
    const QString text = QStringLiteral("0,3,3,3,0,2,2,0,1,2,4,8,10");
    EXPECT_EQ(parseDetCodeParams(text), DetCodeParams());
    EXPECT_EQ(formatDetCodeParams(DetCodeParams()), text);

    // Values unlike the defaults show which part a field fills: pointsOn is the eighth, points3
    // the eleventh, and dominanceLimit the last, which keeps its fraction.
    DetCodeParams changed;
    changed.codesChoice = 2;
    changed.coverWeight2 = 0;
    changed.pointsOn = 1;
    changed.points3 = 16;
    changed.points4 = -3;
    changed.dominanceLimit = 12.5;
    EXPECT_EQ(formatDetCodeParams(changed), QStringLiteral("2,3,0,3,0,2,2,1,1,2,16,-3,12.5"));
    EXPECT_EQ(parseDetCodeParams(formatDetCodeParams(changed)), changed);
}

TEST(DetCodeParams, MissingAndUnreadablePartsBecomeZero)
{
    // Absent parts read as 0, not as their defaults: the second part is 3 by default but 0 here.
    const DetCodeParams empty = parseDetCodeParams(QString());
    EXPECT_EQ(formatDetCodeParams(empty), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0"));

    const DetCodeParams two = parseDetCodeParams(QStringLiteral("1,2"));
    EXPECT_EQ(formatDetCodeParams(two), QStringLiteral("1,2,0,0,0,0,0,0,0,0,0,0,0"));

    // A bad part becomes 0 alone and its neighbours keep their places; 3000000000 exceeds a 32-bit
    // int, and parts past the thirteenth are dropped.
    const struct {
        const char *text;
        const char *read;
    } cases[] = {
        {"7a,3,3,3,0,2,2,0,1,2,4,8,10", "0,3,3,3,0,2,2,0,1,2,4,8,10"},
        {"0,3,,3,0,2,2,0,1,2,4,8,10", "0,3,0,3,0,2,2,0,1,2,4,8,10"},
        {"3000000000,-7,3,3,0,2,2,0,1,2,4,8,10", "0,-7,3,3,0,2,2,0,1,2,4,8,10"},
        {"0,0,0,0,0,0,0,0,1.5,2,4,8,12.5", "0,0,0,0,0,0,0,0,0,2,4,8,12.5"},
        {"0,0,0,0,0,0,0,0,1,2,4,8,x", "0,0,0,0,0,0,0,0,1,2,4,8,0"},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", "1,2,3,4,5,6,7,8,9,10,11,12,13"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatDetCodeParams(parseDetCodeParams(QString::fromUtf8(c.text))),
                  QString::fromUtf8(c.read));
    }
    // Reads the fields directly, because the loop above sees parser and formatter only together.
    const DetCodeParams decimals =
        parseDetCodeParams(QStringLiteral("0,0,0,0,0,0,0,0,1.5,2,4,8,12.5"));
    EXPECT_EQ(decimals.points1, 0);
    EXPECT_EQ(decimals.dominanceLimit, 12.5);
}
