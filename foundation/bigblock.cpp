// Blocks for big arrays as pages of their own: mapped from the system, advised for large pages, unmapped whole when freed.
#include "bigblock.h"
#include "freedmemory.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t Page = 4096;
constexpr std::size_t LargePage = std::size_t(2) << 20;
constexpr std::size_t StretchBytes = std::size_t(64) << 20;

std::size_t roundedUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

#if defined(__linux__)

// Cut blocks freed lately are kept for the next block of their size, up to this many bytes:
// an array that grows (a row read cell by cell) takes and frees blocks of the same few sizes
// again and again, and unmapping pages inside a large page costs the system far more than
// cutting a block.
constexpr std::size_t SpareBytes = std::size_t(8) << 20;
// Mappings of their own freed lately are kept likewise, up to this many bytes: a command run
// again (a calculation's entries, its values side by side) makes blocks of the same sizes
// again, and would otherwise have the system clear their pages anew each time.
constexpr std::size_t LargeSpareBytes = std::size_t(32) << 20;

// A block of its own: its size, and the part of its stretch after it that goes with it (see
// retireStretch).
struct Extent {
    std::size_t size = 0;
    std::size_t tail = 0;
};

// The blocks of their own by address, with their sizes; the stretch blocks are cut from; the
// spare blocks by size.
struct Mapped {
    std::mutex mutex;
    std::map<const char *, Extent> sizes;
    std::size_t total = 0;
    char *next = nullptr;   // the stretch's part not cut yet
    char *end = nullptr;
    std::multimap<std::size_t, char *> spare;
    std::size_t spareTotal = 0;
    std::size_t spareLarge = 0;   // the part of it in mappings of their own
};

// A spare block of `size` bytes taken for a block; null when none is kept.
char *takeSpare(Mapped &all, std::size_t size)
{
    const auto found = all.spare.find(size);
    if (found == all.spare.end())
        return nullptr;
    char *const block = found->second;
    all.spare.erase(found);
    all.spareTotal -= size;
    if (size >= LargeBlockBytes)
        all.spareLarge -= size;
    return block;
}

// Keeps a freed block for the next block of its size, where the bound of its kind leaves room.
bool keepSpare(Mapped &all, char *block, std::size_t size) noexcept
{
    const bool large = size >= LargeBlockBytes;
    const std::size_t kept = large ? all.spareLarge : all.spareTotal - all.spareLarge;
    if (kept + size > (large ? LargeSpareBytes : SpareBytes))
        return false;
    try {
        all.spare.emplace(size, block);
    } catch (const std::bad_alloc &) {
        return false;
    }
    all.spareTotal += size;
    if (large)
        all.spareLarge += size;
    return true;
}

Mapped &mapped()
{
    static Mapped *const all = new Mapped();   // never destroyed: blocks may go after main
    return *all;
}

// Pages of `bytes` (a multiple of 2 MB) aligned to 2 MB and advised for large pages; null when
// the system has none.
char *mapAligned(std::size_t bytes)
{
    void *area = mmap(nullptr, bytes + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    char *const from = static_cast<char *>(area);
    char *const start = reinterpret_cast<char *>(roundedUp(reinterpret_cast<std::size_t>(from), LargePage));
    if (start > from)
        munmap(from, std::size_t(start - from));
    munmap(start + bytes, std::size_t(from + LargePage - start));
#if defined(MADV_HUGEPAGE)
    madvise(start, bytes, MADV_HUGEPAGE);   // only advice: without large pages it stays as it is
#endif
    return start;
}

// Gives the pages back; where the system cannot split the mapping, at least their memory.
void unmap(char *start, std::size_t bytes) noexcept
{
    if (bytes > 0 && munmap(start, bytes) != 0)
        madvise(start, bytes, MADV_DONTNEED);
}

// Ends the stretch that the next block does not fit in. Its rest was never touched: the whole
// large pages of it go at once. The part inside the large page of the last block cut goes
// with that block instead: unmapped now, it would split that large page, so that its blocks
// are filled page by page (4 kB a fault instead of 2 MB), and where blocks are cut on end (the
// rows of a result) a stretch's last large page is one in thirty-two of their memory.
void retireStretch(Mapped &all) noexcept
{
    char *const rest = all.next;
    char *const end = all.end;
    all.next = all.end = nullptr;
    if (!rest)
        return;
    char *const wholePages =
        std::min(end, reinterpret_cast<char *>(roundedUp(reinterpret_cast<std::size_t>(rest), LargePage)));
    unmap(wholePages, std::size_t(end - wholePages));
    if (wholePages == rest)
        return;
    auto last = all.sizes.lower_bound(rest);
    if (last != all.sizes.begin()) {
        --last;
        if (last->first + last->second.size == rest && last->second.tail == 0) {
            last->second.tail = std::size_t(wholePages - rest);
            return;
        }
    }
    // The last block went already.
    unmap(rest, std::size_t(wholePages - rest));
}

// Null when the system gives no more mappings (their number is bounded too).
void *allocateMapped(std::size_t bytes)
{
    Mapped &all = mapped();
    const bool large = bytes >= LargeBlockBytes;
    const std::size_t size = roundedUp(bytes, large ? LargePage : Page);
    std::unique_lock<std::mutex> lock(all.mutex);
    char *block = takeSpare(all, size);
    if (!block && large) {
        lock.unlock();
        block = mapAligned(size);
        lock.lock();
    } else if (!block) {
        if (std::size_t(all.end - all.next) < size) {
            retireStretch(all);
            if (char *stretch = mapAligned(StretchBytes)) {
                all.next = stretch;
                all.end = stretch + StretchBytes;
            }
        }
        if (all.next) {
            block = all.next;
            all.next += size;
        }
    }
    if (!block)
        return nullptr;
    try {
        all.sizes.emplace(block, Extent{size, 0});
    } catch (const std::bad_alloc &) {
        unmap(block, size);
        return nullptr;
    }
    all.total += size;
    return block;
}

// False when the block is not one of their own.
bool freeMapped(void *block) noexcept
{
    Mapped &all = mapped();
    std::size_t size = 0;
    std::size_t tail = 0;
    {
        const std::lock_guard<std::mutex> lock(all.mutex);
        const auto found = all.sizes.find(static_cast<const char *>(block));
        if (found == all.sizes.end())
            return false;
        size = found->second.size;
        tail = found->second.tail;
        all.sizes.erase(found);
        all.total -= size;
        if (tail == 0 && keepSpare(all, static_cast<char *>(block), size))
            return true;
    }
    unmap(static_cast<char *>(block), size + tail);
    return true;
}

#endif

}   // namespace

void *allocateLargeBlock(std::size_t bytes)
{
    // Tables grow their rows through here while their texts make the heap grow: the heap's
    // growth is backed by large pages before most of it is filled.
    adviseHeapGrowth();
#if defined(__linux__)
    if (bytes >= MappedBlockBytes)
        if (void *block = allocateMapped(bytes))
            return block;
#endif
    // Not a block of its own: freeLargeBlock does not find it among them.
    if (void *block = std::malloc(bytes ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

void freeLargeBlock(void *block) noexcept
{
    if (!block)
        return;
#if defined(__linux__)
    if (freeMapped(block))
        return;
#endif
    std::free(block);
}

void freeLargeBlock(void *block, std::size_t bytes) noexcept
{
    if (bytes < MappedBlockBytes)
        std::free(block);
    else
        freeLargeBlock(block);
}

std::size_t releaseSpareBlocks() noexcept
{
#if defined(__linux__)
    Mapped &all = mapped();
    std::multimap<std::size_t, char *> spare;
    std::size_t bytes = 0;
    {
        const std::lock_guard<std::mutex> lock(all.mutex);
        spare.swap(all.spare);
        bytes = all.spareTotal;
        all.spareTotal = 0;
        all.spareLarge = 0;
    }
    for (const auto &[size, block] : spare)
        unmap(block, size);
    return bytes;
#else
    return 0;
#endif
}

std::size_t sparedBlockBytes()
{
#if defined(__linux__)
    Mapped &all = mapped();
    const std::lock_guard<std::mutex> lock(all.mutex);
    return all.spareTotal;
#else
    return 0;
#endif
}

std::size_t mappedBlockBytes()
{
#if defined(__linux__)
    Mapped &all = mapped();
    const std::lock_guard<std::mutex> lock(all.mutex);
    return all.total;
#else
    return 0;
#endif
}
