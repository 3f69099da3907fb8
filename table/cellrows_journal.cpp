// The journal: while a part records, each change of cells keeps what it overwrote, so that
// undo and redo swap the kept contents back in.
//
// Invariants: a Changes holds cells in the order they were written; a cell of column WholeRow
// names by its id the row kept whole in formerRows, and a row is kept whole at most once per
// record (wholeRows); any other cell holds the pool number the cell had before. Once
// `reshaped` is set the record keeps nothing: the rows changed shape, and cells it kept could
// no longer be put back in their places. Rows added since the recording began are never
// kept. CellRows::swapChanges (in cellrows.cpp, beside the cell writes it uses) puts a record
// back.
#include "cellrows.h"

#include <algorithm>

std::size_t CellRows::Changes::bytes() const
{
    std::size_t total = cells.capacity() * sizeof(Cell) + formerRows.capacity() * sizeof(Row);
    for (const Row &row : formerRows)
        total += row.cells.capacity() * sizeof(Entry) + row.run.capacity() * sizeof(double);
    return total;
}

std::size_t CellRows::Changes::heldIdCount() const
{
    std::size_t count = cells.size();
    for (const Row &row : formerRows)
        count += row.cells.size();
    return count;
}

bool CellRows::Changes::firstCell(int &row, int &col) const
{
    bool found = false;
    for (const Cell &cell : cells) {
        std::uint32_t c = cell.col;
        if (c == WholeRow)
            c = std::uint32_t(std::max(firstFilledOf(formerRows[cell.id]), 0));
        if (!found || cell.row < std::uint32_t(row) || (cell.row == std::uint32_t(row) && c < std::uint32_t(col))) {
            row = int(cell.row);
            col = int(c);
            found = true;
        }
    }
    return found;
}

void CellRows::Journal::makeMarkRoom(std::vector<char> &marks, int r)
{
    if (size_t(r) >= marks.size())
        marks.resize(size_t(r) + 1, 0);
}

namespace {

// Makes room for one more element at the end of `list`, growing it as push_back would, so
// that the push_back after it asks for no memory.
template <typename List>
void makeRoomForOne(List &list)
{
    if (list.size() == list.capacity())
        list.reserve(std::max<size_t>(2 * list.size(), 4));
}

}   // namespace

void CellRows::Journal::keepRow(int r, Row &&former)
{
    // Every room the record takes is made before anything is recorded or moved: out of
    // memory, the record and the row stay as they were. An entry made before the row it names
    // was kept would send the take-back of the command to a row that is not there.
    makeRoomForOne(changes.cells);
    makeRoomForOne(changes.formerRows);
    makeMarkRoom(wholeRows, r);
    changes.formerRows.push_back(std::move(former));
    changes.cells.push_back(Changes::Cell{std::uint32_t(r), Changes::WholeRow, std::uint32_t(changes.formerRows.size() - 1)});
    wholeRows[size_t(r)] = 1;
}

void CellRows::Journal::forgetRow(int r)
{
    Q_ASSERT(!changes.cells.empty() && changes.cells.back().row == std::uint32_t(r)
             && changes.cells.back().col == Changes::WholeRow);
    changes.cells.pop_back();
    changes.formerRows.pop_back();
    wholeRows[size_t(r)] = 0;
}

void CellRows::Journal::noteLength(int r, int former)
{
    if (!on || changes.reshaped || isMarked(lengthRows, r))
        return;
    // Marked only once its former length is noted: a row marked without it would not be
    // looked at when the record is taken.
    makeMarkRoom(lengthRows, r);
    formerLengths.emplace_back(std::uint32_t(r), former);
    lengthRows[size_t(r)] = 1;
}

void CellRows::Journal::noteReshaped()
{
    if (!on || changes.reshaped)
        return;
    // Nothing kept can be put back any more: the memory goes at once.
    changes = Changes();
    changes.reshaped = true;
    wholeRows = std::vector<char>();
    lengthRows = std::vector<char>();
    formerLengths = std::vector<std::pair<std::uint32_t, int>>();
}

CellRows::Changes CellRows::Journal::take(const BigArray<Row> &rows)
{
    // A row that ends shorter than it began lost places that earlier changes may name; so
    // does a row that grew and shrank again below a cell written while it was longer.
    bool shorter = false;
    for (const auto &[r, former] : formerLengths) {
        const int now = r < rows.size() ? rows[r].length : 0;
        shorter |= now < former;
        if (now > former)
            changes.grown = true;
    }
    for (size_t i = 0; i < changes.cells.size() && !shorter; ++i) {
        const Changes::Cell &cell = changes.cells[i];
        if (cell.row >= rows.size()) {
            shorter = true;
        } else if (cell.col != Changes::WholeRow) {
            shorter = cell.col >= std::uint32_t(rows[cell.row].length);
        } else {
            shorter = lastFilledOf(changes.formerRows[cell.id]) >= rows[cell.row].length;
        }
    }
    if (shorter)
        noteReshaped();
    Changes taken = std::move(changes);
    taken.cells.shrink_to_fit();
    changes = Changes();
    rowsBefore = std::uint32_t(rows.size());
    wholeRows.clear();
    lengthRows.clear();
    formerLengths.clear();
    return taken;
}

void CellRows::startRecording()
{
    journal.on = true;
    journal.take(rows);
}

CellRows::Changes CellRows::takeChanges()
{
    return journal.take(rows);
}
