// Reading, inserting, sorting and a kept-aside table when memory runs out at any allocation: the table whole as it was, and nothing left to take back.
#include "failingallocation.h"
#include "lombuf.h"
#include "lomsel.h"
#include "tablebackup.h"
#include "tablefiles.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

namespace {

const QStringList KopfRows{QStringLiteral("T|Aufnahme||R1|R2|R3"), QStringLiteral("F|Höhe||812|790|845")};
const QStringList ArtRows{QStringLiteral("A|Poa annua||1||+"), QStringLiteral("A|Fagus sylvatica||3|2|"),
                          QStringLiteral("A|Carex flava||||r")};

// A recording table of two header and three species rows, its record taken.
void fillRecording(LomBuf &buf)
{
    fillTable(buf, KopfRows, ArtRows);
    buf.setFileName(QStringLiteral("/alt.tab"));
    buf.startRecording();
}

// Runs `change` with its n-th allocation failing, n doubling from 1 until it gets through;
// after each failure (an exception, or `failed` answering true for an answer given) the table,
// its name and its record are as before. Answers the number of failures.
int sweepChange(LomBuf &buf, const std::function<bool()> &change)
{
    const QStringList kopf = kopfRows(buf);
    const QStringList art = artRows(buf);
    const QString name = buf.fileName();
    int failures = 0;
    for (long n = 1; n <= (1L << 20); n *= 2) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        failAllocation(n);
        bool stopped = false;
        try {
            stopped = !change();
        } catch (const std::bad_alloc &) {
            stopped = true;
        }
        const bool failed = allocationFailed();
        if (!failed)
            return failures;
        ++failures;
        if (!stopped)
            continue;   // the failure was met and got over on the way
        EXPECT_EQ(kopfRows(buf), kopf);
        EXPECT_EQ(artRows(buf), art);
        EXPECT_EQ(buf.fileName(), name);
        EXPECT_FALSE(buf.hasUntakenWrites());
    }
    ADD_FAILURE() << "never got through";
    return failures;
}

}   // namespace

// A table file is read beside the open table, which it replaces only once it is whole: when
// memory runs out at any allocation, the reader's own message or an exception leaves the open
// table, its name and its record as they were. A table that got through replaces it.
TEST(ReshapeMemory, ReadingAFileReplacesTheTableOnlyWhenItIsWhole)
{
    FileFolder folder;
    const QString path = folder.write(QStringLiteral("neu.tab"), "T\tOrt\t\tBerg\tTal\tSee\tAu\n"
                                                                 "A\tJuncus effusus\t\t1\t\t3\t\n"
                                                                 "A\tPoa annua\t\t\t2\t\t+\n");
    for (const bool lineByLine : {false, true}) {
        SCOPED_TRACE(lineByLine ? "line by line" : "whole");
        ScriptedSeam seam;
        LomBuf buf(nullptr, nullptr);
        fillRecording(buf);
        FileRequest req;
        const int failures = sweepChange(buf, [&] {
            req = tableRequest(path);
            const bool read = lineByLine ? buf.readTable(&req) : buf.readFile(&req);
            // A reading stopped by the memory tells the user, and answers false.
            return read;
        });
        EXPECT_GE(failures, 4);
        EXPECT_EQ(kopfRows(buf), QStringList{QStringLiteral("T|Ort||Berg|Tal|See|Au")});
        EXPECT_EQ(artRows(buf), QStringList({QStringLiteral("A|Juncus effusus||1||3|"),
                                             QStringLiteral("A|Poa annua|||2||+")}));
        EXPECT_EQ(buf.fileName(), lineByLine ? QStringLiteral("noName.tab") : path);
        // The exchange counts as a reshape: nothing before it can be taken back.
        EXPECT_TRUE(buf.takeWrites().reshaped);
        seam.dropAnswers();
    }
}

// Inserting rows and sorting rows make what they need before they change anything: memory
// running out leaves heads, cells and the record as they were, never a head without its row.
TEST(ReshapeMemory, InsertingAndSortingRowsAreWholeOrNotAtAll)
{
    const struct {
        const char *name;
        std::function<void(LomBuf &)> change;
        QStringList art;   // the species rows after the change
        int leastFailures = 1;
        bool reshaped = true;   // rows added below the last one only grow the table
    } cases[] = {
        // Its rows and heads are allocated by malloc alone, which the failing allocation
        // reaches once it fails malloc as well.
        {"two species rows inserted", [](LomBuf &buf) { buf.insertRows(ArtDataArea, 1, 2); }, {ArtRows[0], QStringLiteral("A|||||"), QStringLiteral("A|||||"), ArtRows[1], ArtRows[2]}, 0},
        {"two species rows added below the last", [](LomBuf &buf) { buf.insertRows(ArtDataArea, 3, 2); }, {ArtRows[0], ArtRows[1], ArtRows[2], QStringLiteral("A|||||"), QStringLiteral("A|||||")}, 0, false},
        {"species rows sorted by name",
         [](LomBuf &buf) {
             buf.setLineMarks(QLatin1Char('a'), QStringLiteral("111"));
             SortRequest request;
             request.what = SortRows;
             request.keyKind = SortByLabel;
             buf.sortTable(&request, ArtDataArea);
         },
         {ArtRows[2], ArtRows[1], ArtRows[0]},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LomBuf buf(nullptr, nullptr);
        fillRecording(buf);
        const int failures = sweepChange(buf, [&] {
            c.change(buf);
            return true;
        });
        EXPECT_GE(failures, c.leastFailures);
        EXPECT_EQ(artRows(buf), c.art);
        EXPECT_EQ(kopfRows(buf), KopfRows);
        EXPECT_EQ(buf.takeWrites().reshaped, c.reshaped);
    }
}

// A table kept aside while a command reshapes it in several steps is put back whole when the
// command fails on the way, with nothing left to take back; a command that gets through keeps
// its result.
TEST(ReshapeMemory, ATableKeptAsideIsPutBackWholeWhenTheCommandFails)
{
    LomBuf buf(nullptr, nullptr);
    fillRecording(buf);
    const int failures = sweepChange(buf, [&] {
        const TableBackup backup(buf);
        buf.insertColumns(1, 2);
        buf.insertRows(KopfDataArea, 0, 1);
        buf.setCellText(RlomCell{KopfDataArea, 0, 0}, QStringLiteral("neu"));
        buf.insertCells(QLatin1Char('d'), RlomCell{ArtDataArea, 0, 0}, 1);
        buf.setFileName(QStringLiteral("/neu.tab"));
        return true;
    });
    EXPECT_GE(failures, 2);
    EXPECT_EQ(kopfRows(buf).first(), QStringLiteral("T|||neu||||"));
    EXPECT_EQ(buf.fileName(), QStringLiteral("/neu.tab"));
    EXPECT_TRUE(buf.takeWrites().reshaped);
}
