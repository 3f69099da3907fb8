// The data check and the clean-up from the window: questions, "Alle ersetzen", Cancel, unknown names and the check options.
#include "choiceanswer.h"
#include "lomed_species_fixture.h"

#include "checkcodes.h"
#include "lomsettings.h"

namespace {

using SpeciesCheck = SpeciesWindowTest;

TEST_F(SpeciesCheck, CheckAsksForEachVariantAndStopsAtAnUnknownName)
{
    open({"carex flava|1|", "Fagus sylvatica|2|", "Carex lepidocarpa|+|", "Fooia barii|1|",
          "oxalis acetosella||r"});
    cursorTo(3, 0, 1);
    answerReplace(ReplaceYes);
    trigger("actionPr_fen");
    EXPECT_EQ(questions, QStringList{QStringLiteral("carex flava\nersetzen mit\n\nCarex flava")});
    // The synonym is a name of the list and passes the check; the unknown name ends it.
    EXPECT_EQ(names(), QStringList({"Carex flava", "Fagus sylvatica", "Carex lepidocarpa", "Fooia barii",
                                    "oxalis acetosella"}));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Unbekanntes Taxon: Fooia barii"));
    EXPECT_EQ(cursor().row, 3);
    EXPECT_FALSE(window->ui->label->isVisible());

    // Going on from the next row: "Nein" keeps the name and the run ends at the last row.
    // While the question is open the label shows the row asked about.
    cursorTo(3, 4, 1);
    QString status;
    seam.answerDialog([this, &status](QDialog &d) {
        status = window->ui->label->text();
        auto &choice = static_cast<lomChoice &>(d);
        choice.okButton()->click();   // "Nein"
        return choice.result();
    });
    trigger("actionPr_fen");
    EXPECT_EQ(names().last(), QStringLiteral("oxalis acetosella"));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Alle Daten OK"));
    EXPECT_EQ(status, QStringLiteral("Bearbeitete Zeile: 5"));
    EXPECT_EQ(window->ui->label->text(), QStringLiteral("Bearbeitete Zeile: 5"));
}

// Rank words spelt the short way are rank words: the check proposes the one taxon they
// name instead of asking to choose among the whole species.
TEST_F(SpeciesCheck, CheckProposesTheTaxonOfAShortRankWord)
{
    open({"Carex flava agg.|1|", "Carex flava ssp. lepidocarpa|1|"});
    cursorTo(3, 0, 1);
    answerReplace(ReplaceYes);
    answerReplace(ReplaceYes);
    trigger("actionPr_fen");
    EXPECT_EQ(names(), QStringList({"Carex flava aggr.", "Carex flava subsp. lepidocarpa"}));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Alle Daten OK"));
}

TEST_F(SpeciesCheck, CancelEndsTheRunAndKeepsTheRowsCheckedSoFar)
{
    open({"carex flava|1|", "fagus sylvatica|2|", "oxalis acetosella|3|"});
    cursorTo(3, 0, 1);
    answerReplace(ReplaceYes);
    answerReplace(ReplaceCancelled);
    const int shownBefore = seam.shown.size();
    trigger("actionPr_fen");
    EXPECT_EQ(names(), QStringList({"Carex flava", "fagus sylvatica", "oxalis acetosella"}));
    EXPECT_EQ(cursor().row, 1);
    // A cancelled run ends without a message.
    EXPECT_EQ(seam.shown.size(), shownBefore + 2);
    // The panes show the replaced name.
    EXPECT_EQ(window->bufInterface->getCellText(true, RlomCell{3, 0, 1}), QStringLiteral("Carex flava"));
}

TEST_F(SpeciesCheck, CleanUpReplacesSynonymsAndAllReplacesTheRestWithoutAsking)
{
    open({"Carex lepidocarpa|1|", "Fooia barii|1|", "carex flava|2|", "Carex lepidocarpa ||1",
          "Fagus sylvatica|1|"});
    cursorTo(3, 0, 1);
    answerRadio(1);                    // synonyms by their accepted names
    answerReplace(ReplaceYes, true);   // "Alle ersetzen"
    trigger("actionDaten_bereinigen");
    EXPECT_EQ(questions.size(), 1);
    // An unknown name passes a clean-up unchanged.
    EXPECT_EQ(names(), QStringList({"Carex flava subsp. lepidocarpa", "Fooia barii", "Carex flava",
                                    "Carex flava subsp. lepidocarpa", "Fagus sylvatica"}));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Alle Daten OK"));
    EXPECT_EQ(window->bufInterface->getCellText(true, RlomCell{3, 3, 1}),
              QStringLiteral("Carex flava subsp. lepidocarpa"));
}

TEST_F(SpeciesCheck, CleanUpKindsAndTheCancelledDialog)
{
    const struct {
        int radio;
        QString name;
        QString proposal;   // empty: no question
    } cases[] = {
        {2, QStringLiteral("Carex flava subsp. lepidocarpa"), QStringLiteral("Carex flava")},
        {3, QStringLiteral("Carex flava"), QStringLiteral("Carex flava aggr.")},
        {-1, QStringLiteral("Carex lepidocarpa"), QString()},
    };
    for (const auto &c : cases) {
        open({c.name + QStringLiteral("|1|")});
        questions.clear();
        cursorTo(3, 0, 1);
        answerRadio(c.radio);
        if (!c.proposal.isEmpty())
            answerReplace(ReplaceYes);
        trigger("actionDaten_bereinigen");
        EXPECT_EQ(names(), QStringList{c.proposal.isEmpty() ? c.name : c.proposal}) << c.radio;
        EXPECT_EQ(questions.size(), c.proposal.isEmpty() ? 0 : 1) << c.radio;
    }
}

TEST_F(SpeciesCheck, CheckOfTheCoverValuesRepairsAndStopsAtAnInvalidOne)
{
    open({"Carex flava|1|", "Fagus sylvatica|xx|2"});
    cursorTo(4, 0, 0);
    trigger("actionPr_fen");
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Ungültige Deckung: xx"));
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(cursor().col, 0);
}

// Shift or Ctrl alone with "Prüfen" opens the check options instead of checking.
TEST_F(SpeciesCheck, CheckOptionsFromTheirMenuEntriesAndFromPruefenWithAModifier)
{
    open({"carex flava|1|"});
    const struct {
        const char *action;
        Qt::KeyboardModifiers held;
    } ways[] = {{"actionDatenpr_fung_einrichten_2", Qt::NoModifier},
                {"actionDatenpr_fung_einrichten", Qt::NoModifier},
                {"actionPr_fen", Qt::ShiftModifier},
                {"actionPr_fen", Qt::ControlModifier}};
    for (const auto &way : ways) {
        seam.modifiers = way.held;
        QString presetChecks;
        int combos = 0;
        seam.answerDialog([&](QDialog &d) {
            auto &choice = static_cast<lomChoice &>(d);
            combos = choice.entries(ComboKind).size();
            presetChecks = checkStates(choice);
            entryWidget<QComboBox>(choice, ComboKind)->setCurrentIndex(1);
            entryWidget<QCheckBox>(choice, CheckKind, 2)->setChecked(false);
            choice.onOkButtonClicked();
            return choice.result();
        });
        window->settings.setValue(QStringLiteral("000001001010000"), window->settings.PrfSettings);
        trigger(way.action);
        EXPECT_EQ(combos, 3) << way.action;
        EXPECT_EQ(presetChecks, QStringLiteral("001001010")) << way.action;
        EXPECT_EQ(window->settings.getValue(window->settings.PrfSettings), QStringLiteral("100000002020"))
            << way.action;
        EXPECT_TRUE(window->bufInterface->checkOptionBits() & FullNames) << way.action;
        EXPECT_FALSE(window->bufInterface->isCheckOn(3)) << way.action;
        EXPECT_EQ(names(), QStringList{QStringLiteral("carex flava")}) << way.action;   // nothing checked
    }
    // Cancelled: nothing stored.
    seam.modifiers = Qt::NoModifier;
    answerRadio(-1);
    trigger("actionDatenpr_fung_einrichten");
    EXPECT_EQ(window->settings.getValue(window->settings.PrfSettings), QStringLiteral("100000002020"));
}

}   // namespace
