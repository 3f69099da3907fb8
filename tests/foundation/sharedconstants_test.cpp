// The constant set: exact texts where readers split or index them, and the derived lists.
#include <QSet>

#include <gtest/gtest.h>

#include "sharedconstants.h"

using namespace SharedConstants;

TEST(SharedConstants, SeparatorsAndFilters)
{
    EXPECT_EQ(TabSeparator, QStringLiteral("\t"));
    EXPECT_EQ(TenTabs, QStringLiteral("\t\t\t\t\t\t\t\t\t\t"));
    EXPECT_EQ(CellBreakChars, (QStringList{QStringLiteral("\t"), QStringLiteral("\n")}));
    for (const QString &filter : {FileFilterTables, FileFilterTablesBackups, FileFilterText,
                                  FileFilterTextCsv, FileFilterImages, FileFilterAsciiGrid})
        EXPECT_TRUE(filter.endsWith(QStringLiteral(";;alle Dateien (*.*)")))
            << filter.toStdString();
    EXPECT_EQ(FileFilterTablesBackups,
              QStringLiteral(
                  "LOMARIX-Tabellen (*.tab);;Sicherungskopien (*.~ta);;alle Dateien (*.*)"));
}

TEST(SharedConstants, MenuKeyListsNameTheirMenusAndHaveCleanKeys)
{
    struct Case {
        const QString &list;
        const char *menu;
        int keys;
    };
    const Case cases[] = {
        // clang-format off
        {MenuKeysDatei, "Datei", 14},           {MenuKeysBearbeiten, "Bearbeiten", 22},
        {MenuKeysZeilen, "Zeilen", 15},         {MenuKeysSpalten, "Spalten", 12},
        {MenuKeysBasisdaten, "Basisdaten", 12}, {MenuKeysBerechnen, "Berechnen", 17},
        {MenuKeysArten, "Arten", 17},           {MenuKeysZeigerwerte, "Zeigerwerte", 8},
        {MenuKeysModule, "Module", 14},         {MenuKeysEinstellungen, "Einstellungen", 13},
        {MenuKeysHilfe, "Hilfe", 6}};
    // clang-format on
    QSet<QString> allKeys;
    int keyCount = 0;
    for (const Case &c : cases) {
        const QStringList keys = c.list.split(QLatin1Char(','));
        EXPECT_EQ(keys.size(), c.keys) << c.menu;
        EXPECT_EQ(keys.first(), QString::fromLatin1(c.menu));
        for (const QString &key : keys) {
            EXPECT_FALSE(key.isEmpty()) << c.menu;
            EXPECT_FALSE(key.contains(QLatin1Char(' '))) << key.toStdString();
            allKeys.insert(key);
            ++keyCount;
        }
    }
    // Every key names one menu or action only.
    EXPECT_EQ(allKeys.size(), keyCount);
    EXPECT_EQ(MenuKeysZeigerwerte,
              QStringLiteral("Zeigerwerte,ZeigerwerteBerechnen,RLBerechnen,ZeigerwerteHerleiten,"
                             "AffinitaetenHerleiten,FaktorenWerte,ZeigerwertDateienBearbeiten,"
                             "DbUmgebungZW"));
}

TEST(SharedConstants, PalettesAndShapeSets)
{
    const QStringList palettes{PaletteMixed, PaletteDexim, PaletteMixedN, PaletteMixedV,
                               PaletteMixedS, PaletteMixedF, PaletteRich, PaletteBright,
                               PaletteDark, PaletteBlue, PaletteGreen, PaletteRed,
                               PaletteGray};
    EXPECT_EQ(ColorPaletteList, palettes);
    const int colourCounts[] = {8, 8, 8, 6, 6, 6, 20, 7, 7, 5, 5, 5, 5};
    for (int i = 0; i < palettes.size(); ++i) {
        const QStringList fields = palettes[i].split(QLatin1Char(';'));
        EXPECT_EQ(fields.first(), QStringLiteral("Color"));
        EXPECT_EQ(fields.size(), 2 + colourCounts[i]) << palettes[i].toStdString();
    }
    QStringList mixed = PaletteMixed.split(QLatin1Char(';')).mid(2);
    std::reverse(mixed.begin(), mixed.end());
    EXPECT_EQ(PaletteDexim.split(QLatin1Char(';')).mid(2), mixed);

    EXPECT_EQ(ShapeSetMixed, QStringLiteral("Shape;Mixed;shape(0,0,0,0);shape(1,0,0,0);"
                                            "shape(1,45,0,0);shape(2,0,0,0);shape(3,45,0,0);"
                                            "shape(3,0,0,0)"));
    EXPECT_EQ(ShapeSetHollow, QStringLiteral("Shape;Hollow;shape(0,0,3,0);shape(1,0,3,0);"
                                             "shape(1,45,3,0);shape(2,0,3,0);shape(3,45,0,0);"
                                             "shape(3,0,0,0)"));
    EXPECT_EQ(ShapeSetList,
              (QStringList{ShapeSetMixed, ShapeSetDexim, ShapeSetHollow, ShapeSetWolloh}));
    const auto reversedShapes = [](const QString &set) {
        QStringList shapes = set.split(QLatin1Char(';')).mid(2);
        std::reverse(shapes.begin(), shapes.end());
        return shapes;
    };
    EXPECT_EQ(ShapeSetDexim.split(QLatin1Char(';')).mid(2), reversedShapes(ShapeSetMixed));
    EXPECT_EQ(ShapeSetWolloh.split(QLatin1Char(';')).mid(2), reversedShapes(ShapeSetHollow));
    for (const QString &set : ShapeSetList) {
        const QStringList fields = set.split(QLatin1Char(';'));
        EXPECT_EQ(fields.size(), 8);
        EXPECT_TRUE(fields.last().endsWith(QLatin1Char(')')));
    }
}

TEST(SharedConstants, TableAndSpeciesVocabulary)
{
    EXPECT_EQ(DefaultImportPreset,
              QStringLiteral("Vistrel 011(3)2(13)1(3)11(4)11(12)11,(11)1,0,(57)1"));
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
    EXPECT_EQ(TaxRankNames.split(QLatin1Char(';')).size(), 6);
    EXPECT_EQ(TaxHigherRanks.split(QLatin1Char(';')).size(), 6);
    EXPECT_EQ(TaxStatusNames.split(QLatin1Char(';')).size(), 4);

    ASSERT_EQ(RankAbbrevs.size(), 13);
    EXPECT_EQ(RankAbbrevs.at(4), QStringLiteral("spec."));
    EXPECT_EQ(RankAbbrevs.indexOf(QStringLiteral("reg.")), 12);
    EXPECT_EQ(LayerKeys.size(), 6);
    EXPECT_EQ(SpeciesColumnTitles.size(), 9);
    EXPECT_EQ(SpeciesColumnTitles.last(), QStringLiteral("Layer"));
}
