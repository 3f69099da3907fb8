// Cursor steps on a tall table: the window scrolling under a resting mouse marks nothing, paging never stalls, and showing other lines changes nothing.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTableWidget>

#include "cellmarkmap.h"
#include "rowscolsfixture.h"
#include "windowsettle.h"

namespace {

class TallTable : public RowsColsWindow {
protected:
    void SetUp() override
    {
        QStringList lines{QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3")};
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("A\tArt %1\t\t1\t+\t").arg(i, 3, 10, QLatin1Char('0'));
        openWindow(lines);
    }
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        seam.modifiers = modifiers;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(window->pane(window->currentCell.area), &press);
        seam.modifiers = Qt::NoModifier;
    }
    int speciesMarks() { return table().getCellMarks(4)->size(); }
};

}   // namespace

TEST_F(TallTable, CtrlStepsToggleOnlyTheCellTheyLandOnWhileTheMouseRestsOnThePane)
{
    // The mouse rests over the species pane, as after a click: every scroll of the pane
    // reports the cell that comes to lie under it.
    QTableWidget *pane = window->pane(4);
    QCursor::setPos(pane->viewport()->mapToGlobal(QPoint(20, 10)));
    placeCursor(4, 0, 0);

    const struct {
        int key;
        int row;     // the cursor's table row afterwards
        int marks;   // marked species cells afterwards
    } steps[] = {
        {Qt::Key_PageDown, 299, 1},   // Ctrl: to the last row, which it marks
        {Qt::Key_PageUp, 0, 2},       // and back to the first
        {Qt::Key_Down, 1, 3},
        {Qt::Key_Down, 2, 4},
        {Qt::Key_Up, 1, 3},           // stepping back onto a marked cell unmarks it
        {Qt::Key_PageDown, 299, 2},   // the second toggle of the last row
    };
    for (const auto &step : steps) {
        key(step.key, Qt::ControlModifier);
        EXPECT_EQ(cursorInTable().row, step.row) << step.key;
        EXPECT_EQ(cursorInTable().area, 4);
        EXPECT_EQ(speciesMarks(), step.marks) << step.key << " to " << step.row;
    }
    EXPECT_TRUE(table().isCellMarked(RlomCell{4, 0, 0}));
    EXPECT_FALSE(table().isCellMarked(RlomCell{4, 1, 0}));
    EXPECT_TRUE(table().isCellMarked(RlomCell{4, 2, 0}));

    // Undo with Ctrl held lands on the cell it takes back: that one toggles, nothing else.
    layer().clearMarks();
    placeCursor(4, 250, 1);
    layer().beginEdit(window->currentCell);
    QString typed = QStringLiteral("5");
    layer().writeTypedText(window->currentCell, typed, 0);
    placeCursor(4, 0, 0);
    trigger("actionR_ckg_ngig", Qt::ControlModifier);
    EXPECT_EQ(cursorInTable().row, 250);
    EXPECT_EQ(cell(4, 250, 1), QStringLiteral("+"));
    EXPECT_EQ(speciesMarks(), 1);
    EXPECT_TRUE(table().isCellMarked(RlomCell{4, 250, 1}));
}

TEST_F(TallTable, PagingMovesByAPageEvenWhenAHundredRowsFit)
{
    // Tall enough for every one of the pane's 100 rows.
    window->resize(900, 6000);
    ASSERT_TRUE(settleWindowLayout(*window));
    ASSERT_GE(window->pane(4)->viewport()->height() / window->pane(4)->rowHeight(0), 100);
    EXPECT_EQ(window->visibleLines(QLatin1Char('a')), 99);
    EXPECT_EQ(window->jumpStep(4, QLatin1Char('Q')), 98);
    placeCursor(4, 0, 0);
    key(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(cursorInTable().row, 98);
    key(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(cursorInTable().row, 196);
    key(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(cursorInTable().row, 98);
}

// A move that makes the panes show other lines paints them anew and changes nothing: a table
// that was not changed still is not (closing it asks nothing), whether the user jumps there,
// "Navigieren" goes to the last row or "Prüfen" walks to the end. A change not painted yet
// still counts after such a move.
TEST_F(TallTable, MovesThatShowOtherLinesLeaveTheTableUnchanged)
{
    const struct {
        const char *what;
        std::function<void()> move;
    } moves[] = {
        {"a jump to row 250", [this] { placeCursor(4, 250, 0); }},
        {"Navigieren to the last row",
         [this] {
             seam.answerDialog(answerChoice(1));
             trigger("actionNavigieren");
         }},
        {"Prüfen", [this] { trigger("actionPr_fen"); }},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.what);
        placeCursor(4, 0, 0);
        window->bufInterface->markSaved();
        layer().markSaved();
        m.move();
        EXPECT_GE(cursorInTable().row, 250);
        EXPECT_FALSE(changed());
    }
    placeCursor(4, 0, 0);
    window->bufInterface->markSaved();
    table().setCellText(RlomCell{4, 0, 2}, QStringLiteral("3"));
    placeCursor(4, 250, 0);
    EXPECT_TRUE(changed());
}
