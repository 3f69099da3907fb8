// A job that refuses to start because its result cannot fit in the memory the program may still take, and the room a window needs before it is built.
#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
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
// As requireRoom, for room that many small objects take (the items of a drawing, the buttons of
// toolbars): the bytes are asked for in blocks of 64 KB, which the heap's free room serves as
// it serves those objects, where one block of the whole would need room in one piece.
void requireRoomInPieces(std::size_t bytes);

// What the tests of the room checks see of them: `asked` before each room check with its
// bytes, answering whether to refuse it as a shortage would; `had` once room was had, by the
// check (`checked`) or by a part of the reserve given back. The program sets neither: each
// costs a look at a null pointer.
struct RoomCheckWatch {
    bool (*asked)(std::size_t bytes) noexcept = nullptr;
    void (*had)(std::size_t bytes, bool checked) noexcept = nullptr;
};
void watchRoomChecks(RoomCheckWatch watch) noexcept;

// The room the main window's panes take while they are written and painted again after a
// command (their items' texts and styles, the fonts and layouts Qt loads for them), with a
// wide margin.
inline constexpr std::size_t PaneRoomBytes = std::size_t(1) << 20;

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

// Qt 6.4's lists check the block they ask for only where they grow by appending or
// inserting. Everywhere else they write into it unchecked, through a null pointer when memory
// is short: the constructors from a size, a size and a value, an initializer list or a range
// (so also `return {a, b}` and `QStringList{a, b}`); assigning an initializer list; reserve,
// squeeze, fill, mid, sliced, first(n) and last(n); resize of a shared list that does not grow
// it; and the copy a shared list makes of itself on its first write (operator[], begin(),
// data(), remove). The functions below make such room checked, throwing std::bad_alloc when it
// did not come; a list made from data that can be big, or at a command's start, is made by
// them.

// Makes `list` the only owner of its elements before it is written, throwing std::bad_alloc
// when the copy cannot be had. A list shared with a record of the table (its heads at the
// start of a command) passes here before its first write.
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

// Makes `list` the only owner of its elements with room for at least `count` of them at its
// end, throwing std::bad_alloc when the room cannot be had: appending up to `count` elements
// afterwards asks for no memory. The elements keep their order and values; a failure leaves
// the list as it was. The element type is default-constructible.
template <typename List>
void reserveOrThrow(List &list, qsizetype count)
{
    const qsizetype size = list.size();
    if (list.isDetached()) {
        // A list that grows by resize checks the block it asks for, and resize makes the room
        // at the end (moving the elements to the front of their block where that is room
        // enough); shrinking back frees nothing.
        if (count > size) {
            list.resize(count);
            list.resize(size);
        }
        return;
    }
    if (size == 0 && count <= 0)
        return;
    List room;
    // Reserved while empty: Qt copies nothing into the block it asked for, and a block that did
    // not come shows as no capacity.
    room.reserve(std::max(count, size));
    if (room.capacity() < std::max(count, size))
        throw std::bad_alloc();
    for (const auto &element : std::as_const(list))
        room.append(element);
    list.swap(room);
}

// The list of the given elements, as `QList<T>{…}` makes it, its room checked.
template <typename T>
QList<T> listOrThrow(std::initializer_list<T> elements)
{
    QList<T> list;
    reserveOrThrow(list, qsizetype(elements.size()));
    for (const T &element : elements)
        list.append(element);
    return list;
}

// A list of `count` copies of `value`, as `List(count, value)` makes it, its room checked.
template <typename List>
List filledListOrThrow(qsizetype count, const typename List::value_type &value = typename List::value_type())
{
    List list;
    reserveOrThrow(list, count);
    // Within the room made: nothing is asked for.
    if (count > 0)
        list.resize(count, value);
    return list;
}

// Makes `list` `count` copies of `value`, as `list.fill(value, count)` does, its room checked;
// a failure leaves the list as it was.
template <typename List>
void fillOrThrow(List &list, const typename List::value_type &value, qsizetype count)
{
    List filled = filledListOrThrow<List>(count, value);
    list.swap(filled);
}

// The list of the elements from `first` to `last`, as `List(first, last)` makes it, its room
// checked. The iterators are forward iterators.
template <typename List, typename Iterator>
List rangeListOrThrow(Iterator first, Iterator last)
{
    List list;
    reserveOrThrow(list, qsizetype(std::distance(first, last)));
    for (; first != last; ++first)
        list.append(*first);
    return list;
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
