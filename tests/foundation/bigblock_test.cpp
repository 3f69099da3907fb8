// Blocks for big arrays: pages of their own from a size on, given back whole when freed, whatever lives beside them.
#include <gtest/gtest.h>

#include "bigblock.h"
#include "childprocess.h"
#include "freedmemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

TEST(BigBlock, EachSizeHasItsPlace)
{
    const struct {
        std::size_t bytes;
        bool own;                   // pages of its own
        std::uintptr_t alignment;   // at least
    } cases[] = {
        {100, false, 8},
        {MappedBlockBytes - 1, false, 8},
        {MappedBlockBytes, true, 4096},
        {LargeBlockBytes - 100, true, 4096},
        {LargeBlockBytes + 1, true, std::uintptr_t(2) << 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::size_t before = mappedBlockBytes();
        void *block = allocateLargeBlock(c.bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u);
        std::memset(block, 7, c.bytes);
        EXPECT_EQ(mappedBlockBytes() >= before + c.bytes, c.own);
        freeLargeBlock(block, c.bytes);
        EXPECT_EQ(mappedBlockBytes(), before);
        // Freed without its size, it is found all the same.
        block = allocateLargeBlock(c.bytes);
        freeLargeBlock(block);
        EXPECT_EQ(mappedBlockBytes(), before);
    }
}

// Big blocks freed between small blocks that live on: their pages go back at once (but for a
// few megabytes kept for the next blocks of their size), with no call that hands free memory
// back. Blocks from the heap in their place would stay.
TEST(BigBlock, FreedBlocksGoBackWholeWhateverLivesBeside)
{
    const ChildReport report = runInChild([] { return true; },
                                          [] {
                                              constexpr int Blocks = 512;
                                              constexpr std::size_t Bytes = 96 << 10;   // 48 MB in all
                                              std::vector<char *> big;
                                              std::vector<char *> small;
                                              for (int i = 0; i < Blocks; ++i) {
                                                  big.push_back(static_cast<char *>(allocateLargeBlock(Bytes)));
                                                  std::memset(big.back(), 1, Bytes);
                                                  small.push_back(static_cast<char *>(std::malloc(64)));
                                                  std::memset(small.back(), 1, 64);
                                              }
                                              const long long before = residentBytes();
                                              for (char *block : big)
                                                  freeLargeBlock(block, Bytes);
                                              const long long after = residentBytes();
                                              for (char *block : small)
                                                  std::free(block);
                                              return QByteArray::number((before - after) >> 20);
                                          });
    ASSERT_TRUE(report.finished);
    // All but the few kept for blocks of their size to come.
    EXPECT_GE(report.text.toInt(), 38) << report.text.constData();
}

TEST(BigBlock, VectorsOnTheBlocksHoldWhatTheyAreGiven)
{
    BigArray<double> values;
    for (int i = 0; i < 1 << 20; ++i)
        values.push_back(i * 0.5);
    EXPECT_EQ(values[12345], 12345 * 0.5);
    BigArray<double> moved = std::move(values);
    EXPECT_EQ(moved.back(), double((1 << 20) - 1) * 0.5);
    moved.shrink_to_fit();
    EXPECT_EQ(moved.size(), std::size_t(1) << 20);
}

// A freed block of its own kept for the next block of its size serves that block, and goes
// back to the system when the freed memory is handed back.
TEST(BigBlock, KeptBlocksServeTheNextAndGoWhenMemoryIsHandedBack)
{
    releaseSpareBlocks();
    ASSERT_EQ(sparedBlockBytes(), 0u);
    void *block = allocateLargeBlock(MappedBlockBytes);
    std::memset(block, 7, MappedBlockBytes);
    freeLargeBlock(block, MappedBlockBytes);
    EXPECT_EQ(sparedBlockBytes(), MappedBlockBytes);
    void *again = allocateLargeBlock(MappedBlockBytes);
    EXPECT_EQ(again, block);
    EXPECT_EQ(sparedBlockBytes(), 0u);
    freeLargeBlock(again, MappedBlockBytes);
    EXPECT_EQ(sparedBlockBytes(), MappedBlockBytes);
    handFreedPagesBack();
    EXPECT_EQ(sparedBlockBytes(), 0u);
    // Blocks made afterwards come from the system again.
    block = allocateLargeBlock(MappedBlockBytes);
    std::memset(block, 7, MappedBlockBytes);
    EXPECT_GE(mappedBlockBytes(), MappedBlockBytes);
    freeLargeBlock(block, MappedBlockBytes);
}

// Mappings of their own freed are kept for the next blocks of their size up to a bound, so that
// a command run again does not have the system clear their pages anew; what is beyond the
// bound goes back at once, and the kept ones go when the freed memory is handed back.
TEST(BigBlock, FreedMappingsServeTheNextUpToTheirBound)
{
    releaseSpareBlocks();
    constexpr std::size_t Bytes = LargeBlockBytes * 3;   // 4 MB once rounded to large pages
    void *block = allocateLargeBlock(Bytes);
    std::memset(block, 7, Bytes);
    freeLargeBlock(block, Bytes);
    const std::size_t kept = sparedBlockBytes();
    EXPECT_GE(kept, Bytes);
    EXPECT_EQ(allocateLargeBlock(Bytes), block);
    EXPECT_EQ(sparedBlockBytes(), 0u);
    freeLargeBlock(block, Bytes);

    // Of three blocks of 12 MB two more fit the bound of 32 MB beside the one kept, the third
    // does not.
    constexpr std::size_t Big = std::size_t(12) << 20;
    std::vector<void *> blocks;
    for (int i = 0; i < 3; ++i)
        blocks.push_back(allocateLargeBlock(Big));
    EXPECT_EQ(sparedBlockBytes(), kept);
    for (void *b : blocks)
        freeLargeBlock(b, Big);
    EXPECT_EQ(sparedBlockBytes(), kept + 2 * Big);
    handFreedPagesBack();
    EXPECT_EQ(sparedBlockBytes(), 0u);
}

namespace {

// Whether every page from `from` to `to` is mapped (touched or not).
bool mapped(const char *from, const char *to)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(from) / page * page;
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(to) - start + page - 1) / page;
    std::vector<unsigned char> in(pages);
    return mincore(reinterpret_cast<void *>(start), pages * page, in.data()) == 0;
}

}   // namespace

// Blocks are cut one after another from a stretch; the rest of a stretch that the next block
// does not fit in goes back, but for its part inside the large page of the last block: that
// part goes with the block. Unmapped at once, it would split the large page, whose blocks the
// system then fills page by page.
TEST(BigBlock, TheLastBlockOfAStretchKeepsItsLargePageWhole)
{
    releaseSpareBlocks();
    constexpr std::size_t Bytes = 160 << 10;   // a stretch does not hold a whole number of them
    constexpr std::uintptr_t LargePage = std::uintptr_t(2) << 20;
    std::vector<char *> blocks{static_cast<char *>(allocateLargeBlock(Bytes))};
    // The second stretch begun is one of this test's own from its start.
    int stretchesBegun = 0;
    while (stretchesBegun < 2 && blocks.size() < 4000) {
        blocks.push_back(static_cast<char *>(allocateLargeBlock(Bytes)));
        if (blocks.back() != blocks[blocks.size() - 2] + Bytes)
            ++stretchesBegun;
    }
    ASSERT_EQ(stretchesBegun, 2);
    char *const last = blocks[blocks.size() - 2];   // the last of the stretch before
    char *const rest = last + Bytes;
    char *const pageEnd = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(rest) + LargePage - 1)
                                                   / LargePage * LargePage);
    ASSERT_LT(rest, pageEnd);
    EXPECT_TRUE(mapped(last, pageEnd));
    freeLargeBlock(last, Bytes);
    EXPECT_FALSE(mapped(rest, rest + 1));
    blocks.erase(blocks.end() - 2);
    for (char *block : blocks)
        freeLargeBlock(block, Bytes);
    releaseSpareBlocks();
}
