// Tests of the table document's cells, row heads, value types, view windows, moves and extent.
#include "tablefixture.h"

#include <gtest/gtest.h>

namespace {

// Two header rows and three species rows of four columns.
void smallTable(LomBuf &buf)
{
    // Each string is one row split at the bars: type, label and result cell first, then the data
    // columns. "I|pH||7|||8" gives type I, label pH, an empty result and the data 7, "", "", 8.
    // Cell addresses in the tests below depend on these positions.
    fillTable(buf, {"D|Datum|r0|1.5.23|2.5.23||", "I|pH||7|||8"},
              {"A|Carex nigra||1|+||", "A|Poa annua||||r|", "K|Notiz||||x|"});
}

TEST(LomBufModel, NewDocumentIsEmptyWithItsInitialMembers)
{
    LomBuf buf(nullptr, nullptr);
    EXPECT_EQ(buf.kopfRowCount(), 0);
    EXPECT_EQ(buf.artRowCount(), 0);
    EXPECT_EQ(buf.columnCount(), 0);
    EXPECT_EQ(buf.fileName(), "noName.tab");
    // The three head cells are there even without rows. They are not part of columnCount, which is
    // 0 here.
    EXPECT_EQ(buf.headCellCount(), 3);
    EXPECT_EQ(buf.resultOptionWidth(), 10);
    EXPECT_EQ(buf.lineSelectionAnchor(), RlomCell());
    EXPECT_FALSE(buf.hasMarks(17));
    // Role marks are fetched by bit value, not by index, so the loop doubles from 1 to 64 and asks
    // for seven of them.
    for (int bit = 1; bit <= 64; bit <<= 1)
        ASSERT_NE(buf.getRoleMarks(bit), nullptr);
}

TEST(LomBufModel, CellsAreReadAndWrittenInEachAreaAndIgnoredOutside)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // Areas 1 and 2 are the head and data cells of the header rows, 3 and 4 those of the species
    // rows. Rows and columns count from 0 within each area, so {2, 1, 3} is the 8 that ends the pH
    // row.
    struct Case {
        RlomCell cell;
        const char *text;
    };
    const Case inside[] = {
        {{1, 0, 1}, "Datum"},
        {{1, 1, 0}, "I"},
        {{2, 0, 1}, "2.5.23"},
        {{2, 1, 3}, "8"},
        {{3, 1, 1}, "Poa annua"},
        {{4, 0, 1}, "+"},
        {{4, 2, 2}, "x"},
        {{4, 2, 3}, ""},
    };
    for (const Case &c : inside)
        EXPECT_EQ(buf.getCellText(c.cell), QString::fromUtf8(c.text)) << c.cell.area << c.cell.row << c.cell.col;

    // Both halves are copied before the writes outside, so that a write landing in some other cell
    // shows up too, not just one at the address given.
    const QStringList kopfBefore = kopfRows(buf);
    const QStringList artBefore = artRows(buf);
    // clang-format off
    const RlomCell outside[] = {{0, 0, 0}, {5, 0, 0}, {-1, 0, 0}, {2, -1, 0}, {2, 2, 0},
                                {2, 0, 4}, {4, 0, -1}, {1, 0, 3}, {3, 3, 1}};
    // clang-format on
    for (const RlomCell &cell : outside) {
        // QString() compares equal to an empty string, so this check does not tell a null text
        // from an empty one.
        EXPECT_EQ(buf.getCellText(cell), QString());
        buf.setCellText(cell, "written");
    }
    EXPECT_EQ(kopfRows(buf), kopfBefore);
    EXPECT_EQ(artRows(buf), artBefore);

    buf.setCellText({4, 1, 3}, "2a");
    buf.setCellText({1, 1, 1}, "Bodenreaktion");
    EXPECT_EQ(buf.getCellText({4, 1, 3}), "2a");
    // Labels are column 1 of the head area, so the text just written to {1, 1, 1} must come back
    // here.
    EXPECT_EQ(buf.getRowLabels('k'), QStringList({"Datum", "Bodenreaktion"}));
}

TEST(LomBufModel, RowTypesAndLabels)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // The two added rows are the edge cases for types: header row 2 has an empty type cell,
    // species row 3 has no head cells whatsoever. Both have to read as '0', and the second still
    // takes an empty place in the label list.
    buf.appendRow('k', QStringList{"", "leer", ""}, QStringList(4));
    buf.appendRow('a', QStringList(), QStringList(4));

    EXPECT_EQ(buf.getRowType(1, 0), QChar('D'));
    EXPECT_EQ(buf.getRowType(2, 1), QChar('I'));
    EXPECT_EQ(buf.getRowType(3, 2), QChar('K'));
    EXPECT_EQ(buf.getRowType(0, 0), QChar('A'));   // any other area: species rows
    EXPECT_EQ(buf.getRowType(1, 2), QChar('0'));   // empty type cell
    EXPECT_EQ(buf.getRowType(4, 3), QChar('0'));   // head row without cells
    EXPECT_EQ(buf.getRowType(1, -1), QChar('0'));
    EXPECT_EQ(buf.getRowType(4, 99), QChar('0'));

    // The arguments are type, area, row. Naming data area 2 still changes the type in head area 1
    // of the same row. Row 42 does not exist, so that call must leave the table usable.
    buf.setRowType('F', 2, 1);
    buf.setRowType('K', 4, 0);
    buf.setRowType('X', 3, 42);
    EXPECT_EQ(buf.getCellText({1, 1, 0}), "F");
    EXPECT_EQ(buf.getRowType(3, 0), QChar('K'));

    EXPECT_EQ(buf.getRowLabels('a'), QStringList({"Carex nigra", "Poa annua", "Notiz", ""}));
    EXPECT_TRUE(buf.getRowLabels('c').isEmpty());
}

TEST(LomBufModel, GuessValueType)
{
    const struct {
        const char *text;
        char type;
    } cases[] = {
        {"12", 'I'},
        {"-7", 'I'},
        {"2147483647", 'I'},
        {"-2147483648", 'I'},
        {"2147483648", 'F'},
        {"3000000000", 'F'},
        {"1.5", 'F'},
        {"1e3", 'F'},
        {"-0.25", 'F'},
        {"1,5", 'T'},
        {"abc", 'T'},
        {"12 m", 'T'},
        {"", 'T'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LomBuf::guessValueType(QString::fromUtf8(c.text)), QChar(c.type)) << c.text;
}

TEST(LomBufModel, BoolWords)
{
    LomBuf buf(nullptr, nullptr);
    const QStringList words{"NA", "false", "unsure", "true", "", ""};
    const int codes[] = {0, 1, 2, 3, 4, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buf.getBoolWord(codes[i]), words.at(i));
}

TEST(LomBufView, TableRowsAndColumnsOfTheViewWindow)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // These offsets are added to view positions to get table positions. With species rows starting
    // at 2, view row 0 is table row 2.
    buf.setFirstShown('k', 1);
    buf.setFirstShown('a', 2);
    buf.setFirstShown('c', 1);
    EXPECT_EQ(buf.toTableRow(1, 0, false), 1);
    EXPECT_EQ(buf.toTableRow(2, 1, false), -1);   // one past the last header row
    // The last argument admits the position just behind the end: view row 1 plus offset 1 is 2,
    // equal to the row count, which gives -1 without the flag.
    EXPECT_EQ(buf.toTableRow(2, 1, true), 2);
    EXPECT_EQ(buf.toTableRow(3, 0, false), 2);
    EXPECT_EQ(buf.toTableRow(4, 1, true), 3);
    // In the head areas the column passed in has no influence and the answer is the label column
    // 1, even for 57 or -3.
    EXPECT_EQ(buf.toTableCol(3, 57, false), 1);
    EXPECT_EQ(buf.toTableCol(1, -3, true), 1);
    EXPECT_EQ(buf.toTableCol(2, 2, false), 3);
    EXPECT_EQ(buf.toTableCol(4, 3, false), -1);
    EXPECT_EQ(buf.toTableCol(4, 3, true), 4);

    // The way back subtracts the offsets: row 2 - 2 = 0, column 3 - 1 = 2.
    EXPECT_EQ(buf.toViewCell({4, 2, 3}), (RlomCell{4, 0, 2}));
    EXPECT_EQ(buf.toViewCell({2, 1, 1}), (RlomCell{2, 0, 0}));
    EXPECT_EQ(buf.toViewCell({3, 2, 1}), (RlomCell{3, 0, 0}));
    EXPECT_EQ(buf.toViewCell({1, 1, 1}), (RlomCell{1, 0, 0}));
}

TEST(LomBufView, PagingRule)
{
    const struct {
        int pos, total, first, shown, change;
    } cases[] = {
        {100, 150, 40, 51, 11},   // forward, limited to total - 99
        {50, 150, 40, 40, 0},     // inside the window
        {1, 150, 40, 40, 0},
        {98, 150, 40, 40, 0},
        {0, 500, 200, 125, -75},   // back so the cursor stands 75 lines below the top
        {-10, 500, 30, 0, -30},    // never before 0
        {99, 50, 0, 0, 0},         // short table
        {99, 150, 148, 51, -97},   // first near the end keeps 148, then the limit
        {120, 1000, 100, 195, 95},
    };
    // The position is relative to the first shown line. Positions 1 to 98 leave the window alone.
    // Going forward, the cursor ends 25 lines below the new top: 100 + 120 = 220, so the window
    // starts at 195. The start is capped at total - 99, but not below 0, as with 50 lines.
    for (const auto &c : cases) {
        const QPair<int, int> got = scrollFirstShown(c.pos, c.total, c.first);
        EXPECT_EQ(got.first, c.shown) << c.pos << " " << c.total << " " << c.first;
        EXPECT_EQ(got.second, c.change) << c.pos << " " << c.total << " " << c.first;
    }
}

TEST(LomBufView, MovesInReadingOrder)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // Next: data areas run along the row, then to column 0 of the next row.
    EXPECT_EQ(buf.getNextCell({4, 0, 1}), (RlomCell{4, 0, 2}));
    EXPECT_EQ(buf.getNextCell({4, 0, 3}), (RlomCell{4, 1, 0}));
    EXPECT_EQ(buf.getNextCell({4, 2, 3}), (RlomCell{4, -1, -1}));
    EXPECT_EQ(buf.getNextCell({2, 1, 3}), (RlomCell{2, -1, -1}));
    // Head areas move down the label column only, so even a start in column 0 ends in column 1.
    // Past the last row the row becomes -1 while the column stays 1; data areas give -1 for both.
    EXPECT_EQ(buf.getNextCell({1, 0, 1}), (RlomCell{1, 1, 1}));
    EXPECT_EQ(buf.getNextCell({1, 1, 1}), (RlomCell{1, -1, 1}));
    EXPECT_EQ(buf.getNextCell({3, 0, 0}), (RlomCell{3, 1, 1}));

    struct PrevCase {
        RlomCell from, to;
    };
    const PrevCase prev[] = {
        {{2, 1, 2}, {2, 1, 1}},
        {{2, 1, 0}, {2, 0, 3}},
        {{2, 0, 0}, {2, -1, -1}},
        {{3, 0, 1}, {3, -1, 1}},
        {{4, 2, 0}, {4, 1, 3}},
    };
    for (const PrevCase &c : prev) {
        // getPrevCell changes its argument, so it gets a copy of the constant table entry.
        RlomCell cell = c.from;
        EXPECT_EQ(buf.getPrevCell(cell), c.to);
        EXPECT_EQ(cell, c.to);   // the given cell moves too
    }

    RlomCell cell{4, 2, 1};
    // Row 2 is the last species row. Unlike the next and previous moves, up and down stay on the
    // edge row instead of answering -1.
    EXPECT_EQ(buf.getCellBelow(cell), (RlomCell{4, 2, 1}));
    cell = {2, 0, 2};
    EXPECT_EQ(buf.getCellBelow(cell), (RlomCell{2, 1, 2}));
    EXPECT_EQ(cell, (RlomCell{2, 1, 2}));
    EXPECT_EQ(buf.getCellAbove(cell), (RlomCell{2, 0, 2}));
    EXPECT_EQ(buf.getCellAbove(cell), (RlomCell{2, 0, 2}));
}

TEST(LomBufView, UsedEndOfRowsAndColumns)
{
    LomBuf buf(nullptr, nullptr);
    // Ten species rows: a cover value in row 2, rows 3 to 9 empty apart from heads.
    QStringList species;
    // The 3 stands in data column 2 of species row 2. The text "res" fills the result cell of the
    // other rows, to show that it does not make a row used.
    for (int r = 0; r < 10; ++r)
        species.append(r == 2 ? "A|||||3||" : "A||res|||||");
    fillTable(buf, {"C|Titel||a||||", "T|||||||", "T||x|||||"}, species);
    EXPECT_EQ(buf.getUsedEnd('a'), 2);
    EXPECT_EQ(buf.getUsedEnd('k'), 0);   // type and result cells do not count
    EXPECT_EQ(buf.getUsedEnd('c'), 2);

    // A label alone puts a row in use. Since row 9 is the last one, the answer becomes -1, which
    // means that no unused rows follow.
    buf.setCellText({3, 9, 1}, "Carex nigra");
    EXPECT_EQ(buf.getUsedEnd('a'), -1);
    // Column 4 is the last of five, so this one cell changes both answers: header rows are used up
    // to 1, columns to the very end.
    buf.setCellText({2, 1, 4}, "v");
    EXPECT_EQ(buf.getUsedEnd('k'), 1);
    EXPECT_EQ(buf.getUsedEnd('c'), -1);

    // Nothing in use at all.
    fillTable(buf, {"T|||||", "T|||||"}, {"A|||||", "A|||||"});
    // With nothing in use the answer is 0, not -1, so an empty table cannot be mistaken for one
    // that is used to its end.
    const TableExtent empty = buf.getUsedExtent();
    EXPECT_EQ(empty.lastKopfRow, 0);
    EXPECT_EQ(empty.lastArtRow, 0);
    EXPECT_EQ(empty.lastColumn, 0);
    EXPECT_EQ(buf.getUsedEnd('x'), -1);

    // One line of each kind that is in use.
    fillTable(buf, {"T|a||1"}, {"A|b||"});
    // A single used line is also the last one, so -1 takes precedence over index 0.
    const TableExtent one = buf.getUsedExtent();
    EXPECT_EQ(one.lastKopfRow, -1);
    EXPECT_EQ(one.lastArtRow, -1);
    EXPECT_EQ(one.lastColumn, -1);
}

}   // namespace
