// The check of single cells, the check run over an area with its repairs and replacements, and its report.
#include "choiceanswer.h"
#include "speciesfixture.h"

namespace {

// One row of the table-driven test: what goes into a cell and what checkCell must leave behind.
// current and after are kept apart because a check can normalise its own text without touching the
// cell ("1.2.23" becomes "01.02.2023" in checkedText) or repair the cell while checkedText still
// holds the old text ("R" there, "r" in the cell).
struct CellCase {
    const char *name;
    int mode;
    int subMode;
    RlomCell cell;
    const char *text;   // written into the cell first
    int answer;
    int error;
    const char *current;   // currentText after the check
    const char *suggested;
    const char *after;   // the cell's text after the check
};

}   // namespace

TEST_F(SpeciesCommandTest, CheckOfOneCellByAreaAndRowType)
{
    // One header row per type, so the row index in a case picks the type: 0 is D, 1 is S, 2 is C,
    // 3 is I. In the species rows, 0 is an A row and 1 a K row, whose name is not looked up.
    table({"D|Datum||", "S|Code||", "C|Notiz||", "I|Zahl||"}, {"A|||", "K|||"});
    // Answer and error have to be read together. Answer 0 with an error code is a failure; answer
    // 0 with error 0 means the name is known but another one is suggested, as for "poa annua" with
    // "Poa annua". With mode 4 the subMode decides which name is suggested: 15 the accepted name,
    // 13 the species, 14 the aggregate.
    const CellCase cases[] = {
        {"invalid date", 2, 17, {2, 0, 0}, "31.2.2023", 0, 9, "31.2.2023", "", "31.2.2023"},
        {"date validated, not written", 2, 17, {2, 0, 0}, "1.2.23", 1, 0, "01.02.2023", "", "1.2.23"},
        {"code row takes any text", 2, 17, {2, 1, 0}, "x/7", 1, 0, "x/7", "", "x/7"},
        {"comment row is not read", 2, 17, {2, 2, 0}, "31.2.", 1, 0, "", "", "31.2."},
        {"integer", 4, 17, {2, 3, 0}, "1.5", 0, 6, "1.5", "", "1.5"},
        {"cover repaired", 2, 17, {4, 0, 0}, "R", 1, 0, "R", "", "r"},
        {"cover invalid", 2, 17, {4, 0, 0}, "7", 0, 4, "7", "", "7"},
        {"cover fine", 4, 17, {4, 0, 0}, "2", 1, 0, "2", "", "2"},
        {"not a check command", 3, 17, {4, 0, 0}, "7", 1, 0, "7", "", "7"},
        {"name found", 2, 17, {3, 0, 1}, "Poa annua", 1, 0, "Poa annua", "Poa annua", "Poa annua"},
        {"name in other case", 2, 17, {3, 0, 1}, "poa annua", 0, 0, "poa annua", "Poa annua", "poa annua"},
        {"unknown in a check", 2, 17, {3, 0, 1}, "Carex nirgendwo", 0, 2, "Carex nirgendwo", "", "Carex nirgendwo"},
        {"unknown in a clean-up", 4, 17, {3, 0, 1}, "Carex nirgendwo", 1, 0, "Carex nirgendwo", "", "Carex nirgendwo"},
        {"several names", 2, 17, {3, 0, 1}, "Poa a", 0, 3, "Poa a", "Poa a", "Poa a"},
        // clang-format off
        {"accepted name", 4, 15, {3, 0, 1}, "Carex lepidocarpa", 0, 0, "Carex lepidocarpa",
         "Carex flava subsp. lepidocarpa", "Carex lepidocarpa"},
        {"species of a subspecies", 4, 13, {3, 0, 1}, "Carex flava subsp. lepidocarpa", 0, 0,
         "Carex flava subsp. lepidocarpa", "Carex flava", "Carex flava subsp. lepidocarpa"},
        // clang-format on
        {"aggregate", 4, 14, {3, 0, 1}, "Carex flava", 0, 0, "Carex flava", "Carex flava aggr.", "Carex flava"},
        {"comment among species", 2, 17, {3, 1, 1}, "Carex nirgendwo", 1, 0, "", "", "Carex nirgendwo"},
        {"header-row heads", 2, 17, {1, 0, 1}, "Datum", 1, 0, "Datum", "", "Datum"},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.name);
        put(c.cell.area, c.cell.row, c.cell.col, QString::fromUtf8(c.text));
        layer->setCheckMode(c.mode, c.subMode);
        // The layer is shared by the cases. Without the reset, the 9 of the invalid date could be
        // taken for a result of the next case, which expects 0.
        layer->setCheckError(0);
        layer->setCheckPosition(c.cell);
        EXPECT_EQ(layer->checkCell(), c.answer);
        EXPECT_EQ(layer->lastCheckError(), c.error);
        EXPECT_EQ(layer->checkedText(), QString::fromUtf8(c.current));
        EXPECT_EQ(layer->checkSuggestion(), QString::fromUtf8(c.suggested));
        EXPECT_EQ(text(c.cell.area, c.cell.row, c.cell.col), QString::fromUtf8(c.after));
    }
    // checkCell puts up no dialog, not even for several names or a suggestion. Asking the user is
    // left to runCheck.
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST_F(SpeciesCommandTest, RunOverTheHeaderRowHeadsAcceptsEveryCell)
{
    // The start cell {1, 0, 1} is the label column of the header-row heads, so the run goes down
    // the three labels whatever the row types are.
    table({"T|a||", "D|b||", "T|c||"}, {"A|||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    layer->runCheck({1, 0, 1}, view);
    EXPECT_TRUE(layer->isCheckFinished());
    EXPECT_EQ(layer->checkPosition().row, 2);
    // Row numbers in the status are one-based, and the last row is reported twice.
    EXPECT_EQ(view.statusTexts, QStringList({"Bearbeitete Zeile: 1", "Bearbeitete Zeile: 2",
                                             "Bearbeitete Zeile: 3", "Bearbeitete Zeile: 3"}));
    // No refresh is expected, as the run wrote nothing. The status is taken down before the view
    // moves to the last cell.
    EXPECT_EQ(view.calls, QStringList({"status on", "status off", "goto 1:2:1", "paint"}));
    EXPECT_EQ(markedCells(1), QStringLiteral("2:1"));
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts(), QStringList{"Alle Daten OK"});
}

TEST_F(SpeciesCommandTest, RunOverCoverValuesRepairsSilentlyAndStopsAtAnInvalidCode)
{
    // The 0 of an absent species is passed over as valid; 9 is no Braun-Blanquet code.
    table({"T|Ort||a|b"}, {"A|s0||R|0", "K|k||x|", "A|s1||+|9", "A|s2||2|3"});
    put(4, 3, 0, QString());
    layer->setCheckMode(2);
    RecordingView view(*layer);
    // The run goes along the rows: R in 0:0 is rewritten as r, the 0 in 0:1 passes, the K row with
    // its x raises no error, + passes, and the 9 in 2:1 stops the run with error 4.
    layer->runCheck({4, 0, 0}, view);
    EXPECT_FALSE(layer->isCheckFinished());
    EXPECT_EQ(layer->lastCheckError(), 4);
    // A stopped run keeps its position on the offending cell, which is also the one cell left
    // marked, so that the user sees what the report is about.
    EXPECT_EQ(layer->checkPosition().row, 2);
    EXPECT_EQ(layer->checkPosition().col, 1);
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("r"));
    EXPECT_EQ(text(4, 0, 1), QStringLiteral("0"));
    EXPECT_EQ(text(4, 2, 1), QStringLiteral("9"));
    EXPECT_EQ(markedCells(4), QStringLiteral("2:1"));
    // The repair refreshed the panes once and put the cursor on the repaired cell.
    EXPECT_EQ(view.calls.mid(0, 3), QStringList({"status on", "refresh", "goto 4:0:0"}));
    EXPECT_EQ(view.calls.last(), QStringLiteral("paint"));
    // The report takes the error with it: once the message has been shown, lastCheckError is back
    // to 0.
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts(), QStringList{"Ungültige Deckung: 9"});
    EXPECT_EQ(layer->lastCheckError(), 0);
}

TEST_F(SpeciesCommandTest, RunStartedOnTheLastCellOrBeyondTheTable)
{
    table({"T|Ort||a|b"}, {"A|s0||1|2", "A|s1||3|4"});
    layer->setCheckMode(2);
    {
        RecordingView view(*layer);
        // The start cell is itself the last one, so the run has to finish there without stepping
        // past the table.
        layer->runCheck({4, 1, 1}, view);
        EXPECT_TRUE(layer->isCheckFinished());
        EXPECT_EQ(layer->checkPosition().row, 1);
        EXPECT_EQ(layer->checkPosition().col, 1);
    }
    // A cursor below the table has nothing after it: the run does not wrap to row 0.
    put(4, 0, 0, QStringLiteral("7"));
    RecordingView view(*layer);
    // -1 stands for a position outside the table. The 7 just put into 0:0 is no valid cover value,
    // so a run that wrapped to the top would end with error 4 instead of 0.
    layer->runCheck({4, -1, -1}, view);
    EXPECT_TRUE(layer->isCheckFinished());
    EXPECT_EQ(layer->lastCheckError(), 0);
    EXPECT_EQ(layer->checkPosition().row, 1);
    // Right of the last column the run goes on in the next row.
    layer->runCheck({4, 0, -1}, view);
    // From row 0, right of its last column, the next cell is 1:0. The 7 in 0:0 lies before the
    // start and is not met, hence the report without an error.
    EXPECT_TRUE(layer->isCheckFinished());
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts(), QStringList{"Alle Daten OK"});
}

TEST_F(SpeciesCommandTest, RunStopsAtAnInvalidDateAndLeavesItsText)
{
    table({"T|Ort||Bern|Thun", "D|Datum||1.2.23|31.2.2023"}, {"A|||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    // 1.2.23 in 1:0 is a valid short date and is passed, 31.2.2023 in 1:1 names a day that does
    // not exist and stops the run.
    layer->runCheck({2, 0, 0}, view);
    EXPECT_EQ(layer->lastCheckError(), 9);
    EXPECT_EQ(layer->checkPosition().row, 1);
    EXPECT_EQ(layer->checkPosition().col, 1);
    EXPECT_EQ(text(2, 1, 0), QStringLiteral("1.2.23"));
    EXPECT_EQ(text(2, 1, 1), QStringLiteral("31.2.2023"));
    // Neither the normalised form of the valid date nor anything for the invalid one is written,
    // so a check over dates alone leaves nothing to save.
    EXPECT_FALSE(layer->isChanged());
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts(), QStringList{"Ungültiges Datum: 31.2.2023"});
}

TEST_F(SpeciesCommandTest, SpeciesNamesAreOfferedForReplacement)
{
    table({"T|Ort||a"}, {"A|poa annua||1", "K|Notiz||", "A|Abies alba||", "A|Poa alpina||",
                         "A|Carex nirgendwo||", "A|poa alpina||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    // The answer has to be queued before the run, because the question opens inside runCheck.
    answerReplace(ReplaceYes);   // poa annua -> Poa annua
    layer->runCheck({3, 0, 1}, view);
    EXPECT_EQ(replaceLabels, QStringList{"poa annua\nersetzen mit\n\nPoa annua"});
    // The last row still reads "poa alpina": it lies behind the unknown name in row 4, where the
    // run stopped, so no question was asked for it.
    EXPECT_EQ(names(), QStringList({"Poa annua", "Notiz", "Abies alba", "Poa alpina",
                                    "Carex nirgendwo", "poa alpina"}));
    // The unknown name stops a check, current and marked alone.
    EXPECT_EQ(layer->lastCheckError(), 2);
    EXPECT_EQ(layer->checkPosition().row, 4);
    EXPECT_EQ(markedCells(3), QStringLiteral("4:1"));
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Unbekanntes Taxon: Carex nirgendwo"));

    // A clean-up passes over it; "Nein" keeps the last name.
    layer->setCheckMode(4, 17);
    answerReplace(ReplaceNo);
    // Starting at row 3, the run meets the correct "Poa alpina", passes the unknown name in row 4,
    // which is no error in mode 4, and asks for the name in row 5.
    layer->runCheck({3, 3, 1}, view);
    EXPECT_TRUE(layer->isCheckFinished());
    EXPECT_EQ(names().last(), QStringLiteral("poa alpina"));
    EXPECT_EQ(replaceLabels.last(), QStringLiteral("poa alpina\nersetzen mit\n\nPoa alpina"));
}

TEST_F(SpeciesCommandTest, ReplaceAllWritesWithoutAskingUnderTheWaitCursor)
{
    table({"T|Ort||a"}, {"A|poa annua||", "A|abies alba||", "A|poa alpina||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    // Starts at -1 so that a question that never opened cannot pass for one asked at depth 0.
    int depthWhileAsked = -1;
    // Ticks the box and then clicks the button, in this order, since the click ends the dialog and
    // the tick is what extends the answer to the names that follow. The cast relies on the
    // replacement question being the dialog that opens.
    seam.answerDialog([&](QDialog &d) {
        depthWhileAsked = seam.busyDepth;
        auto &choice = static_cast<lomChoice &>(d);
        entryWidget<QCheckBox>(choice, CheckKind)->setChecked(true);
        entryWidget<QPushButton>(choice, ButtonKind)->click();
        return choice.result();
    });
    layer->runCheck({3, 0, 1}, view);
    // One answer covers both wrong names. "Poa alpina" is already right and stays.
    EXPECT_EQ(names(), QStringList({"Poa annua", "Abies alba", "Poa alpina"}));
    EXPECT_TRUE(layer->isCheckFinished());
    // The wait cursor must be down while the user is asked, and depth 0 at the end shows that each
    // start was matched by an end.
    EXPECT_EQ(depthWhileAsked, 0);
    EXPECT_EQ(seam.busyCount, 2);   // the walk up to the question, and the replacements after it
    EXPECT_EQ(seam.busyDepth, 0);
    // The panes are refreshed once, at the end.
    EXPECT_EQ(view.calls.count(QStringLiteral("refresh")), 1);
    EXPECT_EQ(view.calls.mid(view.calls.size() - 4),
              QStringList({"status off", "refresh", "goto 3:2:1", "paint"}));
}

TEST_F(SpeciesCommandTest, CancelInTheReplacementEndsTheRunSilently)
{
    table({"T|Ort||a"}, {"A|poa annua||", "A|abies alba||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    answerReplace(ReplaceCancelled, true);
    layer->runCheck({3, 0, 1}, view);
    // Error 1 stands for a cancelled question. showCheckReport gives no message for it, so the
    // number of dialogs shown stays at 1.
    EXPECT_EQ(layer->lastCheckError(), 1);
    EXPECT_EQ(names(), QStringList({"poa annua", "abies alba"}));
    EXPECT_EQ(seam.busyDepth, 0);
    layer->showCheckReport();
    EXPECT_EQ(seam.shown.size(), 1);   // only the question
}

TEST_F(SpeciesCommandTest, ChoosingAmongSeveralNamesKeepsTheCfPosition)
{
    table({"T|Ort||a"}, {"A|Poa cf. a||", "A|Poa a||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    // The number is an index into the offered names: 0 is Poa alpina, 1 is Poa annua. The -1
    // queued next cancels the choice for the second row.
    answerFoundTaxa(1);   // Poa annua
    answerFoundTaxa(-1);
    layer->runCheck({3, 0, 1}, view);
    EXPECT_EQ(offered, QStringList({"Poa alpina", "Poa annua"}));
    // The chosen name goes around the qualifier: "Poa cf. a" becomes "Poa cf. annua", with cf.
    // still before the epithet. The cancelled row keeps its text, and the run ends there with
    // error 1.
    EXPECT_EQ(names(), QStringList({"Poa cf. annua", "Poa a"}));
    EXPECT_EQ(layer->lastCheckError(), 1);
    EXPECT_EQ(layer->checkPosition().row, 1);
    layer->showCheckReport();
    EXPECT_EQ(seam.shown.size(), 2);   // the two choices, no message
}

TEST_F(SpeciesCommandTest, ReportAfterAFinishedRunAndForTheNameServices)
{
    table({"T|Ort||a"}, {"A|Poa annua||"});
    layer->setCheckMode(2);
    RecordingView view(*layer);
    layer->runCheck({3, 0, 1}, view);
    ASSERT_TRUE(layer->isCheckFinished());

    // A later look-up ends with the report of the finished run as well.
    layer->setCheckMode(3);
    answerFoundTaxa(0);
    // Neither the change to mode 3 nor the look-up resets the finished state left by runCheck, so
    // the report that follows still has a finished run to tell of.
    EXPECT_TRUE(layer->lookUpName({3, 0, 0}));
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Alle Daten OK"));
    // The mode set at the time of the report picks the wording: "OK" for mode 3, "bearbeitet" for
    // mode 6.
    layer->setCheckMode(6);
    layer->showCheckReport();
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Alle Daten bearbeitet"));
    layer->setCheckError(1);
    // Counted before the report, to show that error 1 keeps it silent even after a finished run.
    // The error is cleared all the same.
    const int shown = int(seam.shown.size());
    layer->showCheckReport();
    EXPECT_EQ(seam.shown.size(), shown);
    EXPECT_EQ(layer->lastCheckError(), 0);
}
