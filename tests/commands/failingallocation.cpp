// The global operator new of the command tests, which refuses allocations inside a FailingAllocations scope.
#include "failingallocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool failing = false;
thread_local int refusedCount = 0;

void *allocate(std::size_t bytes)
{
    if (failing) {
        ++refusedCount;
        throw std::bad_alloc();
    }
    if (void *block = std::malloc(bytes ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

}   // namespace

FailingAllocations::FailingAllocations()
{
    refusedCount = 0;
    failing = true;
}

FailingAllocations::~FailingAllocations()
{
    failing = false;
}

int FailingAllocations::refused()
{
    return refusedCount;
}

void *operator new(std::size_t bytes)
{
    return allocate(bytes);
}

void *operator new[](std::size_t bytes)
{
    return allocate(bytes);
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete[](void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}

// The standard library's temporary buffers take theirs without exceptions and give them back
// through the plain delete above: they must come from the same heap.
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

void operator delete(void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}

void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}
