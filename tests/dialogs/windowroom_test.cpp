// Windows built with memory short: every builder and every dialog of the seam refuses before its first widget; the result-table window's commands and its closing pass its boundary, and its copy leaves a paste elsewhere nothing to make.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include "failingallocation.h"
#include "filefolder.h"
#include "lomchoice.h"
#include "lomtable.h"
#include "lomtree.h"
#include "memorysweep.h"
#include "memoryshortage.h"
#include "messages.h"
#include "programinteraction.h"
#include "scriptedseam.h"
#include "windowcommand.h"

namespace {

// The top-level widgets that are there now, shown or not.
QWidgetList topLevels()
{
    return QApplication::topLevelWidgets();
}

// Runs `build` with its memory short in two ways, each armed just before: the first
// allocation failing, and budgets of 1 KB to 4 MB, all below a window's room. Each run is
// refused with std::bad_alloc, and leaves no top-level widget that was not there before.
void expectRefusedBeforeFirstWidget(const std::function<void()> &build)
{
    std::vector<std::pair<std::string, std::function<void()>>> arms{{"first allocation", [] { failAllocation(1); }}};
    for (std::size_t budget = 1024; budget < WindowRoomBytes; budget *= 8)
        arms.emplace_back("budget " + std::to_string(budget), [budget] { limitAllocations(budget); });
    const QWidgetList before = topLevels();
    for (const auto &[name, arm] : arms) {
        SCOPED_TRACE(name);
        bool refused = false;
        arm();
        try {
            build();
        } catch (const std::bad_alloc &) {
            refused = true;
        }
        const bool failed = allocationFailed();
        EXPECT_TRUE(refused);
        EXPECT_TRUE(failed);
        for (QWidget *widget : topLevels())
            EXPECT_TRUE(before.contains(widget)) << widget->metaObject()->className();
    }
}

// A choice dialog with every kind of list: their models are what a deletion could stumble on.
const QString Descriptor = QStringLiteral(
    "Titel;$---Radio;;a;b;$---Check;Optionen;c;d;$---Line;Text;x;$---Combo;;rot,grün;$---List;;<single>");

}   // namespace

// Each builder of a window asks for its room itself, before its first widget, so that no
// caller can forget it; with the memory back, it builds as before.
TEST(WindowRoom, EveryBuilderRefusesBeforeItsFirstWidget)
{
    ScriptedSeam seam;
    ChoiceRequest choice;
    choice.descriptor = Descriptor;
    QStringList lines{QStringLiteral("Art\tAnzahl"), QStringLiteral("Poa annua\t3")};
    TableRequest table;
    table.title = QStringLiteral("Liste");
    table.lines = &lines;
    const QList<TreeCatalogueRow> catalogue;
    TreeRequest tree;
    tree.catalogue = &catalogue;
    const struct {
        const char *name;
        std::function<QWidget *()> build;
    } builders[] = {
        {"choice dialog", [&] { return openChoice(choice, nullptr, nullptr, nullptr, nullptr, nullptr, false); }},
        {"nested choice", [&] { return runNestedChoice(choice, nullptr).release(); }},
        {"result table", [&] { return openTableWindow(table, nullptr, false); }},
        {"function tree", [&] { return openTree(&tree, nullptr, false); }},
    };
    for (const auto &b : builders) {
        SCOPED_TRACE(b.name);
        expectRefusedBeforeFirstWidget([&] { delete b.build(); });
        // The nested choice runs modally: its dialog is answered once it is built.
        if (QLatin1String(b.name) == QLatin1String("nested choice"))
            seam.answerDialog(QDialog::Rejected);
        const std::unique_ptr<QWidget> built(b.build());
        EXPECT_NE(built, nullptr);
    }
}

// The real side of the seam asks for the room of each dialog it builds before building it:
// the file, colour, font, text and choice dialogs and the progress window. (A dialog built
// in spite of a shortage would wait for a person: it is closed as soon as its run waits, and
// named.)
TEST(WindowRoom, TheSeamsDialogsRefuseBeforeTheirFirstWidget)
{
    QStringList waited;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&waited] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            waited << QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    // Its time comes only inside a dialog's run: nothing else here runs the event loop.
    closer.start(0);
    ProgramInteraction real;
    FileDialogRequest files;
    files.caption = QStringLiteral("Öffnen");
    ChoiceRequest choice;
    choice.descriptor = Descriptor;
    // Made before memory is short: the application's font is set up on first use.
    QFont font;
    const TextInputRequest input;
    QString text;
    const struct {
        const char *name;
        std::function<void()> ask;
    } dialogs[] = {
        {"file", [&] { real.chooseFiles(files); }},
        {"colour", [&] { real.chooseColor(Qt::red, QStringLiteral("Farbe"), nullptr); }},
        {"font", [&] { real.chooseFont(font, QStringLiteral("Schrift"), nullptr); }},
        {"text", [&] { real.inputText(input, text); }},
        {"choice", [&] { real.choose(choice); }},
        {"progress", [&] { real.openProgress(QStringLiteral("Rechnen"), 10, nullptr); }},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        expectRefusedBeforeFirstWidget(d.ask);
        EXPECT_TRUE(waited.isEmpty()) << waited.join(QLatin1Char(' ')).toStdString();
        waited.clear();
    }
}

namespace {

// A result-table window of three lines, built before memory is made short.
struct ResultWindow {
    ResultWindow()
    {
        request.title = QStringLiteral("Zusammenzug");
        request.lines = &lines;
        request.folder = dir.path();
        window.reset(openTableWindow(request, nullptr, false));
        // Deleted here, not by itself at the next events.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QStringList lines{QStringLiteral("Anzahl\tWert"), QStringLiteral("2\ta"), QStringLiteral("5\tb")};
    QTemporaryDir dir;
    TableRequest request;
    std::unique_ptr<lomTable> window;
};

}   // namespace

// Every command of the result-table window, triggered by its action's name with its n-th
// allocation failing (n = 1, 2, 4 … until it gets through) and under budgets doubling from
// nothing: no exception leaves the slot, each stopped run is one message naming the command,
// no window stays that was not there, and the run that gets through does the work.
TEST(WindowRoom, ResultTableCommandsRunOutOfMemoryIntoAMessage)
{
    ResultWindow t;
    ScriptedSeam seam;
    const QString listFile = t.dir.filePath(QStringLiteral("liste.txt"));
    const QString tableFile = t.dir.filePath(QStringLiteral("liste.tab"));
    const struct {
        const char *action;
        const char *command;
        std::function<void()> answers;   // queued before each run
        std::function<bool()> done;      // whether the run that got through did its work
    } cases[] = {
        {"actListeKopieren", "Liste kopieren", {}, [] { return QApplication::clipboard()->text().startsWith(QStringLiteral("Anzahl")); }},
        {"actListeSpeichern", "Liste speichern", [&] { seam.answerFile(listFile); },
         [&] { return QFile::exists(listFile); }},
        {"actLomarixSpeichern", "als LOMARIX-Tabelle speichern", [&] { seam.answerFile(tableFile); },
         [&] { return QFile::exists(tableFile); }},
        {"actBearbEinAus", "Bearbeiten (ein / aus)", {}, [&] { return t.window->isListChanged(); }},
    };
    for (const auto &c : cases) {
        for (Shortage shortage : {Shortage::NthAllocation, Shortage::Budget}) {
            const bool nth = shortage == Shortage::NthAllocation;
            SCOPED_TRACE(std::string(c.action) + (nth ? " n-th allocation" : " budget"));
            QAction *action = t.window->findChild<QAction *>(QString::fromLatin1(c.action));
            ASSERT_NE(action, nullptr);
            const QWidgetList before = topLevels();
            // Budgets from nothing, then 16 bytes doubling: these commands need little memory,
            // and one that keeps none may get through on nothing.
            SweepOutcome outcome;
            ASSERT_NO_FATAL_FAILURE(outcome = sweepCommand(*action, QString::fromUtf8(c.command), seam, shortage, 16, [&] {
                                        QApplication::clipboard()->clear();
                                        QFile::remove(listFile);
                                        QFile::remove(tableFile);
                                        if (c.answers)
                                            c.answers();
                                    }));
            EXPECT_TRUE(outcome.through);
            // Nor did the run that got through leave a window on screen.
            EXPECT_FALSE(strayWindowShown(before));
            EXPECT_TRUE(c.done());
            EXPECT_GE(outcome.stopped, nth ? 1 : 0);
        }
    }
}

// A closed result window is deleted without memory, whether it was ever shown or not: the
// modal ones of the summaries as their command returns, the list of occurring species as it
// is replaced, which may be while memory is short. Closing a changed list that cannot be
// asked about keeps the window open.
TEST(WindowRoom, ResultTableClosesAndGoesWithoutMemory)
{
    ScriptedSeam seam;
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        for (std::size_t budget : {std::size_t(0), std::size_t(1024), std::size_t(64) << 10}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            ResultWindow t;
            lomTable *window = shown ? t.window.release() : new lomTable(t.request, nullptr);
            if (shown) {
                QApplication::processEvents();
                window->close();
                QApplication::processEvents();
            }
            limitAllocations(budget);
            delete window;
            allocationFailed();
        }
    }
    ResultWindow t;
    t.window->on_actBearbEinAus();   // the list counts as changed
    ASSERT_TRUE(t.window->isListChanged());
    // The question about the changed list cannot be shown for want of memory: the window
    // stays open with its list, and says why.
    const auto unexpected = seam.onUnexpected;
    seam.onUnexpected = [](const QString &) { throw std::bad_alloc(); };
    t.window->close();
    seam.onUnexpected = unexpected;
    EXPECT_TRUE(t.window->isVisible());
    ASSERT_FALSE(seam.shownTexts().isEmpty());
    EXPECT_TRUE(seam.shownTexts().last().startsWith(QStringLiteral("„Schließen“ wurde abgebrochen: Der Arbeitsspeicher")))
        << seam.shownTexts().last().toStdString();
    // With the memory back the question comes, and the window closes.
    seam.answerButton(AnswerNo);
    t.window->close();
    EXPECT_FALSE(t.window->isVisible());
}

// The choice dialog and the function tree go without memory too once closed, shown before
// or not: a dialog is deleted as its command returns, which may be while memory is short.
TEST(WindowRoom, ClosedChoiceDialogsAndTreesGoWithoutMemory)
{
    ChoiceRequest choice;
    choice.descriptor = Descriptor;
    const QList<TreeCatalogueRow> catalogue;
    TreeRequest tree;
    tree.catalogue = &catalogue;
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        for (std::size_t budget : {std::size_t(0), std::size_t(1024)}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            // A tree opened without running modally is shown at once.
            QWidget *const windows[] = {openChoice(choice, nullptr, nullptr, nullptr, nullptr, nullptr, false),
                                        openTree(&tree, nullptr, false)};
            for (QWidget *window : windows) {
                window->setVisible(shown);
                QApplication::processEvents();
                window->close();
            }
            QApplication::processEvents();
            limitAllocations(budget);
            for (QWidget *window : windows)
                delete window;
            allocationFailed();
            EXPECT_FALSE(strayWindowShown({}));
        }
    }
}

namespace {

// How a window is closed and goes.
enum class Closing {
    NeverShown,   // built and deleted, as a dialog whose command stopped before it ran
    RunModally,   // run modally, memory short from its answer on, deleted as its command returns
    Replaced,     // shown and closed, then deleted as a command replaces it (deleteClosedWindow)
    Deleted       // shown and closed, then deleted as it is (a deletion posted on closing)
};

// Shows the dialog and closes it, as a person would, then makes the n-th allocation from then
// on fail (none for 0).
ScriptedInteraction::DialogHandler showAndClose(long n)
{
    return [n](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        dialog.done(QDialog::Rejected);
        if (n > 0)
            failAllocation(n);
        return int(QDialog::Rejected);
    };
}

}   // namespace

// Every window kind, closed in every way, goes with any one allocation failing on the way
// (n = 1, 2, 3 … until a run gets through): Qt's destructor gives back what the shown window
// took in the toolkit (the gestures its scroll areas noted, the platform's backing store) with
// memory of its own, and a failure inside a destructor ends the program. That is given back
// where a failure is caught: a modal run or a replacement that runs short stops with
// std::bad_alloc, as its command then does; nothing leaves a deletion, no window stays on
// screen, and a window run to its end is deleted without asking for memory at all.
TEST(WindowRoom, WindowsGoWithAnyAllocationFailing)
{
    ScriptedSeam seam;
    QStringList lines{QStringLiteral("Art\tAnzahl"), QStringLiteral("Poa annua\t3")};
    TableRequest table;
    table.title = QStringLiteral("Zusammenzug");
    table.lines = &lines;
    ChoiceRequest choice;
    choice.descriptor = Descriptor;
    const QList<TreeCatalogueRow> catalogue{
        {QStringLiteral("1000"), {QStringLiteral("1 G"), QStringLiteral("2 a"), QStringLiteral("Alpha")}}};
    TreeRequest tree;
    tree.catalogue = &catalogue;
    const struct {
        const char *name;
        std::function<QWidget *(bool modal)> open;
    } kinds[] = {
        {"result table", [&](bool modal) { return openTableWindow(table, nullptr, modal); }},
        {"choice dialog", [&](bool modal) { return openChoice(choice, nullptr, nullptr, nullptr, nullptr, nullptr, modal); }},
        {"function tree", [&](bool modal) { return openTree(&tree, nullptr, modal); }},
    };
    for (const auto &kind : kinds) {
        for (Closing closing : {Closing::NeverShown, Closing::RunModally, Closing::Replaced, Closing::Deleted}) {
            SCOPED_TRACE(std::string(kind.name) + " closing " + std::to_string(int(closing)));
            const QWidgetList before = topLevels();
            bool through = false;
            int stopped = 0;
            for (long n = 1; n < 500 && !through; ++n) {
                SCOPED_TRACE("allocation " + std::to_string(n));
                const bool modal = closing == Closing::RunModally;
                if (modal)
                    seam.answerDialog(showAndClose(n));
                QWidget *window = nullptr;
                try {
                    window = kind.open(modal);
                } catch (const std::bad_alloc &) {
                    // Given back in part and dropped; the command stops here.
                    ++stopped;
                }
                // A tree opened without running modally is shown at once.
                if (window && !modal)
                    window->setVisible(closing != Closing::NeverShown);
                QApplication::processEvents();
                if (closing == Closing::Replaced || closing == Closing::Deleted)
                    window->close();
                bool escaped = false;
                if (!modal)
                    failAllocation(n);
                if (closing == Closing::Replaced) {
                    try {
                        deleteClosedWindow(window);
                    } catch (const std::bad_alloc &) {
                        ++stopped;
                    }
                } else {
                    try {
                        delete window;
                    } catch (...) {
                        escaped = true;
                    }
                }
                through = !allocationFailed();
                EXPECT_FALSE(escaped);
                EXPECT_FALSE(strayWindowShown(before));
            }
            EXPECT_TRUE(through);
            const bool stops = closing == Closing::RunModally || closing == Closing::Replaced;
            EXPECT_GE(stopped, stops ? 1 : 0);
        }
        // With the memory back, the kind opens as before; run to its end, it goes without
        // asking for any memory.
        seam.answerDialog(showAndClose(0));
        QWidget *again = kind.open(true);
        ASSERT_NE(again, nullptr);
        failAllocation(1);
        delete again;
        EXPECT_FALSE(allocationFailed());
    }
}

// A window whose modal run an exception ends (a slot inside it ran out of memory, and the
// event loop passes it on) is taken off the screen and deleted before the exception goes on:
// none stays behind, shown or not.
TEST(WindowRoom, AModalRunEndedByAnExceptionLeavesNoWindow)
{
    ScriptedSeam seam;
    ChoiceRequest choice;
    choice.descriptor = Descriptor;
    QStringList lines{QStringLiteral("Art\tAnzahl")};
    TableRequest table;
    table.lines = &lines;
    const QList<TreeCatalogueRow> catalogue;
    TreeRequest tree;
    tree.catalogue = &catalogue;
    QWidget parent;
    const struct {
        const char *name;
        std::function<void()> run;
    } runs[] = {
        {"choice dialog", [&] { openChoice(choice, nullptr, nullptr, nullptr, nullptr, &parent, true); }},
        {"choice dialog without parent", [&] { openChoice(choice, nullptr, nullptr, nullptr, nullptr, nullptr, true); }},
        {"result table", [&] { openTableWindow(table, &parent, true); }},
        {"function tree", [&] { openTree(&tree, nullptr, true); }},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        const QWidgetList before = topLevels();
        seam.answerDialog([](QDialog &dialog) -> int {
            dialog.show();
            QApplication::processEvents();
            throw std::bad_alloc();
        });
        EXPECT_THROW(r.run(), std::bad_alloc);
        EXPECT_EQ(topLevels(), before);
        EXPECT_TRUE(parent.findChildren<QDialog *>().isEmpty());
    }
}

namespace {

// What a program that pastes asks the clipboard for, asked as it comes: from Qt's event
// loop, while the window that copied runs modally. Memory is short for the paste as for
// the copy before it: the heap refuses every block beyond `budget`.
struct PasteElsewhere {
    explicit PasteElsewhere(std::size_t budget)
    {
        QMetaObject::invokeMethod(
            qApp,
            [this, budget] {
                limitAllocations(budget, heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects);
                const QMimeData *data = QApplication::clipboard()->mimeData();
                offered = data && data->hasFormat(QStringLiteral("text/plain"));
                bytes = offered ? data->data(QStringLiteral("text/plain")) : QByteArray();
                text = offered ? data->text() : QString();
                allocationFailed();
            },
            Qt::QueuedConnection);
        try {
            QApplication::processEvents();
        } catch (...) {
            allocationFailed();
            thrown = true;
        }
    }
    bool offered = false;
    bool thrown = false;
    QByteArray bytes;
    QString text;
};

}   // namespace

// "Liste kopieren" of a result window that runs modally inside a command (an analysis shows
// its results so) hands the clipboard the list's UTF-8 bytes made by the copy: a program that
// pastes later, with memory short, gets the whole list, and nothing it asks for throws into the
// event loop, which would end the command around the window in its name. The copy itself, with
// memory short by budgets doubling from nothing, stops with a message naming "Liste kopieren";
// the text the program's own paste reads is whole once there is room for it.
TEST(WindowRoom, ACopiedListIsHandedOverFinished)
{
    ScriptedSeam seam;
    QStringList lines{QStringLiteral("Art\tStetigkeit\tMittel")};
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("Carex flacca Nr. %1 – Gräser\t%2\tÜ%3").arg(i).arg(i % 5).arg(i % 7);
    TableRequest request;
    request.title = QStringLiteral("Kennartentabelle");
    request.lines = &lines;
    int copies = 0;
    seam.answerDialog([&](QDialog &dialog) {
        auto &window = static_cast<lomTable &>(dialog);
        const QByteArray whole = window.listText().toUtf8();
        QApplication::clipboard()->clear();
        bool through = false;
        for (std::size_t budget = 0; !through && budget < (std::size_t(1) << 30); budget = budget ? budget * 2 : 1024) {
            SCOPED_TRACE(budget);
            // The memory the program keeps aside for the message, as it does from its start.
            keepReserve();
            const qsizetype shown = seam.shown.size();
            // The slot called as the action calls it: Qt's signal, every heap block counted, fails
            // inside itself.
            limitAllocations(budget, heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects);
            window.on_actListeKopieren();
            through = !allocationFailed();
            ++copies;
            const QStringList messages = seam.shownTexts().mid(shown);
            EXPECT_EQ(messages.size(), through ? 0 : 1) << messages.join(QLatin1Char('|')).toStdString();
            if (!messages.isEmpty()) {
                EXPECT_TRUE(messages.first().startsWith(QStringLiteral("„Liste kopieren“"))) << messages.first().toStdString();
            }
            const PasteElsewhere paste(1024);
            EXPECT_FALSE(paste.thrown);
            EXPECT_EQ(paste.offered, through);
            EXPECT_EQ(paste.bytes, through ? whole : QByteArray());
        }
        EXPECT_TRUE(through);
        // With room for it, the list as a text too.
        const PasteElsewhere roomy(std::size_t(4) * std::size_t(whole.size()) + (std::size_t(64) << 10));
        EXPECT_FALSE(roomy.thrown);
        EXPECT_EQ(roomy.text, window.listText());
        window.close();
        return 0;
    });
    runWindowCommand(nullptr, QStringLiteral("Kennartentabelle"), [&] { delete openTableWindow(request, nullptr, true, QStringLiteral("Kennartentabelle")); });
    // One stopped at least, where only the program's objects can be refused.
    EXPECT_GE(copies, heapCallsRefusable() ? 5 : 2);
    EXPECT_TRUE(seam.shownTexts().filter(QStringLiteral("„Kennartentabelle“")).isEmpty())
        << seam.shownTexts().join(QLatin1Char('|')).toStdString();
}
