// A failing allocation for the tests: one chosen allocation of the test program throws std::bad_alloc, as when the memory runs out there.
#include "failingallocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left until the failing one; 0 while nothing is armed.
std::atomic<long> allocationsLeft{0};
// Kept apart from the counter, because a counter at 0 can mean either that the failure struck or
// that nothing was armed.
std::atomic<bool> failed{false};

void *allocate(std::size_t bytes)
{
    // With a count of 2, the first call gets 2 back from fetch_sub and passes; the second gets 1
    // and throws, leaving 0, so later calls succeed. When threads race past the load, still only
    // one of them sees the 1.
    if (allocationsLeft.load(std::memory_order_relaxed) > 0 && allocationsLeft.fetch_sub(1) == 1) {
        failed = true;
        throw std::bad_alloc();
    }
    // malloc may answer null for zero bytes, which would look like exhaustion here, so at least
    // one byte is asked for.
    if (void *block = std::malloc(bytes ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

void *allocateAligned(std::size_t bytes, std::align_val_t alignment)
{
    if (allocationsLeft.load(std::memory_order_relaxed) > 0 && allocationsLeft.fetch_sub(1) == 1) {
        failed = true;
        throw std::bad_alloc();
    }
    const std::size_t align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // alignment 16 become 32.
    if (void *block = std::aligned_alloc(align, (bytes + align - 1) / align * align))
        return block;
    throw std::bad_alloc();
}

}   // namespace

void failAllocation(long count)
{
    // Cleared before arming; the other way round, a failure striking at once on another thread
    // could be wiped out.
    failed = false;
    allocationsLeft = count;
}

bool allocationFailed()
{
    allocationsLeft = 0;
    // Reading also clears the record, so a second call without a new failure answers false.
    return failed.exchange(false);
}

// The program's allocations all pass through these.
void *operator new(std::size_t bytes) { return allocate(bytes); }
void *operator new[](std::size_t bytes) { return allocate(bytes); }
void *operator new(std::size_t bytes, std::align_val_t alignment) { return allocateAligned(bytes, alignment); }
void *operator new[](std::size_t bytes, std::align_val_t alignment) { return allocateAligned(bytes, alignment); }
void *operator new(std::size_t bytes, const std::nothrow_t &) noexcept
{
    // The nothrow forms use up the armed count too, but their failure arrives as a null pointer.
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t bytes, const std::nothrow_t &) noexcept
{
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}
// Blocks from malloc and aligned_alloc both go back through free, so every form of delete can
// share it.
void operator delete(void *block) noexcept { std::free(block); }
void operator delete[](void *block) noexcept { std::free(block); }
void operator delete(void *block, std::size_t) noexcept { std::free(block); }
void operator delete[](void *block, std::size_t) noexcept { std::free(block); }
void operator delete(void *block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void *block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void *block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void *block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { std::free(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { std::free(block); }
