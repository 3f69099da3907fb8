// Table document: recording the cells a change writes, with their former contents, and taking the change back or making it again.
#include "lombuf.h"

#include <algorithm>

namespace {

// The rows of `now` that differ from the same rows of `before` (the row heads as the last
// record left them), with their former cells. Rows that were not written still share their
// storage with `before` and are passed over without reading their cells.
void collectHeadRows(int area, const QList<QStringList> &now, const QList<QStringList> &before, CellWrites &writes)
{
    if (now.constData() == before.constData() && now.size() == before.size())
        return;
    if (now.size() < before.size()) {
        writes.reshaped = true;
        return;
    }
    if (now.size() > before.size())
        writes.grown = true;
    for (qsizetype r = 0; r < before.size(); ++r) {
        const QStringList &row = now.at(r);
        const QStringList &former = before.at(r);
        if (row.constData() == former.constData() && row.size() == former.size())
            continue;
        if (row != former)
            writes.heads.push_back(CellWrites::HeadRow{area, int(r), former});
    }
}

}   // namespace

std::size_t CellWrites::bytes() const
{
    std::size_t total = sizeof(CellWrites) + kopfData.bytes() + artData.bytes() + heads.capacity() * sizeof(HeadRow);
    for (const HeadRow &head : heads)
        for (const QString &text : head.cells)
            total += sizeof(QString) + std::size_t(text.size()) * sizeof(QChar);
    return total;
}

RlomCell CellWrites::firstCell() const
{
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
}

CellWrites LomBuf::takeWrites()
{
    CellWrites writes;
    if (!recording)
        return writes;
    writes.kopfData = kopfData.takeChanges();
    writes.artData = artData.takeChanges();
    writes.grown = writes.kopfData.grown || writes.artData.grown;
    writes.reshaped = writes.kopfData.reshaped || writes.artData.reshaped;
    if (!writes.reshaped) {
        collectHeadRows(KopfHeadArea, kopfHeads, recordedKopfHeads, writes);
        collectHeadRows(ArtHeadArea, artHeads, recordedArtHeads, writes);
    }
    if (writes.reshaped) {
        writes.kopfData = CellRows::Changes();
        writes.artData = CellRows::Changes();
        writes.heads.clear();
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
    if (forward) {
        kopfData.redoChanges(writes.kopfData);
        artData.redoChanges(writes.artData);
    } else {
        kopfData.undoChanges(writes.kopfData);
        artData.undoChanges(writes.artData);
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
