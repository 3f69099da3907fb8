// A job that refuses to start because its result cannot fit in the memory the program may still take, and the room a window needs before it is built.
#include "memoryshortage.h"

#include "textfiles.h"

void refuseBeyondMemoryLeft(qint64 neededBytes)
{
    const qint64 left = memoryLeft();
    if (neededBytes > left)
        throw MemoryShortage(neededBytes, left);
}

namespace {

RoomCheckWatch roomWatch;

}   // namespace

void watchRoomChecks(RoomCheckWatch watch) noexcept
{
    roomWatch = watch;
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

void requireRoomInPieces(std::size_t bytes)
{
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
}

namespace {

// The blocks of the reserve, in the order of ReservePart. Allocated and never touched: they
// hold address space and allocator room, not pages.
void *reserveBlocks[2] = {nullptr, nullptr};
constexpr std::size_t ReserveBytes[2] = {RecoveryReserveBytes, WindowRoomBytes};

}   // namespace

bool keepReserve() noexcept
{
    bool held = true;
    for (int part = 0; part < 2; ++part) {
        if (!reserveBlocks[part])
            reserveBlocks[part] = ::operator new(ReserveBytes[part], std::nothrow);
        held = held && reserveBlocks[part];
    }
    return held;
}

bool keepReserveBeside(std::size_t room) noexcept
{
    const bool held = keepReserve();
    try {
        requireRoom(room);
        return held;
    } catch (...) {
        // Held, the reserve would leave the paint after the message without its room.
        releaseReserve(ReservePart::Recovery);
        releaseReserve(ReservePart::Message);
        return false;
    }
}

bool releaseReserve(ReservePart part) noexcept
{
    void *&block = reserveBlocks[int(part)];
    if (!block)
        return false;
    ::operator delete(block);
    block = nullptr;
    if (roomWatch.had)
        roomWatch.had(ReserveBytes[int(part)], false);
    return true;
}

bool reserveHeld(ReservePart part) noexcept
{
    return reserveBlocks[int(part)] != nullptr;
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
