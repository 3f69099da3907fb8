// Tests of the table document's line marks, cell marks, repaint sets and role sets.
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Four header rows and six species rows of eight columns, all empty.
void emptyTable(LomBuf &buf)
{
    // Each row text starts with the type letter, the label and a blank field, followed by one
    // field per column, so eight bars after "T||" leave eight empty values behind those three
    // fields.
    QStringList kopf, art;
    for (int r = 0; r < 4; ++r)
        kopf.append("T||" + QString("|").repeated(8));
    for (int r = 0; r < 6; ++r)
        art.append("A||" + QString("|").repeated(8));
    fillTable(buf, kopf, art);
}

// Lists the marked indexes in ascending order, asking for each one up to the set's size(), so that
// a test can compare a whole set at once and not just its count.
QList<int> marked(const LomSel *set)
{
    QList<int> all;
    for (int i = 0; i < set->size(); ++i)
        if (set->isMarked(i))
            all.append(i);
    return all;
}

// Checks the full answer pattern of hasMarks() in each scenario, so a code that is wrongly true
// fails just like one that is wrongly false. Read down the table, 7 and 8 ask for header and
// species rows, 9 for either, 10 for columns, 11 for the whole table and 12 for a column together
// with a row. 17 holds in each scenario that marks something, and 19 follows the line marks.
TEST(LomBufMarks, MarkQuestions)
{
    struct Scenario {
        const char *name;
        std::function<void(LomBuf &)> mark;
        QList<int> trueCodes;   // of 7 to 19; the others answer false
    };
    // Code 18 holds for each scenario with line marks and for two cells in the same area, but not
    // for a lone head cell, for one cell each in areas 2 and 4, or for the whole table. The table
    // mark is no line mark either, so 19 stays false there.
    const Scenario scenarios[] = {
        {"nothing", [](LomBuf &) {}, {}},
        {"header row", [](LomBuf &b) { b.markLine('k', 1); }, {7, 9, 17, 18, 19}},
        {"species row", [](LomBuf &b) { b.markLine('a', 0); }, {8, 9, 17, 18, 19}},
        {"column only", [](LomBuf &b) { b.markLine('c', 3); }, {10, 17, 18, 19}},
        // clang-format off
        {"column and row", [](LomBuf &b) { b.markLine('c', 3); b.markLine('a', 2); },
         {8, 9, 10, 12, 17, 18, 19}},
        // clang-format on
        {"whole table", [](LomBuf &b) { b.markTable(true); }, {11, 17}},
        {"one cell each in areas 2 and 4",
         [](LomBuf &b) { b.addCellMark({2, 0, 0}); b.addCellMark({4, 1, 1}); },
         {14, 15, 16, 17}},
        {"two cells in area 4",
         [](LomBuf &b) { b.addCellMark({4, 0, 0}); b.addCellMark({4, 1, 1}); },
         {14, 16, 17, 18}},
        {"head cell", [](LomBuf &b) { b.addCellMark({1, 2, 1}); }, {14, 15, 17}},
    };
    for (const Scenario &s : scenarios) {
        // Each scenario needs its own buffer because marks add up: a row marked in one scenario
        // would make 9 and 17 true in the next.
        LomBuf buf(nullptr, nullptr);
        emptyTable(buf);
        s.mark(buf);
        for (int code = 7; code <= 19; ++code) {
            if (code == 13)
                continue;
            EXPECT_EQ(buf.hasMarks(code), s.trueCodes.contains(code)) << s.name << ", code " << code;
        }
    }
}

TEST(LomBufMarks, SeveralMarksAndInverting)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    EXPECT_FALSE(buf.hasSeveralMarks('a'));
    buf.invertMarks('a');
    EXPECT_EQ(buf.markedLineCount('a'), 0);   // nothing marked: nothing changes

    buf.markLine('a', 0);
    buf.markLine('a', 2);
    buf.markLine('a', 40);   // beyond the rows: drops out on inverting
    EXPECT_TRUE(buf.hasSeveralMarks('a'));
    EXPECT_FALSE(buf.hasSeveralMarks('x'));
    buf.invertMarks('a');
    // Of the rows 0 to 5, marks on 0 and 2 leave 1, 3, 4 and 5. Index 40 neither survives nor
    // stretches the set.
    EXPECT_EQ(marked(&buf.lineMarkSet('a')), (QList<int>{1, 3, 4, 5}));

    // 7 is the last of the eight columns. One mark does not count as several, yet it is enough for
    // inverting to take effect.
    buf.markLine('c', 7);
    EXPECT_FALSE(buf.hasSeveralMarks('c'));
    buf.invertMarks('c');
    EXPECT_EQ(marked(&buf.lineMarkSet('c')), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    buf.extendLineSelection({1, 2, 1});
    buf.markTable(true);
    buf.addCellMark({4, 0, 0});
    // Clearing the line marks also resets the end of the line selection to a default cell, but the
    // table mark and the cell marks are kept separately and stay.
    buf.clearLineMarks();
    EXPECT_FALSE(buf.hasMarks(19));
    EXPECT_EQ(buf.lineSelectionEnd(), RlomCell());
    EXPECT_TRUE(buf.isTableMarked());
    EXPECT_TRUE(buf.isCellMarked({4, 0, 0}));
}

TEST(LomBufMarks, RoleSetsStoreRestoreAndAdmitRows)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    // A role number is a single bit, such as 2, 8 and 16 below. 3 combines two bits and 128 lies
    // beyond the roles kept, so both give null, which a caller has to check for.
    EXPECT_EQ(buf.getRoleMarks(3), nullptr);
    EXPECT_EQ(buf.getRoleMarks(128), nullptr);

    buf.storeRoleMarks('c', 8);   // no column marked: every column
    EXPECT_EQ(marked(buf.getRoleMarks(8)), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    buf.storeRoleMarks('k', 8);   // no header row marked: an empty copy
    // Storing replaces the eight columns held before, and the result is an empty set, not a null
    // pointer.
    EXPECT_EQ(buf.getRoleMarks(8)->countMarks(), 0);

    buf.markLine('a', 1);
    buf.markLine('a', 4);
    buf.storeRoleMarks('a', 2);
    buf.clearLineMarks();
    buf.markLine('k', 0);
    // Restoring drops the present line marks, here header row 0, before it puts species rows 1 and
    // 4 back, and it asks for a full repaint.
    buf.restoreRoleMarks('a', 2);
    EXPECT_EQ(marked(&buf.lineMarkSet('a')), (QList<int>{1, 4}));
    EXPECT_EQ(buf.markedLineCount('k'), 0);
    EXPECT_TRUE(buf.needsFullRepaint());

    buf.markLine('k', 3);
    buf.restoreRoleMarks('a', 5);   // no role bit: only clears the line marks
    EXPECT_FALSE(buf.hasMarks(19));

    // The role decides per index: every index with an empty set, else its own mark;
    // a single mark admits only its own index, wherever it stands.
    struct Case {
        // One character per index, with '1' for a mark: "010010" marks 1 and 4.
        const char *flags;
        QList<int> admitted;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5}},
        {"000000", {0, 1, 2, 3, 4, 5}},
        {"100000", {0}},
        {"000100", {3}},
        {"010010", {1, 4}},
    };
    for (const Case &c : cases) {
        // Each call has to replace the former set of role 16. If marks added up, index 0 from
        // "100000" would still be admitted under "000100".
        buf.setRoleMarks(c.flags, 16);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(buf.inRoleMarks(16, i), c.admitted.contains(i)) << c.flags << " index " << i;
    }
}

TEST(LomBufMarks, CellMarksAreUniqueAndCleared)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    // The return value tells whether there was a mark to clear, hence false here and again on the
    // second of the two calls below.
    EXPECT_FALSE(buf.clearCellMarks());
    buf.addCellMark({4, 2, 3});
    buf.addCellMark({4, 2, 3});
    buf.addCellMark({0, 1, 1});    // no such area
    buf.addCellMark({2, -1, 0});   // beyond the table
    EXPECT_EQ(buf.getCellMarks(4)->size(), 1);
    // Areas run from 1 to 4. The numbers on either side have no map and give null, while
    // isCellMarked() simply answers false for area 0.
    EXPECT_EQ(buf.getCellMarks(0), nullptr);
    EXPECT_EQ(buf.getCellMarks(5), nullptr);
    EXPECT_FALSE(buf.isCellMarked({0, 1, 1}));
    EXPECT_FALSE(buf.hasMarks(15));

    // The copy is a snapshot and has to keep its one cell when the buffer's own map grows to two.
    const CellMarkMap handedOut = *buf.getCellMarks(4);
    buf.addCellMark({4, 5, 0});
    EXPECT_EQ(handedOut.size(), 1);

    EXPECT_TRUE(buf.clearCellMarks());
    EXPECT_FALSE(buf.clearCellMarks());
    EXPECT_FALSE(buf.isCellMarked({4, 2, 3}));
}

TEST(LomBufMarks, RepaintSetsFollowMarks)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    buf.addCellMark({4, 2, 5});   // species row 2 and column 5
    buf.addCellMark({1, 3, 1});   // header row 3
    buf.addCellMark({2, 0, 6});   // header row 0 and column 6
    EXPECT_EQ(marked(&buf.repaintSet('a')), (QList<int>{2}));
    EXPECT_EQ(marked(&buf.repaintSet('k')), (QList<int>{0, 3}));
    // The last index of the cell in area 1 is no table column, so 1 is missing here.
    EXPECT_EQ(marked(&buf.repaintSet('c')), (QList<int>{5, 6}));

    buf.addRepaintLine(3, -1);
    buf.addRepaintLine(2, 1);
    EXPECT_EQ(marked(&buf.repaintSet('c')), (QList<int>{1, 5, 6}));

    // Swaps the gathered lines for a full repaint but leaves the marks alone, which is why the
    // cells above turn up again after collectMarkedLines().
    buf.resetMarkedLines();
    EXPECT_TRUE(buf.needsFullRepaint());
    EXPECT_EQ(buf.repaintSet('c').countMarks(), 0);

    buf.markLine('c', 0);
    buf.markLine('k', 1);
    buf.collectMarkedLines();
    EXPECT_FALSE(buf.needsFullRepaint());
    EXPECT_EQ(marked(&buf.repaintSet('k')), (QList<int>{0, 1, 3}));
    EXPECT_EQ(marked(&buf.repaintSet('a')), (QList<int>{2}));
    // Columns of marked species cells count; those of header cells do not.
    EXPECT_EQ(marked(&buf.repaintSet('c')), (QList<int>{0, 5}));
}

TEST(LomBufMarks, CellMarksToLines)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    LomSel lines;
    buf.addCellMark({3, 2, 1});
    // True does not promise any lines: a cell in area 3 is marked, but its last index names no
    // table column, so the set stays empty.
    EXPECT_TRUE(buf.cellMarksToLines(0, &lines, false));
    EXPECT_EQ(lines.countMarks(), 0);

    buf.addCellMark({4, 4, 6});
    buf.addCellMark({2, 1, 2});
    buf.addCellMark({4, 40, 0});   // a row beyond the species rows
    EXPECT_TRUE(buf.cellMarksToLines(3, &lines, false));
    EXPECT_EQ(marked(&lines), (QList<int>{2, 4}));
    // With true the header row joins the species rows already in the set; with false, as in the
    // next call, the set starts afresh.
    buf.cellMarksToLines(1, &lines, true);
    EXPECT_EQ(marked(&lines), (QList<int>{1, 2, 4}));
    buf.cellMarksToLines(0, &lines, false);
    // Column 0 comes from the cell in row 40: that row is out of range, but the column is judged
    // by itself.
    EXPECT_EQ(marked(&lines), (QList<int>{0, 2, 6}));

    buf.clearCellMarks();
    buf.addCellMark({2, 0, 0});
    EXPECT_FALSE(buf.cellMarksToLines(2, &lines, false));
}

TEST(LomBufMarks, ConvertCrossingsToCellsAndBack)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    buf.markLine('k', 1);
    buf.markLine('k', 3);
    buf.markLine('c', 0);
    buf.markLine('c', 2);
    buf.markLine('c', 30);        // beyond the columns
    buf.addCellMark({4, 0, 0});   // cleared by the conversion
    // Each marked header row is crossed with each marked column, so rows 1 and 3 with columns 0
    // and 2 give four cells in area 2. The line marks are used up in the process.
    buf.convertMarks('x');
    QList<QPair<int, int>> cells;
    // The comparison below depends on the order of the visit, by row first and then by column.
    buf.getCellMarks(2)->forEachCell([&cells](int r, int c) { cells.append(qMakePair(r, c)); });
    EXPECT_EQ(cells, (QList<QPair<int, int>>{{1, 0}, {1, 2}, {3, 0}, {3, 2}}));
    EXPECT_TRUE(buf.getCellMarks(4)->isEmpty());
    EXPECT_FALSE(buf.hasMarks(19));

    // Columns without rows: nothing changes.
    buf.markLine('c', 1);
    buf.convertMarks('x');
    EXPECT_EQ(buf.getCellMarks(2)->size(), 4);

    buf.clearLineMarks();
    buf.clearCellMarks();
    buf.addCellMark({4, 5, 7});
    // The way back: the cell in species row 5 and column 7 becomes one row mark and one column
    // mark, and the cell mark itself goes.
    buf.convertMarks('f');
    EXPECT_EQ(marked(&buf.lineMarkSet('a')), (QList<int>{5}));
    EXPECT_EQ(marked(&buf.lineMarkSet('c')), (QList<int>{7}));
    EXPECT_EQ(buf.markedLineCount('k'), 0);
    EXPECT_FALSE(buf.hasMarks(14));

    buf.convertMarks('f');   // no cell marked: the line marks stay
    EXPECT_EQ(marked(&buf.lineMarkSet('a')), (QList<int>{5}));
}

TEST(LomBufMarks, MarkingAWholePaneStaysSmall)
{
    LomBuf buf(nullptr, nullptr);
    emptyTable(buf);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            buf.addCellMark({4, r, c});
    for (int r = 0; r < 6; ++r)
        buf.addCellMarkRange(4, r, 0, 8);   // a second pane marking adds nothing
    EXPECT_EQ(buf.getCellMarks(4)->size(), 48);
    EXPECT_EQ(buf.getCellMarks(4)->columnsOf(3), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}   // namespace
