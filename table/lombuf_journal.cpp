// Table document: recording what a change writes or removes, with the former contents, taking the change back or making it again, and giving back the texts no cell and no record holds.
#include "lombuf.h"

#include "freedmemory.h"
#include "headrowchanges.h"
#include "memoryshortage.h"

#include <algorithm>

namespace {

// The rows of `now` that differ from the same rows of `before` (the row heads as the last
// record left them), with their former cells.
void collectHeadRows(int area, const QList<QStringList> &now, const QList<QStringList> &before, CellWrites &writes)
{
    if (now.size() < before.size()) {
        writes.reshaped = true;
        return;
    }
    if (now.size() > before.size())
        writes.grown = true;
    forEachChangedHeadRow(now, before, [area, &writes](qsizetype row, const QStringList &former) {
        writes.heads.push_back(CellWrites::HeadRow{area, int(row), former});
        return true;
    });
}

}   // namespace

std::size_t CellWrites::bytes() const
{
    std::size_t total = sizeof(CellWrites) + kopfData.bytes() + artData.bytes() + heads.capacity() * sizeof(HeadRow);
    const auto textBytes = [](const QStringList &cells) {
        std::size_t sum = 0;
        for (const QString &text : cells)
            sum += sizeof(QString) + std::size_t(text.size()) * sizeof(QChar);
        return sum;
    };
    for (const HeadRow &head : heads)
        total += textBytes(head.cells);
    for (const LinesRemoved &lines : removed) {
        total += sizeof(LinesRemoved) + textBytes(lines.kopfLabels) + textBytes(lines.artLabels);
        for (const QStringList &head : lines.heads)
            total += sizeof(QStringList) + textBytes(head);
        total += lines.rows.lines.capacity() * sizeof(int) + lines.rows.rows.capacity() * sizeof(CellRows::Row);
        for (const CellRows::Row &row : lines.rows.rows)
            total += row.cells.capacity() * sizeof(CellRows::Entry) + row.run.capacity() * sizeof(double);
        for (const CellRows::TakenColumns *taken : {&lines.kopfColumns, &lines.artColumns})
            total += (taken->lines.capacity() + taken->lengths.capacity()) * sizeof(int)
                     + taken->cells.capacity() * sizeof(CellRows::Changes::Cell);
    }
    return total;
}

RlomCell CellWrites::firstCell() const
{
    if (!removed.empty()) {
        const LinesRemoved &first = removed.front();
        const int line = first.lines().empty() ? 0 : first.lines().front();
        if (first.kind == QLatin1Char('c'))
            return RlomCell{KopfDataArea, 0, line};
        return RlomCell{first.kind == QLatin1Char('k') ? KopfDataArea : ArtDataArea, line, 0};
    }
    const auto firstHead = [this](int area) {
        int row = -1;
        for (const HeadRow &head : heads)
            if (head.area == area && (row < 0 || head.row < row))
                row = head.row;
        return row;
    };
    int row = 0;
    int col = 0;
    if ((row = firstHead(KopfHeadArea)) >= 0)
        return RlomCell{KopfHeadArea, row, 1};
    if (kopfData.firstCell(row, col))
        return RlomCell{KopfDataArea, row, col};
    if ((row = firstHead(ArtHeadArea)) >= 0)
        return RlomCell{ArtHeadArea, row, 1};
    if (artData.firstCell(row, col))
        return RlomCell{ArtDataArea, row, col};
    return RlomCell{0, 0, 0};
}

void LomBuf::startRecording()
{
    recording = true;
    kopfData.startRecording();
    artData.startRecording();
    recordedKopfHeads = kopfHeads;
    recordedArtHeads = artHeads;
    removedLines.clear();
    recordMixed = false;
}

CellWrites LomBuf::takeWrites()
{
    CellWrites writes;
    if (!recording)
        return writes;
    // The row heads first: they alone take memory here, and without it nothing was taken yet.
    collectHeadRows(KopfHeadArea, kopfHeads, recordedKopfHeads, writes);
    collectHeadRows(ArtHeadArea, artHeads, recordedArtHeads, writes);
    writes.kopfData = kopfData.takeChanges();
    writes.artData = artData.takeChanges();
    writes.grown = writes.grown || writes.kopfData.grown || writes.artData.grown;
    writes.reshaped = writes.reshaped || writes.kopfData.reshaped || writes.artData.reshaped;
    writes.removed = std::move(removedLines);
    removedLines.clear();
    // Lines removed are put back in the places they had; cells written before or after
    // them in the same record would be taken back in places that moved.
    const bool written = !writes.kopfData.isEmpty() || !writes.artData.isEmpty() || !writes.heads.empty();
    if (recordMixed || (!writes.removed.empty() && (written || writes.grown)))
        writes.reshaped = true;
    recordMixed = false;
    if (writes.reshaped) {
        writes.kopfData = CellRows::Changes();
        writes.artData = CellRows::Changes();
        writes.heads.clear();
        writes.removed.clear();
    }
    recordedKopfHeads = kopfHeads;
    recordedArtHeads = artHeads;
    return writes;
}

void LomBuf::swapWrites(CellWrites &writes, bool forward)
{
    // A record of a change of shape keeps nothing (takeWrites emptied it), so the undo lists
    // never hold one; were one handed in, nothing is put back.
    Q_ASSERT(!writes.reshaped);
    if (writes.reshaped)
        return;
    // The lists of the head rows swapped below share their blocks with the record's copy of
    // them once the record is taken: they are made their own first, so that a shortage stops
    // the swap before anything changed instead of writing through a block that did not come.
    if (!writes.heads.empty())
        for (QList<QStringList> *heads : {&kopfHeads, &artHeads, &recordedKopfHeads, &recordedArtHeads})
            detachOrThrow(*heads);
    if (!writes.removed.empty()) {
        // A record of removed lines holds nothing else.
        if (forward)
            std::for_each(writes.removed.begin(), writes.removed.end(), [this](auto &lines) { removeAgain(lines); });
        else
            std::for_each(writes.removed.rbegin(), writes.removed.rend(), [this](auto &lines) { putBack(lines); });
        repaintAll = true;
        // Put back or removed by the record, not anew: the next record starts from here.
        if (recording) {
            kopfData.takeChanges();
            artData.takeChanges();
            recordedKopfHeads = kopfHeads;
            recordedArtHeads = artHeads;
        }
        return;
    }
    // Each part swaps whole or not at all; the header part goes back when the species part
    // cannot be swapped, which asks for no memory.
    if (forward) {
        kopfData.redoChanges(writes.kopfData);
        try {
            artData.redoChanges(writes.artData);
        } catch (const std::bad_alloc &) {
            kopfData.undoChanges(writes.kopfData);
            throw;
        }
    } else {
        kopfData.undoChanges(writes.kopfData);
        try {
            artData.undoChanges(writes.artData);
        } catch (const std::bad_alloc &) {
            kopfData.redoChanges(writes.kopfData);
            throw;
        }
    }
    // A row head is recorded once per change: the order of putting them back is free.
    for (CellWrites::HeadRow &head : writes.heads) {
        QList<QStringList> &heads = headsOf(head.area);
        // Rows are only added at the ends after a record (any other change of shape
        // empties the lists): its rows are all still there.
        Q_ASSERT(head.row >= 0 && head.row < heads.size());
        if (head.row >= heads.size())
            continue;
        std::swap(heads[head.row], head.cells);
        // Put back by the record, not written anew: the next record must not see it.
        if (recording) {
            QList<QStringList> &recorded = isKopfArea(head.area) ? recordedKopfHeads : recordedArtHeads;
            if (head.row < recorded.size())
                recorded[head.row] = heads.at(head.row);
        }
    }
}

// ---- Texts the records keep alive ----------------------------------------------------

namespace {

// Marks who holds each text of a part's pool: ByCells for the cells and what is being
// recorded, k + 1 for the last record k of the list that names it, 0 for nobody.
constexpr std::uint32_t ByCells = 0xFFFFFFFFu;

// Texts of this many bytes dropped at once are worth giving back to the system.
constexpr std::size_t TrimBytes = std::size_t(16) << 20;

template <typename Record, typename Removed>
std::vector<std::uint32_t> holdersOf(const CellRows &part, int area, const Removed &removedLines,
                                     const std::vector<Record *> &records)
{
    std::vector<std::uint32_t> holder(std::size_t(part.pooledTextCount()) + 1, 0);
    part.markHeldTexts(holder, ByCells);
    CellWrites::forEachRemovedId(removedLines, area, [&holder](std::uint32_t id) {
        if (!CellRows::isNumberId(id))
            holder[id] = ByCells;
    });
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k]->forEachHeldId(area, [&holder, k](std::uint32_t id) {
            if (!CellRows::isNumberId(id) && holder[id] != ByCells)
                holder[id] = std::uint32_t(k + 1);
        });
    return holder;
}

}   // namespace

std::size_t LomBuf::textCountRoom() const
{
    return std::size_t(std::max(pooledTextCount(KopfDataArea), pooledTextCount(ArtDataArea))) + 1;
}

std::size_t LomBuf::textBytesNamed(const CellWrites &writes, std::vector<char> *room) const
{
    std::vector<char> own;
    std::vector<char> &seen = room ? *room : own;
    std::size_t total = 0;
    for (const int area : {KopfDataArea, ArtDataArea}) {
        const CellRows &part = dataOf(area);
        const std::uint32_t texts = part.pooledTextCount();
        const CellRows::Changes &changes = area == KopfDataArea ? writes.kopfData : writes.artData;
        const auto wholePool = [&part, texts] {
            std::size_t sum = 0;
            for (std::uint32_t id = 1; id <= texts; ++id)
                sum += part.textBytes(id);
            return sum;
        };
        // A transformation of every species row names 1.8 M former cells among a few dozen
        // codes: the pool is summed instead of walking the cells.
        if (changes.heldIdCount() > 16 * (std::size_t(texts) + 1)) {
            total += wholePool();
            continue;
        }
        bool namesText = false;   // most records name none
        writes.forEachHeldId(area, [&namesText](std::uint32_t id) { namesText = namesText || !CellRows::isNumberId(id); });
        if (!namesText)
            continue;
        try {
            seen.assign(std::size_t(texts) + 1, 0);
        } catch (const std::bad_alloc &) {
            // Without the room to tell the texts apart, the whole pool: never too little.
            total += wholePool();
            continue;
        }
        writes.forEachHeldId(area, [&](std::uint32_t id) {
            if (!CellRows::isNumberId(id) && !seen[id]) {
                seen[id] = 1;
                total += part.textBytes(id);
            }
        });
    }
    return total;
}

LomBuf::HeldTexts LomBuf::heldTexts(const std::vector<const CellWrites *> &records) const
{
    HeldTexts held;
    held.bytes.assign(records.size(), 0);
    for (const int area : {KopfDataArea, ArtDataArea}) {
        const CellRows &part = dataOf(area);
        const std::vector<std::uint32_t> holder = holdersOf(part, area, removedLines, records);
        for (std::uint32_t id = 1; id < holder.size(); ++id) {
            if (holder[id] == 0)
                ++held.unheld;
            else if (holder[id] != ByCells)
                held.bytes[holder[id] - 1] += part.textBytes(id);
        }
    }
    return held;
}

LomBuf::KeptTexts LomBuf::dropUnheldTexts(const std::vector<CellWrites *> &records)
{
    KeptTexts counts;
    std::size_t dropped = 0;
    // With no record left, the cells alone hold texts: the pools and rows end as a read leaves them.
    const bool compact = records.empty();
    try {
        for (const int area : {KopfDataArea, ArtDataArea}) {
            CellRows &part = dataOf(area);
            const std::vector<std::uint32_t> holder = holdersOf(part, area, removedLines, records);
            for (std::uint32_t id = 1; id < holder.size(); ++id) {
                if (holder[id] == 0)
                    dropped += part.textBytes(id);
                else if (holder[id] == ByCells)
                    ++counts.inCells;
            }
            std::vector<std::uint32_t> renumbered;
            part.keepTexts(holder, renumbered, true, compact);
            counts.kept += part.pooledTextCount();
            const auto renumber = [&renumbered](std::uint32_t &id) { CellRows::renumberHeld(id, renumbered); };
            CellWrites::forEachRemovedId(removedLines, area, renumber);
            for (CellWrites *record : records)
                record->forEachHeldId(area, renumber);
        }
    } catch (const std::bad_alloc &) {
        // The part done first has its texts aside: they are made before anyone reads it.
        kopfData.makeKeptTexts();
        artData.makeKeptTexts();
        throw;
    }
    // Rows fitted before the heap is joined: the room of the rows they leave goes back with it.
    if (compact) {
        kopfData.fitRows();
        artData.fitRows();
    }
    // Texts are small blocks among others: the allocator gives their pages back to the system
    // only when asked. The texts a pool makes anew are made once both parts freed theirs, in
    // the heap joined after that: made while the other part's freed texts still stood, one
    // part's texts would fill the gaps between them, and stay there alone once they went.
    // The rest goes back once they are made: made in pages given back, they would fetch them
    // again one by one.
    const bool handBack = dropped >= TrimBytes || kopfData.hasTextsAside() || artData.hasTextsAside();
    if (handBack)
        joinFreedBlocks();
    kopfData.makeKeptTexts();
    artData.makeKeptTexts();
    if (handBack)
        handFreedPagesBack();
    lastTidy = counts;
    return counts;
}
