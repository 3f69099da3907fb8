// Temporary stand-ins for group labels, axis names and row standardising of other branches.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "calcrequest.h"
#include "lommath.h"

// The distinct column labels of frame1 (texts of a column joined by TAB, upper-cased with
// ignoreCase) in order of first appearance, the empty label first when a column has it;
// numbers gets per column the label's position among the non-empty labels, -1 for empty.
inline QStringList pendingGroupLabels(const lomMath &engine, bool ignoreCase,
                                      QList<double> *numbers)
{
    const lomDataframe &table = engine.frame1;
    if (table.rowCount() == 0)
        return {QString()};
    const QString empty(table.rowCount() - 1, QLatin1Char('\t'));
    QStringList labels{empty};
    QHash<QString, int> positions{{empty, 0}};
    bool emptySeen = false;
    for (int c = 0; c < table.colCount(); ++c) {
        QStringList texts;
        for (int r = 0; r < table.rowCount(); ++r)
            texts.append(table.value(r, c));
        QString label = texts.join(QLatin1Char('\t'));
        if (ignoreCase)
            label = label.toUpper();
        if (label == empty)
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

// Names the axes in matrix4 by the operation: "PCA axis ", "LDA axis ", "CA axis " or the
// number alone, for the first `count` rows.
inline void pendingAxisNames(lomMatrix &matrix, const CalcRequest &request)
{
    QString prefix;
    switch (request.operation) {
    case 33:
    case 35: prefix = QStringLiteral("PCA axis "); break;
    case 34: prefix = QStringLiteral("LDA axis "); break;
    case 36: prefix = QStringLiteral("CA axis "); break;
    default: break;
    }
    QStringList names = matrix.rowNames;
    for (int i = 1; i <= request.count && i <= names.size(); ++i)
        names[i - 1] = prefix + QString::number(i);
    matrix.rowNames = names;
}

// Appends each source row centred (and scaled with scale) to the target, tag -1, no name.
inline void pendingStandardizedRows(const lomMatrix &source, lomMatrix &target, bool scale)
{
    for (const QList<double> &row : source.rows) {
        QList<double> copy = row;
        lomMath::standardizeList(copy, true, scale, 0.0, 0.0);
        target.appendRow(copy, -1, QString());
    }
}
