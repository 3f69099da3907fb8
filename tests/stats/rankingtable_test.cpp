// The ranking table of the rows with the largest values per column.
#include <cstdlib>

#include <gtest/gtest.h>

#include "lommath.h"
#include "missingvalues.h"

namespace {

// Each row gets its index as tag. The loop runs over rows and indexes names with the same i, so
// names needs at least one entry per row.
void fillMatrix(lomMatrix &m, const QStringList &names, const QList<QList<double>> &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        m.appendRow(rows[i], int(i), names[i]);
}

// Returns the cells as the strings the frame holds, so the tests check number formatting along
// with the order.
QStringList columnTexts(const lomDataframe &frame, int column)
{
    QStringList texts;
    for (int r = 0; r < frame.rowCount(); ++r)
        texts << frame.value(r, column);
    return texts;
}

}   // namespace

TEST(RankingTable, LargestValuesFirstWithTheirRowNames)
{
    lomMatrix m;
    fillMatrix(m, {"A", "B", "C"}, {{5, 1.5}, {9, MissingValue}, {7, 0.25}});
    lomDataframe frame;
    lomMath::rankingTable(m, frame, 3, NumberFormat());
    EXPECT_EQ(frame.rowNames, (QStringList{"Rang 1", "Wert 1", "Rang 2", "Wert 2", "Rang 3",
                                           "Wert 3"}));
    // Stops the test here if a column is missing, before columnTexts reads columns 0 and 1.
    ASSERT_EQ(frame.colCount(), 2);
    EXPECT_EQ(columnTexts(frame, 0), (QStringList{"B", "9", "C", "7", "A", "5"}));
    // The missing value comes last and reads "NA".
    EXPECT_EQ(columnTexts(frame, 1), (QStringList{"A", "1.5", "C", "0.25", "B", "NA"}));
}

TEST(RankingTable, RanksLimitedByTheRowsAndEmptyMatrices)
{
    lomMatrix two;
    fillMatrix(two, {"x", "y"}, {{1, 2, 3}, {4, 0, 3}});
    lomDataframe frame;
    // Three ranks are asked of two rows, so the table ends after rank 2: four lines, a name and a
    // value for each rank.
    lomMath::rankingTable(two, frame, 3, NumberFormat());
    EXPECT_EQ(frame.rowNames, (QStringList{"Rang 1", "Wert 1", "Rang 2", "Wert 2"}));
    EXPECT_EQ(columnTexts(frame, 1), (QStringList{"x", "2", "y", "0"}));
    // Equal values: either row may lead, but both appear once.
    const QStringList tied = columnTexts(frame, 2);
    EXPECT_TRUE(tied == (QStringList{"x", "3", "y", "3"}) || tied == (QStringList{"y", "3", "x", "3"}));

    lomMatrix empty;
    // The frame still holds the 4 by 3 table of the call above, so the zero counts also show that
    // old content is cleared.
    lomMath::rankingTable(empty, frame, 5, NumberFormat());
    EXPECT_EQ(frame.rowCount(), 0);
    EXPECT_EQ(frame.colCount(), 0);
    lomMath::rankingTable(two, frame, 0, NumberFormat());
    EXPECT_EQ(frame.rowCount(), 0);
    lomMatrix noColumns;
    // One row without values: the two ranks asked for shrink to one, and its two line names appear
    // although there is no column to fill.
    noColumns.appendRow({}, 0, QStringLiteral("r"));
    lomMath::rankingTable(noColumns, frame, 2, NumberFormat());
    EXPECT_EQ(frame.rowCount(), 2);
    EXPECT_EQ(frame.colCount(), 0);
    EXPECT_EQ(frame.rowNames, (QStringList{"Rang 1", "Wert 1"}));
}

TEST(RankingTable, TiesFollowTheCLibrarySequence)
{
    lomMatrix m;
    fillMatrix(m, {"a", "b", "c", "d"}, {{8}, {8}, {8}, {8}});
    lomDataframe first;
    lomDataframe second;
    // All four values are equal, so the order rests on tie-breaking alone. Seeding again before
    // the second call restarts rand() at the same point; without it the second table could list
    // the names in another order.
    std::srand(3);
    lomMath::rankingTable(m, first, 4, NumberFormat());
    std::srand(3);
    lomMath::rankingTable(m, second, 4, NumberFormat());
    EXPECT_EQ(columnTexts(first, 0), columnTexts(second, 0));
}
