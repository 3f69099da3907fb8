// Qt's lists made, filled and reserved with their room checked: std::bad_alloc instead of a write through a null pointer.
#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <new>
#include <utility>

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
