// Times the species-table analyses and the determination through the command layer on generated tables.
// Usage: bench_analyses [what] with what one of synoptic, diversity, best, all (default: every one).
#include <chrono>
#include <cstdio>
#include <cstring>

#include <QApplication>

#include "analysisoptions.h"
#include "covercodes.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "scriptedinteraction.h"
#include "similarityrequest.h"
#include "speciestable.h"
#include "tablegen.h"

namespace {

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool wanted(int argc, char **argv, const char *what)
{
    return argc < 2 || std::strcmp(argv[1], what) == 0;
}

// Header row `row` of the table becomes the category of each relevé: G0 ... G(groups - 1).
void writeGroups(LomBuf &buf, int row, int groups)
{
    for (int c = 0; c < buf.columnCount(); ++c)
        buf.setCellText({2, row, c}, QStringLiteral("G%1").arg(c % groups));
}

void synoptic(lomSettings &settings)
{
    LomBufInterface layer(&settings, nullptr);
    generateTable(*layer.buf, TableGenSpec{});
    writeGroups(*layer.buf, 2, 50);
    std::printf("synoptic table, 50 groups of %d relevés x %d species:\n", layer.buf->columnCount(),
                layer.buf->artRowCount());
    const struct {
        const char *name;
        int measure;
    } measures[] = {{"phi", FidelityPhi}, {"IndVal", FidelityIndVal}};
    for (const auto &m : measures) {
        AnalysisOptions options;
        options.kind = SynopticTable;
        options.criterion = QStringLiteral("001");
        options.tableFlags = m.measure | SynopticConstancy;
        auto start = std::chrono::steady_clock::now();
        const SpeciesTableResult lines = speciesTableLines(*layer.buf, options);
        const double computed = seconds(start);
        start = std::chrono::steady_clock::now();
        layer.runSpeciesAnalysis(options, nullptr);
        std::printf("  %-7s lines %.2f s; whole command with its window %.2f s (%d lines)\n", m.name, computed,
                    seconds(start), int(lines.lines.size()));
    }
}

void diversity(lomSettings &settings)
{
    LomBufInterface layer(&settings, nullptr);
    generateTable(*layer.buf, TableGenSpec{});
    AnalysisOptions options;
    options.kind = AlphaDiversityAnalysis;
    options.diversityFlags = ShannonIndex;
    const auto start = std::chrono::steady_clock::now();
    layer.runSpeciesAnalysis(options, nullptr);
    std::printf("Shannon diversity of %d relevés x %d species: %.2f s\n", layer.buf->columnCount(),
                layer.buf->artRowCount(), seconds(start));
}

void determination(lomSettings &settings, bool allValues)
{
    TableGenSpec openSpec;
    openSpec.columns = 5000;
    LomBufInterface layer(&settings, nullptr);
    generateTable(*layer.buf, openSpec);
    LomBuf reference(&settings, nullptr);
    TableGenSpec refSpec = openSpec;
    refSpec.seed = 777;
    generateTable(reference, refSpec);
    writeGroups(reference, 0, 50);

    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference;
    request.releveTransform.inputKind = settings.deckCode;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
    request.indexBits = allValues ? JaccardIndex : 1023;
    request.ranks = allValues ? 0 : 1;
    const int before = layer.buf->kopfRowCount();
    const auto start = std::chrono::steady_clock::now();
    layer.runSimilarity(request, nullptr);
    const double took = seconds(start);
    long long filled = 0;
    for (int r = before; r < layer.buf->kopfRowCount(); ++r)
        for (int c = 0; c < layer.buf->columnCount(); ++c)
            filled += !layer.buf->getCellText({2, r, c}).isEmpty();
    std::printf("determination of %d relevés against %d, %s: %.2f s, %d header rows, %lld values written\n",
                layer.buf->columnCount(), reference.columnCount(),
                allValues ? "Jaccard, all values (ranks 0)" : "all 10 indices, best rank", took,
                layer.buf->kopfRowCount() - before, filled);
}

} // namespace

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

    if (wanted(argc, argv, "synoptic"))
        synoptic(settings);
    if (wanted(argc, argv, "diversity"))
        diversity(settings);
    if (wanted(argc, argv, "best"))
        determination(settings, false);
    if (wanted(argc, argv, "all"))
        determination(settings, true);
    setInteraction(nullptr);
    return 0;
}
