// Tests of importing plain and transposed line lists and one-entry-per-line files.
#include "artrecord.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "tablefiles.h"
#include "tablefilecheck.h"
#include "tablefixture.h"


namespace {

// A grass and a sedge, and the genus Poa, whose three-letter name must never be looked up.
void loadSpecies(lomArtDbModel &db)
{
    // The genus is listed on purpose: if its short name were looked up, it would be found, and a
    // header line beginning with Poa would wrongly start the species part.
    db.setSpeciesList({
        ArtRecord::fromListFields({"Poa L.", "Poa", "", "A", "1", "7", "", "", "3"}),
        ArtRecord::fromListFields({"Poa annua L.", "Poa annua", "", "A", "2", "4", "1", "", "3"}),
        ArtRecord::fromListFields({"Carex flava L.", "Carex flava", "", "A", "3", "4", "", "", "3"}),
    });
}

// Settings holding the column-choice dialog of one-entry-per-line files.
lomSettings &choiceSettings()
{
    // One object serves all tests that ask for it; the check keeps the dialog texts from being
    // added a second time.
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty())
        addImportDialogTexts(settings);
    return settings;
}

// Scripts the column choice (see answerColumnChoice); cancel answers Cancel. `offered`
// receives the items of each list.
void answerColumns(ScriptedSeam &seam, const QStringList &selections, const QList<int> &firstWordKeys,
                   bool cancel = false, QStringList *offered = nullptr)
{
    // The lambda runs later, during the import, so it copies the arguments. Of the offered list it
    // copies just the pointer: the caller's list must live until the dialog has been answered.
    seam.answerChoice([=](const ChoiceRequest &request) {
        EXPECT_EQ(request.descriptor.count(QStringLiteral("$---List;")), 4);
        for (int i = 0; offered && i < 4; ++i)
            offered->append(request.itemLists[i] ? request.itemLists[i]->join('|') : QString());
        ChoiceResult answers = answerColumnChoice(request, selections, firstWordKeys);
        // The selections stay filled in on Cancel, so a reader that looked at them without the
        // flag would go on importing.
        if (cancel)
            answers.resultFlag = 1;
        return answers;
    });
}

// What one import leaves behind. The request is kept after the reading because the reader writes
// its findings, such as the column count, back into it.
struct Imported {
    bool answer = false;
    FileRequest req;
    QStringList kopf;
    QStringList art;
};

// Writes the bytes to a file, reads it in the given mode (9 plain lines, 10 transposed lines, 11
// one entry per line) and copies the rows out before the document goes. The two checks at the end
// hold for every import, also a cancelled one: rows of equal width and the default file name.
Imported importBytes(const QByteArray &bytes, int mode, lomArtDbModel *db, lomSettings *settings = nullptr,
                     const QString &delimiter = QStringLiteral("\t"))
{
    FileFolder folder;
    LomBuf buf(settings, db);
    Imported out;
    out.req = tableRequest(folder.write(QStringLiteral("import.txt"), bytes), mode, delimiter);
    out.answer = buf.readFile(&out.req);
    out.kopf = kopfRows(buf);
    out.art = artRows(buf);
    EXPECT_TRUE(rowsEven(buf));
    EXPECT_EQ(buf.fileName(), QStringLiteral("noName.tab"));
    return out;
}

// The literal is broken before the d of Süd because a hex escape takes in all hex digits that
// follow, and d is one. Both A1 plots share their first word and their species, so they fall
// together or stay apart depending on the first-word choice.
const QByteArray entryFile("Aufnahme\tDatum\tArt\tZusatz\tDeckung\n"
                           "A1 Nord\t2020\tPoa annua\t\t1\n"
                           "A2\t2021\tCarex flava\tcf\t+\n"
                           "A1 S\xC3\xBC"
                           "d\t2020\tPoa annua\t\t2\n"
                           "A2\t2021\tAbies alba\t\t3\n");

}   // namespace

TEST(LineImport, PlainLinesAreHeaderRowsUntilTheFirstKnownSpecies)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSpecies(db);
    // The longest line, Datum with three values, sets the width; shorter rows are filled up with
    // empty cells. The blanks around Ort and Chur are trimmed away.
    const Imported got = importBytes(" Ort \tBern\t Chur\n"
                                     "Poa\t1\t2\n"   // three letters: never looked up
                                     "H\xC3\xB6he\t1820\t1950.5\n"
                                     "Notiz\n"
                                     "Poa annua\t1\t+\n"
                                     "Datum\t12\t13\t14\n"   // after the first species: a species row
                                     "Carex flava\tr\n",
                                     9, &db);
    EXPECT_TRUE(got.answer);
    // Rows whose values are all numbers get type I, others T, and so does Notiz, which has no
    // values at all.
    EXPECT_EQ(got.kopf, QStringList({"T|Ort||Bern|Chur|", "I|Poa||1|2|", "I|Höhe||1820|1950.5|",
                                     "T|Notiz||||"}));
    // Datum is no known species, but the part does not change back once Poa annua has been found.
    EXPECT_EQ(got.art, QStringList({"A|Poa annua||1|+|", "A|Datum||12|13|14", "A|Carex flava||r||"}));
    EXPECT_EQ(got.req.columnCount, 3);
    EXPECT_TRUE(got.req.speciesPart);
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(LineImport, TransposedLinesMakeOneRowPerColumnOfTheFile)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSpecies(db);
    // The first line holds the labels, each further line becomes one column. The Bern line ends
    // before Carex flava, which must leave an empty cell there and not shift the + of Chur.
    const Imported got = importBytes("Ort\tH\xC3\xB6he\tPoa annua\tCarex flava\r\n"
                                     "Bern\t1820\t1\r\n"
                                     "Chur\t1950\t\t+\r\n",
                                     10, &db);
    EXPECT_TRUE(got.answer);
    EXPECT_EQ(got.kopf, QStringList({"T|Ort||Bern|Chur", "I|Höhe||1820|1950"}));
    EXPECT_EQ(got.art, QStringList({"A|Poa annua||1|", "A|Carex flava|||+"}));
    EXPECT_EQ(got.req.columnCount, 2);
}

// Lines of changing width, more of them than are moved into the columns at a time.
TEST(LineImport, TransposedLinesOfChangingWidthKeepEveryCellInPlace)
{
    ScriptedSeam seam;
    QByteArray bytes;
    const int lines = 70;
    auto width = [](int line) { return line % 7 == 3 ? 9 : line % 4 + 1; };
    for (int i = 0; i < lines; ++i) {
        QStringList cells;
        for (int j = 0; j < width(i); ++j)
            cells << QStringLiteral("r%1c%2").arg(i).arg(j);
        bytes += cells.join('\t').toUtf8() + '\n';
    }
    // Without a species database no line can start the species part, so all columns of the file
    // end up as header rows.
    const Imported got = importBytes(bytes, 10, nullptr);
    // Nine is the width of the widest line. The test stops here on a mismatch, as the loop below
    // reads rows by index.
    ASSERT_EQ(got.kopf.size(), 9);
    for (int j = 0; j < 9; ++j) {
        QStringList row{QStringLiteral("T")};
        for (int i = 0; i < lines; ++i) {
            row << (j < width(i) ? QStringLiteral("r%1c%2").arg(i).arg(j) : QString());
            if (i == 0)
                row << QString();   // the result cell
        }
        EXPECT_EQ(got.kopf.at(j), row.join('|')) << "column " << j;
    }
}

TEST(LineImport, EveryFileStartsInTheHeaderPartAndWorksWithoutSpeciesDatabase)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSpecies(db);
    const QByteArray bytes("Ort\tBern\nPoa annua\t1\n");
    // The cast gives both elements of the list the same pointer type, without which the loop's
    // range could not be deduced.
    for (lomArtDbModel *artDb : {&db, static_cast<lomArtDbModel *>(nullptr)}) {
        SCOPED_TRACE(artDb ? "with species database" : "without");
        FileFolder folder;
        LomBuf buf(nullptr, artDb);
        // A request reused from an earlier file may still carry its species-part state.
        FileRequest req = tableRequest(folder.write(QStringLiteral("a.txt"), bytes), 9);
        // If the reader did not reset this, Ort would be taken for a species row.
        req.speciesPart = true;
        ASSERT_TRUE(buf.readFile(&req));
        EXPECT_EQ(kopfRows(buf).value(0), QStringLiteral("T|Ort||Bern"));
        // Without a database Poa annua is a second header row, and the species part keeps one
        // empty row, since neither part is ever left without rows here.
        EXPECT_EQ(artRows(buf).value(0), artDb ? QStringLiteral("A|Poa annua||1") : QStringLiteral("A|||"));
        EXPECT_EQ(kopfRows(buf).size(), artDb ? 1 : 2);
    }
}

TEST(LineImport, EmptyFilesGiveTheEmptyTable)
{
    ScriptedSeam seam;
    // An empty file is read successfully in both modes; each part then has one empty row with one
    // empty data cell.
    for (int mode : {9, 10}) {
        SCOPED_TRACE(mode);
        const Imported got = importBytes(QByteArray(), mode, nullptr);
        EXPECT_TRUE(got.answer);
        EXPECT_EQ(got.kopf, QStringList({"T|||"}));
        EXPECT_EQ(got.art, QStringList({"A|||"}));
    }
}

TEST(EntryImport, ChosenColumnsMakeRelevesBySortedSpecies)
{
    struct Case {
        const char *name;
        QStringList selections;
        QList<int> firstWord;
        QString choice;
        QStringList kopf;
        QStringList art;
    };
    // The four selections stand for plot key, species name, additions and values, with one digit
    // per column of the file. With the first word taken, A1 Nord and A1 Süd become one relevé A1
    // and their values join to 1,2; with whole cells they stay two. Without a key column
    // everything falls into one relevé, and Abies alba shows 3 without a comma because its Zusatz
    // cell is empty.
    const Case cases[] = {
        // clang-format off
        {"first word of the plot key", {"11000", "00100", "00010", "00001"}, {0}, "21000,00100,00010,00001",
         {"T|Aufnahme||A1|A2", "T|Datum||2020|2021"},
         {"A|Abies alba|||3", "A|Carex flava /cf|||+", "A|Poa annua||1,2|"}},
        {"whole key cells", {"11000", "00100", "00000", "00001"}, {}, "11000,00100,00000,00001",
         {"T|Aufnahme||A1 Nord|A2|A1 Süd", "T|Datum||2020|2021|2020"},
         {"A|Abies alba|||3|", "A|Carex flava|||+|", "A|Poa annua||1||2"}},
        {"no key column: one relevé", {"00000", "00100", "00000", "00011"}, {}, "00000,00100,00000,00011",
         {"T|||"},
         {"A|Abies alba||3", "A|Carex flava||cf,+", "A|Poa annua||1,2"}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSeam seam;
        QStringList offered;
        answerColumns(seam, c.selections, c.firstWord, false, &offered);
        const Imported got = importBytes(entryFile, 11, nullptr, &choiceSettings());
        EXPECT_TRUE(got.answer);
        // Each of the four lists offers all column titles from the file's first line.
        EXPECT_EQ(offered, QStringList(4, "Aufnahme|Datum|Art|Zusatz|Deckung"));
        EXPECT_EQ(got.kopf, c.kopf);
        EXPECT_EQ(got.art, c.art);
    }
}

TEST(EntryImport, ColumnChoiceAnswersSelectionsWithTheFirstWordState)
{
    ScriptedSeam seam;
    // Column 0 is chosen and has the first-word state, giving 2; column 2 is chosen without it,
    // giving 1. Column 1 has the state alone and must stay 0, or an unchosen column would enter
    // the key.
    answerColumns(seam, {"101", "010", "000", "001"}, {0, 1});   // 1 is put in the state but not chosen
    LomBuf buf(&choiceSettings(), nullptr);
    EXPECT_EQ(buf.chooseImportColumns({"a", "b", "c"}, &choiceSettings(), nullptr),
              QStringLiteral("201,010,000,001"));
    // Cancel gives an empty answer although the same columns are selected.
    answerColumns(seam, {"101", "010", "000", "001"}, {}, true);
    EXPECT_EQ(buf.chooseImportColumns({"a", "b", "c"}, &choiceSettings(), nullptr), QString());
}

TEST(EntryImport, CancelledOrMissingChoiceReadsNothing)
{
    {
        ScriptedSeam seam;
        // The selections would be usable, so the failed reading and the empty table come from
        // Cancel alone.
        answerColumns(seam, {"1", "1", "0", "1"}, {}, true);
        const Imported got = importBytes(entryFile, 11, nullptr, &choiceSettings());
        EXPECT_FALSE(got.answer);
        EXPECT_EQ(got.kopf, QStringList({"T|||"}));
        EXPECT_EQ(got.art, QStringList({"A|||"}));
        EXPECT_FALSE(got.req.name.isEmpty());
    }
    {
        ScriptedSeam seam;   // no dialog texts: no dialog, nothing asked
        const Imported got = importBytes(entryFile, 11, nullptr, nullptr);
        EXPECT_FALSE(got.answer);
        EXPECT_TRUE(seam.shown.isEmpty());
    }
}

// A key cell holding a TAB (the file's delimiter is ';') stays whole in its header row
// instead of spilling into the next key column's row, and keys that join to the same
// text stay two relevés.
TEST(EntryImport, KeyCellsHoldingTabsStayInTheirOwnHeaderRow)
{
    ScriptedSeam seam;
    answerColumns(seam, {"110", "001", "000", "001"}, {});
    // Both lines give the key text A, B, 2020 when their cells are joined by TABs, but they are
    // split differently: A TAB B with 2020, and A with B TAB 2020. The plots must therefore be
    // compared cell by cell. The Art column is chosen for the values as well, which is why the
    // cells repeat the species name.
    const Imported got = importBytes("Fl\xC3\xA4"
                                     "che;Jahr;Art\nA\tB;2020;Poa annua\nA;B\t2020;Poa annua\n",
                                     11,
                                     nullptr, &choiceSettings(), QStringLiteral(";"));
    EXPECT_EQ(got.kopf, QStringList({"T|Fläche||A\tB|A", "T|Jahr||2020|B\t2020"}));
    EXPECT_EQ(got.art, QStringList({"A|Poa annua||Poa annua|Poa annua"}));
}

TEST(EntryImport, EntryOfOneLine)
{
    // In a choice the four parts are key, species, additions and values, with one digit per cell:
    // 0 leaves it out, 1 takes it whole, 2 takes its first word in the key. Empty cells count
    // differently by part: a name keeps the joining blank and a key its TAB, additions skip them,
    // and values put a comma only once some text is there, so 1, empty, 3 gives 1,,3 but empty, 2
    // gives 2.
    const struct {
        const char *name;
        QStringList cells;
        QString choice;
        QString key, species, value;
    } cases[] = {
        {"name columns joined by a blank", {"p", "Poa", "annua"}, "100,011,000,000", "p", "Poa annua", ""},
        {"empty name cell after a filled one", {"p", "Poa", ""}, "100,011,000,000", "p", "Poa ", ""},
        {"additions only when filled", {"Poa", "cf", "", "x"}, "0000,1000,0111,0000", "", "Poa /cf /x", ""},
        {"values joined by commas", {"1", "", "3"}, "000,000,000,111", "", "", "1,,3"},
        {"empty first value gives no leading comma", {"", "2"}, "00,00,00,11", "", "", "2"},
        {"key cells joined by TAB, first word for 2", {"A1 Nord", "B 2", "x"}, "211,000,000,000", "A1\tB 2\tx", "", ""},
        {"columns the line lacks are empty", {"A"}, "11,01,00,01", "A\t", "", ""},
        {"a choice with fewer parts chooses nothing more", {"A", "B"}, "01", "B", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LomBuf::ImportEntry entry = LomBuf::parseImportLine(c.cells, c.choice.split(','));
        EXPECT_EQ(entry.key, c.key);
        EXPECT_EQ(entry.species, c.species);
        EXPECT_EQ(entry.value, c.value);
    }
}

TEST(EntryImport, WideTableFromLinesKeepsReleveOrderAndJoinsRepeatedCells)
{
    LomBuf buf(nullptr, nullptr);
    // Plot b comes first in the file and stays the first column, whereas the species are sorted.
    // Poa and poa differ in case and remain two rows. The line with one empty cell adds neither a
    // relevé nor a species, but Abies gets its row although its value is empty.
    buf.buildWideTable({{"Plot", "Art", "Wert"},
                        {"b", "Poa", "1"},
                        {"a", "poa", "2"},
                        {"b", "Poa", "3"},
                        {""},
                        {"a", "Abies", ""}},
                       QStringLiteral("100,010,000,001"));
    EXPECT_EQ(kopfRows(buf), QStringList({"T|Plot||b|a"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|Abies|||", "A|Poa||1,3|", "A|poa|||2"}));
    // The species given twice in one relevé are kept for the import's report.
    EXPECT_EQ(buf.importRepeats().count, 1);
    EXPECT_EQ(buf.importRepeats().first, QStringList{"b: Poa"});
}

// A species is given twice in a relevé by its lines, whatever their values: empty ones too,
// and lines of other relevés and species between them.
TEST(EntryImport, RepeatsAreToldByTheLinesNotByTheirValues)
{
    LomBuf buf(nullptr, nullptr);
    // Poa stands three times in plot a with the values empty, empty and 2. The joined cell reads
    // just 2 and would hide the repeat, so counting must not rely on it.
    buf.buildWideTable({{"Plot", "Art", "Wert"},
                        {"a", "Poa", ""},
                        {"b", "Poa", "1"},
                        {"a", "Carex", "r"},
                        {"a", "Poa", ""},
                        {"b", "Carex", "1"},
                        {"a", "Poa", "2"},
                        {"b", "Carex", "1"}},
                       QStringLiteral("100,010,000,001"));
    EXPECT_EQ(artRows(buf), QStringList({"A|Carex||r|1,1", "A|Poa||2|1"}));
    // Two pairs are counted, not the number of surplus lines: the third Poa line of plot a adds
    // nothing.
    EXPECT_EQ(buf.importRepeats().count, 2);
    EXPECT_EQ(buf.importRepeats().first, QStringList({"a: Poa", "b: Carex"}));
}

// Each relevé and species given more than once counts once, named in file order by all its
// key cells, the first five only; a table read or emptied afterwards has none.
TEST(EntryImport, RepeatedSpeciesOfAReleveAreCountedAndTheFirstNamed)
{
    // Seven relevés A 2000 to A 2006 come first, so B 2000 is the eighth, column 7. The last loop
    // repeats the A lines backwards, to tell the order of the repeats from the order of the
    // relevés.
    QList<QStringList> lines{{"Ort", "Jahr", "Art", "Wert"}};
    for (int k = 0; k < 7; ++k)
        lines.append({"A", QString::number(2000 + k), "Poa", "1"});
    lines.append({{"B", "2000", "Carex", "2"}, {"B", "2000", "Carex", "3"}, {"B", "2000", "Carex", "4"}});
    for (int k = 6; k >= 0; --k)
        lines.append({"A", QString::number(2000 + k), "Poa", "+"});
    LomBuf buf(nullptr, nullptr);
    buf.buildWideTable(lines, QStringLiteral("1100,0010,0000,0001"));
    EXPECT_EQ(buf.getCellText({ArtDataArea, 0, 7}), QStringLiteral("2,3,4"));
    // Seven A relevés and B 2000 make 8; the three Carex lines count once.
    EXPECT_EQ(buf.importRepeats().count, 8);
    // B 2000 leads because its second line comes before any repeat of an A line. After A 2003 the
    // five names are full, so 2002, 2001 and 2000 are counted but not named.
    EXPECT_EQ(buf.importRepeats().first,
              QStringList({"B 2000: Carex", "A 2006: Poa", "A 2005: Poa", "A 2004: Poa", "A 2003: Poa"}));

    // One species in two relevés is no repeat, and the 8 of the table before must not linger.
    buf.buildWideTable({{"Ort", "Art", "Wert"}, {"A", "Poa", "1"}, {"B", "Poa", "1"}},
                       QStringLiteral("100,010,000,001"));
    EXPECT_EQ(buf.importRepeats().count, 0);
    // Lines that name no species (no species column chosen) are no species given twice.
    buf.buildWideTable({{"Art"}, {"Poa"}, {"Carex"}, {"Poa"}}, QStringLiteral("0,0,0,0"));
    EXPECT_EQ(buf.importRepeats().count, 0);
    // The repeats are brought back first, so that clearing the rows has something to reset.
    buf.buildWideTable(lines, QStringLiteral("1100,0010,0000,0001"));
    buf.clearRows();
    EXPECT_EQ(buf.importRepeats().count, 0);
    EXPECT_TRUE(buf.importRepeats().first.isEmpty());
}
