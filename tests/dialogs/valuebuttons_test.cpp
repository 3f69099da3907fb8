// Value and action buttons of the choice dialog: first values, value formatting, resets,
// action buttons and the general value sub-dialogs they open.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include "choiceanswer.h"
#include "lomartdbin.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"
#include "textfunctions.h"

namespace {

// The optional arguments default to null, so a test passes just the parts its buttons need. The
// dialog belongs to the returned pointer; settings, document, database and builder remain the
// caller's and are declared before it.
std::unique_ptr<lomChoice> build(const QString &descriptor, lomSettings *settings = nullptr,
                                 const QMap<QString, QString> *map = nullptr,
                                 LomBuf *document = nullptr, lomArtDbModel *database = nullptr,
                                 lomArtDbIn *builder = nullptr)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    request.valueMap = map;
    return std::unique_ptr<lomChoice>(
        openChoice(request, settings, document, database, builder, nullptr, false));
}

QLabel *valueLabel(const lomChoice &dialog, int i)
{
    return entryCompanion<QLabel>(dialog, ButLabKind, i);
}

QPushButton *button(const lomChoice &dialog, ChoiceKind kind, int i)
{
    return entryWidget<QPushButton>(dialog, kind, i);
}

// Settings with the shipped catalogue.
struct CatalogueSettings : lomSettings {
    CatalogueSettings()
    {
        appDir = programDir();
        loadTexts();
    }
};

// An empty table document.
LomBuf *someDocument()
{
    // One instance is created on the first call and lives until the program ends, so it outlasts
    // the dialogs that point to it. Tests share it and should leave it unchanged.
    static LomBuf document(nullptr, nullptr);
    return &document;
}

}   // namespace

TEST(ValueButtons, ValuesAreFormattedByFunction)
{
    struct Case {
        const char *tag;
        const char *value;
        QString label;
    };
    // List values count digits other than 0, so "0120" gives 2. A precision value has one digit
    // for X and one for Y: "23" read for Y is 3, while "1" has no second digit and reads as
    // "keine". A missing upper bound stays empty, two empty axis texts shrink to one blank, and a
    // function without a format of its own shows the value as it is.
    const Case cases[] = {
        {"doListDlg ZW", "0120", "2 Items gewählt"},
        {"doCheckDlg Attr", "0", "0 Items gewählt"},
        {"doPrec precX", "1", "1 Zeile (+= Abweichung)"},
        {"doPrec precY", "1", "keine"},
        {"doPrec precY", "23", "3 Zeilen (Ellipse für X und Y)"},
        {"doPrec precX", "7", "70"},
        {"doSize tbCellDim", "20,5", "b=20  h=5"},
        {"doRange graphGradRot", "3", "min=3  max="},
        {"doGraphSetting graphTxtAxes", " ", " "},
        {"doGraphSetting graphTxtAxes", ";", " "},
        {"doGraphSetting graphTxtAxes", "a;b", "X: a   Y: b"},
        {"doFileOpen x", "/daten/liste.txt", "liste.txt\n/daten/liste.txt"},
        {"doDbSetup SpecList", "/db/arten.txt", "arten.txt"},
        {"doArtDbDlg dbFileOpen", "/db/arten.txt", "arten.txt"},
        {"doArtDbDlg dbUeberTxt", "/db/arten.txt", "/db/arten.txt"},
        {"doFont tbCellFont", "Calibri,16,-1,5,50,0,0,0,0,0", "Calibri   16"},
        {"doColor graphGradMix", "rgba(10,20,30,255)", "rgba(10,20,30,255)"},
        {"doNum Drehung", "45", "45"},
        {"doGradient color", "x", "x"},
        {"doSomething key", "v", "v"},
    };
    for (const Case &c : cases) {
        // The descriptor gives the label a starting text, "vorher", so a case in which no value
        // was written would fail the comparison.
        const auto dialog = build(QStringLiteral("T;$---ButLab;;<") + QLatin1String(c.tag)
                                  + QStringLiteral(">Wert<setLabel vorher>"));
        dialog->setButLabValue(0, QString::fromUtf8(c.value));
        EXPECT_EQ(valueLabel(*dialog, 0)->text(), c.label) << c.tag << " " << c.value;
    }
}

TEST(ValueButtons, ListValuesGoIntoTheValueMapAndEmptyValuesOnlyRestyle)
{
    // An empty map is not the same as no map: passing its address gives the dialog a value map in
    // which the list value can be stored later.
    const QMap<QString, QString> map;
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doListDlg ZW>Zeigerwerte"), nullptr, &map);
    QPushButton *pushButton = button(*dialog, ButLabKind, 0);
    // The marked colour is set by hand, as a click would leave it, so that its removal by the
    // empty value can be seen.
    pushButton->setStyleSheet(QStringLiteral("background-color: rgb(210,230,180)"));
    dialog->setButLabValue(0, QString());
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("0 Items gewählt"));
    EXPECT_EQ(pushButton->styleSheet(), QStringLiteral("background-color: rgb(240,240,245)"));
    // A non-empty list value is also written to the dialog's value map, under the key that follows
    // the function name in the descriptor.
    dialog->setButLabValue(0, QStringLiteral("0110"));
    EXPECT_EQ(dialog->keyValue(QStringLiteral("ZW")), QStringLiteral("0110"));
}

TEST(ValueButtons, FirstValuesOfTheButLabs)
{
    lomSettings settings;
    // The precision button precX has no entry of its own here. Its value comes from PrecVar, where
    // "20" means 2 for X and 0 for Y.
    const QMap<QString, QString> map{{"ZW", "0110"}, {"graphTxtAxes", "  "}, {"PrecVar", "20"}};
    const auto dialog = build(QStringLiteral(
                                  "T;$---ButLab;;<doListDlg ZW>Z;<doGraphSetting graphTxtAxes>A;<doPrec precX>P;"
                                  "<doSize tbCellDim>D;<doFont nirgends>F<setLabel bleibt>;<doFileOpen f>O"),
                              &settings, &map);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("2 Items gewählt"));
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral(" "));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QStringLiteral("2 Zeilen (Unter-, Obergrenze)"));
    // The map has no entry for tbCellDim, so the label falls back to the setting, whose default is
    // "120,28".
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QStringLiteral("b=120  h=28"));
    EXPECT_EQ(valueLabel(*dialog, 4)->text(), QStringLiteral("bleibt"));   // no setting: kept
    // A file button without a value still gets the two-line form of file name and path, with a
    // blank in place of both.
    EXPECT_EQ(valueLabel(*dialog, 5)->text(), QStringLiteral(" \n "));
}

TEST(ValueButtons, SettingValuesByKey)
{
    lomSettings settings;
    // setValue() takes the value first and the entry second.
    settings.setValue(QStringLiteral("150,30"), settings.tbCellDim);
    settings.setValue(QStringLiteral(";"), settings.graphTxtAxes);
    const QMap<QString, QString> map{{"label1", "4"}};
    const auto dialog = build(QStringLiteral("T"), &settings, &map);
    EXPECT_EQ(dialog->settingValue(QStringLiteral("tbCellDim"), false), QStringLiteral("150,30"));
    // With true as second argument the default is returned, although "150,30" has been stored.
    EXPECT_EQ(dialog->settingValue(QStringLiteral("tbCellDim"), true), QStringLiteral("120,28"));
    EXPECT_EQ(dialog->settingValue(QStringLiteral("graphTxtAxes"), false), QStringLiteral(" "));
    // label1 is answered from the value map; the settings were given no value for it.
    EXPECT_EQ(dialog->settingValue(QStringLiteral("label1"), false), QStringLiteral("4"));
    EXPECT_EQ(dialog->settingValue(QStringLiteral("ArtDbRank"), false), QStringLiteral(" "));
    // Keys are compared with their case, so "tbcelldim" finds nothing and gives an empty text.
    // ArtDbRank above is different: it answers with a single blank.
    EXPECT_EQ(dialog->settingValue(QStringLiteral("tbcelldim"), false), QString());
}

TEST(ValueButtons, FormatSettingsEditAndReset)
{
    // The text holds the value for formatE, the one for formatR and the check digits. The same key
    // with a "D" at its end supplies the default that the reset button uses.
    const QMap<QString, QString> map{{"FormatSettings", "3,2,110"}, {"FormatSettingsD", "5,4,001000"}};
    const auto dialog = build(QStringLiteral(
                                  "T;$---ButLab;;<doNum formatE>E;<doNum formatR>R;$---Check;;a;b;c;"
                                  "$---Button;;<doReset FormatSettings>Standard"),
                              nullptr, &map);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(checkStates(*dialog), QStringLiteral("110"));

    // Changing one number rebuilds the whole text: the first field and the checks are kept, 7
    // replaces 2, and a fourth field, 0, is added because the starting text had just three.
    dialog->setButLabValue(1, QStringLiteral("7"));
    EXPECT_EQ(dialog->editValue, QStringLiteral("3,7,110,0"));

    // The reset takes over the default text as it stands, without adding a fourth field. It
    // carries six check digits, but the dialog has three boxes, so they show the first three,
    // "001".
    button(*dialog, ButtonKind, 0)->click();
    EXPECT_EQ(dialog->editValue, QStringLiteral("5,4,001000"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(checkStates(*dialog), QStringLiteral("001"));
}

TEST(ValueButtons, LabelNumbersEditTheLabelSetting)
{
    // The setting holds three numbers, and those missing from the text are filled with 0. "3"
    // becomes "3,0,0" on opening, and label2 then edits the second place.
    const QMap<QString, QString> map{{"label1", "3"}, {"label1D", "2,2"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doNum label1>1;<doNum label2>2"),
                              nullptr, &map);
    EXPECT_EQ(dialog->editValue, QStringLiteral("3,0,0"));
    dialog->setButLabValue(1, QStringLiteral("8"));
    EXPECT_EQ(dialog->editValue, QStringLiteral("3,8,0"));
}

TEST(ValueButtons, ResetGroups)
{
    lomSettings settings;
    // Both settings are moved away from their defaults first. A reset that read the current value
    // instead of the default would then show "000" or "1,2".
    settings.setValue(QStringLiteral("000"), settings.tbCursorOptions);
    settings.setValue(QStringLiteral("1,2"), settings.tbHeaderDim);
    struct Case {
        const char *group;
        const char *extra;
        QString checks;
        QStringList lines;
    };
    // The dialogs start with checks "000" and lines "a" and "b", so a value that differs from
    // these was written by the reset. An unknown group changes nothing. The cursor checks are
    // worked out from the default setting, cut or padded to three digits for the three boxes.
    const Case cases[] = {
        {"ofsLegend", "", "000", {"0", "0"}},
        {"txtAxes", "", "000", {"", ""}},
        {"tbHeaderDim", "", "000", {"120", "28"}},
        {"CursorOptions", "", padRight(settings.getValue(settings.tbCursorOptions, true).left(3), 3, "0"), {"a", "b"}},
        {"BorderSettings", "", "110", {"a", "b"}},
        {"unbekannt", "", "000", {"a", "b"}},
    };
    for (const Case &c : cases) {
        const auto dialog = build(QStringLiteral("T<setChecks 000>;$---Check;;x;y;z;$---Line;;a;b;"
                                                 "$---Button;;<doReset ")
                                      + QLatin1String(c.group) + QStringLiteral(">R"),
                                  &settings);
        button(*dialog, ButtonKind, 0)->click();
        EXPECT_EQ(checkStates(*dialog), c.checks) << c.group;
        EXPECT_EQ(lineTexts(*dialog), c.lines) << c.group;
    }
}

TEST(ValueButtons, ValueMapResets)
{
    lomSettings settings;
    // "aD" is the default belonging to "a", while "b" has none. This shows which entries the graph
    // reset may change.
    const QMap<QString, QString> map{{"SpecList", "/x/eigene.txt"}, {"a", "1"}, {"aD", "9"}, {"b", "2"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doDbSetup SpecList>S;$---Button;;"
                                             "<doReset GraphSettings>G;<doReset DbSettings>D;"
                                             "<doReset ArtDisplay>A"),
                              &settings, &map);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("eigene.txt"));
    button(*dialog, ButtonKind, 0)->click();
    EXPECT_EQ(dialog->keyValue(QStringLiteral("a")), QStringLiteral("9"));
    EXPECT_EQ(dialog->keyValue(QStringLiteral("aD")), QStringLiteral("9"));   // a default stays
    EXPECT_EQ(dialog->keyValue(QStringLiteral("b")), QStringLiteral("2"));    // no default: kept
    // The database reset puts the default species list in place of the user's own file, and the
    // label shows its name without a path.
    button(*dialog, ButtonKind, 1)->click();
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("SpeciesListCH.txt"));
    // This click has to come last: it drops the whole value map, after which the earlier
    // keyValue() checks would have nothing to read.
    button(*dialog, ButtonKind, 2)->click();
    EXPECT_FALSE(dialog->hasValueMap());
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("0"));
}

TEST(ValueButtons, QuitButtonsCloseWithTheirFlag)
{
    for (const char *argument : {"Yes", "No"}) {
        const auto dialog = build(QStringLiteral("T;$---Check;;a<setChecked>;$---Button;;<doQuit ")
                                  + QLatin1String(argument) + QStringLiteral(">Q"));
        button(*dialog, ButtonKind, 0)->click();
        // Both buttons close the dialog as rejected, so result() cannot tell them apart. The
        // difference lies in resultFlag: 2 for "Yes" and 1 for "No".
        EXPECT_EQ(dialog->resultFlag, qstrcmp(argument, "Yes") == 0 ? 2 : 1);
        // The check states are collected even though the dialog is rejected. A checked box is
        // written as 2, the value of Qt::Checked.
        EXPECT_EQ(dialog->checkString, QStringLiteral("2"));
        EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
    }
}

TEST(ValueButtons, DeleteRemovesTheSelectedItemsAndKeepsIdMarksOnTheirItems)
{
    const QStringList items{"a", "b", "c", "d"};
    // Marks are kept as row numbers, here for "b" and "d", so deleting rows above a marked item
    // has to renumber its mark.
    const QList<int> ids{1, 3};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---List;;<multi>;$---Button;;<doDelete>Weg");
    request.itemLists[0] = &items;
    request.firstListIds = &ids;
    std::unique_ptr<lomChoice> dialog(openChoice(request, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, false));
    auto *list = entryWidget<QListWidget>(*dialog, ListKind);
    button(*dialog, ButtonKind, 0)->click();
    EXPECT_EQ(list->count(), 4);   // nothing selected: nothing deleted
    list->item(0)->setSelected(true);
    list->item(1)->setSelected(true);
    button(*dialog, ButtonKind, 0)->click();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("c"));
    // Deleting "a" and "b" removes the mark of "b" together with its item, and "d" moves from row
    // 3 to row 1, taking its mark along.
    EXPECT_EQ(dialog->entries(ListKind).at(0).idRows, QList<int>{1});
}

TEST(ValueButtons, ButLabClickMarksTheButtonUntilItsValueIsSet)
{
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doScale S1>S;<doUnknown k>U;<doColor c>C"));
    QPushButton *scale = button(*dialog, ButLabKind, 0);
    QPushButton *unknown = button(*dialog, ButLabKind, 1);
    QPushButton *color = button(*dialog, ButLabKind, 2);
    // For an unknown function no value comes back that could clear the mark, so the button keeps
    // the colour the click gave it.
    unknown->click();
    EXPECT_EQ(unknown->styleSheet(), QStringLiteral("background-color: rgb(210,230,180)"));
    // A value button whose sub-dialog gave a value shows it and loses the mark.
    ScriptedSeam seam;
    // The colour is given without an alpha value. QColor then uses 255, which appears as the last
    // number of the label text.
    seam.answerColor(QColor(10, 20, 30));
    color->click();
    EXPECT_EQ(color->styleSheet(), QStringLiteral("background-color: rgb(240,240,245)"));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QStringLiteral("rgba(10,20,30,255)"));

    // The scale range is asked, but nothing of it is kept: the button keeps its mark.
    seam.answerDialog(QDialog::Accepted);
    scale->click();
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Skala Variable 1"));
    EXPECT_EQ(scale->styleSheet(), QStringLiteral("background-color: rgb(210,230,180)"));
}

TEST(ValueButtons, PrecisionDialogStoresOneDigitPerAxis)
{
    // Both buttons work on this one text: its first digit belongs to X and its second to Y.
    // Setting one axis must leave the other digit alone, so choosing 0 for Y turns "21" into "20".
    const QMap<QString, QString> map{{"PrecVar", "21"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doPrec precX>X;<doPrec precY>Y"), nullptr, &map);
    ScriptedSeam seam;
    QStringList opened;
    // Y opens on its digit 1; "keine" gives 0 there and keeps X's 2.
    seam.answerDialog([&opened](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        opened << d.windowTitle();
        // The entries hand out their widgets without the button type, so the checked state is read
        // as a Qt property and not through a cast.
        const QList<ChoiceEntry> &radios = nested.entries(RadioKind);
        for (int i = 0; i < radios.size(); ++i)
            if (radios.at(i).widget->property("checked").toBool())
                opened << QString::number(i);
        nested.checkRadio(0);
        nested.onOkButtonClicked();
        return nested.result();
    });
    button(*dialog, ButLabKind, 1)->click();
    EXPECT_EQ(opened, (QStringList{"Genauigkeitsangabe Y", "1"}));
    EXPECT_EQ(dialog->keyValue(QStringLiteral("PrecVar")), QStringLiteral("20"));
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("keine"));
    EXPECT_EQ(button(*dialog, ButLabKind, 1)->styleSheet(), QStringLiteral("background-color: rgb(240,240,245)"));

    // Cancel keeps the value and shows it again.
    seam.answerDialog(QDialog::Rejected);
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(dialog->keyValue(QStringLiteral("PrecVar")), QStringLiteral("20"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("2 Zeilen (Unter-, Obergrenze)"));
}

TEST(ValueButtons, NamesFromBitsAndKeyLookup)
{
    const QStringList names{"A", "B", "C"};
    // A digit's position picks the name at the same position, so "101" gives A and C on two lines.
    // In "0001" the single 1 is at position 3, past the three names, and is ignored.
    const QStringList selections{"101", "0001", ""};
    EXPECT_EQ(butLabTextFromBits(0, &names, &selections), QStringLiteral("A\nC"));
    EXPECT_EQ(butLabTextFromBits(1, &names, &selections), QString());
    // An index past the end of the selections gives an empty text, and so does a null name list in
    // the check below.
    EXPECT_EQ(butLabTextFromBits(3, &names, &selections), QString());
    EXPECT_EQ(butLabTextFromBits(0, nullptr, &selections), QString());

    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doNum k>1;<doNum k>2;<doNum kk>3"));
    // Two buttons share the key "k", and the later one is found. Keys must match entirely and in
    // the same case: "kk" does not count for "k", and "K" gives -1.
    EXPECT_EQ(dialog->butLabIndexOfKey(QStringLiteral("k")), 1);
    EXPECT_EQ(dialog->butLabIndexOfKey(QStringLiteral("K")), -1);
}

TEST(ValueButtons, SymbolValuesEditTheSymbolAndPaintItsPreview)
{
    // The SymbolDialog key puts the dialog into symbol mode. Size and colour come from their own
    // parts of the text, while symbRot shows the second number of shape(), here 10.
    const QMap<QString, QString> map{{"SymbolDialog", "shape(2,10,1,0);size(7);rgba(0,0,0,255)"}};
    const auto dialog = build(QStringLiteral("T;$---Label;;Vorschau;$---ButLab;;<doNum symbSize>S;"
                                             "<doSize symbolDim>D;<doColor symbColor>C;<doNum symbRot>R"),
                              nullptr, &map);
    EXPECT_TRUE(dialog->inSymbolMode());
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QStringLiteral("rgba(0,0,0,255)"));
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QStringLiteral("10"));
    // The size is cut to a whole number, not rounded: "12.7" becomes size(12).
    dialog->setButLabValue(0, QStringLiteral("12.7"));
    EXPECT_EQ(dialog->editValue, QStringLiteral("shape(2,10,1,0);size(12);rgba(0,0,0,255)"));
    // Of the pair "9,3" the symbol takes the first number as its size, and the 3 does not appear
    // in the text.
    dialog->setButLabValue(1, QStringLiteral("9,3"));
    // A colour without alpha is brought into the rgba form with 255 at its end, both in the symbol
    // text and on the label.
    dialog->setButLabValue(2, QStringLiteral("rgb(255,0,0)"));
    EXPECT_EQ(dialog->editValue, QStringLiteral("shape(2,10,1,0);size(9);rgba(255,0,0,255)"));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QStringLiteral("rgba(255,0,0,255)"));
    // No settings were given to this dialog, so this answer comes from the symbol text being
    // edited.
    EXPECT_EQ(dialog->settingValue(QStringLiteral("symbSize"), false), QStringLiteral("9"));
    auto *preview = entryWidget<QLabel>(*dialog, LabelKind);
    EXPECT_FALSE(preview->pixmap().isNull());

    // resetEditedValue() falls back to editDefault, so the default is set directly before the
    // call. The size label then follows it and shows 4.
    dialog->editDefault = QStringLiteral("shape(0,0,0,0);size(4);rgba(0,0,255,255)");
    dialog->resetEditedValue();
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("4"));
}

// ---- The general value sub-dialogs ----

TEST(ValueSubDialogs, FontIsStoredForItsSetting)
{
    lomSettings settings;
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doFont tbCellFont>Zellen;<doFont x>X"),
                              &settings);
    ScriptedSeam seam;
    const QFont calibri(QStringLiteral("Calibri"), 16);
    seam.answerFont(calibri);
    button(*dialog, ButLabKind, 0)->click();
    // The expected text is taken from QFont::toString() and not written out, because its number of
    // fields differs between Qt releases.
    EXPECT_EQ(settings.getValue(settings.tbCellFont), calibri.toString());
    EXPECT_TRUE(valueLabel(*dialog, 0)->text().startsWith(QStringLiteral("Calibri   16")));
    // The second argument false stands for a cancelled font dialog, although a font is still
    // supplied with it.
    seam.answerFont(calibri, false);
    button(*dialog, ButLabKind, 1)->click();
    // The stored font must not end up in a neighbouring setting: after both clicks the header font
    // has still not been set.
    EXPECT_EQ(settings.tbHeaderFont.state, int(SettingsEntry::Unset));
}

TEST(ValueSubDialogs, NumberPairOpensWithTheSettingAndStoresIt)
{
    CatalogueSettings settings;
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doSize tbHeaderDim>Rand;"
                                             "<doRange graphGradRot>Drehung"),
                              &settings);
    ScriptedSeam seam;
    QStringList opened;
    // Builds a callback that notes what the nested dialog opened with, enters two texts,
    // optionally presses reset and then confirms. The texts are captured by value because the
    // callback runs after this function has returned; the list is captured by reference and has to
    // outlive the presses.
    const auto answer = [&opened](const QString &first, const QString &second, bool reset) {
        return [&opened, first, second, reset](QDialog &d) {
            auto &nested = static_cast<lomChoice &>(d);
            auto *a = entryWidget<QLineEdit>(nested, LineKind, 0);
            auto *b = entryWidget<QLineEdit>(nested, LineKind, 1);
            opened << nested.windowTitle() << a->text() << b->text();
            a->setText(first);
            b->setText(second);
            // Reset is pressed after the texts are entered, so if it did nothing, OK would store
            // "1,2" and not the default "120,28".
            if (reset)
                entryWidget<QPushButton>(nested, ButtonKind)->click();
            nested.onOkButtonClicked();
            return nested.result();
        };
    };
    seam.answerDialog(answer(QStringLiteral("150"), QStringLiteral("30"), false));
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(settings.getValue(settings.tbHeaderDim), QStringLiteral("150,30"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("b=150  h=30"));

    seam.answerDialog(answer(QStringLiteral("5"), QStringLiteral("6"), false));
    button(*dialog, ButLabKind, 1)->click();
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("min=5  max=6"));
    // The range button must show its value without writing it to the cell size, another setting
    // that holds a pair of numbers.
    EXPECT_EQ(settings.tbCellDim.state, int(SettingsEntry::Unset));

    // The nested dialog's reset button puts the default back into the lines.
    seam.answerDialog(answer(QStringLiteral("1"), QStringLiteral("2"), true));
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(settings.getValue(settings.tbHeaderDim), QStringLiteral("120,28"));

    // The comparison takes the first two openings, three texts for each. They show that the lines
    // start from the current setting, 120 and 28 for the size and 0 and 0 for the range. The third
    // opening is left out.
    EXPECT_EQ(opened.mid(0, 6), (QStringList{"Dimension der Randfelder", "120", "28",
                                             "Dreh-Gradient", "0", "0"}));
}

TEST(ValueSubDialogs, FurtherStringsExtendTheNameList)
{
    lomArtDbIn builder;
    builder.choices.taxWordNames = QStringLiteral("frm.,var.");
    QStringList names{"Art"};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doLineDlg>Weitere<setLabel leer>");
    // The list is passed by address and extended in place, so the test can check its own copy
    // after the press.
    request.names = &names;
    std::unique_ptr<lomChoice> dialog(openChoice(request, nullptr, nullptr, nullptr, &builder,
                                                 nullptr, false));
    ScriptedSeam seam;
    // An empty answer leaves the names and the label untouched, so the label still has the text
    // set by the descriptor.
    seam.answerText(QString());
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(names, QStringList{"Art"});
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("leer"));
    // The answer is split at the comma for the name list, which gains two entries. The builder's
    // comma-separated text gets it appended as a whole, behind the words it already had.
    seam.answerText(QStringLiteral("cf.,aff."));
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(names, (QStringList{"Art", "cf.", "aff."}));
    EXPECT_EQ(builder.choices.taxWordNames, QStringLiteral("frm.,var.,cf.,aff."));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("ergänzt:\ncf.,aff."));
    EXPECT_EQ(seam.shown.first().title, QStringLiteral("Weitere Zeichenfolgen"));
    EXPECT_EQ(seam.shown.first().text, QStringLiteral("(kommasepariert)"));
}

TEST(ValueSubDialogs, ColumnListPreselectsTheCurrentFlags)
{
    lomArtDbModel database;
    database.traitHeaders[lomArtDbModel::traitIndex('R')] = QStringList{"CH", "DE", "AT", "IT"};
    // A digit's position is the row of its header: "0101" preselects DE and IT, at rows 1 and 3.
    const QMap<QString, QString> map{{"RL", "0101"}};
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doListDlg RL>Rote Liste"), nullptr,
                              &map, nullptr, &database);
    ScriptedSeam seam;
    QString preselected;
    QStringList offered;
    seam.answerDialog([&preselected, &offered](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        auto *list = entryWidget<QListWidget>(nested, ListKind);
        for (int r = 0; r < list->count(); ++r) {
            offered << list->item(r)->text();
            preselected += list->item(r)->isSelected() ? QLatin1Char('1') : QLatin1Char('0');
        }
        // Selecting CH adds row 0 to the two preselected rows. OK then writes a digit for each of
        // the four headers, giving "1101", and the label counts three.
        list->item(0)->setSelected(true);
        nested.onOkButtonClicked();
        return nested.result();
    });
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(offered, (QStringList{"CH", "DE", "AT", "IT"}));
    EXPECT_EQ(preselected, QStringLiteral("0101"));
    EXPECT_EQ(dialog->keyValue(QStringLiteral("RL")), QStringLiteral("1101"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("3 Items gewählt"));
    EXPECT_EQ(seam.shown.first().title, QStringLiteral("Rote Liste"));
}

TEST(ValueSubDialogs, MissingDatabaseOrTableIsAnInternalError)
{
    // The dialog gets neither a database nor a document. The ZW list asks for the first and the
    // HiTax checks for the second, so the two presses report different errors.
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doListDlg ZW>Z;<doCheckDlg HiTax>H"));
    // The labels get known texts by hand, to show that a failed opening does not overwrite them.
    valueLabel(*dialog, 0)->setText(QStringLiteral("z"));
    valueLabel(*dialog, 1)->setText(QStringLiteral("h"));
    ScriptedSeam seam;
    button(*dialog, ButLabKind, 0)->click();
    button(*dialog, ButLabKind, 1)->click();
    EXPECT_EQ(seam.shownTexts(), (QStringList{"Interner Fehler\nKeine Art-Datenbank zugeordnet",
                                              "Interner Fehler:\nLomBuf nicht zugewiesen"}));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("z"));
    EXPECT_EQ(valueLabel(*dialog, 1)->text(), QStringLiteral("h"));
}

TEST(ValueSubDialogs, CheckListStartsFromTheCurrentFlags)
{
    // The map is empty, so there is no value for HiTax and both boxes start unchecked. The minus
    // after each name in the collected text stands for that.
    const QMap<QString, QString> map;
    const auto dialog = build(QStringLiteral("T;$---ButLab;;<doCheckDlg HiTax>Taxa"), nullptr,
                              &map, someDocument());
    ScriptedSeam seam;
    QString initial;
    seam.answerDialog([&initial](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        for (const QCheckBox *box : entryWidgets<QCheckBox>(nested, CheckKind))
            initial += box->text() + (box->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
        entryWidget<QCheckBox>(nested, CheckKind, 1)->setChecked(true);
        nested.onOkButtonClicked();
        return nested.result();
    });
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(initial, QStringLiteral("Gattung-Familie-"));
    // The value has a digit for each box, with 2 for a checked one, so checking the second box
    // gives "02". The label counts digits other than 0 and therefore reads 1, not 2.
    EXPECT_EQ(dialog->keyValue(QStringLiteral("HiTax")), QStringLiteral("02"));
    EXPECT_EQ(seam.shown.first().title, QStringLiteral("Höhere Taxa"));

    // Cancel shows the current value again.
    seam.answerDialog(QDialog::Rejected);
    button(*dialog, ButLabKind, 0)->click();
    EXPECT_EQ(dialog->keyValue(QStringLiteral("HiTax")), QStringLiteral("02"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("1 Items gewählt"));
}

TEST(ValueSubDialogs, DataCheckResetUsesTheDefault)
{
    lomSettings settings;
    const auto dialog = build(QStringLiteral("T;$---Combo;;a,b,c;a,b,c;a,b,c;$---Check;;0;1;2;3;4;5;6;7;8;9;"
                                             "$---Button;;<doReset PrfSettings>R"),
                              &settings);
    // The combo boxes and checks are first moved to other values, so the reset has something to
    // undo in both groups.
    for (QComboBox *combo : entryWidgets<QComboBox>(*dialog, ComboKind))
        combo->setCurrentIndex(2);
    dialog->setChecks(QStringLiteral("1111111111"));
    button(*dialog, ButtonKind, 0)->click();
    EXPECT_EQ(comboIndexes(*dialog), (QList<int>{0, 0, 0}));
    // By default three of the ten checks are on, those at positions 2, 5 and 7 counted from 0, and
    // the combo boxes go back to their first entry.
    EXPECT_EQ(checkStates(*dialog), QStringLiteral("0010010100"));
}

TEST(ValueSubDialogs, BuilderErrorsOpenAResultTable)
{
    // A builder without a source file: its check fails at once.
    lomArtDbIn builder;
    const auto dialog = build(QStringLiteral("T;$---Label;;Status;$---Button;;<doAdbImport check>Prüfen;"
                                             "<doAdbImport load>Laden"),
                              nullptr, nullptr, nullptr, nullptr, &builder);
    ScriptedSeam seam;
    QStringList lines;
    // The result is shown in a table, so the callback looks for a QTableView in the dialog and
    // reads the first column row by row: a heading, an empty row and then the message.
    seam.answerDialog([&lines](QDialog &d) {
        const auto *table = d.findChild<QTableView *>();
        for (int r = 0; r < table->model()->rowCount(); ++r)
            lines << table->model()->index(r, 0).data().toString();
        return int(QDialog::Accepted);
    });
    button(*dialog, ButtonKind, 0)->click();
    button(*dialog, ButtonKind, 1)->click();   // does nothing
    EXPECT_EQ(lines, (QStringList{"Fehlerliste", "", "Keine Quelldatei angegeben. Ich kann nichts prüfen."}));
    // Both buttons were pressed but one dialog was shown, which confirms that the load button
    // opened nothing.
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.first().title, QStringLiteral("Fehler"));
    // The check also writes a summary into the dialog's own label, so the outcome remains visible
    // there after the result table is closed.
    EXPECT_EQ(entryWidget<QLabel>(*dialog, LabelKind)->text(),
              QStringLiteral("Neue Prüfung\nKeine Quelldatei angegeben\nFehler vorhanden"));
}
