// Tests of the synoptic and diagnostic species tables and of their command.
#include "analysisfixture.h"
#include "analysisresultwindow.h"
#include "scriptedseam.h"
#include "speciestable.h"

#include <QDialog>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

const QString Tab = QStringLiteral("\t");

QString line(const QStringList &cells)
{
    return cells.join(Tab);
}

}   // namespace

// Figures as in the fidelity tests (R 4 references), written with six digits.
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
        line({"Sp3", "2", "", "0.166667", "0.6", "1", "", "-0.166667", "0.6", "1"}),
        line({"Sp4", "0", "", "0", "1", "0", "", "0", "1", "0"}),
        line({"Sp5", "3", "", "0.666667", "0.3", "2", "", "-0.666667", "0.3", "1"}),
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.rowLabelColumn, -1);
    EXPECT_FALSE(r.noCriterion);
    // The criterion stays marked, the other header rows not.
    EXPECT_TRUE(t.doc.kopfMarks->isMarked(0));
    EXPECT_FALSE(t.doc.kopfMarks->isMarked(1));
}

TEST(SynopticTable, EmptyCriterionCellsAndMarkedSpeciesShapeTheCategories)
{
    AnalysisTable empty({QStringLiteral("T|Typ|||")}, {QStringLiteral("A|Sp||5|")});
    const SpeciesTableResult one =
        speciesTableLines(empty.doc, optionsOf(SynopticTable, QStringLiteral("1"), FidelityPhi));
    EXPECT_EQ(one.lines.value(0), QStringLiteral("Kategorie\t\t\t\t\t"));
    EXPECT_EQ(one.lines.value(6).split(Tab).value(3), QStringLiteral("0"));

    AnalysisTable marked(FiveKopf, FiveArt);
    marked.doc.artMarks->setMark(0);
    const SpeciesTableResult withSpecies =
        speciesTableLines(marked.doc, optionsOf(SynopticTable, QStringLiteral("10"), FidelityPhi));
    // Keys: the type, then a TAB and the Sp1 cell where it is filled, shown with '_';
    // ascending order.
    QStringList shown = withSpecies.lines.value(0).split(Tab).mid(1);
    shown.removeAll(QString());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("M"), QStringLiteral("W"), QStringLiteral("W_10"),
                                  QStringLiteral("W_20")}));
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
    EXPECT_TRUE(t.doc.kopfMarks->isMarked(0));
    EXPECT_TRUE(t.doc.kopfMarks->isMarked(1));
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
    t.doc.kopfMarks->setMark(1);
    buildSpeciesTable(t.doc, optionsOf(SynopticTable, QStringLiteral("00"), FidelityPhi), nullptr);
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Bitte Kriterium wählen. Ich kann nichts rechnen.")});
    EXPECT_TRUE(t.doc.kopfMarks->isMarked(1));
    EXPECT_FALSE(t.doc.kopfMarks->isMarked(0));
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
        const QTableWidget *table = dialog.findChild<QTableWidget *>();
        for (int r = 0; table && r < table->rowCount(); ++r)
            groups.append(table->verticalHeaderItem(r)->text());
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
