// Times the command layer's paste, delete and cell-removal commands on whole panes of a table file, first on the freshly read table and again after Undo.
// Usage: bench_commands_edit [columns [speciesRows [headerRows]]] (default 5000 1000 20). Each
// command runs on the table as read from its file (first), is taken back by Undo (timed too),
// and runs again on the same table (warm); a command that inserts columns cannot be taken
// back and runs again on the table read afresh. Processor time of the thread, in ms.
#include "benchseam.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsel.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

EditRequest request(int what, int mode, const RlomCell &cell)
{
    EditRequest r;
    r.what = what;
    r.mode = mode;
    r.cell = cell;
    return r;
}

std::unique_ptr<LomBufInterface> readTable(const QString &path)
{
    auto layer = std::make_unique<LomBufInterface>(nullptr, nullptr);
    if (!readTableFile(*layer->document(), path)) {
        std::printf("cannot read %s\n", path.toUtf8().constData());
        std::exit(1);
    }
    layer->clearUndo();
    return layer;
}

double timedMs(const std::function<void()> &step)
{
    const double start = threadSeconds();
    step();
    return (threadSeconds() - start) * 1e3;
}

// The filled cells of the species part, to show that a command did its work.
long long filledSpeciesCells(const LomBuf &buf)
{
    long long filled = 0;
    for (int r = 0; r < buf.artRowCount(); ++r)
        buf.forEachFilledCell(ArtDataArea, r, [&filled](int, const QString &) { ++filled; });
    return filled;
}

// Marks (setUp) and runs the command on a freshly read table, takes it back with Undo and
// runs it once more; prints the three times and what the table holds after each.
void job(const char *what, const QString &path, const std::function<void(LomBufInterface &)> &setUp,
         const std::function<void(LomBufInterface &)> &command)
{
    const std::unique_ptr<LomBufInterface> layer = readTable(path);
    LomBuf &buf = *layer->document();
    const long long before = filledSpeciesCells(buf);
    const int columnsBefore = buf.columnCount();
    setUp(*layer);
    const double first = timedMs([&] { command(*layer); });
    const long long after = filledSpeciesCells(buf);
    const int columns = buf.columnCount();
    checkWork(!layer->undoEntries().isEmpty() || columns != columnsBefore, "the command left no trace in the table");
    double undo = -1;
    double warm = 0;
    if (!layer->undoEntries().isEmpty()) {
        RlomCell cell;
        undo = timedMs([&] { layer->undo(cell); });
        checkWork(filledSpeciesCells(buf) == before, "Undo did not give the table back");
        setUp(*layer);
        warm = timedMs([&] { command(*layer); });
    } else {
        const std::unique_ptr<LomBufInterface> again = readTable(path);
        setUp(*again);
        warm = timedMs([&] { command(*again); });
    }
    std::printf("%-46s first %8.1f ms  warm %8.1f ms  undo %8s  (%lld -> %lld filled cells, %d columns)\n", what,
                first, warm, undo < 0 ? "-" : QByteArray::number(undo, 'f', 1).append(" ms").constData(), before, after,
                columns);
}

}   // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 5000, 1000, 20);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("generated.tab"));
    {
        LomBuf generated(nullptr, nullptr);
        generateTable(generated, spec);
        FileRequest out;
        out.name = path;
        out.mode = 3;
        if (!generated.writeFile(&out))
            return 1;
    }
    const RlomCell origin{ArtDataArea, 0, 0};

    // The species pane's text, as the copy command builds it, pasted back over itself shifted
    // by one row: every filled cell is written.
    QString text;
    {
        const std::unique_ptr<LomBufInterface> layer = readTable(path);
        layer->markPane(origin, true);
        int kind = 0;
        text = layer->document()->buildText(layer->document()->toViewCell(origin), &kind, TableExtent{},
                                            LomBuf::CopyForm, QStringLiteral("\t"), QString());
    }
    const auto markPane = [&](LomBufInterface &layer) { layer.markPane(origin, true); };
    job(
        "paste the species pane as cells, one row down", path, [](LomBufInterface &layer) { layer.clearMarks(); },
        [&](LomBufInterface &layer) {
            // All but the last line, so that the table keeps its shape.
            EditRequest paste = request(PasteCells, ModeEmpty, RlomCell{ArtDataArea, 1, 0});
            layer.pasteText(&paste, text.left(text.lastIndexOf(QLatin1Char('\n'), -2)));
        });
    job("empty the marked species pane", path, markPane, [&](LomBufInterface &layer) {
        EditRequest empty = request(DeleteCells, ModeEmpty, origin);
        layer.deleteMarked(&empty);
    });
    job("remove the marked species pane upwards", path, markPane, [&](LomBufInterface &layer) {
        EditRequest up = request(DeleteCells, ModeRemoveCellsUp, origin);
        layer.deleteMarked(&up);
    });
    job("remove the marked species pane leftwards", path, markPane, [&](LomBufInterface &layer) {
        EditRequest left = request(DeleteCells, ModeRemoveCellsLeft, origin);
        layer.deleteMarked(&left);
    });
    job(
        "insert a column after every other column", path,
        [](LomBufInterface &layer) {
            layer.clearMarks();
            for (int c = 0; c < layer.document()->columnCount(); c += 2)
                layer.document()->markLine(QLatin1Char('c'), c, true);
        },
        [&](LomBufInterface &layer) {
            EditRequest beside = request(InsertColumns, ModeInsertAfterEachMarked, origin);
            layer.paste(&beside);
        });
    return seam.unexpected > 0 ? 1 : 0;
}
