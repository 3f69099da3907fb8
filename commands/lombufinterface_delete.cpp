// Command layer: deleting and emptying marked rows, columns and cells, removing cells with shifting, appending rows.
#include "lombufinterface.h"

#include <algorithm>
#include <vector>

#include "cellmarkmap.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomsel.h"

namespace {

// Empties every marked cell of the area, a run of a row at a time.
void emptyMarkedCells(LomBuf &buf, int area)
{
    const CellMarkMap marks = *buf.getCellMarks(area);
    marks.forEachRun([&buf, area](int r, int first, int end) {
        const int last = std::min(end, buf.rowLength(area, r));
        for (int c = first; c < last; ++c)
            buf.setCellText({area, r, c}, QString());
    });
}

}   // namespace

void LomBufInterface::deleteMarked(EditRequest *request)
{
    const BusyCursor busy;
    const UndoStep step(*this);
    if (!request)
        return;
    const RlomCell &cell = request->cell;
    switch (request->what) {
    case DeleteCells:
        deleteCells(request->mode, cell);
        break;
    case DeleteRows:
    case DeleteColumns:
        if (request->mode == ModeEmpty) {
            buf->emptyMarkedLines(QLatin1Char('r'), 0);
            buf->emptyMarkedLines(QLatin1Char('c'), 0);
        } else if (request->what == DeleteRows && request->mode == ModeEmptyRowsInArea) {
            buf->emptyMarkedLines(QLatin1Char('r'), cell.area);
        } else if (request->what == DeleteColumns && request->mode == ModeEmptyColumnsInArea) {
            buf->emptyMarkedLines(QLatin1Char('c'), cell.area);
        } else {
            deleteLines(request->what == DeleteRows ? QLatin1Char('r') : QLatin1Char('c'), cell, true);
            break;
        }
        break;
    case DeleteComplement: {
        // Row and column marks inverted by the plain marking command, then deleted; Undo
        // gives back the marks as they were before.
        MarkRequest invert;
        invert.cell = RlomCell{-1, -1, -1};
        invert.action = ActionPlain;
        invert.target = TargetInvert;
        invert.criterion = PlainEveryKind;
        markByCriteria(&invert, nullptr);
        deleteLines(QLatin1Char('c'), cell, false);
        deleteLines(QLatin1Char('r'), cell, false);
        buf->markRemovalsComplement();
        break;
    }
    case DeleteRowsAndColumns:
        deleteLines(QLatin1Char('c'), cell, false);
        deleteLines(QLatin1Char('r'), cell, false);
        break;
    default:
        break;
    }
}

void LomBufInterface::deleteLines(QChar kind, const RlomCell &viewCell, bool useCell)
{
    const RlomCell at = toTableCell(viewCell);
    if (kind == QLatin1Char('r')) {
        if (useCell && !buf->hasMarks(MarkQueryRow))
            buf->markLine(LomBuf::rowKind(at.area), at.row, true);
        buf->deleteMarkedRows(QLatin1Char('k'));
        buf->deleteMarkedRows(QLatin1Char('a'));
    } else {
        if (useCell && !buf->hasMarks(MarkQueryColumn) && !buf->isTableMarked()) {
            if (isHeadArea(at.area))
                buf->markTable(true);
            else
                buf->markLine(QLatin1Char('c'), at.col, true);
        }
        buf->deleteMarkedColumns();
    }
}

RlomCell LomBufInterface::deleteCells(int mode, const RlomCell &viewCell)
{
    const RlomCell at = toTableCell(viewCell);
    bool markedHere = false;
    if (!buf->hasMarks(MarkQueryAny)) {
        buf->addCellMark(at);
        markedHere = true;
    }
    switch (mode) {
    case ModeEmpty:
        for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
            emptyMarkedCells(*buf, area);
        break;
    case ModeRemoveCellsUp: {
        // The columns of the marked data cells, and the label column whenever a head
        // cell is marked or the cursor is in a head pane, so that every marked cell goes.
        LomSel columns;
        const bool headMarked = buf->cellMarksToLines(0, &columns, false);
        if (headMarked || isHeadArea(at.area))
            columns.setMark(1, true);
        for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
            removeMarkedCellsUp(area, &columns);
        break;
    }
    case ModeRemoveCellsLeft:
        removeMarkedCellsLeft(KopfDataArea);
        removeMarkedCellsLeft(ArtDataArea);
        break;
    case ModeWholeRows:
        buf->unmarkLines(QLatin1Char('k'));
        buf->unmarkLines(QLatin1Char('a'));
        buf->markLinesWithMarkedCells(KopfDataArea, QLatin1Char('k'));
        buf->markLinesWithMarkedCells(ArtDataArea, QLatin1Char('a'));
        deleteLines(QLatin1Char('r'), viewCell, true);
        clearMarks();
        break;
    case ModeWholeColumns:
        buf->unmarkLines(QLatin1Char('c'));
        buf->markLinesWithMarkedCells(0, QLatin1Char('c'));
        deleteLines(QLatin1Char('c'), viewCell, true);
        clearMarks();
        break;
    default:
        break;
    }
    if (mode != ModeWholeRows && mode != ModeWholeColumns && markedHere)
        clearMarks();
    return at;
}

void LomBufInterface::removeMarkedCellsUp(int area, const LomSel *columns)
{
    const CellMarkMap *marks = buf->getCellMarks(area);
    if (!marks || marks->isEmpty() || !columns)
        return;
    const int rowCount = buf->rowCount(area);
    const int looked = columns->size();

    // The columns that lose a cell, and the first row that loses one.
    std::vector<char> touched(size_t(std::max(looked, 0)), 0);
    int firstRow = rowCount;
    int lastCol = -1;
    marks->forEachRun([&](int r, int first, int end) {
        for (int c = std::max(first, 0); c < std::min(end, looked); ++c) {
            touched[size_t(c)] = 1;
            firstRow = std::min(firstRow, r);
            lastCol = std::max(lastCol, c);
        }
    });
    if (lastCol < 0 || firstRow >= rowCount)
        return;
    std::vector<int> cols;
    for (int c = 0; c <= lastCol; ++c)
        if (touched[size_t(c)])
            cols.push_back(c);

    bool even = true;
    for (int r = firstRow; r < rowCount && even; ++r)
        even = buf->rowLength(area, r) > lastCol;
    if (!even) {
        // Rows too short for some of the columns: one removal at a time, each following
        // the cells that the removals before it moved up.
        for (int c : cols) {
            int removed = 0;
            for (int r : marks->rows())
                if (marks->contains(r, c))
                    buf->removeCellUp(RlomCell{area, r - removed++, c});
        }
        return;
    }

    // Every touched column is compacted in one pass down the rows: the cells of unmarked
    // rows move up over the marked ones, the freed cells at the bottom become empty.
    struct Run {
        int row, first, end;
    };
    std::vector<Run> runs;   // rows ascending, as the map walks them
    marks->forEachRun([&runs](int r, int first, int end) { runs.push_back(Run{r, first, end}); });
    auto run = runs.cbegin();
    std::vector<int> write(cols.size(), firstRow);
    std::vector<char> gone(cols.size(), 0);
    for (int r = firstRow; r < rowCount; ++r) {
        std::fill(gone.begin(), gone.end(), 0);
        for (; run != runs.cend() && run->row <= r; ++run) {
            if (run->row < r)
                continue;
            auto from = std::lower_bound(cols.begin(), cols.end(), run->first);
            for (auto it = from; it != cols.end() && *it < run->end; ++it)
                gone[size_t(it - cols.begin())] = 1;
        }
        for (size_t k = 0; k < cols.size(); ++k) {
            if (gone[k])
                continue;
            if (write[k] != r)
                buf->setCellText({area, write[k], cols[k]}, buf->getCellText({area, r, cols[k]}));
            ++write[k];
        }
    }
    for (size_t k = 0; k < cols.size(); ++k)
        for (int r = write[k]; r < rowCount; ++r)
            buf->setCellText({area, r, cols[k]}, QString());
}

void LomBufInterface::removeMarkedCellsLeft(int area)
{
    if (!isDataArea(area))
        return;
    const CellMarkMap *marks = buf->getCellMarks(area);
    if (!marks || marks->isEmpty())
        return;
    for (int r : marks->rows()) {
        if (r >= buf->rowCount(area))
            continue;
        QList<int> gone = marks->columnsOf(r);
        std::sort(gone.begin(), gone.end());
        // The row keeps its length: kept cells move left, empty cells fill the end.
        QStringList row = buf->rowCells(area, r);
        const int length = int(row.size());
        int write = 0;
        auto next = gone.cbegin();
        for (int c = 0; c < length; ++c) {
            while (next != gone.cend() && *next < c)
                ++next;
            if (next != gone.cend() && *next == c)
                continue;
            if (write != c)
                row[write] = std::move(row[c]);
            ++write;
        }
        for (int c = write; c < length; ++c)
            row[c] = QString();
        buf->setRowCells(area, r, row);
    }
}

void LomBufInterface::appendRow(int area)
{
    takePendingWrites();
    const int rows = area <= KopfDataArea ? buf->kopfRowCount() : buf->artRowCount();
    buf->insertRows(area, rows, 1);
    // An empty row at the end: nothing for undo, and nothing a save writes.
    buf->takeWrites();
}
