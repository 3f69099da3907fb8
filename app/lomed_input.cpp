// The grid keys of the main window: routing of pane and editor keys, moves by key and letter, growing at the last row, Enter and edit modifiers.
#include "lomed.h"

#include <QLineEdit>
#include <QTableWidget>

#include "commandrecords.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomfilter.h"

namespace {

Qt::KeyboardModifiers modifiersHeld()
{
    return interaction().keyboardModifiers();
}

}   // namespace

// Returns the pane's visible line edit, or null. Being a child is not enough: Qt hides a closed
// editor at once but deletes it only later.
QLineEdit *Lomed::openEditor(int area) const
{
    QTableWidget *table = pane(area);
    if (!table)
        return nullptr;
    for (QLineEdit *child : table->findChildren<QLineEdit *>()) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// Turns a jump letter into a target for gotoCell. O, B, T, E and H name a place in the whole table
// and go by table index; P and Q are steps from the cursor and go by view index. Other letters do
// nothing.
void Lomed::moveCursor(QChar code, int area, bool press)
{
    QTableWidget *table = pane(area);
    if (!table)
        return;
    const QChar rowLetter = isKopfArea(area) ? QLatin1Char('k') : QLatin1Char('a');
    // gotoCell takes one coordinate kind for both indexes: a view index is turned into a
    // table index by the first shown line, which leaves the window rule unchanged.
    const int firstCol = bufInterface->getFirstShown(QLatin1Char('c'));
    switch (code.unicode()) {
    case 'O':
        for (int a : {KopfHeadArea, ArtHeadArea, KopfDataArea, ArtDataArea})
            gotoCell(RlomCell{a, 0, 0}, true, true, press);
        applyCellSize();
        bufInterface->clearMarks();
        bufInterface->clearUndo();
        gotoCell(RlomCell{KopfHeadArea, 0, 0}, true, true, press);
        break;
    case 'B':
    case 'T': {
        const int rows = bufInterface->getCount(rowLetter.toUpper());
        // With 40 rows, B goes to row 39 and T to row 0.
        const int row = code == QLatin1Char('B') ? rows - 1 : 0;
        gotoCell(RlomCell{area, row, firstCol + table->currentColumn()}, true, true, press);
        break;
    }
    case 'E':
    case 'H': {
        const int dataArea = isKopfArea(area) ? KopfDataArea : ArtDataArea;
        // The row comes from the data pane's cursor even when the area is a name pane. E ends in
        // the data pane, while H stays in the area it was given.
        const int row = bufInterface->getFirstShown(rowLetter) + pane(dataArea)->currentRow();
        const int col = code == QLatin1Char('E') ? bufInterface->getCount(QLatin1Char('C')) - 1 : 0;
        gotoCell(RlomCell{code == QLatin1Char('E') ? dataArea : area, row, col}, true, true, press);
        break;
    }
    case 'P':
    case 'Q':
        // A page is one line less than fits: 20 visible rows give a step of 19. The sum may lie
        // outside the pane, as 3 - 19 = -16 does, and still counts from the first shown row.
        gotoCell(RlomCell{area, table->currentRow() + jumpStep(area, code), table->currentColumn()},
                 false, true, press);
        break;
    default:
        break;
    }
}

// Typed text goes into the table before the move, because growAtLastRow looks at the cell's text
// to decide whether a row may be added. Each move asks shiftExtendMarks first and is made only if
// that returns true.
void Lomed::moveByKey(int code)
{
    commitEdit(currentCell, true);
    refreshCell(currentCell, false);
    const int a = currentCell.area;
    const int r = currentCell.row;
    const int c = currentCell.col;
    const bool noModifier = modifiersHeld() == Qt::NoModifier;
    // One step back: in a name pane to the last column of the previous row, in the first
    // data column to the row's label cell.
    auto stepBack = [&](bool wrap, bool press) {
        if (isHeadArea(a)) {
            // The column count is one past the last column, 30 for columns 0 to 29; the window
            // rule in keepInWindow brings such an index back to 29.
            if (r > 0 && wrap)
                gotoCell(RlomCell{a + 1, r - 1, bufInterface->getCount(QLatin1Char('C'))}, false, true,
                         press);
        } else if (!bufInterface->isFirstColumn(currentCell)) {
            // The view column can be -1 here when the window is scrolled: with column 50 first
            // shown it stands for column 49.
            gotoCell(RlomCell{a, r, c - 1}, false, true, press);
        } else if (!keyAutoRepeat && wrap) {
            gotoCell(RlomCell{a - 1, r, 1}, false, true, press);
        }
    };
    switch (code) {
    case MoveLeft:
        if (shiftExtendMarks(QLatin1Char('c'), -1))
            stepBack(noModifier, true);
        break;
    case MoveRight:
    case MoveTab:
        if (!shiftExtendMarks(QLatin1Char('c'), 1))
            break;
        // From a label the step goes to the table's first column, also when the window is
        // scrolled. At the last column growAtLastRow is asked last, since it may append a row.
        if (isHeadArea(a))
            moveCursor(QLatin1Char('H'), a + 1, true);
        else if (!bufInterface->isLastColumn(currentCell))
            gotoCell(RlomCell{a, r, c + 1}, false, true, true);
        else if (!keyAutoRepeat && noModifier && growAtLastRow(currentCell))
            gotoCell(RlomCell{a - 1, r + 1, 1}, false, true, true);
        break;
    case MoveUp:
        if (shiftExtendMarks(QLatin1Char('r'), -1))
            gotoCell(RlomCell{a, r - 1, c}, false, true, true);
        break;
    case MoveDown:
        if (shiftExtendMarks(QLatin1Char('r'), 1) && growAtLastRow(currentCell))
            gotoCell(RlomCell{a, r + 1, c}, false, true, true);
        break;
    case MoveHome:
    case MoveEnd: {
        const QChar letter = code == MoveHome ? QLatin1Char('H') : QLatin1Char('E');
        if (shiftExtendMarks(QLatin1Char('c'), jumpStep(a, letter)))
            moveCursor(letter, isHeadArea(a) ? a + 1 : a, true);
        break;
    }
    case MovePageUp:
    case MovePageDown: {
        const bool ctrl = exactlyCtrl();
        const QChar letter = code == MovePageUp ? (ctrl ? QLatin1Char('T') : QLatin1Char('P'))
                                                : (ctrl ? QLatin1Char('B') : QLatin1Char('Q'));
        if (shiftExtendMarks(QLatin1Char('r'), jumpStep(a, letter)))
            moveCursor(letter, a, true);
        break;
    }
    case MoveBacktab:
        // Backtab comes with Shift held. Column marks left standing would make shiftExtendMarks
        // extend them and return false, so the cursor would not step back. The wrap is passed as
        // true because the no-modifier test would fail here.
        bufInterface->clearMarks();
        if (shiftExtendMarks(QLatin1Char('c'), -1))
            stepBack(true, false);
        bufInterface->clearMarks();
        paintMarks();
        break;
    default:
        break;
    }
}

// Answers whether the caller may step to the next row, and appends that row if needed. Off the
// last row, or with a modifier held, it adds nothing and returns true. An empty last row gives
// false, so repeated presses do not pile up empty rows.
bool Lomed::growAtLastRow(const RlomCell &cell)
{
    if (!bufInterface->isLastRow(cell) || modifiersHeld() != Qt::NoModifier)
        return true;
    bool append = editorAtEdge(QLatin1Char('B')) || !bufInterface->getCellText(true, cell).isEmpty();
    // An empty data cell does not make the row empty: the label is looked at, then the row by
    // table index, so that columns outside the window count too.
    if (!append && !isHeadArea(cell.area)) {
        append = !bufInterface->getCellText(true, RlomCell{cell.area - 1, cell.row, 0}).isEmpty();
        const RlomCell row = bufInterface->toTableCell(cell);
        const int columns = bufInterface->getCount(QLatin1Char('C'));
        for (int col = 0; !append && col < columns; ++col)
            append = !bufInterface->getCellText(false, RlomCell{cell.area, row.row, col}).isEmpty();
    }
    // The empty row to type into is nothing a save writes: the table stays saved.
    if (append)
        bufInterface->appendRow(cell.area);
    refreshPanes();
    setScrollRanges();
    return append;
}

// True tells the caller to go on with its plain move. False means the key was used up here:
// doTrackSelection has extended the marks and moved the cursor. That takes Shift alone and
// existing marks of the same kind.
bool Lomed::shiftExtendMarks(QChar letter, int step)
{
    if (modifiersHeld() != Qt::ShiftModifier)
        return true;
    const int a = currentCell.area;
    RlomCell head;
    if (letter == QLatin1Char('c')) {
        if (!bufInterface->hasMarks(MarkQueryColumn))
            return true;
        const int col = currentCell.col + step;
        head = RlomCell{isKopfArea(a) ? KopfDataArea : ArtDataArea, col, col};
    } else if (letter == QLatin1Char('r')) {
        const bool kopf = isKopfArea(a);
        if (!bufInterface->hasMarks(kopf ? MarkQueryKopfRow : MarkQueryArtRow))
            return true;
        head = RlomCell{kopf ? KopfHeadArea : ArtHeadArea, currentCell.row + step, 0};
    } else {
        return true;
    }
    doTrackSelection(head, true);
    return false;
}

// Tells whether a key may leave the editor. L and R remember the last call, so that reaching the
// edge does not leave at once: calls that see cursor positions 1, 0 and 0 return false, false and
// true. With no editor or an empty one they return true. B only asks whether an editor holds text.
bool Lomed::editorAtEdge(QChar letter)
{
    const QLineEdit *editor = openEditor(currentCell.area);
    switch (letter.unicode()) {
    case 'B':
        return editor && !editor->text().isEmpty();
    case 'L': {
        prevRightCursorGap = -1;
        if (!editor) {
            prevLeftCursorPos = -1;
            return true;
        }
        const int p = editor->cursorPosition();
        const bool leave = editor->text().isEmpty() || (p == 0 && prevLeftCursorPos == 0);
        prevLeftCursorPos = p;
        return leave;
    }
    case 'R': {
        prevLeftCursorPos = -1;
        if (!editor) {
            prevRightCursorGap = -1;
            return true;
        }
        const int n = editor->text().size();
        const int p = editor->cursorPosition();
        // The gap to the end is remembered, not the position, so the edge is 0 at every text
        // length: in abc, positions 2, 3 and 3 give gaps 1, 0 and 0.
        const bool leave = n == 0 || (p == n && prevRightCursorGap == 0);
        prevRightCursorGap = n - p;
        return leave;
    }
    default:
        return true;
    }
}

void Lomed::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Tab: moveByKey(MoveTab); break;
    case Qt::Key_Backtab: moveByKey(MoveBacktab); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: handleEnter(); break;
    case Qt::Key_Home:
        // A key from handleDelegateKey has already asked this once. The answer stays true, because
        // the first call stored the edge position.
        if (editorAtEdge(QLatin1Char('L')))
            moveByKey(MoveHome);
        break;
    case Qt::Key_End:
        if (editorAtEdge(QLatin1Char('R')))
            moveByKey(MoveEnd);
        break;
    case Qt::Key_Left: moveByKey(MoveLeft); break;
    case Qt::Key_Right: moveByKey(MoveRight); break;
    case Qt::Key_Up: moveByKey(MoveUp); break;
    case Qt::Key_Down: moveByKey(MoveDown); break;
    case Qt::Key_PageUp: moveByKey(MovePageUp); break;
    case Qt::Key_PageDown: moveByKey(MovePageDown); break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        // Backspace works on the cursor cell alone: with no marks the delete empties it.
        if (key == Qt::Key_Backspace)
            bufInterface->clearMarks();
        EditRequest request;
        request.op = EditDelete;
        request.what = DeleteByMarks;
        request.mode = ModeInPlace;
        // Only a placeholder: runGridEdit replaces it with the cursor cell.
        request.cell = RlomCell{KopfHeadArea, 0, 0};
        request.useModifiers = true;
        runGridEdit(request);
        break;
    }
    case Qt::Key_Escape: refreshCell(currentCell, true); break;
    default: break;
    }
}

void Lomed::handleDelegateKey(int key)
{
    QTableWidget *table = pane(currentCell.area);
    QLineEdit *editor = openEditor(currentCell.area);
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (!editor)
            break;
        QString text = editor->text();
        const int p = editor->cursorPosition();
        const int s = editor->selectionStart();
        const int n = editor->selectedText().size();
        int cursor = p;
        if (key == Qt::Key_Delete || p > 0) {
            // A selection goes as a whole: abcd with bc selected becomes ad, with the cursor at 1.
            if (n > 0 && s >= 0) {
                text.remove(s, n);
                cursor = s;
            } else if (key == Qt::Key_Delete) {
                text.remove(p, 1);
            } else {
                text.remove(p - 1, 1);
                cursor = p - 1;
            }
        }
        editor->setText(text);
        // setText moves the cursor to the end, so the place worked out above is set afterwards.
        editor->setCursorPosition(cursor);
        // The editor stays open; the table has the text at once.
        bufInterface->writeTypedText(currentCell, text, 1);
        // Going on to handleKey would run the grid's delete as well.
        return;
    }
    case Qt::Key_Escape:
        if (editor && table) {
            // The editor closes without committing. refreshCell still has to revert the table,
            // since Delete and Backspace write there at once.
            emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
            table->setFocus();
        }
        refreshCell(currentCell, true);
        return;
    case Qt::Key_Home:
    case Qt::Key_Left:
        if (!editorAtEdge(QLatin1Char('L')))
            return;
        break;
    case Qt::Key_End:
    case Qt::Key_Right:
        if (!editorAtEdge(QLatin1Char('R')))
            return;
        break;
    default:
        break;
    }
    handleKey(key);
}

// Alt is tested first, so Alt+Shift inserts columns. With none of the three modifiers the first
// character of the cursor options decides: 0 steps down, anything else inserts a row.
void Lomed::handleEnter()
{
    const Qt::KeyboardModifiers mods = modifiersHeld();
    EditRequest request;
    request.op = EditPaste;
    request.mode = ModeInsertAfter;
    request.cell = RlomCell{KopfHeadArea, 0, 0};
    if (mods & Qt::AltModifier) {
        request.what = InsertColumns;
    } else if (mods & (Qt::ShiftModifier | Qt::ControlModifier)) {
        request.what = InsertRows;
    } else if (settings.getValue(settings.tbCursorOptions).left(1) == QLatin1String("0")) {
        moveByKey(MoveDown);
        return;
    } else {
        // Taken in with the check on; the unchecked commit in runGridEdit then finds nothing
        // typed.
        commitEdit(currentCell, true);
        request.what = InsertRows;
    }
    runGridEdit(request);
}

// Modifiers are compared for equality, so a combination such as Ctrl+Alt changes nothing.
void Lomed::applyEditModifiers(EditRequest &request)
{
    if (!request.useModifiers)
        return;
    const Qt::KeyboardModifiers mods = modifiersHeld();
    if (request.op == EditPaste) {
        if (mods == Qt::ControlModifier) {
            request.mode = ModeInsertAfter;
        } else if (mods == Qt::AltModifier) {
            request.transpose = true;
            if (request.what == PasteRows)
                request.mode = ModeWholeColumns;
            else if (request.what == PasteColumns)
                request.mode = ModeWholeRows;
        }
    } else if (request.op == EditDelete && mods == Qt::AltModifier) {
        request.what = DeleteComplement;
    }
}

void Lomed::runGridEdit(EditRequest &request)
{
    commitEdit(currentCell, false);
    request.cell = currentCell;
    // Must come before the modifiers: Alt sets DeleteComplement, and this test would then fail and
    // skip resolveDeleteTarget.
    if (request.op == EditDelete && request.what == DeleteByMarks)
        resolveDeleteTarget(request);
    applyEditModifiers(request);
    if (request.op == EditDelete)
        bufInterface->deleteMarked(&request);
    else if (request.op == EditPaste)
        bufInterface->paste(&request, clipboard);
    finishEdit(request);
}
