// Compact storage of a table part's data rows: only filled cells are kept, as indexes into a pool of distinct texts.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QPair>
#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct NumberFormat;

// The distinct texts of one part. Each text is kept once and named by a number that
// never changes while the pool lives; number 0 is the empty text.
class TextPool {
public:
    TextPool();
    // The number of the text, adding it when it is new.
    std::uint32_t intern(QStringView text);
    // As intern, for a text given as Latin-1 bytes.
    std::uint32_t internLatin1(const char *data, qsizetype size);
    // As internLatin1 for many texts at once: text i is the bytes ends[i - 1] (0 for the
    // first) .. ends[i] of `bytes`, and ids[i] becomes its number. Room for all of them is
    // made first and each one's slot is looked up ahead, so that many new texts (a row of
    // results) cost little more than their writing.
    void internLatin1All(const char *bytes, const std::uint32_t *ends, std::size_t count, std::uint32_t *ids);
    const QString &text(std::uint32_t id) const
    {
        Q_ASSERT(id < texts.size());
        return texts[id];
    }
    // The number of texts, the empty one included.
    std::uint32_t size() const { return std::uint32_t(texts.size()); }
    // Forgets every text but the empty one.
    void clear();

private:
    // A slot of the hash table: the text's number (0: free) and its hash, kept beside it so
    // that a look-up reads one place per slot it passes.
    struct Slot {
        std::uint32_t id;
        std::uint32_t hash;
    };
    template <typename Chars>
    std::uint32_t find(const Chars &chars, std::uint32_t hash, bool &found) const;
    template <typename Chars, typename MakeText>
    std::uint32_t internChars(const Chars &chars, std::uint32_t hash, MakeText makeText);
    // Makes the places at least twice as many as the texts once `more` are added.
    void reserve(std::size_t more);
    std::vector<QString> texts;
    std::vector<Slot> places;   // open addressing, a power of two
};

// Rows of cells; each row has a length of its own and keeps, by ascending column, the
// column and pool number of each non-empty cell, so that a row costs its filled cells.
// Texts come back as shared copies of the pool's strings; empty cells read as null texts.
// A cell may also hold a number (setNumber): it reads as formatNumber writes the number
// without a format, and costs the number instead of a text, so that millions of distinct
// values (the results of a determination) stay small. A row written as numbers from left
// to right (appendNumbers) keeps them as one run of 8 bytes a cell; writing a single cell
// of such a row turns it back into separate cells.
class CellRows {
public:
    struct Entry {
        std::uint32_t col;
        std::uint32_t id;
    };
    struct Row {
        int length = 0;
        std::vector<Entry> cells;
        // The numbers appendNumbers wrote into a row without other cells (cells is then
        // empty): run[i] is the number of column runFrom + i, or a gap (an empty cell).
        std::vector<double> run;
        int runFrom = 0;
        int runFilled = 0;   // the run's numbers, gaps not counted
        // The run's cells have the pool numbers past the texts' and number cells' from
        // runIds on, runIdSpan of them.
        std::uint32_t runIds = 0;
        std::uint32_t runIdSpan = 0;
    };

    int size() const { return int(rows.size()); }
    bool isEmpty() const { return rows.empty(); }
    // The row's length; 0 outside.
    int rowSize(int r) const { return r >= 0 && r < size() ? rows[size_t(r)].length : 0; }
    // The cell's text; null outside the row or for an empty cell.
    QString at(int r, int c) const;
    // Whether the cell holds a non-empty text.
    bool isFilled(int r, int c) const;
    // Replaces the text of a cell inside the row; a cell outside changes nothing.
    void set(int r, int c, const QString &text);
    // Makes a cell inside the row hold the number; a cell outside changes nothing.
    void setNumber(int r, int c, double value);
    // Makes cells first .. first + count - 1 of the row hold values[0 .. count - 1] as
    // setNumber would, except that a value below `least` leaves its cell empty. The cells
    // must lie inside the row and after its last filled cell (a row's numbers written from
    // left to right, whole or a block of columns at a time); other calls change nothing.
    void appendNumbers(int r, int first, const double *values, int count, double least);
    // Gives cell columns[i] of the row the text formatNumber(values[i], format) writes, as set
    // would, for each pair; cells outside the row are skipped. The texts go to the pool in
    // one batch.
    void setNumberTexts(int r, const QList<int> &columns, const QList<double> &values, const NumberFormat *format);
    // The whole row as texts; at(r) is the same, for code written for lists.
    QStringList row(int r) const;
    QStringList at(int r) const { return row(r); }
    // Replaces the row's cells, the row taking the list's length.
    void setRow(int r, const QStringList &cells);

    // ---- Rows ----------------------------------------------------------------
    void append(const QStringList &cells);
    // Appends a row of the given length whose filled cells the builder collected.
    class Builder;
    void append(Builder &builder);
    // Inserts count empty rows of the given length at r (0 .. size()).
    void insertEmpty(int r, int count, int length);
    void removeLast() { rows.pop_back(); }
    void clear();
    // Keeps the rows whose `keep` entry is set, in their order.
    void keepRows(const std::vector<char> &keep);
    // For each move (target, source) the target row becomes a copy of the former source
    // row; moves outside the rows are skipped.
    void moveRows(const QList<QPair<int, int>> &moves);
    // Appends a copy of another part's row.
    void appendCopy(const CellRows &other, int r);

    // ---- Cells inside rows ---------------------------------------------------
    // Pads the row with empty cells to at least `length`.
    void padRow(int r, int length);
    // Cuts or pads the row to exactly `length`.
    void resizeRow(int r, int length);
    // Inserts count empty cells at c (0 .. length) of the row.
    void insertCells(int r, int c, int count);
    // Removes count cells from c on (inside the row) of the row.
    void removeCells(int r, int c, int count);
    // Removes the cells whose `gone` entry is set from every row; columns past the
    // list's end stay.
    void removeColumns(const std::vector<char> &gone);
    // Inserts count empty cells at c in every row (at its end when shorter).
    void insertColumns(int c, int count);
    // Moves cell c of the row to column to[c] (columns past the list's end stay); `to`
    // must be a permutation of 0 .. to.size() - 1 and the row at least that long.
    void remapColumns(int r, const std::vector<int> &to);

    // Calls visit(column, text) for each non-empty cell of the row by ascending column.
    template <typename Visit>
    void forEachFilled(int r, Visit &&visit) const
    {
        if (r < 0 || r >= size())
            return;
        const Row &row = rows[size_t(r)];
        if (!row.run.empty()) {
            visitRun(row, 0, row.length, [&visit](int c, std::uint32_t, double value) { visit(c, runText(value)); });
            return;
        }
        for (const Entry &e : row.cells) {
            if (e.id & NumberCell)
                visit(int(e.col), numberText(e.id));
            else
                visit(int(e.col), pool.text(e.id));
        }
    }
    // As forEachFilled, calling visit(column, pool number, text): cells with equal
    // numbers hold equal texts, so a caller can work out each distinct text once. A cell
    // holding a number has a number of its own, past those of the pool's texts.
    template <typename Visit>
    void forEachFilledPooled(int r, Visit &&visit) const
    {
        if (r < 0 || r >= size())
            return;
        const Row &row = rows[size_t(r)];
        if (!row.run.empty()) {
            visitRun(row, 0, row.length,
                     [&visit](int c, std::uint32_t id, double value) { visit(c, id, runText(value)); });
            return;
        }
        for (const Entry &e : row.cells)
            visitPooled(e, visit);
    }
    // As forEachFilledPooled, for the cells of columns first .. end - 1 only: the row's
    // other cells are not visited.
    template <typename Visit>
    void forEachFilledIn(int r, int first, int end, Visit &&visit) const
    {
        if (r < 0 || r >= size() || end <= first || end <= 0)
            return;
        const Row &row = rows[size_t(r)];
        if (!row.run.empty()) {
            visitRun(row, std::max(first, 0), end,
                     [&visit](int c, std::uint32_t id, double value) { visit(c, id, runText(value)); });
            return;
        }
        for (auto it = lowerBound(row, std::max(first, 0)); it != row.cells.cend() && it->col < std::uint32_t(end); ++it)
            visitPooled(*it, visit);
    }
    // Gives every filled cell of the row the text whose pool number recode(pool number)
    // returns (a number from intern, which recode may call; 0 empties the cell). A caller
    // that works out each distinct text once so rewrites a row without hashing or searching
    // per cell.
    template <typename Recode>
    void recodeFilled(int r, Recode &&recode)
    {
        if (r < 0 || r >= size())
            return;
        unpackRun(rows[size_t(r)]);
        std::vector<Entry> &cells = rows[size_t(r)].cells;
        size_t kept = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const std::uint32_t id = recode(cells[i].id);
            if (id != 0)
                cells[kept++] = Entry{cells[i].col, id};
        }
        cells.resize(kept);
    }
    // The pool number of the text in this part, adding it when it is new; 0 for an empty text.
    std::uint32_t intern(QStringView text) { return text.isEmpty() ? 0 : pool.intern(text); }
    // The last non-empty column of the row; -1 when it has none.
    int lastFilled(int r) const;
    // The number of non-empty cells of the row.
    int filledCount(int r) const
    {
        if (r < 0 || r >= size())
            return 0;
        const Row &row = rows[size_t(r)];
        return row.run.empty() ? int(row.cells.size()) : row.runFilled;
    }

    // Calls changed(column, former text) for each cell of row r whose text differs from
    // row r of `before` (a copy of these rows taken earlier), by ascending column.
    template <typename Changed>
    void forEachChanged(const CellRows &before, int r, Changed &&changed) const
    {
        if (holdsRun(r) || before.holdsRun(r)) {
            forEachChangedText(before, r, changed);
            return;
        }
        static const std::vector<Entry> none;
        const std::vector<Entry> &now = r >= 0 && r < size() ? rows[size_t(r)].cells : none;
        const std::vector<Entry> &was = r >= 0 && r < before.size() ? before.rows[size_t(r)].cells : none;
        auto a = was.cbegin();
        auto b = now.cbegin();
        while (a != was.cend() || b != now.cend()) {
            if (b == now.cend() || (a != was.cend() && a->col < b->col)) {
                changed(int(a->col), before.textOf(*a));
                ++a;
            } else if (a == was.cend() || b->col < a->col) {
                changed(int(b->col), QString());
                ++b;
            } else {
                const QString old = before.textOf(*a);
                if (old != textOf(*b))
                    changed(int(a->col), old);
                ++a;
                ++b;
            }
        }
    }

    bool operator==(const CellRows &other) const;
    bool operator!=(const CellRows &other) const { return !(*this == other); }

    // Collects the filled cells of one new row, by ascending column.
    class Builder {
    public:
        explicit Builder(CellRows &into) : target(into) {}
        void add(int col, QStringView text)
        {
            if (!text.isEmpty())
                cells.push_back(Entry{std::uint32_t(col), target.pool.intern(text)});
        }
        void addLatin1(int col, const char *data, qsizetype size)
        {
            if (size > 0)
                cells.push_back(Entry{std::uint32_t(col), target.pool.internLatin1(data, size)});
        }
        int length = 0;

    private:
        friend class CellRows;
        CellRows &target;
        std::vector<Entry> cells;
    };

private:
    // Entries whose id has this bit hold a number: the rest of the id is its place in
    // `numbers`.
    static constexpr std::uint32_t NumberCell = 0x80000000u;
    static constexpr int NumberChunkBits = 16;
    // The id of a new number cell; the text's pool number once the numbers are full.
    std::uint32_t addNumber(double value);
    double numberAt(std::uint32_t id) const
    {
        const std::uint32_t k = id & ~NumberCell;
        Q_ASSERT(k < numberCount);
        return numbers[k >> NumberChunkBits][k & ((1u << NumberChunkBits) - 1)];
    }
    QString numberText(std::uint32_t id) const;
    // The text of an entry, a pool text or a number written.
    QString textOf(const Entry &e) const { return e.id & NumberCell ? numberText(e.id) : pool.text(e.id); }
    template <typename Visit>
    void visitPooled(const Entry &e, Visit &visit) const
    {
        if (e.id & NumberCell)
            visit(int(e.col), pool.size() + (e.id & ~NumberCell), numberText(e.id));
        else
            visit(int(e.col), e.id, pool.text(e.id));
    }
    // A gap of a run: a NaN of its own, which no number written is stored as.
    static double runGap();
    static bool isRunGap(double value);
    static QString runText(double value);
    bool holdsRun(int r) const { return r >= 0 && r < size() && !rows[size_t(r)].run.empty(); }
    // Calls visit(column, pool number, number) for the run's numbers of columns first .. end - 1.
    template <typename Visit>
    void visitRun(const Row &row, int first, int end, Visit &&visit) const
    {
        const int from = std::max(first, row.runFrom);
        const int to = int(std::min<qint64>(end, qint64(row.runFrom) + qint64(row.run.size())));
        const std::uint32_t base = pool.size() + numberCount + row.runIds;
        for (int c = from; c < to; ++c) {
            const double value = row.run[size_t(c - row.runFrom)];
            if (!isRunGap(value))
                visit(c, base + std::uint32_t(c - row.runFrom), value);
        }
    }
    // The row's filled cells as (column, text), by ascending column.
    std::vector<std::pair<int, QString>> filledTexts(int r) const;
    // forEachChanged for rows of which one holds a run.
    template <typename Changed>
    void forEachChangedText(const CellRows &before, int r, Changed &changed) const
    {
        const std::vector<std::pair<int, QString>> now = filledTexts(r);
        const std::vector<std::pair<int, QString>> was = before.filledTexts(r);
        auto a = was.cbegin();
        auto b = now.cbegin();
        while (a != was.cend() || b != now.cend()) {
            if (b == now.cend() || (a != was.cend() && a->first < b->first)) {
                changed(a->first, a->second);
                ++a;
            } else if (a == was.cend() || b->first < a->first) {
                changed(b->first, QString());
                ++b;
            } else {
                if (a->second != b->second)
                    changed(a->first, a->second);
                ++a;
                ++b;
            }
        }
    }
    // Turns a run into separate number cells (a row without a run stays as it is).
    void unpackRun(Row &row);
    // Rebuilds the run after a column edit: the number of column c goes to column
    // moveTo(c), or away where that is negative; the row takes the new length.
    template <typename MoveTo>
    void moveRun(Row &row, int length, MoveTo moveTo);
    // Gives the row's run pool numbers of its own for `span` cells.
    void takeRunIds(Row &row, int span);
    // Puts the id that makeId gives into the cell (an empty text removes the cell).
    template <typename MakeId>
    void place(int r, int c, bool empty, MakeId makeId);
    Row rowOf(const QStringList &cells);
    // The entry of the column in the row, or where it would go.
    static std::vector<Entry>::iterator lowerBound(Row &row, int c);
    static std::vector<Entry>::const_iterator lowerBound(const Row &row, int c);
    std::vector<Row> rows;
    TextPool pool;
    // The numbers of number cells, in chunks of 2^NumberChunkBits, so that growing never
    // copies them all.
    std::vector<std::vector<double>> numbers;
    std::uint32_t numberCount = 0;
    std::uint32_t runIdCount = 0;   // pool numbers given to runs so far
};
