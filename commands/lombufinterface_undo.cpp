// Command layer: the edit in progress, the cell undo and redo lists and the content operations on marked cells.
#include "lombufinterface.h"

#include <algorithm>
#include <limits>

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include "cellmarkmap.h"
#include "lombuf.h"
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

// Drops the oldest entries beyond the limit, a group always whole; the newest group stays
// even when it alone is longer.
void trimUndo(QList<UndoEntry> &list, int limit)
{
    while (list.size() > limit && !list.isEmpty()) {
        const int group = list.first().group;
        if (group != 0 && group == list.last().group)
            break;
        do
            list.removeFirst();
        while (group != 0 && !list.isEmpty() && list.first().group == group);
    }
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
    const RlomCell at = toTableCell(viewCell);
    const QString before = getCellText(false, at);
    const int code = setCellText(true, viewCell, text, level);
    if (getCellText(false, at) == before)
        return code;
    // Keys written while the editor stays open are one change of the cell.
    if (!isTypedEntryNewest(at)) {
        recordUndo(at, 0);
        undoList.last().text = before;
        typedRecorded = true;
    }
    return code;
}

bool LomBufInterface::isTypedEntryNewest(const RlomCell &tableCell) const
{
    // Only typing takes entries outside a group, and every other change of the lists closes
    // the typed entry: the newest ungrouped entry is then the one typing took last.
    return typedRecorded && !undoList.isEmpty() && undoList.last().group == 0 && undoList.last().cell == tableCell;
}

void LomBufInterface::recordUndo(const RlomCell &tableCell, int group)
{
    undoList.append(UndoEntry{tableCell, getCellText(false, tableCell), group});
    redoList.clear();
    trimUndo(undoList, maxUndo);
}

void LomBufInterface::clearUndo()
{
    undoList.clear();
    redoList.clear();
    editStarted = false;
    typedRecorded = false;
}

LomBuf::KeptCells LomBufInterface::startUndoStep() const { return buf->keepCells(); }

void LomBufInterface::finishUndoStep(const LomBuf::KeptCells &kept)
{
    QList<QPair<RlomCell, QString>> changed;
    if (!buf->changedCellsSince(kept, changed) || changed.size() > maxUndoCells) {
        clearUndo();
        return;
    }
    if (changed.isEmpty())
        return;
    const int group = ++undoGroups;
    for (const auto &cell : std::as_const(changed))
        undoList.append(UndoEntry{cell.first, cell.second, group, true});
    redoList.clear();
    trimUndo(undoList, maxUndo);
    // The open edit's text may be one the command replaced.
    editStarted = false;
    typedRecorded = false;
}

void LomBufInterface::revertEdit(const RlomCell &viewCell)
{
    if (editStarted && toTableCell(viewCell) == editCell) {
        QString text = editText;
        setCellText(false, editCell, text, 0);
        // The edit's entry took back nothing that is still there.
        if (isTypedEntryNewest(editCell) && undoList.last().text == getCellText(false, editCell))
            undoList.removeLast();
    }
    editStarted = false;
    typedRecorded = false;
}

namespace {

// Moves the newest entry of `from` (with the rest of its group) back into its cell and
// its replaced text to `to`.
bool swapNewest(LomBufInterface &layer, QList<UndoEntry> &from, QList<UndoEntry> &to,
                const QString &emptyMessage, RlomCell &cell)
{
    if (from.isEmpty()) {
        showMessage(emptyMessage, QString());
        return false;
    }
    const int group = from.last().group;
    do {
        const UndoEntry entry = from.takeLast();
        if (entry.exact) {
            const QString replaced = layer.document()->getCellText(entry.cell);
            layer.document()->setCellText(entry.cell, entry.text);
            layer.setModified(true);
            to.append(UndoEntry{entry.cell, replaced, group, true});
        } else {
            const QString replaced = layer.getCellText(false, entry.cell);
            QString text = entry.text;
            layer.setCellText(false, entry.cell, text, 0);
            to.append(UndoEntry{entry.cell, replaced, group});
        }
        cell = entry.cell;
    } while (group != 0 && !from.isEmpty() && from.last().group == group);
    return true;
}

}   // namespace

bool LomBufInterface::undo(RlomCell &cell)
{
    editStarted = false;
    typedRecorded = false;
    return swapNewest(*this, undoList, redoList, QStringLiteral("Rückgängig nicht möglich"), cell);
}

bool LomBufInterface::redo(RlomCell &cell)
{
    editStarted = false;
    typedRecorded = false;
    return swapNewest(*this, redoList, undoList, QStringLiteral("Wiederholen nicht möglich"), cell);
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

    const UndoStep step(*this);
    bool changed = false;
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        // A copy: the walk must not depend on the map while cells are written.
        const CellMarkMap marks = *buf->getCellMarks(area);
        marks.forEachCell([&](int row, int col) {
            const RlomCell at{area, row, col};
            const QString before = buf->getCellText(at);
            const QString after = apply(before);
            if (after != before) {
                buf->setCellText(at, after);
                changed = true;
            }
        });
    }
    // The table changed: the save question must know it.
    if (changed)
        modified = true;
}
