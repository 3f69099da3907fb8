// Compact storage of a table part's data rows: the rows of filled cells. The text pool, the
// runs of numbers and the journal of changes have files of their own.
//
// Invariants: a row's cells are ordered by strictly ascending column, each column inside the
// row's length and each pool number not 0 (an empty cell is no entry); a row holds cells or
// a run, never both. The methods that take a row, a column or a count assert the ones their
// callers must keep; where a cell outside the row is an ordinary case (set, setNumber,
// appendNumbers) they change nothing.
#include "cellrows.h"

#include "memoryshortage.h"
#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

// ---- CellRows ------------------------------------------------------------------

BigArray<CellRows::Entry>::iterator CellRows::lowerBound(Row &row, int c)
{
    return std::lower_bound(row.cells.begin(), row.cells.end(), std::uint32_t(c),
                            [](const Entry &e, std::uint32_t col) { return e.col < col; });
}

BigArray<CellRows::Entry>::const_iterator CellRows::lowerBound(const Row &row, int c)
{
    return std::lower_bound(row.cells.cbegin(), row.cells.cend(), std::uint32_t(c),
                            [](const Entry &e, std::uint32_t col) { return e.col < col; });
}

std::uint32_t CellRows::addNumber(double value)
{
    if (numberCount >= NumberCell - 1)
        return pool.intern(formatNumber(value));
    // Counted once it is stored: a number refused its room must not leave its place to the
    // next one, whose id would then read the number after it.
    const std::uint32_t k = numberCount;
    const size_t chunk = k >> NumberChunkBits;
    if (chunk == numbers.size()) {
        numbers.emplace_back();
        numbers.back().reserve(size_t(1) << NumberChunkBits);
    }
    numbers[chunk].push_back(value);
    ++numberCount;
    return NumberCell | k;
}

QString CellRows::numberText(std::uint32_t id) const
{
    return formatNumber(numberAt(id));
}

template <typename MoveTo>
void CellRows::moveRun(Row &row, int length, MoveTo moveTo)
{
    int low = length;
    int high = -1;
    for (size_t i = 0; i < row.run.size(); ++i) {
        if (isRunGap(row.run[i]))
            continue;
        const int to = moveTo(row.runFrom + int(i));
        if (to >= 0 && to < length) {
            low = std::min(low, to);
            high = std::max(high, to);
        }
    }
    BigArray<double> moved;
    int filled = 0;
    if (high >= low) {
        moved.assign(size_t(high - low + 1), runGap());
        for (size_t i = 0; i < row.run.size(); ++i) {
            if (isRunGap(row.run[i]))
                continue;
            const int to = moveTo(row.runFrom + int(i));
            if (to >= 0 && to < length) {
                moved[size_t(to - low)] = row.run[i];
                ++filled;
            }
        }
    }
    row.run.swap(moved);
    row.runFrom = row.run.empty() ? 0 : low;
    row.runFilled = filled;
    row.length = length;
    if (row.run.size() > row.runIdSpan)
        takeRunIds(row, length - row.runFrom);
}

void CellRows::moveRunBy(Row &row, int length, const std::function<int(int)> &moveTo)
{
    moveRun(row, length, moveTo);
}

std::vector<std::pair<int, QString>> CellRows::filledTexts(int r) const
{
    std::vector<std::pair<int, QString>> texts;
    forEachFilled(r, [&texts](int c, const QString &text) { texts.emplace_back(c, text); });
    return texts;
}

// ---- Cells ---------------------------------------------------------------------

QString CellRows::at(int r, int c) const
{
    if (r < 0 || r >= size() || c < 0)
        return QString();
    const Row &row = rows[size_t(r)];
    if (!row.run.empty()) {
        const qint64 i = qint64(c) - row.runFrom;
        if (i < 0 || i >= qint64(row.run.size()) || isRunGap(row.run[size_t(i)]))
            return QString();
        return runText(row.run[size_t(i)]);
    }
    const auto it = lowerBound(row, c);
    return it != row.cells.cend() && it->col == std::uint32_t(c) ? textOf(*it) : QString();
}

bool CellRows::isFilled(int r, int c) const
{
    if (r < 0 || r >= size() || c < 0)
        return false;
    const Row &row = rows[size_t(r)];
    if (!row.run.empty()) {
        const qint64 i = qint64(c) - row.runFrom;
        return i >= 0 && i < qint64(row.run.size()) && !isRunGap(row.run[size_t(i)]);
    }
    const auto it = lowerBound(row, c);
    return it != row.cells.cend() && it->col == std::uint32_t(c);
}

template <typename MakeId>
void CellRows::place(int r, int c, bool empty, MakeId makeId)
{
    if (r < 0 || r >= size() || c < 0 || c >= rows[size_t(r)].length)
        return;
    Row &row = rows[size_t(r)];
    unpackRun(row);
    const bool keep = journal.keeps(r);
    // Rows are mostly written from left to right: appending needs no search.
    if (row.cells.empty() || row.cells.back().col < std::uint32_t(c)) {
        if (empty)
            return;
        if (keep)
            journal.keepCell(r, c, 0);
        // A row filled cell by cell keeps little room beyond its length. A row that grows
        // with its cells (a table widened by one column per write) still gets half again
        // its cells as room, so that appending stays linear instead of copying the row at
        // every cell.
        if (row.cells.size() == row.cells.capacity()) {
            const size_t filled = row.cells.size();
            const size_t room = std::max(size_t(row.length), filled + filled / 2);
            row.cells.reserve(std::min(room, std::max<size_t>(4, filled * 2)));
        }
        row.cells.push_back(Entry{std::uint32_t(c), makeId()});
        return;
    }
    const auto it = lowerBound(row, c);
    const bool here = it != row.cells.end() && it->col == std::uint32_t(c);
    if (empty) {
        if (here) {
            if (keep)
                journal.keepCell(r, c, it->id);
            row.cells.erase(it);
        }
    } else if (here) {
        const std::uint32_t id = makeId();
        if (id == it->id)
            return;
        if (keep)
            journal.keepCell(r, c, it->id);
        it->id = id;
    } else {
        const std::uint32_t id = makeId();
        if (keep)
            journal.keepCell(r, c, 0);
        row.cells.insert(it, Entry{std::uint32_t(c), id});
    }
}

std::uint32_t CellRows::idAt(int r, int c) const
{
    if (r < 0 || r >= size() || c < 0)
        return 0;
    const Row &row = rows[size_t(r)];
    const auto it = lowerBound(row, c);
    return it != row.cells.cend() && it->col == std::uint32_t(c) ? it->id : 0;
}

void CellRows::set(int r, int c, const QString &text)
{
    place(r, c, text.isEmpty(), [&] { return pool.intern(text); });
}

void CellRows::setNumber(int r, int c, double value)
{
    place(r, c, false, [&] { return addNumber(value); });
}

void CellRows::setNumberTexts(int r, const QList<int> &columns, const QList<double> &values, const NumberFormat *format)
{
    if (r < 0 || r >= size())
        return;
    const int length = rows[size_t(r)].length;
    const qsizetype pairs = std::min(columns.size(), values.size());
    // The texts are written side by side and interned together; an entry whose id has
    // NumberCell set waits for the text of that place in the batch.
    BigArray<Entry> cells;
    std::vector<char> bytes;
    std::vector<std::uint32_t> ends;
    cells.reserve(size_t(pairs));
    bytes.reserve(size_t(pairs) * 12);
    ends.reserve(size_t(pairs));
    char buffer[NumberTextBuffer];
    for (qsizetype i = 0; i < pairs; ++i) {
        const int c = columns.at(i);
        if (c < 0 || c >= length)
            continue;
        const int written = formatNumberLatin1(values.at(i), format, buffer);
        if (written < 0) {
            cells.push_back(Entry{std::uint32_t(c), pool.intern(formatNumber(values.at(i), format))});
            continue;
        }
        bytes.insert(bytes.end(), buffer, buffer + written);
        cells.push_back(Entry{std::uint32_t(c), NumberCell | std::uint32_t(ends.size())});
        ends.push_back(std::uint32_t(bytes.size()));
    }
    std::vector<std::uint32_t> ids(ends.size());
    pool.internLatin1All(bytes.data(), ends.data(), ends.size(), ids.data());
    Row &row = rows[size_t(r)];
    row.cells.reserve(row.cells.size() + cells.size());
    for (const Entry &e : cells) {
        const std::uint32_t id = e.id & NumberCell ? ids[e.id & ~NumberCell] : e.id;
        place(r, int(e.col), false, [id] { return id; });
    }
}

QStringList CellRows::row(int r) const
{
    if (r < 0 || r >= size())
        return QStringList();
    const Row &source = rows[size_t(r)];
    QStringList cells = filledListOrThrow<QStringList>(source.length);
    QString *out = cells.data();
    visitRun(source, 0, source.length, [out](int c, std::uint32_t, double value) { out[c] = runText(value); });
    for (const Entry &e : source.cells) {
        Q_ASSERT(e.col < std::uint32_t(source.length));
        out[e.col] = textOf(e);
    }
    return cells;
}

CellRows::Row CellRows::rowOf(const QStringList &cells)
{
    Row row;
    row.length = int(cells.size());
    // Room for exactly its cells, as a read leaves a row: grown by doubling, up to half of it
    // would stay unused until a tidy fits it.
    std::size_t filled = 0;
    for (const QString &cell : cells)
        filled += !cell.isEmpty();
    row.cells.reserve(filled);
    for (int c = 0; c < row.length; ++c)
        if (!cells.at(c).isEmpty())
            row.cells.push_back(Entry{std::uint32_t(c), pool.intern(cells.at(c))});
    return row;
}

void CellRows::reserveCells(int r, int more)
{
    if (r < 0 || r >= size() || more <= 0)
        return;
    Row &row = rows[size_t(r)];
    if (row.run.empty())
        row.cells.reserve(row.cells.size() + std::size_t(more));
}

void CellRows::setRow(int r, const QStringList &cells)
{
    if (r < 0 || r >= size())
        return;
    Row row = rowOf(cells);
    Row &target = rows[size_t(r)];
    if (journal.keeps(r)) {
        const bool same = target.run.empty() && row.cells.size() == target.cells.size()
                          && std::equal(row.cells.cbegin(), row.cells.cend(), target.cells.cbegin(),
                                        [](const Entry &a, const Entry &b) { return a.col == b.col && a.id == b.id; });
        if (!same)
            journal.keepRow(r, std::move(target));
    }
    journal.noteLength(r, target.length);
    target = std::move(row);
}

void CellRows::append(const QStringList &cells)
{
    journal.noteGrown();
    rows.push_back(rowOf(cells));
}

void CellRows::append(Builder &builder)
{
    // The builder's cells must lie inside the row, by ascending column: every lookup
    // searches a row by column.
    Q_ASSERT(builder.cells.empty() || builder.cells.back().col < std::uint32_t(builder.length));
    Q_ASSERT(std::adjacent_find(builder.cells.begin(), builder.cells.end(),
                                [](const Entry &a, const Entry &b) { return a.col >= b.col; })
             == builder.cells.end());
    Row row;
    row.length = builder.length;
    row.cells.swap(builder.cells);
    row.cells.shrink_to_fit();
    journal.noteGrown();
    rows.push_back(std::move(row));
    builder.length = 0;
}

void CellRows::insertEmpty(int r, int count, int length)
{
    if (r < 0 || r > size() || count <= 0)
        return;
    Q_ASSERT(length >= 0);
    Row empty;
    empty.length = length;
    // A failed insertion leaves the rows as they were: the record notes the new shape after it.
    const bool atEnd = r == size();
    rows.insert(rows.begin() + r, size_t(count), empty);
    // Rows added at the end leave every cell where it was.
    if (atEnd)
        journal.noteGrown();
    else
        journal.noteReshaped();
}

void CellRows::removeLast()
{
    journal.noteReshaped();
    rows.pop_back();
}

void CellRows::clear()
{
    journal.noteReshaped();
    rows.clear();
    pool.clear();
    numbers.clear();
    numberCount = 0;
    runIdCount = 0;
}

void CellRows::swapContents(CellRows &other) noexcept
{
    rows.swap(other.rows);
    pool.swap(other.pool);
    numbers.swap(other.numbers);
    std::swap(numberCount, other.numberCount);
    std::swap(runIdCount, other.runIdCount);
    journal.noteReshaped();
    other.journal.noteReshaped();
}

void CellRows::keepRows(const std::vector<char> &keep)
{
    size_t out = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r < keep.size() && !keep[r])
            continue;
        if (out != r)
            rows[out] = std::move(rows[r]);
        ++out;
    }
    if (out != rows.size())
        journal.noteReshaped();
    rows.resize(out);
}

void CellRows::moveRows(const QList<QPair<int, int>> &moves)
{
    std::vector<QPair<int, int>> valid;
    std::vector<int> reads(rows.size(), 0);
    std::vector<char> written(rows.size(), 0);
    bool moved = false;
    for (const auto &move : moves)
        if (move.first >= 0 && move.first < size() && move.second >= 0 && move.second < size()) {
            valid.push_back(move);
            ++reads[size_t(move.second)];
            written[size_t(move.first)] = 1;
            moved = moved || move.first != move.second;
        }
    // All sources are taken before any row is written. A source read once and written
    // over anyway (a reordering) gives up its cells instead of copying them. The copies,
    // which may run out of memory, are made first: until the last of them the rows are
    // as they were.
    BigArray<Row> taken(valid.size());
    const auto givesUp = [&](size_t from) { return reads[from] == 1 && written[from]; };
    for (size_t k = 0; k < valid.size(); ++k)
        if (!givesUp(size_t(valid[k].second)))
            taken[k] = rows[size_t(valid[k].second)];
    for (size_t k = 0; k < valid.size(); ++k)
        if (givesUp(size_t(valid[k].second)))
            taken[k] = std::move(rows[size_t(valid[k].second)]);
    for (size_t k = 0; k < valid.size(); ++k)
        rows[size_t(valid[k].first)] = std::move(taken[k]);
    if (moved)
        journal.noteReshaped();
}

void CellRows::appendCopy(const CellRows &other, int r)
{
    if (r < 0 || r >= other.size())
        return;
    const Row &source = other.rows[size_t(r)];
    Row row;
    row.length = source.length;
    if (!source.run.empty()) {
        row.run = source.run;
        row.runFrom = source.runFrom;
        row.runFilled = source.runFilled;
        takeRunIds(row, row.length - row.runFrom);
    }
    row.cells.reserve(source.cells.size());
    for (const Entry &e : source.cells)
        row.cells.push_back(Entry{e.col, e.id & NumberCell ? addNumber(other.numberAt(e.id))
                                                           : pool.intern(other.pool.text(e.id))});
    journal.noteGrown();
    rows.push_back(std::move(row));
}

void CellRows::padRow(int r, int length)
{
    if (r >= 0 && r < size() && rows[size_t(r)].length < length) {
        journal.noteLength(r, rows[size_t(r)].length);
        rows[size_t(r)].length = length;
    }
}

void CellRows::resizeRow(int r, int length)
{
    Q_ASSERT(r >= 0 && r < size() && length >= 0);
    if (r < 0 || r >= size() || length < 0)
        return;
    Row &row = rows[size_t(r)];
    if (lastFilled(r) >= length)
        keepWholeRow(r);
    if (row.length != length)
        journal.noteLength(r, row.length);
    if (!row.run.empty()) {
        moveRun(row, length, [](int c) { return c; });
        return;
    }
    row.cells.erase(lowerBound(row, length), row.cells.end());
    row.length = length;
}

void CellRows::insertCells(int r, int c, int count)
{
    Q_ASSERT(r >= 0 && r < size() && count > 0 && c >= 0 && c <= rows[size_t(r)].length);
    if (r < 0 || r >= size() || count <= 0 || c < 0 || c > rows[size_t(r)].length)
        return;
    // Cells inserted inside the row move the cells behind them, empty ones too.
    if (c < rows[size_t(r)].length)
        keepWholeRow(r);
    Row &row = rows[size_t(r)];
    journal.noteLength(r, row.length);
    if (!row.run.empty()) {
        moveRun(row, row.length + count, [c, count](int k) { return k < c ? k : k + count; });
        return;
    }
    for (auto it = lowerBound(row, c); it != row.cells.end(); ++it)
        it->col += std::uint32_t(count);
    row.length += count;
}

void CellRows::removeCells(int r, int c, int count)
{
    // A row without cells (a table without columns) has none to remove.
    Q_ASSERT(r >= 0 && r < size() && count > 0 && c >= 0);
    if (r < 0 || r >= size() || count <= 0 || c < 0 || c >= rows[size_t(r)].length)
        return;
    keepWholeRow(r);
    Row &row = rows[size_t(r)];
    journal.noteLength(r, row.length);
    count = std::min(count, row.length - c);
    if (!row.run.empty()) {
        const int end = c + count;
        moveRun(row, row.length - count, [c, end, count](int k) { return k < c ? k : (k < end ? -1 : k - count); });
        return;
    }
    const auto first = lowerBound(row, c);
    const auto last = lowerBound(row, c + count);
    for (auto it = last; it != row.cells.end(); ++it)
        it->col -= std::uint32_t(count);
    row.cells.erase(first, last);
    row.length -= count;
}

void CellRows::removeColumns(const std::vector<char> &gone)
{
    // The new index of each listed column: the kept columns before it.
    std::vector<std::uint32_t> newIndex(gone.size() + 1, 0);
    for (size_t c = 0; c < gone.size(); ++c)
        newIndex[c + 1] = newIndex[c] + (gone[c] ? 0 : 1);
    const std::uint32_t listed = std::uint32_t(gone.size());
    const std::uint32_t removed = listed - newIndex[gone.size()];
    if (removed > 0)
        journal.noteReshaped();
    for (Row &row : rows) {
        const std::uint32_t length = std::uint32_t(row.length);
        const int newLength = int(length <= listed ? newIndex[length] : length - removed);
        if (!row.run.empty()) {
            moveRun(row, newLength, [&](int c) {
                const std::uint32_t col = std::uint32_t(c);
                return col < listed ? (gone[col] ? -1 : int(newIndex[col])) : int(col - removed);
            });
            continue;
        }
        size_t out = 0;
        for (const Entry &e : row.cells) {
            if (e.col < listed && gone[e.col])
                continue;
            row.cells[out++] = Entry{e.col < listed ? newIndex[e.col] : e.col - removed, e.id};
        }
        row.cells.resize(out);
        row.length = newLength;
    }
}

void CellRows::insertColumns(int c, int count)
{
    if (count <= 0 || c < 0)
        return;
    // Columns added behind every row leave the cells where they were.
    const bool behind = std::all_of(rows.cbegin(), rows.cend(), [c](const Row &row) { return row.length <= c; });
    if (behind)
        journal.noteGrown();
    else
        journal.noteReshaped();
    for (Row &row : rows) {
        if (!row.run.empty()) {
            moveRun(row, row.length + count, [c, count](int k) { return k < c ? k : k + count; });
            continue;
        }
        for (auto it = lowerBound(row, c); it != row.cells.end(); ++it)
            it->col += std::uint32_t(count);
        row.length += count;
    }
}

void CellRows::remapColumns(int r, const std::vector<int> &to)
{
    Q_ASSERT(r >= 0 && r < size() && size_t(rows[size_t(r)].length) >= to.size());
    if (r < 0 || r >= size())
        return;
    // Columns that change places are a new shape of the table.
    journal.noteReshaped();
    Row &row = rows[size_t(r)];
    if (!row.run.empty()) {
        moveRun(row, row.length, [&to](int c) { return size_t(c) < to.size() ? to[size_t(c)] : c; });
        return;
    }
    for (Entry &e : row.cells)
        if (e.col < to.size()) {
            Q_ASSERT(to[e.col] >= 0 && to[e.col] < row.length);
            e.col = std::uint32_t(to[e.col]);
        }
    std::sort(row.cells.begin(), row.cells.end(), [](const Entry &a, const Entry &b) { return a.col < b.col; });
}

int CellRows::lastFilled(int r) const
{
    return r >= 0 && r < size() ? lastFilledOf(rows[size_t(r)]) : -1;
}

bool CellRows::operator==(const CellRows &other) const
{
    if (size() != other.size())
        return false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row &a = rows[r];
        const Row &b = other.rows[r];
        if (!a.run.empty() || !b.run.empty()) {
            if (a.length != b.length || filledTexts(int(r)) != other.filledTexts(int(r)))
                return false;
            continue;
        }
        if (a.length != b.length || a.cells.size() != b.cells.size())
            return false;
        for (size_t i = 0; i < a.cells.size(); ++i)
            if (a.cells[i].col != b.cells[i].col || textOf(a.cells[i]) != other.textOf(b.cells[i]))
                return false;
    }
    return true;
}

// ---- Texts no cell holds any more ---------------------------------------------------

void CellRows::markHeldTexts(std::vector<std::uint32_t> &holder, std::uint32_t mark) const
{
    Q_ASSERT(holder.size() == pool.size());
    const auto held = [&holder, mark](std::uint32_t id) {
        if (!isNumberId(id))
            holder[id] = mark;
    };
    for (const Row &row : rows)
        for (const Entry &e : row.cells)
            held(e.id);
    forEachHeldId(journal.changes, held);
}

void CellRows::keepTexts(const std::vector<std::uint32_t> &holder, std::vector<std::uint32_t> &renumbered, bool later,
                         bool compact)
{
    pool.keepOnly(holder, renumbered, later, compact);
    const auto renumber = [&renumbered](std::uint32_t &id) { renumberHeld(id, renumbered); };
    for (Row &row : rows)
        for (Entry &e : row.cells)
            renumber(e.id);
    forEachHeldId(journal.changes, renumber);
}

void CellRows::fitRows() noexcept
{
    // A row grows by doubling as cells are written into it and keeps its room when they are
    // emptied (a recode, Undo of a paste): a little spare room stays, for the next writes.
    const auto wasteful = [](std::size_t size, std::size_t capacity) { return capacity > size + size / 8 + 16; };
    try {
        for (Row &row : rows) {
            if (wasteful(row.cells.size(), row.cells.capacity()))
                BigArray<Entry>(row.cells.cbegin(), row.cells.cend()).swap(row.cells);
            if (wasteful(row.run.size(), row.run.capacity()))
                BigArray<double>(row.run.cbegin(), row.run.cend()).swap(row.run);
        }
    } catch (const std::bad_alloc &) {
        // The rows fitted so far stay fitted; the others keep their room.
    }
}

// ---- First and last filled cell ------------------------------------------------------

int CellRows::firstFilledOf(const Row &row)
{
    for (size_t i = 0; i < row.run.size(); ++i)
        if (!isRunGap(row.run[i]))
            return row.runFrom + int(i);
    return row.cells.empty() ? -1 : int(row.cells.front().col);
}

int CellRows::lastFilledOf(const Row &row)
{
    for (size_t i = row.run.size(); i > 0; --i)
        if (!isRunGap(row.run[i - 1]))
            return row.runFrom + int(i) - 1;
    return row.cells.empty() ? -1 : int(row.cells.back().col);
}

// ---- Putting a record back (beside place, whose template it uses) ---------------------

void CellRows::swapChanges(Changes &changes, bool forward)
{
    // Nothing of the swap is recorded; the recording goes on after it, however it ends.
    struct Unrecorded {
        Journal &journal;
        const bool recording;
        ~Unrecorded() { journal.on = recording; }
    } unrecorded{journal, journal.on};
    journal.on = false;
    const auto swapOne = [&](Changes::Cell &cell) {
        // Rows are only added at the ends and made longer after a record (any other change of
        // shape empties it): its cells are all still there.
        Q_ASSERT(cell.row < rows.size());
        if (cell.row >= rows.size())
            return;
        Row &row = rows[cell.row];
        Q_ASSERT(cell.col == Changes::WholeRow || cell.col < std::uint32_t(row.length));
        if (cell.col == Changes::WholeRow) {
            // The row keeps its length, which only grew since the change.
            Row &former = changes.formerRows[cell.id];
            Q_ASSERT(lastFilledOf(former) < row.length);
            row.cells.swap(former.cells);
            row.run.swap(former.run);
            std::swap(row.runFrom, former.runFrom);
            std::swap(row.runFilled, former.runFilled);
            std::swap(row.runIds, former.runIds);
            std::swap(row.runIdSpan, former.runIdSpan);
            return;
        }
        unpackRun(row);
        const std::uint32_t now = idAt(int(cell.row), int(cell.col));
        const std::uint32_t id = cell.id;
        place(int(cell.row), int(cell.col), id == 0, [id] { return id; });
        cell.id = now;
    };
    // Out of memory part-way (a cell put back into a row without room for it), the cells
    // swapped so far are swapped back, newest first: each row's cells then shrink back into the
    // room they had, so that this asks for none, and the rows and the record are as they were.
    const size_t count = changes.cells.size();
    const auto nth = [&](size_t k) -> Changes::Cell & { return changes.cells[forward ? k : count - 1 - k]; };
    size_t done = 0;
    try {
        for (; done < count; ++done)
            swapOne(nth(done));
    } catch (...) {
        while (done > 0)
            swapOne(nth(--done));
        throw;
    }
}
