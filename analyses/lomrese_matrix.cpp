// The similarity matrix: one pair statistic for every ordered pair of chosen header rows.
#include "lomrese.h"

#include "calcrequest.h"
#include "covertransform.h"
#include "lombuf.h"
#include "lommatrix.h"
#include "lomsel.h"
#include "missingvalues.h"
#include "pairstats.h"
#include "parallelwork.h"
#include "workfeedback.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

QList<double> headerRowValues(const LomBuf &doc, int row, int transform, int *untransformable)
{
    int refused = 0;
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
        const bool refusedHere = (transform == CoverSquareRoot && v < 0) || (transform == CoverLog10 && v <= 0);
        if (refusedHere) {
            ++refused;
            v = MissingValue;
        } else if (transform == CoverSquareRoot) {
            v = std::sqrt(v);
        } else if (transform == CoverLog10) {
            v = std::log10(v);
        }
        values.append(v);
    }
    if (untransformable)
        *untransformable += refused;
    return values;
}

namespace {

// The lists of one pair with the columns missing in either row left out; kept by each worker
// thread, so that the pairs reuse their room.
struct PairLists {
    QList<double> x;
    QList<double> y;
    void keepBoth(const QList<double> &first, const QList<double> &second)
    {
        x.clear();
        y.clear();
        const qsizetype n = std::min(first.size(), second.size());
        for (qsizetype i = 0; i < n; ++i) {
            if (isMissing(first.at(i)) || isMissing(second.at(i)))
                continue;
            x.append(first.at(i));
            y.append(second.at(i));
        }
    }
};

}   // namespace

bool LomRese::similarityMatrix(const SimilarityRequest &request, LomBuf *target, lomMatrix &matrix, int threads,
                               QWidget *parent, int *untransformable)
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
    constexpr int Thousandths = 1000;
    WorkFeedback feedback(QStringLiteral("Ähnlichkeiten berechnen ..."), Thousandths, 1, parent, threads);
    // Each row is read once. Every statistic is symmetric in its two rows, so each pair is
    // computed once, row r with the rows from r on as one item on the worker threads, and
    // the matrix is filled from their values afterwards, both triangles.
    QList<QList<double>> vectors;
    int refused = 0;
    for (int row : rows) {
        if (feedback.isCanceled())
            return false;
        vectors.append(headerRowValues(*target, row, method, &refused));
    }
    if (untransformable)
        *untransformable = refused;
    const double allPairs = std::max(1.0, double(n) * double(n + 1) / 2);
    std::vector<double> values(size_t(n) * size_t(n));
    std::atomic<qint64> pairsDone{0};
    PerWorker<PairLists> lists(n, feedback.threads());
    const bool done = feedback.run(
        n,
        [&](int r, int worker) {
            PairLists &pair = lists.of(worker);
            for (int c = r; c < n; ++c) {
                // Listwise deletion per pair: a column missing in either row is left out of this pair only.
                pair.keepBoth(vectors.at(r), vectors.at(c));
                values[size_t(r) * size_t(n) + size_t(c)] = pairStatistic(request.statisticKind, pair.x, pair.y);
            }
            pairsDone.fetch_add(n - r, std::memory_order_relaxed);
        },
        [&](int) { return int(double(pairsDone.load(std::memory_order_relaxed)) * Thousandths / allPairs); });
    if (!done)
        return false;
    for (int r = 0; r < n; ++r)
        for (int c = r; c < n; ++c) {
            const double value = values[size_t(r) * size_t(n) + size_t(c)];
            matrix.setValue(value, r, c);
            matrix.setValue(value, c, r);
        }
    // A Cancel pressed while the matrix was filled is taken before the window goes.
    if (feedback.isCanceled())
        return false;
    feedback.close();
    return true;
}
