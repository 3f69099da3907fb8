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
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "bigblock.h"
#include "numberruns.h"
#include "textpool.h"

struct NumberFormat;

// Rows of cells; each row has a length of its own and keeps, by ascending column, the
// column and pool number of each non-empty cell, so that a row costs its filled cells.
// Texts come back as shared copies of the pool's strings; empty cells read as null texts.
// A cell may also hold a number (setNumber): it reads as formatNumber writes the number
// without a format, and costs the number instead of a text, so that millions of distinct
// values (the results of a determination) stay small. A row written as numbers from left
// to right (appendNumbers) keeps them as one run of 8 bytes a cell; writing a single cell
// of such a row turns it back into separate cells.
// While it records (startRecording), every method that changes cells keeps their former
// contents in its Changes, so that undo costs what a command wrote; a method added here
// that changes cells must record too.
class CellRows {
public:
    struct Entry {
        std::uint32_t col;
        std::uint32_t id;
    };
    struct Row {
        int length = 0;
        BigArray<Entry> cells;
        // The numbers appendNumbers wrote into a row without other cells (cells is then
        // empty): run[i] is the number of column runFrom + i, or a gap (an empty cell).
        BigArray<double> run;
        int runFrom = 0;
        int runFilled = 0;   // the run's numbers, gaps not counted
        // The run's cells have the pool numbers past the texts' and number cells' from
        // runIds on, runIdSpan of them.
        std::uint32_t runIds = 0;
        std::uint32_t runIdSpan = 0;
    };

    // What changed while recording: the former content of each cell written, in the order
    // written, a few bytes a cell. A row that was rewritten whole (recoded, its cells moved
    // along it) keeps its former cells instead. Pool numbers stay valid as long as the rows
    // keep their shape, so a change that moves cells between rows or columns is only
    // noted (`reshaped`) and keeps nothing.
    struct Changes {
        // The cell's former pool number (0: empty); with col WholeRow, the row's former
        // cells are formerRows[id].
        struct Cell {
            std::uint32_t row;
            std::uint32_t col;
            std::uint32_t id;
        };
        static constexpr std::uint32_t WholeRow = 0xFFFFFFFFu;
        BigArray<Cell> cells;
        BigArray<Row> formerRows;   // their lengths are not used
        bool grown = false;         // rows appended or made longer: earlier cells keep their places
        bool reshaped = false;      // rows inserted, removed, moved or shortened, columns inserted
                                    // or removed, or the rows replaced: nothing is kept
        bool isEmpty() const { return cells.empty(); }
        // The memory the record takes.
        std::size_t bytes() const;
        // How many pool numbers and stored numbers the record names at most: its cells and
        // the entries of its former rows.
        std::size_t heldIdCount() const;
        // The first changed cell by row, then column; false when there is none.
        bool firstCell(int &row, int &col) const;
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
    // The same for numbers made ready apart; a row without any cell takes them over without
    // copying them.
    void appendNumbers(int r, int first, NumberRun &&ready);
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
    void removeLast();
    void clear();
    // Exchanges the rows, texts and numbers of the two parts, each keeping its own recording,
    // which counts the exchange as a reshape; allocates nothing, so it cannot fail.
    void swapContents(CellRows &other) noexcept;
    // Forgets what was recorded, as if the recording began now (when it is on); for rows
    // put back as they were when the record was last taken. Allocates nothing.
    void restartRecord() noexcept { journal.restart(rows); }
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
        const std::size_t count = row.cells.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The pool's texts lie apart from the row and from each other: the string of a
            // cell further on and the characters of a nearer one are fetched while this
            // cell is visited.
            const std::size_t ahead = i + TextAhead;
            if (count > ahead + TextAhead)
                prefetchText(row.cells[ahead + TextAhead], false);
            if (count > ahead)
                prefetchText(row.cells[ahead], true);
            const Entry &e = row.cells[i];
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
    // per cell. Cells holding numbers (setNumber) keep them: recode is not asked about them.
    template <typename Recode>
    void recodeFilled(int r, Recode &&recode)
    {
        if (r < 0 || r >= size())
            return;
        unpackRun(rows[size_t(r)]);
        BigArray<Entry> &cells = rows[size_t(r)].cells;
        // The former cells go to the record first; a row that comes out the same takes them back.
        const bool keep = journal.keeps(r) && !cells.empty();
        if (keep)
            journal.keepRow(r, Row(rows[size_t(r)]));
        bool changed = false;
        size_t kept = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const std::uint32_t id = cells[i].id & NumberCell ? cells[i].id : recode(cells[i].id);
            changed |= id != cells[i].id;
            if (id != 0)
                cells[kept++] = Entry{cells[i].col, id};
        }
        cells.resize(kept);
        if (keep && !changed)
            journal.forgetRow(r);
    }
    // Calls visit(pool number, text) for each text of the pool, the ones no cell holds any
    // more included, the empty one left out: a caller that works out every text of the
    // part once needs not read the cells.
    template <typename Visit>
    void forEachPooledText(Visit &&visit) const
    {
        for (std::uint32_t id = 1; id < pool.size(); ++id)
            visit(id, pool.text(id));
    }
    std::uint32_t pooledTextCount() const { return pool.size() - 1; }
    // The pool number of the text in this part, adding it when it is new; 0 for an empty text.
    std::uint32_t intern(QStringView text) { return text.isEmpty() ? 0 : pool.intern(text); }
    // The last non-empty column of the row; -1 when it has none.
    int lastFilled(int r) const;
    // Makes room in the row for `more` cells besides those it has, so that the writes to come
    // leave it no larger than it needs (a row grows by doubling); nothing for a row of numbers
    // written as a run, or outside the rows.
    void reserveCells(int r, int more);
    // The number of non-empty cells of the row.
    int filledCount(int r) const
    {
        if (r < 0 || r >= size())
            return 0;
        const Row &row = rows[size_t(r)];
        return row.run.empty() ? int(row.cells.size()) : row.runFilled;
    }

    bool operator==(const CellRows &other) const;
    bool operator!=(const CellRows &other) const { return !(*this == other); }

    // ---- Recording for undo --------------------------------------------------
    // From now on every change of a cell is recorded until takeChanges. A copy of the rows
    // does not record; rows assigned over recording ones count as reshaped.
    void startRecording();
    // What was recorded since startRecording or the last takeChanges; recording goes on.
    Changes takeChanges();
    // Takes the changes back, newest first (undo), or makes them again, oldest first (redo),
    // without recording; `changes` then holds the contents it replaced, ready for the other.
    // The rows must have the shape the changes were recorded on, or a longer one. Out of
    // memory, the rows and `changes` stay as they were; the opposite call right after asks for
    // no memory.
    void undoChanges(Changes &changes) { swapChanges(changes, false); }
    void redoChanges(Changes &changes) { swapChanges(changes, true); }
    // Whether anything changed since the recording began or was last taken (a row's length
    // included); false while not recording.
    bool hasChanges() const;

    // ---- Lines taken out and put back (cellrows_lines.cpp) --------------------
    // Rows removed whole, each with its index before the removal, ascending.
    struct TakenRows {
        std::vector<int> lines;
        BigArray<Row> rows;
    };
    // The filled cells of removed columns: each row's length before, and per cell its row,
    // its column before and its pool number (numbers of a run become number cells).
    struct TakenColumns {
        std::vector<int> lines;   // the removed columns, ascending
        std::vector<int> lengths;
        BigArray<Changes::Cell> cells;   // by row, then column
        int widthBefore = 0;             // the table's column count before and after, for
        int widthAfter = 0;              // rows added since, which had no length before
    };
    // As keepRows with the rows whose `gone` entry is set left out, handing them over.
    TakenRows takeRows(const std::vector<char> &gone);
    // Puts the rows back at their former indexes; `taken` keeps only their indexes. The rows
    // must be as takeRows left them, or have more rows at the end.
    void putRows(TakenRows &taken);
    // As removeColumns, keeping what the removed columns held.
    TakenColumns takeColumns(const std::vector<char> &gone);
    // Puts the columns back where they stood, with their cells; rows added or made longer
    // at the end since get empty cells in them. `taken` keeps only the columns' indexes.
    void putColumns(TakenColumns &taken);
    // Calls visit(id) for each pool number the changes or the taken lines hold; numbers with
    // the bit isNumberId set name stored numbers, not pool texts. Given a record that is not
    // const, visit may take the id by reference and give it a new number.
    template <typename Held, typename Visit>
    static void forEachHeldId(Held &held, Visit &&visit)
    {
        using Kind = std::remove_const_t<Held>;
        if constexpr (std::is_same_v<Kind, Changes>) {
            for (auto &cell : held.cells)
                if (cell.col != Changes::WholeRow && cell.id != 0)
                    visit(cell.id);
            for (auto &row : held.formerRows)
                for (auto &e : row.cells)
                    visit(e.id);
        } else if constexpr (std::is_same_v<Kind, TakenRows>) {
            for (auto &row : held.rows)
                for (auto &e : row.cells)
                    visit(e.id);
        } else {
            static_assert(std::is_same_v<Kind, TakenColumns>, "a record of changes or of taken lines");
            for (auto &cell : held.cells)
                visit(cell.id);
        }
    }
    // Whether an id visited above names a stored number instead of a pool text.
    static bool isNumberId(std::uint32_t id) { return (id & NumberCell) != 0; }

    // ---- Texts no cell holds any more ------------------------------------------
    // Sets holder[id] to `mark` for each pool text that a cell or the record in progress
    // holds; `holder` has an entry for each pool number, 0 .. pooledTextCount().
    void markHeldTexts(std::vector<std::uint32_t> &holder, std::uint32_t mark) const;
    // What the text with this pool number costs the pool.
    std::size_t textBytes(std::uint32_t id) const { return pool.bytesOf(id); }
    // Forgets the texts whose holder entry is 0 (none may be held by a cell) and gives the
    // others new numbers, in the cells and the record in progress alike; renumbered[former
    // number] is the new one, for renumberHeld in what else holds them. Pool numbers handed
    // out before lose their meaning.
    // With `later`, texts the pool makes anew are made at makeKeptTexts, before the part is read
    // again (see TextPool::keepOnly); with `compact`, the pool ends as a read would leave it.
    void keepTexts(const std::vector<std::uint32_t> &holder, std::vector<std::uint32_t> &renumbered,
                   bool later = false, bool compact = false);
    // Gives back the room the rows' cells keep beyond their cells (left by cells written and
    // emptied again), as a read would have them; a row whose copy cannot be had keeps its room.
    void fitRows() noexcept;
    void makeKeptTexts() { pool.makeKeptTexts(); }
    bool hasTextsAside() const { return pool.hasTextsAside(); }
    // Gives an id visited by forEachHeldId its number after keepTexts; stored numbers stay.
    static void renumberHeld(std::uint32_t &id, const std::vector<std::uint32_t> &renumbered)
    {
        if (!isNumberId(id)) {
            Q_ASSERT(id < renumbered.size() && (id == 0 || renumbered[id] != 0));
            id = renumbered[id];
        }
    }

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
        BigArray<Entry> cells;
    };

private:
    friend class NumberRun;
    // The recording: what changed since it began, and which rows it already keeps whole or
    // knows the former length of. A copy of the rows starts without one; rows assigned
    // over a recording count as reshaped.
    class Journal {
    public:
        Journal() = default;
        Journal(const Journal &) {}
        Journal(Journal &&) noexcept {}
        Journal &operator=(const Journal &)
        {
            noteReshaped();
            return *this;
        }
        Journal &operator=(Journal &&) noexcept
        {
            noteReshaped();
            return *this;
        }
        ~Journal() = default;

        bool on = false;
        Changes changes;
        // Whether a change of row r must be kept: not once the row is kept whole, whose
        // former cells then cover every later change of it, nor in a row added since the
        // recording began (rows added stay when the changes are taken back).
        bool keeps(int r) const
        {
            return on && !changes.reshaped && std::uint32_t(r) < rowsBefore && !isMarked(wholeRows, r);
        }
        void keepCell(int r, int c, std::uint32_t id)
        {
            changes.cells.push_back(Changes::Cell{std::uint32_t(r), std::uint32_t(c), id});
        }
        // Keeps row r whole as it was, moving `former` (its cells) into the record; out of
        // memory, `former` and the record stay as they were.
        void keepRow(int r, Row &&former);
        // Drops the newest change, row r kept whole, when nothing of the row changed after all.
        void forgetRow(int r);
        // Row r had this length before its first change of length while recording.
        void noteLength(int r, int former);
        void noteGrown()
        {
            if (on)
                changes.grown = true;
        }
        void noteReshaped();
        // Whether anything was recorded since the recording began or was last taken.
        bool hasAny() const
        {
            return !changes.cells.empty() || changes.grown || changes.reshaped || !formerLengths.empty();
        }
        // Ends the record: `rows` tells the present lengths.
        Changes take(const BigArray<Row> &rows);
        // Drops the record and starts it anew from `rows`, keeping nothing.
        void restart(const BigArray<Row> &rows) noexcept
        {
            changes = Changes();
            rowsBefore = std::uint32_t(rows.size());
            wholeRows.clear();
            lengthRows.clear();
            formerLengths.clear();
        }

    private:
        static bool isMarked(const std::vector<char> &marks, int r)
        {
            return size_t(r) < marks.size() && marks[size_t(r)];
        }
        // Makes marks[r] a place, unmarked where it is new.
        static void makeMarkRoom(std::vector<char> &marks, int r);
        std::uint32_t rowsBefore = 0;   // the rows when the recording began
        std::vector<char> wholeRows;    // rows kept whole
        std::vector<char> lengthRows;   // rows whose former length is noted
        std::vector<std::pair<std::uint32_t, int>> formerLengths;
    };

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
    // How many cells ahead forEachFilled fetches a text's characters (and twice as far its string).
    static constexpr std::size_t TextAhead = 32;
    // Asks the memory for the pool text of a cell: its string, or the characters the string
    // holds (the string should be there already). A cell holding a number has no text.
    void prefetchText(const Entry &e, bool characters) const
    {
#if defined(__GNUC__)
        if (e.id & NumberCell)
            return;
        if (characters)
            __builtin_prefetch(pool.text(e.id).constData());
        else
            __builtin_prefetch(&pool.text(e.id));
#else
        Q_UNUSED(e);
        Q_UNUSED(characters);
#endif
    }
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
    // Turns a run into separate number cells (a row without a run stays as it is).
    void unpackRun(Row &row);
    // Rebuilds the run after a column edit: the number of column c goes to column
    // moveTo(c), or away where that is negative; the row takes the new length.
    template <typename MoveTo>
    void moveRun(Row &row, int length, MoveTo moveTo);
    // moveRun for a caller outside cellrows.cpp.
    void moveRunBy(Row &row, int length, const std::function<int(int)> &moveTo);
    // Gives the row's run pool numbers of its own for `span` cells.
    void takeRunIds(Row &row, int span);
    // Puts the id that makeId gives into the cell (an empty text removes the cell).
    template <typename MakeId>
    void place(int r, int c, bool empty, MakeId makeId);
    // The pool number of the cell (of a row without a run); 0 when it is empty or outside.
    std::uint32_t idAt(int r, int c) const;
    // Keeps row r's cells whole in the record before they move along the row.
    void keepWholeRow(int r)
    {
        if (journal.keeps(r))
            journal.keepRow(r, Row(rows[size_t(r)]));
    }
    // The first and last filled column of a row, its run included; -1 when it has none.
    static int firstFilledOf(const Row &row);
    static int lastFilledOf(const Row &row);
    void swapChanges(Changes &changes, bool forward);
    Row rowOf(const QStringList &cells);
    // The entry of the column in the row, or where it would go.
    static BigArray<Entry>::iterator lowerBound(Row &row, int c);
    static BigArray<Entry>::const_iterator lowerBound(const Row &row, int c);
    BigArray<Row> rows;
    TextPool pool;
    // The numbers of number cells, in chunks of 2^NumberChunkBits, so that growing never
    // copies them all.
    std::vector<BigArray<double>> numbers;
    std::uint32_t numberCount = 0;
    std::uint32_t runIdCount = 0;   // pool numbers given to runs so far
    Journal journal;
};
