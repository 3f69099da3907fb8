// Tests of taxon-name parsing and of putting "cf." back into a parsed name.
#include <gtest/gtest.h>

#include "taxonname.h"

namespace {

// The number before the blank tells how many words belong to the rank word, as the cases below
// show: "1 subsp." takes the epithet after it, "0 aggr." stands alone.
const QStringList BuilderCodes{"1 frm.", "1 var.", "1 subsp.", "1 spec.", "0 aggr.",
                               "1 sect.", "9 sensu", "8 cf.", "7 ×"};

// One name with its results in both modes. The fields after the two results are checked only for
// the parse without markers, which is the one that fills them.
struct ParseCase {
    const char *name;
    QStringList codes;
    // When set, shortened rank words count too: "subs" is then read as "subsp." and "agg" as the
    // aggregate. Otherwise "subs lepidocarpa" ends up in the leading rest.
    bool abbrev;
    const char *kept;   // result with keepMarkers
    const char *bare;   // result without
    // The number of words before "cf.", or -1 without one: 0 in "cf. Carex flava", 1 in "Carex cf.
    // flava".
    int cfPosition;
    const char *slash;
    // Words between the epithet and the first rank word, such as the author "L."; without a rank
    // word, all that follows the epithet.
    const char *leading;
    // Words left over after the last rank word and its epithet, such as "Koch" in the first case.
    const char *trailing;
};

TEST(ParseTaxonName, CasesOfBothModes)
{
    const QStringList subsp{"1 subsp."};
    const QStringList aggr{"0 aggr."};
    const ParseCase cases[] = {
        {"Carex flava L. subsp. lepidocarpa Koch", subsp, false,
         "Carex flava subsp. lepidocarpa", "Carex flava subsp. lepidocarpa", -1, "", "L.", "Koch"},
        {"cf. Carex flava", {}, false, "cf. Carex flava", "Carex flava", 0, "", "", ""},
        {"Carex cf. flava", {}, false, "Carex cf. flava", "Carex flava", 1, "", "", ""},
        {"Carex CF flava", {}, false, "Carex cf. flava", "Carex flava", 1, "", "", ""},
        {"Carex sect. cf. Xy", {}, false, "Carex sect. cf. Xy", "Carex sect. Xy", 2, "", "", ""},
        {"Carex flava cf.", {}, false, "Carex flava", "Carex flava", 2, "", "", ""},
        {"Carex flava cf. subsp. lepidocarpa", subsp, false, "Carex flava cf. subsp. lepidocarpa",
         "Carex flava subsp. lepidocarpa", 2, "", "", ""},
        {"Carex flava/B", {}, false, "Carex flava /B", "Carex flava", -1, "/B", "", ""},
        {"Carex flava  /K 2", {}, false, "Carex flava /K 2", "Carex flava", -1, "/K 2", "", ""},
        {"Carex flava subs lepidocarpa", subsp, true, "Carex flava subsp. lepidocarpa",
         "Carex flava subsp. lepidocarpa", -1, "", "", ""},
        {"Carex flava subs lepidocarpa", subsp, false, "Carex flava", "Carex flava", -1, "",
         "subs lepidocarpa", ""},
        {"Carex flava agg", aggr, true, "Carex flava agg", "Carex flava agg", -1, "", "", ""},
        // clang-format off
        {"Carex flava aggr. subsp. x subsp. y", {"0 aggr.", "1 subsp."}, false,
         "Carex flava aggr. subsp. x", "Carex flava aggr. subsp. x", -1, "", "", "subsp. y"},
        {"Carex flava L. aggr. sensu lato Auct.", {"0 aggr.", "1 sensu"}, false,
         "Carex flava aggr. sensu lato", "Carex flava aggr. sensu lato", -1, "", "L.", "Auct."},
        // clang-format on
        {"Carex", {}, false, "Carex *", "Carex *", -1, "", "", ""},
        {"Carex sect.", {}, false, "Carex sect. *", "Carex sect. *", -1, "", "", ""},
        {"Carex flava L.", {}, false, "Carex flava", "Carex flava", -1, "", "L.", ""},
        {"Poa alpina L. var. minor", {"var.", "1 var."}, false,   // no blank: skipped
         "Poa alpina var. minor",
         "Poa alpina var. minor",
         -1,
         "",
         "L.",
         ""},
        {"Poa alpina L. var. minor", {"x var."}, false,   // no count: 0
         "Poa alpina var.",
         "Poa alpina var.",
         -1,
         "",
         "L.",
         "minor"},
        {"", {}, false, "", "", -1, "", "", ""},
        {"cf.", {}, false, "", "", 0, "", "", ""},
        {"/B", {}, false, " /B", "", -1, "/B", "", ""},
    };
    for (const ParseCase &c : cases) {
        TaxonNameParts kept;
        kept.name = QString::fromUtf8(c.name);
        // Only a pointer is stored, so the code list must outlive the parse; here it belongs to
        // the case.
        kept.rankCodes = &c.codes;
        kept.abbrevRankWords = c.abbrev;
        EXPECT_EQ(parseTaxonName(kept), QString::fromUtf8(c.kept)) << c.name;
        EXPECT_EQ(kept.cfPosition, -1) << c.name;   // left alone with keepMarkers
        // The parser changes the name it is given: the part from the slash on is cut out of it.
        EXPECT_FALSE(kept.name.contains('/')) << c.name;

        // The copy takes over the code list and the setting for short rank words, so that the two
        // parses differ only in the markers.
        TaxonNameParts bare = kept;
        // The name has to be set again, as the first parse has already cut it; without this the
        // slash part would be missing from the second result.
        bare.name = QString::fromUtf8(c.name);
        bare.keepMarkers = false;
        EXPECT_EQ(parseTaxonName(bare), QString::fromUtf8(c.bare)) << c.name;
        // For "Carex flava cf. subsp. lepidocarpa" this is 2, as two words stand before the
        // marker.
        EXPECT_EQ(bare.cfPosition, c.cfPosition) << c.name;
        EXPECT_EQ(bare.slashPart, QString::fromUtf8(c.slash)) << c.name;
        EXPECT_EQ(bare.leadingRest, QString::fromUtf8(c.leading)) << c.name;
        EXPECT_EQ(bare.trailingRest, QString::fromUtf8(c.trailing)) << c.name;
    }
}

TEST(ParseTaxonName, RankWordTakenAtItsFirstOccurrence)
{
    const QStringList codes{"1 subsp."};
    TaxonNameParts parts;
    // The code list has "subsp." once, so only its first occurrence is taken with its epithet; the
    // second goes to the trailing rest together with its word.
    parts.name = "Poa alpina subsp. a subsp. b";
    parts.rankCodes = &codes;
    parts.keepMarkers = false;
    EXPECT_EQ(parseTaxonName(parts), "Poa alpina subsp. a");
    EXPECT_EQ(parts.trailingRest, "subsp. b");
}

TEST(ParseTaxonName, WithoutRankCodeList)
{
    TaxonNameParts parts;
    parts.name = "Carex flava subsp. lepidocarpa";
    // No code list is set, so "subsp." is not known as a rank word and the name ends after the
    // epithet.
    EXPECT_EQ(parseTaxonName(parts), "Carex flava");
}

TEST(ComparableTaxonName, KeepsEveryWordOfTheTaxonAndDropsTheAuthors)
{
    // An empty list, not a missing one: the function gets a valid pointer in every case, but no
    // rank words from it.
    const QStringList none;
    // Names meant to compare equal must come out alike with and without the code list: "Carex
    // flava L. subsp. lepidocarpa (Tausch) Godr." gives "Carex flava subsp. lepidocarpa" both
    // ways. Unlike the parser, which ends a name without rank words after two words, this function
    // keeps a third epithet such as "duriuscula".
    const struct {
        const char *name;
        const QStringList *codes;
        const char *expected;
    } cases[] = {
        {"Festuca ovina duriuscula", &none, "Festuca ovina duriuscula"},
        {"Festuca ovina duriuscula Hack.", &BuilderCodes, "Festuca ovina duriuscula"},
        {"Festuca ovina", &BuilderCodes, "Festuca ovina"},
        {"Carex flava L.", &none, "Carex flava"},
        {"Picea abies (L.) H. Karst.", &none, "Picea abies"},
        {"Poa annua L. ex Smith", &none, "Poa annua"},
        {"Carex flava L. f.", &none, "Carex flava"},
        {"Aster amellus van der Berg", &none, "Aster amellus"},
        {"Festuca ovina f. glauca", &none, "Festuca ovina f. glauca"},
        {"Salix × rubens Schrank", &BuilderCodes, "Salix × rubens"},
        // The year of a citation goes with its author, in the botanical and the zoological form.
        {"Abies alba Mill., 1768", &none, "Abies alba"},
        {"Sylvia atricapilla (Linnaeus, 1758)", &none, "Sylvia atricapilla"},
        {"Parus major Linnaeus 1758", &BuilderCodes, "Parus major"},
        {"Carex flava L. subsp. lepidocarpa (Tausch, 1821) Godr.", &BuilderCodes, "Carex flava subsp. lepidocarpa"},
        // Four digits with no author before them are no citation year: a collector's or a
        // provisional number stays with the name, also before an author.
        {"Rubus fruticosus 1890", &none, "Rubus fruticosus 1890"},
        {"Rubus fruticosus 1890 Weihe", &none, "Rubus fruticosus 1890"},
        // The rank-word blocks as the parser finds them, and the same without the code list.
        {"Carex flava L. subsp. lepidocarpa (Tausch) Godr.", &BuilderCodes, "Carex flava subsp. lepidocarpa"},
        {"Carex flava L. subsp. lepidocarpa (Tausch) Godr.", &none, "Carex flava subsp. lepidocarpa"},
        {"Carex flava ssp. lepidocarpa", &BuilderCodes, "Carex flava subsp. lepidocarpa"},
        {"Carex flava var. alpina Gaudin", &BuilderCodes, "Carex flava var. alpina"},
        // "cf." and the '/' part stay, as the parser keeps them; after the epithet "cf."
        // stands right after it, also where the parser finds no rank-word block to put it before.
        {"Carex cf. flava L.", &none, "Carex cf. flava"},
        {"cf. Carex flava", &none, "cf. Carex flava"},
        {"Fagus sylvatica cf.", &none, "Fagus sylvatica cf."},
        {"Fagus sylvatica L. cf.", &BuilderCodes, "Fagus sylvatica cf."},
        {"Fagus sylvatica cf. L.", &none, "Fagus sylvatica cf."},
        {"Festuca ovina duriuscula cf.", &none, "Festuca ovina cf. duriuscula"},
        {"Carex flava cf. subsp. lepidocarpa", &BuilderCodes, "Carex flava cf. subsp. lepidocarpa"},
        {"Carex flava subsp. lepidocarpa cf.", &BuilderCodes, "Carex flava cf. subsp. lepidocarpa"},
        {"Carex flava cf./S", &none, "Carex flava cf. /S"},
        {"Carex flava cfx", &none, "Carex flava cfx"},
        {"Fagus sylvatica/S", &none, "Fagus sylvatica /S"},
        {"Festuca ovina duriuscula/K", &none, "Festuca ovina duriuscula /K"},
        {"Carex", &none, "Carex *"},
        {"", &none, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(comparableTaxonName(QString::fromUtf8(c.name), c.codes), QString::fromUtf8(c.expected)) << c.name;
}

TEST(InsertCf, PutsTheMarkerBack)
{
    const QStringList codes{"1 subsp."};
    // The position goes in through the parts and may come out changed, hence the two fields for
    // it.
    struct Case {
        const char *text;
        int cfPosition;
        const char *slash;
        // When set, the text may still contain authors, while the position was counted without
        // them and has to be found anew.
        bool reparse;
        const char *expected;
        int cfAfter;
    };
    // A position past the end puts the marker last: 5 in a name of three words becomes 3. With an
    // author, position 2 in "Carex flava L. subsp. x" moves to 3, so that the marker stands right
    // before the rank word. The slash part is added at the very end, after the marker.
    const Case cases[] = {
        {"Carex flava", 0, "", false, "cf. Carex flava", 0},
        {"Carex flava", 1, "", false, "Carex cf. flava", 1},
        {"Carex flava lepidocarpa", 5, "", false, "Carex flava lepidocarpa cf.", 3},
        {"Carex flava", -1, "/B", false, "Carex flava /B", -1},
        {"Carex flava", 2, "/B", false, "Carex flava cf. /B", 2},
        {"Carex flava L. subsp. x", 2, "", true, "Carex flava L. cf. subsp. x", 3},
        {"Carex flava subsp. x", 2, "", true, "Carex flava cf. subsp. x", 2},
        {"Carex flava L.", 1, "", true, "Carex cf. flava L.", 1},   // position 1 never moves
    };
    for (const Case &c : cases) {
        TaxonNameParts parts;
        parts.rankCodes = &codes;
        // The position and the slash part are filled only by a parse without markers, so the parts
        // are set up here as such a parse would leave them.
        parts.keepMarkers = false;
        parts.cfPosition = c.cfPosition;
        parts.slashPart = c.slash;
        EXPECT_EQ(insertCf(c.text, parts, c.reparse), c.expected) << c.text;
        // The position is written back, so the caller's parts fit the text that was returned.
        EXPECT_EQ(parts.cfPosition, c.cfAfter) << c.text;
    }
}

TEST(InsertCf, RoundTripThroughTheParser)
{
    const QStringList codes{"1 subsp."};
    // The marker stands at positions 0, 1 and 2; the last name also has a slash part to be put
    // back.
    for (const char *name : {"cf. Carex flava", "Carex cf. flava", "Carex flava cf. subsp. x/B"}) {
        TaxonNameParts parts;
        parts.name = name;
        parts.rankCodes = &codes;
        parts.keepMarkers = false;
        // This parse must come first, as it stores in parts the position and the slash part that
        // insertCf reads.
        const QString bare = parseTaxonName(parts);
        // A second set of parts is needed because the first has had its name changed and its
        // markers turned off.
        TaxonNameParts kept;
        kept.name = name;
        kept.rankCodes = &codes;
        // For the last name the bare form is "Carex flava subsp. x" with position 2 and "/B", and
        // both sides give "Carex flava cf. subsp. x /B".
        EXPECT_EQ(insertCf(bare, parts, false), parseTaxonName(kept)) << name;
    }
}

}   // namespace
