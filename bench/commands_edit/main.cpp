// Times the command layer's paste, delete and cell-removal commands on whole panes of a generated table.
// Usage: bench_commands_edit [columns [speciesRows [headerRows]]] (default 5000 1000 20).
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsel.h"
#include "tablegen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

void timed(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-58s %9.1f ms\n", what, double(timer.nsecsElapsed()) / 1e6);
}

EditRequest request(int what, int mode, const RlomCell &cell)
{
    EditRequest r;
    r.what = what;
    r.mode = mode;
    r.cell = cell;
    return r;
}

}   // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 5000, 1000, 20);

    LomBufInterface layer(nullptr, nullptr);
    LomBuf &buf = *layer.document();
    timed("generate", [&] { generateTable(buf, spec); });
    const RlomCell origin{ArtDataArea, 0, 0};

    QString text;
    timed("mark the species pane and build its text", [&] {
        layer.markPane(origin, true);
        int kind = 0;
        text = buf.buildText(buf.toViewCell(origin), &kind, TableExtent{}, LomBuf::CopyForm,
                             QStringLiteral("\t"), QString());
    });
    layer.clearMarks();
    EditRequest paste = request(12, 25, origin);
    timed("paste the species pane as cells", [&] { layer.pasteText(&paste, text); });
    EditRequest empty = request(19, 25, origin);
    layer.markPane(origin, true);
    timed("empty the marked species pane", [&] { layer.deleteMarked(&empty); });

    generateTable(buf, spec);
    EditRequest up = request(19, 32, origin);
    layer.markPane(origin, true);
    timed("remove the marked species pane upwards", [&] { layer.deleteMarked(&up); });

    generateTable(buf, spec);
    EditRequest left = request(19, 33, origin);
    layer.markPane(origin, true);
    timed("remove the marked species pane leftwards", [&] { layer.deleteMarked(&left); });

    generateTable(buf, spec);
    layer.clearMarks();
    for (int c = 0; c < buf.columnCount(); c += 2)
        buf.markLine(QLatin1Char('c'), c, true);
    EditRequest beside = request(11, 31, origin);
    timed("insert a column after every other column", [&] { layer.paste(&beside); });
    return 0;
}
