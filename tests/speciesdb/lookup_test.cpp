// Tests of the species look-up: exact and pattern search, the user's choice, markers put back,
// the layer and higher-taxon tests, and the pattern index.
#include <gtest/gtest.h>

#include "lookupfixtures.h"
#include "messages.h"

namespace {

// Runs look-ups against the small sedge and beech list and compares the returned text, the answer
// flag and the names offered with tables of cases. makeLookupSpec turns the kind and code of a
// request into the settings collectHits works from; both steps are checked alone as well as
// through the whole lookup call. Choices go through a ScriptedSeam, so a reply has to be queued
// with answerFoundTaxa before the look-up that will ask. The last test needs no seam: it compares
// findRecord and findAllRecords with a plain scan over a list of its own.
struct LookupCase {
    const char *name;
    LookupRequest request;
    const char *expected;
    // The value lookup must leave in its third argument, as opposed to the text it returns.
    int answer;
};

// One database and one seam serve all rows, and no reply is queued, so a row that asked would not
// find one. The same input recurs with different codes to show that the code decides: "Fagus
// sylvatica" fits the species and its variety, which code 9 settles by the exact name while code 8
// gives an empty text.
TEST(Lookup, AnswersWithoutAskingWhereTheRequestAllowsIt)
{
    lomArtDbModel db;
    loadLookupList(db);
    const LookupCase cases[] = {
        // Found exactly: one hit although the pattern would give several.
        {"carex FLAVA", lookupRequest(1, 17), "Carex flava", AnswerNo},
        {" Carex   flava ", lookupRequest(1, 17), "Carex flava", AnswerNo},
        {"Carex flacca Schreb.", lookupRequest(1, 17), "Carex flacca", AnswerNo},
        {"Poa annua", lookupRequest(1, 17, false, true), "Poa annua L.", AnswerNo},
        {"Poa annua", lookupRequest(1, 10), "Poa annua L.", AnswerNo},
        // Rank words completed or inserted.
        {"Carex flava agg", lookupRequest(1, 17), "Carex flava aggr.", AnswerNo},
        {"Carex flava lepidocarpa", lookupRequest(1, 17), "Carex flava subsp. lepidocarpa",
         AnswerNo},
        {"Carex flava subs", lookupRequest(1, 17), "Carex flava subsp. lepidocarpa", AnswerNo},
        {"Fagus sylvatica pendula", lookupRequest(1, 17), "Fagus sylvatica var. pendula",
         AnswerNo},
        // The short spellings the list builder turns into rank words, also in the check's
        // name service, where a pattern over the bare species would give several names.
        {"Carex flava agg.", lookupRequest(1, 17), "Carex flava aggr.", AnswerNo},
        {"Carex flava agg.", lookupRequest(2, 13), "Carex flava aggr.", AnswerNo},
        {"Carex flava ssp. lepidocarpa", lookupRequest(1, 17), "Carex flava subsp. lepidocarpa", AnswerNo},
        {"Carex flava ssp. lepidocarpa", lookupRequest(2, 13), "Carex flava subsp. lepidocarpa", AnswerNo},
        {"Carex cf. flava ssp. lepidocarpa", lookupRequest(1, 17, true),
         "Carex cf. flava subsp. lepidocarpa", AnswerNo},
        // Markers of the input.
        {"Carex cf. flava/B", lookupRequest(1, 17, true), "Carex cf. flava /B", AnswerNo},
        {"Carex cf. flava/B", lookupRequest(1, 17), "Carex flava", AnswerNo},
        {"Carex lepidocarpa/S", lookupRequest(1, 22, true), "Carex flava subsp. lepidocarpa /S",
         AnswerNo},
        // Exact only, or several names where nobody may choose.
        {"Fagus sylvatica", lookupRequest(1, 9), "Fagus sylvatica", AnswerNo},
        {"Fagus sylv", lookupRequest(1, 9), "", AnswerNo},
        {"Fagus sylvatica", lookupRequest(1, 8), "", AnswerNo},
        {"Carex flacca", lookupRequest(1, 8), "Carex flacca", AnswerNo},
        {"Carex oederi", lookupRequest(1, 23), "Carex viridula", AnswerNo},
        {"Carex oed", lookupRequest(1, 23), "", AnswerNo},
        // All names give the same output, or they do not.
        {"Carex fl", lookupRequest(1, 27), "3", AnswerNo},
        {"Fagus syl", lookupRequest(1, 27), "", AnswerNo},
        {"Fagus syl", lookupRequest(1, 37), "Fagus", AnswerNo},
        {"Fagus syl", lookupRequest(1, 38), "Fagaceae", AnswerNo},
        // Name services without dialog and the plain name for the trait tables.
        {"Fagus syl", lookupRequest(2, 22), "Fagus syl", AnswerYes},
        {"Carex oederi", lookupRequest(2, 22), "Carex viridula", AnswerNo},
        {"Carex flava/B", lookupRequest(5, 7, true, true), "Carex flava", AnswerNo},
        // Nothing to find.
        {"Xyz abc", lookupRequest(1, 17), "", AnswerNo},
        {"", lookupRequest(1, 17), "", AnswerNo},
        {"cf.", lookupRequest(1, 17), "", AnswerNo},
        {"/B", lookupRequest(2, 17), "", AnswerNo},
    };
    ScriptedSeam seam;
    for (const LookupCase &c : cases) {
        // Set back for every row, so that an answer left by the row before cannot satisfy the
        // check.
        int answer = 0;
        EXPECT_EQ(db.lookup(c.name, c.request, answer), c.expected)
            << c.name << " kind " << c.request.kind << " code " << c.request.code;
        EXPECT_EQ(answer, c.answer) << c.name << " code " << c.request.code;
    }
    // Checked once after the loop, which covers every row, the empty and unknown names included.
    EXPECT_TRUE(seam.shown.isEmpty());
}

// The hits come in list order (flava, subsp. lepidocarpa, aggr., flacca) but are offered sorted,
// so the row to choose counts in the sorted list: row 3 is the subspecies although its record is
// the second.
TEST(Lookup, SeveralNamesAreOfferedSortedAndTheChoiceAnswers)
{
    lomArtDbModel db;
    loadLookupList(db);
    ScriptedSeam seam;
    QStringList offered;
    int answer = 0;

    // The reply must be queued before the call, because it answers the next choice only.
    answerFoundTaxa(seam, 3, &offered);
    EXPECT_EQ(db.lookup("Carex fl", lookupRequest(1, 17), answer),
              "Carex flava subsp. lepidocarpa");
    EXPECT_EQ(answer, AnswerYes);
    EXPECT_EQ(offered, QStringList({"Carex flacca", "Carex flava", "Carex flava aggr.",
                                    "Carex flava subsp. lepidocarpa"}));
    // After a choice foundNames holds just the chosen name, no longer the four that were offered.
    EXPECT_EQ(db.foundNames, QStringList({"Carex flava subsp. lepidocarpa"}));

    // Full names are offered, and the output belongs to the chosen one.
    offered.clear();
    // answerFoundTaxa appends to the list it is given, so without the clearing the positions
    // checked below would still be those of the first four names.
    answerFoundTaxa(seam, 1, &offered);
    // The marker "cf." is left out for the search and put back into the chosen name: "Carex flava
    // L." is picked and "Carex cf. flava L." returned.
    EXPECT_EQ(db.lookup("Carex cf. fl", lookupRequest(1, 22, true, true), answer),
              "Carex cf. flava L.");
    EXPECT_EQ(offered.at(1), "Carex flava L.");

    // A negative row leaves the ChoiceResult as constructed, which the look-up takes as cancelled.
    // The answer then tells a cancelled choice from a name not found, as both return an empty
    // text.
    answerFoundTaxa(seam, -1);
    EXPECT_EQ(db.lookup("Carex fl", lookupRequest(1, 17), answer), "");
    EXPECT_EQ(answer, AnswerCancel);
    // Cancelling also empties foundNames, so the name from an earlier choice does not linger.
    EXPECT_TRUE(db.foundNames.isEmpty());
}

// Code 12 has choice mode 2: it asks even though "Poa annua" has a single hit, and the answer is
// therefore AnswerYes, where code 17 gives AnswerNo for the same name.
TEST(Lookup, AskingEvenForOneNameAndTheEmptyField)
{
    lomArtDbModel db;
    loadLookupList(db);
    ScriptedSeam seam;
    QStringList offered;
    int answer = 0;
    answerFoundTaxa(seam, 0, &offered);
    EXPECT_EQ(db.lookup("Poa annua", lookupRequest(1, 12), answer), "Poa annua");
    EXPECT_EQ(answer, AnswerYes);
    EXPECT_EQ(offered, QStringList({"Poa annua"}));

    // An input of blanks ends with a message before any choice. Code 17 is silent for an empty
    // name, so the message belongs to the code and not to the empty field as such.
    EXPECT_EQ(db.lookup("   ", lookupRequest(1, 12), answer), "");
    EXPECT_EQ(answer, AnswerNo);
    EXPECT_EQ(seam.shownTexts().last(), "Leeres Datenfeld. Ich kann nichts nachschlagen.");
}

// Calls collectHits directly, with the name already split into its first two words and the rest.
// The rest is passed by reference and rewritten: "aggr" becomes "aggr.", "su" becomes "subsp.",
// and a rest that was used up becomes empty. An unknown rest such as "xyz" stays as it is, and the
// hits are then those of the first two words.
TEST(Lookup, HitsOfThePatternStepsInListOrder)
{
    lomArtDbModel db;
    loadLookupList(db);
    const struct {
        const char *name;
        const char *rest;
        // 17 searches by pattern, 18 by the exact name only.
        int search;
        // Positions in the species list, ascending; EXPECT_EQ compares the order too.
        QList<int> hits;
        const char *restAfter;
    } cases[] = {
        {"Carex flava", "", 17, {CarexFlava}, ""},
        {"Carex flava", "L.", 17, {CarexFlava}, ""},   // by full name
        {"Carex fla", "", 17, {CarexFlava, FlavaLepidocarpa, FlavaAggr, CarexFlacca}, ""},
        {"Carex flava", "aggr", 17, {FlavaAggr}, "aggr."},
        {"Carex flava", "lepidocarpa", 17, {FlavaLepidocarpa}, ""},
        {"Carex flava", "su", 17, {FlavaLepidocarpa}, "subsp."},
        {"Carex flava", "xyz", 17, {CarexFlava, FlavaLepidocarpa, FlavaAggr}, "xyz"},
        {"Carex fla", "", 18, {}, ""},
    };
    for (const auto &c : cases) {
        // The search is not set directly but chosen through a code: code 9 of kind 1 gives the
        // exact search, code 17 the pattern search.
        LookupRequest request = lookupRequest(1, c.search == 18 ? 9 : 17);
        // A new string for each row, since collectHits may change it.
        QString rest = c.rest;
        db.collectHits(c.name, rest, makeLookupSpec(request));
        EXPECT_EQ(db.hits, c.hits) << c.name << " + " << c.rest;
        EXPECT_EQ(rest, c.restAfter) << c.name << " + " << c.rest;
    }
}

// Shows which settings follow from the kind and which from the code. Code 8, for instance, means
// choice mode 0 without an exact search first under kind 1, but the usual settings under kind 4,
// and the unlisted code 99 gets those same settings.
TEST(LookupSpec, KindAndCodeMapping)
{
    const struct {
        // Choice mode 2 asks even about a single hit; mode 0 gives nothing when several names fit.
        int kind, code, search, output, choiceMode;
        bool exactFirst, noDialog, sameOutput, restore, fullNames;
    } cases[] = {
        {1, 8, 17, 17, 0, false, false, false, true, true},
        {1, 12, 17, 17, 2, false, false, false, true, true},
        {1, 23, 18, 15, 0, true, false, false, true, true},
        {1, 27, 17, 26, 1, true, false, true, false, true},
        {1, 37, 17, 31, 1, true, false, true, true, true},
        {1, 99, 17, 17, 1, true, false, false, true, true},
        {2, 20, 17, 11, 1, true, true, false, true, true},
        {3, 22, 17, 6, 1, true, false, false, false, true},
        {3, 5, 17, 17, 1, true, false, false, false, true},
        {5, 14, 18, 36, 1, true, true, false, false, false},
        {4, 8, 17, 17, 1, true, false, false, true, true},
    };
    for (const auto &c : cases) {
        // Both flags of the request are true in every row, so a false in the restore or fullNames
        // column can only come from the mapping: kind 5 with code 14 drops both.
        const LookupSpec spec = makeLookupSpec(lookupRequest(c.kind, c.code, true, true));
        EXPECT_EQ(spec.search, c.search) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.output, c.output) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.choiceMode, c.choiceMode) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.exactFirst, c.exactFirst) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.noDialog, c.noDialog) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.sameOutput, c.sameOutput) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.restoreMarkers, c.restore) << c.kind << "/" << c.code;
        EXPECT_EQ(spec.fullNames, c.fullNames) << c.kind << "/" << c.code;
    }
}

// These calls have no way to ask the user, so each must settle an ambiguous or unknown name by
// itself.
TEST(LookupServices, AcceptedNameLayerAndHigherTaxa)
{
    lomArtDbModel db;
    loadLookupList(db);
    ScriptedSeam seam;
    // The record of "Carex oederi" is a synonym pointing to ID 5, "Carex viridula". The second
    // argument decides whether markers return, and the incomplete "Carex oed" gives an empty text
    // because no pattern is tried.
    EXPECT_EQ(db.acceptedName("Carex oederi", false), "Carex viridula");
    EXPECT_EQ(db.acceptedName("Carex cf. oederi", true), "Carex cf. viridula");
    EXPECT_EQ(db.acceptedName("Carex oed", false), "");

    const struct {
        const char *name;
        // One flag for each layer: layer n is the nth character, and the undefined layer 0 is the
        // sixth. "Hypnum cupressiforme" has layer 4, so "000100" marks it and "111011" does not.
        // An unknown name counts as undefined, and an empty string marks nothing.
        const char *marks;
        bool expected;
    } layers[] = {
        {"Poa annua", "000001", true},
        {"Fagus sylvatica", "000001", false},
        {"Unbekannt xy", "000001", true},
        {"Fagus sylvatica", "100000", true},
        {"Fagus sylvatica var. pendula", "100000", false},
        {"Hypnum cupressiforme", "000100", true},
        {"Hypnum cupressiforme", "111011", false},
        {"Carex flava/K", "001000", true},
        {"Poa annua", "", false},
    };
    for (const auto &c : layers)
        EXPECT_EQ(db.layerIsMarked(c.name, c.marks), c.expected) << c.name << " " << c.marks;

    const struct {
        // The rank code of the taxon wanted: 7 for the genus, 8 for the family. "Carex flava"
        // leads by its higher-taxon ID 9 to "Carex" and from there by 11 to "Cyperaceae". An
        // unknown name is in no list, even if its first word is.
        int level;
        const char *name;
        QStringList list;
        bool expected;
    } taxa[] = {
        {7, "Carex flava", {"Fagus", "Carex"}, true},
        {7, "Carex flava", {"Fagus"}, false},
        {8, "Carex flava", {"Cyperaceae"}, true},
        {8, "Carex flava", {"Carex"}, false},
        {7, "Carex cf. flava/B", {"Carex"}, true},
        {8, "Fagus syl", {"Fagaceae"}, true},
        {7, "Unbekannt xy", {"Unbekannt"}, false},
    };
    for (const auto &c : taxa)
        EXPECT_EQ(db.isInHigherTaxa(c.level, c.name, c.list), c.expected) << c.name;

    // A row named "<genus> spec." needs no species list at all.
    lomArtDbModel empty;
    EXPECT_TRUE(empty.isInHigherTaxa(7, "Carex spec.", {"Carex"}));
    // List entries are compared as whole names; the beginning of a genus is not enough.
    EXPECT_FALSE(empty.isInHigherTaxa(7, "Carex spec.", {"Care"}));
    EXPECT_TRUE(seam.shown.isEmpty());
}

// Every record matching the probe by a plain scan of the list.
QList<int> scanAll(const QList<ArtRecord> &records, const ArtRecord &probe)
{
    // Filled in ascending order, which the binary search in the test below depends on.
    QList<int> found;
    for (int i = 0; i < records.size(); ++i)
        if (ArtRecord::matches(records.at(i), probe))
            found.append(i);
    return found;
}

// ArtRecord::matches is the yardstick here: the test shows that the index finds the same records
// as a scan, not that the matching rule itself is right.
TEST(PatternIndex, AgreesWithAScanOfTheList)
{
    // First words in other case, with characters folding onto ASCII letters (Kelvin sign,
    // long s), non-ASCII letters, empty and one-letter words, leading blanks.
    const QStringList names{"Carex flava", "carex x", "CAREX y", "Ca\u212Aex z", "\u017Ftipa x",
                            "Stipa y", "Äpfel a", "äpfel b", "", "Carex", " leading", "Ca",
                            "C", "Caryx a", "Carexa b", "Poa annua", "Weiß a", "WEISS b"};
    QList<ArtRecord> records;
    for (int i = 0; i < names.size(); ++i)
        records.append(ArtRecord::fromListFields({names.at(i), names.at(i), "", "A",
                                                  QString::number(i)}));
    lomArtDbModel db;
    db.setSpeciesList(records);

    // Wildcards stand at the start of, inside and after the first word, and some patterns are
    // empty or one letter long, so that often little or nothing at the front narrows the search.
    const QStringList patterns{"Car", "car fl", "CAREX", "ca*x", "c?rex", "Ca.ex", "stipa",
                               "Stip", "äpf", "Äpfel", "?", "", "*", "k",
                               "cak", "Ca", "C", "Cx", "s", "carex ?",
                               "Carex flava x", "Car* a", "weis", "wei", " leading", "P a"};
    for (const QString &pattern : patterns)
        for (const bool restWords : {false, true}) {
            const ArtRecord probe = ArtRecord::probe(SearchPattern, pattern, restWords);
            const QList<int> expected = scanAll(records, probe);
            ASSERT_EQ(db.findAllRecords(probe), expected) << pattern.toStdString();
            // Starts at every position and also one past the last record, where -1 must come back.
            for (int from = 0; from <= int(records.size()); ++from) {
                // The first expected hit at or after the start: with hits 0 and 2, a start at 1
                // gives 2 and a start at 3 gives -1.
                const auto next = std::lower_bound(expected.cbegin(), expected.cend(), from);
                ASSERT_EQ(db.findRecord(probe, from), next == expected.cend() ? -1 : *next)
                    << pattern.toStdString() << " from " << from;
            }
        }
}

}   // namespace
