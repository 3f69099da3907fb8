// Times Shannon diversity and species occurrence in a process that has only read its table: the
// first call beside the warm calls and the floor (bench/calc/floors.h) on the same table.
#include "firstcalls.h"

#include "../calc/floors.h"
#include "analysisoptions.h"
#include "benchfigure.h"
#include "benchsteps.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "tablegen.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// The class means in percent of the generator's cover codes, lowest first, as bench_calc's
// floors read them.
CoverScale generatedScale()
{
    CoverScale scale;
    for (const QString &code : generatedCoverCodes())
        scale.codes.push_back(code.toStdString());
    scale.means = {0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6};
    return scale;
}

// The species rows as the table keeps them: the floors' data.
PooledRows speciesRows(const LomBuf &doc)
{
    PooledRows rows;
    for (int r = 0; r < doc.artRowCount(); ++r) {
        std::vector<PooledCell> row;
        doc.forEachFilledCellPooled(ArtDataArea, r, [&](int c, std::uint32_t id, const QString &text) {
            if (id >= rows.pool.size())
                rows.pool.resize(id + 1);
            rows.pool[id] = text.toStdString();
            row.push_back({c, id});
        });
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// The options the command's dialog gives: Shannon's index alone, or both counts of occurrence.
AnalysisOptions optionsOf(const QString &key)
{
    AnalysisOptions options;
    if (key == QLatin1String("shannon-read")) {
        options.kind = AlphaDiversityAnalysis;
        options.diversityFlags = ShannonIndex;
    } else {
        options.kind = OccurrenceAnalysis;
        options.diversityFlags = OccurrenceCount | OccurrenceCoverTotal;
    }
    return options;
}

}   // namespace

StepResult firstCallStep(lomSettings &settings, const QString &key, const QString &side, const QString &file)
{
    auto layer = std::make_unique<LomBufInterface>(&settings, nullptr);
    LomBuf &doc = *layer->document();
    if (!readTableFile(doc, file))
        return StepResult();
    // As Open ends: the table read is the saved state, which the command layer takes over
    // before any command (with LOM_BENCH_READ_ONLY set, the first command does).
    if (qEnvironmentVariableIsEmpty("LOM_BENCH_READ_ONLY"))
        layer->markSaved();
    const bool shannon = key == QLatin1String("shannon-read");
    const int columns = doc.columnCount();
    if (side == QLatin1String("floor")) {
        const PooledRows rows = speciesRows(doc);
        const CoverScale scale = generatedScale();
        long long written = 0;
        return timeCalls(
            3, [](int) {},
            [&] { written = shannon ? floorShannon(rows, scale, columns) : floorOccurrence(rows, scale, columns); },
            [&] {
                return WorkCheck{written == (shannon ? 1 : 2) * columns, QStringLiteral("the floor wrote %1").arg(written)};
            });
    }
    const int rowsBefore = doc.kopfRowCount();
    const int rowsAdded = shannon ? 1 : 2;
    AnalysisOptions options = optionsOf(key);
    return timeCalls(
        3,
        [&](int call) {
            // The rows of the call before are deleted, as bench_calc does.
            if (call > 0 && doc.kopfRowCount() > rowsBefore) {
                doc.unmarkLines(QLatin1Char('k'));
                doc.markLineRange(QLatin1Char('k'), rowsBefore, doc.kopfRowCount());
                doc.deleteMarkedRows(QLatin1Char('k'));
                doc.unmarkLines(QLatin1Char('k'));
            }
        },
        [&] { layer->runSpeciesAnalysis(options, nullptr); },
        [&] {
            long long filled = 0;
            for (int r = rowsBefore; r < doc.kopfRowCount(); ++r)
                doc.forEachFilledCell(KopfDataArea, r, [&filled](int, const QString &) { ++filled; });
            const int added = doc.kopfRowCount() - rowsBefore;
            return WorkCheck{added == rowsAdded && filled == (long long)rowsAdded * columns,
                             QStringLiteral("%1 rows, %2 values written").arg(added).arg(filled)};
        });
}

void firstCalls(lomSettings &settings, int rounds)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("firstcalls.tab"));
    {
        LomBuf source(&settings, nullptr);
        TableGenSpec spec;
        spec.headerRows = 30;   // the table of bench_calc
        generateTable(source, spec);
        if (!writeTableFile(source, file)) {
            std::printf("  the table file %s could not be written\n", qPrintable(file));
            return;
        }
    }
    std::printf("first calls in a process that has only read its table (20000 relevés x 3000 species)\n");
    for (const char *key : {"shannon-read", "occurrence-read"}) {
        const QStringList command{QStringLiteral("--step"), QString::fromLatin1(key), QStringLiteral("command"), file};
        QStringList floor = command;
        floor[2] = QStringLiteral("floor");
        printFigure(pairedFigure(QString::fromLatin1(key), command, floor, rounds));
    }
}
