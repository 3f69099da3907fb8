// Giving the memory a big computation has freed back to the system, and setting up the heap.
#pragma once

#include <cstddef>

#include "bigblock.h"   // blocks for big arrays, which go back to the system whole

// The C library keeps freed blocks of its heap for later use, so that a process stays as
// large as its largest computation. This hands the free pages back to the system (where the
// C library can), so that the resident memory shrinks to what is still in use, but only when
// the heap holds at least FreedMemoryThreshold bytes free: handing back a few megabytes after
// every command would only make the next command fetch (and fault in) the same pages again.
void giveFreedMemoryBack();

// Hands the heap's free pages back to the system now, whatever their amount, and joins its
// freed blocks (where the C library can; elsewhere nothing happens); the freed blocks of their
// own kept for reuse go back too.
void handFreedPagesBack();

// The free heap memory from which giveFreedMemoryBack hands pages back: 64 MB.
constexpr std::size_t FreedMemoryThreshold = std::size_t(64) << 20;

// The bytes the C library's heap holds free (0 where the C library does not say).
std::size_t freeHeapBytes();

// Gives the freed memory back when it goes: made at the start of a command, it does so after
// everything the command made has gone.
class FreedMemoryReturn {
public:
    FreedMemoryReturn() = default;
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
