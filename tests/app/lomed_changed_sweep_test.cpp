// Every action of the main window, the keys of its grid and the find and replace steps pressed on a saved table: the table counts as changed, and the save question asks, exactly when saving it again would write other bytes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "filefolder.h"
#include "filerequest.h"
#include "keyevents.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomfindreplace.h"
#include "walkseam.h"
#include "walkwindow.h"
#include "windowchanged.h"

namespace {

// The actions that put another table in the window (a new one, a file read or imported, a
// table made of other files): the state they leave is the new table's, checked against what
// its own file holds.
const char *const replacingActions[] = {
    "actionNeu",
    "actionNeu_ab_Vorlage",
    "action_ffnen",
    "action1",
    "action2",
    "action3",
    "actionImport",
    "actionDateien_anf_gen",
};

// The action that ends the program's settings and closes the window.
const QString closingAction = QStringLiteral("actionReset_all");

// A line marked before each action: 'k' a header row, 'a' a species row, 'c' a column; index
// -1 marks every line of the kind.
struct LineMark {
    char kind;
    int index;
};

struct SweepPass {
    const char *name;
    WalkSeam::Policy policy;
    RlomCell cursor;                                    // table coordinates
    QList<int> markedKopfRows;                          // header rows marked before each action
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;   // held while each action runs
    QList<LineMark> marks = {};                         // further lines marked before each action
};

// Every line of each kind.
const QList<LineMark> everyLine{{'k', -1}, {'a', -1}, {'c', -1}};

class ChangedStateSweep : public WalkWindowTest {
protected:
    ChangedStateSweep() : WalkWindowTest(QStringLiteral("changed")) {}

    // The demonstration table read afresh through the open command, which marks it saved,
    // with the pass's marks and cursor.
    void reopen(const SweepPass &pass)
    {
        reopenTable(false, pass.cursor, pass.markedKopfRows);
        LomBufInterface &layer = *window->bufInterface;
        for (const LineMark &mark : pass.marks) {
            const QChar kind = QLatin1Char(mark.kind);
            if (mark.index < 0)
                layer.markAllLines(kind, false);
            else if (mark.kind == 'c')
                layer.markColumn(RlomCell{ArtDataArea, 0, mark.index}, false, false);
            else
                layer.markRow(RlomCell{mark.kind == 'k' ? KopfDataArea : ArtDataArea, mark.index, 0}, false, false);
        }
        window->paintMarks();
    }

    // Runs `step` on the table read afresh with the cursor on `cursor` and reports each fault
    // of what it left under `name`.
    void checkStep(const std::string &name, const RlomCell &cursor, const std::function<void()> &step)
    {
        reopenTable(false, cursor, {});
        ASSERT_FALSE(windowChanged(*window)) << "the table read afresh counts as changed";
        checkStepHere(name, step);
    }

    // The same on the table as it is, which counts as saved.
    void checkStepHere(const std::string &name, const std::function<void()> &step)
    {
        const QByteArray before = savedBytes(doc());
        seam->startAction();
        seam->policy = WalkSeam::Policy::Defaults;
        step();
        QApplication::sendPostedEvents();
        for (const QString &fault : faultsAfter(QString(), before))
            ADD_FAILURE() << name << ": " << fault.toStdString();
    }

    // Saves the table to its own file as the save command does.
    void saveTable()
    {
        seam->startAction();
        seam->policy = WalkSeam::Policy::Defaults;
        window->findChild<QAction *>(QStringLiteral("actionSpeichern"))->trigger();
        ASSERT_FALSE(windowChanged(*window)) << "the table just saved counts as changed";
    }

    // The pane of the current cell.
    QTableWidget *currentPane() const { return window->pane(window->currentCell.area); }

    // Presses the key on the open editor of the current cell, or else on its pane.
    void pressKey(int key, const QString &text = QString())
    {
        QWidget *editor = window->openEditor(window->currentCell.area);
        sendKey(editor ? editor : static_cast<QWidget *>(currentPane()), key, Qt::NoModifier, text);
        QApplication::sendPostedEvents();
    }

    // Opens the editor of the current cell and types the cell's own text over it, then Return.
    void typeOwnText()
    {
        QTableWidget *pane = currentPane();
        const QString own = window->bufInterface->getCellText(true, window->currentCell);
        pane->editItem(pane->currentItem());
        QLineEdit *editor = window->openEditor(window->currentCell.area);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        typeText(editor, own);
        sendKey(editor, Qt::Key_Return);
        QApplication::sendPostedEvents();
    }

    // The bytes a save of the window's table writes.
    QByteArray savedBytes(LomBuf &table)
    {
        FileRequest out;
        out.name = dir.filePath(QStringLiteral("saved-again.tab"));
        out.mode = SaveAs;
        out.trim = true;
        QFile::remove(out.name);
        if (!table.writeFile(&out))
            return QByteArrayLiteral("(not written)");
        return readBytes(out.name);
    }

    // The bytes a save writes of the table the window's own file holds; empty without a file.
    QByteArray ownFileBytes()
    {
        if (doc().fileName().isEmpty() || !QFileInfo::exists(doc().fileName()))
            return {};
        LomBuf fromFile(&window->settings, window->speciesDb);
        FileRequest in;
        in.name = doc().fileName();
        in.mode = OpenTable;
        if (!fromFile.readFile(&in))
            return {};
        return savedBytes(fromFile);
    }

    // Whether the save question comes, as "Neu" asks it before the table goes; answered No.
    bool saveQuestionAsked()
    {
        seam->startAction();
        seam->policy = WalkSeam::Policy::Reopen;
        if (!window->isVisible())
            window->show();
        window->findChild<QAction *>(QStringLiteral("actionNeu"))->trigger();
        for (const QString &text : seam->messageTexts())
            if (text.contains(QLatin1String("Speichern?")))
                return true;
        return false;
    }

    static bool replaces(const QString &name)
    {
        for (const char *action : replacingActions)
            if (name == QLatin1String(action))
                return true;
        return false;
    }

    // What the action left, checked: the reason of each fault.
    QStringList faultsAfter(const QString &name, const QByteArray &before)
    {
        QStringList faults;
        const bool changed = windowChanged(*window);
        const QByteArray after = savedBytes(doc());
        bool same = after == before;
        if (replaces(name)) {
            // A table that counts as saved is what its file holds (a new table has none).
            const QByteArray own = ownFileBytes();
            same = own.isEmpty() ? !changed : own == after;
        }
        bool saysUnchanged = false;
        for (const QString &text : seam->messageTexts())
            if (text.contains(QLatin1String("unverändert")))
                saysUnchanged = true;
        if (changed && same)
            faults << QStringLiteral("counts as changed, but a save writes the same bytes");
        if (!changed && !same)
            faults << QStringLiteral("changed the table but does not count it as changed");
        if (saysUnchanged && after != before && !replaces(name))
            faults << QStringLiteral("says the table is unchanged, but a save writes other bytes");
        const bool asked = saveQuestionAsked();
        if (asked != changed)
            faults << QStringLiteral("the save question %1").arg(asked ? QStringLiteral("asks") : QStringLiteral("does not ask"));
        return faults;
    }

    // Presses every action once over the saved table, as the pass says.
    void sweep(const SweepPass &pass)
    {
        QList<QAction *> actions;
        for (QAction *action : window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
            if (action->objectName().startsWith(QLatin1String("action")))
                actions << action;
        ASSERT_EQ(actions.size(), Ui_Lomed::actionNames().size()) << "the sweep would miss or add actions";
        for (QAction *action : std::as_const(actions)) {
            const QString name = action->objectName();
            if (name == closingAction)
                continue;
            reopen(pass);
            ASSERT_FALSE(windowChanged(*window)) << "the table read afresh counts as changed";
            ASSERT_EQ(window->bufInterface->hasMarks(MarkQueryAny), !pass.markedKopfRows.isEmpty() || !pass.marks.isEmpty());
            const QByteArray before = savedBytes(doc());
            seam->startAction();
            seam->policy = pass.policy;
            seam->modifiers = pass.modifiers;
            action->trigger();
            seam->modifiers = Qt::NoModifier;
            QApplication::sendPostedEvents();
            closeSideWindows();
            for (const QString &fault : faultsAfter(name, before))
                ADD_FAILURE() << name.toStdString() << " (" << pass.name << ") " << fault.toStdString();
        }
    }
};

}   // namespace

// Cancel everywhere: a cancelled dialog changes nothing, and says so.
TEST_F(ChangedStateSweep, EveryActionCancelled)
{
    sweep({"cancelled", WalkSeam::Policy::Cancel, RlomCell{2, 0, 0}, {}});
}

// OK on every dialog's defaults, from a cover value.
TEST_F(ChangedStateSweep, EveryActionOnItsDefaults)
{
    sweep({"on defaults", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}});
}

// The same with three numeric header rows marked, so that the statistics, graphs and
// summaries have data to work on.
TEST_F(ChangedStateSweep, EveryActionOnItsDefaultsWithMarkedRows)
{
    sweep({"on defaults, rows marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {3, 4, 7}});
}

// Shift held: the variants it selects.
TEST_F(ChangedStateSweep, EveryActionWithShiftHeld)
{
    sweep({"Shift held", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {3, 4, 7}, Qt::ShiftModifier});
}

// One line of each kind marked: a merge of one line merges nothing, and says so.
TEST_F(ChangedStateSweep, EveryActionWithOneSpeciesRowMarked)
{
    sweep({"one species row marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}, Qt::NoModifier, {{'a', 1}}});
}

TEST_F(ChangedStateSweep, EveryActionWithOneHeaderRowMarked)
{
    sweep({"one header row marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}, Qt::NoModifier, {{'k', 3}}});
}

TEST_F(ChangedStateSweep, EveryActionWithOneColumnMarked)
{
    sweep({"one column marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}, Qt::NoModifier, {{'c', 1}}});
}

TEST_F(ChangedStateSweep, EveryActionWithEveryLineMarked)
{
    sweep({"every line marked", WalkSeam::Policy::Defaults, RlomCell{4, 1, 0}, {}, Qt::NoModifier, everyLine});
}

// The keys of the grid on the first, a middle and the last row and column of each pane: a
// move, an empty row to type into, a cell's own text typed again and an editor left with
// Escape leave the table saved; what empties a cell changes it.
TEST_F(ChangedStateSweep, KeysOfTheGrid)
{
    const struct {
        const char *name;
        std::function<void()> press;
    } keys[] = {
        {"Down", [this] { pressKey(Qt::Key_Down); }},
        {"Up", [this] { pressKey(Qt::Key_Up); }},
        {"Return", [this] { pressKey(Qt::Key_Return); }},
        {"Tab", [this] { pressKey(Qt::Key_Tab); }},
        {"Delete", [this] { pressKey(Qt::Key_Delete); }},
        {"Backspace", [this] { pressKey(Qt::Key_Backspace); }},
        {"Escape", [this] { pressKey(Qt::Key_Escape); }},
        {"own text typed", [this] { typeOwnText(); }},
        {"F2, Escape", [this] {
             pressKey(Qt::Key_F2);
             pressKey(Qt::Key_Escape);
         }},
        {"Down, Up", [this] {
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Up);
         }},
    };
    for (const int area : {KopfHeadArea, KopfDataArea, ArtHeadArea, ArtDataArea}) {
        reopenTable(false, RlomCell{area, 0, 0}, {});
        const int rows = doc().rowCount(area) - 1;
        const int columns = isHeadArea(area) ? 0 : doc().columnCount() - 1;
        for (const RlomCell &at : {RlomCell{area, 0, 0}, RlomCell{area, rows / 2, columns / 2}, RlomCell{area, rows, columns}}) {
            for (const auto &key : keys) {
                const std::string name = std::string(key.name) + " at " + std::to_string(at.area) + ","
                                         + std::to_string(at.row) + "," + std::to_string(at.col);
                checkStep(name, at, key.press);
            }
        }
    }
}

// "Suchen" and "Ersetzen" (replacing a text with itself) with each of their boxes ticked, alone
// and with "Felder", run twice with a save between: labels written again over the same labels
// are no change.
TEST_F(ChangedStateSweep, FindAndReplaceWithEachBoxTwice)
{
    const QStringList boxes[] = {{},
                                 {"fndWholeWord"},
                                 {"fndIgnoreCase"},
                                 {"fndSelectCells"},
                                 {"fndSelectRows"},
                                 {"fndSelectColumns"},
                                 {"fndFlagRows"},
                                 {"fndFlagColumns"},
                                 {"fndSelectCells", "fndWholeWord"},
                                 {"fndSelectCells", "fndIgnoreCase"},
                                 {"fndSelectCells", "fndSelectRows"},
                                 {"fndSelectCells", "fndSelectColumns"},
                                 {"fndSelectCells", "fndFlagRows"},
                                 {"fndSelectCells", "fndFlagColumns"}};
    const struct {
        const char *action;
        const char *button;
    } runs[] = {
        {"actionSuchen", "fndContinue"},
        {"actionErsetzen", "fndReplAndForward"},
        {"actionErsetzen", "fndReplaceAll"},
    };
    for (const auto &run : runs) {
        for (const QStringList &ticked : boxes) {
            const std::string name = std::string(run.action) + " " + run.button + " with "
                                     + (ticked.isEmpty() ? std::string("no box") : ticked.join(QLatin1Char('+')).toStdString());
            // The run before saved over the demonstration file.
            QFile::remove(demoPath);
            ASSERT_TRUE(QFile::copy(programDir() + QStringLiteral("/Demo.tab"), demoPath));
            reopenTable(false, RlomCell{4, 0, 0}, {});
            const bool finding = QLatin1String(run.action) == QLatin1String("actionSuchen");
            // The dialog opened on the first cover cell (made anew or the one still open), the
            // boxes ticked in the order given (a box may untick another), the text searched for
            // and the button pressed.
            const auto search = [&] {
                window->gotoCell(RlomCell{4, 0, 0}, true, false, true);
                window->findChild<QAction *>(QString::fromLatin1(run.action))->trigger();
                lomFindReplace *dialog = finding ? window->findDialog : window->replaceDialog;
                ASSERT_NE(dialog, nullptr) << name;
                for (QCheckBox *each : dialog->findChildren<QCheckBox *>())
                    if (each->isChecked())
                        each->click();
                for (const QString &box : ticked)
                    if (QCheckBox *each = dialog->findChild<QCheckBox *>(box); each && !each->isChecked())
                        each->click();
                dialog->findChild<QLineEdit *>(QStringLiteral("searchField"))->setText(QStringLiteral("1"));
                if (QLineEdit *replacement = dialog->findChild<QLineEdit *>(QStringLiteral("replaceField")))
                    replacement->setText(QStringLiteral("1"));
                QPushButton *button = dialog->findChild<QPushButton *>(QString::fromLatin1(run.button));
                ASSERT_NE(button, nullptr) << name;
                button->click();
            };
            checkStepHere(name + ", first", search);
            // The check ended with "Neu": the run again goes over the table read afresh,
            // searched once and saved.
            reopenTable(false, RlomCell{4, 0, 0}, {});
            search();
            saveTable();
            checkStepHere(name + ", again", search);
            if (lomFindReplace *dialog = finding ? window->findDialog : window->replaceDialog)
                dialog->close();
        }
    }
}
