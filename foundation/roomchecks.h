// The room a window needs before it is built, made sure of before its first widget.
#pragma once

#include <cstddef>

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
// As requireRoom, answering instead of throwing: whether a block of `bytes` can be had now.
bool haveRoom(std::size_t bytes) noexcept;

// What the tests of the room checks see of them: `asked` before each room check with its
// bytes, answering whether to refuse it as a shortage would; `had` once room was had, by the
// check (`checked`) or by a part of the reserve given back. The program sets neither: each
// costs a look at a null pointer.
struct RoomCheckWatch {
    bool (*asked)(std::size_t bytes) noexcept = nullptr;
    void (*had)(std::size_t bytes, bool checked) noexcept = nullptr;
};
void watchRoomChecks(RoomCheckWatch watch) noexcept;
// The watch set last (none at first): the reserve tells it of the parts it gives back.
RoomCheckWatch roomCheckWatch() noexcept;

// The room the main window's panes take while they are written and painted again after a
// command (their items' texts and styles, the fonts and layouts Qt loads for them), with a
// wide margin.
inline constexpr std::size_t PaneRoomBytes = std::size_t(1) << 20;
