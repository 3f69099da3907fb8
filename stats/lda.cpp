// Fisher's linear discriminant analysis of relevés grouped by the labels of the treatment rows.
#include "lommath.h"

#include <algorithm>

#include <libalglib/dataanalysis.h>

#include "calcrequest.h"
#include "interaction.h"
#include "lommatrixcases.h"
#include "memoryshortage.h"
#include "textfunctions.h"

bool lomMath::discriminantAnalysis(const lomMatrix &input, const CalcRequest &request, QString &message)
{
    QList<double> numbers;
    const QStringList labels =
        groupLabels(8, (request.optionBits & OptionIgnoreCase) != 0, &numbers);
    if (labels.size() < 2) {
        message = QStringLiteral("Weniger als 2 Klassen.\nIch kann keine Diskriminanzanalyse rechnen.");
        return false;
    }
    BusyCursor busy;

    // The input is read completely before matrix4 is written, so it may be matrix4 itself.
    const QList<int> columnTags = input.colTags;
    const QBitArray mask = input.missingColumns();
    lomMatrix complete;
    dropColumns(mask, input, complete);
    lomMatrix work;
    standardizedRows(complete, work, (request.optionBits & OptionStandardize) != 0);
    // A relevé beyond the treatment rows has no label.
    numbers.resize(input.colCount(), -1.0);
    work.appendRow(dropMarkedValues(mask, numbers), -1, QString());

    const int variables = complete.rowCount();
    const int cases = complete.colCount();
    alglib::real_2d_array x;
    alglib::real_2d_array w;
    alglib::ae_int_t info = 0;
    if (!matrixToArray(work, x, true)) {
        message = QStringLiteral("LDA failed: out of memory");
        return false;
    }
    try {
        alglib::fisherldan(x, cases, variables, labels.size(), info, w);
    } catch (const alglib::ap_error &error) {
        message = QStringLiteral("LDA failed: ") + QString::fromStdString(error.msg);
        return false;
    }
    if (info < 0) {
        message = QStringLiteral("LDA failed: ") + QString::number(info);
        return false;
    }

    // The library returns one basis vector per variable, however many classes there are:
    // never more axes than variables, classes - 1 and the number asked for.
    const int axes = std::min({request.outputCount, int(labels.size()) - 1, variables,
                               int(w.cols())});
    lomMatrix scores;
    for (int axis = 0; axis < axes; ++axis) {
        QList<double> row = filledListOrThrow<QList<double>>(cases, 0.0);
        for (int t = 0; t < cases; ++t) {
            double sum = 0.0;
            for (int v = 0; v < variables; ++v)
                sum += w[v][axis] * x[t][v];
            row[t] = sum;
        }
        scores.appendRow(row, -1, QString());
    }
    expandColumns(mask, scores, matrix4, MissingValue);
    if (matrix4.rowCount() > 0)
        matrix4.colTags = columnTags;
    labelResults(request);
    return true;
}
