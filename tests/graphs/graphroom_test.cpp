// The graph window with memory short: opening it refuses before its first widget, and every command runs out of memory into a message.
#include <gtest/gtest.h>

#include "choiceanswer.h"
#include "failingallocation.h"
#include "filefolder.h"
#include "graphfixture.h"
#include "memoryshortage.h"
#include "scriptedseam.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace {

const QStringList TwoRows{QStringLiteral("T|Typ||a|b|a"), QStringLiteral("F|X||1|2|3"),
                          QStringLiteral("F|Y||3|1|2")};

// Whether a top-level widget other than those `before` is shown.
bool strayWindowShown(const QWidgetList &before)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !before.contains(widget))
            return true;
    return false;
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
    enum Mode { NthAllocation, Budget };
    const struct {
        const char *action;
        std::function<void()> answers;   // queued before each run
        std::vector<Mode> modes;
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
        for (Mode mode : c.modes) {
            SCOPED_TRACE(std::string(c.action) + (mode == NthAllocation ? " n-th allocation" : " budget"));
            t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
            const std::unique_ptr<lomGraph> graph(openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false));
            QAction *action = graph->findChild<QAction *>(QString::fromLatin1(c.action));
            ASSERT_NE(action, nullptr);
            // Held, so that the trigger's own guard of the action takes no memory.
            const QPointer<QAction> held(action);
            const QString command = action->text();
            int failures = 0;
            bool through = false;
            for (std::size_t n = mode == NthAllocation ? 1 : 0; n < (std::size_t(1) << 30) && !through;
                 n = n == 0 ? 1024 : n * 2) {
                QApplication::processEvents();
                const QWidgetList before = QApplication::topLevelWidgets();
                if (c.answers)
                    c.answers();
                const qsizetype shown = seam.shown.size();
                if (mode == NthAllocation)
                    failAllocation(long(n));
                else
                    limitAllocations(n);
                bool leaked = false;
                try {
                    action->trigger();
                } catch (...) {
                    leaked = true;
                }
                through = !allocationFailed();
                EXPECT_FALSE(leaked) << n;
                EXPECT_EQ(seam.busyDepth, 0) << n;
                if (through)
                    break;
                ++failures;
                EXPECT_FALSE(strayWindowShown(before)) << n;
                seam.dropAnswers();
                const QStringList texts = seam.shownTexts().mid(shown);
                const QStringList messages = texts.filter(QStringLiteral("Arbeitsspeicher reichte nicht aus"));
                ASSERT_EQ(messages.size(), 1) << n << " " << texts.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(messages.first().startsWith(QStringLiteral("„") + command + QStringLiteral("“")))
                    << messages.first().toStdString();
            }
            EXPECT_TRUE(through);
            EXPECT_GE(failures, 1);
        }
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("bild.png"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("gespeichert.txt"))));
}

// A closed graph window that had its separate legend goes without memory: closed, it stays
// until the main window goes, which may be while memory is short.
TEST(GraphRoom, AGraphWindowGoesWithoutMemory)
{
    GraphFixture t(TwoRows);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
    for (std::size_t budget : {std::size_t(0), std::size_t(1024)}) {
        SCOPED_TRACE(budget);
        lomGraph *graph = openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false);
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
