// Times the quadratic jobs on 1, 2, 4 and 8 threads beside their single-core floors, with the machine's load.
// Usage: bench_threads [job [n [threads ...]]] with job one of
//   det       the determination of n relevés against n reference relevés, Bray-Curtis, all
//             values (default n 20,000), on each thread count (default 1 2 4 8);
//   best      the same with the best rank only;
//   beta      the beta diversity of n relevés (default 20,000);
//   rowmajor  the determination's all values on one thread at n = 5,000, 10,000 and 20,000
//             (or the n given), its first call beside the straightforward row-major floor,
//             in three paired rounds;
//   every     det, beta and rowmajor (the default).
// bench_threads --write n folder writes the tables alone, and bench_threads --child job n
// threads folder runs one job on them (det, best, beta or their floors detfloor, bestfloor,
// betafloor), for a profiler.
// Each run is a process of its own (this program, started with --child) that reads the tables
// freshly from their files, so that every first call and every floor starts from the same
// state. A job ends in figure lines (bench/tablegen/benchfigure.h): per thread count the
// command's wall time as "first", the floor's processor time on one core as "floor", and in
// the note the speed-up over that floor and over one thread, the cores the run had on average
// (its processor time over its wall time), the speed-up idle cores would give by the processor
// times (the calling thread's part alone, the workers' shared evenly), the peak memory, and
// /proc/loadavg before and after the run; rowmajor's lines give the medians of the processor
// times and the peak memory. The floors are plain loops over the covers in memory by the
// program's method. Run it without taskset: the threads use the cores the process may use,
// and pinned to one they all share it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "analysisoptions.h"
#include "benchfigure.h"
#include "benchseam.h"
#include "betafloor.h"
#include "betadiversity.h"
#include "covercodes.h"
#include "covertransform.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lomrese.h"
#include "lomsettings.h"
#include "memorystatus.h"
#include "numbertext.h"
#include "parallelwork.h"
#include "tablegen.h"
#include "threadclock.h"

namespace {

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The machine's load averages over 1, 5 and 15 minutes.
QString loadAverages()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(load.readAll()).section(QLatin1Char(' '), 0, 2);
}

// ---- The children: one measured run each --------------------------------------------

// What a child measured: wall and processor seconds, the memory its work added at its peak,
// whether the work was done and a few of its values as text, to compare with the floor's.
struct ChildRun {
    double wall = -1;
    double cpu = -1;
    double callerCpu = -1;   // the calling thread's share of cpu: the part no worker shares
    double peakMb = 0;
    bool done = false;
    QString values;
    long faults = 0;        // the process's page faults during the work
    double kernelCpu = 0;   // the share of cpu spent in the kernel (page faults, unmapping)
};

void printChild(const ChildRun &run)
{
    std::printf("CHILD\t%.6f\t%.6f\t%.6f\t%.1f\t%s\t%s\t%ld\t%.6f\n", run.wall, run.cpu, run.callerCpu, run.peakMb,
                run.done ? "ok" : "FAILED", run.values.toUtf8().constData(), run.faults, run.kernelCpu);
}

double kernelSeconds(const rusage &usage)
{
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
}

// Measures `work` from a state where the resident memory is what the tables take.
template <typename Work>
ChildRun measure(const Work &work)
{
    ChildRun run;
    const double resident = statusMegabytes("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");   // VmHWM starts again from the present size
    clear.close();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double cpu = processSeconds();
    const double callerCpu = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    work(run);
    run.wall = secondsSince(start);
    run.cpu = processSeconds() - cpu;
    run.callerCpu = threadSeconds() - callerCpu;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    run.faults = after.ru_minflt - before.ru_minflt;
    run.kernelCpu = kernelSeconds(after) - kernelSeconds(before);
    run.peakMb = statusMegabytes("VmHWM:") - resident;
    return run;
}

// The reference columns whose values the runs show: the first, one in the middle, the last.
std::vector<int> shownReferences(int m)
{
    return {0, m / 2, m - 1};
}

// The relevés whose values the runs show against them.
std::vector<int> shownReleves(int n)
{
    return {0, n / 3, n - 1};
}

SimilarityRequest requestFor(LomBuf &reference, int ranks)
{
    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference;
    request.indexBits = BrayCurtisIndex;
    request.ranks = ranks;
    request.minIndex = -1;   // every value written
    request.releveTransform.inputKind = CoverCodeKind::BrBlExt;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
    return request;
}

// The determination on `threads` threads: reading the tables' entries and computing, as the
// command does between its questions.
ChildRun determinationChild(lomSettings &settings, const QString &folder, int ranks, int threads)
{
    LomBuf open(&settings, nullptr);
    LomBuf reference(&settings, nullptr);
    if (!readTableFile(open, folder + QStringLiteral("/releves.tab"))
        || !readTableFile(reference, folder + QStringLiteral("/reference.tab")))
        return ChildRun();
    const int before = open.kopfRowCount();
    SimilarityRequest request = requestFor(reference, ranks);
    LomRese rese(&open, nullptr, &settings);
    ChildRun run = measure([&](ChildRun &r) {
        LomRese::InvalidCoverCounts invalid;
        r.done = rese.readForDetermination(request, nullptr, false, invalid)
                 && rese.computeDetermination(request, nullptr, threads);
    });
    const int n = open.columnCount();
    const int m = reference.columnCount();
    if (ranks > 0) {
        run.done = run.done && rese.results.size() == n;
        for (int i : shownReleves(n))
            run.values += QStringLiteral(" %1").arg(formatNumber(rese.results.value(i).value));
        return run;
    }
    // Every value written: the rows' filled cells, and the shown values by the rows' labels
    // (the reference's header row 0, which numbers its relevés).
    qint64 filled = 0;
    QHash<QString, int> rowOf;
    for (int r = before; r < open.kopfRowCount(); ++r) {
        filled += open.filledCellCount(KopfDataArea, r);
        rowOf.insert(open.getCellText({KopfHeadArea, r, 1}), r);
    }
    run.done = run.done && filled == qint64(n) * m;
    for (int j : shownReferences(m))
        for (int i : shownReleves(n))
            run.values += QLatin1Char(' ')
                          + open.getCellText({KopfDataArea, rowOf.value(reference.getCellText({KopfDataArea, 0, j}), -1), i});
    return run;
}

// Each relevé's covers in percent by species row, and each species row's relevés.
struct Covers {
    std::vector<std::vector<std::pair<int, double>>> columns;   // per relevé: (species row, cover)
};

Covers coversOf(const LomBuf &doc)
{
    CoverTransform transform;
    transform.inputKind = CoverCodeKind::BrBlExt;
    transform.outputKind = CoverCodeKind::Percent;
    Covers covers;
    covers.columns.resize(size_t(doc.columnCount()));
    for (int t = 0; t < doc.artRowCount(); ++t)
        doc.forEachFilledCell(ArtDataArea, t, [&](int c, const QString &entry) {
            const double v = transformCover(transform, entry, false, false).value;
            if (v > 1e-10 && c < int(covers.columns.size()))
                covers.columns[size_t(c)].emplace_back(t, v);
        });
    return covers;
}

// The floor of all values: Bray-Curtis of every reference relevé against every relevé, one
// row of the n x m doubles at a time (row-major), each row from the relevés' covers filed by
// species, on one thread.
ChildRun determinationFloorChild(lomSettings &settings, const QString &folder, bool allValues)
{
    Covers releves;
    Covers references;
    int species = 0;
    {
        LomBuf open(&settings, nullptr);
        LomBuf reference(&settings, nullptr);
        if (!readTableFile(open, folder + QStringLiteral("/releves.tab"))
            || !readTableFile(reference, folder + QStringLiteral("/reference.tab")))
            return ChildRun();
        releves = coversOf(open);
        references = coversOf(reference);
        species = std::max(open.artRowCount(), reference.artRowCount());
    }
    const size_t n = releves.columns.size();
    const size_t m = references.columns.size();
    // The n x m doubles on large pages where the system has them, as the program's rows are.
    std::unique_ptr<double[], void (*)(void *)> values(nullptr, freeLargeBlock);
    std::vector<double> best;
    ChildRun run = measure([&](ChildRun &r) {
        std::vector<std::vector<std::pair<int, double>>> bySpecies(static_cast<size_t>(species));
        std::vector<double> sr(n, 0.0);
        for (size_t i = 0; i < n; ++i)
            for (const auto &[t, a] : releves.columns[i]) {
                bySpecies[size_t(t)].emplace_back(int(i), a);
                sr[i] += a;
            }
        if (allValues)
            values.reset(static_cast<double *>(allocateLargeBlock(n * m * sizeof(double))));
        else
            best.assign(n, -1.0);
        std::vector<double> mins(n);
        std::vector<double> row(n);
        for (size_t j = 0; j < m; ++j) {
            std::fill(mins.begin(), mins.end(), 0.0);
            double sf = 0;
            for (const auto &[t, b] : references.columns[j]) {
                sf += b;
                for (const auto &[i, a] : bySpecies[size_t(t)])
                    mins[size_t(i)] += std::min(a, b);
            }
            double *out = allValues ? values.get() + j * n : row.data();
            for (size_t i = 0; i < n; ++i) {
                const double total = sr[i] + sf;
                out[i] = total <= 0 ? 0 : 2 * mins[i] / total;
            }
            if (!allValues)
                for (size_t i = 0; i < n; ++i)
                    best[i] = std::max(best[i], out[i]);
        }
        r.done = true;
    });
    if (allValues) {
        for (int j : shownReferences(int(m)))
            for (int i : shownReleves(int(n)))
                run.values += QLatin1Char(' ') + formatNumber(values[size_t(j) * n + size_t(i)]);
    } else {
        for (int i : shownReleves(int(n)))
            run.values += QStringLiteral(" %1").arg(formatNumber(best[size_t(i)]));
    }
    return run;
}

AnalysisOptions betaOptions()
{
    AnalysisOptions options;
    options.kind = BetaDiversityAnalysis;
    options.diversityFlags = BetaSingleReleves;
    return options;
}

ChildRun betaChild(lomSettings &settings, const QString &folder, int threads)
{
    LomBuf doc(&settings, nullptr);
    if (!readTableFile(doc, folder + QStringLiteral("/releves.tab")))
        return ChildRun();
    QStringList lines;
    ChildRun run = measure([&](ChildRun &r) {
        int invalid = 0;
        lines = betaDiversityLines(doc, betaOptions(), &invalid, nullptr, threads);
        r.done = lines.size() == 2;
    });
    // Mean species differing, 1 - Jaccard and 1 - Soerensen.
    const QStringList cells = lines.value(1).split(QLatin1Char('\t'));
    run.values = QStringLiteral(" %1 %2 %3").arg(cells.value(3), cells.value(4), cells.value(5));
    return run;
}

// The floor of the beta diversity: the same counting of shared species from each species'
// list of relevés and the same sums over the pairs, on one thread.
ChildRun betaFloorChild(lomSettings &settings, const QString &folder)
{
    std::vector<std::vector<int>> rows;   // per species row: its filled relevés, ascending
    int columns = 0;
    {
        LomBuf doc(&settings, nullptr);
        if (!readTableFile(doc, folder + QStringLiteral("/releves.tab")))
            return ChildRun();
        columns = doc.columnCount();
        for (int t = 0; t < doc.artRowCount(); ++t) {
            std::vector<int> filled;
            doc.forEachFilledCell(ArtDataArea, t, [&](int c, const QString &) { filled.push_back(c); });
            if (!filled.empty())
                rows.push_back(std::move(filled));
        }
    }
    BetaPairSums sums;
    ChildRun run = measure([&](ChildRun &r) {
        sums = betaPairSums(rows, columns);
        r.done = sums.pairs == (long long)columns * (columns - 1) / 2;
    });
    const NumberFormat format;
    const double pairs = double(sums.pairs);
    run.values = QStringLiteral(" %1 %2 %3")
                     .arg(formatNumber(sums.different / pairs, &format), formatNumber(sums.share / pairs, &format),
                          formatNumber(sums.sorensen / pairs, &format));
    return run;
}

int childMain(int argc, char **argv)
{
    // --child job n threads folder
    if (argc < 6)
        return 2;
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;
    const QByteArray job = argv[2];
    const int threads = std::atoi(argv[4]);
    const QString folder = QString::fromLocal8Bit(argv[5]);
    ChildRun run;
    if (job == "det")
        run = determinationChild(settings, folder, 0, threads);
    else if (job == "best")
        run = determinationChild(settings, folder, 1, threads);
    else if (job == "detfloor")
        run = determinationFloorChild(settings, folder, true);
    else if (job == "bestfloor")
        run = determinationFloorChild(settings, folder, false);
    else if (job == "beta")
        run = betaChild(settings, folder, threads);
    else if (job == "betafloor")
        run = betaFloorChild(settings, folder);
    else
        return 2;
    printChild(run);
    return 0;
}

// ---- The parent: tables, runs and figures ---------------------------------------------

// Writes the relevés (n columns) and, for the determination, n reference relevés.
bool writeTables(lomSettings &settings, const QString &folder, int n, bool withReference)
{
    TableGenSpec spec;
    spec.columns = n;
    {
        LomBuf open(&settings, nullptr);
        generateTable(open, spec);
        if (!writeTableFile(open, folder + QStringLiteral("/releves.tab")))
            return false;
    }
    if (!withReference)
        return true;
    spec.seed = 777;
    LomBuf reference(&settings, nullptr);
    generateTable(reference, spec);
    // Header row 0 names each reference relevé, so that the rows written can be told apart.
    for (int c = 0; c < reference.columnCount(); ++c)
        reference.setCellText({KopfDataArea, 0, c}, QStringLiteral("R%1").arg(c + 1));
    return writeTableFile(reference, folder + QStringLiteral("/reference.tab"));
}

struct Run {
    ChildRun child;
    QString loadBefore;
    QString loadAfter;
};

Run runChild(const char *program, const char *job, int n, int threads, const QString &folder)
{
    Run run;
    run.loadBefore = loadAverages();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--child"), QString::fromLatin1(job),
                                                  QString::number(n), QString::number(threads), folder});
    if (!child.waitForStarted() || !child.waitForFinished(-1) || child.exitCode() != 0) {
        std::printf("  %s on %d threads: the run failed\n", job, threads);
        return run;
    }
    run.loadAfter = loadAverages();
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 7 || f.at(0) != "CHILD")
            continue;
        run.child.wall = f.at(1).toDouble();
        run.child.cpu = f.at(2).toDouble();
        run.child.callerCpu = f.at(3).toDouble();
        run.child.peakMb = f.at(4).toDouble();
        run.child.done = f.at(5) == "ok";
        run.child.values = QString::fromUtf8(f.at(6));
        run.child.faults = f.value(7).toLong();
        run.child.kernelCpu = f.value(8).toDouble();
    }
    return run;
}

// The job on each thread count beside its floor on one core: a figure line per count. The
// runs use the cores this process may use; pinned to one core (taskset), every count shares it.
void speedUps(const char *program, const char *job, const char *floorJob, const char *key, const char *what, int n,
              const std::vector<int> &threadCounts, const QString &folder)
{
    const Run floor = runChild(program, floorJob, n, 1, folder);
    std::printf("%s, %d relevés: floor on one core %.3f s processor time (%.3f s wall), values%s\n", what, n,
                floor.child.cpu, floor.child.wall, qPrintable(floor.child.values));
    std::fflush(stdout);
    double oneThread = -1;
    for (int threads : threadCounts) {
        const Run run = runChild(program, job, n, threads, folder);
        const bool same = run.child.values == floor.child.values;
        if (threads == 1)
            oneThread = run.child.wall;
        const double overFloor = run.child.wall > 0 ? floor.child.cpu / run.child.wall : 0;
        const double overOne = run.child.wall > 0 && oneThread > 0 ? oneThread / run.child.wall : 0;
        // What the machine gave: the cores the run had on average. And what idle cores would
        // give by the processor times: the calling thread's part alone, the workers' part
        // shared evenly by the threads.
        const double coresHad = run.child.wall > 0 ? run.child.cpu / run.child.wall : 0;
        const double workers = std::max(0.0, run.child.cpu - run.child.callerCpu);
        const double idleWall = threads > 1 ? run.child.callerCpu + workers / threads : run.child.cpu;
        const double idleOverFloor = idleWall > 0 ? floor.child.cpu / idleWall : 0;
        std::printf("  %d thread(s): %.3f s wall, %.3f s processor time (calling thread %.3f s), peak +%.0f MB; "
                    "%.2f x the floor, %.2f x one thread; %.2f cores had on average, %.2f x the floor on idle cores "
                    "by the processor times; load %s before, %s after%s\n",
                    threads, run.child.wall, run.child.cpu, run.child.callerCpu, run.child.peakMb, overFloor, overOne,
                    coresHad, idleOverFloor, qPrintable(run.loadBefore), qPrintable(run.loadAfter),
                    same ? "" : qPrintable(QStringLiteral("; VALUES DIFFER FROM THE FLOOR'S:") + run.child.values));
        std::fflush(stdout);
        BenchFigure figure;
        figure.key = QStringLiteral("%1-t%2").arg(QString::fromLatin1(key)).arg(threads);
        figure.first = run.child.wall;
        figure.floor = floor.child.cpu;
        figure.checked = run.child.done && floor.child.done && same;
        figure.note = QStringLiteral("%1 thread(s), wall time; speed-up %2× over the single-core floor, %3× over one "
                                     "thread, with %4 cores had on average (%5× on idle cores by the processor "
                                     "times); peak memory +%6 MB; load average %7 before, %8 after")
                          .arg(threads)
                          .arg(overFloor, 0, 'f', 2)
                          .arg(overOne, 0, 'f', 2)
                          .arg(coresHad, 0, 'f', 2)
                          .arg(idleOverFloor, 0, 'f', 2)
                          .arg(run.child.peakMb, 0, 'f', 0)
                          .arg(run.loadBefore, run.loadAfter);
        // Pinned to fewer cores (taskset), the threads share them: the figure says so.
        if (threads > usableCores())
            figure.note += QStringLiteral("; only %1 usable core(s)").arg(usableCores());
        printFigure(figure);
    }
}

// All values on one thread beside the row-major floor, at one size, in paired rounds (the
// floor, then the program, each in a process of its own): the medians of their processor
// times and the highest peak memory. A single pair swings by half and more, as the system
// finds large pages for the values or clears small ones.
void rowMajor(const char *program, int n, const QString &folder, int rounds)
{
    const double valuesMb = double(n) * double(n) * sizeof(double) / 1048576.0;
    QList<double> firsts, floors;
    double peakMb = 0;
    double floorPeakMb = 0;
    bool done = true;
    bool same = true;
    for (int round = 1; round <= rounds; ++round) {
        const Run floor = runChild(program, "detfloor", n, 1, folder);
        const Run run = runChild(program, "det", n, 1, folder);
        floors.append(floor.child.cpu);
        firsts.append(run.child.cpu);
        peakMb = std::max(peakMb, run.child.peakMb);
        floorPeakMb = std::max(floorPeakMb, floor.child.peakMb);
        done = done && run.child.done && floor.child.done;
        same = same && run.child.values == floor.child.values;
        std::printf("  round %d: first call %.3f s, floor %.3f s (ratio %.2f); page faults %ld, floor %ld; in the "
                    "kernel %.3f s, floor %.3f s\n",
                    round, run.child.cpu, floor.child.cpu, run.child.cpu / std::max(floor.child.cpu, 1e-9),
                    run.child.faults, floor.child.faults, run.child.kernelCpu, floor.child.kernelCpu);
    }
    const double first = medianOf(firsts);
    const double floorSeconds = medianOf(floors);
    std::printf("determination %d x %d, Bray-Curtis, all values on one thread, medians of %d rounds: first call "
                "%.3f s, floor %.3f s (ratio %.2f); peak memory +%.0f MB = %.2f x the values as doubles (floor "
                "+%.0f MB)%s\n",
                n, n, rounds, first, floorSeconds, first / std::max(floorSeconds, 1e-9), peakMb, peakMb / valuesMb,
                floorPeakMb, same ? "" : "; VALUES DIFFER FROM THE FLOOR'S");
    std::fflush(stdout);
    BenchFigure figure;
    figure.key = QStringLiteral("rowmajor-det-brayall-%1").arg(n);
    figure.first = first;
    figure.floor = floorSeconds;
    figure.checked = done && same;
    figure.note = QStringLiteral("one thread, processor time, medians of %1 paired rounds; peak memory +%2 MB, %3 × "
                                 "the values as doubles")
                      .arg(rounds)
                      .arg(peakMb, 0, 'f', 0)
                      .arg(peakMb / valuesMb, 0, 'f', 2);
    printFigure(figure);
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();      // as the program starts
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;
    if (argc > 3 && std::strcmp(argv[1], "--write") == 0)   // --write n folder: the tables alone, for a profiler
        return writeTables(settings, QString::fromLocal8Bit(argv[3]), std::atoi(argv[2]), true) ? 0 : 1;
    const char *job = argc > 1 ? argv[1] : "every";
    const int given = argc > 2 ? std::atoi(argv[2]) : 0;
    std::vector<int> threadCounts;
    for (int a = 3; a < argc; ++a)
        threadCounts.push_back(std::max(1, std::atoi(argv[a])));
    if (threadCounts.empty())
        threadCounts = {1, 2, 4, 8};
    const auto wanted = [job](const char *name) { return std::strcmp(job, "every") == 0 || std::strcmp(job, name) == 0; };
    std::printf("%d usable cores; load average %s at the start\n", usableCores(), qPrintable(loadAverages()));
    const int n = given > 0 ? given : 20000;
    QTemporaryDir folder;
    if (wanted("det") || wanted("best")) {
        if (!writeTables(settings, folder.path(), n, true)) {
            std::printf("could not write the tables to %s\n", qPrintable(folder.path()));
            return 1;
        }
        if (wanted("det"))
            speedUps(argv[0], "det", "detfloor", "threads-det-brayall", "determination, Bray-Curtis, all values", n,
                     threadCounts, folder.path());
        if (wanted("best"))
            speedUps(argv[0], "best", "bestfloor", "threads-det-braybest", "determination, Bray-Curtis, best rank",
                     n, threadCounts, folder.path());
    }
    if (wanted("beta")) {
        if (!writeTables(settings, folder.path(), n, false))
            return 1;
        speedUps(argv[0], "beta", "betafloor", "threads-beta", "beta diversity", n, threadCounts, folder.path());
    }
    if (wanted("rowmajor")) {
        const std::vector<int> sizes = given > 0 ? std::vector<int>{given} : std::vector<int>{5000, 10000, 20000};
        for (int size : sizes) {
            if (!writeTables(settings, folder.path(), size, true))
                return 1;
            rowMajor(argv[0], size, folder.path(), 3);
        }
    }
    return seam.unexpected > 0 ? 1 : 0;
}
