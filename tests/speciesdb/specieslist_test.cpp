// Tests of reading the compiled species list and the trait tables, and of loading the database.
#include <gtest/gtest.h>

#include <QFile>

#include "lomartdbmodel.h"
#include "modelcheck.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"
#include "taxonname.h"
#include "testpaths.h"

namespace {

// The expected text must match the program's message word for word; the tests append a line break
// and the path of the file.
const QString CorruptMessage = QStringLiteral(
    "Leere oder korrupte Artenliste.\nIst wirklich eine Artenliste gewählt?\n"
    "Jedenfalls lasse ich die Art-Datenbank leer.");

// The header block as the list builder writes it.
QString builderHeader()
{
    // Each line holds a key, a title and a type letter, and the lines for the columns stand in the
    // order of the record fields. The first line instead lists the rank codes, separated by
    // semicolons. The text ends without a line break because recordLine begins with one.
    return QStringLiteral(
        "$ lstaggrsub\t1 subsp.;0 aggr.;9 sensu\n"
        "$ taxname\tTaxon_name\ts\n$ plain\tTaxon_plain\ts\n$ hitax\tHigh_Taxa\ts\n"
        "$ status\tStatus\ts\n$ taxnr\tTaxon_ID\ti\n$ rank\tTaxon_rank\ti\n"
        "$ partof\tPart_of\ts\n$ synto\tSynonym_to\ti\n$ layer\tTaxon_layer\ts");
}

QString recordLine(const QString &taxname, const QString &plain, int id)
{
    // The nine fields of a record, of which the higher taxon, part-of and synonym stay empty. The
    // line break comes first, so lines can be appended to the header or to each other without
    // leaving a blank line between them.
    return QStringLiteral("\n%1\t%2\t\tA\t%3\t4\t\t\t3").arg(taxname, plain).arg(id);
}

TEST(ReadSpeciesList, ReadsHeaderAndRecordsInColumnOrder)
{
    ScriptedSeam seam;
    FileFolder folder;
    // The line before the header has no "$" and must not become a record. The blank line between
    // the two records is passed over as well, and the last record ends without a line break.
    const QString path = folder.write(
        "list.txt", QStringLiteral("ignored line\n") + builderHeader()
                        + QStringLiteral("\nCarex flava L.\tCarex flava\t5\tA\t0\t4\t2\t\t3"
                                         "\n\nCarex lepidocarpa Tausch\tCarex lepidocarpa\t5\tS\t1\t4\t\t0\t3"));
    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(path));
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_EQ(db.rankCodes, QStringList({"1 subsp.", "0 aggr.", "9 sensu"}));
    EXPECT_EQ(db.columnTitles,
              QStringList({"Taxon_name", "Taxon_plain", "High_Taxa", "Status", "Taxon_ID",
                           "Taxon_rank", "Part_of", "Synonym_to", "Taxon_layer"}));
    // These two titles are not in the header text; the reader sets them itself.
    EXPECT_EQ(db.higherTaxaTitles, QStringList({"Genus", "Familia"}));
    ASSERT_EQ(db.speciesList.size(), 2);
    const ArtRecord &r = db.speciesList.at(0);
    EXPECT_EQ(r.taxname, "Carex flava L.");
    EXPECT_EQ(r.plain, "Carex flava");
    EXPECT_EQ(r.hitax, "5");
    EXPECT_EQ(r.status, "A");
    // IDs and references are kept as text, exactly as read. Higher taxon 5 and part-of 2 name no
    // record in this list of two, and the reader accepts them all the same.
    EXPECT_EQ(r.taxnr, "0");
    EXPECT_EQ(r.rank, "4");
    EXPECT_EQ(r.partof, "2");
    // An empty field between two tabs must stay a field of its own, or the layer would move up
    // into the synonym.
    EXPECT_EQ(r.synto, "");
    EXPECT_EQ(r.layer, "3");
    EXPECT_EQ(db.speciesList.at(1).synto, "0");
}

TEST(ReadSpeciesList, HeaderLinesThatChangeNothing)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    // The codes are set beforehand to show that a header line with an empty code list leaves them
    // as they were.
    db.rankCodes = QStringList{"1 subsp."};
    // Only the last of these lines has an effect. The others have an empty code list, an unknown
    // key, no title at all, or a title made of blanks.
    const QString path = folder.write(
        "list.txt", QStringLiteral("$ lstaggrsub\t\n$ unknown\tTitle\ts\n$ plain\n$ status\t   \ts"
                                   "\n$ taxnr\tNr\ti"));
    ASSERT_TRUE(db.readSpeciesList(path));
    EXPECT_EQ(db.rankCodes, QStringList({"1 subsp."}));
    // Both titles are those a new model starts with, as their header lines were passed over.
    EXPECT_EQ(db.columnTitles.at(1), "Taxon_plain");
    EXPECT_EQ(db.columnTitles.at(3), "Status");
    EXPECT_EQ(db.columnTitles.at(4), "Nr");
    EXPECT_TRUE(db.higherTaxaTitles.isEmpty());
    EXPECT_TRUE(db.speciesList.isEmpty());   // only header lines: no records, no message
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST(ReadSpeciesList, WrongFieldCountEmptiesTheListWithAMessage)
{
    // Each body is put between two good records, so a bad line has a valid one before it and after
    // it. Three fields are too few and ten too many, as a record has exactly nine.
    const struct {
        const char *body;
        bool corrupt;
    } cases[] = {
        {"\n\n\n", false},   // blank lines are skipped
        {"\n  ", true},      // a line of two blanks is a one-field line
        {"\na\tb\tc", true},
        {"\na\tb\tc\td\te\tf\tg\th\ti\tj", true},
    };
    for (const auto &c : cases) {
        ScriptedSeam seam;
        FileFolder folder;
        const QString path = folder.write(
            "list.txt", builderHeader() + recordLine("Poa annua L.", "Poa annua", 0)
                            + QString::fromUtf8(c.body) + recordLine("Poa alpina L.", "Poa alpina", 1));
        lomArtDbModel db;
        // The result says that the file could be read, not that its list was usable: it is true
        // for the corrupt bodies too.
        ASSERT_TRUE(db.readSpeciesList(path));
        // One bad line costs the whole list, including the good record read before it; a partly
        // read list is not kept.
        EXPECT_EQ(db.speciesList.size(), c.corrupt ? 0 : 2) << c.body;
        EXPECT_EQ(seam.shownTexts(), c.corrupt ? QStringList{CorruptMessage + "\n" + path} : QStringList{});
        EXPECT_EQ(db.columnTitles.at(0), "Taxon_name");   // the header stays read
        // The look-up must be emptied along with the list. If it kept the record read before the
        // bad line, this search would return 0, a position that no longer exists.
        EXPECT_EQ(db.findRecord(ArtRecord::probe(SearchPlain, "poa annua"), 0), c.corrupt ? -1 : 0);
    }
}

TEST(ReadSpeciesList, MissingFileChangesNothing)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa annua"}}));
    // The reader itself shows no message for a missing file and only returns false. Telling the
    // user is left to loading the whole database, as tested further down.
    EXPECT_FALSE(db.readSpeciesList(folder.path("none.txt")));
    EXPECT_EQ(db.speciesList.size(), 1);
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST(ReadSpeciesList, FileWithoutHeaderKeepsOnlyItsLastLine)
{
    ScriptedSeam seam;
    FileFolder folder;
    const QString nine = QStringLiteral("Poa annua L.\tPoa annua\t\tA\t0\t4\t\t\t3");
    lomArtDbModel db;
    // Without a "$" line the two-field first line is dropped without a message, and the reading of
    // records begins at the last line, which has its nine fields.
    ASSERT_TRUE(db.readSpeciesList(folder.write("a.txt", "first\tline\n" + nine)));
    ASSERT_EQ(db.speciesList.size(), 1);
    EXPECT_EQ(db.speciesList.at(0).plain, "Poa annua");
    // The same rule with the lines exchanged: the good record is dropped, the last line has two
    // fields, and the list counts as corrupt.
    const QString corrupt = folder.write("b.txt", nine + "\nlast\tline");
    ASSERT_TRUE(db.readSpeciesList(corrupt));
    EXPECT_TRUE(db.speciesList.isEmpty());
    // One message in all, naming the second file; the first was read in silence although a line of
    // it was lost.
    EXPECT_EQ(seam.shownTexts(), QStringList{CorruptMessage + "\n" + corrupt});
}

TEST(ReadSpeciesList, CrLfLinesAndByteOrderMark)
{
    ScriptedSeam seam;
    FileFolder folder;
    // The mark stands right before the "$" of the first header line. If it were kept as text, that
    // line would not be known as the rank codes, which is why their number is checked below.
    QString text = QChar(0xFEFF) + builderHeader() + recordLine("Poa annua L.", "Poa annua", 0)
                   + QStringLiteral("\n");
    // Done after the text is put together, so that header, record and final line end are all
    // changed.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    lomArtDbModel db;
    ASSERT_TRUE(db.readSpeciesList(folder.write("list.txt", text)));
    ASSERT_EQ(db.speciesList.size(), 1);
    // The layer is the last field of the line, so a carriage return left over would show up here
    // as part of the value.
    EXPECT_EQ(db.speciesList.at(0).layer, "3");
    EXPECT_EQ(db.rankCodes.size(), 3);
}

TEST(ReadTraitTable, HeaderRowsAndKeys)
{
    ScriptedSeam seam;
    FileFolder folder;
    // The lines with "$" are skipped and the next line gives the titles, whose empty ones at the
    // end are dropped. The rows differ in length: one ends in an empty field, one has a field more
    // than there are titles, and one is blank.
    const QString path = folder.write(
        "traits.txt", QStringLiteral("$ demonstration values\n$ second\nTaxon\tF\tR\t\t\n"
                                     "Poa annua\t3\t\nCarex flava\t4\t3\textra\n\nPoa alpina\t2\t2"));
    lomArtDbModel db;
    ASSERT_TRUE(db.readTraitTable('Z', path));
    const int z = lomArtDbModel::traitIndex('Z');
    EXPECT_EQ(db.traitHeaders[z], QStringList({"F", "R"}));
    ASSERT_EQ(db.traitRows[z].size(), 4);
    EXPECT_EQ(db.traitRows[z].at(0), QStringList({"Poa annua", "3", ""}));
    EXPECT_EQ(db.traitRows[z].at(2), QStringList({""}));   // a blank line: one empty key
    // Keys and rows belong together by position, so the blank line must have a key too; without it
    // Poa alpina would point to the wrong row.
    EXPECT_EQ(db.traitKeys[z], QStringList({"Poa annua", "Carex flava", "", "Poa alpina"}));
    EXPECT_TRUE(seam.shownTexts().isEmpty());

    // Read again: rows and keys replaced, not doubled.
    ASSERT_TRUE(db.readTraitTable('Z', path));
    EXPECT_EQ(db.traitKeys[z].size(), 4);
    EXPECT_EQ(db.traitRows[z].size(), 4);
}

TEST(ReadTraitTable, EdgeFilesAndKinds)
{
    ScriptedSeam seam;
    FileFolder folder;
    lomArtDbModel db;
    const int r = lomArtDbModel::traitIndex('R');

    // The first column holds the names and gets no title, so a header of that column alone leaves
    // the titles empty even though the row has a value.
    ASSERT_TRUE(db.readTraitTable('R', folder.write("key.txt", "Taxon\nPoa annua\tVU")));
    EXPECT_TRUE(db.traitHeaders[r].isEmpty());
    EXPECT_EQ(db.traitKeys[r], QStringList({"Poa annua"}));

    // A file of "$" lines has neither titles nor rows, and the row read from the file before must
    // be gone.
    ASSERT_TRUE(db.readTraitTable('R', folder.write("dollar.txt", "$ only\n$ header")));
    EXPECT_TRUE(db.traitHeaders[r].isEmpty());
    EXPECT_TRUE(db.traitRows[r].isEmpty());

    ASSERT_TRUE(db.readTraitTable('R', folder.write("empty.txt", "")));
    EXPECT_TRUE(db.traitRows[r].isEmpty());

    // An unknown kind is read without an error but stored nowhere. The loop can expect four empty
    // tables because the reads before left table R empty and touched no other.
    ASSERT_TRUE(db.readTraitTable('X', folder.write("x.txt", "Taxon\tA\nPoa annua\t1")));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(db.traitRows[k].isEmpty());
    // Kinds are told apart by case, and -1 means that there is no such table.
    EXPECT_EQ(lomArtDbModel::traitIndex('z'), -1);

    const QString missing = folder.path("missing.txt");
    EXPECT_FALSE(db.readTraitTable('L', missing));
    // The one message belongs to the missing file, which also shows that the odd files before it
    // were read in silence.
    EXPECT_EQ(seam.shownTexts(), QStringList{"Trait-Datei nicht gefunden:\n" + missing});
}

TEST(LoadDatabase, ReloadAfterATraitFileWasDeleted)
{
    ScriptedSeam seam;
    FileFolder folder;
    const QString list = folder.write("list.txt", builderHeader() + recordLine("Poa annua L.", "Poa annua", 0));
    const QString zw = folder.write("zw.txt", "Taxon\tF\nPoa annua\t3");
    const QString red = folder.write("red.txt", "Taxon\tRL\nPoa annua\tLC");
    const QString local = folder.write("local.txt", "Taxon\tDeutsch\nPoa annua\tEinjähriges Rispengras");
    const QString distrib = folder.write("distrib.txt", "Taxon\tJura\nPoa annua\t1");
    // The first text gives the attribute names, the second the layer names. The empty name between
    // two semicolons is kept, so the names after it hold their positions.
    const QStringList texts{"Ökologie;;Status", "undef;Baum;Strauch"};

    lomArtDbModel db(list, zw, red, local, distrib, texts);
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_EQ(db.speciesList.size(), 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(db.traitRows[k].size(), 1);
    EXPECT_EQ(db.attrNameList, QStringList({"Ökologie", "", "Status"}));
    EXPECT_EQ(db.layerNameList, QStringList({"undef", "Baum", "Strauch"}));

    ASSERT_TRUE(QFile::remove(red));
    // The same object is loaded again, so anything not replaced or emptied would remain from the
    // first time.
    db.load(list, zw, red, local, distrib, texts);
    EXPECT_EQ(seam.shownTexts(), QStringList{"Trait-Datei nicht gefunden:\n" + red});
    EXPECT_EQ(db.speciesList.size(), 1);
    // The table whose file is gone ends up empty and does not keep its old values, while the other
    // tables are loaded anew.
    EXPECT_TRUE(db.traitRows[lomArtDbModel::traitIndex('R')].isEmpty());
    EXPECT_TRUE(db.traitHeaders[lomArtDbModel::traitIndex('R')].isEmpty());
    EXPECT_EQ(db.traitRows[lomArtDbModel::traitIndex('D')].size(), 1);
}

// A database without species would call every name of a table unknown: the user is told
// once, with the file that was tried.
TEST(LoadDatabase, AListThatCannotBeLoadedIsReportedOnceWithItsFile)
{
    FileFolder folder;
    const QString zw = folder.write("zw.txt", "$ demo\nTaxon\tF\nPoa annua\t3");
    const QString red = folder.write("red.txt", "Taxon\tRL\nPoa annua\tLC");
    const QString local = folder.write("local.txt", "Taxon\tDeutsch\nPoa annua\tRispengras");
    const QString distrib = folder.write("distrib.txt", "Taxon\tJura\nPoa annua\t1");
    // An empty file and one with only a header are reported here, although readSpeciesList accepts
    // a list of header lines without a word. The trait table has two-field lines after its "$"
    // line and so fails as a corrupt list.
    const struct {
        const char *what;
        QString path;
        QString message;
    } cases[] = {
        {"missing", folder.path("none.txt"), "Die Artenliste wurde nicht gefunden:\n"},
        {"empty", folder.write("empty.txt", ""), "Die Artenliste ist leer:\n"},
        {"header only", folder.write("header.txt", builderHeader()), "Die Artenliste ist leer:\n"},
        {"a trait table", zw, CorruptMessage + "\n"},
    };
    for (const auto &c : cases) {
        // A new seam for each case, so that the messages are counted case by case.
        ScriptedSeam seam;
        lomArtDbModel db(c.path, zw, red, local, distrib, {"a;b", "c;d"});
        EXPECT_TRUE(db.speciesList.isEmpty()) << c.what;
        ASSERT_EQ(seam.shownTexts().size(), 1) << c.what;
        EXPECT_TRUE(seam.shownTexts().first().startsWith(c.message + c.path)) << c.what;
        // The trait tables are read even when the list fails.
        EXPECT_EQ(db.traitRows[lomArtDbModel::traitIndex('Z')].size(), 1) << c.what;
    }
}

TEST(LoadDatabase, ClearAllKeepsTitlesAndNameLists)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords({{"Poa annua"}}));
    db.rankCodes = QStringList{"1 subsp."};
    db.higherTaxaTitles = QStringList{"Genus", "Familia"};
    db.traitHeaders[0] = QStringList{"F"};
    db.traitRows[0] = {QStringList{"Poa annua", "3"}};
    db.traitKeys[0] = QStringList{"Poa annua"};
    // The hit is set by hand, without a search, to see whether clearing touches it.
    db.hits = {0};
    db.foundNames = QStringList{"Poa annua"};
    db.setAttrLayTexts({"a;b", "c"});
    db.clearAll();
    EXPECT_TRUE(db.speciesList.isEmpty());
    // The look-up has to forget the name together with the record.
    EXPECT_EQ(db.findRecord(ArtRecord::probe(SearchPlain, "Poa annua"), 0), -1);
    EXPECT_TRUE(db.traitHeaders[0].isEmpty());
    EXPECT_TRUE(db.traitRows[0].isEmpty());
    EXPECT_TRUE(db.traitKeys[0].isEmpty());
    // The titles of the higher taxa go with the records, unlike the rank codes and the name lists.
    EXPECT_TRUE(db.higherTaxaTitles.isEmpty());
    EXPECT_EQ(db.rankCodes, QStringList({"1 subsp."}));
    // The hits are positions in the list and outlast its records: after clearing, position 0 names
    // nothing until a new list is set.
    EXPECT_EQ(db.hits, QList<int>({0}));
    EXPECT_EQ(db.foundNames, QStringList({"Poa annua"}));
    EXPECT_EQ(db.attrNameList, QStringList({"a", "b"}));
}

TEST(LoadDatabase, DemonstrationDatabaseLoadsWithoutAMessage)
{
    ScriptedSeam seam;
    const QString dbDir = sourceDir() + QStringLiteral("/data/DB/");
    lomArtDbModel db(dbDir + "SpeciesListCH.txt", dbDir + "IndicatorValuesCH.txt",
                     dbDir + "RedListCH.txt", dbDir + "LocalNamesCH.txt",
                     dbDir + "DistribListCH.txt", {"a;b", "c;d"});
    EXPECT_TRUE(seam.shownTexts().isEmpty()) << seam.shownTexts().join("|").toStdString();
    // A lower bound, so the shipped list can grow without a change to this test.
    EXPECT_GE(db.speciesList.size(), 300);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(db.traitRows[k].isEmpty());

    // The shipped list is what the list builder would write: IDs are positions, references
    // name records (a synonym an accepted one, a part-of entry a higher rank), and each
    // source taxon's plain name is its full name as the name parser reduces it.
    const QList<ArtRecord> &list = db.speciesList;
    // Gives the record an ID refers to, or null. The check of ok matters because toInt returns 0
    // for text that is no number, and an empty reference would otherwise name record 0.
    const auto recordOf = [&list](const QString &id) {
        bool ok = false;
        const int at = id.toInt(&ok);
        return ok && at >= 0 && at < list.size() ? &list.at(at) : nullptr;
    };
    for (int i = 0; i < list.size(); ++i) {
        const ArtRecord &r = list.at(i);
        const std::string name = r.plain.toStdString();
        EXPECT_EQ(r.taxnr, QString::number(i)) << name;
        // The letter X is accepted in place of a reference to a higher taxon.
        EXPECT_TRUE(r.hitax == "X" || recordOf(r.hitax)) << name;
        for (const QString &id : r.partof.split(',', Qt::SkipEmptyParts)) {
            // Ranks are compared as numbers, and the whole must stand strictly above its part; an
            // equal rank fails.
            EXPECT_TRUE(recordOf(id) && recordOf(id)->rank.toInt() > r.rank.toInt()) << name;
        }
        if (r.status.startsWith('S')) {
            // The target must have status A itself, so a synonym cannot lead to another synonym.
            EXPECT_TRUE(recordOf(r.synto) && recordOf(r.synto)->status == "A") << name;
        } else {
            EXPECT_TRUE(r.synto.isEmpty()) << name;
        }
        // Records with this status are left out of the name check, but the checks above apply to
        // them as well.
        if (r.status == "AAAA")
            continue;
        TaxonNameParts parts;
        parts.name = r.taxname;
        // The codes read from the list's own header are used, so the names and the codes of one
        // file must fit together.
        parts.rankCodes = &db.rankCodes;
        EXPECT_EQ(parseTaxonName(parts), r.plain);
    }
}

}   // namespace

// The species database is an item model that serves no rows of its own (the windows read its
// records): Qt's model tester finds nothing wrong with it while a list is read, replaced and
// emptied, and it signals no rows or columns.
TEST(LoadDatabase, TheModelKeepsTheRulesOfAnItemModel)
{
    ScriptedSeam seam;
    FileFolder folder;
    const QString path = folder.write("list.txt", builderHeader() + recordLine("Carex flava L.", "Carex flava", 0)
                                                      + recordLine("Poa annua L.", "Poa annua", 1));
    lomArtDbModel db;
    // Both watchers are attached before the first read, so they see all three changes. They are
    // declared after the model and are therefore destroyed before it.
    ModelWatch watch(&db);
    ShapeSignals shape(&db);
    ASSERT_TRUE(db.readSpeciesList(path));
    EXPECT_EQ(db.speciesList.size(), 2);
    db.setSpeciesList(numberedRecords({{"Fagus sylvatica"}}));
    db.clearAll();
    EXPECT_TRUE(db.speciesList.isEmpty());
    // Nothing was signalled over reading, replacing and emptying together, as the signals are
    // taken only once, at the end.
    EXPECT_TRUE(shape.take().isEmpty());
    EXPECT_TRUE(watch.complaints.isEmpty()) << watch.complaints.join(QLatin1Char('\n')).toStdString();
}
