// The boundary of the commands of the result-table and graph windows, and the text of a failed command.
#include "windowcommand.h"

#include <new>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "interaction.h"
#include "memoryshortage.h"
#include "messages.h"
#include "textbytes.h"

QString commandOutcomeText(const QString &command, const std::exception_ptr &failure)
{
    const QString head = QStringLiteral("„") + command + QStringLiteral("“ ");
    try {
        std::rethrow_exception(failure);
    } catch (const MemoryShortage &shortage) {
        return head + QStringLiteral("wurde nicht ausgeführt: Der Arbeitsspeicher reicht nicht aus. Das Ergebnis "
                                     "bräuchte etwa ")
               + fileSizeText(shortage.needed) + QStringLiteral(", LOMARIX kann nur noch ")
               + fileSizeText(shortage.left) + QStringLiteral(" belegen.");
    } catch (const std::bad_alloc &) {
        return head + QStringLiteral("wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus.");
    } catch (const std::exception &other) {
        // The library's own words are for a report of the fault, not the sentence the user reads.
        return head + QStringLiteral("wurde wegen eines Fehlers im Programm abgebrochen.\nTechnische Angabe: ")
               + QString::fromLocal8Bit(other.what());
    } catch (...) {
        return head + QStringLiteral("wurde wegen eines Fehlers im Programm abgebrochen.");
    }
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    return shown;
}

void hideWindowsShownSince(const QList<QWidget *> &shownBefore) noexcept
{
    try {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && !shownBefore.contains(widget))
                widget->hide();
    } catch (...) {
        // The windows are left as they are; the message still tells what happened.
    }
}

void runWindowCommandThrough(QWidget *window, const QString &name, void (*call)(void *), void *context) noexcept
{
    QWidgetList shownBefore;
    bool noted = false;
    std::exception_ptr failure;
    try {
        shownBefore = shownWindows();
        noted = true;
    } catch (...) {
        // Without the list the command still runs: one that needs no memory still gets through.
    }
    try {
        call(context);
    } catch (...) {
        // Whatever the command held (the wait cursor, its dialogs, its results) went with the stack.
        failure = std::current_exception();
    }
    if (!failure)
        return;
    // The memory kept aside for this moment: hiding the windows, then the message.
    releaseReserve(ReservePart::Recovery);
    // While memory is still short, each step below may fail in turn; the next one is still tried.
    if (noted)
        hideWindowsShownSince(shownBefore);
    releaseReserve(ReservePart::Message);
    try {
        showMessage(commandOutcomeText(name, failure) + QStringLiteral("\nDie Tabelle ist unverändert."),
                    ProgramTitle, window);
    } catch (...) {
        // Not even the room for the message is left; the command did nothing more.
    }
    keepReserve();
}

void dropFailedWindow(QWidget *window) noexcept
{
    if (!window)
        return;
    try {
        window->hide();
    } catch (...) {
        return;
    }
    delete window;
}

void showOrDrop(QWidget *window)
{
    try {
        window->show();
    } catch (...) {
        dropFailedWindow(window);
        throw;
    }
}

int execOrDrop(QDialog *dialog, const QString &name)
{
    try {
        return interaction().execDialog(*dialog, name);
    } catch (...) {
        dropFailedWindow(dialog);
        throw;
    }
}

void silenceItemModels(QObject *window) noexcept
{
    // children() hands over the list the object keeps: nothing here takes memory, nor does
    // a disconnection that names no signal. What listens to a model goes with the window too.
    for (QObject *child : window->children()) {
        if (qobject_cast<QAbstractItemModel *>(child))
            child->disconnect();
        silenceItemModels(child);
    }
}
