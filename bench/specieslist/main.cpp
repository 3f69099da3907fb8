// Times cursor moves in the main window on a national-size table while the list of
// occurring species is open and follows the cursor: down the species names (frequency
// list), down a column and across columns (cover list), and with marked columns.
// Usage: bench_specieslist [columns [speciesRows [headerRows]]]   (default 20000 3000 20)
#include "benchseam.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomartdbmodel.h"
#include "lomed.h"
#include "lomtable.h"
#include "lomtablemodel.h"
#include "tablegen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <clocale>
#include <cstdio>
#include <functional>

namespace {

// Runs `moves` cursor moves and prints the mean time of one.
void timeMoves(const char *what, int moves, const std::function<void(int)> &move)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < moves; ++i)
        move(i);
    std::printf("%-56s %9.2f ms per move\n", what, double(timer.nsecsElapsed()) / 1e6 / moves);
    std::fflush(stdout);
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    std::setlocale(LC_NUMERIC, "C");
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);

    // The program's own files (catalogue, delivered species database) lie beside the benchmark.
    const QStringList arguments{QStringLiteral("lomarix")};
    Lomed window(nullptr, QString(), &arguments);
    window.saveSettingsOnClose = false;
    window.resize(1200, 800);
    window.show();
    LomBuf &buf = *window.bufInterface->document();
    generateTable(buf, spec);
    // Names of the delivered list, so that the listing finds their traits.
    const QList<ArtRecord> &records = window.speciesDb->speciesList;
    for (int r = 0; r < buf.artRowCount() && !records.isEmpty(); ++r)
        buf.setCellText({ArtHeadArea, r, 1}, records.at(r % records.size()).plain);
    AttrSelection &shown = window.settings.displaySelection;
    shown.zwColumns = QBitArray(shown.zwColumns.size(), true);
    window.bufInterface->clearMarks();
    window.moveCursor(QLatin1Char('O'));
    window.refreshPanes();
    QCoreApplication::processEvents();

    window.gotoCell(RlomCell{ArtHeadArea, 0, 1}, true, false, false);
    window.listOccurringSpecies();
    std::printf("list open: %d rows\n", window.speciesListWindow ? window.speciesListWindow->model()->rowCount() : -1);
    checkWork(window.speciesListWindow && window.speciesListWindow->model()->rowCount() > 0, "the species list did not open");

    const int moves = 10;
    timeMoves("down the species names (frequency list)", moves,
              [&](int i) { window.gotoCell(RlomCell{ArtHeadArea, 1 + i, 1}, true, false, false); });
    timeMoves("down one relevé (cover list)", moves,
              [&](int i) { window.gotoCell(RlomCell{ArtDataArea, 1 + i, 5}, true, false, false); });
    timeMoves("across the relevés (cover list)", moves,
              [&](int i) { window.gotoCell(RlomCell{ArtDataArea, 0, 6 + i}, true, false, false); });
    for (int c = 100; c < 200; ++c)
        buf.markLine(QLatin1Char('c'), c);
    window.listOccurringSpecies();
    timeMoves("down one relevé, 100 columns marked (column list)", moves,
              [&](int i) { window.gotoCell(RlomCell{ArtDataArea, 1 + i, 150}, true, false, false); });
    timeMoves("across the relevés, 100 columns marked (column list)", moves,
              [&](int i) { window.gotoCell(RlomCell{ArtDataArea, 0, 151 + i}, true, false, false); });
    // The parts of a move: the listing without its window, and the presence counts of the
    // frequency list in one pass against one statistic per row.
    QStringList lines;
    timeMoves("  the listing alone, 100 columns marked", moves, [&](int i) {
        lines.clear();
        window.bufInterface->listSpecies(RlomCell{ArtDataArea, 0, 151 + i}, lines);
    });
    buf.unmarkLines(QLatin1Char('c'));
    timeMoves("  the listing alone, frequency form", moves, [&](int i) {
        lines.clear();
        window.bufInterface->listSpecies(RlomCell{ArtHeadArea, i, 0}, lines);
    });
    timeMoves("  presence counts of all rows in one pass", moves, [&](int) {
        if (buf.rowGroupStatistics(RowPresenceCount, false).value(0) < 0)
            std::printf("?");
    });
    timeMoves("  presence counts of all rows, row by row", moves, [&](int) {
        double total = 0;
        for (int r = 0; r < buf.artRowCount(); ++r)
            total += buf.calcGroupStatistic(RowPresenceCount, r, false, false);
        if (total < 0)
            std::printf("?");
    });
    return seam.unexpected > 0 ? 1 : 0;
}
