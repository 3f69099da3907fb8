// Small helpers shared by the comparison's output steps: settings parts and new header rows.
#pragma once

#include "detcode.h"
#include "lombuf.h"
#include "lomsettings.h"

#include <QBitArray>
#include <QList>

// DetCodeSettings as the comparison reads it: its value, or its default while unset.
inline DetCodeParams comparisonDetCode(const lomSettings *settings)
{
    if (!settings)
        return parseDetCodeParams(QStringLiteral("0,3,3,3,0,2,2,0,1,2,4,8,10"));
    return parseDetCodeParams(settings->getValue(settings->DetCodeSettings, false));
}

// Inserts a header row at `row` with the type and label texts and advances row. An empty
// type (a reference header row that does not exist) keeps the new row's type 'T'.
inline void insertLabelledRow(LomBuf *table, int &row, const QString &type, const QString &label)
{
    table->insertRows(KopfHeadArea, row, 1);
    if (!type.isEmpty())
        table->setCellText({KopfHeadArea, row, 0}, type);
    table->setCellText({KopfHeadArea, row, 1}, label);
    ++row;
}

// The positions of the set bits, ascending.
inline QList<int> setBitPositions(const QBitArray &bits)
{
    QList<int> rows;
    for (int i = 0; i < bits.size(); ++i)
        if (bits.testBit(i))
            rows.append(i);
    return rows;
}
