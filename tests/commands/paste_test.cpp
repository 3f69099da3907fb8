// Copying to the clipboard and pasting or inserting rows, columns and cells, transposed or not.
#include "commandfixture.h"
#include "editrequests.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <new>

#include "clipboarddata.h"
#include "failingallocation.h"
#include "lombuf.h"
#include "lomsel.h"
#include "pasterange.h"

namespace {

// Pastes and inserts into small tables and compares the resulting rows as text. A test copies
// through the layer or passes text straight to pasteText, and the request says what is pasted and
// in which way: 8, 10 and 12 put in rows, columns and cells from text, while 9, 11 and 13 open
// blank ones at the marks or the cursor. The layer keeps a note of the kind it last copied beside
// the clipboard itself. Marks steer copying as well as inserting, so tests clear them between two
// steps that must not share them.
EditRequest pasteRequest(int what, int mode, const RlomCell &cell, bool transpose = false)
{
    return editRequest(1, what, mode, cell, transpose);
}

}   // namespace

TEST_F(CommandTest, CopyingTheCursorCellAndPastingItAsACell)
{
    table({"T|k0||a|b"}, {"A|s0||1|2", "A|s1||3|4"});
    QClipboard *clipboard = QGuiApplication::clipboard();
    // With nothing marked the copy takes the cell under the cursor, and the layer notes kind 14
    // for it.
    layer->copyToClipboard(RlomCell{4, 0, 1}, clipboard);
    EXPECT_EQ(clipboard->text(), "2");
    EXPECT_EQ(layer->clipboardKind(), 14);
    EXPECT_TRUE(layer->wroteClipboard());

    EditRequest request = pasteRequest(12, 25, RlomCell{4, 1, 0});
    layer->paste(&request, clipboard);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1|2", "A|s1||2|4"}));
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(layer->clipboardKind(), 14);
}

TEST_F(CommandTest, CopiedRowsArePastedAsNewRowsWithTheirHeads)
{
    emptyTable(1, 8, 2);
    put(4, 1, 0, "x");
    put(4, 2, 1, "y");
    buf().markLine('a', 1, true);
    buf().markLine('a', 2, true);
    layer->copyToClipboard(RlomCell{4, 1, 0});
    EXPECT_EQ(layer->clipboardKind(), 9);
    // The marks chose the rows to copy. They are cleared so that the paste goes by the cursor.
    layer->clearMarks();

    // Mode 28 puts the rows in front of the cursor row: s1 and s2 land between s4 and s5, and 8
    // rows become 10.
    EditRequest request = pasteRequest(8, 28, RlomCell{4, 5, 0});
    layer->paste(&request);
    ASSERT_EQ(buf().artRowCount(), 10);
    EXPECT_EQ(artRows(buf()).mid(4, 4), (QStringList{"A|s4|||", "A|s1||x|", "A|s2|||y", "A|s5|||"}));
    EXPECT_TRUE(rowsEven(buf()));
}

TEST_F(CommandTest, PastedTypeLettersFitThePart)
{
    // A letter that does not fit the part becomes its default: K and A turn into T in the header
    // part, T turns into A in the species part. An empty letter becomes a blank in the header part
    // but A in the species part, and Axe is kept whole.
    struct Case {
        int area;
        QString first;
        QString type;
    } cases[] = {
        {2, "K", "T"},
        {2, "A", "T"},
        {2, "I", "I"},
        {2, "", " "},
        {4, "T", "A"},
        {4, "K", "K"},
        {4, "", "A"},
        {4, "Axe", "Axe"},
    };
    for (const Case &c : cases) {
        emptyTable(2, 2, 2);
        EditRequest request = pasteRequest(8, 24, RlomCell{c.area, 1, 0});
        layer->pasteText(&request, c.first + "\tname\tres\tv0\tv1");
        const QStringList rows = isKopfArea(c.area) ? kopfRows(buf()) : artRows(buf());
        EXPECT_EQ(rows.at(1), c.type + "|name|res|v0|v1") << c.first.toStdString();
    }
}

TEST_F(CommandTest, PastingColumnsOnALabelMakesTheFirstColumnTheLabels)
{
    table({"T|k0||a"}, {"A|s0||1", "A|s1||2"});
    EditRequest request = pasteRequest(10, 28, RlomCell{3, 0, 0});
    // A pasted column runs through both parts: the first line goes to the one header row, the next
    // two to the species rows. On a label, L0 to L2 become the labels and the old labels move into
    // the data, so one data column becomes three.
    layer->pasteText(&request, "L0\tp\nL1\tq\nL2\tr");
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|L0||p|k0|a"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|L1||q|s0|1", "A|L2||r|s1|2"}));

    // In place from a data column, growing the table where the lines reach past it.
    table({"T|k0||a"}, {"A|s0||1"});
    request = pasteRequest(10, 24, RlomCell{4, 0, 0});
    layer->pasteText(&request, "h\tH\nx\tX\ny\tY");
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k0||h|H"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||x|X", "A|||y|Y"}));
}

TEST_F(CommandTest, ClipboardLineEndsDoNotOverwriteCells)
{
    // A last line end taken for one more empty line would empty the cell at row 2, column 1. A
    // carriage return left in the text would stick to q and s.
    for (const QString &clip : {QStringLiteral("p\tq\nr\ts\n"), QStringLiteral("p\tq\r\nr\ts\r\n")}) {
        emptyTable(1, 4, 3);
        put(4, 2, 1, "keep");
        EditRequest request = pasteRequest(12, 25, RlomCell{4, 0, 1});
        layer->pasteText(&request, clip);
        EXPECT_EQ(artRows(buf()).mid(0, 3), (QStringList{"A|s0|||p|q", "A|s1|||r|s", "A|s2|||keep|"}));
    }
}

TEST_F(CommandTest, RaggedTextLosesNoCell)
{
    // The longest line sets the width, so the table grows to 3 columns, and the third line adds a
    // row without a label.
    emptyTable(1, 2, 2);
    EditRequest request = pasteRequest(12, 25, RlomCell{4, 0, 0});
    layer->pasteText(&request, "a\nb\tc\td\n\te");
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||a||", "A|s1||b|c|d", "A||||e|"}));
    EXPECT_TRUE(rowsEven(buf()));

    // Transposed, the short first line no longer limits the fields taken.
    emptyTable(1, 3, 3);
    request = pasteRequest(12, 25, RlomCell{4, 0, 0}, true);
    layer->pasteText(&request, "a\nb\tc\td");
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||a|b|", "A|s1|||c|", "A|s2|||d|"}));
}

TEST_F(CommandTest, TransposedRowsBecomeNewColumns)
{
    table({"T|k0||h0|h1"}, {"A|s0||1|2", "A|s1||3|4", "A|s2||5|6", "A|s3||7|8"});
    // Two lines of four fields become four rows of two columns, put in before column 1. Turned
    // round, the type letters and names have no head to go to and land as plain values, which is
    // why the request comes back with 12 for cells instead of 8 for rows.
    EditRequest request = pasteRequest(8, 37, RlomCell{4, 0, 1}, true);
    layer->pasteText(&request, "A\tn1\tr1\tx1\nA\tn2\tr2\tx2");
    EXPECT_EQ(request.what, 12);
    EXPECT_EQ(artRows(buf()),
              (QStringList{"A|s0||1|A|A|2", "A|s1||3|n1|n2|4", "A|s2||5|r1|r2|6", "A|s3||7|x1|x2|8"}));
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k0||h0|||h1"}));
}

TEST_F(CommandTest, InsertingRowsBesideEachMarkedRow)
{
    emptyTable(3, 3, 1);
    buf().markLine('k', 0, true);
    buf().markLine('k', 2, true);
    buf().markLine('a', 1, true);
    // The request starts in the header part, but a marked species row gets its blank row too. Mode
    // 30 puts the blank in front, 31 behind. Marks count in the table as it was: k2 still gets its
    // own blank after the one above k0 has moved it down.
    EditRequest request = pasteRequest(9, 30, RlomCell{2, 0, 0});
    layer->paste(&request);
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|||", "T|k0||", "T|k1||", "T|||", "T|k2||"}));
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||", "A|||", "A|s1||", "A|s2||"}));
    EXPECT_TRUE(layer->isChanged());

    emptyTable(1, 2, 1);
    layer->clearMarks();
    buf().markLine('a', 0, true);
    request = pasteRequest(9, 31, RlomCell{4, 0, 0});
    layer->paste(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||", "A|||", "A|s1||"}));
}

TEST_F(CommandTest, InsertingColumnsBesideEachMarkedColumn)
{
    for (const bool after : {false, true}) {
        table({"T|k||0|1|2|3"}, {"A|s||a|b|c|d"});
        layer->clearMarks();
        buf().markLine('c', 1, true);
        buf().markLine('c', 3, true);
        // The cursor stands in column 0, but with columns 1 and 3 marked it does not count.
        EditRequest request = pasteRequest(11, after ? 31 : 30, RlomCell{4, 0, 0});
        layer->paste(&request);
        EXPECT_EQ(kopfRows(buf()), after ? QStringList{"T|k||0|1||2|3|"} : QStringList{"T|k||0||1|2||3"});
        EXPECT_TRUE(rowsEven(buf()));
    }
    // Without marks: the cursor column.
    table({"T|k||0|1"}, {"A|s||a|b"});
    layer->clearMarks();
    EditRequest request = pasteRequest(11, 28, RlomCell{4, 0, 1});
    layer->paste(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s||a||b"}));
}

TEST_F(CommandTest, InsertingCellsAtTheMarkedBlock)
{
    const QStringList art{"A|s0||1|2|3", "A|s1||4|5|6", "A|s2||7|8|9"};
    // The marked block is row 1, columns 1 and 2. 34 pushes these two columns down, so 8 and 9
    // need a new row; 35 pushes row 1 right by two; 36 opens a whole row and 37 two whole columns.
    struct Case {
        int mode;
        QStringList art;
    } cases[] = {
        {34, {"A|s0||1|2|3", "A|s1||4||", "A|s2||7|5|6", "A||||8|9"}},
        {35, {"A|s0||1|2|3||", "A|s1||4|||5|6", "A|s2||7|8|9||"}},
        {36, {"A|s0||1|2|3", "A|||||", "A|s1||4|5|6", "A|s2||7|8|9"}},
        {37, {"A|s0||1|||2|3", "A|s1||4|||5|6", "A|s2||7|||8|9"}},
    };
    for (const Case &c : cases) {
        table({"T|k||a|b|c"}, art);
        layer->clearMarks();
        buf().addCellMark(RlomCell{4, 1, 1});
        buf().addCellMark(RlomCell{4, 1, 2});
        EditRequest request = pasteRequest(13, c.mode, RlomCell{4, 1, 1});
        layer->paste(&request);
        EXPECT_EQ(artRows(buf()), c.art) << c.mode;
    }
    // A marked label shifts the labels down with the data.
    table({"T|k||a"}, {"A|s0||1", "A|s1||2"});
    layer->clearMarks();
    // Column 1 of area 3 is the label. Without this mark the labels would stay in place, as s1 and
    // s2 do in mode 34 above.
    buf().addCellMark(RlomCell{3, 0, 1});
    buf().addCellMark(RlomCell{4, 0, 0});
    EditRequest request = pasteRequest(13, 34, RlomCell{4, 0, 0});
    layer->paste(&request);
    EXPECT_EQ(artRows(buf()), (QStringList{"A|||", "A|s0||1", "A|s1||2"}));
}

TEST_F(CommandTest, PasteRangesFromTheMarks)
{
    emptyTable(3, 10, 8);
    // Marked lines give a span: rows 3 and 7 make 7 - 3 + 1 = 5 rows. Marked cells count their
    // rows instead: rows 2 and 6 make 2, while columns 3 to 5 make 3. A cursor left of the block
    // widens it, so column 1 with a mark in 3 gives 3 columns; one to its right does not. Column
    // -1 stands for the label, so -1 to 2 are 4 columns.
    struct Case {
        const char *name;
        std::function<void()> mark;
        std::function<PasteRange(const LomBuf &, const RlomCell &)> get;
        RlomCell cursor;
        PasteRange range;
    } cases[] = {
        {"rows unmarked", [] {}, getPasteRows, {4, 6, 2}, {6, 2, 1, 0}},
        // clang-format off
        {"rows", [this] { buf().markLine('a', 3); buf().markLine('a', 7); }, getPasteRows,
         {4, 0, 2}, {3, 2, 5, 0}},
        {"rows of the other part", [this] { buf().markLine('a', 3); }, getPasteRows, {2, 1, 2},
         {1, 2, 1, 0}},
        {"columns", [this] { buf().markLine('c', 2); buf().markLine('c', 4); }, getPasteColumns,
         {4, 1, 6}, {1, 2, 0, 3}},
        // clang-format on
        {"columns from a head pane", [] {}, getPasteColumns, {3, 1, 1}, {1, -1, 0, 1}},
        {"cells unmarked", [] {}, getPasteCells, {4, 5, 5}, {5, 5, 1, 1}},
        // clang-format off
        {"cells", [this] { buf().addCellMark({4, 2, 3}); buf().addCellMark({4, 6, 5}); }, getPasteCells,
         {4, 4, 4}, {2, 3, 2, 3}},
        {"cells left of the block", [this] { buf().addCellMark({4, 2, 3}); }, getPasteCells,
         {4, 4, 1}, {2, 1, 1, 3}},
        {"cells with a label", [this] { buf().addCellMark({3, 2, 1}); buf().addCellMark({4, 2, 2}); },
         getPasteCells, {4, 2, 4}, {2, -1, 1, 4}},
        // clang-format on
        {"only a label", [this] { buf().addCellMark({3, 2, 1}); }, getPasteCells, {3, 2, 1}, {2, -1, 1, 1}},
    };
    for (const Case &c : cases) {
        // Marks left by the case before would join the next range.
        layer->clearMarks();
        c.mark();
        const PasteRange r = c.get(buf(), c.cursor);
        EXPECT_EQ(QList<int>({r.row, r.col, r.rowCount, r.colCount}),
                  QList<int>({c.range.row, c.range.col, c.range.rowCount, c.range.colCount}))
            << c.name;
    }
}

// Nothing written is no change: the save question does not ask after it.
TEST_F(CommandTest, APasteByTheClipboardKindNothingCopiedWritesNothing)
{
    table({"T|k||a"}, {"A|s||1"});
    // This text does not come from a copy by the layer, so no kind is noted that request 7 could
    // go by.
    QGuiApplication::clipboard()->setText("x\ty");
    EditRequest request = pasteRequest(7, 24, RlomCell{4, 0, 0});
    layer->paste(&request);
    EXPECT_EQ(artRows(buf()), QStringList{"A|s||1"});
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(CommandTest, PastedRowsGrowThePartAndTheColumns)
{
    table({"T|k||a"}, {"A|s0||1", "A|s1||2"});
    // Row 1 is overwritten and the second line makes a new row. The value q needs a second column,
    // which the header row gets empty.
    EditRequest request = pasteRequest(8, 24, RlomCell{4, 1, 0});
    layer->pasteText(&request, "A\tn1\t\tp\tq\nK\tn2\t\tr");
    EXPECT_EQ(artRows(buf()), (QStringList{"A|s0||1|", "A|n1||p|q", "K|n2||r|"}));
    EXPECT_EQ(kopfRows(buf()), (QStringList{"T|k||a|"}));
}

// The copy hands the clipboard the UTF-8 bytes it made: a program that pastes gets them whole
// with no memory at all, and asking for the text as a string, with none, answers nothing rather
// than throwing into the event loop it is asked from. The layer's own paste reads the text
// through clipboardText, which throws instead, for the command's boundary to tell. A copy that
// memory stops (budgets doubling from nothing) leaves the clipboard and the layer's note of
// what it holds as they were.
TEST_F(CommandTest, TheCopyIsHandedToTheClipboardFinished)
{
    table({"T|k0||a|b"}, {"A|Süße Gräser||1|2", "A|s1||3|4"});
    QClipboard *clipboard = QGuiApplication::clipboard();
    layer->copyToClipboard(RlomCell{4, 0, 1}, clipboard);
    // The single cell gives kind 14 and the text 2. The marked rows below would give kind 9 and
    // another text, so a half-finished copy cannot pass for the old state.
    const int cellKind = layer->clipboardKind();
    buf().markLine('a', 0, true);
    buf().markLine('a', 1, true);
    const CountedAllocations every = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    int stopped = 0;
    bool through = false;
    for (std::size_t budget = 0; !through && budget < (std::size_t(1) << 30); budget = budget ? budget * 2 : 64) {
        limitAllocations(budget, every);
        try {
            layer->copyToClipboard(RlomCell{4, 0, 0}, clipboard);
        } catch (const std::bad_alloc &) {
        }
        // Whether the limit was hit decides, not the exception, which the empty catch drops.
        // Should no budget suffice, the loop ends and the check for kind 9 below fails.
        through = !allocationFailed();
        if (through)
            break;
        ++stopped;
        EXPECT_EQ(clipboard->text(), QStringLiteral("2")) << budget;
        EXPECT_EQ(layer->clipboardKind(), cellKind) << budget;
    }
    EXPECT_GE(stopped, heapCallsRefusable() ? 3 : 1);
    EXPECT_EQ(layer->clipboardKind(), 9);
    const QString copied = clipboard->text();
    ASSERT_TRUE(copied.contains(QStringLiteral("Süße Gräser\t\t1\t2"))) << copied.toStdString();

    QByteArray bytes;
    // A text that is neither empty nor the copied one shows whether the question below was asked
    // at all.
    QString text = QStringLiteral("not asked");
    bool thrown = false;
    limitAllocations(0, every);
    try {
        bytes = clipboard->mimeData()->data(QStringLiteral("text/plain"));
        text = clipboard->mimeData()->text();
        // This call comes last because it may throw: had one of the two before it thrown, bytes
        // would be empty and text would still read as set above.
        clipboardText(clipboard);
    } catch (const std::bad_alloc &) {
        thrown = true;
    }
    // The answer is not needed; the call ends the limit of 0, under which the comparisons below
    // could not allocate.
    allocationFailed();
    EXPECT_EQ(bytes, copied.toUtf8());
    EXPECT_TRUE(text.isEmpty() || text == copied);
    // Where the heap's own calls cannot be refused, the text's block comes all the same.
    EXPECT_EQ(thrown, heapCallsRefusable());
    EXPECT_EQ(clipboardText(clipboard), copied);
}
