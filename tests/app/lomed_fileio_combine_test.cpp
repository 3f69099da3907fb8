// The window's append, link, split, file-editing and geometric-data commands end to end, with the reopen, save-as and title rules they share.
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "choiceanswer.h"
#include "commandrequests.h"
#include "fileio_fixture.h"
#include "lommenuactions.h"

namespace {

using Combine = FileioFixture;

// A second table of two relevés: one species shared with the fixture's table, one new.
const char *const SecondTable = "T\tAufnahme\t\tR4\tR5\nA\tOxalis acetosella\t\t1\t+\nA\tPoa annua\t\t2\t\n";

TEST_F(Combine, AppendAsColumnsMatchesRowsByHeadAndAsksNoSaveQuestion)
{
    openTable();
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("4"));
    const QString second = dir.write(QStringLiteral("2024.tab"), SecondTable);
    ChoiceAnswers asColumns;
    asColumns.radio = 0;
    seam.answerDialog(answerChoice(asColumns));
    seam.answerFiles({second});
    trigger("actionDateien_anf_gen");

    EXPECT_EQ(count('C'), 5);
    EXPECT_EQ(cell(2, 0, 3), QStringLiteral("R4"));
    EXPECT_EQ(cell(4, 1, 3), QStringLiteral("1"));           // Oxalis acetosella, shared
    EXPECT_EQ(cell(3, 2, 1), QStringLiteral("Poa annua"));   // new species row at the end
    EXPECT_EQ(cell(3, 2, 0), QStringLiteral("A"));
    EXPECT_EQ(cell(4, 2, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("4"));   // the unsaved change is kept
    // The table keeps its name and stays changed, so that the next replacing command asks.
    EXPECT_TRUE(window->windowTitle().contains(tablePath));
    EXPECT_TRUE(changed());
    for (const auto &shown : seam.shown)
        EXPECT_NE(shown.kind, QStringLiteral("question"));
}

TEST_F(Combine, AppendFromANewTableAsksToSaveFirst)
{
    openTable();
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("4"));
    const QString second = dir.write(QStringLiteral("2024.tab"), SecondTable);
    ChoiceAnswers fromNew;
    fromNew.radio = 1;
    fromNew.checks = {0};

    // Cancel at the save question: nothing is appended.
    seam.answerDialog(answerChoice(fromNew));
    seam.answerButton(QMessageBox::Cancel);
    trigger("actionDateien_anf_gen");
    EXPECT_EQ(count('C'), 3);
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("4"));

    // No: the first file becomes the table, named after it; undo has nothing of the old one.
    seam.answerDialog(answerChoice(fromNew));
    seam.answerButton(QMessageBox::No);
    seam.answerFiles({second});
    trigger("actionDateien_anf_gen");
    EXPECT_EQ(count('C'), 2);
    EXPECT_EQ(cell(3, 1, 1), QStringLiteral("Poa annua"));
    EXPECT_TRUE(window->windowTitle().contains(second));
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("1"));
}

TEST_F(Combine, CancelledAppendDialogChangesNothing)
{
    openTable();
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionDateien_anf_gen");
    EXPECT_EQ(count('C'), 3);
    EXPECT_FALSE(changed());
}

// The reference: plot numbers as the key, with a soil and an altitude row.
const char *const Reference = "T\tBoden\t\tLehm\tSand\tTorf\nT\tAufnahme\t\tR3\tR1\tR9\nI\tMeter\t\t900\t800\t700\n";

TEST_F(Combine, LinkByKeyFieldCopiesTheReferenceRowsIntoMatchingRelevés)
{
    openTable();
    const QString reference = dir.write(QStringLiteral("boden.tab"), Reference);
    QStringList offered0, offered1;
    seam.answerFile(reference);
    seam.answerDialog([&](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        for (int l = 0; l < 2; ++l) {
            auto *list = entryWidget<QListWidget>(choice, ListKind, l);
            for (int i = 0; i < list->count(); ++i)
                (l == 0 ? offered0 : offered1) << list->item(i)->text();
        }
        ChoiceAnswers key;
        key.listRows = {{0, {0}}, {1, {1}}};
        return answerChoice(key)(d);
    });
    trigger("actionDateien_verkn_pfen");

    EXPECT_EQ(offered0, (QStringList{QStringLiteral("Aufnahme"), QStringLiteral("Höhe")}));
    EXPECT_EQ(offered1, (QStringList{QStringLiteral("Boden"), QStringLiteral("Aufnahme"), QStringLiteral("Meter")}));
    ASSERT_EQ(count('K'), 5);
    EXPECT_EQ(cell(1, 2, 1), QStringLiteral("Boden"));
    EXPECT_EQ(cell(1, 4, 1), QStringLiteral("Meter"));
    EXPECT_EQ(cell(1, 4, 0), QStringLiteral("I"));
    // R1 got the second reference column, R2 nothing, R3 the first.
    EXPECT_EQ(cell(2, 2, 0), QStringLiteral("Sand"));
    EXPECT_EQ(cell(2, 4, 0), QStringLiteral("800"));
    EXPECT_EQ(cell(2, 2, 1), QString());
    EXPECT_EQ(cell(2, 2, 2), QStringLiteral("Lehm"));
    EXPECT_EQ(cell(2, 4, 2), QStringLiteral("900"));
    EXPECT_TRUE(changed());
    // One pair: no pair list to confirm, no question.
    for (const auto &shown : seam.shown)
        EXPECT_NE(shown.text, QStringLiteral("Paarungen"));
}

TEST_F(Combine, LinkRefusesUnequalFieldChoicesAndCancelledReferences)
{
    openTable();
    const QString reference = dir.write(QStringLiteral("boden.tab"), Reference);
    // Two fields in the table, one in the file: the message, no link.
    ChoiceAnswers unequal;
    unequal.listRows = {{0, {0, 1}}, {1, {1}}};
    seam.answerFile(reference);
    seam.answerDialog(answerChoice(unequal));
    trigger("actionDateien_verkn_pfen");
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("UNGÜLTIGE EINGABE"));
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Bitte in Tabelle und Datei gleichviele Felder angeben."));
    EXPECT_EQ(count('K'), 2);

    // The reference dialog cancelled: nothing read, nothing linked.
    const int shownBefore = int(seam.shown.size());
    seam.answerFile(QString());
    trigger("actionDateien_verkn_pfen");
    EXPECT_EQ(seam.shown.size(), shownBefore + 1);
    EXPECT_EQ(count('K'), 2);
    EXPECT_FALSE(changed());
}

TEST_F(Combine, LinkWithSeveralPairsShowsThemForConfirmation)
{
    openTable();
    const QString reference = dir.write(QStringLiteral("boden.tab"), Reference);
    ChoiceAnswers twoPairs;
    twoPairs.listRows = {{0, {0, 1}}, {1, {1, 2}}};
    seam.answerFile(reference);
    seam.answerDialog(answerChoice(twoPairs));
    seam.answerDialog(QDialog::Accepted);
    trigger("actionDateien_verkn_pfen");
    ASSERT_GE(seam.shown.size(), 4);
    EXPECT_EQ(seam.shown.at(seam.shown.size() - 2).text, QStringLiteral("Paarungen"));
    // Nothing matches on both keys (the heights differ), but the rows are added, and the link
    // says that no relevé found its partner.
    EXPECT_EQ(count('K'), 5);
    EXPECT_EQ(seam.shown.last().text,
              QStringLiteral("Aufnahmen ohne Partner in der Referenz: 3 von 3; ihre neuen Zellen bleiben leer."));
}

TEST(LinkPairs, LinesNumberTheFieldsOfEachPair)
{
    const QStringList table{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Ort")};
    const QStringList file{QStringLiteral("Boden"), QStringLiteral("x"), QStringLiteral("y")};
    EXPECT_EQ(lomMenuActions::linkPairLines(QStringLiteral("101"), QStringLiteral("110"), table, file),
              (QStringList{QStringLiteral("Tabelle\tDatei"), QStringLiteral("00000  a\t00000  Boden"),
                           QStringLiteral("00002  Ort\t00001  x")}));
    EXPECT_EQ(lomMenuActions::linkPairLines(QStringLiteral("111"), QStringLiteral("111"), table, file).size(), 4);
}

TEST_F(Combine, SplitIntoGroupsWritesOneFileEachBesideTheTable)
{
    openTable();
    ChoiceAnswers groups;
    groups.radio = 1;
    groups.comboTexts = {{0, QStringLiteral("2")}};
    seam.answerDialog(answerChoice(groups));
    trigger("actionTabelle_aufteilen");
    const QString part0 = dir.path(QStringLiteral("aufnahmen_0.tab"));
    const QString part1 = dir.path(QStringLiteral("aufnahmen_1.tab"));
    EXPECT_TRUE(FileFolder::read(part0).contains("R1\tR3")) << FileFolder::read(part0).constData();
    EXPECT_TRUE(FileFolder::read(part1).contains("Aufnahme\t\tR2\n")) << FileFolder::read(part1).constData();
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().text,
              QStringLiteral("Ich habe folgende Dateien geschrieben:\n") + part0 + QLatin1Char('\n') + part1);
    // The table itself is not changed by writing its parts.
    EXPECT_EQ(count('C'), 3);
    EXPECT_FALSE(changed());
}

TEST_F(Combine, SplitByAHeaderRowAndRefusedCounts)
{
    openTable();
    window->bufInterface->document()->markLine('k', 1);   // the dialog starts with the marked row chosen
    QStringList preselected;
    seam.answerDialog([&preselected](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        auto *list = entryWidget<QListWidget>(choice, ListKind);
        for (QListWidgetItem *item : list->selectedItems())
            preselected << item->text();
        return answerChoice(ChoiceAnswers())(d);
    });
    trigger("actionTabelle_aufteilen");
    EXPECT_EQ(preselected, QStringList{QStringLiteral("Höhe")});
    for (const char *height : {"812.5", "790", "845"})
        EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("aufnahmen_%1.tab").arg(QLatin1String(height)))))
            << height;

    // A block size that is no number, or no header row chosen: said so, nothing written.
    const int files = int(QDir(dir.path()).count());
    ChoiceAnswers blocks;
    blocks.radio = 2;
    blocks.comboTexts = {{1, QStringLiteral("viele")}};
    ChoiceAnswers noRow;
    noRow.radio = 0;
    noRow.listRows = {{0, {}}};
    for (const ChoiceAnswers &refused : {blocks, noRow}) {
        seam.answerDialog(answerChoice(refused));
        trigger("actionTabelle_aufteilen");
        EXPECT_EQ(seam.shown.last().title, QStringLiteral("UNGÜLTIGE EINGABE"));
        EXPECT_EQ(int(QDir(dir.path()).count()), files);
    }

    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionTabelle_aufteilen");
    EXPECT_EQ(int(QDir(dir.path()).count()), files);
}

TEST_F(Combine, SplitLabelsOfOneFileNameGetFilesOfTheirOwn)
{
    // "A/B", "A_B" and "a_b" all give the name "A_B": the parts after the first are
    // numbered, and none is written over another or asks to be.
    tablePath = dir.write(QStringLiteral("orte.tab"), "T\tAufnahme\t\tR1\tR2\tR3\tR4\nT\tOrt\t\tA/B\tA_B\ta_b\tA/B\n"
                                                      "A\tFagus sylvatica\t\t3\t\t1\t2\n");
    openTable();
    window->bufInterface->document()->markLine('k', 1);   // the dialog starts with it chosen
    seam.answerDialog(answerChoice(ChoiceAnswers()));
    trigger("actionTabelle_aufteilen");
    const QString first = dir.path(QStringLiteral("orte_A_B.tab"));
    const QString second = dir.path(QStringLiteral("orte_A_B_2.tab"));
    const QString third = dir.path(QStringLiteral("orte_a_b_3.tab"));
    EXPECT_TRUE(FileFolder::read(first).contains("Aufnahme\t\tR1\tR4\n")) << FileFolder::read(first).constData();
    EXPECT_TRUE(FileFolder::read(second).contains("Aufnahme\t\tR2\n")) << FileFolder::read(second).constData();
    EXPECT_TRUE(FileFolder::read(third).contains("Aufnahme\t\tR3\n")) << FileFolder::read(third).constData();
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Ich habe folgende Dateien geschrieben:\n") + first + QLatin1Char('\n')
                                          + second + QLatin1Char('\n') + third);
    for (const auto &shown : seam.shown)
        EXPECT_NE(shown.kind, QStringLiteral("question")) << shown.text.toStdString();
}

// A label of 300 characters (umlauts, two bytes each) is longer than a file name may be:
// its part is written under the label cut to fit, and the parts after it are written too,
// all of them listed.
TEST_F(Combine, SplitWritesEveryPartWhenALabelIsTooLongForAFileName)
{
    const QString longLabel = QStringLiteral("Wiesenböschung ").repeated(20);
    ASSERT_EQ(longLabel.size(), 300);
    tablePath = dir.write(QStringLiteral("orte.tab"),
                          ("T\tAufnahme\t\tR1\tR2\tR3\tR4\nT\tOrt\t\t" + longLabel
                           + "\tAcker\tWald\t" + longLabel + "\nA\tFagus sylvatica\t\t3\t\t1\t2\n")
                              .toUtf8());
    openTable();
    window->bufInterface->document()->markLine('k', 1);   // the dialog starts with it chosen
    seam.answerDialog(answerChoice(ChoiceAnswers()));
    trigger("actionTabelle_aufteilen");

    // Of the 255 bytes of a file name, 7 stay free for the temporary file that replaces a
    // part, and "orte_" and ".tab" leave 239 for the label.
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("orte_*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3) << files.join(' ').toStdString();
    const QString acker = dir.path(QStringLiteral("orte_Acker.tab"));
    const QString wald = dir.path(QStringLiteral("orte_Wald.tab"));
    QString cut;
    for (const QString &file : files)
        if (file != QStringLiteral("orte_Acker.tab") && file != QStringLiteral("orte_Wald.tab"))
            cut = dir.path(file);
    ASSERT_FALSE(cut.isEmpty());
    const QString cutName = QFileInfo(cut).fileName();
    EXPECT_EQ(cutName.toUtf8().size(), 248);
    EXPECT_TRUE(longLabel.startsWith(cutName.mid(5).chopped(4))) << cutName.toStdString();
    EXPECT_TRUE(FileFolder::read(cut).contains("Aufnahme\t\tR1\tR4\n")) << FileFolder::read(cut).constData();
    EXPECT_TRUE(FileFolder::read(acker).contains("Aufnahme\t\tR2\n"));
    EXPECT_TRUE(FileFolder::read(wald).contains("Aufnahme\t\tR3\n"));
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("Ich habe folgende Dateien geschrieben:\n") + cut + QLatin1Char('\n')
                                          + acker + QLatin1Char('\n') + wald);
}

TEST_F(Combine, FileEditingDialogIsShownAndChangesNothing)
{
    openTable();
    seam.answerDialog(answerChoice({}));
    trigger("actionDateien_bearbeiten");
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("dialog"));
    EXPECT_TRUE(seam.shown.last().text.contains(QStringLiteral("Dateien bearbeiten")));
    EXPECT_FALSE(changed());
    EXPECT_TRUE(window->windowTitle().contains(tablePath));
}

TEST_F(Combine, GeometricDataImportsAGridOnlyIntoANewTable)
{
    const QString grid = dir.write(QStringLiteral("raster.asc"),
                                   "ncols 2\nnrows 3\nxllcorner 100\nyllcorner 200\ncellsize 10\nNODATA_value -9999\n"
                                   "1 2\n3 -9999\n5 6\n");
    ChoiceAnswers xyz;
    xyz.radio = GeometricImportXyz;
    openTable();
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("4"));

    // Cancel at the save question: the changed table stays as it was, no grid in it.
    seam.answerDialog(answerChoice(xyz));
    seam.answerButton(QMessageBox::Cancel);
    trigger("actionGeometrische_Daten");
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("4"));
    EXPECT_EQ(count('C'), 3);
    EXPECT_EQ(cell(1, 0, 1), QStringLiteral("Aufnahme"));

    // No: a new table gets the grid.
    seam.answerDialog(answerChoice(xyz));
    seam.answerButton(QMessageBox::No);
    seam.answerFile(grid);
    trigger("actionGeometrische_Daten");
    EXPECT_EQ(count('C'), 6);
    EXPECT_EQ(cell(2, 0, 0), QStringLiteral("NCOLS 2"));
    EXPECT_EQ(cell(2, 1, 0), QStringLiteral("105"));
    EXPECT_EQ(cell(2, 2, 0), QStringLiteral("225"));
    EXPECT_EQ(cell(2, 3, 3), QStringLiteral("-9999"));
    EXPECT_EQ(cell(2, 2, 5), QStringLiteral("205"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab")));

    // Cancel in the choice does nothing; another choice is not available.
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionGeometrische_Daten");
    ChoiceAnswers points;
    points.radio = 0;
    seam.answerDialog(answerChoice(points));
    trigger("actionGeometrische_Daten");
    EXPECT_EQ(count('C'), 6);
}

TEST_F(Combine, ReopenWithoutAChosenEntryOpensNothing)
{
    openTable();
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("4"));
    seam.answerButton(QMessageBox::No);
    seam.answerDialog([](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        auto *list = entryWidget<QListWidget>(choice, ListKind);
        list->setCurrentRow(-1);
        list->clearSelection();
        choice.onOkButtonClicked();
        return choice.result();
    });
    trigger("actionWieder_ffnen");
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("4"));
    EXPECT_TRUE(changed());
}

TEST_F(Combine, OpeningAnotherTableLeavesNothingToRedoInIt)
{
    openTable();
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("4"));
    trigger("actionR_ckg_ngig");   // "4" now waits on the redo list; the table is as read
    const QString second = dir.write(QStringLiteral("2024.tab"), SecondTable);
    seam.answerFile(second);
    trigger("action_ffnen");
    trigger("actionWiderrufen");
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("1"));
}

TEST_F(Combine, SaveAsAddsTheTableSuffixAndTheTitleNamesPathAndCoverCode)
{
    openTable();
    seam.answerFile(dir.path(QStringLiteral("kopie")));
    trigger("actionSpeichern_unter");
    const QString saved = dir.path(QStringLiteral("kopie.tab"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("kopie"))));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tabelle: ") + saved + QStringLiteral("     Deckungscode: ")
                                         + window->settings.getCoverCodeName(window->settings.deckCode));
    EXPECT_EQ(window->settings.getHistoryList(QStringLiteral("FileHistory")).value(0), saved);
}

}   // namespace
