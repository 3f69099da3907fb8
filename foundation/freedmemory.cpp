// Giving freed heap memory back to the system, and blocks for big arrays backed by large pages.
#include "freedmemory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

std::size_t freeHeapBytes()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

void giveFreedMemoryBack()
{
#if defined(__GLIBC__)
    if (freeHeapBytes() >= FreedMemoryThreshold)
        malloc_trim(0);
#endif
}

void *allocateLargeBlock(std::size_t bytes)
{
    void *block = nullptr;
    if (bytes >= LargeBlockBytes) {
        constexpr std::size_t Page = std::size_t(2) << 20;
        const std::size_t rounded = (bytes + Page - 1) / Page * Page;
        block = std::aligned_alloc(Page, rounded);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (block)
            madvise(block, rounded, MADV_HUGEPAGE);   // only advice: without large pages it stays as it is
#endif
    } else {
        block = std::malloc(bytes ? bytes : 1);
    }
    if (!block)
        throw std::bad_alloc();
    return block;
}

void freeLargeBlock(void *block) noexcept
{
    std::free(block);
}
