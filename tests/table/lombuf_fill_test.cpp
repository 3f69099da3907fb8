// Tests of filling marked rows and columns, numbering rows and labelling marked lines.
#include "tablefixture.h"

#include "scriptedseam.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Four header rows of three columns and four species rows of seven columns' width 7.
void smallTable(LomBuf &buf)
{
    // Each string is one row with its fields parted by '|': type letter, label, result cell, then
    // the data cells, so data column 0 is field 3 and the d of Carex stands in column 3. The tests
    // address cells as {area, row, column} from 0: areas 1 and 2 are the heads and data of the
    // header rows, 3 and 4 those of the species rows.
    fillTable(buf,
              {"T|Ort||Aa|Bb|Cc|Dd|Ee|Ff|Gg", "I|Höhe||1|2|3|4|5|6|7", "T|x||a|b|c|d|e|f|g",
               "T|y||||||||"},
              {"A|Abies||1|2|3|4|5|6|7", "A|Betula||r|+|1|2|3|4|5", "A|Carex||a|b|c|d|e|f|g",
               "A|Daphne||||||||", "A|Erica||p|q|r|s|t|u|v"});
}

TEST(LomBufFill, FillRowsFromTheFirstMarkedColumnOrTheCursor)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // With two columns marked, the fill keeps to the marked columns: column 6 takes the d of
    // column 3, while e and f between them stay.
    buf.addCellMark({4, 2, 3});
    buf.addCellMark({4, 2, 6});
    buf.fillRows({4, 2, 3});
    EXPECT_EQ(artRows(buf).at(2), "A|Carex||a|b|c|d|e|f|d");
    EXPECT_EQ(artRows(buf).at(1), "A|Betula||r|+|1|2|3|4|5");
    // Line marks are gone again, the cell marks stay.
    EXPECT_FALSE(buf.queryMarks(19));
    EXPECT_TRUE(buf.isCellMarked({4, 2, 6}));

    buf.clearCellMarks();
    // A single marked cell names a source but no other target column, so its d goes through the
    // whole row, to the left as well.
    buf.addCellMark({4, 2, 3});
    buf.fillRows({4, 2, 3});
    EXPECT_EQ(artRows(buf).at(2), "A|Carex||d|d|d|d|d|d|d");

    // With nothing marked the cursor cell fills its own row; a single marked cell in
    // another column still fills from the cursor column.
    buf.clearCellMarks();
    buf.fillRows({2, 1, 0});
    EXPECT_EQ(kopfRows(buf).at(1), "I|Höhe||1|1|1|1|1|1|1");
    // Mark and cursor differ in row and column here. The mark decides which row is filled (4), the
    // cursor decides the source column (1), so Erica fills with q and not with the marked u.
    buf.addCellMark({4, 4, 5});
    buf.fillRows({4, 1, 1});
    EXPECT_EQ(artRows(buf).at(4), "A|Erica||q|q|q|q|q|q|q");
    EXPECT_EQ(artRows(buf).at(1), "A|Betula||r|+|1|2|3|4|5");
    EXPECT_TRUE(rowsEven(buf));
}

TEST(LomBufFill, FillRowsFillsEveryRowHoldingMarkedCellsFromItsOwnFirstMarkedColumn)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // A block of rows 0 and 2, columns 1 and 4; the label mark of row 4 brings row 4 in.
    buf.addCellMark({4, 0, 4});
    // Column 1 is marked after column 4, yet it is the source: the lower column counts, not the
    // earlier mark. Row 0 therefore turns its 5 in column 4 into 2.
    buf.addCellMark({4, 0, 1});
    buf.addCellMark({4, 2, 1});
    buf.addCellMark({4, 2, 4});
    // Row 4 has no marked data cell of its own. It takes its target column from the marks of the
    // other rows, so its t in column 4 becomes the q of its own column 1.
    buf.addCellMark({3, 4, 1});
    buf.fillRows({4, 0, 1});
    EXPECT_EQ(artRows(buf).at(0), "A|Abies||1|2|3|4|2|6|7");
    EXPECT_EQ(artRows(buf).at(2), "A|Carex||a|b|c|d|b|f|g");
    EXPECT_EQ(artRows(buf).at(4), "A|Erica||p|q|r|s|q|u|v");
    // Header rows are another part: their marks play no part in a species fill.
    EXPECT_EQ(kopfRows(buf).at(0), "T|Ort||Aa|Bb|Cc|Dd|Ee|Ff|Gg");
}

TEST(LomBufFill, FillColumnsDownTheMarkedRowsOrTheWholePart)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // Nothing is marked, so the cursor cell is the source and its whole part the target: the b of
    // header row 2 goes up as well as down.
    buf.fillColumns({2, 2, 1});
    for (const QString &row : kopfRows(buf))
        EXPECT_EQ(row.split('|').at(4), "b") << row.toStdString();
    EXPECT_EQ(artRows(buf).at(0), "A|Abies||1|2|3|4|5|6|7");

    // Two marked rows and two marked columns: each column from the first marked row.
    smallTable(buf);
    // The cursor will stand in row 4, but the source is row 1, the upper marked row: columns 2 and
    // 5 of Erica take 1 and 4 from Betula. Carex and Daphne lie between the marked rows and are
    // passed over.
    buf.addCellMark({4, 1, 2});
    buf.addCellMark({4, 1, 5});
    buf.addCellMark({4, 4, 2});
    buf.addCellMark({4, 4, 5});
    buf.fillColumns({4, 4, 5});
    EXPECT_EQ(artRows(buf).at(4), "A|Erica||p|q|1|s|t|4|v");
    EXPECT_EQ(artRows(buf).at(2), "A|Carex||a|b|c|d|e|f|g");
    EXPECT_FALSE(buf.queryMarks(19));
}

TEST(LomBufFill, FillColumnsInAHeadAreaFillsLabels)
{
    LomBuf buf(nullptr, nullptr);
    smallTable(buf);
    // Only the marked labels take part: Erica becomes Carex, while Daphne between them keeps its
    // name.
    buf.addCellMark({3, 2, 1});
    buf.addCellMark({3, 4, 1});
    buf.fillColumns({3, 4, 1});
    EXPECT_EQ(buf.getRowLabels('a'), QStringList({"Abies", "Betula", "Carex", "Daphne", "Carex"}));

    buf.clearCellMarks();
    // Without marks the label under the cursor fills all header labels; type letters and data
    // cells stay, as row 0 shows.
    buf.fillColumns({1, 1, 1});
    EXPECT_EQ(buf.getRowLabels('k'), QStringList({"Höhe", "Höhe", "Höhe", "Höhe"}));
    EXPECT_EQ(kopfRows(buf).at(0), "T|Höhe||Aa|Bb|Cc|Dd|Ee|Ff|Gg");
}

TEST(LomBufFill, FillsDoNothingWhileALineIsMarkedOrOnAHeadCell)
{
    // The kind is the sort of line marked before the fill, a blank for none; the cell is the
    // cursor handed to the fill.
    struct Case {
        const char *name;
        QChar kind;
        bool rows;
        RlomCell cell;
    };
    const Case cases[] = {
        {"row fill, column marked", 'c', true, {4, 1, 1}},
        {"column fill, column marked", 'c', false, {4, 1, 1}},
        {"row fill, header row marked", 'k', true, {4, 1, 1}},
        {"column fill, species row marked", 'a', false, {2, 1, 1}},
        {"row fill on a label", ' ', true, {3, 1, 1}},
    };
    for (const Case &c : cases) {
        LomBuf buf(nullptr, nullptr);
        smallTable(buf);
        if (c.kind == 'k')
            buf.markLine('k', 0, true);
        else if (c.kind == 'a')
            buf.markLine('a', 3, true);
        else if (c.kind == 'c')
            buf.markLine('c', 2, true);
        // With this mark and these cursors a fill that went ahead would change cells, so an
        // unchanged table shows that it was refused.
        buf.addCellMark({4, 1, 4});
        const QStringList before = kopfRows(buf) + artRows(buf);
        if (c.rows)
            buf.fillRows(c.cell);
        else
            buf.fillColumns(c.cell);
        EXPECT_EQ(kopfRows(buf) + artRows(buf), before) << c.name;
        // The label case marks no line, so it has no line mark that could stay.
        if (c.kind != ' ') {
            EXPECT_TRUE(buf.queryMarks(19)) << c.name << ": the marks stay";
        }
    }
}

// The result cell's fourth field (numbering) of every row of a part.
QStringList resultField(const LomBuf &buf, int area, int field)
{
    // Column 2 of a head area is the result cell, its fields parted by ';' and counted from 1
    // here. A missing field reads as empty text, so rows without results need no special case.
    QStringList values;
    for (int r = 0; r < buf.rowCount(area); ++r)
        values.append(buf.getCellText({area, r, 2}).split(';').value(field - 1));
    return values;
}

TEST(LomBufFill, NumberRowsInOrderAndShuffledRepeatably)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|a||1", "T|b||2"}, {"A|w||1", "A|x||1", "A|y||1", "A|z||1"});
    buf.numberRows(0, 3);
    EXPECT_EQ(resultField(buf, 3, 4), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(buf.getResultCaptions('a').split(';').at(3), "Nummern");
    // The header rows' result cells stay empty.
    EXPECT_EQ(buf.rowCells(1, 1).at(2), "");

    // The data area of a part may be named as well as its head area: 2 numbers the header rows,
    // whose results are read from area 1.
    buf.numberRows(0, 2);
    EXPECT_EQ(resultField(buf, 1, 4), QStringList({"1", "2"}));

    // The shuffle draws from the unseeded C generator: after the same seed the same order.
    std::srand(1);
    buf.numberRows(8, 4);
    const QStringList first = resultField(buf, 3, 4);
    std::srand(1);
    buf.numberRows(8, 4);
    EXPECT_EQ(resultField(buf, 3, 4), first);
    // Sorting shows that the shuffle gives each number once; comparing as text is enough for
    // single digits.
    QStringList sorted = first;
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({"1", "2", "3", "4"}));
}

TEST(LomBufFill, LabelMarkedRowsPerPart)
{
    ScriptedSeam seam;
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|a|G1;K1|1", "T|b||2"}, {"A|w||1", "A|x||1", "A|y||1"});
    // Only the species part has a marked row, so the header rows must keep their result cells
    // untouched, the filled one and the empty one.
    buf.markLine('a', 1, true);
    buf.labelMarkedRows();
    EXPECT_EQ(resultField(buf, 3, 3), QStringList({"false", "true", "false"}));
    EXPECT_EQ(buf.getResultCaptions('a').split(';').at(2), "Bezeichnete Arten");
    EXPECT_EQ(buf.rowCells(1, 0).at(2), "G1;K1");
    EXPECT_EQ(buf.rowCells(1, 1).at(2), "");

    // Labelling writes the third field and must keep the others: G1 stays in field 1 of the first
    // header row.
    buf.markLine('k', 0, true);
    buf.labelMarkedRows();
    EXPECT_EQ(resultField(buf, 1, 3), QStringList({"true", "false"}));
    EXPECT_EQ(resultField(buf, 1, 1), QStringList({"G1", ""}));
    EXPECT_EQ(buf.getResultCaptions('k').split(';').at(2), "Bezeichnet");
    EXPECT_TRUE(seam.shownTexts().isEmpty());

    buf.clearLineMarks();
    const QStringList before = kopfRows(buf) + artRows(buf);
    buf.labelMarkedRows();
    EXPECT_EQ(kopfRows(buf) + artRows(buf), before);
    EXPECT_EQ(seam.shownTexts(), QStringList({"Keine Zeilen markiert."}));
}

TEST(LomBufFill, LabelMarkedColumnsAppendsAYesNoRow)
{
    ScriptedSeam seam;
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|a||1|2|3"}, {"A|w||1||"});
    buf.labelMarkedColumns();
    EXPECT_EQ(buf.kopfRowCount(), 1);
    EXPECT_EQ(seam.shownTexts(), QStringList({"Keine Spalten markiert."}));

    // Columns 0 and 2 are marked, so the appended header row reads true, false, true, with a cell
    // for the unmarked column too.
    buf.markLine('c', 0, true);
    buf.markLine('c', 2, true);
    buf.labelMarkedColumns();
    EXPECT_EQ(kopfRows(buf), QStringList({"T|a||1|2|3", "B|Spalte markiert||true|false|true"}));
    EXPECT_TRUE(buf.hasMarks(10));
    EXPECT_TRUE(rowsEven(buf));
}

}   // namespace
