// Allocations made to fail on purpose, for the tests of what a command does when memory runs out: every allocation on one thread, one chosen allocation of the test program, or every one beyond a budget of bytes.
#pragma once

#include <cstddef>

// The test programs that include this link failingallocation.cpp, which replaces the global
// operator new; while nothing is armed it allocates as usual.

// While one lives, every allocation through operator new on this thread throws std::bad_alloc.
class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
    // The allocations refused since the scope began.
    static int refused();
};

// From now on, the `count`-th allocation through operator new (1: the next one), on any
// thread, throws std::bad_alloc; the ones after it succeed again.
void failAllocation(long count);
// From now on, an allocation through operator new, on any thread, throws std::bad_alloc when
// the bytes allocated since this call, less those freed since, would exceed `bytes`: a limit
// of the memory as a machine has one. Freed blocks give their bytes back, older ones too.
void limitAllocations(std::size_t bytes);
// Whether an armed allocation failed; disarms whatever was armed.
bool allocationFailed();
