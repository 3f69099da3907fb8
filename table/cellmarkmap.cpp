// The per-row cell-mark map: insertion, removal and look-up of marked pairs.
#include "cellmarkmap.h"

#include <algorithm>

// Keeps marked columns per row as half-open runs in marking order, so the runs of a row need not
// ascend. Insertions add only columns not yet held and lengthen the last run where they continue
// it; removals cut runs and drop a row with its last run. Every change adjusts total along with
// the runs. Look-ups test the row's column bounds before scanning its runs.
bool CellMarkMap::RowMarks::contains(int col) const
{
    if (col < minCol || col > maxCol)
        return false;
    for (const Run &run : runs)
        if (col >= run.first && col < run.end)
            return true;
    return false;
}

// The caller must have checked that the column is not held, and must count it in total. Marking 3,
// 4, 2 gives the runs 3 to 5 and 2 to 3, ends excluded.
void CellMarkMap::appendColumn(RowMarks &marks, int col)
{
    if (marks.runs.isEmpty()) {
        marks.minCol = col;
        marks.maxCol = col;
    } else {
        marks.minCol = qMin(marks.minCol, col);
        marks.maxCol = qMax(marks.maxCol, col);
    }
    if (!marks.runs.isEmpty() && marks.runs.last().end == col)
        ++marks.runs.last().end;
    else
        marks.runs.append(Run{col, col + 1});
}

bool CellMarkMap::insert(int row, int col)
{
    auto it = byRow.find(row);
    if (it == byRow.end())
        it = byRow.insert(row, RowMarks());
    else if (it->contains(col))
        return false;
    appendColumn(*it, col);
    ++total;
    return true;
}

int CellMarkMap::insertRange(int row, int from, int to)
{
    if (from >= to)
        return 0;
    auto it = byRow.find(row);
    if (it == byRow.end())
        it = byRow.insert(row, RowMarks());
    RowMarks &marks = *it;
    int added = 0;
    // Taken before the append, because afterwards an empty row can't be told apart and its default
    // minCol of 0 would enter the minimum.
    const bool wasEmpty = marks.runs.isEmpty();
    if (wasEmpty || from > marks.maxCol || to - 1 < marks.minCol) {
        // No overlap with what the row holds: one run (or an extension of the last).
        if (!marks.runs.isEmpty() && marks.runs.last().end == from) {
            marks.runs.last().end = to;
        } else {
            marks.runs.append(Run{from, to});
        }
        marks.minCol = wasEmpty ? from : qMin(marks.minCol, from);
        marks.maxCol = wasEmpty ? to - 1 : qMax(marks.maxCol, to - 1);
        added = to - from;
    } else {
        // Columns already held keep their place. With a run 2 to 4, inserting 1 to 6 appends 1 to
        // 2 and 4 to 6 and answers 3.
        for (int c = from; c < to; ++c) {
            if (!marks.contains(c)) {
                appendColumn(marks, c);
                ++added;
            }
        }
    }
    total += added;
    return added;
}

bool CellMarkMap::remove(int row, int col)
{
    auto it = byRow.find(row);
    if (it == byRow.end() || !it->contains(col))
        return false;
    QList<Run> &runs = it->runs;
    for (int i = 0; i < runs.size(); ++i) {
        Run &run = runs[i];
        if (col < run.first || col >= run.end)
            continue;
        if (run.end - run.first == 1) {
            runs.removeAt(i);
        } else if (col == run.first) {
            ++run.first;
        } else if (col == run.end - 1) {
            --run.end;
        } else {
            // The tail is built before run.end is overwritten: removing 5 from 3 to 8 leaves 3 to
            // 5 and 6 to 8.
            const Run tail{col + 1, run.end};
            run.end = col;
            runs.insert(i + 1, tail);
        }
        // A column lies in one run only, and run may no longer be valid after the list has
        // changed.
        break;
    }
    --total;
    // An emptied row must go, or rows and hasRow would still report it.
    if (runs.isEmpty())
        byRow.erase(it);
    return true;
}

int CellMarkMap::removeRange(int row, int from, int to)
{
    auto it = byRow.find(row);
    if (it == byRow.end() || to <= from)
        return 0;
    QList<Run> &runs = it->runs;
    int removed = 0;
    for (int i = 0; i < runs.size(); ++i) {
        // A copy, since the list is changed below while the old limits are still needed.
        const Run run = runs.at(i);
        const int cutFirst = std::max(run.first, from);
        const int cutEnd = std::min(run.end, to);
        if (cutFirst >= cutEnd)
            continue;
        removed += cutEnd - cutFirst;
        // What is left of the run keeps its place in the marking order.
        QList<Run> left;
        if (run.first < cutFirst)
            left.append({run.first, cutFirst});
        if (cutEnd < run.end)
            left.append({cutEnd, run.end});
        runs.removeAt(i);
        for (int k = 0; k < left.size(); ++k)
            runs.insert(i + k, left.at(k));
        // Skips the remaining pieces; with none left, i steps back so the run that moved up is not
        // missed.
        i += int(left.size()) - 1;
    }
    total -= removed;
    if (runs.isEmpty())
        byRow.erase(it);
    return removed;
}

void CellMarkMap::clear()
{
    byRow.clear();
    total = 0;
}

bool CellMarkMap::contains(int row, int col) const
{
    const auto it = byRow.constFind(row);
    return it != byRow.cend() && it->contains(col);
}

QList<int> CellMarkMap::columnsOf(int row) const
{
    QList<int> cols;
    const auto it = byRow.constFind(row);
    if (it == byRow.cend())
        return cols;
    for (const Run &run : it->runs)
        for (int c = run.first; c < run.end; ++c)
            cols.append(c);
    return cols;
}

// Marking order counts, but the split into runs does not, since the columns are compared one by
// one.
bool operator==(const CellMarkMap &a, const CellMarkMap &b)
{
    if (a.total != b.total || a.byRow.keys() != b.byRow.keys())
        return false;
    for (auto it = a.byRow.cbegin(); it != a.byRow.cend(); ++it)
        if (a.columnsOf(it.key()) != b.columnsOf(it.key()))
            return false;
    return true;
}
