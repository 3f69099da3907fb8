// A job that refuses to start because its result cannot fit in the memory the program may still take, and the count of shortages a job told of itself.
#pragma once

#include <QtGlobal>

#include <exception>
#include <new>

// Thrown before a job allocates anything when what its result needs exceeds memoryLeft()
// (textfiles.h). It is an out-of-memory failure like any other, so whoever catches
// std::bad_alloc catches it too; the figures let the message say how far it was off.
class MemoryShortage : public std::bad_alloc {
public:
    MemoryShortage(qint64 neededBytes, qint64 leftBytes) : needed(neededBytes), left(leftBytes) {}
    const char *what() const noexcept override { return "result larger than the memory left"; }
    const qint64 needed;   // the estimate of the result's bytes
    const qint64 left;     // what the program could still take when it was refused
};

// Throws MemoryShortage when a result of `neededBytes` cannot fit in the memory left.
void refuseBeyondMemoryLeft(qint64 neededBytes);

// How often a job told the user that memory ran out and went on without what it could not
// have (a file it could not read, a graph it could not draw): a command's boundary compares
// the count before and after the command, and takes away the windows of a command that went
// on so, as those of a command that memory stopped. Counted on the program's thread.
long shortagesTold() noexcept;
void noteShortageTold() noexcept;

// While one lives, a reading that runs out of memory throws std::bad_alloc instead of telling
// the user and going on without the file: for a command that cannot go on without what it
// reads, so that its boundary tells of the stop once, with what became of the table.
// `active` false makes it do nothing.
class ShortagesThrown {
public:
    explicit ShortagesThrown(bool active = true) noexcept;
    ~ShortagesThrown();
    ShortagesThrown(const ShortagesThrown &) = delete;
    ShortagesThrown &operator=(const ShortagesThrown &) = delete;

private:
    bool before;
};
// Whether a ShortagesThrown lives.
bool shortagesThrown() noexcept;

// Failures that left an event handler, caught where the application hands out events
// (LomApplication): how many so far, on any thread, and the last one caught on the program's
// thread.
long eventFailures() noexcept;
void noteEventFailure(const std::exception_ptr &failure) noexcept;

// Of the failed events, how many one of the EventFailuresSince below has thrown for.
long eventFailuresTaken() noexcept;

// Notes the count of failed events when made; rethrowIfAny() throws the last failure noted on
// the program's thread (std::bad_alloc when none was kept) where events failed since that no
// other one has thrown for meanwhile. A command's boundary, the wait for a dialog and a
// progress loop hand out events through it; one inside another (a result window's own command
// while the analysis that showed it waits for it) stops only the inner for its failure, so the
// user is told of it once.
class EventFailuresSince {
public:
    EventFailuresSince() noexcept : before(eventFailures()), takenBefore(eventFailuresTaken()) {}
    void rethrowIfAny() const;

private:
    long before;
    long takenBefore;
};
