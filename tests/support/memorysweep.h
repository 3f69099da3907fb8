// A window command swept with memory short: its action triggered again and again, the n-th allocation failing or under a budget of bytes, until it gets through.
#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>

class QAction;
class QWidget;
class ScriptedSeam;

// The test programs that use the sweep link failingallocation.cpp, whose failing allocations
// it arms.

// Whether a top-level widget other than those `before` is shown.
bool strayWindowShown(const QList<QWidget *> &before);

// How a sweep makes memory short: the n-th allocation failing (n = 1, 2, 4 …), or a budget
// of bytes (nothing, then a first budget doubling).
enum class Shortage {
    NthAllocation,
    Budget
};

// What a sweep saw: the runs that memory stopped, and whether the last run got through.
struct SweepOutcome {
    int stopped = 0;
    bool through = false;
};

// Triggers `action` with memory short as `shortage` says, the shortage growing run by run
// until a run gets through (or the budget reaches 1 GB). `beforeRun` (may be empty) resets
// what a run leaves and queues the answers of its dialogs. No run lets an exception out of the
// trigger or leaves the wait cursor on; a stopped run leaves no window shown that was not
// shown before it, and shows exactly one message that memory ran out, which names `command`:
// a run without that one message is a fatal failure and ends the sweep (call it inside
// ASSERT_NO_FATAL_FAILURE).
SweepOutcome sweepCommand(QAction &action, const QString &command, ScriptedSeam &seam, Shortage shortage,
                          std::size_t firstBudget, const std::function<void()> &beforeRun);
