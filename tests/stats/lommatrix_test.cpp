// Numeric matrix and text table: bounds, growth by rows and columns, copies, sums, lines.
#include <gtest/gtest.h>

#include "lomdataframe.h"
#include "lommatrix.h"

namespace {

// A 2 x 3 matrix with tags, names and titles, values r*10+c.
void makeSample(lomMatrix &m)
{
    // The six values add up to 36, which later tests use to notice a changed cell.
    m.appendRow({0, 1, 2}, 7, QStringLiteral("r0"));
    m.appendRow({10, 11, 12}, 8, QStringLiteral("r1"));
    m.colTags = {0, 1, 2};
    m.colNames = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    m.rowTitle = QStringLiteral("rows");
    m.colTitle = QStringLiteral("cols");
}

}   // namespace

TEST(LomMatrix, ReadsOutsideAreMissingAndWritesOutsideAreIgnored)
{
    lomMatrix m;
    makeSample(m);
    struct Cell {
        int row, column;
    };
    // The four cells lie one step outside each edge of the 2 x 3 matrix: above, below, left and
    // right.
    for (Cell c : {Cell{-1, 0}, Cell{2, 0}, Cell{0, -1}, Cell{0, 3}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.row).arg(c.column).toStdString());
        EXPECT_TRUE(isMissing(m.value(c.row, c.column)));
        m.setValue(99, c.row, c.column);
        m.increment(c.row, c.column);
        EXPECT_EQ(m.rowCount(), 2);
        EXPECT_EQ(m.colCount(), 3);
        // An unchanged sum shows that neither the write of 99 nor the increment hit some other
        // cell, and the counts above show that the matrix did not grow.
        EXPECT_EQ(m.totalSum(), 36.0);
    }
    // Inside the bounds both calls work: the cell is set to 5 and then raised to 6.
    m.setValue(5, 1, 2);
    m.increment(1, 2);
    EXPECT_EQ(m.value(1, 2), 6.0);
}

TEST(LomMatrix, LongerRowAddsMissingFilledColumn)
{
    lomMatrix m;
    m.appendRow({1, 2}, 0, QStringLiteral("a"));
    m.appendRow({3, 4}, 1, QStringLiteral("b"));
    m.colTags = {0, 1};
    // The third value has no column yet. One is added with tag -1 and an empty name, and the two
    // earlier rows get a missing value there.
    m.appendRow({5, 6, 7}, 2, QStringLiteral("c"));
    ASSERT_EQ(m.colCount(), 3);
    EXPECT_EQ(m.colTags.at(2), -1);
    EXPECT_EQ(m.colName(2), QString());
    EXPECT_TRUE(isMissing(m.value(0, 2)));
    EXPECT_TRUE(isMissing(m.value(1, 2)));
    EXPECT_EQ(m.value(2, 2), 7.0);
    EXPECT_EQ(m.rowTags, (QList<int>{0, 1, 2}));
    EXPECT_EQ(m.rowName(2), QStringLiteral("c"));

    // A shorter row is filled up with missing values.
    m.appendRow({8}, 3, QString());
    // The stored row itself is measured, because value() also returns missing for a cell outside
    // the row and would hide a row left too short.
    EXPECT_EQ(m.rows.at(3).size(), 3);
    EXPECT_TRUE(isMissing(m.value(3, 1)));
}

TEST(LomMatrix, LongerColumnAddsMissingFilledRows)
{
    lomMatrix m;
    m.appendRow({1}, 0, QStringLiteral("a"));
    m.appendRow({2}, 1, QStringLiteral("b"));
    // Four values meet two rows, so rows 2 and 3 are added with tag -1 and no name. Their cells in
    // the old column 0 are missing, not 0.
    m.appendColumn({5, 6, 7, 8}, 9, QStringLiteral("x"));
    ASSERT_EQ(m.rowCount(), 4);
    ASSERT_EQ(m.colCount(), 2);
    EXPECT_EQ(m.rowTags, (QList<int>{0, 1, -1, -1}));
    EXPECT_EQ(m.rowName(3), QString());
    EXPECT_TRUE(isMissing(m.value(2, 0)));
    EXPECT_TRUE(isMissing(m.value(3, 0)));
    EXPECT_EQ(m.value(3, 1), 8.0);
    EXPECT_EQ(m.colTags.at(1), 9);
    EXPECT_EQ(m.colName(1), QStringLiteral("x"));

    // A shorter column leaves the rows below it missing.
    m.appendColumn({1}, -1, QString());
    EXPECT_EQ(m.value(0, 2), 1.0);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(isMissing(m.value(i, 2)));
}

TEST(LomMatrix, NamesNeedTheOtherDimension)
{
    lomMatrix m;
    // Rows without cells still count as rows, which gives a matrix of two rows and no columns.
    m.appendRow({}, 3, QStringLiteral("r"));
    m.appendRow({}, 4, QStringLiteral("s"));
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.colCount(), 0);
    // While there are no columns, rowName returns an empty text and setRowName changes nothing,
    // although the name r is stored in rowNames. The direct look at rowNames below proves that it
    // was not overwritten.
    EXPECT_EQ(m.rowName(0), QString());
    m.setRowName(QStringLiteral("x"), 0);
    EXPECT_EQ(m.rowNames.at(0), QStringLiteral("r"));

    // Columns from the intake carry tags but no names; setting one fills up the gap.
    lomMatrix n;
    n.colTags = {0, 1, 2};
    n.appendRow({1, 2, 3}, 0, QString());
    EXPECT_EQ(n.colName(2), QString());
    // Names are found by position, so naming column 2 first adds empty names for columns 0 and 1.
    n.setColName(QStringLiteral("c"), 2);
    EXPECT_EQ(n.colNames, (QStringList{QString(), QString(), QStringLiteral("c")}));
    // A named column appended later still lands on its own index.
    lomMatrix k;
    k.colTags = {0, 1};
    k.appendRow({1, 2}, 0, QString());
    // The two existing columns have no names. Without empty entries for them, the new name would
    // sit at index 0 and label the wrong column.
    k.appendColumn({3}, 5, QStringLiteral("late"));
    EXPECT_EQ(k.colName(2), QStringLiteral("late"));
    EXPECT_EQ(k.colName(0), QString());
}

TEST(LomMatrix, FillReplacesContent)
{
    lomMatrix m;
    makeSample(m);
    // The size is the same as before, so the reset tags, names and titles come from fill itself
    // and not from a change of shape.
    m.fill(2, 3, 0.0);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.colCount(), 3);
    EXPECT_EQ(m.totalSum(), 0.0);
    EXPECT_EQ(m.rowTags, (QList<int>{-1, -1}));
    EXPECT_EQ(m.colTags, (QList<int>{-1, -1, -1}));
    EXPECT_EQ(m.colName(1), QString());
    EXPECT_TRUE(m.rowTitle.isEmpty());

    // Rows remain even when no columns are asked for.
    m.fill(2, 0, 1.0);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.colCount(), 0);
}

TEST(LomMatrix, CopiesCarryTagsNamesAndTitles)
{
    lomMatrix m;
    makeSample(m);

    lomMatrix plain;
    // The target is larger than the source and full of ones, so any leftover cell would make the
    // comparison of rows fail.
    plain.fill(5, 5, 1.0);
    m.copyTo(plain, false);
    EXPECT_EQ(plain.rows, m.rows);
    EXPECT_EQ(plain.rowTags, m.rowTags);
    EXPECT_EQ(plain.colNames, m.colNames);
    EXPECT_EQ(plain.rowTitle, QStringLiteral("rows"));

    lomMatrix t;
    t.fill(4, 1, 1.0);
    // Transposing swaps the labels together with the cells: column tags, names and title become
    // those of the rows, and the other way round.
    m.copyTo(t, true);
    ASSERT_EQ(t.rowCount(), 3);
    ASSERT_EQ(t.colCount(), 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(t.value(j, i), m.value(i, j));
    EXPECT_EQ(t.rowTags, (QList<int>{0, 1, 2}));
    EXPECT_EQ(t.colTags, (QList<int>{7, 8}));
    EXPECT_EQ(t.rowName(2), QStringLiteral("c"));
    EXPECT_EQ(t.colName(1), QStringLiteral("r1"));
    EXPECT_EQ(t.rowTitle, QStringLiteral("cols"));
    EXPECT_EQ(t.colTitle, QStringLiteral("rows"));

    // Transposing into itself works on a copy of the source.
    m.copyTo(m, true);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.value(2, 1), 12.0);
}

TEST(LomMatrix, TransposedIntakeMatrixGetsOneNamePerRow)
{
    lomMatrix m;
    m.colTags = {0, 1, 2};
    m.appendRow({1, 2, 3}, 4, QStringLiteral("pH"));
    lomMatrix t;
    // The source has column tags but no column names, so the copy must make up an empty name for
    // each of its three rows.
    m.copyTo(t, true);
    EXPECT_EQ(t.rowNames.size(), 3);
    // The new row has index 3. With fewer than three names before it, its name would end up at an
    // earlier row.
    t.appendRow({9}, 5, QStringLiteral("next"));
    EXPECT_EQ(t.rowName(3), QStringLiteral("next"));
}

TEST(LomMatrix, SumsIncludeMissingValuesUnchanged)
{
    lomMatrix m;
    makeSample(m);
    // 10 + 11 + 12 = 33 for row 1, and 2 + 12 = 14 for column 2.
    EXPECT_EQ(m.rowSum(1), 33.0);
    EXPECT_EQ(m.colSum(2), 14.0);
    EXPECT_EQ(m.totalSum(), 36.0);
    EXPECT_EQ(m.columnValues(1), (QList<double>{1, 11}));
    m.setValue(MissingValue, 0, 0);
    // The missing mark is added like any number: MissingValue + 1 + 2. A caller who wants the sum
    // of the known cells has to leave out the missing ones first.
    EXPECT_EQ(m.rowSum(0), MissingValue + 3.0);
    // The mask has one bit for each column, set as soon as one cell in it is missing. It has the
    // form that dropColumns takes.
    EXPECT_EQ(m.missingColumns().size(), 3);
    EXPECT_TRUE(m.missingColumns().testBit(0));
    EXPECT_FALSE(m.missingColumns().testBit(1));
}

TEST(LomMatrix, MatchingSumsCompareNamesExactly)
{
    // A cross table of the same categories: rows A, a, B; columns A, B.
    lomMatrix m;
    m.appendRow({1, 2}, -1, QStringLiteral("A"));
    m.appendRow({3, 4}, -1, QStringLiteral("a"));
    m.appendRow({5, 6}, -1, QStringLiteral("B"));
    m.colNames = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    // Column A takes only the cell from the row with the same name, which is 1. If case were
    // ignored, row a would count too and the sum would be 4.
    EXPECT_EQ(m.colSumMatching(0), 1.0);
    EXPECT_EQ(m.colSumMatching(1), 6.0);
    // Row a matches neither column name, so its sum is 0.
    EXPECT_EQ(m.rowSumMatching(1), 0.0);
    EXPECT_EQ(m.rowSumMatching(2), 6.0);
    // A column index outside the matrix gives 0 and not a missing value.
    EXPECT_EQ(m.colSumMatching(5), 0.0);
}

TEST(LomMatrix, LinesHoldNamesAndFormattedCells)
{
    lomMatrix m;
    m.appendRow({1, MissingValue}, 0, QStringLiteral("r"));
    m.colNames = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The header begins with a tab, which leaves the corner above the row names empty and keeps
    // names and cells aligned. A missing cell is written as NA.
    EXPECT_EQ(matrixToLines(m), (QStringList{QStringLiteral("\ta\tb"), QStringLiteral("r\t1\tNA")}));

    lomMatrix empty;
    // Even a matrix without rows and columns yields its header line, so the list is never empty.
    EXPECT_EQ(matrixToLines(empty), QStringList{QStringLiteral("\t")});
}

TEST(LomDataframe, BehavesAsTheTextTwin)
{
    lomDataframe f;
    f.appendRow({QStringLiteral("x"), QStringLiteral("y")}, 3, QStringLiteral("treat"));
    // Outside the table a read gives an empty text, the counterpart of the missing value in the
    // matrix, and a write is ignored without adding a row.
    EXPECT_EQ(f.value(0, 5), QString());
    f.setValue(QStringLiteral("z"), 1, 0);
    EXPECT_EQ(f.rowCount(), 1);

    // Four cells meet two columns, so two columns are added, and the first row gets empty texts in
    // them.
    f.appendRow({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                4, QStringLiteral("b"));
    ASSERT_EQ(f.colCount(), 4);
    EXPECT_EQ(f.value(0, 2), QString());
    EXPECT_EQ(f.value(0, 3), QString());
    EXPECT_EQ(f.colTags, QList<int>(4, -1));
    EXPECT_EQ(f.column(3), (QStringList{QString(), QStringLiteral("4")}));

    lomDataframe g;
    g.appendRow({QStringLiteral("a")}, 0, QString());
    g.appendRow({QStringLiteral("b")}, 1, QString());
    g.appendRow({QStringLiteral("c")}, 2, QString());
    // One value for three rows: the other two cells of the new column are filled with empty text.
    g.appendColumn({QStringLiteral("n")}, 5, QStringLiteral("new"));
    EXPECT_EQ(g.column(1), (QStringList{QStringLiteral("n"), QString(), QString()}));

    g.rowTitle = QStringLiteral("R");
    lomDataframe t;
    // The 3 x 2 table becomes 2 x 3. The added column turns into row 1 and brings along its tag 5
    // and its name, the old row tags 0, 1, 2 become column tags, and the row title becomes the
    // column title.
    g.copyTo(t, true);
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.colTags, (QList<int>{0, 1, 2}));
    EXPECT_EQ(t.rowTags.at(1), 5);
    EXPECT_EQ(t.rowName(1), QStringLiteral("new"));
    EXPECT_EQ(t.value(0, 2), QStringLiteral("c"));
    EXPECT_EQ(t.colTitle, QStringLiteral("R"));
}
