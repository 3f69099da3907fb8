// Command layer: a window command that an exception left is taken back, with no undo entry, so that the table is as it was before it.
#include "lombufinterface.h"

namespace {

constexpr char LineKinds[3] = {'k', 'a', 'c'};

}   // namespace

void LomBufInterface::beginCommand()
{
    // A command started while another one runs (from a dialog it shows) is part of that one.
    if (undoStepDepth > 0)
        return;
    // What came before the command is no part of it: were it still pending, a failure of the
    // command would take it back too.
    if (undoStepLeft || buf->hasUntakenWrites())
        takePendingWrites();
    stepShortOfMemory = false;
    CommandStart &s = commandStart;
    s.kopfRows = buf->kopfRowCount();
    s.artRows = buf->artRowCount();
    s.columns = buf->columnCount();
    s.state = tableState;
    s.saved = savedState;
    s.cleared = listsCleared;
    s.growthClears = growthClears;
    s.entriesMade = undoEntriesMade;
    s.tableMarked = buf->isTableMarked();
    // The marks' containers are shared until written: noting them copies nothing.
    for (int i = 0; i < 3; ++i)
        s.lineMarks[i].copyMarks(buf->lineMarkSet(QLatin1Char(LineKinds[i])));
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        s.cellMarks[area - KopfHeadArea] = *buf->getCellMarks(area);
}

bool LomBufInterface::takeStepShortOfMemory()
{
    const bool shortOfMemory = stepShortOfMemory && undoStepLeft;
    stepShortOfMemory = false;
    return shortOfMemory;
}

bool LomBufInterface::takeBackFailedCommand() noexcept
{
    try {
        return putBackFailedCommand();
    } catch (...) {
        // Memory ran out while the writes were put back: the table is neither the one before
        // nor the command's result, and no step of the lists leads across it.
        undoStepDepth = 0;
        undoStepLeft = false;
        forgetSteps(UndoBarrier::MemoryLimit);
        return false;
    }
}

bool LomBufInterface::putBackFailedCommand()
{
    // The steps the exception unwound were all left (UndoStep); none is open any more.
    Q_ASSERT(undoStepDepth == 0);
    undoStepDepth = 0;
    const CommandStart &s = commandStart;
    const UndoBarrier reason = undoStepLeft ? leftStepReason : UndoBarrier::Reshaped;
    undoStepLeft = false;
    // The writes since the last entry: those of the failed command's open step, and any it
    // made outside a step after it.
    CellWrites written = buf->takeWrites();
    // Lists emptied only because steps of the command added rows at the ends, writing
    // nothing else, leave the table as it was once those rows go.
    const bool listsKept = listsCleared == s.cleared;
    const bool onlyGrown = listsCleared - s.cleared == growthClears - s.growthClears;
    if (written.reshaped || (!listsKept && (!onlyGrown || !written.isEmpty()))) {
        // Lines moved, or removed beside other writes: nothing of the record can be put back.
        clearUndo(reason);
        return false;
    }
    buf->undoWrites(written);
    // The steps the command finished before it failed, newest first; the text typed into the
    // open cell, which the command took in first, stays the user's.
    for (int made = undoEntriesMade - s.entriesMade; listsKept && made > 0 && !undoList.isEmpty(); --made) {
        if (undoList.constLast().typed)
            break;
        UndoEntry entry = undoList.takeLast();
        buf->undoWrites(*entry.writes);
        moveState(entry.before);
        textBytesDropped += entry.bytes;
        // A cover transformation set the table's cover-code kind with its cells: the kind goes
        // back with them, or the covers put back would be read in the kind of the rewritten ones.
        if (entry.coverKindBefore >= 0)
            setCoverKind(entry.coverKindBefore);
    }
    // Rows and cells added at the ends stay when a record is taken back; they go too.
    const bool grew = buf->kopfRowCount() > s.kopfRows || buf->artRowCount() > s.artRows || buf->columnCount() > s.columns;
    if (grew && onlyGrown) {
        buf->trimToExtent(TableExtent{s.kopfRows - 1, s.artRows - 1, buf->columnCount() > s.columns ? s.columns - 1 : -1});
        // Cut, not written: the next record starts from the table as it is again.
        buf->takeWrites();
    }
    if (!listsKept) {
        // The table is the one before the command: the states say so, the lists stay empty.
        moveState(s.state);
        savedState = s.saved;
    }
    for (int i = 0; i < 3; ++i)
        buf->copyLineMarks(QLatin1Char(LineKinds[i]), s.lineMarks[i]);
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        *buf->getCellMarks(area) = s.cellMarks[area - KopfHeadArea];
    buf->markTable(s.tableMarked);
    buf->resetMarkedLines();
    const bool asBefore = tableState == s.state;
    // Back where it began, the table is saved or changed as it was then (rows the command
    // added at the ends and cut off again gave up the saved state on the way).
    if (asBefore)
        savedState = s.saved;
    return asBefore;
}
