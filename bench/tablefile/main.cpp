// Times writing and reading generated table files, side by side with wc -l and R's read.delim.
// Usage: bench_tablefile [columns speciesRows ...]   (default 5000 2000 20000 3000; 30 header
// rows, 3 % of species cells filled). Every step runs in a process of its own, so that its
// peak memory (getrusage) is its own.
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
#include <string>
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
    if (!ok || buf.artRowCount() < 2)
        return 1;
    std::printf("%.4f %.4f\n", s, c);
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

    for (const bool stream : {false, true}) {
        const ChildRun read = runChild({self, "--read", file, stream ? "stream" : "whole"});
        double s = 0;
        double cpu = 0;
        if (!read.ok || std::sscanf(read.out.c_str(), "%lf %lf", &s, &cpu) != 2) {
            std::printf("  reading failed\n");
            continue;
        }
        report(stream ? "read (readTable, line by line)" : "read (readFile, whole file)", s, cpu, megabytes,
               read.peakKb, cells);
    }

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
