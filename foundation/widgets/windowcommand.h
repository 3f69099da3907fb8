// The boundary of the commands of the program's other windows (result tables, graphs): what leaves a command becomes a message.
#pragma once

#include <QString>

#include <cstddef>
#include <exception>
#include <utility>

#include "roomchecks.h"

class QDialog;
class QObject;
class QWidget;

// What the user is told when `failure` ended the command of that name: the command, and
// that the memory ran out (with what its result needed and what the program could still
// take when it refused at once) or that it failed, with the exception's text.
QString commandOutcomeText(const QString &command, const std::exception_ptr &failure);

// The windows shown while a command runs, so that its boundary can hide those a failed
// command left on screen. They are noted as they appear (an event filter of the application
// sees each window's Show event), not found afterwards among the application's widgets: a
// widget whose construction ran out of memory stays among those half built, and a look at
// them crashes. One lives on the boundary's stack while its command runs; they nest.
class WindowsShownDuring {
public:
    WindowsShownDuring() noexcept;
    ~WindowsShownDuring();
    WindowsShownDuring(const WindowsShownDuring &) = delete;
    WindowsShownDuring &operator=(const WindowsShownDuring &) = delete;
    // Hides every window shown since this began that is still on screen. A window that could
    // not be noted (memory for the note failed, or too many) stays.
    void hideThem() noexcept;

private:
    int first;   // the first note of this command
    bool watching;
};

// Sets up the watch that WindowsShownDuring reads, once for the application. A window whose
// commands pass a boundary calls it when it is made, so that the first command's boundary
// takes no memory of its own: a shortage met there would pass unseen. Throws std::bad_alloc
// when the watch cannot be made.
void watchShownWindows();

// What a command's boundary does of its own on the way back from a failure, between the
// steps recoverFromFailure takes at every boundary.
class FailureTakeBack {
public:
    // Takes back what the command did, the windows it opened hidden among it
    // (shown.hideThem()). Runs on the recovery part of the reserve, given back before it.
    virtual void takeBack(WindowsShownDuring &shown) noexcept = 0;
    // The message that tells the user what became of the command, made on the message part of
    // the reserve, given back before it. May throw: nothing is shown then.
    virtual QString message() const = 0;
    // Once the message was shown, or could not be.
    virtual void told() noexcept {}

protected:
    ~FailureTakeBack() = default;
};

// The way back from a command that failed, the same at every boundary: gives back the recovery
// part of the reserve, lets `hook` take the command back, gives back the message part, shows
// the hook's message over `window`, lets the hook note that it told, and makes the reserve
// again. Memory may still be short: each step finds its room in the part given back before
// it, and a step that fails all the same leaves the next ones to do theirs. Lets nothing out.
void recoverFromFailure(QWidget *window, FailureTakeBack &hook, WindowsShownDuring &shown) noexcept;

// Runs `call(context)`; an exception that leaves it becomes a message (commandOutcomeText,
// then that the table is unchanged: these windows do not write the table), and a window
// the command opened before it failed is hidden, so that none shows half a result. Lets
// nothing out, also when not even the room for the message is left.
void runWindowCommandThrough(QWidget *window, const QString &name, void (*call)(void *), void *context) noexcept;

// Runs `command()` through the boundary above.
template <typename Command>
void runWindowCommand(QWidget *window, const QString &name, Command command) noexcept
{
    runWindowCommandThrough(
        window, name, [](void *context) { (*static_cast<Command *>(context))(); }, &command);
}

// Takes away a window that an exception left on screen (its showing or its modal run ended
// by one): hidden here, where a failure is caught, then deleted with the recovery part of the
// reserve given back first, so that its destructor finds the little room it takes.
// A dialog is hidden without waking the event loop of its modal run, which the exception
// took away without telling the dialog.
// One that cannot even be hidden is left as it is: its destructor would hide it again, and a
// failure there ends the program.
void dropFailedWindow(QWidget *window) noexcept;
// Shows the window, or runs it modally through the interaction seam and returns its result;
// when an exception ends either, the window is dropped (dropFailedWindow) and the exception
// goes on to the caller. A dialog run to its end is released (releaseWindowParts below), so
// that deleting it takes no memory.
void showOrDrop(QWidget *window);
int execOrDrop(QDialog *dialog, const QString &name);

// How a window built by openWindow is handed over.
enum class WindowRun {
    Built,   // built only: the caller finishes it and shows or runs it (runWindow)
    Shown,   // shown (showOrDrop)
    Modal    // run modally through the interaction seam under its name (execOrDrop)
};
// Shows the window or runs it modally as `run` says; nothing for WindowRun::Built.
void runWindow(QDialog *window, WindowRun run, const QString &name);

// Builds a window of type Window from `args` and hands it over as `run` says (runWindow),
// `name` naming a modal run. Its room is made sure of first (requireRoom): out of memory the
// window fails before its first widget, not inside one.
template <typename Window, typename... Args>
Window *openWindow(WindowRun run, const QString &name, Args &&...args)
{
    requireRoom();
    auto *window = new Window(std::forward<Args>(args)...);
    runWindow(window, run, name);
    return window;
}

// Parts the item models among the children of `window` from whatever listens to them: a
// window's destructor calls it first. Qt deletes a model before the view that shows it when
// the model was made first, and the view then sets itself up anew (a timer started) and
// posts the deletion of its selection, which takes memory inside a destructor, where a
// shortage ends the program.
void silenceItemModels(QObject *window) noexcept;

// The room the teardown of a closed window takes inside Qt, with a wide margin: the platform's
// backing store of a window once shown and the gestures its scroll areas noted ask for a few
// hundred bytes.
inline constexpr std::size_t ClosingRoomBytes = std::size_t(16) << 10;

// Gives back what Qt's destructor of a closed window would give back with memory of its own,
// where a failure ends the program: after making sure of its room, hides the window if shown,
// lets go of the gestures its widgets took and of its place among the platform's windows (its
// backing store). Deleting it afterwards asks for no memory. Throws std::bad_alloc when memory
// is short, the window then given back in part; it is deleted as any other. Not for a window
// inside the handling of its own events.
void releaseWindowParts(QWidget *window);
// Deletes a closed window (may be null) after releaseWindowParts; when that fails, the window
// is dropped (dropFailedWindow) and the failure goes on to the caller.
void deleteClosedWindow(QWidget *window);

// What a window's destructor calls first, for a window deleted without releaseWindowParts
// (still shown, never shown, or deleted by Qt after it closed): hides it, silences its item
// models (silenceItemModels) and lets go of the gestures its widgets took, each step's failure
// caught here, where Qt's destructor would end the program with it. A released window needs
// none of it, and nothing here then asks for memory.
void readyForDeletion(QWidget *window) noexcept;
