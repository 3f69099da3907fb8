// The application object: Qt's, with the one place where a failure out of an event handler stops.
#pragma once

#include <QApplication>

// Qt's own code cannot pass an exception on: one that leaves an event handler (memory that ran
// out while Qt laid out or painted a window, in a modal dialog's loop as in the program's) would
// end the process inside Qt. Here every event is handed out inside a catch: the failure is
// noted (noteEventFailure) and the event counts as not handled. A command's boundary that sees
// a failure noted while its command ran stops the command with it, as if the command had met it
// itself; outside a command the event is lost and the window is painted again at its next
// update.
class LomApplication : public QApplication {
public:
    LomApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
