// The graph window shown on a real X screen (a virtual one started for the test): what the
// screen shows of it is the plot, with the axis and point pixels of the exported picture.
#include <gtest/gtest.h>

#include "../table/tablefixture.h"
#include "lombuf.h"
#include "lomgraph.h"
#include "lomsel.h"
#include "lomsettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace {

// Set in the child process that runs on the virtual screen.
const char ScreenChildVariable[] = "LOM_GRAPH_SCREEN_CHILD";

// Pixels of the default variable symbol (blue) and of the axes (near black).
struct InkCount {
    int blue = 0;
    int dark = 0;
};

InkCount countInk(const QImage &image)
{
    InkCount ink;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c(rgb.pixel(x, y));
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                ++ink.blue;
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++ink.dark;
        }
    }
    return ink;
}

void waitFor(const std::function<bool()> &done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The part that runs on the virtual screen.
void checkShownWindow()
{
    lomSettings settings;
    LomBuf doc{&settings, nullptr};
    fillTable(doc, {QStringLiteral("F|X||1|2|3|4|5"), QStringLiteral("F|Y||3|1|4|1|5")}, {});
    doc.markLine('k', 0);
    doc.markLine('k', 1);
    settings.setValue(QStringLiteral("100,100,700,500,660,400"), settings.graphMainGeoSetting);
    settings.setValue(QStringLiteral("0001110"), settings.graphLaySettings);
    std::unique_ptr<lomGraph> graph(openGraph(GraphScatter, &settings, &doc, nullptr, nullptr, false));
    ASSERT_TRUE(graph->isVisible());
    waitFor([&] { return graph->windowHandle() && graph->windowHandle()->isExposed(); }, 30000);
    ASSERT_TRUE(graph->windowHandle()->isExposed());

    const QImage exported = graph->view->grab().toImage();
    const QPoint viewAt = graph->view->mapTo(graph.get(), QPoint(0, 0));
    const InkCount want = countInk(exported);
    const auto near = [](int a, int b) { return std::abs(a - b) <= b / 10; };
    // The server shows the plot once the view has painted it: the screen is read until it
    // shows the same ink as the exported picture, or until a long time has passed.
    QImage shown;
    InkCount got;
    waitFor(
        [&] {
            shown = graph->screen()
                        ->grabWindow(graph->winId(), viewAt.x(), viewAt.y(), graph->view->width(),
                                     graph->view->height())
                        .toImage();
            got = countInk(shown);
            return near(got.blue, want.blue) && near(got.dark, want.dark);
        },
        30000);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), exported.size());
    ASSERT_GT(want.blue, 100) << "the exported picture has no points";
    ASSERT_GT(want.dark, 500) << "the exported picture has no axes";
    // The screen shows the same plot: the same ink, give or take the edge pixels.
    EXPECT_NEAR(got.blue, want.blue, want.blue / 10) << "points on screen";
    EXPECT_NEAR(got.dark, want.dark, want.dark / 10) << "axes on screen";
}

}   // namespace

TEST(LomGraphOnScreen, TheShownWindowShowsThePlotOfItsExportedPicture)
{
    if (qEnvironmentVariableIsSet(ScreenChildVariable)) {
        checkShownWindow();
        return;
    }
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the graph window was not "
                        "shown on a screen";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QLatin1String(ScreenChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"),
                          QStringLiteral("-screen 0 1280x1024x24"),
                          QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=LomGraphOnScreen.*")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the screen test did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
