// The test program's global operator new, which refuses what a test has armed it to refuse: every allocation on a thread, the n-th allocation, or those beyond a budget.
#include "failingallocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

// Allocations left until the failing one; 0 while nothing is armed.
std::atomic<long> allocationsLeft{0};
std::atomic<bool> failed{false};
// While a budget is armed: the bytes that may still be taken. A freed block adds its bytes,
// also one taken before the budget was armed.
std::atomic<bool> budgeted{false};
std::atomic<long long> bytesLeft{0};
// Inside a FailingAllocations scope of this thread.
thread_local bool failingHere = false;
thread_local int refusedHere = 0;

// Throws where the allocation about to be made is to fail: the thread refuses all, or it is
// the chosen one.
void refuseArmed()
{
    if (failingHere) {
        ++refusedHere;
        throw std::bad_alloc();
    }
    if (allocationsLeft.load(std::memory_order_relaxed) > 0 && allocationsLeft.fetch_sub(1) == 1) {
        failed = true;
        throw std::bad_alloc();
    }
}

// The block, or nothing and a failure when it does not fit in the budget.
void *withinBudget(void *block)
{
    if (!block)
        throw std::bad_alloc();
    if (!budgeted.load(std::memory_order_relaxed))
        return block;
    const auto size = static_cast<long long>(malloc_usable_size(block));
    if (bytesLeft.fetch_sub(size) < size) {
        bytesLeft.fetch_add(size);
        std::free(block);
        failed = true;
        throw std::bad_alloc();
    }
    return block;
}

void *allocate(std::size_t bytes)
{
    refuseArmed();
    return withinBudget(std::malloc(bytes ? bytes : 1));
}

void release(void *block) noexcept
{
    if (block && budgeted.load(std::memory_order_relaxed))
        bytesLeft.fetch_add(static_cast<long long>(malloc_usable_size(block)));
    std::free(block);
}

void *allocateAligned(std::size_t bytes, std::align_val_t alignment)
{
    refuseArmed();
    const std::size_t align = static_cast<std::size_t>(alignment);
    return withinBudget(std::aligned_alloc(align, (bytes + align - 1) / align * align));
}

}   // namespace

FailingAllocations::FailingAllocations()
{
    refusedHere = 0;
    failingHere = true;
}

FailingAllocations::~FailingAllocations()
{
    failingHere = false;
}

int FailingAllocations::refused()
{
    return refusedHere;
}

void failAllocation(long count)
{
    failed = false;
    allocationsLeft = count;
}

void limitAllocations(std::size_t bytes)
{
    failed = false;
    bytesLeft = static_cast<long long>(bytes);
    budgeted = true;
}

bool allocationFailed()
{
    allocationsLeft = 0;
    budgeted = false;
    return failed.exchange(false);
}

// The program's allocations all pass through these.
void *operator new(std::size_t bytes) { return allocate(bytes); }
void *operator new[](std::size_t bytes) { return allocate(bytes); }
void *operator new(std::size_t bytes, std::align_val_t alignment) { return allocateAligned(bytes, alignment); }
void *operator new[](std::size_t bytes, std::align_val_t alignment) { return allocateAligned(bytes, alignment); }
void *operator new(std::size_t bytes, const std::nothrow_t &) noexcept
{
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
void operator delete(void *block) noexcept { release(block); }
void operator delete[](void *block) noexcept { release(block); }
void operator delete(void *block, std::size_t) noexcept { release(block); }
void operator delete[](void *block, std::size_t) noexcept { release(block); }
void operator delete(void *block, std::align_val_t) noexcept { release(block); }
void operator delete[](void *block, std::align_val_t) noexcept { release(block); }
void operator delete(void *block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void *block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { release(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { release(block); }
