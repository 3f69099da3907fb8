// Beta diversity: gamma, alpha and pairwise differences of relevé groups from sparse row lists.
#include "betadiversity.h"

#include "analysisresultwindow.h"
#include "categories.h"
#include "coverreading.h"
#include "interaction.h"
#include "lomprogress.h"
#include "lombuf.h"
#include "messages.h"
#include "missingvalues.h"
#include "textfiles.h"

#include <QHash>

#include <algorithm>
#include <memory>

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
    at.positionOf = QVector<int>(columns, -1);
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
    QVector<int> gamma;
    QVector<int> alpha;
    QVector<int> filled;                  // species rows filled at a position
    QList<QVector<int>> rowPositions;     // per row with filled cells, ascending
    QVector<QVector<int>> positionRows;   // per position: indexes into rowPositions
};

SpeciesLists readSpecies(const LomBuf &doc, const GroupPositions &at, int groupCount,
                         bool useSpeciesMarks, SpeciesCoverReader &reader)
{
    const int columns = doc.columnCount();
    const int positions = int(at.groupOf.size());
    const bool marked = useSpeciesMarks && anySpeciesRowMarked(doc);
    SpeciesLists s;
    s.gamma = QVector<int>(groupCount, 0);
    s.alpha = QVector<int>(groupCount, 0);
    s.filled = QVector<int>(positions, 0);
    s.positionRows = QVector<QVector<int>>(positions);
    QVector<int> gammaRow(groupCount, -1);
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r))
            continue;
        const bool counted = !marked || doc.isLineMarked(QLatin1Char('a'), r);
        QVector<int> list;
        doc.forEachFilledCell(ArtDataArea, r, [&](int c, const QString &text) {
            const int p = c < columns ? at.positionOf.at(c) : -1;
            if (p < 0 || !holdsCover(text))
                return;
            list.append(p);
            if (reader.cover(text) <= PresenceThreshold)
                return;
            const int g = at.groupOf.at(p);
            if (gammaRow.at(g) != r) {
                gammaRow[g] = r;
                ++s.gamma[g];
            }
            if (counted)
                ++s.alpha[g];
        });
        if (list.isEmpty())
            continue;
        std::sort(list.begin(), list.end());
        const int index = int(s.rowPositions.size());
        for (int p : list) {
            s.positionRows[p].append(index);
            ++s.filled[p];
        }
        s.rowPositions.append(list);
    }
    return s;
}

// The progress of the pair comparisons in thousandths of all pairs, shown once they last
// longer than a second; Cancel ends them.
class PairProgress {
public:
    PairProgress(const GroupPositions &at, bool *cancelled) : cancelled_(cancelled)
    {
        for (int g = 0; g < at.start.size(); ++g) {
            const qint64 size = at.end.at(g) - at.start.at(g);
            allPairs_ += size * (size - 1) / 2;
        }
        if (cancelled) {
            *cancelled = false;
            progress_ = std::make_unique<LomProgress>(QStringLiteral("Beta-Diversität: Aufnahmepaare vergleichen ..."),
                                                      Thousandths, 1);
        }
    }

    // Shows the pairs done so far and counts `pairs` more; false when the user cancelled.
    bool step(qint64 pairs)
    {
        if (!progress_)
            return true;
        const int now = int(double(pairsDone_) * Thousandths / double(std::max<qint64>(allPairs_, 1)));
        if (now != shown_) {
            shown_ = now;
            progress_->setProgress(now);
            if (progress_->wasCancelled()) {
                *cancelled_ = true;
                return false;
            }
        }
        pairsDone_ += pairs;
        return true;
    }

private:
    static constexpr int Thousandths = 1000;
    bool *cancelled_;
    std::unique_ptr<LomProgress> progress_;
    qint64 allPairs_ = 0;
    qint64 pairsDone_ = 0;
    int shown_ = -1;
};

// The pair sums of the positions [start, end); false when the user cancelled. `shared` is
// all zero before and after.
bool groupPairSums(int start, int end, const SpeciesLists &s, PairProgress &progress, QVector<int> &shared,
                   PairSums &sums)
{
    // Filled-cell totals and non-empty positions after each position of the group.
    qint64 laterFilled = 0;
    int laterNonEmpty = 0;
    for (int p = start; p < end; ++p) {
        laterFilled += s.filled.at(p);
        laterNonEmpty += s.filled.at(p) > 0 ? 1 : 0;
    }
    QVector<int> touched;
    for (int p = start; p < end; ++p) {
        if (!progress.step(end - p - 1))
            return false;
        laterFilled -= s.filled.at(p);
        laterNonEmpty -= s.filled.at(p) > 0 ? 1 : 0;
        touched.clear();
        for (int index : s.positionRows.at(p)) {
            const QVector<int> &list = s.rowPositions.at(index);
            for (auto it = std::upper_bound(list.begin(), list.end(), p); it != list.end() && *it < end; ++it)
                if (shared[*it]++ == 0)
                    touched.append(*it);
        }
        const double a = s.filled.at(p);
        qint64 touchedFilled = 0;
        for (int q : touched) {
            const double both = shared.at(q);
            const double b = s.filled.at(q);
            const double d = a + b - 2 * both;
            const double u = a + b - both;
            sums.different += d;
            sums.share += d / u;
            sums.sorensen += d / (u + both);
            ++sums.pairs;
            touchedFilled += s.filled.at(q);
            shared[q] = 0;
        }
        // Pairs without a common species: every filled cell differs, both shares are 1;
        // pairs of two empty relevés are left out.
        const qint64 disjoint = a > 0 ? qint64(end - p - 1) - touched.size() : laterNonEmpty;
        sums.different += a * double(disjoint) + double(laterFilled - touchedFilled);
        sums.share += double(disjoint);
        sums.sorensen += double(disjoint);
        sums.pairs += disjoint;
    }
    return true;
}

}   // namespace

QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups,
                               bool useSpeciesMarks, SpeciesCoverReader &reader, bool *cancelled)
{
    const GroupPositions at = placeGroups(groups, doc.columnCount());
    const SpeciesLists species = readSpecies(doc, at, int(groups.size()), useSpeciesMarks, reader);
    PairProgress progress(at, cancelled);

    QList<BetaFigures> result;
    QVector<int> shared(at.groupOf.size(), 0);
    for (int g = 0; g < groups.size(); ++g) {
        const int start = at.start.at(g);
        const int end = at.end.at(g);
        PairSums sums;
        if (!groupPairSums(start, end, species, progress, shared, sums))
            return {};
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
    QHash<QString, int> groupOf;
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
                               bool *cancelled)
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
        const QList<BetaFigures> figures = betaFigures(doc, wholeTable(doc), true, reader, cancelled);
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
        const QList<BetaFigures> figures = betaFigures(merged, wholeTable(merged), false, mergedReader, cancelled);
        if (cancelled && *cancelled)
            return {};
        lines.append(betaLineText(QStringLiteral("Zwischen den Kategorien"), figures.value(0), format));
        addInvalid(mergedReader, false);
    }
    if (scopes & (BetaEachCategory | BetaWithinCategoriesMean)) {
        QStringList labels;
        const QList<QVector<int>> groups = categoryGroups(doc, options.criterion, &labels);
        SpeciesCoverReader categoryReader(doc, options.naAsTrace);
        const QList<BetaFigures> figures = betaFigures(doc, groups, false, categoryReader, cancelled);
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
                       tableFolder(doc.fileName()));
}
