// Row and column statistics dialogs: check boxes to request bits, variants, options and whole runs.
#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "choiceanswer.h"
#include "commandfixture.h"
#include "lomchoice.h"
#include "lommath.h"
#include "lomtable.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <set>

namespace {

// One expected outcome of a dialog: `first` is compared with statisticBits, `second` with
// statisticBits2. Whole words are compared, so a surplus bit fails a test just as a missing one
// does.
struct Bits {
    quint32 first = 0;
    quint32 second = 0;
};

// Drives the statistics dialogs without a user. A test first queues its reply with answer() and
// then calls the layer, because the dialog opens and closes inside that call. calculateDirectly()
// supplies the reference numbers for the whole runs by feeding the same two rows to a separate
// lomMath.
class StatDialogs : public CommandTest {
protected:
    // The texts are loaded here because the dialogs are built from them; with the lists cleared no
    // dialog opens. Header rows 0 (pH) and 1 (N) are marked and so become the data rows, while the
    // text row Ort stays unmarked.
    void SetUp() override
    {
        settings.appDir = programDir();
        settings.loadTexts();
        table({"F|pH||5|6|7|8", "I|N||2|4|6|9", "T|Ort||a|b|a|b"}, {"A|Sp1||1|2||5"});
        buf().markLine('k', 0);
        buf().markLine('k', 1);
    }

    // Answers the next statistics dialog: the checks at `positions` on, all others off, the
    // first combo box at `combo` (when >= 0); records the check boxes as they were shown.
    void answer(const std::set<int> &positions, bool accept = true, int combo = -1)
    {
        // The reply runs only when the dialog opens, after answer() has returned, so the arguments
        // are captured by value. The check states are read before anything is altered and thus
        // show what the layer preset from the request.
        seam.answerDialog([this, positions, accept, combo](QDialog &d) {
            auto &choice = static_cast<lomChoice &>(d);
            shownChecks.clear();
            shownChecks = checkStates(choice);
            const QList<QCheckBox *> checks = entryWidgets<QCheckBox>(choice, CheckKind);
            // Boxes missing from `positions` are switched off explicitly. Otherwise a box that the
            // dialog checks by default would add its bit to the result.
            for (int i = 0; i < checks.size(); ++i)
                checks.at(i)->setChecked(positions.count(i) > 0);
            if (combo >= 0)
                entryWidget<QComboBox>(choice, ComboKind)->setCurrentIndex(combo);
            (accept ? choice.okButton() : choice.cancelButton())->click();
            return choice.result();
        });
    }

    // Returns the request as the row dialog left it. `options` and `roles` are what the request
    // holds on entry; the dialog is always accepted, so cancelling has to be tested through
    // answer() itself.
    CalcRequest askRow(int category, const std::set<int> &positions, int combo = -1,
                       quint32 options = 0, quint32 roles = 0)
    {
        CalcRequest request;
        request.category = category;
        request.optionBits = options;
        request.roleBits = roles;
        answer(positions, true, combo);
        layer->askRowStatistics(request, &settings, nullptr);
        return request;
    }

    // The engine called on its own with the two marked header rows as data.
    bool calculateDirectly(const CalcRequest &request, lomMath &direct)
    {
        // Area 2 holds the header values. Rows 0 and 1 must be the ones marked in SetUp, in the
        // same order, or the direct results would not line up with those of the layer.
        direct.addRow(buf().rowCells(2, 0), 0, "pH", 1, 0);
        direct.addRow(buf().rowCells(2, 1), 1, "N", 1, 0);
        QString message;
        return direct.calculate(request, message) == 1;
    }

    ScriptedSeam seam;
    // One digit per check box in dialog order, 1 for checked. Its length is therefore the number
    // of boxes, and mid(21) starts at the box with position 21.
    QString shownChecks;
};

}   // namespace

TEST_F(StatDialogs, ColumnSummariesMapEveryCheckOntoItsBit)
{
    // The index is the check position: entry 0 puts 0x1 into the first word, entry 8 puts 0x1000
    // into the second. The bits do not simply follow the order of the boxes, which is why each one
    // is spelt out.
    const Bits expected[] = {
        {0x1, 0},
        {0, 0x20},
        {0x10, 0},
        {0, 0x40},
        {0x10000, 0},
        {0, 0x80},
        {0, 0x100},
        {0, 0x800},
        {0, 0x1000},
        {0, 0x10000},
        {0, 0x100000},
        {0, 0x200000},
        {0, 0x400000},
        {0, 0x800000},
        {0, 0x1000000},
        {0, 0x1},
        {0, 0x10},
    };
    for (int position = 0; position < 17; ++position) {
        SCOPED_TRACE(position);
        // A new request for each position, so no bit of an earlier pass can hide a wrong mapping.
        CalcRequest request;
        answer({position});
        layer->askColumnStatistics(request, &settings, nullptr);
        EXPECT_EQ(shownChecks.size(), 17);
        EXPECT_EQ(request.statisticBits, expected[position].first);
        EXPECT_EQ(request.statisticBits2, expected[position].second);
    }
}

TEST_F(StatDialogs, ColumnSummariesSetCategoryOperationAndDataRows)
{
    CalcRequest request;
    answer({0, 8, 14});   // mean, sum, quotient
    layer->askColumnStatistics(request, &settings, nullptr);
    EXPECT_EQ(request.category, CategorySummary);
    EXPECT_EQ(request.operation, OperationPerColumn);
    EXPECT_EQ(request.statisticBits, 0x1u);
    // Positions 8 and 14 both land in the second word and are combined there, while position 0
    // goes to the first.
    EXPECT_EQ(request.statisticBits2, 0x1000u | 0x1000000u);
    EXPECT_TRUE(request.roleBits & RoleData);
    EXPECT_EQ(marked(buf().getRoleMarks(1)), "0,1");
}

TEST_F(StatDialogs, CancelledColumnSummariesLeaveTheRequestAsItCame)
{
    CalcRequest request;
    request.pairMode = PairByRows;
    // A value set beforehand that has to survive Cancel. Position 0 would put 0x1 into the first
    // word, so the zero expected there shows that the checks were not taken over.
    request.statisticBits2 = 0x20;
    answer({0, 1}, false);
    layer->askColumnStatistics(request, &settings, nullptr);
    EXPECT_EQ(request.category, CategoryNone);
    EXPECT_EQ(request.operation, OperationNone);
    EXPECT_EQ(request.statisticBits, 0u);
    EXPECT_EQ(request.statisticBits2, 0x20u);
    EXPECT_EQ(request.roleBits, 0u);
}

TEST_F(StatDialogs, RowSummariesByCheckedPositions)
{
    struct Case {
        const char *name;
        int category;
        std::set<int> positions;
        int combo;
        quint32 roles;   // on entry
        Bits bits;
        quint32 rolesAfter;
        quint32 optionsAfter;
        int categoryAfter;
        int operationAfter;
        int coverMethod;
    };
    // Positions 9, 10 and 11 modify the other checks. Mean and deviation alone are 0x1 and 0x10;
    // with 9 (weighted) and 10 (trimmed) they become 0x8 and 0x80, and with 11 all four variants
    // of both are set, 0xff. Weighting also adds RoleWeight and RoleAskFirst for category 0. For
    // category 8 the combo box decides coverMethod only when position 9 is checked; otherwise it
    // is 1.
    const Case cases[] = {
        // clang-format off
        {"mean and deviation, weighted and trimmed", 0, {0, 2, 9, 10}, -1, 0, {0x8 | 0x80, 0},
         RoleData | RoleAskFirst | RoleWeight, 0, 3, 12, 0},
        {"the same keeping the plain ones", 0, {0, 2, 9, 10, 11}, -1, 0, {0xff, 0},
         RoleData | RoleAskFirst | RoleWeight, 0, 3, 12, 0},
        {"weighted alone replaces the plain bit", 0, {0, 5, 9}, -1, 0, {0x2 | 0x200, 0},
         RoleData | RoleAskFirst | RoleWeight, 0, 3, 12, 0},
        {"trimmed sums and counts", 0, {17, 19, 20, 10}, -1, 0, {0, 0x4 | 0x4000 | 0x40000},
         RoleData, 0, 3, 12, 0},
        {"spread, order statistics and the no-effect check", 0, {1, 3, 4, 6, 7, 8, 12, 13, 14, 15, 16, 18},
         -1, 0, {0x1000 | 0x10000 | 0x1000000 | 0x100000, 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x10},
         RoleData, 0, 3, 12, 0},
        {"strata and options", 0, {21, 22, 23, 24}, -1, 0, {0, 0},
         RoleData | RoleStrat | RoleAskFirst, OptionIgnoreCase | OptionShowResults | OptionScoresField, 3, 12, 0},
        {"scores keep category and operation", 9, {0}, -1, 0, {0x1, 0}, 0, 0, 9, 11, 0},
        {"indicator values weighted by square root", 8, {0, 9}, 1, 0, {0x2, 0},
         RoleSpeciesCover | RoleIndicatorValues, 0, 8, 14, 3},
        {"indicator values with strata ask first", 8, {0}, -1, RoleStrat, {0x1, 0},
         RoleStrat | RoleAskFirst | RoleSpeciesCover | RoleIndicatorValues, 0, 8, 14, 1},
        {"indicator values, inverse weighting", 8, {12, 16, 19}, -1, 0, {0, 0x80 | 0x1},
         0x704, 0, 8, 14, 1},
        {"indicator values: combo ignored without weighting", 8, {0}, 3, 0, {0x1, 0},
         RoleSpeciesCover | RoleIndicatorValues, 0, 8, 14, 1},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRequest request = askRow(c.category, c.positions, c.combo, 0, c.roles);
        // Category 8 gets a dialog of its own with 20 boxes, so the same position can mean
        // something else there than in the dialog with 25.
        EXPECT_EQ(shownChecks.size(), c.category == 8 ? 20 : 25);
        EXPECT_EQ(request.statisticBits, c.bits.first);
        EXPECT_EQ(request.statisticBits2, c.bits.second);
        EXPECT_EQ(request.roleBits, c.rolesAfter);
        EXPECT_EQ(request.optionBits, c.optionsAfter);
        EXPECT_EQ(request.category, c.categoryAfter);
        EXPECT_EQ(request.operation, c.operationAfter);
        EXPECT_EQ(request.coverMethod, c.coverMethod);
    }
}

TEST_F(StatDialogs, IndicatorCoverWeightByCombo)
{
    // Indexed by combo entry. The codes are neither consecutive nor ascending, so the index cannot
    // stand in for the method.
    const int methods[] = {2, 3, 0, 8};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(askRow(8, {0, 9}, index).coverMethod, methods[index]);
    }
}

TEST_F(StatDialogs, RowSummariesMarkTheDataRowsButNotForIndicatorsOrScores)
{
    for (const int category : {0, 3, 8, 9}) {
        SCOPED_TRACE(category);
        // Marks only the third header row, and does so anew in each pass because categories 0 and
        // 3 replace the marks with rows 0 and 1. For 8 and 9 the "2" must remain.
        buf().setRoleMarks(QStringLiteral("001"), 1);
        askRow(category, {0});
        EXPECT_EQ(marked(buf().getRoleMarks(1)), category >= 8 ? "2" : "0,1");
    }
}

TEST_F(StatDialogs, CancelledRowSummariesEndTheCommand)
{
    for (const int category : {0, 3, 8, 9}) {
        SCOPED_TRACE(category);
        CalcRequest request;
        request.category = category;
        answer({0}, false);
        layer->askRowStatistics(request, &settings, nullptr);
        // Here Cancel resets the category, unlike in the column dialog, which leaves the request
        // as it came.
        EXPECT_EQ(request.category, CategoryNone);
        EXPECT_EQ(request.statisticBits, 0u);
    }
}

TEST_F(StatDialogs, OptionChecksShowTheRequestsOptions)
{
    struct Case {
        quint32 options;
        const char *shown;   // the four option checks, positions 21 to 24
    };
    // "NA" as 0.01 comes from the data-check options, so alone it still shows the default.
    // clang-format off
    const Case cases[] = {{0, "0010"},          {OptionMissingCoverAsLow, "0010"},
                          {0x4, "1000"},        {OptionIgnoreCase | 0x10, "0100"},
                          {OptionShowResults | OptionScoresField, "0011"}};
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        CalcRequest request;
        request.category = CategoryEvaluation;
        request.optionBits = c.options;
        // Cancel is enough, since only the preset boxes matter and they are recorded before the
        // button is pressed.
        answer({}, false);
        layer->askRowStatistics(request, &settings, nullptr);
        ASSERT_EQ(shownChecks.size(), 25);
        EXPECT_EQ(shownChecks.mid(21), QString::fromLatin1(c.shown));
    }
}

TEST_F(StatDialogs, MissingCatalogueMeansNoDialogAndCancel)
{
    // Undoes the loading in SetUp. No reply is queued, as no dialog opens: the row request falls
    // back to CategoryNone, the column request keeps its category, and a message is shown.
    settings.dialogTexts.clear();
    settings.messageTexts.clear();
    CalcRequest row;
    layer->askRowStatistics(row, &settings, nullptr);
    EXPECT_EQ(row.category, CategoryNone);
    CalcRequest column;
    column.category = CategorySummary;
    layer->askColumnStatistics(column, &settings, nullptr);
    EXPECT_EQ(column.category, CategorySummary);
    EXPECT_EQ(column.roleBits, 0u);
    EXPECT_FALSE(seam.shownTexts().filter("Unbekannter Dialog").isEmpty());
}

TEST_F(StatDialogs, VariantGroups)
{
    // The effect on the plain bit 0x10: w shifts it one place to 0x20, t two places to 0x40, both
    // together three places to 0x80. With w or t set, k keeps the plain bit, and with both it
    // fills the whole group, 0xf0. On its own k changes nothing.
    struct Case {
        bool w, t, k;
        quint32 after;
    };
    // clang-format off
    const Case cases[] = {{false, false, false, 0x10}, {false, false, true, 0x10},
                          {true, false, false, 0x20},  {true, false, true, 0x30},
                          {false, true, false, 0x40},  {false, true, true, 0x50},
                          {true, true, false, 0x80},   {true, true, true, 0xf0}};
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << c.t << c.k);
        quint32 word = 0x10;
        LomBufInterface::addVariantGroup(word, 0x10, c.w, c.t, c.k);
        EXPECT_EQ(word, c.after);
        // The plain bit 0x10 is missing here, so no variant may appear: modifiers act only on a
        // statistic that was chosen.
        quint32 unset = 0x1;
        LomBufInterface::addVariantGroup(unset, 0x10, c.w, c.t, c.k);
        EXPECT_EQ(unset, 0x1u);
    }
}

// Every bit a dialog can set is one the engine names for the operation that reads it, so the
// result columns and their names stay in step.
TEST_F(StatDialogs, EveryChosenStatisticIsNamedByTheEngine)
{
    const QList<double> values{1, 2, 3, 4, 5};
    const QList<double> weights{1, 1, 2, 2, 1};
    for (int position = 0; position < 17; ++position) {
        SCOPED_TRACE(position);
        CalcRequest request;
        answer({position});
        layer->askColumnStatistics(request, &settings, nullptr);
        const StatSelection s = statSelectionOf(request);
        const QStringList names = lomMath::columnStatisticNames(s, QString());
        EXPECT_FALSE(names.isEmpty());
        // One value per name is required, or a result column would stand under the wrong heading.
        EXPECT_EQ(names.size(), lomMath::evaluateStatistics(s, values, &weights).size());
    }
    for (const int category : {0, 8}) {
        for (int position = 0; position < (category == 8 ? 20 : 25); ++position) {
            SCOPED_TRACE(testing::Message() << category << " " << position);
            // The three modifiers are always on, so each statistic that has variants is counted
            // with them: the mean alone gives 0xf, four columns. Names may be empty here, because
            // some boxes, such as 21 to 24 of the larger dialog, choose no statistic.
            const StatSelection s = statSelectionOf(askRow(category, {position, 9, 10, 11}));
            QString letters;
            const QStringList names = lomMath::statisticNames(s, letters);
            EXPECT_EQ(names.size(), lomMath::evaluateStatistics(s, values, &weights).size());
        }
    }
}

TEST_F(StatDialogs, ColumnSummariesEndToEnd)
{
    CalcRequest request;
    answer({0, 1, 5, 8});   // mean, median, minimum, sum
    layer->askColumnStatistics(request, &settings, nullptr);
    layer->runCalcRequest(request, nullptr);
    ASSERT_TRUE(layer->isChanged());

    lomMath direct;
    ASSERT_TRUE(calculateDirectly(request, direct));
    ASSERT_EQ(direct.matrix4.rowCount(), 4);
    // Three header rows from SetUp plus one new row for each of the four statistics.
    ASSERT_EQ(buf().kopfRowCount(), 7);
    NumberFormat format = settings.getNumberFormat();
    // The table holds text, so the direct numbers must go through the same number format before
    // they can be compared.
    format.selector = 'e';
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The new rows follow the old ones from index 3, in the order of matrix4. The sum, checked
        // last, therefore ends up in row 6.
        EXPECT_EQ(buf().rowCells(1, 3 + i).value(1), direct.matrix4.rowName(i));
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(text(2, 3 + i, c), formatNumber(direct.matrix4.value(i, c), &format));
    }
    EXPECT_EQ(buf().rowCells(1, 6).value(1), "Summe");
    EXPECT_EQ(text(2, 6, 3), "17");   // 8 + 9
}

TEST_F(StatDialogs, RowSummariesEndToEnd)
{
    CalcRequest request;
    answer({0, 2, 13, 14, 23});   // mean, deviation, minimum, maximum, show the results
    layer->askRowStatistics(request, &settings, nullptr);
    ASSERT_EQ(request.category, CategorySummary);
    QString shown;
    // Queued only after the first dialog has been answered. Position 23 makes the run open a
    // results table, whose text is copied here while the dialog still exists.
    seam.answerDialog([&shown](QDialog &d) {
        shown = static_cast<lomTable &>(d).listText();
        return 0;
    });
    layer->runCalcRequest(request, nullptr);

    lomMath direct;
    ASSERT_TRUE(calculateDirectly(request, direct));
    // Keeps the comparison below from passing on two empty lists.
    ASSERT_GE(direct.resultLines.size(), 3);
    EXPECT_EQ(buf().math().resultLines, direct.resultLines);
    QString letters;
    EXPECT_EQ(direct.matrix4.colNames,
              lomMath::statisticNames(statSelectionOf(request), letters));
    EXPECT_EQ(direct.matrix4.colNames,
              QStringList({"Mittelwert", "Standardabw.", "Minimum", "Maximum"}));
    // Rows of matrix4 are the data rows here and columns the statistics, the reverse of the column
    // summaries. Row 1 is N: 21 / 4 = 5.25.
    EXPECT_NEAR(direct.matrix4.value(1, 0), 5.25, 1e-12);   // the mean of 2, 4, 6, 9
    EXPECT_TRUE(shown.contains("Mittelwert"));
}

TEST_F(StatDialogs, ScoresThroughTheRoutingAlwaysAskForTheMean)
{
    CalcRequest request;
    request.category = CategoryEvaluation;
    request.operation = OperationSpeciesScores;
    answer({2});   // the standard deviation only
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(request.category, CategoryEvaluation);
    EXPECT_EQ(request.operation, OperationSpeciesScores);
    // 0x10 is the checked deviation; 0x1, the mean, is added although its box was off.
    EXPECT_EQ(request.statisticBits, 0x11u);
    EXPECT_FALSE(layer->isChanged());
}

TEST_F(StatDialogs, IndicatorValuesThroughTheRouting)
{
    // Without a species database nothing is collected; the dialog still fills the request
    // and a cancelled one ends the command before anything is collected.
    CalcRequest request;
    // The category alone makes runCalcRequest open the dialog, so the test does not call
    // askRowStatistics itself.
    request.category = CategoryIndicatorValues;
    answer({0}, false);
    layer->runCalcRequest(request, nullptr);
    EXPECT_EQ(request.category, CategoryNone);
    EXPECT_FALSE(layer->isChanged());
}
