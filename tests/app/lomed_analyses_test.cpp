// The species-table analyses from the main window: occurrence, diversity, turnover and the species tables, through their dialogs.
#include "analysesfixture.h"

#include "analysisresultwindow.h"
#include "betadiversity.h"
#include "speciestable.h"

#include <cmath>

namespace {

// The cells of a header row read as numbers; an empty cell reads as NaN.
QList<double> numbers(const QStringList &cells)
{
    QList<double> values;
    for (const QString &cell : cells)
        values << (cell.isEmpty() ? std::nan("") : cell.toDouble());
    return values;
}

// The cells of a result line.
QStringList cellsOf(const QStringList &lines, const QString &first)
{
    for (const QString &line : lines)
        if (line.section(QLatin1Char('\t'), 0, 0) == first)
            return line.split(QLatin1Char('\t'));
    return {};
}

}   // namespace

TEST_F(AnalysisWindow, OccurrenceCountsAndSumsTheChosenSpecies)
{
    const int before = kopfRows();
    QList<QStringList> offered;
    // Fagus and Oxalis chosen; boxes 0 (count) and 4 (cover total).
    seam.answerDialog(answerChoice({-1, QStringLiteral("20002"), {}, {}, {QStringLiteral("110000")}, {}}, &offered));
    trigger("actionArtvorkommen_auswerten");
    expectNoCatalogueComplaint();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().value(2), QStringLiteral("Krautschicht"));
    ASSERT_EQ(kopfRows(), before + 2);
    // By hand: R1 50 + 10, R2 30, R3 40 + 20, R4 5, R5 none, R6 5.
    EXPECT_EQ(kopfType(before), QStringLiteral("I"));
    EXPECT_EQ(kopfLabel(before), QStringLiteral("Anzahl Einträge"));
    EXPECT_EQ(kopfValues(before), QStringList({"2", "1", "2", "1", "0", "1"}));
    EXPECT_EQ(kopfLabel(before + 1), QStringLiteral("Gesamtdeckungen"));
    EXPECT_EQ(kopfValues(before + 1), QStringList({"60", "30", "60", "5", "0", "5"}));
    // The chosen species stay marked; the window shows the new rows.
    EXPECT_TRUE(doc().isLineMarked('a', 0));
    EXPECT_FALSE(doc().isLineMarked('a', 3));
    EXPECT_EQ(window->bufInterface->getCount(QLatin1Char('K')), before + 2);
    EXPECT_TRUE(changed());
}

TEST_F(AnalysisWindow, CancelledAnalysisDialogsChangeNothing)
{
    const int before = kopfRows();
    for (const char *action : {"actionArtvorkommen_auswerten", "actionDiversit_t", "actionTurnover",
                               "actionKennartentabelle"}) {
        SCOPED_TRACE(action);
        seam.answerDialog(int(QDialog::Rejected));
        trigger(action);
        EXPECT_EQ(kopfRows(), before);
        EXPECT_FALSE(changed());
    }
}

TEST_F(AnalysisWindow, AlphaDiversityAgreesWithAnIndependentComputation)
{
    const int before = kopfRows();
    // Shannon index and Simpson index (boxes 0 and 2) of every relevé.
    seam.answerDialog(answerChoice({0, QStringLiteral("202000000"), {}, {}, {}, {}}));
    trigger("actionDiversit_t");
    expectNoCatalogueComplaint();
    ASSERT_EQ(kopfRows(), before + 2);
    EXPECT_EQ(kopfLabel(before), QStringLiteral("Shannon Index"));
    EXPECT_EQ(kopfLabel(before + 1), QStringLiteral("Simpson Index"));
    // Abundances of percent covers are their square roots. R:
    //   x <- rbind(c(50,30,40,0,0,5), c(10,0,20,5,0,0), c(0,0,0,30,60,20), c(5,5,0,10,20,0), c(0,2,0,0,5,40))
    //   apply(sqrt(x), 2, function(a) { p <- a[a > 0] / sum(a); -sum(p * log(p)) })
    //   apply(sqrt(x), 2, function(a) { p <- a[a > 0] / sum(a); 1 - sum(p^2) })
    const double shannon[] = {0.9778008174, 0.9399599427, 0.6783554782, 1.0298385788, 0.9859748272, 1.0203395401};
    const double simpson[] = {0.5819566624, 0.5558830345, 0.4852813742, 0.6195405631, 0.5931516382, 0.6173157302};
    const QList<double> h = numbers(kopfValues(before));
    const QList<double> s = numbers(kopfValues(before + 1));
    for (int c = 0; c < 6; ++c) {
        EXPECT_NEAR(h.value(c), shannon[c], 1e-3) << c;
        EXPECT_NEAR(s.value(c), simpson[c], 1e-3) << c;
    }
}

// A second run opens the dialog with the first run's choice and writes rows of names of
// their own beside the first run's.
TEST_F(AnalysisWindow, DiversityAgainKeepsTheTicksAndNamesItsRowsApart)
{
    const int before = kopfRows();
    seam.answerDialog(answerChoice({0, QStringLiteral("001010000"), {}, {}, {}, {}}));
    trigger("actionDiversit_t");
    QString ticksShown;
    DialogAnswer again;
    again.before = [&ticksShown](lomChoice &choice) { ticksShown = checkStates(choice); };
    seam.answerDialog(answerChoice(again));
    trigger("actionDiversit_t");
    EXPECT_EQ(ticksShown, QStringLiteral("001010000"));
    ASSERT_EQ(kopfRows(), before + 4);
    EXPECT_EQ(kopfLabel(before), QStringLiteral("Simpson Index"));
    EXPECT_EQ(kopfLabel(before + 1), QStringLiteral("mcIntosh Equitability"));
    EXPECT_EQ(kopfLabel(before + 2), QStringLiteral("Simpson Index 2"));
    EXPECT_EQ(kopfLabel(before + 3), QStringLiteral("mcIntosh Equitability 2"));
    EXPECT_EQ(kopfValues(before + 2), kopfValues(before));

    // A cancelled dialog leaves the choice that was confirmed last.
    seam.answerDialog(int(QDialog::Rejected));
    trigger("actionDiversit_t");
    EXPECT_EQ(kopfRows(), before + 4);
    ticksShown.clear();
    DialogAnswer look;
    look.before = [&ticksShown](lomChoice &choice) { ticksShown = checkStates(choice); };
    look.checks = QStringLiteral("000000000");   // nothing chosen: no rows
    seam.answerDialog(answerChoice(look));
    trigger("actionDiversit_t");
    EXPECT_EQ(ticksShown, QStringLiteral("001010000"));
}

TEST_F(AnalysisWindow, BetaDiversityOpensItsTableAndLeavesTheCells)
{
    const int before = kopfRows();
    QStringList lines;
    QString title;
    // Beta: the relevés themselves and the categories of Gruppe (header row 1).
    seam.answerDialog(answerChoice({1, QStringLiteral("000002200"), {}, {}, {QStringLiteral("01000")}, {}}));
    seam.answerDialog([&lines, &title](QDialog &d) {
        title = d.windowTitle();
        return keepLines(lines)(d);
    });
    trigger("actionDiversit_t");
    EXPECT_EQ(title, QStringLiteral("Beta-Diversität – aufnahmen.tab"));
    EXPECT_EQ(kopfRows(), before);
    EXPECT_FALSE(changed());
    ASSERT_FALSE(lines.isEmpty());
    // By hand: 5 species; 3, 3, 2, 3, 3, 3 species per relevé, so alpha 17/6 and Whittaker 30/17.
    const QStringList single = cellsOf(lines, QStringLiteral("Einzelne Aufnahmen"));
    ASSERT_EQ(single.size(), 7);
    EXPECT_EQ(single.at(1), QStringLiteral("5"));
    EXPECT_NEAR(single.at(2).toDouble(), 17.0 / 6, 1e-3);
    EXPECT_NEAR(single.at(6).toDouble(), 30.0 / 17, 1e-3);
    // Merged by group, A holds Fagus, Oxalis, Poa, Juncus, B all five: pair difference 1 of 5.
    const QStringList between = cellsOf(lines, QStringLiteral("Zwischen den Kategorien"));
    ASSERT_EQ(between.size(), 7);
    EXPECT_EQ(between.at(3), QStringLiteral("1"));
    EXPECT_NEAR(between.at(4).toDouble(), 0.2, 1e-9);
    EXPECT_NEAR(between.at(5).toDouble(), 1.0 / 9, 1e-3);
}

TEST_F(AnalysisWindow, AnalysisInAWindowKeepsEarlierChangesUnsaved)
{
    // A cell written before the analysis must still bring the save question afterwards.
    QString text = QStringLiteral("7");
    window->bufInterface->setCellText(false, {2, 3, 0}, text, 0);
    ASSERT_TRUE(changed());
    QStringList lines;
    seam.answerDialog(answerChoice({1, QStringLiteral("000002200"), {}, {}, {QStringLiteral("01000")}, {}}));
    seam.answerDialog(keepLines(lines));
    trigger("actionDiversit_t");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(changed());
    EXPECT_EQ(kopfValues(3).first(), QStringLiteral("7"));
}

TEST_F(AnalysisWindow, TurnoverComparesNeighboursOfOneGroup)
{
    const int before = kopfRows();
    // Turnover and "Neu aufgetreten" (boxes 0 and 1), categories by Gruppe.
    seam.answerDialog(answerChoice({0, QStringLiteral("2200000000"), {}, {}, {QStringLiteral("01000")}, {}}));
    trigger("actionTurnover");
    ASSERT_EQ(kopfRows(), before + 2);
    EXPECT_EQ(kopfLabel(before), QStringLiteral("Turnover"));
    EXPECT_EQ(kopfLabel(before + 1), QStringLiteral("Neu aufgetreten"));
    // By hand, new f, vanished g, common e: R1-R2 1, 1, 2 (2/6); R2-R3 1, 2, 1 (3/5); R3-R4
    // across the groups; R4-R5 1, 1, 2; R5-R6 1, 1, 2.
    const QList<double> rate = numbers(kopfValues(before));
    EXPECT_TRUE(std::isnan(rate.at(0)));
    EXPECT_NEAR(rate.at(1), 1.0 / 3, 1e-3);
    EXPECT_NEAR(rate.at(2), 0.6, 1e-9);
    EXPECT_TRUE(std::isnan(rate.at(3)));
    EXPECT_NEAR(rate.at(4), 1.0 / 3, 1e-3);
    EXPECT_NEAR(rate.at(5), 1.0 / 3, 1e-3);
    EXPECT_EQ(kopfValues(before + 1), QStringList({"", "1", "1", "", "1", "1"}));
    // The criterion row stays marked.
    EXPECT_TRUE(doc().isLineMarked('k', 1));
}

TEST_F(AnalysisWindow, SynopticTableWithPhiFisherAndConstancy)
{
    QStringList lines;
    QList<QStringList> offered;
    // Synoptic table (radio 0), phi (combo 0) and constancy (combo 1) over Gruppe.
    seam.answerDialog(answerChoice({0, QString(), {0, 1}, {}, {QStringLiteral("01000")}, {}}, &offered));
    seam.answerDialog(keepLines(lines));
    trigger("actionKennartentabelle");
    expectNoCatalogueComplaint();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first(), QStringList({"Aufnahme", "Gruppe", "Hang", "Höhe", "pH"}));
    ASSERT_GT(lines.size(), 6);
    // Per category: spacer, phi, Fisher, constancy. R, with N = 6, group size 3, n and a the
    // relevés holding the species overall and in the group:
    //   phi <- (a * N - n * Np) / sqrt((N - n) * (N - Np) * n * Np)
    //   fisher.test(matrix(c(a, Np - a, n - a, N - n - Np + a), 2),
    //               alternative = if (a * N >= n * Np) "greater" else "less")$p.value
    // Fagus in A: a 3, n 4: phi 0.7071067812, P 0.2; Carex in B: a 3, n 3: phi 1, P 0.05;
    // Oxalis in A: a 2, n 3: P 0.5 (greater), in B: a 1: P 0.5 (less).
    const QStringList fagus = cellsOf(lines, QStringLiteral("Fagus sylvatica"));
    ASSERT_EQ(fagus.size(), 10);
    EXPECT_EQ(fagus.at(1), QStringLiteral("4"));
    EXPECT_NEAR(fagus.at(3).toDouble(), 0.7071067812, 1e-3);
    EXPECT_NEAR(fagus.at(4).toDouble(), 0.2, 1e-6);
    EXPECT_NEAR(fagus.at(5).toDouble(), 1.0, 1e-9);
    EXPECT_NEAR(fagus.at(7).toDouble(), -0.7071067812, 1e-3);
    const QStringList carex = cellsOf(lines, QStringLiteral("Carex flava"));
    ASSERT_EQ(carex.size(), 10);
    EXPECT_NEAR(carex.at(7).toDouble(), 1.0, 1e-9);
    EXPECT_NEAR(carex.at(8).toDouble(), 0.05, 1e-6);
    const QStringList oxalis = cellsOf(lines, QStringLiteral("Oxalis acetosella"));
    ASSERT_EQ(oxalis.size(), 10);
    EXPECT_NEAR(oxalis.at(4).toDouble(), 0.5, 1e-6);
    EXPECT_NEAR(oxalis.at(8).toDouble(), 0.5, 1e-6);
    // The comment row is no species.
    EXPECT_TRUE(cellsOf(lines, QStringLiteral("Krautschicht")).isEmpty());
}

TEST_F(AnalysisWindow, DiagnosticTableFilesEachSpeciesUnderItsBestGroup)
{
    QStringList lines;
    // Diagnostic species (radio 1) by IndVal (combo 0 index 3) with frequency.
    seam.answerDialog(answerChoice({1, QString(), {3, 0}, {}, {QStringLiteral("01000")}, {}}));
    seam.answerDialog(keepLines(lines));
    trigger("actionKennartentabelle");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("IndVal")));
    // IndVal = mean cover in the group / sum of the group means x frequency in the group. R:
    //   m <- tapply(x, g, mean); (m / sum(m)) * tapply(x > 0, g, mean)
    // Fagus: 0.96 under A; Juncus: 0.6382978723 under B.
    QString fagus, juncus;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("Fagus sylvatica")))
            fagus = line;
        if (line.contains(QStringLiteral("Juncus effusus")))
            juncus = line;
    }
    EXPECT_EQ(fagus.section(QLatin1Char('\t'), 0, 0), QStringLiteral("A"));
    EXPECT_NEAR(fagus.section(QLatin1Char('\t'), 1, 1).toDouble(), 0.96, 1e-3);
    EXPECT_EQ(juncus.section(QLatin1Char('\t'), 0, 0), QStringLiteral("B"));
    EXPECT_NEAR(juncus.section(QLatin1Char('\t'), 1, 1).toDouble(), 0.6382978723, 1e-3);
}

// Cancel in the progress window of the beta diversity (every scope) or of the synoptic table
// stops the command there: no result window, the table as it was.
TEST_F(AnalysisWindow, CancelInTheProgressWindowOpensNoResult)
{
    const struct {
        const char *action;
        DialogAnswer answer;
        QString label;
    } cases[] = {
        {"actionDiversit_t", {1, QStringLiteral("000002222"), {}, {}, {QStringLiteral("01000")}, {}}, BetaProgressLabel},
        {"actionKennartentabelle", {0, QString(), {0, 1}, {}, {QStringLiteral("01000")}, {}}, SpeciesTableProgressLabel},
    };
    const int before = kopfRows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        seam.progress.clear();
        seam.cancelProgress = true;
        seam.answerDialog(answerChoice(c.answer));
        trigger(c.action);
        EXPECT_FALSE(seam.shownTexts().contains(AnalysisResultDialogName));
        ASSERT_EQ(seam.progress.size(), 1);
        EXPECT_EQ(seam.progress.at(0).label, c.label);
        EXPECT_EQ(kopfRows(), before);
        EXPECT_FALSE(changed());
    }
}

TEST_F(AnalysisWindow, SpeciesTableWithoutCriterionSaysSo)
{
    seam.answerDialog(answerChoice({0, QString(), {0, 0}, {}, {QStringLiteral("00000")}, {}}));
    trigger("actionKennartentabelle");
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("message"));
    EXPECT_TRUE(seam.shown.last().text.startsWith(QStringLiteral("Bitte Kriterium wählen")));
}
