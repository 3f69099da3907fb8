// Marking rows, columns, cells and panes by presses, drags and keys, and the questions about marks.
#include "commandfixture.h"

#include "lombuf.h"
#include "lomsel.h"

namespace {

// A press on a head with the modifiers held.
void press(ScriptedSeam &seam, LomBufInterface &layer, const RlomCell &head,
           Qt::KeyboardModifiers held = Qt::NoModifier, bool drag = false)
{
    // The keys are held only during this one call and released afterwards, so a later call made
    // directly on the layer counts as unmodified.
    seam.modifiers = held;
    layer.markHeader(head, drag);
    seam.modifiers = Qt::NoModifier;
}

bool pressCell(ScriptedSeam &seam, LomBufInterface &layer, const RlomCell &cell,
               Qt::KeyboardModifiers held = Qt::NoModifier)
{
    seam.modifiers = held;
    // The answer is kept until the keys are released, since the tests need to know whether the
    // press changed any marks.
    const bool changed = layer.pressCell(cell);
    seam.modifiers = Qt::NoModifier;
    return changed;
}

}   // namespace

// Shift gives mode 2, Ctrl mode 3 and both together mode 4. Alt cancels the effect of Ctrl, so
// Ctrl with Alt is a plain press of mode 1. A drag is mode 5 even with Shift held.
TEST_F(CommandTest, SelectionModeFollowsTheModifiers)
{
    ScriptedSeam seam;
    struct Case {
        Qt::KeyboardModifiers held;
        bool drag;
        int mode;
    } cases[] = {
        {Qt::NoModifier, false, 1},
        {Qt::ShiftModifier, false, 2},
        {Qt::ControlModifier, false, 3},
        {Qt::ControlModifier | Qt::ShiftModifier, false, 4},
        {Qt::AltModifier, false, 1},
        {Qt::ControlModifier | Qt::AltModifier, false, 1},
        {Qt::ShiftModifier, true, 5},
    };
    for (const Case &c : cases) {
        seam.modifiers = c.held;
        EXPECT_EQ(layer->getSelectionMode(c.drag), c.mode);
    }
}

// One mark of every kind is set beforehand, and the press has to remove them all: header rows 1
// and 5, the species row, the cell and the table mark. Anchor and end are stored with column 1,
// the label column, although the press came with column 0.
TEST_F(CommandTest, PlainPressOnAHeadMarksThatLineAlone)
{
    emptyTable(8, 5, 6);
    ScriptedSeam seam;
    buf().markLine('k', 1, true);
    buf().markLine('k', 5, true);
    buf().markLine('a', 2, true);
    layer->markCell({4, 1, 1}, false, false);
    buf().markTable(true);
    press(seam, *layer, {1, 3, 0});
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("3"));
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QString());
    EXPECT_FALSE(layer->hasMarks(14));
    EXPECT_FALSE(buf().isTableMarked());
    EXPECT_EQ(buf().lineSelectionAnchor(), (RlomCell{1, 3, 1}));
    EXPECT_EQ(buf().lineSelectionEnd(), (RlomCell{1, 3, 1}));
}

// A press with Shift extends from the anchor and leaves the anchor where it is. After the press on
// 3, Shift on 7 marks 3 to 7, Shift on 5 shrinks this to 3 to 5, and Ctrl with Shift on 9 again
// starts from 3.
TEST_F(CommandTest, RangesOfHeadsWithShiftAndCtrl)
{
    emptyTable(12, 5, 12);
    ScriptedSeam seam;
    press(seam, *layer, {1, 3, 0});
    press(seam, *layer, {1, 7, 0}, Qt::ShiftModifier);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("3,4,5,6,7"));
    press(seam, *layer, {1, 5, 0}, Qt::ShiftModifier);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("3,4,5"));
    press(seam, *layer, {1, 9, 0}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("3,4,5,6,7,8,9"));

    // Ctrl inverts one line and keeps the others; cell marks go.
    layer->markCell({4, 0, 0}, false, false);
    press(seam, *layer, {1, 4, 0}, Qt::ControlModifier);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("3,5,6,7,8,9"));
    EXPECT_FALSE(layer->hasMarks(14));

    // The anchor's index is taken across parts: species row 2, then header row 5.
    press(seam, *layer, {3, 2, 0});
    // The range 2 to 5 is applied to the header rows, the part of the second press, while species
    // row 2 keeps its mark from the first.
    press(seam, *layer, {1, 5, 0}, Qt::ShiftModifier);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("2,3,4,5"));
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QStringLiteral("2"));

    // Column heads of a scrolled data pane mark table columns.
    layer->setFirstShown(QLatin1Char('c'), 4);
    // With the first column shown at 4, view columns 1 and 3 are table columns 5 and 7. The range
    // may start in pane 4 and end in pane 2, because both show the same columns. The plain press
    // also drops the row marks.
    press(seam, *layer, {4, 0, 1});
    press(seam, *layer, {2, 0, 3}, Qt::ShiftModifier);
    EXPECT_EQ(marked(&buf().lineMarkSet('c')), QStringLiteral("5,6,7"));
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QString());
}

TEST_F(CommandTest, DraggingOverHeadsMarksAndComesBack)
{
    emptyTable(2, 12, 3);
    ScriptedSeam seam;
    press(seam, *layer, {3, 4, 0});
    for (int row = 5; row <= 8; ++row)
        press(seam, *layer, {3, row, 0}, Qt::NoModifier, true);
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QStringLiteral("4,5,6,7,8"));
    // Going back one head takes the mark from row 8. That row must be repainted as well, or the
    // window would still show it as marked.
    press(seam, *layer, {3, 7, 0}, Qt::NoModifier, true);
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QStringLiteral("4,5,6,7"));
    EXPECT_TRUE(buf().isLineToRepaint('a', 8));
}

// The mouse reports only some of the heads a quick drag passes: the marks are those of a
// slow drag over every head on the way, away from the anchor, back towards it and across it.
TEST_F(CommandTest, AQuickDragMarksEveryHeadItPassed)
{
    emptyTable(2, 12, 12);
    ScriptedSeam seam;
    const struct {
        int area;
        QChar kind;
        QList<int> path;   // the anchor pressed, then the heads the drag reports
        const char *marked;
    } cases[] = {
        {3, QLatin1Char('a'), {1, 5}, "1,2,3,4,5"},
        {3, QLatin1Char('a'), {1, 9, 4}, "1,2,3,4"},
        {3, QLatin1Char('a'), {6, 9, 2}, "2,3,4,5,6"},
        {4, QLatin1Char('c'), {3, 10}, "3,4,5,6,7,8,9,10"},
        {4, QLatin1Char('c'), {10, 11, 7}, "7,8,9,10"},
    };
    for (const auto &c : cases) {
        // Row heads vary in the row and column heads in the column, so one list of line numbers
        // serves both kinds.
        const auto head = [&c](int line) { return c.area == 3 ? RlomCell{3, line, 0} : RlomCell{4, 0, line}; };
        press(seam, *layer, head(c.path.first()));
        for (qsizetype i = 1; i < c.path.size(); ++i)
            press(seam, *layer, head(c.path.at(i)), Qt::NoModifier, true);
        EXPECT_EQ(marked(&buf().lineMarkSet(c.kind)), QString::fromLatin1(c.marked))
            << "drag over " << c.path.size() << " heads from " << c.path.first();
    }
}

// The limit is the last table line seen from the scrolled window: five species rows from row 2 on
// leave view rows 0 to 2, so row 50 becomes 2. Columns are not scrolled here, and 30 becomes 3,
// the last of four.
TEST_F(CommandTest, ClampingAHeadPress)
{
    emptyTable(3, 5, 4);
    layer->setFirstShown(QLatin1Char('a'), 2);
    RlomCell below{3, 50, 0};
    EXPECT_EQ(layer->clampViewCell(below), (RlomCell{3, 2, 0}));
    RlomCell left{2, 1, -1};
    EXPECT_EQ(layer->clampViewCell(left), (RlomCell{2, 1, 0}));
    EXPECT_EQ(left, (RlomCell{2, 1, 0}));   // the caller's cell is corrected too
    RlomCell right{4, 0, 30};
    EXPECT_EQ(layer->clampViewCell(right), (RlomCell{4, 0, 3}));
}

// A second press with Ctrl on the same cell takes its mark away again, and both presses report a
// change.
TEST_F(CommandTest, CellPressesWithCtrlAndShift)
{
    emptyTable(3, 8, 8);
    ScriptedSeam seam;
    buf().markLine('a', 6, true);
    EXPECT_TRUE(pressCell(seam, *layer, {4, 1, 1}, Qt::ControlModifier));
    EXPECT_EQ(markedCells(4), QStringLiteral("1:1"));
    EXPECT_TRUE(pressCell(seam, *layer, {4, 1, 1}, Qt::ControlModifier));
    EXPECT_EQ(markedCells(4), QString());
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QStringLiteral("6"));   // line marks untouched

    // A block with Shift, then a smaller one: the old block goes.
    pressCell(seam, *layer, {4, 2, 3});
    pressCell(seam, *layer, {4, 5, 6}, Qt::ShiftModifier);
    // The block spans rows 2 to 5 and columns 3 to 6, which is 4 x 4 = 16 cells. The next press
    // with Shift starts from the same anchor 2:3, so the smaller block has four cells.
    EXPECT_EQ(buf().getCellMarks(4)->size(), 16);
    pressCell(seam, *layer, {4, 3, 4}, Qt::ShiftModifier);
    EXPECT_EQ(markedCells(4), QStringLiteral("2:3 2:4 3:3 3:4"));
}

// The answer is about earlier marks, not about the pressed cell: false while nothing was marked,
// true once the press has removed a row mark. The pressed cell becomes the anchor for a later
// range in either case.
TEST_F(CommandTest, PlainCellPressAnswersWhetherMarksWentAway)
{
    emptyTable(2, 2, 2);
    ScriptedSeam seam;
    EXPECT_FALSE(pressCell(seam, *layer, {4, 0, 0}));
    layer->markRow({3, 1, 0}, false, false);
    EXPECT_TRUE(pressCell(seam, *layer, {4, 1, 1}));
    EXPECT_FALSE(layer->hasMarks(17));
    EXPECT_EQ(buf().cellSelectionAnchor(), (RlomCell{4, 1, 1}));
}

TEST_F(CommandTest, DraggingCellsKeepsEarlierMarksOutsideTheBlock)
{
    emptyTable(2, 6, 6);
    layer->markCell({4, 5, 5}, false, false);   // marked before the drag
    layer->markCell({2, 0, 0}, false, false);   // another area
    ScriptedSeam seam;
    pressCell(seam, *layer, {4, 0, 0}, Qt::ControlModifier);
    layer->dragCellMarks({4, 2, 2}, true);
    // The block from 0:0 to 2:2 has nine cells, and the earlier mark at 5:5 makes ten. Going back
    // to row 1 removes only the three cells of row 2, since 5:5 never belonged to the block.
    EXPECT_EQ(buf().getCellMarks(4)->size(), 10);
    layer->dragCellMarks({4, 1, 2}, true);   // back towards the anchor in the rows
    EXPECT_EQ(markedCells(4), QStringLiteral("0:0 0:1 0:2 1:0 1:1 1:2 5:5"));
    EXPECT_EQ(markedCells(2), QStringLiteral("0:0"));

    // Starting in another area restarts from the cell; head panes mark labels only.
    layer->dragCellMarks({3, 1, 0}, true);
    layer->dragCellMarks({3, 3, 0}, true);
    EXPECT_EQ(markedCells(3), QStringLiteral("1:1 2:1 3:1"));
}

// Only the area of the cell counts: row 7 does not exist in this table, and the pane is marked all
// the same. Its 4 x 10 = 40 cells are not counted twice when marked again. In pane 3 only the
// label column is marked, one cell per row.
TEST_F(CommandTest, MarkingWholePanes)
{
    emptyTable(4, 3, 10);
    layer->markPane({2, 0, 0}, false);
    EXPECT_EQ(buf().getCellMarks(2)->size(), 40);
    layer->markPane({2, 7, 7}, false);
    EXPECT_EQ(buf().getCellMarks(2)->size(), 40);
    EXPECT_TRUE(buf().needsFullRepaint());
    // With true the marks of the other panes are removed first; with false, as in the next call,
    // the pane is marked without that step.
    layer->markPane({3, 0, 0}, true);
    EXPECT_EQ(markedCells(3), QStringLiteral("0:1 1:1 2:1"));
    EXPECT_EQ(buf().getCellMarks(2)->size(), 0);
    layer->markPane({4, 0, 0}, false);
    EXPECT_EQ(buf().getCellMarks(4)->size(), 30);
}

// The first flag of these calls clears earlier marks, the second one inverts the line instead of
// marking it. With both off, marks add up, so row 1 survives the marking of columns.
TEST_F(CommandTest, MarkingLinesForCommands)
{
    emptyTable(3, 4, 5);
    ScriptedSeam seam;
    // Building the table may have left repaint requests behind. They are reset so that the check
    // on row 1 sees only what markRow asked for.
    buf().resetMarkedLines();
    buf().setFullRepaint(false);
    layer->markRow({3, 1, 0}, false, false);
    EXPECT_TRUE(buf().isLineToRepaint('a', 1));   // the window repaints the new mark
    layer->markColumn({1, 0, 0}, true, false);    // pane 1: nothing, not even clearing
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QStringLiteral("1"));
    layer->markColumn({4, 0, 2}, false, false);
    // Inverting column 3 twice leaves it unmarked, and only column 2 remains.
    layer->markColumn({2, 0, 3}, false, true);
    layer->markColumn({2, 0, 3}, false, true);
    EXPECT_EQ(marked(&buf().lineMarkSet('c')), QStringLiteral("2"));
    layer->markAllLines(QLatin1Char('c'), false);
    EXPECT_EQ(marked(&buf().lineMarkSet('c')), QStringLiteral("0,1,2,3,4"));
    EXPECT_EQ(marked(&buf().lineMarkSet('a')), QStringLiteral("1"));
    layer->markAllLines(QLatin1Char('k'), true);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("0,1,2"));
    EXPECT_EQ(marked(&buf().lineMarkSet('c')), QString());
    // Header row 0 was marked by the call before, so inverting removes it. A removed mark has to
    // be repainted just like a new one.
    layer->markRow({2, 0, 3}, false, true);
    EXPECT_EQ(marked(&buf().lineMarkSet('k')), QStringLiteral("1,2"));
    EXPECT_TRUE(buf().isLineToRepaint('k', 0));

    layer->markTable(false);
    EXPECT_TRUE(buf().isTableMarked());
    // With Ctrl held, markTable inverts the table mark, which is set at this point and therefore
    // goes.
    seam.modifiers = Qt::ControlModifier;
    layer->markTable(false);
    EXPECT_FALSE(buf().isTableMarked());
    seam.modifiers = Qt::NoModifier;
    layer->markTable(false);
    layer->clearMarks();
    EXPECT_FALSE(layer->hasMarks(17));
    // Clearing the marks also forgets the anchor, so a later range cannot start from a line whose
    // mark is gone.
    EXPECT_EQ(buf().lineSelectionAnchor(), (RlomCell{-1, -1, -1}));
}

// Each digit answers one letter. Header rows give yes for k and for r, which covers rows of both
// parts; x says yes to marks of any kind shown here. A marked species name does not disturb the
// answer for header rows, but a cover cell does and leaves only x. A table mark next to marked
// columns changes nothing for c.
TEST_F(CommandTest, OnlyMarkedOfEachKind)
{
    struct Case {
        const char *name;
        std::function<void(LomBufInterface &)> mark;
        const char *answers;   // for k, a, r, c, f, x
    } cases[] = {
        {"nothing", [](LomBufInterface &) {}, "000000"},
        {"header rows and a species name",
         [](LomBufInterface &l) { l.markRow({1, 0, 0}, false, false); l.markCell({3, 0, 1}, false, false); },
         "101001"},
        {"header rows and a cover cell",
         [](LomBufInterface &l) { l.markRow({1, 0, 0}, false, false); l.markCell({4, 0, 0}, false, false); },
         "000001"},
        {"species rows", [](LomBufInterface &l) { l.markRow({4, 1, 0}, false, false); }, "011001"},
        {"columns", [](LomBufInterface &l) { l.markColumn({4, 0, 1}, false, false); }, "000101"},
        {"whole table and columns",
         [](LomBufInterface &l) { l.markColumn({4, 0, 1}, false, false); l.document()->markTable(true); },
         "000101"},
        {"cells only", [](LomBufInterface &l) { l.markCell({2, 0, 0}, false, false); }, "000011"},
    };
    for (const Case &c : cases) {
        emptyTable(2, 2, 2);
        layer->clearMarks();
        c.mark(*layer);
        QString answers;
        // The letters have to stay in the order in which the answers are written in the cases.
        for (QChar kind : QStringLiteral("karcfx"))
            answers += layer->onlyMarked(kind) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(answers, QString::fromLatin1(c.answers)) << c.name;
    }
}

// With rows 1 and 2 and column 5 marked, scope mode accepts only the crossings 1:5 and 2:5.
// Without it a cell needs just one marked line, which holds for 18 of the 32 cells. An empty
// selection means the whole table in scope mode and nothing otherwise.
TEST_F(CommandTest, QuestionsAboutTheMarkedArea)
{
    emptyTable(2, 4, 8);
    // Nothing marked: every cell lies in the marked area in scope mode.
    EXPECT_TRUE(layer->isInMarkedArea({4, 3, 7}, true));
    EXPECT_FALSE(layer->isInMarkedArea({4, 3, 7}, false));

    layer->markRow({4, 1, 0}, false, false);
    layer->markRow({4, 2, 0}, false, false);
    layer->markColumn({4, 0, 5}, false, false);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 8; ++col) {
            const bool crossing = (row == 1 || row == 2) && col == 5;
            EXPECT_EQ(layer->isInMarkedArea({4, row, col}, true), crossing) << row << "," << col;
            EXPECT_EQ(layer->isInMarkedArea({4, row, col}, false), row == 1 || row == 2 || col == 5);
        }
    }
    EXPECT_FALSE(layer->isRowMarked({2, 1, 0}));   // header row 1 is not marked
    EXPECT_TRUE(layer->isRowMarked({3, 2, 0}));
    EXPECT_FALSE(layer->isColumnMarked({3, 0, 5}));   // head panes ask for the whole table
    // The table mark answers the column question for head panes, whose cells have no table column
    // of their own. It does not make a row beyond the table count as marked.
    buf().markTable(true);
    EXPECT_TRUE(layer->isColumnMarked({1, 0, 0}));
    EXPECT_FALSE(layer->isRowMarked({4, 99, 0}));   // beyond the table

    layer->markCell({4, 3, 3}, false, false);
    // The flag true removes the mark at 3:3 before the new one is set.
    layer->markCell({4, 0, 3}, true, false);   // alone in its area
    EXPECT_FALSE(layer->isCellMarked({4, 3, 3}));
    EXPECT_TRUE(layer->isCellMarked({4, 0, 3}));
    // Removing cell marks asks for a full repaint of the window, not only for the lines concerned.
    layer->clearCellMarks();
    EXPECT_FALSE(layer->hasMarks(14));
    EXPECT_TRUE(buf().needsFullRepaint());
}
