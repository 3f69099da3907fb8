// The settings commands of the graph window, answered through scripted choice dialogs: what
// each stores on OK and Cancel, and the rebuild that follows.
#include <gtest/gtest.h>

#include "choiceanswer.h"
#include "scriptedseam.h"
#include "graphfixture.h"
#include "lomchoice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

namespace {


// Works on the open dialog from inside a scripted answer. The click runs its handler before
// returning, so the effect is there when the answer then ends the dialog with OK or Cancel.
void pressButton(lomChoice &choice, int i)
{
    entryWidget<QPushButton>(choice, ButtonKind, i)->click();
}

// Sets a state instead of toggling, so the result does not depend on the stored flag the box
// started from.
void tick(lomChoice &choice, int i, bool on)
{
    entryWidget<QAbstractButton>(choice, CheckKind, i)->setChecked(on);
}

// Reads the second argument of the entry, so that entry must carry at least two. The text is
// returned by value and can be checked after the dialog has gone.
QString butLabArgument(const lomChoice &choice, int i)
{
    return choice.entries(ButLabKind).at(i).arguments[1];
}

QString valueLabel(const lomChoice &choice, int i)
{
    return entryCompanion<QLabel>(choice, ButLabKind, i)->text();
}

// Opens a scatter plot of X and Y whose first Y value is 3. The plot keeps the values it was drawn
// from, so a test can change the table first and then tell from firstY() whether a command rebuilt
// the plot: 3 means no, 9 means yes.
struct SettingsFixture : GraphFixture {
    SettingsFixture()
        : GraphFixture({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2")})
    {
        mark({0, 1});
        graph = open(GraphScatter);
    }
    // The plot was drawn again when it shows the table's current first Y value.
    double firstY() const { return graph->varLayer.yValues.value(0).value(0); }
    // Replaces the first Y value 3 by 9 in the table alone; the open plot goes on showing 3 until
    // something rebuilds it.
    void changeTable() { doc.setCellText(RlomCell{2, 1, 0}, QStringLiteral("9")); }
    ScriptedSeam seam;
    // Declared last, so the window is destroyed before the seam, and before the settings and table
    // in the base class that it was opened on.
    std::unique_ptr<lomGraph> graph;
};

// Looks at the state and not the value, because OK on an untouched dialog stores values equal to
// the defaults, which a comparison of values could not tell from nothing stored.
bool isSet(const SettingsEntry &entry)
{
    return entry.state != SettingsEntry::Unset;
}

}   // namespace

TEST(GraphSettingsCommands, AxesDialogStoresEveryValueKeyOnOkAndNothingOnCancel)
{
    SettingsFixture t;
    lomSettings &s = t.settings;
    const QList<const SettingsEntry *> entries{&s.graphTxtAxes, &s.graphOfsAxesX, &s.graphOfsAxesY,
                                               &s.graphOfsScaleX, &s.graphOfsScaleY};

    // The reset inside the dialog and then Cancel: nothing stored, nothing rebuilt.
    t.changeTable();
    // The answer has to be queued before the command is called, since the dialog opens and ends
    // inside that call.
    t.seam.answerDialog(answerChoiceDialog(false, [](lomChoice &c) { pressButton(c, 0); }));
    t.graph->on_actSetAxes();
    EXPECT_EQ(t.seam.shown.last().title, QStringLiteral("Achsen und Skalen"));
    for (const SettingsEntry *entry : entries)
        EXPECT_FALSE(isSet(*entry)) << entry->key.toStdString();
    // The table already holds 9, so a 3 here shows that Cancel did not rebuild.
    EXPECT_EQ(t.firstY(), 3);

    // OK without a change stores all five (as their defaults) and draws the plot again.
    t.seam.answerDialog(answerChoiceDialog(true));
    t.graph->on_actSetAxes();
    for (const SettingsEntry *entry : entries) {
        EXPECT_TRUE(isSet(*entry)) << entry->key.toStdString();
        EXPECT_EQ(entry->value, entry->defaultValue);
    }
    EXPECT_EQ(t.firstY(), 9);
    EXPECT_FALSE(isSet(s.graphOfsLegend));   // not one of this dialog's
}

// Each box is stored as one digit, 2 for ticked and 0 for unticked, while a 1 in the stored text
// also ticks its box. So "0001110" with box 0 ticked in addition comes back as "2002220".
TEST(GraphSettingsCommands, LayoutDialogStoresItsCheckBoxesAsTheLayoutFlags)
{
    SettingsFixture t;
    // The boxes start from the stored flags: "0001110" shows the variables, species and
    // factors only; ticking "Legenden gesondert anzeigen" moves the legends out.
    t.seam.answerDialog(answerChoiceDialog(true, [](lomChoice &c) {
        // A failing ASSERT leaves just this lambda, not the test; the command and the checks after
        // it still run.
        ASSERT_EQ(c.entries(CheckKind).size(), 7);
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Layout allgemein"));
        tick(c, 0, true);
    }));
    t.graph->on_actSetLayout();
    EXPECT_EQ(t.settings.getValue(t.settings.graphLaySettings), QStringLiteral("2002220"));
    EXPECT_TRUE(isSet(t.settings.graphOfsLegend));
    // The first flag is now on, and the rebuild after OK has already created the separate legend
    // window when the command returns.
    EXPECT_NE(t.graph->legendWindow, nullptr);

    // A short value leaves the missing boxes unticked; the reset ticks those of "1101111".
    t.settings.setValue(QStringLiteral("01"), t.settings.graphLaySettings);
    // OK without a change writes all seven boxes, so the two digits "01" grow to "0200000".
    t.seam.answerDialog(answerChoiceDialog(true));
    t.graph->on_actSetLayout();
    EXPECT_EQ(t.settings.getValue(t.settings.graphLaySettings), QStringLiteral("0200000"));
    // The reset only changes the boxes in the dialog; the OK that follows stores them.
    t.seam.answerDialog(answerChoiceDialog(true, [](lomChoice &c) { pressButton(c, 0); }));
    t.graph->on_actSetLayout();
    EXPECT_EQ(t.settings.getValue(t.settings.graphLaySettings), QStringLiteral("2202222"));
}

TEST(GraphSettingsCommands, LayerDialogsStoreTheSixSettingsOfTheirLayer)
{
    SettingsFixture t;
    lomSettings &s = t.settings;
    struct Case {
        // A pointer to member lets one loop run all three commands. It is called through
        // graph.get() because unique_ptr has no ->* operator.
        void (lomGraph::*command)();
        const char *title;
        const char *labelArgument;
        // These point into the settings of the fixture, so each check reads the state as the last
        // command left it.
        QList<const SettingsEntry *> entries;
    };
    const Case cases[] = {
        // clang-format off
        {&lomGraph::on_actSetVars, "Variablen einrichten", "vars",
         {&s.SymbolVarSetting, &s.LabVarSetting, &s.PrecVarSetting, &s.NumVarSetting,
          &s.CatVarSetting, &s.LineVarSetting}},
        {&lomGraph::on_actSetSpecies, "Art-Variablen einrichten", "spec",
         {&s.SymbolSpecSetting, &s.LabSpecSetting, &s.PrecSpecSetting, &s.NumSpecSetting,
          &s.CatSpecSetting, &s.LineSpecSetting}},
        {&lomGraph::on_actSetFactors, "Variablen einrichten", "vars",
         {&s.SymbolFactSetting, &s.LabFacSetting, &s.PrecFactSetting, &s.NumFactSetting,
          &s.CatFactSetting, &s.LineFactSetting}},
        // clang-format on
    };
    // The cases share one fixture and no entry appears in two of them. The Unset check after
    // Cancel therefore also shows that an earlier layer's OK did not store settings of this layer.
    for (const Case &c : cases) {
        // Cancel first: nothing is stored.
        t.seam.answerDialog(answerChoiceDialog(false));
        (t.graph.get()->*c.command)();
        for (const SettingsEntry *entry : c.entries)
            EXPECT_FALSE(isSet(*entry)) << entry->key.toStdString();

        QString label;
        t.seam.answerDialog(answerChoiceDialog(true, [&label](lomChoice &d) { label = butLabArgument(d, 1); }));
        (t.graph.get()->*c.command)();
        EXPECT_EQ(t.seam.shown.last().title, QString::fromUtf8(c.title));
        // Variables and factors expect the same title and argument, so only their lists of entries
        // tell these two dialogs apart.
        EXPECT_EQ(label, QLatin1String(c.labelArgument));
        for (const SettingsEntry *entry : c.entries) {
            EXPECT_TRUE(isSet(*entry)) << entry->key.toStdString();
            EXPECT_EQ(entry->value, entry->defaultValue) << entry->key.toStdString();
        }
    }
}

// The table is changed once at the start. The value must stay 3 through OK in the map dialog and
// Cancel in the vector dialog, and becomes 9 only with the last OK.
TEST(GraphSettingsCommands, VectorsRebuildOnOkWhileTheMapDialogChangesNothing)
{
    SettingsFixture t;
    t.changeTable();
    t.seam.answerDialog(answerChoiceDialog(true));
    t.graph->on_actSetMap();
    EXPECT_EQ(t.seam.shown.last().title, QStringLiteral("Layout allgemein"));
    EXPECT_EQ(t.firstY(), 3);

    t.seam.answerDialog(answerChoiceDialog(false));
    t.graph->on_actSetVectors();
    EXPECT_EQ(t.firstY(), 3);
    t.seam.answerDialog(answerChoiceDialog(true));
    t.graph->on_actSetVectors();
    EXPECT_EQ(t.seam.shown.last().title, QStringLiteral("Biplot: Vektoren einrichten"));
    EXPECT_EQ(t.firstY(), 9);
}

TEST(GraphSettingsCommands, EditDialogShowsTheChosenAttributesAndRebuildsOnOk)
{
    SettingsFixture t;
    // A new QBitArray has all bits off; the one bit set next is enough for a label to read "Item
    // gewählt".
    t.settings.numSelection.attrItems = QBitArray(3);
    t.settings.numSelection.attrItems.setBit(1);
    t.settings.chosenFactor = QStringLiteral("011");
    t.changeTable();
    QStringList labels;
    // The labels are collected while the dialog is open, so they are available although the answer
    // is Cancel.
    t.seam.answerDialog(answerChoiceDialog(false, [&labels](lomChoice &c) {
        for (int i = 0; i < c.entries(ButLabKind).size(); ++i)
            labels.append(valueLabel(c, i));
        EXPECT_EQ(c.parentWidget(), nullptr);
    }));
    t.graph->on_actGraphEdit();
    EXPECT_EQ(t.seam.shown.last().title, QStringLiteral("Grafik ergänzen, bearbeiten"));
    EXPECT_TRUE(labels.contains(QStringLiteral("Item gewählt")));
    EXPECT_TRUE(labels.contains(QStringLiteral("---")));   // categories, and factors always
    EXPECT_EQ(t.firstY(), 3);

    t.seam.answerDialog(answerChoiceDialog(true));
    t.graph->on_actGraphEdit();
    EXPECT_EQ(t.firstY(), 9);
}

TEST(GraphSettingsCommands, ResetAllPutsTheTwelveLookSettingsBackAndKeepsTheRest)
{
    SettingsFixture t;
    lomSettings &s = t.settings;
    // Not among the twelve settings, so this value has to survive the reset.
    s.setValue(QStringLiteral("5,5"), s.LabVarSetting);
    s.setValue(QStringLiteral("A;B"), s.graphTxtAxes);
    s.setValue(QStringLiteral("shape(2,0,0,0);size(20);rgb(1,2,3)"), s.SymbolSpecSetting);
    t.graph->on_actResetAll();
    for (const SettingsEntry *entry :
         {&s.graphMainGeoSetting, &s.graphSepGeoSetting, &s.graphLaySettings, &s.graphOfsLegend,
          &s.graphOfsAxesX, &s.graphOfsAxesY, &s.graphOfsScaleX, &s.graphOfsScaleY,
          &s.graphTxtAxes, &s.SymbolVarSetting, &s.SymbolSpecSetting, &s.SymbolFactSetting}) {
        // The reset stores the defaults as set values; it does not return the entries to Unset.
        EXPECT_TRUE(isSet(*entry)) << entry->key.toStdString();
        EXPECT_EQ(entry->value, entry->defaultValue) << entry->key.toStdString();
    }
    EXPECT_EQ(s.getValue(s.LabVarSetting), QStringLiteral("5,5"));
    // The open window takes the default place at once, without being opened again.
    EXPECT_EQ(t.graph->geometry(), QRect(400, 200, 700, 500));
    EXPECT_EQ(t.graph->xTitle, QString());
}

// Checks fragments of the descriptor texts directly, with no window or dialog. The flags given to
// layoutDescriptor appear unchanged in its setChecks part.
TEST(GraphSettingsCommands, DescriptorsOfTheLayerDialogsNameTheirLayer)
{
    // clang-format off
    EXPECT_TRUE(lomGraph::layerDescriptor(QLatin1Char('S')).startsWith(
        QStringLiteral("<icon DateiVorlage>Art-Variablen einrichten<OKtext")));
    EXPECT_TRUE(lomGraph::layerDescriptor(QLatin1Char('S')).contains(
        QStringLiteral("Alle Art-Variablen zurücksetzen<doReset GraphSettings>")));
    EXPECT_TRUE(lomGraph::layerDescriptor(QLatin1Char('F')).contains(
        QStringLiteral("Label<doLab vars>")));
    EXPECT_TRUE(lomGraph::layoutDescriptor(QStringLiteral("0101")).startsWith(
        QStringLiteral("<icon DateiVorlage>Layout allgemein<setChecks 0101>;")));
    // clang-format on
}

// Each inner answer is queued inside the callback of the dialog around it, right before the click
// that opens the inner one. The inner dialog ends within that click, before the outer one gets its
// OK.
TEST(GraphSettingsCommands, SubDialogsOfTheSettingsChangeThePlot)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2"),
                    QStringLiteral("T|Typ||a|b|a")});
    t.mark({0, 1, 2});
    ScriptedSeam seam;
    auto graph = t.open(GraphScatter);

    // Axes: the axis titles typed into their sub-dialog.
    seam.answerDialog(answerChoiceDialog(true, [&seam](lomChoice &axes) {
        seam.answerDialog(answerChoiceDialog(true, [](lomChoice &texts) {
            // The first line holds the X title and the second the Y title; they are stored joined
            // by a semicolon, as "Breite;Tiefe".
            entryWidget<QLineEdit>(texts, LineKind)->setText(QStringLiteral("Breite"));
            entryWidget<QLineEdit>(texts, LineKind, 1)->setText(QStringLiteral("Tiefe"));
        }));
        entryWidget<QPushButton>(axes, ButLabKind, 3)->click();
    }));
    graph->on_actSetAxes();
    EXPECT_EQ(t.settings.getValue(t.settings.graphTxtAxes), QStringLiteral("Breite;Tiefe"));
    EXPECT_EQ(graph->xTitle, QStringLiteral("Breite"));
    EXPECT_TRUE(sceneTexts(graph->scene).contains(QStringLiteral("Tiefe")));

    // Variables: the categories take the built-in palette "Red" (its first two colours).
    seam.answerDialog(answerChoiceDialog(true, [&seam](lomChoice &layer) {
        seam.answerDialog(answerChoiceDialog(true, [&seam](lomChoice &display) {
            seam.answerDialog(answerChoiceDialog(true, [](lomChoice &palette) {
                auto *systemPalettes = entryWidget<QComboBox>(palette, ComboKind);
                systemPalettes->setCurrentIndex(11);
                // Qt emits activated only when a user picks an item, not on setCurrentIndex, so
                // the test sends the signal itself.
                emit systemPalettes->activated(11);
            }));
            entryWidget<QPushButton>(display, ButLabKind)->click();
        }));
        entryWidget<QPushButton>(layer, ButLabKind, 5)->click();   // CatVar
    }));
    graph->on_actSetVars();
    const QString categorical = t.settings.getValue(t.settings.CatVarSetting);
    EXPECT_TRUE(categorical.contains(QStringLiteral("$Color;Current;rgba(150,0,20,255);rgba(200,0,50,255)")))
        << categorical.toStdString();
    const GraphLayer &layer = graph->varLayer;
    // Typ runs a, b, a: index 0 gets the first palette colour and index 1 the second, which shows
    // that the stored palette reached the drawn symbols.
    EXPECT_EQ(layer.symbols.value(graph->symbolIndex(layer, 0, 0, 0)).color, QColor(150, 0, 20));
    EXPECT_EQ(layer.symbols.value(graph->symbolIndex(layer, 1, 0, 0)).color, QColor(200, 0, 50));
}
