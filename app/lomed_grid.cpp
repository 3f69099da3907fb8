// The windowed grid: the four 100-line panes written from the document, the window rule and the scroll bars.
#include "lomed.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QThread>

#include "checkcodes.h"
#include "itemstyles.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "memoryshortage.h"

namespace {

constexpr int PaneLines = 100;

// Makes the item exist and gives it the text.
void setItemText(QTableWidgetItem *item, const QString &text)
{
    if (item && item->text() != text)
        item->setText(text);
}

// Shows lines 0 .. shown - 1 of the pane's rows (or columns) and hides the rest.
void showLines(QTableWidget *pane, int shown, bool rows)
{
    const int count = rows ? pane->rowCount() : pane->columnCount();
    for (int i = 0; i < count; ++i) {
        if (rows)
            pane->setRowHidden(i, i >= shown);
        else
            pane->setColumnHidden(i, i >= shown);
    }
}

}   // namespace

void Lomed::initGrid(QTableWidget *table, int rows, int columns)
{
    table->setColumnCount(columns);
    table->setRowCount(rows);
    // Each item comes with the look of an unmarked cell or head: painting the marks then
    // changes only what differs, instead of telling the pane of every cell it styles.
    QTableWidgetItem head;
    styleItem(settings, &head, CellHeader);
    // Not selectable: a drag would otherwise make each cell it crosses the pane's current
    // one, also a partly shown cell that the window's cursor does not enter.
    QTableWidgetItem cell;
    styleItem(settings, &cell, CellPlain);
    cell.setFlags(cell.flags() & ~Qt::ItemIsSelectable);
    // The model tells the view of all its new items at once instead of each as it comes.
    QAbstractItemModel *model = table->model();
    {
        const QSignalBlocker quiet(model);
        for (int r = 0; r < rows; ++r) {
            table->setVerticalHeaderItem(r, head.clone());
            for (int c = 0; c < columns; ++c)
                table->setItem(r, c, cell.clone());
        }
        for (int c = 0; c < columns; ++c)
            table->setHorizontalHeaderItem(c, head.clone());
    }
    if (rows > 0 && columns > 0) {
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, columns - 1));
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
        emit model->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    }
    table->setCurrentCell(0, 0);
}

namespace {

// Whether the running command made sure of its room already.
bool commandRoomMade = false;

}   // namespace

void Lomed::requirePaneRoom() const
{
    // Only where the command itself calls: from inside an event loop that a modal dialog of
    // the command runs, the exception would have to pass through Qt's event handling.
    if (commandDepth > 0 && QThread::currentThread()->loopLevel() <= commandLoopLevel) {
        // The first check of a command comes at its start (an edit, a sort), before anything
        // changed: it makes sure of the room for the command's own work as well as for the
        // repaint after it, so that the repaint's check does not stop a command half done.
        requireRoom(commandRoomMade ? PaneRoomBytes : 2 * PaneRoomBytes);
        commandRoomMade = true;
    }
}

void Lomed::noteCommandLoopLevel() noexcept
{
    if (commandDepth == 0) {
        commandLoopLevel = QThread::currentThread()->loopLevel();
        commandRoomMade = false;
    }
}

void Lomed::refreshPanes()
{
    requirePaneRoom();
    const BorderFlags flags = settings.getBorderFlags();
    const int kopfRows = bufInterface->getCount(QLatin1Char('k'));
    const int artRows = bufInterface->getCount(QLatin1Char('a'));
    const int columns = bufInterface->getCount(QLatin1Char('c'));
    const struct {
        QTableWidget *names;
        QTableWidget *data;
        int nameArea;
        QChar head;
        int rows;
    } parts[] = {{ui->Kopftitel, ui->Kopfdaten, 1, QLatin1Char('k'), kopfRows},
                 {ui->Artnamen, ui->Abundanzen, 3, QLatin1Char('a'), artRows}};
    for (const auto &part : parts) {
        const QStringList heads = bufInterface->getHeadTexts(part.head, part.rows, flags);
        for (int i = 0; i < part.rows; ++i) {
            setItemText(part.names->item(i, 0),
                        bufInterface->getCellText(true, RlomCell{part.nameArea, i, 0}));
            setItemText(part.names->verticalHeaderItem(i), heads.at(i));
            for (int j = 0; j < columns; ++j)
                setItemText(part.data->item(i, j),
                            bufInterface->getCellText(true, RlomCell{part.nameArea + 1, i, j}));
        }
    }
    const QStringList kopfColumnHeads = bufInterface->getHeadTexts(QLatin1Char('h'), columns, flags);
    const QStringList artColumnHeads = bufInterface->getHeadTexts(QLatin1Char('c'), columns, flags);
    for (int j = 0; j < columns; ++j) {
        setItemText(ui->Kopfdaten->horizontalHeaderItem(j), kopfColumnHeads.at(j));
        setItemText(ui->Abundanzen->horizontalHeaderItem(j), artColumnHeads.at(j));
    }
    // The rows the table holds: an empty row the cursor added at the end is none of them.
    const QString kopfTotal = QString::number(bufInterface->getFilledRowCount(QLatin1Char('K')));
    const QString artTotal = QString::number(bufInterface->getFilledRowCount(QLatin1Char('A')));
    const QString colTotal = QString::number(bufInterface->getCount(QLatin1Char('C')));
    butFirstKopf->setText(kopfTotal + QStringLiteral(" Zeilen, ") + colTotal + QStringLiteral(" Spalten"));
    butFirstArten->setText(artTotal + QStringLiteral(" Art-Zeilen"));

    showLines(ui->Kopftitel, kopfRows, true);
    showLines(ui->Kopfdaten, kopfRows, true);
    showLines(ui->Artnamen, artRows, true);
    showLines(ui->Abundanzen, artRows, true);
    for (QTableWidget *names : {ui->Kopftitel, ui->Artnamen}) {
        names->setColumnHidden(0, false);
        names->setColumnHidden(1, true);
    }
    showLines(ui->Kopfdaten, columns, false);
    showLines(ui->Abundanzen, columns, false);

    bufInterface->document()->setFullRepaint(true);
    paintMarks();
}

void Lomed::refreshCell(const RlomCell &viewCell, bool revert)
{
    requirePaneRoom();
    if (revert)
        bufInterface->revertEdit(viewCell);
    QTableWidget *table = pane(viewCell.area);
    if (!table)
        return;
    setItemText(table->item(viewCell.row, viewCell.col), bufInterface->getCellText(true, viewCell));
    const BorderFlags flags = settings.getBorderFlags();
    if (viewCell.area == KopfDataArea) {
        setItemText(ui->Kopftitel->verticalHeaderItem(viewCell.row),
                    bufInterface->getHeadText(QLatin1Char('k'), viewCell.row, flags));
        setItemText(ui->Kopfdaten->horizontalHeaderItem(viewCell.col),
                    bufInterface->getHeadText(QLatin1Char('h'), viewCell.col, flags));
    } else if (viewCell.area == ArtDataArea) {
        setItemText(ui->Artnamen->verticalHeaderItem(viewCell.row),
                    bufInterface->getHeadText(QLatin1Char('a'), viewCell.row, flags));
        setItemText(ui->Abundanzen->horizontalHeaderItem(viewCell.col),
                    bufInterface->getHeadText(QLatin1Char('c'), viewCell.col, flags));
    }
}

int Lomed::visibleLines(QChar letter) const
{
    int lines = 0;
    if (letter == QLatin1Char('c')) {
        const int width = std::max(1, ui->Kopfdaten->columnWidth(0));
        lines = ui->Kopfdaten->viewport()->width() / width;
    } else {
        const QTableWidget *table = letter == QLatin1Char('k') ? ui->Kopftitel : ui->Artnamen;
        const int height = std::max(1, table->rowHeight(0));
        lines = table->viewport()->height() / height;
    }
    // A pane has 100 lines: with every one of them in view a page is 99 lines, never 0.
    return std::min(lines, PaneLines - 1);
}

void Lomed::setScrollRanges()
{
    const struct {
        QScrollBar *bar;
        QChar total;
        QChar shown;
    } bars[] = {{ui->verticalScrollBarKopf, QLatin1Char('K'), QLatin1Char('k')},
                {ui->verticalScrollBarArten, QLatin1Char('A'), QLatin1Char('a')},
                {ui->horizontalScrollBarDaten, QLatin1Char('C'), QLatin1Char('c')}};
    for (const auto &entry : bars) {
        entry.bar->setRange(0, bufInterface->getCount(entry.total) - 1);
        entry.bar->setPageStep(std::max(1, visibleLines(entry.shown) - 1));
        entry.bar->setTracking(false);
    }
}

int Lomed::jumpStep(int area, QChar jump) const
{
    const bool kopf = isKopfArea(area);
    const int rows = bufInterface->getCount(kopf ? QLatin1Char('K') : QLatin1Char('A'));
    const int page = visibleLines(kopf ? QLatin1Char('k') : QLatin1Char('a')) - 1;
    switch (jump.unicode()) {
    case 'B': return rows;
    case 'T': return -rows;
    case 'E': return bufInterface->getCount(QLatin1Char('C'));
    case 'H': return -bufInterface->getCount(QLatin1Char('C'));
    case 'Q': return page;
    case 'P': return -page;
    default: return 0;
    }
}

WindowMove Lomed::keepInWindow(bool tableIndex, QChar letter, int index)
{
    const int first = bufInterface->getFirstShown(letter);
    const int total = bufInterface->getCount(letter.toUpper());
    int table = tableIndex ? index : index + first;
    int view = tableIndex ? index - first : index;
    if (table < 0) {
        view -= table;
        table = 0;
    } else if (table >= total) {
        view -= table - total + 1;
        table = total - 1;
    }
    WindowMove move;
    const int shown = scrollFirstShown(view, total, first).first;
    if (shown != first) {
        bufInterface->setFirstShown(letter, shown);
        refreshPanes();
        view -= shown - first;
        move.moved = true;
        const int page = visibleLines(letter) - 1;
        move.step = shown > first ? page : -page;
    }
    move.viewIndex = view;
    return move;
}

void Lomed::scrollBarMoved(QChar letter)
{
    if (!scrollBarsActive)
        return;
    commitEdit(currentCell, true);
    const RlomCell current = bufInterface->toTableCell(currentCell);
    RlomCell target;
    if (letter == QLatin1Char('k')) {
        target = RlomCell{isHeadArea(currentCell.area) ? KopfHeadArea : KopfDataArea,
                          ui->verticalScrollBarKopf->value(), current.col};
    } else if (letter == QLatin1Char('a')) {
        target = RlomCell{isHeadArea(currentCell.area) ? ArtHeadArea : ArtDataArea,
                          ui->verticalScrollBarArten->value(), current.col};
    } else {
        target = RlomCell{currentCell.area <= KopfDataArea ? KopfDataArea : ArtDataArea, current.row,
                          ui->horizontalScrollBarDaten->value()};
    }
    if (pendingCheckCode != CheckOk)
        target = current;
    gotoCell(target, true, true, false);
    paintMarks();
}

void Lomed::setScrollBarKopf() { scrollBarMoved(QLatin1Char('k')); }
void Lomed::setScrollBarArten() { scrollBarMoved(QLatin1Char('a')); }
void Lomed::setScrollBarDaten() { scrollBarMoved(QLatin1Char('c')); }

void Lomed::updateRecentFileActions()
{
    QAction *const recent[] = {ui->action1, ui->action2, ui->action3};
    for (int i = 0; i < 3; ++i) {
        // Only entries that name a file are offered.
        const QString entry = settings.getHistoryItem(QStringLiteral("FileHistory"), i);
        if (!entry.isEmpty())
            recent[i]->setText(QFileInfo(entry).fileName());
        recent[i]->setVisible(!entry.isEmpty());
    }
}

void Lomed::clearOpenEditors()
{
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        for (QLineEdit *editor : pane(area)->findChildren<QLineEdit *>())
            editor->clear();
    }
}
