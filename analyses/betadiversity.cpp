// Beta diversity: gamma, alpha and pairwise differences of relevé groups from sparse row lists.
#include "betadiversity.h"

#include "analysisresultwindow.h"
#include "categories.h"
#include "coverreading.h"
#include "interaction.h"
#include "lombuf.h"
#include "memoryshortage.h"
#include "messages.h"
#include "missingvalues.h"
#include "parallelwork.h"
#include "textfiles.h"
#include "workfeedback.h"

#include <QMap>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

const QString Tab = QStringLiteral("\t");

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

// The species of the groups: gamma and alpha counts, and each row's filled positions.
struct SpeciesLists {
    std::vector<int> gamma;
    std::vector<int> alpha;
    std::vector<int> filled;                      // species rows filled at a position
    std::vector<std::vector<int>> rowPositions;   // per row with filled cells, ascending
    std::vector<std::vector<int>> positionRows;   // per position: indexes into rowPositions
};

// What one thread counts of the species rows it reads: gamma and alpha per group, and the
// entries that are no cover, by a reader of its own.
struct RowCounts {
    explicit RowCounts(int groupCount, const SpeciesCoverReader &reader_)
        : gamma(size_t(groupCount), 0), alpha(size_t(groupCount), 0), gammaRow(size_t(groupCount), -1), reader(reader_)
    {
    }
    std::vector<int> gamma;
    std::vector<int> alpha;
    std::vector<int> gammaRow;   // the last row counted in each group's gamma
    SpeciesCoverReader reader;
};

// Reads the species rows into `s` on the job's threads; false when the user cancelled.
bool readSpecies(const LomBuf &doc, const GroupPositions &at, int groupCount, bool useSpeciesMarks,
                 SpeciesCoverReader &reader, WorkFeedback &feedback, SpeciesLists &s)
{
    const int columns = doc.columnCount();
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
    const bool read = feedback.run(
        rows,
        [&](int r, int worker) {
            if (!species[size_t(r)])
                return;
            RowCounts *own = &counts.of(worker, groupCount, reader);
            std::vector<int> &list = lists[size_t(r)];
            doc.forEachFilledCellPooled(ArtDataArea, r, [&](int c, std::uint32_t id, const QString &text) {
                const int p = c < columns ? at.positionOf.at(c) : -1;
                if (p < 0 || !holdsCover(text))
                    return;
                list.push_back(p);
                if (own->reader.coverPooled(id, text) <= PresenceThreshold)
                    return;
                const size_t g = size_t(at.groupOf.at(p));
                if (own->gammaRow[g] != r) {
                    own->gammaRow[g] = r;
                    ++own->gamma[g];
                }
                if (counted[size_t(r)])
                    ++own->alpha[g];
            });
            std::sort(list.begin(), list.end());
        },
        [](int) { return 0; });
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
    return true;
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

}   // namespace

QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups,
                               bool useSpeciesMarks, SpeciesCoverReader &reader, bool *cancelled, int threads)
{
    // Given `cancelled`, the reading and the comparisons show their progress in thousandths
    // of the pairs, once they last longer than a second, and Cancel ends them.
    constexpr int Thousandths = 1000;
    std::unique_ptr<WorkFeedback> feedback;
    if (cancelled) {
        *cancelled = false;
        feedback = std::make_unique<WorkFeedback>(QStringLiteral("Beta-Diversität: Aufnahmepaare vergleichen ..."),
                                                  Thousandths, 1, nullptr, threads);
    } else {
        feedback = std::make_unique<WorkFeedback>(threads);
    }
    const GroupPositions at = placeGroups(groups, doc.columnCount());
    SpeciesLists species;
    if (!readSpecies(doc, at, int(groups.size()), useSpeciesMarks, reader, *feedback, species)) {
        if (cancelled)
            *cancelled = true;
        return {};
    }
    const LaterTotals later = laterTotals(at, species);
    const double allPairs = double(std::max<qint64>(pairCount(at), 1));

    // Each position's pairs with the later ones of its group are summed by one thread, and
    // the positions' sums are added in their order afterwards, so that any number of threads
    // gives the same figures.
    const int positions = int(at.groupOf.size());
    std::vector<PairSums> partial(static_cast<size_t>(positions));
    PerWorker<PairScratch> scratch(positions, feedback->threads());
    std::atomic<qint64> pairsDone{0};
    const bool done = feedback->run(
        positions,
        [&](int p, int worker) {
            const int end = at.end.at(at.groupOf.at(p));
            partial[size_t(p)] = positionPairSums(p, end, species, later, scratch.of(worker, positions));
            pairsDone.fetch_add(end - p - 1, std::memory_order_relaxed);
        },
        [&](int) { return int(double(pairsDone.load(std::memory_order_relaxed)) * Thousandths / allPairs); });
    if (!done) {
        if (cancelled)
            *cancelled = true;
        return {};
    }

    QList<BetaFigures> result;
    for (int g = 0; g < groups.size(); ++g) {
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

QString betaLineText(const QString &label, const BetaFigures &figures, const NumberFormat *format)
{
    const double values[] = {figures.gamma, figures.meanAlpha, figures.meanDifferent,
                             figures.meanDifferentShare, figures.meanSorensen, figures.whittaker};
    QString line = label;
    for (double value : values)
        line += Tab + formatNumber(value, format);
    return line;
}

namespace {

// All columns of a document as one group.
QList<QVector<int>> wholeTable(const LomBuf &doc)
{
    QVector<int> all;
    for (int c = 0; c < doc.columnCount(); ++c)
        all.append(c);
    return {all};
}

// Merges merged's columns (a copy of doc) into one per group of relevés with equal values
// in the criterion rows, each species cell the largest cover of the group written back as
// a code.
void mergeCategoryColumns(LomBuf &merged, LomBuf &doc, const QString &criterion)
{
    merged.appendRows(&doc, true, nullptr);
    merged.setLineMarks(QLatin1Char('k'), criterion);
    MergeRequest request;
    request.kind = MergeColumns;
    request.mode = MergeEqualKeys;
    request.labelRule = RuleFirst;
    request.valueRule = RuleLargest;
    request.naAllowed = false;
    merged.mergeDuplicates(&request);
    merged.unmarkLines(QLatin1Char('k'));
    merged.unmarkLines(QLatin1Char('a'));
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
                               bool *cancelled, int threads)
{
    const int scopes = options.diversityFlags;
    const NumberFormat *format = &options.format;
    QStringList lines{Tab + QStringLiteral("Gamma (Gesamt-Artenzahl)") + Tab
                      + QStringLiteral("Alpha (Artenzahl im Element)") + Tab
                      + QStringLiteral("Beta (Anzahl Unterschiedliche)") + Tab
                      + QStringLiteral("Beta (Anteil Unterschiedliche)") + Tab
                      + QStringLiteral("Beta (1 - Soerensen)") + Tab + QStringLiteral("Whittaker Beta")};
    // The table's entries are counted by the first pass over them only; the later
    // scopes read the same cells again.
    SpeciesCoverReader reader(doc, options.naAsTrace);
    bool tableRead = false;
    auto addInvalid = [&](const SpeciesCoverReader &used, bool ofTable) {
        if (invalidCount && (!ofTable || !tableRead))
            *invalidCount += used.invalid;
        tableRead = tableRead || ofTable;
    };

    if (scopes & BetaSingleReleves) {
        const QList<BetaFigures> figures = betaFigures(doc, wholeTable(doc), true, reader, cancelled, threads);
        if (cancelled && *cancelled)
            return {};
        lines.append(betaLineText(QStringLiteral("Einzelne Aufnahmen"), figures.value(0), format));
        addInvalid(reader, true);
    }
    if (scopes & BetaBetweenCategories) {
        // One column per category.
        LomBuf merged(doc.settings(), nullptr);
        mergeCategoryColumns(merged, doc, options.criterion);
        SpeciesCoverReader mergedReader(merged, options.naAsTrace);
        const QList<BetaFigures> figures = betaFigures(merged, wholeTable(merged), false, mergedReader, cancelled, threads);
        if (cancelled && *cancelled)
            return {};
        lines.append(betaLineText(QStringLiteral("Zwischen den Kategorien"), figures.value(0), format));
        addInvalid(mergedReader, false);
    }
    if (scopes & (BetaEachCategory | BetaWithinCategoriesMean)) {
        QStringList labels;
        const QList<QVector<int>> groups = categoryGroups(doc, options.criterion, &labels);
        SpeciesCoverReader categoryReader(doc, options.naAsTrace);
        const QList<BetaFigures> figures = betaFigures(doc, groups, false, categoryReader, cancelled, threads);
        if (cancelled && *cancelled)
            return {};
        addInvalid(categoryReader, true);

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
    return lines;
}

void runBetaDiversity(LomBuf &doc, const AnalysisOptions &options, QWidget *parent)
{
    int invalid = 0;
    bool cancelled = false;
    QStringList lines;
    {
        BusyCursor busy;
        lines = betaDiversityLines(doc, options, &invalid, &cancelled);
    }
    if (cancelled)
        return;
    warnInvalidCovers(invalid);
    showAnalysisResult(lines, -1, tableWindowTitle(QStringLiteral("Beta-Diversität"), doc.fileName()), parent,
                       doc.dialogFolder());
}
