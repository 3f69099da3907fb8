// Marking and in-cell editing of the main window: cell and head presses and drags, select-all, the corner buttons, the marking dispatcher and taking an editor's text into the table.
#include "lomed.h"

#include <QLineEdit>
#include <QTableWidget>

#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomfilter.h"

namespace {

bool altHeld()
{
    return interaction().keyboardModifiers() & Qt::AltModifier;
}

// For the plain action the criterion field carries the sub-mode.
MarkRequest plainMarking(const RlomCell &cell, int target, int subMode)
{
    MarkRequest request;
    request.cell = cell;
    request.action = ActionPlain;
    request.target = target;
    request.criterion = subMode;
    return request;
}

}   // namespace

// Takes typed text into the table once: editorTyped guards the entry and is cleared afterwards.
// With the check on, text is written even without an open editor, from the item. With it off, only
// an editor whose text differs from the item's is written: 12 typed over 12 just closes the
// editor.
void Lomed::commitEdit(const RlomCell &cell, bool check)
{
    if (!editorTyped || !bufInterface)
        return;
    QTableWidget *table = pane(cell.area);
    if (!table)
        return;
    QLineEdit *editor = openEditor(cell.area);
    QTableWidgetItem *item = table->item(cell.row, cell.col);
    QString text = item ? item->text() : QString();
    // openEditor searches the whole pane, so its editor belongs to this cell only if the cell is
    // the pane's current one.
    if (editor && item && item == table->currentItem()) {
        // Read before closing, as a closed editor is on its way to deletion.
        const QString typed = editor->text();
        emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        item->setText(typed);
        if (!check && typed == text) {
            editorTyped = false;
            return;
        }
        text = typed;
    } else if (!check) {
        editorTyped = false;
        return;
    }
    pendingCheckCode = bufInterface->writeTypedText(cell, text, check ? 1 : 0);
    editorTyped = false;
}

// Text being typed is not yet in the item, so an open editor comes first. With neither editor nor
// item the result is empty.
QString Lomed::currentCellText() const
{
    if (const QLineEdit *editor = openEditor(currentCell.area))
        return editor->text();
    const QTableWidget *table = pane(currentCell.area);
    const QTableWidgetItem *item = table ? table->currentItem() : nullptr;
    return item ? item->text() : QString();
}

void Lomed::doUpdateEdit(const RlomCell &cell, bool press)
{
    commitEdit(currentCell, true);
    refreshCell(currentCell, false);
    gotoCell(cell, false, true, press);
    // currentCell is the new cell by now; the refresh before the move was for the one left.
    refreshCell(currentCell, false);
    if (altHeld())
        bufInterface->markPane(cell, press);
    paintMarks();
}

bool Lomed::checkDrag(const RlomCell &cell) const
{
    const QTableWidget *table = pane(cell.area);
    if (!table)
        return false;
    // Cells entered at the lower or right edge, only partly visible, are left alone.
    const int rows = visibleLines(isKopfArea(cell.area) ? QLatin1Char('k') : QLatin1Char('a'));
    // The row at pixel 5 is the top one in view. With row 10 there and 20 whole rows visible, rows
    // up to 29 pass and row 30, cut off at the edge, does not.
    if (cell.row >= table->rowAt(5) + rows)
        return false;
    return isHeadArea(cell.area) || cell.col < table->columnAt(5) + visibleLines(QLatin1Char('c'));
}

void Lomed::doDragCell(const RlomCell &cell)
{
    // While the cursor is placed, or when the wheel scrolls them, the panes move under a
    // resting mouse, and the view then reports the cell that comes to lie under it: without
    // a button held that is no drag, and neither the cursor nor the marks move.
    if (interaction().mouseButtons() == Qt::NoButton || !scrollBarsActive || !checkDrag(cell))
        return;
    if (cell.area == currentCell.area && cell.row == currentCell.row && cell.col == currentCell.col)
        return;
    // Marked before the cursor moves: the cell holds view indexes, and gotoCell may shift the
    // window, after which they would name another cell.
    if (dragMarking)
        bufInterface->dragCellMarks(cell, true);
    gotoCell(cell, false, true, false);
    paintMarks();
}

// The name panes show one column only, so the reported column is dropped and 0 used.
void Lomed::dragCell1(int row, int) { doDragCell(RlomCell{KopfHeadArea, row, 0}); }
void Lomed::dragCell2(int row, int col) { doDragCell(RlomCell{KopfDataArea, row, col}); }
void Lomed::dragCell3(int row, int) { doDragCell(RlomCell{ArtHeadArea, row, 0}); }
void Lomed::dragCell4(int row, int col) { doDragCell(RlomCell{ArtDataArea, row, col}); }

// The head's area tells its kind: a name area stands for a row head, a data area for a column
// head. The cursor keeps its column for a row head, and its row and part for a column head.
void Lomed::doTrackSelection(const RlomCell &headCell, bool drag)
{
    const int current = currentCell.area;
    const bool rowHead = isHeadArea(headCell.area);
    if (altHeld()) {
        // Every row of the head's part, or every column.
        int area = current;
        // The same pane of the two parts lies 2 apart, so a Kopf row head takes a cursor in
        // ArtDataArea to KopfDataArea.
        if (headCell.area == KopfHeadArea)
            area = isKopfArea(current) ? current : current - 2;
        else if (headCell.area == ArtHeadArea)
            area = isKopfArea(current) ? current + 2 : current;
        else
            area = isHeadArea(current) ? current + 1 : current;
        MarkRequest request = plainMarking(RlomCell{area, currentCell.row, currentCell.col},
                                           rowHead ? TargetRows : TargetColumns, PlainWholePart);
        doMarking(request);
        return;
    }
    RlomCell head = headCell;
    const RlomCell clamped = bufInterface->clampViewCell(head);
    RlomCell target;
    if (headCell.area == KopfHeadArea)
        target = RlomCell{isHeadArea(current) ? KopfHeadArea : KopfDataArea, clamped.row, currentCell.col};
    else if (headCell.area == ArtHeadArea)
        target = RlomCell{isHeadArea(current) ? ArtHeadArea : ArtDataArea, clamped.row, currentCell.col};
    else
        target = RlomCell{isKopfArea(current) ? KopfDataArea : ArtDataArea, currentCell.row, clamped.col};
    // The clamped view index is used for the marks before doUpdateEdit moves the cursor and with
    // it, possibly, the window.
    bufInterface->markHeader(clamped, drag);
    doUpdateEdit(target, false);
    paintMarks();
}

// Goes on only if marks of the head's own kind exist, so a drag over the heads extends a marking
// but does not begin one.
void Lomed::doDragHeader(const RlomCell &headCell)
{
    // clang-format off
    const int kind = headCell.area == KopfHeadArea ? MarkQueryKopfRow
                     : headCell.area == ArtHeadArea ? MarkQueryArtRow
                                                    : MarkQueryColumn;
    // clang-format on
    if (bufInterface->hasMarks(kind))
        doTrackSelection(headCell, true);
}

void Lomed::trackSelection1(int section) { doTrackSelection(RlomCell{KopfHeadArea, section, 0}, false); }
void Lomed::trackSelection2(int section) { doTrackSelection(RlomCell{KopfDataArea, 0, section}, false); }
void Lomed::trackSelection3(int section) { doTrackSelection(RlomCell{ArtHeadArea, section, 0}, false); }
void Lomed::trackSelection4(int section) { doTrackSelection(RlomCell{ArtDataArea, 0, section}, false); }
void Lomed::dragHeader1(int section) { doDragHeader(RlomCell{KopfHeadArea, section, 0}); }
void Lomed::dragHeader2(int section) { doDragHeader(RlomCell{KopfDataArea, 0, section}); }
void Lomed::dragHeader3(int section) { doDragHeader(RlomCell{ArtHeadArea, section, 0}); }
void Lomed::dragHeader4(int section) { doDragHeader(RlomCell{ArtDataArea, 0, section}); }

void Lomed::doMarking(MarkRequest &request)
{
    commitEdit(currentCell, false);
    if (request.action == ActionNothing)
        return;
    // A negative area, as the select-all handlers send it, stands for the cursor cell.
    if (request.cell.area < 0)
        request.cell = currentCell;
    // A marking can also change the table. The count before and after tells, and only then are the
    // panes rewritten and the scroll ranges set; otherwise painting the marks is enough.
    const std::uint64_t changes = bufInterface->changeCount();
    bufInterface->markByCriteria(&request, this);
    if (bufInterface->changeCount() != changes) {
        refreshPanes();
        setScrollRanges();
    }
    // Comes after the rewrite, so that the jump to the last Kopf row finds the panes up to date.
    if (request.newHeaderRow)
        moveCursor(QLatin1Char('B'), KopfDataArea, false);
    paintMarks();
}

void Lomed::handleSelAllRows()
{
    // Committed with the check on; the unchecked commit inside doMarking then finds nothing typed.
    commitEdit(currentCell, true);
    MarkRequest request = plainMarking(RlomCell{-1, -1, -1}, TargetRows, PlainEverything);
    doMarking(request);
}

void Lomed::handleSelAllCols()
{
    commitEdit(currentCell, true);
    MarkRequest request = plainMarking(RlomCell{-1, -1, -1}, TargetColumns, PlainEverything);
    doMarking(request);
}

// With no modifier held, and unless the second character of the cursor options is 0, the cursor
// jumps within the named part: T to its first row, B to its last. Otherwise the cursor goes to the
// label of its own row and a marking starts from there, whichever part was named.
void Lomed::doCornerFirst(QChar part, QChar move)
{
    commitEdit(currentCell, true);
    const QString options = settings.getValue(settings.tbCursorOptions);
    // A missing second character counts as a blank, which allows the jump.
    const QChar second = options.size() > 1 ? options.at(1) : QLatin1Char(' ');
    int area = currentCell.area;
    if (second != QLatin1Char('0') && interaction().keyboardModifiers() == Qt::NoModifier) {
        if (part == QLatin1Char('k') && !isKopfArea(area))
            area -= 2;
        else if (part == QLatin1Char('a') && isKopfArea(area))
            area += 2;
        moveCursor(move, area, false);
        return;
    }
    const RlomCell label{isKopfArea(area) ? KopfHeadArea : ArtHeadArea, currentCell.row, 0};
    gotoCell(label, false, true, true);
    MarkRequest request = plainMarking(label, TargetColumns, PlainTableAndColumn);
    doMarking(request);
}

void Lomed::doCornerKopf() { doCornerFirst(QLatin1Char('k'), QLatin1Char('T')); }
void Lomed::doCornerArten() { doCornerFirst(QLatin1Char('a'), QLatin1Char('T')); }
void Lomed::doFirstKopf() { doCornerFirst(QLatin1Char('k'), QLatin1Char('B')); }
void Lomed::doFirstArten() { doCornerFirst(QLatin1Char('a'), QLatin1Char('B')); }
