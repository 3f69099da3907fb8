// The room a window needs before it is built, made sure of before its first widget.
#include "roomchecks.h"

#include <new>

namespace {

RoomCheckWatch roomWatch;

}   // namespace

void watchRoomChecks(RoomCheckWatch watch) noexcept
{
    roomWatch = watch;
}

RoomCheckWatch roomCheckWatch() noexcept
{
    return roomWatch;
}

void requireRoom(std::size_t bytes)
{
    if (roomWatch.asked && roomWatch.asked(bytes))
        throw std::bad_alloc();
    // Through a volatile pointer: the pair of calls must not be left out as doing nothing.
    void *volatile block = ::operator new(bytes);
    ::operator delete(block);
    if (roomWatch.had)
        roomWatch.had(bytes, true);
}

bool haveRoom(std::size_t bytes) noexcept
{
    try {
        requireRoom(bytes);
        return true;
    } catch (...) {
        return false;
    }
}

void requireRoomInPieces(std::size_t bytes)
{
    if (roomWatch.asked && roomWatch.asked(bytes))
        throw std::bad_alloc();
    constexpr std::size_t Piece = std::size_t(64) << 10;
    // The blocks are chained through their first bytes: the check keeps no list of its own.
    void *chain = nullptr;
    const auto giveBack = [&chain] {
        while (chain) {
            void *next = *static_cast<void **>(chain);
            ::operator delete(chain);
            chain = next;
        }
    };
    try {
        for (std::size_t taken = 0; taken < bytes; taken += Piece) {
            void *block = ::operator new(Piece);
            *static_cast<void **>(block) = chain;
            chain = block;
        }
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
    if (roomWatch.had)
        roomWatch.had(bytes, true);
}
