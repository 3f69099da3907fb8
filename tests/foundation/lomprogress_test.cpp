// A long loop reports whole steps to the progress window of the seam.
#include <gtest/gtest.h>

#include "lomprogress.h"
#include "scriptedseam.h"

TEST(LomProgress, StepsReachTheWindowAndCloseEndsIt)
{
    ScriptedSeam seam;
    {
        LomProgress progress(QStringLiteral("Doppel heraussuchen ..."), 2500, 10);
        for (int i = 0; i <= 25; ++i)
            progress.setProgress(i);
        progress.closeProgress();
        LomProgress zero(QStringLiteral("x"), 10, 0);   // a step of 0 counts as 1
        zero.setProgress(3);
    }
    ASSERT_EQ(seam.progress.size(), 2);
    EXPECT_EQ(seam.progress[0].label, QStringLiteral("Doppel heraussuchen ..."));
    EXPECT_EQ(seam.progress[0].maximum, 250);
    EXPECT_EQ(seam.progress[0].values, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(seam.progress[0].closed);
    EXPECT_EQ(seam.progress[1].maximum, 10);
    EXPECT_EQ(seam.progress[1].values, QList<int>{3});
    EXPECT_FALSE(seam.progress[1].closed);
    EXPECT_TRUE(seam.shown.isEmpty());   // progress is no question
}

TEST(LomProgress, CancelReachesTheLoop)
{
    ScriptedSeam seam;
    LomProgress progress(QStringLiteral("Deckungen transformieren ..."), 10, 1);
    EXPECT_FALSE(progress.wasCancelled());
    seam.cancelProgress = true;
    EXPECT_TRUE(progress.wasCancelled());
}

TEST(LomProgress, NoWindowWhenTheSeamShowsNone)
{
    LomProgress progress(QStringLiteral("Verknüpfen ..."), 999, 1000);   // nobody installed
    EXPECT_EQ(progress.window(), nullptr);
    EXPECT_FALSE(progress.wasCancelled());
    progress.setProgress(0);
    progress.closeProgress();
}

// Items that finish out of order report the last whole step reached, each step once.
TEST(LomProgress, AdvanceToShowsEachStepOnceAndPassesCancelOn)
{
    ScriptedSeam seam;
    LomProgress progress(QStringLiteral("Bestimmen ..."), 1000, 100);
    for (int done : {0, 40, 99, 100, 250, 260, 999, 1000})
        EXPECT_TRUE(progress.advanceTo(done));
    EXPECT_EQ(seam.progress[0].values, (QList<int>{0, 1, 2, 9, 10}));
    seam.cancelProgress = true;
    EXPECT_FALSE(progress.advanceTo(1000));
}
