// Tests of the beta-diversity lines and their command.
#include "analysisfixture.h"
#include "analysisresultwindow.h"
#include "betadiversity.h"
#include "cancellingseam.h"
#include "coverreading.h"
#include "mergerequest.h"
#include "missingvalues.h"
#include "scriptedseam.h"
#include "workfeedback.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {

const QString Tab = QStringLiteral("\t");

AnalysisOptions betaOptions(int scopes, const QString &criterion)
{
    AnalysisOptions options = optionsOf(BetaDiversityAnalysis, criterion);
    options.diversityFlags = scopes;
    return options;
}

// The pairwise figures straight from their definition, every pair of relevés of the
// group over every 'A' row, as the reference for the row-list computation.
BetaFigures bruteForce(const LomBuf &doc, const QVector<int> &columns, bool useMarks)
{
    SpeciesCoverReader reader(doc, false);
    const bool marked = useMarks && anySpeciesRowMarked(doc);
    BetaFigures f;
    double alpha = 0;
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r))
            continue;
        bool any = false;
        for (int c : columns) {
            const bool present = reader.cover(doc.rowCells(4, r).at(c)) > 1e-10;
            any = any || present;
            if (present && (!marked || doc.isLineMarked('a', r)))
                ++alpha;
        }
        f.gamma += any ? 1 : 0;
    }
    f.meanAlpha = columns.isEmpty() ? MissingValue : alpha / columns.size();
    double sums[3] = {0, 0, 0};
    int pairs = 0;
    for (int i = 0; i < columns.size(); ++i)
        for (int j = i + 1; j < columns.size(); ++j) {
            int u = 0, s = 0;
            for (int r = 0; r < doc.artRowCount(); ++r) {
                if (!isSpeciesRow(doc, r))
                    continue;
                const bool a = holdsCover(doc.rowCells(4, r).at(columns.at(i)));
                const bool b = holdsCover(doc.rowCells(4, r).at(columns.at(j)));
                u += a || b;
                s += a && b;
            }
            if (u == 0)
                continue;
            const double d = u - s;
            sums[0] += d;
            sums[1] += d / u;
            sums[2] += d / (u + s);
            ++pairs;
        }
    f.meanDifferent = pairs ? sums[0] / pairs : MissingValue;
    f.meanDifferentShare = pairs ? sums[1] / pairs : MissingValue;
    f.meanSorensen = pairs ? sums[2] / pairs : MissingValue;
    f.whittaker = f.meanAlpha > 1e-10 ? f.gamma / f.meanAlpha : 0;
    return f;
}

void expectSame(const BetaFigures &x, const BetaFigures &y)
{
    const double a[] = {x.gamma, x.meanAlpha, x.meanDifferent, x.meanDifferentShare, x.meanSorensen, x.whittaker};
    const double b[] = {y.gamma, y.meanAlpha, y.meanDifferent, y.meanDifferentShare, y.meanSorensen, y.whittaker};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(a[k], b[k], 1e-9 * std::max(1.0, std::abs(b[k]))) << "figure " << k;
}

}   // namespace

// References from R 4: the pairwise definitions over the presence matrix of the five
// relevés, of W (1-3), M (4-5) and of the two merged by their largest cover:
//   library(vegan); pa <- rbind(c(1, 1, 0, 0), c(1, 1, 0, 1), c(0, 1, 1, 0), c(0, 1, 1, 1), c(0, 1, 0, 1))
//   f <- function(x) { g <- sum(colSums(x) > 0); a <- mean(rowSums(x))
//     c(g, a, mean(designdist(x, "A + B - 2 * J", terms = "binary")), mean(vegdist(x, "jaccard", binary = TRUE)),
//       mean(vegdist(x, "bray", binary = TRUE)), g / a) }
//   f(pa); f(rbind(colSums(pa[1:3, ]) > 0, colSums(pa[4:5, ]) > 0) * 1); f(pa[1:3, ]); f(pa[4:5, ])
//   (f(pa[1:3, ]) + f(pa[4:5, ])) / 2   # the mean within the categories
TEST(BetaDiversity, AllScopesAgreeWithReferenceValues)
{
    AnalysisTable t(FiveKopf, FiveArt);
    int invalid = 0;
    const QStringList lines = betaDiversityLines(
        // clang-format off
        t.doc, betaOptions(BetaSingleReleves | BetaBetweenCategories | BetaEachCategory | BetaWithinCategoriesMean,
                           QStringLiteral("10")),
        // clang-format on
        &invalid);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.at(0), QStringLiteral("\tGamma (Gesamt-Artenzahl)\tAlpha (Artenzahl im Element)\t"
                                          "Beta (Anzahl Unterschiedliche)\tBeta (Anteil Unterschiedliche)\t"
                                          "Beta (1 - Soerensen)\tWhittaker Beta"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Einzelne Aufnahmen\t4\t2.4\t1.8\t0.533333\t0.383333\t1.666667"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Zwischen den Kategorien\t4\t3.5\t1\t0.25\t0.142857\t1.142857"));
    EXPECT_EQ(lines.at(4), QString());
    EXPECT_EQ(lines.at(5), QStringLiteral("W\t4\t2.333333\t2\t0.583333\t0.433333\t1.714286"));
    EXPECT_EQ(lines.at(6), QStringLiteral("M\t3\t2.5\t1\t0.333333\t0.2\t1.2"));
    const QStringList mean = lines.at(3).split(Tab);
    ASSERT_EQ(mean.size(), 7);
    EXPECT_EQ(mean.at(0), QStringLiteral("Innerhalb Kategorien (Schnitt)"));
    const double expected[] = {3.5, 2.4166665, 1.5, 0.458333, 0.3166665, 1.457143};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(mean.at(k + 1).toDouble(), expected[k], 2e-6) << k;
    EXPECT_EQ(invalid, 0);
    // The original table is unchanged apart from the header-row marks.
    EXPECT_EQ(t.doc.columnCount(), 5);
    EXPECT_TRUE(t.doc.isLineMarked('k', 0));
}

TEST(BetaDiversity, EdgeCasesOfPairsAndPresence)
{
    struct Case {
        const char *name;
        QStringList art;
        QString expected;
    };
    const Case cases[] = {
        // Shared species only: no differences.
        {"same", {QStringLiteral("A|S1||1|2"), QStringLiteral("A|S2||3|4")}, QStringLiteral("x\t2\t2\t0\t0\t0\t1")},
        // Nothing shared: both shares are 1.
        {"disjoint", {QStringLiteral("A|S1||1|"), QStringLiteral("A|S2|||4")}, QStringLiteral("x\t2\t1\t2\t1\t1\t2")},
        // "0" is absence, for the pairs as for gamma and alpha: one species against none
        // differs wholly (R: designdist(rbind(1, 0), "A + B - 2 * J", terms = "binary") is 1,
        // vegdist(rbind(1, 0), "jaccard", binary = TRUE) and the binary "bray" are 1).
        {"zero", {QStringLiteral("A|S1||1|0")}, QStringLiteral("x\t1\t0.5\t1\t1\t1\t2")},
        {"zero as text", {QStringLiteral("A|S1||1| 0.0 ")}, QStringLiteral("x\t1\t0.5\t1\t1\t1\t2")},
        // Two empty relevés form no pair.
        {"empty", {QStringLiteral("A|S1|||")}, QStringLiteral("x\t0\t0\tNA\tNA\tNA\t0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisTable t({QStringLiteral("T|Typ||a|b")}, c.art);
        EXPECT_EQ(betaDiversityLine(t.doc, QStringLiteral("x"), false, nullptr), c.expected);
    }
    AnalysisTable one({QStringLiteral("T|Typ||a")}, {QStringLiteral("A|S1||1"), QStringLiteral("A|S2||5")});
    EXPECT_EQ(betaDiversityLine(one.doc, QStringLiteral("x"), false, nullptr),
              QStringLiteral("x\t2\t2\tNA\tNA\tNA\t1"));

    // An entry that is no cover is counted for the caller, who tells the user; the line
    // itself shows nothing. It reads 0 for gamma and alpha but is a filled cell in the pair:
    // one species in both, one in a alone (d 1, d / u 0.5, d / (u + s) 1/3).
    ScriptedSeam seam;
    AnalysisTable invalid({QStringLiteral("T|Typ||a|b")}, {QStringLiteral("A|S1||xx|1"), QStringLiteral("A|S2||xx|")});
    int count = 0;
    EXPECT_EQ(betaDiversityLine(invalid.doc, QStringLiteral("x"), false, nullptr, &count),
              QStringLiteral("x\t1\t0.5\t1\t0.5\t0.3333333333\t2"));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(BetaDiversity, RowListsGiveThePairwiseFiguresOfTheDefinition)
{
    // A table of 23 relevés and 30 species, about a third filled (some with "0"), in
    // three categories, a few species marked.
    QStringList art;
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int r = 0; r < 30; ++r) {
        QString row = QStringLiteral("%1|S%2|").arg(r % 9 == 4 ? QStringLiteral("K") : QStringLiteral("A")).arg(r);
        for (int c = 0; c < 23; ++c) {
            const quint32 x = next() % 100;
            row += QLatin1Char('|') + (x < 30 ? QString::number(x % 7) : QString());
        }
        art.append(row);
    }
    QString kopf = QStringLiteral("T|Typ|");
    QList<QVector<int>> groups(3);
    for (int c = 0; c < 23; ++c) {
        const int g = int(next() % 3);
        kopf += QLatin1Char('|') + QString::number(g);
        groups[g].append(c);
    }
    AnalysisTable t({kopf}, art);
    t.doc.setLineMarks('a', QStringLiteral("0110001"));
    for (bool marks : {true, false}) {
        SCOPED_TRACE(marks);
        SpeciesCoverReader reader(t.doc, false);
        QVector<int> all;
        for (int c = 0; c < 23; ++c)
            all.append(c);
        expectSame(betaFigures(t.doc, {all}, marks, reader).value(0), bruteForce(t.doc, all, marks));
        const QList<BetaFigures> perGroup = betaFigures(t.doc, groups, marks, reader);
        ASSERT_EQ(perGroup.size(), 3);
        for (int g = 0; g < 3; ++g)
            expectSame(perGroup.at(g), bruteForce(t.doc, groups.at(g), marks));
        // The pairs on several threads give the figures of one, to the last bit: 23 relevés
        // split unevenly, and over more threads than relevés.
        const QList<BetaFigures> oneThread = betaFigures(t.doc, groups, marks, reader, nullptr, 1);
        for (int threads : {2, 7, 0, 64}) {
            const QList<BetaFigures> many = betaFigures(t.doc, groups, marks, reader, nullptr, threads);
            ASSERT_EQ(many.size(), 3);
            for (int g = 0; g < 3; ++g) {
                const BetaFigures &x = many.at(g);
                const BetaFigures &y = oneThread.at(g);
                EXPECT_EQ(std::make_tuple(x.gamma, x.meanAlpha, x.meanDifferent, x.meanDifferentShare, x.meanSorensen,
                                          x.whittaker),
                          std::make_tuple(y.gamma, y.meanAlpha, y.meanDifferent, y.meanDifferentShare, y.meanSorensen,
                                          y.whittaker))
                    << threads << " threads, group " << g;
            }
        }
    }
}

TEST(BetaDiversity, MeanLineFollowsDirectlyAndReadsNaAsZero)
{
    AnalysisTable t({QStringLiteral("T|Typ||W|W|M")},
                    {QStringLiteral("A|S1||1|2|3"), QStringLiteral("A|S2||1||")});
    const QStringList lines = betaDiversityLines(t.doc, betaOptions(BetaWithinCategoriesMean, QStringLiteral("1")), nullptr);
    ASSERT_EQ(lines.size(), 4);
    // W: one pair with one difference; M: a single relevé without pairs.
    EXPECT_EQ(lines.at(2), QStringLiteral("W\t2\t1.5\t1\t0.5\t0.333333\t1.333333"));
    EXPECT_EQ(lines.at(3), QStringLiteral("M\t1\t1\tNA\tNA\tNA\t1"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Innerhalb Kategorien (Schnitt)\t1.5\t1.25\t0.5\t0.25\t0.166666\t1.166667"));

    AnalysisTable none({QStringLiteral("T|Typ||W")}, {QStringLiteral("A|S1||1")});
    none.doc.setRowCells(2, 0, QStringList());
    none.doc.setRowCells(4, 0, QStringList());
    const QStringList empty = betaDiversityLines(none.doc, betaOptions(BetaWithinCategoriesMean, QStringLiteral("1")), nullptr);
    EXPECT_EQ(empty.value(1), QStringLiteral("Innerhalb Kategorien (Schnitt)\tNA\tNA\tNA\tNA\tNA\tNA"));
}

TEST(BetaDiversityCommand, WarnsOnceAndShowsTheLines)
{
    ScriptedSeam seam;
    AnalysisTable t({QStringLiteral("T|Typ||W|W|M")}, {QStringLiteral("A|S1||zz|2|3")});
    seam.answerDialog(int(QDialog::Accepted));
    runBetaDiversity(t.doc, betaOptions(BetaSingleReleves | BetaEachCategory, QStringLiteral("1")), nullptr);
    ASSERT_EQ(seam.shown.size(), 2);
    EXPECT_TRUE(seam.shown.at(0).text.startsWith(QStringLiteral("1 mal eine ungültige Deckung")));
    EXPECT_EQ(seam.shown.at(1).text, AnalysisResultDialogName);
    EXPECT_EQ(seam.busyDepth, 0);
}

// An entry that is no cover counts once in the command's warning, whatever scopes read it:
// in a column that the categories merge as in one of its own, and once however many scopes
// read the table.
TEST(BetaDiversity, EachInvalidEntryCountsOnceWhateverTheScopes)
{
    const int all = BetaSingleReleves | BetaBetweenCategories | BetaEachCategory | BetaWithinCategoriesMean;
    const struct {
        const char *what;
        int scopes;
        QString art;
    } cases[] = {
        {"merged column, merged categories", BetaBetweenCategories, QStringLiteral("A|S1||zz|2|3")},
        {"merged column, all scopes", all, QStringLiteral("A|S1||zz|2|3")},
        {"own column, releves and merged categories", BetaSingleReleves | BetaBetweenCategories,
         QStringLiteral("A|S1||1|2|zz")},
        {"own column, all scopes", all, QStringLiteral("A|S1||1|2|zz")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisTable t({QStringLiteral("T|Typ||W|W|M")}, {c.art, QStringLiteral("A|S2||1||")});
        int invalid = 0;
        const QStringList lines = betaDiversityLines(t.doc, betaOptions(c.scopes, QStringLiteral("1")), &invalid);
        EXPECT_FALSE(lines.isEmpty());
        EXPECT_EQ(invalid, 1);
    }
}

// The comparisons of the pairs report their progress up to the end; Cancel there leaves
// the command without a result window or a warning.
TEST(BetaDiversityCommand, ComparisonsShowProgressAndStopOnCancel)
{
    const struct {
        const char *what;
        bool cancel;
        QStringList shownTexts;
    } cases[] = {
        {"run through", false, {AnalysisResultDialogName}},
        {"cancelled", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        seam.cancelProgress = c.cancel;
        AnalysisTable t({QStringLiteral("T|Typ||W|W|M|M")},
                        {QStringLiteral("A|S1||1|2|3|"), QStringLiteral("A|S2||1||3|4")});
        if (!c.cancel)
            seam.answerDialog(int(QDialog::Accepted));
        runBetaDiversity(t.doc, betaOptions(BetaSingleReleves, QStringLiteral("1")), nullptr);
        EXPECT_EQ(seam.shownTexts(), c.shownTexts);
        ASSERT_EQ(seam.progress.size(), 1);
        EXPECT_EQ(seam.progress.at(0).maximum, 1000);
        ASSERT_FALSE(seam.progress.at(0).values.isEmpty());
        EXPECT_EQ(seam.progress.at(0).values.first(), 0);
        if (!c.cancel) {
            EXPECT_GT(seam.progress.at(0).values.last(), 0);
        }
        EXPECT_EQ(seam.busyDepth, 0);
    }
}

// The rows are read on several threads, each with a reader of its own: every invalid entry
// still counts once, and the figures are those of one thread.
TEST(BetaDiversity, InvalidEntriesCountOnceOnAnyNumberOfThreads)
{
    AnalysisTable t({QStringLiteral("T|Typ||W|W|M|M")},
                    {QStringLiteral("A|S1||1|zz|3|"), QStringLiteral("A|S2||zz||3|zz"), QStringLiteral("A|S3||2|5||"),
                     QStringLiteral("A|S4|||qq|1|4"), QStringLiteral("A|S5||zz|zz|zz|zz")});
    QVector<int> all{0, 1, 2, 3};
    for (int threads : {1, 3, 0}) {
        SCOPED_TRACE(threads);
        SpeciesCoverReader reader(t.doc, false);
        reader.invalid = 2;   // counted before: the count goes on from there
        const BetaFigures figures = betaFigures(t.doc, {all}, true, reader, nullptr, threads).value(0);
        EXPECT_EQ(reader.invalid, 2 + 8);
        // Invalid entries are filled cells, but no species present.
        EXPECT_EQ(figures.gamma, 4);
        EXPECT_EQ(figures.meanAlpha, 7.0 / 4);
        expectSame(figures, bruteForce(t.doc, all, true));
    }
}

// Cancel pressed while the pairs are compared, after the first ask, stops the comparison on
// one thread and on several: no figures, and the command shows neither lines nor a warning.
TEST(BetaDiversityCommand, CancelWhileComparingStopsOnAnyNumberOfThreads)
{
    QStringList art;
    quint32 seed = 11;
    for (int r = 0; r < 12; ++r) {
        QString row = QStringLiteral("A|S%1|").arg(r);
        for (int c = 0; c < 60; ++c) {
            seed = seed * 1664525u + 1013904223u;
            row += QLatin1Char('|') + ((seed >> 8) % 3 == 0 ? QStringLiteral("2") : QString());
        }
        art << row;
    }
    AnalysisTable t({QStringLiteral("T|Typ|") + QString(60, QLatin1Char('|'))}, art);
    QVector<int> all;
    for (int c = 0; c < 60; ++c)
        all.append(c);
    const QString label = QStringLiteral("Beta-Diversität: Aufnahmepaare vergleichen ...");
    for (int threads : {1, 3, 0}) {
        SCOPED_TRACE(threads);
        CancellingSeam seam(label, 1);
        SpeciesCoverReader reader(t.doc, false);
        bool cancelled = false;
        EXPECT_TRUE(betaFigures(t.doc, {all}, false, reader, &cancelled, threads).isEmpty());
        EXPECT_TRUE(cancelled);
        EXPECT_LT(seam.asksLeft(), 0);
        ASSERT_EQ(seam.progress.size(), 1);
    }
    CancellingSeam seam(label, 1);
    runBetaDiversity(t.doc, betaOptions(BetaSingleReleves, QStringLiteral("1")), nullptr);
    EXPECT_TRUE(seam.shown.isEmpty());
    EXPECT_EQ(seam.busyDepth, 0);
}

// Every scope reads the rows and compares the pairs on worker threads under the window of the
// pairs, and asks for Cancel in both steps; Cancel at each ask, in any scope, stops the lines
// there: no lines, the table's cells unchanged.
TEST(BetaDiversity, CancelAtEveryAskOfEveryScopeGivesNoLines)
{
    const QStringList kopf{QStringLiteral("T|Typ||W|W|M|M|M|W")};
    const QStringList art{QStringLiteral("A|S1||1|2|3||1|"), QStringLiteral("A|S2||1||3|4||2"),
                          QStringLiteral("A|S3|||5|||2|2")};
    const int scopes = BetaSingleReleves | BetaBetweenCategories | BetaEachCategory | BetaWithinCategoriesMean;
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const int asks = cancelAtEveryAsk(QStringLiteral("Beta-Diversität: Aufnahmepaare vergleichen ..."),
                                          [&](CancellingSeam &) {
                                              AnalysisTable t(kopf, art);
                                              bool cancelled = false;
                                              int invalid = 0;
                                              const QStringList lines = betaDiversityLines(
                                                  t.doc, betaOptions(scopes, QStringLiteral("1")), &invalid,
                                                  &cancelled, threads);
                                              EXPECT_EQ(lines.isEmpty(), cancelled);
                                              EXPECT_EQ(kopfRows(t.doc), kopf);
                                              EXPECT_EQ(artRows(t.doc), art);
                                              return !cancelled;
                                          });
        EXPECT_GE(asks, 3 * 4);   // three scopes: the reading's start and end, the pairs'
    }
}

namespace {

// The figures of the merged categories as the merge of duplicate columns gives them on a copy
// of the table, the way the scope was once computed.
BetaFigures mergedCopyFigures(LomBuf &doc, const QString &criterion, bool naAsTrace, int *invalid)
{
    LomBuf merged(doc.settings(), nullptr);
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
    QVector<int> all;
    for (int c = 0; c < merged.columnCount(); ++c)
        all.append(c);
    SpeciesCoverReader reader(merged, naAsTrace);
    const BetaFigures figures = betaFigures(merged, {all}, false, reader).value(0);
    *invalid = reader.invalid;
    return figures;
}

// The entries of the table's species rows that are no cover, each cell once.
int invalidEntries(const LomBuf &doc, bool naAsTrace)
{
    SpeciesCoverReader reader(doc, naAsTrace);
    for (int r = 0; r < doc.artRowCount(); ++r)
        if (isSpeciesRow(doc, r))
            for (const QString &cell : doc.rowCells(ArtDataArea, r))
                reader.cover(cell);
    return reader.invalid;
}

void expectIdentical(const BetaFigures &x, const BetaFigures &y)
{
    const double a[] = {x.gamma, x.meanAlpha, x.meanDifferent, x.meanDifferentShare, x.meanSorensen, x.whittaker};
    const double b[] = {y.gamma, y.meanAlpha, y.meanDifferent, y.meanDifferentShare, y.meanSorensen, y.whittaker};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(std::memcmp(&a[k], &b[k], sizeof(double)), 0) << "figure " << k << ": " << a[k] << " " << b[k];
}

}   // namespace

// The categories are merged while the rows are read, without a merged copy of the table: the
// figures are those of the copy that the merge of duplicate columns makes, to the last bit, in
// every cover-code kind, for criteria of one or two rows or none, on one thread and on
// several; the invalid entries are the table's, which the copy reads as 0 where it merges.
// The entries mix codes of the kind, numbers, "0", "NA", blanks and texts that are no cover;
// species marks play no part.
TEST(BetaDiversity, MergedCategoriesAreThoseOfTheMergedCopy)
{
    const struct {
        int kind;
        QStringList entries;
    } kinds[] = {
        {CoverCodeKind::BrBl, {"r", "+", "1", "2", "3", "4", "5", "2m", "0", "NA", "zz", " 0.0 ", "7"}},
        {CoverCodeKind::BrBlExt, {"r", "+", "1", "2m", "2a", "2b", "3", "5", "0", "na", "x"}},
        {CoverCodeKind::Percent, {"0.5", "3", "12.5", "40", "75", "100", "0", "NA", "zz", "1e1", "-2"}},
        {CoverCodeKind::Log1234, {"1", "2", "3", "4", "5", "0", "r"}},
        {CoverCodeKind::Num, {"0.25", "1", "7", "120", "0", "NA", "q"}},
        {CoverCodeKind::Text, {"x", "y", "present", "0", "NA"}},
    };
    const QStringList criteria{QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("11"),
                               QStringLiteral("101"), QStringLiteral("000"), QString()};
    quint32 seed = 7;
    auto next = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        const int columns = 24;
        QStringList kopf{QStringLiteral("T|Typ|"), QStringLiteral("T|Ort|"), QStringLiteral("I|Jahr|")};
        for (int c = 0; c < columns; ++c) {
            kopf[0] += QLatin1Char('|') + QString(QChar(u'A' + next(4)));
            kopf[1] += QLatin1Char('|') + (next(3) == 0 ? QString() : QString::number(next(3)));
            kopf[2] += QLatin1Char('|') + QString::number(2000 + next(2));
        }
        QStringList art;
        for (int r = 0; r < 14; ++r) {
            QString row = (r == 5 ? QStringLiteral("K|Notiz|") : QStringLiteral("A|S%1|").arg(r));
            for (int c = 0; c < columns; ++c)
                row += QLatin1Char('|')
                       + (next(5) < 2 ? k.entries.at(int(next(quint32(k.entries.size())))) : QString());
            art << row;
        }
        AnalysisTable t(kopf, art, k.kind);
        t.doc.markLine('a', 2);
        for (const QString &criterion : criteria) {
            SCOPED_TRACE(criterion.toStdString());
            for (bool naAsTrace : {false, true}) {
                int copyInvalid = 0;
                const BetaFigures copy = mergedCopyFigures(t.doc, criterion, naAsTrace, &copyInvalid);
                const int tableInvalid = invalidEntries(t.doc, naAsTrace);
                EXPECT_LE(copyInvalid, tableInvalid);
                for (int threads : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << "naAsTrace " << naAsTrace << ", " << threads << " threads");
                    WorkFeedback feedback(threads);
                    SpeciesCoverReader reader(t.doc, naAsTrace);
                    const QList<BetaFigures> merged =
                        mergedCategoryFigures(t.doc, criterion, reader, feedback, BetaSpan());
                    ASSERT_EQ(merged.size(), 1);
                    expectIdentical(merged.at(0), copy);
                    EXPECT_EQ(reader.invalid, tableInvalid);
                }
            }
        }
        EXPECT_EQ(kopfRows(t.doc), kopf);
        EXPECT_EQ(artRows(t.doc), art);
    }
}

// The command runs every scope in one progress window, which rises to its end and never goes
// back, and asks for Cancel in every step of every scope and once more before the window goes.
// Cancel at each of those asks stops it there: no warning, no result window, the table's
// cells unchanged.
TEST(BetaDiversityCommand, CancelAtEveryAskOfEveryScopeOpensNothing)
{
    const QStringList kopf{QStringLiteral("T|Typ||W|W|M|M|M|W"), QStringLiteral("T|Ort||a|b|a|a|b|b")};
    const QStringList art{QStringLiteral("A|S1||1|2|3||1|"), QStringLiteral("A|S2||1||3|zz||2"),
                          QStringLiteral("A|S3|||5|||2|2")};
    const int scopes = BetaSingleReleves | BetaBetweenCategories | BetaEachCategory | BetaWithinCategoriesMean;
    const int asks = cancelAtEveryAsk(BetaProgressLabel, [&](CancellingSeam &seam) {
        AnalysisTable t(kopf, art);
        seam.answerDialog(int(QDialog::Accepted));
        runBetaDiversity(t.doc, betaOptions(scopes, QStringLiteral("1")), nullptr);
        const bool opened = !seam.shown.isEmpty();
        if (opened) {
            EXPECT_EQ(seam.shownTexts().size(), 2);
            EXPECT_EQ(seam.shownTexts().value(1), AnalysisResultDialogName);
        } else {
            seam.dropAnswers();
        }
        EXPECT_EQ(kopfRows(t.doc), kopf);
        EXPECT_EQ(artRows(t.doc), art);
        // One window for the whole job: the merge of the categories opens none of its own.
        EXPECT_EQ(seam.progress.size(), 1);
        const QList<int> values = seam.progress.value(0).values;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        if (opened) {
            EXPECT_EQ(values.value(values.size() - 1), BetaProgressUnits);
            EXPECT_TRUE(seam.progress.value(0).closed);
        }
        EXPECT_EQ(seam.busyDepth, 0);
        return opened;
    });
    // Each scope: its start, the reading's start and end and the step after it, the pairs' start
    // and end; and the last before the window goes.
    EXPECT_GE(asks, 3 * 6 + 1);
}
