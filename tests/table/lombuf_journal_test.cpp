// The table document's record of the cells a change writes and the lines a delete removes: taken back and made again, rows added at the ends, and changes of shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bigblock.h"
#include "failingallocation.h"
#include "tablefixture.h"

namespace {

QStringList everything(const LomBuf &buf) { return kopfRows(buf) + QStringList{"--"} + artRows(buf); }

class Journal : public ::testing::Test {
protected:
    LomBuf buf{nullptr, nullptr};

    void SetUp() override
    {
        fillTable(buf, {"T|Ort||Bern|Thun|Chur", "F|Höhe||812|790|"}, {"A|Poa annua||1|+|", "A|Carex flava||r||3"});
        buf.startRecording();
    }
};

}   // namespace

TEST_F(Journal, WritesOfEveryAreaAreTakenBackAndMadeAgain)
{
    const QStringList before = everything(buf);
    buf.setCellText({ArtDataArea, 1, 1}, QStringLiteral("2"));
    buf.setCellText({KopfDataArea, 1, 2}, QStringLiteral("845"));
    buf.setCellText({ArtHeadArea, 0, 1}, QStringLiteral("Poa supina"));
    buf.setRowType(QLatin1Char('I'), KopfHeadArea, 1);
    buf.setCellText({ArtDataArea, 1, 1}, QString());   // the same cell again, emptied
    buf.setCellNumber({KopfDataArea, 0, 0}, 0.5);
    const QStringList after = everything(buf);

    CellWrites writes = buf.takeWrites();
    EXPECT_FALSE(writes.grown || writes.reshaped);
    EXPECT_EQ(writes.heads.size(), 2u);
    EXPECT_EQ(writes.firstCell(), (RlomCell{KopfHeadArea, 1, 1}));
    for (int twice = 0; twice < 2; ++twice) {
        buf.undoWrites(writes);
        EXPECT_EQ(everything(buf), before);
        buf.redoWrites(writes);
        EXPECT_EQ(everything(buf), after);
    }
    // Taking back and making again write nothing of their own.
    EXPECT_TRUE(buf.takeWrites().isEmpty());
}

// A change of row heads taken back and made again with each heap block refused in turn: the
// lists of the heads share their blocks with the record's copy of them once the record is
// taken, and are made the heads' own before anything is swapped, so that a refused block stops
// the swap with std::bad_alloc and the table as it was, never with a write through a block
// that did not come.
TEST_F(Journal, HeadsSwappedShortOfMemoryStayAsTheyWere)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "Qt's lists take their blocks from malloc, which AddressSanitizer keeps to itself";
    const QStringList before = everything(buf);
    buf.setCellText({ArtHeadArea, 0, 1}, QStringLiteral("Poa supina"));
    buf.setCellText({KopfHeadArea, 1, 1}, QStringLiteral("Seehöhe"));
    const QStringList after = everything(buf);
    CellWrites writes = buf.takeWrites();
    ASSERT_EQ(writes.heads.size(), 2u);
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "made again" : "taken back");
        bool through = false;
        int stopped = 0;
        for (long n = 1; n <= 1000 && !through; ++n) {
            SCOPED_TRACE(testing::Message() << "block " << n);
            // The record taken anew shares the heads' lists again.
            ASSERT_TRUE(buf.takeWrites().isEmpty());
            const QStringList now = everything(buf);
            failAllocation(n, CountedAllocations::EveryBlock);
            try {
                if (forward)
                    buf.redoWrites(writes);
                else
                    buf.undoWrites(writes);
            } catch (const std::bad_alloc &) {
            }
            through = !allocationFailed();
            stopped += !through;
            ASSERT_EQ(everything(buf), through ? (forward ? after : before) : now);
        }
        EXPECT_TRUE(through);
        EXPECT_GE(stopped, 1);
    }
}

TEST_F(Journal, DataWritesKeepNoRowHeads)
{
    buf.setCellText({ArtDataArea, 0, 2}, QStringLiteral("5"));
    buf.setCellText({ArtDataArea, 0, 2}, QStringLiteral("5"));
    const CellWrites writes = buf.takeWrites();
    EXPECT_TRUE(writes.heads.empty());
    EXPECT_EQ(writes.artData.cells.size(), 1u);
    EXPECT_TRUE(writes.kopfData.isEmpty());
    // A text written over with itself is no change at all.
    buf.setCellText({ArtHeadArea, 1, 1}, QStringLiteral("Carex flava"));
    buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("1"));
    EXPECT_TRUE(buf.takeWrites().isEmpty());
}

// Rows added below the last leave every earlier cell where it was: a change before them is
// still taken back. Rows inserted above or removed move cells: the record keeps nothing.
TEST_F(Journal, RowsAtTheEndsGrowTheTableOthersReshapeIt)
{
    buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("4"));
    buf.setCellText({ArtHeadArea, 0, 2}, QStringLiteral("Scores"));
    CellWrites writes = buf.takeWrites();
    buf.insertRows(ArtHeadArea, buf.artRowCount(), 1);
    buf.insertRows(KopfHeadArea, buf.kopfRowCount(), 1);
    const CellWrites growth = buf.takeWrites();
    EXPECT_TRUE(growth.grown);
    EXPECT_FALSE(growth.reshaped);
    buf.undoWrites(writes);
    EXPECT_EQ(buf.getCellText({ArtDataArea, 0, 0}), QStringLiteral("1"));
    EXPECT_EQ(buf.getCellText({ArtHeadArea, 0, 2}), QString());
    EXPECT_EQ(buf.artRowCount(), 3);

    const struct {
        const char *what;
        std::function<void(LomBuf &)> change;
    } reshaping[] = {
        {"row inserted above", [](LomBuf &b) { b.insertRows(ArtHeadArea, 0, 1); }},
        {"rows removed", [](LomBuf &b) { b.clearRows(); }},
        {"column inserted", [](LomBuf &b) { b.insertColumns(1, 1); }},
        {"marked rows deleted", [](LomBuf &b) {
             b.markLine(QLatin1Char('a'), 0, true);
             b.markLine(QLatin1Char('a'), 1, true);
             b.deleteMarkedRows(QLatin1Char('a'));
         }},
    };
    for (const auto &r : reshaping) {
        buf.setCellText({ArtDataArea, 0, 1}, QStringLiteral("3"));
        r.change(buf);
        const CellWrites record = buf.takeWrites();
        EXPECT_TRUE(record.reshaped) << r.what;
        EXPECT_TRUE(record.isEmpty()) << r.what;
        fillTable(buf, {"T|Ort||Bern|Thun|Chur"}, {"A|Poa annua||1|+|", "A|Carex flava||r||3"});
        buf.takeWrites();
    }
}

namespace {

// The marks of one kind of line, as the indexes marked.
QList<int> marked(const LomBuf &buf, QChar kind) { return buf.lineMarkSet(kind).marksBelow(1000); }

}   // namespace

// A delete of marked rows or columns is one record: undo puts every line back where it stood
// with its head cells, its cells and its mark, redo removes the same lines again.
TEST_F(Journal, RemovedLinesComeBackWhereTheyStoodWithTheirMarks)
{
    struct Case {
        const char *what;
        QList<int> kopfRows, artRows, columns;   // the lines marked
        bool table = false;                      // the whole-table mark: the labels go too
    };
    const Case cases[] = {
        {"a species row", {}, {1}, {}},
        {"header rows apart", {0, 2}, {}, {}},
        {"the row of numbers", {3}, {}, {}},
        {"every species row: an empty one stays", {}, {0, 1, 2}, {}},
        {"columns apart", {}, {}, {0, 2}},
        {"the last column", {}, {}, {3}},
        {"every column: an empty one stays", {}, {}, {0, 1, 2, 3}},
        {"the label column", {}, {}, {}, true},
        {"the labels and a column", {}, {}, {1}, true},
        {"the labels and every column", {}, {}, {0, 1, 2, 3}, true},
        {"rows and columns", {1}, {0, 2}, {1, 3}},
    };
    for (const Case &c : cases) {
        fillTable(buf, {"T|Ort||Bern|Thun|Chur|Sion", "F|Höhe||812|790||1200", "T|Notiz|x|a||b|", "F|Werte|||||"},
                  {"A|Poa annua||1|+||", "A|Carex flava|Sp.|r||3|2a", "K|Kommentar||||x|"});
        // A row of results kept as a run of numbers (a gap in it), as the calculations write it.
        const double numbers[] = {0.25, 1.5, -5, 3};
        buf.appendCellNumbers(KopfDataArea, 3, 0, numbers, 4, -1);
        ASSERT_EQ(buf.getCellText({KopfDataArea, 3, 3}), QStringLiteral("3"));
        buf.takeWrites();
        buf.clearLineMarks();
        const QStringList before = everything(buf);
        for (int r : c.kopfRows)
            buf.markLine(QLatin1Char('k'), r);
        for (int r : c.artRows)
            buf.markLine(QLatin1Char('a'), r);
        for (int col : c.columns)
            buf.markLine(QLatin1Char('c'), col);
        buf.markTable(c.table);
        if (!c.columns.isEmpty() || c.table)
            buf.deleteMarkedColumns();
        buf.deleteMarkedRows(QLatin1Char('k'));
        buf.deleteMarkedRows(QLatin1Char('a'));
        const QStringList after = everything(buf);
        ASSERT_NE(after, before) << c.what;
        ASSERT_TRUE(rowsEven(buf)) << c.what;
        EXPECT_TRUE(buf.hasUntakenWrites()) << c.what;

        CellWrites writes = buf.takeWrites();
        ASSERT_FALSE(writes.reshaped || writes.grown) << c.what;
        EXPECT_FALSE(writes.isEmpty()) << c.what;
        EXPECT_FALSE(buf.hasUntakenWrites()) << c.what;
        for (int twice = 0; twice < 2; ++twice) {
            buf.undoWrites(writes);
            EXPECT_EQ(everything(buf), before) << c.what;
            EXPECT_TRUE(rowsEven(buf)) << c.what;
            EXPECT_EQ(marked(buf, QLatin1Char('k')), c.kopfRows) << c.what;
            EXPECT_EQ(marked(buf, QLatin1Char('a')), c.artRows) << c.what;
            EXPECT_EQ(marked(buf, QLatin1Char('c')), c.columns) << c.what;
            EXPECT_EQ(buf.isTableMarked(), c.table) << c.what;
            buf.redoWrites(writes);
            EXPECT_EQ(everything(buf), after) << c.what;
            EXPECT_FALSE(buf.hasMarks(MarkQueryLine) || buf.isTableMarked()) << c.what;
        }
        // Putting back and removing again record nothing of their own; a cell written
        // afterwards is recorded in the place it now has.
        EXPECT_TRUE(buf.takeWrites().isEmpty()) << c.what;
        buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("5"));
        CellWrites typed = buf.takeWrites();
        ASSERT_FALSE(typed.reshaped) << c.what;
        buf.undoWrites(typed);
        EXPECT_EQ(everything(buf), after) << c.what;
        buf.undoWrites(writes);
        EXPECT_EQ(everything(buf), before) << c.what;
    }
}

// Rows added at the end after a delete stay when it is taken back, as wide as the table.
TEST_F(Journal, RowsAddedAfterARemovalStayWhenItIsTakenBack)
{
    buf.markLine(QLatin1Char('c'), 1);
    buf.deleteMarkedColumns();
    CellWrites removal = buf.takeWrites();
    buf.insertRows(ArtHeadArea, buf.artRowCount(), 1);
    buf.setCellText({ArtDataArea, 2, 1}, QStringLiteral("4"));
    buf.takeWrites();
    buf.undoWrites(removal);
    EXPECT_EQ(artRows(buf), (QStringList{"A|Poa annua||1|+|", "A|Carex flava||r||3", "A|||||4"}));
    EXPECT_TRUE(rowsEven(buf));

    // Every species row deleted: the empty row standing in for them goes, the added one stays.
    buf.markLineRange(QLatin1Char('a'), 0, 3);
    buf.deleteMarkedRows(QLatin1Char('a'));
    removal = buf.takeWrites();
    buf.insertRows(ArtHeadArea, buf.artRowCount(), 1);
    buf.setCellText({ArtHeadArea, 1, 1}, QStringLiteral("Abies alba"));
    buf.takeWrites();
    const QStringList standIn = artRows(buf);
    buf.undoWrites(removal);
    EXPECT_EQ(artRows(buf), (QStringList{"A|Poa annua||1|+|", "A|Carex flava||r||3", "A|||||4", "A|Abies alba||||"}));
    // Made again, the delete puts the empty row back before the added one.
    buf.redoWrites(removal);
    EXPECT_EQ(artRows(buf), standIn);
    EXPECT_EQ(standIn, (QStringList{"A|||||", "A|Abies alba||||"}));
    EXPECT_TRUE(rowsEven(buf));
    buf.undoWrites(removal);
    EXPECT_EQ(artRows(buf).size(), 4);
}

// Cells or row heads written beside a removal in one record cannot be put back in places
// that moved: the record keeps nothing, as for any other change of shape. (Merging rows
// writes the receiving row's label and then removes the merged rows.)
TEST_F(Journal, CellsWrittenBesideARemovalReshapeTheRecord)
{
    const auto write = [](LomBuf &b, int area, int row, int col) {
        b.setCellText({area, row, col}, QStringLiteral("5"));
    };
    const auto removeRows = [](LomBuf &b) { b.deleteMarkedRows(QLatin1Char('a')); };
    const auto removeColumns = [](LomBuf &b) { b.deleteMarkedColumns(); };
    const struct {
        const char *what;
        std::function<void(LomBuf &)> change;
    } cases[] = {
        {"a cover, then rows", [&](LomBuf &b) { write(b, ArtDataArea, 0, 0); removeRows(b); }},
        {"rows, then a cover", [&](LomBuf &b) { removeRows(b); write(b, ArtDataArea, 0, 0); }},
        {"a species name, then rows", [&](LomBuf &b) { write(b, ArtHeadArea, 0, 1); removeRows(b); }},
        {"a header label, then rows", [&](LomBuf &b) { write(b, KopfHeadArea, 0, 1); removeRows(b); }},
        {"a species row's result, then columns", [&](LomBuf &b) { write(b, ArtHeadArea, 1, 2); removeColumns(b); }},
        {"rows, then a species name", [&](LomBuf &b) { removeRows(b); write(b, ArtHeadArea, 0, 1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fillTable(buf, {"T|Ort||Bern|Thun|Chur"}, {"A|Poa annua||1|+|", "A|Carex flava||r||3"});
        buf.takeWrites();
        buf.markLine(QLatin1Char('a'), 1);
        buf.markLine(QLatin1Char('c'), 2);
        c.change(buf);
        const CellWrites record = buf.takeWrites();
        EXPECT_TRUE(record.reshaped);
        EXPECT_TRUE(record.isEmpty());
    }
}

// One place lists the pool numbers a record keeps alive: those of the former cells and of
// the removed lines, by part.
TEST_F(Journal, TheRecordListsThePoolNumbersItHolds)
{
    const auto held = [](const CellWrites &writes, int area) {
        QList<std::uint32_t> ids;
        writes.forEachHeldId(area, [&ids](std::uint32_t id) { ids.append(id); });
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto idsOf = [this](int area, int row) {
        QList<std::uint32_t> ids;
        buf.forEachFilledCellPooled(area, row, [&ids](int, std::uint32_t id, const QString &) { ids.append(id); });
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const QList<std::uint32_t> carex = idsOf(ArtDataArea, 1);
    buf.markLine(QLatin1Char('a'), 1);
    buf.deleteMarkedRows(QLatin1Char('a'));
    const CellWrites rows = buf.takeWrites();
    EXPECT_EQ(held(rows, ArtDataArea), carex);
    EXPECT_TRUE(held(rows, KopfDataArea).isEmpty());

    QList<std::uint32_t> former = idsOf(KopfDataArea, 0);
    buf.setCellText({KopfDataArea, 0, 0}, QStringLiteral("Biel"));
    buf.setCellText({KopfDataArea, 0, 1}, QString());
    former.removeLast();   // Chur stays
    const CellWrites cells = buf.takeWrites();
    EXPECT_EQ(held(cells, KopfDataArea), former);
}

// Texts that only dropped records held are forgotten; the cells, the records kept and what is
// being recorded keep theirs under new numbers, and taking them back and making them again
// stays exact. A text that several records name counts with the last of them.
TEST_F(Journal, TextsNothingHoldsAreForgottenAndTheRestRenumbered)
{
    buf.setCellText({KopfDataArea, 1, 0}, QStringLiteral("900"));
    buf.takeWrites();   // a record that names 812, dropped
    const QStringList oldest = everything(buf);
    buf.setCellText({KopfDataArea, 0, 0}, QStringLiteral("Biel"));
    buf.setCellText({KopfDataArea, 0, 1}, QStringLiteral("Spiez"));
    CellWrites renamed = buf.takeWrites();   // names Bern and Thun
    buf.markLine(QLatin1Char('a'), 1);
    buf.deleteMarkedRows(QLatin1Char('a'));
    CellWrites deleted = buf.takeWrites();   // names r and 3
    buf.setCellText({KopfDataArea, 0, 0}, QStringLiteral("Olten"));
    buf.setCellText({KopfDataArea, 1, 2}, QStringLiteral("Thun"));   // Thun in a cell again
    buf.setCellText({KopfDataArea, 1, 0}, QStringLiteral("Bern"));
    buf.setCellText({KopfDataArea, 1, 0}, QStringLiteral("900"));
    CellWrites rewritten = buf.takeWrites();                      // names Biel, 900 and Bern
    buf.setCellText({KopfDataArea, 1, 1}, QStringLiteral("x"));   // being recorded: names 790
    const QStringList written = everything(buf);

    // Bern counts with the last record that names it; Thun and 900, in cells, with none.
    EXPECT_GT(buf.textBytesNamed(renamed), 0u);
    LomBuf::HeldTexts held = buf.heldTexts({&renamed, &deleted, &rewritten});
    EXPECT_EQ(held.bytes.at(0), 0u);
    EXPECT_EQ(held.bytes.at(1), buf.textBytesNamed(deleted));
    const std::size_t bielAndBern = held.bytes.at(2);
    EXPECT_GT(bielAndBern, 0u);
    EXPECT_LT(bielAndBern, buf.textBytesNamed(rewritten));
    EXPECT_EQ(held.unheld, 1u);   // 812
    held = buf.heldTexts({&rewritten, &deleted, &renamed});
    EXPECT_GT(held.bytes.at(0), 0u);
    EXPECT_GT(held.bytes.at(2), 0u);
    EXPECT_EQ(held.bytes.at(0) + held.bytes.at(2), bielAndBern);

    ASSERT_EQ(buf.pooledTextCount(KopfDataArea), 10u);
    const LomBuf::KeptTexts kept = buf.dropUnheldTexts({&renamed, &deleted, &rewritten});
    // Olten Spiez Chur 900 x Thun in cells, 790 being recorded, Bern and Biel in the records;
    // 1 and + in the species cells, r and 3 in the removed row.
    EXPECT_EQ(buf.pooledTextCount(KopfDataArea), 9u);
    EXPECT_EQ(buf.pooledTextCount(ArtDataArea), 4u);
    EXPECT_EQ(kept.kept, 13u);
    EXPECT_EQ(kept.inCells, 7u + 2u);
    EXPECT_EQ(everything(buf), written);
    QStringList texts;
    buf.forEachPooledText(KopfDataArea, [&texts](std::uint32_t, const QString &text) { texts << text; });
    EXPECT_FALSE(texts.contains(QStringLiteral("812")));

    CellWrites typed = buf.takeWrites();
    for (int twice = 0; twice < 2; ++twice) {
        for (CellWrites *record : {&typed, &rewritten, &deleted, &renamed})
            buf.undoWrites(*record);
        EXPECT_EQ(everything(buf), oldest);
        for (CellWrites *record : {&renamed, &deleted, &rewritten, &typed})
            buf.redoWrites(*record);
        EXPECT_EQ(everything(buf), written);
    }
}

// A record that names many times more cells than the pool holds texts (a transformation of
// every species row) counts the whole pool instead of its own texts: more, never less.
TEST(JournalBound, ARecordOfManyCellsCountsTheWholePool)
{
    LomBuf buf(nullptr, nullptr);
    QString row = QStringLiteral("A|Poa annua|");
    QString other = QStringLiteral("A|Carex flava|");
    for (int c = 0; c < 100; ++c) {
        row += c % 2 ? QStringLiteral("|+") : QStringLiteral("|r");
        other += c ? QStringLiteral("|") : QStringLiteral("|2a");
    }
    fillTable(buf, {"T|Ort||Bern"}, {row, other});
    buf.startRecording();
    for (int c = 0; c < 2; ++c)
        buf.setCellText({ArtDataArea, 0, c}, QStringLiteral("y"));
    const CellWrites two = buf.takeWrites();   // names r and +, exactly
    for (int c = 0; c < 100; ++c)
        buf.setCellText({ArtDataArea, 0, c}, QStringLiteral("x"));
    const CellWrites hundred = buf.takeWrites();   // names r, + and y; counts 2a and x too
    // No cell holds r, + and y any more: each record alone keeps exactly its own alive.
    EXPECT_GT(buf.textBytesNamed(two), 0u);
    EXPECT_EQ(buf.textBytesNamed(two), buf.heldTexts({&two}).bytes.at(0));
    EXPECT_GT(buf.textBytesNamed(hundred), buf.heldTexts({&hundred}).bytes.at(0));
}

TEST(JournalOff, ADocumentThatDoesNotRecordHandsOverNothing)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||Bern"}, {"A|Poa||1"});
    buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("2"));
    EXPECT_FALSE(buf.isRecording());
    EXPECT_TRUE(buf.takeWrites().isEmpty());
}

// Both parts losing most of many texts at once make their kept texts anew, after both have
// freed the others: the cells read as before, and a record kept still takes its cells back
// and makes them again.
TEST_F(Journal, BothPartsMadeAnewReadAsBefore)
{
    constexpr int Many = int(TextPool::RemakeFrom) * 2;
    // One cell of each part written over with many texts: the dropped record names them all.
    for (int i = 0; i < Many; ++i) {
        buf.setCellText({KopfDataArea, 1, 2}, QStringLiteral("k%1").arg(i));
        buf.setCellText({ArtDataArea, 1, 1}, QStringLiteral("a%1").arg(i));
    }
    buf.takeWrites();
    const QStringList before = everything(buf);
    buf.setCellText({KopfDataArea, 0, 1}, QStringLiteral("Spiez"));
    buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("2"));
    CellWrites kept = buf.takeWrites();
    const QStringList after = everything(buf);

    buf.dropUnheldTexts({&kept});
    // Ort Höhe are heads; Bern Thun Chur 812 790 k.. Spiez and the last k in the header cells,
    // 1 + r 3 a.. and 2 in the species cells.
    EXPECT_EQ(buf.pooledTextCount(KopfDataArea), 7u);
    EXPECT_EQ(buf.pooledTextCount(ArtDataArea), 6u);
    EXPECT_EQ(everything(buf), after);
    EXPECT_EQ(buf.getCellText({KopfDataArea, 1, 2}), QStringLiteral("k%1").arg(Many - 1));
    for (int twice = 0; twice < 2; ++twice) {
        buf.undoWrites(kept);
        EXPECT_EQ(everything(buf), before);
        buf.redoWrites(kept);
        EXPECT_EQ(everything(buf), after);
    }
}

// A day on a big part: many new texts pasted, most of them pasted over again, the records
// dropped. With the lists emptied the part holds no more room than the same table built
// afresh: a pool that kept fewer than half its texts neither keeps the hash table and text
// vector of its biggest day nor its texts scattered, and rows keep no room of cells emptied.
TEST(JournalMemory, EmptiedListsLeaveNoMoreRoomThanTheTableBuiltAfresh)
{
    constexpr int Rows = 40;
    constexpr int Pasted = 3000;   // columns of the first paste, per row
    constexpr int Over = 2500;     // of them pasted over again
    const std::size_t before = mappedBlockBytes();
    auto buf = std::make_unique<LomBuf>(nullptr, nullptr);
    // Rows as wide as the pastes, each with one cover beyond them.
    const QString empties(Pasted, QLatin1Char('|'));
    QStringList species;
    for (int r = 0; r < Rows; ++r)
        species << QStringLiteral("A|Art %1|").arg(r) + empties + QStringLiteral("|1");
    fillTable(*buf, {QStringLiteral("T|Ort|") + empties + QStringLiteral("|Bern")}, species);
    ASSERT_EQ(buf->columnCount(), Pasted + 1);
    buf->startRecording();
    std::vector<CellWrites> records;
    for (const auto &[tag, columns] : {std::pair{'a', Pasted}, std::pair{'b', Over}}) {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < columns; ++c)
                buf->setCellText({ArtDataArea, r, c}, QStringLiteral("%1%2.%3").arg(QLatin1Char(tag)).arg(r).arg(c));
        records.push_back(buf->takeWrites());
    }
    ASSERT_EQ(buf->pooledTextCount(ArtDataArea), std::uint32_t(Rows * (Pasted + Over) + 1));   // and 1
    const QStringList day = artRows(*buf);
    records.clear();
    const LomBuf::KeptTexts kept = buf->dropUnheldTexts({});
    EXPECT_EQ(kept.inCells, kept.kept);
    EXPECT_EQ(buf->pooledTextCount(ArtDataArea), std::uint32_t(Rows * Pasted + 1));
    EXPECT_EQ(artRows(*buf), day);
    const std::size_t held = mappedBlockBytes() - before;

    LomBuf fresh(nullptr, nullptr);
    fillTable(fresh, kopfRows(*buf), day);
    const std::size_t afresh = mappedBlockBytes() - before - held;
    EXPECT_EQ(fresh.pooledTextCount(ArtDataArea), buf->pooledTextCount(ArtDataArea));
    EXPECT_LE(held, afresh + afresh / 8) << "held " << held << " bytes, built afresh " << afresh;

    // The part compacted still takes writes and a record that takes them back.
    buf->setCellText({ArtDataArea, 0, 0}, QStringLiteral("neu"));
    CellWrites after = buf->takeWrites();
    buf->undoWrites(after);
    EXPECT_EQ(artRows(*buf), day);
    buf->redoWrites(after);
    EXPECT_EQ(buf->getCellText({ArtDataArea, 0, 0}), QStringLiteral("neu"));
}
