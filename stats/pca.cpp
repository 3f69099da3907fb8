// Principal component analysis of relevés: standardised rows, axes from the library, scores and variance table.
#include <algorithm>

#include <libalglib/dataanalysis.h>
#include <libalglib/linalg.h>

#include "calcrequest.h"
#include "interaction.h"
#include "lommath.h"
#include "lommatrixcases.h"
#include "numbertext.h"

namespace {

// The `wanted` leading axes (at least one, at most one per variable, all for a negative count) of the relevés in the
// rows of x, whose columns are centred: variances in descending order, axes as columns,
// and the total variance. False when the library fails.
bool leadingAxes(const alglib::real_2d_array &x, int wanted, alglib::real_1d_array &variances,
                 alglib::real_2d_array &axes, double &total)
{
    const alglib::ae_int_t n = x.rows();
    const alglib::ae_int_t p = x.cols();
    const alglib::ae_int_t k = wanted < 0 ? p : std::clamp<alglib::ae_int_t>(wanted, 1, p);
    if (n < 2) {
        // One relevé spreads nowhere: every variance is 0.
        alglib::ae_int_t info = -1;
        alglib::pcabuildbasis(x, n, p, info, variances, axes);
        total = 0.0;
        return info > 0;
    }
    alglib::real_2d_array covariance;
    covariance.setlength(p, p);
    alglib::rmatrixsyrk(p, n, 1.0 / double(n - 1), x, 0, 0, 2, 0.0, covariance, 0, 0, true);
    total = 0.0;
    for (alglib::ae_int_t j = 0; j < p; ++j)
        total += covariance[j][j];
    alglib::real_1d_array ascending;
    alglib::real_2d_array vectors;
    if (!alglib::smatrixevdi(covariance, p, 1, true, p - k, p - 1, ascending, vectors))
        return false;
    variances.setlength(k);
    axes.setlength(p, k);
    for (alglib::ae_int_t j = 0; j < k; ++j) {
        // Rounding may leave an axis without spread slightly below 0.
        variances[j] = std::max(0.0, ascending[k - 1 - j]);
        for (alglib::ae_int_t i = 0; i < p; ++i)
            axes[i][j] = vectors[i][k - 1 - j];
    }
    return true;
}

// The eigenvalues are resolved only to some units of rounding of the total variance: an axis
// with less variance than 1e-12 of the total has none, its direction and its scores (some
// 1e-16) being rounding only. Its variance and its scores are written as 0.
void clearAxesWithoutVariance(alglib::real_1d_array &variances, double total,
                              alglib::real_2d_array &scores)
{
    constexpr double LeastShare = 1e-12;
    for (alglib::ae_int_t j = 0; j < variances.length(); ++j) {
        if (variances[j] > LeastShare * total)
            continue;
        variances[j] = 0.0;
        if (j >= scores.cols())
            continue;
        for (alglib::ae_int_t i = 0; i < scores.rows(); ++i)
            scores[i][j] = 0.0;
    }
}

}   // namespace

void lomMath::standardizedRows(const lomMatrix &source, lomMatrix &target, bool scale)
{
    for (int i = 0; i < source.rowCount(); ++i) {
        QList<double> values = source.rows.at(i);
        standardizeList(values, true, scale, 0.0, 0.0);
        target.appendRow(values, -1, QString());
    }
}

bool lomMath::principalComponents(const lomMatrix &input, const CalcRequest &request, QString &message)
{
    BusyCursor busy;
    const QBitArray mask = input.missingColumns();
    lomMatrix complete;
    dropColumns(mask, input, complete);
    lomMatrix work;
    standardizedRows(complete, work, request.optionBits & OptionStandardize);

    // An analysis without variables or without complete relevés fails like any other
    // refusal of the library. Only the kept axes are solved for; their shares need the
    // total variance, which is the trace of the covariance matrix.
    alglib::real_2d_array x;
    alglib::real_1d_array variances;
    alglib::real_2d_array axes;
    double totalVariance = 0.0;
    bool solved = false;
    if (work.rowCount() > 0 && work.colCount() > 0 && matrixToArray(work, x, true)) {
        try {
            solved = leadingAxes(x, request.outputCount, variances, axes, totalVariance);
        } catch (const alglib::ap_error &) {
            solved = false;
        }
    }
    alglib::real_2d_array scores;
    if (!solved || !multiplyArrays(x, axes, scores)) {
        message = QStringLiteral("PCA failed");
        return false;
    }
    clearAxesWithoutVariance(variances, totalVariance, scores);
    arrayToMatrix(scores, work, true, request.outputCount, -1);
    expandColumns(mask, work, matrix4, MissingValue);
    labelResults(request);
    matrix4.colTags = input.colTags;
    if (request.optionBits & OptionReport)
        pcaReport(request, variances, totalVariance, request.numberFormat);
    return true;
}

void lomMath::pcaReport(const CalcRequest &request, const alglib::real_1d_array &variances,
                        double total, const NumberFormat &format)
{
    resultLines.append(QStringLiteral("\tvariance\t% explained\tcumulative %"));
    double cumulative = 0.0;
    for (alglib::ae_int_t j = 0; j < variances.length(); ++j) {
        const double share = variances[j] * 100.0 / total;
        cumulative += share;
        if (j < request.outputCount)
            resultLines.append(QStringLiteral("PCA %1\t").arg(j + 1)
                               + joinNumbers({variances[j], share, cumulative},
                                             QStringLiteral("\t"), &format));
    }
}
