// Command layer: pasting text as rows, columns or a block of cells, and inserting empty lines or cells.
#include "lombufinterface.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lombuf.h"
#include "lomsel.h"
#include "pasterange.h"
#include "tablebackup.h"
#include "textfunctions.h"

namespace {

const QString Tab = QStringLiteral("\t");

// The clipboard text as lines. A line feed at the very end closes the last line instead
// of opening an empty one, and a carriage return before a line feed belongs to the line
// break: neither may overwrite a cell.
QStringList clipLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.size() > 1 && text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

int fieldCount(const QString &line) { return int(line.count(QLatin1Char('\t'))) + 1; }

int widestLine(const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, fieldCount(line));
    return widest;
}

// The lines transposed. The transposition takes its width from the first line, so the
// first line is padded to the widest: no field of a longer line is lost.
QStringList transposedLines(QStringList lines)
{
    const int widest = widestLine(lines);
    lines.first() += Tab.repeated(widest - fieldCount(lines.first()));
    return LomBuf::transposeText(lines.join(QLatin1Char('\n')), Tab).split(QLatin1Char('\n'));
}

// Makes the part of the area hold the row and the table hold the data column.
void growTo(LomBuf &buf, int area, int row, int col)
{
    const int rows = isKopfArea(area) ? buf.kopfRowCount() : buf.artRowCount();
    if (row >= rows)
        buf.insertRows(area, rows, row - rows + 1);
    const int cols = buf.columnCount();
    if (col >= cols)
        buf.insertColumns(cols, col - cols + 1);
}

// Inserts one empty row before (or after) every marked header row and species row.
void insertBesideMarkedRows(LomBuf &buf, bool after)
{
    for (const int area : {KopfDataArea, ArtDataArea}) {
        const int rows = isKopfArea(area) ? buf.kopfRowCount() : buf.artRowCount();
        for (int r = rows - 1; r >= 0; --r)
            if (buf.isLineMarked(LomBuf::rowKind(area), r))
                buf.insertRows(area, after ? r + 1 : r, 1);
    }
}

// Inserts one empty column before (or after) every marked column, each data row rebuilt
// once, whatever the number of marked columns.
void insertBesideMarkedColumns(LomBuf &buf, bool after)
{
    const int m = buf.columnCount();
    std::vector<char> marked(size_t(std::max(m, 0)), 0);
    int count = 0;
    for (int c = 0; c < m; ++c)
        if (buf.isLineMarked(QLatin1Char('c'), c)) {
            marked[size_t(c)] = 1;
            ++count;
        }
    if (count == 0)
        return;
    for (const int area : {KopfDataArea, ArtDataArea}) {
        const int rows = isKopfArea(area) ? buf.kopfRowCount() : buf.artRowCount();
        for (int r = 0; r < rows; ++r) {
            QStringList row = buf.rowCells(area, r);
            QStringList wider;
            wider.reserve(row.size() + count);
            int added = 0;
            for (int c = 0; c < row.size(); ++c) {
                const bool mark = c < m && marked[size_t(c)];
                if (mark && !after)
                    wider.append(QString());
                wider.append(std::move(row[c]));
                if (mark && after)
                    wider.append(QString());
                added += mark ? 1 : 0;
            }
            // Marked columns beyond a short row give their new cells at its end.
            for (; added < count; ++added)
                wider.append(QString());
            buf.setRowCells(area, r, wider);
        }
    }
}

// Inserts `count` empty cells at `row` in each of the columns first .. first + colCount - 1
// of the area, the cells below moving down. In a head area column c stands for data
// column c - 1 and a negative column for the labels. The part grows by `count` rows
// once, which is all the moved cells need.
void insertCellsDown(LomBuf &buf, int area, int row, int first, int colCount, int count)
{
    const int rows = isKopfArea(area) ? buf.kopfRowCount() : buf.artRowCount();
    if (count <= 0 || row < 0 || row >= rows)
        return;
    const bool head = isHeadArea(area);
    const int m = buf.columnCount();
    bool shifts = false;
    std::vector<int> columns;   // data columns to move; -1 the labels
    for (int c = first; c < first + colCount; ++c) {
        const int e = head ? c - 1 : c;
        const bool labels = head && c < 0;
        if (!labels && e >= m)
            continue;
        shifts = true;
        if (labels)
            columns.push_back(-1);
        else if (e >= 0)
            columns.push_back(e);
    }
    if (!shifts)
        return;
    buf.insertRows(area, rows, count);
    const int last = rows + count - 1;
    const int headArea = isKopfArea(area) ? KopfHeadArea : ArtHeadArea;
    for (int e : columns) {
        // A missing cell is neither written nor read (it reads as empty).
        const RlomCell at = e < 0 ? RlomCell{headArea, 0, 1} : RlomCell{headArea + 1, 0, e};
        auto exists = [&](int r) { return at.col < buf.rowLength(at.area, r); };
        for (int i = last; i >= row + count; --i)
            if (exists(i))
                buf.setCellText({at.area, i, at.col}, buf.getCellText({at.area, i - count, at.col}));
        for (int i = row; i < row + count; ++i)
            if (exists(i))
                buf.setCellText({at.area, i, at.col}, QString());
    }
}

}   // namespace

void LomBufInterface::pasteText(EditRequest *request, const QString &clipText)
{
    const UndoStep step(*this);
    if (!request)
        return;
    // Rows, columns or cells inserted inside the table move cells that no record can put
    // back: the table is kept aside until the paste is whole, and put back when it fails.
    // Empty rows inserted at one place need no copy: the document inserts them whole or not.
    const bool oneRowInsertion = request->what == InsertRows
                                 && (request->mode == ModeInsertBefore || request->mode == ModeInsertAfter);
    std::optional<TableBackup> backup;
    if (request->mode >= ModeInsertBefore && request->mode <= ModeWholeColumns && !oneRowInsertion)
        backup.emplace(*buf);
    const RlomCell at = toTableCell(request->cell);
    PasteRange range;
    QStringList lines;
    switch (request->what) {
    case InsertCells:
        range = getPasteCells(*buf, at);
        break;
    case InsertRows:
        range = onlyMarked(QLatin1Char('f')) ? getPasteCells(*buf, at) : getPasteRows(*buf, at);
        break;
    case InsertColumns:
        range = onlyMarked(QLatin1Char('f')) ? getPasteCells(*buf, at) : getPasteColumns(*buf, at);
        break;
    default:
        lines = clipLines(clipText);
        if (request->transpose)
            lines = transposedLines(lines);
        range = PasteRange{at.row, pasteColumnOf(at), int(lines.size()), widestLine(lines)};
        break;
    }
    if (request->transpose) {
        if (request->what == PasteRows && request->mode == ModeWholeRows)
            request->mode = ModeWholeColumns;
        else if (request->what == PasteColumns && request->mode == ModeWholeColumns)
            request->mode = ModeWholeRows;
        request->what = PasteCells;
    }
    switch (request->what) {
    case PasteCells:
    case InsertCells: pasteCells(at, request, range, lines); break;
    case PasteRows:
    case InsertRows: pasteRows(at, request, range, lines); break;
    case PasteColumns:
    case InsertColumns: pasteColumns(at, request, range, lines); break;
    default: break;
    }
}

void LomBufInterface::pasteRows(const RlomCell &tableCell, const EditRequest *request,
                                const PasteRange &range, const QStringList &lines)
{
    const bool kopf = isKopfArea(tableCell.area);
    const int area = kopf ? KopfDataArea : ArtDataArea;
    const int mode = request->mode;
    switch (mode) {
    case ModeInsertBefore: buf->insertRows(area, range.row, range.rowCount); break;
    case ModeInsertAfter: buf->insertRows(area, range.row + 1, range.rowCount); break;
    case ModeInsertBeforeEachMarked:
    case ModeInsertAfterEachMarked: insertBesideMarkedRows(*buf, mode == ModeInsertAfterEachMarked); break;
    default: break;
    }
    if (request->what != PasteRows || tableCell.row < 0 || lines.isEmpty())
        return;

    const int first = tableCell.row + (mode == ModeInsertAfter || mode == ModeInsertAfterEachMarked ? 1 : 0);
    growTo(*buf, area, first + int(lines.size()) - 1, widestLine(lines) - 4);
    const int headArea = area - 1;
    for (int i = 0; i < lines.size(); ++i) {
        const int row = first + i;
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            if (j == 0) {
                QString type = padRight(cells.at(0), 1, QStringLiteral(" "));
                const bool speciesType = type.startsWith(QLatin1Char('A')) || type.startsWith(QLatin1Char('K'));
                if (kopf && speciesType)
                    type = QStringLiteral("T");
                else if (!kopf && !speciesType)
                    type = QStringLiteral("A");
                buf->setCellText(RlomCell{headArea, row, 0}, type);
            } else if (j < 3) {
                buf->setCellText(RlomCell{headArea, row, j}, cells.at(j));
            } else {
                buf->setCellText(RlomCell{area, row, j - 3}, cells.at(j));
            }
        }
    }
}

void LomBufInterface::pasteColumns(const RlomCell &tableCell, const EditRequest *request,
                                   const PasteRange &range, const QStringList &lines)
{
    const bool head = isHeadArea(tableCell.area);
    const int mode = request->mode;
    switch (mode) {
    case ModeInsertBefore: buf->insertColumns(head ? -1 : range.col, range.colCount); break;
    case ModeInsertAfter: buf->insertColumns(head ? 0 : range.col + 1, range.colCount); break;
    case ModeInsertBeforeEachMarked:
    case ModeInsertAfterEachMarked: insertBesideMarkedColumns(*buf, mode == ModeInsertAfterEachMarked); break;
    default: break;
    }
    if (request->what != PasteColumns || lines.isEmpty())
        return;

    const bool beside = mode == ModeInsertAfter || mode == ModeInsertAfterEachMarked;
    // The data column of a line's cell j; -1 the row's label.
    auto columnOf = [&](int j) {
        if (beside)
            return head ? j : range.col + 1 + j;
        return head ? j - 1 : range.col + j;
    };
    if (!head && range.col < 0)
        return;   // the cursor lies beyond the table
    const int n = buf->kopfRowCount();
    const int lastLine = int(lines.size()) - 1;
    growTo(*buf, lastLine < n ? KopfDataArea : ArtDataArea, lastLine < n ? lastLine : lastLine - n,
           columnOf(widestLine(lines) - 1));
    for (int i = 0; i < lines.size(); ++i) {
        const bool kopfRow = i < n;
        const int row = kopfRow ? i : i - n;
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            const int col = columnOf(j);
            const RlomCell cell = col < 0 ? RlomCell{kopfRow ? KopfHeadArea : ArtHeadArea, row, 1}
                                          : RlomCell{kopfRow ? KopfDataArea : ArtDataArea, row, col};
            QString text = cells.at(j);
            setCellText(false, cell, text, 0);
        }
    }
}

void LomBufInterface::pasteCells(const RlomCell &tableCell, const EditRequest *request,
                                 const PasteRange &range, const QStringList &lines)
{
    int area = tableCell.area;
    if (range.col < 0 && isDataArea(area))
        area -= 1;
    const bool head = isHeadArea(area);
    switch (request->mode) {
    case ModeShiftCellsRight:
        for (int r = range.row; r < range.row + range.rowCount; ++r)
            buf->insertCells(QLatin1Char('r'), RlomCell{area, r, tableCell.col}, range.colCount);
        break;
    case ModeShiftCellsDown:
        insertCellsDown(*buf, area, range.row, range.col, range.colCount + (range.col < 0 ? 1 : 0),
                        range.rowCount);
        break;
    case ModeWholeRows: buf->insertRows(area, range.row, range.rowCount); break;
    case ModeWholeColumns: buf->insertColumns(range.col, range.colCount); break;
    default: break;
    }
    if (request->what != PasteCells || lines.isEmpty() || range.row < 0 || (!head && range.col < 0))
        return;

    const int dataArea = head ? area + 1 : area;
    // The data column of a line's cell k; -1 the row's label.
    auto columnOf = [&](int k) { return head ? k - 1 : range.col + k; };
    growTo(*buf, area, range.row + int(lines.size()) - 1, columnOf(widestLine(lines) - 1));
    for (int i = 0; i < lines.size(); ++i) {
        const int row = range.row + i;
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        for (int k = 0; k < cells.size(); ++k) {
            const int col = columnOf(k);
            const RlomCell cell = col < 0 ? RlomCell{dataArea - 1, row, 1} : RlomCell{dataArea, row, col};
            QString text = cells.at(k);
            setCellText(false, cell, text, 0);
        }
    }
}
