// Allocations made to fail on purpose, for the tests of what a command does when memory runs out: every allocation on one thread, one chosen allocation of the test program, or every one beyond a budget of bytes.
#pragma once

#include <cstddef>

// The test programs that include this link failingallocation.cpp, which replaces the global
// operator new and stands in front of the C library's malloc, calloc, realloc and aligned
// allocations, so that Qt's strings and lists, and what any library takes from the heap, can
// fail as the program's own objects do. While nothing is armed everything allocates as usual.

// While one lives, every allocation through operator new on this thread throws std::bad_alloc
// (malloc and its kin go on allocating).
class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
    // The allocations refused since the scope began.
    static int refused();
};

// While one lives, the allocations of this thread neither count towards what failAllocation
// and limitAllocations armed nor fail: for a test's own bookkeeping in the middle of a run.
class UncountedAllocations {
public:
    UncountedAllocations();
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations &) = delete;
    UncountedAllocations &operator=(const UncountedAllocations &) = delete;

private:
    bool outer;
};

// Which allocations failAllocation and limitAllocations count and refuse: those of the
// program's objects (operator new), or every block of the heap, also the texts and lists of Qt
// and what any library takes through malloc and its kin (which answer nothing instead of
// throwing).
enum class CountedAllocations { Objects, EveryBlock };

// From now on, the `count`-th allocation (1: the next one), on any thread, fails; the ones
// after it succeed again.
void failAllocation(long count, CountedAllocations counted = CountedAllocations::Objects);
// From now on, an allocation on any thread fails when the bytes allocated since this call,
// less those freed since, would exceed `bytes`: a limit of the memory as a machine has one.
// Freed blocks give their bytes back, older ones too.
void limitAllocations(std::size_t bytes, CountedAllocations counted = CountedAllocations::Objects);
// Whether CountedAllocations::EveryBlock reaches the heap calls themselves: not under
// AddressSanitizer, whose malloc must see every block; there only operator new is refused.
bool heapCallsRefusable();
// Whether an armed allocation failed; disarms whatever was armed.
bool allocationFailed();
// The allocations counted since failAllocation or limitAllocations armed them, failed ones
// included (for how far a run got).
long countedAllocations();
// Where the last allocation refused since failAllocation or limitAllocations armed it was
// asked for: writes "A <how>" (operator new, which throws, or a heap call, which answers
// nothing) and the caller's stack as backtrace_symbols_fd does, one frame a line, to `fd`.
// Writes nothing when none failed. Allocates nothing, also inside a signal handler: the stack
// was taken into a fixed buffer when the allocation failed, with the unwinder loaded at arming.
void writeFailedAllocation(int fd);
