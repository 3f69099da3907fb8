// Fisher's linear discriminant analysis of relevés grouped by the labels of the treatment rows.
#include "lommath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <libalglib/dataanalysis.h>

#include "calcrequest.h"
#include "interaction.h"
#include "leastsquares.h"
#include "liststats.h"
#include "lommatrixcases.h"
#include "memoryshortage.h"
#include "textfunctions.h"

namespace {

// The rows whose values are constant within every group of relevés (the groups numbered
// 0 .. groupCount - 1 by `groups`, one per relevé, -1 for none): what is left of such a row once each group's mean is taken out
// is shorter than AliasTolerance of the row's own length, as in the least squares. The
// within-group scatter is then singular, and MASS::lda refuses such a variable.
QStringList constantWithinGroups(const lomMatrix &rows, const QList<double> &groups, int groupCount)
{
    QStringList constant;
    for (int v = 0; v < rows.rowCount(); ++v) {
        const QList<double> &x = rows.rows.at(v);
        // Values divided by the largest, so that no square under- or overflows.
        double largest = 0.0;
        for (double value : x)
            largest = std::max(largest, std::fabs(value));
        double within = 0.0;
        double whole = 0.0;
        if (largest > 0.0) {
            // The groups are numbered 0 .. k - 1; a relevé without a label (-1) is a group too.
            std::vector<std::pair<double, int>> sums(size_t(groupCount) + 1, {0.0, 0});
            const auto slot = [&groups](int t) { return size_t(int(groups.value(t, -1.0)) + 1); };
            for (int t = 0; t < x.size(); ++t) {
                std::pair<double, int> &sum = sums[slot(t)];
                sum.first += x.at(t) / largest;
                ++sum.second;
            }
            for (int t = 0; t < x.size(); ++t) {
                const std::pair<double, int> &sum = sums[slot(t)];
                const double scaled = x.at(t) / largest;
                const double rest = scaled - sum.first / sum.second;
                within += rest * rest;
                whole += scaled * scaled;
            }
        }
        if (!(std::sqrt(within) >= AliasTolerance * std::sqrt(whole)) || whole == 0.0)
            constant.append(rows.rowName(v));
    }
    return constant;
}

QString constantWithinGroupsText(const QStringList &rows)
{
    const QString named = QStringLiteral("„") + rows.join(QStringLiteral("“, „")) + QStringLiteral("“");
    return (rows.size() == 1 ? QStringLiteral("Die Zeile %1 ist in jeder Gruppe konstant.\n")
                             : QStringLiteral("Die Zeilen %1 sind in jeder Gruppe konstant.\n"))
               .arg(named)
           + QStringLiteral("Ich kann keine Diskriminanzanalyse rechnen.");
}

// Appends to scores the relevés' scores on the first `axes` axes of the library's basis w, found on the rows of
// `complete` centred and divided by their spreads (x, one relevé per line). Unless the rows
// are to be standardised, each axis is turned back into the rows' own units and of length 1
// there; a score is the same either way up to the axis' scale.
void axisScores(const alglib::real_2d_array &x, const alglib::real_2d_array &w, const lomMatrix &complete,
                int axes, bool standardize, lomMatrix &scores)
{
    const int variables = complete.rowCount();
    const int cases = complete.colCount();
    // A weight on a standardised row is the weight on the row as it is times its spread.
    // (standardizeList divides every row that reaches here: a row whose spread is rounding
    // is constant within the groups too.)
    std::vector<double> spreads(size_t(variables), 1.0);
    for (int v = 0; v < variables && !standardize; ++v) {
        const double spread = std::sqrt(listVariance(complete.rows.at(v)));
        if (spread > 0.0)
            spreads[size_t(v)] = spread;
    }
    for (int axis = 0; axis < axes; ++axis) {
        // The axis in the units of the rows, of length 1 there as the library gives it.
        double length = 0.0;
        for (int v = 0; v < variables; ++v)
            length = std::hypot(length, w[v][axis] / spreads[size_t(v)]);
        QList<double> row = filledListOrThrow<QList<double>>(cases, 0.0);
        for (int t = 0; t < cases; ++t) {
            double sum = 0.0;
            for (int v = 0; v < variables; ++v)
                sum += w[v][axis] * x[t][v];
            row[t] = length > 0.0 ? sum / length : sum;
        }
        scores.appendRow(row, -1, QString());
    }
}

}   // namespace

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
    // A relevé beyond the treatment rows has no label.
    numbers.resize(input.colCount(), -1.0);
    const QList<double> usedNumbers = dropMarkedValues(mask, numbers);
    const QStringList constant = constantWithinGroups(complete, usedNumbers, int(labels.size()));
    if (!constant.isEmpty()) {
        message = constantWithinGroupsText(constant);
        return false;
    }
    // The library decides by fixed limits of its own: it is handed rows of one size, each
    // centred and divided by its spread, and the axes are turned back into the units of the
    // rows afterwards, so that no row's unit changes the scores.
    const bool standardize = (request.optionBits & OptionStandardize) != 0;
    lomMatrix work;
    standardizedRows(complete, work, true);
    work.appendRow(usedNumbers, -1, QString());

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
    axisScores(x, w, complete, axes, standardize, scores);
    expandColumns(mask, scores, matrix4, MissingValue);
    if (matrix4.rowCount() > 0)
        matrix4.colTags = columnTags;
    labelResults(request);
    return true;
}
