// The determination without ranks: every index value of every relevé, one row per reference relevé.
#include "lomrese.h"

#include "comparisonrows.h"
#include "similaritysums.h"

#include "freedmemory.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "memoryshortage.h"
#include "parallelwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

// Refuses at once, before any room is taken, a result that cannot fit in the memory left:
// each chosen index keeps a row of every relevé's value per reference relevé.
void refuseValueRowsBeyondMemory(std::size_t indices, int references, int releves)
{
    const double bytes = double(indices) * double(references) * double(releves) * double(sizeof(double));
    refuseBeyondMemoryLeft(bytes < 9e18 ? qint64(bytes) : std::numeric_limits<qint64>::max());
}

// Heap room of at least `bytes` whose pages the worker threads have touched, for blocks that
// the calling thread takes from its heap afterwards. The room is taken in blocks that the heap
// keeps in itself (below HeapBlockLimit), each block's pages are touched by one worker, and all
// blocks but the last are freed again as one free stretch; the last stays taken until the room
// goes, so that the stretch does not border the heap's end, whence the heap would hand it back
// to the system. Only a matter of speed: whatever the heap does with the blocks, the blocks
// taken afterwards are the same. `poll` is asked as runInParallel asks it; when it answers
// false, the blocks not yet touched stay so.
class TouchedHeapRoom {
public:
    TouchedHeapRoom(std::size_t bytes, int threads, const std::function<bool(int done)> &poll)
    {
        constexpr std::size_t Block = HeapBlockLimit - (std::size_t(1) << 20);
        constexpr std::size_t Page = 4096;
        const std::size_t count = bytes / Block + 2;
        if (bytes < Block || workerThreads(int(count), threads) < 2)
            return;
        blocks.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            void *block = std::malloc(Block);
            if (!block)
                break;
            blocks.push_back(block);
        }
        if (blocks.empty())
            return;
        cancelled = !runInParallel(
            int(blocks.size()), threads,
            [this](int i, int) {
                volatile char *bytesOf = static_cast<char *>(blocks[size_t(i)]);
                for (std::size_t at = 0; at < Block; at += Page)
                    bytesOf[at] = 0;
            },
            poll);
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
            std::free(blocks[i]);
        if (!blocks.empty())
            blocks.erase(blocks.begin(), blocks.end() - 1);
    }
    ~TouchedHeapRoom()
    {
        for (void *block : blocks)
            std::free(block);
    }
    TouchedHeapRoom(const TouchedHeapRoom &) = delete;
    TouchedHeapRoom &operator=(const TouchedHeapRoom &) = delete;
    // Whether poll answered false.
    bool wasCancelled() const { return cancelled; }

private:
    std::vector<void *> blocks;
    bool cancelled = false;
};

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
                                 std::vector<double> *storage, NumberRun *runs, char *aboveFlags) const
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
        std::vector<double> row = std::move(storage[b]);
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

void LomRese::prepareAllValues(const SimilarityRequest &request, int threads, AllValuesPlan &all) const
{
    all.releveIndex = &releveIndex;
    all.referenceColumns = transposedIndex(*all.plan.index, int(referenceCounts.size()), threads);
    // Each relevé's totals, its entries added by species id as releveTotals adds them.
    all.totals.assign(size_t(releveCount), ReleveTotals());
    for (int id = 0; id + 1 < int(releveIndex.start.size()); ++id)
        for (const Posting &post : postingsOf(releveIndex, id))
            addToTotals(all.totals[size_t(post.column)], post.value, request.indexBits, all.plan.t2);
}

bool LomRese::reserveAllValueRows(std::vector<std::vector<double>> &storage, int n, int threads,
                                  const LomProgress &progress)
{
    // The rows' room is taken here, before the threads start, and filled by them: the heap of
    // the calling thread is the one that the program backs with large pages (one page fault
    // per 2 MB instead of per 4 kB), while each worker thread's heap is not, and n^2 values
    // touched for the first time can cost more than computing them. The worker threads touch
    // that heap's room first, so that its page faults too are spread over them.
    const TouchedHeapRoom touched(storage.size() * (size_t(n) * sizeof(double) + 64), threads,
                                  [&progress](int) { return !progress.wasCancelled(); });
    if (touched.wasCancelled())
        return false;
    for (std::vector<double> &room : storage)
        room.reserve(size_t(n));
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
    prepareAllValues(request, threads, all);
    const size_t indices = size_t(bits.size());
    std::vector<NumberRun> runs(indices * size_t(p));
    constexpr int Step = 100;
    LomProgress progress(QStringLiteral("Bestimmen ..."), p, Step, parent);
    std::vector<std::vector<double>> storage(indices * size_t(p));
    if (!reserveAllValueRows(storage, n, threads, progress))
        return false;
    std::vector<char> above(indices * size_t(p), 0);
    PerWorker<SharedSums> scratch(p, threads);
    const bool done = runInParallel(
        p, threads,
        [&](int position, int worker) {
            const size_t at = size_t(position) * indices;
            referenceRowValues(order[size_t(position)], all, scratch.of(worker), request.minIndex, request.minIndex,
                               storage.data() + at, runs.data() + at, above.data() + at);
        },
        [&progress](int finished) { return progress.advanceTo(finished); });
    if (!done)
        return false;
    progress.closeProgress();
    placeAllValueRows(bits, order, labels, runs, above);
    return true;
}
