// Names of the result matrix's rows and columns after a calculation, chosen by its operation.
#include "calcrequest.h"
#include "lommath.h"

namespace {

// Axis names: the prefix and the axis number, for as many rows as are named and count allows.
QStringList axisNames(const QString &prefix, int count, int named)
{
    QStringList names;
    for (int i = 1; i <= count && i <= named; ++i)
        names.append(prefix + QString::number(i));
    return names;
}

// Names replace the row names; rows beyond them stay unnamed.
void setRowNames(lomMatrix &matrix, QStringList names)
{
    while (names.size() < matrix.rowCount())
        names.append(QString());
    matrix.rowNames = names;
}

}  // namespace

void lomMath::labelResults(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    switch (request.operation) {
    case 12: {
        QString letters;
        matrix4.colNames = statisticNames(selection, letters);
        return;
    }
    case 13: {
        QStringList names;
        if (request.pairMode == 42) {
            for (int i = 0; i < matrix1.rowCount(); ++i)
                names += columnStatisticNames(selection, matrix1.rowNames.value(i));
        } else if (request.pairMode == 41) {
            const int variables = matrix3.rowCount();
            for (int i = 0; i < matrix1.rowCount(); ++i) {
                const QString partner =
                    variables > 0 ? matrix3.rowNames.value(i % variables) : QString();
                names += columnStatisticNames(selection, matrix1.rowNames.value(i)
                                                             + QStringLiteral(" - ") + partner);
            }
        } else {
            names = columnStatisticNames(selection, QString());
        }
        // Every name gets a row, missing values where nothing was computed for it.
        while (matrix4.rowCount() < names.size())
            matrix4.appendRow(QList<double>(matrix1.colCount(), MissingValue),
                              matrix4.rowCount() + 1, QString());
        setRowNames(matrix4, names);
        return;
    }
    case 14: {
        QString letters;
        const QStringList statistics = statisticNames(selection, letters);
        QStringList names;
        for (int j = 0; j < matrix1.colCount(); ++j)
            for (const QString &statistic : statistics)
                names.append(matrix1.colNames.value(j) + QLatin1Char(' ') + statistic);
        setRowNames(matrix4, names);
        return;
    }
    default:
        break;
    }
    QString prefix;
    switch (request.operation) {
    case 33:
    case 35: prefix = QStringLiteral("PCA axis "); break;
    case 34: prefix = QStringLiteral("LDA axis "); break;
    case 36: prefix = QStringLiteral("CA axis "); break;
    default: break;
    }
    setRowNames(matrix4, axisNames(prefix, request.outputCount, int(matrix4.rowNames.size())));
}
