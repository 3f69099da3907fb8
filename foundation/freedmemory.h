// Giving the memory a big computation has freed back to the system, and blocks for big arrays.
#pragma once

#include <cstddef>
#include <new>

// The C library keeps freed blocks of its heap for later use, so that a process stays as
// large as its largest computation. This hands the free pages back to the system (where the
// C library can), so that the resident memory shrinks to what is still in use, but only when
// the heap holds at least FreedMemoryThreshold bytes free: handing back a few megabytes after
// every command would only make the next command fetch (and fault in) the same pages again.
void giveFreedMemoryBack();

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

// A block for a big array that is filled soon after it is made. From LargeBlockBytes on it is
// aligned to 2 MB and the system is asked to back it with large pages where it can, so that
// filling it takes a few page faults instead of one per 4 kB; smaller blocks come from the
// heap as usual. Free it with freeLargeBlock.
void *allocateLargeBlock(std::size_t bytes);
void freeLargeBlock(void *block) noexcept;
constexpr std::size_t LargeBlockBytes = std::size_t(1) << 20;

// An allocator for std::vector that takes its blocks from allocateLargeBlock.
template <typename T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T *>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t) noexcept { freeLargeBlock(p); }
    template <typename U>
    bool operator==(const LargeBlockAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const LargeBlockAllocator<U> &) const noexcept
    {
        return false;
    }
};
