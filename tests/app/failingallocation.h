// A failing allocation for the tests: one chosen allocation of the test program throws std::bad_alloc, as when the memory runs out there.
#pragma once

#include <cstddef>

// From now on, the `count`-th allocation through operator new (1: the next one), on any
// thread, throws std::bad_alloc; the ones after it succeed again.
void failAllocation(long count);
// Whether the armed allocation failed; disarms whatever was armed.
bool allocationFailed();
