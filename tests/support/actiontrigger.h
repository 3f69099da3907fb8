// Runs a window command the way a menu click does: through its action, found by object name.
#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// Triggers the action of that object name among the window's children; a missing action
// fails the test with its name.
inline void triggerAction(const QObject &window, const char *name)
{
    QAction *action = window.findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}
