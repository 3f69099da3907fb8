// Times the species-table analyses, the PCA, the beta diversity and the determination through the
// command layer on generated tables, beside a plain loop over the same data in memory (the floor)
// and, where Rscript is found, the same work in R (bench/analyses/peers.R).
// Usage: bench_analyses [what [repeats [divisor]]] with what one of synoptic, fisher, diversity,
// pca, beta, best, all, every (default every, 3 repeats), or all10 (all values of every index; not
// part of every); each figure is the fastest of the repeats. The synoptic table, the PCA and the
// beta diversity give the first call on a table freshly read from its file beside the warm one,
// and a figure line each for bench/readme_table.sh. A divisor makes every table that many times
// narrower (for runs under a profiler). The R peers run unless LOM_BENCH_NO_R is set.
// bench_analyses firstcalls [rounds] times Shannon diversity and species occurrence in a process
// that has only read its table (bench/analyses/firstcalls.h); not part of every.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <libalglib/linalg.h>

#include <QApplication>
#include <QMap>
#include <QTableView>
#include <QTemporaryDir>

#include "analysisoptions.h"
#include "approximations.h"
#include "benchfigure.h"
#include "benchseam.h"
#include "betafloor.h"
#include "benchsteps.h"
#include "benchwindow.h"
#include "calcrequest.h"
#include "categories.h"
#include "covercodes.h"
#include "firstcalls.h"
#include "coverreading.h"
#include "freedmemory.h"
#include "groupmeasures.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomsettings.h"
#include "lomtable.h"
#include "numbertext.h"
#include "similarityrequest.h"
#include "speciestable.h"
#include "tablegen.h"
#include "threadclock.h"

namespace {

// The relevés of the generated tables are divided by this.
int divisor = 1;

TableGenSpec tableOf(int columns)
{
    TableGenSpec spec;
    spec.columns = std::max(1, columns / divisor);
    return spec;
}

// The processor seconds of a job: its first call (on a table freshly read from its file) and
// the fastest of the others, and whether every call's check found the work done.
struct Timing {
    double first = 1e300;
    double warm = 1e300;
    bool done = true;
};

// Runs the work `repeats` times after its set-up and prints the fastest wall and processor
// time of this thread (other programs on the machine disturb the latter far less); `warm` is
// the fastest processor time.
Timing timeBest(const char *what, int repeats, const std::function<void()> &setUp, const std::function<WorkCheck()> &work)
{
    Timing timing;
    double wall = 1e300;
    WorkCheck check;
    for (int r = 0; r < repeats; ++r) {
        setUp();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        check = work();
        timing.warm = std::min(timing.warm, threadSeconds() - cpuStart);
        wall = std::min(wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        timing.done = timing.done && check.done;
    }
    std::printf("%s: %.3f s (cpu %.3f s), best of %d%s%s\n", what, wall, timing.warm, repeats,
                check.text.toUtf8().constData(), timing.done ? "" : "; CHECK FAILED");
    std::fflush(stdout);
    return timing;
}

// Runs one part of peers.R, prints R's timings and gives them by key.
QMap<QString, PeerTime> peersOf(const char *part)
{
    const QMap<QString, PeerTime> peers = runPeers({QStringLiteral(LOM_BENCH_ANALYSES_PEERS), QString::fromLatin1(part)});
    for (auto it = peers.begin(); it != peers.end(); ++it)
        std::printf("  R %s: %.3f s cpu\n", it.value().what.toUtf8().constData(), it.value().seconds);
    std::fflush(stdout);
    return peers;
}

// Writes the table to the file for the steps; stops the benchmark when it cannot.
void writeOrStop(LomBuf &table, const QString &file)
{
    if (!writeTableFile(table, file)) {
        std::printf("  the table file %s could not be written\n", qPrintable(file));
        std::exit(1);
    }
}

// A new command layer on the table read from the file, as Open gives it.
std::unique_ptr<LomBufInterface> readLayer(lomSettings &settings, const QString &file)
{
    auto layer = std::make_unique<LomBufInterface>(&settings, nullptr);
    if (!readTableFile(*layer->document(), file)) {
        std::printf("  the table file %s could not be read\n", qPrintable(file));
        std::exit(1);
    }
    return layer;
}

// The species rows of a document as their names and lists of (relevé, cover in percent),
// read once: the data in memory of the floors.
struct SparseRow {
    std::string name;
    std::vector<int> columns;
    std::vector<double> covers;
};

std::vector<SparseRow> sparseRows(const LomBuf &doc)
{
    SpeciesCoverReader reader(doc, false);
    std::vector<SparseRow> rows;
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r))
            continue;
        SparseRow row;
        row.name = doc.getCellText({ArtHeadArea, r, 1}).toStdString();
        doc.forEachFilledCell(ArtDataArea, r, [&](int c, const QString &text) {
            row.columns.push_back(c);
            row.covers.push_back(reader.cover(text));
        });
        rows.push_back(std::move(row));
    }
    return rows;
}

// A number written as the program writes it by its number format, after a TAB.
void appendNumber(std::string &line, double value, const NumberFormat &format)
{
    char buffer[NumberTextBuffer];
    const int written = formatNumberLatin1(value, &format, buffer);
    line.push_back('\t');
    if (written >= 0)
        line.append(buffer, size_t(written));
    else
        line.append(formatNumber(value, &format).toStdString());
}

// Header row `row` of the table becomes the category of each relevé: G0 ... G(groups - 1).
void writeGroups(LomBuf &buf, int row, int groups)
{
    for (int c = 0; c < buf.columnCount(); ++c)
        buf.setCellText({KopfDataArea, row, c}, QStringLiteral("G%1").arg(c % groups));
}

// The synoptic lines of the plain loop: per species the presences and covers per group from
// its cells in memory, then per group the fidelity (phi, or IndVal from the mean covers),
// Fisher's p-value from stored log-factorials and the constancy, each written by the number
// format as the program writes them. Returns the number of lines.
int synopticFloor(const std::vector<SparseRow> &rows, const std::vector<int> &groupOf,
                  const std::vector<int> &sizes, bool phi, const HypergeomTable &fisher,
                  const NumberFormat &format, std::vector<std::string> &lines)
{
    const int groups = int(sizes.size());
    const int all = int(groupOf.size());
    std::vector<int> present(groups);
    std::vector<double> cover(groups);
    lines.clear();
    for (const SparseRow &row : rows) {
        std::fill(present.begin(), present.end(), 0);
        std::fill(cover.begin(), cover.end(), 0.0);
        int n = 0;
        for (size_t k = 0; k < row.columns.size(); ++k) {
            const int g = groupOf[row.columns[k]];
            cover[g] += row.covers[k];
            if (row.covers[k] > 1e-10) {
                ++present[g];
                ++n;
            }
        }
        double meanSum = 0;
        for (int g = 0; g < groups; ++g)
            meanSum += cover[g] / sizes[g];
        std::string line = row.name;
        line += '\t' + std::to_string(n);
        for (int g = 0; g < groups; ++g) {
            const double a = present[g];
            const double np = sizes[g];
            double f = 0;
            if (phi) {
                const double d = std::sqrt(double(all - n) * (all - np) * n * np);
                f = d > 1e-10 ? (a * all - n * np) / d : 0;
            } else {
                f = meanSum > 1e-10 ? cover[g] / np / meanSum * (a / np) : 0;
            }
            const double p = fisher.directedP(present[g], n - present[g], sizes[g] - present[g],
                                              all - n - sizes[g] + present[g]);
            line.push_back('\t');
            appendNumber(line, f, format);
            appendNumber(line, p, format);
            appendNumber(line, a / np, format);
        }
        lines.push_back(std::move(line));
    }
    return int(lines.size());
}

// The generated table of the synoptic table: `columns` relevés in 50 groups (header row 2).
void writeSynopticTable(lomSettings &settings, int columns, const QString &file)
{
    LomBuf source(&settings, nullptr);
    generateTable(source, tableOf(columns));
    writeGroups(source, 2, 50);
    writeOrStop(source, file);
}

// The synoptic table's options as the command takes them: phi or IndVal with constancy.
AnalysisOptions synopticOptions(lomSettings &settings, bool phi)
{
    AnalysisOptions options;
    options.kind = SynopticTable;
    options.criterion = QStringLiteral("001");
    options.tableFlags = (phi ? FidelityPhi : FidelityIndVal) | SynopticConstancy;
    options.format = settings.getNumberFormat();   // as the command takes it from the settings
    return options;
}

// The floor's data of the synoptic table, taken from the table as read: the species rows, each
// relevé's group numbered in the order of the labels (G0, G1, G10, ...), as the command orders
// them, and the group sizes.
struct SynopticData {
    std::vector<SparseRow> rows;
    std::vector<int> groupOf;
    std::vector<int> sizes;
};

SynopticData synopticData(const LomBuf &doc)
{
    SynopticData data;
    data.rows = sparseRows(doc);
    QStringList labels;
    for (int g = 0; g < 50; ++g)
        labels.append(QStringLiteral("G%1").arg(g));
    QStringList ordered = labels;
    ordered.sort();
    data.groupOf.assign(size_t(doc.columnCount()), 0);
    data.sizes.assign(50, 0);
    for (int c = 0; c < doc.columnCount(); ++c)
        ++data.sizes[size_t(data.groupOf[size_t(c)] = int(ordered.indexOf(labels.at(c % 50))))];
    return data;
}

// One side of the synoptic table (phi or IndVal) in this process: the command with its result
// window, its lines alone, or the floor, each on the table just read from the file.
StepResult synopticStep(lomSettings &settings, ScriptedInteraction &seam, bool phi, const QString &side,
                        const QString &file)
{
    AnalysisOptions options = synopticOptions(settings, phi);
    const NumberFormat format = options.format;
    // The floor's last line, which the command's last line must equal; made after the first call.
    std::vector<std::string> floorLines;
    QString floorLast;
    const auto floorLine = [&](const LomBuf &doc) {
        if (floorLast.isEmpty()) {
            const SynopticData data = synopticData(doc);
            const HypergeomTable table(doc.columnCount());
            synopticFloor(data.rows, data.groupOf, data.sizes, phi, table, format, floorLines);
            floorLast = QString::fromStdString(floorLines.empty() ? std::string() : floorLines.back());
        }
        return floorLast;
    };
    // Every side starts from the window on the table, as the user has it before choosing the
    // command.
    const std::unique_ptr<Lomed> window = windowOnTable(file, QString::number(settings.deckCode));
    LomBuf &doc = *window->bufInterface->document();
    if (side == QLatin1String("floor")) {
        const SynopticData data = synopticData(doc);
        const HypergeomTable table(doc.columnCount());
        int n = 0;
        return timeCalls(
            3, [](int) {},
            [&] { n = synopticFloor(data.rows, data.groupOf, data.sizes, phi, table, format, floorLines); },
            [&] {
                return WorkCheck{n == int(data.rows.size()) && n > 0,
                                 QStringLiteral("%1 lines, the last \"%2\"")
                                     .arg(n)
                                     .arg(QString::fromStdString(floorLines.empty() ? std::string() : floorLines.back())
                                              .left(60))};
            });
    }
    if (side == QLatin1String("lines")) {
        SpeciesTableResult result;
        return timeCalls(
            3, [](int) {}, [&] { result = speciesTableLines(doc, options); },
            [&] {
                return WorkCheck{!result.lines.isEmpty() && result.lines.last() == floorLine(doc),
                                 QStringLiteral("%1 lines, the last \"%2\"")
                                     .arg(result.lines.size())
                                     .arg(result.lines.isEmpty() ? QString() : result.lines.last().left(60))};
            });
    }
    LomBufInterface *const layer = window->bufInterface;
    int shownRows = 0;
    QString lastCell;
    return timeCalls(
        3,
        [&](int) {
            // The window is built and filled as for a person, then closed at once; it shows
            // every line.
            seam.answerDialog([&](QDialog &dialog) {
                const QAbstractItemModel *shown = static_cast<lomTable &>(dialog).table()->model();
                shownRows = shown->rowCount();
                lastCell = shown->index(shownRows - 1, shown->columnCount() - 1).data().toString();
                return 0;
            });
        },
        [&] { layer->runSpeciesAnalysis(options, nullptr); },
        [&] {
            const QString last = floorLine(*layer->document());
            // Every species' line is shown, the last one ending as the floor's.
            return WorkCheck{shownRows >= int(floorLines.size()) && !lastCell.isEmpty()
                                 && last.endsWith(QLatin1Char('\t') + lastCell),
                             QStringLiteral("%1 rows shown, last cell \"%2\"").arg(shownRows).arg(lastCell)};
        });
}

void synoptic(lomSettings &settings, int rounds)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("synoptic.tab"));
    writeSynopticTable(settings, 5000, file);
    std::printf("synoptic table, 50 groups of %d relevés x 3000 species (3 %% filled)\n", 5000 / divisor);
    const QMap<QString, PeerTime> peers = peersOf("synoptic");
    for (const char *key : {"synoptic-phi", "synoptic-indval"}) {
        const QStringList command{QStringLiteral("--step"), QString::fromLatin1(key), QStringLiteral("command"), file};
        QStringList floor = command;
        floor[2] = QStringLiteral("floor");
        QStringList lines = command;
        lines[2] = QStringLiteral("lines");
        BenchFigure figure = pairedFigure(QString::fromLatin1(key), command, floor, rounds);
        const BenchFigure linesFigure = pairedFigure(QString::fromLatin1(key) + QStringLiteral(" lines"), lines, {}, rounds);
        figure.r = peers.value(QStringLiteral("synoptic-labdsv")).seconds;
        figure.checked = figure.checked && linesFigure.checked;
        figure.note = QStringLiteral("its lines first %1 s, warm %2 s").arg(linesFigure.first, 0, 'f', 3).arg(linesFigure.warm, 0, 'f', 3);
        printFigure(figure);
    }
}

// Fisher's test alone for the 150,000 species and groups of the synoptic table, from counts
// read once. The floor beside it: the point probability of each observed table, one term of
// stored log-factorials and one exponential, the least any exact test has to compute. On
// this table without structure the share of p-values below 0.05 shows the tests ran.
void fisher(lomSettings &settings, int repeats)
{
    LomBuf source(&settings, nullptr);
    generateTable(source, tableOf(20000));
    writeGroups(source, 2, 50);
    QStringList labels;
    QStringList itemLabels;
    source.buildCategories(0, labels, itemLabels, QStringLiteral("001"), 0, nullptr, true);
    const CategoryIndex index = indexCategories(labels, itemLabels);
    SpeciesCoverReader reader(source, false);
    std::vector<RowGroupProfile> profiles;
    for (int row = 0; row < source.artRowCount(); ++row)
        if (isSpeciesRow(source, row))
            profiles.push_back(profileSpeciesRow(source, row, {&index}, reader));
    std::printf("Fisher's test, %d groups of %d relevés x %d species\n", int(index.labels.size()), index.itemCount,
                int(profiles.size()));
    peersOf("fisher");
    const HypergeomTable table(index.itemCount);
    const auto run = [&](const char *what, const std::function<double(const RowGroupProfile &, int)> &test) {
        timeBest(
            what, repeats, [] {},
            [&] {
                long long tests = 0;
                long long below = 0;
                double sum = 0;
                for (const RowGroupProfile &profile : profiles)
                    for (int g = 0; g < index.labels.size(); ++g) {
                        const double p = test(profile, g);
                        ++tests;
                        below += p < 0.05;
                        sum += p;
                    }
                return WorkCheck{tests > 0, QStringLiteral("; %1 values, %2 % below 0.05, mean %3")
                                                .arg(tests)
                                                .arg(100.0 * double(below) / double(std::max(tests, 1LL)), 0, 'f', 2)
                                                .arg(sum / double(std::max(tests, 1LL)), 0, 'f', 4)};
            });
    };
    run("  one-sided p-value (the column)", [&](const RowGroupProfile &profile, int g) {
        return fisherTestP(profile.present[0][g], profile.presentTotal, index.sizes[g], index.itemCount, &table);
    });
    run("  point probability of the table (floor)", [&](const RowGroupProfile &profile, int g) {
        const int a = profile.present[0][g];
        const int n = profile.presentTotal;
        const int size = index.sizes[g];
        return table.prob(a, n - a, size - a, index.itemCount - n - size + a);
    });
}

// The PCA of the species of 500 relevés x 300 species, 5 axes, as the dialog of the
// multivariate analyses asks for it (species rows, fitted rows and the variance table). The
// floor: the dense matrix in memory centred, the covariance by a plain loop, the five leading
// eigenpairs from the library, the scores.
void writePcaTable(lomSettings &settings, const QString &file)
{
    TableGenSpec spec = tableOf(500);
    spec.speciesRows = 300;
    LomBuf source(&settings, nullptr);
    generateTable(source, spec);
    writeOrStop(source, file);
}

// The floor of the principal components: the covariance of the centred covers of n relevés
// over p species (relevés x species, row by row), its five largest eigenvalues and the scores of
// every relevé on their axes.
WorkCheck pcaFloorWork(std::vector<double> x, int n, int p)
{
    for (int j = 0; j < p; ++j) {
        double mean = 0;
        for (int i = 0; i < n; ++i)
            mean += x[size_t(i) * p + j];
        mean /= n;
        for (int i = 0; i < n; ++i)
            x[size_t(i) * p + j] -= mean;
    }
    alglib::real_2d_array covariance;
    covariance.setlength(p, p);
    std::vector<double> rowSums(size_t(p) * size_t(p), 0.0);
    for (int i = 0; i < n; ++i) {
        const double *r = &x[size_t(i) * p];
        for (int a = 0; a < p; ++a) {
            double *out = &rowSums[size_t(a) * p];
            for (int b = a; b < p; ++b)
                out[b] += r[a] * r[b];
        }
    }
    double trace = 0;
    for (int a = 0; a < p; ++a) {
        for (int b = a; b < p; ++b)
            covariance[a][b] = rowSums[size_t(a) * p + b] / (n - 1);
        trace += covariance[a][a];
    }
    alglib::real_1d_array values;
    alglib::real_2d_array vectors;
    alglib::smatrixevdi(covariance, p, 1, true, p - 5, p - 1, values, vectors);
    std::vector<double> scores(size_t(n) * 5, 0.0);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 5; ++k) {
            double sum = 0;
            for (int j = 0; j < p; ++j)
                sum += x[size_t(i) * p + j] * vectors[j][4 - k];
            scores[size_t(i) * 5 + k] = sum;
        }
    return WorkCheck{values[4] > 0 && scores.back() == scores.back(),
                     QStringLiteral("first variance %1, %2 % of %3")
                         .arg(values[4])
                         .arg(100 * values[4] / trace)
                         .arg(trace)};
}

StepResult pcaStep(lomSettings &settings, bool floorSide, const QString &file)
{
    if (floorSide) {
        LomBuf source(&settings, nullptr);
        readTableFile(source, file);
        const int n = source.columnCount();
        const std::vector<SparseRow> rows = sparseRows(source);
        const int p = int(rows.size());
        std::vector<double> dense(size_t(n) * size_t(p));   // relevés x species
        for (int j = 0; j < p; ++j)
            for (size_t k = 0; k < rows[j].columns.size(); ++k)
                dense[size_t(rows[j].columns[k]) * size_t(p) + size_t(j)] = rows[j].covers[k];
        WorkCheck found;
        return timeCalls(
            3, [](int) {},
            [&] { found = pcaFloorWork(dense, n, p); },
            [&] { return found; });
    }
    const std::unique_ptr<LomBufInterface> layer = readLayer(settings, file);
    const int n = layer->document()->columnCount();
    int before = 0;
    return timeCalls(
        3, [&](int) { before = layer->document()->kopfRowCount(); },
        [&] {
            CalcRequest request;
            request.category = CategoryMultivariate;
            request.operation = OperationPcaSpecies;
            request.roleBits = RoleSpeciesCover;
            request.optionBits = OptionFittedRows | OptionReport;
            request.outputCount = 5;
            layer->document()->setRoleMarks(QString(), RoleSpeciesCover);
            layer->runCalcRequest(request, nullptr);
        },
        [&] {
            // Five axis rows, a score of every relevé in each, and the variance table.
            const int written = layer->document()->kopfRowCount() - before;
            int filled = 0;
            if (written > 0)
                layer->document()->forEachFilledCell(KopfDataArea, before, [&](int, const QString &) { ++filled; });
            const QStringList &lines = layer->document()->math().resultLines;
            return WorkCheck{written == 5 && filled == n && lines.size() == 6,
                             QStringLiteral("%1 axis rows written, %2 scores in the first, %3")
                                 .arg(written)
                                 .arg(filled)
                                 .arg(lines.value(1).left(50))};
        });
}

void pca(lomSettings &settings, int rounds)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pca.tab"));
    writePcaTable(settings, file);
    std::printf("PCA of %d relevés x 300 species (3 %% filled), 5 axes\n", 500 / divisor);
    const QStringList command{QStringLiteral("--step"), QStringLiteral("pca"), QStringLiteral("command"), file};
    QStringList floor = command;
    floor[2] = QStringLiteral("floor");
    BenchFigure figure = pairedFigure(QStringLiteral("pca"), command, floor, rounds);
    figure.r = peersOf("pca").value(QStringLiteral("pca")).seconds;
    printFigure(figure);
}

// The beta diversity of the single relevés of the whole table. The floor: the same counting
// of shared species from each species' list of relevés and the same sums over the pairs, on
// the lists in memory.
void writeBetaTable(lomSettings &settings, int columns, const QString &file)
{
    LomBuf source(&settings, nullptr);
    generateTable(source, tableOf(columns));
    writeOrStop(source, file);
}

StepResult betaStep(lomSettings &settings, ScriptedInteraction &seam, bool floorSide, const QString &file)
{
    if (floorSide) {
        LomBuf source(&settings, nullptr);
        readTableFile(source, file);
        const int columns = source.columnCount();
        std::vector<std::vector<int>> rows;   // per species row: its relevés, ascending
        for (SparseRow &row : sparseRows(source))
            rows.push_back(std::move(row.columns));
        const long long allPairs = (long long)columns * (columns - 1) / 2;
        WorkCheck found;
        return timeCalls(
            2, [](int) {},
            [&] {
                const BetaPairSums sums = betaPairSums(rows, columns);
                // All three sums are reported, so that none of them is optimised away.
                found = WorkCheck{sums.pairs == allPairs,
                                  QStringLiteral("%1 pairs, mean 1 - Soerensen %2, 1 - Jaccard %3, species differing %4")
                                      .arg(sums.pairs)
                                      .arg(sums.sorensen / double(sums.pairs), 0, 'f', 6)
                                      .arg(sums.share / double(sums.pairs), 0, 'f', 6)
                                      .arg(sums.different / double(sums.pairs), 0, 'f', 3)};
            },
            [&] { return found; });
    }
    const std::unique_ptr<LomBufInterface> layer = readLayer(settings, file);
    AnalysisOptions options;
    options.kind = BetaDiversityAnalysis;
    options.diversityFlags = BetaSingleReleves;
    QString line;
    qsizetype windows = 0;
    return timeCalls(
        2,
        [&](int) {
            line.clear();
            windows = seam.progress.size();
            seam.answerDialog([&](QDialog &dialog) {
                const QAbstractItemModel *shown = static_cast<lomTable &>(dialog).table()->model();
                for (int c = 0; c < shown->columnCount(); ++c)
                    line += shown->index(1, c).data().toString() + QLatin1Char(' ');
                return 0;
            });
        },
        [&] { layer->runSpeciesAnalysis(options, nullptr); },
        [&] {
            return WorkCheck{!line.trimmed().isEmpty(), QStringLiteral("line \"%1\", %2 progress window(s) opened")
                                                            .arg(line.trimmed())
                                                            .arg(seam.progress.size() - windows)};
        });
}

void beta(lomSettings &settings, int rounds)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("beta.tab"));
    writeBetaTable(settings, 20000, file);
    std::printf("beta diversity of %d relevés x 3000 species (3 %% filled)\n", 20000 / divisor);
    const QStringList command{QStringLiteral("--step"), QStringLiteral("beta"), QStringLiteral("command"), file};
    QStringList floor = command;
    floor[2] = QStringLiteral("floor");
    printFigure(pairedFigure(QStringLiteral("beta"), command, floor, rounds));
}

// The growth of the beta diversity and of the synoptic table (IndVal, with its window) with
// the number of relevés: at each size the medians of the command's and the floor's first calls
// over paired rounds, each in a process of its own on the table just read, and the peak memory
// each added.
void growth(lomSettings &settings, const QList<int> &sizes)
{
    const QTemporaryDir folder;
    for (const int n : sizes) {
        const QString file = folder.filePath(QStringLiteral("growth-%1.tab").arg(n));
        for (const char *key : {"beta", "synoptic-indval"}) {
            if (std::strcmp(key, "beta") == 0)
                writeBetaTable(settings, n, file);
            else
                writeSynopticTable(settings, n, file);
            const QStringList command{QStringLiteral("--step"), QString::fromLatin1(key), QStringLiteral("command"), file};
            QStringList floor = command;
            floor[2] = QStringLiteral("floor");
            pairedGrowth(QString::fromLatin1(key), n, command, floor, GrowthRounds);
        }
        QFile::remove(file);
    }
}

void diversity(lomSettings &settings, int repeats)
{
    LomBuf source(&settings, nullptr);
    generateTable(source, tableOf(20000));
    LomBufInterface layer(&settings, nullptr);
    AnalysisOptions options;
    options.kind = AlphaDiversityAnalysis;
    options.diversityFlags = ShannonIndex;
    const QByteArray what = QStringLiteral("Shannon diversity of %1 relevés x %2 species (3 % filled)")
                                .arg(source.columnCount())
                                .arg(source.artRowCount())
                                .toUtf8();
    timeBest(
        what.constData(), repeats, [&] { layer.document()->appendRows(&source, true, nullptr); },
        [&] {
            layer.runSpeciesAnalysis(options, nullptr);
            return WorkCheck{layer.document()->kopfRowCount() > source.kopfRowCount(), QString()};
        });
    peersOf("diversity");
}

void determination(lomSettings &settings, bool allValues, int repeats, bool everyIndex = false)
{
    const TableGenSpec openSpec = tableOf(5000);
    LomBuf open(&settings, nullptr);
    generateTable(open, openSpec);
    LomBuf reference(&settings, nullptr);
    TableGenSpec refSpec = openSpec;
    refSpec.seed = 777;
    generateTable(reference, refSpec);
    writeGroups(reference, 0, 50);

    LomBufInterface layer(&settings, nullptr);
    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference;
    request.releveTransform.inputKind = settings.deckCode;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
    request.indexBits = allValues && !everyIndex ? JaccardIndex : 1023;
    request.ranks = allValues ? 0 : 1;
    const QByteArray what = QStringLiteral("determination of %1 relevés against %2 (3 % filled), %3")
                                .arg(open.columnCount())
                                .arg(reference.columnCount())
                                .arg(!allValues   ? QStringLiteral("all 10 indices, best rank")
                                     : everyIndex ? QStringLiteral("all 10 indices, all values (ranks 0)")
                                                  : QStringLiteral("Jaccard, all values (ranks 0)"))
                                .toUtf8();
    timeBest(
        what.constData(), repeats, [&] { layer.document()->appendRows(&open, true, nullptr); },
        [&] {
            layer.runSimilarity(request, nullptr);
            // The count and a checksum of the written rows, to compare the output of two
            // builds (a sum over the rows: equal references come in random order).
            long long filled = 0;
            quint64 checksum = 0;
            for (int r = open.kopfRowCount(); r < layer.document()->kopfRowCount(); ++r) {
                quint64 rowHash = 1469598103934665603ULL;
                auto mix = [&rowHash](const QString &text) {
                    for (QChar ch : text)
                        rowHash = (rowHash ^ ch.unicode()) * 1099511628211ULL;
                    rowHash = (rowHash ^ 0xffffU) * 1099511628211ULL;
                };
                mix(layer.document()->getCellText({KopfHeadArea, r, 1}));
                layer.document()->forEachFilledCell(KopfDataArea, r, [&](int c, const QString &text) {
                    ++filled;
                    mix(QString::number(c));
                    mix(text);
                });
                checksum += rowHash;
            }
            return WorkCheck{filled > 0, QStringLiteral("; %1 header rows, %2 values written, checksum %3")
                                             .arg(layer.document()->kopfRowCount() - open.kopfRowCount())
                                             .arg(filled)
                                             .arg(checksum, 0, 16)};
        });
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Result windows and questions are answered at once, as if closed.
    BenchSeam seam;
    seam.onUnexpected = [](const QString &) {};
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;

    // A step's child: bench_analyses --step key command|floor|lines file.
    if (argc == 5 && std::strcmp(argv[1], "--step") == 0) {
        const QString key = QString::fromLatin1(argv[2]);
        const QString side = QString::fromLatin1(argv[3]);
        const QString file = QString::fromLocal8Bit(argv[4]);
        const bool floorSide = side == QLatin1String("floor");
        StepResult step;
        if (key == QLatin1String("synoptic-phi") || key == QLatin1String("synoptic-indval"))
            step = synopticStep(settings, seam, key == QLatin1String("synoptic-phi"), side, file);
        else if (key == QLatin1String("pca"))
            step = pcaStep(settings, floorSide, file);
        else if (key == QLatin1String("beta"))
            step = betaStep(settings, seam, floorSide, file);
        else if (key == QLatin1String("shannon-read") || key == QLatin1String("occurrence-read"))
            step = firstCallStep(settings, key, side, file);
        printStep(step);
        return step.checked ? 0 : 1;
    }
    // bench_analyses firstcalls [rounds]: Shannon diversity and species occurrence in a process
    // that has only read its table.
    if (argc > 1 && std::strcmp(argv[1], "firstcalls") == 0) {
        firstCalls(settings, argc > 2 ? std::max(1, std::atoi(argv[2])) : 9);
        return 0;
    }
    // bench_analyses growth [n ...]: the beta diversity and the synoptic table at each size.
    if (argc > 1 && std::strcmp(argv[1], "growth") == 0) {
        growth(settings, growthSizes(argc - 2, argv + 2));
        return 0;
    }

    const char *what = argc > 1 ? argv[1] : "every";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    divisor = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    auto wanted = [what](const char *name) { return std::strcmp(what, "every") == 0 || std::strcmp(what, name) == 0; };
    if (wanted("synoptic"))
        synoptic(settings, repeats);
    if (wanted("fisher"))
        fisher(settings, repeats);
    if (wanted("diversity"))
        diversity(settings, repeats);
    if (wanted("pca"))
        pca(settings, repeats);
    if (wanted("beta"))
        beta(settings, repeats);
    if (wanted("best") || wanted("all"))
        peersOf("determination");
    if (wanted("best"))
        determination(settings, false, repeats);
    if (wanted("all"))
        determination(settings, true, repeats);
    if (std::strcmp(what, "all10") == 0)
        determination(settings, true, repeats, true);
    return 0;
}
