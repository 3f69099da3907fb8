// Freed heap memory goes back to the system only from a threshold on; the heap and big blocks are backed by large pages.
#include <gtest/gtest.h>

#include "childprocess.h"
#include "freedmemory.h"

#include <QFile>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

// In a child: what the test process freed before is taken up, so that only the child's own
// blocks lie free in its heap.
bool takeUpFreedMemory()
{
#ifdef __GLIBC__
    const size_t freed = mallinfo2().fordblks;
    for (size_t taken = 0; taken < freed; taken += 4096)
        if (!std::malloc(4096))
            return false;
#endif
    return true;
}

// Whether the system offers large pages where a program asks for them.
bool largePagesOnRequest()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().contains("[madvise]");
}

// Whether the system may back the mapping that holds `address` with large pages (1), may not
// (0), or the mapping was not found (-1).
int largePagesEligible(const void *address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype blank = line.indexOf(' ');
        bool isStart = false;
        bool isEnd = false;
        if (dash > 0 && blank > dash) {
            const quintptr start = line.left(dash).toULongLong(&isStart, 16);
            const quintptr end = line.mid(dash + 1, blank - dash - 1).toULongLong(&isEnd, 16);
            if (isStart && isEnd) {
                inside = start <= at && at < end;
                continue;
            }
        }
        if (inside && line.startsWith("THPeligible:"))
            return line.mid(12).trimmed().toInt();
    }
    return -1;
}

// In a child whose heap holds nothing free: `megabytes` of small blocks filled and freed
// behind a block still held, then giveFreedMemoryBack. Reports the resident memory it
// gave back, in MB.
QByteArray givenBackAfterFreeing(int megabytes)
{
    const ChildReport report = runInChild(
        takeUpFreedMemory,
        [megabytes] {
            constexpr std::size_t Block = 32 << 10;   // below the size the C library maps on its own
            std::vector<char *> blocks;
            for (int i = 0; i < megabytes * 32; ++i) {
                blocks.push_back(static_cast<char *>(std::malloc(Block)));
                std::memset(blocks.back(), 1, Block);
            }
            char *held = static_cast<char *>(std::malloc(64));   // keeps the freed blocks inside the heap
            for (char *block : blocks)
                std::free(block);
            const long long before = residentBytes();
            giveFreedMemoryBack();
            const long long after = residentBytes();
            std::free(held);
            return QByteArray::number((before - after) >> 20);
        });
    return report.finished ? report.text : QByteArray("child failed");
}

// Small blocks of `megabytes` in all, each filled.
std::vector<char *> filledBlocks(int megabytes)
{
    constexpr std::size_t Block = 32 << 10;   // below the size the C library maps on its own
    std::vector<char *> blocks;
    for (int i = 0; i < megabytes * 32; ++i) {
        blocks.push_back(static_cast<char *>(std::malloc(Block)));
        std::memset(blocks.back(), 1, Block);
    }
    return blocks;
}

void freeBlocks(const std::vector<char *> &blocks)
{
    for (char *block : blocks)
        std::free(block);
}

long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Why the heap's large pages cannot be looked at here; null where they can.
const char *whyNoLargePages()
{
    if (!HeapIsTheCLibrarys)
        return "the address sanitizer's allocator takes no settings of the C library's heap";
    if (!largePagesOnRequest())
        return "the system offers no large pages on request";
    return nullptr;
}

}   // namespace

TEST(FreedMemory, GoesBackOnlyWhenMuchIsFree)
{
    if (!HeapIsTheCLibrarys)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory by its own rules";
    // A few megabytes stay for the next command, which would fault them in again; from the
    // threshold on the pages go back.
    const int threshold = int(FreedMemoryThreshold >> 20);
    EXPECT_LE(givenBackAfterFreeing(threshold / 4).toInt(), 1);
    EXPECT_GE(givenBackAfterFreeing(threshold * 2).toInt(), threshold / 2);
}

TEST(FreedMemory, FreeBlocksAHandBackLeftInPlaceDoNotCountAgain)
{
    if (!HeapIsTheCLibrarys)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory by its own rules";
    // In a child whose heap holds nothing free: blocks freed behind a block still held stay in
    // the heap after their pages went back. The next commands, which use and free a few
    // megabytes, keep them; memory freed beyond the blocks left in place goes back again.
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        constexpr std::size_t Block = 32 << 10;   // below the size the C library maps on its own
        const auto fill = [](int megabytes) {
            std::vector<char *> blocks;
            for (int i = 0; i < megabytes * 32; ++i) {
                blocks.push_back(static_cast<char *>(std::malloc(Block)));
                std::memset(blocks.back(), 1, Block);
            }
            return blocks;
        };
        const auto freeAll = [](const std::vector<char *> &blocks) {
            for (char *block : blocks)
                std::free(block);
        };
        // The megabytes of resident memory that giveFreedMemoryBack hands back.
        const auto givenBack = [] {
            const long long before = residentBytes();
            giveFreedMemoryBack();
            return QByteArray::number((before - residentBytes()) >> 20);
        };
        const int threshold = int(FreedMemoryThreshold >> 20);
        const std::vector<char *> first = fill(threshold * 2);
        char *held = static_cast<char *>(std::malloc(64));   // keeps the freed blocks inside the heap
        freeAll(first);
        QByteArray result = givenBack();
        for (int command = 0; command < 2; ++command) {
            const std::vector<char *> few = fill(8);
            freeAll(few);
            result += ' ' + givenBack();
        }
        const std::vector<char *> many = fill(threshold * 4);
        char *heldAgain = static_cast<char *>(std::malloc(64));
        freeAll(many);
        result += ' ' + givenBack();
        std::free(heldAgain);
        std::free(held);
        return result;
    });
    ASSERT_TRUE(report.finished);
    const QList<QByteArray> given = report.text.split(' ');
    ASSERT_EQ(given.size(), 4) << report.text.constData();
    const int threshold = int(FreedMemoryThreshold >> 20);
    EXPECT_GE(given.at(0).toInt(), threshold / 2) << report.text.constData();
    EXPECT_LE(given.at(1).toInt(), 1) << report.text.constData();
    EXPECT_LE(given.at(2).toInt(), 1) << report.text.constData();
    EXPECT_GE(given.at(3).toInt(), threshold / 2) << report.text.constData();
}

TEST(FreedMemory, LargeBlocksAreAlignedForLargePagesAndSmallOnesAreNot)
{
    void *large = allocateLargeBlock(LargeBlockBytes + 1);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % (std::uintptr_t(2) << 20), 0u);
    std::memset(large, 7, LargeBlockBytes + 1);
    freeLargeBlock(large);
    void *small = allocateLargeBlock(100);
    ASSERT_NE(small, nullptr);
    std::memset(small, 7, 100);
    freeLargeBlock(small);
    // A vector on these blocks holds what it is given as any vector does.
    std::vector<double, LargeBlockAllocator<double>> values;
    for (int i = 0; i < 1 << 20; ++i)
        values.push_back(i * 0.5);
    EXPECT_EQ(values[12345], 12345 * 0.5);
    EXPECT_EQ(values.size(), std::size_t(1) << 20);
}

TEST(FreedMemory, LargePageArraysAreAlignedForLargePagesAndSmallOnesAreNot)
{
    char *large = static_cast<char *>(allocateLargePageArray(LargePageArrayBytes + 1));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % (std::uintptr_t(2) << 20), 0u);
    std::memset(large, 7, LargePageArrayBytes + 1);
    if (largePagesOnRequest()) {
        EXPECT_EQ(largePagesEligible(large + LargePageArrayBytes / 2), 1);
    }
    freeLargePageArray(large, LargePageArrayBytes + 1);
    char *small = static_cast<char *>(allocateLargePageArray(100));
    std::memset(small, 7, 100);
    freeLargePageArray(small, 100);
    // A vector on these blocks holds what it is given as any vector does, through its growths.
    std::vector<double, LargePageAllocator<double>> values;
    for (int i = 0; i < 1 << 20; ++i)
        values.push_back(i * 0.5);
    EXPECT_EQ(values[12345], 12345 * 0.5);
    EXPECT_EQ(values.size(), std::size_t(1) << 20);
}

TEST(FreedMemory, HeapGrowthIsBackedByLargePagesOnceLookedAt)
{
    if (const char *reason = whyNoLargePages())
        GTEST_SKIP() << reason;
#ifdef __GLIBC__
    // In a child whose heap holds nothing free: small blocks beyond the heap's reserve make it
    // grow without the advice; the look at its growth asks for large pages for the rest.
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        setUpHeap();
        constexpr std::size_t Block = 32 << 10;
        std::vector<char *> blocks;
        for (std::size_t taken = 0; taken < HeapReserve + HeapReserve / 2; taken += Block)
            blocks.push_back(static_cast<char *>(std::malloc(Block)));
        const int before = largePagesEligible(blocks.back());
        adviseHeapGrowth();
        const int after = largePagesEligible(blocks.back());
        for (char *block : blocks)
            std::free(block);
        return QByteArray::number(before) + ' ' + QByteArray::number(after);
    });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, "0 1");
#endif
}

TEST(FreedMemory, GrowthTouchedBeforeTheLookIsFilledWithLargePagesAfterIt)
{
    if (const char *reason = whyNoLargePages())
        GTEST_SKIP() << reason;
#ifdef __GLIBC__
    // In a child whose heap holds nothing free: blocks beyond the heap's reserve make it grow
    // without the advice, and a few 4 kB pages of the last ones are touched (as a first paint
    // touches part of its image) before they go back to the heap's free top. After the look
    // at the heap's growth, a block made there again and filled takes a fault per large page
    // but for the one it shares with a block in use (16 MB in 4 kB pages would be 4,096), and
    // the blocks in use keep their bytes.
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        setUpHeap();
        constexpr std::size_t Block = std::size_t(16) << 20;   // below the size the heap maps apart
        constexpr int Kept = int(HeapReserve / Block) + 1;
        std::vector<char *> kept;
        for (int i = 0; i < Kept; ++i) {
            kept.push_back(static_cast<char *>(std::malloc(Block)));
            std::memset(kept.back(), 7, Block);
        }
        char *touched = static_cast<char *>(std::malloc(Block));
        for (std::size_t at = 0; at < Block; at += std::size_t(1) << 20)
            touched[at] = 1;
        std::free(touched);
        giveFreedMemoryBack();
        const long before = pageFaults();
        char *again = static_cast<char *>(std::malloc(Block));
        std::memset(again, 2, Block);
        const long faults = pageFaults() - before;
        bool keptWhole = true;
        for (char *block : kept)
            keptWhole = keptWhole && block[0] == 7 && block[Block / 2] == 7 && block[Block - 1] == 7;
        std::free(again);
        freeBlocks(kept);
        return QByteArray::number(qlonglong(faults)) + (keptWhole ? " kept" : " lost");
    });
    ASSERT_TRUE(report.finished);
    const QList<QByteArray> figures = report.text.split(' ');
    ASSERT_EQ(figures.size(), 2) << report.text.constData();
    EXPECT_LT(figures.at(0).toInt(), 512 + 64) << report.text.constData();
    EXPECT_EQ(figures.at(1), "kept");
#endif
}

TEST(FreedMemory, AReserveUsedUpIsMadeAgainAheadOfTheNextBlocks)
{
    if (const char *reason = whyNoLargePages())
        GTEST_SKIP() << reason;
#ifdef __GLIBC__
    // In a child whose heap holds nothing free: blocks in use take the heap's reserve up to
    // its last megabytes (as reading a table does). After keepHeapReserve, blocks of a few
    // megabytes made and filled (a window's first paint) lie in room backed by large pages,
    // but for the large page that held the heap's end: without it the heap grows for them
    // without the advice (2,048 faults for 8 MB).
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        setUpHeap();
        std::vector<char *> blocks;
        constexpr std::size_t Block = std::size_t(1) << 20;
        while (mallinfo2().keepcost > 2 * Block)
            blocks.push_back(static_cast<char *>(std::malloc(Block)));
        keepHeapReserve();
        const long before = pageFaults();
        for (int i = 0; i < 8; ++i) {
            blocks.push_back(static_cast<char *>(std::malloc(Block)));
            std::memset(blocks.back(), 3, Block);
        }
        const long faults = pageFaults() - before;
        freeBlocks(blocks);
        return QByteArray::number(qlonglong(faults));
    });
    ASSERT_TRUE(report.finished);
    EXPECT_LT(report.text.toInt(), 512 + 128) << report.text.constData();
#endif
}

TEST(FreedMemory, HeapIsBackedByLargePagesInTheProcessThatSetsItUp)
{
    if (const char *reason = whyNoLargePages())
        GTEST_SKIP() << reason;
#ifdef __GLIBC__
    // In a child whose heap holds nothing free, so that the heap's reserve is fresh: a block
    // from the heap lies in memory the system may back with large pages, the untouched reserve
    // does not count as freed memory, and after the freed pages went back the heap's next
    // block is backed so again.
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        const pid_t before = getpid();
        setUpHeap();
        const bool sameProcess = getpid() == before;
        const std::size_t freeAtStart = freeHeapBytes();
        char *first = static_cast<char *>(std::malloc(8 << 20));
        std::memset(first, 1, 8 << 20);
        const int firstEligible = largePagesEligible(first + (4 << 20));   // its middle: its ends may share a small page
        std::free(first);
        handFreedPagesBack();
        char *second = static_cast<char *>(std::malloc(8 << 20));
        const int secondEligible = largePagesEligible(second + (4 << 20));
        std::free(second);
        return QByteArray::number(sameProcess ? 1 : 0) + ' '
               + QByteArray::number(freeAtStart < FreedMemoryThreshold ? 1 : 0) + ' '
               + QByteArray::number(firstEligible) + ' ' + QByteArray::number(secondEligible);
    });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, "1 1 1 1");
#endif
}

TEST(FreedMemory, HeapKeepsBlocksUpToItsLimit)
{
    if (!HeapIsTheCLibrarys)
        GTEST_SKIP() << "the address sanitizer's allocator takes no settings of the C library's heap";
#ifdef __GLIBC__
    // In a child whose heap holds nothing free, so that this test process keeps its own heap
    // settings and the heap's free room is its fresh reserve. A block within the limit comes
    // from the heap (its pages stay for the next block once it is freed); a larger one than
    // the room left is mapped from the system.
    const ChildReport report = runInChild(takeUpFreedMemory,
                                          [] {
                                              setUpHeap();
                                              const auto mapped = [] { return mallinfo2().hblks; };
                                              const size_t before = mapped();
                                              char *within = static_cast<char *>(std::malloc(HeapBlockLimit * 3 / 4));
                                              const size_t afterWithin = mapped();
                                              char *beyond = static_cast<char *>(std::malloc(HeapBlockLimit * 3 / 2));
                                              const size_t afterBeyond = mapped();
                                              const bool allocated = within && beyond;
                                              std::free(beyond);
                                              std::free(within);
                                              return QByteArray::number(allocated ? 1 : 0) + ' '
                                                     + QByteArray::number(qulonglong(afterWithin - before)) + ' '
                                                     + QByteArray::number(qulonglong(afterBeyond - afterWithin));
                                          });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, "1 0 1");
#endif
}

TEST(FreedMemory, ACommandRunAgainFindsItsMemoryInPlace)
{
    if (!HeapIsTheCLibrarys)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory by its own rules";
    // In a child whose heap holds nothing free: earlier work frees much behind a block still
    // held (as an opened table's first paint does), then a command takes and frees a few
    // megabytes, twice. What the earlier work freed goes back; the command's own memory stays
    // for its second run, which faults none of it in again (8 MB would be 2,048 faults).
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        const int threshold = int(FreedMemoryThreshold >> 20);
        const std::vector<char *> earlier = filledBlocks(threshold * 2);
        char *held = static_cast<char *>(std::malloc(64));   // keeps the freed blocks inside the heap
        freeBlocks(earlier);
        const auto command = [] {
            const FreedMemoryReturn around;
            freeBlocks(filledBlocks(8));
        };
        const long long before = residentBytes();
        command();
        const long long givenBack = (before - residentBytes()) >> 20;
        const long faultsBefore = pageFaults();
        command();
        const long faultsAgain = pageFaults() - faultsBefore;
        std::free(held);
        return QByteArray::number(givenBack) + ' ' + QByteArray::number(qlonglong(faultsAgain));
    });
    ASSERT_TRUE(report.finished);
    const QList<QByteArray> figures = report.text.split(' ');
    ASSERT_EQ(figures.size(), 2) << report.text.constData();
    EXPECT_GE(figures.at(0).toInt(), int(FreedMemoryThreshold >> 20) / 2) << report.text.constData();
    EXPECT_LT(figures.at(1).toInt(), 128) << report.text.constData();
}

TEST(FreedMemory, UntouchedRoomOfTheThreadsHeapsIsNoFreedMemory)
{
    if (!HeapIsTheCLibrarys)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory by its own rules";
#ifdef __GLIBC__
    // In a child with the program's heap: threads that hold blocks at once each get a heap of
    // their own, which the C library makes with the heap's reserve at once. That room is
    // untouched, and a hand-back could not give it back: counted as freed memory, the first
    // command after a threaded job would hand back all the freed memory, the memory the command
    // itself used and freed with it, and its second run would fault that in again.
    constexpr int Threads = 16;
    const ChildReport report = runInChild(takeUpFreedMemory, [] {
        setUpHeap();
        const std::size_t countedBefore = freeHeapBytes();
        const std::size_t freeBefore = mallinfo2().fordblks;
        std::atomic<int> holding{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&holding] {
                char *block = static_cast<char *>(std::malloc(1 << 20));
                std::memset(block, 1, 1 << 20);
                ++holding;
                while (holding < Threads)
                    std::this_thread::yield();
                std::free(block);
            });
        for (std::thread &thread : threads)
            thread.join();
        const std::size_t freeAfter = mallinfo2().fordblks;
        const std::size_t countedAfter = freeHeapBytes();
        const auto megabytes = [](std::size_t after, std::size_t before) {
            return QByteArray::number(after > before ? qulonglong((after - before) >> 20) : 0);
        };
        return megabytes(freeAfter, freeBefore) + ' ' + megabytes(countedAfter, countedBefore);
    });
    ASSERT_TRUE(report.finished);
    const QList<QByteArray> figures = report.text.split(' ');
    ASSERT_EQ(figures.size(), 2) << report.text.constData();
    if (figures.at(0).toInt() < int(FreedMemoryThreshold >> 20))
        GTEST_SKIP() << "the threads' heaps took no reserve here (" << report.text.constData() << ")";
    EXPECT_LE(figures.at(1).toInt(), Threads) << report.text.constData();
#endif
}
