// Cell edits and deletes of lines with their undo and redo, the saved point, reverting an open edit, and the content operations on marked cells.
#include "commandfixture.h"
#include "editrequests.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include "lombuf.h"
#include "choiceanswer.h"
#include "findreplacerequest.h"
#include "lomchoice.h"
#include "numbertext.h"

namespace {

// The whole table as text, for comparing before and after.
QStringList snapshot(const LomBuf &buf) { return kopfRows(buf) + QStringList{"--"} + artRows(buf); }

// A cell edit as the main window makes it: begin, then commit the new text.
void edit(LomBufInterface &layer, const RlomCell &viewCell, const QString &newText)
{
    layer.beginEdit(viewCell);
    QString t = newText;
    layer.writeTypedText(viewCell, t, 0);
}

// Answers the next two-line question dialog with the texts of its two lines.
void answerLines(ScriptedSeam &seam, const QString &first, const QString &second, bool accept = true)
{
    seam.answerDialog([=](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        entryWidget<QLineEdit>(choice, LineKind, 0)->setText(first);
        entryWidget<QLineEdit>(choice, LineKind, 1)->setText(second);
        (accept ? choice.okButton() : choice.cancelButton())->click();
        return choice.result();
    });
}

std::size_t entryBytes(const QList<UndoEntry> &list)
{
    std::size_t total = 0;
    for (const UndoEntry &entry : list)
        total += entry.bytes;
    return total;
}

}   // namespace

TEST_F(CommandTest, EditUndoRedoRestoreTheTable)
{
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
    layer->setFirstShown(QLatin1Char('a'), 1);
    const QStringList before = snapshot(buf());

    edit(*layer, {4, 0, 1}, QStringLiteral("3"));   // species row 1, column 1
    edit(*layer, {1, 0, 0}, QStringLiteral("Gemeinde"));
    const QStringList after = snapshot(buf());
    EXPECT_EQ(text(4, 1, 1), QStringLiteral("3"));

    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(cell, (RlomCell{1, 0, 1}));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(cell, (RlomCell{4, 1, 1}));
    EXPECT_EQ(snapshot(buf()), before);
    EXPECT_EQ(layer->redoEntries().size(), 2);
    EXPECT_EQ(layer->redoEntries().last().cell, (RlomCell{4, 1, 1}));

    ASSERT_TRUE(layer->redo(cell));
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_EQ(snapshot(buf()), after);
    EXPECT_EQ(layer->undoEntries().size(), 2);
    EXPECT_TRUE(layer->redoEntries().isEmpty());

    // Undo, then the cursor moves on: the redo list stays until a text changes.
    ASSERT_TRUE(layer->undo(cell));
    layer->beginEdit({2, 0, 0});
    EXPECT_EQ(layer->redoEntries().size(), 1);
    edit(*layer, {2, 0, 0}, QStringLiteral("Biel"));
    EXPECT_TRUE(layer->redoEntries().isEmpty());
}

TEST_F(CommandTest, EmptyListsSayWhyNothingHappens)
{
    emptyTable(1, 1, 1);
    ScriptedSeam seam;
    RlomCell cell{9, 9, 9};
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_FALSE(layer->redo(cell));
    EXPECT_EQ(cell, (RlomCell{9, 9, 9}));
    EXPECT_EQ(seam.shownTexts(), (QStringList{QStringLiteral("Rückgängig nicht möglich"),
                                              QStringLiteral("Wiederholen nicht möglich")}));
}

TEST_F(CommandTest, UndoListKeepsTheNewest128Edits)
{
    emptyTable(1, 1, 200);
    for (int c = 0; c < 130; ++c)
        edit(*layer, {4, 0, c}, QStringLiteral("1"));
    ASSERT_EQ(layer->undoEntries().size(), 128);
    EXPECT_EQ(layer->undoEntries().first().cell, (RlomCell{4, 0, 2}));
    EXPECT_EQ(layer->undoEntries().last().cell, (RlomCell{4, 0, 129}));

    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(layer->undoEntries().size(), 127);
    EXPECT_EQ(text(4, 0, 129), QString());
}

// Entering and leaving cells, and an edit that leaves the text as it was, take no entry:
// every Undo press takes back one visible change, and written keys of one open edit are
// one change.
TEST_F(CommandTest, EveryUndoPressTakesBackOneVisibleChange)
{
    table({"T|Ort||Bern|Thun"}, {"A|Poa||1|+"});
    ScriptedSeam seam;
    const QStringList before = snapshot(buf());
    layer->beginEdit({4, 0, 0});
    layer->beginEdit({4, 0, 1});
    edit(*layer, {4, 0, 0}, QStringLiteral("3"));
    layer->beginEdit({4, 0, 1});
    edit(*layer, {4, 0, 1}, QStringLiteral("+"));   // unchanged
    // Keys written while one editor stays open (Backspace, then a new digit).
    layer->beginEdit({2, 0, 0});
    QString t = QStringLiteral("Ber");
    layer->writeTypedText({2, 0, 0}, t, 0);
    t = QStringLiteral("Be");
    layer->writeTypedText({2, 0, 0}, t, 0);
    layer->beginEdit({2, 0, 1});
    ASSERT_EQ(layer->undoEntries().size(), 2);

    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(text(2, 0, 0), QStringLiteral("Bern"));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(snapshot(buf()), before);
    EXPECT_FALSE(layer->undo(cell));

    // Escape on a written edit takes its entry away with the text.
    ASSERT_TRUE(layer->redo(cell));
    layer->beginEdit({4, 0, 1});
    t = QStringLiteral("5");
    layer->writeTypedText({4, 0, 1}, t, 0);
    layer->revertEdit({4, 0, 1});
    EXPECT_EQ(text(4, 0, 1), QStringLiteral("+"));
    ASSERT_EQ(layer->undoEntries().size(), 1);
    EXPECT_EQ(layer->undoEntries().last().cell, (RlomCell{4, 0, 0}));
}

// With the window scrolled past the first species row and column, keys typed into a shown
// cell change the cell under it: each key writes it, typing its old text back leaves no
// entry, and Undo and Redo of a new text take back and give back that cell alone.
TEST_F(CommandTest, KeysTypedInAScrolledWindowChangeTheCellUnderTheCursor)
{
    const QStringList kopf{"T|Ort||Bern|Thun|Biel"};
    const QStringList art{"A|Poa annua||1|+|2", "A|Carex flava||3|r|4", "A|Poa alpina||5||1"};
    const struct {
        const char *name;
        RlomCell shown;
        RlomCell inTable;
        int field;   // of the row in `art`
    } cases[] = {
        {"a cover", {ArtDataArea, 0, 0}, {ArtDataArea, 1, 1}, 4},
        {"a species name", {ArtHeadArea, 1, 0}, {ArtHeadArea, 2, 1}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        table(kopf, art);
        layer->setFirstShown(QLatin1Char('a'), 1);
        layer->setFirstShown(QLatin1Char('c'), 1);
        const QStringList before = snapshot(buf());
        const QString old = art.at(c.inTable.row).split(QLatin1Char('|')).at(c.field);
        // The table with only the typed-over cell changed.
        const auto withTyped = [&](const QString &typed) {
            QStringList rows = art;
            QStringList fields = rows.at(c.inTable.row).split(QLatin1Char('|'));
            fields[c.field] = typed;
            rows[c.inTable.row] = fields.join(QLatin1Char('|'));
            return kopf + QStringList{"--"} + rows;
        };
        ASSERT_EQ(withTyped(old), before);

        layer->beginEdit(c.shown);
        const auto type = [&](const QString &keys) {
            QString t = keys;
            layer->writeTypedText(c.shown, t, 0);
        };
        type(QStringLiteral("X"));
        EXPECT_EQ(snapshot(buf()), withTyped(QStringLiteral("X")));
        ASSERT_EQ(layer->undoEntries().size(), 1);
        EXPECT_EQ(layer->undoEntries().last().cell, c.inTable);
        type(QStringLiteral("Xy"));
        EXPECT_EQ(snapshot(buf()), withTyped(QStringLiteral("Xy")));
        EXPECT_EQ(layer->undoEntries().size(), 1);
        type(old);
        EXPECT_EQ(snapshot(buf()), before);
        EXPECT_TRUE(layer->undoEntries().isEmpty());
        type(QStringLiteral("7"));
        EXPECT_EQ(snapshot(buf()), withTyped(QStringLiteral("7")));
        ASSERT_EQ(layer->undoEntries().size(), 1);

        RlomCell cell;
        ASSERT_TRUE(layer->undo(cell));
        EXPECT_EQ(snapshot(buf()), before);
        EXPECT_EQ(cell, c.inTable);
        EXPECT_TRUE(layer->undoEntries().isEmpty());
        ASSERT_TRUE(layer->redo(cell));
        EXPECT_EQ(snapshot(buf()), withTyped(QStringLiteral("7")));
        EXPECT_EQ(cell, c.inTable);
    }
}

TEST_F(CommandTest, RevertPutsBackOnlyTheOpenEditsCell)
{
    table({"T|Ort||Bern"}, {"A|Poa||1"});
    layer->beginEdit({4, 0, 0});
    put(4, 0, 0, QStringLiteral("5"));
    layer->revertEdit({2, 0, 0});   // another cell: nothing written, edit closed
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("5"));
    EXPECT_FALSE(layer->isEditStarted());
    layer->revertEdit({4, 0, 0});   // the right cell, but the edit is closed
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("5"));

    layer->beginEdit({4, 0, 0});
    put(4, 0, 0, QStringLiteral("4"));
    layer->revertEdit({4, 0, 0});
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("5"));
}

TEST_F(CommandTest, ContentOperationsOnMarkedCells)
{
    const QString date = dateToText(QDate::currentDate());
    struct Case {
        const char *name;
        int mode;
        QString first, second;   // dialog answers, empty: no dialog
        QString cell, expected;
    } cases[] = {
        {"insert at the end", '&', "x", "-1", "abcde", "abcdex"},
        {"insert after two", '&', "x", "2", "abcde", "abxcde"},
        {"insert beyond the end", '&', "x", "10", "abc", "abc       x"},
        {"insert, position no number", '&', "x", "vorne", "abc", "xabc"},
        {"delete the last two", '\'', "-1", "2", "abcde", "abc"},
        {"delete more than there is", '\'', "-1", "5", "abc", ""},
        {"delete nothing", '\'', "0", "0", "abc", "abc"},
        {"delete from an empty position", '\'', "", "1", "abc", "ac"},
        {"delete beyond the end", '\'', "7", "2", "abc", "abc"},
        {"delete a negative count", '\'', "1", "-2", "abcde", "abcde"},
        {"delete a huge count", '\'', "1", "2147483647", "abcde", "a"},
        {"trim blanks", '(', "", "", "  a b  ", "a b"},
        {"upper case", ')', "", "", "Poa annua", "POA ANNUA"},
        {"lower case", '*', "", "", "Poa Annua", "poa annua"},
        {"first letter upper", '+', "", "", "pOA aNNUA", "Poa annua"},
        {"first letter upper, empty", '+', "", "", "", ""},
        {"date", ',', "", "", "x", date},
        {"file name", '.', "", "", "x", "Wald.tab"},
        {"full path", '/', "", "", "x", "/daten/Wald.tab"},
        {"unknown operation", '0', "", "", "x", "x"},
    };
    for (const Case &c : cases) {
        ScriptedSeam seam;
        table({"T|Ort||Bern|Thun"}, {"A|Poa||x|y"});
        buf().setFileName(QStringLiteral("/daten/Wald.tab"));
        put(4, 0, 1, c.cell);
        layer->clearMarks();
        layer->markCell({4, 0, 1}, false, false);
        layer->markSaved();
        if (c.mode == '&')
            answerLines(seam, c.first, c.second);
        if (c.mode == '\'')
            answerLines(seam, c.first, c.second);
        EditRequest request;
        request.op = 5;
        request.what = 14;
        request.mode = c.mode;
        request.cell = {4, 0, 0};
        layer->editCellContents(&request);
        EXPECT_EQ(text(4, 0, 1), c.expected) << c.name;
        EXPECT_EQ(text(4, 0, 0), QStringLiteral("x")) << c.name;   // the cursor cell is not marked
        EXPECT_EQ(layer->isChanged(), c.expected != c.cell) << c.name;
    }
}

// A command that changes row heads only: Undo and Redo put the cursor on the label of the
// first row changed, header rows before species rows, whatever order the cells were
// written in.
TEST_F(CommandTest, UndoOfAChangeOfRowHeadsOnlyGoesToTheFirstRowChanged)
{
    const struct {
        const char *name;
        QList<RlomCell> marked;
        RlomCell cursor;
    } cases[] = {
        {"species rows, the lower first", {{ArtHeadArea, 2, 1}, {ArtHeadArea, 0, 1}}, {ArtHeadArea, 0, 1}},
        {"one species row's result", {{ArtHeadArea, 1, 2}}, {ArtHeadArea, 1, 1}},
        {"a species row and a header row", {{ArtHeadArea, 0, 1}, {KopfHeadArea, 1, 1}}, {KopfHeadArea, 1, 1}},
        {"header rows, the lower first", {{KopfHeadArea, 1, 1}, {KopfHeadArea, 0, 2}}, {KopfHeadArea, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        table({"T|Ort|r1|Bern|Thun", "T|Höhe|r2|812|790"}, {"A|Poa annua|a|1|+", "A|Carex flava|b|r|", "A|Poa alpina|c||2"});
        const QStringList before = snapshot(buf());
        layer->clearMarks();
        for (const RlomCell &cell : c.marked)
            layer->markCell(cell, false, false);
        EditRequest request;
        request.what = 14;
        request.mode = ')';   // upper case
        layer->editCellContents(&request);
        const QStringList after = snapshot(buf());
        ASSERT_NE(after, before);
        RlomCell cell;
        ASSERT_TRUE(layer->undo(cell));
        EXPECT_EQ(snapshot(buf()), before);
        EXPECT_EQ(cell, c.cursor);
        ASSERT_TRUE(layer->redo(cell));
        EXPECT_EQ(snapshot(buf()), after);
        EXPECT_EQ(cell, c.cursor);
    }
}

TEST_F(CommandTest, ContentOperationWithoutMarksWorksOnTheCursorCell)
{
    table({"T|Ort||bern|thun"}, {"A|poa||x|y"});
    EditRequest request;
    request.what = 14;
    request.mode = ')';
    request.cell = {3, 0, 0};
    layer->editCellContents(&request);
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("POA"));   // a species name, head cell
    EXPECT_EQ(markedCells(3), QStringLiteral("0:1"));
    EXPECT_EQ(kopfRows(buf()), QStringList{"T|Ort||bern|thun"});

    // Marked cells of several areas, head cells included, all change.
    layer->markCell({2, 0, 1}, false, false);
    request.mode = '+';
    layer->editCellContents(&request);
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Poa"));
    EXPECT_EQ(text(2, 0, 1), QStringLiteral("Thun"));
    EXPECT_EQ(text(2, 0, 0), QStringLiteral("bern"));

    // Another target changes and marks nothing.
    layer->clearMarks();
    request.what = 13;
    request.mode = ')';
    layer->editCellContents(&request);
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Poa"));
    EXPECT_FALSE(layer->hasMarks(17));
}

TEST_F(CommandTest, CancelledTextDialogChangesNothingButMarksTheCursorCell)
{
    table({"T|Ort||Bern|Thun"}, {"A|Poa||x|y"});
    ScriptedSeam seam;
    answerLines(seam, "z", "0", false);
    EditRequest request;
    request.what = 14;
    request.mode = '&';
    request.cell = {4, 0, 1};
    const QStringList before = snapshot(buf());
    layer->editCellContents(&request);
    EXPECT_EQ(snapshot(buf()), before);
    EXPECT_FALSE(layer->isChanged());
    EXPECT_EQ(markedCells(4), QStringLiteral("0:1"));
}

// A command is one entry whatever the number of cells it wrote. Beyond 128 entries the
// oldest go; beyond the byte bound too, but a newest entry bigger than the bound stays alone,
// and Undo then says why it cannot go further.
TEST_F(CommandTest, UndoListKeepsWholeCommandsWithinItsBounds)
{
    emptyTable(1, 1, 300);
    ScriptedSeam seam;
    edit(*layer, {4, 0, 0}, QStringLiteral("5"));
    layer->fillOrNumber(FillRows, {4, 0, 0}, nullptr);   // 299 cells
    ASSERT_EQ(layer->undoEntries().size(), 2);
    for (int c = 0; c < 127; ++c)
        edit(*layer, {2, 0, c}, QStringLiteral("x"));
    ASSERT_EQ(layer->undoEntries().size(), 128);   // the typed 5 went, the fill stays whole
    RlomCell cell;
    for (int i = 0; i < 128; ++i)
        ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(cell, (RlomCell{4, 0, 1}));
    EXPECT_EQ(text(4, 0, 299), QString());
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("5"));
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Rückgängig nicht möglich:\nÄltere Änderungen habe ich "
                                                            "verworfen, weil ich nur die letzten 128 Schritte "
                                                            "zurücknehmen kann.")});
    for (int i = 0; i < 128; ++i)
        ASSERT_TRUE(layer->redo(cell));

    // The byte bound drops the oldest entries first, each whole.
    layer->clearUndo();
    edit(*layer, {4, 0, 0}, QStringLiteral("7"));
    edit(*layer, {2, 0, 1}, QStringLiteral("b"));
    layer->fillOrNumber(FillRows, {4, 0, 0}, nullptr);
    ASSERT_EQ(layer->undoEntries().size(), 3);
    const std::size_t fill = layer->undoEntries().last().bytes;
    const std::size_t typed = layer->undoEntries().at(1).bytes;
    ASSERT_GT(fill, 10 * typed);
    layer->setUndoByteLimit(fill + typed);
    edit(*layer, {2, 0, 2}, QStringLiteral("c"));
    ASSERT_EQ(layer->undoEntries().size(), 2);
    EXPECT_EQ(layer->undoEntries().first().cell, (RlomCell{4, 0, 1}));

    // A newest entry bigger than the bound stays, alone.
    layer->setUndoByteLimit(fill / 2);
    put(2, 0, 3, QStringLiteral("5"));
    layer->fillOrNumber(FillRows, {2, 0, 3}, nullptr);
    ASSERT_EQ(layer->undoEntries().size(), 1);
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(text(2, 0, 2), QStringLiteral("c"));
    EXPECT_EQ(text(2, 0, 4), QStringLiteral("x"));
    EXPECT_EQ(text(2, 0, 200), QString());
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_TRUE(seam.shownTexts().last().startsWith(QStringLiteral("Rückgängig nicht möglich:\nÄltere Änderungen")));
}

// Entries count the texts they alone keep alive, and the texts of entries the bound dropped
// are given back: the header part's pool holds the texts of its cells and of the entries
// left, whatever number of passes wrote new ones. Undo and Redo stay exact.
TEST_F(CommandTest, TextsOfDroppedEntriesAreGivenBack)
{
    constexpr int Columns = 300;
    ScriptedSeam seam;
    emptyTable(1, 1, Columns);
    for (int c = 0; c < Columns; ++c)
        put(KopfDataArea, 0, c, QStringLiteral("a%1").arg(c));
    layer->clearUndo();
    // After pass k every cell reads "a", k times "_" and its column.
    const auto passText = [](int k, int c) {
        return QStringLiteral("a") + QString(k, QLatin1Char('_')) + QString::number(c);
    };
    replaceInKopfData(*layer, QStringLiteral("a"), QStringLiteral("a_"));
    ASSERT_EQ(layer->undoEntries().size(), 1);
    // The record's cells alone take a few kB; the texts it names count as well.
    EXPECT_GT(layer->undoEntries().first().bytes, std::size_t(Columns) * 40);
    const std::size_t limit = layer->undoEntries().first().bytes * 7 / 2;
    layer->setUndoByteLimit(limit);
    constexpr int Passes = 20;
    for (int k = 2; k <= Passes; ++k) {
        replaceInKopfData(*layer, QStringLiteral("a"), QStringLiteral("a_"));
        ASSERT_EQ(text(KopfDataArea, 0, 7), passText(k, 7));
        const auto entries = std::uint32_t(layer->undoEntries().size());
        ASSERT_LE(entryBytes(layer->undoEntries()), limit) << "pass " << k;
        // The cells' texts and those of the entries left, each pass's texts being new.
        ASSERT_EQ(buf().pooledTextCount(KopfDataArea), Columns * (entries + 1)) << "pass " << k;
    }
    const int kept = int(layer->undoEntries().size());
    ASSERT_GE(kept, 2);
    ASSERT_LT(kept, 5);
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(Columns * (kept + 1)));

    RlomCell cell;
    while (layer->undo(cell)) {
    }
    for (int c = 0; c < Columns; c += 37)
        EXPECT_EQ(text(KopfDataArea, 0, c), passText(Passes - kept, c));
    while (layer->redo(cell)) {
    }
    for (int c = 0; c < Columns; c += 37)
        EXPECT_EQ(text(KopfDataArea, 0, c), passText(Passes, c));
}

// Emptying the lists gives back the texts that only the changes thrown away held, whether
// they stood on the lists or were still being recorded.
TEST_F(CommandTest, EmptyingTheListsGivesBackTheTextsOnlyTheirChangesHeld)
{
    constexpr int Columns = 5000;   // more than a pool that small is left untidied for
    ScriptedSeam seam;
    emptyTable(1, 1, Columns);
    const auto fill = [&](const QString &prefix) {
        for (int c = 0; c < Columns; ++c)
            put(KopfDataArea, 0, c, prefix + QString::number(c));
    };
    fill(QStringLiteral("a"));
    layer->clearUndo();
    fill(QStringLiteral("b"));   // recorded, not yet an entry: it alone holds the a texts
    layer->clearUndo();
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(Columns));
    replaceInKopfData(*layer, QStringLiteral("b"), QStringLiteral("c"));
    ASSERT_EQ(layer->undoEntries().size(), 1);
    layer->clearUndo();
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(Columns));
    EXPECT_EQ(text(KopfDataArea, 0, 4321), QStringLiteral("c4321"));
}

// An entry on the redo list holds what Undo replaced, which may take more room than what it
// held before: the bound holds after Undo too. It drops the oldest entries of the undo list,
// and with none left the farthest of the redo list; the one just taken back stays.
TEST_F(CommandTest, TheByteBoundHoldsAfterUndoToo)
{
    constexpr int Columns = 200;
    const QString longer(300, QLatin1Char('l'));
    const QString longest(1200, QLatin1Char('L'));
    const auto start = [&] {
        emptyTable(1, 1, Columns);
        for (int c = 0; c < Columns; ++c)
            put(KopfDataArea, 0, c, QStringLiteral("c%1").arg(c));
        layer->clearUndo();
        layer->setUndoByteLimit(LomBufInterface::maxUndoBytes);
        replaceInKopfData(*layer, QStringLiteral("c"), QStringLiteral("c") + longer);
        replaceInKopfData(*layer, QStringLiteral("c"), QStringLiteral("c") + longest);
        ASSERT_EQ(layer->undoEntries().size(), 2);
    };
    ScriptedSeam seam;
    RlomCell cell;

    // Just within the bound; after Undo the entry holds the longer texts it replaced.
    start();
    layer->setUndoByteLimit(entryBytes(layer->undoEntries()));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_TRUE(layer->undoEntries().isEmpty());
    ASSERT_EQ(layer->redoEntries().size(), 1);
    EXPECT_EQ(text(KopfDataArea, 0, 5), QStringLiteral("c") + longer + QStringLiteral("5"));
    // The cells hold the first command's texts, the entry the second's: nothing else is kept.
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(2 * Columns));
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_TRUE(seam.shownTexts().last().startsWith(QStringLiteral("Rückgängig nicht möglich:\nÄltere Änderungen")));
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_EQ(text(KopfDataArea, 0, 5), QStringLiteral("c") + longest + longer + QStringLiteral("5"));

    // Both taken back: the farthest step to redo goes.
    start();
    ASSERT_TRUE(layer->undo(cell));
    const std::size_t limit = entryBytes(layer->undoEntries()) + entryBytes(layer->redoEntries());
    layer->setUndoByteLimit(limit);
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_LE(entryBytes(layer->redoEntries()), limit);
    ASSERT_EQ(layer->redoEntries().size(), 1);
    EXPECT_EQ(text(KopfDataArea, 0, 5), QStringLiteral("c5"));
    EXPECT_EQ(buf().pooledTextCount(KopfDataArea), std::uint32_t(2 * Columns));
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Rückgängig nicht möglich"));
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_EQ(text(KopfDataArea, 0, 5), QStringLiteral("c") + longer + QStringLiteral("5"));
    EXPECT_FALSE(layer->redo(cell));
    EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Wiederholen nicht möglich"));

    // Redone, the step stands alone on the undo list: the farthest one to redo goes, not it.
    start();
    ASSERT_TRUE(layer->undo(cell));
    ASSERT_TRUE(layer->undo(cell));
    layer->setUndoByteLimit(1);
    ASSERT_TRUE(layer->redo(cell));
    ASSERT_EQ(layer->undoEntries().size(), 1);
    EXPECT_TRUE(layer->redoEntries().isEmpty());
    EXPECT_EQ(text(KopfDataArea, 0, 5), QStringLiteral("c") + longer + QStringLiteral("5"));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(text(KopfDataArea, 0, 5), QStringLiteral("c5"));
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_FALSE(layer->redo(cell));
}

// A command after typing: Undo gives back the table as it was before the command (one step
// for a set of cell values) or, after a command that moves rows, changes nothing and says
// why; the typed value comes back only with the next press. Never a table mixed of both.
TEST_F(CommandTest, UndoAfterACommandGivesBackTheWholeTableOrNothing)
{
    enum Expect {
        Before,
        After
    };
    struct Case {
        const char *name;
        std::function<void(LomBufInterface &)> run;
        Expect firstUndo;
    };
    const std::vector<Case> cases = {
        // Ctrl+R on the species row of the cursor: the filled row once came back with one
        // cell of its old values.
        {"fill row", [](LomBufInterface &l) { l.fillOrNumber(FillRows, {4, 1, 1}, nullptr); }, Before},
        {"fill column", [](LomBufInterface &l) { l.fillOrNumber(FillColumns, {4, 0, 2}, nullptr); }, Before},
        {"number header row", [](LomBufInterface &l) { l.fillOrNumber(NumberKopfRow, {2, 1, 0}, nullptr); },
         Before},
        {"upper case",
         [](LomBufInterface &l) {
             l.markCell({2, 0, 0}, false, true);
             l.markCell({2, 0, 2}, false, true);
             EditRequest request;
             request.what = CellContents;
             request.mode = ContentUpper;
             l.editCellContents(&request);
         },
         Before},
        {"row type", [](LomBufInterface &l) { l.setRowType({2, 1, 0}, QLatin1Char('F')); }, Before},
        {"sort rows",
         [](LomBufInterface &l) {
             SortRequest request;
             request.what = SortRows;
             request.keyKind = SortByLabel;
             l.runSort(request, {4, 0, 0}, nullptr);
         },
         After},
        // Marking that labels the marked rows writes their result field.
        {"label marked rows",
         [](LomBufInterface &l) {
             l.markRow({4, 2, 0}, false, false);
             MarkRequest request;
             request.cell = {4, 2, 0};
             request.action = ActionByCriteria;
             request.target = TargetLabelRows;
             l.markByCriteria(&request, nullptr);
         },
         Before},
    };
    for (const Case &c : cases) {
        table({"T|Ort||Bern|Thun|Chur", "T|Nr||7|8|9"},
              {"A|Poa annua||1|+|r", "A|Carex flava||x|2|", "A|Abies alba||3||"});
        layer->clearUndo();
        const QStringList start = snapshot(buf());
        edit(*layer, {4, 1, 0}, QStringLiteral("5"));   // typed, then the cursor moves on
        layer->beginEdit({4, 1, 1});
        const QStringList before = snapshot(buf());
        c.run(*layer);
        const QStringList after = snapshot(buf());
        ASSERT_NE(after, before) << c.name << " changed nothing";

        ScriptedSeam seam;
        RlomCell cell;
        layer->undo(cell);
        EXPECT_EQ(snapshot(buf()), c.firstUndo == Before ? before : after) << c.name;
        if (c.firstUndo == After) {
            EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Rückgängig nicht möglich:\nSeither wurde die Tabelle "
                                                                    "sortiert; frühere Änderungen kann ich nicht zurücknehmen.")})
                << c.name;
            continue;
        }
        // The next press takes back the typed value, and redo makes both again.
        ASSERT_TRUE(layer->undo(cell)) << c.name;
        EXPECT_EQ(snapshot(buf()), start) << c.name;
        ASSERT_TRUE(layer->redo(cell));
        ASSERT_TRUE(layer->redo(cell));
        EXPECT_EQ(snapshot(buf()), after) << c.name;
    }
}

// A command that inserts rows empties both lists: Undo has nothing left that could land on
// a row that moved.
TEST_F(CommandTest, CommandsThatMoveRowsEmptyTheLists)
{
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||x|2"});
    edit(*layer, {4, 1, 0}, QStringLiteral("5"));
    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));   // one entry on the redo list
    edit(*layer, {4, 0, 1}, QStringLiteral("3"));
    ASSERT_TRUE(layer->undo(cell));
    ASSERT_EQ(layer->redoEntries().size(), 1);
    EditRequest request;
    request.what = InsertRows;
    request.mode = ModeInsertBefore;
    request.cell = {4, 0, 0};
    layer->paste(&request);
    ASSERT_EQ(buf().artRowCount(), 3);
    EXPECT_TRUE(layer->undoEntries().isEmpty());
    EXPECT_TRUE(layer->redoEntries().isEmpty());
}

// Deleting marked rows or columns is one step among the typed ones: Undo puts the lines back
// marked, with the cursor on the first of them in its own pane, Redo deletes them again; the
// typed value before it comes back with the next press.
TEST_F(CommandTest, DeletingLinesIsOneUndoStep)
{
    const struct {
        const char *what;
        int target;
        QList<int> artRows, columns;
        RlomCell cursor;     // view cell of the request
        RlomCell undoneAt;   // the cursor after Undo (table coordinates)
    } cases[] = {
        {"species rows", DeleteRows, {0, 2}, {}, {4, 1, 2}, {4, 0, 2}},
        {"the cursor's row", DeleteRows, {}, {}, {3, 1, 0}, {3, 1, 1}},
        {"columns", DeleteColumns, {}, {1, 2}, {4, 2, 0}, {4, 2, 1}},
        {"the labels from a head pane", DeleteColumns, {}, {}, {3, 0, 0}, {4, 0, 0}},
        {"rows and columns", DeleteRowsAndColumns, {1}, {0}, {2, 0, 1}, {2, 0, 0}},
    };
    for (const auto &c : cases) {
        table({"T|Ort||Bern|Thun|Chur"}, {"A|Poa annua||1|+|r", "A|Carex flava||x|2|", "A|Abies alba||3||+"});
        layer->clearUndo();
        layer->markSaved();
        const QStringList start = snapshot(buf());
        edit(*layer, {2, 0, 0}, QStringLiteral("Biel"));
        const QStringList typed = snapshot(buf());
        for (int r : c.artRows)
            buf().markLine(QLatin1Char('a'), r);
        for (int col : c.columns)
            buf().markLine(QLatin1Char('c'), col);
        EditRequest request = editRequest(EditDelete, c.target, ModeInPlace, c.cursor);
        layer->deleteMarked(&request);
        const QStringList deleted = snapshot(buf());
        ASSERT_NE(deleted, typed) << c.what;
        ASSERT_EQ(layer->undoEntries().size(), 2) << c.what;

        RlomCell cell = layer->toTableCell(c.cursor);
        ASSERT_TRUE(layer->undo(cell)) << c.what;
        EXPECT_TRUE(layer->lastUndoMovedLines()) << c.what;
        EXPECT_EQ(snapshot(buf()), typed) << c.what;
        EXPECT_EQ(cell, c.undoneAt) << c.what;
        EXPECT_TRUE(layer->hasMarks(MarkQueryLine) || buf().isTableMarked()) << c.what;
        for (int r : c.artRows)
            EXPECT_TRUE(buf().isLineMarked(QLatin1Char('a'), r)) << c.what;
        ASSERT_TRUE(layer->undo(cell)) << c.what;
        EXPECT_FALSE(layer->lastUndoMovedLines()) << c.what;
        EXPECT_EQ(snapshot(buf()), start) << c.what;
        EXPECT_FALSE(layer->isChanged()) << c.what;
        ASSERT_TRUE(layer->redo(cell)) << c.what;
        ASSERT_TRUE(layer->redo(cell)) << c.what;
        EXPECT_EQ(snapshot(buf()), deleted) << c.what;
        EXPECT_FALSE(layer->hasMarks(MarkQueryAny)) << c.what;
        EXPECT_TRUE(layer->isChanged()) << c.what;
    }
}

// Deleting the complement removes the lines that were not marked: Undo puts them back and
// gives back the marks as they were, the kept lines marked and the others not; Redo deletes
// them again.
TEST_F(CommandTest, UndoOfADeletedComplementGivesBackTheMarksAsTheyWere)
{
    table({"T|Ort||Bern|Thun|Chur"}, {"A|Poa annua||1|+|r", "A|Carex flava||x|2|", "A|Abies alba||3||+"});
    layer->clearUndo();
    const QStringList start = snapshot(buf());
    buf().markLine(QLatin1Char('a'), 1);
    EditRequest request = editRequest(EditDelete, DeleteComplement, ModeInPlace, {4, 1, 0});
    layer->deleteMarked(&request);
    const QStringList deleted = snapshot(buf());
    ASSERT_NE(deleted, start);
    ASSERT_EQ(buf().artRowCount(), 1);
    EXPECT_EQ(buf().getCellText({ArtHeadArea, 0, 1}), QStringLiteral("Carex flava"));

    RlomCell cell{4, 0, 0};
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(snapshot(buf()), start);
    EXPECT_EQ(buf().markedLineCount(QLatin1Char('a')), 1);
    EXPECT_TRUE(buf().isLineMarked(QLatin1Char('a'), 1));
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_EQ(snapshot(buf()), deleted);
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_TRUE(buf().isLineMarked(QLatin1Char('a'), 1));
    EXPECT_FALSE(buf().isLineMarked(QLatin1Char('a'), 0));
    EXPECT_FALSE(buf().isLineMarked(QLatin1Char('a'), 2));
}

// The saved point: Undo back to the table last saved leaves it unchanged, Redo away marks it
// changed again; a save in the middle of the history moves the point, a barrier or dropped
// steps put it out of reach.
TEST_F(CommandTest, UndoAndRedoKnowTheSavedPoint)
{
    ScriptedSeam seam;   // the lists' messages when they run empty
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||x|2"});
    layer->clearUndo();
    layer->markSaved();
    EXPECT_FALSE(layer->isChanged());
    RlomCell cell;
    // Presses of Undo ('u') and Redo ('r'), each followed by the table changed ('c') or not ('-').
    const auto press = [&](const char *steps) {
        for (const char *step = steps; step[0] && step[1]; step += 2) {
            ASSERT_TRUE(step[0] == 'u' ? layer->undo(cell) : layer->redo(cell)) << steps;
            EXPECT_EQ(layer->isChanged(), step[1] == 'c') << steps << " at " << step;
        }
    };
    edit(*layer, {4, 0, 0}, QStringLiteral("3"));
    edit(*layer, {4, 1, 1}, QStringLiteral("4"));
    EXPECT_TRUE(layer->isChanged());
    press("ucu-rc");

    // Saved after the first value: undo and redo lead back to that point from either side.
    layer->markSaved();
    EXPECT_FALSE(layer->isChanged());
    press("ucr-rcu-");

    // A value typed back to what it was is no change; written outside any step, the cell is
    // changed until the next step takes it.
    layer->beginEdit({4, 0, 1});
    QString text = QStringLiteral("r");
    layer->writeTypedText({4, 0, 1}, text, 0);
    EXPECT_TRUE(layer->isChanged());
    text = QStringLiteral("+");
    layer->writeTypedText({4, 0, 1}, text, 0);
    EXPECT_FALSE(layer->isChanged());
    buf().setCellText({ArtDataArea, 1, 0}, QStringLiteral("2"));
    EXPECT_TRUE(layer->isChanged());
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_FALSE(layer->isChanged());

    // Typed on after the save in the same open edit: a change of its own.
    layer->beginEdit({4, 1, 0});
    text = QStringLiteral("5");
    layer->writeTypedText({4, 1, 0}, text, 0);
    layer->markSaved();
    text = QStringLiteral("5a");
    layer->writeTypedText({4, 1, 0}, text, 0);
    EXPECT_TRUE(layer->isChanged());
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_FALSE(layer->isChanged());

    // Steps dropped for the bound: the saved point is out of reach, however far back.
    layer->markSaved();
    for (int i = 0; i < LomBufInterface::maxUndo + 2; ++i)
        edit(*layer, {4, 0, 0}, QString::number(i % 5));
    while (layer->undo(cell))
        EXPECT_TRUE(layer->isChanged());
}

// A change the lists cannot take back, and rows written beyond the table's end, which stay
// whatever is taken back: the saved point is out of reach. An empty row appended below the
// last changes nothing a save writes.
TEST_F(CommandTest, UndoAndRedoCannotReachTheSavedPointPastWhatTheyCannotTakeBack)
{
    ScriptedSeam seam;   // the lists' messages when they run empty
    RlomCell cell;
    const std::function<void(LomBufInterface &)> beyondReach[] = {
        [](LomBufInterface &l) {
            SortRequest request;
            request.what = SortRows;
            l.runSort(request, {4, 0, 0}, nullptr);
        },
        [](LomBufInterface &l) {
            QString far = QStringLiteral("Fagus");
            l.setCellText(false, {ArtHeadArea, 5, 1}, far, 0);
        },
    };
    for (const auto &change : beyondReach) {
        table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||x|2"});
        layer->clearUndo();
        layer->markSaved();
        edit(*layer, {4, 0, 0}, QStringLiteral("3"));
        ASSERT_TRUE(layer->undo(cell));
        ASSERT_FALSE(layer->isChanged());
        ASSERT_TRUE(layer->redo(cell));
        change(*layer);
        EXPECT_TRUE(layer->isChanged());
        while (layer->undo(cell))
            EXPECT_TRUE(layer->isChanged());
        EXPECT_TRUE(layer->isChanged());
    }

    // An empty row appended below the last changes nothing a save writes.
    layer->markSaved();
    layer->appendRow(ArtDataArea);
    EXPECT_FALSE(layer->isChanged());
}

// A command left by an exception ends its undo step without making the entry on the way out
// (that would allocate while the stack unwinds): its cells become one entry at the next look
// at the lists, just as had it ended, and rows it added empty the lists for its reason.
TEST_F(CommandTest, StepLeftByAnExceptionBecomesOneEntryLater)
{
    ScriptedSeam seam;   // the refusal of Undo once rows were added
    table({"T|Ort||Bern|Thun"}, {"A|Poa annua||1|+", "A|Carex flava||r|"});
    layer->clearUndo();
    const QStringList before = snapshot(buf());
    const auto failingCommand = [this](UndoBarrier reason, bool nested, bool addRow, const QString &first) {
        const UndoStep step(*layer, reason);
        buf().setCellText({ArtDataArea, 0, 0}, first);
        if (nested) {
            const UndoStep inner(*layer, reason);
            buf().setCellText({ArtDataArea, 1, 1}, QStringLiteral("3"));
            if (addRow)
                buf().insertRows(ArtDataArea, buf().artRowCount(), 1);
            throw std::runtime_error("command failed");
        }
        throw std::runtime_error("command failed");
    };

    EXPECT_THROW(failingCommand(UndoBarrier::Reshaped, true, false, QStringLiteral("5")), std::runtime_error);
    EXPECT_TRUE(layer->undoEntries().isEmpty());
    EXPECT_TRUE(layer->isChanged());
    // The steps are closed: the next edit is an entry of its own after the left one.
    edit(*layer, {4, 0, 1}, QStringLiteral("4"));
    ASSERT_EQ(layer->undoEntries().size(), 2);
    RlomCell cell;
    ASSERT_TRUE(layer->undo(cell));
    ASSERT_TRUE(layer->undo(cell));
    EXPECT_EQ(snapshot(buf()), before);
    EXPECT_EQ(cell, (RlomCell{ArtDataArea, 0, 0}));
    ASSERT_TRUE(layer->redo(cell));
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("5"));
    EXPECT_EQ(text(4, 1, 1), QStringLiteral("3"));
    EXPECT_EQ(text(4, 0, 1), QStringLiteral("+"));

    // Rows added by the left step empty the lists at the next look, for the step's reason.
    EXPECT_THROW(failingCommand(UndoBarrier::ResultRows, true, true, QStringLiteral("5")), std::runtime_error);
    EXPECT_FALSE(layer->undoEntries().isEmpty());
    EXPECT_FALSE(layer->undo(cell));
    EXPECT_EQ(buf().artRowCount(), 3);
    EXPECT_TRUE(seam.shownTexts().last().contains(QStringLiteral("Resultate als neue Zeilen")))
        << seam.shownTexts().last().toStdString();

    // A step left alone, without a nested one, is taken by the next step's beginning.
    EXPECT_THROW(failingCommand(UndoBarrier::Reshaped, false, false, QStringLiteral("2")), std::runtime_error);
    {
        const UndoStep step(*layer);
        buf().setCellText({ArtDataArea, 1, 0}, QStringLiteral("1"));
    }
    EXPECT_EQ(layer->undoEntries().size(), 2);
}
