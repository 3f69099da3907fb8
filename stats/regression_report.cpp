// The report of one linear fit: coefficients with standard errors and t tests, shares and the F test.
#include "lommath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <libalglib/specialfunctions.h>

#include "liststats.h"
#include "lommatrixcases.h"
#include "regression.h"
#include "hypotests.h"
#include "sharedconstants_base.h"
#include "textfunctions.h"

namespace {

using SharedConstants::TabSeparator;

const double NotANumber = std::numeric_limits<double>::quiet_NaN();

// Two-sided p-value of t under Student's distribution with df degrees of freedom; never
// above 1, NaN when it cannot be formed.
double studentPValue(double t, int df)
{
    if (std::isnan(t) || df < 1)
        return NotANumber;
    if (std::isinf(t))
        return 0.0;
    try {
        return std::min(1.0, 2.0 * alglib::studenttdistribution(df, -std::fabs(t)));
    } catch (const alglib::ap_error &) {
        return NotANumber;
    }
}

// Upper tail of f under the F distribution with a and b degrees of freedom.
double fPValue(double f, int a, int b)
{
    if (std::isnan(f) || a < 1 || b < 1 || f < 0.0)
        return NotANumber;
    if (std::isinf(f))
        return 0.0;
    try {
        return std::min(1.0, alglib::fcdistribution(a, b, f));
    } catch (const alglib::ap_error &) {
        return NotANumber;
    }
}

// Standard error of coefficient j from the share of row j explained by the other rows;
// NaN where the auxiliary fit or one of the variances is not available.
double coefficientError(const RegressionResult &result, int j, const QList<double> &usedResponse,
                        const lomMatrix &usedExplanatory)
{
    const QList<double> &row = usedExplanatory.rows.at(j);
    lomMatrix others;
    copyRowsExcept(usedExplanatory, others, {j});
    QList<double> auxCoefficients;
    if (!lomMath::fitLinear(row, others, auxCoefficients))
        return NotANumber;
    const RegressionResult aux =
        lomMath::linearFitResult(QString(), auxCoefficients, row, others, nullptr);
    const double varY = listVariance(usedResponse);
    const double varX = listVariance(row);
    if (isMissing(aux.rSquared) || isMissing(result.rSquared) || isMissing(varY)
        || isMissing(varX))
        return NotANumber;
    const double n = double(row.size());
    const double k = double(usedExplanatory.rowCount());
    return std::sqrt(varY / varX)
           * std::sqrt((1.0 - result.rSquared) / ((n - k - 1.0) * (1.0 - aux.rSquared)));
}

}   // namespace

void lomMath::regressionReport(const RegressionResult &result, const QList<double> &usedResponse,
                               const lomMatrix &usedExplanatory, const lomMatrix &explanatory,
                               QStringList &lines, const NumberFormat &format)
{
    const auto number = [&format](double value) { return formatNumber(value, &format); };
    const int k = usedExplanatory.rowCount();
    const QList<double> &b = result.coefficients;

    lines.append(padSeparators(QString(), 6, TabSeparator));
    lines.append(result.name + TabSeparator + QStringLiteral("(Response)"));
    lines.append(QStringLiteral("Coefficients\t\tEstimate\tstd.Error\tt-value\tp-value\tsignificance"));
    lines.append(TabSeparator + QStringLiteral("Intercept") + TabSeparator + number(b.value(k, MissingValue)));
    for (int j = 0; j < k; ++j) {
        QString line = TabSeparator + explanatory.rowName(j) + TabSeparator + number(b.value(j, MissingValue));
        if (k >= 2) {
            const double s = coefficientError(result, j, usedResponse, usedExplanatory);
            const double t = b.value(j, MissingValue) / s;
            const double p = studentPValue(t, result.dfResidual);
            line += TabSeparator + number(s) + TabSeparator + number(t) + TabSeparator + number(p) + TabSeparator
                    + significanceStars(p);
        }
        lines.append(line);
    }
    lines.append(QStringLiteral("Model\t\tMultiple R-squared \tadjusted R-square\tResid. Std. Error"));
    lines.append(TabSeparator + TabSeparator + number(result.rSquared) + TabSeparator + number(result.adjRSquared) + TabSeparator
                 + number(std::sqrt(result.msResidual)));
    lines.append(QStringLiteral("\t\tdF model\tdF residuals\tF-value\tp-value\tsignificance"));
    const double pF = fPValue(result.fValue, result.dfModel, result.dfResidual);
    lines.append(TabSeparator + TabSeparator + number(result.dfModel) + TabSeparator + number(result.dfResidual) + TabSeparator
                 + number(result.fValue) + TabSeparator + number(pF) + TabSeparator + significanceStars(pF));
}
