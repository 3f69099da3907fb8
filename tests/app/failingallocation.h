// A failing allocation for the tests: one chosen allocation of the test program, or every one beyond a budget of bytes, throws std::bad_alloc, as when the memory runs out there.
#pragma once

#include <cstddef>

// From now on, the `count`-th allocation through operator new (1: the next one), on any
// thread, throws std::bad_alloc; the ones after it succeed again.
void failAllocation(long count);
// From now on, an allocation through operator new, on any thread, throws std::bad_alloc when
// the bytes allocated since this call, less those freed since, would exceed `bytes`: a limit
// of the memory as a machine has one. Freed blocks give their bytes back, older ones too.
void limitAllocations(std::size_t bytes);
// Whether an armed allocation failed; disarms whatever was armed.
bool allocationFailed();
