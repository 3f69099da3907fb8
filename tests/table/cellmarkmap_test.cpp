// Tests of the per-row map of marked cells.
#include "cellmarkmap.h"

#include <gtest/gtest.h>

namespace {

// Lists the cells in the order forEachCell visits them, so comparing with an expected list checks
// the order as well as the content.
QList<QPair<int, int>> pairs(const CellMarkMap &map)
{
    QList<QPair<int, int>> all;
    map.forEachCell([&all](int row, int col) { all.append(qMakePair(row, col)); });
    return all;
}

TEST(CellMarkMap, RowsAscendColumnsFollowMarkingOrderPairsAreUnique)
{
    CellMarkMap map;
    EXPECT_TRUE(map.insert(5, 7));
    EXPECT_TRUE(map.insert(2, 9));
    EXPECT_TRUE(map.insert(5, 3));
    EXPECT_TRUE(map.insert(5, 4));
    EXPECT_FALSE(map.insert(5, 7));
    EXPECT_FALSE(map.insert(5, 3));
    EXPECT_EQ(map.size(), 4);
    // The two refused repeats neither count nor move their cells: row 5 keeps 7, 3, 4, while row 2
    // comes first although it was marked later.
    EXPECT_EQ(pairs(map), (QList<QPair<int, int>>{{2, 9}, {5, 7}, {5, 3}, {5, 4}}));
    EXPECT_EQ(map.rows(), (QList<int>{2, 5}));
    EXPECT_TRUE(map.contains(5, 4));
    EXPECT_FALSE(map.contains(5, 5));
    EXPECT_FALSE(map.contains(3, 9));
}

TEST(CellMarkMap, RangesMergeWithWhatIsMarkedWithoutDuplicates)
{
    CellMarkMap map;
    EXPECT_EQ(map.insertRange(0, 0, 2000), 2000);
    EXPECT_EQ(map.insertRange(0, 0, 2000), 0);       // marking a pane twice
    EXPECT_EQ(map.insertRange(0, 2000, 2010), 10);   // extends the run
    EXPECT_EQ(map.insertRange(1, 5, 8), 3);
    EXPECT_EQ(map.insertRange(1, 6, 11), 3);   // 8, 9, 10 are new
    EXPECT_EQ(map.insertRange(1, 0, 2), 2);
    // The end column is exclusive, so a range from 3 to 3 is empty and marks nothing.
    EXPECT_EQ(map.insertRange(1, 3, 3), 0);
    // Row 0 holds columns 0 to 2009; row 1 adds 3 + 3 + 2 = 8.
    EXPECT_EQ(map.size(), 2010 + 8);
    EXPECT_EQ(map.columnsOf(1), (QList<int>{5, 6, 7, 8, 9, 10, 0, 1}));
    EXPECT_TRUE(map.contains(0, 1999));
    EXPECT_FALSE(map.contains(0, 2010));
}

TEST(CellMarkMap, RemovingSplitsRunsAndDropsEmptyRows)
{
    CellMarkMap map;
    map.insertRange(4, 0, 5);
    // Column 2 lies inside the run 0 to 4, columns 0 and 4 at its ends, so both splitting and
    // trimming are exercised.
    EXPECT_TRUE(map.remove(4, 2));
    EXPECT_FALSE(map.remove(4, 2));
    EXPECT_TRUE(map.remove(4, 0));
    EXPECT_TRUE(map.remove(4, 4));
    EXPECT_EQ(map.columnsOf(4), (QList<int>{1, 3}));
    EXPECT_EQ(map.size(), 2);
    EXPECT_TRUE(map.insert(4, 2));   // can be marked again after removal
    // A column marked again joins the end of the row's order instead of returning to its old
    // place.
    EXPECT_EQ(map.columnsOf(4), (QList<int>{1, 3, 2}));
    map.remove(4, 1);
    map.remove(4, 2);
    map.remove(4, 3);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_TRUE(map.rows().isEmpty());
}

TEST(CellMarkMap, RemovingARangeClipsRunsInTheirMarkingOrder)
{
    CellMarkMap map;
    map.insertRange(2, 10, 20);
    map.insertRange(2, 0, 5);
    map.insert(3, 7);
    EXPECT_EQ(map.removeRange(2, 3, 13), 5);   // 3, 4 and 10, 11, 12
    EXPECT_EQ(map.columnsOf(2), (QList<int>{13, 14, 15, 16, 17, 18, 19, 0, 1, 2}));
    EXPECT_EQ(map.removeRange(2, 15, 17), 2);   // splits a run in two, order kept
    EXPECT_EQ(map.columnsOf(2), (QList<int>{13, 14, 17, 18, 19, 0, 1, 2}));
    EXPECT_EQ(map.removeRange(2, 5, 5), 0);
    EXPECT_EQ(map.removeRange(9, 0, 100), 0);
    // Bounds may reach past the marked columns, even below zero; the result counts only cells that
    // were marked, here 5 + 3.
    EXPECT_EQ(map.removeRange(2, -5, 100), 8);
    EXPECT_FALSE(map.hasRow(2));
    EXPECT_EQ(map.size(), 1);
    EXPECT_TRUE(map.contains(3, 7));
}

TEST(CellMarkMap, CopyHandedOutStaysUnchanged)
{
    CellMarkMap map;
    map.insertRange(1, 0, 3);
    const CellMarkMap copy = map;
    // Extending a row, adding one and removing a cell each change the original after the copy,
    // which must keep its three cells.
    map.insert(1, 3);
    map.insert(7, 0);
    map.remove(1, 0);
    EXPECT_EQ(copy.size(), 3);
    EXPECT_EQ(pairs(copy), (QList<QPair<int, int>>{{1, 0}, {1, 1}, {1, 2}}));
    map.clear();
    EXPECT_EQ(copy.size(), 3);
    EXPECT_FALSE(copy == map);
}

}   // namespace
