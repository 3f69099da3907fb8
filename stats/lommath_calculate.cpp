// The calculation dispatcher: one request from the collected rows to results, by operation and category.
#include "lommath.h"

#include "calcrequest.h"
#include "hypotests.h"
#include "sharedconstants_base.h"

#include <optional>

namespace {

// The operations routed by themselves, whatever the category: calculate's answer, or
// nothing for another operation.
std::optional<int> runRoutedOperation(lomMath &math, const CalcRequest &request, QString &message)
{
    const bool hasData = math.matrix1.rowCount() + math.matrix2.rowCount() > 0;
    switch (request.operation) {
    case OperationByCategory:
        if (!hasData)
            return 0;
        math.evaluateByCategory(request);
        return 1;
    case OperationPerColumn:
        if (!hasData)
            return 0;
        if (request.pairMode == PairByRows && math.matrix3.rowCount() == 0) {
            message = QStringLiteral("Bitte mindestens 1 numerische Zeile\nfür die Paarung wählen");
            return 0;
        }
        math.evaluateColumns(request);
        return 1;
    case OperationWeightedPerColumn:
        math.evaluateWeighted(request);
        return 1;
    case OperationRankingTable:
        if (!hasData)
            return 0;
        math.rankingTable(math.matrix1, math.frame4, request.outputCount, request.numberFormat);
        return 1;
    default:
        return std::nullopt;
    }
}

int runTestCategory(lomMath &math, const CalcRequest &request, QString &message)
{
    QString text;
    if (!math.runTests(request, text)) {
        message = text;
        return 0;
    }
    // A t test that constant values leave undefined stands as NA, and the caller says why.
    if (!math.undefinedTTests.isEmpty())
        message = undefinedTTestNotice(math.undefinedTTests);
    // The header line, then one line per result row.
    math.resultLines.append(text);
    for (int i = 0; i < math.matrix4.rowCount(); ++i)
        math.resultLines.append(math.matrix4.rowName(i) + SharedConstants::TabSeparator
                                + joinNumbers(math.matrix4.rows.at(i), SharedConstants::TabSeparator,
                                              &request.numberFormat));
    return 1;
}

int runRegression(lomMath &math, const CalcRequest &request, QString &message)
{
    switch (request.operation) {
    case OperationLinearRegression:
    case OperationLinearSquared:
        return math.linearRegression(request, &message);
    case OperationLogisticRegression:
    case OperationLogisticSquared:
        return math.logisticRegression(request, message) ? 1 : 0;
    default:
        return 1;
    }
}

// A failed analysis counts as run; its reason goes to the caller in message.
int runMultivariate(lomMath &math, const CalcRequest &request, QString &message)
{
    switch (request.operation) {
    case OperationPcaData:
        math.principalComponents(math.matrix1, request, message);
        break;
    case OperationPcaSpecies: {
        // The ordinations need every cell of the species covers: a full copy for their run.
        lomMatrix species;
        math.matrix2.toMatrix(species);
        math.principalComponents(species, request, message);
        break;
    }
    case OperationDiscriminant:
        math.discriminantAnalysis(math.matrix1, request, message);
        break;
    case OperationCorrespondence: {
        lomMatrix species;
        math.matrix2.toMatrix(species);
        math.computeCA(species, request, message);
        // Without an axis nothing is written: the reason stands for the relevés left out.
        if (!math.noAxisReason.isEmpty()) {
            message = math.noAxisReason;
            math.leftOutColumns.clear();
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

int runEvaluation(lomMath &math, const CalcRequest &request, QString &message)
{
    // Without value rows (or, for species scores, without species) there is nothing to
    // place; refusing keeps the Scores of the rows from being emptied.
    if (request.operation == OperationFactorScores && math.matrix1.rowCount() > 0) {
        math.groupStatistics(request);
        return 1;
    }
    if (request.operation == OperationSpeciesScores && math.matrix1.rowCount() > 0
        && math.matrix2.rowCount() > 0) {
        math.weightedRowStatistics(request);
        return 1;
    }
    if (request.operation == OperationAffinities) {
        message = QStringLiteral("Affinitäten der Arten berechnet diese Version nicht.\n"
                                 "Die Tabelle bleibt unverändert.");
        return 0;
    }
    return request.operation == OperationFactorScores || request.operation == OperationSpeciesScores ? 0
                                                                                                     : 1;
}

}   // namespace

int lomMath::calculate(const CalcRequest &request, QString &message)
{
    if (const std::optional<int> routed = runRoutedOperation(*this, request, message))
        return *routed;
    switch (request.category) {
    case CategoryTests:
        return runTestCategory(*this, request, message);
    case CategoryRegression:
        return runRegression(*this, request, message);
    case CategoryMultivariate:
        return runMultivariate(*this, request, message);
    case CategoryEvaluation:
        return runEvaluation(*this, request, message);
    default:
        return 1;
    }
}
