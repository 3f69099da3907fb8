// The exchange with the external statistics program from the window: its choices, the start script, the results, and a real run through Rscript.
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

#include "externresults.h"
#include "lombuf.h"
#include "safefile.h"
#include "lomedform.h"
#include "settings_fixture.h"
#include "treeanswer.h"

namespace {

const QString ScriptReady = QStringLiteral("Die Daten sind bereit.\nBitte im Statistikprogramm .v() eingeben.");

}   // namespace

TEST_F(SettingsFixture, ExternalStatisticsChoiceRunsItsCommand)
{
    const QString script = folder + QStringLiteral("/RCode/startLomarix.R");
    const struct {
        ChoiceAnswers answers;
        QStringList after;   // the kinds shown after the choice dialog
    } cases[] = {
        {cancelled(), {}},
        {radioAnswer(0), {QStringLiteral("dialog")}},    // the tree, cancelled
        {radioAnswer(1), {QStringLiteral("message")}},   // not available
        {radioAnswer(2), {QStringLiteral("message")}},   // no result file to insert
        {radioAnswer(3), {}},                            // unused choice
        {radioAnswer(4), {QStringLiteral("dialog")}},    // the result window
        {radioAnswer(5), {QStringLiteral("message")}},   // the start script
    };
    int radio = -1;
    for (const auto &c : cases) {
        seam.answerDialog(answerChoice(c.answers));
        for (const QString &kind : c.after)
            if (kind == QStringLiteral("dialog"))
                seam.answerDialog(QDialog::Rejected);
        const qsizetype before = seam.shown.size();
        trigger("actionExterne_Statistikfunktionen");
        QStringList kinds;
        for (qsizetype i = before + 1; i < seam.shown.size(); ++i)
            kinds << seam.shown.at(i).kind;
        EXPECT_EQ(kinds, c.after) << "radio " << c.answers.radio;
        radio = c.answers.radio;
        if (radio == 4) {
            EXPECT_EQ(seam.shown.last().text, ExternResultDialogName);
        }
        EXPECT_EQ(QFile::exists(script), radio == 5) << "radio " << radio;
        EXPECT_EQ(count('k'), 2) << "radio " << radio;
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/RData/LomCmd.$sp")));
}

TEST_F(SettingsFixture, ExternFunctionTellsInvalidCoversThenWhyItsFilesWereNotWritten)
{
    // "xx" is no cover code, and a file stands where the exchange folder belongs.
    window->bufInterface->document()->setCellText(RlomCell{ArtDataArea, 0, 1}, QStringLiteral("xx"));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("/RData"), QByteArray()));
    seam.answerDialog(pickFunction(QStringLiteral("lom.richness")));
    seam.answerDialog(answerChoice(ChoiceAnswers{}));   // no parameters to choose
    const qsizetype before = seam.shown.size();
    trigger("actionExterne_Funktion_ausf_hren");
    QStringList messages;
    for (qsizetype i = before; i < seam.shown.size(); ++i)
        if (seam.shown.at(i).kind == QStringLiteral("message"))
            messages << seam.shown.at(i).text;
    EXPECT_EQ(messages, QStringList({QStringLiteral("1 mal eine ungültige Deckung angetroffen.\n"
                                                    "Ist der Deckungscode richtig eingestellt?"),
                                     notWrittenMessage(folder + QStringLiteral("/RData/LomCmd.$sp"),
                                                       QStringLiteral("Ein Teil des Pfades ist kein Ordner."))
                                         + QStringLiteral("\nKeine der Dateien für das Statistikprogramm wurde geändert.")}));
}

TEST_F(SettingsFixture, StartScriptQuotesTheFoldersForRAndNeedsTheWholeTemplate)
{
    const QString script = folder + QStringLiteral("/RCode/startLomarix.R");
    const auto writeScript = [this]() {
        seam.answerDialog(answerChoice(radioAnswer(5)));
        trigger("actionExterne_Statistikfunktionen");
    };
    // The folder's name holds blanks, double quotes, an apostrophe and a backslash.
    const QString quoted = QString(folder).replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    for (int run = 0; run < 2; ++run) {   // the second run replaces the first without a question
        writeScript();
        EXPECT_EQ(seam.shown.last().text,
                  QStringLiteral("Die Datei für den LOMARIX-Start in R ist geschrieben:\n\n") + script);
    }
    const QStringList lines = QString::fromUtf8(FileFolder::read(script)).split(QLatin1Char('\n'));
    const QStringList templateLines = QString::fromUtf8(FileFolder::read(folder + QStringLiteral("/RCode/startLomarix.txt")))
                                          .split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), templateLines.at(0));
    EXPECT_EQ(lines.at(1), QStringLiteral("sourcedir <- \"") + quoted + QStringLiteral("/RCode\""));
    EXPECT_EQ(lines.at(2), templateLines.at(2));
    EXPECT_EQ(lines.at(3), QStringLiteral("workdir <- \"") + quoted + QStringLiteral("/RData\""));
    EXPECT_FALSE(FileFolder::read(script).endsWith('\n'));

    // A template of three lines has no line 4 to replace: not found, nothing written.
    QFile::remove(script);
    dir.write(QStringLiteral("RCode/startLomarix.txt"), "# eins\nsourcedir <- \"\"\n# drei\n");
    writeScript();
    EXPECT_EQ(seam.shown.last().text, folder + QStringLiteral("/RCode/startLomarix.txt nicht gefunden"));
    EXPECT_FALSE(QFile::exists(script));
}

TEST_F(SettingsFixture, InsertingResultsRefreshesAndPutsTheCursorOnTheLastHeaderRow)
{
    // No result file: nothing is inserted.
    trigger("actionResultate_einsetzen");
    EXPECT_EQ(count('k'), 2);
    EXPECT_EQ(window->currentCell.area, 2);
    EXPECT_EQ(window->currentCell.row, 1);

    // An ordination block: one new header row per field of its first line.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/RData")));
    dir.write(QStringLiteral("RData/LomRes.$sp"), "nr;CA1;CA2\n2;0.5;-1\n9;1;1\n4;0.25;2");
    trigger("actionResultate_einsetzen");
    ASSERT_EQ(count('k'), 5);
    EXPECT_EQ(cell(1, 3, 1), QStringLiteral("CA1"));
    EXPECT_EQ(cell(2, 3, 1), QStringLiteral("0.5"));
    EXPECT_EQ(cell(2, 4, 3), QStringLiteral("2"));
    EXPECT_TRUE(cell(2, 3, 0).isEmpty());
    EXPECT_TRUE(window->bufInterface->isChanged());
    EXPECT_EQ(window->currentCell.area, 2);
    EXPECT_EQ(window->currentCell.row, 4);
    EXPECT_EQ(window->ui->Kopfdaten->item(4, 1)->text(), QStringLiteral("-1"));
}

TEST_F(SettingsFixture, ExchangeRunsThroughRscriptAndItsResultComesBack)
{
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty())
        GTEST_SKIP() << "Rscript is not installed (Debian package r-base-core): the real exchange is not tried";

    // The start script, then the species count per relevé prepared by the program.
    seam.answerDialog(answerChoice(radioAnswer(5)));
    trigger("actionExterne_Statistikfunktionen");
    seam.answerDialog(pickFunction(QStringLiteral("lom.richness")));
    seam.answerDialog(answerChoice(ChoiceAnswers{}));   // no parameters to choose
    trigger("actionExterne_Funktion_ausf_hren");
    ASSERT_EQ(seam.shown.last().text, ScriptReady);
    EXPECT_EQ(window->bufInterface->externFunctionChoice().section(QLatin1Char(' '), -1), QStringLiteral("lom.richness"));

    // What the user types in R: source the start script, then .v().
    QProcess r;
    r.setWorkingDirectory(QFileInfo(folder).absolutePath());   // outside the program folder
    r.start(rscript, {QStringLiteral("--vanilla"), QStringLiteral("-e"),
                      QStringLiteral("source(commandArgs(TRUE)[1]); .v()"),
                      folder + QStringLiteral("/RCode/startLomarix.R")});
    ASSERT_TRUE(r.waitForFinished(120000)) << "Rscript did not finish";
    const QString rErrors = QString::fromLocal8Bit(r.readAllStandardError());
    ASSERT_EQ(r.exitCode(), 0) << rErrors.toStdString();
    // The data files end without a line feed; R reads them without a warning all the same.
    EXPECT_FALSE(rErrors.contains(QStringLiteral("Warn"))) << rErrors.toStdString();
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/RData/LomRes.$sp")));

    // Back in the program: the counts as a new header row; relevé 4 holds no species.
    trigger("actionResultate_einsetzen");
    ASSERT_EQ(count('k'), 4);
    EXPECT_EQ(cell(1, 3, 1), QStringLiteral("Artenzahl"));
    const QStringList counts{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0")};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(cell(2, 2, c), QString::number(c + 1)) << c;
        EXPECT_EQ(cell(2, 3, c), counts.at(c)) << c;
    }
    EXPECT_TRUE(window->bufInterface->isChanged());
}
