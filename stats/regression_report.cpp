// The report of one linear fit: coefficients with standard errors and t tests, shares and the F test.
#include "lommath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <libalglib/specialfunctions.h>

#include "checkedlists.h"
#include "leastsquares.h"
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

// The standard errors of the coefficients b1 .. bk: the square roots of the residual mean
// square times the diagonal of (X'X)^-1 of the fit's own terms. NaN for a row left out, and
// where the fit cannot give them.
QList<double> coefficientErrors(const RegressionResult &result, const LeastSquaresFit &fit, int k)
{
    QList<double> errors = filledListOrThrow<QList<double>>(k, NotANumber);
    if (result.dfResidual < 1)
        return errors;
    for (int j = 0; j < k; ++j) {
        const double unscaled = fit.unscaledVariances.value(j, MissingValue);
        if (!isMissing(unscaled) && !isMissing(result.coefficients.value(j, MissingValue)))
            errors[j] = std::sqrt(result.msResidual * unscaled);
    }
    return errors;
}

}   // namespace

void lomMath::regressionReport(const RegressionResult &result, const LeastSquaresFit &fit,
                               const lomMatrix &explanatory, QStringList &lines, const NumberFormat &format)
{
    const auto number = [&format](double value) { return formatNumber(value, &format); };
    const int k = explanatory.rowCount();
    const QList<double> &b = result.coefficients;
    const QList<double> errors = k >= 2 ? coefficientErrors(result, fit, k) : QList<double>();

    lines.append(padSeparators(QString(), 6, TabSeparator));
    lines.append(result.name + TabSeparator + QStringLiteral("(Response)"));
    lines.append(QStringLiteral("Coefficients\t\tEstimate\tstd.Error\tt-value\tp-value\tsignificance"));
    lines.append(TabSeparator + QStringLiteral("Intercept") + TabSeparator + number(b.value(k, MissingValue)));
    for (int j = 0; j < k; ++j) {
        QString line = TabSeparator + explanatory.rowName(j) + TabSeparator + number(b.value(j, MissingValue));
        if (k >= 2) {
            // A row left out has no estimate: every figure of its line is NA.
            const double estimate = b.value(j, MissingValue);
            const double s = isMissing(estimate) ? NotANumber : errors.at(j);
            const double t = isMissing(estimate) ? NotANumber : estimate / s;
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
