// Editor settings sub-dialogs: main toolbar, menu toolbars, cursor functions and reset.
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

#include "choiceanswer.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "menutoolbars.h"
#include "scriptedseam.h"

namespace {

// Opens a dialog on the given settings without a document or value map, and hands its ownership to
// the caller. Callers declare the settings before the dialog, so that the settings outlive it.
std::unique_ptr<lomChoice> build(const QString &descriptor, lomSettings *settings)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    return std::unique_ptr<lomChoice>(
        openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, false));
}

// The index counts check boxes only, in entry order, whatever other kinds stand between them. In
// the main toolbar dialog that order includes the unused boxes too.
QCheckBox *check(const lomChoice &dialog, int i)
{
    return entryWidget<QCheckBox>(dialog, CheckKind, i);
}

QComboBox *combo(const lomChoice &dialog, int i)
{
    return entryWidget<QComboBox>(dialog, ComboKind, i);
}

QPushButton *button(const lomChoice &dialog, ChoiceKind kind, int i)
{
    return entryWidget<QPushButton>(dialog, kind, i);
}

// Settings with eleven menu toolbars; the first holds 7 actions and 2 separators, the
// second 2 actions, the others none.
struct ToolbarSettings : lomSettings {
    // The action counts fix the expected strings: seven flags of the first toolbar followed by two
    // of the second make the nine digits "110000101" that a reset gives.
    ToolbarSettings()
    {
        for (int t = 0; t < 11; ++t) {
            auto *bar = new QToolBar;
            // toolbars holds plain pointers and the bars have no parent, so owned is what deletes
            // them.
            owned.emplace_back(bar);
            toolbars << bar;
        }
        for (int a = 0; a < 7; ++a) {
            toolbars[0]->addAction(QStringLiteral("a%1").arg(a));
            // The separators stand after a2 and a4. They get no box, icon or flag, so a dialog
            // that counted them as actions would shift the boxes behind them.
            if (a == 2 || a == 4)
                toolbars[0]->addSeparator();
        }
        toolbars[1]->addAction(QStringLiteral("b0"));
        toolbars[1]->addAction(QStringLiteral("b1"));
        toolbarInfos[0].icons = QStringLiteral("Import;Import;Import;Import;Import;Import;Import");
        // There are fewer tooltips than actions on purpose: boxes 2 to 6 must then show the filler
        // "xxxxx".
        toolbarInfos[0].tooltips = QStringLiteral("t0;t1");
        toolbarInfos[0].checkFlags = QStringLiteral("1100001");
        toolbarInfos[1].icons = QStringLiteral("Import;Import");
        toolbarInfos[1].tooltips = QStringLiteral("u0;u1");
        toolbarInfos[1].checkFlags = QStringLiteral("01");
    }
    std::vector<std::unique_ptr<QToolBar>> owned;
};

QString liveChecks(const lomChoice &dialog)
{
    // The boxes that switch nothing off, by their states.
    const QString states = checkStates(dialog);
    QString out;
    // checkStates gives one digit per box in entry order, so position i in the string and entry i
    // are the same box. Of the 220 boxes in the main toolbar dialog, nine remain here.
    for (int i = 0; i < states.size(); ++i)
        if (dialog.entries(CheckKind).at(i).functions[1] != QLatin1String("CHKOFF"))
            out += states.at(i);
    return out;
}

}   // namespace

TEST(EditorSettingsDialogs, MainToolbarDialogOffersOneBoxPerActionAndStoresOneDigitEach)
{
    ScriptedSeam seam;
    ToolbarSettings settings;
    // Missing digits count as unticked, so "01" opens as "010000000".
    settings.setValue(QStringLiteral("01"), settings.tbMainToolBar);   // shorter than 9 boxes
    const auto outer = build(QStringLiteral("T;$---Button;;<doEinstEditor mainToolBar>Symbolleiste"),
                             &settings);
    int boxes = -1;
    QString firstChecks, tips;
    int previewHeight = -1;
    // The answer runs inside the click further down. Its results are copied into locals because
    // the nested dialog should not be used once the click has returned.
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        boxes = int(nested.entries(CheckKind).size());
        firstChecks = liveChecks(nested);
        for (int i = 0; i < 7; ++i)
            tips += check(nested, i)->toolTip() + QLatin1Char(' ');
        check(nested, 3)->setChecked(true);
        combo(nested, 0)->setCurrentText(QStringLiteral("32"));
        // Read before OK, so the new height can only come from the combo's change and not from
        // storing the setting.
        previewHeight = nested.toolBarPreviewLabel()->pixmap().height();
        nested.onOkButtonClicked();
        return nested.result();
    });
    button(*outer, ButtonKind, 0)->click();
    // Each of the eleven toolbars has room for twenty boxes, whether or not it has that many
    // actions.
    EXPECT_EQ(boxes, 11 * 20);
    EXPECT_EQ(firstChecks, QStringLiteral("010000000"));
    EXPECT_EQ(tips, QStringLiteral("t0 t1 xxxxx xxxxx xxxxx xxxxx xxxxx "));
    EXPECT_EQ(previewHeight, 32);   // the combo redraws the preview at once
    // Box 1 was ticked by the setting and box 3 by the answer. A tick is stored as 2, and the
    // string now has the full nine digits.
    EXPECT_EQ(settings.getValue(settings.tbMainToolBar), QStringLiteral("020200000"));
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("32"));
}

TEST(EditorSettingsDialogs, MainToolbarResetUsesTheCatalogueFlagsAndCancelWritesNothing)
{
    ScriptedSeam seam;
    ToolbarSettings settings;
    settings.setValue(QStringLiteral("40"), settings.tbMainIcoSize);
    // The outer dialog needs no button here, because MainToolBarDialog is called on it directly.
    const auto outer = build(QStringLiteral("T;$---Label;;x"), &settings);
    QString afterReset, size;
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        clickButtonFor(nested, QStringLiteral("mainToolBar"));
        afterReset = liveChecks(nested);
        size = combo(nested, 0)->currentText();
        return int(QDialog::Rejected);
    });
    outer->MainToolBarDialog(&settings);
    // The flags "1100001" and "01" of the two filled toolbars, joined in toolbar order.
    EXPECT_EQ(afterReset, QStringLiteral("110000101"));
    EXPECT_EQ(size, QStringLiteral("28"));
    // The reset has changed the boxes and the size combo, yet after Cancel the flags are still
    // unset and the size is still 40.
    EXPECT_EQ(settings.tbMainToolBar.state, int(SettingsEntry::Unset));
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("40"));
}

TEST(EditorSettingsDialogs, MenuBandDialogKeepsSettingsOnPlainOkAndAppliesAllButtons)
{
    ScriptedSeam seam;
    lomSettings settings;
    // One digit per toolbar, eleven in each string. The checks have three states, 0 to 2, and the
    // positions four, 0 to 3; mixing them shows whether a plain OK keeps each value in its place.
    setToolbarSettings(settings, QStringLiteral("21012101210"), QStringLiteral("32"),
                       QStringLiteral("01230123012"));
    const auto outer = build(QStringLiteral("T;$---Label;;x"), &settings);

    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).onOkButtonClicked();
        return d.result();
    });
    outer->ToolBarsDialog(&settings);
    EXPECT_EQ(settings.getValue(settings.tbToolChecks), QStringLiteral("21012101210"));
    EXPECT_EQ(settings.getValue(settings.tbMenuIcoSize), QStringLiteral("32"));
    EXPECT_EQ(settings.getValue(settings.tbMenuPos), QStringLiteral("01230123012"));

    QString yellow;
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        EXPECT_EQ(nested.entries(ButtonKind).size(), 8);
        EXPECT_EQ(nested.entries(ComboKind).size(), 12);
        button(nested, ButtonKind, 1)->click();   // all shown with their menu
        yellow = check(nested, 5)->styleSheet();
        button(nested, ButtonKind, 4)->click();   // all left
        // Combo 0 stands before the position combos, so combo n holds digit n - 1: combo 1 sets
        // the first digit to 1 and combo 11 the last to 3.
        combo(nested, 1)->setCurrentIndex(1);
        combo(nested, 11)->setCurrentIndex(3);
        nested.onOkButtonClicked();
        return nested.result();
    });
    outer->ToolBarsDialog(&settings);
    EXPECT_EQ(yellow, QStringLiteral("QCheckBox{ background-color: rgb(255,255,150); }"));
    EXPECT_EQ(settings.getValue(settings.tbToolChecks), QStringLiteral("11111111111"));
    EXPECT_EQ(settings.getValue(settings.tbMenuPos), QStringLiteral("10000000003"));

    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        // The checks are already all 1, which is also their default. Changing them first gives the
        // reset something to undo.
        button(nested, ButtonKind, 2)->click();   // all always shown
        button(nested, ButtonKind, 3)->click();   // back to the defaults
        nested.onOkButtonClicked();
        return nested.result();
    });
    // The answer registered above runs only when the dialog opens in the next line, so it sees the
    // size 48 and its reset has to bring 24.
    settings.setValue(QStringLiteral("48"), settings.tbMenuIcoSize);
    outer->ToolBarsDialog(&settings);
    EXPECT_EQ(settings.getValue(settings.tbMenuIcoSize), QStringLiteral("24"));
    EXPECT_EQ(settings.getValue(settings.tbToolChecks), QStringLiteral("11111111111"));
    EXPECT_EQ(settings.getValue(settings.tbMenuPos), QStringLiteral("00000000000"));
}

TEST(EditorSettingsDialogs, CursorDialogStoresItsChecks)
{
    const struct {
        bool first, second;
        const char *stored;
    } cases[] = {{true, true, "22"}, {false, false, "00"}, {false, true, "02"}};
    for (const auto &c : cases) {
        ScriptedSeam seam;
        lomSettings settings;
        // Every case starts from the first box ticked and the second not, which liveChecks reports
        // as "10" although the tick is stored as 2.
        settings.setValue(QStringLiteral("20"), settings.tbCursorOptions);
        const auto outer = build(QStringLiteral("T;$---Button;;<doEinstEditor KeyMouse>Cursor"), &settings);
        QString opened;
        seam.answerDialog([&](QDialog &d) {
            auto &nested = static_cast<lomChoice &>(d);
            opened = liveChecks(nested);
            check(nested, 0)->setChecked(c.first);
            check(nested, 1)->setChecked(c.second);
            nested.onOkButtonClicked();
            return nested.result();
        });
        button(*outer, ButtonKind, 0)->click();
        EXPECT_EQ(opened, QStringLiteral("10"));
        EXPECT_EQ(settings.getValue(settings.tbCursorOptions), QLatin1String(c.stored));
    }
}

TEST(EditorSettingsDialogs, ResetWritesOnlyTheChosenGroupsAndShowsThemAgain)
{
    ScriptedSeam seam;
    ToolbarSettings settings;
    // Three groups start with values other than their defaults, so the checks below can tell a
    // group that was reset from one that was left alone.
    settings.setValue(QStringLiteral("Arial,9,-1,5,50,0,0,0,0,0"), settings.tbCellFont);
    settings.setValue(QStringLiteral("40"), settings.tbMainIcoSize);
    settings.setValue(QStringLiteral("200,40"), settings.tbCellDim);
    const auto outer = build(QStringLiteral("T;$---ButLab;;<doFont tbCellFont>Zellen;"
                                            "$---Button;;<doReset EditorSettings>Zurücksetzen"),
                             &settings);
    // The pointer is kept across the resets, so they have to change the text of this label and not
    // replace the label.
    auto *label = entryCompanion<QLabel>(*outer, ButLabKind);
    EXPECT_EQ(label->text(), QStringLiteral("Arial   9"));

    // A plain result instead of a handler: the dialog is rejected without being touched, and the
    // font must stay.
    seam.answerDialog(QDialog::Rejected);
    button(*outer, ButtonKind, 0)->click();
    EXPECT_EQ(settings.getValue(settings.tbCellFont), QStringLiteral("Arial,9,-1,5,50,0,0,0,0,0"));

    seam.answerDialog([](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        // One digit per group; only the fourth box, the fonts, is ticked.
        nested.setChecks(QStringLiteral("00010"));
        nested.onOkButtonClicked();
        return nested.result();
    });
    button(*outer, ButtonKind, 0)->click();
    EXPECT_EQ(settings.getValue(settings.tbCellFont), QStringLiteral("Calibri,14,-1,5,50,0,0,0,0,0"));
    // The test never set the header font, so this state shows that the font group writes more than
    // the one font on the label.
    EXPECT_EQ(settings.tbHeaderFont.state, int(SettingsEntry::SetWhileRunning));
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("40"));
    EXPECT_EQ(settings.getValue(settings.tbCellDim), QStringLiteral("200,40"));
    EXPECT_EQ(settings.tbMainToolBar.state, int(SettingsEntry::Unset));
    EXPECT_EQ(label->text(), QStringLiteral("Calibri   14"));

    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).onOkButtonClicked();   // all five checked at the start
        return d.result();
    });
    button(*outer, ButtonKind, 0)->click();
    // With all groups ticked the toolbar flags are written out as a value, where the partial reset
    // above had left them unset.
    EXPECT_EQ(settings.getValue(settings.tbMainToolBar), QStringLiteral("110000101"));
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("28"));
    EXPECT_EQ(settings.getValue(settings.tbCellDim), QStringLiteral("120,28"));
}
