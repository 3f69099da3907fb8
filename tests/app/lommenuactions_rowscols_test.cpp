// The marking, merging, splitting, navigation, sort, row-type and numbering dialogs: every answer gives the request code it stands for.
#include "lombufinterface.h"
#include "lommenuactions.h"
#include "lomsettings.h"
#include "rowscolsfixture.h"

namespace {

// Each test gives the seam an answer, calls a dialog method of the menu actions and checks the
// request that comes back. The answer has to be there before the call, because the dialog is
// answered during it. perRadio repeats this for a run of radio buttons, so a list it returns is
// indexed by radio number.
class RowsColsDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.appDir = programDir();
        settings.loadTexts();
    }
    // Runs `dialog` once per radio button, answering with that radio and OK; collects what
    // `code` reads from each result.
    template <typename Run, typename Code>
    QList<int> perRadio(int radios, Run dialog, Code code, std::function<void(lomChoice &)> extra = nullptr)
    {
        QList<int> codes;
        for (int radio = 0; radio < radios; ++radio) {
            // One answer goes in directly before each call, which keeps answers and dialogs in
            // step; radio 3 therefore always ends up as the fourth code of the list.
            seam.answerDialog(answerChoice(radio, extra));
            codes << code(dialog());
        }
        return codes;
    }

    ScriptedSeam seam;
    lomSettings settings;
    lomMenuActions actions;
};

}   // namespace

TEST_F(RowsColsDialogs, InvertDialogGivesTargetAndSubMode)
{
    // Each number packs both parts of the request as target times 100 plus criterion: 511 is
    // target 5 with criterion 11, and 1018 is target 10 with criterion 18. This stays readable as
    // long as criteria are below 100.
    const QList<int> expected{511, 513, 514, 611, 612, 613, 614, 711, 713, 714,
                              815, 816, 811, 915, 916, 917, 911, 1018, 1019};
    const QList<int> codes = perRadio(
        19, [this] { return actions.dlgBearbMarkInvert(true, true, &settings, nullptr); },
        [](const MarkRequest &r) {
            EXPECT_EQ(r.action, ActionPlain);
            EXPECT_EQ(r.cell.area, -1);   // the dispatcher puts the current cell
            return r.target * 100 + r.criterion;
        });
    EXPECT_EQ(codes, expected);
    // Cancelling must give a request that does nothing and names no target, whatever the two flags
    // passed in.
    seam.answerDialog(cancelChoice());
    const MarkRequest cancelled = actions.dlgBearbMarkInvert(false, false, &settings, nullptr);
    EXPECT_EQ(cancelled.action, ActionNothing);
    EXPECT_EQ(cancelled.target, TargetNone);
}

TEST_F(RowsColsDialogs, CriteriaDialogsGiveTheCriterionAndTheirOptions)
{
    // Three different numbers, so that a request that mixed up the parts of the cell would not
    // compare equal.
    const RlomCell cell{4, 2, 3};
    const QList<int> rowCodes = perRadio(
        17, [&] { return actions.dlgZlMark(cell, QStringLiteral("Poa"), &settings, nullptr); },
        [&cell](const MarkRequest &r) {
            EXPECT_EQ(r.action, ActionByCriteria);
            EXPECT_EQ(r.target, TargetRows);
            EXPECT_TRUE(r.cell == cell);
            EXPECT_EQ(r.pattern, QStringLiteral("Poa"));
            return r.criterion;
        });
    // The codes do not follow the order of the buttons: radio 0 gives 39, while radio 9 gives 34.
    // Moving a button in the dialog therefore has to move its code too.
    EXPECT_EQ(rowCodes, QList<int>({39, 40, 41, 42, 44, 45, 46, 47, 48, 34, 35, 32, 33, 29, 36, 37, 38}));

    // The column dialog takes the table's layer as well, so a small table with one head row and
    // one species row is set up for it.
    LomBufInterface layer(&settings, nullptr);
    fillTable(*layer.document(), {QStringLiteral("T|Ort||Bern")}, {QStringLiteral("A|Poa||1")});
    const QList<int> columnCodes =
        perRadio(
            13, [&] { return actions.dlgSpMark(cell, &layer, &settings, nullptr); },
            [](const MarkRequest &r) {
                EXPECT_EQ(r.target, TargetColumns);
                return r.criterion;
            });
    EXPECT_EQ(columnCodes, QList<int>({40, 42, 43, 44, 45, 46, 47, 48, 35, 28, 29, 30, 31}));

    // The two option boxes: the case rule and labelling afterwards.
    const struct {
        // One box is on and the other off in both cases, so that reading them the wrong way round
        // would show.
        bool first, second;
    } options[] = {{true, false}, {false, true}};
    for (const auto &o : options) {
        seam.answerDialog(answerChoice(9, [&o](lomChoice &d) {
            checkBox(d, 0)->setChecked(o.first);
            checkBox(d, 1)->setChecked(o.second);
        }));
        const MarkRequest r = actions.dlgZlMark(cell, QString(), &settings, nullptr);
        EXPECT_EQ(r.caseFlag, o.first);
        EXPECT_EQ(r.labelFlag, o.second);
    }

    // Here the choice is carried by the target and the criterion stays 4; the twelve buttons give
    // the targets 49 to 60, each once.
    const QList<int> speciesTargets = perRadio(
        12, [&] { return actions.dlgArtMark(&settings, nullptr); },
        [](const MarkRequest &r) {
            EXPECT_EQ(r.action, ActionSpecies);
            EXPECT_EQ(r.criterion, 4);
            return r.target;
        });
    EXPECT_EQ(speciesTargets, QList<int>({53, 54, 55, 56, 49, 50, 51, 52, 57, 60, 58, 59}));
}

TEST_F(RowsColsDialogs, MergeCodesFromTheAreaLetterRadioAndCombos)
{
    // The radio gives the mode, 0 to 3 becoming 6 to 9. The letter selects the kind and how the
    // combo indices are read: first index 0 gives rule 10 for k, while index 3 gives 12 for c.
    const struct {
        char letter;
        int radio, combo0, combo1;
        int kind, mode, rule, rule2;
    } cases[] = {
        {'a', 1, 2, 0, MergeArtRows, 7, 17, 19},
        {'a', 0, 5, 8, MergeArtRows, 6, 18, 25},
        {'c', 2, 3, 9, MergeColumns, 8, 12, 17},
        {'c', 3, 4, 3, MergeColumns, 9, 13, 20},
        {'k', 0, 1, 0, MergeKopfRows, 6, 11, 16},
        {'k', 1, 0, 3, MergeKopfRows, 7, 10, 15},
        {'k', 4, 6, 4, MergeKopfRows, 5, 10, 19},     // outside the tables: unchanged
        {'k', 0, -1, -1, MergeKopfRows, 6, 10, 19},   // a missing combo box counts as outside
        {'x', 0, 0, 0, 0, 6, 10, 19},                 // another letter leaves kind and value rule
    };
    for (const auto &c : cases) {
        // A fresh request for each case, so that an index outside the tables shows the request's
        // starting values: radio 4 with combos 6 and 4 leaves mode 5, label rule 10 and value rule
        // 19.
        MergeRequest r;
        lomMenuActions::setMergeCodes(QLatin1Char(c.letter), c.radio, c.combo0, c.combo1, r);
        EXPECT_EQ(r.kind, c.kind) << c.letter << c.radio;
        EXPECT_EQ(r.mode, c.mode) << c.letter << c.radio;
        EXPECT_EQ(r.labelRule, c.rule) << c.letter << c.combo0;
        EXPECT_EQ(r.valueRule, c.rule2) << c.letter << c.combo1;
    }

    // Through the species-row dialog: nothing marked proposes the second choice.
    seam.answerDialog(answerChoice(-1, [](lomChoice &d) {
        EXPECT_TRUE(radioButton(d, 1)->isChecked());
        comboBox(d, 0)->setCurrentIndex(2);
        lineEdit(d, 0)->setText(QStringLiteral(" + "));
    }));
    MergeRequest r = actions.dlgZlMerge(4, false, &settings, nullptr);
    EXPECT_EQ(r.kind, MergeArtRows);
    EXPECT_EQ(r.mode, MergeEqualKeys);
    EXPECT_EQ(r.labelRule, RuleJoin);
    EXPECT_EQ(r.valueRule, RuleLargest);
    EXPECT_EQ(r.separator, QStringLiteral(" + "));
    // The column dialog proposes its first radio where the species-row dialog above, also with
    // nothing marked, proposes its second.
    seam.answerDialog(answerChoice(-1, [](lomChoice &d) { EXPECT_TRUE(radioButton(d, 0)->isChecked()); }));
    EXPECT_EQ(actions.dlgSpMerge(false, &settings, nullptr).kind, MergeColumns);
    seam.answerDialog(cancelChoice());
    // Kind 0 is how a cancelled merge is told from the three real kinds.
    EXPECT_EQ(actions.dlgZlMerge(1, true, &settings, nullptr).kind, 0);
}

TEST_F(RowsColsDialogs, SplitAndNavigationAnswers)
{
    // Two head rows are needed: the answers below select the second list entry, and the line
    // choice must come back as 01, one digit for each head row with 1 for the selected one.
    LomBufInterface layer(&settings, nullptr);
    fillTable(*layer.document(), {QStringLiteral("T|Ort||Bern"), QStringLiteral("D|Datum||1.1.2020")},
              {QStringLiteral("A|Poa||1")});
    const QList<int> modes = perRadio(
        10, [&] { return actions.dlgZlSplitKopf(&layer, &settings, nullptr); },
        [](const MergeRequest &r) {
            EXPECT_EQ(r.kind, MergeSplitKopf);
            EXPECT_EQ(r.lineChoice, QStringLiteral("01"));
            EXPECT_EQ(r.separator, QStringLiteral("-"));
            return r.mode;
        },
        [](lomChoice &d) {
            listWidget(d, 0)->item(1)->setSelected(true);
            lineEdit(d, 0)->setText(QStringLiteral("-"));
        });
    // The ten buttons cover the modes 26 to 35 once each, but not in ascending order.
    EXPECT_EQ(modes, QList<int>({33, 34, 35, 28, 26, 27, 29, 30, 31, 32}));
    seam.answerDialog(cancelChoice());
    EXPECT_EQ(actions.dlgZlSplitKopf(&layer, &settings, nullptr).kind, 0);

    // Directions 1 to 6; the stop rule from the combo box, none to choose with marks.
    const QList<int> directions =
        perRadio(
            6, [&] { return actions.dlgBearbNavigieren(true, &settings, nullptr); },
            [](const NavigateRequest &r) {
                EXPECT_EQ(r.stopRule, StopNotEmpty);
                return r.direction;
            });
    EXPECT_EQ(directions, QList<int>({1, 2, 3, 4, 5, 6}));
    QList<int> rules;
    // The combo index is offset by seven: index 0 gives stop rule 7 and index 4 gives 11. The
    // radio stays at 2 throughout, so only the combo box can change the result.
    for (int combo = 0; combo < 5; ++combo) {
        seam.answerDialog(answerChoice(2, [combo](lomChoice &d) { comboBox(d, 0)->setCurrentIndex(combo); }));
        rules << actions.dlgBearbNavigieren(false, &settings, nullptr).stopRule;
    }
    EXPECT_EQ(rules, QList<int>({7, 8, 9, 10, 11}));
    seam.answerDialog(cancelChoice());
    const NavigateRequest cancelled = actions.dlgBearbNavigieren(false, &settings, nullptr);
    EXPECT_EQ(cancelled.direction, NavigateNothing);
    EXPECT_EQ(cancelled.stopRule, StopNotEmpty);
}

TEST_F(RowsColsDialogs, SortDialogsGiveTheKeyAndTheOptions)
{
    auto key = [](const SortRequest &r) { return r.keyKind; };
    // The area of the cell decides which keys are offered: ten for area 3 and six for area 2. The
    // same button can mean different keys, as radio 1 gives 9 here and 5 there.
    EXPECT_EQ(perRadio(
                  10, [&] { return actions.dlgZlSort(RlomCell{3, 0, 0}, &settings, nullptr); }, key),
              QList<int>({4, 9, 17, 6, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(perRadio(
                  6, [&] { return actions.dlgZlSort(RlomCell{2, 0, 0}, &settings, nullptr); }, key),
              QList<int>({4, 5, 17, 6, 7, 8}));
    EXPECT_EQ(perRadio(
                  6, [&] { return actions.dlgSpSort(&settings, nullptr); }, key),
              QList<int>({16, 6, 10, 11, 12, 15}));
    seam.answerDialog(answerChoice(0));
    // The field tells what is sorted: 2 for columns, 1 for rows as checked below, and 0 after a
    // cancel.
    EXPECT_EQ(actions.dlgSpSort(&settings, nullptr).what, 2);

    const struct {
        // One character for each box, with 2 for checked and 0 for unchecked. The first box turns
        // descending on, the second turns case sensitivity off, and a missing character counts as
        // unchecked, so the empty string gives ascending and case-sensitive.
        const char *checks;
        bool descending, caseSensitive;
    } options[] = {{"20", true, true}, {"02", false, false}, {"", false, true}, {"22", true, false}};
    for (const auto &o : options) {
        SortRequest r;
        lomMenuActions::readSortOptions(QString::fromLatin1(o.checks), r);
        EXPECT_EQ(r.descending, o.descending) << o.checks;
        EXPECT_EQ(r.caseSensitive, o.caseSensitive) << o.checks;
    }
    seam.answerDialog(answerChoice(0, [](lomChoice &d) { checkBox(d, 0)->setChecked(true); }));
    const SortRequest rows = actions.dlgZlSort(RlomCell{4, 0, 0}, &settings, nullptr);
    EXPECT_EQ(rows.what, 1);
    EXPECT_TRUE(rows.descending);

    // A cancelled sort still carries usable defaults, so a caller has to look at what being 0 and
    // not at the key.
    seam.answerDialog(cancelChoice());
    const SortRequest cancelled = actions.dlgZlSort(RlomCell{4, 0, 0}, &settings, nullptr);
    EXPECT_EQ(cancelled.what, 0);
    EXPECT_EQ(cancelled.keyKind, SortByLabel);
    EXPECT_FALSE(cancelled.descending);
    EXPECT_TRUE(cancelled.caseSensitive);
}

TEST_F(RowsColsDialogs, RowTypeAndNumberingAnswers)
{
    // perRadio collects integers, so the row-type letters travel as their character codes and are
    // put back into strings below, one letter for each radio in button order.
    auto letter = [](QChar c) { return int(c.unicode()); };
    QString species, header;
    for (int c : perRadio(
             2, [&] { return actions.dlgZlTyp(4, QChar(), &settings, nullptr); }, letter))
        species += QChar(c);
    for (int c : perRadio(
             11, [&] { return actions.dlgZlTyp(1, QChar(), &settings, nullptr); }, letter))
        header += QChar(c);
    EXPECT_EQ(species, QStringLiteral("AK"));
    EXPECT_EQ(header, QStringLiteral("TCIFPDZBUSL"));
    seam.answerDialog(cancelChoice());
    // The digit 0 is none of the type letters checked above, so it can stand for a cancelled
    // dialog.
    EXPECT_EQ(actions.dlgZlTyp(2, QChar(), &settings, nullptr), QLatin1Char('0'));

    // These dialogs return the code itself, with no request around it to read from.
    auto same = [](int code) { return code; };
    EXPECT_EQ(perRadio(
                  4, [&] { return actions.dlgZlNr(&settings, nullptr); }, same),
              QList<int>({3, 5, 4, 6}));
    EXPECT_EQ(perRadio(
                  2, [&] { return actions.dlgSpNr(&settings, nullptr); }, same),
              QList<int>({7, 8}));
    // Two dialogs follow, and each uses up one answer.
    seam.answerDialog(cancelChoice());
    seam.answerDialog(cancelChoice());
    EXPECT_EQ(actions.dlgZlNr(&settings, nullptr), FillNothing);
    EXPECT_EQ(actions.dlgSpNr(&settings, nullptr), FillNothing);
}
