// Tests of the list builder's choices, its group dialogs' descriptors and the reading of its source list.
#include <gtest/gtest.h>

#include <QFile>

#include "filefolder.h"
#include "builderfixtures.h"

namespace {

const QStringList FieldKeys{"taxName", "taxStatus", "taxRank", "taxLayers", "synTxt", "partTxt",
                            "dbGenTxt", "dbRegTxt", "statAcc", "layUndef", "rankReg", "bezSpecial"};

TEST(BuilderChoices, NewBuilderShowsNothingChosen)
{
    lomArtDbIn builder;
    // An unset choice is shown as a single blank, not as an empty string.
    for (const QString &key : FieldKeys)
        EXPECT_EQ(builder.choiceText(key), " ") << key.toStdString();
    EXPECT_EQ(builder.choiceText("ArtDbFields"), "0 Felder gewählt");
    for (const char *group : {"dbUeberTxt", "ArtDbTax", "ArtDbStatus", "ArtDbRank", "ArtDbLayers"})
        EXPECT_EQ(builder.choiceText(group), "0 Codes zugeordnet") << group;
    // -1 tells a key that is no group from a group with nothing chosen, whose count is 0.
    EXPECT_EQ(builder.choiceCount("taxName"), -1);
    // The mask lists have their full length of twelve from the start, so positions can be read and
    // written before anything is chosen.
    EXPECT_EQ(builder.choices.rankValues, QStringList(12, QString()));
    EXPECT_EQ(builder.separator, "\t");
    EXPECT_EQ(builder.layerKeys.at(5), "lichen");
}

TEST(BuilderChoices, ChoiceTextListsTheChosenNames)
{
    lomArtDbIn builder;
    // The titles are kept as one comma-separated string, and character n of a mask stands for
    // title n: "0101" picks Status and Synonym.
    builder.choices.columnNames = "Name,Status,Rang,Synonym";
    const struct {
        const char *mask;
        const char *text;
    } cases[] = {
        {"0101", "Status\nSynonym"},
        {"01001", "Status\n"},   // a '1' past the last title: a line break, no name
        {"00001", " "},          // ... and nothing while the text is still empty
        {"1", "Name"},
        {"", " "},
    };
    // setChoice stores the mask and returns the new text of the choice, so one call covers both
    // steps.
    for (const auto &c : cases)
        EXPECT_EQ(builder.setChoice("synTxt", c.mask), c.text) << c.mask;
}

TEST(BuilderChoices, GroupCountsAddTheHigherTaxaToTheFields)
{
    lomArtDbIn builder;
    builder.choices.columnNames = "a,b,c,d";
    builder.setChoice("synTxt", "0101");
    builder.setChoice("partTxt", "1");
    builder.setChoice("dbGenTxt", "0010");
    builder.setChoice("dbRegTxt", "0001");
    // The same mask is held in a member of its own and at a fixed place in the list that belongs
    // to its dialog. Both copies have to change together, or the dialog would show an old choice.
    EXPECT_EQ(builder.choices.fieldValues.at(3), "0101");   // stored twice
    EXPECT_EQ(builder.choices.synTxt, "0101");
    EXPECT_EQ(builder.choices.higherTaxaValues.at(5), "0001");
    // The count is of chosen columns, not of keys: "0101" gives 2 and the other three masks 1
    // each, which makes 5. The two higher-taxa masks are part of this sum and also form the group
    // count of 2 below.
    EXPECT_EQ(builder.choiceCount("ArtDbFields"), 5);
    EXPECT_EQ(builder.choiceText("ArtDbFields"), "5 Felder gewählt");
    EXPECT_EQ(builder.choiceText("dbUeberTxt"), "2 Codes zugeordnet");
}

TEST(BuilderChoices, ChangedStatusColumnDerivesTheStatusCodesAnew)
{
    BuilderSource source({"Name\tStatus\tAlt", "Poa annua\tA\tS", "Poa alpina\tS\tS",
                          "Poa nemoralis\tX\tA"});
    lomArtDbIn &b = source.builder;
    // Choosing another status column reads the source again. Its distinct values, sorted, become
    // the code names A, S, X, and the codes that are recognised get a mask over these names. X is
    // not recognised, so its position stays '0' in all four masks.
    b.setChoice("taxStatus", "01");
    EXPECT_EQ(b.choices.statusCodeNames, "A,S,X");
    EXPECT_EQ(b.choices.statAcc, "100");
    EXPECT_EQ(b.choices.statSyn, "010");
    EXPECT_EQ(b.choices.statUn, "000");
    EXPECT_EQ(b.choices.statNil, "000");
    // The list follows the order accepted, synonym, invalid, not in list, the same as the buttons
    // of the status dialog.
    EXPECT_EQ(b.choices.statusValues.mid(0, 4), QStringList({"100", "010", "000", "000"}));
    EXPECT_EQ(b.choiceText("ArtDbStatus"), "2 Codes zugeordnet");

    b.setChoice("statUn", "001");   // by hand
    // The source is evaluated when the mask differs from the stored one. Without this rule,
    // confirming an unchanged dialog would wipe out codes assigned by hand.
    b.setChoice("taxStatus", "01");
    EXPECT_EQ(b.choices.statUn, "001");   // the same mask keeps the codes
    // The third column holds S, S, A, so there are two code names and the masks shrink to two
    // characters. The manual "001" has to go, as its third position no longer has a name.
    b.setChoice("taxStatus", "001");
    EXPECT_EQ(b.choices.statusCodeNames, "A,S");
    EXPECT_EQ(b.choices.statUn, "00");
    EXPECT_EQ(b.choices.statAcc, "10");
}

TEST(BuilderChoices, KeysOutsideTheTableOnlyAnswerTheirText)
{
    lomArtDbIn builder;
    const BuilderChoices before = builder.choices;
    // A group key answers with its count and an unknown key with a blank. Neither has a place in
    // the mask lists, which the comparison with the earlier copy confirms.
    EXPECT_EQ(builder.setChoice("dbUeberTxt", "1"), "0 Codes zugeordnet");
    EXPECT_EQ(builder.setChoice("noSuchKey", "1"), " ");
    EXPECT_EQ(builder.choices.fieldValues, before.fieldValues);
    EXPECT_EQ(builder.choices.higherTaxaValues, before.higherTaxaValues);
}

TEST(BuilderChoices, ResetKeepsOrClearsTheSourceSettings)
{
    lomArtDbIn builder;
    builder.sourceFile = "x.txt";
    builder.separator = ";";
    builder.encoding = TextEncoding::SingleByte;
    builder.choices.columnNames = "a,b";
    builder.setChoice("taxName", "1");
    builder.records.append(ArtRecord());
    // With false the file, separator and encoding stay while the choices are cleared. The column
    // titles go too, so the next fields dialog has to read them again. The compiled records are
    // not touched.
    builder.resetChoices(false);
    EXPECT_EQ(builder.sourceFile, "x.txt");
    EXPECT_EQ(builder.separator, ";");
    EXPECT_TRUE(builder.choices.columnNames.isEmpty());
    EXPECT_TRUE(builder.choices.taxName.isEmpty());
    EXPECT_EQ(builder.choices.fieldValues, QStringList(12, QString()));
    EXPECT_EQ(builder.records.size(), 1);
    // With true the source settings also return to their defaults: no file, tab as separator,
    // UTF-8.
    builder.resetChoices(true);
    EXPECT_TRUE(builder.sourceFile.isEmpty());
    EXPECT_EQ(builder.separator, "\t");
    EXPECT_EQ(builder.encoding, TextEncoding::Utf8);
}

TEST(BuilderChoices, MultiChoiceKeys)
{
    for (const char *key : {"taxStatus", "synNumbers", "synNames", "partTxt", "bezFrm",
                            "bezSpecial", "statNil", "rankFrm", "rankReg"})
        EXPECT_TRUE(lomArtDbIn::isMultiChoiceKey(key)) << key;
    // Keys that take a single column or name answer false, and so do group keys and the empty
    // string, so a caller need not check for a valid key first.
    for (const char *key : {"taxName", "taxRank", "synTxt", "taxLayers", "dbGenTxt", "layTree",
                            "layUndef", "ArtDbStatus", ""})
        EXPECT_FALSE(lomArtDbIn::isMultiChoiceKey(key)) << key;
}

TEST(BuilderDescriptors, FieldsDialogReadsTheTitlesOnce)
{
    FileFolder folder;
    lomArtDbIn builder;
    builder.sourceFile = folder.write("s.txt", "Name;Status;Gattung\nPoa annua;A;Poa\n");
    builder.separator = ";";
    // The old contents must be gone after the call: the lists are replaced, not extended.
    QStringList names{"old"}, values{"old"};

    // The higher-taxa dialog offers the titles without storing them.
    const QString higher = builder.makeDialogDescriptor("dbUeberTxt", names, values);
    EXPECT_TRUE(higher.startsWith("<icon DatenbankArten>Datenfelder wählen;$---ButLab;Übergeordnete"));
    EXPECT_TRUE(higher.endsWith(";Regnum<doDbListDlg dbRegTxt>"));
    EXPECT_EQ(names, QStringList({"Name", "Status", "Gattung"}));
    EXPECT_EQ(values, QStringList(12, QString()));
    // As this dialog leaves the stored titles empty, the fields dialog below still has to take
    // them from the file.
    EXPECT_TRUE(builder.choices.columnNames.isEmpty());

    const QString fields = builder.makeDialogDescriptor("ArtDbFields", names, values);
    EXPECT_EQ(builder.choices.columnNames, "Name,Status,Gattung");
    EXPECT_EQ(names, QStringList({"Name", "Status", "Gattung"}));
    EXPECT_EQ(values.size(), 12);   // one mask per button, more buttons than columns
    // The expected text runs across the end of the legend into the next button group, so it fixes
    // the order of the two as well as their wording.
    EXPECT_TRUE(fields.contains(";$---Label;Legende (Einschränkungen);<alignLeft>required   Feld "
                                "erforderlich\nmulti        Mehrfachwahl möglich\ninteger     "
                                "ganze Zahl\nunique     keine Doppel\nnotnull     keine leeren "
                                "Einträge;$+++ButLab;Synonymie, Taxonomie;<vertical>Synonym zu "
                                "(Name)<doDbListDlg synTxt>"));
    EXPECT_TRUE(fields.endsWith(";Übergeordnete Taxa (Namen)<doArtDbDlg dbUeberTxt>"
                                ";Wuchsformen (Schichten)<doDbListDlg taxLayers>"));

    // Later openings take the stored titles, not the file's.
    builder.choices.columnNames = "A,B";
    builder.setChoice("taxName", "01");
    builder.makeDialogDescriptor("ArtDbFields", names, values);
    EXPECT_EQ(names, QStringList({"A", "B"}));
    EXPECT_EQ(values.at(0), "01");
}

TEST(BuilderDescriptors, CodeGroupsOfferTheirNameLists)
{
    lomArtDbIn builder;
    // The members are set directly, so no source file is needed. This bypasses setChoice, and the
    // mask must therefore be written both to its member and to its place in the list.
    builder.choices.statusCodeNames = "A,S";
    builder.choices.statSyn = "01";
    builder.choices.statusValues[1] = "01";
    QStringList names, values;
    EXPECT_EQ(builder.makeDialogDescriptor("ArtDbStatus", names, values),
              "<icon DatenbankArten>Codes für Status;$---ButLab;Status;Akzeptiert<doDbListDlg "
              "statAcc>;Synonym<doDbListDlg statSyn>;Ungültig<doDbListDlg statUn>;Nicht in "
              "Liste<doDbListDlg statNil>");
    EXPECT_EQ(names, QStringList({"A", "S"}));
    EXPECT_EQ(values.at(1), "01");

    // An empty name list still offers one empty name.
    EXPECT_TRUE(builder.makeDialogDescriptor("ArtDbLayers", names, values)
                    .startsWith("<icon DatenbankArten>Schickten;$---ButLab;Wuchsformen"));
    // Splitting an empty string at commas yields one empty part, not an empty list.
    EXPECT_EQ(names, QStringList({""}));
    const QString tax = builder.makeDialogDescriptor("ArtDbTax", names, values);
    EXPECT_TRUE(tax.contains("Bereits fix reserviert:\n     cf. (unsichere Bestimmung)\n     "
                             "\u00d7 (Bastard)\n     sensu (Verweis auf anderes Florenwerk)"));
    EXPECT_TRUE(tax.endsWith("AUSWAHL ergänzen<doLineDlg bezMore>"));
    EXPECT_TRUE(builder.makeDialogDescriptor("ArtDbRank", names, values)
                    .contains(";$+++ButLab;RANG-CODES (Feld Taxon-Rang), hohe Stufen;Genus"));
    // A key that is no group gives an empty descriptor and clears both lists, so the names of the
    // dialog opened before cannot be taken for its own.
    EXPECT_EQ(builder.makeDialogDescriptor("taxName", names, values), "");
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(values.isEmpty());
}

// ---- Reading the source list ----

struct ColumnCase {
    const char *name;
    QStringList lines;   // data lines; a title line is put before them
    QString mask;
    // When set, the values are sorted, repeats are removed and empty entries are counted instead
    // of kept.
    bool distinct;
    // When set, a cell is split at its commas and each part is handled as a value.
    bool multi;
    // 'T' takes text as it is; 'I' accepts whole numbers that fit an int and moves the others to
    // the bad numbers.
    char type;
    QStringList values;
    int empty;
    QStringList bad;
    QStringList duplicates;
};

TEST(BuilderSourceColumns, ReadsChosenColumnsOfEveryLine)
{
    // Chosen cells are joined with ",", but no comma is set before the first non-empty one: mask
    // "0110" on "a", "", "c" gives "c", not ",c". Columns that a short line lacks add nothing.
    // Sorting is by text even for numbers, so "12" stands before "7", and "baum", found three
    // times, is listed once as a duplicate. A mask without any '1' reads nothing; once it has one,
    // the "x" in "x1" chooses its column as well.
    const ColumnCase cases[] = {
        {"joined from the first non-empty", {"a\t\tc", "a\tb\tc"}, "0110", false, false, 'T', {"c", "b,c"}, 0, {}, {}},
        {"beyond a short line", {"a", "a\tb"}, "011", false, false, 'T', {"", "b"}, 0, {}, {}},
        {"blank line, one value per line", {"x", "", "y"}, "1", false, false, 'T', {"x", "", "y"}, 0, {}, {}},
        {"blank line counted when distinct", {"x", ""}, "1", true, false, 'T', {"x"}, 1, {}, {}},
        {"multi entries", {"A,,S"}, "1", true, true, 'T', {"A", "S"}, 1, {}, {}},
        // clang-format off
        {"whole numbers", {"12", "1x", "7", "99999999999"}, "1", true, false, 'I', {"12", "7"}, 0,
         {"1x", "99999999999"}, {}},
        {"sorted by character codes, duplicates once", {"baum", "Baum", "baum", "baum"}, "1",
         true, false, 'T', {"Baum", "baum"}, 0, {}, {"baum"}},
        // clang-format on
        {"nothing chosen", {"a"}, "0", false, false, 'T', {}, 0, {}, {}},
        {"any character but 0 chooses, once a 1 is there", {"a\tb"}, "x1", false, false, 'T', {"a,b"}, 0, {}, {}},
    };
    for (const ColumnCase &c : cases) {
        FileFolder folder;
        QStringList values, duplicates, bad;
        SourceColumnRequest request;
        // The first line is taken as titles and must not turn up among the values. No delimiter is
        // set, so the default tab applies.
        request.fileName = folder.write("s.txt", "title\tline\n" + c.lines.join('\n') + "\n");
        request.fieldMask = c.mask;
        request.multi = c.multi;
        request.typeLetter = QLatin1Char(c.type);
        // The request holds pointers to the caller's lists, which must live until the call has
        // returned.
        request.values = &values;
        request.duplicates = &duplicates;
        request.badNumbers = &bad;
        lomArtDbIn::readSourceColumn(request, c.distinct);
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_EQ(request.emptyCount, c.empty) << c.name;
        EXPECT_EQ(request.badNumberCount, c.bad.size()) << c.name;
        EXPECT_EQ(bad, c.bad) << c.name;
        EXPECT_EQ(duplicates, c.duplicates) << c.name;
    }
}

TEST(BuilderSourceColumns, WordsAreFoundAsSubstrings)
{
    FileFolder folder;
    const QStringList words{"var.", "ssp.", "subsp.", "sp.", "agg."};
    QStringList values, duplicates;
    SourceColumnRequest request;
    request.fileName =
        folder.write("s.txt", "Name\nPoa alpina ssp. minor\nPoa annua subsp. x\nPoa agg.\n");
    request.fieldMask = "1";
    request.wordList = &words;
    request.values = &values;
    request.duplicates = &duplicates;
    lomArtDbIn::readSourceColumn(request, true);
    // With a word list, the words found are collected instead of the cells. "ssp." and "subsp."
    // both contain "sp.", so it is found twice and becomes the one duplicate, though it never
    // stands alone in the names. "var." occurs nowhere and is left out.
    EXPECT_EQ(values, QStringList({"agg.", "sp.", "ssp.", "subsp."}));
    EXPECT_EQ(duplicates, QStringList({"sp."}));
}

TEST(BuilderSourceColumns, EncodingAndMissingFile)
{
    FileFolder folder;
    const QString path = folder.path("latin1.txt");
    // In Latin-1 the "ä" is a single byte that is not valid UTF-8 here, so the word comes back
    // intact only if the request's encoding is respected.
    ASSERT_TRUE(writeBytes(path, QStringLiteral("Name;Wuchs\nx;Stäude\n").toLatin1()));
    QStringList values;
    SourceColumnRequest request;
    request.fileName = path;
    request.delimiter = ";";
    request.encoding = TextEncoding::SingleByte;
    request.fieldMask = "01";
    request.values = &values;
    lomArtDbIn::readSourceColumn(request, false);
    EXPECT_EQ(values, QStringList({"Stäude"}));

    request.fileName = folder.path("missing.txt");
    lomArtDbIn::readSourceColumn(request, true);
    // A file that cannot be opened leaves the list as it was. Whoever reuses a list still holds
    // the values of the previous read.
    EXPECT_EQ(values, QStringList({"Stäude"}));
}

TEST(BuilderDefaultCodes, RankLayerAndWordCodesArePreassigned)
{
    BuilderSource source({"Name\tRang\tWuchs", "Poa alpina ssp. minor\tsubsp.\tKraut",
                          "Poa annua\tSpecies\tStrauch", "Poa\tgen.\tstrauch", "Poaceae\tFam\t?"});
    lomArtDbIn &b = source.builder;
    b.setChoice("taxRank", "01");
    // Sorting by character codes puts capitals before small letters. This order fixes the mask
    // positions: "subsp." is the fourth name, hence "0001", and "Fam" the first, hence "1000".
    EXPECT_EQ(b.choices.rankCodeNames, "Fam,Species,gen.,subsp.");
    EXPECT_EQ(b.choices.rankSubsp, "0001");
    EXPECT_EQ(b.choices.rankSpec, "0100");
    EXPECT_EQ(b.choices.rankGen, "0010");
    EXPECT_EQ(b.choices.rankFam, "1000");
    // A rank that fits none of the names gets a mask of zeros as long as the name list, not an
    // empty one.
    EXPECT_EQ(b.choices.rankValues.at(11), "0000");

    b.setChoice("taxLayers", "001");
    EXPECT_EQ(b.choices.layerCodeNames, "?,Kraut,Strauch,strauch");
    // One code may take several names: "Strauch" and "strauch" stand at positions 3 and 4 and both
    // count as shrubs.
    EXPECT_EQ(b.choices.layShrub, "0011");
    EXPECT_EQ(b.choices.layHerb, "0100");
    // The "?" is offered as a name but not assigned to any of the codes tested here; that is left
    // to the user.
    EXPECT_EQ(b.choices.layUndef, "0000");

    b.setChoice("taxName", "1");
    EXPECT_EQ(b.choices.taxWordNames, "sp.,ssp.");   // "sp." is found inside "ssp."
}

TEST(BuilderDefaultCodes, TaxonomyWordsFromTheNameColumns)
{
    BuilderSource source({"Name", "Poa alpina ssp. minor", "Poa annua var. x", "Poa agg."});
    lomArtDbIn &b = source.builder;
    b.setChoice("taxName", "1");
    // Four words are found, so each mask has four characters: "agg." is position 1, "sp." 2,
    // "ssp." 3 and "var." 4. As "sp." comes from inside "ssp.", the species code is set although
    // no name has that word by itself.
    EXPECT_EQ(b.choices.taxWordNames, "agg.,sp.,ssp.,var.");
    EXPECT_EQ(b.choices.bezSubsp, "0010");
    EXPECT_EQ(b.choices.bezSpec, "0100");
    EXPECT_EQ(b.choices.bezAggr, "1000");
    EXPECT_EQ(b.choices.bezVar, "0001");
    EXPECT_EQ(b.choices.bezNoParam, "0000");   // "S." is no word's head
    EXPECT_EQ(b.choices.taxWordValues.at(8), "0000");

    // Without a name column the group gets an empty name list and empty masks.
    b.setChoice("taxName", "0");
    EXPECT_EQ(b.choices.taxWordNames, "");
    EXPECT_EQ(b.choices.bezSubsp, "");
    b.assignDefaultCodes("ArtDbFields");   // no code group: nothing changes
    EXPECT_EQ(b.choices.taxWordNames, "");
}

}   // namespace
