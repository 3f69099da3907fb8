// The table document's record of the cells a change writes: taken back and made again, rows added at the ends, and changes of shape.
#include <gtest/gtest.h>

#include <functional>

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

TEST(JournalOff, ADocumentThatDoesNotRecordHandsOverNothing)
{
    LomBuf buf(nullptr, nullptr);
    fillTable(buf, {"T|Ort||Bern"}, {"A|Poa||1"});
    buf.setCellText({ArtDataArea, 0, 0}, QStringLiteral("2"));
    EXPECT_FALSE(buf.isRecording());
    EXPECT_TRUE(buf.takeWrites().isEmpty());
}
