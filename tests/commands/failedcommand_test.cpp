// A command that an exception left is taken back whole: its cells, rows and marks as before, no undo entry, the changed state kept.
#include "commandfixture.h"

#include <functional>
#include <optional>
#include <new>
#include <stdexcept>
#include <vector>

#include "commandfailure.h"
#include "failingallocation.h"
#include "lombuf.h"

namespace {

QStringList snapshot(const LomBuf &buf) { return kopfRows(buf) + QStringList{"--"} + artRows(buf); }

// The line marks of the three kinds and the cell marks of the data areas.
QString marks(LomBuf &buf)
{
    QStringList out;
    for (const char kind : {'k', 'a', 'c'}) {
        QStringList lines;
        for (int i = 0; i < 16; ++i)
            if (buf.isLineMarked(QLatin1Char(kind), i))
                lines << QString::number(i);
        out << QLatin1Char(kind) + lines.join(QLatin1Char(','));
    }
    for (const int area : {KopfDataArea, ArtDataArea})
        buf.getCellMarks(area)->forEachCell([&out](int r, int c) { out << QStringLiteral("%1:%2").arg(r).arg(c); });
    return out.join(QLatin1Char(' ')) + (buf.isTableMarked() ? QStringLiteral(" table") : QString());
}

struct FailingWork {
    const char *name;
    std::function<void(LomBufInterface &, LomBuf &)> work;   // ends by running out of memory
};

// Commands of every shape that run out of memory part of the way.
std::vector<FailingWork> failingWorks()
{
    return {
        {"cells in nested steps",
         [](LomBufInterface &commands, LomBuf &buf) {
             const UndoStep step(commands);
             buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
             buf.setCellText({KopfHeadArea, 0, 1}, QStringLiteral("Gemeinde"));
             const UndoStep inner(commands);
             buf.setCellText({ArtDataArea, 1, 1}, QStringLiteral("4"));
             throw std::bad_alloc();
         }},
        {"result rows appended and filled",
         [](LomBufInterface &commands, LomBuf &buf) {
             const UndoStep step(commands, UndoBarrier::ResultRows);
             buf.setCellText({KopfDataArea, 0, 0}, QStringLiteral("Basel"));
             buf.appendRow(QLatin1Char('k'), {QStringLiteral("F"), QStringLiteral("Index"), QString()},
                           {QStringLiteral("0.5"), QStringLiteral("0.25")});
             buf.appendRow(QLatin1Char('a'), {QStringLiteral("A"), QStringLiteral("Poa trivialis"), QString()},
                           {QStringLiteral("1")});
             throw std::bad_alloc();
         }},
        {"a column added at the end",
         [](LomBufInterface &commands, LomBuf &buf) {
             const UndoStep step(commands);
             buf.setCellText({KopfDataArea, 0, 2}, QStringLiteral("Chur"));
             buf.setCellText({ArtDataArea, 0, 2}, QStringLiteral("3"));
             throw std::bad_alloc();
         }},
        {"marked rows deleted",
         [](LomBufInterface &commands, LomBuf &buf) {
             buf.markLine(QLatin1Char('a'), 0);
             const UndoStep step(commands);
             buf.deleteMarkedRows(QLatin1Char('a'));
             throw std::bad_alloc();
         }},
        {"marks changed, then cells",
         [](LomBufInterface &commands, LomBuf &buf) {
             buf.markLine(QLatin1Char('k'), 0);
             buf.markLine(QLatin1Char('c'), 1, false);
             buf.markTable();
             commands.clearCellMarks();
             const UndoStep step(commands);
             buf.setCellText({ArtDataArea, 1, 0}, QStringLiteral("3"));
             throw std::bad_alloc();
         }},
        {"a step finished before the one that fails",
         [](LomBufInterface &commands, LomBuf &buf) {
             {
                 const UndoStep first(commands);
                 buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
             }
             const UndoStep second(commands);
             buf.setCellText({ArtDataArea, 1, 1}, QStringLiteral("4"));
             throw std::bad_alloc();
         }},
        {"cells written outside any step",
         [](LomBufInterface &, LomBuf &buf) {
             buf.setCellText({ArtDataArea, 0, 1}, QStringLiteral("2"));
             throw std::bad_alloc();
         }},
    };
}

}   // namespace

TEST_F(CommandTest, CommandLeftByAnExceptionIsTakenBackWithoutAnEntry)
{
    for (const FailingWork &c : failingWorks()) {
        SCOPED_TRACE(c.name);
        table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
        // An earlier change, saved; a change made since and not yet taken for undo.
        put(ArtDataArea, 1, 0, QStringLiteral("2"));
        layer->markSaved();
        buf().markLine(QLatin1Char('c'), 1);
        buf().getCellMarks(ArtDataArea)->insert(1, 1);
        put(KopfDataArea, 0, 1, QStringLiteral("Spiez"));
        const QStringList before = snapshot(buf());
        const QString marksBefore = marks(buf());

        layer->beginCommand();
        const int entries = int(layer->undoEntries().size());
        ASSERT_EQ(entries, 2);   // the change since the save became its entry first
        EXPECT_THROW(c.work(*layer, buf()), std::bad_alloc);
        EXPECT_TRUE(layer->takeBackFailedCommand());

        EXPECT_EQ(snapshot(buf()), before);
        EXPECT_EQ(buf().columnCount(), 2);
        EXPECT_EQ(marks(buf()), marksBefore);
        EXPECT_EQ(int(layer->undoEntries().size()), entries);
        EXPECT_TRUE(layer->isChanged());
        // Undo goes on from the change before the command, back to the saved table.
        RlomCell cell;
        ASSERT_TRUE(layer->undo(cell));
        EXPECT_EQ(text(KopfDataArea, 0, 1), QStringLiteral("Thun"));
        EXPECT_FALSE(layer->isChanged());
    }
}

// Lines removed beside other writes cannot be put back: what the command left stays, and
// the lists are emptied for its reason, so that no entry lands on lines that moved.
TEST_F(CommandTest, FailedCommandThatMovedLinesAmongItsWritesEmptiesTheLists)
{
    ScriptedSeam seam;   // the refusal of Undo
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
    put(ArtDataArea, 1, 0, QStringLiteral("2"));
    layer->markSaved();
    layer->beginCommand();
    const auto work = [this] {
        const UndoStep step(*layer, UndoBarrier::Merged);
        buf().setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
        buf().markLine(QLatin1Char('a'), 1);
        buf().deleteMarkedRows(QLatin1Char('a'));
        throw std::bad_alloc();
    };
    EXPECT_THROW(work(), std::bad_alloc);
    EXPECT_FALSE(layer->takeBackFailedCommand());
    EXPECT_EQ(buf().artRowCount(), 1);
    EXPECT_TRUE(layer->isChanged());
    EXPECT_TRUE(layer->isChanged());
    RlomCell cell;
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_TRUE(seam.shownTexts().last().contains(QStringLiteral("zusammengefasst"))) << seam.shownTexts().last().toStdString();
}

// A step whose close finds no memory for its entry leaves its writes pending and says so once;
// the window's boundary then takes the command back as one that failed.
TEST_F(CommandTest, StepThatCannotCloseForWantOfMemoryIsTakenBackAsAFailedCommand)
{
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
    put(ArtDataArea, 1, 0, QStringLiteral("2"));
    layer->markSaved();
    const QStringList before = snapshot(buf());
    layer->beginCommand();
    const int entries = int(layer->undoEntries().size());
    std::optional<FailingAllocations> failing;
    {
        const UndoStep step(*layer);
        buf().setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
        buf().setCellText({ArtHeadArea, 1, 1}, QStringLiteral("Carex nigra"));
        failing.emplace();
    }
    const int refused = FailingAllocations::refused();
    failing.reset();
    ASSERT_GT(refused, 0);
    EXPECT_TRUE(layer->takeStepShortOfMemory());
    EXPECT_FALSE(layer->takeStepShortOfMemory());
    EXPECT_TRUE(layer->takeBackFailedCommand());
    EXPECT_EQ(snapshot(buf()), before);
    EXPECT_EQ(int(layer->undoEntries().size()), entries);
    EXPECT_FALSE(layer->isChanged());
}

// Steps that closed before the failing one: what became of them decides whether the table is
// as before and whether it still counts as changed. The saved table is the one before any of
// them, so that a lost changed state shows as a table that would not be saved.
TEST_F(CommandTest, FailedCommandAfterClosedStepsSaysTruthfullyWhetherTheTableIsAsBefore)
{
    const struct {
        const char *name;
        std::function<void(LomBufInterface &, LomBuf &)> work;   // ends by running out of memory
        bool asBefore;
    } cases[] = {
        // Rows added at the end and nothing else: they go again, the table is as before.
        {"a step that only added species rows",
         [](LomBufInterface &commands, LomBuf &buf) {
             {
                 const UndoStep step(commands, UndoBarrier::ResultRows);
                 buf.appendRow(QLatin1Char('a'), {QStringLiteral("A"), QStringLiteral("Poa trivialis"), QString()},
                               {QStringLiteral("1")});
                 buf.appendRow(QLatin1Char('a'), {QStringLiteral("A"), QStringLiteral("Juncus effusus"), QString()},
                               {QString(), QStringLiteral("2")});
             }
             throw std::bad_alloc();
         },
         true},
        // Its first steps went for the bound of the list: they cannot be put back.
        {"steps beyond the bound of the undo list",
         [](LomBufInterface &commands, LomBuf &buf) {
             for (int k = 0; k <= LomBufInterface::maxUndo; ++k) {
                 const UndoStep step(commands);
                 buf.setCellText({ArtDataArea, 0, 0}, QString::number(k + 10));
             }
             const UndoStep step(commands);
             buf.setCellText({ArtDataArea, 1, 1}, QStringLiteral("4"));
             throw std::bad_alloc();
         },
         false},
        {"steps beyond the bound of the undo list's bytes",
         [](LomBufInterface &commands, LomBuf &buf) {
             commands.setUndoByteLimit(1);
             for (int k = 0; k < 3; ++k) {
                 const UndoStep step(commands);
                 buf.setCellText({ArtHeadArea, k % 2, 1}, QStringLiteral("Carex nigra %1").arg(k));
             }
             commands.setUndoByteLimit(LomBufInterface::maxUndoBytes);
             const UndoStep step(commands);
             buf.setCellText({ArtDataArea, 1, 1}, QStringLiteral("4"));
             throw std::bad_alloc();
         },
         false},
        // Rows added beside cells written in one step: the step empties the lists.
        {"a step that added rows and wrote cells",
         [](LomBufInterface &commands, LomBuf &buf) {
             {
                 const UndoStep step(commands, UndoBarrier::ResultRows);
                 buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
                 buf.appendRow(QLatin1Char('a'), {QStringLiteral("A"), QStringLiteral("Poa trivialis"), QString()},
                               {QStringLiteral("1")});
             }
             const UndoStep step(commands);
             buf.setCellText({KopfDataArea, 0, 1}, QStringLiteral("Spiez"));
             throw std::bad_alloc();
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
        layer->markSaved();
        layer->markSaved();
        const QStringList before = snapshot(buf());
        layer->beginCommand();
        EXPECT_THROW(c.work(*layer, buf()), std::bad_alloc);
        const bool asBefore = layer->takeBackFailedCommand();
        EXPECT_EQ(asBefore, c.asBefore);
        // "As before" holds only for the very table before; otherwise the save question follows.
        EXPECT_EQ(snapshot(buf()) == before, asBefore) << snapshot(buf()).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(layer->isChanged(), !asBefore);
        if (asBefore) {
            EXPECT_EQ(buf().artRowCount(), 2);
        }
    }
}

// A failure that is no memory shortage is told in a German sentence that names the command;
// the exception's own text follows as the technical detail.
TEST(CommandFailureMessage, OtherFailuresAreToldInGermanWithTheTechnicalTextAfter)
{
    const auto message = [](std::exception_ptr failure) {
        return commandFailureMessage(QStringLiteral("Zeilen sortieren"), failure, true);
    };
    EXPECT_EQ(message(std::make_exception_ptr(std::runtime_error("vector::_M_range_check"))),
              QStringLiteral("„Zeilen sortieren“ wurde wegen eines Fehlers im Programm abgebrochen.\n"
                             "Technische Angabe: vector::_M_range_check\nDie Tabelle ist unverändert."));
    EXPECT_EQ(message(std::make_exception_ptr(42)),
              QStringLiteral("„Zeilen sortieren“ wurde wegen eines Fehlers im Programm abgebrochen.\n"
                             "Die Tabelle ist unverändert."));
    EXPECT_TRUE(message(std::make_exception_ptr(std::bad_alloc()))
                    .startsWith(QStringLiteral("„Zeilen sortieren“ wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus.")));
}
