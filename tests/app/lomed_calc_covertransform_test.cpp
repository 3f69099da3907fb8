// The cover transformation between its dialog choices and the record: methods, rank modes and kinds.
#include <gtest/gtest.h>

#include "lommenuactions.h"

TEST(CoverTransformChoice, ChoicesBecomeTheRecord)
{
    const struct {
        CoverTransformChoice choice;
        CoverTransform expected;   // method, rank mode, input kind, output kind
    } cases[] = {
        {{3, 2, 1, 6, QString()}, {7, 3, 1, 0}},   // log10, third rank mode, kind 6 unknown
        {{0, 0, 0, 5, QString()}, {1, 1, 0, 5}},
        {{1, 3, 2, 3, QString()}, {2, 4, 2, 3}},
        {{2, -1, 4, 4, QString()}, {3, 0, 4, 4}},
        {{4, 4, -1, 2, QString()}, {8, 0, 0, 2}},   // rank index 4 and kind -1 unknown
        {{5, 1, 3, 1, QString()}, {0, 2, 3, 1}},    // method index 5 unknown
        {{-1, -1, 0, 0, QStringLiteral("x")}, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const CoverTransform t = lomMenuActions::toCoverTransform(c.choice);
        EXPECT_EQ(t.method, c.expected.method) << c.choice.methodIndex;
        EXPECT_EQ(t.rankMode, c.expected.rankMode) << c.choice.rankModeIndex;
        EXPECT_EQ(t.inputKind, c.expected.inputKind) << c.choice.inKind;
        EXPECT_EQ(t.outputKind, c.expected.outputKind) << c.choice.outKind;
    }
}

TEST(CoverTransformChoice, RecordBecomesChoicesWithoutMethodOrRank)
{
    const struct {
        CoverTransform transform;
        int inKind;
        int outKind;
    } cases[] = {
        {{7, 3, 2, 5}, 2, 5},
        {{0, 0, 9, 0}, 0, 0},   // a stored cover-code number outside the kinds
        {{1, 1, -3, 6}, 0, 0},
    };
    for (const auto &c : cases) {
        const CoverTransformChoice choice = lomMenuActions::fromCoverTransform(c.transform);
        EXPECT_EQ(choice.methodIndex, -1);
        EXPECT_EQ(choice.rankModeIndex, -1);
        EXPECT_EQ(choice.inKind, c.inKind);
        EXPECT_EQ(choice.outKind, c.outKind);
        EXPECT_TRUE(choice.text.isEmpty());
    }
}
