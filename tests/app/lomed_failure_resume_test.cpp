// A command that memory stopped leaves the window as a user goes on with it: the panes' current cells where the cursor is, the table changed where it was, its cover code as it was, the windows a stop took away ready to come again, and the room for the paint after the stop.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "analysesfixture.h"
#include "childprocess.h"
#include "failingallocation.h"
#include "lomedform.h"
#include "lomfindreplace.h"
#include "lomtable.h"
#include "memoryshortage.h"
#include "windowcommand.h"

using FailedCommandResume = AnalysisWindow;

// The recovery lays the panes' headers anew, which resets the selection of each pane: every
// pane keeps its current cell, so that the cell under the cursor is still the one a command
// reads (its text proposed by "Zeilen markieren", the start of a keyboard move), in a header
// pane and a data pane alike.
TEST_F(FailedCommandResume, ThePanesKeepTheirCurrentCells)
{
    window->show();
    const struct {
        RlomCell cell;
        QString text;
    } cases[] = {{RlomCell{ArtDataArea, 1, 2}, QStringLiteral("20")}, {RlomCell{KopfHeadArea, 3, 0}, QStringLiteral("Höhe")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.area);
        window->gotoCell(c.cell, true, false, false);
        const RlomCell view = window->currentCell;
        ASSERT_EQ(window->currentCellText(), c.text);
        QList<QPoint> currents;
        for (QTableWidget *pane : {window->ui->Kopftitel, window->ui->Kopfdaten, window->ui->Artnamen, window->ui->Abundanzen})
            currents << QPoint(pane->currentColumn(), pane->currentRow());
        window->runCommand(QStringLiteral("Probe"), [] { throw std::bad_alloc(); });
        EXPECT_EQ(window->currentCell.row, view.row);
        EXPECT_EQ(window->currentCellText(), c.text);
        qsizetype at = 0;
        for (QTableWidget *pane : {window->ui->Kopftitel, window->ui->Kopfdaten, window->ui->Artnamen, window->ui->Abundanzen})
            EXPECT_EQ(QPoint(pane->currentColumn(), pane->currentRow()), currents.at(at++)) << pane->objectName().toStdString();
    }
}

// A command that fails on a table changed before: whichever allocation of the recovery fails as
// well (the take-back, the panes laid out and painted anew, the message), the window still
// counts the table as changed, so that closing it asks to save. The k-th allocation after the
// command's own failure fails, for every k until the recovery gets through; in a child process,
// as a failure inside Qt's layout of the panes may leave Qt's state broken for later tests.
TEST_F(FailedCommandResume, ATableChangedBeforeStaysChangedWhateverOfTheRecoveryFails)
{
    const ChildReport report = runInChild([] { return true; }, [this] {
        window->show();
        window->gotoCell(RlomCell{ArtDataArea, 1, 1}, true, false, false);
        trigger("actionZeile_l_schen");
        EXPECT_TRUE(window->bufInterface->isChanged());
        const QString cell = doc().getCellText(RlomCell{ArtDataArea, 0, 0});
        int recoveries = 0;
        bool through = false;
        for (long k = 1; k <= 20000 && !through; ++k) {
            window->runCommand(QStringLiteral("Probe"), [this, k] {
                doc().setCellText(RlomCell{ArtDataArea, 0, 0}, QStringLiteral("5"));
                failAllocation(k);
                throw std::bad_alloc();
            });
            through = !allocationFailed();
            recoveries += through ? 0 : 1;
            EXPECT_TRUE(changed()) << "allocation " << k << " of the recovery";
            seam.shown.clear();
        }
        EXPECT_TRUE(through);
        EXPECT_GE(recoveries, 3);   // the recovery's own objects: the panes' layout, the message
        EXPECT_EQ(doc().getCellText(RlomCell{ArtDataArea, 0, 0}), cell);
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.text, QByteArray("ok"));
}

// After a stop the panes and windows are painted from the event loop: the boundaries, the main
// window's and the other windows', make their reserve again only where that paint's room is
// left beside it, and otherwise leave it to the next command's start. Under a budget (counted
// from a moment the reserve was held) short of that room, the room is there after the stop all
// the same; under a wide one the reserve is held again as well.
TEST_F(FailedCommandResume, ThePaintAfterAStopFindsItsRoomBesideTheReserve)
{
    window->show();
    const struct {
        std::size_t budget;
        bool held;
    } cases[] = {{std::size_t(16) << 10, false}, {PaneRoomBytes / 2, false}, {std::size_t(64) << 20, true}};
    for (const auto &c : cases)
        for (bool mainWindow : {true, false}) {
            SCOPED_TRACE(testing::Message() << "budget " << c.budget << (mainWindow ? ", main window" : ", other window"));
            keepReserve();
            limitAllocations(c.budget, CountedAllocations::EveryBlock);
            if (mainWindow)
                window->runCommand(QStringLiteral("Probe"), [] { throw std::bad_alloc(); });
            else
                runWindowCommand(window.get(), QStringLiteral("Probe"), [] { throw std::bad_alloc(); });
            bool room = true;
            try {
                requireRoom(PaneRoomBytes);
            } catch (const std::bad_alloc &) {
                room = false;
            }
            allocationFailed();
            EXPECT_TRUE(room);
            // Both parts go where the room beside them is short: either would leave the paint
            // after the message without its room.
            EXPECT_EQ(reserveHeld(ReservePart::Recovery), c.held);
            EXPECT_EQ(reserveHeld(ReservePart::Message), c.held);
        }
    keepReserve();
}

namespace {

// An object whose events fail as a window's layout or paint fails when memory runs out.
class FailingEvents : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::bad_alloc();
        return QObject::event(event);
    }
};

}   // namespace

// Qt cannot pass on an exception out of an event handler: the application hands every event out
// inside a catch. One that fails while a command runs (its progress or a dialog hands out the
// events) stops the command as a failure of its own would, at either boundary, with the message
// and the table as before; one that fails between commands is lost, and the next command runs.
TEST_F(FailedCommandResume, AnEventThatFailsStopsTheCommandItCameIn)
{
    window->show();
    FailingEvents failing;
    const RlomCell cell{ArtDataArea, 0, 0};
    const QString before = doc().getCellText(cell);
    for (bool mainWindow : {true, false}) {
        SCOPED_TRACE(mainWindow ? "main window" : "other window");
        seam.shown.clear();
        bool ranOn = false;
        const auto command = [&] {
            doc().setCellText(cell, QStringLiteral("5"));
            QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
            QCoreApplication::sendPostedEvents(&failing);
            ranOn = true;
        };
        EXPECT_NO_THROW(mainWindow ? window->runCommand(QStringLiteral("Probe"), command)
                                   : runWindowCommand(window.get(), QStringLiteral("Probe"), command));
        EXPECT_TRUE(ranOn);
        if (mainWindow) {
            EXPECT_EQ(doc().getCellText(cell), before);
            EXPECT_FALSE(changed());
        }
        EXPECT_EQ(seam.shownTexts().filter(QStringLiteral("Arbeitsspeicher")).size(), 1) << seam.shownTexts().join(u'\n').toStdString();
    }
    if (doc().getCellText(cell) != before)
        doc().setCellText(cell, before);
    seam.shown.clear();
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    EXPECT_NO_THROW(QCoreApplication::sendPostedEvents(&failing));
    window->runCommand(QStringLiteral("Probe"), [&] { doc().setCellText(cell, QStringLiteral("7")); });
    EXPECT_EQ(doc().getCellText(cell), QStringLiteral("7"));
    EXPECT_TRUE(seam.shownTexts().isEmpty()) << seam.shownTexts().join(u'\n').toStdString();
}

// A menu's action triggered by its shortcut (or by a call) reaches its command before Qt takes a
// block of its own: Qt lists the menus above a menu owned by a menu bar first, where a refused
// block ends the process. The main window's menus hang under the window itself; the first
// block after the trigger is refused, in a child process, and the command stops with the
// message.
TEST_F(FailedCommandResume, AMenuActionTakesNoBlockBeforeItsCommand)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    const ChildReport report = runInChild([] { return true; }, [this] {
        window->show();
        QAction *action = window->findChild<QAction *>(QStringLiteral("actionVersion"));
        EXPECT_NE(action, nullptr);
        EXPECT_NE(qobject_cast<QMenu *>(action->associatedObjects().value(0)), nullptr);
        // Qt keeps a guard of the action from its first trigger on; it is made here.
        const QPointer<QAction> held(action);
        QCoreApplication::sendPostedEvents();
        failAllocation(1, CountedAllocations::EveryBlock);
        action->trigger();
        EXPECT_TRUE(allocationFailed());
        return QByteArray(::testing::Test::HasFailure() ? "failed" : "ok"); });
    ASSERT_TRUE(report.finished) << "the child ended";
    EXPECT_EQ(report.text, QByteArray("ok"));
}

// A cover transformation into another kind sets the table's cover code with its cells, in its
// undo step. Stopped at any of its room checks, before that or after it while the window is
// painted anew, it leaves the cover code and the title that names it as they were, so that the
// covers put back are read in their own kind; with the memory back it sets the new kind.
TEST_F(FailedCommandResume, AStoppedCoverTransformationLeavesTheTablesCoverCode)
{
    window->show();
    window->updateTitle();
    const QString title = window->windowTitle();
    // Every species from percent into Braun-Blanquet.
    const auto answerArming = [this](const std::function<void()> &arm) {
        seam.answerDialog([arm](QDialog &d) {
            const int result = answerChoice({0, QString(), {2, 0}, {}, {QStringLiteral("111111")}, {}})(d);
            arm();
            return result;
        });
    };
    int stopped = 0;
    bool through = false;
    for (int check = 1; check <= 100 && !through; ++check) {
        SCOPED_TRACE(testing::Message() << "room check " << check << " refused");
        answerArming([check] { refuseRoomChecks(check, CountedAllocations::Objects, 1); });
        trigger("actionDeckungen_transformieren");
        through = !allocationFailed();
        seam.dropAnswers();
        if (through)
            break;
        ++stopped;
        EXPECT_EQ(window->settings.deckCode, 2);
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_FALSE(changed());
    }
    EXPECT_TRUE(through);
    EXPECT_GE(stopped, 2);
    EXPECT_EQ(window->settings.deckCode, 0);
    EXPECT_NE(window->windowTitle(), title);
}

namespace {

// Fails the event that tells a table window it was shown, once: the command that showed it
// stops after the window came up, as one whose paint of it runs out of memory does.
class FailingTableShow : public QObject {
public:
    bool armed = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (armed && event->type() == QEvent::ShowToParent && qobject_cast<lomTable *>(watched)) {
            armed = false;
            throw std::bad_alloc();
        }
        return false;
    }
};

// The table windows on screen, by title.
QStringList shownTableWindows()
{
    QStringList titles;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<lomTable *>(widget) && widget->isVisible())
            titles << widget->windowTitle();
    return titles;
}

}   // namespace

// The list of occurring species and the result window, stopped after their window came up: the
// window goes with the stop, and it counts as closed. Moving the cursor, which refills an open
// list, brings it back no more than after a close; the same command again opens it.
TEST_F(FailedCommandResume, AListWindowThatAStopTookAwayOpensAgain)
{
    window->show();
    FailingTableShow failing;
    qApp->installEventFilter(&failing);
    const struct {
        const char *action;
        const char *title;
    } cases[] = {{"actionArten_auflisten", "Liste der vorkommenden Arten"}, {"actionResultatfenster", "Resultatfenster"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        seam.shown.clear();
        failing.armed = true;
        trigger(c.action);
        EXPECT_FALSE(failing.armed);
        EXPECT_EQ(seam.shownTexts().filter(QStringLiteral("Arbeitsspeicher")).size(), 1)
            << seam.shownTexts().join(u'\n').toStdString();
        EXPECT_EQ(shownTableWindows(), QStringList());
        window->gotoCell(RlomCell{ArtDataArea, 1, 1}, true, false, true);
        EXPECT_EQ(shownTableWindows(), QStringList());
        trigger(c.action);
        EXPECT_EQ(shownTableWindows(), QStringList{QString::fromUtf8(c.title)});
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<lomTable *>(widget))
                widget->close();
    }
    qApp->removeEventFilter(&failing);
}

namespace {

// A widget whose size Qt cannot measure the first time, as a block refused inside Qt's layout
// of a dialog being shown leaves it.
class FailingMeasure : public QWidget {
public:
    QSize sizeHint() const override { return measured(QWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return measured(QWidget::minimumSizeHint()); }

private:
    QSize measured(QSize size) const
    {
        if (!failed) {
            failed = true;
            throw std::bad_alloc();
        }
        return size;
    }
    mutable bool failed = false;
};

}   // namespace

// The find and the replace dialog, whose showing memory cut short inside Qt's layout of them:
// the command stops with its message, and the same command again shows the dialog.
TEST_F(FailedCommandResume, AFindDialogWhoseShowAStopCutShortShowsAgain)
{
    window->show();
    const struct {
        const char *action;
        QPointer<lomFindReplace> &dialog;
    } cases[] = {{"actionSuchen", window->findDialog}, {"actionErsetzen", window->replaceDialog}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        // Made at the first opening; hidden (not closed), it is shown again by the next.
        trigger(c.action);
        const QPointer<lomFindReplace> dialog = c.dialog;
        ASSERT_NE(dialog, nullptr);
        dialog->hide();
        dialog->layout()->addWidget(new FailingMeasure);
        seam.shown.clear();
        trigger(c.action);
        EXPECT_EQ(seam.shownTexts().filter(QStringLiteral("Arbeitsspeicher")).size(), 1)
            << seam.shownTexts().join(u'\n').toStdString();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible());
        trigger(c.action);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
    }
}
