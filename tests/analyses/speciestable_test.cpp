// Tests of the synoptic and diagnostic species tables and of their command.
#include "analysisfixture.h"
#include "analysisresultwindow.h"
#include "cancellingseam.h"
#include "failingallocation.h"
#include "scriptedseam.h"
#include "speciestable.h"
#include "workfeedback.h"

#include <QDialog>
#include <QTableView>

#include <array>
#include <new>

#include <gtest/gtest.h>

namespace {

const QString Tab = QStringLiteral("\t");

QString line(const QStringList &cells)
{
    return cells.join(Tab);
}

}   // namespace

// Figures as in the fidelity tests (R 4 references), written with six digits; Fisher's test
// to the side of the association (fisher.test(..., alternative = "greater" / "less")).
TEST(SynopticTable, CategoriesInKeyOrderWithFidelityFisherAndFrequency)
{
    AnalysisTable t(FiveKopf, FiveArt);
    const SpeciesTableResult r =
        speciesTableLines(t.doc, optionsOf(SynopticTable, QStringLiteral("10"), FidelityPhi | SynopticFrequency));
    const QStringList expected{
        QStringLiteral("Kategorie\t\t\tM\t\t\t\tW\t\t"),
        QStringLiteral("Anzahl gesamt\t\t\t5\t\t\t\t5\t"),
        QStringLiteral("Anzahl in Kategorie\t\t\t2\t\t\t\t3\t"),
        QStringLiteral("Anzahl Rest\t\t\t3\t\t\t\t2\t"),
        QString(),
        QStringLiteral("Arten\tGesamtfrequenz\t\tPhi-Koeffizient\tFisher-Test\tFrequenz\t\tPhi-Koeffizient\tFisher-Test\tFrequenz"),
        line({"Sp1", "2", "", "-0.666667", "0.3", "0", "", "0.666667", "0.3", "2"}),
        line({"Sp2", "5", "", "0", "1", "2", "", "0", "1", "3"}),
        line({"Sp3", "2", "", "0.166667", "0.7", "1", "", "-0.166667", "0.7", "1"}),
        line({"Sp4", "0", "", "0", "1", "0", "", "0", "1", "0"}),
        line({"Sp5", "3", "", "0.666667", "0.3", "2", "", "-0.666667", "0.3", "1"}),
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.rowLabelColumn, -1);
    EXPECT_FALSE(r.noCriterion);
    // The criterion stays marked, the other header rows not.
    EXPECT_TRUE(t.doc.isLineMarked('k', 0));
    EXPECT_FALSE(t.doc.isLineMarked('k', 1));
}

TEST(SynopticTable, EmptyCriterionCellsAndMarkedSpeciesShapeTheCategories)
{
    AnalysisTable empty({QStringLiteral("T|Typ|||")}, {QStringLiteral("A|Sp||5|")});
    const SpeciesTableResult one =
        speciesTableLines(empty.doc, optionsOf(SynopticTable, QStringLiteral("1"), FidelityPhi));
    EXPECT_EQ(one.lines.value(0), QStringLiteral("Kategorie\t\t\t\t\t"));
    EXPECT_EQ(one.lines.value(6).split(Tab).value(3), QStringLiteral("0"));

    AnalysisTable marked(FiveKopf, FiveArt);
    marked.doc.markLine('a', 0);
    const SpeciesTableResult withSpecies =
        speciesTableLines(marked.doc, optionsOf(SynopticTable, QStringLiteral("10"), FidelityPhi));
    // Keys: the type, then a TAB and the Sp1 cell where it is filled, shown with '_';
    // ascending order.
    QStringList shown = withSpecies.lines.value(0).split(Tab).mid(1);
    shown.removeAll(QString());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("W_10"),
                                  QStringLiteral("W_20")}));
}

namespace {

// Twenty relevés of three groups in percent cover, made in R 4.2 by
//   set.seed(42); g <- rep(c("A", "B", "C"), c(7, 6, 7)); lev <- c(0, 1, 2, 5, 10, 20, 40)
//   pr <- rbind(c(.9,.1,.2), c(.3,.8,.3), c(.1,.2,.9), c(.5,.5,.5), c(1,1,1), c(.2,.2,.1), c(.6,.9,0), c(.4,0,.1))
//   x <- t(sapply(1:8, function(i) { p <- pr[i, match(g, c("A","B","C"))]
//          ifelse(runif(20) < p, sample(lev[-1], 20, TRUE), 0) }))
const QStringList TwentyKopf{QStringLiteral("T|Gruppe||A|A|A|A|A|A|A|B|B|B|B|B|B|C|C|C|C|C|C|C")};
const QStringList TwentyArt{
    QStringLiteral("A|Sp1||||1|5|10|20|20|||||||||||40||"),
    QStringLiteral("A|Sp2|||||||||2|20|1|1|10|20|||||||5"),
    QStringLiteral("A|Sp3||||1|||||||||||20|1|||1|20|40"),
    QStringLiteral("A|Sp4|||||||5|||40|40|5||||40||2|2||40"),
    QStringLiteral("A|Sp5||2|1|10|5|20|40|40|2|10|2|5|2|1|10|40|20|2|1|1|20"),
    QStringLiteral("A|Sp6||||||5|1|||40||40|||20||||1||2"),
    QStringLiteral("A|Sp7||1||1|||20||10|20|1|10|1|40|||||||"),
    QStringLiteral("A|Sp8||||2|2||10||||||||||||||"),
};
using GroupValues = std::array<std::array<double, 3>, 8>;   // species x group A, B, C

// n: rowSums(x > 0); a: the presences per group; Np: table(g).
const int TwentyTotal[8] = {6, 7, 6, 8, 20, 7, 9, 3};
// a, and a / Np
const GroupValues TwentyFrequency{{{5, 0, 1}, {0, 6, 1}, {1, 0, 5}, {1, 3, 4}, {7, 6, 7}, {2, 2, 3}, {3, 6, 0}, {3, 0, 0}}};
const GroupValues TwentyConstancy{{{0.714285714285714, 0, 0.142857142857143},
                                   {0, 1, 0.142857142857143},
                                   {0.142857142857143, 0, 0.714285714285714},
                                   {0.142857142857143, 0.5, 0.571428571428571},
                                   {1, 1, 1},
                                   {0.285714285714286, 0.333333333333333, 0.428571428571429},
                                   {0.428571428571429, 1, 0},
                                   {0.428571428571429, 0, 0}}};
// sapply(1:3, function(k) rowMeans(x[, g == c("A","B","C")[k]]))
const GroupValues TwentyMeanCover{{{8, 0, 5.71428571428571},
                                   {0, 9, 0.714285714285714},
                                   {0.142857142857143, 0, 11.7142857142857},
                                   {0.714285714285714, 14.1666666666667, 12},
                                   {16.8571428571429, 3.66666666666667, 13.4285714285714},
                                   {0.857142857142857, 13.3333333333333, 3.28571428571429},
                                   {3.14285714285714, 13.6666666666667, 0},
                                   {2, 0, 0}}};
// (a * N - n * Np) / sqrt((N - n) * (N - Np) * n * Np), 0 where undefined
const GroupValues TwentyPhi{{{0.663388065763932, -0.428571428571429, -0.251629955979423},
                             {-0.538461538461538, 0.892142571199771, -0.318681318681319},
                             {-0.251629955979423, -0.428571428571429, 0.663388065763932},
                             {-0.385164443259822, 0.133630620956212, 0.256776295506548},
                             {0, 0, 0},
                             {-0.0989010989010989, -0.0228754505435839, 0.120879120879121},
                             {-0.0316069770620507, 0.723746864455746, -0.663746518303065},
                             {0.5724780279076, -0.275009549108463, -0.308257399642554}}};
// labdsv::indval(t(x > 0) * 1, match(g, c("A","B","C")))$indval
const GroupValues TwentyIndValPresence{{{0.595238095238095, 0, 0.0238095238095238},
                                        {0, 0.875, 0.0178571428571429},
                                        {0.0238095238095238, 0, 0.595238095238095},
                                        {0.0168067226890756, 0.205882352941176, 0.26890756302521},
                                        {0.333333333333333, 0.333333333333333, 0.333333333333333},
                                        {0.0779220779220779, 0.106060606060606, 0.175324675324675},
                                        {0.128571428571429, 0.7, 0},
                                        {0.428571428571429, 0, 0}}};
// labdsv::indval(t(x), match(g, c("A","B","C")))$indval
const GroupValues TwentyIndVal{{{0.416666666666667, 0, 0.0595238095238095},
                                {0, 0.926470588235294, 0.0105042016806723},
                                {0.00172117039586919, 0, 0.705679862306368},
                                {0.00379602682525623, 0.263507528786537, 0.255093002657219},
                                {0.496493688639551, 0.107994389901823, 0.395511921458626},
                                {0.0140132347216816, 0.254314259763851, 0.0805760996496691},
                                {0.0801295022258195, 0.813031161473088, 0},
                                {0.428571428571429, 0, 0}}};
// fisher.test(matrix(c(a, Np - a, n - a, N - n - Np + a), 2),
//             alternative = if (a * N >= n * Np) "greater" else "less")$p.value
const GroupValues TwentyFisher{{{0.00722394220846235, 0.0774767801857585, 0.276702786377709},
                                {0.0221362229102167, 0.000180598555211558, 0.177089783281734},
                                {0.276702786377709, 0.0774767801857585, 0.00722394220846235},
                                {0.105572755417957, 0.455108359133127, 0.25077399380805},
                                {1, 1, 1},
                                {0.525735294117647, 0.664086687306502, 0.474264705882353},
                                {0.630030959752322, 0.0021671826625387, 0.00425696594427245},
                                {0.0307017543859649, 0.319298245614035, 0.250877192982456}}};

// Options with fifteen significant digits, so that the lines carry the values themselves.
AnalysisOptions preciseOptions(int kind, int tableFlags)
{
    AnalysisOptions options = optionsOf(kind, QStringLiteral("1"), tableFlags);
    options.format.style1 = 'g';
    options.format.precision1 = 15;
    return options;
}

double cellNumber(const QStringList &cells, int index)
{
    bool ok = false;
    const double value = cells.value(index).toDouble(&ok);
    EXPECT_TRUE(ok) << index << " " << cells.value(index).toStdString();
    return value;
}

}   // namespace

// The whole synoptic table of twenty relevés in three groups against R, once for every
// pair of fidelity measure and synoptic value.
TEST(SynopticTable, TwentyRelevesAgreeWithR)
{
    AnalysisTable t(TwentyKopf, TwentyArt);
    const struct {
        const char *what;
        int flags;
        const GroupValues &fidelity;
        const GroupValues &value;
    } runs[] = {
        {"phi and frequency", FidelityPhi | SynopticFrequency, TwentyPhi, TwentyFrequency},
        {"IndVal (P/A) and constancy", FidelityIndValPresence | SynopticConstancy, TwentyIndValPresence, TwentyConstancy},
        {"IndVal (ord.) and mean cover", FidelityIndValOrdinal | SynopticMeanCover, TwentyIndVal, TwentyMeanCover},
        {"IndVal and mean cover", FidelityIndVal | SynopticMeanCover, TwentyIndVal, TwentyMeanCover},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.what);
        const SpeciesTableResult r = speciesTableLines(t.doc, preciseOptions(SynopticTable, run.flags));
        ASSERT_EQ(r.lines.size(), 6 + 8);
        EXPECT_EQ(r.lines.at(0), QStringLiteral("Kategorie\t\t\tA\t\t\t\tB\t\t\t\tC\t\t"));
        EXPECT_EQ(r.lines.at(2), QStringLiteral("Anzahl in Kategorie\t\t\t7\t\t\t\t6\t\t\t\t7\t"));
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "Sp" << i + 1);
            const QStringList cells = r.lines.at(6 + i).split(Tab);
            ASSERT_EQ(cells.size(), 2 + 3 * 4);
            EXPECT_EQ(cells.at(0), QStringLiteral("Sp%1").arg(i + 1));
            EXPECT_EQ(cells.at(1), QString::number(TwentyTotal[i]));
            for (int g = 0; g < 3; ++g) {
                SCOPED_TRACE(testing::Message() << "group " << g);
                EXPECT_EQ(cells.at(2 + 4 * g), QString());
                EXPECT_NEAR(cellNumber(cells, 3 + 4 * g), run.fidelity[i][g], 1e-9);
                EXPECT_NEAR(cellNumber(cells, 4 + 4 * g), TwentyFisher[i][g], 1e-9);
                EXPECT_NEAR(cellNumber(cells, 5 + 4 * g), run.value[i][g], 1e-9);
            }
        }
    }
}

// The diagnostic table of the same relevés: each species under the group of its highest
// phi (Sp5, without any, under the first group) with that group's Fisher test.
TEST(DiagnosticTable, TwentyRelevesAgreeWithR)
{
    AnalysisTable t(TwentyKopf, TwentyArt);
    const SpeciesTableResult r = speciesTableLines(t.doc, preciseOptions(DiagnosticTable, FidelityPhi | SynopticMeanCover));
    ASSERT_EQ(r.lines.size(), 1 + 8);
    const QStringList groups{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int l = 1; l < r.lines.size(); ++l) {
        const QStringList cells = r.lines.at(l).split(Tab);
        const int i = cells.value(4).mid(2).toInt() - 1;
        ASSERT_GE(i, 0);
        SCOPED_TRACE(cells.value(4).toStdString());
        int best = 0;
        for (int g = 1; g < 3; ++g)
            if (TwentyPhi[i][g] > TwentyPhi[i][best])
                best = g;
        EXPECT_EQ(cells.at(0), groups.at(best));
        EXPECT_NEAR(cellNumber(cells, 1), TwentyPhi[i][best], 1e-9);
        EXPECT_NEAR(cellNumber(cells, 2), TwentyFisher[i][best], 1e-9);
        EXPECT_EQ(cells.at(3), QString::number(TwentyTotal[i]));
        for (int g = 0; g < 3; ++g)
            EXPECT_NEAR(cellNumber(cells, 5 + g), TwentyMeanCover[i][g], 1e-9);
    }
}

// Phi of each species in the nested levels Typ and Typ+Ort worked out by hand:
// Sp3 is most faithful to M_a (3 / sqrt(24)), Sp1 to W, Sp5 to M; Sp2 and Sp4 have no
// positive fidelity and go to the first category W.
TEST(DiagnosticTable, SpeciesFiledUnderTheirBestCategoryOfAnyLevel)
{
    AnalysisTable t(FiveKopf, FiveArt);
    const SpeciesTableResult r =
        speciesTableLines(t.doc, optionsOf(DiagnosticTable, QStringLiteral("11"), FidelityPhi | SynopticConstancy));
    const QStringList expected{
        line({"Gruppe", "Phi-Koeffizient", "Fisher-Test", "Gesamtfrequenz", "Art", "W_a", "W_b", "M_a", "M_b"}),
        line({"M", "0.666667", "0.3", "3", "Sp5", "0", "1", "1", "1"}),
        line({"M_a", "0.612372", "0.4", "2", "Sp3", "0.5", "0", "1", "0"}),
        line({"W", "0.666667", "0.3", "2", "Sp1", "0.5", "1", "0", "0"}),
        // Equal shown fidelity: the species lower in the table first.
        line({"W", "0", "1", "0", "Sp4", "0", "0", "0", "0"}),
        line({"W", "0", "1", "5", "Sp2", "1", "1", "1", "1"}),
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.rowLabelColumn, 0);
    EXPECT_TRUE(t.doc.isLineMarked('k', 0));
    EXPECT_TRUE(t.doc.isLineMarked('k', 1));
}

TEST(DiagnosticTable, UbiquistGroupTakesSpeciesFrequentEverywhereOnlyUnderIndVal)
{
    AnalysisTable t(FiveKopf, FiveArt);
    const SpeciesTableResult presence = speciesTableLines(
        t.doc, optionsOf(DiagnosticTableUbiquist, QStringLiteral("10"), FidelityIndValPresence));
    EXPECT_EQ(presence.lines.value(1).left(16), QStringLiteral(" (ubiquist)\t1\t1\t"));
    EXPECT_TRUE(presence.lines.value(1).contains(QStringLiteral("Sp2")));

    const SpeciesTableResult phi =
        speciesTableLines(t.doc, optionsOf(DiagnosticTableUbiquist, QStringLiteral("10"), FidelityPhi));
    // Phi of the group of all relevés is 0: only species without positive fidelity land there.
    for (const QString &l : phi.lines.filter(QStringLiteral(" (ubiquist)")))
        EXPECT_TRUE(l.startsWith(QStringLiteral(" (ubiquist)\t0\t"))) << l.toStdString();
    EXPECT_EQ(phi.lines.filter(QStringLiteral(" (ubiquist)")).size(), 2);
}

// Categories of two levels may show the same label; each keeps its species.
TEST(DiagnosticTable, CategoriesShowingTheSameLabelKeepTheirSpecies)
{
    AnalysisTable t({QStringLiteral("T|Eins||x_y|x|x"), QStringLiteral("T|Zwei||z|y|w")},
                    {QStringLiteral("A|Erste||5||"), QStringLiteral("A|Zweite|||5|")});
    const SpeciesTableResult r =
        speciesTableLines(t.doc, optionsOf(DiagnosticTable, QStringLiteral("11"), FidelityPhi));
    ASSERT_EQ(r.lines.size(), 3);
    EXPECT_TRUE(r.lines.at(1).startsWith(QStringLiteral("x_y\t1\t")));
    EXPECT_TRUE(r.lines.at(1).contains(QStringLiteral("Erste")));
    EXPECT_TRUE(r.lines.at(2).startsWith(QStringLiteral("x_y\t1\t")));
    EXPECT_TRUE(r.lines.at(2).contains(QStringLiteral("Zweite")));
}

TEST(SpeciesTableCommand, NoCriterionTellsTheUserAndLeavesTheMarks)
{
    ScriptedSeam seam;
    AnalysisTable t(FiveKopf, FiveArt);
    t.doc.markLine('k', 1);
    buildSpeciesTable(t.doc, optionsOf(SynopticTable, QStringLiteral("00"), FidelityPhi), nullptr);
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Bitte Kriterium wählen. Ich kann nichts rechnen.")});
    EXPECT_TRUE(t.doc.isLineMarked('k', 1));
    EXPECT_FALSE(t.doc.isLineMarked('k', 0));
    EXPECT_EQ(seam.busyDepth, 0);
}

TEST(SpeciesTableCommand, ShowsTheLinesAndWarnsOnceOfInvalidEntries)
{
    ScriptedSeam seam;
    QStringList art = FiveArt;
    art[0] = QStringLiteral("A|Sp1||10|zz|||");
    AnalysisTable t(FiveKopf, art);
    QStringList groups;
    seam.answerDialog([&](QDialog &dialog) {
        const QTableView *table = dialog.findChild<QTableView *>();
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            groups.append(table->model()->headerData(r, Qt::Vertical).toString());
        return int(QDialog::Accepted);
    });
    buildSpeciesTable(t.doc, optionsOf(DiagnosticTable, QStringLiteral("10"), FidelityPhi), nullptr);
    ASSERT_EQ(seam.shown.size(), 2);
    // The invalid entry is read once per species row, whatever the number of categories.
    EXPECT_TRUE(seam.shown.at(0).text.startsWith(QStringLiteral("1 mal eine ungültige Deckung")));
    EXPECT_EQ(seam.shown.at(1).text, AnalysisResultDialogName);
    EXPECT_EQ(groups.size(), 6);   // the heading line stays on top of the five groups
    EXPECT_EQ(seam.busyDepth, 0);
}

// The rows are read in the job's progress window, which counts them in steps of ten: the lines
// are those read without a window, for every kind of table.
TEST(SpeciesTable, ProgressCountsTheRowsAndLeavesTheLines)
{
    QStringList art;
    for (int r = 0; r < 25; ++r)
        art << QStringLiteral("A|Sp%1||%2|%3||%4|5").arg(r).arg(r % 3 ? QStringLiteral("10") : QString()).arg(r % 4 ? QString() : QStringLiteral("1")).arg(r % 5 + 1);
    for (int kind : {int(SynopticTable), int(DiagnosticTable), int(DiagnosticTableUbiquist)}) {
        SCOPED_TRACE(kind);
        AnalysisTable t(FiveKopf, art);
        const AnalysisOptions options = optionsOf(kind, QStringLiteral("11"), FidelityIndVal | SynopticMeanCover);
        const SpeciesTableResult plain = speciesTableLines(t.doc, options);
        ScriptedSeam seam;
        SpeciesTableResult shown;
        {
            WorkFeedback feedback(SpeciesTableProgressLabel, t.doc.artRowCount(), 10, nullptr, 1);
            shown = speciesTableLines(t.doc, options, feedback);
            EXPECT_FALSE(feedback.isCanceled());
        }
        EXPECT_EQ(shown.lines, plain.lines);
        EXPECT_EQ(shown.invalidCount, plain.invalidCount);
        ASSERT_EQ(seam.progress.size(), 1);
        EXPECT_EQ(seam.progress.at(0).label, SpeciesTableProgressLabel);
        EXPECT_EQ(seam.progress.at(0).maximum, 2);
        EXPECT_EQ(seam.progress.at(0).values, QList<int>({0, 2}));
    }
}

// The command asks for Cancel before the rows, at their start and end (and about every 20 ms
// between) and once more before its window goes. Cancel at each ask stops it there: no
// warning, no result window, the table's cells unchanged.
TEST(SpeciesTableCommand, CancelAtEveryAskOpensNothingAndLeavesTheTable)
{
    QStringList art = FiveArt;
    art[0] = QStringLiteral("A|Sp1||10|zz|||");
    for (int kind : {int(SynopticTable), int(DiagnosticTable), int(DiagnosticTableUbiquist)}) {
        SCOPED_TRACE(kind);
        const int asks = cancelAtEveryAsk(SpeciesTableProgressLabel, [&](CancellingSeam &seam) {
            AnalysisTable t(FiveKopf, art);
            seam.answerDialog(int(QDialog::Accepted));
            buildSpeciesTable(t.doc, optionsOf(kind, QStringLiteral("10"), FidelityPhi | SynopticConstancy), nullptr);
            const bool opened = !seam.shown.isEmpty();
            if (opened)
                EXPECT_EQ(seam.shownTexts().value(1), AnalysisResultDialogName);
            else
                seam.dropAnswers();
            EXPECT_EQ(kopfRows(t.doc), FiveKopf);
            EXPECT_EQ(artRows(t.doc), art);
            EXPECT_EQ(seam.progress.size(), 1);
            EXPECT_EQ(seam.busyDepth, 0);
            return opened;
        });
        EXPECT_GE(asks, 4);
    }
}

// The synoptic and the diagnostic table with each heap block refused in turn, Qt's lists
// among them (the fidelities of a species row across the categories, the species filed per
// category): a run that memory stops ends in std::bad_alloc, never in a write through a block
// that did not come, and the run that gets through gives the lines of a run with memory
// enough.
TEST(SpeciesTableMemory, EveryRefusedBlockStopsTheTableWithBadAlloc)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "Qt's lists take their blocks from malloc, which AddressSanitizer keeps to itself";
    const struct {
        const char *what;
        AnalysisOptions options;
    } runs[] = {
        {"synoptic, IndVal and mean cover", optionsOf(SynopticTable, QStringLiteral("10"), FidelityIndVal | SynopticMeanCover)},
        {"diagnostic of two levels, phi", optionsOf(DiagnosticTable, QStringLiteral("11"), FidelityPhi | SynopticConstancy)},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.what);
        AnalysisTable t(FiveKopf, FiveArt);
        const QStringList whole = speciesTableLines(t.doc, run.options).lines;
        ASSERT_GE(whole.size(), 4);
        bool through = false;
        int stopped = 0;
        for (long n = 1; n <= 100000 && !through; ++n) {
            SCOPED_TRACE(testing::Message() << "block " << n);
            QStringList lines;
            failAllocation(n, CountedAllocations::EveryBlock);
            try {
                lines = speciesTableLines(t.doc, run.options).lines;
            } catch (const std::bad_alloc &) {
            }
            through = !allocationFailed();
            stopped += !through;
            if (through) {
                EXPECT_EQ(lines, whole);
            }
        }
        EXPECT_TRUE(through);
        EXPECT_GE(stopped, 20);
    }
}
