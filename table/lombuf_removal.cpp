// Table document: removing rows and columns so that the record keeps them whole, and putting them back or removing them again.
#include "lombuf.h"

#include "headrowchanges.h"

#include <algorithm>

namespace {

// The lines as a list of flags, one per line up to the last of them; the lines ascend, so
// that the last is the greatest.
std::vector<char> flagsOf(const std::vector<int> &lines)
{
    Q_ASSERT(std::is_sorted(lines.cbegin(), lines.cend()) && (lines.empty() || lines.front() >= 0));
    std::vector<char> flags(lines.empty() ? 0 : size_t(lines.back()) + 1, 0);
    for (int line : lines)
        flags[size_t(line)] = 1;
    return flags;
}

// Whether the rows of `now` hold other texts than the same rows of `before`.
bool headsDiffer(const QList<QStringList> &now, const QList<QStringList> &before)
{
    if (now.size() != before.size())
        return true;
    bool differ = false;
    forEachChangedHeadRow(now, before, [&differ](qsizetype, const QStringList &) {
        differ = true;
        return false;
    });
    return differ;
}

// After lines were put back: they are marked, or for a deleted complement every other line
// of their kind (`count` lines in all).
void markPutBack(LomBuf &buf, QChar kind, const std::vector<int> &lines, bool complement, int count)
{
    buf.unmarkLines(kind);
    if (!complement) {
        for (int line : lines)
            buf.markLine(kind, line);
        return;
    }
    const std::vector<char> back = flagsOf(lines);
    for (int line = 0; line < count; ++line)
        if (size_t(line) >= back.size() || !back[size_t(line)])
            buf.markLine(kind, line);
}

}   // namespace

bool LomBuf::headsChanged() const
{
    return headsDiffer(kopfHeads, recordedKopfHeads) || headsDiffer(artHeads, recordedArtHeads);
}

void LomBuf::markRemovalsComplement()
{
    for (CellWrites::LinesRemoved &removed : removedLines)
        removed.complement = true;
}

bool LomBuf::hasUntakenWrites() const
{
    return recording
           && (recordMixed || !removedLines.empty() || kopfData.hasChanges() || artData.hasChanges() || headsChanged());
}

bool LomBuf::beginRemoval(bool keepable)
{
    if (!recording)
        return false;
    if (!keepable || kopfData.hasChanges() || artData.hasChanges() || headsChanged())
        recordMixed = true;
    // The place of the removal in the record is made before any line goes: were it made at
    // the end and memory ran out there, the lines would be gone with no record of them.
    if (!recordMixed)
        removedLines.reserve(removedLines.size() + 1);
    return !recordMixed;
}

void LomBuf::failRemoval(bool kept, bool asBefore) noexcept
{
    if (!recording)
        return;
    if (kept && asBefore) {
        // Nothing was recorded before the removal (beginRemoval): what the parts noted of
        // the lines taken and put back again is no change.
        try {
            kopfData.takeChanges();
            artData.takeChanges();
            return;
        } catch (const std::bad_alloc &) {
        }
    }
    // Part of the removal stays: the record counts as a change of shape.
    recordMixed = true;
}

void LomBuf::endRemoval(CellWrites::LinesRemoved &&removed, bool kept)
{
    if (!recording)
        return;
    // The removal is kept whole: the parts' own records start again from the new shape.
    kopfData.takeChanges();
    artData.takeChanges();
    recordedKopfHeads = kopfHeads;
    recordedArtHeads = artHeads;
    if (kept && !removed.isEmpty())
        removedLines.push_back(std::move(removed));
}

void LomBuf::removeRows(CellWrites::LinesRemoved &removed, const std::vector<char> &gone, bool standIn)
{
    const bool kopf = removed.kind == QLatin1Char('k');
    QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
    CellRows &data = kopf ? kopfData : artData;
    const int cols = columnCount();
    // Everything the removal needs is made before the table changes: out of memory, it fails
    // with the table as it was. Rebuilding the lists from the kept rows removes any number of
    // rows in one pass.
    qsizetype goneHeads = 0;
    for (qsizetype r = 0; r < heads.size(); ++r)
        goneHeads += size_t(r) < gone.size() && gone[size_t(r)];
    // The replacement row keeps the table's width, so that the other part's cells still lie
    // inside the column count. Made again by a redo, it stands before the rows added since,
    // as it stood when they were added.
    const bool replaced = goneHeads == heads.size() || standIn;
    QList<QStringList> keptHeads;
    keptHeads.reserve(heads.size() - goneHeads + 1);
    if (replaced)
        keptHeads.append(newHeadRow(kopf ? QLatin1Char('T') : QLatin1Char('A')));
    QList<QStringList> removedHeads;
    removedHeads.reserve(goneHeads);
    std::vector<char> dataGone(size_t(data.size()), 0);
    for (qsizetype r = 0; r < heads.size(); ++r) {
        if (size_t(r) < gone.size() && gone[size_t(r)]) {
            if (r < data.size())
                dataGone[size_t(r)] = 1;
            removedHeads.append(heads.at(r));
            continue;
        }
        keptHeads.append(heads.at(r));
    }
    // Data rows without a head row go with the deleted rows they stand beside.
    for (int r = int(heads.size()); r < data.size(); ++r)
        dataGone[size_t(r)] = 1;
    // The last step that allocates; it changes nothing when it fails.
    removed.rows = data.takeRows(dataGone);
    removed.heads = std::move(removedHeads);
    heads = std::move(keptHeads);
    if (replaced) {
        // In the room the rows taken left.
        data.insertEmpty(0, 1, std::max(cols, 1));
        removed.replaced = true;
    }
}

void LomBuf::removeColumns(CellWrites::LinesRemoved &removed, const std::vector<char> &gone, bool labels, bool keep)
{
    const int before = columnCount();
    if (std::find(gone.cbegin(), gone.cend(), char(1)) != gone.cend()) {
        if (keep) {
            // Each part gathers what it keeps of the columns before it changes (its record
            // is empty until then): a part that ran out of memory before is as it was.
            try {
                removed.kopfColumns = kopfData.takeColumns(gone);
            } catch (const std::bad_alloc &) {
                failRemoval(true, !kopfData.hasChanges());
                throw;
            }
            try {
                removed.artColumns = artData.takeColumns(gone);
            } catch (const std::bad_alloc &) {
                // The header part lost its columns already: they go back.
                bool back = !artData.hasChanges();
                try {
                    if (back)
                        kopfData.putColumns(removed.kopfColumns);
                } catch (const std::bad_alloc &) {
                    back = false;
                }
                failRemoval(true, back);
                throw;
            }
            for (CellRows::TakenColumns *taken : {&removed.kopfColumns, &removed.artColumns}) {
                taken->widthBefore = before;
                taken->widthAfter = columnCount();
            }
        } else {
            // Each row is compacted in place once: kept cells move forward, the tail goes.
            for (CellRows *data : {&kopfData, &artData})
                data->removeColumns(gone);
        }
    }
    // A table keeps one column.
    const auto padded = [this] {
        if (kopfData.isEmpty() || kopfData.rowSize(0) != 0)
            return 0;
        insertColumns(0, 1);
        return 1;
    };
    // The columns are gone: memory running out from here leaves a part of the labels moved,
    // and the record counts as a change of shape.
    try {
        removed.padded = padded();
        if (!labels)
            return;
        // The label column counts as marked: the first remaining column takes its place.
        removed.labels = true;
        auto shiftLabels = [](QList<QStringList> &heads, CellRows &data, QStringList &former) {
            for (int r = 0; r < heads.size() && r < data.size(); ++r) {
                former.append(labelOf(heads.at(r)));
                setLabel(writableHead(heads, r), data.at(r, 0));
                data.removeCells(r, 0, 1);
            }
        };
        shiftLabels(kopfHeads, kopfData, removed.kopfLabels);
        shiftLabels(artHeads, artData, removed.artLabels);
        removed.paddedAfterLabels = padded();
    } catch (const std::bad_alloc &) {
        failRemoval(keep, false);
        throw;
    }
}

void LomBuf::putBack(CellWrites::LinesRemoved &removed)
{
    const std::vector<int> lines = removed.lines();
    if (removed.kind != QLatin1Char('c')) {
        const bool kopf = removed.kind == QLatin1Char('k');
        QList<QStringList> &heads = kopf ? kopfHeads : artHeads;
        CellRows &data = kopf ? kopfData : artData;
        if (removed.replaced) {
            // The row that stood in for them is the first; rows added since follow it.
            heads.removeFirst();
            data.takeRows(std::vector<char>{1});
        }
        QList<QStringList> merged;
        merged.reserve(heads.size() + removed.heads.size());
        qsizetype next = 0;
        for (qsizetype k = 0; k < removed.heads.size(); ++k) {
            while (next < heads.size() && merged.size() < lines[size_t(k)])
                merged.append(heads.at(next++));
            merged.append(removed.heads.at(k));
        }
        while (next < heads.size())
            merged.append(heads.at(next++));
        heads = std::move(merged);
        data.putRows(removed.rows);
        // `replaced` stays: a redo puts the row that stood in for them back as well.
        removed.heads.clear();
        markPutBack(*this, removed.kind, lines, removed.complement, int(heads.size()));
        return;
    }
    // Columns: the steps of removeColumns taken back last to first.
    const auto unpad = [this](int count) {
        if (count > 0)
            for (CellRows *data : {&kopfData, &artData})
                data->removeColumns(std::vector<char>{1});
    };
    unpad(removed.paddedAfterLabels);
    if (removed.labels) {
        // Rows added since have no label from before: their own goes back into the first cell.
        auto unshiftLabels = [](QList<QStringList> &heads, CellRows &data, const QStringList &former) {
            for (int r = 0; r < heads.size() && r < data.size(); ++r) {
                data.insertCells(r, 0, 1);
                data.set(r, 0, labelOf(heads.at(r)));
                setLabel(writableHead(heads, r), r < former.size() ? former.at(r) : QString());
            }
        };
        unshiftLabels(kopfHeads, kopfData, removed.kopfLabels);
        unshiftLabels(artHeads, artData, removed.artLabels);
        tableMarked = true;
    }
    unpad(removed.padded);
    kopfData.putColumns(removed.kopfColumns);
    artData.putColumns(removed.artColumns);
    removed.kopfLabels.clear();
    removed.artLabels.clear();
    markPutBack(*this, QLatin1Char('c'), lines, removed.complement, columnCount());
}

void LomBuf::removeAgain(CellWrites::LinesRemoved &removed)
{
    const std::vector<char> gone = flagsOf(removed.lines());
    CellWrites::LinesRemoved again;
    again.kind = removed.kind;
    again.complement = removed.complement;
    if (removed.kind != QLatin1Char('c')) {
        removeRows(again, gone, removed.replaced);
    } else {
        removeColumns(again, gone, removed.labels, true);
        tableMarked = false;
    }
    unmarkLines(removed.kind);
    removed = std::move(again);
}
