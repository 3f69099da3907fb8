// The memory kept aside from the start for the way back from a command that ran out of it.
#include "memoryreserve.h"

#include <new>

#include "roomchecks.h"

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
    if (haveRoom(room))
        return held;
    // Held, the reserve would leave the paint after the message without its room.
    releaseReserve(ReservePart::Recovery);
    releaseReserve(ReservePart::Message);
    return false;
}

bool releaseReserve(ReservePart part) noexcept
{
    void *&block = reserveBlocks[int(part)];
    if (!block)
        return false;
    ::operator delete(block);
    block = nullptr;
    if (const RoomCheckWatch watch = roomCheckWatch(); watch.had)
        watch.had(ReserveBytes[int(part)], false);
    return true;
}

bool reserveHeld(ReservePart part) noexcept
{
    return reserveBlocks[int(part)] != nullptr;
}
