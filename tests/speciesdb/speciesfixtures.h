// Small species lists for the species-database tests, built from compact record rows.
#pragma once

#include <ostream>

#include <QList>
#include <QString>
#include <QStringList>

#include "filefolder.h"
#include "printtexts.h"
#include "artrecord.h"


// Records whose taxnr is their position, from (plain, hitax, status, rank, partof, synto)
// rows; the full name is the plain name with " L.".
inline QList<ArtRecord> numberedRecords(const QList<QStringList> &rows)
{
    QList<ArtRecord> records;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows.at(i);
        records.append(ArtRecord::fromListFields({r.value(0) + QStringLiteral(" L."), r.value(0), r.value(1),
                                                  r.value(2), QString::number(i), r.value(3, QStringLiteral("4")),
                                                  r.value(4), r.value(5), QStringLiteral("3")}));
    }
    return records;
}
