// Table document: shifting single cells, inserting cells, emptying marked lines, appending rows.
#include "lombuf.h"

#include <algorithm>

namespace {

// Every index below `size` that is marked in the set, ascending.
QList<int> markedBelow(const LomSel *set, int size)
{
    QList<int> marked;
    for (int i = 0; i < size; ++i)
        if (set->isMarked(i))
            marked.append(i);
    return marked;
}

void emptyCells(QStringList &row, const QList<int> &columns)
{
    for (int c : columns)
        if (c < row.size())
            row[c] = QString();
}

} // namespace

void LomBuf::removeCellUp(const RlomCell &cell)
{
    if (cell.area < 1 || cell.area > 4)
        return;
    QList<QStringList> &rows = cell.area == 1 ? kopfHeads
                               : cell.area == 2 ? kopfData
                               : cell.area == 3 ? artHeads
                                                : artData;
    if (cell.row < 0 || cell.row >= rows.size() || cell.col < 0
        || cell.col >= rows.at(cell.row).size())
        return;
    const int c = cell.col;
    int r = cell.row;
    for (; r + 1 < rows.size(); ++r) {
        const QString below = c < rows.at(r + 1).size() ? rows.at(r + 1).at(c) : QString();
        if (c < rows.at(r).size())
            rows[r][c] = below;
    }
    if (c < rows.at(r).size())
        rows[r][c] = QString();
}

void LomBuf::removeCellLeft(const RlomCell &cell)
{
    if (cell.area != 2 && cell.area != 4)
        return;
    QList<QStringList> &data = dataOf(cell.area);
    if (cell.row < 0 || cell.row >= data.size() || cell.col < 0
        || cell.col >= data.at(cell.row).size())
        return;
    QStringList &row = data[cell.row];
    row.removeAt(cell.col);
    row.append(QString());
}

void LomBuf::insertCells(QChar direction, const RlomCell &cell, int count)
{
    if (cell.area < 1 || cell.area > 4 || count <= 0)
        return;
    QList<QStringList> &heads = headsOf(cell.area);
    QList<QStringList> &data = dataOf(cell.area);
    if (cell.row < 0 || cell.row >= heads.size() || cell.row >= data.size())
        return;
    const bool headArea = cell.area == 1 || cell.area == 3;
    const int m = columnCount();

    if (direction == QLatin1Char('r')) {
        if (!headArea && (cell.col < 0 || cell.col > data.at(cell.row).size()))
            return;
        QStringList &row = data[cell.row];
        if (headArea) {
            // The label goes into data column 0 and then moves right with each new cell.
            row.insert(0, count, QString());
            row[count - 1] = labelOf(heads.at(cell.row));
            setLabel(heads[cell.row], QString());
        } else {
            row.insert(cell.col, count, QString());
        }
        while (row.size() > m && row.last().isEmpty())
            row.removeLast();
        if (row.size() > m) {
            // A filled cell was pushed past the end: the whole table widens.
            const int width = int(row.size());
            for (QList<QStringList> *part : {&kopfData, &artData})
                for (QStringList &other : *part)
                    if (other.size() < width)
                        other.insert(other.size(), width - other.size(), QString());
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
    insertRows(cell.area, int(heads.size()), count);
    const int last = int(heads.size()) - 1;
    auto cellAt = [&](int r) -> QString & { return data[r][e]; };
    auto usable = [&](int r) { return e >= 0 && e < data.at(r).size(); };
    for (int i = last; i >= cell.row + count; --i) {
        if (labels)
            setLabel(heads[i], labelOf(heads.at(i - count)));
        else if (usable(i))
            cellAt(i) = usable(i - count) ? data.at(i - count).at(e) : QString();
    }
    for (int i = cell.row; i < cell.row + count; ++i) {
        if (labels)
            setLabel(heads[i], QString());
        else if (usable(i))
            cellAt(i) = QString();
    }
}

void LomBuf::emptyMarkedLines(QChar kind, int part)
{
    if (kind == QLatin1Char('r')) {
        auto emptyRows = [](const LomSel *marks, QList<QStringList> &heads,
                            QList<QStringList> &data, bool withLabel) {
            for (int r = 0; r < data.size(); ++r) {
                if (!marks->isMarked(r))
                    continue;
                data[r].fill(QString());
                if (withLabel && r < heads.size() && heads.at(r).size() > 1)
                    heads[r][1] = QString();
            }
        };
        if (part == 0) {
            emptyRows(kopfMarks, kopfHeads, kopfData, true);
            emptyRows(artMarks, artHeads, artData, true);
        } else if (part <= 2) {
            emptyRows(kopfMarks, kopfHeads, kopfData, false);
        } else {
            emptyRows(artMarks, artHeads, artData, false);
        }
        return;
    }
    if (part != 0 && part != 2 && part != 4)
        return;
    const QList<int> columns = markedBelow(colMarks, widestDataRow());
    if (columns.isEmpty())
        return;
    if (part == 0 || part == 2)
        for (QStringList &row : kopfData)
            emptyCells(row, columns);
    if (part == 0 || part == 4)
        for (QStringList &row : artData)
            emptyCells(row, columns);
}

void LomBuf::appendRows(const LomBuf *other, bool clearFirst, const QBitArray *columns)
{
    if (!other)
        return;
    // Copies first: the other document may be this one.
    const QList<QStringList> otherKopfHeads = other->kopfHeads;
    const QList<QStringList> otherKopfData = other->kopfData;
    const QList<QStringList> otherArtHeads = other->artHeads;
    const QList<QStringList> otherArtData = other->artData;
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
    auto append = [&](const QList<QStringList> &fromHeads, const QList<QStringList> &fromData,
                      QList<QStringList> &toHeads, QList<QStringList> &toData) {
        for (int r = 0; r < fromHeads.size(); ++r) {
            toHeads.append(fromHeads.at(r));
            QStringList row = r < fromData.size() ? fromData.at(r) : QStringList();
            if (columns) {
                QStringList picked;
                for (int c = 0; c < row.size(); ++c)
                    if (columns->testBit(c))
                        picked.append(row.at(c));
                row = picked;
            }
            w = std::max(w, int(row.size()));
            toData.append(row);
        }
    };
    append(otherKopfHeads, otherKopfData, kopfHeads, kopfData);
    append(otherArtHeads, otherArtData, artHeads, artData);
    padRows(std::max(w, columnCount()));
}
