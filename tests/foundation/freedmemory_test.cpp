// Freed heap memory goes back to the system only from a threshold on; big blocks are aligned for large pages.
#include <gtest/gtest.h>

#include "childprocess.h"
#include "freedmemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long long residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return (long long)resident * sysconf(_SC_PAGESIZE);
}

// In a child whose heap holds nothing free: `megabytes` of small blocks filled and freed
// behind a block still held, then giveFreedMemoryBack. Reports the resident memory it
// gave back, in MB.
QByteArray givenBackAfterFreeing(int megabytes)
{
    const ChildReport report = runInChild(
        [] {
#ifdef __GLIBC__
            // What the test process freed before is taken up, so that only this child's
            // blocks lie free.
            const size_t freed = mallinfo2().fordblks;
            for (size_t taken = 0; taken < freed; taken += 4096)
                if (!std::malloc(4096))
                    return false;
#endif
            return true;
        },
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

TEST(FreedMemory, LargePageHeapIsAddedToTheTunablesOnce)
{
    const struct {
        const char *present;
        const char *expected;
    } cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Already chosen, by this program's restart or by the user (who may have said no).
        {"glibc.malloc.hugetlb=1", ""},
        {"glibc.malloc.hugetlb=0", ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", ""},
        // Names that only contain the tunable's name are other tunables.
        {"xglibc.malloc.hugetlb=1", "xglibc.malloc.hugetlb=1:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tunablesWithLargePageHeap(c.present), c.expected) << (c.present ? c.present : "(unset)");
}

TEST(FreedMemory, HeapKeepsBlocksUpToItsLimit)
{
    if (!HeapIsTheCLibrarys)
        GTEST_SKIP() << "the address sanitizer's allocator takes no settings of the C library's heap";
#ifdef __GLIBC__
    // In a child, so that this test process keeps its own heap settings. A block within the
    // limit comes from the heap (its pages stay for the next block once it is freed); a larger
    // one is mapped from the system.
    const ChildReport report = runInChild([] { return true; },
                                          [] {
                                              setUpHeap(nullptr);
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
