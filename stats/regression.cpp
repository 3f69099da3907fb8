// Multiple linear regression of every data row on the variable rows: fits, fitted values, residuals.
#include "lommath.h"

#include <limits>
#include <vector>

#include "calcrequest.h"
#include "leastsquares.h"
#include "liststats.h"
#include "lommatrixcases.h"
#include "regression.h"
#include "textfunctions.h"

void appendSquaredRows(lomMatrix &matrix)
{
    const int linear = matrix.rowCount();
    for (int i = 0; i < linear; ++i) {
        const QList<double> squares = lomMath::squaredList(matrix.rows.at(i));
        matrix.appendRow(squares, -1, QStringLiteral("sqr_") + matrix.rowName(i));
    }
}

namespace {

// The rows whose coefficients are missing, left out of the fit of the response.
void noteDroppedTerms(const QString &response, const QList<double> &coefficients,
                      const lomMatrix &explanatory, QList<DroppedTerms> &dropped)
{
    DroppedTerms terms{response, {}};
    for (int v = 0; v < explanatory.rowCount(); ++v)
        if (isMissing(coefficients.value(v, MissingValue)))
            terms.rows.append(explanatory.rowName(v));
    if (!terms.rows.isEmpty())
        dropped.append(terms);
}

// The shares of explained variance of a fit with p terms, over the relevés where both the
// response and the fitted value are present.
void setShares(RegressionResult &result, const QList<double> &fittedPresent, const QList<double> &responsePresent,
               int p)
{
    // A response without spread explains nothing. Spread is measured against the responses'
    // own size, so that a response in small units (values about 1e-6) keeps its shares; what
    // rounding leaves of a constant one lies some 1e-32 below its square.
    constexpr double LeastSpread = 1e-24;
    double meanSquare = 0;
    for (double y : std::as_const(responsePresent))
        meanSquare += y * y / double(responsePresent.size());
    const double responseVariance = listVariance(responsePresent);
    if (!isMissing(responseVariance) && responseVariance > LeastSpread * meanSquare && responseVariance > 0) {
        const double nPresent = double(responsePresent.size());
        result.rSquared = p == 1 ? 0.0 : listVariance(fittedPresent) / responseVariance;
        result.adjRSquared = 1.0 - (nPresent - 1.0) * (1.0 - result.rSquared) / (nPresent - p);
    }
}

// Why a response was refused: no residual degree of freedom is left.
QString tooFewRelevesText(const QString &response, int releves, int terms)
{
    return QStringLiteral("Lineare Regression von „%1“: zu wenige Aufnahmen mit Werten für die Terme "
                          "(%2 Aufnahmen, %3 Terme mit dem Achsenabschnitt).\n"
                          "Es braucht mehr Aufnahmen als Terme, damit ein Rest bleibt.")
        .arg(response)
        .arg(releves)
        .arg(terms);
}

}   // namespace

int lomMath::linearRegression(const CalcRequest &request, QString *message)
{
    if (matrix3.rowCount() == 0 || matrix1.rowCount() == 0)
        return 0;
    if (request.operation == OperationLinearSquared)
        appendSquaredRows(matrix3);

    const int cases = matrix3.colCount();
    const QBitArray maskX = matrix3.missingColumns();
    bool anyFitted = false;
    for (int i = 0; i < matrix1.rowCount(); ++i) {
        // A response row of another width is read at the relevés of the variable rows.
        QList<double> y = matrix1.rows.at(i);
        y.resize(cases, MissingValue);
        const QBitArray mask = maskX | maskMissing(y);
        lomMatrix usedX;
        dropColumns(mask, matrix3, usedX);
        const QList<double> usedY = dropMarkedValues(mask, y);
        // One decomposition serves the coefficients and the report's standard errors.
        LeastSquaresFit fit;
        const QString name = matrix1.rowName(i);
        // A refused response gets no rows and no report; the others keep theirs.
        if (!fitLinear(usedY, usedX, fit)) {
            if (message && usedX.colCount() > 0)
                *message += (message->isEmpty() ? QString() : QStringLiteral("\n"))
                            + tooFewRelevesText(name, usedX.colCount(), fit.rank);
            continue;
        }
        anyFitted = true;
        noteDroppedTerms(name, fit.coefficients, matrix3, droppedTerms);
        const RegressionResult result = linearFitResult(name, fit.coefficients, y, matrix3, &maskX);
        const int tag = matrix1.rowTags.at(i);
        if (request.optionBits & OptionFittedRows)
            matrix4.appendRow(result.fitted, tag, QStringLiteral("fit_") + name);
        if (request.optionBits & OptionResidualRows)
            matrix4.appendRow(result.residuals, tag, QStringLiteral("resid_") + name);
        if (request.optionBits & OptionReport)
            regressionReport(result, fit, matrix3, resultLines, request.numberFormat);
    }
    if (matrix4.rowCount() > 0)
        matrix4.colTags = matrix3.colTags;
    return anyFitted ? 1 : 0;
}

bool lomMath::fitLinear(const QList<double> &response, const lomMatrix &explanatory,
                        LeastSquaresFit &fit)
{
    const int variables = explanatory.rowCount();
    const int cases = explanatory.colCount();
    if (variables == 0 || response.size() != cases)
        return false;
    fit = leastSquaresFit(response, explanatory);
    // As many relevés as terms leave no residual to judge the fit by: refused, as the
    // numerical library refused fewer relevés than variables + 2.
    return cases >= fit.rank + 1;
}

RegressionResult lomMath::linearFitResult(const QString &name, const QList<double> &coefficients,
                                          const QList<double> &response,
                                          const lomMatrix &explanatory, const QBitArray *mask)
{
    RegressionResult result;
    result.name = name;
    result.coefficients = coefficients;
    const int k = explanatory.rowCount();
    // The terms of the fit: the intercept and the rows not left out.
    int p = 1;
    for (int v = 0; v < k; ++v)
        p += isMissing(coefficients.value(v, MissingValue)) ? 0 : 1;
    const int cases = explanatory.colCount();
    const auto masked = [mask](int t) { return mask && t < mask->size() && mask->testBit(t); };
    const auto present = [&response](int t) { return !isMissing(response.value(t, MissingValue)); };

    QList<double> usable;
    for (int t = 0; t < cases; ++t) {
        if (!masked(t) && present(t))
            usable.append(response.at(t));
    }
    const double meanResponse = usable.isEmpty() ? MissingValue : listMean(usable);

    int n = 0;
    QList<double> fittedPresent;
    QList<double> responsePresent;
    result.fitted.reserve(cases);
    result.residuals.reserve(cases);
    // The explanatory rows read directly; a row shorter than the matrix is missing beyond its end.
    std::vector<const double *> rowData(static_cast<size_t>(k));
    std::vector<qsizetype> rowSizes(static_cast<size_t>(k));
    for (int v = 0; v < k; ++v) {
        rowData[size_t(v)] = explanatory.rows.at(v).constData();
        rowSizes[size_t(v)] = explanatory.rows.at(v).size();
    }
    for (int t = 0; t < cases; ++t) {
        double fit = MissingValue;
        if (!masked(t) && coefficients.size() == k + 1) {
            fit = coefficients.at(k);
            for (int v = 0; v < k; ++v) {
                const double x = t < rowSizes[size_t(v)] ? rowData[size_t(v)][t] : MissingValue;
                if (isMissing(x)) {
                    fit = MissingValue;
                    break;
                }
                if (!isMissing(coefficients.at(v)))
                    fit += coefficients.at(v) * x;
            }
        }
        double residual = MissingValue;
        if (!isMissing(fit) && present(t)) {
            residual = response.at(t) - fit;
            ++n;
            result.ssResidual += residual * residual;
            result.ssModel += (meanResponse - fit) * (meanResponse - fit);
            fittedPresent.append(fit);
            responsePresent.append(response.at(t));
        }
        result.fitted.append(fit);
        result.residuals.append(residual);
    }
    result.dfResidual = n - p;
    result.dfModel = p - 1;
    result.msResidual = result.ssResidual / double(n - p);
    result.msModel = result.ssModel / double(p - 1);
    result.fValue = result.msModel / result.msResidual;
    // The intercept alone explains nothing and has no F test (summary(lm(y ~ 1)) gives none);
    // its fitted values are its one coefficient, apart from the rounding of the sums.
    if (p == 1) {
        result.ssModel = 0.0;
        result.msModel = std::numeric_limits<double>::quiet_NaN();
        result.fValue = std::numeric_limits<double>::quiet_NaN();
    }

    setShares(result, fittedPresent, responsePresent, p);
    return result;
}
