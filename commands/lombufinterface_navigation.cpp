// Command layer: the walk from the current cell to the next cell that meets a stop rule or is marked.
#include "lombufinterface.h"

#include "interaction.h"
#include "lombuf.h"
#include "lomsel.h"

namespace {

// Rule 11 resolved by the modifiers held: Alt 10, Shift 8, Ctrl 9, anything else 7.
int ruleFromModifiers()
{
    const Qt::KeyboardModifiers held = interaction().keyboardModifiers();
    if (held == Qt::AltModifier)
        return StopEmpty;
    if (held == Qt::ShiftModifier)
        return StopDiffers;
    if (held == Qt::ControlModifier)
        return StopEquals;
    return StopNotEmpty;
}

}   // namespace

bool LomBufInterface::stepWalk(RlomCell &cell, int direction) const
{
    const int lastRow = (isKopfArea(cell.area) ? buf->kopfRowCount() : buf->artRowCount()) - 1;
    const int columns = buf->columnCount();
    switch (direction) {
    case NavigateUp:
        if (cell.row <= 0)
            return false;
        --cell.row;
        return true;
    case NavigateDown:
        if (cell.row >= lastRow)
            return false;
        ++cell.row;
        return true;
    case NavigateLeft:
        if (isDataArea(cell.area)) {
            if (cell.col > 0) {
                --cell.col;
            } else {
                --cell.area;   // on to the row's label
                cell.col = 1;
            }
            return true;
        }
        if (cell.row <= 0)
            return false;
        ++cell.area;   // on to the last data cell of the row above
        --cell.row;
        cell.col = columns - 1;
        return true;
    case NavigateRight:
        if (!isDataArea(cell.area)) {
            ++cell.area;   // on to the row's first data cell
            cell.col = 0;
            return true;
        }
        if (cell.col < columns - 1) {
            ++cell.col;
            return true;
        }
        if (cell.row >= lastRow)
            return false;
        --cell.area;   // on to the next row's label
        ++cell.row;
        cell.col = 1;
        return true;
    default:
        return false;
    }
}

namespace {

// What is marked, read once per walk: the marks do not change while it runs, and asking
// the document counts the bits of whole mark sets.
struct WalkMarks {
    bool columns = false;
    bool kopfRows = false;
    bool artRows = false;
    bool cells = false;

    explicit WalkMarks(const LomBuf &buf)
        : columns(buf.hasMarks(MarkQueryColumn)), kopfRows(buf.hasMarks(MarkQueryKopfRow)), artRows(buf.hasMarks(MarkQueryArtRow)),
          cells(buf.hasMarks(MarkQueryCell))
    {
    }
};

// Whether the walk goes on past the cell, with the marks read beforehand.
bool goesOn(const LomBufInterface &layer, const WalkMarks &marks, const RlomCell &cell,
            int direction, int stopRule, const QString &startText)
{
    const LomBuf &buf = *layer.document();
    const bool across = direction == NavigateLeft || direction == NavigateRight;
    const bool along = direction == NavigateUp || direction == NavigateDown;
    if (across && marks.columns)
        return !buf.isLineMarked(QLatin1Char('c'), cell.col);
    if (along && isKopfArea(cell.area) && marks.kopfRows)
        return !buf.isLineMarked(QLatin1Char('k'), cell.row);
    if (along && !isKopfArea(cell.area) && marks.artRows)
        return !buf.isLineMarked(QLatin1Char('a'), cell.row);
    if (marks.cells)
        return !buf.isCellMarked(cell);
    const QString text = layer.getCellText(false, cell);
    switch (stopRule) {
    case StopEmpty: return !text.isEmpty();
    case StopDiffers: return text == startText;
    case StopEquals: return text != startText;
    default: return text.isEmpty();
    }
}

}   // namespace

RlomCell LomBufInterface::navigate(NavigateRequest *request)
{
    int rule = request->stopRule;
    if (rule == StopByModifiers)
        rule = ruleFromModifiers();
    RlomCell cell = toTableCell(request->cell);
    // A start outside the table has nowhere to walk.
    if (cell.row < 0 || cell.col < 0 || !isCellArea(cell.area))
        return cell;
    const QString startText = getCellText(false, cell);
    const WalkMarks marks(*buf);
    while (stepWalk(cell, request->direction)) {
        if (!goesOn(*this, marks, cell, request->direction, rule, startText))
            break;
    }
    return cell;
}

bool LomBufInterface::keepWalking(const RlomCell &cell, int direction, int stopRule,
                                  const QString &startText) const
{
    return goesOn(*this, WalkMarks(*buf), cell, direction, stopRule, startText);
}
