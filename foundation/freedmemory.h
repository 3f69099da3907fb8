// Giving the memory a big computation has freed back to the system, and setting up the heap.
#pragma once

#include <cstddef>
#include <string>

#include "bigblock.h"   // blocks for big arrays, which go back to the system whole

// The C library keeps freed blocks of its heap for later use, so that a process stays as
// large as its largest computation. This hands the free pages back to the system (where the
// C library can), so that the resident memory shrinks to what is still in use, but only when
// the heap holds at least FreedMemoryThreshold bytes free: handing back a few megabytes after
// every command would only make the next command fetch (and fault in) the same pages again.
void giveFreedMemoryBack();

// Hands the heap's free pages back to the system now, whatever their amount, and joins its
// freed blocks (where the C library can; elsewhere nothing happens).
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
// - back its heap with large pages (2 MB, one fault each). The C library reads that choice only
//   when the process starts, so the program is started again at once in its own place (same
//   process, same arguments) with the choice made, when the system offers large pages on
//   request and the choice is not made yet (argv null: not started again). When the restart
//   cannot be made the program goes on as it is.
void setUpHeap(char **argv);

// The largest block the heap keeps in itself: 32 MB. Larger ones are mapped from the system.
constexpr std::size_t HeapBlockLimit = std::size_t(32) << 20;

// The C library's tunables with the large-page heap added to `tunables` (the present value of
// GLIBC_TUNABLES, or null when unset); empty when they already choose it, one way or the other.
std::string tunablesWithLargePageHeap(const char *tunables);
