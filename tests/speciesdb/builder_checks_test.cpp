// Tests of the list builder's checks: source-column formats and the references of compiled records.
#include <gtest/gtest.h>

#include "builderfixtures.h"

namespace {

TEST(BuilderFormatChecks, ReportsEmptyAndRepeatedEntriesPerField)
{
    // The first line holds the titles, the others are data. "A,,S" has an empty middle entry, the
    // second line lacks a rank and the last one a name, which gives one empty entry for each of
    // the three fields.
    BuilderSource source({"Name\tStatus\tRang", "Poa annua L.\tA,,S\tspec.", "Poa annua L.\tA\t",
                          "Poa annua L.\tS\tspec.", "\tA\tspec."});
    // A mask has one character per column and '1' chooses it, so "001" takes the third column,
    // Rang.
    source.choose({{"taxName", "1"}, {"taxStatus", "01"}, {"taxRank", "001"}});
    QStringList errors;
    EXPECT_FALSE(source.builder.checkDataFormats(errors));
    // Each faulty field adds its heading, one line per kind of error and a closing empty string.
    // The name that occurs three times counts as one repeated entry. The repeated status "A" is no
    // error, since that field need not be unique.
    EXPECT_EQ(errors, QStringList({
                          "Taxon-Name (gewähltes Feld: Name)",
                          "Fehler --- 1 leere Datenfelder",
                          "Fehler --- 1 Einträge doppelt oder mehrfach: Poa annua L.",
                          "",
                          "Status-Felder (gewähltes Feld: Status)",
                          "Fehler --- 1 leere Datenfelder",
                          "",
                          "Taxon-Rang (gewähltes Feld: Rang)",
                          "Fehler --- 1 leere Datenfelder",
                          "",
                      }));
}

TEST(BuilderFormatChecks, SoundFieldsAndFieldsNotChosenAddNothing)
{
    // Two name columns are tested on their values joined with ",": no duplicate here.
    BuilderSource source({"Gattung\tArt\tStatus", "Poa\tannua\tA", "Poa\talpina\tS,A"});
    // No rank column is chosen, and the missing choice is not reported here. The repeated codes in
    // "S,A" are accepted because status allows several entries per cell and repeats between lines.
    source.choose({{"taxName", "11"}, {"taxStatus", "001"}});
    QStringList errors;
    EXPECT_TRUE(source.builder.checkDataFormats(errors));
    EXPECT_TRUE(errors.isEmpty());
}

TEST(BuilderFormatChecks, LongListsAreCutAfterTenEntries)
{
    QStringList lines{"Name"};
    for (int i = 0; i < 11; ++i)
        lines << QStringLiteral("Taxon %1").arg(i) << QStringLiteral("Taxon %1").arg(i);
    lines << "Taxon 0";   // a third time: still one entry
    BuilderSource source(lines);
    source.choose({{"taxName", "1"}});
    QStringList errors;
    EXPECT_FALSE(source.builder.checkDataFormats(errors));
    // The assertion ends the test on a wrong size, so the access to element 1 below cannot run
    // past the list.
    ASSERT_EQ(errors.size(), 3);
    // The count is the full 11 while ten names are shown before the dots. The names stand in the
    // order in which their repeats were met: sorted as text, "Taxon 10" would come right after
    // "Taxon 1".
    EXPECT_EQ(errors.at(1), "Fehler --- 11 Einträge doppelt oder mehrfach: Taxon 0, Taxon 1, "
                            "Taxon 2, Taxon 3, Taxon 4, Taxon 5, Taxon 6, Taxon 7, Taxon 8, "
                            "Taxon 9, ...");
}

TEST(BuilderFormatChecks, FormatCodesAndNumberErrors)
{
    SourceColumnRequest request;
    // The first letter is the type, stored in upper case. The next two set notNull and unique, the
    // fourth sets multi, with 't' for true.
    lomArtDbIn::applyFormatCode("ittf", request);
    EXPECT_EQ(request.typeLetter, QLatin1Char('I'));
    EXPECT_TRUE(request.notNull && request.unique);
    EXPECT_FALSE(request.multi);
    // The same request is used again on purpose: 'I' survives because "x" is no known type, while
    // the three flags are overwritten by the blanks and become false.
    lomArtDbIn::applyFormatCode("x", request);   // type kept, the rest padded with blanks
    EXPECT_EQ(request.typeLetter, QLatin1Char('I'));
    EXPECT_FALSE(request.notNull || request.unique || request.multi);

    QStringList bad{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    request.badNumbers = &bad;
    // The count is a member of its own beside the list, so both have to be filled when a request
    // is built by hand.
    request.badNumberCount = 11;
    request.heading = "Feld";
    QStringList errors;
    EXPECT_TRUE(lomArtDbIn::reportColumnErrors(request, errors));
    EXPECT_EQ(errors, QStringList({"Feld",
                                   "Fehler --- 11 ungültige Zahlen: a, b, c, d, e, f, g, h, i, "
                                   "j, ...",
                                   ""}));
    // Invalid numbers matter for the integer type alone: with 'T' the same filled list produces no
    // report, not even the heading.
    request.typeLetter = QLatin1Char('T');
    errors.clear();
    EXPECT_FALSE(lomArtDbIn::reportColumnErrors(request, errors));
    EXPECT_TRUE(errors.isEmpty());
}

// Records whose taxnr is their position: (name, status, rank, partof, synto) rows.
QList<ArtRecord> referenceRecords(const QList<QStringList> &rows)
{
    QList<ArtRecord> records;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows.at(i);
        // value() gives an empty string past the end of a row, so the tables below can leave out
        // trailing cells. The name serves as full and plain name, and hitax stays empty.
        records.append(ArtRecord::fromListFields({r.value(0), r.value(0), "", r.value(1),
                                                  QString::number(i), r.value(2), r.value(3),
                                                  r.value(4), "0"}));
    }
    return records;
}

const QString SynonymHeading = "Fehler --- leere oder zyklische Synonym-Verweise";
const QString PartOfHeading =
    "Fehler --- leere, ungültige oder zyklische Taxonomie-Verweise (part of)";

TEST(BuilderReferenceChecks, FindsBrokenSynonymAndPartOfReferences)
{
    // References are the positions of rows within the same case, so "0" points to its first row.
    // An empty error list marks a sound table. A smaller rank number is a lower rank: "Poa y" with
    // 3 may be part of "Poa" with 4, but not the other way round. In the part-of chain the first
    // fault ends the search, which is why "0,9" reports the cycle at 0 and says nothing of the
    // missing 9.
    const struct {
        const char *name;
        QList<QStringList> rows;
        QStringList errors;
    } cases[] = {
        {"sound", {{"Poa", "A", "4"}, {"Poa x", "S", "4", "", "0"}, {"Poa y", "A", "3", "0"}}, {}},
        {"accepted taxon with a synonym reference, followed",
         {{"Poa", "A", "4"}, {"Poa x", "A", "4", "", "0"}},
         {"", SynonymHeading,
          "       falsch: akzeptierte Art hat Synonym-Verweis: 1 Poa x (Status = A, Verweis = 0)"}},
        {"missing target", {{"Poa", "S", "4", "", "7"}}, {"", SynonymHeading, "       leer: 0 Poa (Verweis = 7)"}},
        {"two synonyms of each other",
         {{"Poa", "S", "4", "", "1"}, {"Poa x", "S", "4", "", "0"}},
         {"", SynonymHeading, "       zyklisch: 0 Poa", "       zyklisch: 1 Poa x"}},
        // clang-format off
        {"part of itself", {{"Poa", "A", "4", "0"}},
         {"", PartOfHeading, "       Zyklisch: 0 Poa (kritischer Verweis = 0)"}},
        // clang-format on
        {"species part of a subspecies",
         {{"Poa a", "A", "3"}, {"Poa", "A", "4", "0"}},
         {"", PartOfHeading,
          "       Die Verweis-Kette enthält unzulässigen Verweis auf tieferen taxonomischen Rang",
          "              1 Poa (Verweis = 0)"}},
        {"part of a synonym, and a synonym with a part-of reference",
         {{"Poa", "S", "5", "", "2"}, {"Poa a", "A", "4", "0"}, {"Poa b", "N", "4", "2"}},
         {"", PartOfHeading,
          "       Verweis ungültig (Taxonomie-Verweise sollen nicht auf Synonyme zeigen)",
          "              1 Poa a (Verweis = 0)",
          "       Status ungültig (Synonyme sollen keine Taxonomie-Verweise haben)",
          "              2 Poa b (Status = N, Verweis = 2)",
          "       Verweis ungültig (Taxonomie-Verweise sollen nicht auf Synonyme zeigen)",
          "              2 Poa b (Verweis = 2)"}},
        // clang-format off
        {"a cycle met before a missing entry", {{"Poa", "A", "4", "0,9"}},
         {"", PartOfHeading, "       Zyklisch: 0 Poa (kritischer Verweis = 0)"}},
        {"missing part-of target", {{"Poa", "A", "4", "9"}},
         {"", PartOfHeading, "       Endet leer: 0 Poa (Verweis = 9)"}},
        // clang-format on
    };
    for (const auto &c : cases) {
        lomArtDbIn builder;
        builder.records = referenceRecords(c.rows);
        QStringList errors;
        // The return value and the list have to agree: true exactly when no error text was added.
        EXPECT_EQ(builder.checkReferences(errors), c.errors.isEmpty()) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

TEST(BuilderReferenceChecks, CycleAwayFromTheFirstTargetStopsAtTheLimit)
{
    // From 1 the chain runs 2, 3, 2, 3, ... and never comes back to 1; from 2 it does.
    lomArtDbIn builder;
    // All ranks are 4, so no step goes down in rank and the chain cannot end for that reason
    // before the cycle is dealt with.
    builder.records = referenceRecords(
        {{"Poa", "A", "4", "1"}, {"Poa a", "A", "4", "2"}, {"Poa b", "A", "4", "3"}, {"Poa c", "A", "4", "2"}});
    // The lookup is built from the records, so they must be in place before it.
    const RecordIds ids(builder.records);
    int counter = 0;
    // The counter is passed by reference and counts the steps of one chain, so it is set back to 0
    // before each call. Running into the limit of 128 returns -5, while a cycle that closes
    // returns the record it came back to, here 2. An empty reference returns -1 without taking a
    // step.
    EXPECT_EQ(builder.followPartOf("1", 4, -1, counter, ids), -5);
    EXPECT_EQ(counter, 128);
    counter = 0;
    EXPECT_EQ(builder.followPartOf("2", 4, -1, counter, ids), 2);
    counter = 0;
    EXPECT_EQ(builder.followPartOf("", 4, -1, counter, ids), -1);
    EXPECT_EQ(counter, 0);
}

TEST(BuilderReferenceChecks, HigherTaxaOfSynonymsAreCompared)
{
    lomArtDbIn builder;
    // The third record is a synonym whose target 9 does not exist; it has nothing to be compared
    // with and adds no line.
    builder.records = referenceRecords(
        {{"Elymus repens", "A"}, {"Agropyron repens", "S", "4", "", "0"}, {"Poa x", "S", "4", "", "9"}});
    builder.records[0].hitax = "5";
    builder.records[1].hitax = "6";
    // The accepted record's value comes first and the synonym's second: record 1 refers to record
    // 0, so 5 is paired with 6. Equal values give no line.
    EXPECT_EQ(builder.higherTaxaMismatches(), QStringList({"ersetze 5 mit 6"}));
    builder.records[1].hitax = "5";
    EXPECT_TRUE(builder.higherTaxaMismatches().isEmpty());
}

}   // namespace
