// The boundary of the commands of the result-table and graph windows, and the text of a failed command.
#include "windowcommand.h"

#include <new>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "interaction.h"
#include "memoryrefusal.h"
#include "memoryreserve.h"
#include "messages.h"
#include "roomchecks.h"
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

namespace {

// Notes each window shown while a command runs, in a fixed row of guarded pointers: a window
// deleted since is no longer there to hide.
class ShowWatch : public QObject {
public:
    static constexpr int Most = 32;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (depth > 0 && event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            note(static_cast<QWidget *>(watched));
        return false;
    }

    void note(QWidget *window) noexcept
    {
        for (int i = 0; i < count; ++i)
            if (noted[i] == window)
                return;
        if (count == Most)
            return;
        try {
            noted[count] = window;   // a window's first guard takes a few bytes
            ++count;
        } catch (...) {
        }
    }

    QPointer<QWidget> noted[Most];
    int count = 0;
    int depth = 0;
};

// The watch of the running application, installed at its first command; it goes with the
// application.
QPointer<ShowWatch> showWatch;

ShowWatch *watch() noexcept
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (showWatch)
        return showWatch;
    ShowWatch *made = nullptr;
    try {
        made = new ShowWatch;
        made->setParent(application);
        application->installEventFilter(made);
        showWatch = made;
        return made;
    } catch (...) {
        delete made;
        return nullptr;
    }
}

}   // namespace

void watchShownWindows()
{
    if (QCoreApplication::instance() && !watch())
        throw std::bad_alloc();
}

WindowsShownDuring::WindowsShownDuring() noexcept : first(0), watching(false)
{
    if (ShowWatch *shows = watch()) {
        first = shows->count;
        ++shows->depth;
        watching = true;
    }
}

WindowsShownDuring::~WindowsShownDuring()
{
    // The notes stay while an outer command runs: a failure of that one hides these too.
    if (!watching || !showWatch || --showWatch->depth > 0)
        return;
    for (int i = 0; i < showWatch->count; ++i)
        showWatch->noted[i].clear();
    showWatch->count = 0;
}

void WindowsShownDuring::hideThem() noexcept
{
    if (!watching || !showWatch)
        return;
    for (int i = first; i < showWatch->count; ++i) {
        QWidget *window = showWatch->noted[i];
        try {
            if (window && window->isVisible())
                window->hide();
            // A window that goes when it is closed goes when a failure takes it away too, once
            // the command has returned: hidden, it would keep its memory to the end.
            if (window && window->testAttribute(Qt::WA_DeleteOnClose))
                window->deleteLater();
        } catch (...) {
            // Left as it is; the message still tells what happened.
        }
    }
}

void recoverFromFailure(QWidget *window, FailureTakeBack &hook, WindowsShownDuring &shown) noexcept
{
    // The memory kept aside for this moment: taking the command back, then the message.
    releaseReserve(ReservePart::Recovery);
    hook.takeBack(shown);
    releaseReserve(ReservePart::Message);
    try {
        showMessage(hook.message(), ProgramTitle, window);
    } catch (...) {
        // Not even the room for the message is left; the command did nothing more.
    }
    hook.told();
    // The windows are painted from the event loop after this: the reserve waits for the main
    // window's next command, whose start makes it, where it would leave them no room.
    keepReserveBeside(PaneRoomBytes);
}

namespace {

// The way back of a command of the result-table and graph windows: they do not write the
// table, so only the windows the command opened are taken away.
class WindowTakeBack final : public FailureTakeBack {
public:
    WindowTakeBack(const QString &command, const std::exception_ptr &failed) : name(command), failure(failed) {}

    void takeBack(WindowsShownDuring &shown) noexcept override
    {
        // While memory is still short, hiding a window may fail in turn; the next one is still tried.
        shown.hideThem();
    }

    QString message() const override
    {
        return commandOutcomeText(name, failure) + QStringLiteral("\nDie Tabelle ist unverändert.");
    }

    void told() noexcept override
    {
        // An outer command that goes on after this one stopped (a graph drawn as its window
        // opens) went on short of memory.
        noteShortageTold();
    }

private:
    const QString &name;
    const std::exception_ptr &failure;
};

}   // namespace

void runWindowCommandThrough(QWidget *window, const QString &name, void (*call)(void *), void *context) noexcept
{
    WindowsShownDuring shown;
    const long toldBefore = shortagesTold();
    const EventFailuresSince failedEvents;
    std::exception_ptr failure;
    try {
        call(context);
        // A window laid out or painted while it ran (its dialogs' loops) failed.
        failedEvents.rethrowIfAny();
    } catch (...) {
        // Whatever the command held (the wait cursor, its dialogs, its results) went with the stack.
        failure = std::current_exception();
    }
    if (!failure) {
        // A command that told of a shortage itself and went on shows no window of what it
        // could not finish.
        if (shortagesTold() != toldBefore)
            shown.hideThem();
        return;
    }
    WindowTakeBack hook(name, failure);
    recoverFromFailure(window, hook, shown);
}

void dropFailedWindow(QWidget *window) noexcept
{
    if (!window)
        return;
    try {
        // Hidden as a plain widget: a dialog whose modal run an exception ended still points
        // at that run's event loop, gone with the stack, and a dialog's own hiding would stop
        // that loop. Hidden so, the dialog's destructor finds it hidden and leaves it.
        window->QWidget::setVisible(false);
    } catch (...) {
        return;
    }
    // A failure brought it here, most likely a shortage: its deletion takes its room from the
    // reserve, which the boundary gives back for its way back anyway.
    releaseReserve(ReservePart::Recovery);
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
    const EventFailuresSince failedEvents;
    try {
        const int result = interaction().execDialog(*dialog, name);
        // An event of its loop failed (LomApplication ended the loop then): the command stops.
        failedEvents.rethrowIfAny();
        // Closed: what its deletion would ask of the toolkit is given back now, where a
        // shortage stops the command.
        releaseWindowParts(dialog);
        return result;
    } catch (...) {
        dropFailedWindow(dialog);
        throw;
    }
}

void runWindow(QDialog *window, WindowRun run, const QString &name)
{
    if (run == WindowRun::Modal)
        execOrDrop(window, name);
    else if (run == WindowRun::Shown)
        showOrDrop(window);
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

namespace {

// The gestures of Qt's own recognisers, which its scroll areas take for their viewports.
constexpr Qt::GestureType QtGestures[] = {Qt::TapGesture, Qt::TapAndHoldGesture, Qt::PanGesture, Qt::PinchGesture,
                                          Qt::SwipeGesture};

// Calls `visit` for `object` and every widget inside it, walking the children as the objects
// keep them: the walk itself takes no memory.
template <typename Visit>
void forEachWidget(QObject *object, const Visit &visit)
{
    if (object->isWidgetType())
        visit(static_cast<QWidget *>(object));
    for (QObject *child : object->children())
        forEachWidget(child, visit);
}

// Lets go of the gestures the widgets of `window` took. Qt gives a gesture back through the
// application's record of gestures, which takes memory; a widget forgets its gesture first,
// so that a failure leaves its destructor nothing of it to give back. `catching`: a failure
// is caught and the next gesture let go of; otherwise it goes on to the caller.
void letGoOfGestures(QWidget *window, bool catching)
{
    forEachWidget(window, [catching](QWidget *widget) {
        for (Qt::GestureType type : QtGestures) {
            try {
                widget->ungrabGesture(type);
            } catch (...) {
                // What Qt's record of gestures kept of it stays there, under a widget that goes.
                if (!catching)
                    throw;
            }
        }
    });
}

// QWidget::destroy is protected; a class derived from QWidget may name it for any widget.
struct NativeParts : QWidget {
    static void destroyOf(QWidget *window) { (window->*&NativeParts::destroy)(true, true); }
};

}   // namespace

void releaseWindowParts(QWidget *window)
{
    requireRoom(ClosingRoomBytes);
    if (window->isVisible())
        window->hide();
    letGoOfGestures(window, false);
    // The platform's window and its backing store, whose teardown asks for a few bytes it
    // cannot do without: covered by the room made above.
    if (window->isWindow() && window->testAttribute(Qt::WA_WState_Created))
        NativeParts::destroyOf(window);
}

void deleteClosedWindow(QWidget *window)
{
    if (!window)
        return;
    try {
        releaseWindowParts(window);
    } catch (...) {
        dropFailedWindow(window);
        throw;
    }
    delete window;
}

void readyForDeletion(QWidget *window) noexcept
{
    try {
        // Qt's destructor would hide a window still shown, and hiding takes memory.
        if (window->isVisible())
            window->hide();
    } catch (...) {
    }
    silenceItemModels(window);
    letGoOfGestures(window, true);
}
