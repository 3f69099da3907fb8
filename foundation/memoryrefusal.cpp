// A job that refuses to start because its result cannot fit in the memory the program may still take, and the count of shortages a job told of itself.
#include "memoryrefusal.h"

#include <atomic>
#include <utility>

#include <QCoreApplication>
#include <QThread>

#include "textfiles.h"

void refuseBeyondMemoryLeft(qint64 neededBytes)
{
    const qint64 left = memoryLeft();
    if (neededBytes > left)
        throw MemoryShortage(neededBytes, left);
}

namespace {

long toldShortages = 0;
bool throwingShortages = false;
std::atomic<long> failedEvents{0};
// Of them, those a command, a dialog's wait or a progress loop has already stopped with: an
// enclosing one (a dialog's wait around a window's own command) does not stop for them again.
std::atomic<long> failedEventsTaken{0};
std::exception_ptr lastFailedEvent;   // of the program's thread only

}   // namespace

long shortagesTold() noexcept
{
    return toldShortages;
}

void noteShortageTold() noexcept
{
    ++toldShortages;
}

ShortagesThrown::ShortagesThrown(bool active) noexcept : before(throwingShortages)
{
    throwingShortages = throwingShortages || active;
}

ShortagesThrown::~ShortagesThrown()
{
    throwingShortages = before;
}

bool shortagesThrown() noexcept
{
    return throwingShortages;
}

long eventFailures() noexcept
{
    return failedEvents.load(std::memory_order_relaxed);
}

void noteEventFailure(const std::exception_ptr &failure) noexcept
{
    // Copying an exception_ptr only counts a reference: nothing is allocated here.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        lastFailedEvent = failure;
    failedEvents.fetch_add(1, std::memory_order_relaxed);
}

long eventFailuresTaken() noexcept
{
    return failedEventsTaken.load(std::memory_order_relaxed);
}

void EventFailuresSince::rethrowIfAny() const
{
    const long failed = eventFailures() - before;
    const long taken = eventFailuresTaken() - takenBefore;
    if (failed <= taken)
        return;
    failedEventsTaken.fetch_add(failed - taken, std::memory_order_relaxed);
    if (lastFailedEvent)
        std::rethrow_exception(std::exchange(lastFailedEvent, nullptr));
    throw std::bad_alloc();
}
