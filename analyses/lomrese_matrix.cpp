// The similarity matrix: one pair statistic for every ordered pair of chosen header rows.
#include "lomrese.h"

#include "calcrequest.h"
#include "lombuf.h"
#include "lommatrix.h"
#include "lomsel.h"
#include "missingvalues.h"
#include "pairstats.h"
#include "parallelwork.h"
#include "textfunctions.h"

#include <cmath>
#include <vector>

QList<double> headerRowValues(const LomBuf &doc, int row, int transform)
{
    QList<double> values;
    const int columns = doc.columnCount();
    values.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        bool ok = false;
        double v = doc.getCellText({KopfDataArea, row, c}).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            values.append(MissingValue);
            continue;
        }
        if (transform == 3)
            v = v < 0 ? MissingValue : std::sqrt(v);
        else if (transform == 7)
            v = v <= 0 ? MissingValue : std::log10(v);
        values.append(v);
    }
    return values;
}

void LomRese::similarityMatrix(const SimilarityRequest &request, LomBuf *target, lomMatrix &matrix, int threads)
{
    const LomSel *chosen = target->getRoleMarks(RoleVars);
    QList<int> rows;
    QStringList labels;
    for (int r = 0; r < target->kopfRowCount(); ++r) {
        if (chosen && chosen->isMarked(r)) {
            rows.append(r);
            labels.append(target->getCellText({KopfHeadArea, r, 1}));
        }
    }
    const int n = int(rows.size());
    matrix.fill(n, n, MissingValue);
    matrix.rowNames = labels;
    matrix.colNames = labels;
    const int method = request.releveTransform.method;
    // Each row is read once; the pairs work on copies of the vectors, one matrix row per
    // item on the worker threads, and the matrix is filled from their values afterwards.
    QList<QList<double>> vectors;
    for (int row : rows)
        vectors.append(headerRowValues(*target, row, method));
    std::vector<double> values(size_t(n) * size_t(n));
    runInParallel(
        n, threads,
        [&](int r, int) {
            for (int c = 0; c < n; ++c) {
                // Listwise deletion per pair: a column missing in either row is left out of this pair only.
                const QList<QList<double>> kept = dropMissingRows({vectors.at(r), vectors.at(c)});
                QList<double> x = kept.value(0);
                QList<double> y = kept.value(1);
                values[size_t(r) * size_t(n) + size_t(c)] = pairStatistic(request.statisticKind, x, y);
            }
        },
        [](int) { return true; });
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            matrix.setValue(values[size_t(r) * size_t(n) + size_t(c)], r, c);
}
