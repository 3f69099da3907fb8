// Deleting and emptying marked rows, columns and cells, removing cells with shifting, appending rows.
#include "commandfixture.h"
#include "editrequests.h"

#include <random>

#include "cellmarkmap.h"
#include "lombuf.h"
#include "lomsel.h"

namespace {

// A request with op 4. In these tests what selects rows (17), columns (18), cells (19) or the
// complement of the marks (21), and mode selects what happens to them, such as 24 for deleting and
// 25 for emptying.
EditRequest deleteRequest(int what, int mode, const RlomCell &cell) { return editRequest(4, what, mode, cell); }

}   // namespace

TEST_F(CommandTest, DeletingRowsTakesTheMarkedRowsOrTheCursorRow)
{
    table({"T|k0||a", "T|k1||b", "T|k2||c", "T|k3||d", "T|k4||e"}, {"A|s0||1", "A|s1||2", "A|s2||3"});
    // With nothing marked, the cursor cell decides: area 4, row 1 is the species row s1.
    EditRequest request = deleteRequest(17, 24, RlomCell{4, 1, 0});
    layer->deleteMarked(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1", "A|s2||3"}));
    EXPECT_EQ(kopfRows(buf()).size(), 5);
    EXPECT_TRUE(layer->isChanged());

    buf().markLine('k', 2, true);
    buf().markLine('k', 4, true);
    // The cursor is still in the species data, but marks take precedence over it: header rows 2
    // and 4 go and the species rows stay. Both indices refer to the table before the deletion, so
    // removing k2 must not make the second one miss k4.
    layer->deleteMarked(&request);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k0||a", "T|k1||b", "T|k3||d"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1", "A|s2||3"}));
    // Marks left behind would now lie on rows that have moved up.
    EXPECT_FALSE(layer->hasMarks(17));
}

TEST_F(CommandTest, DeletingColumnsFromAHeadPaneTakesTheLabels)
{
    table({"T|k0||a|b"}, {"A|s0||1|2"});
    // With the cursor in the label pane, the label column is taken out and the first data column
    // moves into its place: "k0", a, b becomes label a with the single cell b. Row types stay.
    EditRequest request = deleteRequest(18, 24, RlomCell{3, 0, 0});
    layer->deleteMarked(&request);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|a||b"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|1||2"}));

    // From a data pane only the cursor's column goes.
    table({"T|k0||a|b|c"}, {"A|s0||1|2|3"});
    request.cell = RlomCell{4, 0, 1};
    layer->deleteMarked(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1|3"}));
}

TEST_F(CommandTest, EmptyingMarkedLinesByMode)
{
    const QStringList kopf{"T|k0||a|b", "T|k1||c|d"};
    const QStringList art{"A|s0||1|2", "A|s1||3|4"};
    struct Case {
        int what, mode, area;
        // Row 1 of both kinds and column 1 are marked in each case. Mode 25 empties marked rows
        // and columns together, whether what is 17 or 18 and wherever the cursor is, but keeps the
        // row types. Modes 26 and 27 stay within the cursor's area: 26 empties the marked rows
        // there, so s1 keeps its label, and 27 the marked columns.
        QStringList kopf, art;
    } cases[] = {
        // Rows and columns of the whole table, labels of marked rows included.
        {17, 25, 4, {"T|k0||a|", "T||||"}, {"A|s0||1|", "A||||"}},
        {18, 25, 2, {"T|k0||a|", "T||||"}, {"A|s0||1|", "A||||"}},
        // Only the cursor's area: the species data of the marked species row.
        {17, 26, 4, kopf, {"A|s0||1|2", "A|s1|||"}},
        {17, 26, 2, {"T|k0||a|b", "T|k1|||"}, art},
        {18, 27, 4, kopf, {"A|s0||1|", "A|s1||3|"}},
    };
    for (const Case &c : cases) {
        table(kopf, art);
        layer->clearMarks();
        // The table has to count as saved here, so that the isChanged below can come from the
        // emptying alone.
        layer->markSaved();
        buf().markLine('k', 1, true);
        buf().markLine('a', 1, true);
        buf().markLine('c', 1, true);
        EditRequest request = deleteRequest(c.what, c.mode, RlomCell{c.area, 0, 0});
        layer->deleteMarked(&request);
        EXPECT_EQ(kopfRows(buf()), c.kopf) << c.what << " " << c.mode;
        EXPECT_EQ(artRows(buf()), c.art) << c.what << " " << c.mode;
        // Emptied cells are a change the save question has to know of.
        EXPECT_TRUE(layer->isChanged());
    }
}

TEST_F(CommandTest, DeletingTheComplementKeepsTheKindsWithoutMarks)
{
    table({"T|k0||a", "T|k1||b", "T|k2||c", "T|k3||d", "T|k4||e"}, {"A|s0||1", "A|s1||2"});
    buf().markLine('k', 1, true);
    buf().markLine('k', 2, true);
    // The unmarked header rows 0, 3 and 4 go. Species rows and columns carry no marks, and taking
    // their complement literally would delete every one of them, so a kind without marks is left
    // whole.
    EditRequest request = deleteRequest(21, 24, RlomCell{2, 0, 0});
    layer->deleteMarked(&request);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k1||b", "T|k2||c"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1", "A|s1||2"}));
    EXPECT_EQ(buf().columnCount(), 1);
}

TEST_F(CommandTest, EmptyingCellsMarksTheCursorOnlyForTheCommand)
{
    table({"T|k0||a|b|c"}, {"A|s0||1|2|3", "A|s1||4|5|6"});
    // Nothing is marked, so the command works on the cursor cell 1:2, which holds the 6. No mark
    // may remain from this afterwards.
    EditRequest request = deleteRequest(19, 25, RlomCell{4, 1, 2});
    layer->deleteMarked(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1|2|3", "A|s1||4|5|"}));
    EXPECT_FALSE(layer->hasMarks(17));

    for (const RlomCell &cell : {RlomCell{4, 0, 0}, RlomCell{4, 1, 1}, RlomCell{3, 0, 1}})
        buf().addCellMark(cell);
    // Marks the user set are treated differently from the cursor's: cells in both areas are
    // emptied, the label s0 included, and the marks are still there after the command.
    layer->deleteMarked(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A||||2|3", "A|s1||4||"}));
    EXPECT_EQ(markedCells(4), "0:0 1:1");
    EXPECT_EQ(markedCells(3), "0:1");
}

TEST_F(CommandTest, DeletingTheLinesOfMarkedCells)
{
    table({"T|k0||a|b|c", "T|k1||d|e|f"}, {"A|s0||1|2|3", "A|s1||4|5|6", "A|s2||7|8|9"});
    buf().addCellMark(RlomCell{4, 0, 1});
    buf().addCellMark(RlomCell{4, 2, 2});
    buf().addCellMark(RlomCell{2, 1, 2});
    // Mode 36 deletes the whole rows in which a cell is marked: species rows 0 and 2 and header
    // row 1. The columns of the marked cells play no part.
    EditRequest request = deleteRequest(19, 36, RlomCell{4, 0, 0});
    layer->deleteMarked(&request);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k0||a|b|c"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s1||4|5|6"}));
    EXPECT_FALSE(layer->hasMarks(17));

    table({"T|k0||a|b|c"}, {"A|s0||1|2|3", "A|s1||4|5|6"});
    buf().addCellMark(RlomCell{4, 0, 0});
    buf().addCellMark(RlomCell{4, 1, 2});
    // Mode 37 does the same for columns: 0 and 2 go from header and species rows alike, though
    // only species cells were marked.
    request.mode = 37;
    layer->deleteMarked(&request);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k0||b"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||2", "A|s1||5"}));
    EXPECT_FALSE(layer->hasMarks(17));
}

TEST_F(CommandTest, RemovingCellsUpAndLeftByTheCases)
{
    // Each data cell is given its own "row.column" as text, so that after a shift the text tells
    // where it came from.
    emptyTable(1, 40, 8);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 8; ++c)
            put(4, r, c, QStringLiteral("%1.%2").arg(r).arg(c));

    // Up: rows 2 and 3 of column 5 go, the column moves up by two.
    buf().addCellMark(RlomCell{4, 2, 5});
    buf().addCellMark(RlomCell{4, 3, 5});
    EditRequest request = deleteRequest(19, 32, RlomCell{4, 0, 0});
    layer->deleteMarked(&request);
    EXPECT_EQ(text(4, 1, 5), "1.5");
    EXPECT_EQ(text(4, 2, 5), "4.5");
    // The last row with content is now 37, holding what was in row 39. The two rows freed at the
    // bottom are empty, and the neighbouring column 4 has not moved.
    EXPECT_EQ(text(4, 37, 5), "39.5");
    EXPECT_EQ(text(4, 38, 5), "");
    EXPECT_EQ(text(4, 39, 5), "");
    EXPECT_EQ(text(4, 2, 4), "2.4");
    EXPECT_EQ(markedCells(4), "2:5 3:5");   // the marks keep their old positions

    // Left: columns 1 and 2 of row 7 and column 0 of row 30.
    layer->clearMarks();
    buf().addCellMark(RlomCell{4, 7, 1});
    buf().addCellMark(RlomCell{4, 7, 2});
    buf().addCellMark(RlomCell{4, 30, 0});
    request.mode = 33;
    layer->deleteMarked(&request);
    // 7.1 and 7.2 are gone and the rest moves left by two, with two empty cells filling the end.
    // The 9.5 is no mistake: the removal upwards before had already brought it into row 7.
    EXPECT_EQ(buf().rowCells(4, 7),
              (QStringList{"7.0", "7.3", "7.4", "9.5", "7.6", "7.7", "", ""}));
    EXPECT_EQ(buf().rowCells(4, 30).first(), "30.1");
    EXPECT_EQ(buf().rowCells(4, 30).last(), "");

    // Leftwards leaves the head areas alone.
    const QStringList before = artRows(buf());
    layer->clearMarks();
    // A marked label must not be shifted out to the left, which would pull other cells into the
    // head columns.
    buf().addCellMark(RlomCell{3, 4, 1});
    layer->removeMarkedCellsLeft(3);
    layer->removeMarkedCellsLeft(1);
    EXPECT_EQ(artRows(buf()), before);
}

// The one-pass removals give exactly what removing the cells one at a time gives.
TEST_F(CommandTest, RemovingManyCellsMatchesOneAtATime)
{
    // The fixed seed makes each run of the test use the same marks, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        emptyTable(2, 30, 12);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 12; ++c)
                put(4, r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        // Rows are drawn up to 31 although the table ends at row 29, so some marks can lie below
        // it and must do no harm. A cell drawn twice counts once.
        for (int i = 0; i < 60; ++i)
            buf().addCellMark(RlomCell{4, int(random() % 32), int(random() % 12)});
        // Rounds 3, 7, 11, 15 and 19 are odd, so the short row is met by the removal to the left.
        if (round % 4 == 3)
            buf().setRowCells(4, 20, buf().rowCells(4, 20).mid(0, 5));   // a short row takes the careful way
        // The reference holds the same species rows and no header rows, as area 4 alone is
        // compared.
        LomBuf reference(nullptr, nullptr);
        for (int r = 0; r < buf().rowCount(3); ++r)
            reference.appendRow(QLatin1Char('a'), buf().rowCells(3, r), buf().rowCells(4, r));
        // Copied before the removal, so that the reference works from the marks the command was
        // given, whatever the command does to them.
        const CellMarkMap marks = *buf().getCellMarks(4);
        const bool up = round % 2 == 0;

        LomSel columns;
        columns.markRange(0, 10);   // columns 10 and 11 are not looked at
        if (up) {
            layer->removeMarkedCellsUp(4, &columns);
            for (int c = 0; c < columns.size(); ++c) {
                // Each removal pulls the cells below up by one, so a later mark must be looked for
                // that much higher: with marks in rows 2 and 5, the second removal is at 5 - 1 =
                // 4. This needs the rows in ascending order.
                int removed = 0;
                for (int r : marks.rows())
                    if (marks.contains(r, c))
                        reference.removeCellUp(RlomCell{4, r - removed++, c});
            }
        } else {
            layer->removeMarkedCellsLeft(4);
            for (int r : marks.rows()) {
                // Marks below the last row have no cells to remove.
                if (r >= reference.rowCount(4))
                    continue;
                // As for the columns above, but along the row: after k removals a marked cell sits
                // k places further left.
                int removed = 0;
                for (int c = 0; c < reference.rowCells(4, r).size(); ++c)
                    if (marks.contains(r, c))
                        reference.removeCellLeft(RlomCell{4, r, c - removed++});
            }
        }
        auto speciesData = [](const LomBuf &doc) {
            QList<QStringList> rows;
            for (int r = 0; r < doc.rowCount(4); ++r)
                rows.append(doc.rowCells(4, r));
            return rows;
        };
        ASSERT_EQ(speciesData(buf()), speciesData(reference)) << "round " << round;
        // Otherwise the marks of this round would be added to those of the next.
        layer->clearMarks();
    }
}

TEST_F(CommandTest, RemovingUpTakesEveryMarkedCellWhereverTheCursorIs)
{
    emptyTable(1, 3, 30);
    for (int r = 0; r < 3; ++r)
        put(4, r, 20, QString::number(r));
    buf().addCellMark(RlomCell{4, 0, 20});
    buf().addCellMark(RlomCell{3, 0, 1});
    // Cursor in the species head pane: the data cell in column 20 goes as well.
    EditRequest request = deleteRequest(19, 32, RlomCell{3, 2, 0});
    // The cursor's pane does not limit the command: the 0 in the data column goes and the 1 moves
    // up, and the marked label s0 goes as well, so s1 now stands in row 0.
    layer->deleteMarked(&request);
    EXPECT_EQ(text(4, 0, 20), "1");
    EXPECT_EQ(text(3, 0, 1), "s1");

    // Cursor in a data pane: the marked label goes too.
    layer->clearMarks();
    buf().addCellMark(RlomCell{3, 0, 1});
    request.cell = RlomCell{4, 0, 0};
    // The labels are s1, s2 and empty after the first removal. Taking out row 0 again leaves s2 at
    // the top and nothing below it.
    layer->deleteMarked(&request);
    EXPECT_EQ(text(3, 0, 1), "s2");
    EXPECT_EQ(text(3, 2, 1), "");
}

TEST_F(CommandTest, AppendingARowLeavesTheTableUnchanged)
{
    table({"T|k0||a"}, {"A|s0||1"});
    // 2 and 4 are the areas whose kind of row is appended: a header row of type T and a species
    // row of type A, both with empty cells.
    layer->appendRow(2);
    layer->appendRow(4);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k0||a", "T|||"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1", "A|||"}));
    // Unlike the emptying of cells, appended empty rows do not make the table count as changed.
    EXPECT_FALSE(layer->isChanged());
}
