// Times the table document's structural edits and marking on a generated table.
// Usage: bench_table_structure [columns [speciesRows [headerRows]]] (default 5000 2000 20).
#include "benchseam.h"
#include "lombuf.h"
#include "tablegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Times a fixed sequence of structural edits, marking passes and mark conversions on one generated
// table, printing milliseconds for each. Every step inherits the size and marks left by those
// before it, so moving or dropping one changes what the later ones measure. Marks are cleared
// between some steps to keep them from leaking into the next.
void timed(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-58s %9.1f ms\n", what, double(timer.nsecsElapsed()) / 1e6);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 5000, 2000, 20);

    LomBuf buf(nullptr, nullptr);
    timed("generate", [&] { generateTable(buf, spec); });

    // Read once, before the inserts: later steps reuse it as a plain index, not as the centre of
    // the grown table.
    const int middle = buf.columnCount() / 2;
    timed("insert 100 columns in the middle", [&] { buf.insertColumns(middle, 100); });
    timed("insert 100 columns before the table (labels move)", [&] { buf.insertColumns(-1, 100); });
    timed("write one cell in each row (rows detach)", [&] {
        for (int r = 0; r < buf.artRowCount(); ++r)
            buf.setCellText({ArtDataArea, r, 0}, QStringLiteral("x"));
    });
    timed("delete 100 marked columns", [&] {
        buf.markLineRange(QLatin1Char('c'), middle, middle + 100);
        buf.deleteMarkedColumns();
    });
    timed("delete 100 scattered marked columns", [&] {
        // Spreads the marks evenly: with 5100 columns the spacing is 51, giving 0, 51, up to 5049.
        // Below 100 columns the spacing is 0 and every mark falls on column 0. Deleting waits
        // until the loop ends, so the indices don't shift meanwhile.
        for (int c = 0; c < 100; ++c)
            buf.markLine(QLatin1Char('c'), c * (buf.columnCount() / 100));
        buf.deleteMarkedColumns();
    });

    // Taken after the column edits, because the marking loops and the check below need the current
    // size.
    const int rows = buf.artRowCount();
    const int cols = buf.columnCount();
    timed("mark the species pane cell by cell", [&] {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                buf.addCellMark({ArtDataArea, r, c});
    });
    std::printf("  marked cells: %d in %d rows\n", buf.getCellMarks(ArtDataArea)->size(),
                int(buf.getCellMarks(ArtDataArea)->rows().size()));
    checkWork(buf.getCellMarks(ArtDataArea)->size() == rows * cols, "not every cell of the species pane was marked");
    timed("mark the species pane again (all already marked)", [&] {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                buf.addCellMark({ArtDataArea, r, c});
    });
    timed("query marks 18 and 14", [&] { buf.hasMarks(18); buf.hasMarks(14); });
    timed("collect the repaint sets", [&] { buf.collectMarkedLines(); });
    timed("walk every marked cell", [&] {
        // Needs 64 bits: 2000 rows by 5000 columns add up to 34,990,000,000.
        long long sum = 0;
        buf.getCellMarks(ArtDataArea)->forEachCell([&sum](int r, int c) { sum += r + c; });
        // Using the sum gives the walk a visible result, so the compiler can't discard it as dead
        // work.
        if (sum == 42)
            std::printf("-");
    });
    timed("clear the cell marks", [&] { buf.clearCellMarks(); });
    timed("mark the species pane row by row", [&] {
        for (int r = 0; r < rows; ++r)
            buf.addCellMarkRange(ArtDataArea, r, 0, cols);
    });
    timed("cell marks to row and column marks", [&] { buf.convertMarks('f'); });
    timed("row and column marks to cell marks", [&] { buf.convertMarks('x'); });
    buf.clearCellMarks();

    timed("used extent", [&] { buf.getUsedExtent(); });
    timed("empty 100 marked columns", [&] {
        buf.markLineRange(QLatin1Char('c'), 0, 100);
        buf.emptyMarkedLines('c', 0);
    });
    // Drops the column marks of the step above, so that only species rows are marked for the
    // deletion.
    buf.clearLineMarks();
    timed("delete every second species row", [&] {
        // Marks 0, 2, 4 and so on, then deletes them in one call; deleting inside the loop would
        // renumber the rows still to be visited.
        for (int r = 0; r < rows; r += 2)
            buf.markLine(QLatin1Char('a'), r);
        buf.deleteMarkedRows('a');
    });
    timed("insert 100 species rows at the top", [&] { buf.insertRows(ArtHeadArea, 0, 100); });
    return seam.unexpected > 0 ? 1 : 0;
}
