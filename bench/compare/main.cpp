// Times the reference comparison (determinations and the similarity matrix) beside plain loops and R.
// Usage: bench_compare [what [runs]] with what one of wide (20,000 relevés against 500), square
// (5,000 against 5,000, beside the floors and R, with a figure line per run for
// bench/readme_table.sh), matrix, every (default); runs, when given, keeps the square runs whose
// name contains it (without R). The R peers run unless LOM_BENCH_NO_R is set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "benchfigure.h"
#include "covercodes.h"
#include "covertransform.h"
#include "lombuf.h"
#include "lommatrix.h"
#include "memorystatus.h"
#include "lomrese.h"
#include "lomsettings.h"
#include "numbertext.h"
#include "similaritycommand.h"
#include "tablegen.h"
#include "threadclock.h"

namespace {

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fifty units: header row 0 of the reference names the unit of each relevé.
void writeUnits(LomBuf &reference)
{
    for (int c = 0; c < reference.columnCount(); ++c)
        reference.setCellText({KopfDataArea, 0, c}, QStringLiteral("U%1").arg(c % 50));
}

SimilarityRequest requestFor(LomBuf &reference, int deckCode)
{
    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference;
    request.releveTransform.inputKind = deckCode;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
    return request;
}

void wide(lomSettings &settings)
{
    auto start = std::chrono::steady_clock::now();
    LomBuf open(&settings, nullptr);
    generateTable(open, TableGenSpec{});
    LomBuf reference(&settings, nullptr);
    TableGenSpec refSpec;
    refSpec.columns = 500;
    refSpec.speciesFill = 0.05;
    refSpec.seed = 777;
    generateTable(reference, refSpec);
    writeUnits(reference);
    std::printf("tables: open %d x %d, reference %d x %d, generated in %.2f s\n", open.artRowCount(),
                open.columnCount(), reference.artRowCount(), reference.columnCount(), seconds(start));

    SimilarityRequest request = requestFor(reference, settings.deckCode);
    request.referenceRows = QBitArray(2, true);
    request.countPerUnit = true;
    request.meanPerUnit = true;
    request.keepRankedLists = true;
    request.places = 3;
    struct Run {
        const char *what;
        int bits;
        int ranks;
    } const runs[] = {
        {"Jaccard, ranks 3", JaccardIndex, 3},
        {"4 cover indices, ranks 3", JaccardIndex | SoerensenIndex | BrayCurtisIndex | VanDerMaarelIndex, 3},
        {"all 10 indices, ranks 1", 1023, 1},
    };
    for (const Run &run : runs) {
        LomBuf table(&settings, nullptr);
        table.appendRows(&open, true, nullptr);
        request.indexBits = run.bits;
        request.ranks = run.ranks;
        start = std::chrono::steady_clock::now();
        runSimilarity(table, nullptr, &settings, request, 0, nullptr);
        std::printf("determination (%s): %.2f s, %d header rows written\n", run.what, seconds(start),
                    table.kopfRowCount() - open.kopfRowCount());
    }
}

void matrix(lomSettings &settings)
{
    LomBuf open(&settings, nullptr);
    generateTable(open, TableGenSpec{});
    const auto start = std::chrono::steady_clock::now();
    open.setRoleMarks(QString(open.kopfRowCount(), QLatin1Char('1')), 2);
    SimilarityRequest request;
    request.mode = SimilarityMatrixMode;
    const QStringList lines = similarityMatrixLines(open, &settings, request);
    std::printf("matrix of %d header rows over %d columns: %.2f s\n", int(lines.size()) - 1, open.columnCount(),
                seconds(start));
}

// ---- The floors: plain loops over the covers in memory ---------------------------------

// One relevé as (species row, cover in percent), by species row.
using Sparse = std::vector<std::pair<int, double>>;

std::vector<Sparse> coversOf(const LomBuf &doc, int deckCode)
{
    CoverTransform transform;
    transform.inputKind = deckCode;
    transform.outputKind = CoverCodeKind::Percent;
    std::vector<Sparse> columns(size_t(doc.columnCount()));
    for (int t = 0; t < doc.artRowCount(); ++t)
        doc.forEachFilledCell(ArtDataArea, t, [&](int c, const QString &entry) {
            const double v = transformCover(transform, entry, false, false).value;
            if (v > 1e-10 && c < int(columns.size()))
                columns[size_t(c)].emplace_back(t, v);
        });
    return columns;
}

// Bray-Curtis of every relevé against every reference relevé, one relevé at a time: the
// sums of the smaller covers through the reference entries of each species, then the
// values; each relevé's m values are handed to `use`.
void brayCurtisFloor(const std::vector<Sparse> &releves, const std::vector<Sparse> &references, int species,
                     const std::function<void(int, const double *)> &use)
{
    const size_t m = references.size();
    std::vector<std::vector<std::pair<int, double>>> postings(static_cast<size_t>(species));
    std::vector<double> referenceSums(m, 0.0);
    for (size_t j = 0; j < m; ++j)
        for (const auto &[t, v] : references[j]) {
            postings[size_t(t)].emplace_back(int(j), v);
            referenceSums[j] += v;
        }
    std::vector<double> minima(m);
    std::vector<double> values(m);
    for (size_t i = 0; i < releves.size(); ++i) {
        std::fill(minima.begin(), minima.end(), 0.0);
        double sum = 0;
        for (const auto &[t, a] : releves[i]) {
            sum += a;
            for (const auto &[j, b] : postings[size_t(t)])
                minima[size_t(j)] += std::min(a, b);
        }
        for (size_t j = 0; j < m; ++j) {
            const double total = sum + referenceSums[j];
            values[j] = total <= 0 ? 0 : 2 * minima[j] / total;
        }
        use(int(i), values.data());
    }
}

// The header rows the command wrote from `first` on and their values, read back as texts
// (what the window shows and a save writes).
struct Written {
    long long values = 0;
    int rows = 0;
};

Written readBack(const LomBuf &table, int first)
{
    Written w;
    for (int r = first; r < table.kopfRowCount(); ++r) {
        ++w.rows;
        table.forEachFilledCell(KopfDataArea, r, [&](int, const QString &text) {
            if (!text.isEmpty())
                ++w.values;
        });
    }
    return w;
}

// The two tables of the square determination, written once to files and read back fresh
// for every run, as a user's command meets them.
struct SquareFiles {
    QTemporaryDir folder;
    QString open;
    QString reference;
};

// One determination on tables just read from the files: processor and wall time, the peak
// memory it added and what it wrote.
struct SquareRun {
    double cpu = 0;
    double wall = 0;
    double peakMb = 0;
    Written written;
    double readBackCpu = 0;   // reading the written values back as texts
    bool read = false;
};

SquareRun runSquare(lomSettings &settings, const SquareFiles &files, int bits, int ranks)
{
    SquareRun run;
    LomBuf table(&settings, nullptr);
    LomBuf reference(&settings, nullptr);
    if (!readTableFile(table, files.open) || !readTableFile(reference, files.reference))
        return run;
    run.read = true;
    const int before = table.kopfRowCount();
    SimilarityRequest request = requestFor(reference, settings.deckCode);
    request.indexBits = bits;
    request.ranks = ranks;
    malloc_trim(0);   // what earlier runs freed goes back, so that the peak counts this run alone
    const double resident = statusMegabytes("VmRSS:");
    resetPeakMemory();
    const double cpu = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    runSimilarity(table, nullptr, &settings, request, 0, nullptr);
    run.wall = seconds(start);
    run.cpu = threadSeconds() - cpu;
    run.peakMb = statusMegabytes("VmHWM:") - resident;
    const double readCpu = threadSeconds();
    run.written = readBack(table, before);
    run.readBackCpu = threadSeconds() - readCpu;
    return run;
}

void square(lomSettings &settings, const char *only)
{
    TableGenSpec spec;
    spec.columns = 5000;
    SquareFiles files;
    files.open = files.folder.filePath(QStringLiteral("releves.tab"));
    files.reference = files.folder.filePath(QStringLiteral("reference.tab"));
    std::vector<Sparse> releves;
    std::vector<Sparse> references;
    int species = 0;
    {
        LomBuf open(&settings, nullptr);
        generateTable(open, spec);
        LomBuf reference(&settings, nullptr);
        spec.seed = 777;
        generateTable(reference, spec);
        writeUnits(reference);
        if (!writeTableFile(open, files.open) || !writeTableFile(reference, files.reference)) {
            std::printf("could not write the tables to %s\n", qPrintable(files.folder.path()));
            return;
        }
        std::printf("determination of %d relevés against %d reference relevés, %d species (3 %% filled), "
                    "processor time on one core\n",
                    open.columnCount(), reference.columnCount(), open.artRowCount());
        releves = coversOf(open, settings.deckCode);
        references = coversOf(reference, settings.deckCode);
        species = open.artRowCount();
    }
    const size_t n = releves.size();
    const size_t m = references.size();
    const double valuesMb = double(n) * double(m) * sizeof(double) / 1048576.0;

    // Floor of the best rank: the values and the best of each relevé.
    double cpu = threadSeconds();
    double bestSum = 0;
    brayCurtisFloor(releves, references, species, [&](int, const double *v) { bestSum += *std::max_element(v, v + m); });
    const double floorBest = threadSeconds() - cpu;
    // Floor of all values: each stored as a double where the command keeps it, one row per
    // reference relevé holding the relevés' values side by side, filled as the command fills
    // its rows: the values of 16 relevés at a time gathered by reference relevé, then
    // appended to each row.
    cpu = threadSeconds();
    double floorAll = 0;
    double storedSum = 0;
    {
        constexpr size_t Block = 16;
        std::vector<std::vector<double>> rows(m);
        for (std::vector<double> &row : rows)
            row.reserve(n);
        std::vector<double> block(Block * m);
        size_t held = 0;
        const auto flush = [&] {
            for (size_t j = 0; j < m; ++j)
                rows[j].insert(rows[j].end(), block.data() + j * Block, block.data() + j * Block + held);
            held = 0;
        };
        brayCurtisFloor(releves, references, species, [&](int, const double *v) {
            for (size_t j = 0; j < m; ++j)
                block[j * Block + held] = v[j];
            if (++held == Block)
                flush();
        });
        flush();
        floorAll = threadSeconds() - cpu;
        for (const std::vector<double> &row : rows)
            storedSum += row.back();
    }
    std::printf("  floor, Bray-Curtis best rank: %.3f s (mean best %.4f)\n", floorBest,
                bestSum / double(std::max<size_t>(n, 1)));
    std::printf("  floor, Bray-Curtis all values stored as doubles (%.0f MB): %.3f s (check %.4f)\n", valuesMb,
                floorAll, storedSum);

    struct Run {
        const char *key;
        const char *what;
        int bits;
        int ranks;
        double floor;
        const char *peer;
    } const runs[] = {
        {"det-braybest", "Bray-Curtis, best rank", BrayCurtisIndex, 1, floorBest, "braybest"},
        {"det-brayall", "Bray-Curtis, all values (ranks 0)", BrayCurtisIndex, 0, floorAll, "brayall"},
        {"det-jaccardall", "Jaccard, all values (ranks 0)", JaccardIndex, 0, -1, "jaccardall"},
        {"det-maarelall", "van der Maarel, all values (ranks 0)", VanDerMaarelIndex, 0, -1, nullptr},
        {"det-all10best", "all 10 indices, best rank", 1023, 1, -1, "jaccardbest"},
    };
    const QMap<QString, PeerTime> peers =
        only ? QMap<QString, PeerTime>() : runPeers({QStringLiteral(LOM_BENCH_COMPARE_PEERS)});
    for (const Run &run : runs) {
        if (only && !std::strstr(run.what, only))
            continue;
        // The first call of the job in this process, then the same on tables read again.
        const SquareRun first = runSquare(settings, files, run.bits, run.ranks);
        const SquareRun warm = runSquare(settings, files, run.bits, run.ranks);
        BenchFigure figure;
        figure.key = QString::fromLatin1(run.key);
        figure.floor = run.floor;
        if (run.peer)
            figure.r = peers.value(QString::fromLatin1(run.peer)).seconds;
        if (!first.read || !warm.read) {
            std::printf("  %s: THE TABLES COULD NOT BE READ\n", run.what);
            printFigure(figure);
            continue;
        }
        // Every relevé has its row of the best (one value each) or of all values.
        const long long expected = run.ranks == 0 ? (long long)(n * m) : (long long)n;
        if (first.written.values < expected || warm.written.values != first.written.values) {
            std::printf("  %s: NOT EVERY VALUE WRITTEN (%lld of %lld), or not the same twice\n", run.what,
                        first.written.values, expected);
            printFigure(figure);
            continue;
        }
        figure.first = first.cpu;
        figure.warm = warm.cpu;
        figure.checked = true;
        std::printf("  %s: first call %.3f s, warm %.3f s (wall %.3f / %.3f s); %d header rows, %lld values; "
                    "peak memory +%.0f MB",
                    run.what, first.cpu, warm.cpu, first.wall, warm.wall, first.written.rows, first.written.values,
                    first.peakMb);
        if (run.ranks == 0) {
            std::printf(" = %.2f x the values as doubles; their texts read back in %.2f s", first.peakMb / valuesMb,
                        first.readBackCpu);
            figure.note = QStringLiteral("peak memory +%1 MB, %2 × the values as doubles; their texts read back in %3 s")
                              .arg(first.peakMb, 0, 'f', 0)
                              .arg(first.peakMb / valuesMb, 0, 'f', 2)
                              .arg(first.readBackCpu, 0, 'f', 2);
        }
        if (run.floor > 0)
            std::printf("; floor %.3f s, ratio %.2f first, %.2f warm", run.floor, first.cpu / run.floor,
                        warm.cpu / run.floor);
        if (figure.r >= 0)
            std::printf("; R %.2f s cpu (%s)", figure.r, qPrintable(peers.value(QString::fromLatin1(run.peer)).what));
        std::printf("\n");
        printFigure(figure);
    }
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;
    const char *what = argc > 1 ? argv[1] : "every";
    auto wanted = [what](const char *name) { return std::strcmp(what, "every") == 0 || std::strcmp(what, name) == 0; };
    if (wanted("wide"))
        wide(settings);
    if (wanted("square"))
        square(settings, argc > 2 ? argv[2] : nullptr);
    if (wanted("matrix"))
        matrix(settings);
    return 0;
}
