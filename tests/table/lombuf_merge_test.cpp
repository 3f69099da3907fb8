// Tests of merging header rows, species rows and columns, by marks and by equal keys.
#include "tablefixture.h"

#include "covercodes.h"
#include "lomartdbmodel.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "synonymfixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a request whose default rules keep the first label and the largest value. The mode is not
// set here, so tests of mergeDuplicates() have to choose it themselves.
MergeRequest request(int kind, int labelRule = RuleFirst, int valueRule = RuleLargest,
                     const QString &separator = QString())
{
    MergeRequest r;
    r.kind = kind;
    r.labelRule = labelRule;
    r.valueRule = valueRule;
    r.separator = separator;
    return r;
}

// Each call returns the same static object, so its address stays valid for any buffer built on it.
// A later call with another kind changes that shared object, so a test should not mix two kinds
// while a buffer is in use.
lomSettings &coverKind(int kind)
{
    static lomSettings settings;
    settings.deckCode = kind;
    return settings;
}

TEST(LomBufMerge, RulesAtNumericTextAndCoverPositions)
{
    LomBuf buf(&coverKind(CoverCodeKind::Percent), nullptr);
    // Header row 0 is numeric, row 1 text; species row 0 holds percentages.
    fillTable(buf, {"F|n||1|2|x|4.5", "T|t||a||b|"}, {"A|s||50||50|0"});
    buf.markLineRange('c', 0, 4);
    // 'c' asks for a header row and 'd' for a species row while columns are merged. In header row
    // 0 the numbers 1, 2 and 4.5 sum to 7.5 and have the mean 2.5, while "x" still takes part in
    // joining and counting. In header row 1 no text is a number, so each "mean or" rule falls back
    // to its second half. In the species row two covers of 50 % unite to 100 - 50 * 50 / 100 = 75
    // %, and the count is 2 of 4 cells. An unknown rule such as 99 gives "0" when there are
    // values.
    const struct {
        QChar which;
        int row;
        int rule;
        const char *expected;
    } cases[] = {
        // Numbers: only the texts that read as numbers take part in a statistic.
        {'c', 0, RuleFirst, "1"},
        {'c', 0, RuleLast, "4.5"},
        {'c', 0, RuleMeanOrFirst, "2.5"},
        {'c', 0, RuleMeanOrLast, "2.5"},
        {'c', 0, RuleMeanOrJoin, "2.5"},
        {'c', 0, RuleLargest, "4.5"},
        {'c', 0, RuleSum, "7.5"},
        {'c', 0, RuleConcat, "12x4.5"},
        {'c', 0, RuleJoin, "1/2/x/4.5"},
        {'c', 0, RuleCount, "4"},
        {'c', 0, RuleOne, "1"},
        {'c', 0, 99, "0"},
        // Texts: empty cells of header values take part.
        {'c', 1, RuleMeanOrFirst, "a"},
        {'c', 1, RuleMeanOrLast, ""},
        {'c', 1, RuleFirstFilled, "a"},
        {'c', 1, RuleLastFilled, "b"},
        {'c', 1, RuleMeanOrJoin, "a//b/"},
        {'c', 1, RuleCount, "4"},
        // Cover: empty species cells and 0s (absent species alike) are left out.
        {'d', 0, RuleLargest, "50"},
        {'d', 0, RuleSum, "100"},
        {'d', 0, RuleCoverUnion, "75"},
        {'d', 0, RuleMean, "50"},
        {'d', 0, RuleMeanPositive, "50"},
        {'d', 0, RuleCount, "2"},
        {'d', 0, RuleJoin, "50/50"},
        {'d', 0, RuleLastFilled, "50"},
    };
    for (const auto &c : cases) {
        // Header values follow the label rule and species values the value rule. Setting both to
        // the same rule lets one table of cases serve both positions.
        const MergeRequest r = request(MergeColumns, c.rule, c.rule, "/");
        EXPECT_EQ(buf.mergeValues(c.which, &r, c.row), QString::fromUtf8(c.expected))
            << c.which.toLatin1() << " row " << c.row << " rule " << c.rule;
    }
    // No value at all gives an empty text whatever the rule.
    buf.unmarkLines('c');
    // These rules are the telling ones, because with values present they give a number even where
    // the texts are of no use, such as "0" for 99.
    for (int rule : {int(RuleOne), int(RuleCount), int(RuleSum), 99}) {
        const MergeRequest r = request(MergeColumns, rule, rule);
        EXPECT_EQ(buf.mergeValues('c', &r, 0), "") << rule;
    }
    // An unknown position letter gives an empty text too.
    const MergeRequest r = request(MergeColumns);
    EXPECT_EQ(buf.mergeValues('x', &r, 0), "");
}

// With 'a' the last argument is a column, and the values come from the marked species rows. Codes
// are ranked by the cover they stand for, not as text: 3 beats 1 in column 0, and in column 1 the
// lone + wins against an empty cell.
TEST(LomBufMerge, CoverCodesOfACodedScale)
{
    LomBuf buf(&coverKind(CoverCodeKind::BrBl), nullptr);
    fillTable(buf, {"T|t||||"}, {"A|Poa||1|+|3|r", "A|Poa||3||3|zz"});
    buf.markLineRange('a', 0, 2);
    const MergeRequest largest = request(MergeArtRows, RuleFirst, RuleLargest);
    EXPECT_EQ(buf.mergeValues('a', &largest, 0), "3");
    EXPECT_EQ(buf.mergeValues('a', &largest, 1), "+");
    // 35.4 % twice combine to 58.3 %, in the class from 50 %.
    const MergeRequest cover = request(MergeArtRows, RuleFirst, RuleCoverUnion);
    EXPECT_EQ(buf.mergeValues('a', &cover, 2), "4");
    // An unknown code counts 0 %.
    EXPECT_EQ(buf.mergeValues('a', &largest, 3), "r");
}

// Labels are joined or taken from the end just for RuleJoin and RuleLast. The "mean or" rules keep
// the first label, even those whose fallback for values is to join or to take the last. No table
// is needed, as the result depends on the list and the request alone.
TEST(LomBufMerge, MergedLabels)
{
    LomBuf buf(nullptr, nullptr);
    const QStringList labels{"a", "b", "c"};
    const struct {
        int rule;
        const char *expected;
    } cases[] = {{RuleLast, "c"}, {RuleJoin, "a+b+c"}, {RuleFirst, "a"}, {RuleMeanOrJoin, "a"}, {RuleMeanOrLast, "a"}};
    for (const auto &c : cases) {
        const MergeRequest r = request(MergeKopfRows, c.rule, RuleFirst, "+");
        EXPECT_EQ(buf.joinMergedLabels(labels, &r), c.expected) << c.rule;
    }
}

TEST(LomBufMerge, MarkedHeaderRowsJoinWithEmptyCells)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||x|y", "T|Hang||p|", "T|Ort2||q|"}, {"A|Poa||1|2"});
    buf.markLine('k', 0);
    buf.markLine('k', 2);
    MergeRequest r = request(MergeKopfRows, RuleJoin, RuleJoin, ";");
    ASSERT_TRUE(buf.mergeMarkedRows(&r));
    // The merged row takes the place of the first marked one, and the unmarked row between them
    // stays. An empty cell takes part in joining, so "y" and "" become "y;" with the separator at
    // the end.
    EXPECT_EQ(kopfRows(buf), QStringList({"T|Ort;Ort2||x;q|y;", "T|Hang||p|"}));
    EXPECT_EQ(r.cell.row, 0);
    EXPECT_EQ(buf.markedLineCount('k'), 0);

    fillTable(buf, {"T|Ort||x|y", "T|Hang||p|"}, {"A|Poa||1|2"});
    buf.markLineRange('k', 0, 2);
    r = request(MergeKopfRows, RuleFirst, RuleFirstFilled);
    ASSERT_TRUE(buf.mergeMarkedRows(&r));
    EXPECT_EQ(kopfRows(buf), QStringList({"T|Ort||x|y"}));
    EXPECT_TRUE(rowsEven(buf));
}

// The key list holds one entry per species row and has to shrink along with the table, or later
// keys would belong to the wrong rows. Rows 1 to 3 become one row at 1, so k1 stays and k2 and k3
// go. RuleLast takes the label Abies, while the values 2, 3 and r give 3.
TEST(LomBufMerge, MarkedSpeciesRowsKeepTheKeyListAligned)
{
    LomBuf buf(&coverKind(CoverCodeKind::BrBl), nullptr);
    fillTable(buf, {"T|t|||"}, {"A|Poa||1|+", "A|Carex||2|", "A|Poa annua||3|", "A|Abies||r|1"});
    buf.markLine('a', 1);
    buf.markLine('a', 2);
    buf.markLine('a', 3);
    QStringList keys{"k0", "k1", "k2", "k3"};
    MergeRequest r = request(MergeArtRows, RuleLast, RuleLargest);
    ASSERT_TRUE(buf.mergeMarkedRows(&r, &keys));
    EXPECT_EQ(artRows(buf), QStringList({"A|Poa||1|+", "A|Abies||3|1"}));
    EXPECT_EQ(keys, QStringList({"k0", "k1"}));
    EXPECT_EQ(r.cell.row, 1);
}

TEST(LomBufMerge, MarkedColumnsByLabelAndValueRules)
{
    LomBuf buf(&coverKind(CoverCodeKind::BrBl), nullptr);
    fillTable(buf, {"F|pH||7|8|5", "T|Ort||A|B|C"}, {"A|Poa||1||3", "A|Carex||||"});
    buf.markLine('c', 0);
    buf.markLine('c', 2);
    // The label rule works on the header values: pH 7 and 5 give the mean 6, and Ort, having no
    // numbers, keeps its first text A. The value rule makes 3 out of the covers 1 and 3, and two
    // empty cells stay empty. Column 1 is not marked and moves through unchanged.
    MergeRequest r = request(MergeColumns, RuleMeanOrFirst, RuleLargest);
    ASSERT_TRUE(buf.mergeMarkedRows(&r));
    EXPECT_EQ(kopfRows(buf), QStringList({"F|pH||6|8", "T|Ort||A|B"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|Poa||3|", "A|Carex|||"}));
    EXPECT_EQ(r.cell.col, 0);
    EXPECT_EQ(buf.markedLineCount('c'), 0);

    // With the whole table marked the label column still stays.
    buf.markLineRange('c', 0, 2);
    buf.markTable(true);
    r = request(MergeColumns);
    ASSERT_TRUE(buf.mergeMarkedRows(&r));
    EXPECT_EQ(kopfRows(buf), QStringList({"F|pH||6", "T|Ort||A"}));
    EXPECT_EQ(artRows(buf).first(), "A|Poa||3");
}

// A merge needs at least two marked lines of its own kind. Below that, mergeMarkedRows() has to
// answer false and leave the table exactly as it was, with no marks as well as with one.
TEST(LomBufMerge, OneMarkedLineOrNoneMergesNothing)
{
    for (int kind : {MergeKopfRows, MergeArtRows, MergeColumns}) {
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, {"T|Ort||x|y"}, {"A|Poa||1|2", "A|Carex||3|"});
        const QStringList before = kopfRows(buf) + artRows(buf);
        MergeRequest r = request(kind, RuleJoin, RuleJoin, ";");
        EXPECT_FALSE(buf.mergeMarkedRows(&r)) << kind;
        buf.markLine(kind == MergeKopfRows ? 'k' : kind == MergeArtRows ? 'a'
                                                                        : 'c',
                     0);
        EXPECT_FALSE(buf.mergeMarkedRows(&r)) << kind;
        EXPECT_EQ(kopfRows(buf) + artRows(buf), before) << kind;
    }
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||x|y"}, {"A|Poa||1|2"});
    MergeRequest split = request(MergeSplitKopf);
    buf.markLine('k', 0);
    EXPECT_FALSE(buf.mergeMarkedRows(&split));
}

TEST(LomBufMerge, DuplicateSpeciesRowsInOrderOfFirstOccurrence)
{
    ScriptedSeam seam;
    LomBuf buf(&coverKind(CoverCodeKind::BrBl), nullptr);
    fillTable(buf, {"T|t|||||"},
              {"A|Poa||1|||", "A|Carex||+|2||", "A|Poa||3||r|", "A|Abies||||1|", "A|Carex|||1||1",
               "A|Poa||||+|"});
    buf.markLine('a', 3);   // earlier marks do not matter
    MergeRequest r = request(MergeArtRows);
    r.mode = MergeEqualKeys;
    ASSERT_TRUE(buf.mergeDuplicates(&r));
    // Poa stands in rows 0, 2 and 5 and Carex in rows 1 and 4. Each group collapses into its first
    // row, so the order of first occurrence is kept. For Poa the values 1 and 3 give 3, and r and
    // + give +.
    EXPECT_EQ(artRows(buf),
              QStringList({"A|Poa||3||+|", "A|Carex||+|2||1", "A|Abies||||1|"}));
    EXPECT_EQ(r.cell.row, 1);   // the last group merged was Carex
    EXPECT_EQ(buf.markedLineCount('a'), 0);
    EXPECT_TRUE(rowsEven(buf));

    // Nothing repeated: nothing merged.
    MergeRequest again = request(MergeArtRows);
    again.mode = MergeEqualKeys;
    EXPECT_FALSE(buf.mergeDuplicates(&again));
    EXPECT_EQ(artRows(buf).size(), 3);
}

TEST(LomBufMerge, DuplicateHeaderRowsWhoseMergedLabelRepeatsALaterOne)
{
    ScriptedSeam seam;
    LomBuf buf(nullptr, nullptr);
    // Joining the two "a" labels makes "a;a", which then meets the two rows already so
    // labelled: all three merge, as merging one group after the other would do.
    fillTable(buf, {"T|a||1|", "T|a;a||2|", "T|a||3|", "T|a;a|||4"}, {"A|Poa|||"});
    MergeRequest r = request(MergeKopfRows, RuleJoin, RuleJoin, ";");
    r.mode = MergeEqualKeys;
    ASSERT_TRUE(buf.mergeDuplicates(&r));
    // The order of the values shows the steps: rows 0 and 2 merge first to "1;3", then rows 1 and
    // 3 add "2" and an empty text, giving "1;3;2;". The second column likewise grows from ";" to
    // ";;;4".
    EXPECT_EQ(kopfRows(buf), QStringList({"T|a;a;a;a;a;a||1;3;2;|;;;4"}));
    EXPECT_EQ(r.cell.row, 0);
}

TEST(LomBufMerge, DuplicateSpeciesByAcceptedNames)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    loadSynonymList(db);
    LomBuf buf(&coverKind(CoverCodeKind::BrBl), &db);
    fillTable(buf, {"T|t|||"}, {"A|Carex oederi||1|", "A|Poa||2|", "A|Carex viridula|||3"});
    MergeRequest r = request(MergeArtRows);
    r.mode = MergeEqualKeys;
    EXPECT_FALSE(buf.mergeDuplicates(&r));   // by labels nothing repeats
    // The two Carex names share an accepted name in the loaded list, so they now form one group.
    // The merged row keeps the label of its first row under RuleFirst.
    r.mode = MergeAcceptedNames;
    ASSERT_TRUE(buf.mergeDuplicates(&r));
    EXPECT_EQ(artRows(buf), QStringList({"A|Carex oederi||1|3", "A|Poa||2|"}));
}

// Two columns count as duplicates when they agree in all marked header rows. Nr differs in each
// column but is not marked, so it does not keep them apart; its merged value follows RuleFirst.
TEST(LomBufMerge, DuplicateColumnsByTheMarkedHeaderRows)
{
    ScriptedSeam seam;
    LomBuf buf(&coverKind(CoverCodeKind::BrBl), nullptr);
    fillTable(buf, {"T|Ort||A|A|B|A|B", "T|Jahr||1|2|1|1|1", "I|Nr||1|2|3|4|5"},
              {"A|Poa||1||+|3|", "A|Carex|||2|||1"});
    MergeRequest r = request(MergeColumns, RuleFirst, RuleLargest);
    r.mode = MergeEqualKeys;
    EXPECT_FALSE(buf.mergeDuplicates(&r));   // no header row marked
    EXPECT_EQ(buf.columnCount(), 5);

    // Both rows must agree: (A,1) at 0 and 3, (B,1) at 2 and 4.
    buf.markLineRange('k', 0, 2);
    ASSERT_TRUE(buf.mergeDuplicates(&r));
    EXPECT_EQ(kopfRows(buf), QStringList({"T|Ort||A|A|B", "T|Jahr||1|2|1", "I|Nr||1|2|3"}));
    EXPECT_EQ(artRows(buf), QStringList({"A|Poa||3||+", "A|Carex|||2|1"}));
    // The last group merged is (B,1), which keeps its place at column 2 because the column removed
    // from the first group stood to its right.
    EXPECT_EQ(r.cell.col, 2);
    // The header marks are the user's choice of key and survive the merge, unlike the column
    // marks, of which none remain.
    EXPECT_EQ(buf.markedLineCount('k'), 2);   // the key rows stay marked
    EXPECT_EQ(buf.markedLineCount('c'), 0);
    EXPECT_TRUE(rowsEven(buf));
}

}   // namespace
