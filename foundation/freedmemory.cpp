// Giving freed heap memory back to the system, and the heap backed by large pages.
#include "freedmemory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t LargePage = std::size_t(2) << 20;

// Whether the system backs memory with large pages where a program asks for them.
bool largePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::stringstream text;
    text << setting.rdbuf();
    // "always [madvise] never": the chosen one in brackets; "always" needs no request.
    return text.str().find("[madvise]") != std::string::npos;
}

#if defined(__GLIBC__) && defined(__linux__)
// Whether the system limits the process's address space or data: a reserve would count against
// the limit (and against what the readers see left of it).
bool addressSpaceLimited()
{
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY)
            return true;
    }
    return false;
}

// The heap's end up to which large pages have been asked for; null while the heap has no reserve.
std::atomic<char *> advisedEnd{nullptr};
// The heap's end when it was set up: what lies below are the few blocks of the program's start.
std::atomic<char *> advisedStart{nullptr};

char *heapEnd()
{
    return static_cast<char *>(sbrk(0));
}

// Asks for large pages from `from` to the heap's end.
void adviseHeapFrom(char *from)
{
    char *const end = heapEnd();
    if (end > from)
        adviseLargePages(from, std::size_t(end - from));
    advisedEnd = end;
}

// The bytes of the pages from `from` on (`bytes` long) that are in memory.
// Asks for nothing: it runs while a command's memory is given back, also when memory is short.
std::size_t residentBytes(char *from, std::size_t bytes) noexcept
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(from) / page * page;
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(from) + bytes - start + page - 1) / page;
    unsigned char in[4096];
    std::size_t count = 0;
    for (std::size_t done = 0; done < pages;) {
        const std::size_t now = std::min(pages - done, sizeof in);
        if (mincore(reinterpret_cast<void *>(start + done * page), now * page, in) != 0)
            return bytes;   // unknown: all of it
        for (std::size_t i = 0; i < now; ++i)
            count += in[i] & 1;
        done += now;
    }
    return std::min(bytes, count * page);
}

// Whether the large page at `from` is better given back whole: it is in memory in part only,
// an eighth of it or more missing, as where 4 kB pages of it were touched before it was
// advised (or given back since). The system fills the rest of such a page 4 kB at a time, a
// fault each; given back whole, it is filled with one large page. Asks for nothing.
bool fillsPageByPage(char *from) noexcept
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    unsigned char in[LargePage / 4096];
    const std::size_t pages = LargePage / page;
    if (pages > sizeof in || mincore(from, LargePage, in) != 0)
        return false;
    std::size_t count = 0;
    for (std::size_t i = 0; i < pages; ++i)
        count += in[i] & 1;
    return count > 0 && count <= pages - pages / 8;
}

// Gives back the large pages inside a free block, taken from the heap for the look, that the
// system would fill page by page.
void renewLargePagesIn(char *block, std::size_t bytes) noexcept
{
#if defined(MADV_DONTNEED)
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    for (std::uintptr_t at = (from + LargePage - 1) / LargePage * LargePage; at + LargePage <= from + bytes; at += LargePage)
        if (fillsPageByPage(reinterpret_cast<char *>(at)))
            madvise(reinterpret_cast<void *>(at), LargePage, MADV_DONTNEED);
#else
    (void)block;
    (void)bytes;
#endif
}

// The bytes of the heap's free top (0 where the C library does not say).
std::size_t heapTopBytes() noexcept
{
#if __GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33)
    return mallinfo2().keepcost;
#else
    return 0;
#endif
}

// Where the heap grew without the advice (between two looks at its growth, or by the
// reserve's own probe), a few 4 kB pages of its large pages were touched: by blocks made and
// freed there (a first paint's image, painted in part), or by the heap's own marks. The
// system fills the rest of each such page 4 kB at a time, over 500 faults a page, in the next
// command and in its second run as well. Those that lie free, in the heap's top or in its
// large free blocks, are given back whole, so that each is filled with one large page when
// next used; those in memory (nearly) whole stay. Only pages inside blocks taken from the
// heap for the look are given back, so that nothing in use is touched; the blocks go back to
// the heap afterwards.
void renewPartlyTouchedFreePages() noexcept
{
    // A probe holds a whole large page wherever it lies; each block below the size the heap
    // maps apart, and all of them within the top, so that the heap neither maps them nor grows.
    constexpr std::size_t Probe = std::size_t(4) << 20;
    constexpr std::size_t Most = HeapBlockLimit - 2 * LargePage;
    char *blocks[24] = {};
    std::size_t taken = 0;
    const std::size_t top = heapTopBytes();
    const auto topStart = reinterpret_cast<std::uintptr_t>(heapEnd()) - top;
    // The large free blocks: the heap gives the best fitting one for a probe, and the top
    // only when none is left.
    while (taken < 16 && top > (taken + 2) * Probe) {
        char *const block = static_cast<char *>(std::malloc(Probe));
        if (!block)
            break;
        // One from the top goes back at once: the top is looked at in blocks as long as it
        // allows, and a block's bounds keep the large page they lie in out of the look.
        if (reinterpret_cast<std::uintptr_t>(block) >= topStart) {
            std::free(block);
            break;
        }
        blocks[taken++] = block;
        renewLargePagesIn(block, Probe);
    }
    for (std::size_t left = heapTopBytes(); taken < sizeof blocks / sizeof *blocks && left > 2 * LargePage;) {
        const std::size_t bytes = std::min(left - 2 * LargePage, Most);
        char *const block = static_cast<char *>(std::malloc(bytes));
        if (!block)
            break;
        blocks[taken++] = block;
        left -= bytes;
        renewLargePagesIn(block, bytes);
    }
    for (char *block : blocks)
        std::free(block);
}

// Makes the heap grow when its free top holds less than half the reserve: a window's panes
// and first paint (tens of megabytes) or the next command would otherwise make it grow on its
// own, without the advice, and the blocks cut from that growth are filled 4 kB at a time. A
// block larger than the top (and below the size the heap maps apart) makes it grow by the
// block and its pad; freed, it leaves the pad as the top. The growth is not yet advised.
void growTopAhead() noexcept
{
    const std::size_t top = heapTopBytes();
    if (top >= HeapReserve / 2)
        return;
    // Held through a volatile pointer: a block made and freed unused may be left out altogether.
    void *volatile probe = std::malloc(std::min(top + HeapReserve / 16, HeapBlockLimit - 4096));
    std::free(probe);
}

// Makes the heap grow by its reserve now, while it holds little free, and asks for large pages
// for all of it.
// The advice goes over the whole heap since its set-up: a hand-back gives the free pages
// between the blocks in use back too, and where the heap grew without the advice (between two
// looks at its growth) the pages filled again are then large ones as well.
void reserveHeap()
{
    if (!advisedStart)
        advisedStart = heapEnd();
    growTopAhead();
    adviseHeapFrom(advisedStart);
    // The probe's end was touched before the advice.
    renewPartlyTouchedFreePages();
}
#endif

}   // namespace

void setUpHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(HeapBlockLimit));
    mallopt(M_TRIM_THRESHOLD, int(FreedMemoryThreshold));
#endif
#if defined(__GLIBC__) && defined(__linux__)
    if (addressSpaceLimited() || !largePagesOnRequest())
        return;
    mallopt(M_TOP_PAD, int(HeapReserve));
    reserveHeap();
#endif
}

void adviseLargePages(void *block, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only whole large pages can be backed by one; the advice goes from the first to the last.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + LargePage - 1) / LargePage * LargePage;
    const std::uintptr_t last = (start + bytes) / LargePage * LargePage;
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

void adviseHeapGrowth() noexcept
{
#if defined(__GLIBC__) && defined(__linux__)
    // From the large page that held the heap's end at the last ask: it was not whole then, and
    // went without the advice.
    if (char *const end = advisedEnd; end && heapEnd() > end)
        adviseHeapFrom(reinterpret_cast<char *>(reinterpret_cast<std::uintptr_t>(end) / LargePage * LargePage));
#endif
}

namespace {

std::size_t largePageRounded(std::size_t bytes)
{
    return bytes > std::size_t(-1) - LargePage ? 0 : (bytes + LargePage - 1) / LargePage * LargePage;
}

}   // namespace

void *allocateLargePageArray(std::size_t bytes)
{
    if (bytes < LargePageArrayBytes)
        return ::operator new(bytes);
    const std::size_t rounded = largePageRounded(bytes);
    if (rounded == 0)
        throw std::bad_alloc();
    void *block = ::operator new(rounded, std::align_val_t(LargePage));
    adviseLargePages(block, rounded);
    // A block from the heap may have made it grow: the rest of the growth is filled next.
    adviseHeapGrowth();
    return block;
}

void freeLargePageArray(void *block, std::size_t bytes) noexcept
{
    if (bytes < LargePageArrayBytes)
        ::operator delete(block);
    else
        ::operator delete(block, std::align_val_t(LargePage));
}

#if defined(__GLIBC__)
namespace {

// The number after `key` in the line, 0 where it has none.
std::size_t numberAfter(const char *line, const char *key)
{
    const char *at = std::strstr(line, key);
    return at ? std::size_t(std::strtoull(at + std::strlen(key), nullptr, 10)) : 0;
}

// The free tops of the heaps the C library keeps for threads besides the first. Such a heap
// is made with the reserve of setUpHeap at once, room that costs memory only where it was
// touched, and malloc_trim leaves these tops as they are: none of it is freed memory that a
// hand-back could give back. The C library tells their sizes in its report (malloc_info)
// alone, where a heap's free room ("rest") is its top and the blocks in its bins (the sizes
// listed, but for those of the fast bins, which count apart).
std::size_t threadHeapTops() noexcept
{
    char *text = nullptr;
    std::size_t length = 0;
    FILE *report = open_memstream(&text, &length);
    if (!report)
        return 0;
    const bool written = malloc_info(0, report) == 0;
    std::fclose(report);
    std::size_t tops = 0;
    int heap = -1;   // the heap whose lines are read, -1 outside a heap
    std::size_t listed = 0;
    std::size_t fast = 0;
    for (char *line = written ? text : nullptr; line && *line;) {
        char *const end = std::strchr(line, '\n');
        if (end)
            *end = '\0';
        if (std::strncmp(line, "<heap nr=", 9) == 0) {
            heap = int(numberAfter(line, "nr=\""));
            listed = fast = 0;
        } else if (std::strncmp(line, "</heap>", 7) == 0) {
            heap = -1;
        } else if (heap >= 0 && (std::strstr(line, "<size ") || std::strstr(line, "<unsorted "))) {
            listed += numberAfter(line, "total=\"");
        } else if (heap >= 0 && std::strstr(line, "<total type=\"fast\"")) {
            fast = numberAfter(line, "size=\"");
        } else if (heap >= 1 && std::strstr(line, "<total type=\"rest\"")) {
            const std::size_t rest = numberAfter(line, "size=\"");
            const std::size_t binned = listed > fast ? listed - fast : 0;
            tops += rest > binned ? rest - binned : 0;
        }
        line = end ? end + 1 : nullptr;
    }
    std::free(text);
    return tops;
}

}   // namespace
#endif

std::size_t freeHeapBytes()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 heap = mallinfo2();
    // The threads' heaps are counted in with the first; their free tops are left out.
    const std::size_t tops = std::min(threadHeapTops(), heap.fordblks);
    const std::size_t freeBytes = heap.fordblks - tops;
#if defined(__linux__)
    // The first heap's free top (keepcost) holds its reserve, which costs memory only where it
    // was touched: the top counts by its pages in memory.
    if (advisedEnd && heap.keepcost > 0 && heap.keepcost <= freeBytes)
        return freeBytes - heap.keepcost + residentBytes(heapEnd() - heap.keepcost, heap.keepcost);
#endif
    return freeBytes;
#else
    return 0;
#endif
}

// The free heap bytes right after the last hand-back, or fewer where blocks were in use at a
// later look: free blocks that the heap cannot give back by shrinking keep their place (their
// whole pages out of memory), and a reserve the system backs at once is in memory from its
// start. Counted again, they would hand back the heap and make its reserve anew after every
// command, which then faults its memory in again.
namespace {
std::atomic<std::size_t> freeAfterHandBack{0};
}   // namespace

void joinFreedBlocks() noexcept
{
#if defined(__GLIBC__)
    // The C library joins the small freed blocks it keeps apart when a block beyond their
    // sizes is asked for (here 4 kB, above the sizes it keeps per thread as well); the block
    // goes back at once. Held through a volatile pointer: a block made and freed unused may
    // be left out altogether.
    void *volatile probe = std::malloc(4096);
    std::free(probe);
#endif
}

void handFreedPagesBack()
{
    // The freed blocks kept for reuse would stay in memory unused until blocks of their sizes
    // come again.
    releaseSpareBlocks();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
#if defined(__GLIBC__) && defined(__linux__)
    // The trim gave the reserve back with the rest: the heap makes its reserve anew.
    if (advisedEnd)
        reserveHeap();
#endif
    freeAfterHandBack = freeHeapBytes();
}

void giveFreedMemoryBack()
{
    // Only what was freed since the last hand-back counts: in the heap, and in the blocks of
    // their own kept for reuse, which a hand-back gives back with it.
    const std::size_t freeNow = freeHeapBytes() + sparedBlockBytes();
    if (freeNow < freeAfterHandBack)
        freeAfterHandBack = freeNow;
    if (freeNow - freeAfterHandBack >= FreedMemoryThreshold) {
        handFreedPagesBack();
        return;
    }
    keepHeapReserve();
}

void keepHeapReserve() noexcept
{
#if defined(__GLIBC__) && defined(__linux__)
    if (!advisedEnd)
        return;
    growTopAhead();
    // Where the heap grew: large pages for what it grew by, and its free large pages that were
    // touched before the advice are made whole.
    if (heapEnd() > advisedEnd) {
        adviseHeapGrowth();
        renewPartlyTouchedFreePages();
    }
#endif
}
