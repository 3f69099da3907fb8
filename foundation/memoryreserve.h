// The memory kept aside from the start for the way back from a command that ran out of it.
#pragma once

#include <cstddef>

// The memory kept aside from the start for what the command boundary does after a command
// ran out of it: taking the command back and painting the panes once (the first part), and
// the message that tells the user (the second, a window's room). A real shortage leaves no
// room for either; the boundary gives the parts back as it goes, so that each finds its room
// in what was freed, and makes them again afterwards.
enum class ReservePart {
    Recovery,
    Message
};
inline constexpr std::size_t RecoveryReserveBytes = std::size_t(8) << 20;
// Makes the parts that are not held; false when memory for one of them cannot be had now
// (it is tried again at the next call). Throws nothing.
bool keepReserve() noexcept;
// As keepReserve at the end of a boundary that memory stopped, where the windows are painted
// again from the event loop right after it: the parts are kept only where `room` is still to be
// had beside them, and otherwise given back, so that the paint finds its room in them and the
// next command's start makes them again. Whether the parts are held. Throws nothing.
bool keepReserveBeside(std::size_t room) noexcept;
// Gives the part back; false when it was not held.
bool releaseReserve(ReservePart part) noexcept;
// Whether the part is held.
bool reserveHeld(ReservePart part) noexcept;
