// The row and column commands of the main window end to end: sorting, row types, filling, numbering, merging and splitting.
#include "rowscolsfixture.h"

#include <functional>

#include <QPushButton>

#include "keyevents.h"

namespace {

const QStringList Aufnahmen{
    QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3\tR4"),
    QStringLiteral("F\tHöhe\t\t812.5\t790\t845\t790"),
    QStringLiteral("T\tOrt\t\tBerg\tTal\tBerg\tSee"),
    QStringLiteral("A\tPoa annua\t\t3\t\t1\t+"),
    QStringLiteral("A\tFagus sylvatica\t\t1\t2\t\t"),
    QStringLiteral("K\tKrautschicht\t\t\t\t\t"),
    QStringLiteral("A\tPoa annua\t\t\t2\t4\tr"),
    QStringLiteral("A\toxalis acetosella\t\t+\t+\t1\t"),
};

class RowsCols : public RowsColsWindow {
protected:
    void SetUp() override { openWindow(Aufnahmen); }
    // The texts of the messages shown since the test began.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &entry : seam.shown)
            if (entry.kind == QLatin1String("message"))
                texts << entry.text;
        return texts;
    }
};

}   // namespace

TEST_F(RowsCols, QuickSortOrdersTheRowsOfTheCursorsPartDescendingWithShiftOrAltAlone)
{
    const QStringList ascending{"Fagus sylvatica", "Krautschicht", "oxalis acetosella", "Poa annua", "Poa annua"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    const struct {
        Qt::KeyboardModifiers modifiers;
        QStringList expected;
    } cases[] = {
        {Qt::NoModifier, ascending},
        {Qt::ShiftModifier, descending},
        {Qt::AltModifier, descending},
        {Qt::ControlModifier, ascending},
        {Qt::ShiftModifier | Qt::ControlModifier, ascending},
    };
    for (const auto &c : cases) {
        placeCursor(4, 2, 1);
        trigger("actionZeilen_sortieren", c.modifiers);
        EXPECT_EQ(labels('a'), c.expected) << c.modifiers;
        // Each row keeps its values.
        EXPECT_EQ(rowTexts('a', labels('a').indexOf("Fagus sylvatica")), QStringList({"1", "2", "", ""}));
    }
    // From the header part the header rows are sorted.
    placeCursor(1, 0, 1);
    trigger("actionZeilen_sortieren");
    EXPECT_EQ(labels('k'), QStringList({"Aufnahme", "Höhe", "Ort"}));
    trigger("actionZeilen_sortieren", Qt::ShiftModifier);
    EXPECT_EQ(labels('k'), QStringList({"Ort", "Höhe", "Aufnahme"}));
}

TEST_F(RowsCols, QuickColumnSortUsesTheHeaderRowOfTheCursor)
{
    placeCursor(2, 2, 0);   // Ort
    trigger("actionSpalten_sortieren");
    EXPECT_EQ(rowTexts('k', 2), QStringList({"Berg", "Berg", "See", "Tal"}));
    EXPECT_EQ(rowTexts('k', 0), QStringList({"R1", "R3", "R4", "R2"}));
    layer().clearMarks();   // the key row stays marked
    placeCursor(2, 1, 0);   // Höhe, numbers
    trigger("actionSpalten_sortieren", Qt::ShiftModifier);
    EXPECT_EQ(rowTexts('k', 1), QStringList({"845", "812.5", "790", "790"}));
}

TEST_F(RowsCols, SortDialogsSortByTheChosenKeyAndCancelChangesNothing)
{
    // Species rows by the number of relevés they occur in, descending.
    seam.answerDialog(answerChoice(4, [](lomChoice &c) { checkBox(c, 0)->setChecked(true); }));
    placeCursor(3, 0, 1);
    trigger("actionZeilen_sortMenu");
    // Three rows occur three times: descending reverses their order too.
    EXPECT_EQ(labels('a'), QStringList({"oxalis acetosella", "Poa annua", "Poa annua", "Fagus sylvatica",
                                        "Krautschicht"}));

    // Header rows by their number of filled cells (radio 5 of the header dialog).
    QStringList titles;
    seam.answerDialog(answerChoice(5, [&titles](lomChoice &c) { titles << c.windowTitle(); }));
    placeCursor(2, 0, 0);
    table().setCellText(RlomCell{2, 2, 3}, QString());   // Ort: three filled cells
    trigger("actionZeilen_sortMenu");
    EXPECT_EQ(titles, QStringList({"Kopfzeilen sortieren"}));
    EXPECT_EQ(labels('k'), QStringList({"Ort", "Aufnahme", "Höhe"}));

    // Columns by the number of species, descending.
    seam.answerDialog(answerChoice(2, [](lomChoice &c) { checkBox(c, 0)->setChecked(true); }));
    trigger("actionSpalten_sortMenu");
    EXPECT_EQ(rowTexts('k', 1), QStringList({"R3", "R2", "R1", "R4"}));

    window->bufInterface->markSaved();
    const QStringList before = labels('a');
    seam.answerDialog(cancelChoice());
    placeCursor(4, 0, 0);
    trigger("actionZeilen_sortMenu");
    EXPECT_EQ(labels('a'), before);
    EXPECT_FALSE(changed());
}

TEST_F(RowsCols, RowTypeDialogChangesTheRowOrTheMarkedRowsOfItsPart)
{
    seam.answerDialog(answerChoice(1));   // species part: "K"
    placeCursor(4, 1, 0);
    trigger("actionZeilentyp_ndern");
    EXPECT_EQ(table().getRowType(3, 1), QLatin1Char('K'));

    seam.answerDialog(answerChoice(10));   // header part: "L", for the two marked rows
    markRows('k', QStringLiteral("011"));
    placeCursor(2, 0, 0);
    trigger("actionZeilentyp_ndern");
    EXPECT_EQ(table().getRowType(1, 0), QLatin1Char('T'));
    EXPECT_EQ(table().getRowType(1, 1), QLatin1Char('L'));
    EXPECT_EQ(table().getRowType(1, 2), QLatin1Char('L'));

    seam.answerDialog(cancelChoice());
    trigger("actionZeilentyp_ndern");
    EXPECT_EQ(table().getRowType(1, 0), QLatin1Char('T'));
    EXPECT_EQ(table().getRowType(1, 1), QLatin1Char('L'));
}

// The dialog offers the row's own type: OK on it keeps a number row a number row, and the
// table unchanged.
TEST_F(RowsCols, RowTypeDialogOffersTheRowsOwnType)
{
    const struct {
        int area;
        int row;
        QChar type;
    } rows[] = {{2, 1, QLatin1Char('F')}, {2, 2, QLatin1Char('T')}, {4, 0, QLatin1Char('A')}, {4, 2, QLatin1Char('K')}};
    for (const auto &r : rows) {
        SCOPED_TRACE(QString(r.type).toStdString());
        seam.answerDialog(answerChoice(-1));
        placeCursor(r.area, r.row, 0);
        trigger("actionZeilentyp_ndern");
        EXPECT_EQ(table().getRowType(r.area - 1, r.row), r.type);
        EXPECT_FALSE(changed());
    }
}

TEST_F(RowsCols, FillCopiesTheCurrentCellAlongItsRowOrDownItsColumn)
{
    placeCursor(4, 0, 0);
    trigger("actionZeilen_ausf_llen");
    EXPECT_EQ(rowTexts('a', 0), QStringList({"3", "3", "3", "3"}));
    placeCursor(2, 2, 1);
    trigger("actionSpalten_ausf_llen");
    EXPECT_EQ(cell(2, 0, 1), QStringLiteral("Tal"));
    EXPECT_EQ(cell(2, 1, 1), QStringLiteral("Tal"));
    EXPECT_EQ(cell(4, 1, 1), QStringLiteral("2"));   // the species part is another part
}

// Filling a whole pane shows its progress by the part's rows. Cancel, at once or part-way,
// takes back the rows filled until then: the table, its changed state and the undo list stay
// as they were, so Undo still cannot go back. Not cancelled, the fill is one undo step.
TEST_F(RowsCols, CancelledFillLeavesTheTableAsItWas)
{
    const struct {
        const char *action;
        const char *label;
        RlomCell pane;   // the pane whose cells are all marked, view coordinates
        int cancelAfter;
    } cases[] = {
        {"actionZeilen_ausf_llen", "Zeilen ausfüllen ...", {4, 0, 0}, 0},
        {"actionZeilen_ausf_llen", "Zeilen ausfüllen ...", {4, 0, 0}, 2},
        {"actionSpalten_ausf_llen", "Spalten ausfüllen ...", {4, 0, 0}, 3},
        {"actionSpalten_ausf_llen", "Spalten ausfüllen ...", {2, 0, 0}, 3},
        {"actionZeilen_ausf_llen", "Zeilen ausfüllen ...", {4, 0, 0}, -1},   // not cancelled
    };
    const QStringList before = kopfRows(table()) + artRows(table());
    for (const auto &c : cases) {
        const std::string where = std::string(c.action) + " cancelled after " + std::to_string(c.cancelAfter);
        window->bufInterface->markSaved();
        layer().markSaved();
        layer().markPane(c.pane, true);
        placeCursor(c.pane.area, 1, 1);
        seam.progress.clear();
        seam.shown.clear();
        seam.cancelProgressAfter = c.cancelAfter;
        trigger(c.action);
        seam.cancelProgressAfter = -1;
        ASSERT_EQ(seam.progress.size(), 1) << where;
        EXPECT_EQ(seam.progress.first().label, QString::fromUtf8(c.label)) << where;
        EXPECT_EQ(seam.progress.first().maximum, c.pane.area == 2 ? 3 : 5) << where;
        EXPECT_TRUE(seam.progress.first().closed) << where;
        if (c.cancelAfter >= 0) {
            EXPECT_EQ(kopfRows(table()) + artRows(table()), before) << where;
            EXPECT_FALSE(layer().isChanged()) << where;
            EXPECT_FALSE(window->bufInterface->isChanged()) << where << ": closing would ask to save";
            trigger("actionR_ckg_ngig");
            ASSERT_FALSE(seam.shown.isEmpty()) << where;
            EXPECT_TRUE(seam.shown.last().text.startsWith(QStringLiteral("Rückgängig nicht möglich"))) << where;
        } else {
            EXPECT_NE(kopfRows(table()) + artRows(table()), before) << where;
            trigger("actionR_ckg_ngig");
            EXPECT_EQ(kopfRows(table()) + artRows(table()), before) << where;
        }
    }
}

// Filling works along marked cells. With whole rows or columns marked, or the whole table
// from the corner button, it fills nothing and says so, and the table stays unchanged.
TEST_F(RowsCols, FillWithMarkedLinesSaysThatItFilledNothing)
{
    const QStringList before = kopfRows(table()) + artRows(table());
    const struct {
        const char *name;
        std::function<void()> mark;
    } markings[] = {
        {"a row marked", [this] { layer().markRow(RlomCell{3, 1, 0}, true, false); }},
        {"a column marked", [this] { layer().markColumn(RlomCell{4, 0, 1}, true, false); }},
        {"the whole table marked", [this] { window->butCornerArten->click(); }},
    };
    for (const char *action : {"actionZeilen_ausf_llen", "actionSpalten_ausf_llen"}) {
        for (const auto &marking : markings) {
            const std::string where = std::string(action) + " with " + marking.name;
            window->bufInterface->markSaved();
            layer().markSaved();
            layer().clearMarks();
            placeCursor(4, 1, 1);
            marking.mark();
            seam.shown.clear();
            trigger(action);
            EXPECT_EQ(kopfRows(table()) + artRows(table()), before) << where;
            ASSERT_EQ(seam.shownTexts().size(), 1) << where;
            EXPECT_TRUE(seam.shownTexts().first().startsWith(QStringLiteral("Nichts ausgefüllt"))) << where;
            EXPECT_FALSE(window->bufInterface->isChanged()) << where;
        }
    }
}

// A fill or numbering that writes no new text leaves the table unchanged: "Neu" asks no save
// question and Undo has nothing to take back. The one that changes a cell counts as a change.
TEST_F(RowsCols, FillOrNumberThatChangesNoCellLeavesTheTableUnchanged)
{
    const QStringList uniform{
        QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3"),
        QStringLiteral("I\tNr\t\t1\t2\t3"),
        QStringLiteral("A\tPoa annua\t\t3\t3\t3"),
        QStringLiteral("A\tFagus sylvatica\t\t3\t+\t2"),
    };
    const struct {
        const char *name;
        const char *action;
        RlomCell cursor;   // table coordinates
        int radio;         // the numbering dialog's answer, -1 without a dialog
        bool changes;
    } cases[] = {
        {"Ctrl+D down a column holding the value", "actionSpalten_ausf_llen", {4, 0, 0}, -1, false},
        {"Ctrl+R along a row holding the value", "actionZeilen_ausf_llen", {4, 0, 1}, -1, false},
        {"numbers over the same numbers", "actionNummern_in_Zeile_einsetzen", {2, 1, 1}, 0, false},
        {"numbers refused in the species part", "actionNummern_in_Zeile_einsetzen", {4, 0, 1}, 0, false},
        {"Ctrl+D down a column of other values", "actionSpalten_ausf_llen", {4, 1, 1}, -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        openWindow(uniform);
        const QStringList before = kopfRows(table()) + artRows(table());
        placeCursor(c.cursor.area, c.cursor.row, c.cursor.col);
        if (c.radio >= 0)
            seam.answerDialog(answerChoice(c.radio));
        trigger(c.action);
        EXPECT_EQ(changed(), c.changes);
        seam.shown.clear();
        trigger("actionR_ckg_ngig");
        if (c.changes) {
            EXPECT_EQ(kopfRows(table()) + artRows(table()), before);
            continue;
        }
        EXPECT_EQ(kopfRows(table()) + artRows(table()), before);
        ASSERT_EQ(seam.shownTexts().size(), 1);
        EXPECT_TRUE(seam.shownTexts().first().startsWith(QStringLiteral("Rückgängig nicht möglich")));
        // No answer is queued: a save question would fail the test.
        trigger("actionNeu");
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab")));
    }
}

// A command that changes no line or cell leaves the table as it was: "Neu" asks nothing and
// the steps Undo can take back stay. A sort that keeps every line in its place, a row type
// dialog cancelled or answered with the row's own type, the commands and options that only
// say they are not there yet, and the settings of the view. A sort that moves lines or a new row type changes
// the table.
TEST_F(RowsCols, CommandsThatChangeNoLineLeaveTheTableUnchanged)
{
    const QStringList ordered{
        QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3"),
        QStringLiteral("F\tHöhe\t\t1\t2\t3"),
        QStringLiteral("A\tCarex flava\t\t3\t\t1"),
        QStringLiteral("A\tPoa annua\t\t1\t2\t"),
    };
    const auto dialog = [](ScriptedInteraction::DialogHandler answer) {
        return [answer](ScriptedSeam &script) { script.answerDialog(answer); };
    };
    const auto nothing = [](ScriptedSeam &) {};
    const auto withoutTypes = answerChoice(-1, [](lomChoice &c) { checkBox(c, 1)->setChecked(false); });
    const struct {
        const char *name;
        const char *action;
        RlomCell cursor;   // table coordinates
        Qt::KeyboardModifiers modifiers;
        std::function<void(ScriptedSeam &)> answer;
        bool changes;
    } cases[] = {
        {"species rows already in order", "actionZeilen_sortieren", {4, 0, 0}, Qt::NoModifier, nothing, false},
        {"columns already in order", "actionSpalten_sortieren", {2, 1, 0}, Qt::NoModifier, nothing, false},
        {"species rows sorted descending", "actionZeilen_sortieren", {4, 0, 0}, Qt::ShiftModifier, nothing, true},
        {"row type cancelled", "actionZeilentyp_ndern", {4, 1, 0}, Qt::NoModifier, dialog(cancelChoice()), false},
        {"row type of its own", "actionZeilentyp_ndern", {4, 1, 0}, Qt::NoModifier, dialog(answerChoice(0)), false},
        {"row type K", "actionZeilentyp_ndern", {4, 1, 0}, Qt::NoModifier, dialog(answerChoice(1)), true},
        {"header data split by date", "actionKopfdaten_aufteilen", {4, 0, 0}, Qt::NoModifier, dialog(answerChoice(4, [](lomChoice &c) { listWidget(c, 0)->item(0)->setSelected(true); })), false},
        {"species in the order of a file", "actionArten_nach_Datei_ordnen", {4, 0, 0}, Qt::NoModifier, nothing, false},
        {"external results where there are none", "actionResultate_einsetzen", {4, 0, 0}, Qt::NoModifier, nothing, false},
        {"row results cleared where there are none", "actionResultatfensterMenu", {4, 0, 0}, Qt::NoModifier, dialog(answerChoice(1)), false},
        {"border fields", "actionInhalt_der_Randfelder", {4, 0, 0}, Qt::NoModifier, dialog(withoutTypes), false},
        {"editor", "actionEditor", {4, 0, 0}, Qt::NoModifier, dialog(answerChoice(-1)), false},
        {"environment", "actionUmgebung_einrichten", {4, 0, 0}, Qt::NoModifier, dialog(answerChoice(-1)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        openWindow(ordered);
        placeCursor(c.cursor.area, c.cursor.row, c.cursor.col);
        // An edit before the command: a step Undo can take back.
        table().setCellText(RlomCell{2, 1, 2}, QStringLiteral("4"));
        window->refreshPanes();
        layer().markSaved();
        window->bufInterface->markSaved();
        const QStringList before = kopfRows(table()) + artRows(table());
        c.answer(seam);
        trigger(c.action, c.modifiers);
        EXPECT_EQ(changed(), c.changes);
        if (c.changes) {
            EXPECT_NE(kopfRows(table()) + artRows(table()), before);
            continue;
        }
        EXPECT_EQ(kopfRows(table()) + artRows(table()), before);
        // No answer is queued: a save question would fail the test.
        trigger("actionNeu");
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab")));
    }
    // After a sort that moved nothing the edit before it can still be taken back.
    window.reset();
    openWindow(ordered);
    table().setCellText(RlomCell{2, 1, 2}, QStringLiteral("4"));
    window->refreshPanes();
    placeCursor(4, 0, 0);
    trigger("actionZeilen_sortieren");
    seam.shown.clear();
    trigger("actionR_ckg_ngig");
    EXPECT_TRUE(seam.shownTexts().isEmpty()) << seam.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(2, 1, 2), QStringLiteral("3"));
}

TEST_F(RowsCols, NumberingDialogsWriteNumbersOrCategoryRows)
{
    // Numbers into the current header row.
    seam.answerDialog(answerChoice(0));
    placeCursor(2, 1, 2);
    trigger("actionNummern_in_Zeile_einsetzen");
    EXPECT_EQ(rowTexts('k', 1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(table().getRowType(1, 1), QLatin1Char('I'));

    // On from the current cell's number.
    seam.answerDialog(answerChoice(1));
    table().setCellText(RlomCell{2, 1, 2}, QStringLiteral("10"));
    trigger("actionNummern_in_Zeile_einsetzen");
    EXPECT_EQ(rowTexts('k', 1), QStringList({"1", "2", "10", "11"}));

    // The category rows of the marked header row; the cursor goes to the last header row.
    seam.answerDialog(answerChoice(3));
    markRows('k', QStringLiteral("001"));
    trigger("actionNummern_in_Zeile_einsetzen");
    ASSERT_EQ(labels('k').size(), 5);
    EXPECT_EQ(labels('k').mid(3), QStringList({"Kategorie Nr.", "Nummer innerhalb Kategorie"}));
    EXPECT_EQ(rowTexts('k', 3), QStringList({"1", "2", "1", "3"}));
    EXPECT_EQ(rowTexts('k', 4), QStringList({"1", "1", "2", "1"}));
    EXPECT_EQ(cursorInTable().area, 2);
    EXPECT_EQ(cursorInTable().row, 4);

    // Numbers into the result fields of the species rows.
    seam.answerDialog(answerChoice(0));
    placeCursor(4, 0, 0);
    trigger("actionNummern_in_Spalte_einsetzen");
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(cell(3, row, 2).contains(QString::number(row + 1))) << cell(3, row, 2).toStdString();

    const QStringList before = rowTexts('k', 1);
    seam.answerDialog(cancelChoice());
    seam.answerDialog(cancelChoice());
    trigger("actionNummern_in_Zeile_einsetzen");
    trigger("actionNummern_in_Spalte_einsetzen");
    EXPECT_EQ(rowTexts('k', 1), before);
}

TEST_F(RowsCols, MergingRowsReportsTheLinesThatWentOrWhyNothingWasMerged)
{
    // Nothing marked: the equal-name merge is proposed.
    bool secondProposed = false;
    seam.answerDialog(answerChoice(-1, [&secondProposed](lomChoice &c) {
        secondProposed = radioButton(c, 1)->isChecked();
    }));
    placeCursor(4, 0, 0);
    trigger("actionZeilen_verschmelzen");
    EXPECT_TRUE(secondProposed);
    EXPECT_EQ(labels('a'), QStringList({"Poa annua", "Fagus sylvatica", "Krautschicht", "oxalis acetosella"}));
    // The largest value of each relevé.
    EXPECT_EQ(rowTexts('a', 0), QStringList({"3", "2", "4", "+"}));
    EXPECT_EQ(messages().last(), QStringLiteral("1 Artzeilen verschmolzen"));

    // Marked lines chosen with none marked.
    seam.answerDialog(answerChoice(0));
    trigger("actionZeilen_verschmelzen");
    EXPECT_EQ(messages().last(), QStringLiteral("Zum Verschmelzen müssen mindestens zwei Artzeilen markiert sein.\nIch verschmelze nichts."));
    // Equal names with none left.
    seam.answerDialog(answerChoice(1));
    trigger("actionZeilen_verschmelzen");
    EXPECT_EQ(messages().last(), QStringLiteral("Nichts Zutreffendes gefunden.\nIch verschmelze nichts."));

    // Two marked header rows, their values joined by the separator.
    bool firstProposed = false;
    seam.answerDialog(answerChoice(0, [&firstProposed](lomChoice &c) {
        firstProposed = radioButton(c, 0)->isChecked();
        comboBox(c, 0)->setCurrentIndex(2);   // labels: all, joined
        comboBox(c, 1)->setCurrentIndex(1);   // values: all, joined
        lineEdit(c, 0)->setText(QStringLiteral("-"));
    }));
    markRows('k', QStringLiteral("101"));
    placeCursor(2, 0, 0);
    trigger("actionZeilen_verschmelzen");
    EXPECT_TRUE(firstProposed);
    EXPECT_EQ(labels('k'), QStringList({"Aufnahme-Ort", "Höhe"}));
    EXPECT_EQ(rowTexts('k', 0), QStringList({"R1-Berg", "R2-Tal", "R3-Berg", "R4-See"}));
    EXPECT_EQ(messages().last(), QStringLiteral("1 Kopfzeilen verschmolzen"));
    EXPECT_FALSE(layer().hasMarks(MarkQueryAny));

    const int shown = int(messages().size());
    seam.answerDialog(cancelChoice());
    trigger("actionZeilen_verschmelzen");
    EXPECT_EQ(messages().size(), shown);
    EXPECT_EQ(labels('k').size(), 2);
}

TEST_F(RowsCols, MergingColumnsWithEqualValuesInTheMarkedHeaderRow)
{
    markRows('k', QStringLiteral("001"));   // Ort: Berg twice
    bool secondProposed = false;
    seam.answerDialog(answerChoice(-1, [&secondProposed](lomChoice &c) {
        secondProposed = radioButton(c, 1)->isChecked();
    }));
    placeCursor(4, 0, 0);
    trigger("actionSpalten_verschmelzen");
    EXPECT_TRUE(secondProposed);
    EXPECT_EQ(table().columnCount(), 3);
    EXPECT_EQ(rowTexts('k', 2), QStringList({"Berg", "Tal", "See"}));
    EXPECT_EQ(rowTexts('a', 0), QStringList({"3", "", "+"}));
    EXPECT_EQ(messages().last(), QStringLiteral("1 Spalten verschmolzen"));
}

TEST_F(RowsCols, MergingLeavesAnOpenEditInItsOwnCell)
{
    placeCursor(4, 4, 3);   // oxalis acetosella, R4
    QTableWidget *pane = window->pane(4);
    pane->editItem(pane->currentItem());
    QLineEdit *editor = window->openEditor(4);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("2"));
    editorTyped = true;
    seam.answerDialog(answerChoice(1));
    trigger("actionZeilen_verschmelzen");
    ASSERT_EQ(labels('a').size(), 4);
    EXPECT_EQ(rowTexts('a', 3), QStringList({"+", "+", "1", "2"}));
}

TEST_F(RowsCols, SplittingHeaderDataAddsRowsForTheChosenHeaderRows)
{
    table().setCellText(RlomCell{2, 0, 0}, QStringLiteral("A,1"));
    table().setCellText(RlomCell{2, 0, 2}, QStringLiteral("B,2,x"));
    QStringList offered;
    seam.answerDialog(answerChoice(3, [&offered](lomChoice &c) {
        QListWidget *rows = listWidget(c, 0);
        for (int i = 0; i < rows->count(); ++i)
            offered << rows->item(i)->text();
        rows->item(0)->setSelected(true);
        lineEdit(c, 0)->setText(QStringLiteral(","));
        // The parts of dates start with the first three chosen.
        QListWidget *parts = listWidget(c, 1);
        EXPECT_TRUE(parts->item(2)->isSelected());
        EXPECT_FALSE(parts->item(3)->isSelected());
    }));
    placeCursor(4, 0, 0);
    trigger("actionKopfdaten_aufteilen");
    EXPECT_EQ(offered, QStringList({"Aufnahme", "Höhe", "Ort"}));
    EXPECT_EQ(labels('k').mid(3), QStringList({"Aufnahme_1", "Aufnahme_2", "Aufnahme_3"}));
    EXPECT_EQ(rowTexts('k', 3), QStringList({"A", "R2", "B", "R4"}));
    EXPECT_EQ(rowTexts('k', 4), QStringList({"1", "", "2", ""}));
    EXPECT_EQ(rowTexts('k', 5), QStringList({"", "", "x", ""}));
    EXPECT_EQ(cursorInTable().area, 2);
    EXPECT_EQ(cursorInTable().row, 5);

    // Categories of the marked header row as 0/1 rows.
    markRows('k', QStringLiteral("001"));
    seam.answerDialog(answerChoice(0));
    trigger("actionKopfdaten_aufteilen");
    EXPECT_EQ(labels('k').mid(6), QStringList({"Berg", "Tal", "See"}));
    EXPECT_EQ(rowTexts('k', 6), QStringList({"1", "0", "1", "0"}));

    seam.answerDialog(cancelChoice());
    trigger("actionKopfdaten_aufteilen");
    EXPECT_EQ(labels('k').size(), 9);
}

// Species rows cut and pasted at the end, where Down past the last row gave an empty row to
// type into: the window counts the rows the table holds, not that empty row.
TEST_F(RowsCols, CutAndPastedRowsAreCountedWithoutTheEmptyRowAtTheEnd)
{
    markRows('a', QStringLiteral("11"));
    placeCursor(4, 0, 0);
    trigger("actionAusschneiden");
    ASSERT_EQ(table().artRowCount(), 3);
    for (int down = 0; down < 3; ++down)
        sendKey(window->pane(4), Qt::Key_Down);
    ASSERT_EQ(table().artRowCount(), 4);   // the row to type into
    trigger("actionEinf_gen");
    EXPECT_EQ(labels('a'), QStringList({"Krautschicht", "Poa annua", "oxalis acetosella", "Poa annua",
                                        "Fagus sylvatica", ""}));
    EXPECT_EQ(window->butFirstArten->text(), QStringLiteral("5 Art-Zeilen"));
    EXPECT_EQ(window->butFirstKopf->text(), QStringLiteral("3 Zeilen, 4 Spalten"));
}
