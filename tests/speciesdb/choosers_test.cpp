// Tests of the growth-form and local-names dialogs of the species database.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "choicedescriptor.h"
#include "lomartdbmodel.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"

namespace {

// Answers the next dialog: `act` may change it, then OK (accept) or Cancel is pressed.
void answerChoice(ScriptedSeam &seam, bool accept,
                  std::function<void(lomChoice &)> act = [](lomChoice &) {})
{
    seam.answerDialog([accept, act](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        act(choice);
        (accept ? choice.okButton() : choice.cancelButton())->click();
        return choice.result();
    });
}

lomSettings &growthFormTexts()
{
    static lomSettings settings;
    settings.dialogTexts.insert("mnuWuchsTit", "Wuchsformen");
    settings.dialogTexts.insert("mnuWuchsCheck",
                                ";$---Check;;Baum;Strauch;Kraut;Moos;Flechte;undefiniert");
    return settings;
}

TEST(ChooseWuchsform, CheckStatesOrEmptyWhenCancelled)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    answerChoice(seam, true, [](lomChoice &c) {
        c.entries(CheckKind).at(1).widget->setProperty("checked", true);
        c.entries(CheckKind).at(2).widget->setProperty("checked", true);
    });
    const QString states = db.chooseWuchsform(nullptr, &growthFormTexts());
    ASSERT_EQ(states.size(), 6);
    EXPECT_EQ(states.at(0), '0');
    EXPECT_NE(states.at(1), '0');
    EXPECT_NE(states.at(2), '0');
    EXPECT_EQ(states.mid(3), "000");

    answerChoice(seam, false);
    EXPECT_EQ(db.chooseWuchsform(nullptr, &growthFormTexts()), "");
}

TEST(ChooseLokalnamen, ColumnNumberOfTheChosenTitle)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    db.traitHeaders[lomArtDbModel::traitIndex('L')] = QStringList{"Deutsch", "Français", "Italiano"};

    QStringList offered;
    bool othersDisabled = true;
    answerChoice(seam, true, [&](lomChoice &c) {
        auto *combo = qobject_cast<QComboBox *>(c.entries(ComboKind).at(0).widget);
        for (int i = 0; combo && i < combo->count(); ++i)
            offered.append(combo->itemText(i));
        for (const QRadioButton *radio : c.findChildren<QRadioButton *>())
            if (radio->text() != "Lokalnamen")
                othersDisabled = othersDisabled && !radio->isEnabled();
        if (combo)
            combo->setCurrentIndex(1);
    });
    EXPECT_EQ(db.chooseLokalnamen(nullptr), 2);
    EXPECT_EQ(offered, QStringList({"Deutsch", "Français", "Italiano"}));
    EXPECT_TRUE(othersDisabled);

    answerChoice(seam, false);
    EXPECT_EQ(db.chooseLokalnamen(nullptr), -1);

    db.traitHeaders[lomArtDbModel::traitIndex('L')].clear();
    answerChoice(seam, true);
    EXPECT_EQ(db.chooseLokalnamen(nullptr), 0);
}

}  // namespace
