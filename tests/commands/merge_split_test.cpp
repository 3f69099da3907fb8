// Merge and split commands: lines removed by merging, marks and flags afterwards, and the header rows a split adds.
#include "commandfixture.h"

namespace {

// Merges and splits lines of small tables written as text rows: type, label, a third field and
// then the values, parted by bars. A test builds a table, marks lines, fills a MergeRequest and
// passes its address to the layer, then reads the rows back from the buffer. Marks have to stand
// before the call, because a merge by marks takes its lines from them and a merge of equal columns
// takes its key row from them.
class MergeSplitTest : public CommandTest {
protected:
    MergeRequest request(int kind, int mode)
    {
        MergeRequest r;
        r.kind = kind;
        r.mode = mode;
        // Area 4 is the species part. A split works on header rows all the same, whatever part the
        // request starts in.
        r.cell = {4, 0, 0};
        return r;
    }
    // The header rows appended after the first `from` rows.
    QStringList added(int from) { return kopfRows(buf()).mid(from); }
};

TEST_F(MergeSplitTest, MergingAnswersTheLinesRemoved)
{
    table({"T|Ort||a|b|c"}, {"A|Poa||1|||", "A|Carex|||2|", "A|Poa|||3|", "A|Festuca||||4"});
    // Row 2 stays unmarked although it is called Poa like row 0: in a merge by marks, equal labels
    // do not count. Three marked rows become one, so 2 are removed and 4 - 2 = 2 remain.
    for (int row : {0, 1, 3})
        buf().markLine('a', row, true);
    // A column mark has no part in a merge of rows, yet it is gone afterwards as well.
    buf().markLine('c', 0, true);
    MergeRequest merge = request(MergeArtRows, MergeMarked);
    EXPECT_EQ(layer->mergeLines(&merge), 2);
    EXPECT_EQ(buf().artRowCount(), 2);
    EXPECT_EQ(merge.cell.row, 0);
    EXPECT_FALSE(layer->hasMarks(0));   // every mark is gone
    EXPECT_TRUE(layer->isChanged());
}

// One marked line has nothing to be merged with: the table, its marks, its saved state and
// the steps Undo can take back stay as they were.
TEST_F(MergeSplitTest, OneMarkedLineMergesNothing)
{
    const struct {
        int kind;
        char line;
    } cases[] = {{MergeKopfRows, 'k'}, {MergeArtRows, 'a'}, {MergeColumns, 'c'}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        table({"T|Ort||a|b|c", "T|Hang||1|2|3"}, {"A|Poa||1|||", "A|Carex|||2|"});
        QString typed = QStringLiteral("5");
        // The typed cell leaves one undo step and saving then resets the changed flag. A refused
        // merge that recorded a step would show as 2 entries, and one that touched the flag as a
        // changed table.
        layer->writeTypedText(RlomCell{4, 0, 2}, typed, 0);
        layer->markSaved();
        const QStringList before = kopfRows(buf()) + artRows(buf());
        buf().markLine(c.line, 1, true);
        MergeRequest single = request(c.kind, MergeMarked);
        EXPECT_EQ(layer->mergeLines(&single), -1);
        EXPECT_EQ(kopfRows(buf()) + artRows(buf()), before);
        EXPECT_TRUE(layer->hasMarks(0));
        EXPECT_FALSE(layer->isChanged());
        EXPECT_EQ(layer->undoEntries().size(), 1);
    }
}

TEST_F(MergeSplitTest, EqualLabelsMergeWithoutMarks)
{
    table({"T|Ort||a|b"}, {"A|Poa||1|", "A|Carex||2|", "A|Poa|||3"});
    MergeRequest merge = request(MergeArtRows, MergeEqualKeys);
    // The equal rows need not be neighbours: row 2 goes into row 0 across Carex, and the merged
    // row keeps the first place.
    EXPECT_EQ(layer->mergeLines(&merge), 1);
    EXPECT_EQ(buf().getRowLabels('a'), (QStringList{"Poa", "Carex"}));
}

// A species entry that is no cover code reads 0 percent when the merge takes the largest
// cover, so the merged cell loses it: the command counts such entries and says so. Header
// values merged by a rule of their own are no covers and count nothing.
TEST_F(MergeSplitTest, MergingTellsOfTheInvalidCoversItReadAsNone)
{
    const QString warning = QStringLiteral("%1 mal eine ungültige Deckung angetroffen.\n"
                                           "Ist der Deckungscode richtig eingestellt?");
    // In the first case x against 3 gives 3, 2 against an empty cell stays 2, and zz against an
    // empty cell leaves it empty: two invalid entries, told in one warning with the number 2.
    const struct {
        const char *what;
        QStringList kopf, art;
        int kind;
        QStringList shown, artAfter;
    } cases[] = {
        {"species rows", {"T|Ort||a|b|c"}, {"A|Poa||x|2|", "A|Poa||3||zz"}, MergeArtRows, {warning.arg(2)}, {"A|Poa||3|2|"}},
        {"columns", {"T|Ort||a|a|b"}, {"A|Poa||x||1", "A|Carex||2|zz|"}, MergeColumns, {warning.arg(2)}, {"A|Poa|||1", "A|Carex||2|"}},
        {"valid covers", {"T|Ort||a|b"}, {"A|Poa||1|+", "A|Poa||3|r"}, MergeArtRows, {}, {"A|Poa||3|+"}},
        {"header rows", {"T|Ort||x|y", "T|Ort||z|w"}, {"A|Poa||1|2"}, MergeKopfRows, {}, {"A|Poa||1|2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        table(c.kopf, c.art);
        // Columns are compared by their values in the marked header row: a, a and b make the first
        // two equal.
        if (c.kind == MergeColumns)
            buf().markLine('k', 0, true);
        ScriptedSeam seam;
        MergeRequest merge = request(c.kind, MergeEqualKeys);
        merge.valueRule = RuleLargest;
        EXPECT_EQ(layer->mergeLines(&merge), 1);
        EXPECT_EQ(seam.shownTexts(), c.shown);
        EXPECT_EQ(artRows(buf()), c.artAfter);
    }
}

TEST_F(MergeSplitTest, NothingToMergeLeavesTheTableAlone)
{
    table({"T|Ort||a|b"}, {"A|Poa||1|", "A|Carex||2|"});
    const QStringList before = artRows(buf());
    struct Case {
        int kind, mode;
        bool markFirst;
    } cases[] = {
        {MergeArtRows, MergeMarked, false},      // nothing marked
        {MergeArtRows, MergeEqualKeys, false},   // no equal labels
        {MergeArtRows, MergeNothing, true},      // no merge mode
        {0, MergeEqualKeys, true},               // no merge kind
        {MergeSplitKopf, MergeMarked, true},
    };
    // Neither the table nor the marks are reset between the cases. The two without a mark
    // therefore come first, and a row lost in one case would show in those after it.
    for (const Case &c : cases) {
        if (c.markFirst)
            buf().markLine('a', 0, true);
        MergeRequest merge = request(c.kind, c.mode);
        EXPECT_EQ(layer->mergeLines(&merge), -1) << c.kind << "/" << c.mode;
        EXPECT_EQ(artRows(buf()), before);
        EXPECT_EQ(buf().columnCount(), 2);
        EXPECT_FALSE(layer->isChanged());
    }
}

TEST_F(MergeSplitTest, SplitModesAddHeaderRowsAtTheEnd)
{
    // 28 cuts at the separator and keeps empty parts, so a,,b needs three rows. 29 lines
    // characters up from the left, 30 from the right: 12 beside 345 leaves its gap in the last or
    // in the first row. 31 puts what precedes the first digit into the letter row and the rest
    // into the digit row; in 32, ab12 stays whole in the digit row. 33 and 34 make one row for
    // each different value.
    struct Case {
        int mode;
        QStringList values;
        QString separator;
        QStringList rows;
    } cases[] = {
        {28, {"a,b", "c"}, ",", {"T|Ort_1||a|c", "T|Ort_2||b|"}},
        {28, {"a,,b", ""}, ",", {"T|Ort_1||a|", "T|Ort_2|||", "T|Ort_3||b|"}},
        {28, {"a,b", "c"}, "", {}},
        {29, {"12", "345"}, "", {"T|Ort_1||1|3", "T|Ort_2||2|4", "T|Ort_3|||5"}},
        {30, {"12", "345"}, "", {"T|Ort_1|||3", "T|Ort_2||1|4", "T|Ort_3||2|5"}},
        {31, {"ab12", "12ab", "abc"}, "", {"T|Ort_letter||ab||abc", "I|Ort_digit||12|12ab|"}},
        {32, {"12ab", "ab12", "123"}, "", {"I|Ort_digit||12|ab12|123", "T|Ort_letter||ab||"}},
        {33, {"x", "y", "x"}, "", {"I|x||1|0|1", "I|y||0|1|0"}},
        {34, {"x", "y", "x"}, "", {"B|x||true|false|true", "B|y||false|true|false"}},
        {1, {"x", "y"}, "", {}},
    };
    for (const Case &c : cases) {
        table({"T|Ort||" + c.values.join('|'), "T|Hang||" + QString("|").repeated(int(c.values.size()) - 1)},
              {"A|Poa||" + QString("|").repeated(int(c.values.size()) - 1)});
        layer->clearMarks();
        buf().markLine('k', 0, true);   // the key rows of 33 and 34
        MergeRequest split = request(MergeSplitKopf, c.mode);
        // One character for each header row, 1 for a chosen one: Ort is split, Hang is not.
        split.lineChoice = "10";
        split.separator = c.separator;
        // The answer is 0 even where no row is added, as with the empty separator or mode 1.
        EXPECT_EQ(layer->splitKopfRows(&split), 0) << c.mode;
        EXPECT_EQ(added(2), c.rows) << c.mode << " " << c.values.join(',').toStdString();
        EXPECT_EQ(kopfRows(buf()).at(0), "T|Ort||" + c.values.join('|'));   // the row itself stays
        EXPECT_TRUE(rowsEven(buf()));
        EXPECT_EQ(marked(&buf().lineMarkSet('k')), "0");   // a split keeps the marks
    }
}

TEST_F(MergeSplitTest, SplitReadsTheChosenHeaderRowsWhereverItStarts)
{
    table({"T|Ort||a-b|c", "T|Hang||d|e-f"}, {"A|Poa||1-2|3"});
    MergeRequest split = request(MergeSplitKopf, 28);
    split.cell = {4, 0, 0};   // started in the species part
    // This picks Hang: a-b in the row above and 1-2 in the species part hold the separator too,
    // but stay whole.
    split.lineChoice = "01";
    split.separator = "-";
    EXPECT_EQ(layer->splitKopfRows(&split), 0);
    EXPECT_EQ(added(2), (QStringList{"T|Hang_1||d|e", "T|Hang_2|||f"}));
    EXPECT_EQ(buf().artRowCount(), 1);
    EXPECT_EQ(split.cell, (RlomCell{4, 0, 0}));
}

TEST_F(MergeSplitTest, SplitModesNotOfferedAreNotImplemented)
{
    table({"T|Ort||a,b"}, {"A|Poa||"});
    for (int mode : {26, 27, 35}) {
        ScriptedSeam seam;
        // The value, the choice and the separator would do for mode 28, so the refusal comes from
        // the mode alone.
        MergeRequest split = request(MergeSplitKopf, mode);
        split.lineChoice = "1";
        split.separator = ",";
        EXPECT_EQ(layer->splitKopfRows(&split), -1);
        EXPECT_EQ(seam.shown.size(), 1);   // the notice (lomed_notices_test.cpp)
        EXPECT_EQ(buf().kopfRowCount(), 1);
    }
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(MergeSplitTest, LabelsOfBothParts)
{
    // The labels come in row order, whatever the type letter in front of them.
    table({"T|Ort||", "D|Datum||"}, {"A|Poa||", "K|Notiz||"});
    EXPECT_EQ(layer->getKopfLabels(), (QStringList{"Ort", "Datum"}));
    EXPECT_EQ(layer->getArtenLabels(), (QStringList{"Poa", "Notiz"}));
}

}   // namespace
