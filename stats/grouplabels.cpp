// Group labels of relevés from the engine's text tables and the parts of the data of one group.
#include "lommath.h"

#include <QHash>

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

// The texts of the column from the first row down, joined by TAB.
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

}  // namespace

QStringList lomMath::groupLabels(int code, bool ignoreCase, QList<double> *numbers) const
{
    const lomDataframe *table = labelTable(*this, code);
    if (!table || table->rowCount() == 0)
        return {QString()};

    const QString emptyLabel(table->rowCount() - 1, Tab);
    QStringList labels = {emptyLabel};
    // Position of every label in the list, so that wide tables need no search per column.
    QHash<QString, int> positions = {{emptyLabel, 0}};
    bool emptySeen = false;
    for (int c = 0; c < table->colCount(); ++c) {
        QString label = columnLabel(*table, c);
        if (ignoreCase)
            label = label.toUpper();
        if (label == emptyLabel)
            emptySeen = true;
        auto it = positions.constFind(label);
        if (it == positions.constEnd()) {
            it = positions.insert(label, int(labels.size()));
            labels.append(label);
        }
        if (numbers)
            numbers->append(double(it.value() - 1));
    }
    if (!emptySeen)
        labels.removeFirst();
    return labels;
}

QList<int> lomMath::groupColumns(int code, const QString &label, bool ignoreCase) const
{
    QList<int> columns;
    const lomDataframe *table = labelTable(*this, code);
    if (!table || table->rowCount() == 0)
        return columns;
    // Without ignoreCase labels differing in case are separate groups, so the columns of one
    // of them are found by the exact label.
    const QString wanted = ignoreCase ? label.toUpper() : label;
    const int width = int(table->rows.at(0).size());
    for (int c = 0; c < width; ++c) {
        const QString own = columnLabel(*table, c);
        if ((ignoreCase ? own.toUpper() : own) == wanted)
            columns.append(c);
    }
    return columns;
}

void lomMath::groupMatrix(int code, const QString &label, bool ignoreCase, lomMatrix &target,
                          QStringList *lines) const
{
    const QList<int> columns = groupColumns(code, label, ignoreCase);
    target.clear();
    if (lines && frame3.rowCount() > 0) {
        for (int c : columns)
            lines->append(columnLabel(frame3, c));
    }
    for (int r = 0; r < matrix1.rowCount(); ++r) {
        QList<double> values;
        values.reserve(columns.size());
        for (int c : columns)
            values.append(matrix1.value(r, c));
        target.appendRow(values, matrix1.rowTags.at(r), matrix1.rowNames.value(r));
    }
}

QList<double> lomMath::groupValues(int code, const QString &label, bool ignoreCase,
                                   const QList<double> &values) const
{
    QList<double> part;
    for (int c : groupColumns(code, label, ignoreCase))
        part.append(values.value(c, MissingValue));
    return part;
}
