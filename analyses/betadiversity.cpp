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

}   // namespace

QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups,
                               bool useSpeciesMarks, SpeciesCoverReader &reader, bool *cancelled)
{
    const int columns = doc.columnCount();
    // Positions: the groups' columns one after the other, so that each group's columns
    // form one range [groupStart, groupEnd).
    QVector<int> positionOf(columns, -1);
    QVector<int> groupOf;
    QVector<int> groupStart;
    QVector<int> groupEnd;
    for (int g = 0; g < groups.size(); ++g) {
        groupStart.append(int(groupOf.size()));
        for (int c : groups.at(g)) {
            if (c < 0 || c >= columns || positionOf.at(c) >= 0)
                continue;
            positionOf[c] = int(groupOf.size());
            groupOf.append(g);
        }
        groupEnd.append(int(groupOf.size()));
    }
    const int positions = int(groupOf.size());

    const bool marked = useSpeciesMarks && anySpeciesRowMarked(doc);
    QVector<int> gamma(groups.size(), 0);
    QVector<int> alpha(groups.size(), 0);
    QVector<int> gammaRow(groups.size(), -1);
    QVector<int> filled(positions, 0);               // species rows filled at a position
    QList<QVector<int>> rowPositions;                // per row with filled cells, ascending
    QVector<QVector<int>> positionRows(positions);   // per position: indexes into rowPositions
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r))
            continue;
        const bool counted = !marked || doc.artMarks->isMarked(r);
        QVector<int> list;
        doc.forEachFilledCell(4, r, [&](int c, const QString &text) {
            const int p = c < columns ? positionOf.at(c) : -1;
            if (p < 0)
                return;
            list.append(p);
            if (reader.cover(text) <= PresenceThreshold)
                return;
            const int g = groupOf.at(p);
            if (gammaRow.at(g) != r) {
                gammaRow[g] = r;
                ++gamma[g];
            }
            if (counted)
                ++alpha[g];
        });
        if (list.isEmpty())
            continue;
        std::sort(list.begin(), list.end());
        const int index = int(rowPositions.size());
        for (int p : list) {
            positionRows[p].append(index);
            ++filled[p];
        }
        rowPositions.append(list);
    }

    // The comparisons of the pairs are the long part: their progress is shown in thousandths
    // of all pairs once they last longer than a second, and Cancel ends them.
    qint64 allPairs = 0;
    for (int g = 0; g < groups.size(); ++g) {
        const qint64 size = groupEnd.at(g) - groupStart.at(g);
        allPairs += size * (size - 1) / 2;
    }
    constexpr int Thousandths = 1000;
    std::unique_ptr<LomProgress> progress;
    if (cancelled) {
        *cancelled = false;
        progress = std::make_unique<LomProgress>(QStringLiteral("Beta-Diversität: Aufnahmepaare vergleichen ..."),
                                                 Thousandths, 1);
    }
    qint64 pairsDone = 0;
    int shownThousandths = -1;

    QList<BetaFigures> result;
    QVector<int> shared(positions, 0);
    QVector<int> touched;
    for (int g = 0; g < groups.size(); ++g) {
        const int start = groupStart.at(g);
        const int end = groupEnd.at(g);
        PairSums sums;
        // Filled-cell totals and non-empty positions after each position of the group.
        qint64 laterFilled = 0;
        int laterNonEmpty = 0;
        for (int p = start; p < end; ++p) {
            laterFilled += filled.at(p);
            laterNonEmpty += filled.at(p) > 0 ? 1 : 0;
        }
        for (int p = start; p < end; ++p) {
            if (progress) {
                const int now = int(double(pairsDone) * Thousandths / double(std::max<qint64>(allPairs, 1)));
                if (now != shownThousandths) {
                    shownThousandths = now;
                    progress->setProgress(now);
                    if (progress->wasCancelled()) {
                        *cancelled = true;
                        return {};
                    }
                }
                pairsDone += end - p - 1;
            }
            laterFilled -= filled.at(p);
            laterNonEmpty -= filled.at(p) > 0 ? 1 : 0;
            touched.clear();
            for (int index : positionRows.at(p)) {
                const QVector<int> &list = rowPositions.at(index);
                for (auto it = std::upper_bound(list.begin(), list.end(), p); it != list.end() && *it < end; ++it)
                    if (shared[*it]++ == 0)
                        touched.append(*it);
            }
            const double a = filled.at(p);
            qint64 touchedFilled = 0;
            for (int q : touched) {
                const double s = shared.at(q);
                const double b = filled.at(q);
                const double d = a + b - 2 * s;
                const double u = a + b - s;
                sums.different += d;
                sums.share += d / u;
                sums.sorensen += d / (u + s);
                ++sums.pairs;
                touchedFilled += filled.at(q);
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
        BetaFigures figures;
        figures.gamma = gamma.at(g);
        figures.meanAlpha = meanOf(alpha.at(g), end - start);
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

}   // namespace

QString betaDiversityLine(const LomBuf &doc, const QString &label, bool naAsTrace,
                          const NumberFormat *format)
{
    SpeciesCoverReader reader(doc, naAsTrace);
    const BetaFigures figures = betaFigures(doc, wholeTable(doc), true, reader).value(0);
    warnInvalidCovers(reader.invalid);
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
        // One column per group of relevés with equal values in the criterion rows, each
        // species cell the largest cover of the group written back as a code.
        LomBuf merged(doc.settings, nullptr);
        merged.appendRows(&doc, true, nullptr);
        merged.kopfMarks->setMarks(options.criterion);
        MergeRequest request;
        request.kind = MergeColumns;
        request.mode = MergeEqualKeys;
        request.labelRule = RuleFirst;
        request.valueRule = RuleLargest;
        request.naAllowed = false;
        merged.mergeDuplicates(&request);
        merged.kopfMarks->clearMarks();
        merged.artMarks->clearMarks();
        SpeciesCoverReader mergedReader(merged, options.naAsTrace);
        const QList<BetaFigures> figures = betaFigures(merged, wholeTable(merged), false, mergedReader, cancelled);
        if (cancelled && *cancelled)
            return {};
        lines.append(betaLineText(QStringLiteral("Zwischen den Kategorien"), figures.value(0), format));
        addInvalid(mergedReader, false);
    }
    if (scopes & (BetaEachCategory | BetaWithinCategoriesMean)) {
        QStringList labels;
        QStringList keys;
        doc.buildCategories(0, labels, keys, options.criterion, 0, nullptr, true);
        QHash<QString, int> groupOf;
        QList<QVector<int>> groups;
        for (const QString &label : labels) {
            groupOf.insert(label, int(groups.size()));
            groups.append(QVector<int>());
        }
        for (int c = 0; c < keys.size(); ++c)
            groups[groupOf.value(keys.at(c))].append(c);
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
        if (scopes & BetaWithinCategoriesMean) {
            // Means of the written cells; a cell that is no number ("NA") adds 0.
            double sums[6] = {0, 0, 0, 0, 0, 0};
            const int count = int(lines.size()) - firstCategoryLine;
            for (int i = firstCategoryLine; i < lines.size(); ++i) {
                const QStringList cells = lines.at(i).split(Tab);
                for (int k = 0; k < 6; ++k)
                    sums[k] += cells.value(k + 1).toDouble();
            }
            QString line = QStringLiteral("Innerhalb Kategorien (Schnitt)");
            for (double sum : sums)
                line += Tab + formatNumber(meanOf(sum, count), format);
            lines[meanLine] = line;
        }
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
    showAnalysisResult(lines, -1, tableWindowTitle(QStringLiteral("Beta-Diversität"), doc.fileName), parent);
}
