// The edit commands of the main window: paste, copy, cut, delete, structure edits, cell contents, undo and redo.
#include "lomed.h"

#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "lomfilter.h"

namespace {

EditRequest editRequest(int op, int what, int mode)
{
    EditRequest request;
    request.op = op;
    request.what = what;
    request.mode = mode;
    return request;
}

bool shiftOrCtrl()
{
    return interaction().keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
}

}   // namespace

void Lomed::on_actionEinf_gen_triggered() { handlePaste(true); }
void Lomed::on_actionKopieren_triggered() { doEdit(editRequest(EditCopy, EditTargetNone, ModeInPlace)); }
void Lomed::on_actionAusschneiden_triggered() { doEdit(editRequest(EditCut, EditTargetNone, ModeInPlace)); }
void Lomed::on_actionL_schen_triggered() { doEdit(editRequest(EditDelete, DeleteByMarks, ModeInPlace)); }
void Lomed::on_actionKomplement_l_schen_triggered()
{
    doEdit(editRequest(EditDelete, DeleteComplement, ModeInPlace));
}
void Lomed::on_actionZeile_l_schen_triggered() { doEdit(editRequest(EditDelete, DeleteRows, ModeInPlace)); }
void Lomed::on_actionSpalte_l_schen_triggered() { doEdit(editRequest(EditDelete, DeleteColumns, ModeInPlace)); }
void Lomed::on_actionZeile_einf_gen_triggered()
{
    doEdit(editRequest(EditPaste, InsertRows, shiftOrCtrl() ? ModeInsertAfter : ModeInsertBefore));
}
void Lomed::on_actionSpalte_einf_gen_triggered()
{
    doEdit(editRequest(EditPaste, InsertColumns, shiftOrCtrl() ? ModeInsertAfter : ModeInsertBefore));
}
void Lomed::on_actionL_schen_Menu_triggered() { doEdit(menuActions.dlgBearbLoeschenMenu(&settings, this)); }
void Lomed::on_actionEinf_genMenu_triggered()
{
    doEdit(menuActions.dlgBearbEinfuegenMenu(bufInterface, &settings, this));
}
void Lomed::on_actionFelder_bearbeiten_triggered() { doEdit(menuActions.dlgBearbFeldinhalte(&settings, this)); }
void Lomed::on_actionFelder_hinzuf_gen_triggered() { doEdit(menuActions.dlgBearbFelderHinzu(&settings, this)); }
void Lomed::on_actionFelder_entfernen_triggered() { doEdit(menuActions.dlgBearbFelderEntf(&settings, this)); }
void Lomed::on_actionZeilen_einf_gen_l_schen_triggered() { doEdit(menuActions.dlgZlHinzuWeg(&settings, this)); }
void Lomed::on_actionSpalten_einf_gen_l_schen_triggered() { doEdit(menuActions.dlgSpHinzuWeg(&settings, this)); }
void Lomed::on_actionR_ckg_ngig_triggered() { handleUndo(); }
void Lomed::on_actionWiderrufen_triggered() { doUndoRedo(QLatin1Char('r')); }

void Lomed::handlePaste(bool useModifiers)
{
    commitEdit(currentCell, true);
    EditRequest request = editRequest(EditPaste, PasteByClipKind, ModeInPlace);
    request.useModifiers = useModifiers;
    doEdit(request);
}

void Lomed::handleUndo() { doUndoRedo(QLatin1Char('u')); }

void Lomed::doEdit(EditRequest request)
{
    // An edit ends in painting the panes anew: without the room for that it does not start,
    // so that a shortage leaves the table as it was rather than reshaped and unpainted.
    requirePaneRoom();
    commitEdit(currentCell, false);
    if (request.op == EditCancelled)
        return;
    request.cell = currentCell;
    // An edit that wrote nothing (a paste onto the same texts, a delete without marks) leaves
    // the table as unchanged as it was.
    bool resolved = false;   // the target was resolved here: modifiers apply, then it runs
    switch (request.op) {
    case EditDelete:
        if (request.what != DeleteByMarks) {
            bufInterface->deleteMarked(&request);
            break;
        }
        resolveDeleteTarget(request);
        resolved = true;
        break;
    case EditPaste:
        if (request.what != PasteByClipKind) {
            bufInterface->paste(&request, clipboard);
            break;
        }
        switch (bufInterface->clipboardKind()) {
        case ClipRows:
            request.what = PasteRows;
            request.mode = ModeInsertBefore;
            resolved = true;
            break;
        case ClipColumns:
            request.what = PasteColumns;
            request.mode = ModeInsertBefore;
            resolved = true;
            break;
        case ClipForeign:
        case ClipCells:
            request.what = PasteCells;
            request.mode = ModeEmpty;
            resolved = true;
            break;
        default: bufInterface->paste(&request, clipboard); break;
        }
        break;
    case EditContents:
        bufInterface->editCellContents(&request);
        break;
    case EditCopy:
        bufInterface->copyToClipboard(request.cell, clipboard);
        return;
    case EditCut:
        bufInterface->copyToClipboard(request.cell, clipboard);
        doEdit(editRequest(EditDelete, DeleteByMarks, ModeInPlace));
        return;
    default:
        break;
    }
    if (resolved) {
        applyEditModifiers(request);
        if (request.op == EditDelete)
            bufInterface->deleteMarked(&request);
        else
            bufInterface->paste(&request, clipboard);
    }
    finishEdit(request);
}

void Lomed::resolveDeleteTarget(EditRequest &request) const
{
    // The target follows the marks: single cells or nothing, rows, columns, or both.
    if (!bufInterface->hasMarks(MarkQueryAny) || bufInterface->onlyMarked(QLatin1Char('f'))) {
        request.what = DeleteCells;
        request.mode = ModeEmpty;
    } else if (bufInterface->onlyMarked(QLatin1Char('r'))) {
        request.what = DeleteRows;
    } else if (bufInterface->onlyMarked(QLatin1Char('c'))) {
        request.what = DeleteColumns;
    } else {
        request.what = DeleteRowsAndColumns;
    }
}

void Lomed::finishEdit(const EditRequest &request)
{
    refreshPanes();
    setScrollRanges();
    bufInterface->clearMarks();
    paintMarks();
    if (request.mode == ModeInsertAfter && request.what == InsertRows)
        moveByKey(MoveDown);
    else if (request.mode == ModeInsertAfter && request.what == InsertColumns)
        moveByKey(MoveRight);
}

void Lomed::doUndoRedo(QChar code)
{
    commitEdit(currentCell, false);
    RlomCell changed = bufInterface->toTableCell(currentCell);
    bool done = false;
    if (code == QLatin1Char('u'))
        done = bufInterface->undo(changed);
    else if (code == QLatin1Char('r'))
        done = bufInterface->redo(changed);
    if (!done)
        return;
    // The step may have set the table's cover-code kind back or again, which the title names.
    updateTitle();
    refreshPanes();
    if (!bufInterface->lastUndoMovedLines()) {
        gotoCell(changed, true, false, true);
    } else {
        // Rows or columns came back marked, or went: the cursor goes to the first of them
        // and leaves the marks as they are.
        setScrollRanges();
        gotoCell(changed, true, false, false);
        paintMarks();
    }
}
