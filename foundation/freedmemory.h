// Giving the memory a big computation has freed back to the system, and setting up the heap.
#pragma once

#include <cstddef>
#include <new>

#include "bigblock.h"   // blocks for big arrays, which go back to the system whole

// The C library keeps freed blocks of its heap for later use, so that a process stays as
// large as its largest computation. This hands the free pages back to the system (where the
// C library can), so that the resident memory shrinks to what is still in use, but only when
// at least FreedMemoryThreshold bytes were freed since the last hand-back (in the heap, or in
// blocks of their own kept for reuse): handing back a few megabytes after every command would
// only make the next command fetch (and fault in) the same pages again.
void giveFreedMemoryBack();

// Hands the heap's free pages back to the system now, whatever their amount, and joins its
// freed blocks (where the C library can; elsewhere nothing happens); the freed blocks of their
// own kept for reuse go back too.
void handFreedPagesBack();

// Joins the heap's freed small blocks into free room, as handFreedPagesBack does, but keeps
// their pages: blocks made next are cut one after another from that room, in memory already
// touched. Hand the rest back afterwards where it should go.
void joinFreedBlocks() noexcept;

// The free heap memory from which giveFreedMemoryBack hands pages back: 64 MB.
constexpr std::size_t FreedMemoryThreshold = std::size_t(64) << 20;

// The bytes the C library's heap holds free (0 where the C library does not say): what a
// hand-back could give back. Room never touched counts by its pages in memory (the first heap's
// reserve) or not at all (the free tops of the threads' heaps, which a hand-back leaves).
std::size_t freeHeapBytes();

// Gives the freed memory back around a command: made at its start, it hands back what earlier
// work freed before the command takes any memory, and what the command freed after everything
// it made has gone. A hand-back gives back every free page, those the command itself used and
// freed too: made only at the end, the first command after much was freed (rows deleted, say)
// would hand back its own working memory with the rest, and a second run of it would fault all
// of that in again.
class FreedMemoryReturn {
public:
    FreedMemoryReturn() { giveFreedMemoryBack(); }
    ~FreedMemoryReturn() { giveFreedMemoryBack(); }
    FreedMemoryReturn(const FreedMemoryReturn &) = delete;
    FreedMemoryReturn &operator=(const FreedMemoryReturn &) = delete;
};

// The heap for big tables and results. Every page a process touches for the first time costs a
// page fault, and on some systems (virtual machines above all) a fault costs tens of
// microseconds: a result of 20 MB then spends most of its first call in faults. setUpHeap
// (call it first thing in main) makes the C library
// - keep blocks of up to 32 MB in its heap instead of mapping each from the system and handing
//   it back when freed, and give freed memory back on its own only from FreedMemoryThreshold
//   on, so that a growing array or a command after a command reuses pages already touched;
// - grow its heap HeapReserve at a time, the reserve made at once and backed with large pages
//   (2 MB, one fault each) where the system offers them on request. The heap's growth after a
//   reserve is used up is backed so at the next giveFreedMemoryBack or handFreedPagesBack.
// Where the system offers no large pages on request (or backs all memory with them anyway),
// or the address space is limited, only the first part is done.
void setUpHeap();

// The largest block the heap keeps in itself: 32 MB. Larger ones are mapped from the system
// (but for one that the heap's free room holds), and handed back when freed.
constexpr std::size_t HeapBlockLimit = std::size_t(32) << 20;

// The room the heap reserves ahead of its use: 64 MB of address space, which costs memory only
// as it is used. A block beyond HeapBlockLimit that the free room holds comes from it.
constexpr std::size_t HeapReserve = std::size_t(64) << 20;

// Asks the system to back the whole 2 MB pages inside the block with large pages, where it
// offers them on request: for a big array of its own mapping (a heap block above
// HeapBlockLimit) that is about to be filled. Only advice; the block stays as it is.
void adviseLargePages(void *block, std::size_t bytes);

// Asks for large pages for what the heap grew by since the last ask, where it has a reserve
// backed so (see setUpHeap). The C library grows its heap without the advice, so a job that
// makes many small blocks (a text per cell) calls this now and then while it builds them:
// the growth is then filled with large pages instead of one fault per 4 kB. Costs a look at
// the heap's end and, when it grew, one system call.
void adviseHeapGrowth() noexcept;

// Keeps the heap's reserve ahead of its use, where setUpHeap made one: when less than half of
// it is left free, the heap grows by it now, and what the heap grew by since the last look
// is backed by large pages, its free large pages touched in part before given back whole
// (they would be filled 4 kB at a time). giveFreedMemoryBack does this too; call it where work
// that may have used up the reserve ends outside a command (a table read, before the window
// paints it). Costs a look at the heap's bins; nothing in use is touched.
void keepHeapReserve() noexcept;

// Blocks for big arrays filled soon after they are made (a hash table's slots, a vector of a
// job's entries): from LargePageArrayBytes on a block is aligned to 2 MB and backed by large
// pages where the system offers them on request, so that filling it takes one fault per 2 MB
// instead of one per 4 kB. Smaller blocks are plain ones. Both come through operator new:
// a block that cannot be had throws std::bad_alloc. Free a block with freeLargePageArray and
// the size it was asked for.
void *allocateLargePageArray(std::size_t bytes);
void freeLargePageArray(void *block, std::size_t bytes) noexcept;
constexpr std::size_t LargePageArrayBytes = std::size_t(1) << 20;

// An allocator for std::vector and the hash tables that takes its blocks from
// allocateLargePageArray.
template <typename T>
struct LargePageAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are aligned as operator new aligns them");
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T *>(allocateLargePageArray(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept { freeLargePageArray(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargePageAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const LargePageAllocator<U> &) const noexcept
    {
        return false;
    }
};
