// Resident memory over a day of editing: many "replace all" passes over the header rows of a generated table, or a seeded day of mixed commands, with the undo lists full, then emptied.
// Usage: bench_undomemory [columns [speciesRows [headerRows [passes [unbounded]]]]] (default 20000 3000 20 300;
// "unbounded" lifts the byte bound of the undo lists, leaving the bound of 128 steps, for the time of a
// pass without it).
// Pass i turns every digit i mod 10 of the header data into the digit and "_" through the
// command layer's find and replace, one undo step each. The benchmark prints the resident
// memory of the table freshly read from its file, after the passes (the undo list full), and
// after the lists were emptied, beside the table as it then stands, read afresh from its file
// by a process of its own.
//        bench_undomemory --day [columns [speciesRows [headerRows [steps [seed]]]]] (default 20000 3000 20 340 1)
// A day of mixed commands instead, in a seeded order: for every 340 steps 34 recodes of every
// species row, 39 fills of 200 rows, 78 pastes of 300 x 400 new texts, 69 deletions of 3 rows,
// 60 replace-alls in the header rows and 60 presses of Undo or Redo between them; printed as
// for the passes.
//        bench_undomemory --seeds [columns [speciesRows [headerRows [steps [seed,seed,...]]]]]
// The mixed day once for each of ten seeds (or those listed), each in a process of its own, and
// a table of the two figures per seed and whether each keeps its goal: at most 1.5 x the changed
// table and the undo bound after the day, at most 1.2 x the changed table read afresh once the
// lists are emptied.
//        bench_undomemory --read FILE   (reads the table file and prints its resident memory)
#include "benchseam.h"
#include "calcrequest.h"
#include "commandrecords.h"
#include "covercodes.h"
#include "findreplacerequest.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "memorystatus.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <vector>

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
    std::printf("%-34s resident %7.1f MB  peak %7.1f MB  heap in use %7.1f MB, free %7.1f MB  blocks of their own "
                "%7.1f MB  header texts %9u  species texts %6u  undo %3lld entries %6.1f MB\n",
                what, statusMegabytes("VmRSS:"), statusMegabytes("VmHWM:"), heapInUseMb(),
                double(freeHeapBytes()) / double(1 << 20), double(mappedBlockBytes()) / double(1 << 20),
                buf.pooledTextCount(KopfDataArea),
                buf.pooledTextCount(ArtDataArea), qint64(layer.undoEntries().size()),
                double(undoBytes(layer)) / double(1 << 20));
    std::fflush(stdout);
}

// Turns every digit `digit` of the header data into the digit and "_": one undo step. The
// cells it replaced, 0 when it found none.
long long replaceDigit(LomBufInterface &layer, int digit)
{
    FindReplaceRequest request;
    request.code = FindReplaceAll;
    request.replaceAll = true;
    request.startCell = RlomCell{KopfDataArea, 0, 0};
    request.matchMode = MatchContains;
    request.searchText = QString::number(digit);
    request.replaceText = request.searchText + QLatin1Char('_');
    layer.findReplace(&request);
    return request.status == FindReplacedAll ? request.replacedCount : 0;
}

// `count` distinct random numbers below `below`, ascending.
std::vector<int> distinctBelow(std::mt19937 &random, int count, int below)
{
    std::vector<int> all(static_cast<size_t>(below));
    for (int i = 0; i < below; ++i)
        all[size_t(i)] = i;
    std::shuffle(all.begin(), all.end(), random);
    all.resize(size_t(std::min(count, below)));
    std::sort(all.begin(), all.end());
    return all;
}

// Whether more of the species cells' distinct texts are valid cover codes than valid percentages.
bool coversAreCodes(const LomBuf &buf)
{
    std::vector<char> seen;
    long long codes = 0;
    long long percents = 0;
    for (int row = 0; row < buf.artRowCount(); ++row)
        buf.forEachFilledCellPooled(ArtDataArea, row, [&](int, std::uint32_t id, const QString &text) {
            if (id >= seen.size())
                seen.resize(std::max<std::size_t>(id + 1, 2 * seen.size()), 0);
            if (seen[id])
                return;
            seen[id] = 1;
            bool code = false;
            bool percent = false;
            coverCodeToPercent(text, CoverCodeKind::BrBl, false, &code);
            coverCodeToPercent(text, CoverCodeKind::Percent, false, &percent);
            codes += code;
            percents += percent;
        });
    return codes >= percents;
}

// Every species row from the cover codes into percent, or back. Undo and Redo may have left
// the covers in either kind: they go from the kind most of them are valid in, so that a recode
// does not empty the cells of the other.
void recodeEveryRow(LomBufInterface &layer)
{
    const bool toPercent = coversAreCodes(*layer.document());
    CalcRequest request;
    request.category = CategoryRowValues;
    request.operation = OperationRecodeCover;
    request.coverTransform.inputKind = toPercent ? CoverCodeKind::BrBl : CoverCodeKind::Percent;
    request.coverTransform.outputKind = toPercent ? CoverCodeKind::Percent : CoverCodeKind::BrBl;
    layer.transformCovers(request);
}

// A block of 300 x 400 texts no cell held before, pasted at a place drawn at random.
void pasteNewBlock(LomBufInterface &layer, size_t step, std::mt19937 &random)
{
    const int rows = layer.document()->artRowCount();
    const int columns = layer.document()->columnCount();
    const int row = int(random() % unsigned(std::max(rows - 300, 1)));
    const int column = int(random() % unsigned(std::max(columns - 400, 1)));
    QString text;
    text.reserve(300 * 400 * 12);
    for (int r = 0; r < 300; ++r) {
        for (int c = 0; c < 400; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += QStringLiteral("p%1.%2.%3").arg(step).arg(r).arg(c);
        }
        text += QLatin1Char('\n');
    }
    EditRequest request;
    request.op = EditPaste;
    request.what = PasteCells;
    request.mode = ModeEmpty;
    request.cell = RlomCell{ArtDataArea, row, column};
    layer.pasteText(&request, text);
}

// Three species rows drawn at random deleted; false, after saying so, where not three went.
bool deleteThreeRows(LomBufInterface &layer, size_t step, std::mt19937 &random)
{
    LomBuf &buf = *layer.document();
    const int rows = buf.artRowCount();
    for (const int row : distinctBelow(random, 3, rows))
        buf.markLine(QLatin1Char('a'), row, true);
    EditRequest request;
    request.op = EditDelete;
    request.what = DeleteRows;
    request.mode = ModeInPlace;
    request.cell = RlomCell{ArtHeadArea, 0, 1};
    layer.deleteMarked(&request);
    if (buf.artRowCount() != rows - 3) {
        std::printf("step %zu: the deletion left %d rows of %d\n", step, buf.artRowCount(), rows);
        return false;
    }
    return true;
}

// Undo twice as often as Redo, each where it can go: 'u' or 'r' for the one pressed, 'i' where
// both lists are empty (a command that changed the table's shape emptied them), 0, after saying
// so, where the press did nothing.
char pressUndoOrRedo(LomBufInterface &layer, size_t step, std::mt19937 &random)
{
    if (layer.undoEntries().isEmpty() && layer.redoEntries().isEmpty())
        return 'i';
    RlomCell cell;
    const bool redoing = !layer.redoEntries().isEmpty() && (random() % 3 == 0 || layer.undoEntries().isEmpty());
    if (redoing ? !layer.redo(cell) : !layer.undo(cell)) {
        std::printf("step %zu: %s did nothing\n", step, redoing ? "Redo" : "Undo");
        return 0;
    }
    return redoing ? 'r' : 'u';
}

// Prints the notices the step's command gave, on one line each; false where it asked what the
// day has no answer for.
bool printNotices(BenchSeam &seam, size_t step, char kind)
{
    for (QString notice : seam.takeShownTexts())
        std::printf("step %zu (%c): %s\n", step, kind, qPrintable(notice.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return seam.unexpected == 0;
}

// The mixed day: the commands in a seeded order, the notices they gave printed. False, after a
// message, when a command did not do its work or asked what the day has no answer for.
bool runMixedDay(LomBufInterface &layer, BenchSeam &seam, int steps, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::printf("a day of %d mixed steps, seed %u\n", steps, seed);
    // Per 340 steps: 34 recodes, 39 fills, 78 pastes, 69 deletions, 60 replace-alls and 60
    // presses of Undo or Redo.
    const std::pair<char, int> mix[] = {{'R', 34}, {'F', 39}, {'P', 78}, {'D', 69}, {'X', 60}, {'U', 60}};
    std::vector<char> order;
    for (const auto &[kind, per340] : mix)
        order.insert(order.end(), size_t((per340 * steps + 170) / 340), kind);
    std::shuffle(order.begin(), order.end(), random);
    order.resize(size_t(steps), 'U');
    LomBuf &buf = *layer.document();
    int recodes = 0;
    int undos = 0;
    int redos = 0;
    int idle = 0;   // presses of Undo or Redo with both lists empty
    double seconds = 0;
    for (size_t step = 0; step < order.size(); ++step) {
        const char kind = order[step];
        const int rows = buf.artRowCount();
        const int columns = buf.columnCount();
        const qsizetype entriesBefore = layer.undoEntries().size();
        const std::uint64_t madeBefore = layer.undoEntries().isEmpty() ? 0 : layer.undoEntries().last().after;
        layer.clearMarks();
        const double start = threadSeconds();
        switch (kind) {
        case 'R':   // every species row from the cover codes into percent, or back
            recodeEveryRow(layer);
            ++recodes;
            break;
        case 'F': {   // 200 rows filled along from one column
            const int column = int(random() % unsigned(columns));
            const std::vector<int> chosen = distinctBelow(random, 200, rows);
            for (const int row : chosen)
                buf.addCellMark(RlomCell{ArtDataArea, row, column});
            layer.fillOrNumber(FillRows, RlomCell{ArtDataArea, chosen.front(), column}, nullptr);
            break;
        }
        case 'P':   // a block of 300 x 400 texts no cell held before
            pasteNewBlock(layer, step, random);
            break;
        case 'D':   // three species rows deleted
            if (!deleteThreeRows(layer, step, random))
                return false;
            break;
        case 'X':
            if (replaceDigit(layer, int(random() % 10U)) == 0) {
                std::printf("step %zu: the replace-all found nothing\n", step);
                return false;
            }
            break;
        default: {   // Undo twice as often as Redo, each where it can go
            const char pressed = pressUndoOrRedo(layer, step, random);
            if (pressed == 0)
                return false;
            ++(pressed == 'i' ? idle : pressed == 'r' ? redos
                                                      : undos);
            break;
        }
        }
        seconds += threadSeconds() - start;
        if (!printNotices(seam, step, kind))
            return false;
        // Every command is one new step: the newest entry is another one.
        const std::uint64_t madeAfter = layer.undoEntries().isEmpty() ? 0 : layer.undoEntries().last().after;
        if (kind != 'U' && (layer.undoEntries().isEmpty() || (madeAfter == madeBefore && layer.undoEntries().size() == entriesBefore))) {
            std::printf("step %zu (%c) made no undo step\n", step, kind);
            return false;
        }
        if ((step + 1) % 50 == 0 && step + 1 < order.size()) {
            const QByteArray what = QByteArray::number(qulonglong(step + 1)) + " steps";
            printState(what.constData(), layer);
        }
    }
    std::printf("%d steps in %.1f s processor time, %d of them recodes, %d Undo, %d Redo, %d with both lists empty\n",
                steps, seconds, recodes, undos, redos, idle);
    return true;
}

// Prints the two figures of a day: the resident memory after it and after the lists were
// emptied, beside the changed table saved and read afresh by a process of its own.
int printFigures(const char *self, LomBufInterface &layer, double afterDay, const QString &edited, double freshOriginal,
                 const char *what)
{
    layer.clearUndo();
    const double emptied = statusMegabytes("VmRSS:");
    printState("the lists emptied", layer);
    if (!writeTableFile(*layer.document(), edited)) {
        std::printf("cannot write %s\n", edited.toUtf8().constData());
        return 1;
    }
    const double freshEdited = freshlyReadMb(self, edited);
    const double bound = double(LomBufInterface::maxUndoBytes >> 20);
    std::printf("freshly read: the generated table %.1f MB, the table after the %s %.1f MB\n", freshOriginal, what,
                freshEdited);
    if (freshOriginal <= 0 || freshEdited <= 0) {
        std::printf("a table could not be read afresh\n");
        return 1;
    }
    std::printf("after the %s: %.1f MB = %.2f x (the table after the %s + the undo bound of %.0f MB)\n", what,
                afterDay, afterDay / (freshEdited + bound), what, bound);
    std::printf("lists emptied:    %.1f MB = %.2f x the table after the %s read afresh (%.2f x the generated "
                "table)\n",
                emptied, emptied / freshEdited, what, emptied / freshOriginal);
    return 0;
}

// The seeds --seeds runs when none are listed.
constexpr std::uint32_t DaySeeds[] = {1, 2, 3, 42, 97, 977, 1234, 4711, 31337, 65537};
constexpr double DayGoal = 1.5;       // after the day, x (the changed table + the undo bound)
constexpr double EmptiedGoal = 1.2;   // the lists emptied, x the changed table read afresh

// The figures of one day as its process printed them; ok is false when it printed none.
struct DayFigures {
    bool ok = false;
    double afterDay = 0;
    double dayRatio = 0;
    double emptied = 0;
    double emptiedRatio = 0;
    double fresh = 0;
};

DayFigures runDayProcess(const char *self, const QList<QByteArray> &sizes, std::uint32_t seed)
{
    QByteArray command = QByteArray("'") + self + "' --day";
    for (const QByteArray &size : sizes)
        command += ' ' + size;
    command += ' ' + QByteArray::number(seed) + " 2>&1";
    DayFigures figures;
    FILE *child = popen(command.constData(), "r");
    if (!child)
        return figures;
    QByteArray output;
    char line[4096];
    int found = 0;
    while (std::fgets(line, sizeof line, child)) {
        output += line;
        // The state after the day and once the lists are emptied, with the texts alive and the heap.
        if (std::strncmp(line, "after the day  ", 15) == 0 || std::strncmp(line, "the lists emptied ", 18) == 0)
            std::printf("  %u: %s", seed, line);
        found += std::sscanf(line, "after the day: %lf MB = %lf x", &figures.afterDay, &figures.dayRatio) == 2;
        found += std::sscanf(line, "lists emptied: %lf MB = %lf x", &figures.emptied, &figures.emptiedRatio) == 2;
        double original = 0;
        found += std::sscanf(line, "freshly read: the generated table %lf MB, the table after the day %lf MB", &original,
                             &figures.fresh)
                 == 2;
    }
    figures.ok = pclose(child) == 0 && found == 3;
    if (!figures.ok)
        std::printf("seed %u: the day did not finish:\n%s\n", seed, output.constData());
    return figures;
}

// --seeds: a day per seed, each in a process of its own, and the table of their figures. 0
// when every day ran and kept both goals.
int runSeeds(const char *self, int argc, char **argv)
{
    QList<QByteArray> sizes;
    for (int i = 2; i < std::min(argc, 6); ++i)
        sizes.append(QByteArray(argv[i]));
    const char *defaults[] = {"20000", "3000", "20", "340"};
    for (qsizetype i = sizes.size(); i < 4; ++i)
        sizes.append(QByteArray(defaults[i]));
    std::vector<std::uint32_t> seeds(std::begin(DaySeeds), std::end(DaySeeds));
    if (argc > 6) {
        seeds.clear();
        for (const QByteArray &seed : QByteArray(argv[6]).split(','))
            seeds.push_back(std::uint32_t(seed.toULong()));
    }
    std::printf("a day of %s steps on %s x %s (%s header rows) per seed, each in a process of its own\n",
                sizes[3].constData(), sizes[0].constData(), sizes[1].constData(), sizes[2].constData());
    std::fflush(stdout);
    std::vector<DayFigures> all;
    for (const std::uint32_t seed : seeds) {
        all.push_back(runDayProcess(self, sizes, seed));
        const DayFigures &f = all.back();
        if (f.ok)
            std::printf("seed %5u done: after the day %.1f MB = %.2f x, lists emptied %.1f MB = %.2f x\n", seed,
                        f.afterDay, f.dayRatio, f.emptied, f.emptiedRatio);
        std::fflush(stdout);
    }
    std::printf("\n%6s  %12s %8s %6s  %12s %12s %8s %6s\n", "seed", "after day MB", "x table", "<=1.5",
                "table afresh", "emptied MB", "x table", "<=1.2");
    std::printf("%6s  %12s %8s %6s  %12s %12s %8s %6s\n", "", "", "+bound", "", "MB", "", "afresh", "");
    int failed = 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const DayFigures &f = all[i];
        if (!f.ok) {
            std::printf("%6u  did not finish\n", seeds[i]);
            ++failed;
            continue;
        }
        const bool dayKept = f.dayRatio <= DayGoal;
        const bool emptiedKept = f.emptiedRatio <= EmptiedGoal;
        failed += !dayKept || !emptiedKept;
        std::printf("%6u  %12.1f %8.2f %6s  %12.1f %12.1f %8.2f %6s\n", seeds[i], f.afterDay, f.dayRatio,
                    dayKept ? "yes" : "NO", f.fresh, f.emptied, f.emptiedRatio, emptiedKept ? "yes" : "NO");
    }
    std::printf("%s\n", failed == 0 ? "every seed keeps both goals" : "some seeds miss a goal");
    return failed == 0 ? 0 : 1;
}

// Replaces a digit in every header cell that holds it, pass after pass: the time of the passes,
// of those that dropped undo entries for the bound, and the resident memory after them; none
// where a pass replaced nothing.
std::optional<double> runReplacePasses(LomBufInterface &layer, int passes)
{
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
        const qsizetype entriesBefore = layer.undoEntries().size();
        const double start = threadSeconds();
        layer.findReplace(&request);
        const double taken = threadSeconds() - start;
        seconds += taken;
        // A pass after which the list is no longer is one that dropped entries for the bound.
        if (layer.undoEntries().size() <= entriesBefore) {
            boundedSeconds += taken;
            ++boundedPasses;
        }
        // Every pass finds its digit: a pass that replaced nothing did not do its work.
        if (request.status != FindReplacedAll || request.replacedCount == 0) {
            std::printf("pass %d replaced nothing (status %d)\n", pass, request.status);
            return std::nullopt;
        }
        replaced += request.replacedCount;
        if ((pass + 1) % 50 == 0 && pass + 1 < passes) {
            const QByteArray what = QByteArray::number(pass + 1) + " passes";
            printState(what.constData(), layer);
            std::printf("    the last 50 passes: %.0f ms a pass\n", (seconds - secondsBefore) * 1e3 / 50);
            secondsBefore = seconds;
        }
    }
    const double afterPasses = statusMegabytes("VmRSS:");
    printState("after the passes", layer);
    std::printf("%d passes replaced %lld cells in %.1f s processor time (%.0f ms a pass)\n", passes, replaced, seconds,
                seconds * 1e3 / passes);
    const int unbounded = passes - boundedPasses;
    std::printf("a pass with the lists below their bounds: %.0f ms (%d passes); dropping entries: %.0f ms (%d passes)\n",
                unbounded > 0 ? (seconds - boundedSeconds) * 1e3 / unbounded : 0.0, unbounded,
                boundedPasses > 0 ? boundedSeconds * 1e3 / boundedPasses : 0.0, boundedPasses);
    return afterPasses;
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();      // as the program starts
    BenchSeam seam;   // a command's notice is answered as the window's user answers it
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        const std::unique_ptr<LomBufInterface> layer = readTable(QString::fromLocal8Bit(argv[2]));
        std::printf("resident %.1f\n", statusMegabytes("VmRSS:"));
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--seeds") == 0)
        return runSeeds(argv[0], argc, argv);
    // "--day" stands before the arguments of the mixed day; the program's path stays first.
    const bool day = argc > 1 && std::strcmp(argv[1], "--day") == 0;
    const char *self = argv[0];
    if (day) {
        --argc;
        ++argv;
        argv[0] = const_cast<char *>(self);
    }
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);
    const int passes = argc > 4 ? std::atoi(argv[4]) : (day ? 340 : 300);
    const bool unboundedBytes = !day && argc > 5 && std::strcmp(argv[5], "unbounded") == 0;
    const std::uint32_t seed = day && argc > 5 ? std::uint32_t(std::strtoul(argv[5], nullptr, 10)) : 1;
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
    const double freshOriginal = freshlyReadMb(self, original);

    std::unique_ptr<LomBufInterface> layer = readTable(original);
    if (unboundedBytes)
        layer->setUndoByteLimit(std::size_t(-1));
    resetPeakMemory();
    printState("read from its file", *layer);
    if (day) {
        if (!runMixedDay(*layer, seam, passes, seed))
            return 1;
        const double afterDay = statusMegabytes("VmRSS:");
        printState("after the day", *layer);
        return printFigures(self, *layer, afterDay, edited, freshOriginal, "day");
    }
    const std::optional<double> afterPasses = runReplacePasses(*layer, passes);
    if (!afterPasses || seam.unexpected > 0)
        return 1;
    return printFigures(self, *layer, *afterPasses, edited, freshOriginal, "passes");
}
