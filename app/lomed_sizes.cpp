// The panes' common cell width and height, header sizes, fonts, style sheets and the corner buttons' places.
#include "lomed.h"

#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "lombufinterface.h"
#include "lomedform.h"
#include "numbertext.h"

int Lomed::cellWidth = 250;
int Lomed::appliedCellWidth = 250;
int Lomed::cellHeight = 50;
int Lomed::appliedCellHeight = 50;

void Lomed::trackColWidth(int, int, int newSize)
{
    // A column the window hides (past the table's end) reports the width 0: no drag.
    if (newSize == 0)
        return;
    if (newSize >= 16) {
        cellWidth = newSize;
    } else {
        cellWidth = 16;
        appliedCellWidth = 16;
    }
}

void Lomed::trackRowHeight(int, int, int newSize)
{
    if (newSize == 0)
        return;   // a hidden row
    if (newSize >= 12) {
        cellHeight = newSize;
    } else {
        cellHeight = 12;
        appliedCellHeight = 12;
    }
}

void Lomed::adjustColWidth()
{
    if (appliedCellWidth == cellWidth)
        return;
    const RlomCell cursor = currentCell;
    settings.setValue(dimToText(IntPair(cellWidth, ui->Kopfdaten->rowHeight(0)), QStringLiteral(",")),
                      settings.tbCellDim);
    const int columns = bufInterface->getCount(QLatin1Char('c'));
    // Setting a width reports the resize back to trackColWidth; the wanted width stays.
    const int width = cellWidth;
    for (int c = 0; c < columns; ++c) {
        ui->Kopfdaten->setColumnWidth(c, width);
        ui->Abundanzen->setColumnWidth(c, width);
    }
    cellWidth = width;
    appliedCellWidth = width;
    ui->horizontalScrollBarDaten->setValue(bufInterface->getFirstShown(QLatin1Char('c')) + cursor.col - 1);
    gotoCell(cursor, false, true, false);
}

void Lomed::adjustRowHeight()
{
    if (appliedCellHeight == cellHeight)
        return;
    const RlomCell cursor = currentCell;
    settings.setValue(dimToText(IntPair(ui->Kopfdaten->columnWidth(0), cellHeight), QStringLiteral(",")),
                      settings.tbCellDim);
    const int height = cellHeight;
    const int kopfRows = bufInterface->getCount(QLatin1Char('k'));
    const int artRows = bufInterface->getCount(QLatin1Char('a'));
    for (int r = 0; r < kopfRows; ++r) {
        ui->Kopftitel->setRowHeight(r, height);
        ui->Kopfdaten->setRowHeight(r, height);
    }
    for (int r = 0; r < artRows; ++r) {
        ui->Artnamen->setRowHeight(r, height);
        ui->Abundanzen->setRowHeight(r, height);
    }
    cellHeight = height;
    appliedCellHeight = height;
    const bool kopf = isKopfArea(cursor.area);
    QScrollBar *bar = kopf ? ui->verticalScrollBarKopf : ui->verticalScrollBarArten;
    bar->setValue(bufInterface->getFirstShown(kopf ? QLatin1Char('k') : QLatin1Char('a')) + cursor.row - 1);
    gotoCell(cursor, false, true, false);
}

void Lomed::applyCellSize()
{
    const IntPair size = dimFromText(settings.getValue(settings.tbCellDim), QStringLiteral(","));
    appliedCellWidth = 0;
    cellWidth = size.first >= 16 && size.first <= 500 ? size.first : 250;
    cellHeight = size.second >= 12 && size.second <= 100 ? size.second : 50;
    adjustColWidth();
    appliedCellHeight = 0;
    adjustRowHeight();
    setScrollRanges();
}

void Lomed::applyHeaderSizes()
{
    const IntPair size = dimFromText(settings.getValue(settings.tbHeaderDim), QStringLiteral(","));
    ui->Artnamen->verticalHeader()->setFixedWidth(size.first);
    ui->Kopftitel->verticalHeader()->setFixedWidth(size.first);
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        pane(area)->horizontalHeader()->setFixedHeight(size.second);
    applyFonts();
    applyStyleSheets();
}

void Lomed::applyFonts()
{
    QFont cellFont;
    cellFont.fromString(settings.getValue(settings.tbCellFont));
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        pane(area)->setFont(cellFont);
    QFont headerFont;
    headerFont.fromString(settings.getValue(settings.tbHeaderFont));
    ui->Kopftitel->horizontalHeader()->setFont(headerFont);
    ui->Kopftitel->verticalHeader()->setFont(headerFont);
    ui->Kopfdaten->horizontalHeader()->setFont(headerFont);
    ui->Artnamen->verticalHeader()->setFont(headerFont);
    ui->Artnamen->horizontalHeader()->setFont(headerFont);
    ui->Abundanzen->horizontalHeader()->setFont(headerFont);
    butFirstKopf->setFont(ui->Kopftitel->horizontalHeader()->font());
    butFirstArten->setFont(ui->Artnamen->horizontalHeader()->font());
}

void Lomed::applyStyleSheets()
{
    // The panes and their corner buttons take their colours from palettes and the cell
    // delegates, not from style sheets. Qt's style-sheet code is not made for memory running
    // out inside it: a failed allocation there, such as while a pane measures the header
    // sections a command added, leaves a note of the style at work behind, and from then on
    // every style sheet of the program is passed over, and a later change of the fonts reads
    // that style after its widget is gone.
    bufInterface->clearMarks();
    const QColor header = colorFromText(settings.getValue(settings.tbHeaderColor));
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        QTableWidget *table = pane(area);
        // The header sections and the corner button draw with the button colour.
        QPalette palette = table->palette();
        palette.setColor(QPalette::Button, header);
        table->setPalette(palette);
        static_cast<LomDelegate *>(table->itemDelegate())->setFocusVariant(0);
    }
    for (QPushButton *button : {butCornerKopf, butFirstKopf, butCornerArten, butFirstArten})
        setButtonColour(button, settings.getButtonStyleSheet(QLatin1Char('h')));
}

void Lomed::setButtonColour(QPushButton *button, const QString &sheet)
{
    // The settings give each kind of mark its button as "QPushButton { background-color: c}".
    static const QString key = QStringLiteral("background-color:");
    const qsizetype from = sheet.indexOf(key);
    if (from < 0)
        return;
    const qsizetype start = from + key.size();
    const QColor colour = colorFromText(sheet.mid(start, sheet.indexOf(QLatin1Char('}'), start) - start).trimmed());
    if (!colour.isValid() || button->palette().color(QPalette::Button) == colour)
        return;
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

void Lomed::resizeCorners()
{
    const struct {
        QTableWidget *table;
        QPushButton *corner;
        QPushButton *count;
    } panes[] = {{ui->Kopftitel, butCornerKopf, butFirstKopf},
                 {ui->Artnamen, butCornerArten, butFirstArten}};
    const int width = ui->Kopftitel->horizontalHeader()->width();
    for (const auto &entry : panes) {
        const int height = entry.table->horizontalHeader()->height();
        const int rowHeadWidth = entry.table->verticalHeader()->width();
        entry.corner->setGeometry(QRect(QPoint(0, 0), QPoint(rowHeadWidth, height)));
        entry.count->setGeometry(QRect(QPoint(rowHeadWidth + 1, 0), QPoint(rowHeadWidth + width + 1, height)));
    }
}
