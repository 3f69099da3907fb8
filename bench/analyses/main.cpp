// Times the species-table analyses and the determination through the command layer on generated tables.
// Usage: bench_analyses [what [repeats [divisor]]] with what one of synoptic, fisher, diversity,
// best, all, every (default every, 3 repeats), or all10 (all values of every index; not part of every);
// each figure is the fastest of the repeats. A divisor makes every table that many times
// narrower (for runs under a profiler).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#include <QApplication>

#include "analysisoptions.h"
#include "approximations.h"
#include "categories.h"
#include "covercodes.h"
#include "coverreading.h"
#include "groupmeasures.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "scriptedinteraction.h"
#include "similarityrequest.h"
#include "speciestable.h"
#include "tablegen.h"

namespace {

// The relevés of the generated tables are divided by this.
int divisor = 1;

TableGenSpec tableOf(int columns)
{
    TableGenSpec spec;
    spec.columns = std::max(1, columns / divisor);
    return spec;
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the work `repeats` times after its set-up and prints the fastest wall and processor
// time of this thread (other programs on the machine disturb the latter far less).
void timeBest(const char *what, int repeats, const std::function<void()> &setUp, const std::function<QByteArray()> &work)
{
    double wall = 1e300;
    double cpu = 1e300;
    QByteArray note;
    for (int r = 0; r < repeats; ++r) {
        setUp();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        note = work();
        cpu = std::min(cpu, threadSeconds() - cpuStart);
        wall = std::min(wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%s: %.2f s (cpu %.2f s), best of %d%s\n", what, wall, cpu, repeats, note.constData());
    std::fflush(stdout);
}

// Header row `row` of the table becomes the category of each relevé: G0 ... G(groups - 1).
void writeGroups(LomBuf &buf, int row, int groups)
{
    for (int c = 0; c < buf.columnCount(); ++c)
        buf.setCellText({2, row, c}, QStringLiteral("G%1").arg(c % groups));
}

void synoptic(lomSettings &settings, int repeats)
{
    LomBuf source(&settings, nullptr);
    generateTable(source, tableOf(20000));
    writeGroups(source, 2, 50);
    std::printf("synoptic table, 50 groups of %d relevés x %d species (3 %% filled)\n", source.columnCount(),
                source.artRowCount());
    LomBufInterface layer(&settings, nullptr);
    const struct {
        const char *name;
        int measure;
    } measures[] = {{"  phi, lines only", FidelityPhi}, {"  IndVal, lines only", FidelityIndVal}};
    for (const auto &m : measures) {
        AnalysisOptions options;
        options.kind = SynopticTable;
        options.criterion = QStringLiteral("001");
        options.tableFlags = m.measure | SynopticConstancy;
        timeBest(
            m.name, repeats, [&] { layer.buf->appendRows(&source, true, nullptr); },
            [&] { return QByteArray(speciesTableLines(*layer.buf, options).lines.isEmpty() ? " (no lines)" : ""); });
        QByteArray command(m.name);
        command.replace("lines only", "the command with its window");
        timeBest(
            command.constData(), repeats, [&] { layer.buf->appendRows(&source, true, nullptr); },
            [&] {
                layer.runSpeciesAnalysis(options, nullptr);
                return QByteArray();
            });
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
                return QStringLiteral("; %1 values, %2 % below 0.05, mean %3")
                    .arg(tests)
                    .arg(100.0 * double(below) / double(std::max(tests, 1LL)), 0, 'f', 2)
                    .arg(sum / double(std::max(tests, 1LL)), 0, 'f', 4)
                    .toUtf8();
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
        what.constData(), repeats, [&] { layer.buf->appendRows(&source, true, nullptr); },
        [&] {
            layer.runSpeciesAnalysis(options, nullptr);
            return QByteArray();
        });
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
        what.constData(), repeats, [&] { layer.buf->appendRows(&open, true, nullptr); },
        [&] {
            layer.runSimilarity(request, nullptr);
            // The count and a checksum of the written rows, to compare the output of two
            // builds (a sum over the rows: equal references come in random order).
            long long filled = 0;
            quint64 checksum = 0;
            for (int r = open.kopfRowCount(); r < layer.buf->kopfRowCount(); ++r) {
                quint64 rowHash = 1469598103934665603ULL;
                auto mix = [&rowHash](const QString &text) {
                    for (QChar ch : text)
                        rowHash = (rowHash ^ ch.unicode()) * 1099511628211ULL;
                    rowHash = (rowHash ^ 0xffffU) * 1099511628211ULL;
                };
                mix(layer.buf->getCellText({1, r, 1}));
                layer.buf->forEachFilledCell(2, r, [&](int c, const QString &text) {
                    ++filled;
                    mix(QString::number(c));
                    mix(text);
                });
                checksum += rowHash;
            }
            return QStringLiteral("; %1 header rows, %2 values written, checksum %3")
                .arg(layer.buf->kopfRowCount() - open.kopfRowCount())
                .arg(filled)
                .arg(checksum, 0, 16)
                .toUtf8();
        });
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Result windows and questions are answered at once, as if closed.
    ScriptedInteraction seam;
    seam.onUnexpected = [](const QString &) {};
    setInteraction(&seam);
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;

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
    if (wanted("best"))
        determination(settings, false, repeats);
    if (wanted("all"))
        determination(settings, true, repeats);
    if (std::strcmp(what, "all10") == 0)
        determination(settings, true, repeats, true);
    setInteraction(nullptr);
    return 0;
}
