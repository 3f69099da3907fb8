// Times the reference comparison (determinations and the similarity matrix) beside plain loops and R.
// Usage: bench_compare [what [runs]] with what one of wide (20,000 relevés against 500), square
// (5,000 against 5,000, beside the floors and R, with a figure line per run for
// bench/readme_table.sh), matrix, every (default); runs, when given, keeps the square runs whose
// name contains it (without R). The R peers run unless LOM_BENCH_NO_R is set. In the square
// runs each determination and its floor run in paired rounds, each in a process of its own
// that first reads the two tables (bench_compare --step key command|floor open reference).
// bench_compare growth [n ...] gives the determination's growth (Bray-Curtis, all values and
// best rank) at n relevés against n, by default 2,500, 5,000, 10,000 and 20,000, in three
// paired rounds at each size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "benchfigure.h"
#include "benchseam.h"
#include "benchsteps.h"
#include "covercodes.h"
#include "covertransform.h"
#include "freedmemory.h"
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

// The entries of one side of the comparison by species: (relevé, cover) of every relevé
// holding it, and each relevé's cover total.
struct Postings {
    std::vector<std::vector<std::pair<int, double>>> bySpecies;
    std::vector<double> sums;
};

Postings postingsOf(const std::vector<Sparse> &side, int species)
{
    Postings postings;
    postings.bySpecies.resize(static_cast<size_t>(species));
    postings.sums.assign(side.size(), 0.0);
    for (size_t i = 0; i < side.size(); ++i)
        for (const auto &[t, v] : side[i]) {
            postings.bySpecies[size_t(t)].emplace_back(int(i), v);
            postings.sums[i] += v;
        }
    return postings;
}

// Bray-Curtis of one relevé against every relevé of the other side: the sums of the smaller
// covers through the other side's entries of each species the relevé holds, then the values,
// written to `out` in the other side's order (`minima` is room for the sums).
void brayCurtisAgainst(const Sparse &one, const Postings &other, std::vector<double> &minima, double *out)
{
    std::fill(minima.begin(), minima.end(), 0.0);
    double sum = 0;
    for (const auto &[t, a] : one) {
        sum += a;
        for (const auto &[j, b] : other.bySpecies[size_t(t)])
            minima[size_t(j)] += std::min(a, b);
    }
    for (size_t j = 0; j < minima.size(); ++j) {
        const double total = sum + other.sums[j];
        out[j] = total <= 0 ? 0 : 2 * minima[j] / total;
    }
}

// Bray-Curtis of every relevé against every reference relevé, one relevé at a time; each
// relevé's m values are handed to `use`.
void brayCurtisFloor(const std::vector<Sparse> &releves, const std::vector<Sparse> &references, int species,
                     const std::function<void(int, const double *)> &use)
{
    const Postings postings = postingsOf(references, species);
    std::vector<double> minima(references.size());
    std::vector<double> values(references.size());
    for (size_t i = 0; i < releves.size(); ++i) {
        brayCurtisAgainst(releves[i], postings, minima, values.data());
        use(int(i), values.data());
    }
}

// Bray-Curtis of every relevé against every reference relevé, row by row of the result: one
// row per reference relevé holding the values of all relevés side by side, as the command
// keeps them, each row computed from the relevés' entries and stored as doubles in order.
std::vector<std::vector<double>> brayCurtisRows(const std::vector<Sparse> &releves, const std::vector<Sparse> &references,
                                                int species)
{
    const Postings postings = postingsOf(releves, species);
    std::vector<std::vector<double>> rows(references.size());
    std::vector<double> minima(releves.size());
    for (size_t j = 0; j < references.size(); ++j) {
        rows[j].resize(releves.size());
        brayCurtisAgainst(references[j], postings, minima, rows[j].data());
    }
    return rows;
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

// The determinations of the README's table: key, what, indices, ranks (0: all values), whether
// a floor does the same work (Bray-Curtis), and the R peer's key.
struct SquareJob {
    const char *key;
    const char *what;
    int bits;
    int ranks;
    bool floor;
    const char *peer;
};
const SquareJob SquareJobs[] = {
    {"det-braybest", "Bray-Curtis, best rank", BrayCurtisIndex, 1, true, "braybest"},
    {"det-brayall", "Bray-Curtis, all values (ranks 0)", BrayCurtisIndex, 0, true, "brayall"},
    {"det-jaccardall", "Jaccard, all values (ranks 0)", JaccardIndex, 0, false, "jaccardall"},
    {"det-maarelall", "van der Maarel, all values (ranks 0)", VanDerMaarelIndex, 0, false, nullptr},
    {"det-all10best", "all 10 indices, best rank", 1023, 1, false, "jaccardbest"},
};

const SquareJob *squareJob(const QString &key)
{
    for (const SquareJob &job : SquareJobs)
        if (key == QLatin1String(job.key))
            return &job;
    return nullptr;
}

// The floor of a determination on the covers of the relevés and the references: every value
// stored as a double, row by row of the result, or the values of each relevé and its best.
WorkCheck squareFloorWork(const SquareJob &job, const std::vector<Sparse> &releves, const std::vector<Sparse> &references,
                          int species)
{
    const auto n = (long long)releves.size();
    const auto m = (long long)references.size();
    if (job.ranks == 0) {
        const std::vector<std::vector<double>> rows = brayCurtisRows(releves, references, species);
        long long stored = 0;
        double sum = 0;
        for (const std::vector<double> &row : rows) {
            stored += (long long)row.size();
            sum += row.back();
        }
        return WorkCheck{stored == n * m, QStringLiteral("%1 values stored, check %2").arg(stored).arg(sum, 0, 'f', 4)};
    }
    double bestSum = 0;
    long long best = 0;
    brayCurtisFloor(releves, references, species, [&](int, const double *v) {
        bestSum += *std::max_element(v, v + m);
        ++best;
    });
    return WorkCheck{best == n, QStringLiteral("%1 best values, mean %2").arg(best).arg(bestSum / double(std::max(best, 1LL)), 0, 'f', 4)};
}

// One side of a determination in this process, which has done nothing else yet: the command on
// the two tables just read from their files (the first call, then once more on tables read
// again), or the floor on their covers, taken from the tables as read.
StepResult squareStep(lomSettings &settings, const SquareJob &job, bool floorSide, const QString &openFile,
                      const QString &referenceFile)
{
    auto table = std::make_unique<LomBuf>(&settings, nullptr);
    auto reference = std::make_unique<LomBuf>(&settings, nullptr);
    const auto read = [&] {
        table = std::make_unique<LomBuf>(&settings, nullptr);
        reference = std::make_unique<LomBuf>(&settings, nullptr);
        if (!readTableFile(*table, openFile) || !readTableFile(*reference, referenceFile)) {
            std::printf("the tables could not be read\n");
            std::exit(1);
        }
    };
    read();
    const long long n = table->columnCount();
    const long long m = reference->columnCount();
    const double valuesMb = double(n) * double(m) * sizeof(double) / 1048576.0;
    if (floorSide) {
        const std::vector<Sparse> releves = coversOf(*table, settings.deckCode);
        const std::vector<Sparse> references = coversOf(*reference, settings.deckCode);
        const int species = table->artRowCount();
        WorkCheck found;
        return timeCalls(
            2, [](int) {},
            [&] { found = squareFloorWork(job, releves, references, species); },
            [&] { return found; });
    }
    int before = 0;
    Written written;
    double readBackSeconds = 0;
    StepResult step = timeCalls(
        2,
        [&](int call) {
            if (call > 0)
                read();
            before = table->kopfRowCount();
        },
        [&] {
            SimilarityRequest request = requestFor(*reference, settings.deckCode);
            request.indexBits = job.bits;
            request.ranks = job.ranks;
            runSimilarity(*table, nullptr, &settings, request, 0, nullptr);
        },
        [&] {
            // Every relevé has its row of the best (one value each) or of all values.
            const double start = threadSeconds();
            written = readBack(*table, before);
            readBackSeconds = threadSeconds() - start;
            const long long expected = job.ranks == 0 ? n * m : n;
            return WorkCheck{written.values >= expected, QStringLiteral("%1 header rows, %2 values of %3")
                                                             .arg(written.rows)
                                                             .arg(written.values)
                                                             .arg(expected)};
        });
    if (job.ranks == 0)
        step.note = QStringLiteral("peak memory +%1 MB, %2 × the values as doubles; their texts read back in %3 s")
                        .arg(step.peakAddedMb, 0, 'f', 0)
                        .arg(step.peakAddedMb / valuesMb, 0, 'f', 2)
                        .arg(readBackSeconds, 0, 'f', 2);
    return step;
}

// Writes the open table and the reference (50 units) of n relevés each to the folder.
bool writeSquareTables(lomSettings &settings, int n, const QString &openFile, const QString &referenceFile)
{
    TableGenSpec spec;
    spec.columns = n;
    LomBuf open(&settings, nullptr);
    generateTable(open, spec);
    LomBuf reference(&settings, nullptr);
    spec.seed = 777;
    generateTable(reference, spec);
    writeUnits(reference);
    if (!writeTableFile(open, openFile) || !writeTableFile(reference, referenceFile)) {
        std::printf("could not write the tables %s and %s\n", qPrintable(openFile), qPrintable(referenceFile));
        return false;
    }
    return true;
}

QStringList stepArguments(const char *key, const char *side, const QString &openFile, const QString &referenceFile)
{
    return {QStringLiteral("--step"), QString::fromLatin1(key), QString::fromLatin1(side), openFile, referenceFile};
}

// The determinations of 5,000 relevés against 5,000, each and its floor in paired rounds of
// processes of their own, beside R.
void square(const char *only, int rounds)
{
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;
    const QTemporaryDir folder;
    const QString openFile = folder.filePath(QStringLiteral("releves.tab"));
    const QString referenceFile = folder.filePath(QStringLiteral("reference.tab"));
    if (!writeSquareTables(settings, 5000, openFile, referenceFile))
        return;
    std::printf("determination of 5000 relevés against 5000 reference relevés, 3000 species (3 %% filled), "
                "processor time on one core\n");
    const QMap<QString, PeerTime> peers =
        only ? QMap<QString, PeerTime>() : runPeers({QStringLiteral(LOM_BENCH_COMPARE_PEERS)});
    for (const SquareJob &job : SquareJobs) {
        if (only && !std::strstr(job.what, only))
            continue;
        BenchFigure figure = pairedFigure(QString::fromLatin1(job.key), stepArguments(job.key, "command", openFile, referenceFile),
                                          job.floor ? stepArguments(job.key, "floor", openFile, referenceFile) : QStringList(),
                                          rounds);
        if (job.peer)
            figure.r = peers.value(QString::fromLatin1(job.peer)).seconds;
        printFigure(figure);
    }
}

// The growth of the determination (Bray-Curtis, all values and best rank) with n relevés
// against n reference relevés: at each size the medians of the command's and the floor's first
// calls over paired rounds, each in a process of its own on the tables just read, and the peak
// memory each added.
void growth(const QList<int> &sizes)
{
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;
    const QTemporaryDir folder;
    const QString openFile = folder.filePath(QStringLiteral("releves.tab"));
    const QString referenceFile = folder.filePath(QStringLiteral("reference.tab"));
    for (const int n : sizes) {
        if (!writeSquareTables(settings, n, openFile, referenceFile))
            return;
        for (const char *key : {"det-brayall", "det-braybest"})
            pairedGrowth(QString::fromLatin1(key), n, stepArguments(key, "command", openFile, referenceFile),
                         stepArguments(key, "floor", openFile, referenceFile), GrowthRounds);
    }
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // a notice is answered as the tests answer it; a question without an answer fails the run
    // A step's child: bench_compare --step key command|floor open-file reference-file.
    if (argc == 6 && std::strcmp(argv[1], "--step") == 0) {
        const SquareJob *job = squareJob(QString::fromLatin1(argv[2]));
        if (!job)
            return 2;
        lomSettings settings;
        settings.deckCode = CoverCodeKind::BrBlExt;
        const StepResult step = squareStep(settings, *job, std::strcmp(argv[3], "floor") == 0,
                                           QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
        printStep(step);
        return step.checked ? 0 : 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "growth") == 0) {
        growth(growthSizes(argc - 2, argv + 2));
        return 0;
    }
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;
    const char *what = argc > 1 ? argv[1] : "every";
    auto wanted = [what](const char *name) { return std::strcmp(what, "every") == 0 || std::strcmp(what, name) == 0; };
    if (wanted("wide"))
        wide(settings);
    if (wanted("square"))
        square(argc > 2 ? argv[2] : nullptr, 3);
    if (wanted("matrix"))
        matrix(settings);
    return seam.unexpected > 0 ? 1 : 0;
}
