// The edit commands of the main window: paste, copy, cut, delete, structure edits, cell contents, undo and redo.
#include "lomed.h"

#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"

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

} // namespace

void Lomed::on_actionEinf_gen_triggered() { handlePaste(true); }
void Lomed::on_actionKopieren_triggered() { doEdit(editRequest(2, 6, 24)); }
void Lomed::on_actionAusschneiden_triggered() { doEdit(editRequest(3, 6, 24)); }
void Lomed::on_actionL_schen_triggered() { doEdit(editRequest(4, 16, 24)); }
void Lomed::on_actionKomplement_l_schen_triggered() { doEdit(editRequest(4, 21, 24)); }
void Lomed::on_actionZeile_l_schen_triggered() { doEdit(editRequest(4, 17, 24)); }
void Lomed::on_actionSpalte_l_schen_triggered() { doEdit(editRequest(4, 18, 24)); }
void Lomed::on_actionZeile_einf_gen_triggered() { doEdit(editRequest(1, 9, shiftOrCtrl() ? 29 : 28)); }
void Lomed::on_actionSpalte_einf_gen_triggered() { doEdit(editRequest(1, 11, shiftOrCtrl() ? 29 : 28)); }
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
    EditRequest request = editRequest(1, 7, 24);
    request.useModifiers = useModifiers;
    doEdit(request);
}

void Lomed::handleUndo() { doUndoRedo(QLatin1Char('u')); }

void Lomed::doEdit(EditRequest request)
{
    commitEdit(currentCell, false);
    if (request.op == 0)
        return;
    request.cell = currentCell;
    bool resolved = false;   // the target was resolved here: modifiers apply, then it runs
    switch (request.op) {
    case 4:
        if (request.what != 16) {
            bufInterface->deleteMarked(&request);
            break;
        }
        resolveDeleteTarget(request);
        resolved = true;
        break;
    case 1:
        if (request.what != 7) {
            bufInterface->paste(&request, clipboard);
            break;
        }
        switch (bufInterface->clipKind) {
        case 9: request.what = 8; request.mode = 28; resolved = true; break;
        case 10: request.what = 10; request.mode = 28; resolved = true; break;
        case 13: case 14: request.what = 12; request.mode = 25; resolved = true; break;
        default: bufInterface->paste(&request, clipboard); break;
        }
        break;
    case 5:
        bufInterface->editCellContents(&request);
        break;
    case 2:
        bufInterface->copyToClipboard(request.cell, clipboard);
        return;
    case 3:
        bufInterface->copyToClipboard(request.cell, clipboard);
        doEdit(editRequest(4, 16, 24));
        return;
    default:
        break;
    }
    if (resolved) {
        applyEditModifiers(request);
        if (request.op == 4)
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
        request.what = 19;
        request.mode = 25;
    } else if (bufInterface->onlyMarked(QLatin1Char('r'))) {
        request.what = 17;
    } else if (bufInterface->onlyMarked(QLatin1Char('c'))) {
        request.what = 18;
    } else {
        request.what = 20;
    }
}

void Lomed::finishEdit(const EditRequest &request)
{
    refreshPanes();
    setScrollRanges();
    bufInterface->clearMarks();
    paintMarks();
    if (request.mode == 29 && request.what == 9)
        moveByKey(4);
    else if (request.mode == 29 && request.what == 11)
        moveByKey(2);
}

void Lomed::doUndoRedo(QChar code)
{
    commitEdit(currentCell, false);
    RlomCell changed;
    bool done = false;
    if (code == QLatin1Char('u'))
        done = bufInterface->undo(changed);
    else if (code == QLatin1Char('r'))
        done = bufInterface->redo(changed);
    if (!done)
        return;
    refreshPanes();
    gotoCell(changed, true, false, true);
}
