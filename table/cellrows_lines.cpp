// Compact storage of a table part's data rows: rows and columns taken out whole and put back where they stood.
#include "cellrows.h"

#include <algorithm>

namespace {

// The column a cell had before the removal of `lines` (ascending; only the first `own`
// count for the row) when it now stands in column c: the c-th column that was kept.
int formerColumn(int c, const std::vector<int> &lines, size_t own)
{
    const auto first = lines.cbegin();
    const auto last = first + std::ptrdiff_t(own);
    // Columns kept up to f: f + 1 less the removed ones up to f; grows with f.
    int low = c;
    int high = c + int(own);
    while (low < high) {
        const int f = low + (high - low) / 2;
        if (f - int(std::upper_bound(first, last, f) - first) < c)
            low = f + 1;
        else
            high = f;
    }
    return low;
}

// The length a row of `length` cells had before the removal, for a row added since: as
// wide as the table was when it is as wide as the table is, else reaching to its last cell.
int formerLength(int length, const CellRows::TakenColumns &taken)
{
    if (length == taken.widthAfter)
        return taken.widthBefore;
    return length == 0 ? 0 : formerColumn(length - 1, taken.lines, taken.lines.size()) + 1;
}

}   // namespace

bool CellRows::hasChanges() const
{
    return journal.on && journal.hasAny();
}

CellRows::TakenRows CellRows::takeRows(const std::vector<char> &gone)
{
    TakenRows taken;
    // The room first: out of memory, no row has moved yet.
    size_t count = 0;
    for (size_t r = 0; r < rows.size() && r < gone.size(); ++r)
        count += gone[r] ? 1 : 0;
    taken.lines.reserve(count);
    taken.rows.reserve(count);
    size_t out = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r < gone.size() && gone[r]) {
            taken.lines.push_back(int(r));
            taken.rows.push_back(std::move(rows[r]));
            continue;
        }
        if (out != r)
            rows[out] = std::move(rows[r]);
        ++out;
    }
    if (!taken.lines.empty())
        journal.noteReshaped();
    rows.resize(out);
    return taken;
}

void CellRows::putRows(TakenRows &taken)
{
    if (!taken.lines.empty()) {
        journal.noteReshaped();
        BigArray<Row> merged;
        merged.reserve(rows.size() + taken.rows.size());
        size_t next = 0;
        size_t k = 0;
        while (k < taken.lines.size() || next < rows.size()) {
            // A line beyond the rows there are (which the removal cannot have left) goes last.
            const bool own = k < taken.lines.size() && (size_t(taken.lines[k]) == merged.size() || next == rows.size());
            merged.push_back(std::move(own ? taken.rows[k++] : rows[next++]));
        }
        rows.swap(merged);
    }
    taken.rows = BigArray<Row>();
}

CellRows::TakenColumns CellRows::takeColumns(const std::vector<char> &gone)
{
    TakenColumns taken;
    for (size_t c = 0; c < gone.size(); ++c)
        if (gone[c])
            taken.lines.push_back(int(c));
    taken.lengths.reserve(rows.size());
    const std::uint32_t listed = std::uint32_t(gone.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row &row = rows[r];
        taken.lengths.push_back(row.length);
        if (taken.lines.empty())
            continue;
        if (!row.run.empty()) {
            // A run's numbers have no pool numbers that last: they become number cells.
            const int end = int(std::min<std::uint32_t>(std::uint32_t(row.length), listed));
            visitRun(row, taken.lines.front(), end, [&](int c, std::uint32_t, double value) {
                if (gone[size_t(c)])
                    taken.cells.push_back(Changes::Cell{std::uint32_t(r), std::uint32_t(c), addNumber(value)});
            });
            continue;
        }
        for (auto it = lowerBound(row, taken.lines.front()); it != row.cells.cend() && it->col < listed; ++it)
            if (gone[it->col])
                taken.cells.push_back(Changes::Cell{std::uint32_t(r), it->col, it->id});
    }
    removeColumns(gone);
    return taken;
}

void CellRows::putColumns(TakenColumns &taken)
{
    if (taken.lines.empty())
        return;
    journal.noteReshaped();
    const std::vector<int> &lines = taken.lines;
    size_t next = 0;   // the first taken cell not yet put back
    for (size_t r = 0; r < rows.size(); ++r) {
        Row &row = rows[r];
        const int before = r < taken.lengths.size() ? taken.lengths[r] : formerLength(row.length, taken);
        // The removed columns this row reached into.
        const size_t own = size_t(std::lower_bound(lines.cbegin(), lines.cend(), before) - lines.cbegin());
        const int length = row.length + int(own);
        size_t end = next;
        while (end < taken.cells.size() && taken.cells[end].row == std::uint32_t(r))
            ++end;
        if (end > next)
            unpackRun(row);
        if (!row.run.empty()) {
            moveRunBy(row, length, [&lines, own](int c) { return formerColumn(c, lines, own); });
            continue;
        }
        // The cells lie by ascending column: each moves right by the removed columns before it.
        size_t passed = 0;
        for (Entry &e : row.cells) {
            while (passed < own && std::uint32_t(lines[passed]) <= e.col + passed)
                ++passed;
            e.col += std::uint32_t(passed);
        }
        if (end > next) {
            BigArray<Entry> merged;
            merged.reserve(row.cells.size() + (end - next));
            auto kept = row.cells.cbegin();
            for (; next < end; ++next) {
                const Changes::Cell &cell = taken.cells[next];
                while (kept != row.cells.cend() && kept->col < cell.col)
                    merged.push_back(*kept++);
                merged.push_back(Entry{cell.col, cell.id});
            }
            merged.insert(merged.end(), kept, row.cells.cend());
            row.cells.swap(merged);
        }
        Q_ASSERT(row.cells.empty() || row.cells.back().col < std::uint32_t(length));
        row.length = length;
    }
    taken.lengths = std::vector<int>();
    taken.cells = BigArray<Changes::Cell>();
}
