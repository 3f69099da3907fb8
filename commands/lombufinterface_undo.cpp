// Command layer: the edit in progress, the undo and redo lists with their bounds and the saved point, and the content operations on marked cells.
#include "lombufinterface.h"

#include <algorithm>
#include <limits>

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include "cellmarkmap.h"
#include "interaction.h"
#include "lombuf.h"
#include "memoryshortage.h"
#include "messages.h"
#include "numbertext.h"
#include "smalldialogs.h"
#include "textfunctions.h"

namespace {

// The text as a base-10 integer; `fallback` when it is none or does not fit in 32 bits.
int intOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

// Inserts the answer's text ("position TAB text") at its position; a negative position
// means the end, a position beyond the end first pads the text with blanks.
QString insertText(const QString &text, const QStringList &answer)
{
    if (answer.size() < 2)
        return text;
    int position = intOr(answer.at(0), 0);
    if (position < 0)
        position = int(text.size());
    QString result = text;
    if (position > result.size())
        result += QString(position - result.size(), QLatin1Char(' '));
    result.insert(position, answer.at(1));
    return result;
}

// Deletes the answer's count of characters ("position TAB count") from its position; a
// negative position deletes the last `count` characters.
QString deleteText(const QString &text, const QStringList &answer)
{
    if (answer.size() < 2)
        return text;
    const qint64 length = text.size();
    qint64 position = intOr(answer.at(0), 1);
    // A negative count would copy characters twice instead of deleting any.
    const qint64 count = std::max(intOr(answer.at(1), 0), 0);
    if (position < 0) {
        position = length - count;
        if (position < 0)
            return QString();
    }
    if (position >= length)
        return text;
    const qint64 resume = std::min(position + count, length);
    return text.left(position) + text.mid(resume);
}

// What Undo says when its list is empty: why it cannot go back further.
QString undoRefusal(UndoBarrier barrier)
{
    const QString none = QStringLiteral("Rückgängig nicht möglich");
    QString why;
    switch (barrier) {
    case UndoBarrier::None: return none;
    case UndoBarrier::Reshaped: why = QStringLiteral("Seither wurden Zeilen oder Spalten eingefügt, gelöscht oder verschoben"); break;
    case UndoBarrier::Sorted: why = QStringLiteral("Seither wurde die Tabelle sortiert"); break;
    case UndoBarrier::Merged: why = QStringLiteral("Seither wurden Zeilen oder Spalten zusammengefasst"); break;
    case UndoBarrier::SplitRows: why = QStringLiteral("Seither wurden Kopfzeilen in neue Zeilen aufgeteilt"); break;
    case UndoBarrier::Appended: why = QStringLiteral("Seither wurden Tabellen angehängt"); break;
    case UndoBarrier::Linked: why = QStringLiteral("Seither wurde eine Tabelle verknüpft"); break;
    case UndoBarrier::FormulaRows: why = QStringLiteral("Seither wurden Zeilen nach einer Formel angefügt"); break;
    case UndoBarrier::ResultRows: why = QStringLiteral("Seither wurden Resultate als neue Zeilen angefügt"); break;
    case UndoBarrier::StepLimit:
        return none + QStringLiteral(":\nÄltere Änderungen habe ich verworfen, weil ich nur die letzten %1 Schritte zurücknehmen kann.").arg(LomBufInterface::maxUndo);
    case UndoBarrier::MemoryLimit:
        return none + QStringLiteral(":\nÄltere Änderungen habe ich verworfen, weil sie mehr als %1 MB belegt hätten.").arg(LomBufInterface::maxUndoBytes >> 20);
    }
    return none + QStringLiteral(":\n") + why + QStringLiteral("; frühere Änderungen kann ich nicht zurücknehmen.");
}

// Pools of fewer texts are tidied as soon as entries holding texts went.
constexpr std::uint64_t ManyTexts = 65536;

// Whether the record keeps any text of the pools alive (former cells, removed lines).
bool holdsTexts(const CellWrites &writes)
{
    bool any = false;
    for (const int area : {KopfDataArea, ArtDataArea})
        writes.forEachHeldId(area, [&any](std::uint32_t id) { any = any || (id != 0 && !CellRows::isNumberId(id)); });
    return any;
}

std::size_t bytesOf(const QList<UndoEntry> &list)
{
    std::size_t total = 0;
    for (const UndoEntry &entry : list)
        total += entry.bytes;
    return total;
}

}   // namespace

void LomBufInterface::beginEdit(const RlomCell &viewCell)
{
    const RlomCell at = toTableCell(viewCell);
    editCell = at;
    editText = getCellText(false, at);
    editStarted = true;
    typedRecorded = false;
}

int LomBufInterface::writeTypedText(const RlomCell &viewCell, QString &text, int level)
{
    takePendingWrites();
    const RlomCell at = toTableCell(viewCell);
    const QString before = getCellText(false, at);
    const int code = setCellText(true, viewCell, text, level);
    CellWrites written = takeRecorded();
    if (written.isEmpty())
        return code;
    // Keys written while the editor stays open are one change of the cell: its entry keeps
    // the text from before the first of them, and goes when the text is back to it.
    if (!isTypedEntryNewest(at)) {
        pushUndo(std::move(written), at, true, before);
    } else if (getCellText(false, at) == undoList.last().typedOver) {
        moveState(undoList.last().before);
        undoList.removeLast();
        typedRecorded = false;
    }
    return code;
}

bool LomBufInterface::isTypedEntryNewest(const RlomCell &tableCell) const
{
    // Every other change of the lists closes the typed entry (typedRecorded).
    return typedRecorded && !undoList.isEmpty() && undoList.last().typed && undoList.last().cell == tableCell;
}

void LomBufInterface::pushUndo(CellWrites &&writes, const RlomCell &cell, bool typed, const QString &typedOver)
{
    if (writes.isEmpty())
        return;
    // Everything the entry needs is made before anything changes: when memory runs out, the
    // lists and the record stay as they were. A step's close finds the room made when it began.
    UndoEntry entry;
    entry.bytes = entryBytes(writes);
    entry.writes = stepRecord ? std::move(stepRecord) : std::make_shared<CellWrites>();
    reserveOrThrow(undoList, undoList.size() + 1);
    *entry.writes = std::move(writes);
    entry.cell = typed ? cell : entry.writes->firstCell();
    entry.typed = typed;
    entry.typedOver = typedOver;
    // The open edit's text may be one the change replaced.
    editStarted = editStarted && typed;
    typedRecorded = typed;
    entry.before = tableState;
    moveState(newState());
    entry.after = tableState;
    bytesSinceCount += entry.bytes;
    // The entries that could be made again go, and with them the texts only they held.
    textBytesDropped += bytesOf(redoList);
    redoList.clear();
    undoList.append(std::move(entry));
    ++undoEntriesMade;
    while (undoList.size() > maxUndo) {
        textBytesDropped += undoList.constFirst().bytes;
        undoList.removeFirst();
        undoBarrier = UndoBarrier::StepLimit;
    }
    keepUndoBytes(undoList.constLast().writes.get());
    tidyTexts();
}

std::size_t LomBufInterface::entryBytes(const CellWrites &writes) const
{
    return writes.bytes() + buf->textBytesNamed(writes, &countRoom);
}

std::vector<UndoEntry *> LomBufInterface::entriesByAge()
{
    std::vector<UndoEntry *> entries;
    entries.reserve(std::size_t(undoList.size() + redoList.size()));
    for (UndoEntry &entry : undoList)
        entries.push_back(&entry);
    for (UndoEntry &entry : redoList)
        entries.push_back(&entry);
    return entries;
}

void LomBufInterface::keepUndoBytes(const CellWrites *newest) noexcept
{
    std::size_t bytes = bytesOf(undoList) + bytesOf(redoList);
    if (bytes <= undoByteLimit)
        return;
    // Every text that only entries keep alive is counted by at least one entry that names it:
    // by the one that names it last at the last exact count, or by an entry made or swapped
    // since, which counted every text it names. So the sum never falls short, and dropping
    // entries by it keeps the bound. Counting anew (a walk over every cell and entry) makes
    // the figures exact, so that no more entries go than must; it is worth its time once
    // entries of an eighth of the bound came since the last count.
    if (bytesSinceCount >= undoByteLimit / 8)
        bytes = countHeldTextsOr(bytes);
    while (bytes > undoByteLimit) {
        // The newest entry stays, also when Redo just put it at the undo list's oldest place.
        const bool fromUndo = !undoList.isEmpty() && undoList.constFirst().writes.get() != newest;
        QList<UndoEntry> &oldest = fromUndo ? undoList : redoList;
        if (oldest.isEmpty() || oldest.constFirst().writes.get() == newest)
            break;
        if (fromUndo)
            undoBarrier = UndoBarrier::MemoryLimit;
        bytes -= oldest.constFirst().bytes;
        textBytesDropped += oldest.constFirst().bytes;
        oldest.removeFirst();
        // The texts it named that an entry of the undo list names as well were counted by
        // it alone, as the one naming them last: they are counted anew before more go.
        if (!fromUndo && bytes <= undoByteLimit)
            bytes = countHeldTextsOr(bytes);
    }
}

std::size_t LomBufInterface::countHeldTexts()
{
    // Each entry counted every text it names: texts that cells or other entries hold as well
    // were counted more than once. Count once what each one alone keeps alive.
    const std::vector<UndoEntry *> entries = entriesByAge();
    std::vector<const CellWrites *> records;
    records.reserve(entries.size());
    for (const UndoEntry *entry : entries)
        records.push_back(entry->writes.get());
    const LomBuf::HeldTexts held = buf->heldTexts(records);
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        entries[k]->bytes = entries[k]->writes->bytes() + held.bytes[k];
        bytes += entries[k]->bytes;
    }
    bytesSinceCount = 0;
    return bytes;
}

std::size_t LomBufInterface::countHeldTextsOr(std::size_t estimate) noexcept
{
    // The estimate never falls short: without the memory to count, more entries go than must.
    try {
        return countHeldTexts();
    } catch (const std::bad_alloc &) {
        return estimate;
    }
}

void LomBufInterface::tidyTexts() noexcept
{
    // A command may hold pool numbers until its outermost step ends.
    if (undoStepDepth > 0)
        return;
    const std::uint64_t texts =
        std::uint64_t(buf->pooledTextCount(KopfDataArea)) + buf->pooledTextCount(ArtDataArea);
    // Texts added since the last tidy may all be held by nobody; cleared lists hold none. (A
    // table just read counts as tidied.) Lists just emptied are tidied whatever the counts of
    // the last tidy say: the cells may have let go of most of the texts they held then (a
    // recode, Undo of pastes), and the tidy with no entry left makes the pools anew.
    const LomBuf::KeptTexts tidied = buf->textsAtLastTidy();
    const bool grown = texts > 2 * std::uint64_t(tidied.kept) + ManyTexts;
    const bool cleared = entriesCleared && undoList.isEmpty() && redoList.isEmpty();
    // Entries that went may have kept texts alive alone. A tidy walks every cell and entry and
    // moves the whole pool: with many texts it waits until the entries gone held an eighth
    // of the bound.
    const bool dropped =
        textBytesDropped > 0 && (texts < ManyTexts || textBytesDropped >= undoByteLimit / 8);
    if (!dropped && !grown && !cleared)
        return;
    try {
        std::vector<CellWrites *> records;
        for (UndoEntry *entry : entriesByAge())
            records.push_back(entry->writes.get());
        buf->dropUnheldTexts(records);
    } catch (const std::bad_alloc &) {
        // The pools stay as they were (dropUnheldTexts makes its room before it changes
        // anything); the texts go at a later tidy.
        return;
    }
    textBytesDropped = 0;
    entriesCleared = false;
}

CellWrites LomBufInterface::takeRecorded()
{
    CellWrites writes = buf->takeWrites();
    if (writes.grown && !writes.reshaped) {
        savedState = NoState;
        if (writes.isEmpty())
            moveState(newState());
    }
    return writes;
}

void LomBufInterface::takePendingWrites()
{
    if (undoStepLeft) {
        undoStepLeft = false;
        finishUndoStep(leftStepReason);
        return;
    }
    CellWrites pending = takeRecorded();
    // Rows added at the ends leave every entry's cells in place (a row appended below the
    // last one as the cursor moves on); rows moved do not.
    if (pending.reshaped)
        clearUndo(UndoBarrier::Reshaped);
    else
        pushUndo(std::move(pending));
}

void LomBufInterface::clearUndo(UndoBarrier reason)
{
    // What the document recorded up to here can no longer be taken back either; the record
    // goes at once, before the texts only it held are tidied away.
    const bool pendingHeldTexts = holdsTexts(buf->takeWrites());
    undoStepLeft = false;
    // Texts that only the entries or the pending record held are nobody's now.
    entriesCleared = entriesCleared || !undoList.isEmpty() || !redoList.isEmpty() || pendingHeldTexts;
    undoList.clear();
    redoList.clear();
    ++listsCleared;
    undoBarrier = reason;
    // Whatever the table holds now, no step leads to it or away from it.
    moveState(newState());
    editStarted = false;
    typedRecorded = false;
    tidyTexts();
}

void LomBufInterface::clearUndoIfWritten(UndoBarrier reason)
{
    if (buf->hasUntakenWrites())
        clearUndo(reason);
}

void LomBufInterface::beginUndoStep()
{
    if (undoStepDepth++ > 0)
        return;
    try {
        takePendingWrites();
        makeStepRoom();
        // The room to count the entry's bytes, for the pools as they are: a step that adds no
        // texts closes without allocating. One that adds some counts its whole pools when
        // more room cannot be had then.
        countRoom.reserve(buf->textCountRoom());
    } catch (...) {
        --undoStepDepth;
        throw;
    }
}

void LomBufInterface::makeStepRoom()
{
    if (!stepRecord)
        stepRecord = std::make_shared<CellWrites>();
    reserveOrThrow(undoList, undoList.size() + 1);
}

void LomBufInterface::endUndoStep(UndoBarrier reason) noexcept
{
    if (--undoStepDepth > 0)
        return;
    finishUndoStep(reason);
}

void LomBufInterface::leaveUndoStep(UndoBarrier reason) noexcept
{
    if (--undoStepDepth > 0)
        return;
    undoStepLeft = true;
    leftStepReason = reason;
}

void LomBufInterface::finishUndoStep(UndoBarrier reason) noexcept
{
    CellWrites written;
    try {
        // The room is made again in case the command emptied or filled the lists; the record
        // stays in the document until the room is there.
        makeStepRoom();
        written = takeRecorded();
    } catch (const std::bad_alloc &) {
        // The writes stay recorded: the window's boundary takes the command back as one that
        // ran out of memory; elsewhere the next look at the lists makes them the step.
        undoStepLeft = true;
        leftStepReason = reason;
        stepShortOfMemory = true;
        return;
    }
    try {
        // A command that added rows or columns, even at the ends, changed the table's shape.
        if (written.reshaped || written.grown) {
            growthClears += !written.reshaped && written.isEmpty();
            clearUndo(reason);
        } else {
            pushUndo(std::move(written));
        }
    } catch (const std::bad_alloc &) {
        // Not reached with the room made, but were it: the change cannot be taken back, and
        // no step may lead across it.
        forgetSteps(UndoBarrier::MemoryLimit);
    }
    // Also after a command that emptied the lists itself while it ran.
    tidyTexts();
}

void LomBufInterface::forgetSteps(UndoBarrier reason) noexcept
{
    entriesCleared = true;
    undoList.clear();
    redoList.clear();
    undoBarrier = reason;
    moveState(newState());
    editStarted = false;
    typedRecorded = false;
}

void LomBufInterface::takeBackStepWrites()
{
    Q_ASSERT(undoStepDepth > 0);
    CellWrites written = buf->takeWrites();
    Q_ASSERT(!written.reshaped && !written.grown);
    buf->undoWrites(written);
}

void LomBufInterface::revertEdit(const RlomCell &viewCell)
{
    if (editStarted && toTableCell(viewCell) == editCell) {
        takePendingWrites();
        if (isTypedEntryNewest(editCell)) {
            // The edit's entry holds the cell as it was before the edit: put back, it goes.
            buf->undoWrites(*undoList.last().writes);
            moveState(undoList.last().before);
            undoList.removeLast();
        } else {
            QString text = editText;
            setCellText(false, editCell, text, 0);
            takePendingWrites();
        }
    }
    editStarted = false;
    typedRecorded = false;
}

RlomCell LomBufInterface::movedLineCell(const CellWrites &writes, const RlomCell &at) const
{
    RlomCell cell = writes.firstCell();
    const bool inTable = at.area >= KopfHeadArea && at.area <= ArtDataArea;
    if (writes.removed.front().kind == QLatin1Char('c')) {
        // The cursor's part and row stay; it goes onto the first column.
        if (inTable) {
            cell.area = isKopfArea(at.area) ? KopfDataArea : ArtDataArea;
            cell.row = std::max(at.row, 0);
        }
        cell.col = std::max(std::min(cell.col, buf->columnCount() - 1), 0);
    } else {
        // The cursor's pane and column stay when it is in the part of the rows.
        if (inTable && isKopfArea(at.area) == isKopfArea(cell.area)) {
            cell.area = at.area;
            cell.col = at.col;
        }
        cell.row = std::max(std::min(cell.row, buf->rowCount(cell.area) - 1), 0);
    }
    return cell;
}

bool LomBufInterface::swapNewest(bool forward, RlomCell &cell)
{
    QList<UndoEntry> &from = forward ? redoList : undoList;
    QList<UndoEntry> &to = forward ? undoList : redoList;
    undoMovedLines = false;
    if (from.isEmpty())
        return false;
    // The entry's new place is made, and the entry leaves its list only once the change is
    // turned: memory refused on the way leaves a change of cells as it was with its entry
    // where it stood (the document swaps cells and heads whole or not at all). Lines put back
    // or removed again part-way cannot be turned round: their entry goes.
    reserveOrThrow(to, to.size() + 1);
    detachOrThrow(from);
    CellWrites &writes = *from.last().writes;
    undoMovedLines = !writes.removed.empty();
    try {
        // Lines come back marked alone and go with every mark, as the delete left the table.
        if (undoMovedLines)
            clearMarks();
        if (forward)
            buf->redoWrites(writes);
        else
            buf->undoWrites(writes);
    } catch (const std::bad_alloc &) {
        if (undoMovedLines)
            from.removeLast();
        throw;
    }
    UndoEntry entry = from.takeLast();
    moveState(forward ? entry.after : entry.before);
    // The entry now holds what the change replaced, which may take more room.
    entry.bytes = entryBytes(*entry.writes);
    bytesSinceCount += entry.bytes;
    cell = undoMovedLines ? movedLineCell(*entry.writes, cell) : entry.cell;
    to.append(std::move(entry));
    keepUndoBytes(to.constLast().writes.get());
    tidyTexts();
    return true;
}

void LomBufInterface::markUnsaved()
{
    // No state the table takes from now on, by a change, Undo or Redo, is this one.
    savedState = NoState;
}

void LomBufInterface::markSaved()
{
    takePendingWrites();
    savedState = tableState;
    // Keys typed on in the open editor are a change of their own.
    typedRecorded = false;
}

bool LomBufInterface::isChanged() const
{
    return tableState != savedState || buf->hasUntakenWrites();
}

bool LomBufInterface::undo(RlomCell &cell)
{
    // A step of millions of cells takes a while to put back.
    const BusyCursor busy;
    takePendingWrites();
    editStarted = false;
    typedRecorded = false;
    if (!swapNewest(false, cell)) {
        showMessage(undoRefusal(undoBarrier), QString());
        return false;
    }
    if (redoList.last().coverKindBefore >= 0)
        setCoverKind(redoList.last().coverKindBefore);
    return true;
}

bool LomBufInterface::redo(RlomCell &cell)
{
    const BusyCursor busy;
    takePendingWrites();
    editStarted = false;
    typedRecorded = false;
    if (!swapNewest(true, cell)) {
        showMessage(QStringLiteral("Wiederholen nicht möglich"), QString());
        return false;
    }
    if (undoList.last().coverKindAfter >= 0)
        setCoverKind(undoList.last().coverKindAfter);
    return true;
}

void LomBufInterface::editCellContents(EditRequest *request)
{
    if (!request || request->what != CellContents)
        return;
    const int op = request->mode;

    QString answer;
    bool cancelled = false;
    if (op == ContentInsertText) {
        answer = askInsertText();
        cancelled = answer.isEmpty();
    } else if (op == ContentDeleteText) {
        answer = askDeleteText();
        cancelled = answer.isEmpty();
    }
    const QStringList answerParts = answer.split(QLatin1Char('\t'));

    if (!buf->hasMarks(MarkQueryCell))
        buf->addCellMark(toTableCell(request->cell));
    if (cancelled)
        return;

    // The texts that replace every marked cell alike are made once.
    QString fixed;
    switch (op) {
    case ContentDate: fixed = dateToText(QDate::currentDate()); break;
    case ContentTime: fixed = timeToText(QTime::currentTime(), false); break;
    case ContentFileName: fixed = QFileInfo(buf->fileName()).fileName(); break;
    case ContentFilePath: fixed = buf->fileName(); break;
    default: break;
    }

    const auto apply = [&](const QString &text) -> QString {
        switch (op) {
        case ContentInsertText: return insertText(text, answerParts);
        case ContentDeleteText: return deleteText(text, answerParts);
        case ContentTrim: return chopTrailing(trimLeadingBlanks(text), QLatin1Char(' '));
        case ContentUpper: return text.toUpper();
        case ContentLower: return text.toLower();
        case ContentCapitalised: {
            QString lower = text.toLower();
            if (!lower.isEmpty())
                lower[0] = lower.at(0).toUpper();
            return lower;
        }
        case ContentDate:
        case ContentTime:
        case ContentFileName:
        case ContentFilePath: return fixed;
        default: return text;
        }
    };

    const BusyCursor busy;
    const UndoStep step(*this);
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        // A copy: the walk must not depend on the map while cells are written.
        const CellMarkMap marks = *buf->getCellMarks(area);
        marks.forEachCell([&](int row, int col) {
            const RlomCell at{area, row, col};
            const QString before = buf->getCellText(at);
            const QString after = apply(before);
            if (after != before)
                buf->setCellText(at, after);
        });
    }
}
