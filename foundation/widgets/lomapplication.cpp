// The application object: Qt's, with the one place where a failure out of an event handler stops.
#include "lomapplication.h"

#include <algorithm>
#include <exception>
#include <new>

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "memoryrefusal.h"
#include "memoryreserve.h"
#include "roomchecks.h"

namespace {

// A moment for memory to come back before the windows are painted again.
constexpr int PaintRetryMs = 100;

// The modal dialog whose loop handed out the failed event ends as Cancel ends it, so that the
// command that opened it learns of the failure where it waits for the answer (execOrDrop).
// Its own reject() is passed by: a dialog may ask the user before it closes. The end is asked
// for from the event loop: the event may have failed as the dialog was first shown, before its
// loop began, where an end would leave the loop to run on for a dialog no longer shown.
void endModalDialog() noexcept
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    try {
        const QPointer<QDialog> held(dialog);
        QMetaObject::invokeMethod(
            dialog,
            [held] {
                if (held && held->isVisible())
                    held->QDialog::done(QDialog::Rejected);
            },
            Qt::QueuedConnection);
        return;
    } catch (...) {
        // No room to ask for it later: ended now.
    }
    try {
        dialog->QDialog::done(QDialog::Rejected);
    } catch (...) {
        // Its loop ends at the next failure, or with the user's answer.
    }
}

// An event failed: the failure is noted for the command it came in, and a modal dialog that
// waits for an answer ends.
void failEvent(const std::exception_ptr &failure) noexcept
{
    noteEventFailure(failure);
    endModalDialog();
}

void failEventForShortage() noexcept
{
    failEvent(std::make_exception_ptr(std::bad_alloc()));
}

bool paints(QEvent::Type type)
{
    return type == QEvent::UpdateRequest || type == QEvent::Paint || type == QEvent::Expose;
}

// What painting a window can take at most: its backing store made anew, and the glyphs, regions
// and layouts of one paint.
std::size_t paintRoom(QObject *receiver)
{
    QSize size;
    qreal ratio = 1;
    if (receiver->isWidgetType()) {
        const QWidget *window = static_cast<QWidget *>(receiver)->window();
        size = window->size();
        ratio = window->devicePixelRatioF();
    } else if (receiver->isWindowType()) {
        const auto *window = static_cast<QWindow *>(receiver);
        size = window->size();
        ratio = window->devicePixelRatio();
    }
    const double pixels = double(std::max(size.width(), 0)) * std::max(size.height(), 0) * ratio * ratio;
    return PaneRoomBytes + std::size_t(std::min(pixels * 4, 1e9));
}

bool isWindowWidget(QObject *receiver)
{
    return receiver->isWidgetType() && static_cast<QWidget *>(receiver)->isWindow();
}

}   // namespace

LomApplication::LomApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    paintRetry.setSingleShot(true);
    paintRetry.setInterval(PaintRetryMs);
    connect(&paintRetry, &QTimer::timeout, this, [this] { paintAgain(); });
}

bool LomApplication::roomFor(QObject *receiver, QEvent::Type type) noexcept
{
    const bool room = paints(type) ? haveRoom(paintRoom(receiver))
                                   : !receiver->isWidgetType() || haveRoom(PaneRoomBytes);
    if (room)
        return true;
    failEventForShortage();
    layoutsOwed = layoutsOwed || type == QEvent::LayoutRequest;
    if (type != QEvent::FocusIn)
        paintAgainLater();
    return false;
}

void LomApplication::makeRoomAfterWindowChange() noexcept
{
    if (haveRoom(PaneRoomBytes))
        return;
    // Qt makes the window under it active and paints it next, and cannot take a step back
    // there: the reserve's first part gives it room. The command that ran stops with the
    // shortage, and the next one makes the reserve again.
    releaseReserve(ReservePart::Recovery);
    failEventForShortage();
}

void LomApplication::paintAgainLater() noexcept
{
    try {
        if (!paintRetry.isActive())
            paintRetry.start();
    } catch (...) {
        // Without a timer the windows are painted when the next command asks for it.
    }
}

void LomApplication::paintAgain() noexcept
{
    try {
        // A layout put off is asked for again by each layout: Qt asks once until it is done.
        if (layoutsOwed) {
            const QWidgetList widgets = QApplication::allWidgets();
            for (QWidget *widget : widgets)
                if (widget->layout())
                    QCoreApplication::postEvent(widget, new QEvent(QEvent::LayoutRequest));
            layoutsOwed = false;
        }
        // A paint put off leaves Qt waiting for its request: each window gets a new one, with
        // the whole window to paint.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            if (window->isVisible()) {
                window->update();
                QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            }
    } catch (...) {
        paintAgainLater();
    }
}

bool LomApplication::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool paintHere = paints(type) && !painting;
    if ((paintHere || type == QEvent::FocusIn || type == QEvent::LayoutRequest) && !roomFor(receiver, type))
        return true;
    const int level = ++depth;
    if ((type == QEvent::Show || type == QEvent::Hide) && level > 1 && isWindowWidget(receiver))
        windowChangedAt = std::min(windowChangedAt, level);
    painting = painting || paintHere;
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        failEvent(std::current_exception());
    }
    if (paintHere)
        painting = false;
    --depth;
    // The event in which a window was shown or hidden is over: what Qt does next for it comes
    // from the event loop, with no code of the program before it.
    if (level < windowChangedAt && windowChangedAt != INT_MAX) {
        windowChangedAt = INT_MAX;
        makeRoomAfterWindowChange();
    }
    return handled;
}
