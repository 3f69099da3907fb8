// Find and replace from the main window: the dialogs' placement, their buttons' steps, replacing all and taking it back.
#include <functional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "cellmarkmap.h"
#include "findreplacerequest.h"
#include "lomfindreplace.h"
#include "rowscolsfixture.h"

namespace {

const QStringList Aufnahmen{
    QStringLiteral("T\tAufnahme\t\tR1\tR2\tR3"),
    QStringLiteral("T\tOrt\t\tBerg\tTal\tBergwald"),
    QStringLiteral("A\tPoa annua\t\t3\t\t1"),
    QStringLiteral("A\tFagus sylvatica\t\t1\t2\t"),
    QStringLiteral("A\tPoa supina\t\t\t1\t+"),
};

class FindReplace : public RowsColsWindow {
protected:
    void SetUp() override
    {
        openWindow(Aufnahmen);
        window->move(300, 200);
    }
    lomFindReplace *find() const { return window->findDialog; }
    lomFindReplace *replace() const { return window->replaceDialog; }
    // Whether the dialog is there and shown: a closed one goes.
    static bool isShown(const lomFindReplace *dialog) { return dialog && dialog->isVisible(); }
    void press(lomFindReplace *dialog, const char *button)
    {
        QPushButton *widget = dialog->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(widget, nullptr) << button;
        widget->click();
    }
    void type(lomFindReplace *dialog, const char *field, const QString &text)
    {
        dialog->findChild<QLineEdit *>(QString::fromLatin1(field))->setText(text);
    }
    QString searchText(lomFindReplace *dialog) const
    {
        return dialog->findChild<QLineEdit *>(QStringLiteral("searchField"))->text();
    }
    QString status(lomFindReplace *dialog) const
    {
        return dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
    }
    int markedCells() { return table().getCellMarks(2)->size() + table().getCellMarks(4)->size(); }
    // Opens the replace dialog on the cell (table coordinates) and replaces every match of the
    // search text from there.
    void replaceAllFrom(const RlomCell &cell, const QString &search, const QString &replacement)
    {
        placeCursor(cell.area, cell.row, cell.col);
        trigger("actionErsetzen");
        type(replace(), "searchField", search);
        type(replace(), "replaceField", replacement);
        press(replace(), "fndReplaceAll");
    }
};

QPoint clamped(const QPoint &at) { return QPoint(std::max(at.x(), 5), std::max(at.y(), 5)); }

// The place asked for, moved in only as far as the dialog needs to lie whole on the screen.
QPoint onScreen(const QPoint &wanted, const QWidget *dialog)
{
    const QRect room = dialog->screen()->availableGeometry();
    const QSize frame = dialog->frameGeometry().size();
    return QPoint(std::min(wanted.x(), room.right() + 1 - frame.width()),
                  std::min(wanted.y(), room.bottom() + 1 - frame.height()));
}

}   // namespace

TEST_F(FindReplace, DialogsOpenBesideTheCurrentPaneWithTheCellsText)
{
    placeCursor(3, 1, 1);   // species names
    trigger("actionSuchen");
    EXPECT_TRUE(isShown(find()));
    EXPECT_FALSE(isShown(replace()));
    EXPECT_EQ(searchText(find()), QStringLiteral("Fagus sylvatica"));
    EXPECT_EQ(find()->pos(), onScreen(clamped(window->mapToGlobal(QPoint(window->pane(1)->width(), 0))), find()));

    // Opening the other dialog closes this one and fills its own field.
    placeCursor(4, 0, 0);
    trigger("actionErsetzen");
    EXPECT_FALSE(isShown(find()));
    EXPECT_TRUE(isShown(replace()));
    EXPECT_EQ(searchText(replace()), QStringLiteral("3"));
    // Below the species pane's top edge, at the data panes' left edge; the find dialog's last
    // size stands for both.
    const int findHeight = window->findChoices.size.height();
    const int dialogHeight = findHeight >= 200 ? findHeight : 400;
    const QPoint expected(window->width() - window->pane(1)->width() - window->pane(2)->width(),
                          window->height() - window->pane(4)->height() - dialogHeight);
    EXPECT_EQ(replace()->pos(), onScreen(clamped(window->mapToGlobal(expected)), replace()));

    // A point left of and above the screen's edges is moved to 5 pixels from them.
    window->move(-2000, -2000);
    placeCursor(3, 0, 1);
    trigger("actionSuchen");
    EXPECT_EQ(find()->pos(), QPoint(5, 5));
}

// Beside a window near the screen's right and lower edges, each dialog moves in so that the
// whole of it, buttons included, stays on the screen.
TEST_F(FindReplace, DialogsStayOnTheScreen)
{
    const QRect room = window->screen()->availableGeometry();
    window->move(room.right() - 200, room.bottom() - 150);
    for (const auto &[action, area] : {std::pair{"actionSuchen", 3}, std::pair{"actionErsetzen", 4},
                                       std::pair{"actionSuchen", 1}}) {
        placeCursor(area, 0, 1);
        trigger(action);
        lomFindReplace *shown = isShown(find()) ? find() : replace();
        EXPECT_TRUE(room.contains(shown->frameGeometry())) << action << " in area " << area;
        press(shown, "fndFinish");
    }
}

TEST_F(FindReplace, FindStepsMoveToEachMatchAndFinishingClearsTheMarks)
{
    window->bufInterface->markSaved();
    placeCursor(2, 0, 0);
    trigger("actionSuchen");
    type(find(), "searchField", QStringLiteral("Berg"));
    press(find(), "fndContinue");
    EXPECT_TRUE(cursorInTable() == (RlomCell{2, 1, 0}));
    EXPECT_TRUE(table().isCellMarked(RlomCell{2, 1, 0}));
    EXPECT_EQ(status(find()), QStringLiteral("Gefunden"));
    press(find(), "fndContinue");
    EXPECT_TRUE(cursorInTable() == (RlomCell{2, 1, 2}));
    EXPECT_EQ(markedCells(), 1);

    // No further match: said once, the cursor stays and no cell is marked for it.
    press(find(), "fndContinue");
    EXPECT_TRUE(cursorInTable() == (RlomCell{2, 1, 2}));
    EXPECT_EQ(seam.shownTexts().filter(QStringLiteral("nicht (mehr) gefunden")).size(), 1);
    EXPECT_EQ(markedCells(), 1);

    // The button that takes the cell's text.
    placeCursor(2, 0, 1);
    press(find(), "fndFromEditor");
    EXPECT_EQ(searchText(find()), QStringLiteral("R2"));

    press(find(), "fndFinish");
    EXPECT_FALSE(isShown(find()));
    EXPECT_EQ(markedCells(), 0);

    // Closing the window of the dialog ends the run the same way.
    trigger("actionSuchen");
    type(find(), "searchField", QStringLiteral("Tal"));
    press(find(), "fndContinue");
    EXPECT_EQ(markedCells(), 1);
    find()->reject();
    EXPECT_FALSE(isShown(find()));
    EXPECT_EQ(markedCells(), 0);
    // Finding changed nothing: closing would not ask to save.
    EXPECT_FALSE(window->bufInterface->isChanged());
}

TEST_F(FindReplace, MarkingEveryMatchMarksOnlyTheMatches)
{
    placeCursor(4, 0, 0);
    trigger("actionSuchen");
    type(find(), "searchField", QStringLiteral("1"));
    find()->findChild<QCheckBox *>(QStringLiteral("fndWholeWord"))->setChecked(true);
    find()->findChild<QCheckBox *>(QStringLiteral("fndSelectCells"))->setChecked(true);
    press(find(), "fndContinue");
    // The start cell holds "3": it stays unmarked.
    EXPECT_EQ(table().getCellMarks(4)->size(), 3);
    EXPECT_FALSE(table().isCellMarked(RlomCell{4, 0, 0}));
    EXPECT_TRUE(status(find()).startsWith(QStringLiteral("3 Treffer")));

    find()->findChild<QCheckBox *>(QStringLiteral("fndSelectRows"))->setChecked(true);
    press(find(), "fndContinue");
    EXPECT_EQ(table().markedLineCount('a'), 3);
    EXPECT_EQ(markedCells(), 0);
}

TEST_F(FindReplace, ReplaceStepsAndReplaceAllWithUndo)
{
    placeCursor(3, 0, 1);
    trigger("actionErsetzen");
    type(replace(), "searchField", QStringLiteral("Poa"));
    type(replace(), "replaceField", QStringLiteral("Festuca"));
    press(replace(), "fndReplAndForward");   // replace in this cell, then go to the next match
    EXPECT_EQ(cell(3, 0, 1), QStringLiteral("Festuca annua"));
    EXPECT_EQ(cell(3, 2, 1), QStringLiteral("Poa supina"));
    EXPECT_TRUE(cursorInTable() == (RlomCell{3, 2, 1}));
    EXPECT_EQ(status(replace()), QStringLiteral("Ersetzt"));
    // The pane shows the new text.
    EXPECT_EQ(window->pane(3)->item(0, 0)->text(), QStringLiteral("Festuca annua"));

    // Replace all from the first data cell: every "1" of the species part.
    press(replace(), "fndFinish");
    replaceAllFrom({4, 0, 0}, QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(rowTexts('a', 0), QStringList({"3", "", "2"}));
    EXPECT_EQ(rowTexts('a', 1), QStringList({"2", "2", ""}));
    EXPECT_EQ(rowTexts('a', 2), QStringList({"", "2", "+"}));
    EXPECT_EQ(status(replace()),
              QStringLiteral("3 Felder ersetzt\ngesucht nur in den Deckungen der Arten, abwärts ab Zeile 1, Spalte 1"));
    press(replace(), "fndFinish");

    // One Undo press takes back every replaced cell at once (placing the cursor takes no
    // entry of its own).
    trigger("actionR_ckg_ngig");
    EXPECT_EQ(rowTexts('a', 0), QStringList({"3", "", "1"}));
    EXPECT_EQ(rowTexts('a', 1), QStringList({"1", "2", ""}));
    EXPECT_EQ(rowTexts('a', 2), QStringList({"", "1", "+"}));
    EXPECT_EQ(window->pane(4)->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(3, 0, 1), QStringLiteral("Festuca annua"));
    // Redo makes them again.
    trigger("actionWiderrufen");
    EXPECT_EQ(rowTexts('a', 1), QStringList({"2", "2", ""}));
}

// Replacing all with the cursor among the covers while the text stands in the header data: the
// answer names the area it searched, and a find from there says the same.
TEST_F(FindReplace, AnAnswerWithoutMatchesNamesTheAreaItSearched)
{
    window->bufInterface->markSaved();
    replaceAllFrom({4, 1, 1}, QStringLiteral("Berg"), QStringLiteral("Hang"));
    EXPECT_EQ(rowTexts('k', 1), QStringList({"Berg", "Tal", "Bergwald"}));
    EXPECT_FALSE(window->bufInterface->isChanged()) << "nothing was replaced";
    EXPECT_EQ(status(replace()),
              QStringLiteral("0 Felder ersetzt\ngesucht nur in den Deckungen der Arten, abwärts ab Zeile 2, Spalte 2"));
    press(replace(), "fndFinish");

    placeCursor(4, 1, 1);
    trigger("actionSuchen");
    type(find(), "searchField", QStringLiteral("Berg"));
    seam.shown.clear();
    press(find(), "fndContinue");
    EXPECT_EQ(seam.shownTexts(),
              QStringList{QStringLiteral("Der Suchtext wurde nicht (mehr) gefunden.\n"
                                         "Gesucht nur in den Deckungen der Arten, abwärts ab Zeile 2, Spalte 2.")});
    press(find(), "fndFinish");

    // From the header data the same replacement reaches both cells.
    replaceAllFrom({2, 0, 0}, QStringLiteral("Berg"), QStringLiteral("Hang"));
    EXPECT_EQ(rowTexts('k', 1), QStringList({"Hang", "Tal", "Hangwald"}));
    EXPECT_TRUE(status(replace()).startsWith(QStringLiteral("2 Felder ersetzt\ngesucht nur in den Kopfdaten")));
    EXPECT_TRUE(window->bufInterface->isChanged());
}

// Replace all cancelled half way takes back every replacement and says so, instead of
// answering that it replaced nothing.
TEST_F(FindReplace, ReplaceAllCancelledSaysThatEveryReplacementWasTakenBack)
{
    window->bufInterface->markSaved();
    const QStringList before = rowTexts('a', 0) + rowTexts('a', 1) + rowTexts('a', 2);
    seam.cancelProgressAfter = 2;   // after the first two rows, each with a "1"
    replaceAllFrom({4, 0, 0}, QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(rowTexts('a', 0) + rowTexts('a', 1) + rowTexts('a', 2), before);
    EXPECT_FALSE(window->bufInterface->isChanged());
    EXPECT_EQ(status(replace()), QStringLiteral("Alle ersetzen abgebrochen: jede Ersetzung ist zurückgenommen."));
    press(replace(), "fndFinish");
}

// Replacing a text by itself changes no cell: nothing to save and nothing to undo.
TEST_F(FindReplace, ReplacingATextByItselfChangesNothing)
{
    window->bufInterface->markSaved();
    const QStringList before = rowTexts('a', 0) + rowTexts('a', 1) + rowTexts('a', 2);
    replaceAllFrom({4, 0, 0}, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(rowTexts('a', 0) + rowTexts('a', 1) + rowTexts('a', 2), before);
    EXPECT_FALSE(window->bufInterface->isChanged());
    EXPECT_FALSE(layer().isChanged());
    press(replace(), "fndFinish");
}

// Typing, replacing in the same cell from the find window, then typing on in the editor that
// stayed open: three changes, each taken back by its own Undo, the newest first.
TEST_F(FindReplace, TypingReplacingAndTypingAgainInOneCellAreThreeUndoSteps)
{
    const RlomCell at{4, 0, 0};   // Poa annua in R1: "3"
    window->gotoCell(at, true, true, false);
    QString typed = QStringLiteral("4");
    window->bufInterface->writeTypedText(at, typed, 1);
    trigger("actionErsetzen");
    type(replace(), "searchField", QStringLiteral("4"));
    type(replace(), "replaceField", QStringLiteral("5"));
    press(replace(), "fndReplAndForward");
    ASSERT_EQ(cell(4, 0, 0), QStringLiteral("5"));
    press(replace(), "fndFinish");
    typed = QStringLiteral("6");
    window->bufInterface->writeTypedText(at, typed, 1);
    ASSERT_EQ(cell(4, 0, 0), QStringLiteral("6"));

    for (const char *back : {"5", "4", "3"}) {
        trigger("actionR_ckg_ngig");
        EXPECT_EQ(cell(4, 0, 0), QLatin1String(back));
    }
    for (const char *again : {"4", "5", "6"}) {
        trigger("actionWiderrufen");
        EXPECT_EQ(cell(4, 0, 0), QLatin1String(again));
    }
}

// A closed dialog goes with its memory, however it is closed; the next one made starts from
// what the user chose in the last: texts, mode, direction and (for finding) the marking. The
// cell's text replaces the search text, as at every opening.
TEST_F(FindReplace, TheChoicesOutliveTheClosedDialog)
{
    placeCursor(4, 0, 0);
    trigger("actionErsetzen");
    type(replace(), "replaceField", QStringLiteral("Festuca"));
    replace()->findChild<QCheckBox *>(QStringLiteral("fndWholeWord"))->setChecked(true);
    replace()->findChild<QCheckBox *>(QStringLiteral("fndIgnoreCase"))->setChecked(false);
    replace()->findChild<QRadioButton *>(QStringLiteral("fndUp"))->setChecked(true);
    trigger("actionSuchen");
    find()->findChild<QCheckBox *>(QStringLiteral("fndSelectRows"))->setChecked(true);
    find()->findChild<QCheckBox *>(QStringLiteral("fndFlagColumns"))->setChecked(true);
    find()->findChild<QRadioButton *>(QStringLiteral("fndUp"))->setChecked(true);
    const auto checked = [](const lomFindReplace *dialog, const char *name) {
        return dialog->findChild<QAbstractButton *>(QString::fromLatin1(name))->isChecked();
    };
    // Closed by its button, Escape and the title bar: each time it goes, and the next has the choices.
    const std::function<void(lomFindReplace *)> closes[] = {
        [this](lomFindReplace *dialog) { press(dialog, "fndFinish"); },
        [](lomFindReplace *dialog) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog, &escape);
        },
        [](lomFindReplace *dialog) { dialog->close(); },
    };
    for (const auto &close : closes) {
        for (const char *action : {"actionSuchen", "actionErsetzen"}) {
            SCOPED_TRACE(action);
            trigger(action);
            const QPointer<lomFindReplace> dialog = QLatin1String(action) == "actionSuchen" ? find() : replace();
            ASSERT_TRUE(isShown(dialog));
            close(dialog);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(dialog.isNull());
        }
        placeCursor(3, 2, 1);
        trigger("actionErsetzen");
        EXPECT_EQ(searchText(replace()), QStringLiteral("Poa supina"));
        EXPECT_EQ(replace()->findChild<QLineEdit *>(QStringLiteral("replaceField"))->text(), QStringLiteral("Festuca"));
        EXPECT_TRUE(checked(replace(), "fndWholeWord"));
        EXPECT_FALSE(checked(replace(), "fndIgnoreCase"));
        EXPECT_TRUE(checked(replace(), "fndUp"));
        trigger("actionSuchen");
        EXPECT_TRUE(checked(find(), "fndSelectRows"));
        EXPECT_TRUE(checked(find(), "fndFlagColumns"));
        EXPECT_FALSE(checked(find(), "fndSelectCells"));
        EXPECT_TRUE(checked(find(), "fndUp"));
        EXPECT_TRUE(checked(find(), "fndIgnoreCase"));
        press(find(), "fndFinish");
    }
}
