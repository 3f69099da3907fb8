// The graph settings' value buttons: axis texts and offsets, point labels, numbers, factor
// choices, the resets of value maps, the variable display dialogs, gradients and symbols.
#include <memory>

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "lombuf.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "plotsymbol.h"
#include "choiceanswer.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"
#include "vardisplay.h"

namespace {

using Map = QMap<QString, QString>;

// Opens a dialog on a value map. The map is passed by address and stays const; tests read edited
// values from the dialog's values(). A key with D added holds the default that a reset uses, as
// LabVarD does for LabVar.
std::unique_ptr<lomChoice> build(const QString &descriptor, const Map *map = nullptr,
                                 lomSettings *settings = nullptr, LomBuf *document = nullptr)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    request.valueMap = map;
    return std::unique_ptr<lomChoice>(
        openChoice(request, settings, document, nullptr, nullptr, nullptr, false));
}

// The label beside value button i, which shows the value as text or, for the variable displays, as
// a picture.
QLabel *valueLabel(const lomChoice &dialog, int i)
{
    return entryCompanion<QLabel>(dialog, ButLabKind, i);
}

// Runs the button's handler to its end, nested dialogs included, so their answers must be
// registered before the call.
void click(const lomChoice &dialog, ChoiceKind kind, int i)
{
    entryWidget<QPushButton>(dialog, kind, i)->click();
}

// Fills the lines from the first one on; there must be at least as many lines as texts.
void setLines(lomChoice &dialog, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        entryWidget<QLineEdit>(dialog, LineKind, i)->setText(texts.at(i));
}

// Settings with appDir set and then the texts loaded.
// SymbolDialogOfTheCatalogueEditsTheLayerSymbol needs them; the other tests do with plain settings
// or none.
struct CatalogueSettings : lomSettings {
    CatalogueSettings()
    {
        appDir = programDir();
        loadTexts();
    }
};

// Four sections divided by '$': modes, legends, colour and shape. The digits behind the mode names
// are the check boxes, here 10 and 01, which makes "1001".
const QString CatDefault = QStringLiteral(
    "Mod1 10,Mod2 01$Leg1,Leg2$Color;MixedV;rgb(0,120,180);rgb(200,90,50)$Shape;Mixed;shape(0,0,0,0)");
// The numeric form has modes, scales, legends and a gradient. Three modes with three digits each
// make nine boxes.
const QString NumDefault = QStringLiteral(
    "Mod1 100,Mod2 010,Mod3 001$Scale1 a a a 0,Scale2 a a a 0$Leg1,Leg2$GradCoLo 0 255 255 255");

}   // namespace

TEST(GraphModeWords, FlagsAreTheSecondWordsOfTheFirstThreeParts)
{
    const struct {
        const char *words;
        const char *flags;
    } cases[] = {{"Mod1 10,Mod2 01", "1001"},
                 {"Mod1 100,Mod2 010,Mod3 001", "100010001"},
                 {"Mod1", ""},
                 {"Mod1 1 0", "1"},
                 {"Mod1 200,Mod2 2,Mod3 ", "2002"},
                 {"Mod1 10,Mod2 01,Mod3 1$x,Mod4 1", "10011$x"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(varModeChecks(QString::fromLatin1(c.words)), QString::fromLatin1(c.flags)) << c.words;
}

TEST(GraphSubDialogs, AxisTextsAndOffsetsAreTwoLinesJoinedBySemicolon)
{
    // graphTxtAxes has no default here, and its empty value is shown as a single blank on the
    // label.
    const Map map{{"graphTxtAxes", ""}, {"graphOfsLegend", "0;0"}, {"graphOfsLegendD", "0;0"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doGraphSetting graphTxtAxes>A;"
                                             "<doGraphSetting graphOfsLegend>O"),
                              &map);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral(" "));
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("X: 0   Y: 0"));

    ScriptedSeam seam;
    QStringList opened;
    // Two empty lines store ";"; a typed ';' makes a third part, which is not kept.
    seam.answerDialog(answerChoiceDialog(true, [&opened](lomChoice &d) { opened = lineTexts(d); }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(opened, (QStringList{"", ""}));
    EXPECT_EQ(dialog->values().value("graphTxtAxes"), QStringLiteral(";"));
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Achsenanschriften (Texte)"));
    seam.answerDialog(answerChoiceDialog(true, [](lomChoice &d) { setLines(d, {"Höhe", "Deckung"}); }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(dialog->values().value("graphTxtAxes"), QStringLiteral("Höhe;Deckung"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("X: Höhe   Y: Deckung"));
    // A stored third part is not shown in the two lines, so a plain OK shortens "A;B;C" to "A;B".
    const Map three{{"graphTxtAxes", "A;B;C"}};
    const auto other = build(QStringLiteral("T;$---ButLab;;<doGraphSetting graphTxtAxes>A"), &three);
    seam.answerDialog(answerChoiceDialog(true, [&opened](lomChoice &d) { opened = lineTexts(d); }));
    click(*other, ButLabKind, 0);
    EXPECT_EQ(opened, (QStringList{"A", "B"}));
    EXPECT_EQ(other->values().value("graphTxtAxes"), QStringLiteral("A;B"));

    // The offsets' reset puts "0" into both lines; Cancel keeps the value.
    seam.answerDialog(answerChoiceDialog(false, [](lomChoice &d) { setLines(d, {"10", "-5"}); }));
    click(*dialog, ButLabKind, 1);
    EXPECT_EQ(dialog->values().value("graphOfsLegend"), QStringLiteral("0;0"));
    seam.answerDialog(answerChoiceDialog(true, [&opened](lomChoice &d) {
        // The lines are changed first so that the reset has something to undo. The zeros come from
        // graphOfsLegendD.
        setLines(d, {"10", "-5"});
        click(d, ButtonKind, 0);
        opened = lineTexts(d);
    }));
    click(*dialog, ButLabKind, 1);
    EXPECT_EQ(opened, (QStringList{"0", "0"}));
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Offsets"));
}

TEST(GraphSubDialogs, LabelDialogEditsTheTwoLengthsOfLabVar)
{
    // The value has one number and the default two, which shows that a missing second number is
    // read as 0 and not taken from the default 3.
    const Map map{{"LabVar", "5"}, {"LabVarD", "3,3"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doLab vars>L"), &map);
    ScriptedSeam seam;
    QStringList shown;
    int secondStart = -1;
    // The label dialog opens with 5 and 0; its second number is asked starting from 0.
    seam.answerDialog(answerChoiceDialog(true, [&](lomChoice &d) {
        shown = {valueLabel(d, 0)->text(), valueLabel(d, 1)->text()};
        // This answer is registered while the label dialog is open, because the number dialog
        // appears only through the click below. The seam would otherwise have no answer for the
        // inner dialog.
        seam.answerDialog([&secondStart](QDialog &ask) {
            auto &input = static_cast<QInputDialog &>(ask);
            secondStart = input.intValue();
            EXPECT_EQ(input.intMaximum(), 15);
            // Within the maximum of 15. The accepted 7 joins the untouched 5 as "5,7".
            input.setIntValue(7);
            return int(QDialog::Accepted);
        });
        click(d, ButLabKind, 1);
    }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(shown, (QStringList{"5", "0"}));
    EXPECT_EQ(secondStart, 0);
    EXPECT_EQ(dialog->values().value("LabVar"), QStringLiteral("5,7"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("5,7"));

    // Its reset takes both defaults; a third number is not kept.
    seam.answerDialog(answerChoiceDialog(true, [](lomChoice &d) { click(d, ButtonKind, 0); }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(dialog->values().value("LabVar"), QStringLiteral("3,3"));
    const Map three{{"LabVar", "1,2,3"}};
    // The button says spec instead of vars but edits the same LabVar key.
    const auto other = build(QStringLiteral("T;$---ButLab;;<doLab spec>L"), &three);
    seam.answerDialog(answerChoiceDialog(true));
    click(*other, ButLabKind, 0);
    EXPECT_EQ(other->values().value("LabVar"), QStringLiteral("1,2"));
    seam.answerDialog(answerChoiceDialog(false));
    click(*other, ButLabKind, 0);
    EXPECT_EQ(other->values().value("LabVar"), QStringLiteral("1,2"));
}

TEST(GraphSubDialogs, NumberButtonsAskWithinTheirRangeAndCancelKeepsTheStart)
{
    // The second number in shape() is the rotation, 30 here, and size() holds the size.
    const Map map{{"SymbolDialog", "shape(0,30,1,0);size(12);rgba(0,0,0,255)"}};
    const auto dialog = build(QStringLiteral("T;$---Label;;P;$---ButLab;;<doNum symbRot>R;<doNum symbSize>S"),
                              &map);
    ScriptedSeam seam;
    QString range;
    seam.answerDialog([&range](QDialog &ask) {
        auto &input = static_cast<QInputDialog &>(ask);
        // clang-format off
        range = QStringLiteral("%1 %2 %3 %4").arg(input.windowTitle()).arg(input.intMinimum())
                    .arg(input.intMaximum()).arg(input.intValue());
        // clang-format on
        input.setIntValue(-45);
        return int(QDialog::Accepted);
    });
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(range, QStringLiteral("Drehung -180 180 30"));
    // Only the rotation inside the string is replaced; the rest of the symbol has to stay as it
    // was.
    EXPECT_EQ(dialog->editValue, QStringLiteral("shape(0,-45,1,0);size(12);rgba(0,0,0,255)"));
    // The size dialog is rejected, so both the label and the symbol must still give 12.
    seam.answerDialog(int(QDialog::Rejected));
    click(*dialog, ButLabKind, 1);
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("12"));
    EXPECT_EQ(parseSymbol(dialog->editValue).size, 12);
}

TEST(GraphSubDialogs, FactorScoresAreChosenAmongTheHeaderRowsAndStoredAtOnce)
{
    lomSettings settings;
    // Settings and document are declared before the dialog, which gets pointers to both and so
    // must be destroyed first.
    LomBuf document(&settings, nullptr);
    document.appendRow(QLatin1Char('k'), {"T", "Typ", ""}, {"a"});
    document.appendRow(QLatin1Char('k'), {"F", "Höhe", ""}, {"1"});
    document.appendRow(QLatin1Char('k'), {"T", "Ort", ""}, {"x"});
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doSelect facScores><setLabel --->F;"
                                             "<doSelect vectors>V"),
                              nullptr, &settings, &document);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("---"));
    ScriptedSeam seam;
    QStringList rows;
    seam.answerDialog(answerChoiceDialog(true, [&rows](lomChoice &d) {
        auto *list = entryWidget<QListWidget>(d, ListKind);
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        // Row 2 is "Ort". Together with the ticked box it gives the "2001" expected below.
        list->item(2)->setSelected(true);
        entryWidget<QAbstractButton>(d, CheckKind)->setChecked(true);
    }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(rows, (QStringList{"Typ", "Höhe", "Ort"}));
    // The value is in the settings although the outer dialog is still open and has not been
    // confirmed.
    EXPECT_EQ(settings.chosenFactor, QStringLiteral("2001"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("Faktor gewählt"));

    // Cancel keeps the choice and shows "---" again.
    seam.answerDialog(answerChoiceDialog(false));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(settings.chosenFactor, QStringLiteral("2001"));
    // The label does not follow the stored choice: after Cancel it goes back to the text given by
    // setLabel, while chosenFactor keeps its value.
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("---"));

    click(*dialog, ButLabKind, 1);
    // This button brings up a text through the seam that names its argument.
    EXPECT_EQ(seam.shown.last().text, QStringLiteral("vectors"));
}

TEST(GraphSubDialogs, ResetsPutTheDefaultsBackIntoTheMapAndTheBoxes)
{
    // clang-format off
    const Map map{{"graphLaySettings", "0000000"}, {"graphLaySettingsD", "1101111"},
                  {"graphOfsLegend", "5;5"}, {"graphOfsLegendD", "0;0"}};
    // clang-format on
    const auto dialog = build(QStringLiteral("T<setChecks 0000000>;$---Check;;a;b;c;d;e;f;g;"
                                             "$---Button;;<doReset LaySettings>R;"
                                             "$---ButLab;;<doGraphSetting graphOfsLegend>O"),
                              &map);
    click(*dialog, ButtonKind, 0);
    // The boxes follow the default digit by digit, so the third one stays unticked.
    EXPECT_EQ(checkStates(*dialog), QStringLiteral("1101111"));
    EXPECT_EQ(dialog->values().value("graphOfsLegend"), QStringLiteral("0;0"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("X: 0   Y: 0"));

    EXPECT_EQ(lomChoice::keyDefaultMap("K", "v", "d"), (Map{{"K", "v"}, {"KD", "d"}}));
    // The value has two sections and the default five. Missing sections become empty texts, and
    // the fifth, X, is left out because there are only four names.
    const Map sections = lomChoice::catVarValueMap("m$l", "M$L$C$S$X");
    // clang-format off
    EXPECT_EQ(sections, (Map{{"modus", "m"}, {"modusD", "M"}, {"legend", "l"}, {"legendD", "L"},
                             {"color", ""}, {"colorD", "C"}, {"shape", ""}, {"shapeD", "S"}}));
    // clang-format on
}

TEST(VariableDisplay, CategoricalDialogStoresItsChecksAsModeWords)
{
    const Map map{{"CatVar", CatDefault}, {"CatVarD", CatDefault}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doVar CatVar>K"), &map);
    ScriptedSeam seam;
    QString opened;
    seam.answerDialog(answerChoiceDialog(true, [&opened](lomChoice &d) {
        opened = checkStates(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kategoriale Variablen einrichten"));
    }));
    click(*dialog, ButLabKind, 0);
    // The four boxes in order are the digits of "10" and "01".
    EXPECT_EQ(opened, QStringLiteral("1001"));
    const QString stored = dialog->values().value("CatVar");
    // The box states 2, 0, 0, 2 are cut into groups of three for up to three modes, which gives
    // "200", "2" and an empty group. The sections from the first '$' on are kept unchanged.
    EXPECT_EQ(stored, QStringLiteral("Mod1 200,Mod2 2,Mod3 $") + CatDefault.section('$', 1));
    // The uneven groups do no harm, since reading joins them again to "2002".
    EXPECT_EQ(varModeChecks(stored.section('$', 0, 0)), QStringLiteral("2002"));

    // Unticked boxes come back with the reset; Cancel keeps the value.
    seam.answerDialog(answerChoiceDialog(true, [&opened](lomChoice &d) {
        // All boxes are cleared first, so "1001" can only come from the reset and its CatVarD
        // default.
        for (QCheckBox *box : entryWidgets<QCheckBox>(d, CheckKind))
            box->setChecked(false);
        click(d, ButtonKind, 0);
        opened = checkStates(d);
    }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(opened, QStringLiteral("1001"));
    seam.answerDialog(answerChoiceDialog(false, [](lomChoice &d) { click(d, ButtonKind, 0); }));
    click(*dialog, ButLabKind, 0);
    // The previous OK stored the reset boxes, which are the same as the first ones, so the value
    // still equals stored.
    EXPECT_EQ(dialog->values().value("CatVar"), stored);
}

TEST(VariableDisplay, NumericDialogKeepsScalesLegendsAndGradients)
{
    const Map map{{"NumVar", NumDefault}, {"NumVarD", NumDefault}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doVar NumVar>N"), &map);
    ScriptedSeam seam;
    // The colour gradient opens and changes nothing; then OK.
    seam.answerDialog(answerChoiceDialog(true, [&seam](lomChoice &d) {
        // The gradient's answer is registered from inside the variable dialog's answer, just
        // before the click that opens the gradient dialog.
        seam.answerDialog(answerChoiceDialog(true));
        click(d, ButLabKind, 3);
    }));
    click(*dialog, ButLabKind, 0);
    // Entry 0 of shown is the variable dialog itself, so the gradient dialog opened from it is
    // entry 1.
    EXPECT_EQ(seam.shown.at(1).title, QStringLiteral("Farbradient einrichten"));
    // Nine boxes divide evenly into three groups of three, so the modes keep their layout and only
    // 1 turns into 2. The gradient must come back exactly as it went in.
    EXPECT_EQ(dialog->values().value("NumVar"),
              QStringLiteral("Mod1 200,Mod2 020,Mod3 002$") + NumDefault.section('$', 1));
}

TEST(VariableDisplay, TransformationDialogsAreTitledByTheirGradient)
{
    // There is no value map, no settings and no document here, so the dialogs have to open without
    // them, and the first label has an empty text afterwards.
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doTrans graphGradSizvar>S;"
                                             "<doTrans graphGradRotvar>R;<doGradient none>N"));
    ScriptedSeam seam;
    seam.answerDialog(answerChoiceDialog(true));
    click(*dialog, ButLabKind, 0);
    seam.answerDialog(answerChoiceDialog(false));
    click(*dialog, ButLabKind, 1);
    EXPECT_EQ(seam.shown.at(0).title, QStringLiteral("Grössen-Variation"));
    EXPECT_EQ(seam.shown.at(1).title, QStringLiteral("Dreh-Variation"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QString());
    click(*dialog, ButLabKind, 2);   // no gradient of that name: no dialog
    EXPECT_EQ(seam.shown.size(), 2);
}

TEST(VariableDisplay, PreviewDrawsTheTickedPropertiesFaintAfterTheFirstOnes)
{
    // All nine boxes are ticked and the other sections are mere letters, so the picture has to be
    // drawn without usable scales, legends or gradients.
    const QString allNine = QStringLiteral("Mod1 111,Mod2 111,Mod3 111$a$b$c");
    const Map map{{"NumVar", allNine}, {"CatVar", CatDefault}, {"Empty", "0"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doVar NumVar>N;<doVar CatVar>K;<doVar Empty>E"),
                              &map);
    const QImage numeric = valueLabel(*dialog, 0)->pixmap().toImage();
    // An assertion that ends the test, because the pixel positions below are only valid for a
    // picture of this size.
    ASSERT_EQ(numeric.size(), QSize(192, 60));
    // Variable 1's colour pair is opaque, variable 3's faint (each region shows one of them).
    const auto strongest = [&numeric](QRect area) {
        int alpha = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                alpha = qMax(alpha, qAlpha(numeric.pixel(x, y)));
        return alpha;
    };
    EXPECT_GT(strongest(QRect(4, 5, 5, 10)), 200);
    EXPECT_LT(strongest(QRect(48, 8, 8, 14)), 130);   // at most two faint pictures on each other
    // The lower limit is needed too: a property that was not drawn at all would also pass as
    // faint.
    EXPECT_GT(strongest(QRect(48, 8, 8, 14)), 0);
    const QImage categorical = valueLabel(*dialog, 1)->pixmap().toImage();
    EXPECT_GT(qAlpha(categorical.pixel(53, 20)), 0);   // the first stripe of the colour palette
    const QImage empty = valueLabel(*dialog, 2)->pixmap().toImage();
    // "0" has no mode words, so no property is ticked and the whole picture must stay transparent.
    bool anyInk = false;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            anyInk = anyInk || qAlpha(empty.pixel(x, y)) > 0;
    EXPECT_FALSE(anyInk);
}

TEST(VariableDisplay, SymbolDialogOfTheCatalogueEditsTheLayerSymbol)
{
    CatalogueSettings settings;
    const QString symbol = QStringLiteral("shape(0,0,0,0);size(12);rgb(0,0,255)");
    const Map map{{"SymbVar", symbol}, {"SymbVarD", symbol}};
    // The dialog for the symbol comes from the loaded texts, so these settings are passed along
    // with the map.
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doSymbol SymbVar>S"), &map, &settings);
    ScriptedSeam seam;
    // Cancel shows the old symbol again.
    seam.answerDialog(answerChoiceDialog(false));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(dialog->values().value("SymbVar"), symbol);
    // The triangle radio and a cancelled colour choice: shape changed, colour kept.
    int startRadio = -1;
    seam.answerDialog(answerChoiceDialog(true, [&](lomChoice &d) {
        // The symbol dialog works on the symbol as a whole, so radio and colour button change
        // parts of one string.
        EXPECT_TRUE(d.inSymbolMode());
        for (int i = 0; i < d.entries(RadioKind).size(); ++i)
            if (entryWidget<QRadioButton>(d, RadioKind, i)->isChecked())
                startRadio = i;
        // click() and not setChecked(), because setChecked() does not emit clicked() and would not
        // run a handler connected to it.
        entryWidget<QRadioButton>(d, RadioKind, 2)->click();
        // An invalid QColor is what a cancelled colour dialog gives in Qt. It has to be registered
        // before the click that asks for the colour.
        seam.answerColor(QColor());
        click(d, ButLabKind, 0);
    }));
    click(*dialog, ButLabKind, 0);
    EXPECT_EQ(startRadio, 1);   // the ellipse
    // The result is parsed and its fields compared, so the check does not depend on how the string
    // is written. Shape 2 replaces the ellipse, while the blue and the size 12 stay.
    const PlotSymbol edited = parseSymbol(dialog->values().value("SymbVar"));
    EXPECT_EQ(edited.shape, ShapeTriangle);
    EXPECT_EQ(edited.color, QColor(0, 0, 255));
    EXPECT_EQ(edited.size, 12);
}
