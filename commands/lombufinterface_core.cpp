// Command layer: construction, line counts, view windows, the coordinate mapping, cell texts and row types.
#include "lombufinterface.h"

#include <algorithm>

#include "lombuf.h"

namespace {

// Serves the panes with counts, texts and row types from the table buffer, and converts pane cells
// into table cells before the buffer is asked. Methods with a view flag take the cell as a table
// cell when the flag is false. No cell content is kept here: it stays in the buffer, which the
// constructor creates and sets recording before any edit.
constexpr int PaneLines = 100;

}   // namespace

LomBufInterface::LomBufInterface(lomSettings *settings_, lomArtDbModel *artDb_)
    : buf(new LomBuf(settings_, artDb_)), settings(settings_), artDb(artDb_)
{
    // Every change of the open table is recorded for undo (see takePendingWrites).
    buf->startRecording();
}

LomBufInterface::~LomBufInterface()
{
    // Only the buffer was created by this object; the settings and the species database were
    // handed in and are not deleted here.
    delete buf;
}

int LomBufInterface::getCount(QChar letter) const
{
    switch (letter.unicode()) {
    case 'K': return buf->kopfRowCount();
    case 'A': return buf->artRowCount();
    case 'C': return buf->columnCount();
    // Lower-case letters count from the first shown line to the end, at most PaneLines: with 250
    // rows and a first shown index of 200 the answer is 50, with index 0 it is 100.
    case 'k': return std::min(buf->kopfRowCount() - buf->firstShown(letter), PaneLines);
    case 'a': return std::min(buf->artRowCount() - buf->firstShown(letter), PaneLines);
    case 'c': return std::min(buf->columnCount() - buf->firstShown(letter), PaneLines);
    default: return 0;
    }
}

int LomBufInterface::getFilledRowCount(QChar letter) const
{
    const int rows = getCount(letter);
    const int end = buf->getUsedEnd(letter.toLower());
    // A negative end falls back to the full count; otherwise the index becomes a count, so an end
    // of 11 gives 12.
    return end < 0 ? rows : end + 1;
}

void LomBufInterface::setFirstShown(QChar letter, int index)
{
    buf->setFirstShown(letter, index);
}

int LomBufInterface::getFirstShown(QChar letter) const
{
    return buf->firstShown(letter);
}

RlomCell LomBufInterface::toTableCell(const RlomCell &viewCell) const
{
    return RlomCell{viewCell.area, buf->toTableRow(viewCell.area, viewCell.row, false),
                    buf->toTableCol(viewCell.area, viewCell.col, false)};
}

RlomCell LomBufInterface::mapped(bool view, const RlomCell &cell) const
{
    return view ? toTableCell(cell) : cell;
}

bool LomBufInterface::isLastRow(const RlomCell &viewCell) const
{
    const int row = toTableCell(viewCell).row;
    const int rows = isKopfArea(viewCell.area) ? buf->kopfRowCount() : buf->artRowCount();
    // An empty part makes rows - 1 equal to -1, so without the first test a row of -1 would pass
    // as the last one.
    return row >= 0 && row == rows - 1;
}

bool LomBufInterface::isLastColumn(const RlomCell &viewCell) const
{
    if (!isDataArea(viewCell.area))
        return false;
    const int col = toTableCell(viewCell).col;
    return col >= 0 && col == buf->columnCount() - 1;
}

bool LomBufInterface::isFirstColumn(const RlomCell &viewCell) const
{
    return isDataArea(viewCell.area) && toTableCell(viewCell).col == 0;
}

QString LomBufInterface::getCellText(bool view, const RlomCell &cell) const
{
    RlomCell at = mapped(view, cell);
    if (at.row < 0 || at.col < 0)
        return QString();
    switch (at.area) {
    case KopfHeadArea:
    case ArtHeadArea:
        at.col = 1;   // a head pane shows the label
        return buf->getCellText(at);
    case KopfDataArea:
    case ArtDataArea:
        return buf->getCellText(at);
    default:
        return QString();
    }
}

QChar LomBufInterface::getRowType(bool view, const RlomCell &cell) const
{
    const RlomCell at = mapped(view, cell);
    return buf->getRowType(at.area, at.row);
}

void LomBufInterface::setRowType(const RlomCell &viewCell, QChar letter)
{
    const UndoStep step(*this);
    if (letter == QLatin1Char('0'))
        return;
    const RlomCell at = toTableCell(viewCell);
    // Only a row that takes another type changes the table.
    const int headArea = isKopfArea(at.area) ? KopfHeadArea : ArtHeadArea;
    const auto setType = [&](int row) {
        // The type letter sits in column 0 of the head pane, so the comparison looks there even
        // when the cursor is in a data pane.
        if (buf->getCellText(RlomCell{headArea, row, 0}) == QString(letter))
            return;
        buf->setRowType(letter, at.area, row);
    };
    // Row marks take precedence over the cursor: once there are some, the cursor's own row changes
    // only if it is marked, and marked rows of the other part keep their type.
    if (!buf->hasMarks(MarkQueryRow)) {
        setType(at.row);
    } else {
        const bool kopf = isKopfArea(at.area);
        const int rows = kopf ? buf->kopfRowCount() : buf->artRowCount();
        for (int r = 0; r < rows; ++r)
            if (buf->isLineMarked(LomBuf::rowKind(at.area), r))
                setType(r);
    }
}

bool LomBufInterface::hasMarks(int code) const
{
    return buf->hasMarks(code);
}

void LomBufInterface::collectMarkedLines()
{
    buf->collectMarkedLines();
}
