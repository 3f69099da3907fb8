// Safe writing with memory short: a commit cut short leaves the old file or the new one, whole, and nothing beside it.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "failingallocation.h"
#include "filefolder.h"
#include "safefile.h"

// A commit refused one block after another, from the first on, until one gets through. The
// refused block may be Qt's text of a name inside its rename of the new file into the
// target's place, after it linked the new file in beside the target: the new file must not
// stay there. The target is the old file or the new one, whole.
TEST(SafeFileMemory, ACommitCutShortLeavesNothingBesideTheTarget)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "Qt's texts take their blocks from malloc, which AddressSanitizer keeps to itself";
    for (const bool oldThere : {false, true}) {
        SCOPED_TRACE(oldThere ? "an old file there" : "no old file");
        FileFolder folder;
        const QString target = folder.path(QStringLiteral("a.tab"));
        int refused = 0;
        bool through = false;
        for (long n = 1; !through && n < 100000; ++n) {
            SCOPED_TRACE(testing::Message() << "block " << n);
            QFile::remove(target);
            if (oldThere)
                folder.write(QStringLiteral("a.tab"), "alt");
            bool committed = false;
            {
                SafeFile file(target);
                ASSERT_TRUE(file.open());
                ASSERT_TRUE(file.write("neu"));
                failAllocation(n, CountedAllocations::EveryBlock);
                committed = file.commit();
                // Disarmed before the file goes: a refusal in a destructor would end the test.
                through = !allocationFailed();
            }
            refused += !through;
            const QStringList left = QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            if (committed || oldThere) {
                ASSERT_EQ(left, QStringList{QStringLiteral("a.tab")});
                ASSERT_EQ(FileFolder::read(target), QByteArray(committed ? "neu" : "alt"));
            } else {
                ASSERT_EQ(left, QStringList());
            }
        }
        EXPECT_TRUE(through);
        EXPECT_GE(refused, 3);
    }
}
