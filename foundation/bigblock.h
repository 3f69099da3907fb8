// Blocks for big arrays: pages of their own, filled by whoever first touches them and given back to the system whole when freed.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

// The C library's heap hands memory back only in whole free pages; a long-lived array freed
// between blocks that live on leaves its room in the heap, and small blocks made later split
// that room so that it can no longer go back. A block from allocateLargeBlock of
// MappedBlockBytes or more is instead pages of its own, asked of the system when made and
// handed back whole when freed, whatever lives beside it. Its pages are backed by large pages
// (2 MB, one fault each) where the system offers them on request, and they are first touched
// by whoever fills the block: filled by worker threads, its page faults are spread over them.
// - From LargeBlockBytes on, a block is a mapping of its own, aligned to 2 MB; up to 32 MB of
//   such blocks freed are kept for the next blocks of their size (a command run again makes
//   the same blocks again).
// - From MappedBlockBytes up to it, blocks are cut one after another from shared stretches of
//   64 MB, so that neighbours share large pages; each one's pages still go back when it is
//   freed, but for a few megabytes of such blocks kept for the next blocks of their size. The
//   last block cut from a stretch takes the stretch's rest within its large page along, so
//   that the large page stays whole.
// - Smaller blocks come from the heap as usual.
// The blocks kept go back with the heap's free pages (handFreedPagesBack, and
// giveFreedMemoryBack from FreedMemoryThreshold freed on).
// Where the system gives no more mappings, a block comes from the heap. Free a block with
// freeLargeBlock. Throws std::bad_alloc when the memory cannot be had.
void *allocateLargeBlock(std::size_t bytes);
void freeLargeBlock(void *block) noexcept;
// As freeLargeBlock, for a block of `bytes` as it was asked for: a small one goes back to the
// heap without a look-up.
void freeLargeBlock(void *block, std::size_t bytes) noexcept;
constexpr std::size_t LargeBlockBytes = std::size_t(1) << 20;
constexpr std::size_t MappedBlockBytes = std::size_t(16) << 10;

// The bytes of the blocks of their own that are taken now (for the tests and benchmarks).
std::size_t mappedBlockBytes();
// Hands the freed blocks kept for the next blocks of their size back to the system; the bytes
// so kept before (for the tests and benchmarks, sparedBlockBytes tells them).
std::size_t releaseSpareBlocks() noexcept;
std::size_t sparedBlockBytes();

// An allocator for std::vector that takes its blocks from allocateLargeBlock.
template <typename T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T *>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept { freeLargeBlock(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargeBlockAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const LargeBlockAllocator<U> &) const noexcept
    {
        return false;
    }
};

// A vector on such blocks: for arrays that grow big or live long.
template <typename T>
using BigArray = std::vector<T, LargeBlockAllocator<T>>;
