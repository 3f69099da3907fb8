// Recording changes of cells with memory short: a refused block leaves the record naming only what it kept, and the record put back gives the rows as they were.
#include "cellrows.h"
#include "failingallocation.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 24;
constexpr int Width = 6;

// The rows the edits write, the last Rows.
QList<QStringList> rowsAsLists(const CellRows &rows)
{
    QList<QStringList> lists;
    for (int r = rows.size() - Rows; r < rows.size(); ++r)
        lists.append(rows.row(r));
    return lists;
}

QList<int> filledCounts(const CellRows &rows)
{
    QList<int> counts;
    for (int r = rows.size() - Rows; r < rows.size(); ++r)
        counts.append(rows.filledCount(r));
    return counts;
}

enum class Fill {
    Texts,             // rows of texts
    Numbers,           // rows of numbers written as runs
    NumbersPastBlock   // the same behind a row of numbers that nearly fills the first block of the stored numbers
};

void fillRows(CellRows &rows, Fill fill)
{
    if (fill == Fill::NumbersPastBlock) {
        // Numbers written behind a text are stored one by one, in blocks of 65,536.
        const std::vector<double> stored(65533, 0.5);
        rows.append(QStringList(int(stored.size()) + 1));
        rows.set(0, 0, QStringLiteral("Summe"));
        rows.appendNumbers(0, 1, stored.data(), int(stored.size()), 0);
    }
    const double values[Width] = {1, 2.5, 3, 4, 5, 6};
    for (int r = 0; r < Rows; ++r) {
        if (fill == Fill::Texts) {
            rows.append({QStringLiteral("2a"), QString(), QStringLiteral("r%1").arg(r), QStringLiteral("+"), QString(),
                         QString()});
        } else {
            rows.append(QStringList(Width));
            rows.appendNumbers(rows.size() - 1, 0, values, Width, 0);
        }
    }
}

}   // namespace

// Edits that keep many rows whole in the record (rows replaced, rows recoded, numbers written
// behind the texts of rows) or turn rows of numbers into cells (a cell written into each, also
// where the stored numbers need a new block part-way through a row), each with its n-th heap
// block refused for n = 1, 2 … until it gets through. Every stopped edit throws std::bad_alloc, the record taken then names no
// row it does not hold, and put back it gives every row as it was; the edit made again then
// gives what it gives with memory enough. The record grows by doubling, so that a refused
// block falls between the room of a row's entry and the room of the row itself.
TEST(CellRowsMemory, AnEditStoppedShortOfMemoryIsTakenBackWhole)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the rows' blocks come from malloc, which AddressSanitizer keeps to itself";
    // Made before memory runs short: a list made from an initializer list is not checked.
    QList<QStringList> replacements;
    for (int r = 0; r < Rows; ++r)
        replacements.append({QStringLiteral("neu%1").arg(r), QString(), QStringLiteral("5"), QString(), QString(),
                             QStringLiteral("x")});
    const auto intoEachRow = [](CellRows &t) {
        for (int r = t.size() - Rows; r < t.size(); ++r)
            t.set(r, 1, QStringLiteral("x"));
    };
    const struct {
        const char *what;
        Fill fill;
        std::function<void(CellRows &)> edit;
    } cases[] = {
        {"rows replaced", Fill::Texts,
         [&replacements](CellRows &t) {
             for (int r = 0; r < Rows; ++r)
                 t.setRow(r, replacements.at(r));
         }},
        {"rows recoded", Fill::Texts,
         [](CellRows &t) {
             const std::uint32_t one = t.intern(QStringLiteral("1"));
             for (int r = 0; r < Rows; ++r)
                 t.recodeFilled(r, [one](std::uint32_t) { return one; });
         }},
        {"numbers behind the texts", Fill::Texts,
         [](CellRows &t) {
             const double values[2] = {7, 8.5};
             for (int r = 0; r < Rows; ++r)
                 t.appendNumbers(r, 4, values, 2, 0);
         }},
        {"a cell into each row of numbers", Fill::Numbers, intoEachRow},
        {"a cell into each row of numbers, past a block", Fill::NumbersPastBlock, intoEachRow},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CellRows whole;
        fillRows(whole, c.fill);
        c.edit(whole);
        const QList<QStringList> wholeRows = rowsAsLists(whole);
        const QList<int> wholeCounts = filledCounts(whole);
        bool through = false;
        int stopped = 0;
        for (long n = 1; n <= 100000 && !through; ++n) {
            SCOPED_TRACE("block " + std::to_string(n));
            CellRows rows;
            fillRows(rows, c.fill);
            const QList<QStringList> before = rowsAsLists(rows);
            const QList<int> filledBefore = filledCounts(rows);
            rows.startRecording();
            failAllocation(n, CountedAllocations::EveryBlock);
            try {
                c.edit(rows);
            } catch (const std::bad_alloc &) {
            }
            through = !allocationFailed();
            if (through)
                break;
            ++stopped;
            CellRows::Changes changes = rows.takeChanges();
            for (const CellRows::Changes::Cell &cell : changes.cells) {
                if (cell.col == CellRows::Changes::WholeRow) {
                    ASSERT_LT(cell.id, changes.formerRows.size());
                }
            }
            rows.undoChanges(changes);
            ASSERT_EQ(rowsAsLists(rows), before);
            ASSERT_EQ(filledCounts(rows), filledBefore);
            c.edit(rows);
            ASSERT_EQ(rowsAsLists(rows), wholeRows);
            ASSERT_EQ(filledCounts(rows), wholeCounts);
        }
        EXPECT_TRUE(through);
        EXPECT_GE(stopped, 10);
    }
}

// A record put back with each heap block refused in turn, in rows whose room was fitted to
// their cells since it was taken (as a tidy of the text pools leaves them), so that putting
// their cells back asks for room part-way through: a stopped swap throws std::bad_alloc with
// the rows and the record as they were, and the swap that gets through gives the rows as they
// were before the change, which the record makes again.
TEST(CellRowsMemory, ASwapStoppedShortOfMemoryLeavesTheRowsAndTheRecordAsTheyWere)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the rows' blocks come from malloc, which AddressSanitizer keeps to itself";
    constexpr int Cells = 100;
    CellRows rows;
    for (int r = 0; r < Rows; ++r) {
        QStringList cells;
        for (int c = 0; c < Cells; ++c)
            cells.append(QString::number(c % 7));
        rows.append(cells);
    }
    const QList<QStringList> before = rowsAsLists(rows);
    rows.startRecording();
    // Two cells of three emptied: the rows keep their room until it is fitted.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cells; ++c)
            if (c % 3 != 0)
                rows.set(r, c, QString());
    const QList<QStringList> after = rowsAsLists(rows);
    CellRows::Changes changes = rows.takeChanges();
    rows.fitRows();
    bool through = false;
    int stopped = 0;
    for (long n = 1; n <= 100000 && !through; ++n) {
        SCOPED_TRACE("block " + std::to_string(n));
        failAllocation(n, CountedAllocations::EveryBlock);
        try {
            rows.undoChanges(changes);
        } catch (const std::bad_alloc &) {
        }
        through = !allocationFailed();
        stopped += !through;
        ASSERT_EQ(rowsAsLists(rows), through ? before : after);
    }
    EXPECT_TRUE(through);
    EXPECT_GE(stopped, 5);
    rows.redoChanges(changes);
    EXPECT_EQ(rowsAsLists(rows), after);
}
