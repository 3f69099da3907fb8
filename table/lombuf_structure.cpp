// Table document: normalising and padding rows, inserting and deleting rows and columns.
#include "lombuf.h"

#include "interaction.h"
#include "memoryshortage.h"
#include "numbertext.h"

#include <algorithm>
#include <vector>

namespace {

void padTo(QStringList &cells, int size)
{
    if (cells.size() < size)
        cells.insert(cells.size(), size - cells.size(), QString());
}

void padAll(CellRows &data, int size)
{
    for (int r = 0; r < data.size(); ++r)
        data.padRow(r, size);
}

}   // namespace

int LomBuf::widestDataRow() const
{
    int widest = 0;
    for (const CellRows *part : {&kopfData, &artData})
        for (int r = 0; r < part->size(); ++r)
            widest = std::max(widest, part->rowSize(r));
    return widest;
}

void LomBuf::normalizeTable(int columns)
{
    if (kopfHeads.isEmpty())
        kopfHeads.append(newHeadRow(QLatin1Char('T')));
    if (artHeads.isEmpty())
        artHeads.append(newHeadRow(QLatin1Char('A')));
    const int n = std::max(columns, 1);
    auto fill = [n](const QList<QStringList> &heads, CellRows &data) {
        if (data.size() < heads.size())
            data.insertEmpty(data.size(), int(heads.size()) - data.size(), 1);
        padAll(data, n);
    };
    fill(kopfHeads, kopfData);
    fill(artHeads, artData);
}

void LomBuf::padRows(int columns)
{
    if (columns < 0)
        columns = widestDataRow();
    for (QList<QStringList> *heads : {&kopfHeads, &artHeads})
        for (qsizetype r = 0; r < heads->size(); ++r)
            if (heads->at(r).size() < headCells)
                padTo(writableHead(*heads, r), headCells);
    for (CellRows *data : {&kopfData, &artData})
        padAll(*data, columns);
}

void LomBuf::insertRows(int area, int row, int count)
{
    QList<QStringList> &heads = area <= KopfDataArea ? kopfHeads : artHeads;
    CellRows &data = area <= KopfDataArea ? kopfData : artData;
    if (row < 0 || row > heads.size() || row > data.size() || count <= 0)
        return;
    const QChar letter = area <= KopfDataArea ? QLatin1Char('T') : QLatin1Char('A');
    // The new rows hold no text: they cost their length only.
    const int cells = kopfData.isEmpty() ? 1 : columnCount();
    if (row == heads.size()) {
        // Rows added below the last one (an append adds its rows one at a time): the heads get
        // their room first, a half more when they have none left, so that adding rows one by
        // one copies no list of heads each time. With the room made, adding the heads cannot
        // fail: memory running out leaves both the heads and the data rows as they were.
        const QStringList head = newHeadRow(letter);
        const qsizetype needed = heads.size() + count;
        reserveOrThrow(heads, heads.capacity() < needed ? heads.size() + std::max<qsizetype>(count, heads.size() / 2)
                                                        : needed);
        data.insertEmpty(row, count, cells);
        heads.insert(row, count, head);
        return;
    }
    // The heads are made beside the table: memory running out on the way leaves both the
    // heads and the data rows as they were.
    QList<QStringList> grown = heads;
    grown.insert(row, count, newHeadRow(letter));
    data.insertEmpty(row, count, cells);
    heads.swap(grown);
}

void LomBuf::insertKopfRow(const QString &label, int &row)
{
    if (row < 0 || row > kopfRowCount())
        return;
    insertRows(KopfDataArea, row, 1);
    setRowType(QLatin1Char('F'), KopfHeadArea, row);
    setLabel(writableHead(kopfHeads, row), label);
    ++row;
}

void LomBuf::appendValueRow(const QString &label, const QList<int> &columns,
                            const QList<double> &values, const NumberFormat *format)
{
    const int n = kopfRowCount();
    insertRows(KopfHeadArea, n, 1);
    setLabel(writableHead(kopfHeads, n), label);
    setRowType(QLatin1Char('F'), KopfHeadArea, n);
    kopfData.setNumberTexts(n, columns, values, format);
}

void LomBuf::insertColumns(int column, int count)
{
    if (count <= 0 || column > columnCount())
        return;
    const int at = std::max(column, 0);
    // One insertion per row, whatever the number of new columns.
    for (CellRows *data : {&kopfData, &artData})
        data->insertColumns(at, count);
    if (column >= 0)
        return;
    // Inserted before the table: the labels move into the last new column.
    auto moveLabels = [count](QList<QStringList> &heads, CellRows &data) {
        for (int r = 0; r < heads.size() && r < data.size(); ++r) {
            data.set(r, count - 1, labelOf(heads.at(r)));
            setLabel(writableHead(heads, r), QString());
        }
    };
    moveLabels(kopfHeads, kopfData);
    moveLabels(artHeads, artData);
}

void LomBuf::deleteMarkedRows(QChar kind)
{
    // clang-format off
    LomSel *marks = kind == QLatin1Char('k') ? kopfMarks : kind == QLatin1Char('a') ? artMarks : nullptr;
    // clang-format on
    if (!marks || marks->countMarks() == 0)
        return;
    const int rows = kind == QLatin1Char('k') ? kopfRowCount() : artRowCount();
    std::vector<char> gone(size_t(rows), 0);
    for (int r = 0; r < rows; ++r)
        gone[size_t(r)] = marks->isMarked(r) ? 1 : 0;
    deleteRows(kind, gone);
    marks->clearMarks();
}

void LomBuf::deleteRows(QChar kind, const std::vector<char> &gone)
{
    if (kind != QLatin1Char('k') && kind != QLatin1Char('a'))
        return;
    const bool kopf = kind == QLatin1Char('k');
    CellWrites::LinesRemoved removed;
    removed.kind = kind;
    // Data rows without a head row (never left by the readers) cannot be put back in place.
    const bool kept = beginRemoval((kopf ? kopfData : artData).size() == (kopf ? kopfHeads : artHeads).size());
    removeRows(removed, gone);
    endRemoval(std::move(removed), kept);
}

void LomBuf::deleteMarkedColumns()
{
    BusyCursor busy;
    const int widest = widestDataRow();
    std::vector<char> gone(size_t(widest), 0);
    bool any = false;
    for (int c = 0; c < widest; ++c)
        if (colMarks->isMarked(c)) {
            gone[size_t(c)] = 1;
            any = true;
        }
    if (any || tableMarked) {
        CellWrites::LinesRemoved removed;
        removed.kind = QLatin1Char('c');
        const bool kept = beginRemoval(true);
        removeColumns(removed, gone, tableMarked, kept);
        endRemoval(std::move(removed), kept);
    } else if (!kopfData.isEmpty() && kopfData.rowSize(0) == 0) {
        insertColumns(0, 1);
    }
    colMarks->clearMarks();
    tableMarked = false;
}

void LomBuf::trimToExtent(const TableExtent &extent)
{
    auto trimRows = [](QList<QStringList> &heads, CellRows &data, int last) {
        if (last < 0)
            return;
        while (heads.size() > last + 1) {
            heads.removeLast();
            if (data.size() > heads.size())
                data.removeLast();
        }
    };
    trimRows(kopfHeads, kopfData, extent.lastKopfRow);
    trimRows(artHeads, artData, extent.lastArtRow);
    if (extent.lastColumn < 0)
        return;
    // Rows are cut to the kept width, never shortened by a fixed count: a row shorter
    // than the others keeps every cell it has in use.
    for (CellRows *part : {&kopfData, &artData})
        for (int r = 0; r < part->size(); ++r)
            if (part->rowSize(r) > extent.lastColumn + 1)
                part->resizeRow(r, extent.lastColumn + 1);
}
