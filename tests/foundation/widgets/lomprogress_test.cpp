// The real progress window moves by whole steps and stays hidden for short work.
#include <QProgressDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <new>

#include "lomprogress.h"
#include "realinteraction.h"

namespace {

// The window the real side shows for the loop.
QProgressDialog *windowOf(const LomProgress &progress)
{
    auto *shown = dynamic_cast<QtProgressWindow *>(progress.window());
    return shown ? shown->dialog() : nullptr;
}

}   // namespace

TEST(LomProgress, RangeAndStepsAndShortWorkShowsNothing)
{
    RealInteraction real;
    LomProgress progress(QStringLiteral("Doppel heraussuchen ..."), 2500, 10);
    QProgressDialog *window = windowOf(progress);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimum(), 0);
    EXPECT_EQ(window->maximum(), 250);
    EXPECT_EQ(window->labelText(), QStringLiteral("Doppel heraussuchen ..."));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Titled as every other window of the program, not by the executable's name.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("LOMARIX"));
    for (int i = 0; i <= 25; ++i)
        progress.setProgress(i);
    EXPECT_EQ(window->value(), 2);       // 25 is no multiple of 10: still at 20 / 10
    EXPECT_FALSE(window->isVisible());   // a loop shorter than a second shows no window
    progress.closeProgress();
    EXPECT_FALSE(window->isVisible());
}

TEST(LomProgress, LargeStepGivesABusyBarAndZeroStepIsSafe)
{
    RealInteraction real;
    LomProgress busy(QStringLiteral("Verknüpfen ..."), 999, 1000);
    EXPECT_EQ(windowOf(busy)->maximum(), 0);
    LomProgress zero(QStringLiteral("x"), 10, 0);
    zero.setProgress(3);
    EXPECT_EQ(windowOf(zero)->maximum(), 10);
    EXPECT_EQ(windowOf(zero)->value(), 3);
}

TEST(LomProgress, CancelHidesTheWindowButTheWorkGoesOn)
{
    RealInteraction real;
    LomProgress progress(QStringLiteral("Verschmelzen ..."), 5, 1);
    EXPECT_FALSE(progress.wasCancelled());
    windowOf(progress)->cancel();
    EXPECT_TRUE(progress.wasCancelled());
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        progress.setProgress(i);
        ++done;
    }
    EXPECT_EQ(done, 5);
    EXPECT_FALSE(windowOf(progress)->isVisible());
}

// A click on Cancel that waits among the window's events is seen by the loop that asks
// checkCancelled, which lets the window take it; wasCancelled alone sees it only afterwards.
TEST(LomProgress, CheckCancelledTakesTheClickWaitingForTheWindow)
{
    RealInteraction real;
    LomProgress progress(QStringLiteral("Bestimmen ..."), 100, 1);
    QProgressDialog *dialog = windowOf(progress);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QPushButton *cancel = dialog->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
    EXPECT_FALSE(progress.wasCancelled());
    EXPECT_TRUE(progress.checkCancelled());
    EXPECT_TRUE(progress.wasCancelled());
}

// A window that fails to paint while the loop hands out the events (memory that ran out, an
// event whose handler throws) stops the loop there, with that failure, instead of at the end
// of the work.
TEST(LomProgress, AnEventThatFailsWhileTheLoopAsksStopsTheLoop)
{
    RealInteraction real;
    LomProgress progress(QStringLiteral("Bestimmen ..."), 100, 1);
    QProgressDialog *dialog = windowOf(progress);
    ASSERT_NE(dialog, nullptr);
    QObject target;
    QMetaObject::invokeMethod(
        &target, [] { throw std::bad_alloc(); }, Qt::QueuedConnection);
    EXPECT_THROW(progress.checkCancelled(), std::bad_alloc);
    // The next ask finds nothing new.
    EXPECT_FALSE(progress.checkCancelled());
}
