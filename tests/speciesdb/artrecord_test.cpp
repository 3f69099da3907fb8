// Tests of the record match test, the word-pattern matcher and the "cf." finder.
#include <gtest/gtest.h>

#include "artrecord.h"
#include "speciesfixtures.h"

namespace {

struct MatchCase {
    int mode;
    const char *text;
    bool restWords;
    bool expected;
};

TEST(ArtRecordMatch, ComparesTheFieldOfTheMode)
{
    // The fields come in the order full name, plain name, hitax, status, taxnr, rank, partof,
    // synto, layer. The cases below rely on it: "12" is found as taxnr through the fifth field and
    // as a part-of entry through the seventh.
    const ArtRecord r = ArtRecord::fromListFields({"Carex flava L.", "Carex flava", "7", "A", "12", "4", "3,12",
                                                   "", "3"});
    // The two name modes ignore case but need the whole name, so "carex flav" fails. Part-of is
    // compared entry by entry: "3,12" holds "3" and "12", and the joined text equals neither. An
    // empty probe matches an empty synto field, while a mode without a field matches nothing.
    const MatchCase cases[] = {
        {SearchTaxname, "CAREX FLAVA l.", false, true},
        {SearchPlain, "carex flava", false, true},
        {SearchPlain, "carex flav", false, false},
        {SearchHitax, "7", false, true},
        {SearchStatus, "a", false, false},   // exact fields keep case
        {SearchPartof, "12", false, true},
        {SearchPartof, "3", false, true},
        {SearchPartof, "3,12", false, false},
        {SearchTaxnr, "12", false, true},
        {SearchRank, "4", false, true},
        {SearchLayer, "3", false, true},
        {SearchSynto, "", false, true},
        {SearchNothing, "Carex flava", false, false},
        {18, "Carex flava", false, false},
    };
    for (const MatchCase &c : cases)
        EXPECT_EQ(ArtRecord::matches(r, ArtRecord::probe(c.mode, QString::fromUtf8(c.text))),
                  c.expected)
            << c.mode << " " << c.text;

    // The part-of list is cut at the comma without trimming, so "3, 12" yields "3" and " 12", and
    // a probe must bring the same blank to match.
    const ArtRecord blankEntry = ArtRecord::fromListFields({"x", "x", "", "", "1", "4", "3, 12", "", "0"});
    EXPECT_FALSE(ArtRecord::matches(blankEntry, ArtRecord::probe(SearchPartof, "12")));
    EXPECT_TRUE(ArtRecord::matches(blankEntry, ArtRecord::probe(SearchPartof, " 12")));
}

TEST(ArtRecordMatch, PatternModeMatchesWordStarts)
{
    struct Case {
        const char *plain;
        const char *pattern;
        bool restWords;
        bool expected;
    };
    // Pattern words are compared with name words by position, two of them unless restWords is set.
    // The rest, here "lep", may then match from word 3 or from word 4, which lets a pattern leave
    // out "subsp.".
    const Case cases[] = {
        {"Carex flava", "Car fla", false, true},
        {"Carex flavella", "Car fla", false, true},
        {"Carex ferruginea", "Car fla", false, false},
        {"Carex flava", "Car ?", false, true},
        {"Carex", "Carex", false, true},
        {"Carex flava subsp. lepidocarpa", "Carex", false, true},
        {"Carex flava", "Car fla lep", false, true},   // rest only read with restWords
        {"Carex flava subsp. lepidocarpa", "Car fla subsp. lep", true, true},
        {"Carex flava subsp. lepidocarpa", "Car fla lep", true, true},   // rest against word 4
        {"Carex flava subsp. oederi", "Car fla lep", true, false},
        {"Carex flava", "Car fla lep", true, false},
        {"Carex flava", "Car fla ?", true, true},
        {"Carex flava", "Car", true, true},
        {"Poa annua", "", false, true},
    };
    for (const Case &c : cases) {
        // Two fields are enough for this mode, as the pattern is held against the plain name.
        const ArtRecord r = ArtRecord::fromListFields({"", c.plain});
        EXPECT_EQ(ArtRecord::matches(r, ArtRecord::probe(SearchPattern, c.pattern, c.restWords)),
                  c.expected)
            << c.plain << " / " << c.pattern;
    }
}

TEST(MatchPatternWord, AbbreviationsWildcardsAndCase)
{
    struct Case {
        const char *pattern;
        const char *word;
        bool expected;
    };
    // A pattern matches when it is used up at or before the end of the word, so "Car" accepts
    // "Carex" and "Carexx" does not. In "subsp." against "subspecies" the dot meets the "e" and
    // ends the comparison there, whereas "Car." against "Car" has no character left for its dot.
    const Case cases[] = {
        {"Car", "Carex", true},
        {"car", "CAREX", true},
        {"Carx", "Carex", false},
        {"?", "anything", true},
        {"", "", true},
        {"subsp.", "subspecies", true},   // '.' ends an abbreviation
        {"subsp.", "subsp.", true},
        {"Car.", "Car", false},   // the abbreviation needs a character after it
        {"C*x", "Carex", true},   // '*' skips to the text after it
        {"C*ex", "Carex", true},
        {"C*z", "Carex", false},
        {"C?rex", "Carex", true},
        {"C?rex", "Curex", true},
        {"Carexx", "Carex", false},   // a longer pattern never matches
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchPatternWord(c.pattern, c.word), c.expected) << c.pattern << " / " << c.word;
}

TEST(FindCfWord, ExactMarkerWinsOverOtherCase)
{
    // The exact "cf." at index 3 is preferred although "Cf" stands earlier at index 1. Other
    // spellings count when no exact one exists, with or without the dot, and -1 means no marker.
    EXPECT_EQ(findCfWord({"Carex", "Cf", "flava", "cf."}), 3);
    EXPECT_EQ(findCfWord({"Carex", "CF", "flava"}), 1);
    EXPECT_EQ(findCfWord({"Carex", "flava", "Cf."}), 2);
    EXPECT_EQ(findCfWord({"Carex", "flava", "cfr."}), -1);
    EXPECT_EQ(findCfWord({}), -1);
}

TEST(CodeValue, NonIntegersCountZero)
{
    EXPECT_EQ(codeValue("12"), 12);
    EXPECT_EQ(codeValue("-3"), -3);
    EXPECT_EQ(codeValue("aggr"), 0);
    EXPECT_EQ(codeValue(""), 0);
    // This number does not fit a 32-bit int and falls back to 0 like plain text, so a result of 0
    // cannot be told apart from a real code 0.
    EXPECT_EQ(codeValue("99999999999"), 0);
}

}   // namespace
