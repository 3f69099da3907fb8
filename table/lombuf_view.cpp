// Table document: view-window mapping and paging, cell-to-cell moves and the used extent.
#include "lombuf.h"

#include <algorithm>

// Converts between table positions and positions in the shown window, steps from cell to cell, and
// finds how far the table is in use. The conversions add or subtract three stored offsets:
// firstKopfRow, firstArtRow and firstColumn. scrollFirstShown only computes a new offset within
// bounds and the shift it causes; setFirstShown stores an index as given. From the mapping and
// stepping methods -1 means there is no such position, but from getUsedEnd it means there is
// nothing to cut off.
QPair<int, int> scrollFirstShown(int windowPos, int total, int first)
{
    int shown = first;
    if (windowPos <= 0) {
        // Leaving at the top shifts back by at least 75 lines: windowPos 0 with first 200 gives
        // 125.
        shown = first + windowPos - 75;
    } else if (windowPos >= 99) {
        if (first < total - 2)
            shown = first + windowPos - 25;
        // Keeps the last 99 lines in view: with total 150, first 0 and windowPos 99, 74 becomes
        // 51. A total below 99 turns negative here and is raised to 0 below.
        shown = std::min(shown, total - 99);
    }
    shown = std::max(shown, 0);
    return qMakePair(shown, shown - first);
}

int LomBuf::firstShown(QChar kind) const
{
    switch (kind.unicode()) {
    case 'k': return firstKopfRow;
    case 'a': return firstArtRow;
    case 'c': return firstColumn;
    default: return 0;
    }
}

void LomBuf::setFirstShown(QChar kind, int index)
{
    switch (kind.unicode()) {
    case 'k': firstKopfRow = index; break;
    case 'a': firstArtRow = index; break;
    case 'c': firstColumn = index; break;
    default: break;
    }
}

int LomBuf::toTableRow(int area, int viewRow, bool clamp) const
{
    const int rows = rowCountOf(area);
    const int row = viewRow + (isKopfArea(area) ? firstKopfRow : firstArtRow);
    if (row < rows)
        return row;
    // Clamping gives the row count, one past the last row, so the result is not always a valid
    // index: of 10 rows, 11 becomes 10.
    return clamp ? rows : -1;
}

int LomBuf::toTableCol(int area, int viewCol, bool clamp) const
{
    if (isHeadArea(area))
        return 1;
    const int col = viewCol + firstColumn;
    const int cols = columnCount();
    if (col < cols)
        return col;
    return clamp ? cols : -1;
}

RlomCell LomBuf::toViewCell(const RlomCell &cell) const
{
    RlomCell view = cell;
    view.row = cell.row - (isArtArea(cell.area) ? firstArtRow : firstKopfRow);
    // Head cells ignore the column offset: they are column 0 in the view but column 1 in the
    // table, as toTableCol returns.
    view.col = isHeadArea(cell.area) ? 0 : cell.col - firstColumn;
    return view;
}

// Walks row by row, wrapping to column 0, and leaves its argument untouched, unlike getPrevCell.
RlomCell LomBuf::getNextCell(const RlomCell &cell) const
{
    const int rows = rowCountOf(cell.area);
    RlomCell next = cell;
    if (isHeadArea(cell.area)) {
        next.row = cell.row + 1 < rows ? cell.row + 1 : -1;
        next.col = 1;
        return next;
    }
    if (cell.col + 1 < columnCount()) {
        next.col = cell.col + 1;
    } else if (cell.row + 1 < rows) {
        next.row = cell.row + 1;
        next.col = 0;
    } else {
        next.row = -1;
        next.col = -1;
    }
    return next;
}

// Moves the caller's cell itself and returns a copy of it. A head cell keeps its column, and its
// row becomes -1 when stepping up from row 0.
RlomCell LomBuf::getPrevCell(RlomCell &cell) const
{
    if (isHeadArea(cell.area)) {
        cell.row -= 1;
    } else if (cell.col - 1 >= 0) {
        cell.col -= 1;
    } else if (cell.row - 1 >= 0) {
        cell.row -= 1;
        cell.col = columnCount() - 1;
    } else {
        cell.row = -1;
        cell.col = -1;
    }
    return cell;
}

RlomCell LomBuf::getCellAbove(RlomCell &cell) const
{
    cell.row = std::max(cell.row - 1, 0);
    return cell;
}

RlomCell LomBuf::getCellBelow(RlomCell &cell) const
{
    const int rows = rowCountOf(cell.area);
    // Stays on the last row; an area without rows gives -1.
    cell.row = std::min(cell.row + 1, rows - 1);
    return cell;
}

namespace {

// The index of the last row whose label or data cells are filled, -1 when none is.
int lastUsedRow(const QList<QStringList> &heads, const CellRows &data)
{
    for (int r = int(heads.size()) - 1; r >= 0; --r) {
        if (heads.at(r).size() > 1 && !heads.at(r).at(1).isEmpty())
            return r;
        if (data.filledCount(r) > 0)
            return r;
    }
    return -1;
}

// Raises `last` to the highest column below `columns` that holds a filled cell in
// any of the rows.
void raiseLastUsedColumn(const CellRows &data, int columns, int &last)
{
    for (int r = 0; r < data.size() && last < columns - 1; ++r) {
        int highest = -1;
        data.forEachFilled(r, [&](int c, const QString &) {
            // The last column reported wins, so this relies on forEachFilled visiting columns in
            // ascending order.
            if (c < columns)
                highest = c;
        });
        last = std::max(last, highest);
    }
}

}   // namespace

int LomBuf::getUsedEnd(QChar kind) const
{
    // The line to keep is the last line in use (at least 0); -1 when that is the
    // last line itself, or when the kind has no lines at all.
    int lines = 0;
    int lastUsed = -1;
    if (kind == QLatin1Char('k')) {
        lines = kopfRowCount();
        lastUsed = lastUsedRow(kopfHeads, kopfData);
    } else if (kind == QLatin1Char('a')) {
        lines = artRowCount();
        lastUsed = lastUsedRow(artHeads, artData);
    } else if (kind == QLatin1Char('c')) {
        lines = columnCount();
        raiseLastUsedColumn(kopfData, lines, lastUsed);
        // Both parts share the columns, so this search continues from the kopf result and can only
        // raise it.
        raiseLastUsedColumn(artData, lines, lastUsed);
    } else {
        return -1;
    }
    if (lines == 0 || lastUsed == lines - 1)
        return -1;
    // Of 10 lines, last used 6 gives 6, and none used gives 0, so one line is kept.
    return std::max(lastUsed, 0);
}

TableExtent LomBuf::getUsedExtent() const
{
    return TableExtent{getUsedEnd(QLatin1Char('k')), getUsedEnd(QLatin1Char('a')),
                       getUsedEnd(QLatin1Char('c'))};
}
