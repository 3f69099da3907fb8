// A job that refuses to start because its result cannot fit in the memory the program may still take.
#include "memoryshortage.h"

#include "textfiles.h"

void refuseBeyondMemoryLeft(qint64 neededBytes)
{
    const qint64 left = memoryLeft();
    if (neededBytes > left)
        throw MemoryShortage(neededBytes, left);
}
