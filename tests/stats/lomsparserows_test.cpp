// Rows keeping only their entries other than 0: the same cells as a full matrix of the same rows.
#include <gtest/gtest.h>

#include "lommatrix.h"
#include "lomsparserows.h"
#include "missingvalues.h"

#include <vector>

TEST(SparseRows, ReadLikeAFullMatrixOfTheSameRows)
{
    // Zeros, missing values, a row shorter and a row longer than the first: every cell,
    // tag and name reads as in a lomMatrix that got the same rows. The last case brings
    // more distinct values than the rows keep as codes: the rows go on with the values
    // themselves, and the entries kept before read as they were.
    QList<QList<double>> manyValues{{0.5, 0, 0.25, MissingValue}, {}, {}};
    for (int i = 0; i < 400; ++i)
        manyValues[1].append(i % 7 == 0 ? 0.0 : 1.0 / (i + 3));
    for (int i = 0; i < 50; ++i)
        manyValues[2].append(i % 3 == 0 ? 0.5 : -i);
    const QList<QList<double>> cases[] = {
        {{0, 2.5, 0, -1}, {0, 0, 0, 0}, {MissingValue, 0, 7, 1e-11}},
        {{1, 2}, {0, 3, 0, 0, 4}, {5}},
        {{}, {0, 0}},
        manyValues,
    };
    for (const QList<QList<double>> &rows : cases) {
        lomMatrix full;
        lomSparseRows sparse;
        for (int i = 0; i < rows.size(); ++i) {
            full.appendRow(rows.at(i), 10 + i, QStringLiteral("r%1").arg(i));
            sparse.appendRow(rows.at(i), 10 + i, QStringLiteral("r%1").arg(i));
        }
        ASSERT_EQ(sparse.rowCount(), full.rowCount());
        ASSERT_EQ(sparse.colCount(), full.colCount());
        EXPECT_EQ(sparse.colTags(), full.colTags);
        for (int i = -1; i <= full.rowCount(); ++i)
            for (int j = -1; j <= full.colCount(); ++j)
                EXPECT_EQ(sparse.value(i, j), full.value(i, j)) << i << " " << j;
        lomMatrix copied;
        sparse.toMatrix(copied);
        EXPECT_EQ(copied.rows, full.rows);
        EXPECT_EQ(copied.rowTags, full.rowTags);
        EXPECT_EQ(copied.rowNames, full.rowNames);
        EXPECT_EQ(copied.colTags, full.colTags);
    }
}

TEST(SparseRows, KeepsOnlyEntriesOtherThanZeroInColumnOrderAndGivesTheirMemoryBack)
{
    lomSparseRows sparse;
    sparse.beginRow(6, 3, QStringLiteral("Carex"));
    sparse.addEntry(1, 0.0);   // not kept
    sparse.addEntry(2, 5.0);
    sparse.addEntry(4, MissingValue);
    const lomSparseRows::Entries kept = sparse.entries(0);
    ASSERT_EQ(kept.count, 2u);
    EXPECT_EQ(kept.columns[0], 2);
    EXPECT_EQ(kept.value(0), 5.0);
    EXPECT_EQ(kept.columns[1], 4);
    EXPECT_TRUE(isMissing(kept.value(1)));
    EXPECT_GT(sparse.reservedBytes(), 0u);
    // A row's entries added at once are kept as the same entries added one by one, after
    // room was made for them.
    lomSparseRows batch;
    batch.reserve(2, 8);
    batch.beginRow(6, 3, QStringLiteral("Carex"));
    const int columns[] = {1, 2, 4};
    const double values[] = {0.0, 5.0, MissingValue};
    batch.addEntries(columns, values, 3);
    batch.beginRow(6, 4, QStringLiteral("Poa"));
    const int more[] = {0, 3};
    const double moreValues[] = {7.0, 8.0};
    batch.addEntries(more, moreValues, 1);           // the first only
    batch.addEntries(more + 1, moreValues + 1, 1);   // after column 0 of the same row
    const lomSparseRows::Entries first = batch.entries(0);
    ASSERT_EQ(first.count, kept.count);
    EXPECT_EQ(std::vector<int>(first.columns, first.columns + first.count),
              std::vector<int>(kept.columns, kept.columns + kept.count));
    EXPECT_EQ(first.value(0), 5.0);
    EXPECT_TRUE(isMissing(first.value(1)));
    const lomSparseRows::Entries second = batch.entries(1);
    ASSERT_EQ(second.count, 2u);
    EXPECT_EQ(second.columns[0], 0);
    EXPECT_EQ(second.columns[1], 3);
    EXPECT_EQ(second.value(1), 8.0);
    sparse.clear();
    EXPECT_EQ(sparse.rowCount(), 0);
    EXPECT_EQ(sparse.colCount(), 0);
    EXPECT_EQ(sparse.reservedBytes(), 0u);
}

TEST(SparseRows, AMatrixOfFewerColumnsThanARowHoldsOnlyWhatFits)
{
    // A row three columns wide, then the columns tagged afresh as a single one: the matrix
    // is one column wide, and the row's cells past it are not written anywhere (they read
    // MissingValue, as value reads them).
    lomSparseRows sparse;
    sparse.appendRow({4, 0, 6}, 1, QStringLiteral("a"));
    sparse.appendRow({0}, 2, QStringLiteral("b"));
    sparse.setColTags({9});
    EXPECT_TRUE(isMissing(sparse.value(0, 2)));
    lomMatrix copied;
    sparse.toMatrix(copied);
    EXPECT_EQ(copied.rows, (QList<QList<double>>{{4}, {0}}));
    EXPECT_EQ(copied.colTags, QList<int>{9});
}

#ifndef QT_NO_DEBUG
TEST(SparseRowsDeathTest, EntriesOutOfPlaceStopACheckingBuild)
{
    lomSparseRows sparse;
    EXPECT_DEATH(sparse.addEntry(0, 1.0), "");   // no row begun
    sparse.beginRow(3, 0, QStringLiteral("a"));
    sparse.addEntry(1, 1.0);
    EXPECT_DEATH(sparse.addEntry(1, 2.0), "");   // not above the last column
    EXPECT_DEATH(sparse.addEntry(3, 2.0), "");   // past the row's width
    const int columns[] = {2, 0};
    const double values[] = {1.0, 1.0};
    EXPECT_DEATH(sparse.addEntries(columns, values, 2), "");   // not ascending
    EXPECT_DEATH(sparse.entries(1), "");                       // no such row
}
#endif
