// The growing bit set of marked positions.
#include <gtest/gtest.h>

#include "lomsel.h"

namespace {

// Collects the marks in ascending order through size() and isMarked() alone, which makes it a
// check independent of countMarks() and the find methods.
QList<int> marked(const LomSel &s)
{
    QList<int> positions;
    for (int i = 0; i < s.size(); ++i)
        if (s.isMarked(i))
            positions << i;
    return positions;
}

}   // namespace

TEST(LomSel, NewSet)
{
    LomSel s;
    // A new set has one unmarked position. Positions outside the size, negative ones included,
    // read as unmarked.
    EXPECT_EQ(s.size(), 1);
    EXPECT_EQ(s.countMarks(), 0);
    EXPECT_EQ(s.findFirstMark(), -1);
    EXPECT_EQ(s.findLastMark(), -1);
    EXPECT_FALSE(s.isMarked(0));
    EXPECT_FALSE(s.isMarked(1000));
    EXPECT_FALSE(s.isMarked(-1));
}

TEST(LomSel, GrowthToPositionPlusEight)
{
    LomSel s;
    // A position at or past the size makes the set grow to that position plus 8, here 100 + 8 =
    // 108.
    s.setMark(100, true);
    EXPECT_EQ(s.size(), 108);
    EXPECT_EQ(marked(s), QList<int>{100});
    EXPECT_EQ(s.findFirstMark(), 100);
    EXPECT_EQ(s.findLastMark(), 100);
    s.setMark(50, true);   // fits: no growth
    EXPECT_EQ(s.size(), 108);
    s.setMark(107, true);
    EXPECT_EQ(s.size(), 108);
    EXPECT_EQ(s.findLastMark(), 107);
    // 108 is the first position past the end, so the set grows to 116 even though the mark is
    // being cleared.
    s.setMark(108, false);
    EXPECT_EQ(s.size(), 116);

    LomSel cleared;
    cleared.setMark(5, false);
    EXPECT_EQ(cleared.size(), 13);
    EXPECT_EQ(cleared.countMarks(), 0);

    LomSel toggled;
    // The first toggle grows the set to 3 + 8 = 11, position 4 then fits, and the second toggle of
    // 3 clears it again.
    toggled.toggleMark(3);
    toggled.toggleMark(4);
    toggled.toggleMark(3);
    EXPECT_EQ(toggled.size(), 11);
    EXPECT_EQ(marked(toggled), QList<int>{4});
}

TEST(LomSel, MarkRange)
{
    LomSel s;
    // The end is exclusive: 2, 3 and 4 are marked. Growth counts from the end itself, 5 + 8 = 13.
    s.markRange(2, 5);
    EXPECT_EQ(s.size(), 13);
    EXPECT_EQ(marked(s), (QList<int>{2, 3, 4}));
    LomSel empty;
    // An empty range still grows the set but marks nothing, and a reversed one marks nothing
    // either.
    empty.markRange(5, 5);
    EXPECT_EQ(empty.size(), 13);
    EXPECT_EQ(empty.countMarks(), 0);
    empty.markRange(6, 2);
    EXPECT_EQ(empty.countMarks(), 0);
}

TEST(LomSel, FlagTextsInversionAndCopies)
{
    LomSel s;
    // Each character stands for one position, and the size becomes exactly the text length,
    // without the reserve of 8.
    s.setMarks(QStringLiteral("0110"));
    EXPECT_EQ(s.size(), 4);
    EXPECT_EQ(marked(s), (QList<int>{1, 2}));
    // An empty text leaves size 0, unlike a new or cleared set, which has size 1.
    s.setMarks(QString());
    EXPECT_EQ(s.size(), 0);
    EXPECT_FALSE(s.isMarked(0));
    EXPECT_EQ(s.findFirstMark(), -1);
    EXPECT_EQ(s.findLastMark(), -1);

    LomSel inv;
    inv.setMarks(QStringLiteral("10"));
    // The set is first brought to size 4, so 10 becomes 1000 and then 0111.
    inv.invertMarks(4);
    EXPECT_EQ(inv.size(), 4);
    EXPECT_EQ(marked(inv), (QList<int>{1, 2, 3}));
    inv.invertMarks(2);   // cut, then inverted
    EXPECT_EQ(marked(inv), QList<int>{0});
    // A size that is no multiple of eight leaves no stray marks past the end.
    inv.invertMarks(11);
    // Before this inversion only position 0 was marked, so the other 10 of the 11 positions are
    // marked now.
    EXPECT_EQ(inv.countMarks(), 10);
    EXPECT_EQ(inv.findLastMark(), 10);

    LomSel big;
    big.setMark(40, true);
    big.setMark(3, true);
    LomSel copy;
    copy.copyMarks(big);
    EXPECT_EQ(copy.size(), big.size());
    EXPECT_EQ(marked(copy), (QList<int>{3, 40}));
    // Clearing a mark in the copy must not reach the source.
    copy.setMark(3, false);
    EXPECT_TRUE(big.isMarked(3));

    big.clearMarks();
    EXPECT_EQ(big.size(), 1);
    EXPECT_EQ(big.countMarks(), 0);
}

TEST(LomSel, NegativePositionsAreIgnored)
{
    LomSel s;
    s.setMark(-3, true);
    s.toggleMark(-1);
    EXPECT_EQ(s.size(), 1);
    EXPECT_EQ(s.countMarks(), 0);
    // The part of a range below 0 is cut off, which leaves 0 and 1.
    s.markRange(-2, 2);
    EXPECT_EQ(marked(s), (QList<int>{0, 1}));
    // A negative size counts as 0 and empties the set.
    s.invertMarks(-5);
    EXPECT_EQ(s.size(), 0);
}

TEST(LomSel, MarksBelowAnEnd)
{
    LomSel s;
    s.setMarks(QStringLiteral("0110000001"));   // 1, 2 and 9; size 10
    s.setMark(17, true);                        // grows to 25
    const struct {
        // The end is exclusive: 2 yields just position 1, while 3 yields 1 and 2. It may be
        // negative or lie past the size of 25.
        int end;
        QList<int> marks;
    } cases[] = {
        {-1, {}},
        {0, {}},
        {2, {1}},
        {3, {1, 2}},
        {10, {1, 2, 9}},
        {17, {1, 2, 9}},
        {18, {1, 2, 9, 17}},
        {1000, {1, 2, 9, 17}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.marksBelow(c.end), c.marks) << "below " << c.end;
    EXPECT_EQ(LomSel().marksBelow(100), QList<int>());
}
