// Times the edits and analyses that walk a whole national-size table, and the program's
// start on a table file, with the peak memory after each step.
// Usage: bench_bigtable [columns [speciesRows [headerRows]]]   (default 20000 3000 30)
//        bench_bigtable --start FILE   (builds the main window on the file, offscreen)
#include "analysisoptions.h"
#include "benchseam.h"
#include "lombuf.h"
#include "lomed.h"
#include "speciestable.h"
#include "tablegen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void timed(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-52s %9.1f ms   peak %7.1f MB\n", what, double(timer.nsecsElapsed()) / 1e6, peakMb());
    std::fflush(stdout);
}

// The window on the file, built and shown, until the event loop has run once.
int startWindow(int argc, char **argv, const char *file)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The program's own files lie beside the benchmark, as beside the program.
    const QStringList arguments{QStringLiteral("lomarix"), QString::fromLocal8Bit(file)};
    QElapsedTimer timer;
    timer.start();
    Lomed window(nullptr, QString(), &arguments);
    window.saveSettingsOnClose = false;
    window.show();
    QCoreApplication::processEvents();
    std::printf("start the program on %s: %.3f s, peak %.1f MB\n", file, double(timer.nsecsElapsed()) / 1e9,
                peakMb());
    return 0;
}

}   // namespace

int main(int argc, char **argv)
{
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    if (argc > 2 && std::strcmp(argv[1], "--start") == 0)
        return startWindow(argc, argv, argv[2]);

    TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 30);
    std::printf("peak before the table %.1f MB\n", peakMb());
    LomBuf buf(nullptr, nullptr);
    timed("generate", [&] { generateTable(buf, spec); });

    const int middle = buf.columnCount() / 2;
    timed("insert 100 columns in the middle", [&] { buf.insertColumns(middle, 100); });
    timed("delete 100 marked columns", [&] {
        for (int c = middle; c < middle + 100; ++c)
            buf.markLine(QLatin1Char('c'), c);
        buf.deleteMarkedColumns();
    });
    checkWork(buf.columnCount() == spec.columns, "the table did not get its 100 columns and lose them again");

    // The column heads of a window's width with their three statistics shown.
    timed("statistics of 30 column heads, column by column", [&] {
        double total = 0;
        for (int c = middle; c < middle + 30; ++c)
            for (const int kind : {ColumnPresenceCount, ColumnCoverSum, ColumnPercentSum})
                total += buf.calcGroupStatistic(kind, c, false, false);
        if (total < 0)
            std::printf("?");
    });

    for (const int key : {int(SortByCoverSum), int(SortByLabel)}) {
        SortRequest sort;
        sort.what = SortRows;
        sort.keyKind = key;
        sort.descending = key == SortByCoverSum;
        const char *what = key == SortByCoverSum ? "sort all species rows by cover sum"
                                                 : "sort all species rows by name";
        timed(what, [&] {
            for (int r = 0; r < buf.artRowCount(); ++r)
                buf.markLine(QLatin1Char('a'), r);
            buf.sortTable(&sort, ArtHeadArea);
        });
    }

    // Fifty groups of relevés in a header row of their own.
    const int groupRow = buf.kopfRowCount();
    buf.insertRows(KopfHeadArea, groupRow, 1);
    buf.setCellText({KopfHeadArea, groupRow, 1}, QStringLiteral("Gruppe"));
    for (int c = 0; c < buf.columnCount(); ++c)
        buf.setCellText({KopfDataArea, groupRow, c}, QStringLiteral("G%1").arg(c % 50));
    AnalysisOptions options;
    options.kind = SynopticTable;
    options.criterion = QString(buf.kopfRowCount(), QLatin1Char('0'));
    options.criterion[groupRow] = QLatin1Char('1');
    options.tableFlags = FidelityPhi | SynopticFrequency;
    int lines = 0;
    timed("synoptic table of 50 groups", [&] { lines = int(speciesTableLines(buf, options).lines.size()); });
    std::printf("  %d lines\n", lines);
    checkWork(lines > buf.artRowCount() / 2, "the synoptic table has hardly any lines");
    return seam.unexpected > 0 ? 1 : 0;
}
