// Beta diversity: gamma, alpha and pairwise differences of relevé groups from sparse row lists, and its command.
#include "betadiversity.h"
#include "checkedlists.h"

#include "analysisresultwindow.h"
#include "categories.h"
#include "coverreading.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "missingvalues.h"
#include "numbertext.h"
#include "parallelwork.h"
#include "pooledvalues.h"
#include "textfiles.h"
#include "workfeedback.h"

#include <QMap>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

double meanOf(double sum, qint64 count)
{
    return count > 0 ? sum / double(count) : MissingValue;
}

// Sums over the pairs of one group.
struct PairSums {
    double different = 0;
    double share = 0;
    double sorensen = 0;
    qint64 pairs = 0;
};

// Positions: the groups' columns one after the other, so that each group's columns form
// one range [start, end).
struct GroupPositions {
    QVector<int> positionOf;   // by column; -1 outside every group
    QVector<int> groupOf;      // by position
    QVector<int> start;
    QVector<int> end;
};

GroupPositions placeGroups(const QList<QVector<int>> &groups, int columns)
{
    GroupPositions at;
    at.positionOf = filledListOrThrow<QVector<int>>(columns, -1);
    for (int g = 0; g < groups.size(); ++g) {
        at.start.append(int(at.groupOf.size()));
        for (int c : groups.at(g)) {
            if (c < 0 || c >= columns || at.positionOf.at(c) >= 0)
                continue;
            at.positionOf[c] = int(at.groupOf.size());
            at.groupOf.append(g);
        }
        at.end.append(int(at.groupOf.size()));
    }
    return at;
}

// The merged table's columns: the columns of equal keys (their values in the criterion's
// header rows, joined by TAB) become one position, in the place of the first of them.
struct MergedColumns {
    GroupPositions at;          // every position in one group; positionOf: each column's position
    std::vector<char> merges;   // by position: more than one column merged there
};

MergedColumns mergeByKeys(const LomBuf &doc, const QString &criterion)
{
    const int columns = doc.columnCount();
    QList<int> keyRows;
    for (int r = 0; r < doc.kopfRowCount() && r < criterion.size(); ++r)
        if (criterion.at(r) != QLatin1Char('0'))
            keyRows.append(r);
    // Each column's first column of equal key; without a key row nothing is merged.
    std::vector<int> first(static_cast<size_t>(columns));
    std::iota(first.begin(), first.end(), 0);
    if (!keyRows.isEmpty()) {
        QStringList keys = filledListOrThrow<QStringList>(columns);
        for (int c = 0; c < columns; ++c) {
            QString &key = keys[c];
            for (int k = 0; k < keyRows.size(); ++k) {
                if (k > 0)
                    key += QLatin1Char('\t');
                key += doc.getCellText({KopfDataArea, keyRows.at(k), c});
            }
        }
        std::vector<int> order(first);
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a) < keys.at(b); });
        for (size_t k = 1; k < order.size(); ++k)
            if (keys.at(order[k]) == keys.at(order[k - 1]))
                first[size_t(order[k])] = first[size_t(order[k - 1])];
    }
    MergedColumns merged;
    merged.at.positionOf = filledListOrThrow<QVector<int>>(columns, -1);
    for (int c = 0; c < columns; ++c) {
        const int f = first[size_t(c)];
        if (f == c) {
            merged.at.positionOf[c] = int(merged.at.groupOf.size());
            merged.at.groupOf.append(0);
            merged.merges.push_back(0);
        } else {
            const int p = merged.at.positionOf.at(f);
            merged.at.positionOf[c] = p;
            merged.merges[size_t(p)] = 1;
        }
    }
    merged.at.start.append(0);
    merged.at.end.append(int(merged.at.groupOf.size()));
    return merged;
}

// The species of the groups: gamma and alpha counts, and each row's filled positions.
struct SpeciesLists {
    std::vector<int> gamma;
    std::vector<int> alpha;
    std::vector<int> filled;                      // species rows filled at a position
    std::vector<std::vector<int>> rowPositions;   // per row with filled cells, ascending
    std::vector<std::vector<int>> positionRows;   // per position: indexes into rowPositions
};

// The cover in percent of a code as the merge of columns reads it ("NA" is no cover).
struct PercentOfCode {
    int kind = CoverCodeKind::BrBl;
    double operator()(const QString &code) const { return coverCodeToPercent(code, kind, false); }
};

// What one thread counts of the species rows it reads: gamma and alpha per group, and the
// entries that are no cover, by a reader of its own; for merged positions the largest cover
// met in the present row.
struct RowCounts {
    RowCounts(int groupCount, const SpeciesCoverReader &reader_, int positions, int coverKind)
        : gamma(size_t(groupCount), 0), alpha(size_t(groupCount), 0), gammaRow(size_t(groupCount), -1),
          reader(reader_), percent(PercentOfCode{coverKind}), largest(size_t(positions), 0),
          seen(size_t(positions), 0)
    {
    }
    std::vector<int> gamma;
    std::vector<int> alpha;
    std::vector<int> gammaRow;   // the last row counted in each group's gamma
    SpeciesCoverReader reader;
    PooledValues<double, PercentOfCode> percent;
    std::vector<double> largest;   // by merged position, for the present row
    std::vector<char> seen;        // by merged position: met in the present row
    std::vector<int> met;          // the merged positions met in the present row
};

// Where a row's filled positions come from: the table's cells, or the merged columns.
struct RowSource {
    const LomBuf &doc;
    const GroupPositions &at;
    const MergedColumns *merged = nullptr;
    int coverKind = CoverCodeKind::BrBl;

    // Calls add(position, cover) once for each position of row r that holds a cover entry.
    template <typename Add>
    void visit(int r, RowCounts &own, Add &&add) const
    {
        const int columns = doc.columnCount();
        doc.forEachFilledCellPooled(ArtDataArea, r, [&](int c, std::uint32_t id, const QString &text) {
            const int p = c < columns ? at.positionOf.at(c) : -1;
            if (p < 0 || !holdsCover(text))
                return;
            if (!merged || !merged->merges[size_t(p)]) {
                add(p, own.reader.coverPooled(id, text));
                return;
            }
            // The largest cover of the merged cells; the first one met stands until a larger
            // one comes. An entry that is no cover reads 0 there, and is counted as it is in a
            // column of its own.
            own.reader.coverPooled(id, text);
            const double percent = own.percent(id, text);
            if (!own.seen[size_t(p)]) {
                own.seen[size_t(p)] = 1;
                own.met.push_back(p);
                own.largest[size_t(p)] = percent;
            } else if (percent > own.largest[size_t(p)]) {
                own.largest[size_t(p)] = percent;
            }
        });
        for (int p : own.met) {
            own.seen[size_t(p)] = 0;
            const QString code = percentToCoverCode(own.largest[size_t(p)], coverKind);
            if (holdsCover(code))
                add(p, own.reader.cover(code));
        }
        own.met.clear();
    }
};

// The units of the window when `done` of `all` is done in the stretch from .. to.
int unitsBetween(int from, int to, double done, double all)
{
    return from + int(double(to - from) * (all > 0 ? std::min(1.0, done / all) : 1.0));
}

// Reads the species rows into `s` on the job's threads; false when the user cancelled.
bool readSpecies(const RowSource &source, bool useSpeciesMarks, SpeciesCoverReader &reader,
                 WorkFeedback &feedback, const BetaSpan &span, SpeciesLists &s)
{
    const LomBuf &doc = source.doc;
    const GroupPositions &at = source.at;
    const int groupCount = int(at.start.size());
    const int positions = int(at.groupOf.size());
    const int rows = doc.artRowCount();
    const bool marked = useSpeciesMarks && anySpeciesRowMarked(doc);
    // Which rows count, read here: the threads read nothing but the cells.
    std::vector<char> species(size_t(rows), 0);
    std::vector<char> counted(size_t(rows), 0);
    for (int r = 0; r < rows; ++r) {
        species[size_t(r)] = isSpeciesRow(doc, r) ? 1 : 0;
        counted[size_t(r)] = !marked || doc.isLineMarked(QLatin1Char('a'), r) ? 1 : 0;
    }
    // The rows on the threads: each row's positions, and the counts of each thread.
    std::vector<std::vector<int>> lists(static_cast<size_t>(rows));
    PerWorker<RowCounts> counts(rows, feedback.threads());
    const int mergedPositions = source.merged ? positions : 0;
    const bool read = feedback.run(
        rows,
        [&](int r, int worker) {
            if (!species[size_t(r)])
                return;
            RowCounts &own = counts.of(worker, groupCount, reader, mergedPositions, source.coverKind);
            std::vector<int> &list = lists[size_t(r)];
            source.visit(r, own, [&](int p, double cover) {
                list.push_back(p);
                if (cover <= PresenceThreshold)
                    return;
                const size_t g = size_t(at.groupOf.at(p));
                if (own.gammaRow[g] != r) {
                    own.gammaRow[g] = r;
                    ++own.gamma[g];
                }
                if (counted[size_t(r)])
                    ++own.alpha[g];
            });
            std::sort(list.begin(), list.end());
        },
        [&](int done) { return unitsBetween(span.from, span.read, done, rows); });
    if (!read)
        return false;

    const int invalidBefore = reader.invalid;
    s.gamma.assign(size_t(groupCount), 0);
    s.alpha.assign(size_t(groupCount), 0);
    counts.forEachMade([&](const RowCounts &own) {
        for (size_t g = 0; g < size_t(groupCount); ++g) {
            s.gamma[g] += own.gamma[g];
            s.alpha[g] += own.alpha[g];
        }
        reader.invalid += own.reader.invalid - invalidBefore;
    });
    s.filled.assign(size_t(positions), 0);
    for (const std::vector<int> &list : lists)
        for (int p : list)
            ++s.filled[size_t(p)];
    s.positionRows.resize(size_t(positions));
    for (int p = 0; p < positions; ++p)
        s.positionRows[size_t(p)].reserve(size_t(s.filled[size_t(p)]));
    for (std::vector<int> &list : lists) {
        if (list.empty())
            continue;
        const int index = int(s.rowPositions.size());
        for (int p : list)
            s.positionRows[size_t(p)].push_back(index);
        s.rowPositions.push_back(std::move(list));
    }
    return !feedback.isCanceled();
}

// The pairs of positions within the groups.
qint64 pairCount(const GroupPositions &at)
{
    qint64 pairs = 0;
    for (int g = 0; g < at.start.size(); ++g) {
        const qint64 size = at.end.at(g) - at.start.at(g);
        pairs += size * (size - 1) / 2;
    }
    return pairs;
}

// What one thread counts with: the species each later position shares with the present one
// (all zero between positions) and the positions touched.
struct PairScratch {
    explicit PairScratch(int positions) : shared(size_t(positions), 0) {}
    std::vector<int> shared;
    std::vector<int> touched;
};

// The filled cells and the non-empty positions after each position of its group.
struct LaterTotals {
    QVector<qint64> filled;
    QVector<int> nonEmpty;
};

LaterTotals laterTotals(const GroupPositions &at, const SpeciesLists &s)
{
    LaterTotals later;
    later.filled = filledListOrThrow<QVector<qint64>>(at.groupOf.size(), 0);
    later.nonEmpty = filledListOrThrow<QVector<int>>(at.groupOf.size(), 0);
    for (int g = 0; g < at.start.size(); ++g) {
        qint64 filled = 0;
        int nonEmpty = 0;
        for (int p = at.end.at(g) - 1; p >= at.start.at(g); --p) {
            later.filled[p] = filled;
            later.nonEmpty[p] = nonEmpty;
            filled += s.filled.at(p);
            nonEmpty += s.filled.at(p) > 0 ? 1 : 0;
        }
    }
    return later;
}

// The sums over the pairs of position p with the later positions of its group up to `end`.
PairSums positionPairSums(int p, int end, const SpeciesLists &s, const LaterTotals &later, PairScratch &scratch)
{
    std::vector<int> &shared = scratch.shared;
    std::vector<int> &touched = scratch.touched;
    touched.clear();
    for (int index : s.positionRows[size_t(p)]) {
        const std::vector<int> &list = s.rowPositions[size_t(index)];
        for (auto it = std::upper_bound(list.begin(), list.end(), p); it != list.end() && *it < end; ++it)
            if (shared[size_t(*it)]++ == 0)
                touched.push_back(*it);
    }
    PairSums sums;
    const double a = s.filled[size_t(p)];
    qint64 touchedFilled = 0;
    for (int q : touched) {
        const double both = shared[size_t(q)];
        const double b = s.filled[size_t(q)];
        const double d = a + b - 2 * both;
        const double u = a + b - both;
        sums.different += d;
        sums.share += d / u;
        sums.sorensen += d / (u + both);
        ++sums.pairs;
        touchedFilled += s.filled[size_t(q)];
        shared[size_t(q)] = 0;
    }
    // Pairs without a common species: every filled cell differs, both shares are 1;
    // pairs of two empty relevés are left out.
    const qint64 disjoint = a > 0 ? qint64(end - p - 1) - qint64(touched.size()) : later.nonEmpty.at(p);
    sums.different += a * double(disjoint) + double(later.filled.at(p) - touchedFilled);
    sums.share += double(disjoint);
    sums.sorensen += double(disjoint);
    sums.pairs += disjoint;
    return sums;
}

// The figures of each group from the rows read: the pairs compared on the job's threads.
QList<BetaFigures> compareGroups(const GroupPositions &at, const SpeciesLists &species, WorkFeedback &feedback,
                                 const BetaSpan &span)
{
    const LaterTotals later = laterTotals(at, species);
    const double allPairs = double(std::max<qint64>(pairCount(at), 1));

    // Each position's pairs with the later ones of its group are summed by one thread, and
    // the positions' sums are added in their order afterwards, so that any number of threads
    // gives the same figures.
    const int positions = int(at.groupOf.size());
    std::vector<PairSums> partial(static_cast<size_t>(positions));
    PerWorker<PairScratch> scratch(positions, feedback.threads());
    std::atomic<qint64> pairsDone{0};
    const bool done = feedback.run(
        positions,
        [&](int p, int worker) {
            const int end = at.end.at(at.groupOf.at(p));
            partial[size_t(p)] = positionPairSums(p, end, species, later, scratch.of(worker, positions));
            pairsDone.fetch_add(end - p - 1, std::memory_order_relaxed);
        },
        [&](int) {
            return unitsBetween(span.read, span.to, double(pairsDone.load(std::memory_order_relaxed)), allPairs);
        });
    if (!done)
        return {};

    QList<BetaFigures> result;
    for (int g = 0; g < at.start.size(); ++g) {
        const int start = at.start.at(g);
        const int end = at.end.at(g);
        PairSums sums;
        for (int p = start; p < end; ++p) {
            const PairSums &own = partial[size_t(p)];
            sums.different += own.different;
            sums.share += own.share;
            sums.sorensen += own.sorensen;
            sums.pairs += own.pairs;
        }
        BetaFigures figures;
        figures.gamma = species.gamma.at(g);
        figures.meanAlpha = meanOf(species.alpha.at(g), end - start);
        figures.meanDifferent = meanOf(sums.different, sums.pairs);
        figures.meanDifferentShare = meanOf(sums.share, sums.pairs);
        figures.meanSorensen = meanOf(sums.sorensen, sums.pairs);
        figures.whittaker = figures.meanAlpha > 1e-10 ? figures.gamma / figures.meanAlpha : 0;
        result.append(figures);
    }
    return result;
}

QList<BetaFigures> figuresOf(const RowSource &source, bool useSpeciesMarks, SpeciesCoverReader &reader,
                             WorkFeedback &feedback, const BetaSpan &span)
{
    SpeciesLists species;
    if (!readSpecies(source, useSpeciesMarks, reader, feedback, span, species))
        return {};
    return compareGroups(source.at, species, feedback, span);
}

}   // namespace

QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups, bool useSpeciesMarks,
                               SpeciesCoverReader &reader, WorkFeedback &feedback, const BetaSpan &span)
{
    feedback.setProgress(span.from);
    if (feedback.isCanceled())
        return {};
    const GroupPositions at = placeGroups(groups, doc.columnCount());
    return figuresOf(RowSource{doc, at}, useSpeciesMarks, reader, feedback, span);
}

QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups,
                               bool useSpeciesMarks, SpeciesCoverReader &reader, bool *cancelled, int threads)
{
    // Given `cancelled`, the comparisons show their progress in thousandths of the pairs,
    // once they last longer than a second, and Cancel ends the reading and the comparisons.
    constexpr int Thousandths = 1000;
    std::unique_ptr<WorkFeedback> feedback =
        cancelled ? std::make_unique<WorkFeedback>(BetaProgressLabel, Thousandths, 1, nullptr, threads)
                  : std::make_unique<WorkFeedback>(threads);
    QList<BetaFigures> figures = betaFigures(doc, groups, useSpeciesMarks, reader, *feedback, {0, 0, Thousandths});
    if (cancelled)
        *cancelled = feedback->seenCancel();
    return figures;
}

QList<BetaFigures> mergedCategoryFigures(const LomBuf &doc, const QString &criterion, SpeciesCoverReader &reader,
                                         WorkFeedback &feedback, const BetaSpan &span)
{
    feedback.setProgress(span.from);
    if (feedback.isCanceled())
        return {};
    const MergedColumns merged = mergeByKeys(doc, criterion);
    if (feedback.isCanceled())
        return {};
    const int coverKind = doc.settings() ? doc.settings()->deckCode : CoverCodeKind::BrBl;
    return figuresOf(RowSource{doc, merged.at, &merged, coverKind}, false, reader, feedback, span);
}

QString betaLineText(const QString &label, const BetaFigures &figures, const NumberFormat *format)
{
    const double values[] = {figures.gamma, figures.meanAlpha, figures.meanDifferent,
                             figures.meanDifferentShare, figures.meanSorensen, figures.whittaker};
    QString line = label;
    for (double value : values)
        line += QLatin1Char('\t') + formatNumber(value, format);
    return line;
}

int mergedColumnCount(const LomBuf &doc, const QString &criterion)
{
    return int(mergeByKeys(doc, criterion).at.groupOf.size());
}

namespace {

const QString Tab = QStringLiteral("\t");

// All columns of a document as one group.
QList<QVector<int>> wholeTable(const LomBuf &doc)
{
    QVector<int> all;
    for (int c = 0; c < doc.columnCount(); ++c)
        all.append(c);
    return {all};
}

// The columns of each category of the criterion rows, in the order of *labels.
QList<QVector<int>> categoryGroups(LomBuf &doc, const QString &criterion, QStringList *labels)
{
    QStringList keys;
    doc.buildCategories(0, *labels, keys, criterion, 0, nullptr, true);
    // A map, not a hash: Qt's hash ends the program when memory runs out while it grows.
    QMap<QString, int> groupOf;
    QList<QVector<int>> groups;
    for (const QString &label : *labels) {
        groupOf.insert(label, int(groups.size()));
        groups.append(QVector<int>());
    }
    for (int c = 0; c < keys.size(); ++c)
        groups[groupOf.value(keys.at(c))].append(c);
    return groups;
}

// The line of the means of the category lines from `first` on; a cell that is no number
// ("NA") adds 0.
QString categoryMeanLine(const QStringList &lines, int first, const NumberFormat *format)
{
    double sums[6] = {0, 0, 0, 0, 0, 0};
    const int count = int(lines.size()) - first;
    for (int i = first; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(Tab);
        for (int k = 0; k < 6; ++k)
            sums[k] += cells.value(k + 1).toDouble();
    }
    QString line = QStringLiteral("Innerhalb Kategorien (Schnitt)");
    for (double sum : sums)
        line += Tab + formatNumber(meanOf(sum, count), format);
    return line;
}

// The work of one scope's figures in the time of reading one cell: every scope reads each
// filled cell once, files it by relevé and finds its later relevés again (about the time of
// reading it), and compares the species each pair of its relevés shares.
struct ScopeWork {
    double read = 0;
    double pairs = 0;
};

// Comparing one shared species costs a 150th of reading a cell while the counters of the
// relevés compared fit the processor's first cache, an 18th beyond (measured on 20,000
// relevés, 3 % filled).
double sharedSpeciesWork(int releves)
{
    return releves <= 4096 ? 1.0 / 150 : 1.0 / 18;
}

// The work of the chosen scopes, in their order (single relevés, merged categories, the
// categories), estimated from each species row's filled cells: for the categories as if the
// rows' cells fell evenly among as many groups as the criterion's rows make.
QList<ScopeWork> scopeWork(const LomBuf &doc, int scopes, const QString &criterion)
{
    const int columns = doc.columnCount();
    const bool byCategories = scopes & (BetaBetweenCategories | BetaEachCategory | BetaWithinCategoriesMean);
    const int groups = byCategories ? std::max(1, mergedColumnCount(doc, criterion)) : 1;
    double read = doc.artRowCount() + columns;
    double shared = 0;
    double mergedShared = 0;
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r))
            continue;
        const double k = doc.filledCellCount(ArtDataArea, r);
        read += k;
        shared += k * (k - 1) / 2;
        // The merged columns a row's cells reach when they fall evenly among them.
        const double reached = groups * -std::expm1(k * std::log1p(-1.0 / std::max(groups, 2)));
        mergedShared += reached * std::max(0.0, reached - 1) / 2;
    }
    QList<ScopeWork> work;
    if (scopes & BetaSingleReleves)
        work.append({read, read + shared * sharedSpeciesWork(columns)});
    if (scopes & BetaBetweenCategories)
        work.append({read, read + mergedShared * sharedSpeciesWork(groups)});
    if (scopes & (BetaEachCategory | BetaWithinCategoriesMean))
        work.append({read, read + shared / groups * sharedSpeciesWork(columns / groups)});
    return work;
}

// The stretch of the window of each scope, in their order, by its share of the work.
QList<BetaSpan> scopeSpans(const QList<ScopeWork> &work)
{
    double all = 0;
    for (const ScopeWork &w : work)
        all += w.read + w.pairs;
    QList<BetaSpan> spans;
    double done = 0;
    auto unitsAt = [&all](double at) { return all > 0 ? int(BetaProgressUnits * std::min(1.0, at / all)) : 0; };
    for (const ScopeWork &w : work) {
        spans.append({unitsAt(done), unitsAt(done + w.read), unitsAt(done + w.read + w.pairs)});
        done += w.read + w.pairs;
    }
    return spans;
}

}   // namespace

QString betaDiversityLine(const LomBuf &doc, const QString &label, bool naAsTrace,
                          const NumberFormat *format, int *invalidCount)
{
    SpeciesCoverReader reader(doc, naAsTrace);
    const BetaFigures figures = betaFigures(doc, wholeTable(doc), true, reader).value(0);
    if (invalidCount)
        *invalidCount += reader.invalid;
    return betaLineText(label, figures, format);
}

QStringList betaDiversityLines(LomBuf &doc, const AnalysisOptions &options, int *invalidCount,
                               WorkFeedback &feedback)
{
    const int scopes = options.diversityFlags;
    const NumberFormat *format = &options.format;
    QStringList lines = listOrThrow<QString>({Tab + QStringLiteral("Gamma (Gesamt-Artenzahl)") + Tab
                                              + QStringLiteral("Alpha (Artenzahl im Element)") + Tab
                                              + QStringLiteral("Beta (Anzahl Unterschiedliche)") + Tab
                                              + QStringLiteral("Beta (Anteil Unterschiedliche)") + Tab
                                              + QStringLiteral("Beta (1 - Soerensen)") + Tab + QStringLiteral("Whittaker Beta")});
    const QList<BetaSpan> spans = scopeSpans(scopeWork(doc, scopes, options.criterion));
    int scope = 0;
    // Every scope reads every entry of the table's species rows: they are counted by the
    // first pass over them only, the later scopes read the same cells again.
    SpeciesCoverReader reader(doc, options.naAsTrace);
    bool tableRead = false;
    auto addInvalid = [&](const SpeciesCoverReader &used) {
        if (invalidCount && !tableRead)
            *invalidCount += used.invalid;
        tableRead = true;
    };

    if (scopes & BetaSingleReleves) {
        const QList<BetaFigures> figures =
            betaFigures(doc, wholeTable(doc), true, reader, feedback, spans.value(scope++));
        if (feedback.isCanceled())
            return {};
        lines.append(betaLineText(QStringLiteral("Einzelne Aufnahmen"), figures.value(0), format));
        addInvalid(reader);
    }
    if (scopes & BetaBetweenCategories) {
        // One column per category, read from the table's cells: their invalid entries, merged
        // or not, are the table's.
        SpeciesCoverReader mergedReader(doc, options.naAsTrace);
        const QList<BetaFigures> figures =
            mergedCategoryFigures(doc, options.criterion, mergedReader, feedback, spans.value(scope++));
        if (feedback.isCanceled())
            return {};
        lines.append(betaLineText(QStringLiteral("Zwischen den Kategorien"), figures.value(0), format));
        addInvalid(mergedReader);
    }
    if (scopes & (BetaEachCategory | BetaWithinCategoriesMean)) {
        QStringList labels;
        const QList<QVector<int>> groups = categoryGroups(doc, options.criterion, &labels);
        SpeciesCoverReader categoryReader(doc, options.naAsTrace);
        const QList<BetaFigures> figures =
            betaFigures(doc, groups, false, categoryReader, feedback, spans.value(scope++));
        if (feedback.isCanceled())
            return {};
        addInvalid(categoryReader);

        const int meanLine = int(lines.size());
        if (scopes & BetaWithinCategoriesMean)
            lines.append(QString());
        if (scopes & BetaEachCategory)
            lines.append(QString());
        const int firstCategoryLine = int(lines.size());
        for (int g = 0; g < labels.size(); ++g)
            lines.append(betaLineText(shownCategoryLabel(labels.at(g)), figures.at(g), format));
        if (scopes & BetaWithinCategoriesMean)
            lines[meanLine] = categoryMeanLine(lines, firstCategoryLine, format);
    }
    return feedback.isCanceled() ? QStringList() : lines;
}

QStringList betaDiversityLines(LomBuf &doc, const AnalysisOptions &options, int *invalidCount,
                               bool *cancelled, int threads)
{
    std::unique_ptr<WorkFeedback> feedback =
        cancelled ? std::make_unique<WorkFeedback>(BetaProgressLabel, BetaProgressUnits, 1, nullptr, threads)
                  : std::make_unique<WorkFeedback>(threads);
    QStringList lines = betaDiversityLines(doc, options, invalidCount, *feedback);
    if (cancelled)
        *cancelled = feedback->seenCancel();
    return lines;
}

void runBetaDiversity(LomBuf &doc, const AnalysisOptions &options, QWidget *parent)
{
    int invalid = 0;
    QStringList lines;
    {
        BusyCursor busy;
        WorkFeedback feedback(BetaProgressLabel, BetaProgressUnits, 1, parent, 0);
        lines = betaDiversityLines(doc, options, &invalid, feedback);
        // A Cancel pressed while the last steps ran is taken before the window goes.
        if (feedback.isCanceled())
            return;
        feedback.close();
    }
    warnInvalidCovers(invalid);
    showAnalysisResult(lines, -1, tableWindowTitle(QStringLiteral("Beta-Diversität"), doc.fileName()), parent,
                       doc.dialogFolder());
}
