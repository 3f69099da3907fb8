// Principal component analysis of relevés: standardised rows, axes from the library, scores and variance table.
#include <algorithm>
#include <cmath>
#include <limits>

#include <libalglib/dataanalysis.h>
#include <libalglib/linalg.h>

#include "calcrequest.h"
#include "interaction.h"
#include "liststats.h"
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

// The eigenvalues of the covariance matrix are exact only to some (n + p) units of rounding
// of the first, as the matrix holds the squares of the data: an axis whose variance lies
// below this share of the first may be real yet solved poorly, or be no axis at all.
constexpr double LeastResolvedShare = 1e-6;

// The size of the data as the rounding of their centred values sees it: the root of the sum
// of squares of the values before centring, each row (variable) in the unit it was scaled
// to. Centring 1000 + u leaves rounding of 1000, not of u.
double uncentredSize(const lomMatrix &complete, const lomMatrix &work)
{
    double sum = 0.0;
    for (int i = 0; i < complete.rowCount(); ++i) {
        const QList<double> &values = complete.rows.at(i);
        const QList<double> &scaled = work.rows.at(i);
        double squares = 0.0;
        double centred = 0.0;
        double standardised = 0.0;
        const double mean = listMean(values);
        for (qsizetype j = 0; j < values.size(); ++j) {
            squares += values.at(j) * values.at(j);
            centred += (values.at(j) - mean) * (values.at(j) - mean);
            standardised += scaled.at(j) * scaled.at(j);
        }
        // The row's scale factor squared: standardised / centred (1 for a row kept as it was).
        sum += centred > 0.0 && standardised > 0.0 ? squares * (standardised / centred) : squares;
    }
    return std::sqrt(sum);
}

// The leading axes from the singular value decomposition of the centred data x, as `prcomp`
// finds them: variances s² / (n - 1) and directions taken from the data, not from their
// squares, so that a real axis of small variance keeps its digits. The count of axes stays
// that of `variances`. An axis beyond the numerical rank, its singular value at most max(n, p)
// units of rounding of the data's size (as R's rank decisions measure them), is rounding only:
// it gets variance 0 and a direction of 0. False when the library fails.
bool axesFromData(const alglib::real_2d_array &x, double size, alglib::real_1d_array &variances,
                  alglib::real_2d_array &axes)
{
    const alglib::ae_int_t n = x.rows();
    const alglib::ae_int_t p = x.cols();
    const alglib::ae_int_t k = variances.length();
    alglib::real_1d_array singular;
    alglib::real_2d_array u;
    alglib::real_2d_array vt;
    if (!alglib::rmatrixsvd(x, n, p, 0, 1, 2, singular, u, vt))
        return false;
    const double tolerance =
        double(std::max(n, p)) * std::numeric_limits<double>::epsilon() * size;
    alglib::ae_int_t rank = 0;
    while (rank < singular.length() && singular[rank] > tolerance)
        ++rank;
    axes.setlength(p, k);
    for (alglib::ae_int_t j = 0; j < k; ++j) {
        const bool real = j < rank;
        variances[j] = real ? singular[j] * singular[j] / double(n - 1) : 0.0;
        for (alglib::ae_int_t i = 0; i < p; ++i)
            axes[i][j] = real ? vt[j][i] : 0.0;
    }
    return true;
}

// Where an axis asked for lies below the share the eigenvalues resolve, the axes are taken
// from the data themselves, and those beyond the data's rank get a variance and scores of 0
// (their directions and scores, some 1e-16, are rounding only). Real axes keep the variance
// and scores `prcomp` gives, however small.
bool resolveSmallAxes(const alglib::real_2d_array &x, double size,
                      alglib::real_1d_array &variances, alglib::real_2d_array &axes)
{
    const alglib::ae_int_t k = variances.length();
    if (k == 0 || variances[k - 1] > LeastResolvedShare * variances[0])
        return true;
    return axesFromData(x, size, variances, axes);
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
            solved = leadingAxes(x, request.outputCount, variances, axes, totalVariance)
                     && resolveSmallAxes(x, uncentredSize(complete, work), variances, axes);
        } catch (const alglib::ap_error &) {
            solved = false;
        }
    }
    alglib::real_2d_array scores;
    if (!solved || !multiplyArrays(x, axes, scores)) {
        message = QStringLiteral("PCA failed");
        return false;
    }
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
