// Find and replace from the main window: the dialogs placed beside the current pane, and each step they send.
#include "lomed.h"

#include <QTableWidget>

#include <utility>

#include "findreplacerequest.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "lomfindreplace.h"
#include "memoryshortage.h"
#include "windowcommand.h"

void Lomed::on_actionSuchen_triggered() { openFindReplace(QLatin1Char('F')); }
void Lomed::on_actionErsetzen_triggered() { openFindReplace(QLatin1Char('R')); }

QPoint Lomed::findDialogPosition() const
{
    // The find dialog's last size stands for both; one not shown yet counts as 600 x 400.
    const QSize size = findDialog ? findDialog->size() : findChoices.size;
    const int dialogWidth = size.width() < 300 ? 600 : size.width();
    const int dialogHeight = size.height() < 200 ? 400 : size.height();
    const int dataLeft = width() - ui->Kopftitel->width() - ui->Kopfdaten->width();
    QPoint at;
    switch (currentCell.area) {
    case KopfHeadArea:
        at = QPoint(width() - dialogWidth, height() - dialogHeight);
        break;
    case KopfDataArea:
        at = QPoint(dataLeft, height() - dialogHeight);
        break;
    case ArtHeadArea:
        at = QPoint(ui->Kopftitel->width(), 0);
        break;
    default:
        at = QPoint(dataLeft, height() - ui->Abundanzen->height() - dialogHeight);
        break;
    }
    at = mapToGlobal(at);
    return QPoint(std::max(at.x(), 5), std::max(at.y(), 5));
}

void Lomed::openFindReplace(QChar letter)
{
    // Hiding the other dialog and showing this one is widget work that Qt does not check for
    // memory (its accessibility notes among it): the room is made sure of before either.
    requireRoom();
    commitEdit(currentCell, false);
    const QPoint at = findDialogPosition();
    // The first step of a run may stop on the current cell when marks are set.
    bufInterface->setFindStarted(false);
    const bool find = letter == QLatin1Char('F');
    // The other dialog goes, its choices kept; closed here, it would end the run of finds and
    // clear the cell marks.
    deleteClosedWindow(std::exchange(find ? replaceDialog : findDialog, nullptr).data());
    lomFindReplace *dialog = findReplaceDialog(find);
    doFindReplace(find ? FindTakeTextFind : FindTakeTextReplace);
    dialog->showAt(&settings, at);
}

lomFindReplace *Lomed::findReplaceDialog(bool find)
{
    QPointer<lomFindReplace> &dialog = find ? findDialog : replaceDialog;
    if (dialog && !dialog->isClosed())
        return dialog;
    // One closed goes by itself at the next events.
    dialog = nullptr;
    auto *made = openWindow<lomFindReplace>(WindowRun::Built, QString(),
                                            find ? lomFindReplace::FindDialog : lomFindReplace::ReplaceDialog,
                                            &settings, this, find ? &findChoices : &replaceChoices);
    made->setAttribute(Qt::WA_DeleteOnClose);
    connectCommand(made, &lomFindReplace::sigFindReplace, QStringLiteral("Suchen und Ersetzen"), &Lomed::doFindReplace);
    dialog = made;
    return made;
}

void Lomed::doFindReplace(int code)
{
    // A drag over the cells must not extend marks while a step places the cursor.
    dragMarking = false;
    switch (code) {
    case FindFinish:
        bufInterface->clearCellMarks();
        paintMarks();
        break;
    case FindTakeTextFind:
    case FindTakeTextReplace:
        if (lomFindReplace *dialog = code == FindTakeTextFind ? findDialog : replaceDialog)
            dialog->setSearchText(bufInterface->getCellText(true, currentCell));
        break;
    default: {
        lomFindReplace *dialog = code == FindNextFind ? findDialog : replaceDialog;
        if (!dialog)
            break;
        FindReplaceRequest request;
        request.startCell = currentCell;
        request.resultCell = RlomCell{KopfHeadArea, 0, 0};
        request.code = code;
        dialog->getRequest(&request);
        bufInterface->findReplace(&request);
        refreshPanes();
        gotoCell(request.resultCell, true, true, false);
        // Only a cell that was found is shown marked: a step that found nothing, or that
        // marked every match, leaves the cursor's cell as it was.
        if (request.status == FindFound || request.status == FindReplacedOne)
            bufInterface->markCell(request.resultCell, false, false);
        paintMarks();
        dialog->showStatus(&request);
        if (dialog == replaceDialog)
            refreshPanes();
        if (request.columnFlagsAdded)
            moveCursor(QLatin1Char('B'), KopfDataArea, false);
        break;
    }
    }
    dragMarking = true;
}
