// Resident memory over a day of editing: many "replace all" passes over the header rows of a generated table, with the undo lists full, then emptied.
// Usage: bench_undomemory [columns [speciesRows [headerRows [passes [unbounded]]]]] (default 20000 3000 20 300;
// "unbounded" lifts the byte bound of the undo lists, leaving the bound of 128 steps, for the time of a
// pass without it).
// Pass i turns every digit i mod 10 of the header data into the digit and "_" through the
// command layer's find and replace, one undo step each. The benchmark prints the resident
// memory of the table freshly read from its file, after the passes (the undo list full), and
// after the lists were emptied, beside the table as it then stands, read afresh from its file
// by a process of its own.
//        bench_undomemory --read FILE   (reads the table file and prints its resident memory)
#include "findreplacerequest.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "memorystatus.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The table file read as the window's Open reads it, with empty undo lists.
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

// The resident memory of a process of its own that reads the file; 0 when it failed.
double freshlyReadMb(const char *self, const QString &path)
{
    const QByteArray command = QByteArray("'") + self + "' --read '" + path.toLocal8Bit() + "'";
    FILE *child = popen(command.constData(), "r");
    if (!child)
        return 0;
    double mb = 0;
    if (std::fscanf(child, "resident %lf", &mb) != 1)
        mb = 0;
    return pclose(child) == 0 ? mb : 0;
}

std::size_t undoBytes(const LomBufInterface &layer)
{
    std::size_t total = 0;
    for (const auto *list : {&layer.undoEntries(), &layer.redoEntries()})
        for (const UndoEntry &entry : *list)
            total += entry.bytes;
    return total;
}

// The bytes of the C library's heap in use (0 where it does not say): beside freeHeapBytes it
// tells whether resident memory is held by live blocks or by free ones it did not give back.
double heapInUseMb()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / double(1 << 20);
#else
    return 0;
#endif
}

void printState(const char *what, const LomBufInterface &layer)
{
    const LomBuf &buf = *layer.document();
    std::printf("%-34s resident %7.1f MB  peak %7.1f MB  heap in use %7.1f MB, free %7.1f MB  header texts %9u  "
                "species texts %6u  undo %3lld entries %6.1f MB\n",
                what, statusMegabytes("VmRSS:"), statusMegabytes("VmHWM:"), heapInUseMb(),
                double(freeHeapBytes()) / double(1 << 20), buf.pooledTextCount(KopfDataArea),
                buf.pooledTextCount(ArtDataArea), qint64(layer.undoEntries().size()),
                double(undoBytes(layer)) / double(1 << 20));
    std::fflush(stdout);
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        const std::unique_ptr<LomBufInterface> layer = readTable(QString::fromLocal8Bit(argv[2]));
        std::printf("resident %.1f\n", statusMegabytes("VmRSS:"));
        return 0;
    }
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);
    const int passes = argc > 4 ? std::atoi(argv[4]) : 300;
    const bool unboundedBytes = argc > 5 && std::strcmp(argv[5], "unbounded") == 0;
    QTemporaryDir folder;
    const QString original = folder.filePath(QStringLiteral("table.tab"));
    const QString edited = folder.filePath(QStringLiteral("edited.tab"));
    {
        LomBuf generated(nullptr, nullptr);
        generateTable(generated, spec);
        if (!writeTableFile(generated, original)) {
            std::printf("cannot write %s\n", original.toUtf8().constData());
            return 1;
        }
    }
    const double freshOriginal = freshlyReadMb(argv[0], original);

    std::unique_ptr<LomBufInterface> layer = readTable(original);
    if (unboundedBytes)
        layer->setUndoByteLimit(std::size_t(-1));
    resetPeakMemory();
    printState("read from its file", *layer);
    double seconds = 0;
    double secondsBefore = 0;   // at the last line printed
    double boundedSeconds = 0;
    int boundedPasses = 0;
    long long replaced = 0;
    for (int pass = 0; pass < passes; ++pass) {
        FindReplaceRequest request;
        request.code = FindReplaceAll;
        request.replaceAll = true;
        request.startCell = RlomCell{KopfDataArea, 0, 0};
        request.matchMode = MatchContains;
        request.searchText = QString::number(pass % 10);
        request.replaceText = request.searchText + QLatin1Char('_');
        const qsizetype entriesBefore = layer->undoEntries().size();
        const double start = threadSeconds();
        layer->findReplace(&request);
        const double taken = threadSeconds() - start;
        seconds += taken;
        // A pass after which the list is no longer is one that dropped entries for the bound.
        if (layer->undoEntries().size() <= entriesBefore) {
            boundedSeconds += taken;
            ++boundedPasses;
        }
        // Every pass finds its digit: a pass that replaced nothing did not do its work.
        if (request.status != FindReplacedAll || request.replacedCount == 0) {
            std::printf("pass %d replaced nothing (status %d)\n", pass, request.status);
            return 1;
        }
        replaced += request.replacedCount;
        if ((pass + 1) % 50 == 0 && pass + 1 < passes) {
            const QByteArray what = QByteArray::number(pass + 1) + " passes";
            printState(what.constData(), *layer);
            std::printf("    the last 50 passes: %.0f ms a pass\n", (seconds - secondsBefore) * 1e3 / 50);
            secondsBefore = seconds;
        }
    }
    const double afterPasses = statusMegabytes("VmRSS:");
    printState("after the passes", *layer);
    std::printf("%d passes replaced %lld cells in %.1f s processor time (%.0f ms a pass)\n", passes, replaced, seconds,
                seconds * 1e3 / passes);
    const int unbounded = passes - boundedPasses;
    std::printf("a pass with the lists below their bounds: %.0f ms (%d passes); dropping entries: %.0f ms (%d passes)\n",
                unbounded > 0 ? (seconds - boundedSeconds) * 1e3 / unbounded : 0.0, unbounded,
                boundedPasses > 0 ? boundedSeconds * 1e3 / boundedPasses : 0.0, boundedPasses);
    layer->clearUndo();
    const double emptied = statusMegabytes("VmRSS:");
    printState("the lists emptied", *layer);

    if (!writeTableFile(*layer->document(), edited)) {
        std::printf("cannot write %s\n", edited.toUtf8().constData());
        return 1;
    }
    const double freshEdited = freshlyReadMb(argv[0], edited);
    const double bound = double(LomBufInterface::maxUndoBytes >> 20);
    std::printf("freshly read: the generated table %.1f MB, the table after the passes %.1f MB\n", freshOriginal,
                freshEdited);
    if (freshOriginal <= 0 || freshEdited <= 0) {
        std::printf("a table could not be read afresh\n");
        return 1;
    }
    std::printf("after the passes: %.1f MB = %.2f x (the table after the passes + the undo bound of %.0f MB)\n",
                afterPasses, afterPasses / (freshEdited + bound), bound);
    std::printf("lists emptied:    %.1f MB = %.2f x the table after the passes read afresh (%.2f x the generated "
                "table)\n",
                emptied, emptied / freshEdited, emptied / freshOriginal);
    return 0;
}
