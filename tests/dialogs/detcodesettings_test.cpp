// Cover-code determination settings: label texts and the "Codes", "Points" and reset buttons.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "choiceanswer.h"
#include "detcode.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "optiontestsupport.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// Label texts for the stored default "0,3,3,3,0,2,2,0,1,2,4,8,10". Counted from zero, field 0 is
// the scale (0 is auto), fields 1 to 3 are transforms (3 is full), field 7 gives the F, fields 8
// to 11 the points and field 12 the tr value.
const QString DefaultCodes = QStringLiteral("codeRef=auto  wData=full  wRef=full");
const QString DefaultPoints = QStringLiteral("Points:  F  1,2,4,8  tr=10    wCharact: full");

// Builds an outer dialog with three value buttons for the tests to press. The dialog reads and
// writes settings through a pointer, so settings is declared first and therefore destroyed after
// the dialog.
struct DetFixture : ::testing::Test {
    CatalogueSettings settings;
    std::unique_ptr<lomChoice> dialog;
    void SetUp() override
    {
        ChoiceRequest request;
        request.descriptor = QStringLiteral(
            "Bestimmen;$---ButLab;;<doDetCodes Codes>Codes;<doDetCodes Points>Punkte;<doDetCodes Reset>Reset");
        // The unique_ptr takes over the dialog that openChoice returns. The tests click its
        // buttons without showing it.
        dialog.reset(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    }
    QString label(int i) const
    {
        return entryCompanion<QLabel>(*dialog, ButLabKind, i)->text();
    }
    // click() runs the button's handler before it returns. A nested dialog's answer must therefore
    // be registered with the seam before press, and whatever the answer captured can be checked
    // straight afterwards.
    void press(int i) { entryWidget<QPushButton>(*dialog, ButLabKind, i)->click(); }
    QString stored() const { return settings.getValue(settings.DetCodeSettings); }
};

QLineEdit *line(const lomChoice &d, int i)
{
    return entryWidget<QLineEdit>(d, LineKind, i);
}

}   // namespace

TEST(DetCodeNames, ScaleTransformAndPointsTexts)
{
    // The last entry of each list lies one past the valid indexes, so an index that is too large
    // must give an empty text, as -1 does below.
    const QStringList scales{"auto", "Br-Bl", "%", "log", "num", "txt", ""};
    for (int i = 0; i < scales.size(); ++i)
        EXPECT_EQ(scaleName(i), scales[i]) << i;
    EXPECT_EQ(scaleName(-1), QString());
    const QStringList transforms{"none", "ord", "sqrt", "full", ""};
    for (int i = 0; i < transforms.size(); ++i)
        EXPECT_EQ(transformName(i), transforms[i]) << i;
    EXPECT_EQ(pointsText(1, 3, 9, 27), QStringLiteral("1,3,9,27"));
}

TEST_F(DetFixture, DefaultLabelsAndCodesDialog)
{
    EXPECT_EQ(label(0), DefaultCodes);
    EXPECT_EQ(label(1), DefaultPoints);
    EXPECT_EQ(label(2), QStringLiteral(" "));

    ScriptedSeam seam;
    QList<int> opened;
    int comboCount = 0;
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        comboCount = int(nested.entries(ComboKind).size());
        // The combos are read before they are changed, so this records how the stored setting was
        // shown.
        opened = comboIndexes(nested);
        // The transform combos have no entry for ord, so their indexes differ from the stored
        // numbers: 0 is none, 1 is sqrt (stored as 2) and 2 is full (stored as 3). The scale
        // combo's index is stored as it is, so 3 means log.
        entryWidget<QComboBox>(nested, ComboKind, 1)->setCurrentIndex(1);
        entryWidget<QComboBox>(nested, ComboKind)->setCurrentIndex(3);
        nested.onOkButtonClicked();
        return nested.result();
    });
    press(0);
    EXPECT_EQ(comboCount, 3);
    EXPECT_EQ(opened, (QList<int>{0, 2, 2}));
    // Fields 0 and 1 take the new choices and field 2 goes from 3 to index 2 and back to 3. The
    // other ten fields belong to the points dialog or to no control here and must come through
    // unchanged.
    EXPECT_EQ(stored(), QStringLiteral("3,2,3,3,0,2,2,0,1,2,4,8,10"));
    EXPECT_EQ(label(0), QStringLiteral("codeRef=log  wData=sqrt  wRef=full"));
}

TEST_F(DetFixture, StoredOrdShowsAsNoneAndCancelOnlyRefreshes)
{
    // Transform 1 is ord, which the combo cannot show. Field 1 therefore opens at index 0, while
    // field 2, stored as 2, opens at index 1.
    settings.setValue(QStringLiteral("1,1,2,1,0,2,2,0,1,2,4,8,10"), settings.DetCodeSettings);
    ScriptedSeam seam;
    QList<int> opened;
    seam.answerDialog([&](QDialog &d) {
        opened = comboIndexes(static_cast<lomChoice &>(d));
        return int(QDialog::Rejected);
    });
    press(0);
    EXPECT_EQ(opened, (QList<int>{1, 0, 1}));
    EXPECT_EQ(stored(), QStringLiteral("1,1,2,1,0,2,2,0,1,2,4,8,10"));
    // The label is built from the setting and not from the combo, so it can still say ord after
    // Cancel.
    EXPECT_EQ(label(0), QStringLiteral("codeRef=Br-Bl  wData=ord  wRef=sqrt"));

    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).onOkButtonClicked();
        return d.result();
    });
    press(0);
    // A plain OK writes back what the combos show, so ord in field 1 becomes 0. Field 3 is also 1
    // but has no combo in this dialog, and it stays.
    EXPECT_EQ(stored(), QStringLiteral("1,0,2,1,0,2,2,0,1,2,4,8,10"));
}

TEST_F(DetFixture, PointsDialogReadsChecksAndLines)
{
    const struct {
        const char *setting;
        bool check;
        const char *first, *second;
        const char *stored;
    } cases[] = {
        {"0,3,3,3,0,2,2,0,1,2,4,8,10", true, "1,3,9,27", "12.5", "0,3,3,3,0,2,2,2,1,3,9,27,12.5"},
        // A short setting is read with zeros and written back whole.
        {"5,2,2,0,1", false, "4,x", "abc", "5,2,2,0,1,0,0,0,4,0,0,0,0"},
    };
    for (const auto &c : cases) {
        settings.setValue(QLatin1String(c.setting), settings.DetCodeSettings);
        ScriptedSeam seam;
        seam.answerDialog([&](QDialog &d) {
            auto &nested = static_cast<lomChoice &>(d);
            entryWidget<QCheckBox>(nested, CheckKind)->setChecked(c.check);
            line(nested, 0)->setText(QLatin1String(c.first));
            line(nested, 1)->setText(QLatin1String(c.second));
            nested.onOkButtonClicked();
            return nested.result();
        });
        press(1);
        EXPECT_EQ(stored(), QLatin1String(c.stored)) << c.setting;
    }
}

TEST_F(DetFixture, PointsDialogOpensFromTheSettingAndItsResetFillsDefaults)
{
    settings.setValue(QStringLiteral("0,3,3,2,0,2,2,2,3,5,7,9,12.5"), settings.DetCodeSettings);
    EXPECT_EQ(label(1), DefaultPoints);   // labels change only when refreshed
    ScriptedSeam seam;
    QStringList opened, reset;
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        auto *box = entryWidget<QCheckBox>(nested, CheckKind);
        // The order here is box, points line, tr line and transform combo. Field 3 holds 2 (sqrt),
        // so the combo stands at index 1.
        opened << (box->isChecked() ? "T" : "F") << line(nested, 0)->text() << line(nested, 1)->text()
               << QString::number(entryWidget<QComboBox>(nested, ComboKind)->currentIndex());
        // The nested reset changes the widgets only. The dialog is then rejected, so the outer
        // label below shows the stored 3,5,7,9 and not the defaults.
        clickButtonFor(nested, QStringLiteral("PunktSettings"));
        reset << (box->isChecked() ? "T" : "F") << line(nested, 0)->text() << line(nested, 1)->text();
        return int(QDialog::Rejected);
    });
    press(1);
    EXPECT_EQ(opened, (QStringList{"T", "3,5,7,9", "12.5", "1"}));
    EXPECT_EQ(reset, (QStringList{"F", "1,2,4,8", "10"}));
    EXPECT_EQ(label(1), QStringLiteral("Points:  T  3,5,7,9  tr=12.5    wCharact: sqrt"));
}

TEST_F(DetFixture, ResetRestoresTheDefault)
{
    settings.setValue(QStringLiteral("2,0,0,0,1,1,1,1,5,5,5,5,1"), settings.DetCodeSettings);
    // No answer is registered because this button opens no dialog: it writes the default and
    // refreshes the labels of the other two buttons as well.
    press(2);
    EXPECT_EQ(stored(), QStringLiteral("0,3,3,3,0,2,2,0,1,2,4,8,10"));
    EXPECT_EQ(settings.DetCodeSettings.state, int(SettingsEntry::SetWhileRunning));
    EXPECT_EQ(label(0), DefaultCodes);
    EXPECT_EQ(label(1), DefaultPoints);
}

// The determination dialog as the window opens it: every value label beside its button, not
// under it, and no label narrower than its text, so that the labels read "codeRef=auto ..."
// in full and the closing note is not cut.
TEST(DetCodeDialog, ShowsEveryLabelWholeBesideItsButton)
{
    ScriptedSeam seam;
    CatalogueSettings settings;
    ChoiceRequest request;
    request.descriptor = settings.lookupText(
        TextDialog,
        QStringLiteral("BereDetTit,BereDetIndex,BereDetPunkte,BereDetRang,BereDetDisplay,BereDetZus,BereDetNzus,"
                       "BereDetCode,BereDetOp,BereDetLab"),
        QStringLiteral("<setChecked>;<setChecked>;<setChecked>"));
    // The request holds only a pointer to this list, so the list has to be a named variable that
    // is still alive when openChoice runs.
    const QStringList referenceRows{"Einheit", "Höhe"};
    request.itemLists[0] = &referenceRows;
    const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    dialog->show();
    // Positions and widths are valid only after the layout has run, which needs the dialog shown
    // and its pending events handled.
    QApplication::processEvents();
    ASSERT_EQ(dialog->entries(ButLabKind).size(), 3);
    EXPECT_EQ(entryCompanion<QLabel>(*dialog, ButLabKind, 0)->text(), DefaultCodes);
    for (const ChoiceEntry &entry : dialog->entries(ButLabKind)) {
        const QWidget *button = entry.widget;
        const QWidget *label = entry.companion;
        // x() is relative to the parent widget, so the comparison relies on button and label
        // having the same parent.
        EXPECT_GE(label->x(), button->x() + button->width()) << label->property("text").toString().toStdString();
    }
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}
