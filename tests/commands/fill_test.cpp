// Filling and numbering through the command layer: header-row numbers, random order, category rows.
#include "commandfixture.h"

#include <cstdlib>

#include "lombuf.h"
#include "lomsel.h"

// Drives fillOrNumber of the command layer with kind codes 0 and 3 to 7 and reads the table back.
// Each test builds a small table, sets marks where the kind needs them, makes the call, and
// compares whole rows and the changed flag. The random tests also depend on std::srand, since the
// layer draws from the same generator.
TEST_F(CommandTest, NumberingOneHeaderRow)
{
    struct Case {
        int kind;
        // Kind 3 ignores the cursor's column and numbers from 1. Kind 5 starts at that column with
        // the number found there: column 3 holds 10, so 10, 11, 12 follow and a, b, c stay.
        RlomCell cell;
        QString row;
    } cases[] = {
        {3, {2, 1, 4}, "I|k1||1|2|3|4|5|6"},
        {5, {2, 1, 3}, "I|k1||a|b|c|10|11|12"},
        {5, {2, 1, 0}, "I|k1||0|1|2|3|4|5"},   // a text that is no number starts at 0
    };
    for (const Case &c : cases) {
        table({"T|k0||", "T|k1||a|b|c|10|e|f"}, {"A|s0||"});
        buf().padRows(6);
        layer->fillOrNumber(c.kind, c.cell, nullptr);
        EXPECT_EQ(kopfRows(buf()).at(1), c.row) << c.kind;
        EXPECT_TRUE(layer->isChanged());
    }
}

TEST_F(CommandTest, NumberingRefusesSpeciesAndSeveralRows)
{
    // Variant 0 puts the cursor in area 4, outside the header data; variant 1 marks two header
    // rows. Both must be refused with the same message.
    for (int variant = 0; variant < 2; ++variant) {
        ScriptedSeam seam;
        emptyTable(3, 2, 5);
        RlomCell cell{2, 0, 0};
        if (variant == 0)
            cell = RlomCell{4, 0, 0};
        else {
            buf().markLine('k', 0, true);
            buf().markLine('k', 2, true);
        }
        const QStringList before = kopfRows(buf()) + artRows(buf());
        layer->fillOrNumber(3, cell, nullptr);
        EXPECT_EQ(kopfRows(buf()) + artRows(buf()), before);
        EXPECT_EQ(seam.shownTexts(), QStringList{"Funktion nur für 1 Kopfdatenzeile verfügbar"});
        // Nothing was written: the table does not count as changed.
        EXPECT_FALSE(layer->isChanged());
    }
}

TEST_F(CommandTest, RandomNumbersArePermutationsRepeatableBySeed)
{
    emptyTable(2, 1, 9);
    buf().markLine('k', 1, true);
    std::srand(11);
    layer->fillOrNumber(4, RlomCell{2, 0, 0}, nullptr);   // the marked row, not the cursor's
    const QStringList first = buf().rowCells(2, 1);
    std::srand(11);
    layer->fillOrNumber(4, RlomCell{2, 0, 0}, nullptr);
    EXPECT_EQ(buf().rowCells(2, 1), first);
    QList<int> numbers;
    for (const QString &cell : first)
        numbers << cell.toInt();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(buf().getRowType(1, 1), QLatin1Char('I'));
    EXPECT_TRUE(buf().rowCells(2, 0).join(QString()).isEmpty());
}

TEST_F(CommandTest, RandomNumbersFollowTheDraws)
{
    emptyTable(1, 1, 6);
    std::srand(3);
    QList<int> order{1, 2, 3, 4, 5, 6};
    // Repeats the shuffle draw by draw: five calls of std::rand for six columns, the k-th choosing
    // a position from 0 to k. Another order or number of draws would give other numbers from the
    // same seed.
    for (int k = 1; k < 6; ++k) {
        const int j = std::rand() % (k + 1);
        if (j != k)
            order.swapItemsAt(k, j);
    }
    std::srand(3);
    layer->fillOrNumber(4, RlomCell{2, 0, 0}, nullptr);
    QStringList expected;
    for (int n : order)
        expected << QString::number(n);
    EXPECT_EQ(buf().rowCells(2, 0), expected);
}

TEST_F(CommandTest, CategoryRowsNumberColumnsByTheirMarkedValues)
{
    table({"T|veg||A|B|A|C", "T|x||1|1|2|2"}, {"A|s0||||| "});
    buf().markLine('k', 0, true);
    // Only the marked row veg decides: A, B, A, C become categories 1, 2, 1, 3, and the second A
    // is number 2 within its category.
    layer->fillOrNumber(6, RlomCell{2, 0, 0}, nullptr);
    EXPECT_EQ(kopfRows(buf()).mid(2),
              (QStringList{"T|Kategorie Nr.||1|2|1|3", "T|Nummer innerhalb Kategorie||1|1|2|1"}));
    EXPECT_TRUE(layer->isChanged());
}

TEST_F(CommandTest, FillKindZeroChangesNothing)
{
    table({"T|k0||a"}, {"A|s0||1"});
    layer->fillOrNumber(0, RlomCell{2, 0, 0}, nullptr);
    EXPECT_FALSE(layer->isChanged());
    layer->fillOrNumber(7, RlomCell{4, 0, 0}, nullptr);   // result numbering, window closed
    EXPECT_TRUE(layer->isChanged());
    EXPECT_NE(buf().rowCells(3, 0).at(2), "");
}
