// Table document: single cell marks and their conversion to and from line marks.
#include "lombuf.h"

#include "interaction.h"

// Keeps a map of marked cells for each cell area and converts between those marks and the marks of
// whole rows and columns. New marks pass through addCellMarkRange, which also records what has to
// be repainted; a change made directly through the pointer returned here skips that step. Turning
// lines into cells marks the crossings of marked rows and columns, and turning cells into lines
// marks the rows and columns the marked data cells lie in. Area numbers from callers are checked
// with isCellArea before marksOf sees them.
CellMarkMap *LomBuf::getCellMarks(int area)
{
    if (!isCellArea(area))
        return nullptr;
    return &marksOf(area);
}

const CellMarkMap *LomBuf::getCellMarks(int area) const
{
    if (!isCellArea(area))
        return nullptr;
    return &marksOf(area);
}

void LomBuf::addCellMark(const RlomCell &cell)
{
    addCellMarkRange(cell.area, cell.row, cell.col, cell.col + 1);
}

// The range is half open: from 2 and to 5 mark columns 2, 3 and 4. Empty ranges and negative
// positions are ignored.
void LomBuf::addCellMarkRange(int area, int row, int from, int to)
{
    if (!isCellArea(area) || row < 0 || from < 0 || from >= to)
        return;
    if (marksOf(area).insertRange(row, from, to) == 0)
        return;
    // Head cells repaint their row; data cells their row and their column.
    if (isHeadArea(area)) {
        addRepaintLine(area, row);
    } else {
        // The row is recorded under the number one below the data area, whereas a head cell's row
        // uses its own area number.
        addRepaintLine(area - 1, row);
        markLines(repaintColumns, from, to);
    }
}

bool LomBuf::isCellMarked(const RlomCell &cell) const
{
    if (!isCellArea(cell.area))
        return false;
    return marksOf(cell.area).contains(cell.row, cell.col);
}

bool LomBuf::clearCellMarks()
{
    bool any = false;
    for (CellMarkMap &map : cellMarks) {
        // Must be read before the map is cleared, or the result would miss the marks that were
        // there.
        any = any || !map.isEmpty();
        map.clear();
    }
    return any;
}

void LomBuf::markLinesWithMarkedCells(int area, QChar kind, bool keep)
{
    if (LomSel *lines = lineMarks(kind))
        cellMarksToLines(area, lines, keep);
}

// Returns whether a head cell is marked in either part, whatever the area, so a null lines turns
// the call into a plain query. With keep set, new marks join those already in lines.
bool LomBuf::cellMarksToLines(int area, LomSel *lines, bool keep)
{
    const bool headMarked = !marksOf(KopfHeadArea).isEmpty() || !marksOf(ArtHeadArea).isEmpty();
    if (!lines)
        return headMarked;
    if (!keep)
        lines->clearMarks();
    // Adding a cell mark checks no upper bound, so rows at or past the part's row count are
    // skipped here.
    auto markRowsOf = [lines](const CellMarkMap &map, int rowCount) {
        for (int row : map.rows())
            if (row < rowCount)
                lines->setMark(row, true);
    };
    if (isKopfArea(area)) {
        markRowsOf(marksOf(KopfHeadArea), int(kopfData.size()));
        markRowsOf(marksOf(KopfDataArea), int(kopfData.size()));
    } else if (isArtArea(area)) {
        markRowsOf(marksOf(ArtHeadArea), int(artData.size()));
        markRowsOf(marksOf(ArtDataArea), int(artData.size()));
    } else if (area == 0) {
        // Only data areas yield columns; a marked head cell can mark its row but no column.
        auto markColumns = [lines](int, int first, int end) { markLines(lines, first, end); };
        marksOf(KopfDataArea).forEachRun(markColumns);
        marksOf(ArtDataArea).forEachRun(markColumns);
    }
    return headMarked;
}

// The two directions are not inverses: data cells (0,1) and (2,3) of one part become rows 0 and 2
// and columns 1 and 3, and converting back marks all four crossings.
void LomBuf::convertMarks(QChar direction)
{
    if (direction == QLatin1Char('x')) {
        if (!queryMarks(MarkQueryColumnAndRow))
            return;
        BusyCursor busy;
        clearCellMarks();
        // Runs of marked columns below the column count, so a block of columns is
        // marked as one run per row.
        QList<QPair<int, int>> runs;
        const int cols = columnCount();
        for (int c = 0; c < cols; ++c) {
            if (!colMarks->isMarked(c))
                continue;
            // Extends the last run when this column directly follows it: marked columns 1, 2, 3
            // and 6 give the runs 1 to 4 and 6 to 7, ends excluded.
            if (!runs.isEmpty() && runs.last().second == c)
                ++runs.last().second;
            else
                runs.append(qMakePair(c, c + 1));
        }
        auto markCrossings = [&](int area, const LomSel *rows, int rowCount) {
            for (int r = 0; r < rowCount; ++r)
                if (rows->isMarked(r))
                    for (const auto &run : runs)
                        addCellMarkRange(area, r, run.first, run.second);
        };
        markCrossings(KopfDataArea, kopfMarks, kopfRowCount());
        markCrossings(ArtDataArea, artMarks, artRowCount());
        // The line marks go last because markCrossings still reads them.
        clearLineMarks();
    } else if (direction == QLatin1Char('f')) {
        if (!queryMarks(MarkQueryCell))
            return;
        BusyCursor busy;
        clearLineMarks();
        cellMarksToLines(KopfDataArea, kopfMarks, false);
        cellMarksToLines(ArtDataArea, artMarks, false);
        cellMarksToLines(0, colMarks, false);
        // Cleared only after all three conversions have read the cell marks.
        clearCellMarks();
    }
}
