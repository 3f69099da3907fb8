// Tests of the list builder's check-and-write run: preconditions, outcomes, the written list read back.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QFileInfo>

#include "builderfixtures.h"
#include "filefolder.h"
#include "lomartdbmodel.h"
#include "messages.h"
#include "scriptedseam.h"
#include "textfiles.h"

namespace {

// The filter text that the save dialog must be opened with; the write test compares it with the
// recorded request.
const QString SaveFilter = QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)");

// Runs the check and collects every status text shown.
bool run(lomArtDbIn &builder, QStringList &errors, QStringList &statusTexts)
{
    // The result is true when there are errors, so a good run is checked with EXPECT_FALSE. The
    // status texts are appended, so a list reused for a second run still holds those of the first.
    return builder.checkAndWrite([&statusTexts](const QString &t) { statusTexts.append(t); },
                                 errors);
}

TEST(BuilderRun, PreconditionsEndTheRunWithErrors)
{
    // The cases follow the order in which the run tests its preconditions; each one ends it with
    // its own message and a status text that names the cause.
    const struct {
        const char *name;
        QList<QPair<QString, QString>> choices;
        const char *sourceFile;   // nullptr: the written source list
        QStringList errors;
        QString status;
    } cases[] = {
        // clang-format off
        {"no source file", {}, "",
         {"Fehlerliste", "", "Keine Quelldatei angegeben. Ich kann nichts prüfen."},
         "Neue Prüfung\nKeine Quelldatei angegeben\nFehler vorhanden"},
        {"source file that cannot be read", {{"taxName", "1"}}, "missing.txt",
         {"Fehlerliste", "",
          "Die Quelldatei missing.txt kann nicht gelesen werden. Ich kann nichts prüfen."},
         "Neue Prüfung\nQuelldatei nicht lesbar\nFehler vorhanden"},
        {"only higher-taxon columns", {{"dbGenTxt", "01"}}, nullptr,
         {"Fehlerliste", "", "Keine Datenfelder gewählt. Ich kann nichts prüfen."},
         "Neue Prüfung\nKeine Datenfelder gewählt.\nFehler vorhanden"},
        {"status but no name column", {{"taxStatus", "01"}}, nullptr,
         {"Fehlerliste", "", "Kein Datenfeld für die Taxon-Namen gewählt.",
          "Ohne Artnamen kann ich keine Datenbank für Arten machen."},
         "Neue Prüfung\nKein Feld für die Artnamen gewählt\nFehler vorhanden"},
        // clang-format on
    };
    for (const auto &c : cases) {
        // A new seam for each case lets the busy counters start from zero.
        ScriptedSeam seam;
        BuilderSource source({"Name\tStatus", "Poa annua\tA"});
        source.choose(c.choices);
        // An empty string differs from nullptr here: "" replaces the path of the fixture with an
        // empty one, while nullptr keeps the written source list.
        if (c.sourceFile)
            source.builder.sourceFile = c.sourceFile;
        // The old entry must be gone afterwards, because the run starts the error list anew
        // instead of adding to it.
        QStringList errors{"old"};
        QStringList status;
        EXPECT_TRUE(run(source.builder, errors, status)) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_EQ(status.value(0), "Neue Prüfung") << c.name;
        EXPECT_EQ(status.last(), c.status) << c.name;
        // An early end must also leave the busy state, or it would stay on after the run. The
        // depth of 0 shows that it was left, the count of 1 that it was entered once.
        EXPECT_EQ(seam.busyDepth, 0) << c.name;
        EXPECT_EQ(seam.busyCount, 1) << c.name;
    }
}

TEST(BuilderRun, WritesAListThatReadsBackToTheSameRecords)
{
    ScriptedSeam seam;
    BuilderSource source({"Name\tStatus\tRang\tSynonym\tTeil\tSchicht\tFamilie",
                          "Poa annua L.\tA\tspec.\t\t\tKraut\tPoaceae",
                          "Poa alpina L.\tA\tspec.\t\t\tKraut\tPoaceae",
                          "Poa alpina ssp. minor Gaud.\tA\tssp.\t\tPoa alpina L.\tKraut\tPoaceae",
                          "Poa vivipara L.\tS\tspec.\tPoa alpina L.\t\tKraut\tPoaceae",
                          "Carex flava L.\tA\tspec.\t\t\tKraut\tCyperaceae"});
    // clang-format off
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"taxRank", "001"}, {"synTxt", "0001"},
                   {"partTxt", "00001"}, {"taxLayers", "000001"}, {"dbFamTxt", "0000001"}});
    // clang-format on
    lomArtDbIn &b = source.builder;
    const QString target = source.folder.path("SpeciesList.txt");
    // The answer has to be scripted before the run, which asks for the target file itself.
    seam.answerFile(target);
    QStringList errors, status;
    EXPECT_FALSE(run(b, errors, status));
    // A run without errors still leaves the title and an empty line in the list, so an empty list
    // is not the sign of success.
    EXPECT_EQ(errors, QStringList({"Fehlerliste", ""}));
    EXPECT_EQ(status.first(), "Neue Prüfung");
    EXPECT_EQ(status.last(), "Datenbank überprüfen\nTaxonomie, Synonymie ...\nHöhere Taxa ...\nfertig");
    // The text of the first phase is replaced when the second begins, so it has to be looked for
    // among all the texts collected.
    EXPECT_TRUE(status.contains("Neue Prüfung\nDatenformate ..."));
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.at(0).kind, "files");
    EXPECT_EQ(seam.shown.at(0).title, "Datenbank schreiben");
    EXPECT_EQ(seam.shown.at(0).detail, SaveFilter);
    EXPECT_EQ(seam.busyDepth, 0);

    // The file opens with the reserved words in one line, joined by semicolons, followed by one
    // "$" line per column with its key, title and type.
    const QString text = readText(target);
    EXPECT_TRUE(text.startsWith("$ lstaggrsub\t1 frm.;1 var.;1 subsp.;1 spec.;0 aggr.;1 sect.;"
                                "9 sensu;8 cf.;7 \u00d7\n$ taxname\tTaxon_name\ts\n"));
    // The first record follows the last column line directly. Its higher taxon is 5, the genus
    // Poa, because the five taxa take the numbers 0 to 4. The three TABs before the final 3
    // enclose the empty part-of and synonym fields.
    EXPECT_TRUE(text.contains("\n$ layer\tTaxon_layer\ts\nPoa annua L.\tPoa annua\t5\tA\t0\t4\t\t\t3\n"));
    EXPECT_FALSE(text.endsWith('\n'));

    // A separate model reads the file, so the comparison rests on what was written and not on the
    // state of the builder.
    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(target));
    EXPECT_EQ(allRecordFields(db.speciesList), allRecordFields(b.records));
    EXPECT_EQ(db.speciesList.size(), 9);   // five taxa, two genera, two families
    EXPECT_EQ(db.rankCodes, b.reservedWords);
    EXPECT_EQ(db.columnTitles.at(2), "High_Taxa");

    // A second run compiles everything again from the source list.
    seam.answerFile(QString());
    // The empty path cancels the save dialog, which is not an error. The records are compiled all
    // the same, and their equality with the first list shows that a second run replaces them and
    // does not add to them.
    EXPECT_FALSE(run(b, errors, status));
    EXPECT_EQ(allRecordFields(b.records), allRecordFields(db.speciesList));
}

// The rank and growth-form words of the source become codes, and the list read back names
// every rank code by its word again: the six ranks up to the section and the six higher
// ranks built from the higher-taxon columns; the five layers keep their codes.
TEST(BuilderRun, RanksAndLayersComeBackUnderTheirWords)
{
    ScriptedSeam seam;
    // All six rows end in the same five higher taxa, so each of these must be built once and not
    // six times. The genus has no column here and is taken from the names.
    const QString higher = "\tPoaceae\tPoales\tLiliopsida\tTracheophyta\tPlantae";
    BuilderSource source({"Name\tStatus\tRang\tSchicht\tFamilie\tOrdnung\tKlasse\tAbteilung\tReich",
                          "Poa annua frm. minor\tA\tForma\tMoos" + higher,
                          "Poa annua var. x\tA\tVarietas\tFlechte" + higher,
                          "Poa annua subsp. y\tA\tSubspecies\tStrauch" + higher,
                          "Poa annua\tA\tSpecies\tKraut" + higher,
                          "Poa annua aggr.\tA\tAggregatum\tBaum" + higher,
                          "Poa sect. Poa\tA\tSectio\tKraut" + higher});
    // clang-format off
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"taxRank", "001"}, {"taxLayers", "0001"},
                   {"dbFamTxt", "00001"}, {"dbOrdTxt", "000001"}, {"dbClaTxt", "0000001"},
                   {"dbPhyTxt", "00000001"}, {"dbRegTxt", "000000001"}});
    // clang-format on
    const QString target = source.folder.path("SpeciesList.txt");
    seam.answerFile(target);
    QStringList errors, status;
    // The result is not looked at here; the error list in the next check must hold nothing but its
    // title and empty line.
    run(source.builder, errors, status);
    EXPECT_EQ(errors, QStringList({"Fehlerliste", ""}));

    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(target));
    // Keyed by name, the maps do not depend on the order of the records.
    QMap<QString, QString> rankOf;
    QMap<QString, QString> layerOf;
    for (int i = 0; i < db.speciesList.size(); ++i) {
        // Output 25 gives the rank as its word, while the record itself holds the number.
        rankOf.insert(db.speciesList.at(i).taxname, db.recordOutput(i, 25, false));
        layerOf.insert(db.speciesList.at(i).taxname, db.speciesList.at(i).layer);
    }
    const QMap<QString, QString> ranks{
        {"Poa annua frm. minor", "frm."}, {"Poa annua var. x", "var."}, {"Poa annua subsp. y", "subsp."}, {"Poa annua", "spec."}, {"Poa annua aggr.", "aggr."}, {"Poa sect. Poa", "sect."}, {"Poa spec.", "gen."}, {"Poaceae spec.", "fam."}, {"Poales spec.", "ord."}, {"Liliopsida spec.", "cla."}, {"Tracheophyta spec.", "phy."}, {"Plantae spec.", "reg."}};
    // Equality of the maps also rules out extra names: six taxa and six higher taxa, twelve in
    // all.
    EXPECT_EQ(rankOf, ranks);
    // Layer codes in the order tree, shrub, herb, moss, lichen.
    EXPECT_EQ(layerOf.value("Poa annua frm. minor"), "4");
    EXPECT_EQ(layerOf.value("Poa annua var. x"), "5");
    EXPECT_EQ(layerOf.value("Poa annua subsp. y"), "2");
    EXPECT_EQ(layerOf.value("Poa annua"), "3");
    EXPECT_EQ(layerOf.value("Poa annua aggr."), "1");
}

TEST(BuilderRun, NamesThatLookLikeHeaderLinesReadBackAsRecords)
{
    // The first taxa begin with '$' as the header lines do; a TAB or a line break inside a
    // name would split the record.
    ScriptedSeam seam;
    // The second name even matches the start of the column line for the names, so the reader
    // cannot tell records from header lines by the '$' alone.
    BuilderSource source({"Name", "$Poa annua L.", "$ taxname", "Carex flava L.", "Carex nigra L."});
    source.choose({{"taxName", "1"}});
    lomArtDbIn &b = source.builder;
    const QString target = source.folder.path("SpeciesList.txt");
    seam.answerFile(target);
    QStringList errors, status;
    EXPECT_FALSE(run(b, errors, status));
    // Guards the access to index 3 below.
    ASSERT_GE(b.records.size(), 4);   // the four taxa, then their genera
    // The characters are put into the finished record because the TAB-separated source could not
    // carry them inside one field. The text is then built again and written over the first file.
    b.records[3].taxname = "Carex\tnigra\r\nL.";
    ASSERT_EQ(writeTextFile(target, b.speciesListText(), false), AnswerYes);

    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(target));
    EXPECT_EQ(seam.shown.size(), 1);   // the save dialog, no message
    ASSERT_EQ(db.speciesList.size(), b.records.size());
    EXPECT_EQ(db.speciesList.at(0).taxname, "$Poa annua L.");
    EXPECT_EQ(db.speciesList.at(1).taxname, "$ taxname");
    // The TAB, the carriage return and the line feed become one blank each, hence the two blanks
    // before "L.".
    EXPECT_EQ(db.speciesList.at(3).taxname, "Carex nigra  L.");
    // Had the name "$ taxname" been read as a header line, this title would have been overwritten.
    EXPECT_EQ(db.columnTitles.at(0), "Taxon_name");
    EXPECT_EQ(db.rankCodes, b.reservedWords);
}

TEST(BuilderRun, FormatErrorsStopBeforeCompiling)
{
    ScriptedSeam seam;
    // The list has two faults in different columns: a name that occurs twice and an empty status.
    // Both columns must get their heading in the error list, so the check goes on after the first
    // faulty one.
    BuilderSource source({"Name\tStatus", "Poa annua\tA", "Poa annua\tS", "Poa alpina\t"});
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}});
    QStringList errors, status;
    EXPECT_TRUE(run(source.builder, errors, status));
    EXPECT_EQ(errors.mid(0, 3), QStringList({"Fehlerliste", "", "Taxon-Name (gewähltes Feld: Name)"}));
    EXPECT_TRUE(errors.contains("Status-Felder (gewähltes Feld: Status)"));
    EXPECT_EQ(status.last(), "Neue Prüfung\nDatenformate ...\nFehler vorhanden");
    EXPECT_TRUE(source.builder.records.isEmpty());
    EXPECT_TRUE(source.builder.names.isEmpty());   // the compile did not run
}

TEST(BuilderRun, CompileAndReferenceErrorsEndTheRun)
{
    {
        ScriptedSeam seam;
        BuilderSource source({"Name\tSynonym", "Poa annua\tPoa x"});
        source.choose({{"taxName", "1"}, {"synTxt", "01"}});
        QStringList errors, status;
        EXPECT_TRUE(run(source.builder, errors, status));
        // Entries 0 and 1 are the title and the empty line, so the first message stands at index
        // 2.
        EXPECT_EQ(errors.value(2), "Fehler --- 1 Synonym-Verweise auf unbekannte Artnamen:");
        // The compile still belongs to the first phase: its errors end with the same status text
        // as format errors do.
        EXPECT_EQ(status.last(), "Neue Prüfung\nDatenformate ...\nFehler vorhanden");
    }
    {
        // Part of itself: compiled, then caught by the reference check; nothing is written.
        ScriptedSeam seam;
        BuilderSource source({"Name\tTeil", "Poa annua\tPoa annua"});
        source.choose({{"taxName", "1"}, {"partTxt", "01"}});
        QStringList errors, status;
        EXPECT_TRUE(run(source.builder, errors, status));
        // The taxon is record 0 and names itself as the whole, so the critical reference is 0 as
        // well. This error starts with an empty line of its own, after the one that follows the
        // title.
        EXPECT_EQ(errors.mid(2),
                  QStringList({"", "Fehler --- leere, ungültige oder zyklische Taxonomie-Verweise (part of)",
                               "       Zyklisch: 0 Poa annua (kritischer Verweis = 0)"}));
        // The second phase has begun, but the step for the higher taxa is not reached.
        EXPECT_EQ(status.last(), "Datenbank überprüfen\nTaxonomie, Synonymie ...\nFehler vorhanden");
        EXPECT_EQ(seam.busyDepth, 0);
    }
}

TEST(BuilderRun, HigherTaxaMismatchesAreShownAndTheListIsStillOffered)
{
    ScriptedSeam seam;
    // The synonym and its accepted taxon name different genera. Elymus gets a record, number 2
    // after the two taxa, while Agropyron, named by a synonym alone, gets none.
    BuilderSource source({"Name\tStatus\tSynonym\tGattung", "Elymus repens\tA\t\tElymus",
                          "Agropyron repens\tS\tElymus repens\tAgropyron"});
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"synTxt", "001"}, {"dbGenTxt", "0001"}});
    seam.answerFile(QString());   // cancelled: nothing written, no error window
    QStringList errors, status;
    EXPECT_FALSE(run(source.builder, errors, status));
    // The mismatch is shown first and the save dialog follows. Nothing stands after "mit " because
    // there is no genus record for Agropyron to name.
    EXPECT_EQ(seam.shownTexts(), QStringList({"ersetze 2 mit ", "Datenbank schreiben"}));
    // The mismatch counts as a notice and does not enter the error list.
    EXPECT_EQ(errors, QStringList({"Fehlerliste", ""}));
}

TEST(BuilderRun, TitleOnlySourceWritesAListWithoutRecords)
{
    ScriptedSeam seam;
    // With a title line alone there are no taxa, and so no genera to build either.
    BuilderSource source({"Name\tStatus"});
    source.choose({{"taxName", "1"}});
    const QString target = source.folder.path("empty.txt");
    seam.answerFile(target);
    QStringList errors, status;
    EXPECT_FALSE(run(source.builder, errors, status));
    // Without records the file ends with the last column line and has no line break after it.
    EXPECT_TRUE(readText(target).endsWith("\n$ layer\tTaxon_layer\ts"));
    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(target));
    EXPECT_TRUE(db.speciesList.isEmpty());
    EXPECT_EQ(seam.shown.size(), 1);   // no message about a corrupt list
}

TEST(BuilderRun, TabsInsideFieldsDoNotBreakTheWrittenList)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbIn b;
    // With ";" as the separator the TAB belongs to the name. BuilderSource cannot be used for
    // this, since it splits its title line at TABs.
    b.sourceFile = folder.write("s.txt", "Name;Status\nPoa\tannua L.;A\nPoa alpina L.;A\n");
    b.separator = ";";
    // The titles are set by hand, as BuilderSource does, and before the choice, whose mask refers
    // to their positions.
    b.choices.columnNames = "Name,Status";
    b.setChoice("taxName", "1");
    const QString target = folder.path("list.txt");
    seam.answerFile(target);
    QStringList errors;
    // An empty status callback is allowed for the whole run, too.
    EXPECT_FALSE(b.checkAndWrite(BuilderStatus(), errors));
    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(target));
    ASSERT_EQ(db.speciesList.size(), b.records.size());
    EXPECT_EQ(db.speciesList.at(0).taxname, "Poa annua L.");
    EXPECT_EQ(db.speciesList.at(1).plain, "Poa alpina");
    // A record's number is its position. A name split at its TAB would shift the later fields, and
    // this number would no longer match.
    EXPECT_EQ(db.speciesList.last().taxnr, QString::number(b.records.size() - 1));
}

TEST(BuilderRun, StatusShowsTheProgress)
{
    ScriptedSeam seam;
    BuilderSource source({"Name", "Poa annua"});
    source.choose({{"taxName", "1"}});
    seam.answerFile(QString());
    QString shown;
    QStringList errors;
    // The callback overwrites the text, so what remains is the last state shown. It reads "fertig"
    // even though the save dialog was cancelled.
    EXPECT_FALSE(source.builder.checkAndWrite([&shown](const QString &text) { shown = text; }, errors));
    EXPECT_EQ(shown, "Datenbank überprüfen\nTaxonomie, Synonymie ...\nHöhere Taxa ...\nfertig");
}

TEST(BuilderRun, TheDatabaseHoldsOneBuilder)
{
    lomArtDbModel db;
    // A new database starts with a builder that has no fields chosen and no source file.
    EXPECT_EQ(db.builder.choiceText("ArtDbFields"), "0 Felder gewählt");
    EXPECT_TRUE(db.builder.sourceFile.isEmpty());
}

}   // namespace
