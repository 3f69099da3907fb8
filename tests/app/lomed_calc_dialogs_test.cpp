// The statistics dialogs fill the calculation request and the role sets from their answers; Cancel computes nothing.
#include "lomed_calc_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "lomsettings.h"
#include "missingvalues.h"

namespace {

// The role set as one "1"/"0" per header row (or species row) of the table.
QString roleSet(const LomBuf &doc, int role, int rows)
{
    QString flags;
    // A role may have no mark set at all; the null check then reads as no row marked, so the
    // result is still a string of the full length, all zeros.
    const LomSel *set = doc.getRoleMarks(role);
    for (int i = 0; i < rows; ++i)
        flags += set && set->isMarked(i) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

}   // namespace

// The tests mostly queue an answer, call one dlg function directly with a CalcRequest and look at
// what it filled in, so no calculation runs. Tests that need the whole command, with its messages
// and new header rows, go through trigger instead.
class CalcDialogs : public CalcFixture {
protected:
    lomMenuActions &actions() { return window->menuActions; }
    LomBufInterface *buf() { return window->bufInterface; }
    lomSettings *settings() { return &window->settings; }
    // The fixture table has seven header rows, so the string has seven digits and the digit
    // position is the row: "0000100" is row 4, Typ.
    QString kopfRole(int role) const { return roleSet(doc(), role, kopfRows()); }
};

TEST_F(CalcDialogs, TestsMapChecksRadiosAndListsOntoTheRequest)
{
    // Each case pairs the answers given (radio, ticks, text of the rounds combo) with the request
    // fields they must produce.
    struct Case {
        const char *what;
        int radio;
        QList<int> checks;
        QString rounds;
        int operation;
        quint32 roleBits, testBits, optionBits;
        int pairMode, randomRounds;
    };
    // The operation is 24 plus the radio index. Ticks 0 to 4 become the test bit of the same
    // number: ticks 1 and 3 give 2 + 8 = 0x0A, ticks 0 and 4 give 0x11. Ticks 5 to 7 leave
    // testBits alone and show up in pairMode, roleBits or optionBits instead. A rounds text that
    // is no number, "viele", gives 0 rounds.
    const Case cases[] = {
        {"paired by ID", 2, {1, 3}, "100", 26, 0x29, 0x0A, 0, 40, 100},
        {"two samples", 1, {0, 4, 5}, "250", 25, 0x09, 0x11, 0, 41, 250},
        {"one sample, strata, case", 0, {2, 6, 7}, "viele", 24, 0x11, 0x04, 0x8, 40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChoiceAnswers a;
        a.radio = c.radio;
        a.checks = c.checks;
        a.comboTexts = {{0, c.rounds}};
        a.listRows = {{0, {1, 2}}, {1, {5}}, {2, {6}}};
        // The answer has to be queued before the call, because the dialog is opened and answered
        // inside it.
        seam.answerDialog(answerChoice(a));
        CalcRequest r;
        actions().dlgBereTest(r, buf(), settings(), window.get());
        EXPECT_EQ(r.category, CategoryTests);
        EXPECT_EQ(r.operation, c.operation);
        EXPECT_EQ(r.roleBits, c.roleBits);
        EXPECT_EQ(r.testBits, c.testBits);
        EXPECT_EQ(r.optionBits, c.optionBits);
        EXPECT_EQ(r.pairMode, c.pairMode);
        EXPECT_EQ(r.randomRounds, c.randomRounds);
        // Each list feeds one role set: list 0 with rows 1 and 2 gives RoleData, list 1 with row 5
        // RoleTreat, list 2 with row 6 RoleId.
        EXPECT_EQ(kopfRole(RoleData), QStringLiteral("0110000"));
        EXPECT_EQ(kopfRole(RoleTreat), QStringLiteral("0000010"));
        EXPECT_EQ(kopfRole(RoleId), QStringLiteral("0000001"));
    }
}

TEST_F(CalcDialogs, RegressionModelsChooseTheResponseRole)
{
    // Here the role that receives the response row depends on the model, so the case names it in
    // responseRole.
    struct Case {
        int radio;
        QList<int> checks;
        QString count;
        int operation;
        quint32 optionBits, roleBits;
        int responseRole;
        int outputCount;
    };
    // The operation is 29 plus the radio index. Only the logistic model, radio 3, puts its
    // response into RoleTreat; the other two use RoleData. The count never ends below 1: both
    // "abc" and "0" give 1, while "3" is taken as it is.
    const Case cases[] = {
        {3, {0, 1}, "abc", 32, 0xA0, 0x0B, RoleTreat, 1},    // logistic with squares
        {0, {2, 3, 4}, "3", 29, 0x440, 0x13, RoleData, 3},   // table rows, report, strata
        {1, {}, "0", 30, 0, 0x03, RoleData, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radio);
        // The document lives through the whole loop, and the last two cases expect the same
        // response role. Without resetting both candidates, marks left by an earlier case could
        // satisfy the check on a later one.
        doc().setRoleMarks(QString(), RoleData);
        doc().setRoleMarks(QString(), RoleTreat);
        ChoiceAnswers a;
        a.radio = c.radio;
        a.checks = c.checks;
        a.comboTexts = {{0, c.count}};
        a.listRows = {{0, {4}}, {1, {1, 2}}};
        seam.answerDialog(answerChoice(a));
        CalcRequest r;
        actions().dlgBereRegr(r, buf(), settings(), window.get());
        EXPECT_EQ(r.category, CategoryRegression);
        EXPECT_EQ(r.operation, c.operation);
        EXPECT_EQ(r.optionBits, c.optionBits);
        EXPECT_EQ(r.roleBits, c.roleBits);
        EXPECT_EQ(r.outputCount, c.outputCount);
        // List 0 holds the response and list 1 the explaining rows. Row 4 is picked in each case,
        // so only the role it lands in differs.
        EXPECT_EQ(kopfRole(c.responseRole), QStringLiteral("0000100"));
        EXPECT_EQ(kopfRole(RoleVars), QStringLiteral("0110000"));
    }
}

TEST_F(CalcDialogs, MultivariateChoicesAndTheirBounds)
{
    ChoiceAnswers a;
    a.radio = 4;   // species PCA, standardised
    a.checks = {0, 2};
    a.listRows = {{1, {0, 2}}};
    a.comboTexts = {{0, QStringLiteral("0.01")}, {1, QStringLiteral("x")}};
    a.lineTexts = {{0, QString()}};
    seam.answerDialog(answerChoice(a));
    CalcRequest r;
    actions().dlgBereMulv(r, buf(), settings(), window.get());
    EXPECT_EQ(r.category, CategoryMultivariate);
    EXPECT_EQ(r.operation, OperationPcaSpecies);
    // The standardising bit has no tick of its own here: it comes with radio 4, while ticks 0 and
    // 2 supply the other two bits.
    EXPECT_EQ(r.optionBits, quint32(OptionStandardize | OptionFittedRows | OptionReport));
    EXPECT_EQ(r.roleBits, quint32(RoleSpeciesCover));
    EXPECT_EQ(roleSet(doc(), RoleSpeciesCover, 3), QStringLiteral("101"));
    EXPECT_EQ(r.outputCount, 5);   // an empty line keeps the count
    EXPECT_DOUBLE_EQ(r.minDeviation, 0.01);
    // A threshold that cannot be read as a number becomes the missing value, not 0, so code using
    // minShare has to test for it before comparing.
    EXPECT_TRUE(isMissing(r.minShare));

    // The second answer goes into a new request, so nothing from the PCA can carry over. The axis
    // count is read from the leading number of the text, "2 Achsen" giving 2. The role bits follow
    // from the analysis chosen, even though no list row is picked here.
    ChoiceAnswers lda;
    lda.radio = 2;
    lda.lineTexts = {{0, QStringLiteral("2 Achsen")}};
    seam.answerDialog(answerChoice(lda));
    CalcRequest d;
    actions().dlgBereMulv(d, buf(), settings(), window.get());
    EXPECT_EQ(d.operation, OperationDiscriminant);
    EXPECT_EQ(d.roleBits, quint32(RoleData | RoleTreat));
    EXPECT_EQ(d.outputCount, 2);
}

// A choice without any result is refused ("Kein Ergebnis gewählt"): the dialog then opens
// with that choice once more, analysis, rows, combos and axes, so that only a result is to be
// ticked. Once the command ran, it opens as it always does.
TEST_F(CalcDialogs, MultivariateDialogReopensWithTheChoiceThatHadNoResult)
{
    // What a dialog shows when it opens. A radio of -1 means that no button was checked.
    struct Seen {
        int radio = -1;
        QString checks;
        QList<int> species;
        QStringList combos, lines;
    };
    // Builds a hook that reads the dialog before the queued answers are applied, so it sees the
    // presets only. The hook writes into the caller's Seen by reference; that object must
    // therefore outlive the trigger call that shows the dialog.
    const auto look = [](Seen &seen) {
        return [&seen](lomChoice &choice) {
            const QList<QAbstractButton *> radios = entryWidgets<QAbstractButton>(choice, RadioKind);
            for (int i = 0; i < radios.size(); ++i)
                if (radios.at(i)->isChecked())
                    seen.radio = i;
            seen.checks = checkStates(choice);
            // Index 1 is the species list, the same number under which the answers address it in
            // listRows.
            const QListWidget *species = entryWidget<QListWidget>(choice, ListKind, 1);
            for (int row = 0; row < species->count(); ++row)
                if (species->item(row)->isSelected())
                    seen.species << row;
            for (const QComboBox *combo : entryWidgets<QComboBox>(choice, ComboKind))
                seen.combos << combo->currentText();
            seen.lines = lineTexts(choice);
        };
    };
    // Every entry differs from what a fresh dialog shows, for instance 1 axis instead of 5 and two
    // species instead of three, so a kept choice can be told from the defaults. No result is
    // ticked, which is what gets it refused.
    ChoiceAnswers refused;
    refused.radio = 5;   // correspondence analysis of the species
    refused.listRows = {{1, {0, 2}}};
    refused.comboTexts = {{0, QStringLiteral("0.01")}, {1, QStringLiteral("0.1")}};
    refused.lineTexts = {{0, QStringLiteral("1")}};
    seam.answerDialog(answerChoice(refused));
    // Dropping the earlier entries makes the size below count this command alone.
    seam.shown.clear();
    trigger("actionPCA_LDA_CA");
    ASSERT_EQ(seam.shown.size(), 2);   // the dialog, then the refusal
    EXPECT_TRUE(seam.shown.last().text.startsWith(QStringLiteral("Kein Ergebnis gewählt")));

    Seen again;
    ChoiceAnswers tick;
    tick.before = look(again);
    // Only the tick is answered. Analysis, species, combos and axis count stay as the dialog
    // presents them, so the calculation that follows runs on the kept choice.
    tick.checks = {0};   // axes as header rows
    seam.answerDialog(answerChoice(tick));
    trigger("actionPCA_LDA_CA");
    EXPECT_EQ(again.radio, 5);
    EXPECT_EQ(again.checks, QStringLiteral("000"));
    EXPECT_EQ(again.species, (QList<int>{0, 2}));
    EXPECT_EQ(again.combos, (QStringList{QStringLiteral("0.01"), QStringLiteral("0.1")}));
    EXPECT_EQ(again.lines, QStringList{QStringLiteral("1")});
    // The kept choice ran: one axis of Fagus and Carex.
    EXPECT_GE(kopfRowOf(QStringLiteral("CA axis 1")), 0);
    EXPECT_EQ(kopfRowOf(QStringLiteral("CA axis 2")), -1);

    // The command has now run, so the third opening must show the defaults again. Cancelling is
    // enough, as the hook has read the widgets by then.
    Seen fresh;
    ChoiceAnswers cancel = cancelled();
    cancel.before = look(fresh);
    seam.answerDialog(answerChoice(cancel));
    trigger("actionPCA_LDA_CA");
    EXPECT_EQ(fresh.lines, QStringList{QStringLiteral("5")});
    EXPECT_EQ(fresh.species, (QList<int>{0, 1, 2}));
}

TEST_F(CalcDialogs, CrossTableOrderAndItsRow)
{
    // Radios 0, 1 and 2 give the order modes 3, 2 and 1. The order row counts only with radio 1:
    // with radio 0, row 3 is picked as well but orderRow stays -1. Radio 1 without a picked row
    // also gives -1.
    const struct {
        int radio;
        QList<int> orderRows;
        int orderMode, orderRow;
    } cases[] = {{1, {}, 2, -1}, {1, {3}, 2, 3}, {0, {3}, 3, -1}, {2, {}, 1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.radio);
        ChoiceAnswers a;
        a.radio = c.radio;
        a.checks = {0};
        a.listRows = {{0, {4}}, {1, {5}}, {2, c.orderRows}};
        seam.answerDialog(answerChoice(a));
        CalcRequest r;
        actions().dlgBereCross(r, buf(), settings(), window.get());
        EXPECT_EQ(r.category, CategoryCrossTable);
        EXPECT_EQ(r.orderMode, c.orderMode);
        EXPECT_EQ(r.orderRow, c.orderRow);
        EXPECT_EQ(r.optionBits, quint32(OptionTauReordered));
        // The selection text begins with the two table rows as digit strings, row 4 and then row
        // 5, each followed by a comma. What comes after them is left open here.
        EXPECT_TRUE(r.selectionText.startsWith(QStringLiteral("0000100,0000010,")));
    }
}

TEST_F(CalcDialogs, CoverTransformationStartsAtTheTablesKindAndMapsItsCombos)
{
    // The combos are, by index, input kind, output kind, method and rank mode. startKind is what
    // the first two must show before any answer is applied.
    struct Case {
        QString deckSetting;
        int startKind;
        int radio;
        QMap<int, int> combos;
        int operation;
        CoverTransform expected;   // method, rank mode, input, output
    };
    // The operation is 16 plus the radio index, and the radio decides which combo counts. Radio 2
    // takes the method, index 3 becoming 7, and radio 3 the rank mode, index 1 becoming 2. With
    // radio 0 the method combo is set to index 4, yet the method stays 0. The setting "7" is no
    // known kind, so the combos start at 0; kinds that are not answered keep the start value, as 3
    // and 3 in the second case.
    const Case cases[] = {
        {"7", 0, 2, {{0, 1}, {1, 2}, {2, 3}}, 18, {7, 0, 1, 2}},
        {"3", 3, 3, {{3, 1}}, 19, {0, 2, 3, 3}},
        {"2", 2, 0, {{2, 4}}, 16, {0, 0, 2, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deckSetting.toStdString());
        window->settings.setDeckSetting(c.deckSetting);
        QList<int> start;
        ChoiceAnswers a;
        // The hook runs ahead of the combo answers, so it records the preset kinds and not the
        // chosen ones.
        a.before = [&start](lomChoice &d) { start = comboIndexes(d); };
        a.radio = c.radio;
        a.comboIndexes = c.combos;
        a.listRows = {{0, {1}}};
        seam.answerDialog(answerChoice(a));
        CalcRequest r;
        actions().dlgArtDeckTrans(r, buf(), settings(), window.get());
        ASSERT_GE(start.size(), 2);
        EXPECT_EQ(start.mid(0, 2), QList<int>({c.startKind, c.startKind}));
        EXPECT_EQ(r.category, CategoryRowValues);
        EXPECT_EQ(r.operation, c.operation);
        EXPECT_EQ(r.coverTransform.method, c.expected.method);
        EXPECT_EQ(r.coverTransform.rankMode, c.expected.rankMode);
        EXPECT_EQ(r.coverTransform.inputKind, c.expected.inputKind);
        EXPECT_EQ(r.coverTransform.outputKind, c.expected.outputKind);
        EXPECT_EQ(r.roleBits, quint32(RoleSpeciesCover));
        EXPECT_EQ(roleSet(doc(), RoleSpeciesCover, 3), QStringLiteral("010"));
    }
}

TEST_F(CalcDialogs, SummariesPairingNeedsAPairingRow)
{
    // No row for the pairing: a message, and nothing to compute.
    ChoiceAnswers none;
    // Radio 6 is the pairing by rows. The second list is emptied explicitly, and no second answer
    // is queued because the column statistics must not open.
    none.radio = 6;
    none.listRows = {{0, {1}}, {1, {}}};
    seam.answerDialog(answerChoice(none));
    CalcRequest r;
    actions().dlgBereSum(r, buf(), settings(), window.get());
    EXPECT_EQ(r.category, CategoryNone);
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Bitte Zeile(n) für die Paarung wählen"));

    // One row: the column statistics follow, then the pairing with that row.
    ChoiceAnswers one;
    // Two dialogs open in one call, so two answers are queued, and they are used in that order.
    one.radio = 6;
    one.checks = {0, 1};
    one.comboTexts = {{0, QStringLiteral("0")}};
    one.listRows = {{0, {1}}, {1, {2}}};
    seam.answerDialog(answerChoice(one));
    ChoiceAnswers columns;
    columns.checks = {0};
    seam.answerDialog(answerChoice(columns));
    CalcRequest p;
    actions().dlgBereSum(p, buf(), settings(), window.get());
    EXPECT_EQ(p.category, CategorySummary);
    EXPECT_EQ(p.operation, OperationPerColumn);
    EXPECT_EQ(p.pairMode, PairByRows);
    // Only the two lowest role bits are required; further bits are allowed.
    EXPECT_EQ(p.roleBits & 0x3, 0x3u);
    EXPECT_EQ(p.optionBits, quint32(OptionSummaryCheck | OptionIgnoreCase));
    // The combo text "0" is raised to a count of 1.
    EXPECT_EQ(p.outputCount, 1);
    EXPECT_EQ(kopfRole(RoleVars), QStringLiteral("0010000"));

    // The column statistics cancelled: nothing to compute.
    ChoiceAnswers series;
    // The first dialog is answered completely, row included. Cancelling the second must still
    // leave the category at none, or the caller would compute with half an answer.
    series.radio = 7;
    series.listRows = {{0, {1}}, {1, {2}}};
    seam.answerDialog(answerChoice(series));
    seam.answerDialog(answerChoice(cancelled()));
    CalcRequest s;
    actions().dlgBereSum(s, buf(), settings(), window.get());
    EXPECT_EQ(s.category, CategoryNone);
}

TEST_F(CalcDialogs, SummariesRankingAndTheNotOfferedVariants)
{
    // The combo gives the number of ranks, 4. RoleData is requested although no row is picked in
    // the list.
    ChoiceAnswers rank;
    rank.radio = 9;
    rank.comboTexts = {{0, QStringLiteral("4")}};
    seam.answerDialog(answerChoice(rank));
    CalcRequest r;
    actions().dlgBereSum(r, buf(), settings(), window.get());
    EXPECT_EQ(r.category, CategorySummary);
    EXPECT_EQ(r.operation, OperationRankingTable);
    EXPECT_EQ(r.outputCount, 4);
    EXPECT_EQ(r.roleBits, quint32(RoleData));

    // This choice sets no operation, so the request names nothing to compute.
    ChoiceAnswers cumulate;
    cumulate.radio = 2;
    seam.answerDialog(answerChoice(cumulate));
    CalcRequest c;
    actions().dlgBereSum(c, buf(), settings(), window.get());
    EXPECT_EQ(c.operation, OperationNone);
}

TEST_F(CalcDialogs, ScoresOptionsAreSetAndClearedAndCancelStops)
{
    ChoiceAnswers a;
    // The check string may be shorter than the row of ticks; the ticks it does not reach are off.
    a.before = [](lomChoice &c) { c.setChecks(QStringLiteral("22")); };   // combined, rescale; no window
    a.listRows = {{0, {4}}, {1, {1}}};
    seam.answerDialog(answerChoice(a));
    CalcRequest r;
    // The caller sets the operation beforehand, as this dialog serves several score commands. The
    // show bit is set on entry to prove that the dialog also clears options that are not ticked.
    r.operation = OperationFactorScores;
    r.optionBits = OptionShowResults;
    actions().dlgBereScores(r, buf(), settings(), window.get());
    EXPECT_EQ(r.category, CategoryEvaluation);
    EXPECT_EQ(r.optionBits, quint32(OptionCombinedGroups | OptionStandardize));
    EXPECT_EQ(r.roleBits, quint32(RoleData | RoleTreat));
    EXPECT_EQ(kopfRole(RoleTreat), QStringLiteral("0000100"));
    EXPECT_EQ(kopfRole(RoleData), QStringLiteral("0100000"));

    seam.answerDialog(answerChoice(cancelled()));
    CalcRequest s;
    // The request starts with a category, so finding none afterwards shows that Cancel reset it.
    s.category = CategoryEvaluation;
    s.operation = OperationSpeciesScores;
    actions().dlgBereScores(s, buf(), settings(), window.get());
    EXPECT_EQ(s.category, CategoryNone);
}

TEST_F(CalcDialogs, IndicatorValuesKeepTheFieldSelection)
{
    // The selection text has one digit per entry of this list, in its order: picking F and N gives
    // "101". It can only be read together with the same field list.
    const QStringList fields{"F", "R", "N"};
    ChoiceAnswers a;
    a.listRows = {{0, {0, 2}}, {1, {1}}};
    seam.answerDialog(answerChoice(a));
    CalcRequest r;
    actions().dlgZwBere(r, buf(), fields, settings(), window.get());
    EXPECT_EQ(r.category, CategoryIndicatorValues);
    EXPECT_EQ(r.selectionText, QStringLiteral("101"));
    EXPECT_EQ(r.roleBits, quint32(RoleSpeciesCover));
    EXPECT_EQ(roleSet(doc(), RoleSpeciesCover, 3), QStringLiteral("010"));
}

TEST_F(CalcDialogs, ResultWindowDescriptorStartsFromTheStoredChoice)
{
    // Only the two ends of the descriptor are fixed: the heading with the preset ticks, and the
    // two radio entries to show or to clear.
    const QString descriptor = lomMenuActions::dlgResultatfenster(settings());
    EXPECT_TRUE(descriptor.startsWith(QStringLiteral("<icon ResultateEinrichten>Resultatfenster<setChecks 111111111>;")));
    EXPECT_TRUE(descriptor.endsWith(QStringLiteral("Anzeigen\n(Resultatfenster öffnen);Angewählte Inhalte löschen")));

    ChoiceAnswers a;
    a.radio = 1;
    a.before = [](lomChoice &c) { c.setChecks(QStringLiteral("22")); };
    seam.answerDialog(answerChoice(a));
    // Radio 1, clearing, gives the leading D. The "22" set in the hook comes back filled up with
    // zeros to eight digits.
    EXPECT_EQ(actions().dlgResultatfensterMenu(settings(), window.get()), QStringLiteral("D 22000000"));
}

// A dialog left by Cancel changes nothing and shows nothing further.
TEST_F(CalcDialogs, CancelledCommandsLeaveTheTable)
{
    const char *actionNames[] = {
        "actionZeilen_oder_Spalten_summarisch_auswerten", "actionZeilenSummarisch", "actionSpaltenSummarisch",
        "actionDeckungen_transformieren", "actionTests", "actionRegression", "actionAnova", "actionPCA_LDA_CA",
        "actionKreuztabelle", "actionFactor_scores", "actionFaktoren_als_Werte", "actionSpecies_scores",
        "actionZeigerwerte_herleiten", "actionAffinit_ten_herleiten", "actionZeigerwerte_berechnen",
        "actionZahlenformate", "actionResultatfensterMenu"};
    // The first cover value of Fagus stands for the table. The number formats live in the
    // settings, not in the table, so their text is remembered separately and compared after the
    // loop.
    const QString before = doc().getCellText(RlomCell{4, 0, 0});
    const QString format = window->settings.getValue(window->settings.FormatSettings);
    for (const char *name : actionNames) {
        SCOPED_TRACE(name);
        // The list of shown dialogs grows through the loop, so each command is measured against
        // the size just before it.
        const int shown = int(seam.shown.size());
        seam.answerDialog(answerChoice(cancelled()));
        trigger(name);
        EXPECT_EQ(seam.shown.size(), shown + 1);   // only the dialog itself
        EXPECT_EQ(kopfRows(), 7);
        EXPECT_EQ(doc().getCellText(RlomCell{4, 0, 0}), before);
        EXPECT_FALSE(window->bufInterface->isChanged());
    }
    EXPECT_EQ(window->settings.getValue(window->settings.FormatSettings), format);
    EXPECT_FALSE(window->bufInterface->isRowResultWindowOpen());
}

// The analysis of variance shows its dialog and computes nothing.
TEST_F(CalcDialogs, AnalysisOfVarianceComputesNothing)
{
    // Unlike the cancelled commands above, this dialog is accepted with a row picked; still no
    // header row is added and the table counts as unchanged.
    ChoiceAnswers a;
    a.radio = 0;
    a.listRows = {{0, {1}}};
    seam.answerDialog(answerChoice(a));
    trigger("actionAnova");
    EXPECT_EQ(kopfRows(), 7);
    EXPECT_FALSE(window->bufInterface->isChanged());
}
