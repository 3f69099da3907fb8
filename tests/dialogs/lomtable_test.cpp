// The result-table window: titles, row labels, sorting, sizes, editing, exports and closing.
#include <cstdlib>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "filefolder.h"
#include "lomtable.h"
#include "lomtablemodel.h"
#include "scriptedseam.h"
#include "textfiles.h"
#include "typedorder.h"

namespace {

// The request is taken by value, so setting lines here leaves the caller's copy alone and replaces
// any list it already named. The list itself comes in by reference because the window can write to
// it: an empty list comes back holding one empty line.
std::unique_ptr<lomTable> build(QStringList &lines, TableRequest request = TableRequest())
{
    request.lines = &lines;
    return std::make_unique<lomTable>(request, nullptr);
}

// What the view shows, read through its model as the view reads it.
QStringList titles(const lomTable &window)
{
    const QAbstractItemModel *shown = window.table()->model();
    QStringList out;
    for (int j = 0; j < shown->columnCount(); ++j)
        out << shown->headerData(j, Qt::Horizontal).toString();
    return out;
}

// Reads the vertical header through the model in the order the rows are shown, so after a sort the
// labels can be compared with the cells of the column they come from.
QStringList rowLabels(const lomTable &window)
{
    const QAbstractItemModel *shown = window.table()->model();
    QStringList out;
    for (int i = 0; i < shown->rowCount(); ++i)
        out << shown->headerData(i, Qt::Vertical).toString();
    return out;
}

// Returns one cell per shown row, the top line included, since that line stays a row of the table.
// A cell that its line lacks comes back as an empty string, which keeps the indexes in step with
// the rows.
QStringList column(const lomTable &window, int j)
{
    const QAbstractItemModel *shown = window.table()->model();
    QStringList out;
    for (int i = 0; i < shown->rowCount(); ++i)
        out << shown->index(i, j).data().toString();
    return out;
}

}   // namespace

TEST(ResultTable, EmptyListShowsOneEmptyRow)
{
    QStringList lines;
    const auto window = build(lines);
    EXPECT_EQ(window->model()->rowCount(), 1);
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("1 Zeilen  1 Spalten"));
    // The caller's own list has been given the one empty line, so code that passes an empty list
    // must expect it to be changed.
    EXPECT_EQ(lines, QStringList{QString()});
    // The result is 1 from the start and turns to 0 when the window ends through its OK button.
    EXPECT_EQ(window->tableResult(), 1);
    EXPECT_EQ(window->windowTitle(), QString());
    // With a single column the last section fills the width; a refill with three columns turns
    // this off again.
    EXPECT_TRUE(window->table()->horizontalHeader()->stretchLastSection());
}

TEST(ResultTable, TitlesAndRowLabels)
{
    struct Case {
        int headerLine;
        int rowLabelColumn;
        QStringList titles;
        QStringList labels;
    };
    const Case cases[] = {
        {0, 0, {"Name", "a", "b"}, {"Name", "x", "y"}},
        {-1, -1, {"1", "2", "3"}, {"1", "2", "3"}},
        {3, 2, {"1", "2", "3"}, {"b", "", ""}},
        {2, 1, {"y", "9", ""}, {"a", "1", "9"}},
    };
    for (const Case &c : cases) {
        QStringList lines{"Name\ta\tb", "x\t1", "y\t9\t"};
        TableRequest request;
        request.headerLine = c.headerLine;
        request.rowLabelColumn = c.rowLabelColumn;
        const auto window = build(lines, request);
        SCOPED_TRACE(c.headerLine);
        EXPECT_EQ(titles(*window), c.titles);
        EXPECT_EQ(rowLabels(*window), c.labels);
        // The header line stays a row; short lines get empty cells.
        EXPECT_EQ(column(*window, 2), (QStringList{"b", "", ""}));
    }
}

// Worked through by hand: the two "a" rows come first and tie on 9, so r2 stays before r4. Among
// the rest "B" goes before "b", which puts r5 ahead, and then r3 with 1 comes before r1 with 2.
TEST(ResultTable, SortingKeepsTheTopLineAndTiesInOrder)
{
    const QStringList unsorted{"Art\tK1\tK2", "r1\tb\t2", "r2\ta\t9", "r3\tb\t1", "r4\ta\t9",
                               "r5\tB\t1"};
    struct Case {
        bool descending;
        QStringList names;
    };
    // Column 1 first (typed text order: case-insensitive, then exact), column 2 next,
    // then the order the lines came in; descending is the exact reverse.
    const Case cases[] = {
        {false, {"Art", "r2", "r4", "r5", "r3", "r1"}},
        {true, {"Art", "r1", "r3", "r5", "r4", "r2"}},
    };
    for (const Case &c : cases) {
        QStringList lines = unsorted;
        TableRequest request;
        request.sortRows = true;
        request.sortDescending = c.descending;
        const auto window = build(lines, request);
        EXPECT_EQ(column(*window, 0), c.names) << c.descending;
        EXPECT_EQ(lines.first(), unsorted.first());
        // The row labels come from column 0 by default, so they must move together with the rows.
        EXPECT_EQ(rowLabels(*window), c.names);
    }
}

// The window sorts by the columns' ranks; the order must be the one of the rank keys built
// as text (makeTypedSortKeys, then sortByKeys), ties, numbers read alike and empty cells
// included.
TEST(ResultTable, SortingByRanksGivesTheOrderOfTheTextKeys)
{
    // The values are chosen to collide: "a" and "A" differ only in case, "1" and "1.0" are the
    // same number, and "2" and "10" change places between number order and text order.
    const QStringList pool{"", "a", "A", "b", "1", "1.0", "2", "10", "x y", "-3"};
    // A fixed seed repeats the same tables on each run with the same C library. The expected order
    // is worked out afresh from the data, so another random sequence would not break the test.
    std::srand(7);
    for (int round = 0; round < 20; ++round) {
        // Gives two to five columns in turn; round 3, for example, has five.
        const int columns = 2 + round % 4;
        // The top line gives the number of columns.
        QStringList lines{QStringLiteral("Kopf") + QString(columns - 1, QLatin1Char('\t'))};
        for (int i = 0; i < 40; ++i) {
            // The running number makes the first cell unique, so comparing column 0 alone is
            // enough to tell the order of whole rows.
            QStringList cells{QStringLiteral("r%1").arg(i)};
            // Some lines are shorter than the others.
            const int width = std::rand() % 7 == 0 ? columns - 1 : columns;
            for (int c = 1; c < width; ++c)
                cells << pool.at(std::rand() % pool.size());
            lines << cells.join(QLatin1Char('\t'));
        }
        for (const bool descending : {false, true}) {
            // The top line is left out of the sort here and put back in front afterwards, as the
            // window keeps it on top.
            QStringList expected = lines.mid(1);
            QStringList keys;
            // Each key starts as the line's position padded to ten digits, such as 0000000012.
            // Without the zeros, text comparison would put 10 before 2 and lines with equal cells
            // would lose their order.
            for (qsizetype i = 0; i < expected.size(); ++i)
                keys << QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
            // The loop runs from the last column down to column 1 because the column handed over
            // last weighs most. Running it upwards would make the last column decide first. Column
            // 0 is not a sort key.
            for (int c = columns - 1; c >= 1; --c) {
                QStringList values;
                // value(c) gives an empty string when the split line has no such cell, so a short
                // line sorts as if the cell were there and empty.
                for (const QString &line : std::as_const(expected))
                    values << line.split(QLatin1Char('\t')).value(c);
                makeTypedSortKeys(QLatin1Char('T'), values, keys);
            }
            sortByKeys(keys, descending, &expected);
            expected.prepend(lines.first());

            // The window gets its own copy, so the descending pass starts from the same unsorted
            // lines as the ascending one.
            QStringList shown = lines;
            TableRequest request;
            request.sortRows = true;
            request.sortDescending = descending;
            const auto window = build(shown, request);
            QStringList names;
            for (const QString &line : std::as_const(expected))
                names << line.section(QLatin1Char('\t'), 0, 0);
            EXPECT_EQ(column(*window, 0), names) << "round " << round << (descending ? ", descending" : "");
        }
    }
}

// With one column there are no further columns to sort by, and the request to sort descending has
// no effect. The comparison is by exact character, so "B" comes before "a"; the typed order used
// for several columns would give a, B, b, c.
TEST(ResultTable, OneColumnSortsAsTextAscendingAlways)
{
    QStringList lines{"Kopf", "b", "B", "a", "c"};
    TableRequest request;
    request.sortRows = true;
    request.sortDescending = true;
    const auto window = build(lines, request);
    EXPECT_EQ(column(*window, 0), (QStringList{"Kopf", "B", "a", "b", "c"}));
}

// The title is fixed when the window is built, so the one in the second request is ignored. Column
// titles, row count, status text and the stretching of the last column all follow the new lines.
TEST(ResultTable, RefillKeepsTheWindowButTakesTheNewLines)
{
    QStringList lines{"a\tb"};
    TableRequest request;
    request.title = QStringLiteral("Liste");
    const auto window = build(lines, request);
    QStringList more{"x\ty\tz", "1\t2\t3"};
    TableRequest again;
    again.title = QStringLiteral("anders");
    again.rowLabelColumn = -1;
    window->fillTable(more, again);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Liste"));
    EXPECT_EQ(window->model()->rowCount(), 2);
    EXPECT_EQ(titles(*window), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("2 Zeilen  3 Spalten"));
    EXPECT_FALSE(window->table()->horizontalHeader()->stretchLastSection());
}

TEST(ResultTable, RefillKeepsTheSizesOfTheColumnsThatStay)
{
    QStringList lines{"a\tb\tc", "d\te\tf"};
    const auto window = build(lines);
    QHeaderView *columns = window->table()->horizontalHeader();
    QHeaderView *rows = window->table()->verticalHeader();
    // Both sizes are set by hand on section 0, which exists in all the lists used below, so a
    // change in them can only come from the refill.
    columns->resizeSection(0, 151);
    rows->resizeSection(0, 33);
    struct Step {
        QStringList lines;
        int rows;
        QStringList titles;
    };
    // The steps run one after the other on the same window: columns go from 3 to 2 to 4 and rows
    // from 2 to 4 to 1, so both growing and shrinking are covered in each direction.
    const Step steps[] = {
        {{"x\ty", "1\t2", "3\t4", "5\t6"}, 4, {"x", "y"}},   // fewer columns, more rows
        {{"p\tq\tr\ts"}, 1, {"p", "q", "r", "s"}},           // more columns, fewer rows
    };
    for (const Step &step : steps) {
        QStringList more = step.lines;
        window->fillTable(more, TableRequest());
        EXPECT_EQ(window->table()->model()->rowCount(), step.rows);
        // The header keeps its own count of sections, which it updates from the model's signals.
        // The model's row count alone would not show that the view had been told of the change.
        EXPECT_EQ(rows->count(), step.rows);
        EXPECT_EQ(titles(*window), step.titles);
        EXPECT_EQ(window->listText(), step.lines.join(QLatin1Char('\n')));
        EXPECT_EQ(columns->sectionSize(0), 151);
        EXPECT_EQ(rows->sectionSize(0), 33);
    }
}

TEST(ResultTable, ShortAndLongLinesAgainstTheTitleLine)
{
    // Two columns from the title line: a longer line shows and exports its first two cells,
    // a shorter one empty cells; the row label may come from a cell that is not shown.
    QStringList lines{"Kopf\tA", "r\t1\tüber\tmehr", "s"};
    TableRequest request;
    request.rowLabelColumn = 2;
    const auto window = build(lines, request);
    // Label column 2 lies outside the two shown columns, yet the second line has "über" there. The
    // label is therefore read from the line itself and not from the shown cells.
    EXPECT_EQ(rowLabels(*window), (QStringList{"", "über", ""}));
    EXPECT_EQ(column(*window, 1), (QStringList{"A", "1", ""}));
    EXPECT_EQ(window->listText(), QStringLiteral("Kopf\tA\nr\t1\ns\t"));
    EXPECT_EQ(window->model()->rowCells(), (QList<QStringList>{{"Kopf", "A"}, {"r", "1"}, {"s", ""}}));
}

TEST(ResultTable, EditedCellsAreWhatIsCopiedAndSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.tab"));
    QStringList lines{"Liste: A\tx", "r\t1", "s"};
    const auto window = build(lines);
    // Switches editing on, as a user would have to before typing into a cell.
    window->on_actBearbEinAus();
    QAbstractItemModel *shown = window->table()->model();
    // As the cell editor writes them: a changed cell and a cell past the end of a short line.
    EXPECT_TRUE(shown->setData(shown->index(1, 1), QStringLiteral("7")));
    EXPECT_TRUE(shown->setData(shown->index(2, 1), QStringLiteral("8")));
    EXPECT_EQ(shown->index(1, 1).data(Qt::EditRole).toString(), QStringLiteral("7"));
    EXPECT_EQ(window->listText(), QStringLiteral("Liste: A\tx\nr\t7\ns\t8"));
    // Copying a cell takes the view's current index, so it has to be set first.
    window->table()->setCurrentIndex(shown->index(2, 1));
    window->on_actFeldKopieren();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("8"));
    ScriptedSeam seam;
    // The answer must be queued before the export, which asks for a file name while it runs.
    seam.answerFile(path);
    EXPECT_TRUE(window->exportList(2));
    // The edited values 7 and 8 reach the file, so the conversion works from the shown cells and
    // not from the caller's lines, which still hold 1 and no cell at all.
    EXPECT_EQ(readText(path), QStringLiteral("T\tListe\t\tA\nF\tr x\t\t7\nF\ts x\t\t8\nA\t\t\t"));
    // The caller's lines stay as they came; a refill shows new lines without the edits.
    EXPECT_EQ(lines.at(1), QStringLiteral("r\t1"));
    window->fillTable(lines, TableRequest());
    EXPECT_EQ(window->listText(), QStringLiteral("Liste: A\tx\nr\t1\ns\t"));
}

TEST(ResultTable, OnlyShiftAloneResizesEveryRowAndColumn)
{
    QStringList lines{"a\tb\tc", "d\te\tf", "g\th\ti"};
    const auto window = build(lines);
    QHeaderView *rows = window->table()->verticalHeader();
    QHeaderView *columns = window->table()->horizontalHeader();
    ScriptedSeam seam;
    // The seam's modifiers take the place of the keyboard state. With Ctrl held as well, only the
    // one row changes its size.
    seam.modifiers = Qt::ShiftModifier | Qt::ControlModifier;
    rows->resizeSection(0, 40);
    EXPECT_NE(rows->sectionSize(2), 40);
    seam.modifiers = Qt::ShiftModifier;
    // The size differs from the 40 set before because resizeSection does nothing when a section
    // already has the size asked for, and the other rows would then never follow.
    rows->resizeSection(0, 44);
    columns->resizeSection(1, 77);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows->sectionSize(i), 44);
        EXPECT_EQ(columns->sectionSize(i), 77);
    }
}

// The short line "s" is padded to the table's width, hence the tab at its end. Copying the whole
// list and copying one cell share the clipboard, so the later call replaces the earlier text.
TEST(ResultTable, ListTextAndClipboard)
{
    QStringList lines{"Kopf\tA", "r\t1", "s"};
    const auto window = build(lines);
    EXPECT_EQ(window->listText(), QStringLiteral("Kopf\tA\nr\t1\ns\t"));
    EXPECT_TRUE(window->exportList(0));
    EXPECT_EQ(QApplication::clipboard()->text(), window->listText());
    window->table()->setCurrentIndex(window->model()->index(1, 1));
    window->on_actFeldKopieren();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1"));
}

TEST(ResultTable, SavingAsTextFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    QStringList lines{"Kopf\tÄ", "r\t1"};
    const auto window = build(lines);
    ScriptedSeam seam;
    // An empty file name stands for a cancelled dialog: the export returns false and can be tried
    // again. The second try writes the file, and the umlaut must survive being written and read
    // back.
    seam.answerFile(QString());
    EXPECT_FALSE(window->exportList(1));
    seam.answerFile(path);
    EXPECT_TRUE(window->exportList(1));
    EXPECT_EQ(readTextLines(path), lines);
    EXPECT_EQ(seam.shown.first().text, QStringLiteral("Liste speichern"));
    EXPECT_EQ(seam.shown.first().detail, QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)"));
}

// The save dialogs start in the folder the request names (the table's); a window refilled for
// another table saves beside that one.
TEST(ResultTable, SavingStartsInTheFolderOfTheTable)
{
    QTemporaryDir dir;
    QStringList lines{"Kopf\tWert", "r\t1"};
    TableRequest request;
    request.folder = dir.path();
    const auto window = build(lines, request);
    ScriptedSeam seam;
    // Two answers are queued because each of the two exports below opens its own file dialog.
    seam.answerFile(QString());
    seam.answerFile(QString());
    EXPECT_FALSE(window->exportList(lomTable::ListToTextFile));
    EXPECT_FALSE(window->exportList(lomTable::ListToTableFile));
    EXPECT_EQ(seam.fileFolders, QStringList({dir.path(), dir.path()}));

    TableRequest refill;
    refill.folder = QStringLiteral("/elsewhere");
    window->fillTable(lines, refill);
    seam.answerFile(QString());
    window->exportList(lomTable::ListToTextFile);
    EXPECT_EQ(seam.fileFolders.last(), QStringLiteral("/elsewhere"));
}

// What the result window keeps as it is: a list not asked to sort stays in its order, also
// when a column title is clicked, and a cell's menu offers its three entries in their words.
TEST(ResultTable, SortsOnlyByRequestAndKeepsTheWordsOfItsCellMenu)
{
    QStringList lines{"Art\tK1", "r2\tb", "r1\ta", "r3\tc"};
    const auto window = build(lines);
    window->show();
    EXPECT_FALSE(window->table()->isSortingEnabled());
    emit window->table()->horizontalHeader()->sectionClicked(1);
    emit window->table()->horizontalHeader()->sectionPressed(1);
    // Lets pending events run first, so that a sort set off late by the clicks would show up in
    // the check.
    QApplication::processEvents();
    EXPECT_EQ(column(*window, 0), (QStringList{"Art", "r2", "r1", "r3"}));

    QMenu menu;
    window->fillCellMenu(menu);
    QStringList words;
    // Separators have no text of their own worth comparing, so a bar marks where they stand in the
    // order of the entries.
    for (const QAction *action : menu.actions())
        words << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(words, (QStringList{"Copy cell", "|", "Copy whole list", "Save list"}));
}

TEST(ResultTable, UnwritableFileIsReportedAndNotTakenAsSaved)
{
    QStringList lines{"a"};
    const auto window = build(lines);
    // Switching editing on is enough to mark the list as changed, and without that mark there
    // would be no question to answer.
    window->on_actBearbEinAus();
    ScriptedSeam seam;
    seam.answerButton(QMessageBox::Yes);
    seam.answerFile(QStringLiteral("/nonexistent-folder/liste.txt"));
    EXPECT_FALSE(window->askSaveList());
    // Three dialogs are expected in order: the question whether to save, the file dialog and the
    // message. The check is an ASSERT because reading entry 2 of a shorter list would go out of
    // range.
    ASSERT_EQ(seam.shown.size(), 3);
    EXPECT_EQ(seam.shown.at(2).kind, QStringLiteral("message"));   // told it was not written
}

TEST(ResultTable, EditingCountsAsChangeAndClosingAsksToSave)
{
    QStringList lines{"a\tb"};
    bool open = false;
    TableRequest request;
    request.openFlag = &open;
    const auto window = build(lines, request);
    EXPECT_TRUE(open);
    EXPECT_EQ(window->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    window->on_actBearbEinAus();
    EXPECT_EQ(window->table()->editTriggers(), QAbstractItemView::AllEditTriggers);
    window->on_actBearbEinAus();
    EXPECT_EQ(window->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // No cell was touched and editing is off again, yet the list still counts as changed: the mark
    // is not taken back by the second switch.
    EXPECT_TRUE(window->isListChanged());

    ScriptedSeam seam;
    window->show();
    // Yes, then the file dialog cancelled: the window stays.
    seam.answerButton(QMessageBox::Yes);
    seam.answerFile(QString());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(open);
    // Escape goes the same way; Cancel keeps the window.
    seam.answerButton(QMessageBox::Cancel);
    window->reject();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Liste geändert."));
    EXPECT_EQ(seam.shown.at(0).detail, QStringLiteral("Speichern?"));
    // No closes it and clears the owner's flag.
    seam.answerButton(QMessageBox::No);
    // The OK button also goes through the save question. Answering No discards the changes but
    // still counts as OK, so the result is 0.
    window->okButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(open);
    EXPECT_EQ(window->tableResult(), 0);
}

TEST(ResultTable, ModalWindowReportsOkAndCancelThroughTheRequest)
{
    QStringList lines{"a"};
    for (bool ok : {true, false}) {
        TableRequest request;
        request.lines = &lines;
        request.title = QStringLiteral("Resultate");
        ScriptedSeam seam;
        // The callback runs in place of the dialog's own event loop: it clicks a button and hands
        // back the dialog's result. The cast holds because the table window is the dialog opened
        // here, and its unchanged list raises no save question.
        seam.answerDialog([ok](QDialog &dialog) {
            auto &window = static_cast<lomTable &>(dialog);
            (ok ? window.okButton() : window.cancelButton())->click();
            return dialog.result();
        });
        // The caller owns the returned window, which still exists after it was closed. The result
        // is also written into the request, 0 for OK and 1 for Cancel.
        std::unique_ptr<lomTable> window(openTableWindow(request, nullptr, true));
        EXPECT_EQ(request.tableResult, ok ? 0 : 1);
        EXPECT_EQ(seam.shown.first().title, QStringLiteral("Resultate"));
    }
}

TEST(ResultTable, ModelessWindowStaysOpen)
{
    QStringList lines{"a"};
    bool open = false;
    TableRequest request;
    request.lines = &lines;
    request.openFlag = &open;
    std::unique_ptr<lomTable> window(openTableWindow(request, nullptr, false));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(open);
    EXPECT_EQ(window->size(), QSize(700, 500));
    // Nothing was changed, so the window closes without asking. The flag is cleared on closing,
    // while the window object itself lives on until the pointer goes out of scope.
    window->close();
    EXPECT_FALSE(open);
}

TEST(ResultTable, ProgramTableFromBlocks)
{
    struct Case {
        const char *name;
        QList<QStringList> rows;
        QString expected;
    };
    // A row with empty cells ends a block. The first cell of a block splits at the colon into the
    // name and a trimmed value, and each value gets its own column. Row and column labels join
    // into one line per cell: r1 under x gives "r1 x" with 1 from block A and 5 from block B. The
    // closing A line has two tabs plus one per titled block, so four for two blocks.
    const Case cases[] = {
        {"two blocks",
         // clang-format off
         {{"Liste: A", "x", "y"}, {"r1", "1", "2"}, {"r2", "3", "4"}, {"", ""},
          {"Liste:  B", "x", "y"}, {"r1", "5", "6"}, {"r2", "7", "8"}},
         // clang-format on
         "T\tListe\t\tA\tB\nF\tr1 x\t\t1\t5\nF\tr1 y\t\t2\t6\nF\tr2 x\t\t3\t7\nF\tr2 y\t\t4\t8\n"
         "A\t\t\t\t"},
        {"extra values are dropped",
         {{"L:v", "x"}, {"r", "1"}, {""}, {"L:w", "x"}, {"r", "2", "9", "9"}},
         "T\tL\t\tv\tw\nF\tr x\t\t1\t2\nA\t\t\t\t"},
        {"no title row", {{"", "a"}, {"r", "1"}}, "\nA\t\t"},
        {"title without value", {{"Nur Name"}}, "T\tNur Name\t\t\nA\t\t\t"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resultListToProgramTable(c.rows), c.expected) << c.name;
}

// The window splits its lines into cells and writes the same form that the conversion gives for
// rows: "Liste: A" becomes name and value, and the cell under x becomes the line "r x". No line
// break follows the last line.
TEST(ResultTable, SavingAsProgramTableWritesTheConvertedTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.tab"));
    QStringList lines{"Liste: A\tx", "r\t1"};
    const auto window = build(lines);
    ScriptedSeam seam;
    seam.answerFile(path);
    EXPECT_TRUE(window->exportList(2));
    EXPECT_EQ(readText(path), QStringLiteral("T\tListe\t\tA\nF\tr x\t\t1\nA\t\t\t"));
    EXPECT_EQ(seam.shown.first().detail, QStringLiteral("LOMARIX-Tabellen (*.tab);;alle Dateien (*.*)"));
}
