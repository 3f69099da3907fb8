// A job that refuses to start because its result cannot fit in the memory the program may still take, and the room a window needs before it is built.
#include "memoryshortage.h"

#include "textfiles.h"

void refuseBeyondMemoryLeft(qint64 neededBytes)
{
    const qint64 left = memoryLeft();
    if (neededBytes > left)
        throw MemoryShortage(neededBytes, left);
}

void requireRoom(std::size_t bytes)
{
    // Through a volatile pointer: the pair of calls must not be left out as doing nothing.
    void *volatile block = ::operator new(bytes);
    ::operator delete(block);
}
