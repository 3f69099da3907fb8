// Times find and replace steps that walk the whole species data area of a generated table.
// Usage: bench_findreplace [columns [speciesRows [headerRows]]] (default 20000 3000 20).
#include "benchseam.h"
#include "findreplacerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "tablegen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

FindReplaceRequest request(int code, const QString &search, int mode)
{
    FindReplaceRequest r;
    r.code = code;
    r.replaceAll = code == FindReplaceAll;
    r.startCell = {ArtDataArea, 0, 0};
    r.searchText = search;
    r.matchMode = mode;
    return r;
}

// The request as the command left it.
FindReplaceRequest timed(const char *what, LomBufInterface &layer, FindReplaceRequest r)
{
    QElapsedTimer timer;
    timer.start();
    layer.findReplace(&r);
    std::printf("%-52s %9.1f ms  (status %d, hits %d, replaced %d, rows %d, columns %d)\n", what,
                double(timer.nsecsElapsed()) / 1e6, r.status, r.hitCount, r.replacedCount, r.markedRows,
                r.markedColumns);
    return r;
}

}   // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);

    LomBufInterface layer(nullptr, nullptr);
    generateTable(*layer.document(), spec);
    layer.setFindStarted(true);

    timed("find a missing text, contained, ignoring case", layer, request(FindNextFind, "zz", 2));
    timed("find a missing text, whole cell, with case", layer, request(FindNextFind, "zz", 1));
    timed("replace all of a missing text", layer, request(FindReplaceAll, "zz", 2));
    FindReplaceRequest mark = request(FindNextFind, "2m", 1);
    mark.markAll = mark.selectColumns = mark.selectRows = true;
    checkWork(timed("mark every \"2m\" and its rows and columns", layer, mark).hitCount > 0, "no \"2m\" was marked");
    FindReplaceRequest replace = request(FindReplaceAll, "2m", 1);
    replace.replaceText = QStringLiteral("2a");
    checkWork(timed("replace all \"2m\" by \"2a\"", layer, replace).replacedCount > 0, "no \"2m\" was replaced");
    // One undo takes the whole replacement back.
    QElapsedTimer timer;
    timer.start();
    const int steps = int(layer.undoEntries().size());
    RlomCell first;
    layer.undo(first);
    const QString back = layer.document()->getCellText(first);
    std::printf("%-52s %9.1f ms  (%d undo step, first cell back to \"%s\")\n", "undo the replacement",
                double(timer.nsecsElapsed()) / 1e6, steps, back.toUtf8().constData());
    checkWork(back == QLatin1String("2m"), "Undo did not give the replaced cell back");
    return seam.unexpected > 0 ? 1 : 0;
}
