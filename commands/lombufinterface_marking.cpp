// Command layer: marking rows, columns, cells and panes by mouse and keyboard, and the questions about marks.
#include "lombufinterface.h"

#include <algorithm>
#include <cstdlib>

#include "cellmarkmap.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomsel.h"

// The index a header press works on: a cell of a data area stands for its column, a cell of a head
// area for its row. markHeader relies on lineKindOf choosing the kind by the same division.
int LomBufInterface::lineIndex(const RlomCell &cell)
{
    return isDataArea(cell.area) ? cell.col : cell.row;
}

// Both data areas fall to 'c', so a column has one mark however it was pressed, while the rows of
// the two head areas are kept apart as 'k' and 'a'.
QChar LomBufInterface::lineKindOf(int area)
{
    switch (area) {
    case KopfHeadArea: return QLatin1Char('k');
    case ArtHeadArea: return QLatin1Char('a');
    default: return QLatin1Char('c');
    }
}

// Drops the line selection as well as the marks, so a caller that wants a new anchor must set it
// after this call. The marked lines are reset here only when the whole table was marked; callers
// that go on to mark ranges or panes reset them themselves.
void LomBufInterface::clearMarks()
{
    buf->clearLineSelection();
    buf->clearLineMarks();
    buf->clearCellMarks();
    if (buf->isTableMarked()) {
        buf->markTable(false);
        buf->resetMarkedLines();
    }
}

void LomBufInterface::clearCellMarks()
{
    buf->clearCellMarks();
    buf->resetMarkedLines();
}

// The held keys are compared as a whole, not tested one by one: Ctrl+Shift gives its own mode, and
// a combination not listed, such as Ctrl+Alt, counts as a plain press. A drag wins over whatever
// keys are held.
int LomBufInterface::getSelectionMode(bool drag) const
{
    if (drag)
        return SelectDrag;
    const Qt::KeyboardModifiers held = interaction().keyboardModifiers();
    if (held == Qt::ControlModifier)
        return SelectToggle;
    if (held == Qt::ShiftModifier)
        return SelectRange;
    if (held == (Qt::ControlModifier | Qt::ShiftModifier))
        return SelectAddRange;
    return SelectOne;
}

// Negative view indices are raised to 0 in the caller's own cell; the returned cell is a separate
// result, mapped to the table and back.
RlomCell LomBufInterface::clampViewCell(RlomCell &viewCell) const
{
    viewCell.row = std::max(viewCell.row, 0);
    viewCell.col = std::max(viewCell.col, 0);
    RlomCell at = toTableCell(viewCell);
    // A negative index after the mapping is taken as a place behind the end and becomes the last
    // line: with 12 columns, column 11. In a part without rows or columns it stays -1.
    if (at.row < 0)
        at.row = (isKopfArea(at.area) ? buf->kopfRowCount() : buf->artRowCount()) - 1;
    if (at.col < 0)
        at.col = buf->columnCount() - 1;
    return buf->toViewCell(at);
}

// Marks lines from a press or drag on a header. The line selection in the buffer carries the state
// between calls: one press sets the anchor, later range presses and drags measure from it and move
// only the end.
void LomBufInterface::markHeader(const RlomCell &viewCell, bool drag)
{
    const RlomCell at = toTableCell(viewCell);
    const int area = at.area;
    const int idx = lineIndex(at);
    const QChar kind = lineKindOf(area);

    // Cell marks go in every mode, also when Ctrl or Shift keeps the line marks.
    buf->clearCellMarks();
    const int mode = getSelectionMode(drag);
    switch (mode) {
    case SelectOne:
        // This must come before startLineSelection, since it clears the line selection and would
        // take the new anchor away.
        clearMarks();
        buf->markLine(kind, idx, true);
        buf->resetMarkedLines();
        buf->startLineSelection(at);
        break;
    case SelectRange:
    case SelectAddRange:
    case SelectDrag: {
        // Without an anchor the range starts at the pressed line (the end is then unset too).
        if (!buf->hasLineSelectionAnchor())
            buf->startLineSelection(at);
        // The anchor's index in the pressed line's direction, whatever part it lies in.
        const RlomCell anchor = buf->lineSelectionAnchor();
        const int h = isDataArea(area) ? anchor.col : anchor.row;
        if (mode == SelectDrag) {
            // Each head the mouse enters marks its line, and a line left on the way back
            // towards the anchor is unmarked. A quick drag skips heads between two mouse
            // events: the skipped ones are taken as entered one after the other, so a quick
            // drag marks what a slow one over the same heads would.
            const RlomCell end = buf->lineSelectionEnd();
            // If the last end lies in another area its index says nothing about this direction, so
            // the walk starts at the entered line and the loop does not run.
            const int from = end.area == area ? lineIndex(end) : idx;
            const int step = idx > from ? 1 : -1;
            for (int l = from; l != idx; l += step) {
                buf->addRepaintLine(area, l);
                if (std::abs(l - h) > std::abs(l + step - h))
                    buf->markLine(kind, l, false);
                buf->markLine(kind, l + step, true);
            }
            buf->markLine(kind, idx, true);
            buf->addRepaintLine(area, idx);
            buf->extendLineSelection(at);
            break;
        }
        // Shift alone replaces the marked lines of this kind, and marks of the other kinds stay;
        // Ctrl+Shift adds the range to what is marked.
        if (mode == SelectRange)
            buf->unmarkLines(kind);
        const int first = std::min(idx, h);
        const int last = std::max(idx, h);
        if (first >= 0)
            buf->markLineRange(kind, first, last + 1);
        buf->resetMarkedLines();
        buf->extendLineSelection(at);
        break;
    }
    case SelectToggle:
        // The toggled line becomes the anchor even when the toggle unmarks it, so a following
        // Shift press measures from here.
        buf->startLineSelection(at);
        buf->toggleLineMark(kind, idx);
        if (isDataArea(area)) {
            buf->addRepaintLine(area - 1, at.row);
            buf->addRepaintLine(area, at.col);
        } else {
            buf->addRepaintLine(area, at.row);
        }
        break;
    default:
        break;
    }
}

// Returns true when marks may have changed. A plain press marks no cell: it clears the marks there
// were and sets the anchor from which a later drag or Shift press marks its block.
bool LomBufInterface::pressCell(const RlomCell &viewCell)
{
    const RlomCell at = toTableCell(viewCell);
    const Qt::KeyboardModifiers held = interaction().keyboardModifiers();
    // The flags are tested singly here, unlike in getSelectionMode, so Ctrl+Shift on a cell
    // toggles it like Ctrl alone.
    if (held.testFlag(Qt::ControlModifier)) {
        if (isDataArea(at.area)) {
            buf->addRepaintLine(at.area - 1, at.row);
            buf->addRepaintLine(at.area, at.col);
        } else {
            buf->addRepaintLine(at.area, at.row);
        }
        CellMarkMap *marks = buf->getCellMarks(at.area);
        if (marks && marks->contains(at.row, at.col))
            marks->remove(at.row, at.col);
        else
            buf->addCellMark(at);
        buf->startCellSelection(at);
        return true;
    }
    if (held.testFlag(Qt::ShiftModifier)) {
        // The cell is already mapped to the table, hence false: mapping it a second time could hit
        // another cell.
        dragCellMarks(at, false);
        return true;
    }
    const bool hadMarks = buf->hasMarks(MarkQueryAny);
    if (hadMarks)
        clearMarks();
    buf->startCellSelection(at);
    return hadMarks;
}

// Removes the cell marks in the rectangle between two corners, given in any order and both
// included, and notes what has to be repainted: rows in a head area, columns in a data area.
void LomBufInterface::unmarkBlock(int area, const RlomCell &corner1, const RlomCell &corner2)
{
    CellMarkMap *marks = buf->getCellMarks(area);
    if (!marks)
        return;
    const int rowFirst = std::min(corner1.row, corner2.row);
    const int rowLast = std::max(corner1.row, corner2.row);
    const int colFirst = std::min(corner1.col, corner2.col);
    const int colLast = std::max(corner1.col, corner2.col);
    // Only the rows and columns that hold marks are visited, not every cell of the block.
    for (int row : marks->rows()) {
        if (row < rowFirst || row > rowLast)
            continue;
        marks->removeRange(row, colFirst, colLast + 1);
        // A head cell's colour belongs to its row.
        if (isHeadArea(area))
            buf->addRepaintLine(area, row);
    }
    if (isDataArea(area))
        for (int col = std::max(colFirst, 0); col <= colLast; ++col)
            buf->addRepaintLine(area, col);
}

// Marks the block between the anchor and the entered cell. Rows and columns are measured
// separately against the last end, so the block can shrink in one direction while it grows in the
// other.
void LomBufInterface::dragCellMarks(const RlomCell &cell, bool view)
{
    const RlomCell at = mapped(view, cell);
    // A block never spans two areas: on entering another one, the selection starts afresh at the
    // entered cell.
    if (buf->cellSelectionAnchor().area != at.area) {
        buf->startCellSelection(at);
        buf->addCellMark(at);
    }
    const RlomCell anchor = buf->cellSelectionAnchor();
    const RlomCell end = buf->cellSelectionEnd();
    if (end.area == at.area) {
        const bool backRows = std::abs(end.row - anchor.row) > std::abs(at.row - anchor.row);
        const bool backCols = std::abs(end.col - anchor.col) > std::abs(at.col - anchor.col);
        // The whole old block is unmarked and the smaller one marked anew below. With anchor
        // (2,2), last end (5,6) and now (4,7), rows 2 to 5 lose columns 2 to 6, then rows 2 to 4
        // get columns 2 to 7.
        if (backRows || backCols)
            unmarkBlock(at.area, anchor, end);
    }
    const int rowFirst = std::min(anchor.row, at.row);
    const int rowLast = std::max(anchor.row, at.row);
    // In a head area the drag marks column 1, whatever column the mouse is in.
    const int colFirst = isHeadArea(at.area) ? 1 : std::min(anchor.col, at.col);
    const int colLast = isHeadArea(at.area) ? 1 : std::max(anchor.col, at.col);
    for (int row = std::max(rowFirst, 0); row <= rowLast; ++row)
        buf->addCellMarkRange(at.area, row, std::max(colFirst, 0), colLast + 1);
    buf->extendCellSelection(at);
}

// Only the area of the cell counts, not its row or column. Head areas get their column 1 marked;
// data areas get each row marked over the length of row 0.
void LomBufInterface::markPane(const RlomCell &cell, bool clearFirst)
{
    if (clearFirst)
        clearMarks();
    const int area = cell.area;
    switch (area) {
    case KopfHeadArea:
    case ArtHeadArea: {
        const int rows = isKopfArea(area) ? buf->kopfRowCount() : buf->artRowCount();
        for (int row = 0; row < rows; ++row)
            buf->addCellMarkRange(area, row, 1, 2);
        break;
    }
    case KopfDataArea:
    case ArtDataArea: {
        const int rows = isKopfArea(area) ? buf->kopfRowCount() : buf->artRowCount();
        const int cols = buf->rowLength(area, 0);
        for (int row = 0; row < rows; ++row)
            buf->addCellMarkRange(area, row, 0, cols);
        break;
    }
    default:
        break;
    }
    buf->resetMarkedLines();
}

// With `alone`, the other cell marks of the same area are dropped first; line marks and cell marks
// in other areas stay.
void LomBufInterface::markCell(const RlomCell &cell, bool alone, bool view)
{
    const RlomCell at = mapped(view, cell);
    CellMarkMap *marks = buf->getCellMarks(at.area);
    if (alone && marks && !marks->isEmpty()) {
        // The unmarked cells must be recoloured as well.
        marks->forEachRun([this, &at](int row, int first, int end) {
            if (isDataArea(at.area)) {
                buf->addRepaintLine(at.area - 1, row);
                for (int col = first; col < end; ++col)
                    buf->addRepaintLine(at.area, col);
            } else {
                buf->addRepaintLine(at.area, row);
            }
        });
        marks->clear();
    }
    buf->addCellMark(at);
}

void LomBufInterface::markRow(const RlomCell &viewCell, bool clearFirst, bool toggle)
{
    if (clearFirst)
        clearMarks();
    const RlomCell at = toTableCell(viewCell);
    const bool kopf = isKopfArea(at.area);
    if (toggle)
        buf->toggleLineMark(LomBuf::rowKind(at.area), at.row);
    else
        buf->markLine(LomBuf::rowKind(at.area), at.row, true);
    buf->addRepaintLine(kopf ? KopfHeadArea : ArtHeadArea, at.row);   // so that the window paints the new mark
}

// The area is checked before anything is cleared, so a call with a head cell leaves the existing
// marks as they are.
void LomBufInterface::markColumn(const RlomCell &viewCell, bool clearFirst, bool toggle)
{
    if (!isDataArea(viewCell.area))
        return;
    if (clearFirst)
        clearMarks();
    const RlomCell at = toTableCell(viewCell);
    if (toggle)
        buf->toggleLineMark(QLatin1Char('c'), at.col);
    else
        buf->markLine(QLatin1Char('c'), at.col, true);
    buf->addRepaintLine(at.area, at.col);
}

void LomBufInterface::markTable(bool clearFirst)
{
    if (clearFirst)
        clearMarks();
    // Ctrl alone toggles the table mark. This can unmark the table only without clearFirst, since
    // clearMarks has otherwise removed the mark already.
    if (interaction().keyboardModifiers() == Qt::ControlModifier)
        buf->markTable(!buf->isTableMarked());
    else
        buf->markTable(true);
}

// A kind other than 'k' or 'a' marks columns. The old marks of that kind are removed even when the
// count is 0, so an empty part ends without line marks.
void LomBufInterface::markAllLines(QChar kind, bool clearFirst)
{
    if (clearFirst)
        clearMarks();
    const QChar lines = kind == QLatin1Char('k') || kind == QLatin1Char('a') ? kind : QLatin1Char('c');
    buf->unmarkLines(lines);
    const int count = getCount(kind.toUpper());
    if (count > 0)
        buf->markLineRange(lines, 0, count);
    buf->resetMarkedLines();
}

// True when something is marked and nothing that the kind excludes. Marks on head cells are not
// looked at, so they never make the answer false; an unknown kind accepts every mark.
bool LomBufInterface::onlyMarked(QChar kind) const
{
    if (!buf->hasMarks(MarkQueryAny))
        return false;
    const bool kopf = buf->hasMarks(MarkQueryKopfRow);
    const bool art = buf->hasMarks(MarkQueryArtRow);
    const bool cols = buf->hasMarks(MarkQueryColumn);
    const bool table = buf->isTableMarked();
    const bool dataCells = !buf->getCellMarks(KopfDataArea)->isEmpty() || !buf->getCellMarks(ArtDataArea)->isEmpty();
    switch (kind.unicode()) {
    case 'k': return !art && !cols && !dataCells && !table;
    case 'a': return !kopf && !cols && !dataCells && !table;
    case 'r': return !cols && !dataCells && !table;
    // A marked table is accepted here, unlike for the other kinds listed.
    case 'c': return !kopf && !art && !dataCells;
    case 'f': return !kopf && !art && !cols && !table;
    default: return true;
    }
}

bool LomBufInterface::isRowMarked(const RlomCell &viewCell) const
{
    const RlomCell at = toTableCell(viewCell);
    return buf->isLineMarked(LomBuf::rowKind(at.area), at.row);
}

// A head cell belongs to no data column, so it counts as marked only when the whole table is.
bool LomBufInterface::isColumnMarked(const RlomCell &viewCell) const
{
    if (!isDataArea(viewCell.area))
        return buf->isTableMarked();
    return buf->isLineMarked(QLatin1Char('c'), toTableCell(viewCell).col);
}

// Without `scope`, a marked row or column is enough. With it, the line marks limit an area: no
// line marks means no limit, and marked rows together with marked columns mean their crossing.
// With row 2 and column 5 marked, cell (2,5) is inside and (2,6) is not.
bool LomBufInterface::isInMarkedArea(const RlomCell &viewCell, bool scope) const
{
    const bool row = isRowMarked(viewCell);
    const bool col = isColumnMarked(viewCell);
    if (!scope)
        return row || col;
    if (!buf->hasMarks(MarkQueryRow) && !buf->hasMarks(MarkQueryColumn))
        return true;
    if (buf->hasMarks(MarkQueryColumnAndRow))
        return row && col;
    return row || col;
}

bool LomBufInterface::isCellMarked(const RlomCell &viewCell) const
{
    return buf->isCellMarked(toTableCell(viewCell));
}
