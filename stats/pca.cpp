// Principal component analysis of relevés: standardised rows, axes from the library, scores and variance table.
#include <libalglib/dataanalysis.h>

#include "calcrequest.h"
#include "interaction.h"
#include "lommath.h"
#include "lommatrixcases.h"
#include "messages.h"
#include "numbertext.h"

void lomMath::standardizedRows(const lomMatrix &source, lomMatrix &target, bool scale)
{
    for (int i = 0; i < source.rowCount(); ++i) {
        QList<double> values = source.rows.at(i);
        standardizeList(values, true, scale, 0.0, 0.0);
        target.appendRow(values, -1, QString());
    }
}

void lomMath::principalComponents(const lomMatrix &input, const CalcRequest &request)
{
    BusyCursor busy;
    const QBitArray mask = input.missingColumns();
    lomMatrix complete;
    dropColumns(mask, input, complete);
    lomMatrix work;
    standardizedRows(complete, work, request.optionBits & OptionStandardize);

    // An analysis without variables or without complete relevés fails like any other
    // refusal of the library.
    alglib::real_2d_array x;
    alglib::real_1d_array variances;
    alglib::real_2d_array axes;
    alglib::ae_int_t info = -1;
    if (work.rowCount() > 0 && work.colCount() > 0 && matrixToArray(work, x, true)) {
        try {
            alglib::pcabuildbasis(x, x.rows(), x.cols(), info, variances, axes);
        } catch (const alglib::ap_error &) {
            info = -1;
        }
    }
    alglib::real_2d_array scores;
    if (info < 0 || !multiplyArrays(x, axes, scores)) {
        showMessage(QStringLiteral("PCA failed"), QString());
        return;
    }
    arrayToMatrix(scores, work, true, request.outputCount, -1);
    expandColumns(mask, work, matrix4, MissingValue);
    labelResults(request);
    matrix4.colTags = input.colTags;
    if (request.optionBits & OptionReport)
        pcaReport(request, variances, request.numberFormat);
}

void lomMath::pcaReport(const CalcRequest &request, const alglib::real_1d_array &variances,
                        const NumberFormat &format)
{
    resultLines.append(QStringLiteral("\tvariance\t% explained\tcumulative %"));
    double total = 0.0;
    for (alglib::ae_int_t j = 0; j < variances.length(); ++j)
        total += variances[j];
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
