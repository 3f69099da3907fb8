// The graph window with memory short: opening it refuses before its first widget, and every command runs out of memory into a message.
#include <gtest/gtest.h>

#include "choiceanswer.h"
#include "failingallocation.h"
#include "filefolder.h"
#include "graphfixture.h"
#include "lomtable.h"
#include "memoryshortage.h"
#include "memorysweep.h"
#include "scriptedseam.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

const QStringList TwoRows{QStringLiteral("T|Typ||a|b|a"), QStringLiteral("F|X||1|2|3"),
                          QStringLiteral("F|Y||3|1|2")};

// Header rows X and Y over `releves` relevés, and `count` species found in two of three.
QStringList biplotHeads(int releves)
{
    QString x = QStringLiteral("F|X|");
    QString y = QStringLiteral("F|Y|");
    for (int c = 0; c < releves; ++c) {
        x += QLatin1Char('|') + QString::number(c);
        y += QLatin1Char('|') + QString::number(c * 7 % 11);
    }
    return {x, y};
}

QStringList biplotSpecies(int count, int releves)
{
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        QString row = QStringLiteral("A|Species%1 name%2|").arg(i).arg(i);
        for (int c = 0; c < releves; ++c)
            row += QLatin1Char('|') + QString::number((i + c) % 3);
        rows << row;
    }
    return rows;
}

}   // namespace

// Out of memory, a graph window (and the separate legend it would open) is refused before
// its first widget and before the stored place moves; the first allocation failing and
// budgets of 1 KB to 4 MB alike.
TEST(GraphRoom, OpeningRefusesBeforeTheFirstWidget)
{
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);   // separate legends
    const QString place = t.settings.getValue(t.settings.graphMainGeoSetting);
    const QWidgetList before = QApplication::topLevelWidgets();
    std::vector<std::function<void()>> arms{[] { failAllocation(1); }};
    for (std::size_t budget = 1024; budget < WindowRoomBytes; budget *= 8)
        arms.push_back([budget] { limitAllocations(budget); });
    for (std::size_t i = 0; i < arms.size(); ++i) {
        SCOPED_TRACE(i);
        bool refused = false;
        arms[i]();
        try {
            delete openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false);
        } catch (const std::bad_alloc &) {
            refused = true;
        }
        const bool failed = allocationFailed();
        EXPECT_TRUE(refused);
        EXPECT_TRUE(failed);
        EXPECT_EQ(QApplication::topLevelWidgets(), before);
        EXPECT_EQ(t.settings.getValue(t.settings.graphMainGeoSetting), place);
    }
    // With the memory back it opens, with its legend window.
    const std::unique_ptr<lomGraph> graph(openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false));
    EXPECT_TRUE(graph->isVisible());
    ASSERT_NE(graph->legendWindow, nullptr);
    EXPECT_TRUE(graph->legendWindow->isVisible());
}

// Every command of the graph window that works, triggered by its action's name under budgets
// of nothing, then 1 KB doubling, and the one that stays outside Qt's widgets also with its n-th
// allocation failing (n = 1, 2, 4 … until it gets through; one allocation failing inside Qt's
// painting or image reading leaves Qt's own state broken, a lock held, which no program can
// mend): no exception leaves the slot, each stopped run shows one message naming the
// command, and no window it opened stays on screen (the legend of a rebuilt plot included).
TEST(GraphRoom, EveryCommandRunsOutOfMemoryIntoAMessage)
{
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("layout.txt"));
    ASSERT_TRUE(writeBytes(layout, "graphTxtAxes              Breite;Höhe\n"));
    const auto file = [&](const char *name) { return [&seam, &dir, name] { seam.answerFile(dir.filePath(QString::fromLatin1(name))); }; };
    const auto ok = [&seam] { seam.answerDialog(answerChoiceDialog(true)); };
    constexpr Shortage NthAllocation = Shortage::NthAllocation;
    constexpr Shortage Budget = Shortage::Budget;
    const struct {
        const char *action;
        std::function<void()> answers;   // queued before each run
        std::vector<Shortage> modes;
    } cases[] = {
        {"actGraphKopieren", {}, {Budget}},
        {"actGraphSpeichern", file("bild.png"), {Budget}},
        {"actLaySpeichern", file("gespeichert.txt"), {NthAllocation, Budget}},
        {"actLayEinlesen", file("layout.txt"), {Budget}},
        {"actGraphEdit", ok, {Budget}},
        {"actSetLayout", ok, {Budget}},
        {"actSetAxes", ok, {Budget}},
        {"actSetVars", ok, {Budget}},
        {"actSetSpecies", ok, {Budget}},
        {"actSetVectors", ok, {Budget}},
        {"actSetMap", ok, {Budget}},
        {"actResetAll", {}, {Budget}},
    };
    for (const auto &c : cases) {
        for (Shortage mode : c.modes) {
            SCOPED_TRACE(std::string(c.action) + (mode == NthAllocation ? " n-th allocation" : " budget"));
            t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
            const std::unique_ptr<lomGraph> graph(openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false));
            QAction *action = graph->findChild<QAction *>(QString::fromLatin1(c.action));
            ASSERT_NE(action, nullptr);
            SweepOutcome outcome;
            ASSERT_NO_FATAL_FAILURE(outcome = sweepCommand(*action, action->text(), seam, mode, 1024, [&] {
                                        QApplication::processEvents();
                                        if (c.answers)
                                            c.answers();
                                    }));
            EXPECT_TRUE(outcome.through);
            EXPECT_GE(outcome.stopped, 1);
        }
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("bild.png"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("gespeichert.txt"))));
}

// A closed graph window that had its separate legend goes without memory when it is deleted
// from outside: one closed but not yet reached by the event loop goes with the main window,
// which may be while memory is short.
TEST(GraphRoom, AGraphWindowGoesWithoutMemory)
{
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
    for (std::size_t budget : {std::size_t(0), std::size_t(1024)}) {
        SCOPED_TRACE(budget);
        lomGraph *graph = openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false);
        // Deleted here, not by itself at the next events.
        graph->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_NE(graph->legendWindow, nullptr);
        QApplication::processEvents();
        graph->close();
        QApplication::processEvents();
        limitAllocations(budget);
        delete graph;
        allocationFailed();
        EXPECT_FALSE(strayWindowShown({}));
    }
}

// Closes the window by its close button (0), Escape (1) or the title bar (2).
void closeByWay(QWidget &window, int way)
{
    if (way == 0) {
        window.close();   // its close button
    } else if (way == 1) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &escape);
    } else if (QWindow *handle = window.windowHandle()) {
        handle->close();   // the title bar
    }
}

// How the user closes a window. What leaves the close is caught, as the application catches
// what leaves an event.
void closeAsTheUserDoes(QWidget &window, int way)
{
    try {
        closeByWay(window, way);
    } catch (const std::bad_alloc &) {
    }
}

// A result window shown beside the main window and a graph window, closed by their button,
// Escape or the title bar under budgets below what closing takes: Qt hides a closing window
// after its close event, where a refusal leaves it for one still closing, which no later close
// closes. The close is refused before that instead, or gets through; with the memory back
// the next close closes it, it goes, and quitting (every window closed) ends.
TEST(GraphRoom, ACloseCutShortLeavesAWindowTheNextCloseCloses)
{
    ScriptedSeam seam;
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    QStringList lines{QStringLiteral("Art\tAnzahl"), QStringLiteral("Poa annua\t3")};
    TableRequest table;
    table.title = QStringLiteral("Ähnlichkeiten");
    table.lines = &lines;
    const CountedAllocations counted = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const struct {
        const char *name;
        std::function<QWidget *()> open;
    } kinds[] = {
        {"result table", [&] { return openTableWindow(table, nullptr, false); }},
        {"graph", [&] { return openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false); }},
    };
    for (const auto &kind : kinds) {
        for (int way = 0; way < 3; ++way) {
            for (std::size_t budget : {std::size_t(0), std::size_t(1024), std::size_t(4096)}) {
                SCOPED_TRACE(std::string(kind.name) + " way " + std::to_string(way) + " budget " + std::to_string(budget));
                const QPointer<QWidget> window = kind.open();
                QApplication::processEvents();
                limitAllocations(budget, counted);
                closeAsTheUserDoes(*window, way);
                EXPECT_TRUE(allocationFailed());
                ASSERT_FALSE(window.isNull());
                closeAsTheUserDoes(*window, way);
                EXPECT_FALSE(window->isVisible());
                QApplication::closeAllWindows();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(window.isNull());
                delete window.data();
            }
        }
    }
}

// A graph window opened as the main window opens it deletes itself once closed, with its
// separate legend window; the deletion, left to the event loop, gives the window's parts back
// where a shortage is caught, so that with every block of the heap refused it still goes, and
// the program with it does not end.
TEST(GraphRoom, AClosedGraphWindowDeletesItselfWithoutMemory)
{
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
    const CountedAllocations counted = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    for (std::size_t budget : {std::size_t(0), std::size_t(1024)}) {
        SCOPED_TRACE(budget);
        const QPointer<lomGraph> graph = openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false);
        const QPointer<lomGraph> legend = graph->legendWindow;
        ASSERT_FALSE(legend.isNull());
        QApplication::processEvents();
        graph->close();
        limitAllocations(budget, counted);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        allocationFailed();
        EXPECT_TRUE(graph.isNull());
        EXPECT_TRUE(legend.isNull());
        EXPECT_FALSE(strayWindowShown({}));
    }
}

// A biplot labels every species, and its drawing's room grows with them: a text item takes
// some 20 KB while Qt lays it out, and a block refused inside that layout ends the program.
// Opened with memory short, by budgets of the window's room and 2 KB to 8 MB more, every heap
// block counted, it is refused before its first item and leaves no window; with the memory back
// it draws every species with its label.
TEST(GraphRoom, ABiplotOfSixHundredSpeciesIsRefusedBeforeItsItems)
{
    GraphFixture t(biplotHeads(20), biplotSpecies(600, 20));
    t.mark({0, 1});
    t.settings.setValue(QStringLiteral("3,3"), t.settings.LabSpecSetting);
    const CountedAllocations counted = heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects;
    const QWidgetList before = QApplication::topLevelWidgets();
    for (std::size_t more = 2048; more <= WindowRoomBytes; more *= 2) {
        SCOPED_TRACE(more);
        limitAllocations(WindowRoomBytes + more, counted);
        bool refused = false;
        try {
            delete openGraph(GraphBiplot, &t.settings, &t.doc, nullptr, nullptr, false);
        } catch (const std::bad_alloc &) {
            refused = true;
        }
        EXPECT_TRUE(allocationFailed());
        EXPECT_TRUE(refused);
        EXPECT_EQ(QApplication::topLevelWidgets(), before);
    }
    const std::unique_ptr<lomGraph> graph(openGraph(GraphBiplot, &t.settings, &t.doc, nullptr, nullptr, false));
    EXPECT_EQ(sceneTexts(graph->scene).filter(QStringLiteral("Spe.")).size(), 600);
}

// "Darstellung (Bild) kopieren" hands the clipboard the picture as the PNG bytes it made: a
// program that pastes gets them with no memory at all, and they give the picture of the view.
TEST(GraphRoom, TheCopiedPictureIsHandedOverFinished)
{
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    const std::unique_ptr<lomGraph> graph(openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false));
    QApplication::processEvents();
    QAction *copy = graph->findChild<QAction *>(QStringLiteral("actGraphKopieren"));
    ASSERT_NE(copy, nullptr);
    QApplication::clipboard()->clear();
    copy->trigger();
    QByteArray bytes;
    bool thrown = false;
    limitAllocations(0, heapCallsRefusable() ? CountedAllocations::EveryBlock : CountedAllocations::Objects);
    try {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        bytes = data ? data->data(QStringLiteral("image/png")) : QByteArray();
    } catch (...) {
        thrown = true;
    }
    allocationFailed();
    EXPECT_FALSE(thrown);
    const QImage picture = QImage::fromData(bytes, "PNG");
    EXPECT_EQ(picture.size(), graph->view->size() * graph->view->devicePixelRatio());
}
