// The row heads written since a record began: the rows that differ from the heads it kept.
#pragma once

#include <QList>
#include <QStringList>

#include <algorithm>

// Calls `changed(row, former)` for each row, below the size of both lists, whose texts in `now`
// differ from its texts in `before` (the heads as the last record left them), until it
// answers false. Rows not written since still share their storage with `before` and are
// passed over without reading their texts.
template <typename Changed>
void forEachChangedHeadRow(const QList<QStringList> &now, const QList<QStringList> &before, Changed changed)
{
    if (now.constData() == before.constData() && now.size() == before.size())
        return;
    const qsizetype common = std::min(now.size(), before.size());
    for (qsizetype r = 0; r < common; ++r) {
        const QStringList &row = now.at(r);
        const QStringList &former = before.at(r);
        if (row.constData() == former.constData() && row.size() == former.size())
            continue;
        if (row != former && !changed(r, former))
            return;
    }
}
