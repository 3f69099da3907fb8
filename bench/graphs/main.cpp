// Times a scatter plot of many relevés whose symbols take their size from a numeric header
// row and their colour from a category row: opening the window (collecting, drawing and
// rendering the view to an image) and drawing again after each resize.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QPointer>

#include "benchseam.h"
#include "lombuf.h"
#include "lomgraph.h"
#include "lomsel.h"
#include "lomsettings.h"

namespace {

double milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Header rows X, Y, a size attribute and a category of eight values, `columns` relevés.
void fillPlotTable(LomBuf &buf, int columns)
{
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> value(0.0, 100.0);
    QStringList x, y, size, category;
    for (int c = 0; c < columns; ++c) {
        x << QString::number(value(random), 'f', 2);
        y << QString::number(value(random), 'f', 2);
        size << QString::number(value(random), 'f', 1);
        category << QStringLiteral("Typ %1").arg(c % 8);
    }
    buf.clearRows();
    buf.appendRow(QLatin1Char('k'), {QStringLiteral("F"), QStringLiteral("X"), QString()}, x);
    buf.appendRow(QLatin1Char('k'), {QStringLiteral("F"), QStringLiteral("Y"), QString()}, y);
    buf.appendRow(QLatin1Char('k'), {QStringLiteral("F"), QStringLiteral("Grösse"), QString()}, size);
    buf.appendRow(QLatin1Char('k'), {QStringLiteral("T"), QStringLiteral("Typ"), QString()}, category);
    for (int r = 0; r < 4; ++r)
        buf.markLine(QLatin1Char('k'), r);
}

// What the user sees: the view rendered into an image.
QImage renderView(lomGraph &graph)
{
    return graph.view->grab().toImage();
}

}   // namespace

// Shows the graph window, then closes it as the user does and lets it go; the milliseconds of
// the close and the deletion.
double closeShown(lomGraph *graph)
{
    graph->show();
    QApplication::processEvents();
    const QPointer<lomGraph> closed = graph;
    const auto start = std::chrono::steady_clock::now();
    graph->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double took = milliseconds(start);
    checkWork(closed.isNull(), "the closed graph window did not go");
    return took;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const int columns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    lomSettings settings;
    // Legends inside the plot, all layers drawn.
    settings.setValue(QStringLiteral("0001110"), settings.graphLaySettings);
    settings.setValue(QStringLiteral("100,100,700,500,660,400"), settings.graphMainGeoSetting);
    LomBuf buf(&settings, nullptr);
    fillPlotTable(buf, columns);

    auto start = std::chrono::steady_clock::now();
    lomGraph *graph = openGraph(GraphScatter, &settings, &buf, nullptr, nullptr, false);
    const double opened = milliseconds(start);
    const QImage first = renderView(*graph);
    const double openedAndRendered = milliseconds(start);
    std::printf("scatter plot of %d relevés: %lld scene items, %d distinct symbol pictures\n",
                columns, static_cast<long long>(graph->scene->items().size()),
                graph->symbolPictures.size());
    std::printf("open (collect and draw):            %8.1f ms\n", opened);
    std::printf("open and render the view (%dx%d): %8.1f ms\n", first.width(), first.height(),
                openedAndRendered);
    checkWork(graph->scene->items().size() >= columns && !first.isNull(), "the plot does not show every relevé");

    std::vector<double> redraws;
    std::vector<double> rendered;
    for (int i = 0; i < 10; ++i) {
        const int grow = (i % 2 == 0) ? 40 : -40;
        start = std::chrono::steady_clock::now();
        graph->resize(graph->width() + grow, graph->height() + grow / 2);
        redraws.push_back(milliseconds(start));
        renderView(*graph);
        rendered.push_back(milliseconds(start));
    }
    std::sort(redraws.begin(), redraws.end());
    std::sort(rendered.begin(), rendered.end());
    std::printf("resize, draw again (median / max):   %8.1f / %.1f ms\n", redraws[redraws.size() / 2],
                redraws.back());
    std::printf("resize, draw and render (median / max): %5.1f / %.1f ms\n",
                rendered[rendered.size() / 2], rendered.back());

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i)
        graph->move(graph->pos() + QPoint(5, 5));
    std::printf("ten moves:                           %8.1f ms\n", milliseconds(start));
    const double firstClose = closeShown(graph);
    std::vector<double> closes;
    for (int i = 0; i < 5; ++i)
        closes.push_back(closeShown(openGraph(GraphScatter, &settings, &buf, nullptr, nullptr, false)));
    std::sort(closes.begin(), closes.end());
    std::printf("close and go (first / warm median):  %8.1f / %.1f ms\n", firstClose, closes[closes.size() / 2]);
    return seam.unexpected > 0 ? 1 : 0;
}
