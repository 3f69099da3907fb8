// Similarities, the similarity matrix, the determination against a reference table and the summaries of categories, from the main window.
#include "analysesfixture.h"

#include "categorysummary.h"
#include "covercodes.h"
#include "lomsettings.h"
#include "referencetables.h"

#include <algorithm>

namespace {

// The modeless result windows of the main window, oldest first.
QList<lomTable *> resultWindows(const Lomed &window)
{
    return window.findChildren<lomTable *>();
}

}   // namespace

class CompareWindow : public AnalysisWindow {
protected:
    void SetUp() override
    {
        AnalysisWindow::SetUp();
        referencePath = dir.write(QStringLiteral("referenz.tab"), QString::fromUtf8(UniqueBestReferenceText));
    }
    QString referencePath;
};

TEST_F(CompareWindow, DeterminationRanksTheBestReferenceByJaccardAndBrayCurtis)
{
    const int before = kopfRows();
    QList<QStringList> offered;
    seam.answerFile(referencePath);
    // Jaccard (box 0) and Bray-Curtis (box 4), the reference row Code shown, best rank only.
    seam.answerDialog(answerChoice({-1, determinationChecks({0, 4}), {}, {}, {QStringLiteral("01")}, {}}, &offered));
    trigger("actionAufnahmen_bestimmen");
    expectNoCatalogueComplaint();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first(), QStringList({"Einheit", "Code"}));
    // Two ranked blocks of C, index name, rank, number, value, Einheit and Code.
    ASSERT_EQ(kopfRows(), before + 14);
    EXPECT_EQ(kopfLabel(before + 1), QStringLiteral("Jaccard-Index"));
    EXPECT_EQ(kopfLabel(before + 2), QStringLiteral("Rang 1"));
    // Jaccard = shared / species in either, by hand from the species sets:
    //   R1 {F,O,P}: 2/3, 2/4, 1/5   R2 {F,P,J}: 1/4, 2/4, 2/5   R3 {F,O}: 1, 1/4, 0
    //   R4 {O,C,P}: 1/4, 1/5, 2/5   R5 {C,P,J}: 0, 1/5, 3/4    R6 {F,C,J}: 1/4, 1/5, 2/5
    EXPECT_EQ(kopfValues(before + 3), QStringList({"1", "2", "1", "3", "3", "3"}));
    const QStringList best = kopfValues(before + 4);
    const double jaccard[] = {2.0 / 3, 0.5, 1, 0.4, 0.75, 0.4};
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(best.at(c).toDouble(), jaccard[c], 1e-9) << c;
    EXPECT_EQ(kopfValues(before + 5), QStringList({"U1", "U1", "U1", "U2", "U2", "U2"}));
    EXPECT_EQ(kopfLabel(before + 6), QStringLiteral("Code"));
    EXPECT_EQ(kopfValues(before + 6), QStringList({"11", "12", "11", "21", "21", "21"}));
    // Bray-Curtis of R1 and reference 1 in base R: 2 * sum(pmin(a, b)) / (sum(a) + sum(b))
    //   a <- c(50, 10, 5, 0); b <- c(40, 10, 0, 0)  ->  0.8695652174
    EXPECT_EQ(kopfLabel(before + 8), QStringLiteral("Bray-Curtis"));
    EXPECT_EQ(kopfValues(before + 10).first(), QStringLiteral("1"));
    EXPECT_NEAR(kopfValues(before + 11).first().toDouble(), 0.8695652174, 1e-9);
    // The name options were written back into the setting.
    EXPECT_TRUE(window->settings.getValue(window->settings.DetCodeSettings).startsWith(QStringLiteral("0,3,3,3,0,0,0,")));
    EXPECT_TRUE(changed());
}

TEST_F(CompareWindow, DeterminationWithoutRanksWritesOneRowPerReference)
{
    const int before = kopfRows();
    seam.answerFile(referencePath);
    // Jaccard, ranks 0 (every value), minimum index 0.3, the Code row in the labels.
    seam.answerDialog(answerChoice(
        {-1, determinationChecks({0}), {}, {QStringLiteral("0"), QStringLiteral("0.3")}, {QStringLiteral("01")}, {}}));
    trigger("actionAufnahmen_bestimmen");
    ASSERT_EQ(kopfRows(), before + 5);
    EXPECT_EQ(kopfLabel(before + 1), QStringLiteral("Jaccard-Index"));
    // References in the order of R1's ranking; values below 0.3 stay empty (Jaccard as above).
    EXPECT_EQ(kopfLabel(before + 2), QStringLiteral("U1 11"));
    EXPECT_EQ(kopfValues(before + 2), QStringList({"0.6666666667", "", "1", "", "", ""}));
    EXPECT_EQ(kopfLabel(before + 3), QStringLiteral("U1 12"));
    EXPECT_EQ(kopfValues(before + 3), QStringList({"0.5", "0.5", "", "", "", ""}));
    EXPECT_EQ(kopfLabel(before + 4), QStringLiteral("U2 21"));
    EXPECT_EQ(kopfValues(before + 4), QStringList({"", "0.4", "", "0.4", "0.75", "0.4"}));
}

TEST_F(CompareWindow, DemoTableAgainstItselfScoresEveryReleveFullyWithTheLookUp)
{
    // The demo table holds Fagus sylvatica in the tree layer and as "Fagus sylvatica/S" in
    // the shrub layer; the look-up of both tables' names makes them one species, whose two
    // covers merge into one entry. Every relevé is then its own best match with the
    // maximum of each index.
    const QString demo = sourceDir() + QStringLiteral("/data/Demo.tab");
    seam.answerFile(demo);
    trigger("action_ffnen");
    ASSERT_EQ(doc().getCellText({3, 1, 1}), QStringLiteral("Fagus sylvatica"));
    window->settings.setDeckSetting(QString::number(CoverCodeKind::BrBl));
    const int before = kopfRows();
    const int columns = doc().columnCount();
    seam.answerFile(demo);
    // Jaccard, Soerensen, Bray-Curtis, van der Maarel; best rank; both look-ups on.
    seam.answerDialog(answerChoice({-1, determinationChecks({0, 3, 4, 5, 14, 15}), {}, {}, {}, {}}));
    trigger("actionAufnahmen_bestimmen");
    ASSERT_EQ(kopfRows(), before + 4 * 6);
    for (int block = 0; block < 4; ++block) {
        const int first = before + block * 6;
        SCOPED_TRACE(kopfLabel(first + 1).toStdString());
        QStringList own;
        for (int c = 1; c <= columns; ++c)
            own << QString::number(c);
        EXPECT_EQ(kopfValues(first + 3), own);
        EXPECT_EQ(kopfValues(first + 4), QStringList(columns, QStringLiteral("1")));
    }
}

TEST_F(CompareWindow, WithoutTheLookUpASubspeciesWithoutRankWordIsNotItsSpecies)
{
    // R: x <- rbind(rel = c(20, 10, 0), ref = c(20, 0, 10))   # Poa, Festuca ovina duriuscula, F. ovina
    //    1 - vegdist(x, "jaccard", binary = TRUE)   # 1/3
    //    1 - vegdist(x, "bray", binary = TRUE)      # 0.5
    //    1 - vegdist(x, "bray")                     # 2/3
    seam.answerFile(dir.write(QStringLiteral("festuca.tab"), QStringLiteral("T\tAufnahme\t\tF1\n"
                                                                            "A\tPoa annua\t\t20\n"
                                                                            "A\tFestuca ovina duriuscula\t\t10\n")));
    trigger("action_ffnen");
    const int before = kopfRows();
    seam.answerFile(dir.write(QStringLiteral("festuca_ref.tab"), QStringLiteral("T\tEinheit\t\tFo\n"
                                                                                "A\tPoa annua L.\t\t20\n"
                                                                                "A\tFestuca ovina\t\t10\n")));
    // Jaccard, Soerensen, Bray-Curtis, best rank, no look-up.
    seam.answerDialog(answerChoice({-1, determinationChecks({0, 3, 4}), {}, {}, {}, {}}));
    trigger("actionAufnahmen_bestimmen");
    ASSERT_EQ(kopfRows(), before + 3 * 6);
    EXPECT_EQ(kopfValues(before + 4), QStringList({"0.3333333333"}));
    EXPECT_EQ(kopfValues(before + 10), QStringList({"0.5"}));
    EXPECT_EQ(kopfValues(before + 16), QStringList({"0.6666666667"}));
}

TEST_F(CompareWindow, MissingOrCancelledReferenceEndsTheDetermination)
{
    const int before = kopfRows();
    const QString setting = window->settings.getValue(window->settings.DetCodeSettings);
    // A file that does not exist: the reader's message, then nothing more (no dialog, no rows).
    seam.answerFile(dir.path(QStringLiteral("fehlt.tab")));
    trigger("actionAufnahmen_bestimmen");
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_TRUE(seam.shown.last().text.contains(QStringLiteral("existiert nicht"))) << seam.shown.last().text.toStdString();
    EXPECT_EQ(kopfRows(), before);
    // The file dialog cancelled: no message at all.
    const int shown = int(seam.shown.size());
    seam.answerFile(QString());
    trigger("actionAufnahmen_bestimmen");
    EXPECT_EQ(int(seam.shown.size()), shown + 1);   // only the file dialog itself
    // The determination dialog cancelled: the setting stays.
    seam.answerFile(referencePath);
    seam.answerDialog(int(QDialog::Rejected));
    trigger("actionAufnahmen_bestimmen");
    EXPECT_EQ(kopfRows(), before);
    EXPECT_EQ(window->settings.getValue(window->settings.DetCodeSettings), setting);
    EXPECT_FALSE(changed());
}

TEST_F(CompareWindow, SimilarityMatrixOfTheChosenRows)
{
    // R: h <- c(812, 790, 845, 900, 870, 880); p <- c(5.1, 4.8, 5.5, 6.2, 6, 6.8)
    const struct {
        const char *name;
        int statistic;
        int transformation;
        double expected;
    } cases[] = {
        {"cor(h, p)", 0, 0, 0.9081391542},
        {"cor(h, p, method = 'spearman')", 1, 0, 0.9428571429},
        {"cor(sqrt(h), sqrt(p))", 0, 1, 0.9174387091},
    };
    window->bufInterface->markSaved();
    window->bufInterface->markSaved();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seam.answerDialog(answerChoice({-1, QString(), {c.statistic, c.transformation}, {}, {QStringLiteral("00011")}, {}}));
        trigger("action_hnlichkeitsmatrix");
        // The matrix only shows a window: the table is not reported changed.
        EXPECT_FALSE(changed());
        const QList<lomTable *> windows = resultWindows(*window);
        ASSERT_FALSE(windows.isEmpty());
        EXPECT_EQ(windows.last()->windowTitle(), QStringLiteral("Ähnlichkeiten"));
        const QStringList lines = shownLines(*windows.last());
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines.at(1).section(QLatin1Char('\t'), 0, 0), QStringLiteral("Höhe"));
        // Shown with the decimals of the number-format settings, 5 by default.
        EXPECT_NEAR(lines.at(1).section(QLatin1Char('\t'), 2, 2).toDouble(), c.expected, 5e-6);
        EXPECT_NEAR(lines.at(2).section(QLatin1Char('\t'), 2, 2).toDouble(), 1.0, 1e-9);
        EXPECT_EQ(kopfRows(), 5);
    }
    // An earlier unsaved change stays marked.
    window->bufInterface->markUnsaved();
    seam.answerDialog(answerChoice({-1, QString(), {0, 0}, {}, {QStringLiteral("00011")}, {}}));
    trigger("action_hnlichkeitsmatrix");
    EXPECT_TRUE(window->bufInterface->isChanged());
    expectNoCatalogueComplaint();
}

TEST_F(CompareWindow, SimilaritiesDialogRoutesByItsChoice)
{
    // Kopfzeilen: the matrix of the rows chosen in the first list, by Pearson's r.
    seam.answerDialog(answerChoice({0, QString(), {}, {}, {QStringLiteral("00011"), QString()}, {}}));
    trigger("action_hnlichkeiten_zwischen_Zeilen_oder_Spalten");
    ASSERT_EQ(resultWindows(*window).size(), 1);
    EXPECT_NEAR(shownLines(*resultWindows(*window).first()).at(1).section(QLatin1Char('\t'), 2, 2).toDouble(),
                0.9081391542, 5e-6);

    // Bestimmen with the file chosen in the dialog: no file dialog of the command's own.
    const int before = kopfRows();
    DialogAnswer determine{5, QString(), {}, {}, {}, {}};
    determine.before = [](lomChoice &choice) { choice.doFileOpen(0); };
    seam.answerDialog(answerChoice(determine));
    seam.answerFile(referencePath);
    seam.answerDialog(answerChoice({-1, determinationChecks({0}), {}, {}, {}, {}}));
    trigger("action_hnlichkeiten_zwischen_Zeilen_oder_Spalten");
    EXPECT_EQ(kopfRows(), before + 6);
    EXPECT_TRUE(changed());
    const auto fileDialogs = std::count_if(seam.shown.cbegin(), seam.shown.cend(),
                                           [](const ScriptedInteraction::Shown &s) { return s.kind == QLatin1String("files"); });
    EXPECT_EQ(fileDialogs, 1);

    // Columns, species, relevés: these choices compute nothing; the user is told so (the
    // notices are checked in lomed_notices_test.cpp), and no window, no rows and no change of
    // the table follow.
    for (const int radio : {1, 2, 3}) {
        SCOPED_TRACE(radio);
        window->bufInterface->markSaved();
        window->bufInterface->markSaved();
        const int shown = int(seam.shown.size());
        seam.answerDialog(answerChoice({radio, QString(), {}, {}, {}, {}}));
        trigger("action_hnlichkeiten_zwischen_Zeilen_oder_Spalten");
        ASSERT_EQ(int(seam.shown.size()), shown + 2);   // the dialog and the notice
        EXPECT_EQ(resultWindows(*window).size(), 1);
        EXPECT_EQ(kopfRows(), before + 6);
        EXPECT_FALSE(changed());
    }
}

TEST_F(CompareWindow, AssigningColumnsSaysItIsNotAvailable)
{
    // Assigning columns to a reference computes nothing: the notice comes at once, before
    // any reference file is asked for, and the table stays unchanged.
    const int before = kopfRows();
    const int shown = int(seam.shown.size());
    seam.answerDialog(answerChoice({4, QString(), {}, {}, {}, {}}));
    trigger("action_hnlichkeiten_zwischen_Zeilen_oder_Spalten");
    ASSERT_EQ(int(seam.shown.size()), shown + 2);   // the dialog and the notice
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("message"));
    EXPECT_EQ(kopfRows(), before);
    EXPECT_TRUE(resultWindows(*window).isEmpty());
    EXPECT_FALSE(changed());
}

TEST_F(CompareWindow, SummaryOfTheCurrentRowCountsItsValues)
{
    // Nothing marked, cursor on Hang (N S N S N s): the row is counted and marked.
    const struct {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        QStringList expected;
    } cases[] = {
        {"case kept", Qt::NoModifier, {"Anzahl\tHang", "3\tN", "2\tS", "1\ts"}},
        {"Shift: upper-cased", Qt::ShiftModifier, {"Anzahl\tHang", "3\tN", "3\tS"}},
        {"Alt: descending", Qt::AltModifier, {"Anzahl\tHang", "1\ts", "2\tS", "3\tN"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->bufInterface->clearMarks();
        window->gotoCell(RlomCell{2, 2, 0}, true, false, false);
        QStringList lines;
        seam.answerDialog(keepLines(lines));
        seam.modifiers = c.modifiers;
        trigger("actionZusammenzug");
        seam.modifiers = Qt::NoModifier;
        EXPECT_EQ(lines, c.expected);
        EXPECT_TRUE(doc().isLineMarked('k', 2));
    }
    EXPECT_FALSE(changed());
}

TEST_F(CompareWindow, SummaryKindsFromTheMarksAndTheMenu)
{
    // Rows Gruppe and Hang and columns R1 and R4 marked: the four crossing cells are counted.
    doc().markLine('k', 1, true);
    doc().markLine('k', 2, true);
    doc().markLine('c', 0, true);
    doc().markLine('c', 3, true);
    QStringList lines;
    seam.answerDialog(keepLines(lines));
    trigger("actionZusammenzug");
    EXPECT_EQ(lines, QStringList({"Anzahl\tEinträge", "1\tA", "1\tB", "1\tN", "1\tS"}));
    EXPECT_EQ(doc().markedLineCount('k'), 0);
    EXPECT_EQ(doc().markedLineCount('c'), 0);

    // The menu: header rows by the marked columns R1 and R2 (radio 1).
    window->bufInterface->clearMarks();
    doc().markLine('c', 0, true);
    doc().markLine('c', 1, true);
    seam.answerDialog(answerChoice({1, QStringLiteral("00"), {}, {}, {}, {}}));
    seam.answerDialog(keepLines(lines));
    trigger("actionZusammenMenu");
    // Captions: the first header row in each column; keys: each row's two values.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Anzahl\tR1\tR2"));
    EXPECT_TRUE(lines.contains(QStringLiteral("1\tA\tA")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1\tN\tS")));

    // Cancelled: nothing shown.
    seam.answerDialog(int(QDialog::Rejected));
    trigger("actionZusammenMenu");
    expectNoCatalogueComplaint();
}

TEST_F(CompareWindow, ColumnsByCategoriesOfTheCurrentRow)
{
    window->bufInterface->clearMarks();
    window->gotoCell(RlomCell{2, 1, 0}, true, false, false);
    QStringList lines;
    seam.answerDialog(keepLines(lines));
    trigger("actionSpaltenCat");
    EXPECT_EQ(lines, QStringList({"Anzahl\tGruppe", "3\tA", "3\tB"}));
}

// A long reference path shows whole in the dialog, in lines broken after a folder, with the
// dialog grown to hold it (still within the screen); the request gets it in one line.
TEST_F(CompareWindow, ALongReferencePathShowsWholeAndIsAnsweredAsChosen)
{
    const QString longPath = QStringLiteral("/home/feldarbeit/Vegetationsaufnahmen/2026/Projekt_Auenwald_Rheinebene/"
                                            "Referenztabellen/auenwald_referenz_gesamt.tab");
    seam.answerDialog(answerChoiceDialog(false, [&](lomChoice &choice) {
        choice.show();
        seam.answerFile(longPath);
        entryWidget<QAbstractButton>(choice, RadioKind, 5)->click();   // determine against a reference
        entryWidget<QPushButton>(choice, ButLabKind, 0)->click();
        const QLabel *label = entryCompanion<QLabel>(choice, ButLabKind, 0);
        QString shown = label->text();
        EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0), QStringLiteral("auenwald_referenz_gesamt.tab"));
        EXPECT_GT(shown.count(QLatin1Char('\n')), 1);   // the path goes on over lines
        EXPECT_EQ(shown.section(QLatin1Char('\n'), 1).remove(QLatin1Char('\n')), longPath);
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        EXPECT_LE(choice.width(), lomChoice::largestSize().width());
        choice.collectResults();
        EXPECT_EQ(choice.butLabTexts, QStringLiteral("auenwald_referenz_gesamt.tab\n") + longPath);
    }));
    trigger("action_hnlichkeiten_zwischen_Zeilen_oder_Spalten");
}
