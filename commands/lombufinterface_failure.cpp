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
    CommandStart &s = commandStart;
    s.kopfRows = buf->kopfRowCount();
    s.artRows = buf->artRowCount();
    s.columns = buf->columnCount();
    s.state = tableState;
    s.cleared = listsCleared;
    s.modified = modified;
    s.tableMarked = buf->isTableMarked();
    // The marks' containers are shared until written: noting them copies nothing.
    for (int i = 0; i < 3; ++i)
        s.lineMarks[i].copyMarks(buf->lineMarkSet(QLatin1Char(LineKinds[i])));
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        s.cellMarks[area - KopfHeadArea] = *buf->getCellMarks(area);
}

bool LomBufInterface::takeBackFailedCommand()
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
    const bool listsKept = listsCleared == s.cleared;
    if (written.reshaped || (!listsKept && (written.grown || !written.removed.empty()))) {
        // Lines moved, or removed beside other writes: nothing of the record can be put back.
        clearUndo(reason);
        modified = true;
        return false;
    }
    buf->undoWrites(written);
    // Rows and cells added at the ends stay when a record is taken back; they go too, unless
    // the lists were emptied meanwhile, when the rows at the ends may be others.
    const bool grew = buf->kopfRowCount() > s.kopfRows || buf->artRowCount() > s.artRows || buf->columnCount() > s.columns;
    if (listsKept && grew) {
        buf->trimToExtent(TableExtent{s.kopfRows - 1, s.artRows - 1, buf->columnCount() > s.columns ? s.columns - 1 : -1});
        // Cut, not written: the next record starts from the table as it is again.
        buf->takeWrites();
    }
    for (int i = 0; i < 3; ++i)
        buf->copyLineMarks(QLatin1Char(LineKinds[i]), s.lineMarks[i]);
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        *buf->getCellMarks(area) = s.cellMarks[area - KopfHeadArea];
    buf->markTable(s.tableMarked);
    buf->resetMarkedLines();
    const bool asBefore = listsKept && tableState == s.state;
    modified = asBefore ? s.modified : true;
    return asBefore;
}
