// The progress window moves by whole steps and stays hidden for short work.
#include <QProgressDialog>
#include <gtest/gtest.h>

#include "lomprogress.h"

TEST(LomProgress, RangeAndStepsAndShortWorkShowsNothing)
{
    LomProgress progress(QStringLiteral("Doppel heraussuchen ..."), 2500, 10);
    QProgressDialog *window = progress.progressWindow();
    EXPECT_EQ(window->minimum(), 0);
    EXPECT_EQ(window->maximum(), 250);
    EXPECT_EQ(window->labelText(), QStringLiteral("Doppel heraussuchen ..."));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    for (int i = 0; i <= 25; ++i)
        progress.setProgress(i);
    EXPECT_EQ(window->value(), 2);    // 25 is no multiple of 10: still at 20 / 10
    EXPECT_FALSE(window->isVisible());  // a loop shorter than a second shows no window
    progress.closeProgress();
    EXPECT_FALSE(window->isVisible());
}

TEST(LomProgress, LargeStepGivesABusyBarAndZeroStepIsSafe)
{
    LomProgress busy(QStringLiteral("Verknüpfen ..."), 999, 1000);
    EXPECT_EQ(busy.progressWindow()->maximum(), 0);
    LomProgress zero(QStringLiteral("x"), 10, 0);
    zero.setProgress(3);
    EXPECT_EQ(zero.progressWindow()->maximum(), 10);
    EXPECT_EQ(zero.progressWindow()->value(), 3);
}

TEST(LomProgress, CancelHidesTheWindowButTheWorkGoesOn)
{
    LomProgress progress(QStringLiteral("Verschmelzen ..."), 5, 1);
    progress.progressWindow()->cancel();
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        progress.setProgress(i);
        ++done;
    }
    EXPECT_EQ(done, 5);
    EXPECT_FALSE(progress.progressWindow()->isVisible());
}

TEST(LomProgress, CancelIsReportedToWorkThatCanStop)
{
    LomProgress progress(QStringLiteral("Bestimmen ..."), 500, 100);
    EXPECT_FALSE(progress.wasCancelled());
    progress.setProgress(100);
    progress.progressWindow()->cancel();
    EXPECT_TRUE(progress.wasCancelled());
    progress.setProgress(200);   // further steps do not undo it
    EXPECT_TRUE(progress.wasCancelled());
}
