// Allocations made to fail on purpose, for the tests of what a command does when memory runs out: every allocation on one thread, one chosen allocation of the test program, or every one beyond a budget of bytes.
#pragma once

#include <cstddef>
#include <vector>

// The test programs that include this link failingallocation.cpp, which replaces the global
// operator new and stands in front of the C library's malloc, calloc, realloc and aligned
// allocations, so that Qt's strings and lists, and what any library takes from the heap, can
// fail as the program's own objects do. While nothing is armed everything allocates as usual.
//
// One failure is put off: an allocation that failAllocation chose inside a step of Qt that
// cannot be taken back (the accessibility cache, a widget's constructor, a persistent model
// index, the backing store of a shown window as it goes, the making of a window's native parts
// as it is first shown) fails at the next allocation instead.
// Cut short there, Qt leaves its own lists pointing at freed memory, and the process ends
// later at an unrelated place, which would hide what the test looks for. The program makes
// sure of its room before such work (requireRoom, the panes' room), so that a real shortage is
// refused by that check first; putOffs() counts the failures put off by whether a check made
// since the arming covered them, and one no check covered is a missing check. A byte budget
// (limitAllocations) puts nothing off: under it the room check itself is refused first.

// While one lives, every allocation through operator new on this thread throws std::bad_alloc
// (malloc and its kin go on allocating).
class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;
    // The allocations refused since the scope began.
    static int refused();
};

// While one lives, the allocations of this thread neither count towards what failAllocation
// and limitAllocations armed nor fail: for a test's own bookkeeping in the middle of a run.
class UncountedAllocations {
public:
    UncountedAllocations();
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations &) = delete;
    UncountedAllocations &operator=(const UncountedAllocations &) = delete;

private:
    bool outer;
};

// Which allocations failAllocation and limitAllocations count and refuse: those of the
// program's objects (operator new), or every block of the heap, also the texts and lists of Qt
// and what any library takes through malloc and its kin (which answer nothing instead of
// throwing).
enum class CountedAllocations {
    Objects,
    EveryBlock
};

// From now on, the `count`-th allocation (1: the next one), on any thread, fails; the ones
// after it succeed again.
void failAllocation(long count, CountedAllocations counted = CountedAllocations::Objects);
// From now on, an allocation on any thread fails when the bytes allocated since this call,
// less those freed since, would exceed `bytes`: a limit of the memory as a machine has one.
// Freed blocks give their bytes back, older ones too.
void limitAllocations(std::size_t bytes, CountedAllocations counted = CountedAllocations::Objects);
// Whether CountedAllocations::EveryBlock reaches the heap calls themselves: not under
// AddressSanitizer, whose malloc must see every block; there only operator new is refused.
bool heapCallsRefusable();
// From now on, counts the allocations (and the room checks, below) as failAllocation does,
// refusing none: for a run whose widget work is audited.
void watchAllocations(CountedAllocations counted = CountedAllocations::Objects);
// Whether an armed allocation failed; disarms whatever was armed.
bool allocationFailed();
// The allocations counted since failAllocation or limitAllocations armed them, failed ones
// included (for how far a run got).
long countedAllocations();
// Where the last allocation refused since failAllocation or limitAllocations armed it was
// asked for: writes "A <how>" (operator new, which throws, or a heap call, which answers
// nothing), "C <covered> <room checks since the arming> <room left by the best of them after
// the block, or ->" (covered 1 where a room check covered the block) and the caller's stack
// as backtrace_symbols_fd does, one frame a line, to `fd`.
// Writes nothing when none failed. Allocates nothing, also inside a signal handler: the stack
// was taken into a fixed buffer when the allocation failed, with the unwinder loaded at arming.
void writeFailedAllocation(int fd);

// The room checks (requireRoom, and a part of the reserve given back) are watched from the
// start: while something is armed, the bytes taken (net of those freed) are counted, so that
// whether the room checks made since the arming cover an allocation can be told. A room check
// covers the blocks asked for after it while they come to no more, net, than its room: a real
// shortage there would have refused the check first.

// One room check seen since the arming, or a part of the reserve given back: its bytes, the
// allocations counted before it, whether it was refused, and the return addresses of its stack
// from requireRoom up (requireRoom, its caller, …).
struct RoomCheckSeen {
    std::size_t bytes = 0;
    long allocation = 0;
    bool released = false;   // a part of the reserve given back, not a check
    bool refused = false;
    void *callers[6] = {};
    int callerCount = 0;
};
// The room checks seen since failAllocation, limitAllocations, refuseRoomChecks or
// watchAllocations armed (the first 256).
std::vector<RoomCheckSeen> roomChecksSeen();
// Whether the room checks seen since the arming cover a block of `bytes` asked for now.
bool roomCovers(std::size_t bytes);

// From now on, the `from`-th room check (1: the next one) and the `count` - 1 after it (all
// after it by default) are refused as a shortage below their room would refuse them, while
// every other allocation goes on, counted as `counted` says: for the tests that a check
// stands before the widget work it guards. allocationFailed() disarms it and counts a refused
// check as a failed allocation.
void refuseRoomChecks(int from = 1, CountedAllocations counted = CountedAllocations::Objects, int count = 1 << 30);
// As refuseRoomChecks, from the first room check asked from the return address `caller` (one
// of the RoomCheckSeen::callers of an earlier run) on.
void refuseRoomChecksFrom(const void *caller, CountedAllocations counted = CountedAllocations::Objects);
// The room checks asked for since the arming, refused ones included.
int roomChecksAsked();

// The failures that failAllocation chose inside the steps of Qt that cannot be taken back (a
// widget's constructor, the accessibility cache, a persistent model index) and put off to the
// next allocation since the arming: `covered` where a room check covered the block, as a real
// shortage would then have been refused by that check; `uncovered` where none did. While
// `auditing`, every allocation inside those steps that no room check covers is counted as
// uncovered too, whether chosen or not (the first one's stack is kept either way).
struct PutOffs {
    long covered = 0;
    long uncovered = 0;
};
PutOffs putOffs();
void auditWidgetWork(bool auditing);
// Writes "U <bytes> <room checks since the arming> <room left by the best of them, or ->" and the
// stack of the first allocation inside those steps of Qt that no room check covered, as
// writeFailedAllocation does; nothing where there was none. Allocates nothing.
void writeUncoveredWidgetWork(int fd);
