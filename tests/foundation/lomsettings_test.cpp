// The settings object: defaults, reading and storing, selections, number format, result picks.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "lomsettings.h"
#include "resultfields.h"
#include "scriptedseam.h"

namespace {

// Shared tail of the category and line defaults below. The texts are compared exactly, so a
// changed blank or semicolon here makes several settings fail at once.
const QString ShapeMixed = QStringLiteral(
    "Shape;Mixed;shape(0,0,0,0);shape(1,0,0,0);shape(1,45,0,0);shape(2,0,0,0);"
    "shape(3,45,0,0);shape(3,0,0,0)");
// The three colour lists differ in the order and shade of their colours, so each belongs to its
// own group of settings: this one to the Var defaults, the next to Spec and the last to Fact.
const QString MixedV = QStringLiteral(
    "Color;MixedV;rgb(0,120,180);rgb(200,90,50);rgb(100,140,70);rgb(160,120,160);"
    "rgb(170,140,0);rgb(110,110,110)");
const QString MixedS = QStringLiteral(
    "Color;MixedS;rgb(210,80,0);rgb(140,120,170);rgb(100,130,80);rgb(160,130,0);"
    "rgb(50,130,200);rgb(100,100,100)");
const QString MixedF = QStringLiteral(
    "Color;MixedF;rgb(100,130,80);rgb(170,140,0);rgb(160,120,160);rgb(200,90,50);"
    "rgb(0,120,180);rgb(110,110,110)");
// Used for both NumVarSetting and NumSpecSetting. NumFactSetting has a different text of its own.
const QString Numeric = QStringLiteral(
    "Mod1 100,Mod2 010,Mod3 001$Scale1 a a a 0,Scale2 a a a 0$Leg1,Leg2$GradCoLo 0 255 255 "
    "255,GradCoHi 0 85 255 255,GradCoMix -1,GradCoPot 1,GradSiz 5 15,GradSizPot 1,GradRot 0 90,"
    "GradRotPot 1,GradWidth 1 5,GradWidthPot 1");

// One row of the table. The pointer to member names a setting without tying it to an object, so
// the same row can be applied to the object that writes and to the one that reads.
struct DefaultCase {
    SettingsEntry lomSettings::*member;
    QString key;
    QString defaultValue;
};

// Every setting in entry order with its key and exact default.
const QList<DefaultCase> &defaultCases()
{
    // Built once, on the first call, and then handed out by reference. The defaults must match to
    // the character: CatSpecSetting and CatFactSetting end in a dollar sign, for example, while
    // CatVarSetting does not.
    static const QList<DefaultCase> cases{
        {&lomSettings::SpecList, "SpecList", "SpeciesListCH.txt"},
        {&lomSettings::ZwList, "ZwList", "IndicatorValuesCH.txt"},
        {&lomSettings::RedList, "RedList", "RedListCH.txt"},
        {&lomSettings::LocalList, "LocalList", "LocalNamesCH.txt"},
        {&lomSettings::DistribList, "DistribList", "DistribListCH.txt"},
        {&lomSettings::Language, "Language", "D"},
        {&lomSettings::MainGeometry, "MainGeometry", "100,100,750,500"},
        {&lomSettings::MainSplitters, "MainSplitters", "350,350,200,200"},
        {&lomSettings::tbCellFont, "tbCellFont", "Calibri,14,-1,5,50,0,0,0,0,0"},
        {&lomSettings::tbHeaderFont, "tbHeaderFont", "Calibri,12,-1,5,50,0,0,0,0,0"},
        {&lomSettings::tbCellDim, "tbCellDim", "120,28"},
        {&lomSettings::tbHeaderDim, "tbHeaderDim", "120,28"},
        {&lomSettings::tbCellColor, "tbCellColor", "rgb(230,230,230)"},
        {&lomSettings::tbHeaderColor, "tbHeaderColor", "rgb(180,180,180)"},
        {&lomSettings::tbCursorOptions, "tbCursorOptions", "00"},
        {&lomSettings::tbMainToolBar, "tbMainToolBar", "0"},
        {&lomSettings::tbMainIcoSize, "tbMainIcoSize", "28"},
        {&lomSettings::tbToolChecks, "tbToolChecks", "11111111111"},
        {&lomSettings::tbMenuIcoSize, "tbMenuIcoSize", "24"},
        {&lomSettings::tbMenuPos, "tbMenuPos", "00000000000"},
        {&lomSettings::edBorderSettings, "edBorderSettings", "1100110000101"},
        {&lomSettings::edResultSettings, "edResultSettings", "111111111"},
        {&lomSettings::DeckSetting, "DeckSetting", "0"},
        {&lomSettings::PrfSettings, "PrfSettings", "000001001010000"},
        {&lomSettings::DetCodeSettings, "DetCodeSettings", "0,3,3,3,0,2,2,0,1,2,4,8,10"},
        {&lomSettings::FormatSettings, "FormatSettings", "5,4,001000"},
        {&lomSettings::graphMainGeoSetting, "graphMainGeoSetting", "400,200,700,500,660,400"},
        {&lomSettings::graphSepGeoSetting, "graphSepGeoSetting", "700,300,300,450"},
        {&lomSettings::graphLaySettings, "graphLaySettings", "1101111"},
        {&lomSettings::graphOfsLegend, "graphOfsLegend", "0;0"},
        {&lomSettings::graphOfsAxesX, "graphOfsAxesX", "0;0"},
        {&lomSettings::graphOfsAxesY, "graphOfsAxesY", "0;0"},
        {&lomSettings::graphOfsScaleX, "graphOfsScaleX", "0;0"},
        {&lomSettings::graphOfsScaleY, "graphOfsScaleY", "0;0"},
        {&lomSettings::graphTxtAxes, "graphTxtAxes", ""},
        {&lomSettings::SymbolVarSetting, "SymbolVarSetting",
         "shape(0,0,0,0);size(12);rgb(0,0,255)"},
        {&lomSettings::SymbolSpecSetting, "SymbolSpecSetting",
         "shape(3,0,0,0);size(12);rgb(200,0,0)"},
        {&lomSettings::SymbolFactSetting, "SymbolFactSetting",
         "shape(1,0,0,0);size(12);rgb(0,150,0)"},
        {&lomSettings::LabVarSetting, "LabVarSetting", "3,3"},
        {&lomSettings::LabSpecSetting, "LabSpecSetting", "3,3"},
        {&lomSettings::LabFacSetting, "LabFacSetting", "3,3"},
        {&lomSettings::PrecVarSetting, "PrecVarSetting", "00"},
        {&lomSettings::PrecSpecSetting, "PrecSpecSetting", "00"},
        {&lomSettings::PrecFactSetting, "PrecFactSetting", "00"},
        {&lomSettings::NumVarSetting, "NumVarSetting", Numeric},
        {&lomSettings::NumSpecSetting, "NumSpecSetting", Numeric},
        {&lomSettings::NumFactSetting, "NumFactSetting",
         "Mod1 100,Mod2 010,Mod3 001$Scale1,Scale2,Scale3$Leg1,Leg2,Leg3$PalCol Mixed,"
         "PalSh shapeMixed,palPen Down"},
        {&lomSettings::CatVarSetting, "CatVarSetting",
         "Mod1 10,Mod2 01$Leg1,Leg2$" + MixedV + "$" + ShapeMixed},
        {&lomSettings::CatSpecSetting, "CatSpecSetting",
         "Mod1 10,Mod2 01$Leg1,Leg2$" + MixedS + "$" + ShapeMixed + "$"},
        {&lomSettings::CatFactSetting, "CatFactSetting",
         "Mod1 10,Mod2 01$Leg1,Leg2$" + MixedF + "$" + ShapeMixed + "$"},
        {&lomSettings::LineVarSetting, "LineVarSetting",
         "Mod1 01,Mod2 10$Leg1,Leg2$" + MixedV + "$" + ShapeMixed},
        {&lomSettings::LineSpecSetting, "LineSpecSetting",
         "Mod1 01,Mod2 10$Leg1,Leg2$" + MixedS + "$" + ShapeMixed},
        {&lomSettings::LineFactSetting, "LineFactSetting",
         "Mod1 01,Mod2 10$Leg1,Leg2$" + MixedF + "$" + ShapeMixed},
    };
    return cases;
}

}   // namespace

TEST(LomSettings, FreshObjectHoldsEveryKeyAndDefaultUnset)
{
    lomSettings settings;
    // Guards the table itself: with a lost row the loop below would pass without checking that
    // setting.
    ASSERT_EQ(defaultCases().size(), 53);
    for (const DefaultCase &c : defaultCases()) {
        const SettingsEntry &entry = settings.*c.member;
        EXPECT_EQ(entry.key, c.key);
        EXPECT_EQ(entry.state, SettingsEntry::Unset) << c.key.toStdString();
        // An unset entry still answers with its default, so callers need not look at the state
        // first.
        EXPECT_EQ(settings.getValue(entry), c.defaultValue) << c.key.toStdString();
    }
    // The width of the key column in the settings file. The helper fileLine() below pads to the
    // same 24 characters.
    EXPECT_EQ(settings.keyWidth, 24);
    EXPECT_EQ(settings.deckCode, 0);
    EXPECT_TRUE(settings.fileHistory.isEmpty());
    EXPECT_TRUE(settings.importPresets.isEmpty());
    EXPECT_TRUE(settings.displaySelection.attrItems.isEmpty());
}

TEST(LomSettings, EverySettingIsWrittenAndReadBack)
{
    QTemporaryDir programDir;
    ASSERT_TRUE(programDir.isValid());
    lomSettings settings;
    // save() and load() find the file through this folder, so a temporary one keeps the test away
    // from real settings.
    settings.appDir = programDir.path();
    for (const DefaultCase &c : defaultCases()) {
        // The key must be shorter than its column, so that at least one blank separates it from
        // the value.
        EXPECT_LT(c.key.size(), settings.keyWidth);
        // Every setting gets a different text, so swapped entries would show up. It contains a
        // blank, which must survive the file, and no numbers that the range check on reading could
        // change.
        settings.setValue(QStringLiteral("v ") + c.key, settings.*c.member);
    }
    // Gives a message box raised while saving an interaction to go to, since asking with none
    // installed ends the process.
    ScriptedSeam seam;
    ASSERT_TRUE(settings.save());

    // A second object shares nothing with the first but the folder, so the values it holds can
    // only come from the file.
    lomSettings reread;
    reread.appDir = programDir.path();
    reread.load();
    for (const DefaultCase &c : defaultCases()) {
        EXPECT_EQ((reread.*c.member).state, SettingsEntry::ReadFromFile) << c.key.toStdString();
        EXPECT_EQ(reread.getValue(reread.*c.member), QStringLiteral("v ") + c.key);
    }
}

TEST(LomSettings, SetValueWinsUnlessTheDefaultIsForced)
{
    lomSettings settings;
    settings.setValue(QStringLiteral("12"), settings.tbMainIcoSize);
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("12"));
    // Forcing the default affects this one answer. The stored value keeps its state, as the next
    // check shows.
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize, true), QStringLiteral("28"));
    EXPECT_EQ(settings.tbMainIcoSize.state, SettingsEntry::SetWhileRunning);

    // An empty value is a value of its own, not a way back to the default.
    settings.setValue(QString(), settings.Language);
    EXPECT_EQ(settings.getValue(settings.Language), QString());
    EXPECT_EQ(settings.Language.state, SettingsEntry::SetWhileRunning);
}

TEST(LomSettings, ToolbarSettingsNeedACheckText)
{
    lomSettings settings;
    // The empty check text makes the call store nothing, although the other two values are usable.
    settings.storeToolbarSettings(QString(), QStringLiteral("16"), QStringLiteral("11"));
    EXPECT_EQ(settings.tbToolChecks.state, SettingsEntry::Unset);
    EXPECT_EQ(settings.tbMenuIcoSize.state, SettingsEntry::Unset);
    EXPECT_EQ(settings.tbMenuPos.state, SettingsEntry::Unset);

    settings.storeToolbarSettings(QStringLiteral("2"), QStringLiteral("16"), QStringLiteral("3"));
    EXPECT_EQ(settings.getValue(settings.tbToolChecks), QStringLiteral("2"));
    EXPECT_EQ(settings.getValue(settings.tbMenuIcoSize), QStringLiteral("16"));
    EXPECT_EQ(settings.getValue(settings.tbMenuPos), QStringLiteral("3"));
}

TEST(LomSettings, AttrSelectionResetKeepsScoresAndCountSkipsThem)
{
    AttrSelection selection;
    // Four attribute bits and one result bit make 5. The three score bits are set as well but are
    // not counted.
    selection.attrItems = QBitArray(4, true);
    selection.scores = QBitArray(3, true);
    selection.resultItems = QBitArray(6);
    selection.resultItems.setBit(2);
    EXPECT_EQ(countAttrChoices(selection), 5);

    lomSettings::resetAttrSelection(selection);
    // The reset leaves one cleared bit in each array rather than an empty array, while the scores
    // keep their three bits.
    EXPECT_EQ(selection.attrItems, QBitArray(1, false));
    EXPECT_EQ(selection.localColumns, QBitArray(1, false));
    EXPECT_EQ(selection.resultItems, QBitArray(1, false));
    EXPECT_EQ(selection.scores, QBitArray(3, true));
    EXPECT_EQ(countAttrChoices(selection), 0);
}

TEST(LomSettings, NumberFormatFromFormatSettings)
{
    struct Case {
        const char *setting;   // nullptr: the default
        // A value of -1 in the fixed fields means no fixed number of decimals, so trailing zeros
        // are dropped, as the 0.5 at the end shows.
        int precision1, precision2, fixed1, fixed2;
        char style1, style2;
    };
    // The setting reads "precision1,precision2,flags", and missing parts count as 0. In the
    // default 5,4,001000 the third flag turns fixedDecimals1 to -1, while fixedDecimals2 stays at
    // 4. In 2,3,000011,9 the last two flags act on the second number, giving -1 and style g, and
    // the surplus 9 is ignored. Text such as x and a number too large for an int read as 0.
    const Case cases[] = {
        {nullptr, 5, 4, -1, 4, 'f', 'f'},
        {"3", 3, 0, 3, 0, 'f', 'f'},
        {"x,7,1111", 0, 7, -1, 7, 'g', 'f'},
        {"2,3,000011,9", 2, 3, 2, -1, 'f', 'g'},
        {"", 0, 0, 0, 0, 'f', 'f'},
        {"99999999999,6", 0, 6, 0, 6, 'f', 'f'},
    };
    for (const Case &c : cases) {
        lomSettings settings;
        if (c.setting)
            settings.setValue(QString::fromLatin1(c.setting), settings.FormatSettings);
        const NumberFormat format = settings.getNumberFormat();
        const std::string label = c.setting ? c.setting : "(default)";
        EXPECT_EQ(format.precision1, c.precision1) << label;
        EXPECT_EQ(format.precision2, c.precision2) << label;
        EXPECT_EQ(format.fixedDecimals1, c.fixed1) << label;
        EXPECT_EQ(format.fixedDecimals2, c.fixed2) << label;
        EXPECT_EQ(format.selector, 'e') << label;
        EXPECT_EQ(format.style1, c.style1) << label;
        EXPECT_EQ(format.style2, c.style2) << label;
    }
    lomSettings settings;
    const NumberFormat format = settings.getNumberFormat();
    // Rounded to the five decimals of precision1.
    EXPECT_EQ(formatNumber(2.0 / 3.0, &format), QStringLiteral("0.66667"));
    EXPECT_EQ(formatNumber(0.5, &format), QStringLiteral("0.5"));
}

TEST(LomSettings, DeckSettingKeepsDeckCodeInStep)
{
    // The rows run on one object, so the 0 after 3 shows that text without a number resets the
    // code instead of leaving the old one. 4294967296 does not fit a 32-bit int and gives 0 as
    // well.
    const std::pair<const char *, int> cases[] = {{"3", 3}, {"abc", 0}, {"", 0}, {"5", 5}, {"4294967296", 0}};
    lomSettings settings;
    for (const auto &[text, code] : cases) {
        settings.setDeckSetting(QString::fromLatin1(text));
        // The text is kept exactly as given, even where the code derived from it is 0.
        EXPECT_EQ(settings.getValue(settings.DeckSetting), QString::fromLatin1(text));
        EXPECT_EQ(settings.deckCode, code) << text;
    }
}

namespace {

// The entry of a key.
SettingsEntry &entryOf(lomSettings &settings, const QString &key)
{
    // A linear search through the table. The result refers to the entry inside the object passed
    // in, so it is valid as long as that object.
    for (const DefaultCase &c : defaultCases())
        if (c.key == key)
            return settings.*c.member;
    // An unknown key is a mistake in the test data. It is recorded as a failure, and some entry
    // must still be returned because the function gives back a reference.
    ADD_FAILURE() << "no setting " << key.toStdString();
    return settings.Language;
}

// A settings-file line of the key and value.
QString fileLine(const QString &key, const QString &value)
{
    // Pads the key to the 24 characters of keyWidth: "DeckSetting" has 11, so 13 blanks follow
    // before the value starts.
    return key.leftJustified(24, QLatin1Char(' ')) + value;
}

}   // namespace

TEST(LomSettings, NumbersReadFromTheFileStayInTheirRange)
{
    // A number outside its range is replaced by the nearest limit, and the rest of the text stays
    // as it is, blanks included. For decimals the range is 0 to 17, so 300000000 becomes 17 and -4
    // becomes 0. In the window geometry 99999999 becomes 16384 and a width or height below 1
    // becomes 1, while a position may go down to -16384. Parts that are no numbers are left alone.
    const struct {
        const char *key;
        const char *read;
        const char *taken;   // nullptr: as read
    } cases[] = {
        {"FormatSettings", "300000000,3,001000", "17,3,001000"},
        {"FormatSettings", "-4,99,000011,x", "0,17,000011,x"},
        {"FormatSettings", "17,0,001000", nullptr},
        {"FormatSettings", "x,,1", nullptr},   // no numbers: the number format reads 0
        {"MainGeometry", "100,100,99999999,-5", "100,100,16384,1"},
        {"MainGeometry", "-40000, 20 ,750,500", "-16384, 20 ,750,500"},
        {"MainSplitters", "350,-3,200,200", "350,0,200,200"},
        {"tbCellFont", "Calibri,5000,-1,5,50,0,0,0,0,0", "Calibri,100,-1,5,50,0,0,0,0,0"},
        {"tbHeaderFont", "Calibri,-1,99999.5,5,50,0,0,0,0,0", "Calibri,-1,100,5,50,0,0,0,0,0"},
        {"tbHeaderFont", "Calibri,10.5,-1,5,700,0,0,0,0,0", nullptr},
        {"tbHeaderDim", "5000,28", "2000,28"},
        {"tbMainIcoSize", "100000", "128"},
        {"tbMenuIcoSize", "2", "8"},
        {"DeckSetting", "9", "0"},   // a kind of cover code: no nearest one
        {"DeckSetting", "-1", "0"},
        {"DeckSetting", "abc", nullptr},
        {"graphMainGeoSetting", "400,200,700,500,660,1e9", "400,200,700,500,660,16384"},
        {"graphSepGeoSetting", "700,300,0,450", "700,300,1,450"},
        {"graphOfsLegend", "0;-99999", "0;-10000"},
        {"graphOfsScaleY", "12;34", nullptr},
        {"SymbolSpecSetting", "shape(3,45,1000,-300);size(5000);rgb(200,0,0)", "shape(3,45,32,-100);size(64);rgb(200,0,0)"},
        {"SymbolVarSetting", "shape(0,400,0,0);size(0);rgb(0,0,255)", nullptr},   // any angle draws
        {"SymbolFactSetting", "size(99", nullptr},                                // no number where it is read
        // Used within its own bounds: a width or height outside them is 250 or 50 there.
        {"tbCellDim", "5000,5000", nullptr},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const QString read = QString::fromLatin1(c.read);
        const QString taken = c.taken ? QString::fromLatin1(c.taken) : read;
        // Adds the key and the value read to each failure message inside the loop, since all rows
        // share the same checks.
        SCOPED_TRACE(key.toStdString() + " " + c.read);
        lomSettings settings;
        // Takes the lines directly, so no file is needed.
        settings.loadLines({fileLine(key, read)});
        const SettingsEntry &entry = entryOf(settings, key);
        EXPECT_EQ(settings.getValue(entry), taken);
        // A corrected value still counts as read from the file.
        EXPECT_EQ(entry.state, SettingsEntry::ReadFromFile);
        // A change leaves one line of the form "key: read → taken". Without a change the list must
        // be empty.
        EXPECT_EQ(settings.outOfRange, c.taken ? QStringList{key + ": " + read + " → " + taken} : QStringList());
        // What was taken is in range: reading it again changes nothing.
        lomSettings again;
        again.loadLines({fileLine(key, taken)});
        EXPECT_TRUE(again.outOfRange.isEmpty());
    }
}

// Several at once are told in one notice that names the file; the defaults are in range. The
// number format keeps a huge count of decimals bounded; values set while the program runs stay.
TEST(LomSettings, NumbersOutOfRangeAreToldTogetherAndBoundedWhereTheyAreUsed)
{
    lomSettings settings;
    settings.appDir = QStringLiteral("/programm");
    // Two values out of range, one above and one below: 4000 decimals become 17, and an icon size
    // of 0 becomes 8.
    QStringList lines{fileLine("FormatSettings", "5,4000,001000"), fileLine("tbMainIcoSize", "0")};
    // All other settings are loaded with their defaults. Since just the two changed ones are
    // reported afterwards, every default must lie within its range.
    for (const DefaultCase &c : defaultCases())
        if (c.key != QLatin1String("FormatSettings") && c.key != QLatin1String("tbMainIcoSize"))
            lines.append(fileLine(c.key, c.defaultValue));
    settings.loadLines(lines);
    EXPECT_EQ(settings.outOfRange, (QStringList{"FormatSettings: 5,4000,001000 → 5,17,001000", "tbMainIcoSize: 0 → 8"}));
    // The notice is built from the path and the list alone. It starts with the file, then gives
    // one line per changed setting in the order in which they were reported.
    EXPECT_EQ(lomSettings::outOfRangeNotice(settings.getSettingsPath(), settings.outOfRange),
              "In der Datei /programm/lomarixSettings.$vp liegen Zahlen ausserhalb des Bereichs, den das "
              "Programm verwenden kann. Sie gelten nun so:\nFormatSettings: 5,4000,001000 → 5,17,001000\n"
              "tbMainIcoSize: 0 → 8");
    // With nothing to report the text is empty, so a caller can tell from it whether there is
    // something to show.
    EXPECT_TRUE(lomSettings::outOfRangeNotice(settings.getSettingsPath(), {}).isEmpty());

    // The number format takes the decimals as bounded; one number no longer takes seconds
    // and a gigabyte.
    lomSettings huge;
    huge.loadLines({fileLine("FormatSettings", "300000000,300000000,000000")});
    const NumberFormat format = huge.getNumberFormat();
    EXPECT_EQ(format.precision1, 17);
    // No flag is set in 000000, so the bounded count also serves as the fixed number of decimals.
    EXPECT_EQ(format.fixedDecimals2, 17);
    // Seventeen decimals, filled up with zeros because the number of decimals is fixed.
    EXPECT_EQ(formatNumber(2.5, &format), "2.50000000000000000");

    // Values set while the program runs come from its dialogs and stay as they are, unless
    // bounded on their own (as the values of a layout file are).
    lomSettings running;
    running.setValue(QStringLiteral("300000000"), running.tbMainIcoSize);
    // Covers only entries whose state is ReadFromFile. This one was set while running, so it is
    // neither changed nor reported.
    EXPECT_TRUE(running.boundFileValues().isEmpty());
    EXPECT_EQ(running.getValue(running.tbMainIcoSize), "300000000");
    // Bounds a single entry whatever its state and returns the report line. The text is empty when
    // nothing had to change, as for Language, which holds no number.
    EXPECT_EQ(running.boundValue(running.tbMainIcoSize), "tbMainIcoSize: 300000000 → 128");
    EXPECT_EQ(running.boundValue(running.Language), "");
}

TEST(LomSettings, ResultPicks)
{
    // Longer than needed on purpose: bits 0 and 3 select Groups and Number, and bit 7 must not
    // turn into a flag.
    QBitArray bits(8);
    bits.setBit(0);
    bits.setBit(3);
    bits.setBit(7);   // past the six result items
    ResultPick pick = makeResultPick(bits);
    EXPECT_EQ(pick.area, QLatin1Char('a'));
    EXPECT_EQ(pick.items, ResultField::Groups | ResultField::Number);
    EXPECT_EQ(pick.options, 0);
    // An array shorter than the six items is fine too: bits 0 and 1 are taken and the missing ones
    // count as not set.
    EXPECT_EQ(makeResultPick(QBitArray(2, true)).items, ResultField::Groups | ResultField::Categories);

    // Starts from another area, to show that setResultPick() puts it back to a.
    pick.area = QLatin1Char('k');
    pick.items = ResultField::Groups;
    // Valid item numbers are 0 to 5. With 6 the area is still reset, but the items stay as they
    // were.
    lomSettings::setResultPick(6, pick);
    EXPECT_EQ(pick.area, QLatin1Char('a'));
    EXPECT_EQ(pick.items, ResultField::Groups);
    // The item is added to those already picked, so Groups remains beside Label.
    lomSettings::setResultPick(2, pick);
    EXPECT_EQ(pick.items, ResultField::Groups | ResultField::Label);
    // A negative number adds nothing either.
    lomSettings::setResultPick(-1, pick);
    EXPECT_EQ(pick.items, ResultField::Groups | ResultField::Label);
}
