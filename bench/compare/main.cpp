// Times the reference comparison: the determination of 20,000 relevés against 500 reference relevés.
#include <chrono>
#include <cstdio>

#include <QApplication>

#include "covercodes.h"
#include "lombuf.h"
#include "lommatrix.h"
#include "lomrese.h"
#include "lomsettings.h"
#include "similaritycommand.h"
#include "tablegen.h"

namespace {

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lomSettings settings;
    settings.deckCode = CoverCodeKind::BrBlExt;

    auto start = std::chrono::steady_clock::now();
    LomBuf open(&settings, nullptr);
    generateTable(open, TableGenSpec{});
    LomBuf reference(&settings, nullptr);
    TableGenSpec refSpec;
    refSpec.columns = 500;
    refSpec.speciesFill = 0.05;
    refSpec.seed = 777;
    generateTable(reference, refSpec);
    // Fifty units of ten reference relevés each.
    for (int c = 0; c < reference.columnCount(); ++c)
        reference.setCellText({2, 0, c}, QStringLiteral("U%1").arg(c % 50));
    std::printf("tables: open %d x %d, reference %d x %d, generated in %.2f s\n", open.artRowCount(),
                open.columnCount(), reference.artRowCount(), reference.columnCount(), seconds(start));

    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    request.reference = &reference;
    request.releveTransform.inputKind = CoverCodeKind::BrBlExt;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform = request.releveTransform;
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

    start = std::chrono::steady_clock::now();
    open.setRoleMarks(QString(open.kopfRowCount(), QLatin1Char('1')), 2);
    request.mode = SimilarityMatrixMode;
    const QStringList lines = similarityMatrixLines(open, &settings, request);
    std::printf("matrix of %d header rows over %d columns: %.2f s\n", int(lines.size()) - 1, open.columnCount(),
                seconds(start));
    return 0;
}
