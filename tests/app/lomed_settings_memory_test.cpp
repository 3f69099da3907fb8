// The editor settings with memory short: after commands that ran out of it the style sheets still apply and a change of the fonts reaches the panes, and applying them stops before the toolbars are touched.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTableWidget>
#include <QToolBar>

#include "commandfailure.h"
#include "failingallocation.h"
#include "lombuf.h"
#include "lomedform.h"
#include "settings_fixture.h"

namespace {

// Whether a new widget takes the colour its style sheet gives it. Qt's style-sheet code
// keeps a note of the style at work while it runs; memory that runs out inside it leaves
// the note behind, and from then on every style sheet of the program is passed over.
bool styleSheetsApply()
{
    QLabel label;
    label.setStyleSheet(QStringLiteral("QLabel { color: rgb(1,2,3) }"));
    label.ensurePolished();
    return label.palette().color(QPalette::WindowText) == QColor(1, 2, 3);
}

}   // namespace

// Commands that change the marks run out of memory at their first allocation, their second,
// fourth and so on until one gets through: the window's update after each (the marked look
// of the cursor cell and of the corner buttons) must not leave Qt's style sheets switched
// off. Then, in a new window, the editor dialog's new cell font reaches the panes: with the
// note left behind, the change of the fonts read the style of the window that was gone.
TEST_F(SettingsFixture, FontsAndStyleSheetsWorkAfterCommandsThatRanOutOfMemory)
{
    ASSERT_TRUE(styleSheetsApply());
    const struct {
        const char *action;
        const char *speciesMarks;   // the marks of the species rows before the command
        bool asks;                  // it asks which rows: every row of the cursor's part
    } cases[] = {
        {"actionKomplement_markieren", "010", false},
        {"actionKomplement_markieren", "101", false},
        {"actionMarkierung_invertieren", "010", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        QAction *const action = window->findChild<QAction *>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr);
        // QAction::trigger guards the action with a QPointer; with this one it allocates no more.
        const QPointer<QAction> held(action);
        bool through = false;
        for (long n = 1; n <= (1L << 20) && !through; n *= 2) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            window->bufInterface->document()->setLineMarks(QLatin1Char('a'), QString::fromLatin1(c.speciesMarks));
            window->refreshPanes();
            window->gotoCell(RlomCell{ArtDataArea, 1, 0}, true, false, false);
            // Armed after the dialog was answered: the room for a dialog is made sure of
            // before it is built.
            if (c.asks)
                seam.answerDialog([n](QDialog &d) {
                    const int result = answerChoice(radioAnswer(1))(d);
                    failAllocation(n);
                    return result;
                });
            else
                failAllocation(n);
            action->trigger();
            through = !allocationFailed();
            seam.dropAnswers();
            ASSERT_TRUE(styleSheetsApply());
        }
        EXPECT_TRUE(through);
    }

    start({QStringLiteral("lomarix"), tablePath});
    seam.answerDialog(okAfter([](lomChoice &editor) { choiceButton(editor, ButLabKind, 0)->click(); }));
    seam.answerFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    trigger("actionEditor");
    EXPECT_EQ(window->ui->Abundanzen->font().pointSize(), 13);
    EXPECT_TRUE(styleSheetsApply());
}

// "Editor" applies what its dialogs stored once they closed: it fills the main toolbar anew
// (a button Qt makes for each action), moves and shows the toolbars and lays the panes out.
// With memory short from its answer on, by budgets of nothing and 1 KB doubling, every heap
// block counted, it stops before the first toolbar is touched: one message naming the
// command, the toolbars as they were, and the run that gets through fills them again.
TEST_F(SettingsFixture, EditorShortOfMemoryAfterItsAnswerLeavesTheToolbarsWhole)
{
    window->show();
    QApplication::processEvents();
    const CountedAllocations counted = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const auto toolbarState = [this] {
        QList<QList<QAction *>> state{window->settings.mainToolbar->actions()};
        for (QToolBar *toolbar : std::as_const(window->settings.toolbars))
            state.append(toolbar->actions());
        return state;
    };
    const auto mainActions = [this] {
        QList<QAction *> actions = window->settings.mainToolbar->actions();
        actions.removeIf([](const QAction *action) { return action->isSeparator(); });
        return actions;
    };
    const QList<QList<QAction *>> before = toolbarState();
    const QList<QAction *> mainBefore = mainActions();
    ASSERT_FALSE(mainBefore.isEmpty());
    QAction *const action = window->findChild<QAction *>(QStringLiteral("actionEditor"));
    ASSERT_NE(action, nullptr);
    const QPointer<QAction> held(action);
    const QString command = commandName(action->text());
    int stopped = 0;
    bool through = false;
    for (std::size_t budget = 0; !through && budget < (std::size_t(1) << 30); budget = budget ? budget * 2 : 1024) {
        SCOPED_TRACE(budget);
        seam.answerDialog([budget, counted](QDialog &dialog) {
            const int result = answerChoiceDialog(true)(dialog);
            limitAllocations(budget, counted);
            return result;
        });
        const int shown = int(seam.shown.size());
        action->trigger();
        through = !allocationFailed();
        seam.dropAnswers();
        if (through)
            break;
        ++stopped;
        const QStringList messages = shownSince(shown).filter(QStringLiteral("Arbeitsspeicher"));
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("„") + command + QStringLiteral("“")))
            << messages.first().toStdString();
        EXPECT_EQ(toolbarState(), before);
    }
    EXPECT_TRUE(through);
    EXPECT_GE(stopped, 10);
    EXPECT_EQ(mainActions(), mainBefore);
}
