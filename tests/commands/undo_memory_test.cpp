// Undo steps when memory runs out as they close, and the texts a dropped redo list gives back.
#include "commandfixture.h"
#include "editrequests.h"
#include "failingallocation.h"

#include <optional>

#include "findreplacerequest.h"
#include "lombuf.h"

namespace {

QStringList snapshot(const LomBuf &buf) { return kopfRows(buf) + QStringList{"--"} + artRows(buf); }

// A cell edit as the main window makes it: begin, then commit the new text.
void edit(LomBufInterface &layer, const RlomCell &viewCell, const QString &newText)
{
    layer.beginEdit(viewCell);
    QString t = newText;
    layer.writeTypedText(viewCell, t, 0);
}

}   // namespace

// A command whose step closes while no allocation succeeds goes on: with a data cell and a
// row head written, the entry waits recorded for the next look at the lists; with data cells
// alone it is made at once from the room taken when the step began, dropping the step that
// Undo left to redo. Either way Undo and Redo then go exactly through the command.
TEST_F(CommandTest, AStepClosesWithoutFailingWhenMemoryRunsOut)
{
    ScriptedSeam seam;
    struct Case {
        const char *what;
        bool rowHead;   // a row head's text is written too
        qsizetype entriesAtOnce;
    };
    for (const Case &c : {Case{"data cells", false, 2}, Case{"a row head too", true, 1}}) {
        SCOPED_TRACE(c.what);
        table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
        edit(*layer, {ArtDataArea, 1, 1}, QStringLiteral("2"));
        edit(*layer, {ArtDataArea, 0, 1}, QStringLiteral("3"));
        RlomCell cell;
        ASSERT_TRUE(layer->undo(cell));
        const QStringList before = snapshot(buf());
        {
            std::optional<FailingAllocations> failing;
            const UndoStep step(*layer);
            buf().setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
            buf().setCellText({ArtDataArea, 1, 0}, QStringLiteral("Neuer Text"));
            if (c.rowHead)
                buf().setCellText({ArtHeadArea, 1, 1}, QStringLiteral("Carex nigra"));
            failing.emplace();
            // The step closes here, before the allocations succeed again.
        }
        EXPECT_GT(FailingAllocations::refused(), 0);
        const QStringList after = snapshot(buf());
        EXPECT_NE(after, before);
        EXPECT_EQ(layer->undoEntries().size(), c.entriesAtOnce);
        ASSERT_TRUE(layer->undo(cell));
        EXPECT_EQ(snapshot(buf()), before);
        EXPECT_EQ(layer->redoEntries().size(), 1);   // the step; what Undo left before it went
        ASSERT_TRUE(layer->redo(cell));
        EXPECT_EQ(snapshot(buf()), after);
        ASSERT_TRUE(layer->undo(cell));
        EXPECT_EQ(text(ArtDataArea, 1, 1), QStringLiteral("2"));
        ASSERT_TRUE(layer->undo(cell));
        EXPECT_EQ(text(ArtDataArea, 1, 1), QString());
        EXPECT_FALSE(layer->undo(cell));
    }
}

// Undo of every step, then a new command: the steps that could have been made again go, and
// with them the texts only they held, as with steps the bounds drop.
TEST_F(CommandTest, ANewCommandAfterUndoGivesBackTheTextsOfTheStepsToRedo)
{
    constexpr int Columns = 300;
    ScriptedSeam seam;
    emptyTable(1, 1, Columns);
    for (int c = 0; c < Columns; ++c)
        put(KopfDataArea, 0, c, QStringLiteral("a%1").arg(c));
    layer->clearUndo();
    constexpr int Passes = 4;   // each writes new texts into every cell
    for (int k = 0; k < Passes; ++k)
        replaceInKopfData(*layer, QStringLiteral("a"), QStringLiteral("a_"));
    RlomCell cell;
    while (layer->undo(cell)) {
    }
    ASSERT_EQ(layer->redoEntries().size(), Passes);
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t((Passes + 1) * Columns));

    edit(*layer, {KopfDataArea, 0, 7}, QStringLiteral("b"));
    EXPECT_TRUE(layer->redoEntries().isEmpty());
    // The cells' texts and "b"; the former "a7" is the new step's.
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(Columns + 1));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(text(KopfDataArea, 0, 7), QStringLiteral("a7"));
    EXPECT_EQ(text(KopfDataArea, 0, 299), QStringLiteral("a299"));
}

// Lists emptied give back the texts only their entries held, also when the cells let go of
// them since the last tidy without the pool growing much (a recode, a fill over many cells):
// the counts of the last tidy do not tell how many texts the cells hold now.
TEST_F(CommandTest, EmptiedListsGiveBackTheTextsTheCellsLetGoOfSinceTheLastTidy)
{
    constexpr int Columns = 20000;
    constexpr int Overwritten = 4000;
    ScriptedSeam seam;
    emptyTable(1, 1, Columns);
    for (int c = 0; c < Columns; ++c)
        put(KopfDataArea, 0, c, QStringLiteral("a%1").arg(c));
    edit(*layer, {KopfDataArea, 0, 0}, QStringLiteral("b"));
    layer->clearUndo();   // tidies: "a0" goes, the cells hold every other text
    ASSERT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(Columns));
    {
        const UndoStep step(*layer);
        for (int c = 0; c < Overwritten; ++c)
            put(KopfDataArea, 0, c, QStringLiteral("x"));
    }
    ASSERT_EQ(layer->undoEntries().size(), 1);
    layer->clearUndo();
    // "x" and the texts not written over.
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(Columns - Overwritten + 1));
    EXPECT_EQ(text(KopfDataArea, 0, Overwritten), QStringLiteral("a%1").arg(Overwritten));
    EXPECT_EQ(text(KopfDataArea, 0, 0), QStringLiteral("x"));
}

// Undo and Redo with each heap block refused in turn, from the first on: a turn that memory
// stops leaves the entry in one of the lists, where it stood with the table as it was or in
// the other list with the change turned; never is the change turned with its entry lost. The
// first Undo after the edits is where the redo list needs its first room.
TEST_F(CommandTest, UndoAndRedoShortOfMemoryKeepTheirEntry)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "Qt's lists take their blocks from malloc, which AddressSanitizer keeps to itself";
    ScriptedSeam seam;
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
    const QStringList before = snapshot(buf());
    edit(*layer, {ArtDataArea, 1, 1}, QStringLiteral("2"));
    edit(*layer, {KopfHeadArea, 0, 1}, QStringLiteral("Gemeinde"));
    const QStringList after = snapshot(buf());
    RlomCell cell;
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "Redo" : "Undo");
        const qsizetype start = layer->undoEntries().size();
        int stopped = 0;
        for (long n = 1; n <= 10000 && layer->undoEntries().size() == start; ++n) {
            SCOPED_TRACE(testing::Message() << "block " << n);
            const QStringList now = snapshot(buf());
            failAllocation(n, CountedAllocations::EveryBlock);
            try {
                forward ? layer->redo(cell) : layer->undo(cell);
            } catch (const std::bad_alloc &) {
            }
            stopped += allocationFailed();
            ASSERT_EQ(layer->undoEntries().size() + layer->redoEntries().size(), 2);
            const bool turned = layer->undoEntries().size() != start;
            ASSERT_EQ(snapshot(buf()) == now, !turned);
        }
        // Undo asks for the redo list's room and the heads' own lists; Redo finds both made.
        if (!forward) {
            EXPECT_GE(stopped, 2);
        }
        // The other entry turned as well: the Redo sweep starts from the table before the edits.
        ASSERT_TRUE(forward ? layer->redo(cell) : layer->undo(cell));
        EXPECT_EQ(snapshot(buf()), forward ? after : before);
    }
}
