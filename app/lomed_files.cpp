// The file commands of the main window: new, template, open, reopen, recent files, save, save as and save as template.
#include "lomed.h"

#include "filerequest.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "messages.h"
#include "tablefilecommands.h"

void Lomed::on_actionNeu_triggered() { doFileOpen(1); }
void Lomed::on_actionNeu_ab_Vorlage_triggered() { doFileOpen(2); }
void Lomed::on_action_ffnen_triggered() { doFileOpen(3); }
void Lomed::on_actionWieder_ffnen_triggered() { doFileOpen(7); }
void Lomed::on_action1_triggered() { doFileOpen(8); }
void Lomed::on_action2_triggered() { doFileOpen(9); }
void Lomed::on_action3_triggered() { doFileOpen(10); }
void Lomed::on_actionSpeichern_triggered() { doFileSave(12); }
void Lomed::on_actionSpeichern_unter_triggered() { doFileSave(13); }
void Lomed::on_actionSpeichern_als_Vorlage_triggered() { doFileSave(14); }

void Lomed::doFileOpen(int code)
{
    commitEdit(currentCell, false);
    // A changed table is only replaced after the save question allowed it.
    if (!askSave()) {
        updateTitle();
        bufInterface->clearMarks();
        return;
    }
    clearOpenEditors();
    FileRequest request;
    request.mode = 3;
    bool read = true;
    switch (code) {
    case 1: request.mode = 0; break;
    case 2: request.mode = 2; break;
    case 8: case 9: case 10: request.mode = 5 + (code - 8); break;
    case 7: read = menuActions.dlgDateiWiederOeffnen(bufInterface, &settings, this); break;
    default: break;
    }
    if (code != 7)
        read = openTableFile(bufInterface->buf, &settings, &request);
    updateTitle();
    bufInterface->clearMarks();
    if (!read)
        return;
    moveCursor(QLatin1Char('O'));
    refreshPanes();
    tableChanged = false;
    bufInterface->modified = false;
}

void Lomed::doFileSave(int code)
{
    commitEdit(currentCell, false);
    FileRequest request;
    switch (code) {
    case 12: request.mode = 1; break;
    case 14: request.mode = 2; break;
    default: request.mode = 3; break;
    }
    request.trim = true;
    const bool saved = saveTableFile(bufInterface->buf, &settings, &request);
    updateTitle();
    bufInterface->clearMarks();
    paintMarks();
    // A save that was cancelled or failed keeps the table marked as changed.
    if (saved) {
        tableChanged = false;
        bufInterface->modified = false;
    }
}
