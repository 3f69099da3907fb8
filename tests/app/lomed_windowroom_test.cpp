// The windows of the main window's commands with memory short: result windows that go without memory, the kept windows replaced and opened again after a refusal, choice dialogs refused before their first widget.
#include "analysesfixture.h"
#include "failingallocation.h"
#include "memorysweep.h"
#include "shownwindows.h"

#include <QApplication>
#include <QPointer>

using WindowRoom = AnalysisWindow;

// A modal result window of the summaries is deleted as its command returns: with the memory
// short from the moment it was answered (budgets from nothing to 256 KB), its going takes
// none, so the program goes on; the window is gone and the table is as it was.
TEST_F(WindowRoom, ModalSummaryWindowsGoWithoutMemory)
{
    const struct {
        const char *action;
        int row;   // the header row under the cursor, counted
    } cases[] = {
        {"actionZusammenzug", 2},
        {"actionZusammenzug", 1},
    };
    for (const auto &c : cases) {
        for (std::size_t budget : {std::size_t(0), std::size_t(1) << 10, std::size_t(16) << 10, std::size_t(256) << 10}) {
            SCOPED_TRACE(std::string(c.action) + " budget " + std::to_string(budget));
            window->bufInterface->clearMarks();
            window->gotoCell(RlomCell{2, c.row, 0}, true, false, false);
            QPointer<QDialog> result;
            seam.answerDialog([&result, budget](QDialog &d) {
                result = &d;
                limitAllocations(budget);
                return 0;
            });
            try {
                trigger(c.action);
            } catch (...) {
                // What the main window's recovery lets out is not this test's concern; the
                // program living on is.
            }
            allocationFailed();
            seam.dropAnswers();
            EXPECT_TRUE(result.isNull());
            EXPECT_EQ(shownWindows(), QWidgetList{});
            EXPECT_FALSE(changed());
        }
    }
}

// The list of occurring species, replaced while memory is short: the old window goes without
// memory, the new one is refused before its first widget with the memory message, and with
// the memory back the list opens again.
TEST_F(WindowRoom, SpeciesListReplacedWithMemoryShort)
{
    window->show();
    doc().markLine('c', 0, true);
    trigger("actionArten_auflisten");
    ASSERT_EQ(shownWindows().size(), 2);
    doc().markLine('c', 3, true);
    for (std::size_t budget : {std::size_t(64) << 10, std::size_t(1) << 20}) {
        SCOPED_TRACE(budget);
        // A list of other lines replaces the window, when it is closed.
        for (QWidget *shown : shownWindows())
            if (shown != window.get())
                shown->close();
        doc().markLine('c', budget == (std::size_t(64) << 10) ? 4 : 5, true);
        const qsizetype before = seam.shown.size();
        limitAllocations(budget);
        try {
            trigger("actionArten_auflisten");
        } catch (...) {
        }
        EXPECT_TRUE(allocationFailed());
        const QStringList texts = seam.shownTexts().mid(before);
        EXPECT_EQ(texts.filter(QStringLiteral("Arbeitsspeicher")).size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shownWindows(), QWidgetList{window.get()});
    }
    trigger("actionArten_auflisten");
    EXPECT_EQ(shownWindows().size(), 2);
}

// The windows the main window keeps and replaces once they are closed (the row results, the
// list of occurring species), replaced under budgets from nothing, then doubling from 1 KB
// until a run gets through: each stopped run tells of it once and leaves no window; the window
// replaced is forgotten before anything can fail, so that the next run does not take it away
// a second time, and with the memory back the window opens again.
TEST_F(WindowRoom, KeptWindowsOpenAgainAfterARefusal)
{
    window->show();
    doc().markLine('c', 0, true);
    for (const char *action : {"actionResultatfenster", "actionArten_auflisten"}) {
        SCOPED_TRACE(action);
        QAction *pressed = window->findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_NE(pressed, nullptr);
        // A window to replace: opened once and closed before every run.
        trigger(action);
        ASSERT_EQ(shownWindows().size(), 2);
        const auto closeOthers = [this] {
            for (QWidget *shown : shownWindows())
                if (shown != window.get())
                    shown->close();
        };
        SweepOutcome outcome;
        ASSERT_NO_FATAL_FAILURE(outcome = sweepCommand(*pressed, pressed->text(), seam, Shortage::Budget, 1024, closeOthers));
        EXPECT_TRUE(outcome.through);
        EXPECT_GE(outcome.stopped, 3);
        closeOthers();
        trigger(action);
        EXPECT_EQ(shownWindows().size(), 2);
        closeOthers();
    }
}

// A command whose choice dialog is built by the common dialog run ("Markierung invertieren"),
// started with little memory left (1 KB to 4 MB, all below a window's room): the dialog is
// refused before its first widget, so that no half-built one is left among the windows.
TEST_F(WindowRoom, ChoiceDialogOfACommandIsRefusedBeforeItsFirstWidget)
{
    const QWidgetList before = QApplication::topLevelWidgets();
    for (std::size_t budget = 1024; budget < (std::size_t(4) << 20); budget *= 4) {
        SCOPED_TRACE(budget);
        limitAllocations(budget);
        try {
            trigger("actionMarkierung_invertieren");
        } catch (...) {
            // What the main window's recovery lets out is not this test's concern.
        }
        EXPECT_TRUE(allocationFailed());
        EXPECT_TRUE(window->findChildren<lomChoice *>().isEmpty());
        for (QWidget *widget : QApplication::topLevelWidgets())
            EXPECT_TRUE(before.contains(widget)) << widget->metaObject()->className();
    }
    // With the memory back, the dialog comes.
    const qsizetype shown = seam.shown.size();
    seam.answerDialog(answerChoiceDialog(false));
    trigger("actionMarkierung_invertieren");
    ASSERT_EQ(seam.shown.size(), shown + 1);
    EXPECT_EQ(seam.shown.last().kind, QStringLiteral("dialog"));
}
