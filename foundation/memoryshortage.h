// A job that refuses to start because its result cannot fit in the memory the program may still take, and the room a window needs before it is built.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <new>
#include <utility>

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

// The room a window's widgets take while they are built, with a wide margin: a few hundred
// objects of a few hundred bytes each, their texts and layouts.
inline constexpr std::size_t WindowRoomBytes = std::size_t(8) << 20;

// Throws std::bad_alloc unless a block of `bytes` can be had through operator new at this
// moment; the block is given back at once. Qt cannot take back a widget whose construction
// ran out of memory (it stays among the application's widgets, half built, and the next look
// at them crashes), so whatever builds a window asks for its room first: a shortage then
// fails before the first widget, and reaches the command's boundary as any other.
void requireRoom(std::size_t bytes = WindowRoomBytes);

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
// Gives the part back; false when it was not held.
bool releaseReserve(ReservePart part) noexcept;
// Whether the part is held.
bool reserveHeld(ReservePart part) noexcept;

// Makes `list` the only owner of its elements before it is written, throwing std::bad_alloc
// when the copy cannot be had. A shared QList copies itself on the first write (operator[],
// begin()), and Qt 6.4 does not check that copy's allocation: with memory short it writes
// through a null pointer. A list shared with a record of the table (its heads at the start of
// a command) passes here before its first write.
template <typename List>
void detachOrThrow(List &list)
{
    if (list.isDetached() || list.isEmpty())
        return;
    List copy;
    // Appended as a range: growing checks its allocation.
    copy.append(std::as_const(list).cbegin(), std::as_const(list).cend());
    list.swap(copy);
}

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
