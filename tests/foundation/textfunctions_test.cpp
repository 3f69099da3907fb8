// Text, list and bit-mask functions.
#include <cmath>

#include <gtest/gtest.h>

#include "missingvalues.h"
#include "textfunctions.h"

namespace {

// Calls the helpers for texts, lists and bit masks with small inputs and compares the results with
// values written out by hand. The tests share no state and can run in any order. Masks are written
// as strings of digits and converted here through bitsFromFlags, which is itself checked in
// FlagsAndMasks; if that conversion breaks, the mask and deletion tests fail along with it. A set
// bit marks an entry, and the deletion functions drop the marked ones.
QBitArray bits(const char *flags)
{
    return bitsFromFlags(QString::fromLatin1(flags));
}

}   // namespace

TEST(TextFunctions, Padding)
{
    struct Case {
        const char *text;
        int width;
        const char *fill;
        bool left;
        const char *expected;
    };
    // The fill is added whole until the width is reached: "7" with "xy" and width 4 grows from 1
    // to 3 to 5 characters.
    const Case cases[] = {
        {"ab", 5, " ", false, "ab   "},
        {"abcdef", 5, " ", false, "abcdef"},   // never cut
        {"7", 2, "0", true, "07"},
        {"7", 4, "xy", true, "xyxy7"},   // a longer fill may pass the width
        {"ab", 5, "xy", false, "abxyxy"},
        {"ab", 5, "", false, "ab"},   // an empty fill must not loop forever
        {"ab", 5, "", true, "ab"},
        {"", 0, "0", true, ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString fill = QString::fromLatin1(c.fill);
        const QString got = c.left ? padLeft(text, c.width, fill) : padRight(text, c.width, fill);
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.text << " " << c.fill;
    }
}

TEST(TextFunctions, TrimmingAndReplacing)
{
    EXPECT_EQ(chopTrailing(QStringLiteral("1.2500"), QLatin1Char('0')), QStringLiteral("1.25"));
    // The function knows nothing of numbers: a text made up of the character alone is used up
    // completely.
    EXPECT_EQ(chopTrailing(QStringLiteral("000"), QLatin1Char('0')), QString());
    // Only blanks are removed, so trimming stops at the tab, and the blank at the end stays.
    EXPECT_EQ(trimLeadingBlanks(QStringLiteral("  \ta ")), QStringLiteral("\ta "));
    EXPECT_EQ(squeezeBlanks(QStringLiteral("  Carex   nigra ")), QStringLiteral("Carex nigra"));
    // A tab is no blank: it stays and separates the two runs, each of which shrinks to one blank.
    EXPECT_EQ(squeezeBlanks(QStringLiteral("a \t  b")), QStringLiteral("a \t b"));
    EXPECT_EQ(squeezeBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(blanksToDots(QStringLiteral("pH Wert_1")), QStringLiteral("pH.Wert.1"));
    EXPECT_EQ(baseName(QStringLiteral("aufnahmen.tab")), QStringLiteral("aufnahmen"));
    EXPECT_EQ(baseName(QStringLiteral("aufnahmen")), QStringLiteral("aufnahmen"));
    EXPECT_EQ(baseName(QStringLiteral("/home/a.b/tabelle")), QStringLiteral("/home/a"));
}

TEST(TextFunctions, PadSeparatorsCountsOccurrences)
{
    EXPECT_EQ(padSeparators(QString(), 3, QStringLiteral("\t")), QStringLiteral("\t\t\t"));
    // The number is the count of separators wanted, not of fields: one tab is there, so two are
    // added. A text that already has more is not shortened.
    EXPECT_EQ(padSeparators(QStringLiteral("a\tb"), 3, QStringLiteral("\t")),
              QStringLiteral("a\tb\t\t"));
    EXPECT_EQ(padSeparators(QStringLiteral("a\t\t\tb"), 2, QStringLiteral("\t")),
              QStringLiteral("a\t\t\tb"));
    // Occurrences reaching across the old end count as well: "a" + "aa" holds two.
    EXPECT_EQ(padSeparators(QStringLiteral("a"), 2, QStringLiteral("aa")), QStringLiteral("aaa"));
    // An empty separator could never raise the count, so the text comes back unchanged.
    EXPECT_EQ(padSeparators(QStringLiteral("x"), 4, QString()), QStringLiteral("x"));
    EXPECT_EQ(padSeparators(QString(), 20000, QStringLiteral("\t")).size(), 20000);
}

TEST(TextFunctions, MatchText)
{
    struct Case {
        int mode;
        const char *pattern;
        const char *text;
        bool expected;
    };
    // Modes 0 and 1 compare the whole text, 0 ignoring case and 1 respecting it. Modes 2 and 3
    // make the same distinction but accept a match with part of the text. Other numbers, such as 7
    // and -1, let everything through.
    const Case cases[] = {
        {0, "carex", "CAREX", true},
        {0, "carex", "Carex nigra", false},
        {1, "carex", "Carex", false},
        {1, "Carex", "Carex", true},
        {2, "CAREX", "Carex nigra", true},
        {3, "CAREX", "Carex nigra", false},
        {3, "nig", "Carex nigra", true},
        {7, "zzz", "Carex", true},
        {-1, "zzz", "", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchText(c.mode, QString::fromLatin1(c.pattern), QString::fromLatin1(c.text)),
                  c.expected)
            << c.mode << " " << c.pattern << " " << c.text;
    // The pattern #0 stands for the empty text and is tested before the mode: even mode 9, which
    // otherwise accepts everything, rejects a non-empty text. The characters #0 themselves cannot
    // be searched for this way.
    for (int mode : {0, 1, 2, 3, 9}) {
        EXPECT_TRUE(matchText(mode, QStringLiteral("#0"), QString())) << mode;
        EXPECT_FALSE(matchText(mode, QStringLiteral("#0"), QStringLiteral("#0"))) << mode;
        EXPECT_FALSE(matchText(mode, QStringLiteral("#0"), QStringLiteral("x"))) << mode;
    }
}

TEST(TextFunctions, FlagsAndMasks)
{
    // The 2 sets its bit just as a 1 does, so converting back gives 0101 and not the original
    // string.
    const QBitArray b = bits("0102");
    ASSERT_EQ(b.size(), 4);
    EXPECT_FALSE(b.testBit(0));
    EXPECT_TRUE(b.testBit(1));
    EXPECT_FALSE(b.testBit(2));
    EXPECT_TRUE(b.testBit(3));
    EXPECT_EQ(bitsToFlags(b), QStringLiteral("0101"));
    EXPECT_EQ(bitsToFlags(QBitArray()), QString());

    // A NaN is not counted as missing, but -1.77e308 is.
    EXPECT_EQ(maskMissing({1, MissingValue, std::nan(""), -1.77e308}), bits("0101"));

    // Starts at a value no call here returns, so the check shows that the function has set it.
    int position = 99;
    // The numbers index the category names. The empty name is at position 1, so the two entries
    // holding 1 are marked.
    EXPECT_EQ(maskCategory({"A", "", "B"}, {0, 1, 1, 2}, position), bits("0110"));
    EXPECT_EQ(position, 1);
    // Without an empty name the position is -1. The entry -1 must not be taken for a match with
    // it, so no bit is set.
    EXPECT_EQ(maskCategory({"A", "B"}, {0, 1, -1}, position), bits("000"));
    EXPECT_EQ(position, -1);
}

TEST(TextFunctions, ListwiseDeletion)
{
    // Entries beyond the end of a shorter mask are dropped too.
    EXPECT_EQ(dropMarkedValues(bits("00"), {1, 2, 3}), (QList<double>{1, 2}));
    EXPECT_EQ(dropMarkedInts(bits("0101"), {1, 2, 3, 4}), (QList<int>{1, 3}));
    EXPECT_EQ(dropMarkedTexts(bits("100"), {"a", "b", "c"}), (QStringList{"b", "c"}));

    // The inner lists are columns. Row 1 is missing in the first and row 2 in the second, so both
    // rows leave both columns and only row 0 remains.
    const QList<QList<double>> kept = dropMissingRows({{1, MissingValue, 3}, {4, 5, MissingValue}});
    EXPECT_EQ(kept, (QList<QList<double>>{{1}, {4}}));
    // Columns of unequal length: the union covers the longest, each keeps its own rows.
    EXPECT_EQ(dropMissingRows({{1, 2}, {3, 4, 5}}), (QList<QList<double>>{{1, 2}, {3, 4, 5}}));
    // Row 1 is dropped from both columns. Row 2 exists in the longer column only and stays there.
    EXPECT_EQ(dropMissingRows({{1, 2, 3}, {4, MissingValue}}),
              (QList<QList<double>>{{1, 3}, {4}}));
}

TEST(TextFunctions, SearchesAndCopies)
{
    const QStringList list{"a", "b", "a", "c", "a", "c"};
    // Each occurrence after the first is listed, in list order: a at 2, a at 4, c at 5. With true,
    // each repeated text appears once.
    EXPECT_EQ(findDuplicates(list, false), (QStringList{"a", "a", "c"}));
    EXPECT_EQ(findDuplicates(list, true), (QStringList{"a", "c"}));
    EXPECT_EQ(findDuplicates({"A", "a"}, false), QStringList());

    EXPECT_EQ(findInList(QStringLiteral("ar"), {"Carex", "Arum"}, false), 0);
    // With true the entry must begin with the text in the same case: Carex only contains "ar", and
    // Arum begins with "Ar".
    EXPECT_EQ(findInList(QStringLiteral("ar"), {"Carex", "Arum"}, true), -1);
    EXPECT_EQ(findInList(QStringLiteral("Ar"), {"Carex", "Arum"}, true), 1);

    QList<int> ints{3};
    addUniqueInt(3, ints);
    addUniqueInt(5, ints);
    EXPECT_EQ(ints, (QList<int>{3, 5}));

    QStringList dest{"x", "y", "z"};
    // The two copy functions take their arguments in opposite order; both replace the old content
    // of the target.
    copyStringList(dest, {"a"});
    EXPECT_EQ(dest, QStringList{"a"});
    copyStringListTo({"b", "c"}, dest);
    EXPECT_EQ(dest, (QStringList{"b", "c"}));
    QList<QStringList> rows{{"x"}};
    copyListInto({{"a", "b"}, {}}, rows);
    EXPECT_EQ(rows, (QList<QStringList>{{"a", "b"}, {}}));
}

TEST(TextFunctions, PickTopTie)
{
    EXPECT_EQ(pickTopTie({}), -1);
    EXPECT_EQ(pickTopTie({4}), 0);
    // The run of equal values is taken from the end of the list, so the input must be sorted in
    // ascending order. The larger values in front are not considered.
    EXPECT_EQ(pickTopTie({5, 5, 1}), 2);
    // A NaN equals nothing, so the final run is just the last position.
    EXPECT_EQ(pickTopTie({1, 2, std::nan("")}), 2);
    // Every position of the final run is drawn, and no other.
    int seen[4] = {0, 0, 0, 0};
    // The choice is random. With three positions, 600 draws give about 200 each, so the limit of
    // 100 below leaves ample room for chance.
    for (int i = 0; i < 600; ++i) {
        const int k = pickTopTie({1, 5, 5, 5});
        // Stops at a wrong position before it is used as an index into seen.
        ASSERT_TRUE(k >= 1 && k <= 3) << k;
        ++seen[k];
    }
    for (int k = 1; k <= 3; ++k)
        EXPECT_GT(seen[k], 100) << k;
}
