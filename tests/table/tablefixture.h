// Small tables written as text for the table document's tests.
#pragma once

#include "lombuf.h"
#include "printtexts.h"

#include <QStringList>

#include <ostream>


// Each row is "type|label|result|cell 0|cell 1|..."; the first three fields are the
// head cells, the rest the data cells.
inline void fillTable(LomBuf &buf, const QStringList &kopfRows, const QStringList &artRows)
{
    buf.clearRows();
    for (QChar part : {QLatin1Char('k'), QLatin1Char('a')})
        for (const QString &row : part == QLatin1Char('k') ? kopfRows : artRows) {
            const QStringList fields = row.split(QLatin1Char('|'));
            buf.appendRow(part, fields.mid(0, 3), fields.mid(3));
        }
}

// The rows of the header part ('k') or species part ('a') in the same text form.
inline QStringList dumpPart(const LomBuf &buf, QChar part)
{
    const int heads = part == QLatin1Char('k') ? 1 : 3;
    QStringList rows;
    for (int r = 0; r < buf.rowCount(heads); ++r)
        rows.append((buf.rowCells(heads, r) + buf.rowCells(heads + 1, r)).join(QLatin1Char('|')));
    return rows;
}

inline QStringList kopfRows(const LomBuf &buf) { return dumpPart(buf, QLatin1Char('k')); }
inline QStringList artRows(const LomBuf &buf) { return dumpPart(buf, QLatin1Char('a')); }

// Every data row of both parts is as long as the column count.
inline bool rowsEven(const LomBuf &buf)
{
    for (const int area : {2, 4})
        for (int r = 0; r < buf.rowCount(area); ++r)
            if (buf.rowLength(area, r) != buf.columnCount())
                return false;
    return buf.rowCount(1) == buf.rowCount(2) && buf.rowCount(3) == buf.rowCount(4);
}
