// Small tables written as text for the table document's tests.
#pragma once

#include "lombuf.h"

#include <QStringList>

#include <ostream>

// Readable texts in test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Each row is "type|label|result|cell 0|cell 1|..."; the first three fields are the
// head cells, the rest the data cells.
inline void fillPart(QList<QStringList> &heads, QList<QStringList> &data, const QStringList &rows)
{
    heads.clear();
    data.clear();
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char('|'));
        heads.append(fields.mid(0, 3));
        data.append(fields.mid(3));
    }
}

inline void fillTable(LomBuf &buf, const QStringList &kopfRows, const QStringList &artRows)
{
    fillPart(buf.kopfHeads, buf.kopfData, kopfRows);
    fillPart(buf.artHeads, buf.artData, artRows);
}

// The rows of one part in the same text form.
inline QStringList dumpPart(const QList<QStringList> &heads, const QList<QStringList> &data)
{
    QStringList rows;
    for (int r = 0; r < heads.size(); ++r)
        rows.append((heads.at(r) + (r < data.size() ? data.at(r) : QStringList())).join(QLatin1Char('|')));
    return rows;
}

inline QStringList kopfRows(const LomBuf &buf) { return dumpPart(buf.kopfHeads, buf.kopfData); }
inline QStringList artRows(const LomBuf &buf) { return dumpPart(buf.artHeads, buf.artData); }

// Every data row of both parts is as long as the column count.
inline bool rowsEven(const LomBuf &buf)
{
    for (const QList<QStringList> *part : {&buf.kopfData, &buf.artData})
        for (const QStringList &row : *part)
            if (row.size() != buf.columnCount())
                return false;
    return buf.kopfHeads.size() == buf.kopfData.size() && buf.artHeads.size() == buf.artData.size();
}
