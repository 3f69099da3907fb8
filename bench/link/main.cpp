// Times linking a generated table with an equally wide reference table by a key row and by coordinates.
// Usage: bench_link [columns [speciesRows]] (default 20000 3000; the reference has 300 species rows).
#include "benchseam.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "tablegen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Row 0 holds the relevé numbers (in a shuffled order in the reference), rows 1 and 2
// coordinates in a 10 km square, the reference's a few metres off the table's.
void placeKeys(LomBuf &buf, bool shuffled, std::uint32_t seed)
{
    const int columns = buf.columnCount();
    std::vector<int> order(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        order[size_t(c)] = c;
    std::mt19937 random(seed);
    if (shuffled)
        std::shuffle(order.begin(), order.end(), random);
    std::mt19937 place(7);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    std::uniform_real_distribution<double> offset(-3.0, 3.0);
    std::vector<std::pair<double, double>> points(static_cast<size_t>(columns));
    for (auto &p : points)
        p = {coordinate(place), coordinate(place)};
    for (int c = 0; c < columns; ++c) {
        const int n = order[size_t(c)];
        buf.setCellText({KopfDataArea, 0, c}, QString::number(n + 1));
        const double dx = shuffled ? offset(random) : 0.0;
        const double dy = shuffled ? offset(random) : 0.0;
        buf.setCellText({KopfDataArea, 1, c}, QString::number(points[size_t(n)].first + dx, 'f', 2));
        buf.setCellText({KopfDataArea, 2, c}, QString::number(points[size_t(n)].second + dy, 'f', 2));
    }
}

void timed(const char *what, int kind, bool addSpecies, int keyRow, const TableGenSpec &spec,
           const TableGenSpec &refSpec)
{
    LomBufInterface layer(nullptr, nullptr);
    generateTable(*layer.document(), spec);
    placeKeys(*layer.document(), false, 1);
    LomBuf reference(nullptr, nullptr);
    generateTable(reference, refSpec);
    placeKeys(reference, true, 2);

    LinkRequest request;
    request.code = kind;
    request.appendSpecies = addSpecies;
    request.reference = &reference;
    request.tableFields.setMark(keyRow);
    request.fileFields.setMark(keyRow);
    if (kind == LinkNearest) {
        request.tableFields.setMark(keyRow + 1);
        request.fileFields.setMark(keyRow + 1);
    }
    QElapsedTimer timer;
    timer.start();
    layer.linkTables(&request, nullptr);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    int filled = 0;
    const int row = spec.headerRows + (kind == LinkNearest ? 1 : 0);
    layer.document()->forEachFilledCell(KopfDataArea, row, [&filled](int, const QString &) { ++filled; });
    std::printf("%-48s %9.1f ms  (%d of %d columns linked)\n", what, ms, filled, layer.document()->columnCount());
    checkWork(filled == layer.document()->columnCount(), "not every column was linked");
}

}   // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    TableGenSpec spec;
    spec.columns = argc > 1 ? std::atoi(argv[1]) : 20000;
    spec.speciesRows = argc > 2 ? std::atoi(argv[2]) : 3000;
    TableGenSpec refSpec = spec;
    refSpec.speciesRows = 300;
    refSpec.seed = 999;
    std::printf("table: %d header rows, %d species rows, %d columns; reference %d species rows\n",
                spec.headerRows, spec.speciesRows, spec.columns, refSpec.speciesRows);

    timed("link by equal relevé numbers", LinkEqualKeys, false, 0, spec, refSpec);
    timed("link by equal numbers, species rows too", LinkEqualKeys, true, 0, spec, refSpec);
    timed("link to the nearest relevé within 10", LinkNearest, false, 1, spec, refSpec);
    return seam.unexpected > 0 ? 1 : 0;
}
