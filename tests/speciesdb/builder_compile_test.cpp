// Tests of compiling species records from the list builder's source list.
#include <gtest/gtest.h>

#include "builderfixtures.h"

namespace {

// A small flora: a subspecies part of its species, a synonym, three genera and families.
QStringList floraLines()
{
    // Fields are TAB-separated, so an empty field shows as two TABs in a row. Row order matters:
    // the expected records number the taxa from 0 in this order, so a reference to Poa alpina, the
    // second taxon, must come out as "1".
    return {"Name\tStatus\tRang\tSynonym\tTeil\tSchicht\tFamilie",
            "Poa annua L.\tA\tspec.\t\t\tKraut\tPoaceae",
            "Poa alpina L.\tA\tspec.\t\t\tKraut\tPoaceae",
            "Poa alpina ssp. minor Gaud.\tA\tssp.\t\tPoa alpina L.\tKraut\tPoaceae",
            "Poa vivipara L.\tS\tspec.\tPoa alpina L.\t\tKraut\tPoaceae",
            "Carex flava L.\tA\tspec.\t\t\tKraut\tCyperaceae",
            "Salix alba L.\tA\tspec.\t\t\tBaum\tSalicaceae"};
}

// Chooses every column of the flora; the codes are pre-assigned from the values.
void chooseFloraColumns(BuilderSource &source)
{
    // A mask has its '1' at the position of the chosen column: "0001" takes the fourth title,
    // Synonym. A mask may be shorter than the title list; the columns after its end are not
    // chosen.
    source.choose({{"taxName", "1"},
                   {"taxStatus", "01"},
                   {"taxRank", "001"},
                   {"synTxt", "0001"},
                   {"partTxt", "00001"},
                   {"taxLayers", "000001"},
                   {"dbFamTxt", "0000001"}});
}

TEST(BuilderCompile, CompilesTheFloraWithGenusAndFamilyRecords)
{
    BuilderSource source(floraLines());
    chooseFloraColumns(source);
    lomArtDbIn &b = source.builder;
    EXPECT_EQ(b.choices.bezSubsp, "01");   // "ssp." found in the names, assigned to subspecies
    QStringList errors;
    QStringList shown;
    ASSERT_TRUE(b.compileRecords(errors, [&shown](const QString &t) { shown.append(t); }));
    EXPECT_TRUE(errors.isEmpty());
    // Every status text carries the whole display, not just the new line, so the second text
    // repeats the first and adds to it.
    EXPECT_EQ(shown, QStringList({"Aufbau Datenbank\nTaxonomie tiefe Ränge ...",
                                  "Aufbau Datenbank\nTaxonomie tiefe Ränge ...\nZusammenfassende Taxa ...",
                                  "Taxonomie: höhere Ränge\nGattung ...",
                                  "Taxonomie: höhere Ränge\nFamilie ..."}));
    // The fields follow recordFields(): name, plain name, higher taxon, status, number, rank, part
    // of, synonym to, layer. References are record numbers: Poa annua points to 6, Poa spec.,
    // which points to 9, Poaceae spec., whose own "X" marks the top of the chain. The subspecies
    // has "1" in the part-of field and the synonym "1" in the next one, both meaning Poa alpina.
    const QList<QStringList> expected{
        {"Poa annua L.", "Poa annua", "6", "A", "0", "4", "", "", "3"},
        {"Poa alpina L.", "Poa alpina", "6", "A", "1", "4", "", "", "3"},
        {"Poa alpina subsp. minor Gaud.", "Poa alpina subsp. minor", "6", "A", "2", "3", "1", "", "3"},
        {"Poa vivipara L.", "Poa vivipara", "6", "S", "3", "4", "", "1", "3"},
        {"Carex flava L.", "Carex flava", "7", "A", "4", "4", "", "", "3"},
        {"Salix alba L.", "Salix alba", "8", "A", "5", "4", "", "", "1"},
        {"Poa spec.", "Poa spec.", "9", "AAAA", "6", "7", "", "", "3"},
        {"Carex spec.", "Carex spec.", "10", "AAAA", "7", "7", "", "", "3"},
        {"Salix spec.", "Salix spec.", "11", "AAAA", "8", "7", "", "", "1"},
        {"Poaceae spec.", "Poaceae spec.", "X", "AAAA", "9", "8", "", "", "3"},
        {"Cyperaceae spec.", "Cyperaceae spec.", "X", "AAAA", "10", "8", "", "", "3"},
        {"Salicaceae spec.", "Salicaceae spec.", "X", "AAAA", "11", "8", "", "", "1"},
    };
    // Comparing the whole lists also fixes count and order: the taxa in source order, then the
    // genera, then the families. The numbers used as references depend on that order.
    EXPECT_EQ(allRecordFields(b.records), expected);
    EXPECT_EQ(b.reservedWords, QStringList({"1 frm.", "1 var.", "1 subsp.", "1 spec.", "0 aggr.",
                                            "1 sect.", "9 sensu", "8 cf.", "7 \u00d7"}));
    // The list runs parallel to the taxa, with repeats, so entry 4 is the genus of record 4. The
    // cut to six leaves the higher records out of the comparison.
    EXPECT_EQ(b.genera.mid(0, 6), QStringList({"Poa", "Poa", "Poa", "Poa", "Carex", "Salix"}));
    QStringList checkErrors;
    EXPECT_TRUE(b.checkReferences(checkErrors));
}

TEST(BuilderCompile, DefaultsWhenStatusRankAndLayerAreNotChosen)
{
    // The status "X" and the rank "sp" play no part in the first compile, where just the name
    // column is chosen; they matter from the second one on.
    BuilderSource source({"Name\tStatus\tRang", "Poa annua L.\tX\tspec.", "Poa alpina L.\tA\tsp"});
    source.choose({{"taxName", "1"}});
    lomArtDbIn &b = source.builder;
    QStringList errors;
    // A null callback is allowed: the compile then runs without showing progress.
    ASSERT_TRUE(b.compileRecords(errors, nullptr));
    ASSERT_EQ(b.records.size(), 3);   // two taxa and their genus
    // The loop takes in the genus record too. Its rank is "0" here, but "7" further down, once a
    // rank column is chosen.
    for (const ArtRecord &r : b.records) {
        EXPECT_EQ(r.status, "AAAA");
        EXPECT_EQ(r.rank, "0");   // no rank list: the record's default
        EXPECT_EQ(r.layer, "0");
    }

    // An unassigned status becomes "U", an unassigned rank 0; two status columns give two letters.
    source.choose({{"taxStatus", "01"}, {"taxRank", "001"}, {"statUn", "000"}});
    // This has to follow the choice of taxRank, which pre-assigns the rank codes; the mask
    // replaces that assignment. Position 0 is "sp" and position 1 "spec.", so Poa annua gets rank
    // 4 and Poa alpina falls back to 0.
    b.setChoice("rankSpec", "01");   // only "spec." (not "sp") counts as a species
    ASSERT_TRUE(b.compileRecords(errors, nullptr));
    EXPECT_EQ(b.records.at(0).status, "U");
    EXPECT_EQ(b.records.at(1).status, "A");
    EXPECT_EQ(b.records.at(0).rank, "4");
    EXPECT_EQ(b.records.at(1).rank, "0");
    ASSERT_EQ(b.records.size(), 3);   // only the accepted one founds the genus: still one
    EXPECT_EQ(b.records.at(2).rank, "7");
    // Two ones choose the second and third column, and the status gets one letter per chosen
    // column, in column order: "X" and "spec." give "U" and "S", "A" and "sp" give "A" and "S".
    b.setChoice("taxStatus", "011");
    ASSERT_TRUE(b.compileRecords(errors, nullptr));
    // The rank column's values now count as status codes too ("sp", "spec." as synonym).
    EXPECT_EQ(b.records.at(0).status, "US");
    EXPECT_EQ(b.records.at(1).status, "AS");
}

TEST(BuilderCompile, UnknownReferencesAreReportedTogether)
{
    // A semicolon separates several references in one field, so the first taxon has two. The last
    // row's part-of name does exist and must not turn up among the errors.
    BuilderSource source({"Name\tStatus\tSynonym\tTeil", "Poa annua L.\tA\t\tPoa alpina L.;Poa x",
                          "Poa y L.\tS\tPoa z\t", "Poa w L.\tS\tPoa v\tPoa annua L."});
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"synTxt", "001"}, {"partTxt", "0001"}});
    lomArtDbIn &b = source.builder;
    b.records = {ArtRecord()};   // the records of an earlier run stay
    QStringList errors;
    EXPECT_FALSE(b.compileRecords(errors, nullptr));
    // The headings count references, not taxa: Poa annua L. is listed twice because both of its
    // part-of names are unknown. The synonym errors do not keep the part-of errors from being
    // collected in the same run.
    EXPECT_EQ(errors, QStringList({"Fehler --- 2 Synonym-Verweise auf unbekannte Artnamen:",
                                   "       Taxon: Poa y L.", "            Verweis: Poa z",
                                   "       Taxon: Poa w L.", "            Verweis: Poa v",
                                   "Fehler --- 2 TeilVon-Verweise auf unbekannte Artnamen:",
                                   "       Taxon: Poa annua L.", "            Verweis: Poa alpina L.",
                                   "       Taxon: Poa annua L.", "            Verweis: Poa x"}));
    // The one record is the placeholder set above. A failed compile leaves the old records in
    // place, so callers must go by the return value and not by whether records exist.
    EXPECT_EQ(b.records.size(), 1);
    EXPECT_TRUE(b.genera.isEmpty());   // higher taxa are neither read nor built
    // The names are filled in before the references are resolved, since these are looked up among
    // them; they therefore stay behind after a failure.
    EXPECT_EQ(b.names.size(), 3);
}

TEST(BuilderCompile, ReferencesFindNamesWithNormalisedRankWords)
{
    // The first taxon is written with "subsp." but referred to with "ssp.", so the reference is
    // found just when its text goes through the same word conversion as the names.
    BuilderSource source({"Name\tStatus\tSynonym\tTeil", "Poa alpina subsp. minor\tA\t\t",
                          "Poa annua\tA\t\t", "Poa alpina\tA\t\t", "Poa x\tS\tPoa alpina ssp. minor\t",
                          "Poa y\tA\t\tPoa annua;Poa alpina"});
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"synTxt", "001"}, {"partTxt", "0001"}});
    lomArtDbIn &b = source.builder;
    // Guards the setup: if the word were in the list already, appending it would make a duplicate
    // and the test would no longer show the effect of adding it by hand.
    EXPECT_FALSE(b.choices.taxWordNames.split(',').contains("ssp."));
    // "ssp." is not in the names column: the user adds it and assigns it to subspecies.
    b.choices.taxWordNames += ",ssp.";
    const QStringList words = b.choices.taxWordNames.split(',');
    // The mask has one character per word. The position of "ssp." is looked up, so the test does
    // not depend on the order of the words.
    QString mask(words.size(), '0');
    mask[words.indexOf("ssp.")] = '1';
    b.setChoice("bezSubsp", mask);
    QStringList errors;
    ASSERT_TRUE(b.compileRecords(errors, nullptr)) << errors.join('\n').toStdString();
    // Number 0 is "Poa alpina subsp. minor", reached through the converted "ssp.".
    EXPECT_EQ(b.records.at(3).synto, "0");
    // The semicolon list of names becomes a comma list of record numbers, in the order in which
    // the names were given.
    EXPECT_EQ(b.records.at(4).partof, "1,2");
}

TEST(BuilderCompile, CodeMapsAndConversions)
{
    // No source file is needed: the word lists and masks are set directly in the choices, so the
    // maps are built from exactly these values.
    lomArtDbIn b;
    b.choices.taxWordNames = "ssp.,agg.,sp.,f.";
    b.choices.bezFrm = "000x";   // any character but '0' maps
    // One character is enough: the three words behind the end of the mask count as not chosen.
    b.choices.bezSubsp = "1";
    b.choices.bezAggr = "01";
    b.choices.bezSpec = "001";
    b.choices.statusCodeNames = "a,s,z";
    b.choices.statAcc = "1";
    b.choices.statSyn = "01";
    b.choices.statUn = "011";   // a later key replaces: s -> U
    b.choices.rankCodeNames = "G,Sp";
    b.choices.rankGen = "1";
    b.choices.rankSpec = "01";
    b.choices.layerCodeNames = "B,?";
    b.choices.layTree = "1";
    b.choices.layUndef = "01";   // takes no part
    const QMap<QString, QString> words = b.codeMap('B');
    EXPECT_EQ(words, (QMap<QString, QString>{{"ssp.", "subsp."}, {"agg.", "aggr."}, {"sp.", "spec."}, {"f.", "frm."}}));
    EXPECT_EQ(b.codeMap('S'), (QMap<QString, QString>{{"a", "A"}, {"s", "U"}, {"z", "U"}}));
    // The map gives the word "tree"; the digit comes later, in convertCode(), which turns "B" into
    // "1". The "?" is missing here and so gets the fallback "0" in the cases below.
    EXPECT_EQ(b.codeMap('L'), (QMap<QString, QString>{{"B", "tree"}}));
    // An unknown kind has an empty map, and convertCode() hands its text back unchanged, as the
    // last case below shows.
    EXPECT_TRUE(b.codeMap('X').isEmpty());

    // Kind 'B' replaces whole words from the third on, because the first two are left as they
    // stand. Kind 'S' converts a comma list letter by letter: "a,s,q" gives A, U and, for the
    // unmapped q, U again. Ranks are matched with regard to case, so "g" is not "G".
    const struct {
        char kind;
        const char *text;
        const char *result;
    } cases[] = {
        {'B', "Poa alpina ssp. minor", "Poa alpina subsp. minor"},
        {'B', "Poa ssp. x", "Poa ssp. x"},   // second word stays
        {'B', "ssp. Poa x", "ssp. Poa x"},   // first word stays
        {'B', "Poa alpina agg. ssp. y", "Poa alpina aggr. subsp. y"},
        {'B', "Poa alpina xssp. y", "Poa alpina xssp. y"},   // no whole word
        {'S', "a,s,q", "AUU"},
        {'S', "", "U"},
        {'R', "G", "7"},
        {'R', "Sp", "4"},
        {'R', "g", "0"},
        {'L', "B", "1"},
        {'L', "?", "0"},
        {'X', "text", "text"},
    };
    for (const auto &c : cases) {
        // QMap returns keys() and values() in the same order, so the two lists passed on match
        // position by position.
        const QMap<QString, QString> map = b.codeMap(QLatin1Char(c.kind));
        EXPECT_EQ(lomArtDbIn::convertCode(QLatin1Char(c.kind), c.text, map.keys(), map.values()),
                  c.result)
            << c.kind << " " << c.text;
    }
}

TEST(BuilderCompile, ReservedWordsTakeTheChosenWords)
{
    lomArtDbIn b;
    b.choices.taxWordNames = "s.l.,nom.,\u00eb,s.str.";
    b.choices.bezNoParam = "1001";
    b.choices.bezParam = "01";
    b.choices.bezSpecial = "001";
    // The first nine entries are the built-in words and are skipped. The chosen words follow by
    // group, not by their place in the word list: "1001" takes s.l. and s.str., which therefore
    // stand together before nom.
    EXPECT_EQ(b.reservedWordList().mid(9),
              QStringList({"0 s.l.", "0 s.str.", "1 nom.", "5 \u00eb"}));
}

TEST(BuilderCompile, GenusRecordsTakeTheSharedLayerOfTheirMembers)
{
    // Salix mixes two layers, Betula has one for both species, and Agropyron is named by synonyms
    // alone. The last row's genus column says Betula although its name begins with Agropyron,
    // which shows that the column wins over the name.
    BuilderSource source({"Name\tStatus\tSchicht\tGattung", "Salix alba\tA\tBaum\tSalix",
                          "Salix repens\tA\tStrauch\tSalix", "Betula alba\tA\tBaum\tBetula",
                          "Betula nana\tA\tBaum\tBetula", "Elymus repens\tA\tKraut\tElymus",
                          "Agropyron repens\tS\tKraut\tAgropyron", "Agropyron x\tS\tKraut\tBetula"});
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"taxLayers", "001"}, {"dbGenTxt", "0001"}});
    lomArtDbIn &b = source.builder;
    QStringList errors;
    ASSERT_TRUE(b.compileRecords(errors, nullptr));
    // Synonyms name no new genus but link to an existing one.
    ASSERT_EQ(b.records.size(), 10);
    // Tree and shrub differ, so the genus gets layer "0". No family column is chosen, which leaves
    // "X" as the higher taxon.
    EXPECT_EQ(recordFields(b.records.at(7)),
              QStringList({"Salix spec.", "Salix spec.", "X", "AAAA", "7", "0", "", "", "0"}));
    EXPECT_EQ(b.records.at(8).plain, "Betula spec.");
    // Both Betula species are trees, so the genus takes over their "1".
    EXPECT_EQ(b.records.at(8).layer, "1");
    EXPECT_EQ(b.records.at(9).plain, "Elymus spec.");
    // The genus Agropyron has no accepted member and thus no record, so the link stays empty.
    EXPECT_EQ(b.records.at(5).hitax, "");
    // The genus column of this synonym says Betula, which is record 8.
    EXPECT_EQ(b.records.at(6).hitax, "8");
}

TEST(BuilderCompile, DuplicatePlainNamesIncludeSyntheticOnes)
{
    // The first name equals the one built for the genus Poa, so the clash appears only when the
    // genus records are counted in.
    BuilderSource source({"Name", "Poa spec.", "Poa annua L.", "Poa annua Huds.", "Poa annua"});
    source.choose({{"taxName", "1"}});
    lomArtDbIn &b = source.builder;
    QStringList errors;
    EXPECT_FALSE(b.compileRecords(errors, nullptr));
    // The first occurrence of a name is not counted: three taxa with the plain name Poa annua give
    // two entries, and the taxon Poa spec. with its genus record gives one, three in all.
    EXPECT_EQ(errors, QStringList({"Fehler --- 3 doppelte Artnamen (nach Entfernen der Autoren). "
                                   "Schreibfehler?",
                                   "       Poa spec.", "       Poa annua", "       Poa annua"}));
    EXPECT_TRUE(b.records.isEmpty());
}

TEST(BuilderCompile, SynonymsWithoutReferenceKeepTheirOwnGenus)
{
    // No synonym column: a synonym cannot take its accepted taxon's genus and keeps its own.
    BuilderSource source({"Name\tStatus", "Carex flava\tA", "Poa annua\tS", "Poa alpina\tA"});
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}});
    lomArtDbIn &b = source.builder;
    QStringList errors;
    ASSERT_TRUE(b.compileRecords(errors, nullptr));
    EXPECT_EQ(b.genera.mid(0, 3), QStringList({"Carex", "Poa", "Poa"}));
    // The accepted Poa alpina founds the genus record, and the synonym listed before it still
    // links to the same one.
    EXPECT_EQ(b.records.at(1).hitax, b.records.at(2).hitax);
}

}   // namespace
