// Writing the row heads while their record shares them, with memory short: the write stops with std::bad_alloc and the table is as it was, never a crash.
#include "childprocess.h"
#include "failingallocation.h"
#include "lombuf.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

namespace {

const QStringList KopfRows{QStringLiteral("T|Aufnahme||R1|R2|R3"), QStringLiteral("F|Höhe||812|790|845"),
                           QStringLiteral("F|Neigung||5|10|")};
const QStringList ArtRows{QStringLiteral("A|Poa annua L.||1||+"), QStringLiteral("A|Fagus sylvatica L.||3|2|"),
                          QStringLiteral("A|Carex flava L.||||r")};

struct HeadWrite {
    const char *name;
    std::function<void(LomBuf &)> write;
};

// The writes of head cells that the commands make first: a species name rewritten, the
// marked rows labelled, the row numbers put in, a row's type changed.
const HeadWrite headWrites[] = {
    {"a species name", [](LomBuf &buf) { buf.setCellText(RlomCell{ArtHeadArea, 1, 1}, QStringLiteral("Fagus sylvatica")); }},
    {"a header label", [](LomBuf &buf) { buf.setCellText(RlomCell{KopfHeadArea, 2, 1}, QStringLiteral("Exposition")); }},
    {"the marked rows labelled",
     [](LomBuf &buf) {
         buf.markLine(QLatin1Char('k'), 1);
         buf.markLine(QLatin1Char('a'), 2);
         buf.labelMarkedRows();
     }},
    {"the rows numbered", [](LomBuf &buf) { buf.numberRows(0, ArtHeadArea); }},
    {"a row's type", [](LomBuf &buf) { buf.setRowType(QLatin1Char('I'), KopfHeadArea, 1); }},
};

}   // namespace

// Each write runs under a budget of bytes doubling from nothing, every block of the heap
// counted (Qt's lists among them): until it gets through, it stops with std::bad_alloc, and
// taking back its record leaves every cell as it was. Qt's own copy of a shared list does not check its allocation,
// and the heads are shared with the record taken when the command began.
TEST(HeadsMemory, AWriteOfSharedHeadsStopsWithTheTableAsItWas)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "under AddressSanitizer only operator new fails, and Qt's lists take malloc's blocks";
    for (const HeadWrite &write : headWrites) {
        SCOPED_TRACE(write.name);
        bool through = false;
        int stops = 0;
        for (std::size_t budget = 0; budget <= (std::size_t(1) << 20) && !through; budget = budget ? budget * 2 : 16) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            LomBuf buf(nullptr, nullptr);
            fillTable(buf, KopfRows, ArtRows);
            buf.startRecording();
            const QStringList kopf = kopfRows(buf);
            const QStringList art = artRows(buf);
            limitAllocations(budget, CountedAllocations::EveryBlock);
            bool stopped = false;
            try {
                write.write(buf);
            } catch (const std::bad_alloc &) {
                stopped = true;
            }
            const bool failed = allocationFailed();
            through = !failed;
            if (stopped) {
                // What the write did before it stopped is in the record, and its take-back
                // (as the command's boundary does it) leaves the table as before.
                ++stops;
                CellWrites writes = buf.takeWrites();
                buf.undoWrites(writes);
                EXPECT_EQ(kopfRows(buf), kopf);
                EXPECT_EQ(artRows(buf), art);
            }
        }
        EXPECT_TRUE(through);
        EXPECT_GT(stops, 0);
    }
}
