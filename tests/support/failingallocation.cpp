// The test program's global operator new and the heap functions in front of the C library's, which refuse what a test has armed them to refuse: every allocation on a thread, the n-th allocation, or those beyond a budget.
#include "failingallocation.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include "memoryshortage.h"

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
std::atomic<long> allocationsCounted{0};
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

// Armed to count and watch only, refusing nothing.
std::atomic<bool> watching{false};

// The room checks since the arming. The bytes taken since the arming, less those freed (also
// blocks taken before it), and the most they may come to with a room check covering them:
// the best, over the checks seen, of what was taken at the check and its room. NoCheck while
// no check was seen.
constexpr long long NoCheck = LLONG_MIN;
std::atomic<long long> netTaken{0};
std::atomic<long long> coverHigh{NoCheck};
// The checks that had their room (and the parts of the reserve given back): they cover.
std::atomic<int> checksSeen{0};
// Every check asked for and part given back, for the tests that look at them.
constexpr int KeptChecks = 256;
RoomCheckSeen seenChecks[KeptChecks];
std::atomic<int> seenCount{0};
// Room checks asked for since the arming, and the first of them to refuse (0: none).
std::atomic<int> roomAsked{0};
std::atomic<int> refuseRoomFrom{0};
std::atomic<int> refuseRoomCount{0};
// Or the return address whose first room check starts the refusals (then refuseRoomFrom is set
// to that check's number).
std::atomic<const void *> refuseRoomCaller{nullptr};

// Whether the room checks seen cover a block of `bytes` asked for now.
bool coveredNow(long long bytes)
{
    const long long high = coverHigh.load(std::memory_order_relaxed);
    return high != NoCheck && netTaken.load(std::memory_order_relaxed) + bytes <= high;
}

// What a note of coverage says: whether the block was covered, the checks seen and the room
// the best of them left after the block (meaningless without a check).
struct Coverage {
    bool covered = false;
    int checks = 0;
    long long room = 0;
};

Coverage coverageOf(long long bytes)
{
    Coverage coverage;
    coverage.covered = coveredNow(bytes);
    coverage.checks = checksSeen.load(std::memory_order_relaxed);
    const long long high = coverHigh.load(std::memory_order_relaxed);
    if (high != NoCheck)
        coverage.room = high - netTaken.load(std::memory_order_relaxed) - bytes;
    return coverage;
}

// The stack of the last refused allocation since arming, taken without allocating.
constexpr int RecordedFrames = 40;
void *failedFrames[RecordedFrames];
std::atomic<int> failedFrameCount{0};
std::atomic<bool> failedRecorded{false};
bool failedForObject = false;
bool failedRoomCheck = false;
Coverage failedCoverage;

// Whether the next block this thread asks for is a room check's (requireRoom asks for it right
// after the check was seen).
thread_local bool roomBlockNext = false;

// Notes the refusal of a block of `bytes` and where it was asked for: the last one is kept
// (under a budget the one before an end is the one that matters), but for a room check's block,
// whose refusal the program catches and which leaves no library half done: it keeps a refusal
// noted before it. Not while a note is being taken.
void noteRefusal(long long bytes, bool roomCheck = false, bool roomBlock = false)
{
    const bool earlier = failed.exchange(true) && failedFrameCount.load() > 0;
    if ((roomBlock && earlier) || failedRecorded.exchange(true))
        return;
    failedForObject = forObject;
    failedRoomCheck = roomCheck;
    failedCoverage = coverageOf(bytes);
    failedFrameCount = backtrace(failedFrames, RecordedFrames);
    failedRecorded = false;
}

// The failures put off from inside Qt's steps that cannot be taken back, and the first
// uncovered allocation inside them, with its stack.
std::atomic<long> putOffCovered{0};
std::atomic<long> putOffUncovered{0};
std::atomic<bool> auditingWidgets{false};
void *uncoveredFrames[RecordedFrames];
std::atomic<int> uncoveredFrameCount{0};
std::atomic<bool> uncoveredRecorded{false};
long long uncoveredBytes = 0;
Coverage uncoveredCoverage;

void noteUncovered(long long bytes)
{
    putOffUncovered.fetch_add(1);
    if (uncoveredRecorded.exchange(true))
        return;
    uncoveredBytes = bytes;
    uncoveredCoverage = coverageOf(bytes);
    uncoveredFrameCount = backtrace(uncoveredFrames, RecordedFrames);
}

// Notes a room check, or a part of the reserve given back, among those seen, with its stack
// from requireRoom (or releaseReserve) up, past this file's two frames.
RoomCheckSeen *noteRoomSeen(std::size_t bytes, bool released)
{
    const int at = seenCount.fetch_add(1);
    if (at >= KeptChecks)
        return nullptr;
    RoomCheckSeen &seen = seenChecks[at];
    seen = RoomCheckSeen{};
    seen.bytes = bytes;
    seen.allocation = allocationsCounted.load();
    seen.released = released;
    void *frames[8];
    const int count = backtrace(frames, 8);
    for (int i = 2; i < count && seen.callerCount < 6; ++i)
        seen.callers[seen.callerCount++] = frames[i];
    return &seen;
}

// The watch of the room checks (memoryshortage.h), set before main.
bool roomCheckAsked(std::size_t bytes) noexcept
{
    if (!armed.load(std::memory_order_relaxed))
        return false;
    const int asked = roomAsked.fetch_add(1) + 1;
    RoomCheckSeen *seen = noteRoomSeen(bytes, false);
    if (const void *caller = refuseRoomCaller.load(); caller && seen)
        for (int i = 0; i < seen->callerCount; ++i)
            if (seen->callers[i] == caller) {
                refuseRoomFrom = asked;
                refuseRoomCaller = nullptr;
            }
    const int from = refuseRoomFrom.load();
    if (from > 0 && asked >= from && asked - from < refuseRoomCount.load()) {
        if (seen)
            seen->refused = true;
        noteRefusal(static_cast<long long>(bytes), true);
        return true;
    }
    roomBlockNext = true;
    return false;
}

// Room had: a check that got its block, or a part of the reserve given back.
void roomHad(std::size_t bytes, bool checked) noexcept
{
    if (!armed.load(std::memory_order_relaxed))
        return;
    const long long high = netTaken.load() + static_cast<long long>(bytes);
    long long before = coverHigh.load();
    while (high > before && !coverHigh.compare_exchange_weak(before, high)) {
    }
    checksSeen.fetch_add(1);
    if (!checked)
        noteRoomSeen(bytes, true);
}

[[maybe_unused]] const bool roomChecksWatched = [] {
    RoomCheckWatch watch;
    watch.asked = roomCheckAsked;
    watch.had = roomHad;
    watchRoomChecks(watch);
    return true;
}();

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
// it, and the window deletes it a second time when it goes), and the making of a window's
// native parts as it is first shown (cut short, the window keeps a half-made part that its next
// show reads). The program makes sure of the
// room for such widget work before it starts (requireRoom, the panes' room, the room made
// before a closed window is given back); a chosen failure that falls inside it is put off to
// the next allocation, as a real shortage would have been refused by that check, and counted
// by whether a check since the arming did cover it (putOffs). Mangled
// names as the dynamic symbols give them.
constexpr const char *UnsafeQtParts[] = {"QAccessible", "_ZN14QWidgetPrivate4init", "_ZN14QWidgetPrivate6create",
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

// Whether the allocation of `bytes` about to be made is the chosen one, which fails. One
// chosen inside Qt's steps that cannot be taken back is put off to the next allocation and
// counted by whether a room check covered it; with the audit on, so is every uncovered one
// there. Where it was put off or audited, `looked` is set.
bool isChosen(long long bytes, bool roomBlock, bool &looked)
{
    allocationsCounted.fetch_add(1, std::memory_order_relaxed);
    if (allocationsLeft.load(std::memory_order_relaxed) > 0 && allocationsLeft.fetch_sub(1) == 1) {
        looked = true;
        if (insideUnsafeQt()) {
            if (coveredNow(bytes))
                putOffCovered.fetch_add(1);
            else
                noteUncovered(bytes);
            allocationsLeft.fetch_add(1);
            return false;
        }
        noteRefusal(bytes, false, roomBlock);
        return true;
    }
    return false;
}

// The block of `bytes` that `take` allocates, or nothing when the armed failure or the budget
// refuses it.
template <typename Take>
void *takeCounted(std::size_t bytes, Take take)
{
    if (!armed.load(std::memory_order_relaxed))
        return take();
    const bool roomBlock = std::exchange(roomBlockNext, false);
    if (!countedHere())
        return take();
    bool looked = false;
    if (isChosen(static_cast<long long>(bytes), roomBlock, looked)) {
        errno = ENOMEM;
        return nullptr;
    }
    // The look at the stack only where no room check covers the block.
    if (!looked && auditingWidgets.load(std::memory_order_relaxed) && !coveredNow(static_cast<long long>(bytes))
        && insideUnsafeQt())
        noteUncovered(static_cast<long long>(bytes));
    void *block = take();
    if (!block)
        return block;
    const long long size = usableBytes(block);
    if (budgeted.load(std::memory_order_relaxed) && bytesLeft.fetch_sub(size) < size) {
        bytesLeft.fetch_add(size);
        heapFree(block);
        noteRefusal(size, false, roomBlock);
        errno = ENOMEM;
        return nullptr;
    }
    netTaken.fetch_add(size, std::memory_order_relaxed);
    return block;
}

void *takeAligned(std::size_t alignment, std::size_t bytes)
{
    return takeCounted(bytes, [=] { return heapMemalign(alignment, bytes); });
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
    if (void *block = takeCounted(bytes, [=] { return std::malloc(bytes ? bytes : 1); }))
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
    roomBlockNext = false;
    // The unwinder is loaded now, while memory is there: the record of a refusal takes none.
    void *warm[4];
    backtrace(warm, 4);
    failedRecorded = false;
    failedFrameCount = 0;
    netTaken = 0;
    coverHigh = NoCheck;
    checksSeen = 0;
    seenCount = 0;
    roomAsked = 0;
    putOffCovered = 0;
    putOffUncovered = 0;
    uncoveredRecorded = false;
    uncoveredFrameCount = 0;
    armed = allocationsLeft.load() > 0 || budgeted.load() || refuseRoomFrom.load() > 0 || watching.load();
}

// Writes `value` in decimal, without allocating.
void writeNumber(int fd, long long value)
{
    char digits[24];
    int at = sizeof digits;
    const bool negative = value < 0;
    unsigned long long left = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[--at] = char('0' + left % 10);
        left /= 10;
    } while (left > 0);
    if (negative)
        digits[--at] = '-';
    (void)!::write(fd, digits + at, sizeof digits - at);
}

void writeText(int fd, const char *text)
{
    (void)!::write(fd, text, std::strlen(text));
}

// " <covered> <checks> <room>" of a coverage note, the room "-" without a check.
void writeCoverage(int fd, const Coverage &coverage, bool withCovered)
{
    if (withCovered)
        writeText(fd, coverage.covered ? " 1" : " 0");
    writeText(fd, " ");
    writeNumber(fd, coverage.checks);
    writeText(fd, " ");
    if (coverage.checks > 0)
        writeNumber(fd, coverage.room);
    else
        writeText(fd, "-");
    writeText(fd, "\n");
}

}   // namespace

#if LOM_HEAP_INTERPOSED
extern "C" {

void *malloc(std::size_t bytes) noexcept
{
    return takeCounted(bytes, [=] { return __libc_malloc(bytes); });
}

void free(void *block) noexcept
{
    if (block && armed.load(std::memory_order_relaxed) && (forObject || !objectsOnly.load(std::memory_order_relaxed))) {
        const long long size = usableBytes(block);
        netTaken.fetch_sub(size, std::memory_order_relaxed);
        if (budgeted.load(std::memory_order_relaxed))
            bytesLeft.fetch_add(size);
    }
    __libc_free(block);
}

void *calloc(std::size_t count, std::size_t bytes) noexcept
{
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, bytes, &total))
        total = SIZE_MAX;
    return takeCounted(total, [=] { return __libc_calloc(count, bytes); });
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
        if (moved && armed.load(std::memory_order_relaxed) && !objectsOnly.load(std::memory_order_relaxed)) {
            netTaken.fetch_add(usableBytes(moved) - before, std::memory_order_relaxed);
            if (budgeted.load(std::memory_order_relaxed))
                bytesLeft.fetch_add(before - usableBytes(moved));
        }
        return moved;
    }
    const long long before = usableBytes(block);
    const long long growth = std::max(0LL, static_cast<long long>(bytes) - before);
    bool looked = false;
    if (isChosen(growth, false, looked)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (!looked && growth > 0 && auditingWidgets.load(std::memory_order_relaxed) && !coveredNow(growth) && insideUnsafeQt())
        noteUncovered(growth);
    const bool budget = budgeted.load(std::memory_order_relaxed);
    // Refused before the C library moves it: a failed realloc leaves the block as it was.
    if (budget && growth > 0 && bytesLeft.load() < growth) {
        noteRefusal(growth);
        errno = ENOMEM;
        return nullptr;
    }
    void *moved = __libc_realloc(block, bytes);
    if (moved) {
        netTaken.fetch_add(usableBytes(moved) - before, std::memory_order_relaxed);
        if (budget)
            bytesLeft.fetch_add(before - usableBytes(moved));
    }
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
    allocationsCounted = 0;
    allocationsLeft = count;
    arm();
}

void limitAllocations(std::size_t bytes, CountedAllocations what)
{
    failed = false;
    objectsOnly = what == CountedAllocations::Objects;
    allocationsCounted = 0;
    bytesLeft = static_cast<long long>(bytes);
    budgeted = true;
    arm();
}

bool heapCallsRefusable()
{
    return LOM_HEAP_INTERPOSED != 0;
}

void watchAllocations(CountedAllocations what)
{
    failed = false;
    objectsOnly = what == CountedAllocations::Objects;
    allocationsCounted = 0;
    watching = true;
    arm();
}

void refuseRoomChecks(int from, CountedAllocations what, int count)
{
    failed = false;
    objectsOnly = what == CountedAllocations::Objects;
    allocationsCounted = 0;
    refuseRoomFrom = std::max(1, from);
    refuseRoomCount = std::max(0, count);
    arm();
}

void refuseRoomChecksFrom(const void *caller, CountedAllocations what)
{
    // Armed to watch until the caller's check comes.
    refuseRoomCaller = caller;
    refuseRoomFrom = 0;
    refuseRoomCount = 1 << 30;
    watchAllocations(what);
}

bool allocationFailed()
{
    armed = false;
    allocationsLeft = 0;
    budgeted = false;
    refuseRoomFrom = 0;
    refuseRoomCaller = nullptr;
    watching = false;
    return failed.exchange(false);
}

std::vector<RoomCheckSeen> roomChecksSeen()
{
    const int seen = std::min(seenCount.load(), KeptChecks);
    return std::vector<RoomCheckSeen>(seenChecks, seenChecks + seen);
}

bool roomCovers(std::size_t bytes)
{
    return coveredNow(static_cast<long long>(bytes));
}

int roomChecksAsked()
{
    return roomAsked.load();
}

PutOffs putOffs()
{
    PutOffs offs;
    offs.covered = putOffCovered.load();
    offs.uncovered = putOffUncovered.load();
    return offs;
}

void auditWidgetWork(bool auditing)
{
    auditingWidgets = auditing;
}

void writeUncoveredWidgetWork(int fd)
{
    const int frames = uncoveredFrameCount.load();
    if (frames <= 0)
        return;
    writeText(fd, "U ");
    writeNumber(fd, uncoveredBytes);
    writeCoverage(fd, uncoveredCoverage, false);
    backtrace_symbols_fd(uncoveredFrames, frames, fd);
}

long countedAllocations()
{
    return allocationsCounted.load();
}

void writeFailedAllocation(int fd)
{
    const int frames = failedFrameCount.load();
    if (frames <= 0)
        return;
    writeText(fd, failedRoomCheck ? "A room check\n" : failedForObject ? "A operator new\n"
                                                                       : "A heap call\n");
    writeText(fd, "C");
    writeCoverage(fd, failedCoverage, true);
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
    if (block && armed.load(std::memory_order_relaxed)) {
        netTaken.fetch_sub(usableBytes(block), std::memory_order_relaxed);
        if (budgeted.load(std::memory_order_relaxed))
            bytesLeft.fetch_add(usableBytes(block));
    }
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
