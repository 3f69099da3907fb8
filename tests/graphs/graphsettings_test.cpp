// Graph settings: value maps of the settings dialogs, storing their answers, the reset of all
// graph settings, and reading the settings' text forms.
#include <QStringList>

#include <gtest/gtest.h>

#include "graphsettings.h"
#include "lomsettings.h"
#include "palette.h"
#include "plotsymbol.h"

namespace {

// Checks how graph settings travel between lomSettings and the value maps of the dialogs, and how
// the stored strings are parsed. Tests that need settings build their own lomSettings, so nothing
// carries over from one to the next. The usual path is to fill a map from the settings, apply it
// back under the same layer letter, and then look at an entry's value, defaultValue and state.
// This key list and layerEntries are parallel: index i here names the entry at index i there, so
// the two must change together.
const QStringList LayerKeys{"SymbVar", "LabVar", "PrecVar", "NumVar", "CatVar", "CatLine"};

// The entries behind the layer keys, per layer letter.
QList<SettingsEntry *> layerEntries(lomSettings &s, char layer)
{
    switch (layer) {
    case 'V':
        return {&s.SymbolVarSetting, &s.LabVarSetting, &s.PrecVarSetting,
                &s.NumVarSetting, &s.CatVarSetting, &s.LineVarSetting};
    case 'S':
        return {&s.SymbolSpecSetting, &s.LabSpecSetting, &s.PrecSpecSetting,
                &s.NumSpecSetting, &s.CatSpecSetting, &s.LineSpecSetting};
    // 'F' lands here, and so would any letter other than 'V' and 'S', so callers have to pass one
    // of the three.
    default:
        return {&s.SymbolFactSetting, &s.LabFacSetting, &s.PrecFactSetting,
                &s.NumFactSetting, &s.CatFactSetting, &s.LineFactSetting};
    }
}

}   // namespace

TEST(GraphSettings, LayerMapsHoldValuesAndDefaultsOfTheirLayer)
{
    lomSettings settings;
    // One entry gets a value unlike its default 3,3. With all entries unset, a map that swapped
    // the value and default keys would go unnoticed.
    settings.setValue(QStringLiteral("5,0"), settings.LabSpecSetting);
    for (char layer : {'V', 'S', 'F'}) {
        GraphValueMap map;
        layerValueMap(settings, QLatin1Char(layer), map);
        // Six keys, each present once for the value and once with a trailing D for the default,
        // make twelve.
        EXPECT_EQ(map.size(), 12) << layer;
        const QList<SettingsEntry *> entries = layerEntries(settings, layer);
        for (int i = 0; i < LayerKeys.size(); ++i) {
            EXPECT_EQ(map.value(LayerKeys.at(i)), settings.getValue(*entries.at(i)))
                << layer << " " << LayerKeys.at(i).toStdString();
            EXPECT_EQ(map.value(LayerKeys.at(i) + QLatin1Char('D')), entries.at(i)->defaultValue)
                << layer << " " << LayerKeys.at(i).toStdString();
        }
    }
    GraphValueMap species;
    layerValueMap(settings, QLatin1Char('S'), species);
    EXPECT_EQ(species.value(QStringLiteral("LabVar")), QStringLiteral("5,0"));
    EXPECT_EQ(species.value(QStringLiteral("LabVarD")), QStringLiteral("3,3"));
    EXPECT_EQ(species.value(QStringLiteral("SymbVar")),
              QStringLiteral("shape(3,0,0,0);size(12);rgb(200,0,0)"));

    // The layer letter is case-sensitive: a lower-case letter, an unknown one and a null QChar
    // each leave the map empty.
    for (QChar other : {QChar(u'v'), QChar(u'X'), QChar()}) {
        GraphValueMap map;
        layerValueMap(settings, other, map);
        EXPECT_TRUE(map.isEmpty());
    }
}

TEST(GraphSettings, OkWithoutChangesMarksEveryEntryOfTheLayerAsSet)
{
    lomSettings settings;
    GraphValueMap map;
    layerValueMap(settings, QLatin1Char('F'), map);
    // The map goes back exactly as it was filled, like OK without an edit. Entries change from
    // Unset to SetWhileRunning even though their values still equal the defaults.
    applyLayerSettings(settings, QLatin1Char('F'), map);
    for (SettingsEntry *entry : layerEntries(settings, 'F')) {
        EXPECT_EQ(entry->state, SettingsEntry::SetWhileRunning) << entry->key.toStdString();
        EXPECT_EQ(entry->value, entry->defaultValue) << entry->key.toStdString();
    }
    // The key is padded to 24 columns: 13 characters of LabFacSetting and 11 spaces, then the
    // value.
    EXPECT_EQ(settings.formatEntryLine(settings.LabFacSetting),
              QStringLiteral("LabFacSetting           3,3\n"));
    // The other layers stay unset.
    for (char layer : {'V', 'S'})
        for (SettingsEntry *entry : layerEntries(settings, layer))
            EXPECT_EQ(entry->state, SettingsEntry::Unset) << entry->key.toStdString();
}

TEST(GraphSettings, ApplyStoresOnlyTheDialogsOwnKeysUnchecked)
{
    lomSettings settings;
    // Only LabVar and SymbVar belong to this call. The D key must not alter the default, the
    // lower-case key must not match, and graphTxtAxes is an entry of another dialog. The SymbVar
    // text is no symbol and is still stored as it stands, because applying does no parsing.
    GraphValueMap map{{"LabVar", "0,0"},
                      {"LabVarD", "9,9"},
                      {"labvar", "7,7"},
                      {"graphTxtAxes", "X;Y"},
                      {"SymbVar", "not a symbol"}};
    applyLayerSettings(settings, QLatin1Char('V'), map);
    EXPECT_EQ(settings.LabVarSetting.value, QStringLiteral("0,0"));
    EXPECT_EQ(settings.SymbolVarSetting.value, QStringLiteral("not a symbol"));
    EXPECT_EQ(settings.graphTxtAxes.state, SettingsEntry::Unset);
    EXPECT_EQ(settings.LabVarSetting.defaultValue, QStringLiteral("3,3"));

    // With an unknown layer letter the call must not fall back to the 'V' entry, which would then
    // read 1,1.
    applyLayerSettings(settings, QLatin1Char('x'), {{"LabVar", "1,1"}});
    EXPECT_EQ(settings.LabVarSetting.value, QStringLiteral("0,0"));

    // graphOfsAxesX is a key of the axes map, so the layout call has to pass over it and leave the
    // entry Unset.
    applyLayoutSettings(settings, {{"graphLaySettings", "2202222"},
                                   {"graphOfsLegend", "10;-5"},
                                   {"graphOfsAxesX", "1;1"}});
    EXPECT_EQ(settings.graphLaySettings.value, QStringLiteral("2202222"));
    EXPECT_EQ(settings.graphOfsLegend.value, QStringLiteral("10;-5"));
    EXPECT_EQ(settings.graphOfsAxesX.state, SettingsEntry::Unset);

    GraphValueMap axes;
    axesValueMap(settings, axes);
    // The comparison depends on order, so the names stand alphabetically, with each D key right
    // after its value key.
    EXPECT_EQ(axes.keys(), QStringList({"graphOfsAxesX", "graphOfsAxesXD", "graphOfsAxesY",
                                        "graphOfsAxesYD", "graphOfsScaleX", "graphOfsScaleXD",
                                        "graphOfsScaleY", "graphOfsScaleYD", "graphTxtAxes",
                                        "graphTxtAxesD"}));
    // Only the titles are edited, but the whole map is applied. That is why graphOfsScaleY is
    // expected to count as set afterwards without having been changed.
    axes[QStringLiteral("graphTxtAxes")] = QStringLiteral("Höhe;pH");
    applyAxesSettings(settings, axes);
    EXPECT_EQ(settings.graphTxtAxes.value, QStringLiteral("Höhe;pH"));
    EXPECT_EQ(settings.graphOfsScaleY.state, SettingsEntry::SetWhileRunning);
    EXPECT_EQ(settings.graphOfsLegend.value, QStringLiteral("10;-5"));

    GraphValueMap layout;
    layoutValueMap(settings, layout);
    // The map shows the stored layout under the plain key, while the D key still gives the
    // default, untouched by the earlier apply.
    EXPECT_EQ(layout.value(QStringLiteral("graphLaySettings")), QStringLiteral("2202222"));
    EXPECT_EQ(layout.value(QStringLiteral("graphLaySettingsD")), QStringLiteral("1101111"));
}

TEST(GraphSettings, ResetPutsBackTheTwelveLookEntriesOnly)
{
    lomSettings settings;
    // The first three changes are ones the reset must undo. The last two, LabVarSetting and
    // PrecSpecSetting, must survive it.
    settings.setValue(QStringLiteral("1,1,1,1,1,1"), settings.graphMainGeoSetting);
    settings.setValue(QStringLiteral("A;B"), settings.graphTxtAxes);
    settings.setValue(QStringLiteral("shape(9)"), settings.SymbolFactSetting);
    settings.setValue(QStringLiteral("7,7"), settings.LabVarSetting);
    settings.setValue(QStringLiteral("12"), settings.PrecSpecSetting);
    resetGraphSettings(settings);

    // Two geometries, the layout flags, five offsets, the axis titles and three symbols: twelve
    // entries. An entry added to the reset belongs in this list too.
    const QList<SettingsEntry *> reset{
        &settings.graphMainGeoSetting, &settings.graphSepGeoSetting, &settings.graphLaySettings,
        &settings.graphOfsLegend, &settings.graphOfsAxesX, &settings.graphOfsAxesY,
        &settings.graphOfsScaleX, &settings.graphOfsScaleY, &settings.graphTxtAxes,
        &settings.SymbolVarSetting, &settings.SymbolSpecSetting, &settings.SymbolFactSetting};
    for (SettingsEntry *entry : reset) {
        // The reset stores the default as a set value and does not return the entry to Unset, so
        // even entries that were never changed count as set afterwards.
        EXPECT_EQ(entry->state, SettingsEntry::SetWhileRunning) << entry->key.toStdString();
        EXPECT_EQ(entry->value, entry->defaultValue) << entry->key.toStdString();
    }
    EXPECT_EQ(settings.formatEntryLine(settings.graphOfsLegend),
              QStringLiteral("graphOfsLegend          0;0\n"));
    EXPECT_EQ(settings.LabVarSetting.value, QStringLiteral("7,7"));
    EXPECT_EQ(settings.PrecSpecSetting.value, QStringLiteral("12"));
    // An entry outside the list that was never set stays Unset, so the reset does not write
    // defaults beyond its twelve.
    EXPECT_EQ(settings.NumVarSetting.state, SettingsEntry::Unset);
}

TEST(GraphSettings, TextFormsRead)
{
    // Layout flags: '0' off, anything else on, a missing character off.
    for (const char *text : {"1101111", "2202222"}) {
        // Both texts have their only '0' at the third character, which is the one LayEqualScales
        // reads. The 2s show that a flag need not be '1' to be on.
        const QString lay = QString::fromLatin1(text);
        EXPECT_TRUE(graphLayFlag(lay, LaySeparateLegends));
        EXPECT_FALSE(graphLayFlag(lay, LayEqualScales));
        EXPECT_TRUE(graphLayFlag(lay, LayShowVectors));
    }
    // "11" ends before the third character, so the flag reads as off.
    EXPECT_FALSE(graphLayFlag(QStringLiteral("11"), LayEqualScales));
    EXPECT_FALSE(graphLayFlag(QString(), LaySeparateLegends));

    const struct {
        const char *text;
        QPair<int, int> offset;
    } offsets[] = {{"10;-5", {10, -5}}, {"x;3", {0, 3}}, {";5", {5, 0}}, {"", {0, 0}}, {"0;0", {0, 0}}, {"4", {4, 0}}};
    // A part that is no number counts as 0, so "x;3" gives (0, 3). An empty part is skipped, not
    // counted as 0: in ";5" the 5 becomes the first number and the result is (5, 0). A missing
    // second number is 0, as in "4".
    for (const auto &c : offsets)
        EXPECT_EQ(graphOffset(QString::fromLatin1(c.text)), c.offset) << c.text;

    const struct {
        const char *text;
        const char *x;
        const char *y;
    } titles[] = {{"", "", ""}, {";", "", ""}, {"Höhe", "Höhe", ""}, {";pH", "", "pH"}, {"A;B;C", "A", "B"}};
    // Unlike offsets, titles keep empty parts: ";pH" leaves x empty and gives y "pH". Parts after
    // the second are dropped, so "A;B;C" loses C. The texts are decoded as UTF-8 because of the
    // umlaut.
    for (const auto &c : titles)
        EXPECT_EQ(graphAxisTitles(QString::fromUtf8(c.text)),
                  qMakePair(QString::fromUtf8(c.x), QString::fromUtf8(c.y)))
            << c.text;
}

TEST(GraphSettings, DefaultSymbolsAndDisplaysReadAsIntended)
{
    lomSettings settings;
    // Nothing has been set, so getValue returns the defaults, and these checks cover the default
    // strings together with the parser.
    const PlotSymbol variables = parseSymbol(settings.getValue(settings.SymbolVarSetting));
    EXPECT_EQ(variables.shape, ShapeEllipse);
    EXPECT_EQ(variables.size, 12);
    EXPECT_EQ(variables.color, QColor(0, 0, 255));
    EXPECT_EQ(parseSymbol(settings.getValue(settings.SymbolSpecSetting)).shape, ShapeCross);
    EXPECT_EQ(parseSymbol(settings.getValue(settings.SymbolFactSetting)).color,
              QColor(0, 150, 0));

    // Sections of a categorical display: modes, legends, colour palette, shape palette.
    for (const SettingsEntry *entry : {&settings.CatVarSetting, &settings.CatSpecSetting,
                                       &settings.LineFactSetting}) {
        const QStringList sections = settings.getValue(*entry).split(QLatin1Char('$'));
        // Stops the test here if a section is missing, since at(3) below needs at least four.
        ASSERT_GE(sections.size(), 4) << entry->key.toStdString();
        EXPECT_EQ(parsePalette(sections.at(2)).items.size(), 6) << entry->key.toStdString();
        const Palette shapes = parsePalette(sections.at(3));
        EXPECT_EQ(shapes.name, QStringLiteral("Mixed"));
        ASSERT_EQ(shapes.items.size(), 6);
        // A palette item holds shape, rotation, pen width and aspect in this order, so the fifth
        // one is shape 3 turned by 45.
        EXPECT_EQ(shapes.items.at(4), (PaletteItem{3, 45, 0, 0}));
    }
}
