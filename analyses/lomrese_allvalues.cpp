// The determination without ranks: every index value of every relevé, one row per reference relevé.
#include "lomrese.h"

#include "comparisonrows.h"
#include "similaritysums.h"

#include "bigblock.h"
#include "lombuf.h"
#include "memoryshortage.h"
#include "parallelwork.h"
#include "workfeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Refuses at once, before any room is taken, a result that cannot fit in the memory left:
// each chosen index keeps a row of every relevé's value per reference relevé.
void refuseValueRowsBeyondMemory(std::size_t indices, int references, int releves)
{
    const double bytes = double(indices) * double(references) * double(releves) * double(sizeof(double));
    refuseBeyondMemoryLeft(bytes < 9e18 ? qint64(bytes) : std::numeric_limits<qint64>::max());
}

// A reference relevé's entry (value b) against the relevés' entries of its species. Each
// pair's sums add the shared species in ascending species id, as when the relevé is
// compared with every reference relevé, so that the values are the same to the last bit.
template <unsigned Need>
struct ReferenceEntryKernel {
    template <typename Postings>
    static void add(const SumTargets &t, const Postings &releves, double b, int t2, int t4, const PointParams &typo,
                    const PointParams &user)
    {
        const int c = pointClassOf(b);
        for (const auto &post : releves) {
            const double a = post.value;
            double ga = 0, ka = 0, typoPoints = 0, userPoints = 0;
            if constexpr ((Need & SumShared) != 0)
                ga = LomRese::transformValue(t2, a);
            if constexpr ((Need & SumDiagnostic) != 0)
                ka = diagnosticWeight(t4, a);
            if constexpr ((Need & SumPoints) != 0) {
                typoPoints = std::round(LomRese::classPoints(typo, a, c + 1.0));
                userPoints = LomRese::classPoints(user, a, c + 1.0);
            }
            addSharedSpecies<Need>(t, post.column, a, b, ga, ka, typoPoints, userPoints);
        }
    }
};

}   // namespace

void LomRese::referenceRowsInOrder(PostingRange first, int bit, const IndexPlan &plan,
                                   const SimilarityRequest &request, std::vector<int> &order, QStringList &labels)
{
    // The reference relevés in the order of the first relevé's ranking by the first index,
    // each labelled with its values in the chosen reference rows.
    const int m = int(referenceCounts.size());
    Scratch scratch;
    indexValues(first, plan, bit, scratch);
    QList<SimilarityResult> firstRanking;
    rankColumns(scratch.values.data(), m, bit, 0, 0, firstRanking, nullptr, tieGenerator);
    QBitArray shownRows = request.referenceRows;
    if (shownRows.isEmpty())
        shownRows.resize(1);
    shownRows.setBit(0);
    const QList<int> shown = setBitPositions(shownRows);
    labels.clear();
    for (int y = 0; y < m; ++y)
        labels << referenceLabel(request, shown, y);

    // The rows in the order they are written: the reference column of each.
    order.clear();
    order.reserve(size_t(firstRanking.size()));
    for (const SimilarityResult &ranked : firstRanking)
        order.push_back(ranked.referenceColumn);
}

void LomRese::referenceRowValues(int column, const AllValuesPlan &all, SharedSums &s, double least, double above,
                                 BigArray<double> *storage, NumberRun *runs, char *aboveFlags) const
{
    const IndexPlan &plan = all.plan;
    const int n = int(all.totals.size());
    const unsigned need = sumsRead(plan.indexBits);
    s.prepare(need, size_t(n));
    const SumTargets targets = s.targets();
    for (const Posting &entry : postingsOf(all.referenceColumns, column)) {
        const int id = entry.column;
        if (size_t(id) + 1 >= all.releveIndex->start.size())
            continue;
        addSums<ReferenceEntryKernel>(need, targets, postingsOf(*all.releveIndex, id), entry.value, plan.t2, plan.t4,
                                      plan.typo, plan.user);
    }
    // The relevés along the row, one reference relevé throughout.
    struct RelevesAlongRow {
        const ReleveTotals *totals;
        int count;
        double sumF, squaresF, points;
        int nR(int i) const { return totals[i].count; }
        int nRef(int) const { return count; }
        double sr(int i) const { return totals[i].sr; }
        double sf(int) const { return sumF; }
        double qr(int i) const { return totals[i].qr; }
        double qf(int) const { return squaresF; }
        double ownPoints(int) const { return points; }
    };
    const RelevesAlongRow pair{all.totals.data(), referenceCounts[column], plan.refSums->sf[column],
                               plan.refSums->qf[column], plan.refSums->points[column]};
    const QVector<int> bits = chosenIndices(plan.indexBits);
    for (int b = 0; b < bits.size(); ++b) {
        // The row is first touched here, by the thread that computes it.
        BigArray<double> row = std::move(storage[b]);
        row.resize(static_cast<size_t>(n));
        double *out = row.data();
        fillIndexRow(bits.at(b), targets, pair, plan.user.normalise, [out, n](const auto &value) {
            for (int i = 0; i < n; ++i)
                out[i] = value(i);
        });
        aboveFlags[b] = std::any_of(row.cbegin(), row.cend(), [above](double v) { return v > above; }) ? 1 : 0;
        runs[b] = NumberRun(std::move(row), least);
    }
    s.clear();
}

LomRese::ReleveEntries LomRese::firstReleveEntries() const
{
    ReleveEntries first;
    for (int id = 0; id + 1 < int(releveIndex.start.size()); ++id) {
        const PostingRange range = postingsOf(releveIndex, id);
        if (range.size() > 0 && range.first->column == 0)
            first.emplace_back(id, range.first->value);
    }
    return first;
}

bool LomRese::prepareAllValues(const SimilarityRequest &request, WorkFeedback &feedback, AllValuesPlan &all) const
{
    all.releveIndex = &releveIndex;
    if (!transposedIndex(*all.plan.index, int(referenceCounts.size()), feedback, all.referenceColumns))
        return false;
    // Each relevé's totals, its entries added by species id as releveTotals adds them.
    all.totals.assign(size_t(releveCount), ReleveTotals());
    for (int id = 0; id + 1 < int(releveIndex.start.size()); ++id)
        for (const Posting &post : postingsOf(releveIndex, id))
            addToTotals(all.totals[size_t(post.column)], post.value, request.indexBits, all.plan.t2);
    return true;
}

bool LomRese::reserveAllValueRows(std::vector<BigArray<double>> &storage, int n, WorkFeedback &feedback)
{
    // The rows are big blocks of their own: the worker thread that computes a row touches its
    // pages first, so that their page faults are spread over the threads, and a row the table
    // drops later gives its pages back whole.
    for (size_t row = 0; row < storage.size(); ++row) {
        if (row % 1024 == 0 && feedback.isCanceled())
            return false;
        BigArray<double> &room = storage[row];
        room.reserve(size_t(n));
    }
    return true;
}

void LomRese::placeAllValueRows(const QVector<int> &bits, const std::vector<int> &order, const QStringList &labels,
                                std::vector<NumberRun> &runs, const std::vector<char> &above)
{
    // For each index a "C" row, its name and the rows of the reference relevés that hold a
    // value above minIndex.
    const size_t indices = size_t(bits.size());
    const int p = int(order.size());
    for (size_t b = 0; b < indices; ++b) {
        int row = table->kopfRowCount();
        insertLabelledRow(table, row, QStringLiteral("C"), QString());
        insertLabelledRow(table, row, QStringLiteral("T"), indexName(bits.at(int(b))));
        for (int k = 0; k < p; ++k) {
            const size_t at = size_t(k) * indices + b;
            if (!above[at]) {
                runs[at] = NumberRun();
                continue;
            }
            insertLabelledRow(table, row, QStringLiteral("F"), labels.at(order[size_t(k)]));
            table->appendCellNumbers(KopfDataArea, row - 1, 0, std::move(runs[at]));
        }
    }
}

bool LomRese::writeAllValues(SimilarityRequest &request, QWidget *parent, int threads)
{
    const int n = releveIndex.start.empty() ? 0 : releveCount;
    const int m = int(referenceCounts.size());
    const QVector<int> bits = chosenIndices(request.indexBits);
    request.resultsPerReleve = m > 0 ? int(bits.size()) * m : 0;
    if (n == 0 || m == 0 || bits.isEmpty())
        return true;
    refuseValueRowsBeyondMemory(size_t(bits.size()), m, n);
    AllValuesPlan all;
    all.plan = planIndices(request.indexBits, request.typoPoints, request.userPoints);
    std::vector<int> order;
    QStringList labels;
    referenceRowsInOrder(rangeOf(firstReleveEntries()), bits.first(), all.plan, request, order, labels);
    const int p = int(order.size());

    // Each reference relevé's row is computed whole, against every relevé at once, from the
    // relevés' entries filed by species; the threads keep the rows apart from the table until
    // all are done, and the table then takes them over without copying them.
    constexpr int Step = 100;
    WorkFeedback feedback(QStringLiteral("Bestimmen ..."), p, Step, parent, threads);
    if (!prepareAllValues(request, feedback, all))
        return false;
    const size_t indices = size_t(bits.size());
    std::vector<NumberRun> runs(indices * size_t(p));
    std::vector<BigArray<double>> storage(indices * size_t(p));
    if (!reserveAllValueRows(storage, n, feedback))
        return false;
    std::vector<char> above(indices * size_t(p), 0);
    PerWorker<SharedSums> scratch(p, feedback.threads());
    const bool done = feedback.run(
        p,
        [&](int position, int worker) {
            const size_t at = size_t(position) * indices;
            referenceRowValues(order[size_t(position)], all, scratch.of(worker), request.minIndex, request.minIndex,
                               storage.data() + at, runs.data() + at, above.data() + at);
        },
        [](int finished) { return finished; });
    // A Cancel pressed after the last rows were computed is taken before the window goes and
    // the table is written.
    if (!done || feedback.isCanceled())
        return false;
    feedback.close();
    placeAllValueRows(bits, order, labels, runs, above);
    return true;
}
