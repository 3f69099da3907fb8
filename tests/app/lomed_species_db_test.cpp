// The species-database menu from the window, the notices and fixed dialogs of the species menus, and the start without a species list.
#include "choiceanswer.h"
#include "lomed_species_fixture.h"

#include "lomartdbmodel.h"
#include "lomsettings.h"

namespace {

using SpeciesDatabase = SpeciesWindowTest;

TEST_F(SpeciesDatabase, BuilderFromTheMenuAsksForTheSourceFileFirst)
{
    open({"Carex flava|1|"});
    answerRadio(2);
    QString title;
    seam.answerDialog([&title](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        title = d.windowTitle();
        // The third value button assigns the fields of the source table.
        entryWidget<QPushButton>(choice, ButLabKind, 2)->click();
        choice.cancelButton()->click();
        return choice.result();
    });
    trigger("actionDatenbank_f_r_Arten");
    EXPECT_EQ(title, QStringLiteral("Artenliste aus einer Texttabelle erstellen"));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Bitte zuerst die Quelldatei angeben."));
}

TEST_F(SpeciesDatabase, ReportOfTheDatabaseInItsWindow)
{
    open({"Carex flava|1|"});
    answerRadio(4);
    answerRadio(1);   // all synonyms
    trigger("actionDatenbank_f_r_Arten");
    const QList<lomTable *> shown = tableWindows(QStringLiteral("Synonyme"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first()->listText().contains(QStringLiteral("Carex lepidocarpa\tCarex flava subsp. lepidocarpa")));

    // The report dialog cancelled: nothing is reported.
    answerRadio(4);
    answerRadio(-1);
    const int shownBefore = seam.shown.size();
    trigger("actionDatenbank_f_r_Arten");
    EXPECT_EQ(window->findChildren<lomTable *>().size(), 1);
    EXPECT_EQ(seam.shown.size(), shownBefore + 2);   // the two dialogs
}

// Files chosen in the environment dialog are loaded at once.
TEST_F(SpeciesDatabase, DatabaseFilesChosenFromTheMenuAreLoaded)
{
    open({"Poa annua|1|"});
    const QString other = dir.write(QStringLiteral("andere.txt"),
                                    fixtureSpeciesList() + QStringLiteral("\nPoa annua L.\tPoa annua\t\tA\t7\t4\t\t\t3"));
    EXPECT_EQ(window->speciesDb->speciesList.size(), 7);
    answerRadio(1);
    seam.answerDialog([](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        entryWidget<QPushButton>(choice, ButLabKind)->click();   // the species list
        choice.onOkButtonClicked();
        return choice.result();
    });
    seam.answerFile(other);
    trigger("actionDatenbank_f_r_Arten");
    EXPECT_EQ(window->settings.getSpecListPath(), other);
    EXPECT_EQ(window->speciesDb->speciesList.size(), 8);
    cursorTo(3, 0, 1);
    trigger("actionPr_fen");
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Alle Daten OK"));

    // Cancelled: nothing stored, nothing read again.
    answerRadio(1);
    answerRadio(-1);
    trigger("actionDatenbank_f_r_Arten");
    EXPECT_EQ(window->settings.getSpecListPath(), other);
}

TEST_F(SpeciesDatabase, NoticesAndDialogsWithoutEffect)
{
    open({"Carex flava|1|"});
    const struct {
        const char *action;
        int radio;     // answer of a dialog shown first; -2: none is shown
        bool notice;   // a message follows (its text is checked with the other notices in lomed_notices_test.cpp)
    } cases[] = {
        {"actionDatenbank_f_r_Arten", 3, true},
        {"actionDatenbank_f_r_Arten", -1, false},
        {"actionZus_tze", 0, false},
        {"actionZeigerwert_Dateien_bearbeiten", 1, false},
        {"actionDatenbank_f_r_Angaben", 2, false},
        {"actionExterne_Datenbanken", 0, false},
    };
    for (const auto &c : cases) {
        const int before = seam.shown.size();
        if (c.radio > -2)
            answerRadio(c.radio);
        trigger(c.action);
        const int dialogs = c.radio > -2 ? 1 : 0;
        ASSERT_EQ(seam.shown.size(), before + dialogs + (c.notice ? 1 : 0)) << c.action;
        EXPECT_EQ(names(), QStringList{QStringLiteral("Carex flava")}) << c.action;
        EXPECT_FALSE(window->bufInterface->isChanged()) << c.action;
    }
}

// Without its species list the program would call every name unknown: it says so once,
// naming the file it tried.
TEST_F(SpeciesDatabase, StartWithoutASpeciesListSaysWhichFileWasTried)
{
    const QString list = dir.path(QStringLiteral("DB/SpeciesListCH.txt"));
    ASSERT_TRUE(QFile::remove(list));
    open({"Carex flava|1|"});
    const QStringList shown = seam.shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Die Artenliste wurde nicht gefunden:\n") + list));
    EXPECT_TRUE(window->speciesDb->speciesList.isEmpty());
}

}   // namespace
