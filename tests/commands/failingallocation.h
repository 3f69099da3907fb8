// Allocations made to fail on purpose, for the tests of what a command does when memory runs out.
#pragma once

// While one lives, every allocation through operator new on this thread throws std::bad_alloc.
// The test executable replaces the global operator new for it; outside such a scope it
// allocates as usual.
class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
    // The allocations refused since the scope began.
    static int refused();
};
