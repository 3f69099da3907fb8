// Tests of the look-up outputs: fields, synonym and aggregate blocks, trait rows and attribute lines.
#include <gtest/gtest.h>

#include <QBitArray>

#include "childprocess.h"
#include "failingallocation.h"
#include "lomsettings_types.h"
#include "lookupfixtures.h"
#include "missingvalues.h"

namespace {

// Checks what recordOutput returns for a list position and an output code, and how traitRow and
// attrValues turn a name into columns. The small lookup list covers the contents; lists generated
// in the tests drive the part-of listing to its limits of lines, indentation, characters and
// memory. In the fixture lists a record's position is also its ID, so the numbers in part-of and
// synonym fields can be read as positions. Trait tables are plain members that the tests fill
// directly, and their rows and keys have to be changed together.
const int Z = lomArtDbModel::traitIndex('Z');

// The lookup list with an indicator-value table holding a row that lacks its last field.
void loadWithTraits(lomArtDbModel &db)
{
    loadLookupList(db);
    // Titles for the values only; the rows below start with the name, so a full row is one field
    // longer than this list.
    db.traitHeaders[Z] = QStringList{"L", "T", "F"};
    db.traitRows[Z] = {QStringList{"Carex flava", "3", "4", ""},
                       QStringList{"Carex viridula", "x", "5"}};
    // The keys repeat the first field of the rows in the same order, since a key's position is
    // what leads to its row.
    db.traitKeys[Z] = QStringList{"Carex flava", "Carex viridula"};
}

// The table mixes positions and codes, invalid ones included: a position of -1 or past the end and
// an unknown code all give an empty text. For code 14 "Carex oederi" goes first to its accepted
// taxon 5 and then to that taxon's aggregate 3. Code 9 still gives the heading and the name when a
// taxon has no trait row.
TEST(RecordOutput, FieldsAndSimpleOutputs)
{
    lomArtDbModel db;
    loadWithTraits(db);
    const struct {
        int position;
        int code;
        // Asks for names with authors; code 36 gives the plain name even so.
        bool fullNames;
        const char *expected;
    } cases[] = {
        {FlavaLepidocarpa, 16, false, "Carex flava subsp. lepidocarpa (Tausch) Lange"},
        {FlavaLepidocarpa, 17, false, "Carex flava subsp. lepidocarpa"},
        {FlavaLepidocarpa, 17, true, "Carex flava subsp. lepidocarpa (Tausch) Lange"},
        {FlavaLepidocarpa, 36, true, "Carex flava subsp. lepidocarpa"},
        {FlavaLepidocarpa, 23, false, "1"},
        {FlavaLepidocarpa, 25, false, "subsp."},
        {FlavaLepidocarpa, 27, false, "Kraut"},
        {FlavaLepidocarpa, 31, false, "Carex"},
        {FlavaLepidocarpa, 32, false, "Cyperaceae"},
        {FlavaLepidocarpa, 13, false, "Carex flava"},
        {FlavaLepidocarpa, 13, true, "Carex flava L."},
        {CarexFlava, 13, false, ""},
        {CarexOederi, 15, false, "Carex viridula"},
        {CarexViridula, 15, true, "Carex viridula Michx."},
        {PoaAnnua, 15, false, "Poa annua"},
        {CarexViridula, 29, false, "Carex oederi, Carex serotina"},
        {CarexOederi, 29, false, "Basonym: Carex viridula, Basonym: Carex viridula"},
        {PoaAnnua, 29, false, ""},
        {CarexFlava, 14, false, "Carex flava aggr."},
        {CarexOederi, 14, false, "Carex flava aggr."},
        {PoaAnnua, 14, false, ""},
        {CarexFlava, 9, false, "\tL\tT\tF\nCarex flava\t3\t4\t"},
        {PoaAnnua, 9, false, "\tL\tT\tF\nPoa annua"},
        {CarexFlava, 10, false, "\t\nCarex flava"},
        {CarexFlava, 18, false, ""},
        {CarexFlava, 30, false, ""},
        {CarexFlava, 99, false, ""},
        {-1, 17, false, ""},
        {99, 36, false, ""},
    };
    ScriptedSeam seam;
    for (const auto &c : cases)
        EXPECT_EQ(db.recordOutput(c.position, c.code, c.fullNames), c.expected)
            << c.position << " code " << c.code;
    // Output 5 is checked by its heading only.
    EXPECT_TRUE(db.recordOutput(CarexFlava, 5, false).startsWith("Feldname\tWert\n"));
}

// The record display that "Basisdaten anzeigen" shows (output 5) with each heap block refused
// in turn, Qt's lists among them: a run that memory stops ends in std::bad_alloc, never in a
// write through a block that did not come, and the run that gets through gives the display of
// a run with memory enough.
TEST(RecordOutput, RecordDisplayShortOfMemoryStopsWithBadAlloc)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "Qt's lists take their blocks from malloc, which AddressSanitizer keeps to itself";
    lomArtDbModel db;
    loadLookupList(db);
    ScriptedSeam seam;
    // Taken before any block is refused, as the text the run that gets through must equal.
    const QString whole = db.recordOutput(CarexOederi, 5, false);
    ASSERT_TRUE(whole.startsWith("Feldname\tWert\n"));
    bool through = false;
    int stopped = 0;
    // Refuses block 1, then block 2 and so on, until a run needs fewer than n blocks and so meets
    // no refusal. The upper bound ends the loop should that not happen.
    for (long n = 1; n <= 100000 && !through; ++n) {
        SCOPED_TRACE(testing::Message() << "block " << n);
        QString text;
        // Set after the trace message has been built, so that its blocks are not the ones counted.
        failAllocation(n, CountedAllocations::EveryBlock);
        try {
            text = db.recordOutput(CarexOederi, 5, false);
        } catch (const std::bad_alloc &) {
        }
        // Whether block n was asked for and refused tells a stopped run from a complete one; the
        // text alone would not.
        through = !allocationFailed();
        stopped += !through;
        if (through) {
            EXPECT_EQ(text, whole);
        }
    }
    EXPECT_TRUE(through);
    // Guards against passing without a real trial, as would happen if hardly any block were
    // refused.
    EXPECT_GE(stopped, 10);
}

// Asked for a synonym, code 6 lists the whole group of its accepted taxon: record 6 points to 5,
// and record 15 points there too. The accepted name leads, though the request came from a synonym.
TEST(RecordOutput, SynonymBlockAcceptedFirst)
{
    lomArtDbModel db;
    loadLookupList(db);
    EXPECT_EQ(db.recordOutput(CarexOederi, 6, false),
              "Status\tName\tID\tRang\n"
              "A\tCarex viridula\t5\t4 (spec.)\n"
              "S\tCarex oederi\t6\t4 (spec.)\n"
              "S\tCarex serotina\t15\t4 (spec.)");
}

// Starting from any member, the listing first climbs to the topmost aggregate and then runs down
// through the parts, so "Carex flava" brings its sister species as well as its subspecies. Code 7
// lists the taxa, code 8 adds their synonyms.
TEST(RecordOutput, PartOfTreesWithAndWithoutSynonyms)
{
    lomArtDbModel db;
    loadLookupList(db);
    ScriptedSeam seam;
    const QString header = "Status\tName\tIndex\tRang\tTeil_von";
    // A level adds four blanks in the status, name and rank columns but not in the ID or part-of
    // column. The aggregate is level 0.
    const QString aggregate = "\nA\tCarex flava aggr.\t3\t5 (aggr.)\t";
    const QString viridula = "\n    A\t    Carex viridula\t5\t    4 (spec.)\t3";
    const QString flava = "\n    A\t    Carex flava\t0\t    4 (spec.)\t3";
    const QString subspecies =
        "\n        A\t        Carex flava subsp. lepidocarpa\t1\t        3 (subsp.)\t0";
    EXPECT_EQ(db.recordOutput(CarexFlava, 7, false),
              header + aggregate + viridula + flava + subspecies);
    // A synonym stands for its accepted taxon (whose group lists the members the other way).
    EXPECT_EQ(db.recordOutput(CarexOederi, 8, false),
              header + aggregate + flava + subspecies + "\n\t        = Carex lepidocarpa\t2"
                  + viridula + "\n\t    = Carex oederi\t6" + "\n\t    = Carex serotina\t15");
    // Without an aggregate the taxon is listed alone, and the note follows its empty part-of field
    // on a line of its own.
    EXPECT_EQ(db.recordOutput(PoaAnnua, 7, false),
              header + "\nA\tPoa annua\t14\t4 (spec.)\t\nKein Aggregat gefunden.");
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(RecordOutput, PartOfTwoAggregatesListedOnceThenReferredTo)
{
    // Carex lepidocarpa is part of both aggregates: it is listed with its part and its
    // synonym under the first and referred to under the second.
    lomArtDbModel db;
    // The fifth field is the part-of list, the sixth the accepted ID of a synonym. "1,2" puts
    // record 3 under both aggregates, which in turn are parts of record 0.
    db.setSpeciesList(numberedRecords({{"Carex sect. Ceratocystis", "", "A", "6", ""},
                                       {"Carex flava aggr.", "", "A", "5", "0"},
                                       {"Carex viridula aggr.", "", "A", "5", "0"},
                                       {"Carex lepidocarpa", "", "A", "4", "1,2"},
                                       {"Carex tumidicarpa", "", "A", "3", "3"},
                                       {"Carex oederi", "", "S", "4", "", "3"}}));
    ScriptedSeam seam;
    const QString header = "Status\tName\tIndex\tRang\tTeil_von";
    const QString top = "\nA\tCarex sect. Ceratocystis\t0\t6 (sect.)\t";
    const QString viridula = "\n    A\t    Carex viridula aggr.\t2\t    5 (aggr.)\t0";
    const QString lepidocarpa = "\n        A\t        Carex lepidocarpa\t3\t        4 (spec.)\t1,2";
    const QString synonym = "\n\t        = Carex oederi\t5";
    const QString tumidicarpa = "\n            A\t            Carex tumidicarpa\t4\t            3 (subsp.)\t3";
    const QString flava = "\n    A\t    Carex flava aggr.\t1\t    5 (aggr.)\t0";
    // The second mention has "(siehe oben)" in place of the rank and ends there: no part-of field,
    // no synonym and no parts are repeated.
    const QString again = "\n        A\t        Carex lepidocarpa\t3\t        (siehe oben)";
    EXPECT_EQ(db.recordOutput(3, 7, false), header + top + viridula + lepidocarpa + tumidicarpa + flava + again);
    // Starting one level deeper, at the part of "Carex lepidocarpa", leads to the same top; only
    // the synonym line is added.
    EXPECT_EQ(db.recordOutput(4, 8, false),
              header + top + viridula + lepidocarpa + synonym + tumidicarpa + flava + again);
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(RecordOutput, PartOfListingEndsAtItsLineLimit)
{
    // An aggregate of 60,000 parts with a synonym each: 120,002 lines with the synonyms.
    const int parts = 60000;
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}};
    for (int i = 0; i < parts; ++i) {
        rows.append({QStringLiteral("Poa p%1").arg(i), "", "A", "4", "0"});
        // The part has just been appended, so rows.size() - 1 is its position: in the first round
        // there are two rows, and "Poa s0" points to 1, "Poa p0".
        rows.append({QStringLiteral("Poa s%1").arg(i), "", "S", "4", "", QString::number(rows.size() - 1)});
    }
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords(rows));
    ScriptedSeam seam;
    const QStringList plain = db.recordOutput(0, 7, false).split('\n');
    // Heading, aggregate and 60,000 parts stay under the limit, so nothing is cut.
    EXPECT_EQ(plain.size(), 1 + 1 + parts);
    const QStringList withSynonyms = db.recordOutput(0, 8, false).split('\n');
    // Heading, aggregate and 49,999 pairs of part and synonym make exactly 100,000 lines; the note
    // comes on top of them.
    ASSERT_EQ(withSynonyms.size(), 100000 + 1);
    EXPECT_EQ(withSynonyms.last(), "Liste abgebrochen: sie wäre länger als 100000 Zeilen.");
    // Entries are whole: the last one before the cut is followed by its synonym.
    EXPECT_TRUE(withSynonyms.at(100000 - 1).startsWith("\t    = Poa s")) << withSynonyms.at(100000 - 1).toStdString();
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(RecordOutput, PartOfListingOfALongChainIsIndentedSixteenLevelsAtMost)
{
    // 3,000 records, each part of the one before: indenting 4 blanks a level in three columns
    // would make the listing 54 M characters long.
    const int records = 3000;
    // Record i is part of i - 1, so that a record's position, its ID and its depth in the listing
    // are the same number.
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}};
    for (int i = 1; i < records; ++i)
        rows.append({QStringLiteral("Poa c%1").arg(i), "", "A", "4", QString::number(i - 1)});
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords(rows));
    ScriptedSeam seam;
    // Asked for the last record, the listing has to climb all 2,999 levels to the top before it
    // can start.
    const QString listing = db.recordOutput(records - 1, 7, false);
    const QStringList lines = listing.split('\n');
    ASSERT_EQ(lines.size(), 1 + records);
    // Sixteen levels of four blanks, the widest indentation.
    const QString deepest(64, ' ');
    const struct {
        int depth;
        // From level 17 on the status column shows the depth within the same 64 characters: 59
        // blanks and "(17) ", or 57 blanks and "(2999) ". The name and rank columns just stay at
        // 64 blanks.
        QString line;
    } cases[] = {
        {1, "    A\t    Poa c1\t1\t    4 (spec.)\t0"},
        {16, QString(64, ' ') + "A\t" + deepest + "Poa c16\t16\t" + deepest + "4 (spec.)\t15"},
        {17, QString(59, ' ') + "(17) A\t" + deepest + "Poa c17\t17\t" + deepest + "4 (spec.)\t16"},
        {2999, QString(57, ' ') + "(2999) A\t" + deepest + "Poa c2999\t2999\t" + deepest + "4 (spec.)\t2998"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lines.at(1 + c.depth), c.line) << c.depth;
    for (const QString &line : lines)
        ASSERT_LE(line.size(), 3 * 64 + 40) << line.toStdString();
    // The synonym lines under a deep entry take the deepest indentation too.
    rows.append({"Poa s", "", "S", "4", "", QString::number(records - 1)});
    // The list has to be set again, as the records were made from the rows before the synonym was
    // added.
    db.setSpeciesList(numberedRecords(rows));
    EXPECT_TRUE(db.recordOutput(records - 1, 8, false).endsWith("\n\t" + deepest + "= Poa s\t3000"));
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(RecordOutput, PartOfListingEndsAtItsCharacterBoundOrWhenMemoryRunsOut)
{
    // An aggregate of 20,000 parts with names of 1,100 characters: fewer lines than the line
    // bound, but some 22 M characters.
    QList<QStringList> rows{{"Poa aggr.", "", "A", "5", ""}};
    // The number is padded to five digits so that all names have the same length. An entry then
    // takes about 1,130 characters, and the bound is reached after some 17,600 of the 20,000
    // parts.
    for (int i = 0; i < 20000; ++i)
        rows.append({QStringLiteral("Poa p%1 ").arg(i, 5, 10, QLatin1Char('0')) + QString(1090, 'x'), "", "A", "4", "0"});
    lomArtDbModel db;
    db.setSpeciesList(numberedRecords(rows));
    ScriptedSeam seam;
    const QString listing = db.recordOutput(0, 7, false);
    const QString cut = "\nListe abgebrochen: sie wäre länger als 20000000 Zeichen.";
    ASSERT_TRUE(listing.endsWith(cut));
    // The note is added after the cut and does not count towards the bound.
    EXPECT_LE(listing.size() - cut.size(), 20000000);
    // The rest left unused must be smaller than one entry, for which 1,200 characters is a little
    // more than enough; a listing cut much too early would fail here.
    EXPECT_GT(listing.size() - cut.size(), 20000000 - 1200);
    // Entries are whole: the last one before the cut ends with its part-of field.
    const QStringList lines = listing.split('\n');
    // The last line is the note, so the last entry is the one before it.
    EXPECT_TRUE(lines.at(lines.size() - 2).endsWith("    4 (spec.)\t0")) << lines.at(lines.size() - 2).right(40).toStdString();
    EXPECT_TRUE(seam.shown.isEmpty());

    if (!MemoryCanBeLimited)
        return;   // the address sanitizer's allocator cannot be made to run out of memory
    // The listing takes 40 MB; 16 MB are left for it.
    const ChildReport report = runInChild([] { return limitMemory(16 << 20); }, [&db] {
        ScriptedSeam childSeam;
        return db.recordOutput(0, 7, false).toUtf8(); });
    // The child must come to a regular end; running out of memory may not bring it down.
    ASSERT_TRUE(report.finished);
    // The part already listed is dropped: only the heading and the note remain.
    EXPECT_EQ(report.text, "Status\tName\tIndex\tRang\tTeil_von\nListe abgebrochen: der Arbeitsspeicher reicht nicht für sie.");
}

TEST(RecordOutput, SynonymBlockOfALargeGroup)
{
    // 30,000 records sharing one ID, a third of them synonyms: the accepted first, then the
    // synonyms, each once, in group order.
    QList<ArtRecord> records;
    for (int i = 0; i < 30000; ++i) {
        // Remainder 1 makes a synonym: 1, 4, 7 and so on up to 29998, which is 10,000 of them.
        // That leaves 20,000 accepted records, the last being 29999.
        const bool synonym = i % 3 == 1;
        records.append(ArtRecord::fromListFields({QStringLiteral("Poa n%1 L.").arg(i), QStringLiteral("Poa n%1").arg(i), "",
                                                  synonym ? "S" : "A", "7", "4", "", synonym ? "7" : "", "3"}));
    }
    lomArtDbModel db;
    db.setSpeciesList(records);
    const QStringList lines = db.recordOutput(0, 6, false).split('\n');
    ASSERT_EQ(lines.size(), 1 + 30000);
    EXPECT_EQ(lines.at(1), "A\tPoa n0\t7\t4 (spec.)");
    EXPECT_EQ(lines.at(20000), "A\tPoa n29999\t7\t4 (spec.)");
    EXPECT_EQ(lines.at(20001), "S\tPoa n1\t7\t4 (spec.)");
    EXPECT_EQ(lines.last(), "S\tPoa n29998\t7\t4 (spec.)");
}

// A plain aggregate wins over a "sensu" one wherever it stands in the part-of field: "1,2" and
// "2,1" both give record 1. The order in the field matters only when there are "sensu" aggregates
// alone.
TEST(RecordOutput, ContainingAggregatePrefersThePlainOne)
{
    const struct {
        const char *partof;
        const char *expected;
    } cases[] = {
        {"1,2", "Salix repens aggr."},
        {"2,1", "Salix repens aggr."},
        {"2", "Salix repens sensu lato aggr."},
        // Only "sensu" aggregates: the first of them, not nothing.
        {"2,3", "Salix repens sensu lato aggr."},
        {"", ""},
    };
    for (const auto &c : cases) {
        lomArtDbModel db;
        db.setSpeciesList(numberedRecords({{"Salix repens", "", "A", "4", c.partof},
                                           {"Salix repens aggr.", "", "A", "5"},
                                           {"Salix repens sensu lato aggr.", "", "A", "5"},
                                           {"Salix repens sensu stricto aggr.", "", "A", "6"}}));
        EXPECT_EQ(db.recordOutput(0, 14, false), c.expected) << c.partof;
    }
}

TEST(RecordOutput, PartOfNamesByPosition)
{
    lomArtDbModel db;
    // Of "0,x,1,,7,-1" only 0 and 1 name a record. The letter, the empty entry, the number past
    // the three records and the negative one are passed over without leaving a gap in the output.
    db.setSpeciesList(numberedRecords({{"Carex flava aggr.", "", "A", "5"},
                                       {"Carex sect. Ceratocystis", "", "A", "6"},
                                       {"Carex flava", "", "A", "4", "0,x,1,,7,-1"}}));
    EXPECT_EQ(db.recordOutput(2, 22, false), "Carex flava aggr.  Carex sect. Ceratocystis");
    EXPECT_EQ(db.recordOutput(2, 22, true), "Carex flava aggr. L.  Carex sect. Ceratocystis L.");
    EXPECT_EQ(db.recordOutput(0, 22, false), "");
}

void expectValues(const TraitValues &values, const QStringList &texts,
                  const QList<double> &numbers, const char *what)
{
    EXPECT_EQ(values.texts, texts) << what;
    // Ends the helper on a difference in length, since the loop reads both lists by the same
    // index. The calling test goes on with its next case.
    ASSERT_EQ(values.values.size(), numbers.size()) << what;
    for (int i = 0; i < numbers.size(); ++i) {
        // Any number that isMissing accepts is expected to come back as MissingValue itself, which
        // is then compared like an ordinary number.
        const double expected = isMissing(numbers.at(i)) ? MissingValue : numbers.at(i);
        EXPECT_EQ(values.values.at(i), expected) << what << " " << i;
    }
}

// The last argument allows a second try under the accepted name when the given name has no row.
// Texts and numbers come in parallel: "x" stays as a text but counts as missing among the numbers,
// and a field the row lacks is an empty text and a missing number.
TEST(TraitRow, OwnRowAcceptedNameOrEmptyColumns)
{
    lomArtDbModel db;
    loadWithTraits(db);
    ScriptedSeam seam;
    const double NA = MissingValue;
    expectValues(db.traitRow('Z', "Carex flava", true), {"3", "4", ""}, {3, 4, NA}, "own row");
    expectValues(db.traitRow('Z', "carex cf. flava/B", true), {"3", "4", ""}, {3, 4, NA},
                 "markers");
    // "Carex oederi" has no row of its own, so that of "Carex viridula" is used; its third column
    // is filled up because the table has three titles.
    expectValues(db.traitRow('Z', "Carex oederi", true), {"x", "5", ""}, {NA, 5, NA},
                 "accepted name");
    expectValues(db.traitRow('Z', "Carex oederi", false), {"", "", ""}, {NA, NA, NA},
                 "no retry");
    expectValues(db.traitRow('Z', "Unbekannt xy", true), {"", "", ""}, {NA, NA, NA},
                 "unknown");
    // Several names fit: the name itself is the key, and nobody is asked.
    expectValues(db.traitRow('Z', "Carex fl", true), {"", "", ""}, {NA, NA, NA}, "several");
    EXPECT_TRUE(db.traitRow('Q', "Carex flava", true).texts.isEmpty());

    const int r = lomArtDbModel::traitIndex('R');
    // Row and key are there but no titles, and as the titles set the number of columns, nothing
    // comes back.
    db.traitRows[r] = {QStringList{"Carex flava", "VU"}};
    db.traitKeys[r] = QStringList{"Carex flava"};
    EXPECT_TRUE(db.traitRow('R', "Carex flava", true).texts.isEmpty());
    EXPECT_TRUE(seam.shown.isEmpty());
}

// The tables are changed directly, with no call to announce it, and traitRow has to notice by
// itself. The first query comes before any change, so that anything remembered from it would be
// out of date later.
TEST(TraitRow, FollowsChangesOfTheKeyList)
{
    lomArtDbModel db;
    loadWithTraits(db);
    EXPECT_EQ(db.traitRow('Z', "Poa annua", false).texts.value(0), "");
    db.traitRows[Z].append(QStringList{"Poa annua", "7"});
    db.traitKeys[Z].append("Poa annua");
    EXPECT_EQ(db.traitRow('Z', "Poa annua", false).texts.value(0), "7");
    // Replaces a row in place: the number of keys stays the same, so comparing the sizes would not
    // be enough to notice it.
    db.traitRows[Z][0] = QStringList{"Fagus sylvatica", "1"};
    db.traitKeys[Z][0] = "Fagus sylvatica";
    EXPECT_EQ(db.traitRow('Z', "Fagus sylvatica", false).texts.value(0), "1");
    // The name replaced must no longer lead to the row that took its place.
    EXPECT_EQ(db.traitRow('Z', "Carex flava", false).texts.value(0), "");
    // The first of two rows with one key.
    db.traitRows[Z].append(QStringList{"Fagus sylvatica", "2"});
    db.traitKeys[Z].append("Fagus sylvatica");
    EXPECT_EQ(db.traitRow('Z', "Fagus sylvatica", false).texts.value(0), "1");
}

QBitArray bits(int size, const QList<int> &set)
{
    // All bits start unset; the positions given must be smaller than the size.
    QBitArray array(size);
    for (const int i : set)
        array.setBit(i);
    return array;
}

// Every chosen item takes a column even if there is nothing to put in it, so that the values stay
// under their titles. A name fitting several taxa leaves the record and trait columns empty, but
// genus and family are still filled in.
TEST(AttrValues, OneColumnPerChosenItemUnderTheHeading)
{
    lomArtDbModel db;
    loadWithTraits(db);
    db.higherTaxaTitles = QStringList{"Genus", "Familia"};
    AttrSelection selection;
    // Seven items are chosen though the list has six attribute titles; the seventh gives an empty
    // column.
    selection.attrItems = bits(7, {0, 1, 2, 3, 4, 5, 6});
    selection.higherTaxa = bits(2, {0, 1});
    selection.localColumns = bits(1, {0});
    selection.zwColumns = bits(3, {0, 2});
    selection.resultItems = bits(1, {0});

    ScriptedSeam seam;
    // The result text brings its own tab and is appended as it stands. The trait column "x" comes
    // from the accepted name "Carex viridula".
    const QString line = db.attrValues("Carex oederi", "\tE", selection, false);
    EXPECT_EQ(line, "\tKraut\t6\tS\tspec.\tBasonym: Carex viridula, Basonym: Carex viridula\t\t"
                    "\tCarex\tCyperaceae"
                    "\t"
                    "\tx\t"
                    "\tE");
    // Heading and values must have the same number of tabs, whatever is chosen.
    EXPECT_EQ(line.count('\t'), db.attrNames(selection, "Res").count('\t'));

    // With full names the synonym and part-of columns carry authors. The empty result text adds no
    // tab, so this line has one column fewer than the heading.
    EXPECT_EQ(db.attrValues("Carex flava subsp. lepidocarpa", "", selection, true),
              "\tKraut\t1\tA\tsubsp.\tCarex lepidocarpa Tausch\tCarex flava L.\t"
              "\tCarex\tCyperaceae"
              "\t"
              "\t\t");
    // A name that fits several taxa asks nobody.
    EXPECT_EQ(db.attrValues("Carex fl", "", selection, false), "\t\t\t\t\t\t\t\tCarex\tCyperaceae\t\t\t");
    EXPECT_TRUE(seam.shown.isEmpty());
}

}   // namespace
