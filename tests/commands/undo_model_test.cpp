// Undo and redo against a model: random sequences of cell-changing commands and deletes of rows and columns on small tables, checked after every press against the states the user saw and the state last saved.
#include "speciesfixture.h"

#include <random>

#include "calcrequest.h"
#include "covercodes.h"
#include "editrequests.h"
#include "findreplacerequest.h"

namespace {

// The table as the user sees it: every row of each part, head cells first.
struct Shown {
    QStringList kopf;
    QStringList art;
    bool operator==(const Shown &other) const { return kopf == other.kopf && art == other.art; }
    bool operator!=(const Shown &other) const { return !(*this == other); }
    // The number of rows and the cells of each: what a change of shape changes.
    QList<int> shape() const
    {
        QList<int> cells;
        for (const QStringList *part : {&kopf, &art}) {
            cells << int(part->size());
            for (const QString &row : *part)
                cells << int(row.count(QLatin1Char('|')));
        }
        return cells;
    }
};

Shown shown(const LomBuf &buf) { return Shown{kopfRows(buf), artRows(buf)}; }

std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << (s.kopf + QStringList{"--"} + s.art).join(QLatin1Char('\n')).toStdString();
}

// What Undo and Redo must give: the states the table passed through, the current one at
// `at`; those after it wait for Redo.
struct History {
    QList<Shown> states;
    int at = 0;
    bool barrier = false;   // the list was emptied by a command, which Undo names
    int savedAt = 0;        // the state last saved; -1 once no step leads back to it

    void start(const Shown &s, bool afterCommand)
    {
        states = {s};
        at = 0;
        barrier = afterCommand;
        savedAt = afterCommand ? -1 : 0;
    }
    // The states after the current one are gone, the saved one with them.
    void dropRedo()
    {
        states.resize(at + 1);
        if (savedAt > at)
            savedAt = -1;
    }
    void push(const Shown &s)
    {
        dropRedo();
        states.append(s);
        ++at;
        if (states.size() > LomBufInterface::maxUndo + 1) {
            // Undo names the bound that dropped the oldest step.
            states.removeFirst();
            --at;
            barrier = true;
            if (savedAt >= 0)
                --savedAt;
        }
    }
};

// What a random command was, for the model.
enum class Ran {
    Cells,      // wrote cells, or changed the shape and emptied the lists
    Appended,   // a row below the last, which stays whatever is taken back
    Deleted     // rows or columns deleted: one step
};

const QStringList Covers{"r", "+", "1", "2", "3", "4", "5", "2a"};
const QStringList Words{"", "x", "Bern", "Poa annua", "Abies alba", "  Carex   flava ", "1", "r", "NA", "pOA"};

}   // namespace

class UndoModel : public SpeciesCommandTest {
protected:
    std::mt19937 random{20240611};

    int pick(int n) { return int(random() % unsigned(n)); }
    QString anyWord() { return Words.at(pick(int(Words.size()))); }

    // A view cell inside the table in one of the four areas (the head panes' column 1).
    RlomCell anyCell(int area)
    {
        const int rows = isKopfArea(area) ? buf().kopfRowCount() : buf().artRowCount();
        const int col = isHeadArea(area) ? 1 : pick(buf().columnCount());
        return RlomCell{area, pick(rows), col};
    }
    RlomCell anyCell() { return anyCell(KopfHeadArea + pick(4)); }
    RlomCell anyDataCell() { return anyCell(pick(2) ? KopfDataArea : ArtDataArea); }

    void markSome()
    {
        layer->clearMarks();
        for (int i = 1 + pick(3); i > 0; --i)
            layer->markCell(anyCell(), false, true);
    }

    // The table every sequence starts from: three header rows, four species rows.
    void startTable()
    {
        table({"T|Ort||Bern|Thun|Chur|Sion", "I|Nr||7|8||10", "T|Notiz||a b||c|"},
              {"A|Poa annua L.||1|+|r|", "A|Carex flava||x|2||3", "A|Abies alba||3||5|+", "K|Kommentar||||x|"});
    }

    // Marks one or two rows of a random part, or columns (none now and then, so that the
    // command takes the cursor's line).
    void markLines(bool rows, bool columns)
    {
        for (int i = pick(3); rows && i > 0; --i)
            layer->markRow(anyCell(pick(2) ? KopfHeadArea : ArtHeadArea), false, false);
        for (int i = pick(3); columns && i > 0; --i)
            layer->markColumn(anyDataCell(), false, false);
    }

    // Typing: one or two keys written in one edit, now and then Escape.
    void typeKeys()
    {
        const RlomCell cell = anyCell();
        const Shown before = shown(buf());
        bool changed = false;
        layer->beginEdit(cell);
        for (int keys = 1 + pick(3); keys > 0; --keys) {
            QString text = pick(3) ? anyWord() : layer->getCellText(false, layer->toTableCell(cell));
            layer->writeTypedText(cell, text, 0);
            changed |= shown(buf()) != before;
        }
        // A change, even one typed back again, leaves nothing to redo.
        if (changed)
            history.dropRedo();
        if (pick(5) == 0) {
            // Escape: the typed entry goes with the text it wrote.
            layer->revertEdit(cell);
            EXPECT_EQ(shown(buf()), before);
        }
    }

    // A block of cells pasted, mostly inside the table.
    void pasteBlock()
    {
        const RlomCell at = anyDataCell();
        const int rowsLeft = (isKopfArea(at.area) ? buf().kopfRowCount() : buf().artRowCount()) - at.row;
        const int colsLeft = buf().columnCount() - at.col;
        const bool beyond = pick(10) == 0;
        const int rows = beyond ? rowsLeft + 1 : 1 + pick(rowsLeft);
        const int cols = beyond ? colsLeft : 1 + pick(colsLeft);
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            for (int c = 0; c < cols; ++c)
                cells << Covers.at(pick(int(Covers.size())));
            lines << cells.join(QLatin1Char('\t'));
        }
        EditRequest request = editRequest(EditPaste, PasteCells, ModeEmpty, at);
        layer->pasteText(&request, lines.join(QLatin1Char('\n')));
    }

    // The Delete key, the menu or cut on marked rows, columns or both.
    void deleteMarkedLines()
    {
        layer->clearMarks();
        const int what = QList<int>{DeleteRows, DeleteColumns, DeleteRowsAndColumns, DeleteComplement}.at(pick(4));
        const bool both = what == DeleteRowsAndColumns || what == DeleteComplement;
        markLines(what != DeleteColumns, what != DeleteRows);
        if (both && !layer->hasMarks(MarkQueryLine))
            layer->markRow(anyCell(ArtHeadArea), false, false);
        // A head pane's cursor with no column marked takes the label column.
        EditRequest request = editRequest(EditDelete, what, ModeInPlace, anyCell());
        layer->deleteMarked(&request);
    }

    // Find and replace: one cell and on, or to the end of the area.
    void findAndReplace()
    {
        FindReplaceRequest request;
        request.startCell = anyCell();
        request.searchText = QStringList{"a", "1", "r", "Poa", "x", "+"}.at(pick(6));
        request.replaceText = QStringList{"", "z", "2", "Festuca"}.at(pick(4));
        request.replaceAll = pick(2) == 0;
        request.code = request.replaceAll ? FindReplaceAll : FindReplaceForward;
        request.testStartCell = true;
        layer->findReplace(&request);
    }

    // A cover transformation: recode, percentage or code.
    void recodeCovers()
    {
        CalcRequest request;
        request.category = CategoryRowValues;
        request.operation = OperationRecodeCover + pick(3);
        request.coverTransform.inputKind = CoverCodeKind::BrBl;
        request.coverTransform.outputKind = pick(2) ? CoverCodeKind::Percent : CoverCodeKind::BrBl;
        layer->transformCovers(request);
    }

    // One random command.
    Ran runCommand()
    {
        switch (pick(14)) {
        case 0: {   // typing, one or two keys written in one edit, now and then Escape
            typeKeys();
            break;
        }
        case 1: {   // paste a block of cells, mostly inside the table
            pasteBlock();
            break;
        }
        case 2: {   // delete the marked cells: empty them, or move the rest up or left
            markSome();
            const int modes[] = {ModeEmpty, ModeEmpty, ModeRemoveCellsUp, ModeRemoveCellsLeft, ModeWholeRows};
            const int mode = modes[pick(pick(8) == 0 ? 5 : 4)];
            EditRequest request = editRequest(EditDelete, DeleteCells, mode, anyDataCell());
            layer->deleteMarked(&request);
            // The rows that hold marked cells are deleted as a delete of rows is.
            return mode == ModeWholeRows ? Ran::Deleted : Ran::Cells;
        }
        case 12:
        case 13: {   // the Delete key, the menu or cut on marked rows, columns or both
            deleteMarkedLines();
            return Ran::Deleted;
        }
        case 3:   // fill along the row or down the column
            layer->fillOrNumber(pick(2) ? FillRows : FillColumns, anyDataCell(), nullptr);
            break;
        case 4: {   // numbering a header row or the result fields
            const int kinds[] = {NumberKopfRow, NumberKopfRowShuffled, NumberKopfRowFromCell, NumberResultFields,
                                 NumberResultFieldsShuffled, NumberCategories};
            layer->fillOrNumber(kinds[pick(pick(10) == 0 ? 6 : 5)], anyCell(KopfDataArea), nullptr);
            break;
        }
        case 5: {   // find and replace: one cell and on, or to the end of the area
            findAndReplace();
            break;
        }
        case 6: {   // cover transformation: recode, percentage or code
            recodeCovers();
            break;
        }
        case 7:   // name services: authors removed or added
            layer->editSpeciesNames(pick(2) ? CheckModeRemoveAuthors : CheckModeAddAuthors);
            break;
        case 8: {   // the content operations on marked cells
            markSome();
            EditRequest request;
            request.what = CellContents;
            request.mode = QList<int>{ContentUpper, ContentLower, ContentCapitalised, ContentTrim}.at(pick(4));
            request.cell = anyCell();
            layer->editCellContents(&request);
            break;
        }
        case 9:
            layer->setRowType(anyCell(), QStringLiteral("TFIAK").at(pick(5)));
            break;
        case 10:
            if (pick(3) == 0) {
                layer->appendRow(pick(2) ? KopfHeadArea : ArtHeadArea);
                return Ran::Appended;
            }
            [[fallthrough]];
        default:   // typing into a species cell, the most common change
        {
            const RlomCell cell = anyCell(ArtDataArea);
            layer->beginEdit(cell);
            QString text = Covers.at(pick(int(Covers.size())));
            layer->writeTypedText(cell, text, 0);
            break;
        }
        }
        return Ran::Cells;
    }

    // A press of Undo or Redo, checked against the history.
    void press(bool undoing)
    {
        RlomCell cell;
        const qsizetype messages = seam.shown.size();
        if (undoing) {
            const bool done = layer->undo(cell);
            ASSERT_EQ(done, history.at > 0);
            if (done) {
                --history.at;
            } else {
                ASSERT_GT(seam.shown.size(), messages);
                const QString said = seam.shownTexts().last();
                if (history.barrier)
                    EXPECT_TRUE(said.startsWith(QStringLiteral("Rückgängig nicht möglich:\n"))) << said.toStdString();
                else
                    EXPECT_EQ(said, QStringLiteral("Rückgängig nicht möglich"));
            }
        } else {
            const bool done = layer->redo(cell);
            ASSERT_EQ(done, history.at + 1 < history.states.size());
            if (done)
                ++history.at;
            else
                EXPECT_EQ(seam.shownTexts().last(), QStringLiteral("Wiederholen nicht möglich"));
        }
        ASSERT_EQ(shown(buf()), history.states.at(history.at));
    }

    // The save question asks exactly when the table is not the state last saved.
    void checkSavedPoint()
    {
        ASSERT_EQ(layer->isChanged(), history.at != history.savedAt)
            << "at " << history.at << ", saved at " << history.savedAt;
    }

    // Forgets the texts that no cell and no entry holds, as the layer does between commands
    // when entries went: the table stays as it was shown.
    void dropUnheldTexts()
    {
        std::vector<CellWrites *> records;
        for (const auto *list : {&layer->undoEntries(), &layer->redoEntries()})
            for (const UndoEntry &entry : *list)
                records.push_back(entry.writes.get());
        const Shown before = shown(buf());
        buf().dropUnheldTexts(records);
        ASSERT_EQ(shown(buf()), before);
        ++compactions;
    }

    // Random sequences of commands, saves and presses of Undo and Redo, each press checked
    // against the history; with `compacting`, the texts nothing holds are forgotten now and
    // then between the steps.
    void runSequences(int sequences, bool compacting);

    History history;
    int deletes = 0;
    int pressed = 0;
    int commands = 0;
    int compactions = 0;
};

void UndoModel::runSequences(int sequences, bool compacting)
{
    for (int sequence = 0; sequence < sequences; ++sequence) {
        startTable();
        layer->markSaved();
        history.start(shown(buf()), false);
        for (int step = 0; step < 30; ++step) {
            const int choice = pick(20);
            if (choice < 8) {
                press(choice % 3 != 0);
                ++pressed;
            } else if (choice == 8) {
                // Saved: this state is the one a later Undo or Redo may lead back to.
                layer->markSaved();
                history.savedAt = history.at;
            } else {
                const Shown before = shown(buf());
                const UndoEntry *newest = layer->undoEntries().isEmpty() ? nullptr : &layer->undoEntries().last();
                const CellWrites *newestWrites = newest ? newest->writes.get() : nullptr;
                const Ran ran = runCommand();
                ++commands;
                const Shown after = shown(buf());
                if (ran == Ran::Deleted) {
                    ++deletes;
                    // Deleting the one empty row of a part leaves an empty row: a step all the same.
                    const bool stepped = !layer->undoEntries().isEmpty()
                                         && layer->undoEntries().last().writes.get() != newestWrites;
                    if (after != before || stepped)
                        history.push(after);
                } else if (ran == Ran::Appended) {
                    // The empty row stays whatever is taken back: every state has it, as
                    // wide as the table is in that state.
                    const bool kopf = after.kopf.size() > before.kopf.size();
                    const QString heads = (kopf ? after.kopf.last() : after.art.last()).section(QLatin1Char('|'), 0, 2);
                    for (Shown &s : history.states) {
                        const int cells = int(s.kopf.first().count(QLatin1Char('|'))) - 2;
                        (kopf ? s.kopf : s.art).append(heads + QString(cells, QLatin1Char('|')));
                    }
                } else if (after.shape() != before.shape()) {
                    history.start(after, true);
                } else if (after != before) {
                    history.push(after);
                }
                ASSERT_EQ(history.states.at(history.at), after);
            }
            if (compacting && pick(3) == 0)
                dropUnheldTexts();
            checkSavedPoint();
            if (HasFatalFailure() || HasFailure()) {
                ADD_FAILURE() << "sequence " << sequence << " step " << step;
                return;
            }
        }
    }
}

TEST_F(UndoModel, RandomCommandsWithUndoAndRedoGiveBackWhatTheUserSaw)
{
    runSequences(2000, false);
    EXPECT_GT(pressed, 20000);
    EXPECT_GT(commands, 30000);
    EXPECT_GT(deletes, 3000);
}

// Forgetting the texts nothing holds renumbers the cells and every entry alike: Undo and
// Redo stay exact whenever it happens.
TEST_F(UndoModel, UndoAndRedoStayExactWhenTextsNothingHoldsAreForgotten)
{
    runSequences(600, true);
    EXPECT_GT(pressed, 6000);
    EXPECT_GT(commands, 9000);
    EXPECT_GT(compactions, 5000);
}
