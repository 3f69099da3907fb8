// The panes' event filter passes navigation keys on and leaves every other key to the pane.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "lomfilter.h"
#include "startupobjects.h"

// Sends synthetic events straight to a pane that has the shared filter installed and collects what
// the filter's signal reports.
TEST(LomFilter, PassesOnNavigationKeysOnly)
{
    const QList<int> &keys = StartupConstants::NavigationKeys;
    EXPECT_EQ(keys.size(), 15);
    // A set drops duplicates, so equal sizes prove the fifteen keys distinct.
    EXPECT_EQ(QSet<int>(keys.begin(), keys.end()).size(), 15);

    QWidget pane;
    pane.installEventFilter(&keyFilter);
    QList<int> reported;
    const auto connection = QObject::connect(&keyFilter, &LomFilter::sigHandleKey,
                                             [&reported](int key) { reported.append(key); });
    // A, 5 and Insert must leave no entry; the other four are reported in the order sent.
    const int pressed[] = {Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_A,
                           Qt::Key_5, Qt::Key_Insert, Qt::Key_Backtab};
    for (int key : pressed) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&pane, &event);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &release);
    EXPECT_EQ(reported, (QList<int>{Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_Backtab}));
    // The lambda writes to the local list, which the shared filter outlives, so the connection
    // must end here.
    QObject::disconnect(connection);
    pane.removeEventFilter(&keyFilter);
}
