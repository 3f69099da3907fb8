// The application's look for room before the work of Qt that cannot stop halfway: a paint, a view taking the focus, a window made active again.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "failingallocation.h"
#include "memoryrefusal.h"
#include "memoryreserve.h"

namespace {

class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).drawText(rect(), QStringLiteral("Deckung"));
    }
};

// Hands out events until `done` holds or two seconds passed.
template <typename Done>
bool waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// An event whose handler runs `work`, as a click's handler runs a dialog's OK.
class WorkEvent : public QEvent {
public:
    explicit WorkEvent(std::function<void()> run) : QEvent(QEvent::User), work(std::move(run)) {}
    std::function<void()> work;
};

class WorkReceiver : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        static_cast<WorkEvent *>(e)->work();
        return true;
    }
};

// Notes the timers of the application's own (no parent) that fire, as the event filter of the
// whole application sees their timer events.
class FiredTimers : public QObject {
public:
    FiredTimers() { QCoreApplication::instance()->installEventFilter(this); }
    ~FiredTimers() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *timer = qobject_cast<QTimer *>(watched);
        if (event->type() == QEvent::Timer && timer && !timer->parent() && !fired.contains(timer))
            fired.append(timer);
        return false;
    }
    QList<QTimer *> fired;
};

}   // namespace

// A window whose paint finds no room is not painted then (Qt would go on with a refused block
// and end the process), the shortage is noted for the command that runs, and the window is
// painted once memory is back, without anyone asking again. The try again is one: its timer
// does not go on repainting every window.
TEST(ApplicationRoom, APaintWithoutRoomIsPutOffAndDoneOnceMemoryIsBack)
{
    FiredTimers timers;
    CountingWidget widget;
    widget.resize(200, 80);
    widget.show();
    ASSERT_TRUE(waitFor([&] { return widget.paints > 0; }));
    const int paints = widget.paints;
    const long failures = eventFailures();
    refuseRoomChecks(1, CountedAllocations::Objects, 1);
    widget.update();
    QCoreApplication::sendPostedEvents(&widget, QEvent::UpdateRequest);
    EXPECT_TRUE(allocationFailed());
    EXPECT_EQ(widget.paints, paints);
    EXPECT_GT(eventFailures(), failures);
    EXPECT_TRUE(waitFor([&] { return widget.paints > paints; })) << "the window was not painted again";
    ASSERT_FALSE(timers.fired.isEmpty());
    for (const QTimer *timer : std::as_const(timers.fired))
        EXPECT_FALSE(timer->isActive()) << "a timer of " << timer->interval() << " ms goes on";
}

// A view taking the focus moves its current index, which Qt cannot take back halfway: without
// room the focus is not taken, and nothing ends.
TEST(ApplicationRoom, AViewTakesTheFocusOnlyWithRoom)
{
    QStandardItemModel model(3, 3);
    QTableView view;
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.isVisible(); }));
    const long failures = eventFailures();
    refuseRoomChecks(1, CountedAllocations::Objects, 1);
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    EXPECT_TRUE(QApplication::sendEvent(&view, &focus));
    EXPECT_TRUE(allocationFailed());
    EXPECT_GT(eventFailures(), failures);
    EXPECT_FALSE(view.currentIndex().isValid());
    QApplication::sendEvent(&view, &focus);
    EXPECT_TRUE(view.currentIndex().isValid());
}

// A layout measures texts, which Qt does not take back halfway either: without room it is put
// off, and done a moment later.
TEST(ApplicationRoom, ALayoutWithoutRoomIsPutOffAndDoneLater)
{
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Aufnahme"));
    (new QVBoxLayout(&window))->addWidget(label);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.isVisible(); }));
    QApplication::processEvents();
    label->setMinimumHeight(300);
    refuseRoomChecks(1, CountedAllocations::Objects);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_LT(window.height(), 300);
    EXPECT_TRUE(allocationFailed());
    EXPECT_TRUE(waitFor([&] { return window.height() >= 300; })) << "the layout was not done again";
}

// Once an event showed or hid a window, Qt makes another one active and paints it from the
// event loop, with no code of the program before: where there is no room for that at the end of
// the event, the reserve's first part is given back for it, and the shortage noted; with room,
// the reserve stays.
TEST(ApplicationRoom, AWindowHiddenWithoutRoomGivesTheReserveBack)
{
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "with room" : "without room");
        ASSERT_TRUE(keepReserve());
        QDialog dialog;
        dialog.show();
        ASSERT_TRUE(waitFor([&] { return dialog.isVisible(); }));
        WorkReceiver receiver;
        const long failures = eventFailures();
        QCoreApplication::postEvent(&receiver, new WorkEvent([&] {
            dialog.hide();
            if (!room)
                refuseRoomChecks(1, CountedAllocations::Objects, 1);
        }));
        QCoreApplication::sendPostedEvents(&receiver);
        EXPECT_EQ(allocationFailed(), !room);
        EXPECT_EQ(reserveHeld(ReservePart::Recovery), room);
        EXPECT_EQ(eventFailures() > failures, !room);
    }
    keepReserve();
}

// A dialog whose first layout or paint finds no room as it is shown ends as Cancel, also where
// that happens before its loop began: ended there, its loop would run on for a dialog no longer
// shown, and the program would wait for an answer that cannot come.
TEST(ApplicationRoom, ADialogShownWithoutRoomEndsAsCancel)
{
    QDialog dialog;
    (new QVBoxLayout(&dialog))->addWidget(new QLabel(QStringLiteral("Kopfdaten aufteilen")));
    QTableView view(&dialog);
    dialog.layout()->addWidget(&view);
    // Without the end the loop would run on: a second's wait ends it with another answer (a
    // dialog ended before its loop began is hidden, and Qt ends its loop only as it hides it).
    QTimer::singleShot(1000, &dialog, [&] {
        dialog.show();
        dialog.done(42);
    });
    refuseRoomChecks(1, CountedAllocations::Objects);
    const int result = dialog.exec();
    EXPECT_TRUE(allocationFailed());
    EXPECT_EQ(result, QDialog::Rejected);
    QApplication::processEvents();
}
