// Scores, indicator values, the row-result window and the number formats from the menu.
#include "choiceanswer.h"
#include "lomed_calc_fixture.h"

#include "lomsettings.h"

namespace {

// The Scores field of a row's result cell.
QString scoresOf(const LomBuf &doc, int area, int row)
{
    return doc.getCellText(RlomCell{area, row, 2}).split(QLatin1Char(';')).value(4);
}

}   // namespace

// By hand: the mean height of the relevés holding each species (Fagus in R1, R3 to R6:
// (812 + 845 + 900 + 760 + 830) / 5 = 829.4; Oxalis without R5: 835.4; Carex without R4: 807.4).
TEST_F(CalcFixture, SpeciesScoresAreShownAndWrittenIntoTheSpeciesRows)
{
    QStringList lines;
    QString preset;
    ChoiceAnswers scores;
    scores.before = [&preset](lomChoice &c) { preset = checkStates(c); };
    scores.checks = {2, 3};         // show, and write into the row results
    scores.listRows = {{0, {1}}};   // Höhe; every species (none marked)
    seam.answerDialog(answerChoice(scores));
    seam.answerDialog(answerChoice(ChoiceAnswers()));   // the row statistics as offered
    seam.answerDialog(keepLines(lines));
    trigger("actionSpecies_scores");

    EXPECT_EQ(preset, QStringLiteral("0010"));
    EXPECT_EQ(lines, QStringList({"\tHöhe_Mittelwert", "Fagus sylvatica\t829.4", "Oxalis acetosella\t835.4",
                                  "Carex sylvatica\t807.4"}));
    EXPECT_EQ(scoresOf(doc(), 3, 0), QStringLiteral("Höhe_Mittelwert 829.4"));
    EXPECT_EQ(scoresOf(doc(), 3, 2), QStringLiteral("Höhe_Mittelwert 807.4"));
    EXPECT_TRUE(window->bufInterface->isChanged());

    // The row-result window shows them.
    trigger("actionResultatfenster");
    ASSERT_TRUE(window->bufInterface->isRowResultWindowOpen());
    EXPECT_TRUE(window->bufInterface->rowResultWindow()->listText().contains(QStringLiteral("829.4")));
}

// By hand: Höhe in Typ A (812, 790, 760) has the mean 787.333, in Typ B (845, 900, 830) 858.333;
// pH 4.8 and 6.3.
TEST_F(CalcFixture, FactorScoresGoToTheNumericRowsTheyDescribe)
{
    QString preset;
    ChoiceAnswers scores;
    scores.before = [&preset](lomChoice &c) {
        preset = checkStates(c);
        c.setChecks(QStringLiteral("00002"));   // only into the row results
    };
    scores.listRows = {{0, {4}}, {1, {1, 2}}};
    seam.answerDialog(answerChoice(scores));
    seam.answerDialog(answerChoice(ChoiceAnswers()));
    trigger("actionFaktoren_als_Werte");

    EXPECT_EQ(preset, QStringLiteral("00010"));
    EXPECT_EQ(scoresOf(doc(), 1, 1), QStringLiteral("Typ_A_Mittelwert 787.33333 Typ_B_Mittelwert 858.33333"));
    EXPECT_EQ(scoresOf(doc(), 1, 2), QStringLiteral("Typ_A_Mittelwert 4.8 Typ_B_Mittelwert 6.3"));
    EXPECT_EQ(scoresOf(doc(), 1, 4), QString());   // the categorisation itself
}

TEST_F(CalcFixture, DerivingIndicatorValuesStartsFromRescaledScoresInTheRange)
{
    QString preset;
    ChoiceAnswers scores;
    scores.before = [&preset](lomChoice &c) { preset = checkStates(c); };
    scores.ok = false;
    seam.answerDialog(answerChoice(scores));
    trigger("actionZeigerwerte_herleiten");
    EXPECT_EQ(preset, QStringLiteral("1110"));
    EXPECT_FALSE(window->bufInterface->isChanged());
}

TEST_F(CalcFixture, AffinitiesSayThatNothingIsComputedAndKeepTheScores)
{
    doc().setRowResults(RowResultOptions{QLatin1Char('a'), ResultField::Scores, 0, 0}, QStringLiteral("Species scores"),
                        {QStringLiteral("alt"), QStringLiteral("alt"), QStringLiteral("alt")});
    ChoiceAnswers scores;
    scores.checks = {2, 3};
    seam.answerDialog(answerChoice(scores));
    seam.answerDialog(answerChoice(ChoiceAnswers()));
    trigger("actionAffinit_ten_herleiten");   // says so (lomed_notices_test.cpp)
    EXPECT_EQ(scoresOf(doc(), 3, 0), QStringLiteral("alt"));
}

// Indicator values of the demonstration list: F of Fagus 2, Oxalis 3, Carex 3; by hand the
// mean per relevé of the species present: R1 (2 + 3 + 3) / 3, R2 3, R4 (2 + 3) / 2 ...
TEST_F(CalcFixture, IndicatorValuesOfTheRelevesBecomeHeaderRows)
{
    QStringList fields;
    ChoiceAnswers zw;
    zw.before = [&fields](lomChoice &c) {
        auto *list = entryWidget<QListWidget>(c, ListKind);
        for (int i = 0; i < list->count(); ++i)
            fields << list->item(i)->text();
    };
    zw.listRows = {{0, {0}}};   // F; every species
    seam.answerDialog(answerChoice(zw));
    ChoiceAnswers rowStats;
    rowStats.checks = {0, 18};   // the mean; indicator values of the database
    seam.answerDialog(answerChoice(rowStats));
    trigger("actionZeigerwerte_berechnen");

    EXPECT_EQ(fields, QStringList({"F", "R", "N", "L", "T", "K"}));
    const int row = kopfRowOf(QStringLiteral("F Mittelwert"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(kopfValues(row), QStringList({"2.66667", "3", "2.66667", "2.5", "2.5", "2.66667"}));
}

TEST_F(CalcFixture, ResultWindowMenuShowsOrClearsTheRowResults)
{
    doc().setRowResults(RowResultOptions{QLatin1Char('a'), ResultField::Scores, 0, 0}, QStringLiteral("Species scores"),
                        {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    const QString stored = window->settings.getValue(window->settings.edResultSettings);

    ChoiceAnswers show;
    show.radio = 0;
    show.before = [](lomChoice &c) { c.setChecks(QStringLiteral("02000020")); };   // species, scores
    seam.answerDialog(answerChoice(show));
    trigger("actionResultatfensterMenu");
    EXPECT_EQ(window->settings.getValue(window->settings.edResultSettings), QStringLiteral("02000020"));
    ASSERT_TRUE(window->bufInterface->isRowResultWindowOpen());
    EXPECT_TRUE(window->bufInterface->rowResultWindow()->listText().contains(QStringLiteral("s2")));

    // Clearing keeps the stored choice and empties the results; the open window follows.
    window->settings.setValue(stored, window->settings.edResultSettings);
    ChoiceAnswers clear;
    clear.radio = 1;
    clear.before = [](lomChoice &c) { c.setChecks(QStringLiteral("22")); };
    seam.answerDialog(answerChoice(clear));
    trigger("actionResultatfensterMenu");
    EXPECT_EQ(window->settings.getValue(window->settings.edResultSettings), stored);
    EXPECT_EQ(scoresOf(doc(), 3, 1), QString());
    EXPECT_FALSE(window->bufInterface->rowResultWindow()->listText().contains(QStringLiteral("s2")));

    // Cancel does nothing.
    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionResultatfensterMenu");
    EXPECT_EQ(window->settings.getValue(window->settings.edResultSettings), stored);
}

TEST_F(CalcFixture, NumberFormatsStoreTheDigitsAndTheSixFlags)
{
    ChoiceAnswers a;
    a.before = [](lomChoice &c) {
        c.editValue = QStringLiteral("3,2");
        c.setChecks(QStringLiteral("202002"));
    };
    seam.answerDialog(answerChoice(a));
    trigger("actionZahlenformate");
    EXPECT_EQ(window->settings.getValue(window->settings.FormatSettings), QStringLiteral("3,2,202002,0"));
    EXPECT_EQ(window->settings.getNumberFormat().precision1, 3);

    seam.answerDialog(answerChoice(cancelled()));
    trigger("actionZahlenformate");
    EXPECT_EQ(window->settings.getValue(window->settings.FormatSettings), QStringLiteral("3,2,202002,0"));
}
