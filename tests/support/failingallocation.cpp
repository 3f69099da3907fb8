// The test program's global operator new and the heap functions in front of the C library's, which refuse what a test has armed them to refuse: every allocation on a thread, the n-th allocation, or those beyond a budget.
#include "failingallocation.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

// The C library's own heap functions. Defining malloc and its kin in the test program puts
// them in front of the C library's for every library of the process (Qt, the C++ library,
// the C library itself); they pass each request on to these, so that a block is always one
// of the C library's heap, whoever frees it. No lookup by name is needed (a lookup allocates
// and would come back here), and nothing here allocates.
extern "C" {
void *__libc_malloc(std::size_t bytes);
void *__libc_calloc(std::size_t count, std::size_t bytes);
void *__libc_realloc(void *block, std::size_t bytes);
void *__libc_memalign(std::size_t alignment, std::size_t bytes);
void __libc_free(void *block);
}

// Under AddressSanitizer the heap functions are the sanitizer's, which must see every block:
// there only operator new is counted and refused (as the sweeps of those test programs ask),
// and its blocks come from the sanitizer's malloc.
#if defined(__SANITIZE_ADDRESS__)
#define LOM_HEAP_INTERPOSED 0
#else
#define LOM_HEAP_INTERPOSED 1
#endif

namespace {

void heapFree(void *block)
{
#if LOM_HEAP_INTERPOSED
    __libc_free(block);
#else
    std::free(block);
#endif
}

void *heapMemalign(std::size_t alignment, std::size_t bytes)
{
#if LOM_HEAP_INTERPOSED
    return __libc_memalign(alignment, bytes);
#else
    return memalign(alignment, bytes);
#endif
}

}   // namespace

namespace {

// Whether anything is armed: while not, each function passes straight on. Constant
// initialised, so that the dynamic loader's first allocations find it set up.
std::atomic<bool> armed{false};
// Allocations left until the failing one; 0 while none is chosen.
std::atomic<long> allocationsLeft{0};
std::atomic<long> counted{0};
std::atomic<bool> failed{false};
// While a budget is armed: the bytes that may still be taken. A freed block adds its bytes,
// also one taken before the budget was armed.
std::atomic<bool> budgeted{false};
std::atomic<long long> bytesLeft{0};
// Inside a FailingAllocations scope of this thread.
thread_local bool failingHere = false;
thread_local int refusedHere = 0;
// Inside an UncountedAllocations scope of this thread.
thread_local bool uncountedHere = false;
// While armed for the program's objects only: whether this thread's heap call comes from
// operator new or delete.
std::atomic<bool> objectsOnly{false};
thread_local bool forObject = false;

// The stack of the last refused allocation since arming, taken without allocating.
constexpr int RecordedFrames = 40;
void *failedFrames[RecordedFrames];
std::atomic<int> failedFrameCount{0};
std::atomic<bool> failedRecorded{false};
bool failedForObject = false;

// Notes the refusal and where it was asked for: the last one is kept (under a budget the
// one before an end is the one that matters). Not while a note is being taken.
void noteRefusal()
{
    failed = true;
    if (failedRecorded.exchange(true))
        return;
    failedForObject = forObject;
    failedFrameCount = backtrace(failedFrames, RecordedFrames);
    failedRecorded = false;
}

// Whether the heap call being made is one that the armed failure counts.
bool countedHere()
{
    return !uncountedHere && (forObject || !objectsOnly.load(std::memory_order_relaxed));
}

// Marks the heap calls made while it lives as those of operator new or delete.
struct ObjectCall {
    ObjectCall() : outer(forObject) { forObject = true; }
    ~ObjectCall() { forObject = outer; }
    bool outer;
};

long long usableBytes(void *block)
{
    return static_cast<long long>(malloc_usable_size(block));
}

// Qt 6.4 code that cannot take back a step it did half when an allocation inside fails, and
// leaves its own lists pointing at freed memory, which ends the process later at an unrelated
// place (at the latest when the application object goes): the accessibility cache, which Qt
// fills for every widget whose text, value or state changes whatever the platform (an entry
// made without its link to the object outlives the object and is freed twice at exit), and
// the set of all widgets, which a widget joins in its constructor and leaves only in its
// destructor, which a failed constructor never reaches, and the persistent model indexes (an
// index given a new place keeps pointing at its freed old record when the new one cannot be
// made, and frees it again when it goes), and the backing store of a shown window, whose
// destructor asks for a few bytes halfway (cut short there, it leaves the window pointing at
// it, and the window deletes it a second time when it goes). The program makes sure of the
// room for such widget work before it starts (requireRoom, the panes' room, the room made
// before a closed window is given back); a chosen failure that falls inside it is put off to
// the next allocation, as a real shortage would have been refused by that check. Mangled
// names as the dynamic symbols give them.
constexpr const char *UnsafeQtParts[] = {"QAccessible", "_ZN14QWidgetPrivate4init",
                                         "QPersistentModelIndex", "_ZN13QBackingStoreD"};

// Whether the stack of this allocation passes through one of those parts. Allocates nothing:
// the unwinder was loaded at arming, and the symbol look-up reads the loaded objects' tables.
bool insideUnsafeQt()
{
    void *frames[RecordedFrames];
    const int count = backtrace(frames, RecordedFrames);
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || !info.dli_sname)
            continue;
        for (const char *part : UnsafeQtParts)
            if (std::strstr(info.dli_sname, part))
                return true;
    }
    return false;
}

// Whether the allocation about to be made is the chosen one, which fails.
bool isChosen()
{
    counted.fetch_add(1, std::memory_order_relaxed);
    if (allocationsLeft.load(std::memory_order_relaxed) > 0 && allocationsLeft.fetch_sub(1) == 1) {
        if (insideUnsafeQt()) {
            allocationsLeft.fetch_add(1);
            return false;
        }
        noteRefusal();
        return true;
    }
    return false;
}

// The block `take` allocates, or nothing when the armed failure or the budget refuses it.
template <typename Take>
void *takeCounted(Take take)
{
    if (!armed.load(std::memory_order_relaxed) || !countedHere())
        return take();
    if (isChosen()) {
        errno = ENOMEM;
        return nullptr;
    }
    void *block = take();
    if (!block || !budgeted.load(std::memory_order_relaxed))
        return block;
    const long long size = usableBytes(block);
    if (bytesLeft.fetch_sub(size) < size) {
        bytesLeft.fetch_add(size);
        heapFree(block);
        noteRefusal();
        errno = ENOMEM;
        return nullptr;
    }
    return block;
}

void *takeAligned(std::size_t alignment, std::size_t bytes)
{
    return takeCounted([=] { return heapMemalign(alignment, bytes); });
}

[[maybe_unused]] bool validAlignment(std::size_t alignment)
{
    return alignment != 0 && (alignment & (alignment - 1)) == 0;
}

// Operator new: the thread's refusal first, then the heap as malloc sees it.
void *allocate(std::size_t bytes)
{
    if (failingHere) {
        ++refusedHere;
        throw std::bad_alloc();
    }
    const ObjectCall object;
#if LOM_HEAP_INTERPOSED
    if (void *block = std::malloc(bytes ? bytes : 1))
        return block;
#else
    if (void *block = takeCounted([=] { return std::malloc(bytes ? bytes : 1); }))
        return block;
#endif
    throw std::bad_alloc();
}

void *allocateAligned(std::size_t bytes, std::align_val_t alignment)
{
    if (failingHere) {
        ++refusedHere;
        throw std::bad_alloc();
    }
    const ObjectCall object;
    if (void *block = takeAligned(static_cast<std::size_t>(alignment), bytes ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

void arm()
{
    // The unwinder is loaded now, while memory is there: the record of a refusal takes none.
    void *warm[4];
    backtrace(warm, 4);
    failedRecorded = false;
    failedFrameCount = 0;
    armed = allocationsLeft.load() > 0 || budgeted.load();
}

}   // namespace

#if LOM_HEAP_INTERPOSED
extern "C" {

void *malloc(std::size_t bytes) noexcept
{
    return takeCounted([=] { return __libc_malloc(bytes); });
}

void free(void *block) noexcept
{
    if (block && budgeted.load(std::memory_order_relaxed) && (forObject || !objectsOnly.load(std::memory_order_relaxed)))
        bytesLeft.fetch_add(usableBytes(block));
    __libc_free(block);
}

void *calloc(std::size_t count, std::size_t bytes) noexcept
{
    return takeCounted([=] { return __libc_calloc(count, bytes); });
}

void *realloc(void *block, std::size_t bytes) noexcept
{
    if (!block)
        return malloc(bytes);
    if (bytes == 0) {   // as the C library does: the block is freed
        free(block);
        return nullptr;
    }
    if (!armed.load(std::memory_order_relaxed) || !countedHere()) {
        const long long before = usableBytes(block);
        void *moved = __libc_realloc(block, bytes);
        if (moved && budgeted.load(std::memory_order_relaxed) && !objectsOnly.load(std::memory_order_relaxed))
            bytesLeft.fetch_add(before - usableBytes(moved));
        return moved;
    }
    if (isChosen()) {
        errno = ENOMEM;
        return nullptr;
    }
    const long long before = usableBytes(block);
    const bool budget = budgeted.load(std::memory_order_relaxed);
    // Refused before the C library moves it: a failed realloc leaves the block as it was.
    if (budget && static_cast<long long>(bytes) > before && bytesLeft.load() < static_cast<long long>(bytes) - before) {
        noteRefusal();
        errno = ENOMEM;
        return nullptr;
    }
    void *moved = __libc_realloc(block, bytes);
    if (moved && budget)
        bytesLeft.fetch_add(before - usableBytes(moved));
    return moved;
}

void *reallocarray(void *block, std::size_t count, std::size_t bytes) noexcept
{
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, bytes, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, total);
}

void *memalign(std::size_t alignment, std::size_t bytes) noexcept
{
    return takeAligned(alignment, bytes);
}

void *aligned_alloc(std::size_t alignment, std::size_t bytes) noexcept
{
    if (!validAlignment(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return takeAligned(alignment, bytes);
}

int posix_memalign(void **result, std::size_t alignment, std::size_t bytes) noexcept
{
    if (!validAlignment(alignment) || alignment % sizeof(void *) != 0)
        return EINVAL;
    const int saved = errno;
    void *block = takeAligned(alignment, bytes);
    errno = saved;
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void *valloc(std::size_t bytes) noexcept
{
    return takeAligned(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), bytes);
}

void *pvalloc(std::size_t bytes) noexcept
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return takeAligned(page, (bytes + page - 1) / page * page);
}

}   // extern "C"
#endif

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

UncountedAllocations::UncountedAllocations() : outer(uncountedHere)
{
    uncountedHere = true;
}

UncountedAllocations::~UncountedAllocations()
{
    uncountedHere = outer;
}

void failAllocation(long count, CountedAllocations what)
{
    failed = false;
    objectsOnly = what == CountedAllocations::Objects;
    counted = 0;
    allocationsLeft = count;
    arm();
}

void limitAllocations(std::size_t bytes, CountedAllocations what)
{
    failed = false;
    objectsOnly = what == CountedAllocations::Objects;
    counted = 0;
    bytesLeft = static_cast<long long>(bytes);
    budgeted = true;
    arm();
}

bool heapCallsRefusable()
{
    return LOM_HEAP_INTERPOSED != 0;
}

bool allocationFailed()
{
    armed = false;
    allocationsLeft = 0;
    budgeted = false;
    return failed.exchange(false);
}

long countedAllocations()
{
    return counted.load();
}

void writeFailedAllocation(int fd)
{
    const int frames = failedFrameCount.load();
    if (frames <= 0)
        return;
    const char *head = failedForObject ? "A operator new\n" : "A heap call\n";
    (void)!::write(fd, head, std::strlen(head));
    backtrace_symbols_fd(failedFrames, frames, fd);
}

// The program's objects all pass through these.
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
namespace {
void release(void *block) noexcept
{
    const ObjectCall object;
#if !LOM_HEAP_INTERPOSED
    // Under AddressSanitizer free() is the sanitizer's own: an object's block gives its bytes
    // back to the budget here, as free() does otherwise. Without this, a destructor that frees
    // its children and then takes a little (Qt's widgets do) found the budget spent.
    if (block && budgeted.load(std::memory_order_relaxed))
        bytesLeft.fetch_add(usableBytes(block));
#endif
    std::free(block);
}
}   // namespace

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
