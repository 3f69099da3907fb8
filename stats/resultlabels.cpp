// Names of the result matrix's rows and columns after a calculation, chosen by its operation.
#include "calcrequest.h"
#include "lommath.h"
#include "memoryshortage.h"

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

}   // namespace

void lomMath::labelResults(const CalcRequest &request)
{
    const StatSelection selection = statSelectionOf(request);
    switch (request.operation) {
    case OperationByCategory: {
        QString letters;
        matrix4.colNames = statisticNames(selection, letters);
        return;
    }
    case OperationPerColumn: {
        QStringList names;
        if (request.pairMode == PairSeries) {
            for (int i = 0; i < matrix1.rowCount(); ++i)
                names += columnStatisticNames(selection, matrix1.rowNames.value(i));
        } else if (request.pairMode == PairByRows) {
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
            matrix4.appendRow(filledListOrThrow<QList<double>>(matrix1.colCount(), MissingValue),
                              matrix4.rowCount() + 1, QString());
        setRowNames(matrix4, names);
        return;
    }
    case OperationWeightedPerColumn: {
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
    case OperationPcaData:
    case OperationPcaSpecies: prefix = QStringLiteral("PCA axis "); break;
    case OperationDiscriminant: prefix = QStringLiteral("LDA axis "); break;
    case OperationCorrespondence: prefix = QStringLiteral("CA axis "); break;
    default: break;
    }
    setRowNames(matrix4, axisNames(prefix, request.outputCount, int(matrix4.rowNames.size())));
}
