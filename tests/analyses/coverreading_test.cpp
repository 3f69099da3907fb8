// The analyses' warning about invalid cover entries.
#include "coverreading.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

TEST(CoverReading, WarningShowsTheCountOnlyWhenThereAreInvalidEntries)
{
    ScriptedSeam seam;
    // Neither zero nor a negative count opens a message, so a caller can pass its count without
    // checking it first.
    warnInvalidCovers(0);
    warnInvalidCovers(-2);
    EXPECT_TRUE(seam.shown.isEmpty());
    warnInvalidCovers(3);
    // This must stop the test on failure, because shown[0] below needs an entry.
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(seam.shown[0].title, QString());
    EXPECT_EQ(seam.shown[0].text,
              QStringLiteral("3 mal eine ungültige Deckung angetroffen.\n"
                             "Ist der Deckungscode richtig eingestellt?"));
}
