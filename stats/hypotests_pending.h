// Temporary stand-ins for ranks, medians, group labels and axis names of other branches.
#pragma once

#include <algorithm>
#include <numeric>

#include <QList>
#include <QString>
#include <QStringList>

#include "lommath.h"

// Plain mean ranks in ascending order of the values: ranks[k] belongs to values[indexes[k]].
inline void pendingRankList(const QList<double> &values, QList<double> &ranks,
                            QList<int> &indexes)
{
    indexes.resize(values.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(),
                     [&](int i, int j) { return values.at(i) < values.at(j); });
    ranks.resize(values.size());
    qsizetype k = 0;
    while (k < indexes.size()) {
        qsizetype end = k + 1;
        while (end < indexes.size() && values.at(indexes.at(end)) == values.at(indexes.at(k)))
            ++end;
        const double mean = (double(k + 1) + double(end)) / 2.0;
        for (qsizetype t = k; t < end; ++t)
            ranks[t] = mean;
        k = end;
    }
}

// The median; MissingValue for an empty list.
inline double pendingMedian(QList<double> values)
{
    if (values.isEmpty())
        return MissingValue;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 == 1 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

// A column's label: its texts from the first row down joined by TAB.
inline QString pendingColumnLabel(const lomDataframe &frame, int column)
{
    QStringList texts;
    for (int r = 0; r < frame.rowCount(); ++r)
        texts.append(frame.value(r, column));
    return texts.join(QLatin1Char('\t'));
}

// The distinct column labels in order of first appearance, the empty label first when
// any column has it; a table without rows gives one empty label.
inline QStringList pendingGroupLabels(const lomDataframe &frame, bool ignoreCase)
{
    if (frame.rowCount() == 0)
        return {QString()};
    const QString empty(frame.rowCount() - 1, QLatin1Char('\t'));
    QStringList labels{empty};
    bool emptySeen = false;
    for (int c = 0; c < frame.colCount(); ++c) {
        QString label = pendingColumnLabel(frame, c);
        if (ignoreCase)
            label = label.toUpper();
        if (label == empty)
            emptySeen = true;
        if (!labels.contains(label))
            labels.append(label);
    }
    if (!emptySeen)
        labels.removeFirst();
    return labels;
}

// The part of the engine's data rows that carries the label (compared in upper case);
// with ids, the identifier texts of those columns.
inline void pendingGroupMatrix(const lomMath &engine, const lomDataframe &frame,
                               const QString &label, lomMatrix &target, QStringList *ids)
{
    QList<int> columns;
    for (int c = 0; c < frame.colCount(); ++c)
        if (pendingColumnLabel(frame, c).toUpper() == label.toUpper())
            columns.append(c);
    target.clear();
    if (ids && engine.frame3.rowCount() > 0)
        for (int c : columns)
            ids->append(pendingColumnLabel(engine.frame3, c));
    for (int r = 0; r < engine.matrix1.rowCount(); ++r) {
        QList<double> values;
        for (int c : columns)
            values.append(engine.matrix1.value(r, c));
        target.appendRow(values, engine.matrix1.rowTags.at(r), engine.matrix1.rowName(r));
    }
}

// Names the first `count` rows of the matrix by the prefix and their number from 1.
inline void pendingAxisNames(lomMatrix &matrix, const QString &prefix, int count)
{
    QStringList names = matrix.rowNames;
    for (int i = 1; i <= count && i <= names.size(); ++i)
        names[i - 1] = prefix + QString::number(i);
    matrix.rowNames = names;
}
