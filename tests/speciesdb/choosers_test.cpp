// Tests of the growth-form and local-names choices of the species database.
#include <gtest/gtest.h>

#include "lomartdbmodel.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "speciesfixtures.h"

namespace {

// The answers of a dialog closed with OK (or Cancel).
ChoiceResult closedWith(bool ok)
{
    ChoiceResult answers;
    // The flag is 0 for OK and 1 for Cancel, the reverse of the bool passed in.
    answers.resultFlag = ok ? 0 : 1;
    return answers;
}

lomSettings &growthFormTexts()
{
    // Being static, the object outlives the call, so tests can pass its address on. Later calls
    // insert the same texts under the same keys and change nothing.
    static lomSettings settings;
    settings.dialogTexts.insert("mnuWuchsTit", "Wuchsformen");
    // The text starts with ";" because the title is put directly before it to form the request.
    settings.dialogTexts.insert("mnuWuchsCheck",
                                ";$---Check;;Baum;Strauch;Kraut;Moos;Flechte;undefiniert");
    return settings;
}

TEST(ChooseWuchsform, CheckStatesOrEmptyWhenCancelled)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    QString asked;
    seam.answerChoice([&asked](const ChoiceRequest &request) {
        asked = request.descriptor;
        ChoiceResult answers = closedWith(true);
        // One character per box, in the order of the labels: shrub and herb are ticked.
        answers.checkString = "022000";
        return answers;
    });
    const QString states = db.chooseWuchsform(nullptr, &growthFormTexts());
    EXPECT_EQ(asked, "Wuchsformen;$---Check;;Baum;Strauch;Kraut;Moos;Flechte;undefiniert");
    ASSERT_EQ(states.size(), 6);
    EXPECT_EQ(states.at(0), '0');
    // The check asks just for "not 0", so the exact character for a ticked box is left open.
    EXPECT_NE(states.at(1), '0');
    EXPECT_NE(states.at(2), '0');
    EXPECT_EQ(states.mid(3), "000");

    seam.answerChoice(closedWith(false));
    // Cancelling gives an empty string, which differs from six zeros for no box ticked.
    EXPECT_EQ(db.chooseWuchsform(nullptr, &growthFormTexts()), "");
    // Without texts nothing is asked.
    EXPECT_EQ(db.chooseWuchsform(nullptr, nullptr), "");
}

TEST(ChooseLokalnamen, ColumnNumberOfTheChosenTitle)
{
    ScriptedSeam seam;
    lomArtDbModel db;
    db.traitHeaders[lomArtDbModel::traitIndex('L')] = QStringList{"Deutsch", "Français", "Italiano"};

    QString asked;
    seam.answerChoice([&asked](const ChoiceRequest &request) {
        asked = request.descriptor;
        ChoiceResult answers = closedWith(true);
        // The combo counts from 0 and the result from 1, so index 1, Français, gives column 2.
        answers.comboIndexes = {1};
        return answers;
    });
    EXPECT_EQ(db.chooseLokalnamen(nullptr), 2);
    // The titles are the combo's items; only the first radio can be chosen.
    EXPECT_TRUE(asked.endsWith(";$+++Combo;Lokalnamen auswählen;Deutsch,Français,Italiano"));
    EXPECT_TRUE(asked.contains(";$---Radio;;Lokalnamen;<disable>Lokalnamen zurück;"));
    EXPECT_TRUE(asked.contains(";$---Radio;;<disable>Übersetzungsliste;<disable>Übersetzungsliste zurück;"));

    seam.answerChoice(closedWith(false));
    EXPECT_EQ(db.chooseLokalnamen(nullptr), -1);

    db.traitHeaders[lomArtDbModel::traitIndex('L')].clear();
    seam.answerChoice(closedWith(true));
    // With no titles, OK gives 0, which is distinct from the -1 for Cancel.
    EXPECT_EQ(db.chooseLokalnamen(nullptr), 0);
}

}   // namespace
