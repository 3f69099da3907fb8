// Times the statistics commands through the command layer: row summaries of all species, a cover
// transformation of the whole table, a PCA of 20 header rows and a cross table of two categorisations.
// Usage: bench_calc [columns [speciesRows [headerRows]]] (default 20000 3000 20); a last run
// presses Cancel in the progress window of a cover transformation after 1.5 s.
#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "scriptedinteraction.h"
#include "tablegen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <random>

namespace {

// The processor time of this thread in ms: on a shared machine the wall clock also counts the
// time other programs had the core.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void timed(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    const double cpu = threadMs();
    timer.start();
    step();
    std::printf("%-62s %8.1f ms wall %8.1f ms cpu\n", what, double(timer.nsecsElapsed()) / 1e6,
                threadMs() - cpu);
}

// Appends a header row of the type whose cells the generator fills.
void appendHeaderRow(LomBuf &doc, QChar type, const QString &label, int columns,
                     const std::function<QString(int)> &cell)
{
    QStringList cells;
    cells.reserve(columns);
    for (int c = 0; c < columns; ++c)
        cells.append(cell(c));
    doc.appendRow(QLatin1Char('k'), QStringList{QString(type), label, QString()}, cells);
}

// "1" for the rows from `first` to the end, "0" before.
QString rowsFrom(int first, int rows)
{
    return QString(first, QLatin1Char('0')) + QString(rows - first, QLatin1Char('1'));
}

}   // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedInteraction seam;   // result windows and notices are built, then answered at once
    seam.onUnexpected = [](const QString &) {};
    setInteraction(&seam);
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 20);

    lomSettings settings;
    settings.setDeckSetting(QStringLiteral("1"));   // the generator writes extended Braun-Blanquet codes
    LomBufInterface layer(&settings, nullptr);
    LomBuf &doc = *layer.buf;
    timed("generate", [&] { generateTable(doc, spec); });

    // Twenty numeric rows for the ordination and two categorisations for the cross table.
    std::mt19937 random(7);
    std::normal_distribution<double> normal(0.0, 1.0);
    const int firstNumeric = doc.kopfRowCount();
    for (int r = 0; r < 20; ++r)
        appendHeaderRow(doc, QLatin1Char('F'), QStringLiteral("Variable %1").arg(r + 1), spec.columns,
                        [&](int c) { return QString::number(normal(random) + 0.001 * c * (r % 3), 'f', 4); });
    const int typRow = doc.kopfRowCount();
    appendHeaderRow(doc, QLatin1Char('T'), QStringLiteral("Typ"), spec.columns,
                    [&](int) { return QStringLiteral("T%1").arg(int(random() % 12)); });
    appendHeaderRow(doc, QLatin1Char('T'), QStringLiteral("Zone"), spec.columns,
                    [&](int c) { return QStringLiteral("Z%1").arg((c / 7 + int(random() % 3)) % 7); });
    const int rows = doc.kopfRowCount();
    std::printf("table: %d header rows, %d species rows, %d relevés\n", rows, doc.artRowCount(),
                doc.columnCount());

    timed("row summaries of all species rows (6 statistics)", [&] {
        CalcRequest request;
        request.category = CategorySummary;
        request.operation = OperationByCategory;
        request.roleBits = RoleSpeciesCover;
        request.statisticBits = 0x1 | 0x10;
        request.statisticBits2 = 0x1 | 0x20 | 0x80 | 0x100;
        doc.setRoleMarks(QString(), RoleSpeciesCover);
        layer.runCalcRequest(request, nullptr);
    });

    timed("PCA of 20 header rows (axis rows and report)", [&] {
        CalcRequest request;
        request.category = CategoryMultivariate;
        request.operation = OperationPcaData;
        request.roleBits = RoleData;
        request.optionBits = OptionFittedRows | OptionReport;
        doc.setRoleMarks(rowsFrom(firstNumeric, typRow), RoleData);
        layer.runCalcRequest(request, nullptr);
    });

    for (const int order : {OrderAsTheyCome, OrderByRowMean, OrderByCorrespondence}) {
        const QByteArray what = QByteArray("cross table of two categorisations, order ") + QByteArray::number(order);
        timed(what.constData(), [&] {
            CalcRequest request;
            request.category = CategoryCrossTable;
            request.orderMode = order;
            request.orderRow = firstNumeric;
            QString rowCriterion(rows, QLatin1Char('0')), colCriterion(rows, QLatin1Char('0'));
            rowCriterion[typRow] = QLatin1Char('1');
            colCriterion[typRow + 1] = QLatin1Char('1');
            request.selectionText = rowCriterion + QLatin1Char(',') + colCriterion;
            layer.runCalcRequest(request, nullptr);
        });
    }

    const struct {
        const char *what;
        int operation;
        int method;
        int outputKind;
    } transforms[] = {
        {"cover transformation of the whole table: recode to percent", OperationRecodeCover, 0, 2},
        {"cover transformation of the whole table: square root", OperationCoverValue, 3, 2},
        {"cover transformation of the whole table: ranks", OperationRankValue, 0, 2},
    };
    for (const auto &t : transforms) {
        LomBufInterface fresh(&settings, nullptr);
        generateTable(*fresh.buf, spec);
        timed(t.what, [&] {
            CalcRequest request;
            request.category = CategoryRowValues;
            request.operation = t.operation;
            request.coverTransform = CoverTransform{t.method, 1, 1, t.outputKind};
            request.roleBits = RoleSpeciesCover;
            fresh.runCalcRequest(request, nullptr);
        });
    }
    // The ranks once more on a table twice as wide, with Cancel pressed in the progress window
    // 1.5 s after the start: the transformation stops and the table keeps its cells.
    {
        LomBufInterface fresh(&settings, nullptr);
        TableGenSpec wide = spec;
        wide.columns *= 2;
        generateTable(*fresh.buf, wide);
        const QStringList before = fresh.buf->rowCells(4, 0);
        bool pressed = false;
        QTimer::singleShot(1500, [&pressed] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *progress = qobject_cast<QProgressDialog *>(w); progress && progress->isVisible()) {
                    progress->cancel();
                    pressed = true;
                }
        });
        timed("ranks of a table twice as wide, Cancel pressed after 1.5 s", [&] {
            CalcRequest request;
            request.category = CategoryRowValues;
            request.operation = OperationRankValue;
            request.coverTransform = CoverTransform{0, 1, 1, 2};
            request.roleBits = RoleSpeciesCover;
            fresh.runCalcRequest(request, nullptr);
        });
        std::printf("  Cancel %s; table %s, changed flag %s\n", pressed ? "pressed" : "not reached",
                    fresh.buf->rowCells(4, 0) == before ? "unchanged" : "CHANGED",
                    fresh.modified ? "set" : "clear");
    }
    setInteraction(nullptr);

    // The peers in R on data of the same shape, when R is installed.
    QProcess r;
    r.start(QStringLiteral("Rscript"), {QStringLiteral(LOM_BENCH_CALC_PEERS)});
    if (r.waitForStarted() && r.waitForFinished(-1))
        std::printf("%s", r.readAllStandardOutput().constData());
    else
        std::printf("R peers not run (no Rscript)\n");
    return 0;
}
