// Times writing and reading generated table files, side by side with a plain C++ loop (the floor), wc -l and R's read.delim.
// Usage: bench_tablefile [columns speciesRows ...]   (default 5000 2000 20000 3000; 30 header
// rows, 3 % of species cells filled), bench_tablefile --oneline cells (one line of that many
// cells, about 8 bytes each: the memory the readers need for a very long line), or the
// steps on their own: --write columns speciesRows file, --read file whole|stream, --floor
// file. Every step runs in a process of its own, so that its peak memory (getrusage, as
// /usr/bin/time -v reports it) is its own. Each reader and the floor read the freshly
// written file twice in their process, and both calls are reported: the first, which a
// user meets on opening a table, and the warm second one, in three paired rounds whose
// medians the figures give. The floor reads the file whole,
// splits it at LF and TAB and keeps each row's head cells and its filled cells as (column,
// number) pairs of a pool of distinct texts, found by open addressing as the table's text
// pool finds them: what the readers keep, without decoding or checking the bytes. Each
// reader's table is checked against the floor's count of rows, columns and filled cells
// before its time is reported. R's read.delim reads the same file (bench/tablefile/peers.R)
// unless LOM_BENCH_NO_R is set. Each reader's run ends in a figure line for
// bench/readme_table.sh, keyed read-<size> and import-<size> (the whole-file reader and the
// line-by-line one), the size being columns x species rows, or oneline; the whole-file
// reader's also ends in a growth line keyed read, with the number of relevés, both first
// readings and both processes' peak memory.
#include "benchfigure.h"
#include "benchseam.h"
#include "benchsteps.h"
#include "filerequest.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "tablegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// User and system time of this process so far; on a busy machine the difference over a
// step says more than its wall time.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// Child: generate a table and write it as a table file.
int writeStep(int columns, int speciesRows, const QString &path)
{
    TableGenSpec spec;
    spec.columns = columns;
    spec.speciesRows = speciesRows;
    spec.headerRows = 30;
    spec.speciesFill = 0.03;
    LomBuf buf(nullptr, nullptr);
    generateTable(buf, spec);
    const long before = peakKb();
    FileRequest req;
    req.name = path;
    req.mode = 3;
    req.trim = true;
    QElapsedTimer timer;
    const double cpu = cpuSeconds();
    timer.start();
    if (!buf.writeFile(&req))
        return 1;
    std::printf("%.4f %.4f %ld\n", seconds(timer), cpuSeconds() - cpu, before);
    return 0;
}

// What a table holds, to check that a reader did its work: rows, the widest data row and
// the filled data cells with their total length.
struct TableCount {
    long long rows = 0;
    long long columns = 0;
    long long filled = 0;
    long long chars = 0;
    bool operator==(const TableCount &o) const
    {
        return rows == o.rows && columns == o.columns && filled == o.filled && chars == o.chars;
    }
};

// One timed call: wall and processor seconds, and what it read.
struct Call {
    double wall = 0;
    double cpu = 0;
    TableCount count;
};

// Runs read() twice, the first call and a warm one; after each, count(table) takes what
// it read, outside the time. Prints both calls; false when one fails.
template <typename Read, typename Count>
bool timeTwice(Read read, Count count)
{
    for (int i = 0; i < 2; ++i) {
        Call call;
        QElapsedTimer timer;
        const double cpu = cpuSeconds();
        timer.start();
        if (!read())
            return false;
        call.wall = seconds(timer);
        call.cpu = cpuSeconds() - cpu;
        count(call.count);
        std::printf("%.4f %.4f %lld %lld %lld %lld\n", call.wall, call.cpu, call.count.rows, call.count.columns,
                    call.count.filled, call.count.chars);
    }
    return true;
}

// Child: read a table file with one of the two readers, twice, each time into a new
// document after the last one is gone.
int readStep(const QString &path, bool stream)
{
    std::unique_ptr<LomBuf> buf;
    auto read = [&] {
        buf.reset();
        buf = std::make_unique<LomBuf>(nullptr, nullptr);
        FileRequest req;
        req.name = path;
        req.mode = 3;
        return stream ? buf->readTable(&req) : buf->readFile(&req);
    };
    auto count = [&](TableCount &into) {
        into.columns = buf->columnCount();
        for (const int area : {KopfDataArea, ArtDataArea}) {
            for (int row = 0; row < buf->rowCount(area); ++row) {
                ++into.rows;
                buf->forEachFilledCell(area, row, [&into](int, const QString &text) {
                    ++into.filled;
                    into.chars += text.size();
                });
            }
        }
    };
    return timeTwice(read, count) ? 0 : 1;
}

// The distinct texts of the floor's filled cells, each with its number, found by open
// addressing over FNV-1a hashes as the table's text pool finds them.
class FloorPool {
public:
    std::uint32_t intern(std::string_view text)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : text)
            hash = (hash ^ std::uint32_t(static_cast<unsigned char>(c))) * 16777619u;
        for (std::size_t i = hash & (places.size() - 1);; i = (i + 1) & (places.size() - 1)) {
            Slot &slot = places[i];
            if (slot.id == 0) {
                slot = Slot{std::uint32_t(texts.size()), hash};
                texts.emplace_back(text);
                if (2 * texts.size() > places.size())
                    grow();
                return std::uint32_t(texts.size() - 1);
            }
            if (slot.hash == hash && texts[slot.id] == text)
                return slot.id;
        }
    }
    const std::string &text(std::uint32_t id) const { return texts[id]; }

private:
    struct Slot {
        std::uint32_t id;
        std::uint32_t hash;
    };
    void grow()
    {
        std::vector<Slot> old(2 * places.size(), Slot{0, 0});
        old.swap(places);
        for (const Slot &slot : old) {
            if (slot.id == 0)
                continue;
            std::size_t i = slot.hash & (places.size() - 1);
            while (places[i].id != 0)
                i = (i + 1) & (places.size() - 1);
            places[i] = slot;
        }
    }
    std::vector<std::string> texts{std::string()};   // number 0: the empty text
    std::vector<Slot> places = std::vector<Slot>(64, Slot{0, 0});
};

// Child: the floor, twice. The file read whole, split at LF and TAB; per row the three
// head cells copied and the filled data cells kept as (column, number) of the pool of
// distinct texts (all ASCII here, so a text's length in bytes is its length in characters).
int floorStep(const QString &path)
{
    struct Row {
        std::string heads[3];
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
        long long length = 0;
    };
    std::vector<Row> rows;
    std::unique_ptr<FloorPool> pool;
    auto read = [&] {
        rows = std::vector<Row>();
        pool = std::make_unique<FloorPool>();
        std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "rb");
        if (!file)
            return false;
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::string bytes(size_t(size), '\0');
        const bool whole = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
        std::fclose(file);
        if (!whole)
            return false;
        rows.emplace_back();
        long long index = 0;
        const char *cell = bytes.data();
        auto endCell = [&](const char *stop) {
            Row &row = rows.back();
            if (index < 3)
                row.heads[index].assign(cell, stop);
            else if (stop > cell)
                row.cells.emplace_back(std::uint32_t(index - 3), pool->intern(std::string_view(cell, size_t(stop - cell))));
            ++index;
            cell = stop + 1;
        };
        const char *const end = bytes.data() + bytes.size();
        for (const char *p = bytes.data(); p < end; ++p) {
            if (*p == '\t') {
                endCell(p);
            } else if (*p == '\n') {
                endCell(p);
                rows.back().length = std::max(0LL, index - 3);
                rows.emplace_back();
                index = 0;
            }
        }
        endCell(end);
        rows.back().length = std::max(0LL, index - 3);
        return true;
    };
    auto count = [&](TableCount &into) {
        for (const Row &row : rows) {
            ++into.rows;
            into.columns = std::max(into.columns, row.length);
            into.filled += qint64(row.cells.size());
            for (const auto &entry : row.cells)
                into.chars += qint64(pool->text(entry.second).size());
        }
    };
    return timeTwice(read, count) ? 0 : 1;
}

void report(const char *what, double s, double cpu, double megabytes, long peakKb, double cells)
{
    std::printf("  %-32s %7.3f s %7.3f s %8.1f MB/s %8.1f MB %7.1f ns\n", what, s, cpu, megabytes / s,
                double(peakKb) / 1024.0, s * 1e9 / cells);
}

// The two calls a read step printed; false when it did not print both.
bool parseCalls(const std::string &out, Call calls[2])
{
    const char *text = out.c_str();
    for (int i = 0; i < 2; ++i) {
        int used = 0;
        Call &c = calls[i];
        if (std::sscanf(text, "%lf %lf %lld %lld %lld %lld%n", &c.wall, &c.cpu, &c.count.rows, &c.count.columns,
                        &c.count.filled, &c.count.chars, &used)
            != 6)
            return false;
        text += used;
    }
    return true;
}

// A read step's two calls: the first's wall and processor time, the warm one's processor
// time, and the speed and time per cell of the first.
void reportCalls(const char *what, const Call calls[2], double megabytes, long peakKb, double cells)
{
    std::printf("  %-32s %7.3f s %7.3f s %7.3f s %8.1f MB/s %8.1f MB %7.1f ns\n", what, calls[0].wall, calls[0].cpu,
                calls[1].cpu, megabytes / calls[0].cpu, double(peakKb) / 1024.0, calls[0].cpu * 1e9 / cells);
}

// The growth line of the whole-file reader: its first reading and the floor's, with the peak
// memory of each.
void printReadGrowth(int columns, const BenchFigure &figure, long peakKb, long floorPeakKb)
{
    StepResult command;
    command.ran = command.checked = true;
    command.first = figure.first;
    command.peakAddedMb = double(peakKb) / 1024.0;
    StepResult floorStep;
    floorStep.ran = floorStep.checked = true;
    floorStep.first = figure.floor;
    floorStep.peakAddedMb = double(floorPeakKb) / 1024.0;
    printGrowth(QStringLiteral("read"), columns, command, floorStep);
}

// The floor and the two readers on the file in paired rounds, each in a child of its own; a
// reader whose table differs from the floor's count in any call is reported as failed, not
// timed. Each reader's figure, keyed read-<size> or import-<size>, holds the medians of its
// first readings and of the floor's (the spread is printed), its best warm reading and R's
// time of reading the file beside it (negative: not run).
constexpr int ReadRounds = 3;

void readers(const std::string &self, const std::string &file, double megabytes, double cells, const QString &size,
             double rSeconds, int columns)
{
    std::printf("  %-32s %9s %9s %9s %13s %11s %10s\n", "read step (two calls)", "wall 1st", "cpu 1st", "cpu warm",
                "speed 1st", "peak", "per cell");
    QList<double> floorFirsts;
    QList<double> firsts[2];
    double warm[2] = {1e300, 1e300};
    long floorPeakKb = 0;
    long peakKb[2] = {0, 0};
    bool read[2] = {true, true};
    bool floorRead = true;
    for (int round = 0; round < ReadRounds; ++round) {
        const ChildRun floorRun = runChild({self, "--floor", file});
        Call floor[2];
        const bool floorOk = floorRun.ok && parseCalls(floorRun.out, floor) && floor[0].count == floor[1].count;
        floorRead = floorRead && floorOk;
        if (!floorOk) {
            std::printf("  floor failed\n");
            break;
        }
        const TableCount &expected = floor[0].count;
        reportCalls("floor (plain C++ loop)", floor, megabytes, floorRun.peakKb, cells);
        if (round == 0)
            std::printf("  %-32s (%lld rows, %lld columns, %lld filled cells)\n", "", expected.rows, expected.columns,
                        expected.filled);
        floorFirsts.append(floor[0].cpu);
        floorPeakKb = std::max(floorPeakKb, floorRun.peakKb);
        for (const bool stream : {false, true}) {
            const ChildRun run = runChild({self, "--read", file, stream ? "stream" : "whole"});
            Call calls[2];
            if (!run.ok || !parseCalls(run.out, calls) || !(calls[0].count == expected)
                || !(calls[1].count == expected)) {
                std::printf("  %s: reading failed or lost cells (%lld rows, %lld columns, %lld filled)\n",
                            stream ? "readTable" : "readFile", calls[0].count.rows, calls[0].count.columns,
                            calls[0].count.filled);
                read[stream] = false;
                continue;
            }
            reportCalls(stream ? "read (readTable, line by line)" : "read (readFile, whole file)", calls, megabytes,
                        run.peakKb, cells);
            std::printf("  %-32s (cpu time: first call %.2f x the floor's first, warm %.2f x its warm)\n", "",
                        calls[0].cpu / floor[0].cpu, calls[1].cpu / floor[1].cpu);
            firsts[stream].append(calls[0].cpu);
            warm[stream] = std::min(warm[stream], calls[1].cpu);
            peakKb[stream] = std::max(peakKb[stream], run.peakKb);
        }
    }
    std::printf("  floor's first readings: %s\n", qPrintable(spreadOf(floorFirsts)));
    for (const bool stream : {false, true}) {
        BenchFigure figure;
        figure.key = (stream ? QStringLiteral("import-") : QStringLiteral("read-")) + size;
        figure.r = stream ? -1 : rSeconds;
        if (!floorRead || !read[stream] || firsts[stream].isEmpty()) {
            printFigure(figure);
            continue;
        }
        std::printf("  %s first readings: %s; first / floor %.2f\n", stream ? "readTable" : "readFile",
                    qPrintable(spreadOf(firsts[stream])), medianOf(firsts[stream]) / medianOf(floorFirsts));
        figure.first = medianOf(firsts[stream]);
        figure.warm = warm[stream];
        figure.floor = medianOf(floorFirsts);
        figure.checked = true;
        figure.note = QStringLiteral("peak memory %1 MB (the floor %2 MB)")
                          .arg(double(peakKb[stream]) / 1024.0, 0, 'f', 0)
                          .arg(double(floorPeakKb) / 1024.0, 0, 'f', 0);
        printFigure(figure);
        // The whole-file reader's growth with the relevés (not for the one line).
        if (!stream && columns > 1)
            printReadGrowth(columns, figure, peakKb[stream], floorPeakKb);
    }
}

// One table row of `cells` cells (about 8 bytes each, a million distinct texts) and a
// species row: the memory the readers need for a very long line.
void oneLine(const std::string &self, long long cells, const QString &dir)
{
    const QString path = dir + QStringLiteral("/oneline.txt");
    const std::string file = path.toStdString();
    std::FILE *out = std::fopen(file.c_str(), "wb");
    if (!out)
        return;
    std::fputs("T\tone line\t", out);
    bool written = true;
    for (long long i = 0; i < cells && written; ++i)
        written = std::fprintf(out, "\t%lld", 1000000 + (i * 7919) % 1000000) > 0;
    written = written && std::fputs("\nA\tspecies\t", out) >= 0;
    written = std::fclose(out) == 0 && written;
    if (!written) {
        std::printf("writing %s failed\n", file.c_str());
        return;
    }
    const double megabytes = double(QFileInfo(path).size()) / 1e6;
    std::printf("\none line of %lld cells, %.1f MB\n", cells, megabytes);
    readers(self, file, megabytes, double(cells), QStringLiteral("oneline"), -1, 1);
    QFile::remove(path);
}

void compare(const std::string &self, int columns, int speciesRows, const QString &dir)
{
    const QString path = dir + QStringLiteral("/bench_%1x%2.tab").arg(columns).arg(speciesRows);
    const std::string file = path.toStdString();
    const double cells = double(columns) * (speciesRows + 30);
    std::printf("\n%d relevés x %d species rows + 30 header rows (%.0f cells, 3 %% of species cells filled)\n",
                columns, speciesRows, cells);

    const ChildRun written = runChild({self, "--write", std::to_string(columns), std::to_string(speciesRows), file});
    if (!written.ok) {
        std::printf("  writing failed\n");
        return;
    }
    const double megabytes = double(QFileInfo(path).size()) / 1e6;
    double writeSeconds = 0;
    double writeCpu = 0;
    long beforeKb = 0;
    std::sscanf(written.out.c_str(), "%lf %lf %ld", &writeSeconds, &writeCpu, &beforeKb);
    std::printf("  file: %.1f MB\n", megabytes);
    std::printf("  %-32s %9s %9s %13s %11s %10s\n", "step", "wall", "cpu", "speed", "peak", "per cell");
    report("write (writeFile, table form)", writeSeconds, writeCpu, megabytes, written.peakKb, cells);
    std::printf("  %-32s (peak %.1f MB after generating, before writing)\n", "", double(beforeKb) / 1024.0);

    const ChildRun wc = runChild({"/usr/bin/wc", "-l", file});
    if (wc.ok)
        report("wc -l (whole process)", wc.wall, wc.cpu, megabytes, wc.peakKb, cells);

    const QMap<QString, PeerTime> peers =
        runPeers({QStringLiteral(LOM_BENCH_TABLEFILE_PEERS), QString::fromStdString(file)});
    const PeerTime r = peers.value(QStringLiteral("read"));
    if (r.seconds >= 0)
        std::printf("  %-32s %7s   %7.3f s (%s)\n", "R read.delim (inside R)", "", r.seconds, qPrintable(r.what));

    readers(self, file, megabytes, cells, QStringLiteral("%1x%2").arg(columns).arg(speciesRows), r.seconds, columns);
    QFile::remove(path);
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    QCoreApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--write"))
        return writeStep(args.at(2).toInt(), args.at(3).toInt(), args.at(4));
    if (args.size() == 4 && args.at(1) == QLatin1String("--read"))
        return readStep(args.at(2), args.at(3) == QLatin1String("stream"));
    if (args.size() == 3 && args.at(1) == QLatin1String("--floor"))
        return floorStep(args.at(2));
    if (args.size() == 3 && args.at(1) == QLatin1String("--oneline")) {
        QTemporaryDir dir;
        oneLine(QCoreApplication::applicationFilePath().toStdString(), args.at(2).toLongLong(), dir.path());
        return 0;
    }

    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i + 1 < argc; i += 2)
        sizes.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));
    if (sizes.empty())
        sizes = {{5000, 2000}, {20000, 3000}};
    QTemporaryDir dir;
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    for (const auto &[columns, rows] : sizes)
        compare(self, columns, rows, dir.path());
    return seam.unexpected > 0 ? 1 : 0;
}
