// Times finding and merging lines with equal keys, and marking lines by criteria, on a generated table.
// Usage: bench_table_merge_mark [columns [speciesRows [headerRows]]] (default 20000 3000 20).
#include "benchseam.h"
#include "lombuf.h"
#include "tablegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Gives neighbouring lines of one generated table equal labels, then times marking by several
// criteria and merging of rows, then of columns, with the result in milliseconds. The steps share
// that table, so a step starts from the cells and marks its predecessor left, and their order
// matters. The labels are written between timed steps and count towards none of them.
void timed(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-62s %9.1f ms\n", what, double(timer.nsecsElapsed()) / 1e6);
}

// Callers vary the criterion and the area; the action stays 1 and the cell stays at row 0, column
// 0. A criterion that needs a pattern gets it set on the returned request.
MarkRequest criterion(int code, int area)
{
    MarkRequest r;
    r.action = 1;
    r.criterion = code;
    r.cell = {area, 0, 0};
    return r;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);

    LomBuf buf(nullptr, nullptr);
    timed("generate", [&] { generateTable(buf, spec); });
    // Every species name twice, and every relevé number twice: half of the lines repeat.
    for (int r = 0; r < buf.artRowCount(); ++r)
        buf.setCellText({ArtHeadArea, r, 1}, QStringLiteral("Species %1").arg(r / 2));
    // Integer division makes the pairs: columns 0 and 1 get "0", columns 2 and 3 get "1". With an
    // odd count the last column has no partner.
    for (int c = 0; c < buf.columnCount(); ++c)
        buf.setCellText({KopfDataArea, 0, c}, QString::number(c / 2));

    MarkRequest rows = criterion(MarkRepeated, ArtHeadArea);
    timed("mark species rows with repeated labels", [&] { buf.markRowsBy(&rows); });
    std::printf("  marked %d\n", buf.markedLineCount(QLatin1Char('a')));
    checkWork(buf.markedLineCount(QLatin1Char('a')) > 0, "no repeated species label was marked");
    rows = criterion(MarkRepeats, ArtHeadArea);
    timed("mark the later rows of repeated labels", [&] { buf.markRowsBy(&rows); });
    rows = criterion(MarkEmptyCells, ArtDataArea);
    timed("mark species rows empty in all columns", [&] { buf.markRowsBy(&rows); });
    rows = criterion(MarkNotAllEqual, ArtDataArea);
    timed("mark species rows whose cells differ", [&] { buf.markRowsBy(&rows); });
    rows = criterion(MarkCellContains, ArtDataArea);
    // Set after the assignment above, which replaces the whole request and would discard an
    // earlier pattern.
    rows.pattern = QStringLiteral("2m");
    timed("mark species rows holding \"2m\"", [&] { buf.markRowsBy(&rows); });

    MarkRequest columns = criterion(MarkRepeated, KopfHeadArea);
    buf.unmarkLines(QLatin1Char('a'));
    buf.markLine(QLatin1Char('k'), 0);
    timed("mark columns with repeated header values", [&] { buf.markColumnsBy(&columns); });
    std::printf("  marked %d\n", buf.markedLineCount(QLatin1Char('c')));
    columns = criterion(MarkAllEqual, ArtHeadArea);
    timed("mark columns whose species cells are all equal", [&] { buf.markColumnsBy(&columns); });
    std::printf("  marked %d\n", buf.markedLineCount(QLatin1Char('c')));

    MergeRequest merge;
    merge.mode = MergeEqualKeys;
    merge.kind = MergeArtRows;
    bool merged = false;
    timed("merge species rows with equal labels", [&] { merged = buf.mergeDuplicates(&merge); });
    std::printf("  %s, %d species rows left\n", merged ? "merged" : "nothing", buf.artRowCount());
    checkWork(merged, "no species rows were merged");
    merge.kind = MergeColumns;
    buf.unmarkLines(QLatin1Char('k'));
    buf.markLine(QLatin1Char('k'), 0);
    timed("merge columns with equal relevé numbers", [&] { merged = buf.mergeDuplicates(&merge); });
    std::printf("  %s, %d columns left\n", merged ? "merged" : "nothing", buf.columnCount());
    checkWork(merged, "no columns were merged");
    return seam.unexpected > 0 ? 1 : 0;
}
