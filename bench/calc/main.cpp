// Times the statistics commands as the window runs them (each request built by the command's own
// dialog, answered by script) beside a plain loop doing the same work (the floor) and R: row
// summaries and column statistics of the numeric header rows, cover transformations, Shannon
// diversity, species occurrence and species scores (this one also on a table freshly read,
// with the resident memory before and after); then a PCA of 20 header rows and cross tables.
// Usage: bench_calc [columns [speciesRows [headerRows]]] (default 20000 3000 30); a last run
// presses Cancel in the progress window of a cover transformation.
#include "analysisoptions.h"
#include "calcrequest.h"
#include "floors.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lommenuactions.h"
#include "lomsettings.h"
#include "scriptedinteraction.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <set>

namespace {

// The processor time of this thread in ms: on a shared machine the wall clock also counts the
// time other programs had the core.
double threadMs()
{
    return threadSeconds() * 1e3;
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

// One job of the comparison: the fastest processor time of the command and of its floor.
struct Job {
    QString key;   // the job's name in the R peers' output
    QString what;
    double command = 0;
    double floor = 0;
    QString check;       // what the command wrote
    double first = -1;   // the first call on a table freshly read from its file, where timed
};
QList<Job> jobs;

// The class means in percent of the extended Braun-Blanquet codes the generator writes.
const std::vector<double> ClassMeans{0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6};

// Runs set-up, command and check `repeats` times, timing the command alone, and the floor as
// often. The set-up also builds the command's request through its dialog, as the window does
// before the command runs; the check must say that the command's work was done.
void compare(const QString &key, const QString &what, int repeats, const std::function<void()> &setUp,
             const std::function<void()> &command, const std::function<QString()> &check,
             const std::function<long long()> &floor)
{
    Job job{key, what, 1e300, 1e300, QString()};
    for (int r = 0; r < repeats; ++r) {
        setUp();
        double start = threadMs();
        command();
        job.command = std::min(job.command, threadMs() - start);
        job.check = check();
        start = threadMs();
        const long long written = floor();
        job.floor = std::min(job.floor, threadMs() - start);
        if (written <= 0)
            job.check = QStringLiteral("FLOOR WROTE NOTHING");
    }
    std::printf("%-52s %8.1f ms  floor %7.1f ms  %5.1fx  (%s)\n", what.toUtf8().constData(), job.command, job.floor,
                job.command / job.floor, job.check.toUtf8().constData());
    std::fflush(stdout);
    jobs.append(job);
}

// Answers the next choice dialog: the radio, exactly the listed check boxes, the combo boxes
// and the rows selected in lists (other lists keep what the dialog preselected).
void answerDialog(ScriptedInteraction &seam, int radio, const std::set<int> &checks, const QMap<int, int> &combos = {},
                  const QMap<int, QList<int>> &listRows = {})
{
    seam.answerDialog([radio, checks, combos, listRows](QDialog &d) {
        auto &choice = static_cast<lomChoice &>(d);
        if (radio >= 0)
            static_cast<QAbstractButton *>(choice.entries(RadioKind).at(radio).widget)->setChecked(true);
        const QList<ChoiceEntry> &boxes = choice.entries(CheckKind);
        for (int i = 0; i < boxes.size(); ++i)
            static_cast<QAbstractButton *>(boxes.at(i).widget)->setChecked(checks.count(i) > 0);
        for (auto it = combos.begin(); it != combos.end(); ++it)
            static_cast<QComboBox *>(choice.entries(ComboKind).at(it.key()).widget)->setCurrentIndex(it.value());
        for (auto it = listRows.begin(); it != listRows.end(); ++it) {
            auto *list = static_cast<QListWidget *>(choice.entries(ListKind).at(it.key()).widget);
            list->clearSelection();
            for (const int row : it.value())
                list->item(row)->setSelected(true);
        }
        choice.onOkButtonClicked();
        return choice.result();
    });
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

// The generated table's numeric header rows (types F and I).
QList<int> numericHeaderRows(const LomBuf &doc)
{
    QList<int> rows;
    for (int r = 0; r < doc.kopfRowCount(); ++r)
        if (doc.getRowType(KopfHeadArea, r) == QLatin1Char('F') || doc.getRowType(KopfHeadArea, r) == QLatin1Char('I'))
            rows.append(r);
    return rows;
}

TextRows textRows(const LomBuf &doc, const QList<int> &rows)
{
    TextRows texts;
    for (const int r : rows) {
        std::vector<std::string> row;
        for (const QString &cell : doc.rowCells(KopfDataArea, r))
            row.push_back(cell.toStdString());
        texts.push_back(std::move(row));
    }
    return texts;
}

// The species rows as class indexes of the extended Braun-Blanquet codes the generator writes.
CodeRows codeRows(const LomBuf &doc)
{
    const QStringList &codes = generatedCoverCodes();
    CodeRows rows;
    for (int r = 0; r < doc.artRowCount(); ++r) {
        std::vector<CodeCell> row;
        doc.forEachFilledCell(ArtDataArea, r, [&](int c, const QString &text) { row.push_back({c, int(codes.indexOf(text))}); });
        rows.push_back(std::move(row));
    }
    return rows;
}

// The number of filled cells of the header rows from `first` on.
long long filledHeaderCells(const LomBuf &doc, int first)
{
    long long filled = 0;
    for (int r = first; r < doc.kopfRowCount(); ++r)
        doc.forEachFilledCell(KopfDataArea, r, [&filled](int, const QString &) { ++filled; });
    return filled;
}

// Deletes the header rows from `first` on: the results of the run before.
void dropHeaderRowsFrom(LomBuf &doc, int first)
{
    if (doc.kopfRowCount() <= first)
        return;
    doc.unmarkLines(QLatin1Char('k'));
    doc.markLineRange(QLatin1Char('k'), first, doc.kopfRowCount());
    doc.deleteMarkedRows(QLatin1Char('k'));
    doc.unmarkLines(QLatin1Char('k'));
}

// The resident memory of this process in MB.
double residentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Species scores of the numeric header rows over every species: per species the mean of each
// row over the relevés holding it, written into the species rows' result cells, as the scores
// dialog and the row statistics dialog (run inside the command) ask for them. The first call
// runs on the table as read from its file, with the resident memory before and after it; then
// the warm calls, and the floor as often.
void speciesScores(ScriptedInteraction &seam, lomSettings &settings, lomMenuActions &actions,
                   const TableGenSpec &spec, int repeats)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scores.tab"));
    QList<int> numeric;
    CodeRows codes;
    TextRows texts;
    std::vector<std::string> names;
    {
        LomBuf source(&settings, nullptr);
        generateTable(source, spec);
        if (!writeTableFile(source, path)) {
            std::printf("species scores: the table file could not be written\n");
            return;
        }
        numeric = numericHeaderRows(source);
        codes = codeRows(source);
        texts = textRows(source, numeric);
        for (const int r : numeric)
            names.push_back(source.getCellText({KopfHeadArea, r, 1}).toStdString() + "_Mittelwert");
    }
    LomBufInterface layer(&settings, nullptr);
    LomBuf &doc = *layer.document();
    if (!readTableFile(doc, path)) {
        std::printf("species scores: the table file could not be read\n");
        return;
    }
    const auto run = [&] {
        CalcRequest request;
        request.operation = OperationSpeciesScores;
        answerDialog(seam, -1, {3}, {}, {{0, numeric}});   // into the result cells; the numeric rows
        actions.dlgBereScores(request, &layer, &settings, nullptr);
        answerDialog(seam, -1, {0});   // the mean
        const double start = threadMs();
        layer.runCalcRequest(request, nullptr);
        return threadMs() - start;
    };
    const auto check = [&] {
        int filled = 0;
        for (int r = 0; r < doc.artRowCount(); ++r)
            filled += doc.getCellText({ArtHeadArea, r, 2}).isEmpty() ? 0 : 1;
        return QStringLiteral("%1 of %2 species with scores, first \"%3\"")
            .arg(filled)
            .arg(doc.artRowCount())
            .arg(doc.getCellText({ArtHeadArea, 0, 2}).left(60));
    };
    Job job{QStringLiteral("speciesscores"), QStringLiteral("species scores of %1 header rows").arg(numeric.size()),
            1e300, 1e300, QString()};
    const double before = residentMegabytes();
    job.first = run();
    const double after = residentMegabytes();
    job.check = check();
    std::printf("species scores, first call on the table as read: %.1f ms; resident memory %.0f MB before, %.0f MB "
                "after (%s)\n",
                job.first, before, after, job.check.toUtf8().constData());
    for (int r = 0; r < repeats; ++r) {
        job.command = std::min(job.command, run());
        const double start = threadMs();
        const long long written = floorSpeciesScores(codes, ClassMeans, texts, names);
        job.floor = std::min(job.floor, threadMs() - start);
        if (written <= 0)
            job.check = QStringLiteral("FLOOR WROTE NOTHING");
    }
    std::printf("%-52s %8.1f ms  floor %7.1f ms  %5.1fx  first %.1f ms %5.1fx  (%s)\n", job.what.toUtf8().constData(),
                job.command, job.floor, job.command / job.floor, job.first, job.first / job.floor,
                check().toUtf8().constData());
    std::printf("  resident memory after the warm calls: %.0f MB\n", residentMegabytes());
    std::fflush(stdout);
    jobs.append(job);
}

// The R peers' lines "R<TAB>key<TAB>elapsed ms<TAB>cpu ms" by key (elapsed).
QMap<QString, double> runPeers()
{
    QMap<QString, double> times;
    QProcess r;
    r.start(QStringLiteral("Rscript"), {QStringLiteral(LOM_BENCH_CALC_PEERS)});
    if (!r.waitForStarted() || !r.waitForFinished(-1)) {
        std::printf("R peers not run (no Rscript)\n");
        return times;
    }
    for (const QByteArray &line : r.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() >= 4 && parts.at(0) == "R")
            times.insert(QString::fromUtf8(parts.at(1)), parts.at(3).toDouble());
    }
    return times;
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
    const TableGenSpec spec = tableSpecFromArgs(argc, argv, 20000, 3000, 30);

    lomSettings settings;
    settings.appDir = QCoreApplication::applicationDirPath();   // the catalogue lies beside the benchmark
    settings.loadTexts();
    settings.setDeckSetting(QStringLiteral("1"));   // the generator writes extended Braun-Blanquet codes
    lomMenuActions actions;
    const int repeats = 3;

    // First, while the process holds no other table: its resident memory tells what the
    // calculation keeps.
    speciesScores(seam, settings, actions, spec, repeats);

    // ---- The jobs compared with their floors and R --------------------------------------
    {
        LomBufInterface layer(&settings, nullptr);
        LomBuf &doc = *layer.document();
        generateTable(doc, spec);
        const QList<int> numeric = numericHeaderRows(doc);
        const TextRows texts = textRows(doc, numeric);
        const int rows = doc.kopfRowCount();
        const auto markNumeric = [&] {
            doc.unmarkLines(QLatin1Char('k'));
            for (const int r : numeric)
                doc.markLine(QLatin1Char('k'), r);
        };

        // Mean, median, standard deviation, minimum, maximum and count, as checked in the dialog.
        CalcRequest request;
        AnalysisOptions options;
        const auto written = [&] {
            return QStringLiteral("%1 rows, %2 values written").arg(doc.kopfRowCount() - rows).arg(filledHeaderCells(doc, rows));
        };
        compare(
            QStringLiteral("rowsummaries"), QStringLiteral("row summaries of %1 header rows").arg(numeric.size()),
            repeats,
            [&] {
                markNumeric();
                request = CalcRequest();
                answerDialog(seam, -1, {0, 1, 2, 13, 14, 17});
                layer.askRowStatistics(request, &settings, nullptr);
            },
            [&] { layer.runCalcRequest(request, nullptr); },
            [&] {
                const QStringList &lines = doc.math().resultLines;
                const bool filled = lines.size() == numeric.size() + 1 && !lines.last().split('\t').value(1).isEmpty();
                return QStringLiteral("%1 result lines%2").arg(lines.size()).arg(filled ? "" : ", EMPTY");
            },
            [&] { return floorRowSummaries(texts); });

        compare(
            QStringLiteral("columnstatistics"),
            QStringLiteral("column statistics of %1 relevés").arg(doc.columnCount()), repeats,
            [&] {
                dropHeaderRowsFrom(doc, rows);
                markNumeric();
                request = CalcRequest();
                answerDialog(seam, -1, {0, 1, 2, 5, 6, 15});
                layer.askColumnStatistics(request, &settings, nullptr);
            },
            [&] { layer.runCalcRequest(request, nullptr); }, written,
            [&] { return floorColumnStatistics(texts, doc.columnCount()); });
        dropHeaderRowsFrom(doc, rows);

        const CodeRows codes = codeRows(doc);
        const std::vector<double> &means = ClassMeans;
        compare(
            QStringLiteral("shannon"), QStringLiteral("Shannon of all relevés"), repeats,
            [&] {
                dropHeaderRowsFrom(doc, rows);
                answerDialog(seam, 0, {0});
                options = actions.dlgArtDiv(&layer, &settings, nullptr);
            },
            [&] { layer.runSpeciesAnalysis(options, nullptr); }, written,
            [&] { return floorShannon(codes, doc.columnCount()); });

        compare(
            QStringLiteral("occurrence"), QStringLiteral("species occurrence (entries, cover totals)"), repeats,
            [&] {
                dropHeaderRowsFrom(doc, rows);
                answerDialog(seam, -1, {0, 4});
                options = actions.dlgArtVor(&layer, &settings, nullptr);
            },
            [&] { layer.runSpeciesAnalysis(options, nullptr); }, written,
            [&] { return floorOccurrence(codes, means, doc.columnCount()); });

        // Square root of the class means written as numbers (radio 1, method combo: square
        // root), and the codes recoded into percent (radio 0, output kind combo: percent).
        const struct {
            const char *key;
            const char *what;
            int radio;
            QMap<int, int> combos;
            bool squareRoot;
        } transforms[] = {
            {"sqrt", "cover transformation: square root", 1, {{1, 2}, {2, 2}}, true},
            {"recode", "cover transformation: recode to percent", 0, {{1, 2}}, false},
        };
        const QStringList &coverCodes = generatedCoverCodes();
        for (const auto &t : transforms) {
            std::unique_ptr<LomBufInterface> fresh;
            compare(
                QString::fromLatin1(t.key), QString::fromLatin1(t.what), repeats,
                [&] {
                    fresh = std::make_unique<LomBufInterface>(&settings, nullptr);
                    generateTable(*fresh->document(), spec);
                    request = CalcRequest();
                    answerDialog(seam, t.radio, {}, t.combos);
                    actions.dlgArtDeckTrans(request, fresh.get(), &settings, nullptr);
                },
                [&] { fresh->runCalcRequest(request, nullptr); },
                [&] {
                    long long changed = 0;
                    long long filled = 0;
                    const QString sample = fresh->document()->getCellText({ArtDataArea, 0, codes[0].at(0).col});
                    for (int r = 0; r < fresh->document()->artRowCount(); ++r)
                        fresh->document()->forEachFilledCell(ArtDataArea, r, [&](int, const QString &text) {
                            ++filled;
                            changed += coverCodes.contains(text) ? 0 : 1;
                        });
                    return QStringLiteral("%1 of %2 cells rewritten, first \"%3\"").arg(changed).arg(filled).arg(sample);
                },
                [&] { return floorCoverTexts(codes, means, t.squareRoot); });
        }
    }

    // ---- Further commands, timed alone --------------------------------------------------
    LomBufInterface layer(&settings, nullptr);
    LomBuf &doc = *layer.document();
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

    // As the multivariate dialog asks for it: PCA (radio 0) of the twenty rows chosen in its
    // first list, with axis rows and report.
    QList<int> variables;
    for (int r = firstNumeric; r < typRow; ++r)
        variables.append(r);
    timed("PCA of 20 header rows (axis rows and report)", [&] {
        CalcRequest request;
        answerDialog(seam, 0, {0, 2}, {}, {{0, variables}});
        actions.dlgBereMulv(request, &layer, &settings, nullptr);
        layer.runCalcRequest(request, nullptr);
    });
    std::printf("  %d header rows written\n", doc.kopfRowCount() - rows);

    // The cross table dialog's radios: 2 as they come, 1 by the mean of the third list's row,
    // 0 by correspondence analysis.
    const struct {
        int order;
        int radio;
    } crossOrders[] = {{OrderAsTheyCome, 2}, {OrderByRowMean, 1}, {OrderByCorrespondence, 0}};
    for (const auto &cross : crossOrders) {
        const QByteArray what = QByteArray("cross table of two categorisations, order ") + QByteArray::number(cross.order);
        int shownBefore = int(seam.shown.size());
        timed(what.constData(), [&] {
            CalcRequest request;
            answerDialog(seam, cross.radio, {}, {}, {{0, {typRow}}, {1, {typRow + 1}}, {2, {firstNumeric}}});
            actions.dlgBereCross(request, &layer, &settings, nullptr);
            layer.runCalcRequest(request, nullptr);
        });
        std::printf("  %d windows or notices shown\n", int(seam.shown.size()) - shownBefore - 1);
    }

    // Ranks within each relevé as numbers: radio 3 of the cover transformation, rank mode 1.
    const auto rankRequest = [&](LomBufInterface &target) {
        CalcRequest request;
        answerDialog(seam, 3, {}, {{1, 2}, {3, 0}});
        actions.dlgArtDeckTrans(request, &target, &settings, nullptr);
        return request;
    };
    {
        LomBufInterface fresh(&settings, nullptr);
        generateTable(*fresh.document(), spec);
        timed("cover transformation of the whole table: ranks", [&] {
            CalcRequest request = rankRequest(fresh);
            fresh.runCalcRequest(request, nullptr);
        });
        std::printf("  changed flag %s\n", fresh.isModified() ? "set" : "CLEAR");
    }
    // The ranks once more on a table twice as wide, with Cancel pressed in the progress window
    // the transformation opens (the seam answers its first look at the button): it stops, and
    // the table keeps its cells and stays unchanged.
    {
        LomBufInterface fresh(&settings, nullptr);
        TableGenSpec wide = spec;
        wide.columns *= 2;
        generateTable(*fresh.document(), wide);
        const QStringList before = fresh.document()->rowCells(ArtDataArea, 0);
        const qsizetype opened = seam.progress.size();
        CalcRequest request = rankRequest(fresh);
        seam.cancelProgress = true;
        timed("ranks of a table twice as wide, Cancel pressed", [&] { fresh.runCalcRequest(request, nullptr); });
        seam.cancelProgress = false;
        std::printf("  progress window %s; table %s, changed flag %s\n",
                    seam.progress.size() > opened ? "opened, Cancel pressed" : "NOT OPENED",
                    fresh.document()->rowCells(ArtDataArea, 0) == before ? "unchanged" : "CHANGED", fresh.isModified() ? "SET" : "clear");
    }
    setInteraction(nullptr);

    // The peers in R on data of the same shape, when R is installed; then the comparison.
    const QMap<QString, double> peers = runPeers();
    std::printf("\n%-52s %10s %10s %7s %10s %20s\n", "job (processor time, best of 3)", "Lomarix", "floor", "ratio", "R",
                "first call, ratio");
    for (const Job &job : jobs) {
        const QString r = peers.contains(job.key) ? QStringLiteral("%1 ms").arg(peers.value(job.key), 0, 'f', 1)
                                                  : QStringLiteral("-");
        const QString first = job.first >= 0 ? QStringLiteral("%1 ms %2x")
                                                   .arg(job.first, 0, 'f', 1)
                                                   .arg(job.first / job.floor, 0, 'f', 1)
                                             : QStringLiteral("-");
        std::printf("%-52s %7.1f ms %7.1f ms %6.1fx %10s %20s\n", job.what.toUtf8().constData(), job.command, job.floor,
                    job.command / job.floor, r.toUtf8().constData(), first.toUtf8().constData());
    }
    return 0;
}
