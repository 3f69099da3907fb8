// Table document: placing sorted header rows, species rows and columns.
#include "lombuf.h"

#include "interaction.h"
#include "memoryshortage.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Moves the lines by the sorted order: the line order[i] goes to position target(i).
// Answers target position -> source line for every moved position.
QList<QPair<int, int>> placements(const QList<int> &positions, const QList<int> &order, bool descending)
{
    QList<QPair<int, int>> moves;
    const int n = int(std::min(positions.size(), order.size()));
    moves.reserve(n);
    for (int i = 0; i < n; ++i)
        moves.append(qMakePair(descending ? positions.at(n - 1 - i) : positions.at(i), order.at(i)));
    return moves;
}

// Reorders the data rows' cells: cell c takes the old cell from[c]. Rows as long as
// `from` move their filled cells only; a shorter row (never made by this program) takes
// only the cells it holds.
void permuteCells(CellRows &data, const QList<int> &from, const QList<QPair<int, int>> &moves)
{
    std::vector<int> to(size_t(from.size()));
    for (int c = 0; c < from.size(); ++c) {
        Q_ASSERT(from.at(c) >= 0 && from.at(c) < from.size());
        to[size_t(from.at(c))] = c;
    }
    for (int r = 0; r < data.size(); ++r) {
        if (data.rowSize(r) >= from.size()) {
            data.remapColumns(r, to);
            continue;
        }
        const QStringList old = data.row(r);
        QStringList row = old;
        for (const auto &move : moves)
            if (move.first < row.size() && move.second < old.size())
                row[move.first] = old.at(move.second);
        data.setRow(r, row);
    }
}

}   // namespace

void LomBuf::sortTable(SortRequest *request, int area)
{
    if (!request || request->what == SortNothing)
        return;
    BusyCursor busy;
    QList<int> positions;
    QList<int> order;
    getSortKeys(request, area, &positions, &order);
    if (request->keyKind == SortByIndex)
        request->descending = true;
    const QList<QPair<int, int>> moves = placements(positions, order, request->descending);

    if (request->what == SortColumns) {
        QList<int> from = filledListOrThrow<QList<int>>(columnCount());
        std::iota(from.begin(), from.end(), 0);
        bool moved = false;
        for (const auto &move : moves) {
            from[move.first] = move.second;
            moved = moved || move.first != move.second;
        }
        if (moved)
            for (CellRows *data : {&kopfData, &artData})
                permuteCells(*data, from, moves);
        colMarks->clearMarks();
        return;
    }

    // The sorted heads are made beside the table and take their place after the data rows
    // moved, which either all move or none: memory running out leaves the rows as they were.
    QList<QStringList> &heads = headsOf(area);
    QList<QStringList> sortedHeads = heads;
    for (const auto &move : moves)
        if (move.first < sortedHeads.size() && move.second < heads.size())
            sortedHeads[move.first] = heads.at(move.second);
    dataOf(area).moveRows(moves);
    heads.swap(sortedHeads);
    // Rows that moved make the record a reshape, which keeps nothing: its heads need no
    // comparing with these, which would take memory after the rows have moved.
    const bool moved = std::any_of(moves.cbegin(), moves.cend(), [](const auto &m) { return m.first != m.second; });
    if (recording && moved)
        (isKopfArea(area) ? recordedKopfHeads : recordedArtHeads) = heads;
    kopfMarks->clearMarks();
    artMarks->clearMarks();
}
