// Times writing and reading generated table files, side by side with a plain C++ loop (the floor), wc -l and R's read.delim.
// Usage: bench_tablefile [columns speciesRows ...]   (default 5000 2000 20000 3000; 30 header
// rows, 3 % of species cells filled), or bench_tablefile --oneline cells (one line of that
// many cells, about 8 bytes each: the memory the readers need for a very long line). Every
// step runs in a process of its own, so that its peak memory (getrusage, as /usr/bin/time -v
// reports it) is its own. The floor reads the file whole, splits it at LF and TAB and keeps
// each row's filled cells as (column, number) pairs of a table of distinct texts: what the
// readers keep, without decoding. Each reader's table is checked against the floor's count
// of rows, columns and filled cells before its time is reported.
#include "filerequest.h"
#include "lombuf.h"
#include "tablegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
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

void printCount(double s, double cpu, const TableCount &count)
{
    std::printf("%.4f %.4f %lld %lld %lld %lld\n", s, cpu, count.rows, count.columns, count.filled, count.chars);
}

// Child: read a table file with one of the two readers.
int readStep(const QString &path, bool stream)
{
    LomBuf buf(nullptr, nullptr);
    FileRequest req;
    req.name = path;
    req.mode = 3;
    QElapsedTimer timer;
    const double cpu = cpuSeconds();
    timer.start();
    const bool ok = stream ? buf.readTable(&req) : buf.readFile(&req);
    const double s = seconds(timer);
    const double c = cpuSeconds() - cpu;
    if (!ok)
        return 1;
    TableCount count;
    count.columns = buf.columnCount();
    for (const int area : {KopfDataArea, ArtDataArea}) {
        for (int row = 0; row < buf.rowCount(area); ++row) {
            ++count.rows;
            buf.forEachFilledCell(area, row, [&count](int, const QString &text) {
                ++count.filled;
                count.chars += text.size();
            });
        }
    }
    printCount(s, c, count);
    return 0;
}

// Child: the floor. The file read whole, split at LF and TAB; per row the three head cells
// copied and the filled data cells kept as (column, number) of a hash table of the distinct
// texts (all ASCII here, so a text's length in bytes is its length in characters).
int floorStep(const QString &path)
{
    QElapsedTimer timer;
    const double cpu = cpuSeconds();
    timer.start();
    std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file)
        return 1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::string bytes(size_t(size), '\0');
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read)
        return 1;
    struct Row {
        std::string heads[3];
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
        long long length = 0;
    };
    std::vector<Row> rows;
    std::unordered_map<std::string_view, std::uint32_t> pool;
    std::vector<std::string_view> texts;
    rows.emplace_back();
    long long index = 0;
    const char *cell = bytes.data();
    auto endCell = [&](const char *stop) {
        Row &row = rows.back();
        if (index < 3) {
            row.heads[index].assign(cell, stop);
        } else if (stop > cell) {
            const auto [it, added] =
                pool.try_emplace(std::string_view(cell, size_t(stop - cell)), std::uint32_t(texts.size()));
            if (added)
                texts.push_back(it->first);
            row.cells.emplace_back(std::uint32_t(index - 3), it->second);
        }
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
    const double s = seconds(timer);
    const double c = cpuSeconds() - cpu;
    TableCount count;
    for (const Row &row : rows) {
        ++count.rows;
        count.columns = std::max(count.columns, row.length);
        count.filled += qint64(row.cells.size());
        for (const auto &entry : row.cells)
            count.chars += qint64(texts[entry.second].size());
    }
    printCount(s, c, count);
    return 0;
}

struct ChildRun {
    bool ok = false;
    double wall = 0;   // seconds, measured by the parent
    double cpu = 0;    // the child's user and system seconds
    long peakKb = 0;   // the child's own peak resident memory
    std::string out;   // its standard output
};

ChildRun runChild(const std::vector<std::string> &args)
{
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = seconds(timer);
    run.peakKb = usage.ru_maxrss;
    run.cpu = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6
              + double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void report(const char *what, double s, double cpu, double megabytes, long peakKb, double cells)
{
    std::printf("  %-32s %7.3f s %7.3f s %8.1f MB/s %8.1f MB %7.1f ns\n", what, s, cpu, megabytes / s,
                double(peakKb) / 1024.0, s * 1e9 / cells);
}

TableCount parseCount(const std::string &out, double *s, double *cpu)
{
    TableCount count;
    if (std::sscanf(out.c_str(), "%lf %lf %lld %lld %lld %lld", s, cpu, &count.rows, &count.columns, &count.filled,
                    &count.chars)
        != 6)
        count.rows = -1;
    return count;
}

// The floor and the two readers on the file, each in a child; a reader whose table differs
// from the floor's count is reported as failed, not timed.
void readers(const std::string &self, const std::string &file, double megabytes, double cells)
{
    const ChildRun floorRun = runChild({self, "--floor", file});
    double floorSeconds = 0;
    double floorCpu = 0;
    const TableCount expected = parseCount(floorRun.out, &floorSeconds, &floorCpu);
    if (!floorRun.ok || expected.rows < 0) {
        std::printf("  floor failed\n");
        return;
    }
    report("floor (plain C++ loop)", floorSeconds, floorCpu, megabytes, floorRun.peakKb, cells);
    std::printf("  %-32s (%lld rows, %lld columns, %lld filled cells)\n", "", expected.rows, expected.columns,
                expected.filled);
    for (const bool stream : {false, true}) {
        const ChildRun read = runChild({self, "--read", file, stream ? "stream" : "whole"});
        double s = 0;
        double readCpu = 0;
        const TableCount count = parseCount(read.out, &s, &readCpu);
        if (!read.ok || !(count == expected)) {
            std::printf("  %s: reading failed or lost cells (%lld rows, %lld columns, %lld filled)\n",
                        stream ? "readTable" : "readFile", count.rows, count.columns, count.filled);
            continue;
        }
        report(stream ? "read (readTable, line by line)" : "read (readFile, whole file)", s, readCpu, megabytes,
               read.peakKb, cells);
        std::printf("  %-32s (%.2f x the floor's wall time, %.2f x its cpu time)\n", "", s / floorSeconds,
                    readCpu / floorCpu);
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
    std::printf("  %-32s %9s %9s %13s %11s %10s\n", "step", "wall", "cpu", "speed", "peak", "per cell");
    readers(self, file, megabytes, double(cells));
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

    readers(self, file, megabytes, cells);

    const ChildRun wc = runChild({"/usr/bin/wc", "-l", file});
    if (wc.ok)
        report("wc -l (whole process)", wc.wall, wc.cpu, megabytes, wc.peakKb, cells);

    if (access("/usr/bin/Rscript", X_OK) == 0) {
        const std::string script = "t <- system.time(x <- read.delim('" + file
                                   + "', header = FALSE)); cat(t[['elapsed']], t[['user.self']] + t[['sys.self']], '\\n')";
        const ChildRun r = runChild({"/usr/bin/Rscript", "-e", script});
        double s = 0;
        double cpu = 0;
        if (r.ok && std::sscanf(r.out.c_str(), "%lf %lf", &s, &cpu) == 2) {
            report("R read.delim (inside R)", s, cpu, megabytes, r.peakKb, cells);
            std::printf("  %-32s (R process with start-up: %.3f s)\n", "", r.wall);
        }
    }
    QFile::remove(path);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    return 0;
}
