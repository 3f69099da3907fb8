// Times opening a generated table file in the main window (File › Open, the file chosen by script)
// up to the first paint of all four panes, beside the whole-file reader alone on the same file in
// the same run: what an open costs besides reading.
// Usage: bench_windowopen [--margins] [columns [speciesRows [headerRows]]]   (default 20000 3000 30)
// --margins shows every statistic the margins offer (header-row totals and counts, species-row
// and column presences and cover sums) instead of the default row and column numbers.
// bench_windowopen --start [rounds [columns [speciesRows [headerRows]]]] (default 7 rounds) times
// instead the program itself in a fresh process, from its start with the table named on its
// command line to the first paint of its four panes, beside the reader's first call in a fresh
// process of its own (bench/windowopen/startup.h); key start-<columns>x<speciesRows>.
// bench_windowopen --prepare folder [columns [speciesRows [headerRows]]] writes the table and the
// program's folder alone, for bench/windowopen/xvfb.sh, which times the start on a display.
// Both are timed as processor time of the one GUI thread: first the reader alone and then the
// window on a freshly read file (the first calls), then three more of each in turn (warm). The
// figure line (key open-<columns>x<speciesRows>, or open-margins-…) gives the window's first
// open as "first", its best warm open as "warm" and the reader's first call as the floor, so
// that first / floor is the window's cost over the reader's. The parts of one more open, each
// timed on its own, follow: the reading, the cursor, the panes with their margins, the cover-code
// check and the paint.
#include "benchfigure.h"
#include "benchseam.h"
#include "covercodes.h"
#include "coverreading.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "panepaints.h"
#include "startup.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Runs the event loop until every pane has painted, 10 s at most; whether they all did.
bool waitForPaint(PanePaints &paints)
{
    QElapsedTimer timer;
    timer.start();
    while (!paints.allPainted() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return paints.allPainted();
}

// One timed call: processor seconds of this thread and wall seconds.
struct Call {
    double cpu = 0;
    double wall = 0;
};

template <typename Step>
Call timed(Step step)
{
    QElapsedTimer timer;
    const double cpu = threadSeconds();
    timer.start();
    step();
    return Call{threadSeconds() - cpu, double(timer.nsecsElapsed()) / 1e9};
}

// The table's shape, to check what the reader and the window read against the generated table.
struct Shape {
    int kopfRows = 0;
    int artRows = 0;
    int columns = 0;
    bool operator==(const Shape &o) const
    {
        return kopfRows == o.kopfRows && artRows == o.artRows && columns == o.columns;
    }
};

Shape shapeOf(const LomBuf &buf)
{
    return Shape{buf.kopfRowCount(), buf.artRowCount(), buf.columnCount()};
}

// The reader alone into a new document, as the window's Open reads.
Call readAlone(const QString &path, Shape &shape)
{
    auto buf = std::make_unique<LomBuf>(nullptr, nullptr);
    const Call call = timed([&] { readTableFile(*buf, path); });
    shape = shapeOf(*buf);
    return call;
}

// File › Open in the window, the file chosen by script, until every pane has painted.
Call openInWindow(Lomed &window, ScriptedInteraction &seam, PanePaints &paints, const QString &path, bool &painted)
{
    seam.answerFile(path);
    paints.reset();
    return timed([&] {
        window.findChild<QAction *>(QStringLiteral("action_ffnen"))->trigger();
        painted = waitForPaint(paints);
    });
}

// The parts of an open, each timed on its own as the window runs them after reading.
void printParts(Lomed &window, PanePaints &paints, const QString &path)
{
    const auto part = [](const char *what, const std::function<void()> &step) {
        std::printf("  %-44s %8.3f s cpu\n", what, timed(step).cpu);
    };
    std::printf("the parts of one more open:\n");
    LomBuf *doc = window.bufInterface->document();
    part("read the file into the window's table", [&] { readTableFile(*doc, path); });
    part("title and marks", [&] {
        window.updateTitle();
        window.bufInterface->clearMarks();
    });
    part("cursor to the first cells", [&] { window.moveCursor(QLatin1Char('O')); });
    part("write the panes and their margins", [&] { window.refreshPanes(); });
    part("check the covers against the cover code", [&] { coverCodeFit(*doc, window.settings.deckCode); });
    part("paint the four panes", [&] {
        paints.reset();
        waitForPaint(paints);
    });
}

// Writes the generated table to `path` and notes its shape; false, after saying so, where it could
// not be written.
bool writeGeneratedTable(const TableGenSpec &spec, const QString &path, Shape &shape)
{
    LomBuf buf(nullptr, nullptr);
    generateTable(buf, spec);
    if (!writeTableFile(buf, path)) {
        std::printf("could not write %s\n", qUtf8Printable(path));
        return false;
    }
    shape = shapeOf(buf);
    return true;
}

// The figure of the opening: its first and best warm call beside the reader's first call, the
// warm calls' range of ratios (sorted) and the first open's wall time.
BenchFigure openFigure(const QString &key, const Call &openFirst, const Call &openWarm, const Call &readFirst,
                       const QList<double> &ratios)
{
    BenchFigure figure;
    figure.key = key;
    figure.first = openFirst.cpu;
    figure.warm = openWarm.cpu;
    figure.floor = readFirst.cpu;
    figure.note = QStringLiteral("to the first paint of the four panes; the floor is the whole-file reader's first "
                                 "call; warm calls %1–%2× the reader's beside them; wall time of the first open %3 s")
                      .arg(ratios.first(), 0, 'f', 2)
                      .arg(ratios.last(), 0, 'f', 2)
                      .arg(openFirst.wall, 0, 'f', 2);
    return figure;
}

// One reading in a child of its own, with a seam that answers nothing.
int readOnceQuietly(int argc, char **argv)
{
    BenchSeam quiet;
    const int status = readOnce(argc, argv);
    return status;
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc > 1 && std::strcmp(argv[1], "--start") == 0)
        return runStartRounds(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--prepare") == 0)
        return prepareStartFolder(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--read-once") == 0)
        return readOnceQuietly(argc, argv);
    const bool margins = argc > 1 && std::strcmp(argv[1], "--margins") == 0;
    if (margins) {
        --argc;
        ++argv;
    }
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 30);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.tab"));
    Shape generated;
    if (!writeGeneratedTable(spec, path, generated))
        return 1;

    BenchSeam seam;
    QStringList unexpected;
    seam.onUnexpected = [&unexpected](const QString &what) { unexpected.append(what); };
    // The program's own files (catalogue, species database) lie beside the benchmark.
    const QStringList arguments{QStringLiteral("lomarix")};
    Lomed window(nullptr, QString(), &arguments);
    window.saveSettingsOnClose = false;
    // The generated covers are extended Braun-Blanquet codes: the cover code a user of such a
    // table has chosen, so that the open tells nothing.
    window.settings.setDeckSetting(QString::number(CoverCodeKind::BrBlExt));
    if (margins)
        window.settings.setValue(QStringLiteral("1111111111111111"), window.settings.edBorderSettings);
    window.resize(1366, 768);
    window.show();
    QCoreApplication::processEvents();
    PanePaints paints(window);

    Shape readShape;
    bool painted = false;
    const Call readFirst = readAlone(path, readShape);
    const Call openFirst = openInWindow(window, seam, paints, path, painted);
    bool shapesRight = readShape == generated && shapeOf(*window.bufInterface->document()) == generated;
    std::printf("first calls:   reader %7.3f s cpu %7.3f s wall, window %7.3f s cpu %7.3f s wall (%.2f x)\n",
                readFirst.cpu, readFirst.wall, openFirst.cpu, openFirst.wall, openFirst.cpu / readFirst.cpu);
    Call readWarm{1e300, 1e300};
    Call openWarm{1e300, 1e300};
    QList<double> ratios;
    for (int i = 0; i < 3; ++i) {
        const Call read = readAlone(path, readShape);
        bool again = false;
        const Call opened = openInWindow(window, seam, paints, path, again);
        painted = painted && again;
        shapesRight = shapesRight && readShape == generated;
        readWarm.cpu = std::min(readWarm.cpu, read.cpu);
        openWarm.cpu = std::min(openWarm.cpu, opened.cpu);
        ratios.append(opened.cpu / read.cpu);
        std::printf("warm call %d:   reader %7.3f s cpu %7.3f s wall, window %7.3f s cpu %7.3f s wall (%.2f x)\n",
                    i + 1, read.cpu, read.wall, opened.cpu, opened.wall, ratios.last());
    }
    std::sort(ratios.begin(), ratios.end());
    printParts(window, paints, path);

    BenchFigure figure = openFigure(QStringLiteral("open-%1%2x%3")
                                        .arg(margins ? QStringLiteral("margins-") : QString())
                                        .arg(spec.columns)
                                        .arg(spec.speciesRows),
                                    openFirst, openWarm, readFirst, ratios);
    figure.checked = painted && shapesRight && unexpected.isEmpty() && seam.pendingAnswers() == 0;
    if (!figure.checked)
        std::printf("check failed: every pane painted %d, shapes right %d, unexpected: %s\n", painted, shapesRight,
                    qUtf8Printable(unexpected.join(QStringLiteral("; "))));
    printFigure(figure);
    return figure.checked ? 0 : 1;
}
