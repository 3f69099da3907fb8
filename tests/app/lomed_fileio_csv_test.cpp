// Comma-separated files through the window's import and export: as R and spreadsheets write and read them.
#include <QMessageBox>

#include "fileio_fixture.h"

namespace {

using CommaSeparated = FileioFixture;

// The import and export options: form radio, UTF-8, the delimiter "KOM (Komma)" and the
// qualifier "DQ (Anführungszeichen)".
ChoiceAnswers commaOptions(int radio)
{
    ChoiceAnswers answers;
    answers.radio = radio;
    answers.comboIndexes = {{0, 0}, {1, 2}, {2, 1}};
    return answers;
}

// As R writes it:
//   d <- data.frame(Ort = c("Alp, oben", "Tal", "See \"Nord\""), Hoehe = c(812.5, 790, 845),
//                   "Poa annua" = c("+", "1", "3"), "Fagus sylvatica" = c(1, 2, NA),
//                   check.names = FALSE, row.names = c("R1", "R2", "R3"))
//   write.csv(d, "aufnahmen.csv")
const QByteArray FromR = "\"\",\"Ort\",\"Hoehe\",\"Poa annua\",\"Fagus sylvatica\"\n"
                         "\"R1\",\"Alp, oben\",812.5,\"+\",1\n"
                         "\"R2\",\"Tal\",790,\"1\",2\n"
                         "\"R3\",\"See \"\"Nord\"\"\",845,\"3\",NA\n";

}   // namespace

TEST_F(CommaSeparated, AFileAsRWritesItImportsAndExportsBackUnchanged)
{
    // Relevés are the rows of R's data frame: the transposed import makes them columns.
    const QString csv = dir.write(QStringLiteral("aufnahmen.csv"), FromR);
    seam.answerDialog(answerChoice(commaOptions(2)));
    seam.answerFile(csv);
    trigger("actionImport");
    const QStringList labels = window->bufInterface->document()->getRowLabels(QLatin1Char('k'));
    EXPECT_EQ(labels, QStringList({QString(), "Ort", "Hoehe"}));
    EXPECT_EQ(cell(2, 0, 2), QStringLiteral("R3"));
    EXPECT_EQ(cell(2, 1, 0), QStringLiteral("Alp, oben"));   // the comma inside quotes is no delimiter
    EXPECT_EQ(cell(2, 1, 2), QStringLiteral("See \"Nord\""));
    EXPECT_EQ(cell(2, 2, 0), QStringLiteral("812.5"));   // R's decimal point stays
    EXPECT_EQ(cell(1, 2, 0), QStringLiteral("F"));
    EXPECT_EQ(cell(3, 0, 1), QStringLiteral("Poa annua"));
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("+"));
    EXPECT_EQ(cell(4, 1, 2), QStringLiteral("NA"));
    EXPECT_EQ(count('C'), 3);
    // What came in, and why the species rows begin where they do.
    ASSERT_FALSE(seam.shown.isEmpty());
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Import"));
    EXPECT_EQ(seam.shown.last().text,
              QStringLiteral("Importiert: 3 Kopfzeilen und 2 Artzeilen.\nDie Artzeilen beginnen bei «Poa annua», "
                             "dem ersten Namen, den die Artenliste kennt; die Zeilen davor sind Kopfzeilen."));

    // Exported transposed with the same options, the file is R's own again:
    //   e <- read.csv("zurueck.csv", row.names = 1, check.names = FALSE)
    //   all.equal(e, d)   # TRUE
    const QString back = dir.path(QStringLiteral("zurueck.csv"));
    seam.answerDialog(answerChoice(commaOptions(2)));
    seam.answerFile(back);
    trigger("actionExport");
    EXPECT_EQ(FileFolder::read(back), QByteArray(",Ort,Hoehe,Poa annua,Fagus sylvatica\n"
                                                 "R1,\"Alp, oben\",812.5,+,1\n"
                                                 "R2,Tal,790,1,2\n"
                                                 "R3,\"See \"\"Nord\"\"\",845,3,NA"));

    // Rows as rows, for R as a table of header and species rows:
    //   read.csv("zeilen.csv", row.names = 1, check.names = FALSE)["Ort", "R1"]   # "Alp, oben"
    const QString rows = dir.path(QStringLiteral("zeilen.csv"));
    seam.answerDialog(answerChoice(commaOptions(1)));
    seam.answerFile(rows);
    trigger("actionExport");
    EXPECT_EQ(FileFolder::read(rows), QByteArray(",R1,R2,R3\n"
                                                 "Ort,\"Alp, oben\",Tal,\"See \"\"Nord\"\"\"\n"
                                                 "Hoehe,812.5,790,845\n"
                                                 "Poa annua,+,1,3\n"
                                                 "Fagus sylvatica,1,2,NA"));
}

TEST_F(CommaSeparated, DecimalCommasInQuotedCellsStayWhole)
{
    // As R's write.csv writes text columns: a decimal comma is quoted with its cell.
    const QString csv = dir.write(QStringLiteral("komma.csv"), "\"pH\",\"6,5\",\"7,0\"\n"
                                                               "\"Fagus sylvatica\",\"3\",\"\"\n");
    seam.answerDialog(answerChoice(commaOptions(1)));
    seam.answerFile(csv);
    trigger("actionImport");
    EXPECT_EQ(cell(2, 0, 0), QStringLiteral("6,5"));
    EXPECT_EQ(cell(2, 0, 1), QStringLiteral("7,0"));
    EXPECT_EQ(cell(4, 0, 0), QStringLiteral("3"));
    EXPECT_EQ(count('C'), 2);

    // The long list keeps the quoted cell whole as well:
    //   read.csv("liste.csv")$pH   # "6,5"
    const QString list = dir.path(QStringLiteral("liste.csv"));
    seam.answerDialog(answerChoice(commaOptions(3)));
    seam.answerFile(list);
    trigger("actionExport");
    EXPECT_EQ(FileFolder::read(list), QByteArray("pH,Artname,Deckung\n\"6,5\",Fagus sylvatica,3"));
}

TEST_F(CommaSeparated, PlainLinesBeforeTheFirstKnownSpeciesAreHeaderRowsAndTheImportSaysSo)
{
    const struct {
        const char *bytes;
        QString summary;
    } cases[] = {
        {"Ort\tAlp\nHoehe\t812\nFagus sylvatica\t3\nOxalis acetosella\t+\n",
         QStringLiteral("Importiert: 2 Kopfzeilen und 2 Artzeilen.\nDie Artzeilen beginnen bei «Fagus sylvatica», "
                        "dem ersten Namen, den die Artenliste kennt; die Zeilen davor sind Kopfzeilen.")},
        {"Ort\tAlp\nUnbekannta plantae\t3\n",
         QStringLiteral("Importiert: 2 Kopfzeilen und keine Artzeilen.\nKeine Zeile beginnt mit einem Namen, den "
                        "die Artenliste kennt: alle Zeilen sind Kopfzeilen.")},
        {"Fagus sylvatica\t3\n", QStringLiteral("Importiert: keine Kopfzeilen und 1 Artzeile.")},
    };
    bool imported = false;
    for (const auto &c : cases) {
        const QString text = dir.write(QStringLiteral("zeilen.txt"), c.bytes);
        // The table imported before is held by no file: it is replaced only after No.
        if (imported)
            seam.answerButton(QMessageBox::No);
        seam.answerDialog(answerChoice({}));
        seam.answerFile(text);
        trigger("actionImport");
        imported = true;
        ASSERT_FALSE(seam.shown.isEmpty());
        EXPECT_EQ(seam.shown.last().text, c.summary) << c.bytes;
    }
}

TEST_F(CommaSeparated, OpeningATableWhoseCoversDoNotFitTheCoverCodeSaysSoOnce)
{
    // The fixture's table is coded Braun-Blanquet: 3, 1, +, 2 and r. Read as numbers,
    // "+" and "r" are no covers, and the margins would count two species too few.
    window->settings.setDeckSetting(QStringLiteral("4"));
    const int before = int(seam.shown.size());
    openTable();
    ASSERT_EQ(seam.shown.size(), before + 2);   // the file dialog, then the notice
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Deckungscode"));
    EXPECT_EQ(seam.shown.last().text,
              QStringLiteral("2 von 5 Deckungen der Tabelle passen nicht zum eingestellten Deckungscode «Zahlen». "
                             "Die Artenzahlen in den Randfeldern und die Auswertungen zählen sie nicht mit.\n"
                             "Alle Deckungen passen zum Deckungscode «Braun-Blanquet».\n"
                             "Der Deckungscode wird unter Einstellungen › Deckungscode wählen gewählt."));
    // Editing the table tells nothing more.
    typeInto(RlomCell{4, 0, 1}, QStringLiteral("1"));
    EXPECT_EQ(seam.shown.size(), before + 2);

    // With the code that fits, opening tells nothing.
    window->settings.setDeckSetting(QStringLiteral("0"));
    seam.answerButton(QMessageBox::No);
    openTable();
    EXPECT_NE(seam.shown.last().title, QStringLiteral("Deckungscode"));
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("files"));

    // Percentages read as Braun-Blanquet: most are no class code.
    const QString percent = dir.write(QStringLiteral("prozent.tab"), "T\tAufnahme\t\tR1\tR2\nA\tFagus sylvatica\t\t25\t60\n"
                                                                     "A\tOxalis acetosella\t\t0.5\t3\n");
    seam.answerFile(percent);
    trigger("action_ffnen");
    EXPECT_TRUE(seam.shown.last().text.startsWith(QStringLiteral("3 von 4 Deckungen"))) << seam.shown.last().text.toStdString();
    EXPECT_TRUE(seam.shown.last().text.contains(QStringLiteral("«Braun-Blanquet»")));
    // Percentages are numbers too: every code they fit is named.
    EXPECT_TRUE(seam.shown.last().text.contains(
        QStringLiteral("\nAlle Deckungen passen zu den Deckungscodes «Prozent» und «Zahlen».\n")))
        << seam.shown.last().text.toStdString();

    // A table as R writes it holds 0 for every absent species: those are no covers. Six
    // species of dune read as Braun-Blanquet, where 6 to 9 are no class code:
    //   library(vegan); data(dune); y <- as.matrix(dune)[, 1:6]; c(sum(y > 0), sum(y > 5))   # 39 4
    QByteArray dune = "T\tAufnahme\t";
    for (int r = 1; r <= 20; ++r)
        dune += "\t" + QByteArray::number(r);
    dune += "\nA\tAchimill\t\t1\t3\t0\t0\t2\t2\t2\t0\t0\t4\t0\t0\t0\t0\t0\t0\t2\t0\t0\t0"
            "\nA\tAgrostol\t\t0\t0\t4\t8\t0\t0\t0\t4\t3\t0\t0\t4\t5\t4\t4\t7\t0\t0\t0\t5"
            "\nA\tAiraprae\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t2\t0\t3\t0"
            "\nA\tAlopgeni\t\t0\t2\t7\t2\t0\t0\t0\t5\t3\t0\t0\t8\t5\t0\t0\t4\t0\t0\t0\t0"
            "\nA\tAnthodor\t\t0\t0\t0\t0\t4\t3\t2\t0\t0\t4\t0\t0\t0\t0\t0\t0\t4\t0\t4\t0"
            "\nA\tBellpere\t\t0\t3\t2\t2\t2\t0\t0\t0\t0\t2\t0\t0\t0\t0\t0\t0\t0\t2\t0\t0\n";
    window->settings.setDeckSetting(QStringLiteral("0"));
    seam.answerFile(dir.write(QStringLiteral("dune.tab"), dune));
    trigger("action_ffnen");
    EXPECT_TRUE(seam.shown.last().text.startsWith(QStringLiteral("4 von 39 Deckungen der Tabelle passen nicht zum "
                                                                 "eingestellten Deckungscode «Braun-Blanquet».")))
        << seam.shown.last().text.toStdString();
    EXPECT_TRUE(seam.shown.last().text.contains(
        QStringLiteral("\nAlle Deckungen passen zu den Deckungscodes «Prozent» und «Zahlen».\n")))
        << seam.shown.last().text.toStdString();

    // Small numbers made as "Zahlen", read with the extended Braun-Blanquet code, where "2" is
    // no class: four codes fit.
    window->settings.setDeckSetting(QStringLiteral("1"));
    seam.answerFile(dir.write(QStringLiteral("zahlen.tab"), "T\tAufnahme\t\tR1\tR2\nA\tFagus sylvatica\t\t2\t3\n"
                                                            "A\tOxalis acetosella\t\t1\t2\n"));
    trigger("action_ffnen");
    EXPECT_TRUE(seam.shown.last().text.contains(QStringLiteral("\nAlle Deckungen passen zu den Deckungscodes "
                                                               "«Braun-Blanquet», «Prozent», «Skala 1-4» und «Zahlen».\n")))
        << seam.shown.last().text.toStdString();
}
