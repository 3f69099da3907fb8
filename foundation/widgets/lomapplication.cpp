// The application object: Qt's, with the one place where a failure out of an event handler stops.
#include "lomapplication.h"

#include <exception>

#include <QDialog>

#include "memoryrefusal.h"

LomApplication::LomApplication(int &argc, char **argv) : QApplication(argc, argv) {}

namespace {

// The modal dialog whose loop handed out the failed event ends as Cancel ends it, so that the
// command that opened it learns of the failure where it waits for the answer (execOrDrop).
// Its own reject() is passed by: a dialog may ask the user before it closes.
void endModalDialog() noexcept
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    try {
        dialog->QDialog::done(QDialog::Rejected);
    } catch (...) {
        // Its loop ends at the next failure, or with the user's answer.
    }
}

}   // namespace

bool LomApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        noteEventFailure(std::current_exception());
        endModalDialog();
        return false;
    }
}
