// The target block of a paste or insert from the line marks, the cell marks or the cursor.
#include "pasterange.h"

#include <algorithm>
#include <climits>

#include "cellmarkmap.h"
#include "lombuf.h"
#include "lomsel.h"

// Works out where a paste lands, from the buffer's marks or else the cursor. The row and column
// variants span the first to the last marked line and leave the other count at 0; the cell variant
// merges head and data marks of the cursor's part.
int pasteColumnOf(const RlomCell &tableCell)
{
    return isHeadArea(tableCell.area) ? -1 : tableCell.col;
}

PasteRange getPasteRows(const LomBuf &buf, const RlomCell &tableCell)
{
    const QChar rows = LomBuf::rowKind(tableCell.area);
    PasteRange range{tableCell.row, pasteColumnOf(tableCell), 1, 0};
    const int first = buf.firstMarkedLine(rows);
    // Unmarked rows in between count too: marks on rows 3 and 7 give rowCount 5.
    if (first >= 0) {
        range.row = first;
        range.rowCount = buf.lastMarkedLine(rows) - first + 1;
    }
    return range;
}

PasteRange getPasteColumns(const LomBuf &buf, const RlomCell &tableCell)
{
    PasteRange range{tableCell.row, pasteColumnOf(tableCell), 0, 1};
    const int first = buf.firstMarkedLine(QLatin1Char('c'));
    if (first >= 0) {
        range.col = first;
        range.colCount = buf.lastMarkedLine(QLatin1Char('c')) - first + 1;
    }
    return range;
}

PasteRange getPasteCells(const LomBuf &buf, const RlomCell &tableCell)
{
    const bool kopf = isKopfArea(tableCell.area);
    const CellMarkMap &headMarks = *buf.getCellMarks(kopf ? KopfHeadArea : ArtHeadArea);
    const CellMarkMap &dataMarks = *buf.getCellMarks(kopf ? KopfDataArea : ArtDataArea);
    const int rowCount = kopf ? buf.kopfRowCount() : buf.artRowCount();
    const int cursorCol = pasteColumnOf(tableCell);

    // Rows of the part holding a marked cell; a marked head cell stands in column -1.
    QList<int> rows = headMarks.rows() + dataMarks.rows();
    std::sort(rows.begin(), rows.end());
    // Removes only neighbouring duplicates, hence the sort before it; a row marked in both head
    // and data counts once.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [rowCount](int r) { return r >= rowCount; }),
               rows.end());
    if (rows.isEmpty())
        return PasteRange{tableCell.row, cursorCol, 1, 1};

    bool headMarked = false;
    int smallest = INT_MAX;
    int largest = INT_MIN;
    for (int r : headMarks.rows())
        headMarked = headMarked || r < rowCount;
    dataMarks.forEachRun([&](int r, int first, int end) {
        if (r >= rowCount)
            return;
        // The run's end is exclusive, so its last column is end - 1.
        smallest = std::min(smallest, first);
        largest = std::max(largest, end - 1);
    });
    if (headMarked)
        smallest = std::min(smallest, -1);
    // With head marks alone, largest is still INT_MIN; -1 replaces it and colCount becomes 1.
    const int last = std::max(largest, headMarked ? -1 : 0);
    PasteRange range;
    range.row = std::min(tableCell.row, rows.first());
    // Not the span: marks in rows 2 and 5 give 2.
    range.rowCount = int(rows.size());
    range.col = std::min(cursorCol, smallest);
    // Marks in columns 2 to 4 give 4 columns with the cursor in column 1, but 3 with it in column
    // 6.
    range.colCount = last - range.col + 1;
    return range;
}
