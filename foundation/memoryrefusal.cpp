// A job that refuses to start because its result cannot fit in the memory the program may still take, and the count of shortages a job told of itself.
#include "memoryrefusal.h"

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
