// Group labels of relevés from the engine's text tables and the parts of the data of one group.
#include "grouplabels.h"
#include "checkedlists.h"

#include "hashtables.h"
#include "lommath.h"
#include "memoryshortage.h"

namespace {

const QChar Tab = QLatin1Char('\t');

const lomDataframe *labelTable(const lomMath &math, int code)
{
    switch (code) {
    case 8: return &math.frame1;
    case 16: return &math.frame2;
    case 32: return &math.frame3;
    default: return nullptr;
    }
}

}   // namespace

QString columnLabel(const lomDataframe &table, int column)
{
    QString label;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (row > 0)
            label += Tab;
        label += table.value(row, column);
    }
    return label;
}

QList<QList<int>> columnsOfLabels(const lomDataframe &table, const QStringList &labels,
                                  bool ignoreCase)
{
    QList<QList<int>> columns = filledListOrThrow<QList<QList<int>>>(labels.size());
    if (table.rowCount() == 0)
        return columns;
    // Without ignoreCase labels differing in case are separate groups, so the columns of one
    // of them are found by the exact label.
    HashMap<QString, int> wanted;
    for (int i = int(labels.size()) - 1; i >= 0; --i)
        wanted.insert(ignoreCase ? labels.at(i).toUpper() : labels.at(i), i);
    const int width = int(table.rows.at(0).size());
    for (int c = 0; c < width; ++c) {
        const QString own = columnLabel(table, c);
        const auto it = wanted.find(ignoreCase ? own.toUpper() : own);
        if (it != wanted.end())
            columns[it->second].append(c);
    }
    // A label asked for twice gets the same columns both times.
    for (int i = 0; i < labels.size(); ++i) {
        const int first = wanted.value(ignoreCase ? labels.at(i).toUpper() : labels.at(i));
        if (first != i)
            columns[i] = columns.at(first);
    }
    return columns;
}

void copyColumns(const lomMatrix &source, const QList<int> &columns, lomMatrix &target)
{
    // Everything is read before the target is emptied, so the source may be the target.
    QList<QList<double>> parts;
    parts.reserve(source.rowCount());
    for (const QList<double> &row : source.rows) {
        QList<double> part;
        part.reserve(columns.size());
        for (int c : columns)
            part.append(row.value(c, MissingValue));
        parts.append(part);
    }
    const QList<int> tags = source.rowTags;
    const QStringList names = source.rowNames;
    target.clear();
    for (int r = 0; r < parts.size(); ++r)
        target.appendRow(parts.at(r), tags.at(r), names.value(r));
}

QStringList lomMath::groupLabels(int code, bool ignoreCase, QList<double> *numbers) const
{
    const lomDataframe *table = labelTable(*this, code);
    if (!table || table->rowCount() == 0)
        return {QString()};

    const QString emptyLabel(table->rowCount() - 1, Tab);
    QStringList labels = listOrThrow<QString>({emptyLabel});
    // Position of every label in the list, so that wide tables need no search per column.
    HashMap<QString, int> positions = {{emptyLabel, 0}};
    bool emptySeen = false;
    for (int c = 0; c < table->colCount(); ++c) {
        QString label = columnLabel(*table, c);
        if (ignoreCase)
            label = label.toUpper();
        if (label == emptyLabel)
            emptySeen = true;
        const auto [entry, added] = positions.tryInsert(label, int(labels.size()));
        if (added)
            labels.append(label);
        if (numbers)
            numbers->append(double(entry->second - 1));
    }
    if (!emptySeen)
        labels.removeFirst();
    return labels;
}

QList<int> lomMath::groupColumns(int code, const QString &label, bool ignoreCase) const
{
    const lomDataframe *table = labelTable(*this, code);
    if (!table)
        return {};
    return columnsOfLabels(*table, {label}, ignoreCase).first();
}

void lomMath::groupMatrix(int code, const QString &label, bool ignoreCase, lomMatrix &target,
                          QStringList *lines) const
{
    const QList<int> columns = groupColumns(code, label, ignoreCase);
    if (lines && frame3.rowCount() > 0) {
        for (int c : columns)
            lines->append(columnLabel(frame3, c));
    }
    copyColumns(matrix1, columns, target);
}

QList<double> lomMath::groupValues(int code, const QString &label, bool ignoreCase,
                                   const QList<double> &values) const
{
    QList<double> part;
    for (int c : groupColumns(code, label, ignoreCase))
        part.append(values.value(c, MissingValue));
    return part;
}
