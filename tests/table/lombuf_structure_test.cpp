// Tests of the table document's structural edits: rows, columns, cell shifts and appending.
#include "tablefixture.h"

#include "numbertext.h"

#include <gtest/gtest.h>

namespace {

// Rows are written as type|label|result|data cells, so "T|a||1|2" is a header row with an empty
// result and two data cells. Cell areas are numbered 1 and 2 for the head and data cells of the
// header rows, 3 and 4 for those of the species rows.
TEST(LomBufStructure, NormalizeGivesEachPartARowAndCutsNothing)
{
    LomBuf buf(nullptr, nullptr);
    buf.normalizeTable(0);
    // A document without rows ends up with one row in each part, each holding one empty data cell
    // although the requested width was 0.
    EXPECT_EQ(kopfRows(buf), QStringList({"T|||"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|||"}));

    fillTable(buf, {"T|a||1|2", "T|b||1|2|3|4|5"}, {"A|c||1|2|3|4|5|6|7"});
    buf.normalizeTable(5);
    // The width is a minimum for each row: the 2-cell row grows to 5 while the species row keeps
    // its 7, so this call alone does not make the table even.
    EXPECT_EQ(buf.rowCells(2, 0).size(), 5);
    EXPECT_EQ(buf.rowCells(2, 1).size(), 5);
    EXPECT_EQ(buf.rowCells(4, 0).size(), 7);

    // Head rows with empty data rows get their data cells.
    fillTable(buf, {"T|a||1|2"}, {"A|x|", "A|y|"});
    buf.normalizeTable(2);
    EXPECT_EQ(artRows(buf), QStringList({"A|x|||", "A|y|||"}));
}

TEST(LomBufStructure, PadRowsToHeadCellsAndTheWidestRow)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|a||1|2"}, {"A|c||1|2|3"});
    // Only the type cell is left in the head, so padding has to restore the label and result cells
    // as well as the data cells.
    buf.setRowCells(1, 0, QStringList{"T"});
    // With -1 the width comes from the widest row of either part, here the species row with 3
    // cells; the header row's data 1, 2 gains one empty cell.
    buf.padRows(-1);
    EXPECT_EQ(kopfRows(buf), QStringList({"T|||1|2|"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|c||1|2|3"}));
    buf.padRows(1);   // nothing is cut
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufStructure, InsertRows)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"I|pH||7|7|8|6"}, {"A|Carex||1|||"});
    // New rows get the type letter of their part, 'A' here and 'T' for header rows, and as many
    // data cells as the header rows have, 4 in this table.
    buf.insertRows(3, 0, 2);
    EXPECT_EQ(artRows(buf), QStringList({"A||||||", "A||||||", "A|Carex||1|||"}));
    buf.insertRows(1, 1, 1);
    EXPECT_EQ(kopfRows(buf), QStringList({"I|pH||7|7|8|6", "T||||||"}));

    // A row index equal to the row count is valid and appends; with 3 species rows, 4 is the first
    // index refused. A negative row or a count of 0 changes nothing either.
    const QStringList before = artRows(buf);
    buf.insertRows(4, -1, 3);
    buf.insertRows(4, 4, 1);   // beyond the last row + 1
    buf.insertRows(4, 1, 0);
    EXPECT_EQ(artRows(buf), before);

    // Writing a new row leaves its sibling copies empty.
    buf.setCellText({4, 0, 2}, "r");
    EXPECT_EQ(buf.getCellText({4, 1, 2}), "");
    EXPECT_TRUE(rowsEven(buf));

    LomBuf fresh(nullptr, nullptr);
    fresh.insertRows(2, 0, 1);   // no header data row yet: one cell
    EXPECT_EQ(kopfRows(fresh), QStringList({"T|||"}));
}

TEST(LomBufStructure, ResultRows)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|a||x||||", "T|b||||||"}, {"A|c||||||"});
    // The row variable is passed by reference and moves past each inserted row, 1 to 2 to 3, so
    // successive calls keep their order and "b" is pushed behind both.
    int row = 1;
    buf.insertKopfRow("Mittel", row);
    buf.insertKopfRow("Summe", row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(buf.getRowLabels('k'), QStringList({"a", "Mittel", "Summe", "b"}));
    EXPECT_EQ(buf.getRowType(1, 2), QChar('F'));

    NumberFormat twoDecimals;
    twoDecimals.selector = 'e';
    twoDecimals.style1 = 'f';
    twoDecimals.precision1 = 2;
    // Columns and values are paired by position. The table has columns 0 to 4, so the pairs for 9
    // and -1 are dropped and only 1/3 in column 0 and 2.5 in column 3 are written.
    buf.appendValueRow("Werte", {0, 9, 3, -1}, {1.0 / 3.0, 5.0, 2.5, 7.0}, &twoDecimals);
    EXPECT_EQ(kopfRows(buf).last(), QString("F|Werte||") + formatNumber(1.0 / 3.0, &twoDecimals)
                                        + "|||" + formatNumber(2.5, &twoDecimals) + "|");
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufStructure, InsertColumns)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"I|pH||7.1"}, {"A|Carex||2"});
    // Column -1 stands for the label column. Of the two new columns one becomes the empty label
    // and the other data column 0; the old label "pH" moves into data column 1 and 7.1 into column
    // 2. Type and result cells stay in place.
    buf.insertColumns(-1, 2);
    EXPECT_EQ(kopfRows(buf), QStringList({"I||||pH|7.1"}));
    EXPECT_EQ(artRows(buf), QStringList({"A||||Carex|2"}));

    buf.insertColumns(3, 2);   // at the end
    buf.insertColumns(1, 1);
    EXPECT_EQ(kopfRows(buf), QStringList({"I|||||pH|7.1||"}));
    EXPECT_TRUE(rowsEven(buf));

    // The table now has 6 data columns, so 6 would still append and 7 is refused.
    const QStringList before = kopfRows(buf);
    buf.insertColumns(7, 1);    // beyond the column count
    buf.insertColumns(-1, 0);   // labels would overwrite a data cell
    buf.insertColumns(0, 0);
    EXPECT_EQ(kopfRows(buf), before);
}

TEST(LomBufStructure, DeleteMarkedRows)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h0||a|b|c", "T|h1||d|e|f"}, {"A|s0||1||", "A|s1||2||", "A|s2||3||"});
    buf.deleteMarkedRows('a');   // nothing marked: nothing happens
    EXPECT_EQ(buf.artRowCount(), 3);

    buf.markLine('a', 0);
    buf.markLine('a', 2);
    buf.markLine('k', 1);
    buf.deleteMarkedRows('a');
    EXPECT_EQ(artRows(buf), QStringList({"A|s1||2||"}));
    EXPECT_EQ(buf.markedLineCount('a'), 0);
    EXPECT_EQ(buf.markedLineCount('k'), 1);   // other marks stay

    // Deleting the only species row leaves an empty 'A' row of the table's 3 data cells, so the
    // part is never without a row.
    buf.markLine('a', 0);
    buf.deleteMarkedRows('a');
    EXPECT_EQ(artRows(buf), QStringList({"A|||||"}));

    // Header row 1 is still marked from above, so this mark makes both header rows go at once. The
    // unknown kind 'x' must leave them and their marks alone.
    buf.markLine('k', 0);
    buf.deleteMarkedRows('x');
    EXPECT_EQ(buf.kopfRowCount(), 2);
    buf.deleteMarkedRows('k');
    // The replacement header row keeps the width of the table.
    EXPECT_EQ(kopfRows(buf), QStringList({"T|||||"}));
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufStructure, DeleteMarkedColumns)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h0||a|b|c|d"}, {"A|s0||1|2|3|4", "A|s1||5|6|7|8"});
    buf.markLine('c', 1);
    buf.markLine('c', 3);
    // The table has columns 0 to 3; a mark outside them must not disturb the deletion, and it is
    // cleared with the others.
    buf.markLine('c', 9);
    buf.deleteMarkedColumns();
    EXPECT_EQ(kopfRows(buf), QStringList({"T|h0||a|c"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|s0||1|3", "A|s1||5|7"}));
    EXPECT_EQ(buf.markedLineCount('c'), 0);

    // The whole table marked: the label column goes, column 0 becomes the labels.
    buf.markTable(true);
    buf.deleteMarkedColumns();
    EXPECT_EQ(kopfRows(buf), QStringList({"T|a||c"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|1||3", "A|5||7"}));
    EXPECT_FALSE(buf.isTableMarked());

    // All columns marked: one empty column stays.
    buf.markLine('c', 0);
    buf.deleteMarkedColumns();
    EXPECT_EQ(kopfRows(buf), QStringList({"T|a||"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|1||", "A|5||"}));
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufStructure, RemoveCellUpAndLeft)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||a|b|c"}, {"A|s0||1|2|3", "K|s1||4|5|6", "A|s2||7|8|9"});
    // The cells below move up within this one column: 2, 5, 8 becomes 5, 8 and an empty last cell,
    // while the neighbouring columns stay put.
    buf.removeCellUp({4, 0, 1});
    EXPECT_EQ(artRows(buf), QStringList({"A|s0||1|5|3", "K|s1||4|8|6", "A|s2||7||9"}));
    buf.removeCellUp({4, 2, 2});   // the last row: only that cell empties
    EXPECT_EQ(artRows(buf).last(), "A|s2||7||");
    // Column 0 of the head area is the type letter. A, K, A becomes K, A and an empty cell, and an
    // empty type is reported as '0'.
    buf.removeCellUp({3, 0, 0});   // head areas shift too
    EXPECT_EQ(buf.getRowType(3, 0), QChar('K'));
    EXPECT_EQ(buf.getRowType(3, 2), QChar('0'));

    buf.removeCellLeft({4, 1, 0});
    // Row 1 reads 'A' instead of 'K' because the type letters moved up a row before; its data 4,
    // 8, 6 closes up to 8, 6 and an empty cell.
    EXPECT_EQ(artRows(buf).at(1), "A|s1||8|6|");
    const QStringList before = artRows(buf);
    buf.removeCellLeft({3, 1, 1});   // head cell: nothing
    buf.removeCellLeft({4, 1, 3});   // outside the row
    buf.removeCellUp({4, 5, 0});
    EXPECT_EQ(artRows(buf), before);
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufStructure, InsertCellsToTheRight)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h||a|b|c"}, {"A|s0||1|2|", "A|s1||4|5|6"});
    // The trailing empty cell takes up the shift: 1, 2, empty becomes 1, empty, 2, and the table
    // keeps its 3 columns.
    buf.insertCells('r', {4, 0, 1}, 1);   // the row ends in an empty cell
    EXPECT_EQ(artRows(buf).at(0), "A|s0||1||2");
    EXPECT_EQ(buf.columnCount(), 3);

    buf.insertCells('r', {4, 1, 1}, 1);   // the last cell is filled: the table widens
    EXPECT_EQ(artRows(buf).at(1), "A|s1||4||5|6");
    EXPECT_EQ(buf.columnCount(), 4);
    EXPECT_TRUE(rowsEven(buf));

    // Two cells go in before "s0", which lands in data column 1. The row ended in an empty cell
    // that absorbs one of the two steps, so the table widens only from 4 to 5 columns.
    buf.insertCells('r', {3, 0, 1}, 2);   // head area: the label moves into the data
    EXPECT_EQ(artRows(buf).at(0), "A||||s0|1||2");
    EXPECT_EQ(buf.columnCount(), 5);
    EXPECT_TRUE(rowsEven(buf));

    const QStringList before = artRows(buf);
    buf.insertCells('q', {4, 0, 0}, 1);
    buf.insertCells('r', {4, 0, 7}, 1);
    buf.insertCells('r', {4, 9, 0}, 1);
    EXPECT_EQ(artRows(buf), before);
}

TEST(LomBufStructure, InsertCellsDownwards)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|h0||a|b|c|d", "T|h1||e|f|g|h", "T|h2||i|j|k|l"}, {"A|s|||||"});
    // Only column 3 shifts: d, h, l move two rows down and two rows are added at the end to hold h
    // and l, while the other columns keep their rows.
    buf.insertCells('d', {2, 0, 3}, 2);
    EXPECT_EQ(kopfRows(buf), QStringList({"T|h0||a|b|c|", "T|h1||e|f|g|", "T|h2||i|j|k|d",
                                          "T||||||h", "T||||||l"}));

    // Head area with a negative column: the labels shift.
    buf.insertCells('d', {1, 1, -1}, 1);
    EXPECT_EQ(buf.getRowLabels('k'), QStringList({"h0", "", "h1", "h2", "", ""}));

    // Head area, column 1 addresses data column 0; column 0 only appends rows.
    buf.insertCells('d', {3, 0, 1}, 1);
    // A species row is added because data column 0 moves down, but the label "s" stays in row 0.
    EXPECT_EQ(buf.getRowLabels('a'), QStringList({"s", ""}));
    const QStringList before = kopfRows(buf);
    buf.insertCells('d', {1, 0, 0}, 1);
    EXPECT_EQ(kopfRows(buf).mid(0, before.size()), before);
    EXPECT_EQ(buf.kopfRowCount(), before.size() + 1);

    buf.insertCells('d', {2, 0, 9}, 1);   // beyond the columns
    EXPECT_EQ(buf.kopfRowCount(), before.size() + 1);
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufStructure, EmptyMarkedLines)
{
    auto prepared = [](LomBuf &buf) {
        fillTable(buf, {"T|h0|r|a|b", "T|h1|r|c|d"}, {"A|s0|r|1|2", "A|s1|r|3|4"});
        // One mark of each line kind is set, so every case shows which of them the kind and part
        // reach: 'r' looks at the two row marks, 'c' at the column mark.
        buf.markLine('k', 1);
        buf.markLine('a', 0);
        buf.markLine('c', 1);
    };
    const struct {
        char kind;
        // Part 0 empties both table parts, and for rows the labels too. Parts 2 and 4 restrict it
        // to the data of the header or species rows; -3 acts like 2 for rows, and 1 does nothing
        // for columns. Type and result cells survive in each case.
        int part;
        QStringList kopf;
        QStringList art;
    } cases[] = {
        {'r', 0, {"T|h0|r|a|b", "T||r||"}, {"A||r||", "A|s1|r|3|4"}},
        {'r', 2, {"T|h0|r|a|b", "T|h1|r||"}, {"A|s0|r|1|2", "A|s1|r|3|4"}},
        {'r', -3, {"T|h0|r|a|b", "T|h1|r||"}, {"A|s0|r|1|2", "A|s1|r|3|4"}},
        {'r', 4, {"T|h0|r|a|b", "T|h1|r|c|d"}, {"A|s0|r||", "A|s1|r|3|4"}},
        {'c', 0, {"T|h0|r|a|", "T|h1|r|c|"}, {"A|s0|r|1|", "A|s1|r|3|"}},
        {'c', 2, {"T|h0|r|a|", "T|h1|r|c|"}, {"A|s0|r|1|2", "A|s1|r|3|4"}},
        {'c', 4, {"T|h0|r|a|b", "T|h1|r|c|d"}, {"A|s0|r|1|", "A|s1|r|3|"}},
        {'c', 1, {"T|h0|r|a|b", "T|h1|r|c|d"}, {"A|s0|r|1|2", "A|s1|r|3|4"}},
    };
    for (const auto &c : cases) {
        LomBuf buf(nullptr, nullptr);
        prepared(buf);
        buf.emptyMarkedLines(c.kind, c.part);
        EXPECT_EQ(kopfRows(buf), c.kopf) << c.kind << c.part;
        EXPECT_EQ(artRows(buf), c.art) << c.kind << c.part;
        // Emptying leaves the marks set, unlike deleting.
        EXPECT_EQ(buf.markedLineCount('c'), 1);
    }
}

TEST(LomBufStructure, AppendRowsOfAnotherDocument)
{
    LomBuf other(nullptr, nullptr);
    fillTable(other, {"D|Datum||1.5.|2.5.|3.5."}, {"A|Carex||1|+|r", "A|Poa||||2"});
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|alt||x"}, {"A|alt||y"});

    QBitArray picked(3);
    picked.setBit(0);
    picked.setBit(2);
    // The true flag replaces the present rows, so "alt" disappears; of the three source columns
    // only 0 and 2 are copied and close up to two.
    buf.appendRows(&other, true, &picked);
    EXPECT_EQ(kopfRows(buf), QStringList({"D|Datum||1.5.|3.5."}));
    EXPECT_EQ(artRows(buf), QStringList({"A|Carex||1|r", "A|Poa|||2"}));

    buf.appendRows(&other, false, nullptr);   // wider rows widen the table
    EXPECT_EQ(buf.kopfRowCount(), 2);
    EXPECT_EQ(buf.columnCount(), 3);
    EXPECT_EQ(artRows(buf).at(0), "A|Carex||1|r|");
    EXPECT_TRUE(rowsEven(buf));

    // Source and target are the same object, so the number of rows to copy has to be fixed before
    // any is added; 4 species rows become exactly 8.
    buf.appendRows(&buf, false, nullptr);   // appending a document to itself
    EXPECT_EQ(buf.artRowCount(), 8);

    const QStringList before = artRows(buf);
    QBitArray tooShort(2);
    // The mask has 2 bits for 3 columns. It has to be rejected before the replace flag takes
    // effect, or the present rows would be lost.
    buf.appendRows(&other, true, &tooShort);   // does not cover the columns: nothing happens
    EXPECT_EQ(artRows(buf), before);
}

}   // namespace
