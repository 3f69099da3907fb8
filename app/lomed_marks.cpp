// Painting the marks of the panes: item style classes, corner-button texts and colours, the focus frame.
#include "lomed.h"

#include <QPushButton>
#include <QTableWidget>

#include "itemstyles.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"

// Brings the item styles of the panes, the corner buttons and the focus frame into line with the
// current marks. paintMarks drives it: the document says which lines were gathered for repainting,
// paintRowHead restyles the row heads among them, and paintColumn does the same for the data
// cells. Both choose a class by falling precedence: a single cell mark, then line marks, then the
// comment row type. Items are addressed by view position but the gathered lines by table position,
// so toTableCell stands between the two.
void Lomed::paintRowHead(int area, int viewRow, bool rowsMarked, bool tableMarked)
{
    QTableWidget *names = pane(area);
    const RlomCell cell{area, viewRow, 0};
    const bool rowMarked = bufInterface->isRowMarked(cell);
    styleItem(settings, names->verticalHeaderItem(viewRow),
              rowMarked ? CellHeaderMarkedRow : CellHeader);
    const bool single = bufInterface->isCellMarked(cell);
    int cellClass = CellPlain;
    if (single) {
        cellClass = CellSingleMarked;
    } else if (rowMarked) {
        // With row 2 marked and the table mark set, row 2 gets CellMarkedBoth here, while an
        // unmarked row 3 falls to the next branch and gets CellMarkedColumnAlso, since rowsMarked
        // is true.
        cellClass = tableMarked ? CellMarkedBoth : CellMarkedRow;
    } else if (tableMarked) {
        cellClass = rowsMarked ? CellMarkedColumnAlso : CellMarkedColumn;
    } else {
        // The row type is asked only when no mark applies, so a marked comment row shows its mark.
        // The comment letter differs by area: C in the Kopf areas, K in the others.
        const QChar type = bufInterface->getRowType(true, cell);
        if (type == (isKopfArea(area) ? QLatin1Char('C') : QLatin1Char('K')))
            cellClass = CellComment;
    }
    styleItem(settings, names->item(viewRow, 0), cellClass);
}

// Restyles both headers of the column on every call, but a data cell only if everything is
// repainted, its column was gathered or its own row was. A gathered row is therefore completed
// across the calls for all columns.
void Lomed::paintColumn(int viewCol, bool rowsMarked, bool repaintAll)
{
    LomBuf *buf = bufInterface->document();
    const RlomCell head{KopfDataArea, 0, viewCol};
    const bool colMarked = bufInterface->isColumnMarked(head);
    const int headClass = colMarked ? CellHeaderMarkedColumn : CellHeader;
    styleItem(settings, ui->Kopfdaten->horizontalHeaderItem(viewCol), headClass);
    styleItem(settings, ui->Abundanzen->horizontalHeaderItem(viewCol), headClass);
    const int tableCol = bufInterface->toTableCell(head).col;
    const bool colGathered = buf->isLineToRepaint(QLatin1Char('c'), tableCol);
    // Asks about column marks in general, not this column: it decides how a marked row looks where
    // it passes through unmarked columns.
    const bool colsMarked = bufInterface->hasMarks(MarkQueryColumn);
    const struct {
        int area;
        QChar letter;
    } parts[] = {{KopfDataArea, QLatin1Char('k')}, {ArtDataArea, QLatin1Char('a')}};
    for (const auto &part : parts) {
        QTableWidget *grid = pane(part.area);
        const int rows = bufInterface->getCount(part.letter);
        for (int r = 0; r < rows; ++r) {
            const RlomCell cell{part.area, r, viewCol};
            if (!repaintAll && !colGathered
                && !buf->isLineToRepaint(part.letter, bufInterface->toTableCell(cell).row))
                continue;
            const bool single = bufInterface->isCellMarked(cell);
            const bool rowMarked = bufInterface->isRowMarked(cell);
            int cellClass = CellPlain;
            // With row 4 and column 2 marked, cell (4,2) gets CellMarkedBoth, the rest of column 2
            // CellMarkedColumnAlso and the rest of row 4 CellMarkedRowAlso.
            if (single)
                cellClass = CellSingleMarked;
            else if (colMarked)
                // clang-format off
                cellClass = rowMarked ? CellMarkedBoth : rowsMarked ? CellMarkedColumnAlso : CellMarkedColumn;
            // clang-format on
            else if (rowMarked)
                cellClass = colsMarked ? CellMarkedRowAlso : CellMarkedRow;
            else if (bufInterface->getRowType(true, cell)
                     == (isKopfArea(part.area) ? QLatin1Char('C') : QLatin1Char('K')))
                cellClass = CellComment;
            styleItem(settings, grid->item(r, viewCol), cellClass);
        }
    }
}

void Lomed::paintMarks()
{
    LomBuf *buf = bufInterface->document();
    const bool repaintAll = buf->needsFullRepaint();
    // With nothing gathered the buttons, species list and focus frame stay untouched too, but the
    // marked lines are still collected.
    if (!repaintAll && !buf->hasLinesToRepaint()) {
        bufInterface->collectMarkedLines();
        return;
    }
    // Must precede the first restyled item, so that a shortage does not leave the panes half
    // painted.
    requirePaneRoom();
    const bool rowsMarked = bufInterface->hasMarks(MarkQueryRow);
    const bool tableMarked = bufInterface->hasMarks(MarkQueryTable);
    const struct {
        int area;
        QChar letter;
    } parts[] = {{KopfHeadArea, QLatin1Char('k')}, {ArtHeadArea, QLatin1Char('a')}};
    for (const auto &part : parts) {
        const int rows = bufInterface->getCount(part.letter);
        for (int i = 0; i < rows; ++i) {
            if (repaintAll || buf->isLineToRepaint(part.letter, bufInterface->toTableCell(RlomCell{part.area, i, 0}).row))
                paintRowHead(part.area, i, rowsMarked, tableMarked);
        }
    }
    const int columns = bufInterface->getCount(QLatin1Char('c'));
    // No column can be skipped here, because a gathered row has a cell in each of them.
    for (int c = 0; c < columns; ++c)
        paintColumn(c, rowsMarked, repaintAll);

    paintCornerButtons();
    if (speciesListOpen)
        listOccurringSpecies();

    if (QTableWidget *current = pane(currentCell.area)) {
        // The cell's own mark (2) outranks lying in a marked area (1); 0 means neither.
        const int variant = bufInterface->isCellMarked(currentCell)            ? 2
                            : bufInterface->isInMarkedArea(currentCell, false) ? 1
                                                                               : 0;
        // The cast relies on every pane having a LomDelegate installed. The viewport is repainted
        // only when the delegate reports true.
        if (static_cast<LomDelegate *>(current->itemDelegate())->setFocusVariant(variant))
            current->viewport()->update();
    }
    // Stays last, after the final isLineToRepaint query of this pass.
    bufInterface->collectMarkedLines();
}

// Later conditions overwrite earlier ones, so their order is the precedence: for the first-column
// buttons a cell mark's colour beats a column mark's, which beats the table mark's.
void Lomed::paintCornerButtons()
{
    // The rows the table holds: an empty row the cursor added at the end is none of them.
    const QString kopfTotal = QString::number(bufInterface->getFilledRowCount(QLatin1Char('K')));
    const QString artTotal = QString::number(bufInterface->getFilledRowCount(QLatin1Char('A')));
    const QString colTotal = QString::number(bufInterface->getCount(QLatin1Char('C')));
    // Left empty without row marks, so that setText clears a count shown earlier.
    QString cornerKopf;
    QString cornerArten;
    QString firstKopf = kopfTotal + QStringLiteral(" Zeilen, ") + colTotal + QStringLiteral(" Spalten");
    QString firstArten = artTotal + QStringLiteral(" Art-Zeilen");
    QChar colorCornerKopf = QLatin1Char('h');
    QChar colorCornerArten = QLatin1Char('h');
    QChar colorFirstKopf = QLatin1Char('h');
    QChar colorFirstArten = QLatin1Char('h');
    LomBuf *buf = bufInterface->document();
    if (bufInterface->hasMarks(MarkQueryKopfRow)) {
        cornerKopf = QString::number(buf->markedLineCount(QLatin1Char('k'))) + QStringLiteral(" Zeilen markiert");
        colorCornerKopf = QLatin1Char('r');
    }
    if (bufInterface->hasMarks(MarkQueryArtRow)) {
        cornerArten = QString::number(buf->markedLineCount(QLatin1Char('a'))) + QStringLiteral(" Arten markiert");
        colorCornerArten = QLatin1Char('r');
    }
    if (bufInterface->hasMarks(MarkQueryTable)) {
        colorFirstKopf = QLatin1Char('l');
        colorFirstArten = QLatin1Char('l');
    }
    // With 3 of 20 columns marked and 8 filled header rows, the upper button reads "3 Spalten
    // markiert (8 Zl., 20 Sp.)".
    if (bufInterface->hasMarks(MarkQueryColumn)) {
        const QString marked = QString::number(buf->markedLineCount(QLatin1Char('c'))) + QStringLiteral(" Spalten markiert");
        firstKopf = marked + QStringLiteral(" (") + kopfTotal + QStringLiteral(" Zl., ") + colTotal
                    + QStringLiteral(" Sp.)");
        firstArten = marked + QStringLiteral(" (") + artTotal + QStringLiteral(" Arten)");
        colorFirstKopf = QLatin1Char('c');
        colorFirstArten = QLatin1Char('c');
    }
    // Changes the colour only; a column count set above remains as the text.
    if (bufInterface->hasMarks(MarkQueryKopfCell))
        colorFirstKopf = QLatin1Char('f');
    if (bufInterface->hasMarks(MarkQueryArtCell))
        colorFirstArten = QLatin1Char('f');
    butCornerKopf->setText(cornerKopf);
    butCornerArten->setText(cornerArten);
    butFirstKopf->setText(firstKopf);
    butFirstArten->setText(firstArten);
    setButtonColour(butCornerKopf, settings.getButtonStyleSheet(colorCornerKopf));
    setButtonColour(butCornerArten, settings.getButtonStyleSheet(colorCornerArten));
    setButtonColour(butFirstKopf, settings.getButtonStyleSheet(colorFirstKopf));
    setButtonColour(butFirstArten, settings.getButtonStyleSheet(colorFirstArten));
}
