// The constant set: the vocabulary no reader or writer test covers, exact where readers split or index it.
#include <gtest/gtest.h>

#include "sharedconstants.h"

using namespace SharedConstants;

// The import preset is checked where the settings offer it (lomsettings_paths_test), the
// rank words, rank codes and layer codes in the list builder's round trip
// (builder_run_test, builder_compile_test).
TEST(SharedConstants, TableAndSpeciesVocabulary)
{
    const QStringList tags = HeaderTags.split(QLatin1Char(','));
    ASSERT_EQ(tags.size(), 7);
    EXPECT_EQ(tags.last(), QStringLiteral("<header>"));

    const QStringList rankWords = TaxRankWords.split(QLatin1Char(';'));
    EXPECT_EQ(rankWords.size(), 12);
    EXPECT_EQ(rankWords.last(), QString(QChar(0x00EB)));
    EXPECT_EQ(TaxWordMarker, QString(QChar(0x00EB)));
    const QStringList growthForms = TaxGrowthForms.split(QLatin1Char(';'));
    EXPECT_EQ(growthForms.size(), 6);
    EXPECT_EQ(growthForms.last(), QStringLiteral("undef."));
    EXPECT_EQ(TaxHigherRanks.split(QLatin1Char(';')).size(), 6);
    EXPECT_EQ(TaxStatusNames.split(QLatin1Char(';')).size(), 4);

    EXPECT_EQ(SpeciesColumnTitles.size(), 9);
    EXPECT_EQ(SpeciesColumnTitles.last(), QStringLiteral("Layer"));
}
