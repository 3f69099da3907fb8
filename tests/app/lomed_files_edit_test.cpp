// The main window's file and edit commands end to end: open, change, undo, redo, save as, reopen, the save question and the edit dialogs.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "actiontrigger.h"
#include "filefolder.h"
#include "choiceanswer.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lommenuactions.h"
#include "messages.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"

namespace {

// Drives a real main window through its menu actions and checks cells, title, changed flag and
// files on disk after each step. Each test gets a fresh temporary folder holding one small table
// and a window started on that folder. Dialog answers are queued in the scripted seam before an
// action is triggered, since the dialogs run inside the trigger call and the checks follow
// directly after it. The last test needs no window: it compares the requests built from radio
// answers with fixed tables.
class FilesEditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString source = programDir();
        // Both entries are links, not copies, so anything written through them would land in the
        // program's own folder.
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
        tablePath = dir.filePath(QStringLiteral("aufnahmen.tab"));
        // Two header rows and two species over three relevés. In view coordinates speciesCell(0,
        // 0) is "3", (0, 1) is empty and (1, 1) is "2"; the tests below rely on these values.
        writeOrFail(tablePath, QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3\nF\tHöhe\t\t812.5\t790\t845\n"
                                              "A\tFagus sylvatica\t\t3\t\t1\nA\tOxalis acetosella\t\t+\t2\tr\n")
                                   .toUtf8());
        // Only the program name is passed and no table path, so a test that needs the table has to
        // call openTable first.
        const QStringList arguments{QStringLiteral("lomarix")};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    void trigger(const char *name) { triggerAction(*window, name); }

    // The text of a data cell of the species part (view coordinates).
    QString speciesCell(int row, int col) const
    {
        return window->bufInterface->getCellText(true, RlomCell{4, row, col});
    }

    // Types a text into a cell as the cell editor does: recorded for undo, then written.
    void typeInto(const RlomCell &cell, const QString &text)
    {
        QString written = text;
        window->bufInterface->beginEdit(cell);
        window->bufInterface->writeTypedText(cell, written, 1);
        window->refreshPanes();
    }

    void openTable(ScriptedSeam &script)
    {
        script.answerFile(tablePath);
        trigger("action_ffnen");
    }

    bool changed() const { return windowChanged(*window); }

    ScriptedSeam seam;   // built before the window, gone after it
    // Members are destroyed in reverse order, so the window goes before the folder it works in is
    // removed. Keep the window declared last.
    QTemporaryDir dir;
    QString tablePath;
    std::unique_ptr<Lomed> window;
};

TEST_F(FilesEditFixture, OpenChangeUndoRedoSaveAsAndReopenFromTheHistory)
{
    openTable(seam);
    EXPECT_TRUE(window->windowTitle().contains(tablePath));
    EXPECT_FALSE(changed());
    const QString original = speciesCell(0, 0);
    // Stops here if the table was not read, because the undo check below compares against this
    // value.
    ASSERT_EQ(original, QStringLiteral("3"));

    typeInto(RlomCell{4, 0, 0}, QStringLiteral("5"));
    EXPECT_TRUE(changed());
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(speciesCell(0, 0), original);
    // Despite its name this action is the redo step: undo brought the cell back to "3", and this
    // sets it to "5" again.
    trigger("actionWiderrufen");
    EXPECT_EQ(speciesCell(0, 0), QStringLiteral("5"));

    // From here the two files differ: aufnahmen.tab still holds "3" and kopie.tab holds "5". The
    // "5" read after reopening therefore proves that the copy was loaded.
    const QString copyPath = dir.filePath(QStringLiteral("kopie.tab"));
    seam.answerFile(copyPath);
    trigger("actionSpeichern_unter");
    EXPECT_TRUE(QFile::exists(copyPath));
    EXPECT_FALSE(changed());
    EXPECT_TRUE(window->windowTitle().contains(copyPath));

    // A saved table is replaced without a question.
    trigger("actionNeu");
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("noName.tab")));
    EXPECT_TRUE(speciesCell(0, 0).isEmpty());

    // The newest history entry is the copy just saved.
    QStringList offered;
    // The handler runs while the trigger below is still executing, so capturing the local list by
    // reference is fine. The cast relies on the reopen dialog being a lomChoice.
    seam.answerDialog([&offered](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        auto *list = entryWidget<QListWidget>(choice, ListKind);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        list->setCurrentRow(0);
        // Goes through the dialog's own Ok handler instead of forcing a result, so the value
        // returned is what that handler left behind.
        choice.onOkButtonClicked();
        return choice.result();
    });
    trigger("actionWieder_ffnen");
    // Guards the call to first() below, and also fails if the dialog never came up and the handler
    // did not run.
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_TRUE(offered.first().endsWith(QStringLiteral("kopie.tab")));
    EXPECT_EQ(speciesCell(0, 0), QStringLiteral("5"));
    EXPECT_TRUE(window->windowTitle().contains(copyPath));
    EXPECT_FALSE(changed());

    // Undo after reopening has nothing to take back.
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(speciesCell(0, 0), QStringLiteral("5"));
}

// All cases share one window, so each must end with an unchanged empty table or the next one would
// meet a save question nobody answers.
TEST_F(FilesEditFixture, SaveQuestionGuardsAChangedTable)
{
    const struct {
        const char *name;
        int answer;
        QString fileAnswer;   // the name dialog of the unnamed table after Yes
        // True when the typed "7" is expected to be gone; the changed flag must then be false, and
        // true otherwise.
        bool replaced;
    } cases[] = {
        {"Cancel keeps the table", AnswerCancel, QString(), false},
        {"No replaces it unsaved", AnswerNo, QString(), true},
        {"Yes with the name dialog cancelled keeps it", AnswerYes, QString(), false},
        {"Yes with a name saves, then replaces", AnswerYes, QStringLiteral("gesichert.tab"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        trigger("actionNeu");
        typeInto(RlomCell{4, 0, 0}, QStringLiteral("7"));
        seam.answerButton(c.answer);
        // Only Yes leads on to the name dialog, so only then is a file answer queued. An empty
        // string stands for cancelling that dialog.
        if (c.answer == AnswerYes)
            seam.answerFile(c.fileAnswer.isEmpty() ? QString() : dir.filePath(c.fileAnswer));
        trigger("actionNeu");
        EXPECT_EQ(speciesCell(0, 0).isEmpty(), c.replaced);
        EXPECT_EQ(changed(), !c.replaced);
        if (!c.fileAnswer.isEmpty()) {
            EXPECT_TRUE(QFile::exists(dir.filePath(c.fileAnswer)));
        }
        // The next case starts from an unchanged empty table.
        window->bufInterface->markSaved();
        window->bufInterface->markSaved();
        // Cases that kept the table still show "7"; with the flag cleared this empties it without
        // a question.
        trigger("actionNeu");
    }
}

// With one file in the history, "2" and "3" name no file: choosing them asks nothing and
// keeps the table, changed or not.
TEST_F(FilesEditFixture, RecentFileEntriesWithoutAFileLeaveTheTable)
{
    openTable(seam);
    // Index 1 is the second entry, counted from zero. The test means something only while the
    // history holds a single file.
    ASSERT_TRUE(window->settings.getHistoryItem(QStringLiteral("FileHistory"), 1).isEmpty());
    const QString title = window->windowTitle();
    // The order matters: the edit stays in the table, so the unchanged pass with "3" has to come
    // before the changed one with "5".
    for (bool edited : {false, true}) {
        if (edited)
            typeInto(RlomCell{4, 0, 0}, QStringLiteral("5"));
        for (const char *action : {"action2", "action3"}) {
            trigger(action);
            EXPECT_EQ(speciesCell(0, 0), QLatin1String(edited ? "5" : "3")) << action;
            EXPECT_EQ(changed(), edited) << action;
            EXPECT_EQ(window->windowTitle(), title) << action;
        }
    }
    // The last thing shown may only be the file dialog of openTable; a save question from either
    // action would have come after it.
    EXPECT_TRUE(seam.shown.isEmpty() || seam.shown.last().kind == QLatin1String("files"));
    // The entry that names the file opens it as before.
    window->bufInterface->markSaved();
    window->bufInterface->markSaved();
    trigger("action1");
    // The "5" was never written to disk, so reading "3" shows that the file was really loaded
    // again.
    EXPECT_EQ(speciesCell(0, 0), QStringLiteral("3"));
}

TEST_F(FilesEditFixture, FailedOrCancelledSaveKeepsTheChangedFlag)
{
    openTable(seam);
    typeInto(RlomCell{4, 0, 0}, QStringLiteral("5"));

    seam.answerFile(QString());
    trigger("actionSpeichern_unter");
    EXPECT_TRUE(changed());

    // The folders in this path do not exist, so the write fails. The title must keep the old path,
    // because the plain save below writes to that name.
    seam.answerFile(dir.filePath(QStringLiteral("fehlt/ordner/x.tab")));
    trigger("actionSpeichern_unter");
    EXPECT_TRUE(changed());
    EXPECT_TRUE(window->windowTitle().contains(tablePath));

    // "Speichern" writes under the table's own name and clears the flag.
    trigger("actionSpeichern");
    EXPECT_FALSE(changed());
    EXPECT_TRUE(readText(tablePath).contains(QStringLiteral("Fagus sylvatica\t\t5")));
}

TEST_F(FilesEditFixture, DeleteCutAndPasteThroughTheMenu)
{
    openTable(seam);
    // Delete with nothing marked empties the current cell and keeps the rows.
    window->gotoCell(RlomCell{4, 0, 0}, false, false, true);
    const int rows = window->bufInterface->getCount(QLatin1Char('A'));
    trigger("actionL_schen");
    EXPECT_TRUE(speciesCell(0, 0).isEmpty());
    EXPECT_EQ(window->bufInterface->getCount(QLatin1Char('A')), rows);

    // Cut copies the cell, then empties it; paste writes it into another cell.
    window->gotoCell(RlomCell{4, 1, 1}, false, false, true);
    trigger("actionAusschneiden");
    EXPECT_TRUE(speciesCell(1, 1).isEmpty());
    // Cutting a single cell leaves kind 14, a number that also appears as a paste kind in
    // MenuActionMapping.
    EXPECT_EQ(window->bufInterface->clipboardKind(), 14);
    window->gotoCell(RlomCell{4, 0, 1}, false, false, true);
    trigger("actionEinf_gen");
    // The target cell was empty in the file, so the "2" can only come from the cut cell.
    EXPECT_EQ(speciesCell(0, 1), QStringLiteral("2"));

    // Row insert with Shift inserts after the current row and follows it.
    window->gotoCell(RlomCell{4, 0, 0}, false, false, true);
    seam.modifiers = Qt::ShiftModifier;
    trigger("actionZeile_einf_gen");
    // Reset at once, since the seam would otherwise report Shift to later actions as well.
    seam.modifiers = Qt::NoModifier;
    EXPECT_EQ(window->bufInterface->getCount(QLatin1Char('A')), rows + 1);
    // The current row moves from 0 to 1, the new row between the two species, which is why its
    // name cell is empty below.
    EXPECT_EQ(window->currentCell.row, 1);
    EXPECT_TRUE(window->bufInterface->getCellText(true, RlomCell{3, 1, 1}).isEmpty());
}

TEST_F(FilesEditFixture, EditDialogsRunThroughTheCatalogue)
{
    openTable(seam);
    const int rows = window->bufInterface->getCount(QLatin1Char('A'));
    window->gotoCell(RlomCell{4, 0, 0}, false, false, true);

    seam.answerDialog(int(QDialog::Rejected));
    trigger("actionZeilen_einf_gen_l_schen");
    EXPECT_EQ(window->bufInterface->getCount(QLatin1Char('A')), rows);

    seam.answerDialog(answerWithRadio(0));   // empty lines before
    trigger("actionZeilen_einf_gen_l_schen");
    EXPECT_EQ(window->bufInterface->getCount(QLatin1Char('A')), rows + 1);

    // Cell contents, upper case on the current cell.
    window->gotoCell(RlomCell{3, 1, 1}, false, false, true);
    // The empty line inserted before row 0 pushed Fagus sylvatica down to row 1, so that name is
    // the one changed to upper case.
    seam.answerDialog(answerWithRadio(3));
    trigger("actionFelder_bearbeiten");
    EXPECT_EQ(window->bufInterface->getCellText(true, RlomCell{3, 1, 1}), QStringLiteral("FAGUS SYLVATICA"));
    for (const QString &text : seam.shownTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("Unbekannter Dialog"))) << text.toStdString();
}

TEST(MenuActionMapping, RadioAnswersGiveTheirRequests)
{
    struct Triple {
        int op, what, mode;
        bool transpose;
    };
    // Compares all four fields, so a request with the right operation but a wrong mode or
    // transpose flag still fails.
    auto same = [](const EditRequest &r, const Triple &t) {
        return r.op == t.op && r.what == t.what && r.mode == t.mode && r.transpose == t.transpose;
    };
    const struct {
        // Radio -1 stands for no choice and must still give a usable request: kind 14 then yields
        // {1, 12, 24, false}.
        int kind, radio;
        Triple expected;
    } paste[] = {
        {9, 1, {1, 8, 25, true}},
        {9, 5, {1, 13, 34, false}},
        {9, 4, {1, 8, 37, true}},
        {6, 0, {1, 6, 24, false}},
        {6, 1, {1, 6, 24, false}},
        {6, 2, {1, 13, 34, false}},
        {10, 4, {1, 10, 36, true}},
        {13, 3, {1, 12, 37, false}},
        {13, 7, {1, 13, 37, false}},
        {14, 7, {1, 12, 37, true}},
        {14, 12, {1, 13, 24, false}},
        {14, -1, {1, 12, 24, false}},
        {7, 0, {0, 6, 24, false}},
    };
    for (const auto &c : paste)
        EXPECT_TRUE(same(lomMenuActions::pasteMenuRequest(c.kind, c.radio), c.expected))
            << "paste kind " << c.kind << " radio " << c.radio;

    // No choice, -1, gives the same request as radio 8, {4, 19, 24, false}.
    const struct {
        int radio;
        Triple expected;
        // clang-format off
    } deletes[] = {{0, {4, 16, 24, false}}, {3, {4, 21, 25, false}}, {7, {4, 19, 37, false}},
                   {8, {4, 19, 24, false}}, {-1, {4, 19, 24, false}}};
    // clang-format on
    for (const auto &c : deletes)
        EXPECT_TRUE(same(lomMenuActions::deleteMenuRequest(c.radio), c.expected)) << "delete " << c.radio;

    // The columns flag is part of the input, since the same dialog answers serve rows and columns.
    const struct {
        bool columns;
        int radio;
        Triple expected;
        // clang-format off
    } lines[] = {{false, 1, {1, 9, 29, false}}, {true, 4, {4, 18, 24, false}}, {false, 5, {4, 20, 24, false}},
                 {true, 7, {4, 6, 24, false}},  {true, -1, {1, 11, 24, false}}};
    // clang-format on
    for (const auto &c : lines)
        EXPECT_TRUE(same(lomMenuActions::rowColumnRequest(c.columns, c.radio), c.expected))
            << "lines " << c.columns << " " << c.radio;
}

}   // namespace
