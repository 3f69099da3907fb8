// Table document: shifting single cells, inserting cells, emptying marked lines, appending rows.
#include "lombuf.h"

#include <algorithm>

namespace {

// Blanks the cells instead of removing them, so the columns to their right keep their positions.
void emptyCells(CellRows &data, const QList<int> &columns)
{
    for (int r = 0; r < data.size(); ++r)
        for (int c : columns)
            data.set(r, c, QString());
}

}   // namespace

// Closes the gap by moving the texts below up one row; the number of rows stays the same. With A,
// B, C, D in a column, removing row 1 leaves A, C, D and an empty cell.
void LomBuf::removeCellUp(const RlomCell &cell)
{
    if (!isCellArea(cell.area))
        return;
    const int rows = rowCount(cell.area);
    if (cell.row < 0 || cell.row >= rows || cell.col < 0 || cell.col >= rowLength(cell.area, cell.row))
        return;
    // A cell a row lacks reads as empty and takes no text.
    const int c = cell.col;
    int r = cell.row;
    // Runs top down so that each text is read before its own cell is overwritten. It stops with r
    // on the last row, which is then emptied; if the removed cell is already there, only that
    // emptying happens.
    for (; r + 1 < rows; ++r)
        setCellText({cell.area, r, c}, getCellText({cell.area, r + 1, c}));
    setCellText({cell.area, r, c}, QString());
}

void LomBuf::removeCellLeft(const RlomCell &cell)
{
    if (!isDataArea(cell.area))
        return;
    CellRows &data = dataOf(cell.area);
    const int length = data.rowSize(cell.row);
    if (cell.row < 0 || cell.row >= data.size() || cell.col < 0 || cell.col >= length)
        return;
    data.removeCells(cell.row, cell.col, 1);
    // Restores the old length with an empty cell at the end: a, b, c without column 1 becomes a, c
    // and an empty cell.
    data.padRow(cell.row, length);
}

// Direction 'r' shifts the rest of one row right, and 'd' shifts one column, or the labels, down.
// Other directions change nothing.
void LomBuf::insertCells(QChar direction, const RlomCell &cell, int count)
{
    if (!isCellArea(cell.area) || count <= 0)
        return;
    QList<QStringList> &heads = headsOf(cell.area);
    CellRows &data = dataOf(cell.area);
    if (cell.row < 0 || cell.row >= heads.size() || cell.row >= data.size())
        return;
    const bool headArea = isHeadArea(cell.area);
    const int m = columnCount();

    if (direction == QLatin1Char('r')) {
        const int r = cell.row;
        // A column equal to the row's length is allowed and adds the cells at its end. In a head
        // area the column is not used for this direction.
        if (!headArea && (cell.col < 0 || cell.col > data.rowSize(r)))
            return;
        if (headArea) {
            // The label goes into data column 0 and then moves right with each new cell.
            data.insertCells(r, 0, count);
            // With count 2, label L and cells a, b, the row becomes empty, L, a, b, and the label
            // itself is then emptied.
            data.set(r, count - 1, labelOf(heads.at(r)));
            setLabel(writableHead(heads, r), QString());
        } else {
            data.insertCells(r, cell.col, count);
        }
        // Empty cells pushed past the table's end are dropped.
        if (data.rowSize(r) > m)
            data.resizeRow(r, std::max(m, data.lastFilled(r) + 1));
        // Still too long only if a filled cell lies past the old width. With m 4, inserting 2
        // cells at column 1 of a, b, c, empty puts c in column 4; the row is cut to 5 cells and
        // the rows of both parts are padded to 5.
        if (data.rowSize(r) > m) {
            // A filled cell was pushed past the end: the whole table widens.
            const int width = data.rowSize(r);
            for (CellRows *part : {&kopfData, &artData})
                for (int o = 0; o < part->size(); ++o)
                    part->padRow(o, width);
        }
        return;
    }

    if (direction != QLatin1Char('d'))
        return;
    // In a head area column 1 addresses data column 0 and a negative column the labels.
    const int e = headArea ? cell.col - 1 : cell.col;
    const bool labels = headArea && cell.col < 0;
    if (!labels && e >= m)
        return;
    // The new rows go at the end to make room for the texts pushed down, so the area grows by
    // count rows even though only one column shifts.
    insertRows(cell.area, int(heads.size()), count);
    const int last = int(heads.size()) - 1;
    // Runs bottom up so that no source is overwritten before it is copied. With A, B, C, row 1 and
    // count 2, last is 4: C goes to row 4, B to row 3, and rows 1 and 2 are emptied afterwards.
    for (int i = last; i >= cell.row + count; --i) {
        if (labels)
            setLabel(writableHead(heads, i), labelOf(heads.at(i - count)));
        else
            data.set(i, e, data.at(i - count, e));
    }
    for (int i = cell.row; i < cell.row + count; ++i) {
        if (labels)
            setLabel(writableHead(heads, i), QString());
        else
            data.set(i, e, QString());
    }
}

// Any kind other than 'r' means columns. Part 0 covers both parts; for columns, other values must
// be a data area, while for rows any other number up to KopfDataArea selects the first part and
// higher ones the second.
void LomBuf::emptyMarkedLines(QChar kind, int part)
{
    if (kind == QLatin1Char('r')) {
        auto emptyRows = [](const LomSel *marks, QList<QStringList> &heads, CellRows &data,
                            bool withLabel) {
            for (int r = 0; r < data.size(); ++r) {
                if (!marks->isMarked(r))
                    continue;
                // The length is taken first because cutting the row to 0 drops its texts, and
                // padding then brings back the same number of empty cells.
                const int length = data.rowSize(r);
                data.resizeRow(r, 0);
                data.padRow(r, length);
                // Head field 1 is emptied only when both parts are handled, and only if the entry
                // has that field.
                if (withLabel && r < heads.size() && heads.at(r).size() > 1)
                    writableHead(heads, r)[1] = QString();
            }
        };
        if (part == 0) {
            emptyRows(kopfMarks, kopfHeads, kopfData, true);
            emptyRows(artMarks, artHeads, artData, true);
        } else if (part <= KopfDataArea) {
            emptyRows(kopfMarks, kopfHeads, kopfData, false);
        } else {
            emptyRows(artMarks, artHeads, artData, false);
        }
        return;
    }
    if (part != 0 && !isDataArea(part))
        return;
    const QList<int> columns = colMarks->marksBelow(widestDataRow());
    if (columns.isEmpty())
        return;
    if (part == 0 || part == KopfDataArea)
        emptyCells(kopfData, columns);
    if (part == 0 || part == ArtDataArea)
        emptyCells(artData, columns);
}

// Appends the rows of both parts, limited to the columns whose bit is set, or with all columns
// when the array is null.
void LomBuf::appendRows(const LomBuf *other, bool clearFirst, const QBitArray *columns)
{
    if (!other)
        return;
    // Copies first: the other document may be this one.
    const QList<QStringList> otherKopfHeads = other->kopfHeads;
    const CellRows otherKopfData = other->kopfData;
    const QList<QStringList> otherArtHeads = other->artHeads;
    const CellRows otherArtData = other->artData;
    // Checked before anything is cleared, so a refused call leaves this document unchanged. The
    // size also keeps testBit within range below.
    if (columns) {
        // A bit array must cover every column of the other document.
        if (columns->size() < other->widestDataRow())
            return;
    }
    if (clearFirst) {
        kopfHeads.clear();
        kopfData.clear();
        artHeads.clear();
        artData.clear();
    }
    int w = 0;
    auto append = [&](const QList<QStringList> &fromHeads, const CellRows &fromData,
                      QList<QStringList> &toHeads, CellRows &toData) {
        // The heads set the number of rows; without a filter, a head that has no data row gets an
        // empty one, so heads and data stay paired.
        for (int r = 0; r < fromHeads.size(); ++r) {
            toHeads.append(fromHeads.at(r));
            if (!columns) {
                if (r < fromData.size())
                    toData.appendCopy(fromData, r);
                else
                    toData.append(QStringList());
                w = std::max(w, toData.rowSize(toData.size() - 1));
                continue;
            }
            const QStringList row = fromData.row(r);
            QStringList picked;
            // Picked cells close up: a, b, c with bits 0 and 2 set becomes a, c, which counts as
            // width 2.
            for (int c = 0; c < row.size(); ++c)
                if (columns->testBit(c))
                    picked.append(row.at(c));
            w = std::max(w, int(picked.size()));
            toData.append(picked);
        }
    };
    append(otherKopfHeads, otherKopfData, kopfHeads, kopfData);
    append(otherArtHeads, otherArtData, artHeads, artData);
    // Pads to the widest appended row or the current column count, whichever is larger: 5 and 3
    // give 5.
    padRows(std::max(w, columnCount()));
}
