// The calculation dispatcher: one request from the collected rows to results, by operation and category.
#include "lommath.h"

#include "calcrequest.h"
#include "sharedconstants_base.h"

int lomMath::calculate(const CalcRequest &request, QString &message)
{
    const bool hasData = matrix1.rowCount() + matrix2.rowCount() > 0;

    // These operations are routed by themselves, whatever the category.
    switch (request.operation) {
    case OperationByCategory:
        if (!hasData)
            return 0;
        evaluateByCategory(request);
        return 1;
    case OperationPerColumn:
        if (!hasData)
            return 0;
        if (request.pairMode == PairByRows && matrix3.rowCount() == 0) {
            message = QStringLiteral("Bitte mindestens 1 numerische Zeile\nfür die Paarung wählen");
            return 0;
        }
        evaluateColumns(request);
        return 1;
    case OperationWeightedPerColumn:
        evaluateWeighted(request);
        return 1;
    case OperationRankingTable:
        if (!hasData)
            return 0;
        rankingTable(matrix1, frame4, request.outputCount, request.numberFormat);
        return 1;
    default:
        break;
    }

    switch (request.category) {
    case CategoryTests: {
        QString text;
        if (!runTests(request, text)) {
            message = text;
            return 0;
        }
        // The header line, then one line per result row.
        resultLines.append(text);
        for (int i = 0; i < matrix4.rowCount(); ++i)
            resultLines.append(matrix4.rowName(i) + SharedConstants::TabSeparator
                               + joinNumbers(matrix4.rows.at(i), SharedConstants::TabSeparator,
                                             &request.numberFormat));
        return 1;
    }
    case CategoryRegression:
        switch (request.operation) {
        case OperationLinearRegression:
        case OperationLinearSquared:
            return linearRegression(request);
        case OperationLogisticRegression:
        case OperationLogisticSquared:
            return logisticRegression(request, message) ? 1 : 0;
        default:
            return 1;
        }
    case CategoryMultivariate:
        // A failed analysis counts as run; its reason goes to the caller in message.
        switch (request.operation) {
        case OperationPcaData:
            principalComponents(matrix1, request, message);
            break;
        case OperationPcaSpecies:
            principalComponents(matrix2, request, message);
            break;
        case OperationDiscriminant:
            discriminantAnalysis(matrix1, request, message);
            break;
        case OperationCorrespondence:
            computeCA(matrix2, request, message);
            break;
        default:
            break;
        }
        return 1;
    case CategoryEvaluation:
        // Without value rows (or, for species scores, without species) there is nothing to
        // place; refusing keeps the Scores of the rows from being emptied.
        if (request.operation == OperationFactorScores && matrix1.rowCount() > 0) {
            groupStatistics(request);
            return 1;
        }
        if (request.operation == OperationSpeciesScores && matrix1.rowCount() > 0
            && matrix2.rowCount() > 0) {
            weightedRowStatistics(request);
            return 1;
        }
        if (request.operation == OperationAffinities) {
            message = QStringLiteral("Affinitäten der Arten berechnet diese Version nicht.\n"
                                     "Die Tabelle bleibt unverändert.");
            return 0;
        }
        return request.operation == OperationFactorScores || request.operation == OperationSpeciesScores
                   ? 0
                   : 1;
    default:
        return 1;
    }
}
