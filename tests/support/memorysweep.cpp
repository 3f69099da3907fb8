// The sweep of a window command with memory short, and the check for a window it left on screen.
#include "memorysweep.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "failingallocation.h"
#include "scriptedseam.h"

bool strayWindowShown(const QList<QWidget *> &before)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !before.contains(widget))
            return true;
    return false;
}

SweepOutcome sweepCommand(QAction &action, const QString &command, ScriptedSeam &seam, Shortage shortage,
                          std::size_t firstBudget, const std::function<void()> &beforeRun)
{
    SweepOutcome outcome;
    // Held, so that the trigger's own guard of the action takes no memory.
    const QPointer<QAction> held(&action);
    const bool nth = shortage == Shortage::NthAllocation;
    for (std::size_t n = nth ? 1 : 0; n < (std::size_t(1) << 30) && !outcome.through;
         n = n == 0 ? firstBudget : n * 2) {
        if (beforeRun)
            beforeRun();
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        const qsizetype shown = seam.shown.size();
        if (nth)
            failAllocation(long(n));
        else
            limitAllocations(n);
        bool leaked = false;
        try {
            action.trigger();
        } catch (...) {
            leaked = true;
        }
        outcome.through = !allocationFailed();
        EXPECT_FALSE(leaked) << n;
        EXPECT_EQ(seam.busyDepth, 0) << n;
        if (outcome.through)
            break;
        ++outcome.stopped;
        EXPECT_FALSE(strayWindowShown(before)) << n;
        seam.dropAnswers();
        const QStringList texts = seam.shownTexts().mid(shown);
        const QStringList messages = texts.filter(QStringLiteral("Arbeitsspeicher reichte nicht aus"));
        // A fatal failure: the caller's ASSERT_NO_FATAL_FAILURE ends the test with the sweep.
        [&] { ASSERT_EQ(messages.size(), 1) << n << " " << texts.join(QLatin1Char('|')).toStdString(); }();
        if (messages.size() != 1)
            return outcome;
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("„") + command + QStringLiteral("“")))
            << messages.first().toStdString();
    }
    return outcome;
}
