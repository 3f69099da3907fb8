// Graph windows opened and closed from the main window: a closed one goes, with its legend window and its memory.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "childprocess.h"
#include "filefolder.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomgraph.h"
#include "scriptedseam.h"
#include "testpaths.h"

namespace {

// A table of `releves` relevés: three numeric header rows, a category row and six species with
// covers in every third relevé or so, all drawn from a fixed rule.
QByteArray plotTable(int releves)
{
    QByteArray text = "T\tAufnahme\t";
    for (int r = 0; r < releves; ++r)
        text += "\tR" + QByteArray::number(r + 1);
    const auto row = [&](const char *head, const auto &value) {
        text += QByteArray("\n") + head + "\t";
        for (int r = 0; r < releves; ++r)
            text += "\t" + value(r);
    };
    row("F\tHöhe", [](int r) { return QByteArray::number(400 + (r * 37) % 900); });
    row("P\tDeckung", [](int r) { return QByteArray::number(5 + (r * 13) % 95); });
    row("F\tNeigung", [](int r) { return QByteArray::number((r * 7) % 45); });
    const char *const types[] = {"Wald", "Wiese", "Moor"};
    row("T\tTyp", [&](int r) { return QByteArray(types[r % 3]); });
    const char *const species[] = {"Fagus sylvatica", "Oxalis acetosella", "Carex flacca",
                                   "Poa annua", "Briza media", "Luzula luzuloides"};
    const char *const covers[] = {"r", "+", "1", "2", "3", "4", "5"};
    for (int s = 0; s < 6; ++s)
        row((QByteArray("A\t") + species[s]).constData(),
            [&](int r) { return (r + s) % 3 == 0 ? QByteArray(covers[(r * (s + 1)) % 7]) : QByteArray(); });
    return text + "\n";
}

class GraphWindowMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        linkProgramFiles(dir.path());
        const QString table = dir.filePath(QStringLiteral("gross.tab"));
        writeOrFail(table, plotTable(2000));
        const QStringList arguments{QStringLiteral("lomarix"), table};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        // Legends in a window of their own, all three layers drawn.
        window->settings.setValue(QStringLiteral("1001110"), window->settings.graphLaySettings);
        for (int row : {1, 2, 3})
            window->bufInterface->document()->markLine('k', row);
        seam.shown.clear();   // what the start told about the species list
    }

    // The graph windows and their legend windows there are, shown or not.
    static int graphWindows()
    {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += qobject_cast<lomGraph *>(widget) != nullptr;
        return count;
    }

    // Opens a graph with the action and closes it as the user does, then lets the event loop
    // finish what the close left to it.
    void openAndClose(const char *action)
    {
        const int before = graphWindows();
        triggerAction(action);
        QPointer<lomGraph> graph;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<lomGraph *>(widget); shown && shown->isVisible() && shown->graphType != GraphLegend)
                graph = shown;
        ASSERT_FALSE(graph.isNull()) << action;
        ASSERT_GT(graphWindows(), before) << action;
        // Every plot but the matrix plot shows its legend in a window of its own.
        const bool legendApart = std::strcmp(action, "actionMatrixplot") != 0;
        const QPointer<lomGraph> legend = graph->legendWindow;
        EXPECT_EQ(!legend.isNull(), legendApart) << action;
        graph->close();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(graph.isNull()) << action;
        EXPECT_TRUE(legend.isNull()) << action;
    }

    void triggerAction(const char *name)
    {
        QAction *action = window->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    ScriptedSeam seam;
    QTemporaryDir dir;
    std::unique_ptr<Lomed> window;
};

const char *const GraphActions[] = {"actionStreudiagramm", "actionLiniendiagramm", "actionBiplot", "actionMatrixplot"};

}   // namespace

// Twenty graphs of each kind over 2,000 relevés, opened and closed one after the other: no graph
// window is left, shown or hidden, legend windows included, and the resident memory is back
// within a tenth of what it was after one of each (kept, each of them held some megabytes until
// the main window went).
TEST_F(GraphWindowMemory, ClosedGraphWindowsGoWithTheirMemory)
{
    // One of each first: what the first drawing of each kind leaves for good (fonts, symbol
    // pictures of the settings, Qt's caches) is no graph's.
    for (const char *action : GraphActions)
        ASSERT_NO_FATAL_FAILURE(openAndClose(action));
    EXPECT_EQ(graphWindows(), 0);
    handFreedPagesBack();
    const long long before = residentBytes();
    ASSERT_GT(before, 0);

    for (int round = 0; round < 20; ++round)
        for (const char *action : GraphActions)
            ASSERT_NO_FATAL_FAILURE(openAndClose(action));
    EXPECT_EQ(graphWindows(), 0);
    handFreedPagesBack();
    const long long after = residentBytes();
    EXPECT_LE(after, before + before / 10) << "resident memory " << (before >> 20) << " MB before, "
                                           << (after >> 20) << " MB after 80 graphs opened and closed";
    // No graph told anything: each had its numbers.
    EXPECT_TRUE(seam.shown.isEmpty()) << seam.shownTexts().join("|").toStdString();
}

// Escape closes a graph window as a dialog is closed, without its close event: the window goes
// all the same, and its legend window with it.
TEST_F(GraphWindowMemory, EscapeClosesTheGraphAndItsLegendWindow)
{
    triggerAction("actionStreudiagramm");
    QPointer<lomGraph> graph;
    for (lomGraph *found : window->findChildren<lomGraph *>(Qt::FindDirectChildrenOnly))
        graph = found;
    ASSERT_FALSE(graph.isNull());
    const QPointer<lomGraph> legend = graph->legendWindow;
    ASSERT_FALSE(legend.isNull());
    ASSERT_TRUE(legend->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(graph->view, &escape);
    EXPECT_FALSE(graph->isVisible());
    EXPECT_FALSE(legend->isVisible());
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graph.isNull());
    EXPECT_TRUE(legend.isNull());
    EXPECT_EQ(graphWindows(), 0);
}
