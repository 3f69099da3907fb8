// The cursor of the panes: placing it with the window rule, moves by letter, key and wheel, and the panes' input slots.
#include "lomed.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

#include "checkcodes.h"
#include "interaction.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "lomfilter.h"
#include "messages.h"

namespace {

// Makes the cell the pane's current one and scrolls the pane to it: the panes do not scroll
// by themselves (see makePane).
void setCurrentShown(QTableWidget *pane, int row, int col)
{
    pane->setCurrentCell(row, col);
    pane->scrollTo(pane->currentIndex());
}

// Shows the current cell of both panes of a part and gives them the same first row, so
// that each label stands beside its data. A pane whose current cell did not change does
// not scroll by itself, which would leave the two a row or more apart.
void keepRowsAligned(QTableWidget *names, QTableWidget *data)
{
    // Rows shown again by the last refresh count only once the layout has been redone.
    data->doItemsLayout();
    names->doItemsLayout();
    data->scrollTo(data->currentIndex());
    names->verticalScrollBar()->setValue(data->verticalScrollBar()->value());
}

}   // namespace

void Lomed::gotoCell(const RlomCell &cell, bool tableCoords, bool beginEdit, bool press)
{
    requirePaneRoom();
    RlomCell target = cell;
    const int refused = pendingCheckCode;
    if (refused != 0)
        target = tableCoords ? bufInterface->toTableCell(currentCell) : currentCell;
    if (beginEdit)
        bufInterface->beginEdit(currentCell);
    scrollBarsActive = false;
    prevLeftCursorPos = -1;
    prevRightCursorGap = 0;
    const QChar rowLetter = isKopfArea(target.area) ? QLatin1Char('k') : QLatin1Char('a');
    const WindowMove rowMove = keepInWindow(tableCoords, rowLetter, target.row);
    const WindowMove colMove = keepInWindow(tableCoords, QLatin1Char('c'), target.col);
    const int t = rowMove.viewIndex;
    const int u = isHeadArea(target.area) ? 0 : colMove.viewIndex;
    QTableWidget *names = isKopfArea(target.area) ? ui->Kopftitel : ui->Artnamen;
    QTableWidget *grid = isKopfArea(target.area) ? ui->Kopfdaten : ui->Abundanzen;
    QTableWidget *otherData = isKopfArea(target.area) ? ui->Abundanzen : ui->Kopfdaten;
    QScrollBar *rowBar = isKopfArea(target.area) ? ui->verticalScrollBarKopf : ui->verticalScrollBarArten;
    const int s = rowMove.step;
    const int z = colMove.step;
    if (isHeadArea(target.area)) {
        if (rowMove.moved) {
            setCurrentShown(names, t - s, 0);
            setCurrentShown(grid, t - s, grid->currentColumn());
        }
        setCurrentShown(names, t, 0);
        setCurrentShown(grid, t, grid->currentColumn());
        keepRowsAligned(names, grid);
        names->setFocus();
    } else {
        if (rowMove.moved || colMove.moved) {
            setCurrentShown(grid, t - s, u - z);
            setCurrentShown(names, t - s, 0);
            setCurrentShown(otherData, otherData->currentRow(), u - z);
        }
        setCurrentShown(grid, t, u);
        setCurrentShown(names, t, 0);
        keepRowsAligned(names, grid);
        setCurrentShown(otherData, otherData->currentRow(), u);
        ui->horizontalScrollBarDaten->setValue(u + bufInterface->getFirstShown(QLatin1Char('c')));
        grid->setFocus();
    }
    rowBar->setValue(t + bufInterface->getFirstShown(rowLetter));
    currentCell = RlomCell{target.area, t, u};
    scrollBarsActive = true;
    if (beginEdit)
        bufInterface->beginEdit(currentCell);
    if (refused != 0) {
        // The cursor stays on the refused entry, which becomes the one marked cell.
        pendingCheckCode = CheckOk;
        bufInterface->markCell(currentCell, true, true);
        paintMarks();
        showMessage(checkMessage(refused, bufInterface->getCellText(true, currentCell)),
                    QStringLiteral("ungültiger Eintrag"), this);
        return;
    }
    if (press && bufInterface->pressCell(currentCell))
        paintMarks();
    if (speciesListOpen)
        listOccurringSpecies();
}

void Lomed::moveCursor(QChar code)
{
    moveCursor(code, currentCell.area, code != QLatin1Char('O'));
}

void Lomed::pressCell(int area, int row, int col)
{
    doUpdateEdit(RlomCell{area, row, col}, true);
}

void Lomed::updateEdit1(int row, int col) { pressCell(KopfHeadArea, row, col); }
void Lomed::updateEdit2(int row, int col) { pressCell(KopfDataArea, row, col); }
void Lomed::updateEdit3(int row, int col) { pressCell(ArtHeadArea, row, col); }
void Lomed::updateEdit4(int row, int col) { pressCell(ArtDataArea, row, col); }

void Lomed::wheelScroll(int area, int code)
{
    commitEdit(currentCell, true);
    QTableWidget *table = pane(area);
    int row = table->currentRow();
    int col = table->currentColumn();
    const int last = bufInterface->getCount(isKopfArea(area) ? QLatin1Char('k') : QLatin1Char('a')) - 1;
    const int cols = bufInterface->getCount(QLatin1Char('c'));
    int targetArea = area;
    if (code == MoveLeft) {
        col = std::max(col - 1, 0);
    } else if (code == MoveRight) {
        if (isHeadArea(area))
            targetArea = area + 1;
        else
            col = std::min(col + 1, cols - 1);
    } else if (code == MoveUp) {
        row = std::max(row - 1, 0);
    } else if (code == MoveDown) {
        row = std::min(row + 1, last);
    }
    gotoCell(RlomCell{targetArea, row, col}, false, true, true);
    paintMarks();
}

void Lomed::lomWheelScroll1(int code) { wheelScroll(KopfHeadArea, code); }
void Lomed::lomWheelScroll2(int code) { wheelScroll(KopfDataArea, code); }
void Lomed::lomWheelScroll3(int code) { wheelScroll(ArtHeadArea, code); }
void Lomed::lomWheelScroll4(int code) { wheelScroll(ArtDataArea, code); }

void Lomed::noteClipChanged()
{
    bufInterface->noteClipboardChanged();
}
