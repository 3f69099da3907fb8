// Find and replace steps: walking an area, the start-cell rule, replacing, replacing all and marking every match.
#include "commandfixture.h"

#include "findreplacerequest.h"

namespace {

// Runs the command layer's find and replace on a small table of three species rows by three
// columns. The fixture's step method fills a request, passes it to findReplace and returns it with
// the status, counts and result cell the layer wrote into it. Tests then compare the cells, marks,
// changed flag and undo list. The layer keeps state between steps, namely the find-started flag
// and the marks, so tests set these where the start-cell rule depends on them and call SetUp again
// to restore the data.
class FindReplaceTest : public CommandTest {
protected:
    // Species data: row 0 "xa|b|a", row 1 "|a|", row 2 "c||A"; labels Poa, Carex, poa.
    void SetUp() override
    {
        table({"T|Ort||||", "T|Hang||x||"},
              {"A|Poa||xa|b|a", "A|Carex|||a|", "A|poa||c||A"});
    }
    // The defaults search downwards for a part of the cell's text, ignoring case. The request is
    // returned by value, so each caller holds the results of its own step.
    FindReplaceRequest step(int code, const RlomCell &start, const QString &search,
                            int mode = 2, int direction = FindDown, const QString &replace = QString())
    {
        FindReplaceRequest r;
        r.code = code;
        r.startCell = start;
        r.searchText = search;
        r.replaceText = replace;
        r.matchMode = mode;
        r.direction = direction;
        r.replaceAll = code == FindReplaceAll;
        layer->findReplace(&r);
        return r;
    }
    // One string per species row with the cells joined by bars, so empty cells stay visible: row 1
    // reads "|a|". Header rows and labels are not covered.
    QStringList speciesData()
    {
        QStringList out;
        for (int r = 0; r < buf().rowCount(4); ++r)
            out << buf().rowCells(4, r).join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(FindReplaceTest, StepsFindTheNextMatchInReadingOrder)
{
    struct Case {
        RlomCell start;
        QString search;
        int mode;
        int direction;
        int status;
        // Without a match the step reports the cell it started from. In area 3 the column becomes
        // that of the labels, so a start at {3, 2, 0} comes back as {3, 2, 1}.
        RlomCell result;
    } cases[] = {
        // A matching start cell is passed over.
        {{4, 0, 0}, "a", 2, FindDown, FindFound, {4, 0, 2}},
        {{4, 0, 2}, "a", 2, FindDown, FindFound, {4, 1, 1}},
        {{4, 1, 1}, "a", 3, FindDown, FindNoMatch, {4, 1, 1}},   // "A" differs in case
        {{4, 1, 1}, "a", 2, FindDown, FindFound, {4, 2, 2}},
        {{4, 2, 2}, "a", 2, FindUp, FindFound, {4, 1, 1}},
        {{4, 0, 2}, "a", 0, FindUp, FindNoMatch, {4, 0, 2}},     // whole cell: "xa" is no match
        {{4, 0, 0}, "#0", 2, FindDown, FindFound, {4, 1, 0}},    // the first empty cell
        {{3, 0, 0}, "poa", 0, FindDown, FindFound, {3, 2, 1}},   // head pane: the labels
        {{3, 2, 0}, "poa", 1, FindUp, FindNoMatch, {3, 2, 1}},
    };
    for (const Case &c : cases) {
        // Makes each case a first step. No rows or columns are marked here, so the start cell is
        // still passed over: "xa" at (0,0) matches, yet the hit is (0,2).
        layer->setFindStarted(false);
        const FindReplaceRequest r = step(FindNextFind, c.start, c.search, c.mode, c.direction);
        const QString where = QStringLiteral("from %1:%2 %3").arg(c.start.row).arg(c.start.col).arg(c.search);
        EXPECT_EQ(r.status, c.status) << where.toStdString();
        EXPECT_EQ(r.resultCell, c.result) << where.toStdString();
        if (c.status == FindFound) {
            // The whole list of marked cells must be the one hit, so the mark of the previous case
            // has to be gone.
            EXPECT_EQ(markedCells(c.result.area),
                      QStringLiteral("%1:%2").arg(c.result.row).arg(c.result.col))
                << where.toStdString();
        }
    }
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(FindReplaceTest, FirstStepWithMarksMayStopAtTheStartCellOnly)
{
    buf().markLine('c', 2, true);   // the walk keeps to the marked column
    // The flag is still unset and a column is marked, so the start cell itself is tested and
    // found. The step sets the flag, and the same start then leads on to row 2.
    FindReplaceRequest r = step(FindNextFind, {4, 0, 2}, "a");
    EXPECT_EQ(r.resultCell, (RlomCell{4, 0, 2}));
    EXPECT_TRUE(layer->isFindStarted());
    r = step(FindNextFind, {4, 0, 2}, "a");
    EXPECT_EQ(r.resultCell, (RlomCell{4, 2, 2}));   // (1,1) lies outside the marked column
    r = step(FindNextFind, {4, 2, 2}, "a");
    EXPECT_EQ(r.status, FindNoMatch);
}

TEST_F(FindReplaceTest, StartCellIsMappedFromTheView)
{
    // The view now begins at table row 1, so start row 0 means row 1, while the result comes back
    // in table rows. Start row 50 lies past the end and gives no match instead of wrapping round.
    layer->setFirstShown('a', 1);
    const FindReplaceRequest r = step(FindNextFind, {4, 0, 0}, "a");   // table row 1
    EXPECT_EQ(r.resultCell, (RlomCell{4, 1, 1}));
    const FindReplaceRequest beyond = step(FindNextFind, {4, 50, 0}, "a");
    EXPECT_EQ(beyond.status, FindNoMatch);
}

TEST_F(FindReplaceTest, ReplaceInTextByMode)
{
    struct Case {
        QString text, search, replace;
        // Modes 0 and 1 compare the whole text, 2 and 3 a part of it; the odd ones respect case.
        // In part modes every occurrence is replaced, so "AbA" becomes "obo". The search text #0
        // matches an empty text only.
        int mode;
        QString expected;
    } cases[] = {
        {"xa", "a", "aa", 2, "xaa"},   // the inserted text is not searched again
        {"aXa", "x", "-", 2, "a-a"},
        {"aXa", "x", "-", 3, "aXa"},
        {"AbA", "a", "o", 2, "obo"},
        {"ABC", "abc", "d", 0, "d"},
        {"", "#0", "NA", 2, "NA"},
        {"x", "#0", "NA", 2, "x"},
        {"abc", "", "z", 2, "abc"},   // an empty search text replaces nothing
    };
    for (const Case &c : cases) {
        FindReplaceRequest r;
        r.searchText = c.search;
        r.replaceText = c.replace;
        r.matchMode = c.mode;
        EXPECT_EQ(layer->replaceInText(c.text, &r), c.expected) << c.text.toStdString();
    }
    // Working out a replacement writes no cell.
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(FindReplaceTest, ReplaceAndForwardReplacesThenStopsOnTheNextMatch)
{
    layer->setFindStarted(true);
    // The start cell is replaced if it matches, and the search goes on behind it: "xa" becomes
    // "xaa" and the step stops at (0,2) without changing that cell.
    FindReplaceRequest r = step(FindReplaceForward, {4, 0, 0}, "a", 2, FindDown, "aa");
    EXPECT_EQ(text(4, 0, 0), "xaa");
    // The replacement decides the status although a further match was found; the result cell tells
    // where that match is.
    EXPECT_EQ(r.status, FindReplacedOne);
    EXPECT_EQ(r.replacedCount, 1);
    EXPECT_EQ(r.resultCell, (RlomCell{4, 0, 2}));
    EXPECT_TRUE(layer->isChanged());

    // From a cell that does not match, the step only finds and says so.
    r = step(FindReplaceForward, {4, 0, 1}, "a", 2, FindDown, "aa");
    EXPECT_EQ(text(4, 0, 1), "b");
    EXPECT_EQ(r.status, FindFound);
    EXPECT_EQ(r.resultCell, (RlomCell{4, 0, 2}));

    // Replacing the last match leaves nothing further to find.
    r = step(FindReplaceForward, {4, 2, 2}, "a", 2, FindDown, "o");
    EXPECT_EQ(text(4, 2, 2), "o");
    // With no further match the status no longer tells of the replacement. Only replacedCount
    // shows that (2,2) was written.
    EXPECT_EQ(r.status, FindNoMatch);
    EXPECT_EQ(r.replacedCount, 1);
}

TEST_F(FindReplaceTest, ReplaceAllRunsFromTheStartCellToTheEndOfTheAreaInItsDirection)
{
    layer->setFindStarted(true);
    // The empty cells are (1,0), (1,2) and (2,1), hence three replacements. The result cell
    // remains the start cell.
    FindReplaceRequest r = step(FindReplaceAll, {4, 0, 0}, "#0", 2, FindDown, "NA");
    EXPECT_EQ(speciesData(), (QStringList{"xa|b|a", "NA|a|NA", "c|NA|A"}));
    EXPECT_EQ(r.status, FindReplacedAll);
    EXPECT_EQ(r.replacedCount, 3);
    EXPECT_EQ(r.resultCell, (RlomCell{4, 0, 0}));

    SetUp();
    // The start cell is included and the walk does not wrap: (1,1) and (2,2) are replaced, while
    // row 0 keeps its matches.
    r = step(FindReplaceAll, {4, 1, 1}, "a", 2, FindDown, "o");
    EXPECT_EQ(speciesData(), (QStringList{"xa|b|a", "|o|", "c||o"}));
    EXPECT_EQ(r.replacedCount, 2);

    SetUp();
    // Upwards from the same cell the matches are (1,1), (0,2) and (0,0), and the "A" in row 2
    // stays.
    r = step(FindReplaceAll, {4, 1, 1}, "a", 2, FindUp, "o");
    EXPECT_EQ(speciesData(), (QStringList{"xo|b|o", "|o|", "c||A"}));
    EXPECT_EQ(r.replacedCount, 3);

    SetUp();
    r = step(FindReplaceAll, {4, 0, 0}, "q", 2, FindDown, "o");
    // Replacing all without any match still ends as FindReplacedAll; the count of 0 is what tells
    // the difference.
    EXPECT_EQ(r.status, FindReplacedAll);
    EXPECT_EQ(r.replacedCount, 0);
}

// Replacing every match shows its progress by the area's rows. Cancel, at the first row or
// further on, takes back the cells replaced until then: the area, the changed flag and the undo
// list stay as they were. Not cancelled, every match is replaced in one undo step.
TEST_F(FindReplaceTest, CancelledReplaceAllTakesBackWhatItReplaced)
{
    const QStringList before{"xa|b|a", "|a|", "c||A"};
    // The number of rows after which the seam cancels; -1 lets the step finish. With 3, the
    // progress maximum, even a cancel at the very end must restore everything.
    for (int cancelAfter : {0, 2, 3, -1}) {
        SetUp();
        ScriptedSeam seam;
        seam.cancelProgressAfter = cancelAfter;
        // Clears the changed flag after the table was filled, so that isChanged below speaks of
        // this step alone.
        layer->markSaved();
        const FindReplaceRequest r = step(FindReplaceAll, {4, 0, 0}, "a", 2, FindDown, "o");
        const std::string where = "cancelled after " + std::to_string(cancelAfter) + " rows";
        ASSERT_EQ(seam.progress.size(), 1) << where;
        EXPECT_EQ(seam.progress.first().label, QStringLiteral("Ersetzen ...")) << where;
        EXPECT_EQ(seam.progress.first().maximum, 3) << where;
        EXPECT_EQ(r.status, FindReplacedAll) << where;
        RlomCell undone;
        if (cancelAfter >= 0) {
            EXPECT_EQ(speciesData(), before) << where;
            EXPECT_EQ(r.replacedCount, 0) << where;
            EXPECT_FALSE(layer->isChanged()) << where;
            // Undo finds nothing to take back: a cancelled step must not leave an entry, not even
            // an empty one.
            EXPECT_FALSE(layer->undo(undone)) << where;
        } else {
            EXPECT_EQ(speciesData(), (QStringList{"xo|b|o", "|o|", "c||o"})) << where;
            EXPECT_EQ(r.replacedCount, 4) << where;
            EXPECT_TRUE(layer->undo(undone)) << where;
            EXPECT_EQ(speciesData(), before) << where;
        }
    }
}

TEST_F(FindReplaceTest, ReplacementsWithMarksOnTheFirstStepReplaceEachCellOnce)
{
    // Marks make the first step test the start cell; the replaced cell must not be
    // found and replaced a second time.
    buf().markLine('a', 0, true);
    // The marked row limits the walk to (0,0) and (0,2). Were the start cell replaced twice, "xaa"
    // would become "xaaaa" and the count would be 3.
    const FindReplaceRequest r = step(FindReplaceAll, {4, 0, 0}, "a", 2, FindDown, "aa");
    EXPECT_EQ(speciesData(), (QStringList{"xaa|b|aa", "|a|", "c||A"}));
    EXPECT_EQ(r.replacedCount, 2);
}

TEST_F(FindReplaceTest, EmptySearchTextIsNeverReplaced)
{
    // The table has empty cells, which an empty search text would equal. Neither replacing step
    // may write to them or insert anything into the others; #0 is the way to search for them.
    for (int code : {FindReplaceForward, FindReplaceAll}) {
        const FindReplaceRequest r = step(code, {4, 0, 0}, "", 2, FindDown, "z");
        EXPECT_EQ(r.replacedCount, 0);
        EXPECT_EQ(speciesData(), (QStringList{"xa|b|a", "|a|", "c||A"}));
    }
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(FindReplaceTest, MarkingEveryMatch)
{
    struct Case {
        bool cells, rows, columns;
        // Hits count cells, the other two count distinct lines: (0,2), (1,1) and (2,2) are three
        // hits in three rows but only two columns. "xa" is no hit, as mode 0 compares the whole
        // cell.
        int hits, markedRows, markedColumns;
        QString cellMarks, rowMarks, columnMarks;
    } cases[] = {
        {true, false, false, 3, 0, 0, "0:2 1:1 2:2", "", ""},
        {false, true, false, 3, 3, 0, "", "0,1,2", ""},
        {false, false, true, 3, 0, 2, "", "", "1,2"},
        {false, true, true, 3, 3, 2, "", "0,1,2", "1,2"},
    };
    for (const Case &c : cases) {
        SetUp();
        layer->clearMarks();
        buf().markLine('k', 1, true);   // removed by the step
        FindReplaceRequest r;
        // Marking covers the whole area whatever the start: the hits in rows 0 and 1 lie before
        // this cell. The result cell stays here, so the cursor need not move.
        r.startCell = {4, 2, 0};
        r.searchText = "a";
        r.matchMode = 0;
        r.markAll = true;
        r.selectCells = c.cells;
        r.selectRows = c.rows;
        r.selectColumns = c.columns;
        layer->findReplace(&r);
        EXPECT_EQ(r.status, FindMarked);
        EXPECT_EQ(r.hitCount, c.hits);
        EXPECT_EQ(r.markedRows, c.markedRows);
        EXPECT_EQ(r.markedColumns, c.markedColumns);
        EXPECT_EQ(markedCells(4), c.cellMarks);
        EXPECT_EQ(marked(&buf().lineMarkSet('a')), c.rowMarks);
        EXPECT_EQ(marked(&buf().lineMarkSet('k')), "");
        EXPECT_EQ(marked(&buf().lineMarkSet('c')), c.columnMarks);
        EXPECT_EQ(r.resultCell, (RlomCell{4, 2, 0}));
        EXPECT_FALSE(layer->isChanged());
    }

    FindReplaceRequest none;
    none.startCell = {4, 0, 0};
    none.searchText = "zz";
    none.markAll = none.selectCells = true;
    layer->findReplace(&none);
    EXPECT_EQ(none.status, FindNoMatch);
    EXPECT_EQ(none.hitCount, 0);
}

TEST_F(FindReplaceTest, FlaggingRowsAndColumnsWritesTheMarksIntoTheTable)
{
    FindReplaceRequest r;
    r.startCell = {4, 0, 0};
    r.searchText = "a";
    r.matchMode = 2;
    // In mode 2 the "xa" at (0,0) counts as well, so all three columns and all three rows have a
    // match.
    r.markAll = r.flagColumns = r.flagRows = true;
    layer->findReplace(&r);
    EXPECT_TRUE(r.columnFlagsAdded);
    EXPECT_TRUE(layer->isChanged());
    // The column flags are appended as a new header row of type B. The count is asserted first
    // because the next line reads that row by index.
    ASSERT_EQ(buf().kopfRowCount(), 3);
    EXPECT_EQ(kopfRows(buf()).at(2), "B|Spalte markiert||true|true|true");
    EXPECT_EQ(r.markedColumns, 3);
    EXPECT_EQ(r.markedRows, 3);
    EXPECT_TRUE(buf().getCellMarks(4)->isEmpty());
    // The labelling field of each species row holds its mark.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(buf().rowCells(3, row).at(2).contains("true")) << row;

    // The same row labels written again over the saved table are no change, and no undo step.
    layer->markSaved();
    const QStringList labelled = kopfRows(buf()) + artRows(buf());
    const qsizetype steps = layer->undoEntries().size();
    FindReplaceRequest again = r;
    again.startCell = {4, 0, 0};
    // Leaves only the row labels to be written, and these already hold the same text.
    again.flagColumns = false;
    layer->findReplace(&again);
    EXPECT_EQ(kopfRows(buf()) + artRows(buf()), labelled);
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(layer->undoEntries().size(), steps);
}

TEST_F(FindReplaceTest, StepCellWalksInsideItsAreaOnly)
{
    RlomCell cell{4, 0, 2};
    // The call also moves the cell passed in: from the end of row 0 it goes to (1,0), and the next
    // call steps back from there to (0,2).
    EXPECT_EQ(layer->stepCell(&cell, FindDown), (RlomCell{4, 1, 0}));
    EXPECT_EQ(layer->stepCell(&cell, FindUp), (RlomCell{4, 0, 2}));
    cell = {4, 0, 0};
    // Row -1 says that the step left the area, here before its first cell and below after the last
    // label. The walk does not continue in a neighbouring area.
    EXPECT_EQ(layer->stepCell(&cell, FindUp).row, -1);
    cell = {3, 2, 1};
    EXPECT_EQ(layer->stepCell(&cell, FindDown).row, -1);
}

}   // namespace

TEST_F(FindReplaceTest, OneUndoTakesBackEveryCellAStepReplaced)
{
    const QStringList before = speciesData();
    // The edit is opened before the text is written. It gives the undo list an older entry, which
    // undoing the replacement must leave alone.
    layer->beginEdit({4, 2, 0});   // a typed edit before: its own undo step
    QString typedText = QStringLiteral("cc");
    layer->writeTypedText({4, 2, 0}, typedText, 0);
    const QStringList typed = speciesData();
    step(FindReplaceAll, {4, 0, 0}, "a", 2, FindDown, "o");
    const QStringList replaced = speciesData();
    ASSERT_EQ(replaced, QStringList({"xo|b|o", "|o|", "cc||o"}));

    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(speciesData(), typed);
    // Undo reports the cell the step began with, not the last one it changed.
    EXPECT_EQ(cell, (RlomCell{4, 0, 0}));   // the first cell replaced
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_EQ(speciesData(), replaced);
    ASSERT_TRUE(layer->undo(cell));
    // The second undo in a row reaches the typed edit and turns "cc" back into "c".
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(speciesData(), before);

    // Replace and go on: one cell, one step.
    step(FindReplaceForward, {4, 1, 1}, "a", 2, FindDown, "e");
    EXPECT_EQ(text(4, 1, 1), QStringLiteral("e"));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(text(4, 1, 1), QStringLiteral("a"));
    // The step wrote one cell, so a single undo empties the list; the match it went on to find
    // added no entry.
    EXPECT_TRUE(layer->undoEntries().isEmpty());
}
