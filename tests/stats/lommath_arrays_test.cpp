// Exchange with the library's arrays, the matrix product and the case filters.
#include <gtest/gtest.h>

#include "lommath.h"
#include "lommatrixcases.h"

namespace {

// A 5 x 3 array holding 10 * row + column.
alglib::real_2d_array sampleArray()
{
    // A cell's value tells where it came from: 42 can only be row 4, column 2, so a swapped index
    // or a wrong limit shows up in the tests.
    alglib::real_2d_array a;
    a.setlength(5, 3);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = 10 * i + j;
    return a;
}

// Fills the array row by row from a flat list, so {7, 8, 9, 10, 11, 12} as 3 x 2 puts 9 at [1][0].
// The iterator is not checked against the end of the list, so values must hold at least rows *
// cols numbers.
alglib::real_2d_array arrayOf(int rows, int cols, std::initializer_list<double> values)
{
    alglib::real_2d_array a;
    a.setlength(rows, cols);
    auto it = values.begin();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            a[i][j] = *it++;
    return a;
}

// A 2 x 3 matrix with column tags 0, 1, 2 and names.
void makeCases(lomMatrix &m)
{
    // Rows are appended, not replaced, so m has to come in empty for the 2 x 3 shape to hold.
    m.appendRow({1, 2, 3}, 10, QStringLiteral("x"));
    m.appendRow({4, 5, 6}, 11, QStringLiteral("y"));
    m.colTags = {0, 1, 2};
    m.colNames = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
}

}   // namespace

TEST(LomMathArrays, ListsRoundTrip)
{
    alglib::real_1d_array a;
    ASSERT_TRUE(lomMath::listToArray({1.5, MissingValue, -2}, a));
    ASSERT_EQ(a.length(), 3);
    EXPECT_EQ(a[1], MissingValue);
    // The list starts with two other values to show that arrayToList replaces the content and does
    // not append to it.
    QList<double> back{9, 9};
    EXPECT_EQ(lomMath::arrayToList(a, back), 3);
    EXPECT_EQ(back, (QList<double>{1.5, MissingValue, -2}));

    alglib::real_1d_array empty;
    empty.setlength(0);
    // The list still holds three values from the step above, so an empty array has to clear it.
    EXPECT_EQ(lomMath::arrayToList(empty, back), 0);
    EXPECT_TRUE(back.isEmpty());
}

TEST(LomMathArrays, MatrixToArrayPlainAndTransposed)
{
    lomMatrix m;
    makeCases(m);
    alglib::real_2d_array a;
    ASSERT_TRUE(lomMath::matrixToArray(m, a, false));
    ASSERT_EQ(a.rows(), 2);
    ASSERT_EQ(a.cols(), 3);
    EXPECT_EQ(a[1][2], 6.0);
    // The same array is reused on purpose: it is 2 x 3 here and must be resized to 3 x 2. The cell
    // at row 1, column 2 of the matrix, 6, moves to [2][1], and the 4 from row 1, column 0 moves
    // to [0][1].
    ASSERT_TRUE(lomMath::matrixToArray(m, a, true));
    ASSERT_EQ(a.rows(), 3);
    ASSERT_EQ(a.cols(), 2);
    EXPECT_EQ(a[2][1], 6.0);
    EXPECT_EQ(a[0][1], 4.0);

    // A matrix without rows leaves the array as it was.
    lomMatrix empty;
    alglib::real_2d_array kept = sampleArray();
    lomMath::matrixToArray(empty, kept, false);
    ASSERT_EQ(kept.rows(), 5);
    EXPECT_EQ(kept[4][2], 42.0);
}

TEST(LomMathArrays, ArrayToMatrixHonoursLimits)
{
    const alglib::real_2d_array a = sampleArray();
    lomMatrix m;
    m.appendRow({1}, 3, QStringLiteral("old"));

    // The last two arguments cap the rows and the columns, and -1 means no cap. Two of the five
    // rows are taken with all three columns, and the old row with tag 3 disappears. An array
    // carries no labels, so the new rows get tag -1 and an empty name.
    lomMath::arrayToMatrix(a, m, false, 2, -1);
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.colCount(), 3);
    EXPECT_EQ(m.value(1, 2), 12.0);
    EXPECT_EQ(m.rowTags, (QList<int>{-1, -1}));
    EXPECT_EQ(m.rowName(0), QString());

    // Transposed without caps, 5 x 3 becomes 3 x 5, and cell (2, 4) comes from a[4][2], which is
    // 42.
    lomMath::arrayToMatrix(a, m, true, -1, -1);
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.colCount(), 5);
    EXPECT_EQ(m.value(2, 4), 42.0);
    EXPECT_EQ(m.colTags, QList<int>(5, -1));

    // A column cap of 1 keeps the first column, whose values are 10 * row.
    lomMath::arrayToMatrix(a, m, false, -1, 1);
    EXPECT_EQ(m.colCount(), 1);
    EXPECT_EQ(m.columnValues(0), (QList<double>{0, 10, 20, 30, 40}));

    alglib::real_2d_array none;
    // An array without rows empties the matrix. The opposite direction differs: matrixToArray
    // leaves its target alone when the source has no rows.
    lomMath::arrayToMatrix(none, m, false, -1, -1);
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(LomMathArrays, ProductMatchesR)
{
    // R: matrix(1:6, 2, byrow=TRUE) %*% matrix(7:12, 3, byrow=TRUE) = [58 64; 139 154]
    const alglib::real_2d_array a = arrayOf(2, 3, {1, 2, 3, 4, 5, 6});
    const alglib::real_2d_array b = arrayOf(3, 2, {7, 8, 9, 10, 11, 12});
    // The result array starts as 5 x 3, so the product has to resize it to 2 x 2.
    alglib::real_2d_array c = sampleArray();
    ASSERT_TRUE(lomMath::multiplyArrays(a, b, c));
    ASSERT_EQ(c.rows(), 2);
    ASSERT_EQ(c.cols(), 2);
    // 1 * 7 + 2 * 9 + 3 * 11 = 58. Exact comparison is fine because small whole numbers have no
    // rounding error in a double.
    EXPECT_EQ(c[0][0], 58.0);
    EXPECT_EQ(c[0][1], 64.0);
    EXPECT_EQ(c[1][0], 139.0);
    EXPECT_EQ(c[1][1], 154.0);
}

TEST(LomMathArrays, ProductRefusesMismatchedSizes)
{
    const alglib::real_2d_array a = arrayOf(2, 2, {1, 2, 3, 4});
    const alglib::real_2d_array b = arrayOf(3, 1, {1, 1, 1});
    alglib::real_2d_array c = sampleArray();
    // Two columns on the left do not fit three rows on the right. Besides returning false, the
    // call empties the result, so old values cannot be taken for a product.
    EXPECT_FALSE(lomMath::multiplyArrays(a, b, c));
    EXPECT_EQ(c.rows(), 0);
}

TEST(CaseFilter, DropAndExpandAreInverse)
{
    lomMatrix m;
    makeCases(m);
    QBitArray mask(3);
    // A set bit marks a column to drop. The other two bits start out clear, so columns 0 and 2
    // stay.
    mask.setBit(1);

    lomMatrix dropped;
    dropColumns(mask, m, dropped);
    ASSERT_EQ(dropped.rowCount(), 2);
    ASSERT_EQ(dropped.colCount(), 2);
    EXPECT_EQ(dropped.colTags, (QList<int>{0, 2}));
    EXPECT_EQ(dropped.colNames, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(dropped.rowTags, (QList<int>{10, 11}));
    EXPECT_EQ(dropped.rows.at(1), (QList<double>{4, 6}));

    lomMatrix back;
    // Expanding reads the same mask: a set bit inserts a column of the fill value, a clear bit
    // takes the next column of the source. Two kept columns and one set bit give three again.
    expandColumns(mask, dropped, back, MissingValue);
    ASSERT_EQ(back.colCount(), 3);
    EXPECT_EQ(back.rowTags, (QList<int>{10, 11}));
    EXPECT_EQ(back.rowName(1), QStringLiteral("y"));
    EXPECT_EQ(back.value(0, 0), 1.0);
    EXPECT_TRUE(isMissing(back.value(0, 1)));
    EXPECT_TRUE(isMissing(back.value(1, 1)));
    EXPECT_EQ(back.value(1, 2), 6.0);
    // Only cells and row labels make the round trip. The column tags 0 and 2 are not restored but
    // come back as -1.
    EXPECT_EQ(back.colTags, QList<int>(3, -1));
}

TEST(CaseFilter, MissingColumnsDropListwise)
{
    // A mask shorter than the matrix drops the columns beyond it as well.
    lomMatrix m;
    makeCases(m);
    m.setValue(MissingValue, 1, 0);
    lomMatrix dropped;
    // One missing cell, here in row 1, is enough to remove column 0 from both rows. The source
    // keeps its three columns for the next call.
    dropColumns(m.missingColumns(), m, dropped);
    EXPECT_EQ(dropped.colTags, (QList<int>{1, 2}));
    dropColumns(QBitArray(2), m, dropped);
    EXPECT_EQ(dropped.colTags, (QList<int>{0, 1}));

    // A matrix from the intake has no column names; dropping keeps them aligned.
    lomMath engine;
    engine.addRow({QStringLiteral("1"), QStringLiteral("NA"), QStringLiteral("3")}, 0,
                  QString(), 1, 0);
    // Source and target are the same matrix, so dropColumns must not overwrite columns it has yet
    // to read. The mask is computed before the call and stays valid.
    dropColumns(engine.matrix1.missingColumns(), engine.matrix1, engine.matrix1);
    EXPECT_EQ(engine.matrix1.colTags, (QList<int>{0, 2}));
    EXPECT_EQ(engine.matrix1.rows.at(0), (QList<double>{1, 3}));
}

TEST(CaseFilter, CopyRowsExcept)
{
    lomMatrix m;
    makeCases(m);
    m.appendRow({7, 8, 9}, 12, QStringLiteral("z"));
    m.rowTitle = QStringLiteral("R");

    lomMatrix t;
    // With nothing to exclude, all rows are copied.
    copyRowsExcept(m, t, {});
    EXPECT_EQ(t.rows, m.rows);
    EXPECT_EQ(t.rowTags, m.rowTags);

    // Index 7 lies beyond the three rows and is ignored, so only row 1 goes. The target still
    // holds three rows from the call before and is replaced.
    copyRowsExcept(m, t, {1, 7});
    EXPECT_EQ(t.rowTags, (QList<int>{10, 12}));
    EXPECT_EQ(t.rowName(1), QStringLiteral("z"));

    // Excluding every row still carries over the column tags, column names and titles, so the
    // empty result keeps its layout.
    copyRowsExcept(m, t, {0, 1, 2});
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.colTags, (QList<int>{0, 1, 2}));
    EXPECT_EQ(t.colNames, m.colNames);
    EXPECT_EQ(t.rowTitle, QStringLiteral("R"));
}
