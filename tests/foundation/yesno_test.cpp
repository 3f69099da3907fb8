// Yes/no words and truth codes.
#include <gtest/gtest.h>

#include "yesno.h"

// Checks how texts are turned into truth codes and bits. The expected codes are 3 for yes, 2 for
// unsure, 1 for no, 0 for unknown and -1 for a text that is none of these. The word predicates are
// then tried one by one, and last a whole list is converted to a bit array.
TEST(YesNo, ParseTruth)
{
    struct Case {
        const char *text;
        bool unsureAllowed;
        int code;
    };
    // Spaces around a word are ignored, as " yes " gives 3, but a leading tab or an inner space
    // makes the text unreadable.
    const Case cases[] = {
        {"ja", false, 3},
        {"Ja", false, 3},
        {" yes ", false, 3},
        {"oui", false, 3},
        {"vero", true, 3},
        {"nein", false, 1},
        {"No", false, 1},
        {"N", false, 1},
        {"u", true, 2},
        {"Unsicher ", true, 2},
        {"u", false, -1},
        {"NA", false, 0},
        {"?", false, 0},
        {"-", false, 0},
        {"unbekannt", false, 0},
        {"", true, -1},
        {"1", true, -1},
        {"0", true, -1},
        {"x", true, -1},
        {"\tja", true, -1},
        {"j a", true, -1},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_EQ(parseTruth(QString::fromUtf8(c.text), c.unsureAllowed, &ok), c.code) << c.text;
        // Code 0 still counts as read: "NA" must set ok to true.
        EXPECT_EQ(ok, c.code != -1) << c.text;
    }
    EXPECT_EQ(parseTruth(QStringLiteral("true"), false), 3);
}

TEST(YesNo, WordTests)
{
    EXPECT_TRUE(isTrueWord(QStringLiteral("  si")));
    EXPECT_FALSE(isTrueWord(QStringLiteral("no")));
    EXPECT_TRUE(isFalseWord(QStringLiteral("non ")));
    EXPECT_TRUE(isUnsureWord(QStringLiteral("incertum")));
    EXPECT_TRUE(isUnknownWord(QStringLiteral("ignotum")));
    EXPECT_FALSE(isUnknownWord(QStringLiteral("u")));
}

TEST(YesNo, BoolsFromTexts)
{
    // Unsure and empty texts give a clear bit but keep their place, so the last text stays at bit
    // 4.
    const QBitArray b = boolsFromTexts({"J", "N", "U", "", "TRUE"});
    ASSERT_EQ(b.size(), 5);
    const bool expected[] = {true, false, false, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.testBit(i), expected[i]) << i;
    EXPECT_EQ(boolsFromTexts({}).size(), 0);
}
