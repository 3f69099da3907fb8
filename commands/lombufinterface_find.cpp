// Command layer: one step of find and replace over the area of the current cell, and marking every match.
#include "lombufinterface.h"

#include <memory>

#include "findreplacerequest.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "lomsel.h"
#include "textfunctions.h"

namespace {

// The texts of one area: the labels of the head areas or the data cells, a missing
// cell reading as empty.
class AreaCells {
public:
    AreaCells(const LomBuf &buf_, int area)
        : buf(buf_), rows(isKopfArea(area) ? buf_.kopfRowCount() : buf_.artRowCount())
    {
    }
    int rowCount() const { return rows; }
    QString text(const RlomCell &cell) const { return buf.getCellText(cell); }

private:
    const LomBuf &buf;
    int rows;
};

// Whether a table cell lies in the marked rows and columns; every cell while no row
// and no column is marked. The mark questions are asked once, not per cell.
class MarkedArea {
public:
    MarkedArea(const LomBuf &buf_, int area)
        : buf(buf_), rowKind(LomBuf::rowKind(area)), head(isHeadArea(area)), tableMarked(buf_.isTableMarked())
    {
        const bool rowsMarked = buf.hasMarks(MarkQueryRow);
        const bool colsMarked = buf.hasMarks(MarkQueryColumn);
        everyCell = !rowsMarked && !colsMarked;
        both = rowsMarked && colsMarked;
    }
    // Whether the walk keeps to marked rows or columns.
    bool limited() const { return !everyCell; }
    bool contains(const RlomCell &cell) const
    {
        if (everyCell)
            return true;
        const bool row = buf.isLineMarked(rowKind, cell.row);
        // A head cell stands in the label column, marked with the whole table.
        const bool col = head ? tableMarked : buf.isLineMarked(QLatin1Char('c'), cell.col);
        return both ? row && col : row || col;
    }

private:
    const LomBuf &buf;
    QChar rowKind;
    bool head;
    bool tableMarked;
    bool everyCell = true;
    bool both = false;
};

}   // namespace

RlomCell LomBufInterface::stepCell(RlomCell *cell, int direction) const
{
    if (direction == FindUp)
        buf->getPrevCell(*cell);
    else
        *cell = buf->getNextCell(*cell);
    return *cell;
}

QString LomBufInterface::replaceInText(const QString &text, const FindReplaceRequest *request)
{
    if (request->searchText == QLatin1String("#0"))
        return text.isEmpty() ? request->replaceText : text;
    // An empty search text would be found at every position: nothing to replace.
    if (request->searchText.isEmpty())
        return text;
    const Qt::CaseSensitivity cs = request->matchMode == MatchEqualIgnoringCase || request->matchMode == MatchContainsIgnoringCase
                                       ? Qt::CaseInsensitive
                                       : Qt::CaseSensitive;
    // Left to right, each search going on behind the inserted replacement.
    QString out = text;
    out.replace(request->searchText, request->replaceText, cs);
    return out;
}

void LomBufInterface::findReplace(FindReplaceRequest *request)
{
    if (!request)
        return;
    // A walk through millions of cells takes a while.
    const BusyCursor busy;
    // The cells one step replaces, or the rows it labels, are taken back by one undo.
    const UndoStep step(*this);
    FindReplaceRequest &r = *request;
    const RlomCell start = toTableCell(r.startCell);
    r.resultCell = start;
    if (!findStarted && buf->hasMarks(MarkQueryLineOrTwoCells))
        r.testStartCell = true;
    findStarted = true;

    if (!isCellArea(start.area)) {
        r.status = FindNoMatch;
        return;
    }
    r.searchedFrom = start;
    r.searchedWholeArea = r.markAll;
    if (r.markAll) {
        markAllMatches(r, start.area);
        return;
    }
    const bool replacing = r.code == FindReplaceForward || r.replaceAll;
    // An empty search text is contained in every text: replacing it is refused.
    if (start.row < 0 || start.col < 0 || (replacing && r.searchText.isEmpty())) {
        r.status = r.replaceAll ? FindReplacedAll : FindNoMatch;
        return;
    }
    findOrReplaceFrom(r, start, replacing);
}

void LomBufInterface::markAllMatches(FindReplaceRequest &r, int area)
{
    const AreaCells cells(*buf, area);
    clearMarks();
    r.hitCount = r.markedRows = r.markedColumns = 0;
    // Matches are marked as runs of neighbouring cells of a row.
    const int rows = cells.rowCount();
    const int firstCol = isHeadArea(area) ? 1 : 0;
    const int endCol = isHeadArea(area) ? 2 : buf->columnCount();
    for (int row = 0; row < rows; ++row) {
        int runStart = -1;
        for (int col = firstCol; col <= endCol; ++col) {
            const bool hit = col < endCol
                             && matchText(r.matchMode, r.searchText, cells.text({area, row, col}));
            if (hit) {
                ++r.hitCount;
                if (runStart < 0)
                    runStart = col;
            } else if (runStart >= 0) {
                buf->addCellMarkRange(area, row, runStart, col);
                runStart = -1;
            }
        }
    }
    if (r.hitCount == 0) {
        r.status = FindNoMatch;
        return;
    }
    r.status = FindMarked;
    markMatchLines(r, area);
}

void LomBufInterface::markMatchLines(FindReplaceRequest &r, int area)
{
    if (r.selectRows || r.flagRows) {
        buf->unmarkLines(QLatin1Char('k'));
        buf->unmarkLines(QLatin1Char('a'));
        buf->markLinesWithMarkedCells(area, LomBuf::rowKind(area), true);
        r.markedRows = buf->markedLineCount(QLatin1Char('k')) + buf->markedLineCount(QLatin1Char('a'));
        if (r.flagRows)
            buf->labelMarkedRows();
    }
    if (r.selectColumns || r.flagColumns) {
        buf->markLinesWithMarkedCells(0, QLatin1Char('c'));
        r.markedColumns = buf->markedLineCount(QLatin1Char('c'));
        if (r.flagColumns) {
            const int rowsBefore = buf->kopfRowCount();
            buf->labelMarkedColumns();
            if (buf->kopfRowCount() > rowsBefore)
                r.columnFlagsAdded = true;
        }
    }
    if (r.markedRows > 0 || r.markedColumns > 0)
        buf->clearCellMarks();
    buf->resetMarkedLines();
}

void LomBufInterface::findOrReplaceFrom(FindReplaceRequest &r, const RlomCell &start, bool replacing)
{
    const AreaCells cells(*buf, start.area);
    const MarkedArea scope(*buf, start.area);
    r.searchedMarkedOnly = scope.limited();
    const int direction = r.direction == FindUp ? FindUp : FindDown;
    RlomCell cell = start;
    RlomCell lastFound{-1, -1, -1};
    // Replacing every match of a large area shows its progress by rows; Cancel takes back
    // the cells replaced until then.
    std::unique_ptr<LomProgress> progress;
    const int rows = cells.rowCount();
    if (r.replaceAll)
        progress = std::make_unique<LomProgress>(QStringLiteral("Ersetzen ..."), rows, 1);
    int reportedRow = -1;
    // Reports each row the walk enters; true, with every replacement taken back, when the
    // user cancelled.
    const auto cancelled = [&] {
        if (!progress || cell.row == reportedRow || cell.row < 0)
            return false;
        reportedRow = cell.row;
        progress->setProgress(direction == FindUp ? rows - 1 - cell.row : cell.row);
        if (!progress->wasCancelled())
            return false;
        takeBackStepWrites();
        r.replacedCount = 0;
        r.status = FindReplacedAll;
        r.cancelled = true;
        return true;
    };
    for (;;) {
        if (cancelled())
            return;
        if (matchText(r.matchMode, r.searchText, cells.text(cell))) {
            if (replacing) {
                QString replaced = replaceInText(cells.text(cell), &r);
                // A replacement that gives the cell's own text changes nothing to save or undo.
                if (replaced != cells.text(cell))
                    setCellText(false, cell, replaced, 0);
                r.status = FindReplacedOne;
                ++r.replacedCount;
                // A replaced cell is never tested again, whatever the start rule says.
                stepCell(&cell, direction);
            } else if (!r.testStartCell) {
                stepCell(&cell, direction);
            }
        }
        r.testStartCell = false;
        while (cell.row >= 0
               && !(scope.contains(cell) && matchText(r.matchMode, r.searchText, cells.text(cell)))) {
            if (cancelled())
                return;
            stepCell(&cell, direction);
        }
        if (cell.row < 0) {
            r.status = r.replaceAll ? FindReplacedAll : FindNoMatch;
            break;
        }
        // After a replacement the replace-and-forward step keeps its status.
        if (r.code != FindReplaceForward || r.replacedCount == 0)
            r.status = FindFound;
        lastFound = cell;
        if (!r.replaceAll) {
            r.resultCell = cell;
            break;
        }
    }
    if (isCellArea(lastFound.area)) {
        buf->clearCellMarks();
        buf->addCellMark(lastFound);
        buf->resetMarkedLines();
    }
}
