// Reading a table file with every heap block failing in turn, Qt's lists and strings among them: the reader's lists of cells and head rows are made with their room checked, so a failure is a message or a std::bad_alloc and the open table stays whole.
#include "failingallocation.h"
#include "lombuf.h"
#include "tablefiles.h"
#include "tablefixture.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

// The lists a read makes of a line's cells and of the new table's head rows ask malloc for
// their blocks: each block of the read refused in turn, one after the other, ends the read
// without a crash and leaves the open table whole, the old one with its name or the file's
// with the file's name, never a mixture; the read that gets through has the file's rows.
TEST(ReadListsMemory, EveryRefusedBlockLeavesATableWhole)
{
    FileFolder folder;
    const QString path = folder.write(QStringLiteral("neu.tab"), "T\tOrt\t\tBerg\tTal\tSee\n"
                                                                 "A\tJuncus effusus\t\t1\t\t3\n"
                                                                 "A\tPoa annua\t\t\t2\t+\n");
    const QStringList kopf{QStringLiteral("T|Aufnahme||R1|R2")};
    const QStringList art{QStringLiteral("A|Carex flava||1|r")};
    const QStringList newKopf{QStringLiteral("T|Ort||Berg|Tal|See")};
    const QStringList newArt{QStringLiteral("A|Juncus effusus||1||3"), QStringLiteral("A|Poa annua|||2|+")};
    ScriptedSeam seam;
    int failures = 0;
    bool through = false;
    for (long n = 1; n <= 20000 && !through; ++n) {
        SCOPED_TRACE("block " + std::to_string(n));
        LomBuf buf(nullptr, nullptr);
        fillTable(buf, kopf, art);
        buf.setFileName(QStringLiteral("/alt.tab"));
        FileRequest req = tableRequest(path);
        bool read = false;
        failAllocation(n, CountedAllocations::EveryBlock);
        try {
            read = buf.readFile(&req);
        } catch (const std::bad_alloc &) {
        }
        through = !allocationFailed();
        seam.dropAnswers();
        if (through) {
            EXPECT_TRUE(read);
        } else {
            ++failures;
        }
        const bool old = kopfRows(buf) == kopf;
        EXPECT_EQ(artRows(buf), old ? art : newArt);
        EXPECT_EQ(kopfRows(buf), old ? kopf : newKopf);
        EXPECT_EQ(buf.fileName(), old ? QStringLiteral("/alt.tab") : path);
    }
    EXPECT_TRUE(through);
    EXPECT_GE(failures, 4);
}
