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
#include "messages.h"

namespace {

bool isKopf(int area) { return area == 1 || area == 2; }

}  // namespace

void Lomed::gotoCell(const RlomCell &cell, bool tableCoords, bool beginEdit, bool press)
{
    RlomCell target = cell;
    const int refused = pendingCheckCode;
    if (refused != 0)
        target = tableCoords ? bufInterface->toTableCell(currentCell) : currentCell;
    if (beginEdit)
        bufInterface->beginEdit(currentCell);
    scrollBarsActive = false;
    prevLeftCursorPos = -1;
    prevRightCursorGap = 0;
    const QChar rowLetter = isKopf(target.area) ? QLatin1Char('k') : QLatin1Char('a');
    const WindowMove rowMove = keepInWindow(tableCoords, rowLetter, target.row);
    const WindowMove colMove = keepInWindow(tableCoords, QLatin1Char('c'), target.col);
    const int t = rowMove.viewIndex;
    const int u = (target.area == 1 || target.area == 3) ? 0 : colMove.viewIndex;
    QTableWidget *names = isKopf(target.area) ? ui->Kopftitel : ui->Artnamen;
    QTableWidget *data = isKopf(target.area) ? ui->Kopfdaten : ui->Abundanzen;
    QTableWidget *otherData = isKopf(target.area) ? ui->Abundanzen : ui->Kopfdaten;
    QScrollBar *rowBar = isKopf(target.area) ? ui->verticalScrollBarKopf : ui->verticalScrollBarArten;
    const int s = rowMove.step;
    const int z = colMove.step;
    if (target.area == 1 || target.area == 3) {
        if (rowMove.moved) {
            names->setCurrentCell(t - s, 0);
            data->setCurrentCell(t - s, data->currentColumn());
        }
        names->setCurrentCell(t, 0);
        data->setCurrentCell(t, data->currentColumn());
        names->setFocus();
    } else {
        if (rowMove.moved || colMove.moved) {
            data->setCurrentCell(t - s, u - z);
            names->setCurrentCell(t - s, 0);
            otherData->setCurrentCell(otherData->currentRow(), u - z);
        }
        data->setCurrentCell(t, u);
        names->setCurrentCell(t, 0);
        otherData->setCurrentCell(otherData->currentRow(), u);
        ui->horizontalScrollBarDaten->setValue(u + bufInterface->getFirstShown(QLatin1Char('c')));
        data->setFocus();
    }
    rowBar->setValue(t + bufInterface->getFirstShown(rowLetter));
    currentCell = RlomCell{target.area, t, u};
    scrollBarsActive = true;
    if (beginEdit)
        bufInterface->beginEdit(currentCell);
    if (refused != 0) {
        // The cursor stays on the refused entry, which becomes the one marked cell.
        pendingCheckCode = 0;
        bufInterface->markCell(currentCell, true, true);
        paintMarks();
        showMessage(checkMessage(refused), QStringLiteral("ungültiger Eintrag"), this);
        return;
    }
    if (press && bufInterface->pressCell(currentCell))
        paintMarks();
}

void Lomed::moveCursor(QChar code)
{
    const int area = currentCell.area;
    QTableWidget *table = pane(area);
    switch (code.unicode()) {
    case 'O':
        for (int a : {1, 3, 2, 4})
            gotoCell(RlomCell{a, 0, 0}, true, true, false);
        applyCellSize();
        bufInterface->clearMarks();
        bufInterface->undoList.clear();
        gotoCell(RlomCell{1, 0, 0}, true, true, false);
        break;
    case 'B':
    case 'T': {
        const int rows = bufInterface->getCount(isKopf(area) ? QLatin1Char('K') : QLatin1Char('A'));
        const int row = code == QLatin1Char('B') ? rows - 1 : 0;
        // The row as a table index, the pane's column as a view index.
        const int col = bufInterface->getFirstShown(QLatin1Char('c')) + table->currentColumn();
        gotoCell(RlomCell{area, row, area % 2 ? 1 : col}, true, true, true);
        break;
    }
    case 'E':
    case 'H': {
        const int dataArea = isKopf(area) ? 2 : 4;
        const int row = bufInterface->getFirstShown(isKopf(area) ? QLatin1Char('k') : QLatin1Char('a'))
                        + pane(dataArea)->currentRow();
        const int col = code == QLatin1Char('E') ? bufInterface->getCount(QLatin1Char('C')) - 1 : 0;
        gotoCell(RlomCell{dataArea, row, col}, true, true, true);
        break;
    }
    case 'P':
    case 'Q':
        gotoCell(RlomCell{area, table->currentRow() + jumpStep(area, code), table->currentColumn()},
                 false, true, true);
        break;
    default:
        break;
    }
}

void Lomed::commitEdit(const RlomCell &cell, bool check)
{
    QTableWidget *table = pane(cell.area);
    if (!table || !bufInterface)
        return;
    QLineEdit *editor = nullptr;
    for (QLineEdit *child : table->findChildren<QLineEdit *>()) {
        if (child->isVisible())
            editor = child;
    }
    if (!editor)
        return;
    QString text = editor->text();
    const int code = bufInterface->setCellText(true, cell, text, check ? 1 : 2);
    table->closePersistentEditor(table->item(cell.row, cell.col));
    table->setFocus();
    if (check)
        pendingCheckCode = code;
    refreshCell(cell, false);
}

void Lomed::pressCell(int area, int row, int col)
{
    commitEdit(currentCell, true);
    refreshCell(currentCell, false);
    gotoCell(RlomCell{area, row, col}, false, true, true);
    refreshCell(currentCell, false);
    paintMarks();
}

void Lomed::updateEdit1(int row, int col) { pressCell(1, row, col); }
void Lomed::updateEdit2(int row, int col) { pressCell(2, row, col); }
void Lomed::updateEdit3(int row, int col) { pressCell(3, row, col); }
void Lomed::updateEdit4(int row, int col) { pressCell(4, row, col); }

void Lomed::wheelScroll(int area, int code)
{
    commitEdit(currentCell, true);
    QTableWidget *table = pane(area);
    int row = table->currentRow();
    int col = table->currentColumn();
    const int last = bufInterface->getCount(isKopf(area) ? QLatin1Char('k') : QLatin1Char('a')) - 1;
    const int cols = bufInterface->getCount(QLatin1Char('c'));
    int targetArea = area;
    if (code == 1) {
        col = std::max(col - 1, 0);
    } else if (code == 2) {
        if (area == 1 || area == 3)
            targetArea = area + 1;
        else
            col = std::min(col + 1, cols - 1);
    } else if (code == 3) {
        row = std::max(row - 1, 0);
    } else if (code == 4) {
        row = std::min(row + 1, last);
    }
    gotoCell(RlomCell{targetArea, row, col}, false, true, true);
    paintMarks();
}

void Lomed::lomWheelScroll1(int code) { wheelScroll(1, code); }
void Lomed::lomWheelScroll2(int code) { wheelScroll(2, code); }
void Lomed::lomWheelScroll3(int code) { wheelScroll(3, code); }
void Lomed::lomWheelScroll4(int code) { wheelScroll(4, code); }

void Lomed::handleKey(int key)
{
    commitEdit(currentCell, true);
    refreshCell(currentCell, false);
    const int a = currentCell.area;
    const int r = currentCell.row;
    const int c = currentCell.col;
    const bool ctrl = interaction().keyboardModifiers() == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up: gotoCell(RlomCell{a, r - 1, c}, false, true, true); break;
    case Qt::Key_Down:
        if (!bufInterface->isLastRow(currentCell))
            gotoCell(RlomCell{a, r + 1, c}, false, true, true);
        break;
    case Qt::Key_Left:
        if (a == 2 || a == 4) {
            if (!bufInterface->isFirstColumn(currentCell))
                gotoCell(RlomCell{a, r, c - 1}, false, true, true);
            else
                gotoCell(RlomCell{a - 1, r, 1}, false, true, true);
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        if (a == 1 || a == 3)
            gotoCell(RlomCell{a + 1, r, 0}, false, true, true);
        else if (!bufInterface->isLastColumn(currentCell))
            gotoCell(RlomCell{a, r, c + 1}, false, true, true);
        break;
    case Qt::Key_Home: moveCursor(QLatin1Char('H')); break;
    case Qt::Key_End: moveCursor(QLatin1Char('E')); break;
    case Qt::Key_PageUp: moveCursor(ctrl ? QLatin1Char('T') : QLatin1Char('P')); break;
    case Qt::Key_PageDown: moveCursor(ctrl ? QLatin1Char('B') : QLatin1Char('Q')); break;
    default: break;
    }
}

// The input slots below belong to the marking and editing of the panes; they keep the
// cursor where it is until those commands are in.
void Lomed::handleDelegateKey(int key) { handleKey(key); }
void Lomed::handleSelAllRows() {}
void Lomed::handleSelAllCols() {}
void Lomed::dragCell1(int, int) {}
void Lomed::dragCell2(int, int) {}
void Lomed::dragCell3(int, int) {}
void Lomed::dragCell4(int, int) {}
void Lomed::trackSelection1(int) {}
void Lomed::trackSelection2(int) {}
void Lomed::trackSelection3(int) {}
void Lomed::trackSelection4(int) {}
void Lomed::dragHeader1(int) {}
void Lomed::dragHeader2(int) {}
void Lomed::dragHeader3(int) {}
void Lomed::dragHeader4(int) {}
void Lomed::doCornerKopf() {}
void Lomed::doFirstKopf() {}
void Lomed::doCornerArten() {}
void Lomed::doFirstArten() {}
void Lomed::doFindReplace(int) {}

void Lomed::noteClipChanged()
{
    if (!bufInterface->clipWritten)
        bufInterface->clipKind = 13;
    bufInterface->clipWritten = false;
}
