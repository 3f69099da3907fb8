// The application object: Qt's, with the one place where a failure out of an event handler stops.
#pragma once

#include <QApplication>
#include <QTimer>

#include <climits>

// Qt's own code cannot pass an exception on: one that leaves an event handler (memory that ran
// out while Qt laid out or painted a window, in a modal dialog's loop as in the program's) would
// end the process inside Qt. Here every event is handed out inside a catch: the failure is
// noted (noteEventFailure) and the event counts as not handled. A command's boundary that sees
// a failure noted while its command ran stops the command with it, as if the command had met it
// itself; outside a command the event is lost and the window is painted again at its next
// update.
//
// Some of Qt's work cannot fail that way either: its painting (the glyph cache, the regions
// it repaints), its layouts (texts measured), a view taking the focus and the making of a
// window active again once another one was shown or hidden go on with a block refused and end
// the process. So the room for them is made sure of first: a paint, a layout or a focus for
// which there is none is put off (the windows are laid out and painted again a moment later)
// and noted as a failed event; after a window was shown or hidden without room for what Qt
// does next, the reserve's first part is given back to make it.
class LomApplication : public QApplication {
public:
    LomApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool roomFor(QObject *receiver, QEvent::Type type) noexcept;
    void makeRoomAfterWindowChange() noexcept;
    void paintAgainLater() noexcept;
    void paintAgain() noexcept;

    QTimer paintRetry;
    int depth = 0;                   // the events being handed out, one inside another
    int windowChangedAt = INT_MAX;   // the depth of the first window shown or hidden since the last look
    bool painting = false;           // inside a paint whose room was made sure of
    bool layoutsOwed = false;        // a layout was put off: each is asked for again
};
