// A job that refuses to start because its result cannot fit in the memory the program may still take.
#pragma once

#include <QtGlobal>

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
