// Times check runs over the species names, cover values and header data of a 3,000 x 20,000
// table, and the species-name services and the species listing with trait values over its
// 3,000 names, against a 30,000-record list and trait tables of its names.
// Usage: bench_checkrun [columns [speciesRows [headerRows [records]]]]   (default 20000 3000 20 30000)
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QTemporaryDir>

#include "benchseam.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "specieslistgen.h"
#include "tablegen.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A window that only counts what the run asks of it.
class CountingView : public CheckRunView {
public:
    explicit CountingView(LomBufInterface &layer_) : layer(layer_) {}
    void refreshPanes() override
    {
        ++refreshes;
        layer.markSaved();
    }
    void gotoCell(const RlomCell &) override {}
    void paintMarks() override {}
    void showStatus(bool) override {}
    void setStatusText(const QString &) override { ++statusTexts; }
    LomBufInterface &layer;
    int refreshes = 0;
    int statusTexts = 0;
};

void timeRun(LomBufInterface &layer, const char *what, const RlomCell &start, int mode)
{
    CountingView view(layer);
    layer.setCheckMode(mode, 17);
    const auto t = std::chrono::steady_clock::now();
    layer.runCheck(start, view);
    std::printf("%-44s %8.2f s  (finished %d, error %d, refreshes %d, status %d)\n", what,
                secondsSince(t), layer.isCheckFinished(), layer.lastCheckError(), view.refreshes,
                view.statusTexts);
    layer.setCheckError(0);
}

// The listings with trait values: every column of the four trait tables, keyed by the 30,000
// names of the list, and the status, rank and layer of each species.
void timeTraitListings(LomBufInterface &layer, lomArtDbModel &db, lomSettings &settings, const GeneratedList &generated,
                       const QTemporaryDir &dir)
{
    const char kinds[] = {'Z', 'R', 'L', 'D'};
    const int traitColumns[] = {6, 2, 3, 5};
    for (int k = 0; k < 4; ++k) {
        const QString path = dir.filePath(QStringLiteral("trait%1.txt").arg(k));
        writeTraitTable(path, generated.plainNames, traitColumns[k]);
        db.readTraitTable(QLatin1Char(kinds[k]), path);
    }
    AttrSelection &shown = settings.displaySelection;
    shown.attrItems = QBitArray(6);
    shown.attrItems.setBit(0);   // layer
    shown.attrItems.setBit(2);   // status
    shown.attrItems.setBit(3);   // rank
    shown.zwColumns = QBitArray(6, true);
    shown.redListColumns = QBitArray(2, true);
    shown.localColumns = QBitArray(3, true);
    shown.distribColumns = QBitArray(5, true);
    QStringList lines;
    auto t = std::chrono::steady_clock::now();
    layer.listSpecies({ArtDataArea, 0, 5}, lines);
    std::printf("%-44s %8.2f s  (%d lines, %d fields)\n", "species listing, cover form, traits",
                secondsSince(t), int(lines.size()), int(lines.value(1).count(QLatin1Char('\t')) + 1));
    lines.clear();
    t = std::chrono::steady_clock::now();
    layer.listSpecies({ArtHeadArea, 0, 0}, lines);
    std::printf("%-44s %8.2f s  (%d lines)\n", "species listing, frequency form, traits", secondsSince(t),
                int(lines.size()));
    layer.document()->markLineRange(QLatin1Char('c'), 0, layer.document()->columnCount());
    lines.clear();
    t = std::chrono::steady_clock::now();
    layer.listSpecies({ArtDataArea, 0, 5}, lines);
    std::printf("%-44s %8.2f s  (%d lines)\n", "species listing, all columns marked, traits",
                secondsSince(t), int(lines.size()));
    layer.document()->unmarkLines(QLatin1Char('c'));
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    BenchSeam seam;

    QTemporaryDir dir;
    const GeneratedList generated = writeSpeciesList(dir.filePath("list.txt"), argc > 4 ? std::max(1, std::atoi(argv[4])) : 30000);
    lomArtDbModel db;
    db.readSpeciesList(dir.filePath("list.txt"));
    lomSettings settings;
    settings.deckCode = 1;   // the generated cover codes are of the extended scale
    LomBufInterface layer(&settings, &db);
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);
    generateTable(*layer.document(), spec);
    // Names of the list, so that every look-up finds its record.
    for (int r = 0; r < layer.document()->artRowCount(); ++r)
        layer.document()->setCellText({ArtHeadArea, r, 1}, generated.plainNames.at((r * 7) % generated.plainNames.size()));
    std::printf("table %d header rows, %d species rows, %d columns; list %d records\n",
                layer.document()->kopfRowCount(), layer.document()->artRowCount(), layer.document()->columnCount(),
                int(db.speciesList.size()));

    timeRun(layer, "clean-up run over the species names", {ArtHeadArea, 0, 1}, 4);
    timeRun(layer, "check run over the species names", {ArtHeadArea, 0, 1}, 2);
    timeRun(layer, "check run over the cover values", {ArtDataArea, 0, 0}, 2);
    // Every code written in capitals: each cell is repaired, the panes refreshed each time.
    for (int r = 0; r < layer.document()->artRowCount(); ++r) {
        QList<int> found;
        layer.document()->forEachFilledCell(ArtDataArea, r, [&found](int c, const QString &cell) {
            if (cell == QLatin1String("2a"))
                found.append(c);
        });
        for (const int c : found)
            layer.document()->setCellText({ArtDataArea, r, c}, QStringLiteral("2A"));
    }
    timeRun(layer, "check run repairing the cover values", {ArtDataArea, 0, 0}, 2);
    timeRun(layer, "check run over the header data", {KopfDataArea, 0, 0}, 2);

    QStringList lines;
    const auto t = std::chrono::steady_clock::now();
    layer.listSpecies({ArtDataArea, 0, 5}, lines);
    std::printf("%-44s %8.2f s  (%d lines)\n", "species listing, cover form, names only",
                secondsSince(t), int(lines.size()));

    timeTraitListings(layer, db, settings, generated, dir);
    for (const int mode : {7, 6, 8}) {
        if (mode == 8)
            seam.answerText(QStringLiteral("4 4"));
        const auto start = std::chrono::steady_clock::now();
        layer.editSpeciesNames(mode);
        std::printf("name rewrite mode %d %31s %8.2f s\n", mode, "", secondsSince(start));
    }
    return seam.unexpected > 0 || seam.pendingAnswers() > 0 ? 1 : 0;
}
