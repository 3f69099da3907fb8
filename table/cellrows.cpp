// Compact storage of a table part's data rows: the text pool and the rows of filled cells.
#include "cellrows.h"

#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// FNV-1a over the UTF-16 units, so that a Latin-1 byte text and its QString hash alike.
template <typename Chars>
std::uint32_t hashOf(const Chars &chars)
{
    std::uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        h ^= std::uint32_t(static_cast<unsigned char>(chars[i] & 0xFF));
        h *= 16777619u;
        h ^= std::uint32_t(chars[i] >> 8);
        h *= 16777619u;
    }
    return h;
}

// Latin-1 bytes read as UTF-16 units.
struct Latin1Chars {
    const char *data;
    qsizetype length;
    qsizetype size() const { return length; }
    char16_t operator[](qsizetype i) const { return char16_t(static_cast<unsigned char>(data[i])); }
};

// A QStringView read as UTF-16 units.
struct Utf16Chars {
    QStringView view;
    qsizetype size() const { return view.size(); }
    char16_t operator[](qsizetype i) const { return view[i].unicode(); }
};

template <typename Chars>
bool sameText(const QString &text, const Chars &chars)
{
    if (text.size() != chars.size())
        return false;
    const QChar *d = text.constData();
    for (qsizetype i = 0; i < chars.size(); ++i)
        if (d[i].unicode() != chars[i])
            return false;
    return true;
}

}   // namespace

TextPool::TextPool()
{
    clear();
}

void TextPool::clear()
{
    texts.assign(1, QString());
    places.assign(64, Slot{0, 0});
}

std::size_t TextPool::bytesOf(std::uint32_t id) const
{
    Q_ASSERT(id < texts.size());
    // The string's block (a 16-byte header, the characters and a closing zero) as the
    // allocator gives it: 8 bytes of its own, in steps of 16, 32 at least; beside it the
    // string in `texts` and its two places in the hash table.
    const std::size_t block = 16 + (std::size_t(texts[id].capacity()) + 1) * sizeof(QChar);
    const std::size_t allocated = std::max<std::size_t>(32, (block + 8 + 15) & ~std::size_t(15));
    return (texts[id].isNull() ? 0 : allocated) + sizeof(QString) + 2 * sizeof(Slot);
}

void TextPool::keepOnly(const std::vector<std::uint32_t> &keep, std::vector<std::uint32_t> &renumbered)
{
    Q_ASSERT(keep.size() == texts.size());
    renumbered.assign(texts.size(), 0);
    std::size_t count = 1;
    for (std::size_t id = 1; id < texts.size(); ++id)
        count += keep[id] != 0;
    std::vector<QString> kept;
    kept.reserve(count);
    kept.emplace_back();
    for (std::size_t id = 1; id < texts.size(); ++id)
        if (keep[id] != 0) {
            renumbered[id] = std::uint32_t(kept.size());
            kept.push_back(std::move(texts[id]));
        }
    // The places keep each text's hash: the kept texts go into a table of their size without
    // hashing their characters again.
    std::size_t size = 64;
    while (size < 2 * count)
        size *= 2;
    std::vector<Slot> fresh(size, Slot{0, 0});
    const std::uint32_t mask = std::uint32_t(size - 1);
    for (const Slot &slot : places) {
        if (slot.id == 0 || renumbered[slot.id] == 0)
            continue;
        std::uint32_t i = slot.hash & mask;
        while (fresh[i].id != 0)
            i = (i + 1) & mask;
        fresh[i] = Slot{renumbered[slot.id], slot.hash};
    }
    texts.swap(kept);
    places.swap(fresh);
}

template <typename Chars>
std::uint32_t TextPool::find(const Chars &chars, std::uint32_t hash, bool &found) const
{
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (std::uint32_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = places[i];
        if (slot.id == 0) {
            found = false;
            return i;
        }
        if (slot.hash == hash && sameText(texts[slot.id], chars)) {
            found = true;
            return slot.id;
        }
    }
}

void TextPool::reserve(std::size_t more)
{
    const std::size_t needed = 2 * (texts.size() + more);
    if (places.size() >= needed)
        return;
    std::size_t size = places.size();
    while (size < needed)
        size *= 2;
    std::vector<Slot> old(size, Slot{0, 0});
    old.swap(places);
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (const Slot &slot : old) {
        if (slot.id == 0)
            continue;
        std::uint32_t i = slot.hash & mask;
        while (places[i].id != 0)
            i = (i + 1) & mask;
        places[i] = slot;
    }
}

template <typename Chars, typename MakeText>
std::uint32_t TextPool::internChars(const Chars &chars, std::uint32_t hash, MakeText makeText)
{
    if (chars.size() == 0)
        return 0;
    bool found = false;
    const std::uint32_t at = find(chars, hash, found);
    if (found)
        return at;
    const std::uint32_t id = std::uint32_t(texts.size());
    texts.push_back(makeText());
    places[at] = Slot{id, hash};
    if (texts.size() * 2 > places.size())
        reserve(0);
    return id;
}

std::uint32_t TextPool::intern(QStringView text)
{
    const Utf16Chars chars{text};
    return internChars(chars, hashOf(chars), [text] { return text.toString(); });
}

std::uint32_t TextPool::internLatin1(const char *data, qsizetype size)
{
    const Latin1Chars chars{data, std::max<qsizetype>(size, 0)};
    return internChars(chars, hashOf(chars), [chars] { return QString::fromLatin1(chars.data, chars.length); });
}

void TextPool::internLatin1All(const char *bytes, const std::uint32_t *ends, std::size_t count, std::uint32_t *ids)
{
    reserve(count);
    texts.reserve(texts.size() + count);
    // The hashes first, so that the slot of a text a few places on can be fetched from
    // memory while this one is looked up: the places of a big pool lie far apart.
    std::vector<std::uint32_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        hashes[i] = hashOf(Latin1Chars{bytes + begin, qsizetype(ends[i] - begin)});
    }
    constexpr std::size_t Ahead = 8;
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (std::size_t i = 0; i < count; ++i) {
#if defined(__GNUC__)
        if (i + Ahead < count)
            __builtin_prefetch(&places[hashes[i + Ahead] & mask]);
#endif
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        const Latin1Chars chars{bytes + begin, qsizetype(ends[i] - begin)};
        ids[i] = internChars(chars, hashes[i], [chars] { return QString::fromLatin1(chars.data, chars.length); });
    }
}

// ---- CellRows ------------------------------------------------------------------

std::vector<CellRows::Entry>::iterator CellRows::lowerBound(Row &row, int c)
{
    return std::lower_bound(row.cells.begin(), row.cells.end(), std::uint32_t(c),
                            [](const Entry &e, std::uint32_t col) { return e.col < col; });
}

std::vector<CellRows::Entry>::const_iterator CellRows::lowerBound(const Row &row, int c)
{
    return std::lower_bound(row.cells.cbegin(), row.cells.cend(), std::uint32_t(c),
                            [](const Entry &e, std::uint32_t col) { return e.col < col; });
}

std::uint32_t CellRows::addNumber(double value)
{
    if (numberCount >= NumberCell - 1)
        return pool.intern(formatNumber(value));
    const std::uint32_t k = numberCount++;
    const size_t chunk = k >> NumberChunkBits;
    if (chunk == numbers.size()) {
        numbers.emplace_back();
        numbers.back().reserve(size_t(1) << NumberChunkBits);
    }
    numbers[chunk].push_back(value);
    return NumberCell | k;
}

QString CellRows::numberText(std::uint32_t id) const
{
    return formatNumber(numberAt(id));
}

// ---- Runs of numbers -------------------------------------------------------------

namespace {

// The bits of a run's gap: a quiet NaN with a payload that no arithmetic gives.
constexpr std::uint64_t RunGapBits = 0x7ff8'00de'adbe'ef01ull;

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}   // namespace

double CellRows::runGap()
{
    double gap;
    std::memcpy(&gap, &RunGapBits, sizeof gap);
    return gap;
}

bool CellRows::isRunGap(double value)
{
    return std::isnan(value) && bitsOf(value) == RunGapBits;
}

QString CellRows::runText(double value)
{
    return formatNumber(value);
}

void CellRows::takeRunIds(Row &row, int span)
{
    row.runIds = runIdCount;
    row.runIdSpan = std::uint32_t(std::max(span, 0));
    runIdCount += row.runIdSpan;
}

void CellRows::appendNumbers(int r, int first, const double *values, int count, double least)
{
    if (r < 0 || r >= size() || count <= 0 || first < 0 || qint64(first) + count > rows[size_t(r)].length)
        return;
    Row &row = rows[size_t(r)];
    // A run is extended without a search when the block starts past its end.
    const bool pastRun = !row.run.empty() && qint64(first) >= qint64(row.runFrom) + qint64(row.run.size());
    if (!pastRun && lastFilled(r) >= first)
        return;
    keepWholeRow(r);
    const auto stored = [](double value) {
        return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value;
    };
    // A row that holds texts or single numbers keeps its numbers as cells of their own, and
    // so does a run whose pool numbers would run out.
    if (!row.cells.empty() || (row.run.empty() && qint64(runIdCount) + row.length > qint64(NumberCell))) {
        for (int i = 0; i < count; ++i)
            if (!(values[i] < least))
                row.cells.push_back(Entry{std::uint32_t(first + i), addNumber(stored(values[i]))});
        return;
    }
    if (!row.run.empty() && first < row.runFrom)
        row.run.clear();   // gaps only
    if (row.run.empty()) {
        row.runFrom = first;
        row.run.reserve(size_t(row.length - first));
        takeRunIds(row, row.length - first);
    }
    // The cells between the run's last number and `first` (all gaps) become gaps.
    row.run.resize(size_t(first - row.runFrom), runGap());
    if (qint64(first) + count - row.runFrom > row.runIdSpan)
        takeRunIds(row, row.length - row.runFrom);
    const size_t at = row.run.size();
    row.run.insert(row.run.end(), values, values + count);
    double *written = row.run.data() + at;
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        if (written[i] < least) {
            written[i] = runGap();
        } else {
            written[i] = stored(written[i]);
            ++filled;
        }
    }
    row.runFilled += filled;
}

NumberRun::NumberRun(std::vector<double> values, double least) : numbers(std::move(values))
{
    for (double &value : numbers) {
        if (value < least) {
            value = CellRows::runGap();
        } else {
            if (std::isnan(value))
                value = std::numeric_limits<double>::quiet_NaN();
            ++filledCount;
        }
    }
}

void CellRows::appendNumbers(int r, int first, NumberRun &&ready)
{
    const int count = ready.size();
    if (r < 0 || r >= size() || count <= 0 || first < 0 || qint64(first) + count > rows[size_t(r)].length)
        return;
    Row &row = rows[size_t(r)];
    if (row.cells.empty() && row.run.empty() && qint64(runIdCount) + row.length <= qint64(NumberCell)) {
        keepWholeRow(r);
        row.run = std::move(ready.numbers);
        row.runFrom = first;
        row.runFilled = ready.filledCount;
        takeRunIds(row, row.length - first);
        ready = NumberRun();
        return;
    }
    // Otherwise the numbers go in as those of appendNumbers, each stretch between empty
    // cells at once.
    const double *values = ready.numbers.data();
    for (int i = 0; i < count;) {
        if (isRunGap(values[i])) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && !isRunGap(values[end]))
            ++end;
        appendNumbers(r, first + i, values + i, end - i, -std::numeric_limits<double>::infinity());
        i = end;
    }
    ready = NumberRun();
}

void CellRows::unpackRun(Row &row)
{
    if (row.run.empty())
        return;
    row.cells.reserve(size_t(row.runFilled));
    for (size_t i = 0; i < row.run.size(); ++i)
        if (!isRunGap(row.run[i]))
            row.cells.push_back(Entry{std::uint32_t(row.runFrom + int(i)), addNumber(row.run[i])});
    std::vector<double>().swap(row.run);
    row.runFrom = 0;
    row.runFilled = 0;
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
    std::vector<double> moved;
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
    std::vector<Entry> cells;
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
    QStringList cells(source.length);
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
    for (int c = 0; c < row.length; ++c)
        if (!cells.at(c).isEmpty())
            row.cells.push_back(Entry{std::uint32_t(c), pool.intern(cells.at(c))});
    return row;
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
    // Rows added at the end leave every cell where it was.
    if (r == size())
        journal.noteGrown();
    else
        journal.noteReshaped();
    Row empty;
    empty.length = length;
    rows.insert(rows.begin() + r, size_t(count), empty);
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
    for (const auto &move : moves)
        if (move.first >= 0 && move.first < size() && move.second >= 0 && move.second < size()) {
            valid.push_back(move);
            ++reads[size_t(move.second)];
            written[size_t(move.first)] = 1;
            if (move.first != move.second)
                journal.noteReshaped();
        }
    // All sources are taken before any row is written. A source read once and written
    // over anyway (a reordering) gives up its cells instead of copying them.
    std::vector<Row> taken(valid.size());
    for (size_t k = 0; k < valid.size(); ++k) {
        const size_t from = size_t(valid[k].second);
        if (reads[from] == 1 && written[from])
            taken[k] = std::move(rows[from]);
        else
            taken[k] = rows[from];
    }
    for (size_t k = 0; k < valid.size(); ++k)
        rows[size_t(valid[k].first)] = std::move(taken[k]);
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

void CellRows::keepTexts(const std::vector<std::uint32_t> &holder, std::vector<std::uint32_t> &renumbered)
{
    pool.keepOnly(holder, renumbered);
    const auto renumber = [&renumbered](std::uint32_t &id) { renumberHeld(id, renumbered); };
    for (Row &row : rows)
        for (Entry &e : row.cells)
            renumber(e.id);
    forEachHeldId(journal.changes, renumber);
}

// ---- Recording for undo ----------------------------------------------------------

std::size_t CellRows::Changes::bytes() const
{
    std::size_t total = cells.capacity() * sizeof(Cell) + formerRows.capacity() * sizeof(Row);
    for (const Row &row : formerRows)
        total += row.cells.capacity() * sizeof(Entry) + row.run.capacity() * sizeof(double);
    return total;
}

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

void CellRows::Journal::mark(std::vector<char> &marks, int r)
{
    if (size_t(r) >= marks.size())
        marks.resize(size_t(r) + 1, 0);
    marks[size_t(r)] = 1;
}

void CellRows::Journal::keepRow(int r, Row former)
{
    changes.cells.push_back(Changes::Cell{std::uint32_t(r), Changes::WholeRow, std::uint32_t(changes.formerRows.size())});
    changes.formerRows.push_back(std::move(former));
    mark(wholeRows, r);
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
    mark(lengthRows, r);
    formerLengths.emplace_back(std::uint32_t(r), former);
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

CellRows::Changes CellRows::Journal::take(const std::vector<Row> &rows)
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

void CellRows::swapChanges(Changes &changes, bool forward)
{
    const bool recording = journal.on;
    journal.on = false;
    const auto swapOne = [&](Changes::Cell &cell) {
        if (cell.row >= rows.size())
            return;
        Row &row = rows[cell.row];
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
    if (forward)
        std::for_each(changes.cells.begin(), changes.cells.end(), swapOne);
    else
        std::for_each(changes.cells.rbegin(), changes.cells.rend(), swapOne);
    journal.on = recording;
}
