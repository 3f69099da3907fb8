// Times the statistics commands as the window runs them (each request built by the command's own
// dialog, answered by script) beside a plain loop doing the same work (the floor) and R: row
// summaries and column statistics of the numeric header rows, cover transformations, Shannon
// diversity, species occurrence and species scores (this one with the resident memory before
// and after), each as the first command on a freshly read table file and again on the same
// table (warm); then a PCA of 20 header rows and cross tables.
// Usage: bench_calc [--only key,key...] [columns [speciesRows [headerRows]]] (default 20000 3000
// 30); --only runs the jobs of these keys alone (as the R peers name them: rowsummaries,
// columnstatistics, shannon, occurrence, sqrt, recode, speciesscores). Without it a last run
// presses Cancel in the progress window of a cover transformation. Each job ends in a figure
// line for bench/readme_table.sh; the R peers run unless LOM_BENCH_NO_R is set.
#include "analysisoptions.h"
#include "benchfigure.h"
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
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <set>

namespace {

void timed(const char *what, const std::function<void()> &step)
{
    QElapsedTimer timer;
    const double cpu = threadSeconds();
    timer.start();
    step();
    std::printf("%-62s %8.1f ms wall %8.1f ms cpu\n", what, double(timer.nsecsElapsed()) / 1e6,
                (threadSeconds() - cpu) * 1e3);
}

// One job of the comparison: the fastest processor time of the command as the first command on a
// freshly read table, of the same command again on that table (warm), and of its floor.
struct Job {
    BenchFigure figure;   // times in seconds
    QString what;
    QString check;   // what the command wrote
};
QList<Job> jobs;

// A job not run yet: its best times are still to be found.
Job newJob(const QString &key, const QString &what)
{
    Job job;
    job.figure.key = key;
    job.figure.first = job.figure.warm = job.figure.floor = 1e300;
    job.what = what;
    return job;
}

// The jobs to run: all, or those --only names.
QStringList onlyJobs;

bool wanted(const QString &key)
{
    return onlyJobs.isEmpty() || onlyJobs.contains(key);
}

void printJob(const Job &job)
{
    const BenchFigure &f = job.figure;
    std::printf("%-44s first %7.1f ms  warm %7.1f ms  floor %7.1f ms  %5.1fx  (%s%s)\n", job.what.toUtf8().constData(),
                f.first * 1e3, f.warm * 1e3, f.floor * 1e3, f.first / f.floor, job.check.toUtf8().constData(),
                f.checked ? "" : "; CHECK FAILED");
    std::fflush(stdout);
}

// The class means in percent of the extended Braun-Blanquet codes the generator writes.
const std::vector<double> ClassMeans{0.025, 0.21, 1.4, 3.2, 8.7, 19.4, 35.4, 61.2, 86.6};

// The generator's cover codes with their class means, as the floors read them.
CoverScale generatedScale()
{
    CoverScale scale;
    for (const QString &code : generatedCoverCodes())
        scale.codes.push_back(code.toStdString());
    scale.means = ClassMeans;
    return scale;
}

// Reads the table file into a new command layer, as opening it does.
std::unique_ptr<LomBufInterface> readTable(lomSettings &settings, const QString &path)
{
    auto layer = std::make_unique<LomBufInterface>(&settings, nullptr);
    if (!readTableFile(*layer->document(), path) || layer->document()->artRowCount() == 0) {
        std::printf("cannot read %s\n", path.toUtf8().constData());
        std::exit(1);
    }
    layer->clearUndo();
    return layer;
}

// Reads the table `repeats` times; on each fresh table runs set-up and command once (first)
// and then twice more (warm), timing the command alone; the floor runs as often. The set-up
// also builds the command's request through its dialog, as the window does before the
// command runs; every call's check must find the command's work done, and the floor must
// have written something.
void compare(const QString &key, const QString &what, int repeats, lomSettings &settings, const QString &tablePath,
             const std::function<void(LomBufInterface &)> &setUp, const std::function<void(LomBufInterface &)> &command,
             const std::function<WorkCheck(LomBufInterface &)> &check, const std::function<long long()> &floor)
{
    if (!wanted(key))
        return;
    Job job = newJob(key, what);
    bool done = true;
    for (int r = 0; r < repeats; ++r) {
        const std::unique_ptr<LomBufInterface> layer = readTable(settings, tablePath);
        for (int call = 0; call < 3; ++call) {
            setUp(*layer);
            const double start = threadSeconds();
            command(*layer);
            const double seconds = threadSeconds() - start;
            double &best = call == 0 ? job.figure.first : job.figure.warm;
            best = std::min(best, seconds);
            const WorkCheck found = check(*layer);
            done = done && found.done;
            job.check = found.text;
        }
        const double start = threadSeconds();
        const long long written = floor();
        job.figure.floor = std::min(job.figure.floor, threadSeconds() - start);
        if (written <= 0) {
            done = false;
            job.check += QStringLiteral("; FLOOR WROTE NOTHING");
        }
    }
    job.figure.checked = done;
    printJob(job);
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

// The rows of an area as the table keeps them: each filled cell's column and pool number, and
// the pool's texts.
PooledRows pooledRows(const LomBuf &doc, int area, const QList<int> &which)
{
    PooledRows rows;
    for (const int r : which) {
        std::vector<PooledCell> row;
        doc.forEachFilledCellPooled(area, r, [&](int c, std::uint32_t id, const QString &text) {
            if (id >= rows.pool.size())
                rows.pool.resize(id + 1);
            rows.pool[id] = text.toStdString();
            row.push_back({c, id});
        });
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// The species rows as the table keeps them.
PooledRows pooledRows(const LomBuf &doc)
{
    QList<int> all(doc.artRowCount());
    std::iota(all.begin(), all.end(), 0);
    return pooledRows(doc, ArtDataArea, all);
}

// The generated table, written as a table file, and what the floors read of it.
struct GeneratedFile {
    QList<int> numeric;   // the numeric header rows
    PooledRows numbers;   // their cells
    PooledRows covers;    // the species rows
    int headerRows = 0;
    int columns = 0;
    std::vector<std::string> numericNames;   // the names of the numeric rows' means
};

// Generates the table of `spec` and writes it to `path`; stops the benchmark when it cannot.
GeneratedFile writeGenerated(lomSettings &settings, const TableGenSpec &spec, const QString &path)
{
    LomBuf generated(&settings, nullptr);
    generateTable(generated, spec);
    if (!writeTableFile(generated, path)) {
        std::printf("cannot write %s\n", path.toUtf8().constData());
        std::exit(1);
    }
    GeneratedFile file;
    file.numeric = numericHeaderRows(generated);
    file.numbers = pooledRows(generated, KopfDataArea, file.numeric);
    file.covers = pooledRows(generated);
    file.headerRows = generated.kopfRowCount();
    file.columns = generated.columnCount();
    for (const int r : file.numeric)
        file.numericNames.push_back(generated.getCellText({KopfHeadArea, r, 1}).toStdString() + "_Mittelwert");
    return file;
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
    if (!wanted(QStringLiteral("speciesscores")))
        return;
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scores.tab"));
    const GeneratedFile generated = writeGenerated(settings, spec, path);
    const QList<int> &numeric = generated.numeric;
    const CoverScale scale = generatedScale();
    const std::unique_ptr<LomBufInterface> layer = readTable(settings, path);
    LomBuf &doc = *layer->document();
    const auto run = [&] {
        CalcRequest request;
        request.operation = OperationSpeciesScores;
        answerDialog(seam, -1, {3}, {}, {{0, numeric}});   // into the result cells; the numeric rows
        actions.dlgBereScores(request, layer.get(), &settings, nullptr);
        answerDialog(seam, -1, {0});   // the mean
        const double start = threadSeconds();
        layer->runCalcRequest(request, nullptr);
        return threadSeconds() - start;
    };
    // Every species row gets its scores, one mean per numeric row.
    const auto check = [&] {
        int filled = 0;
        for (int r = 0; r < doc.artRowCount(); ++r)
            filled += doc.getCellText({ArtHeadArea, r, 2}).count(QStringLiteral("_Mittelwert ")) == numeric.size() ? 1 : 0;
        return WorkCheck{filled == doc.artRowCount() && filled > 0,
                     QStringLiteral("%1 of %2 species with scores, first \"%3\"")
                         .arg(filled)
                         .arg(doc.artRowCount())
                         .arg(doc.getCellText({ArtHeadArea, 0, 2}).left(60))};
    };
    Job job = newJob(QStringLiteral("speciesscores"), QStringLiteral("species scores of %1 header rows").arg(numeric.size()));
    const double before = residentMegabytes();
    job.figure.first = run();
    const double after = residentMegabytes();
    bool done = check().done;
    std::printf("species scores, first call on the table as read: %.1f ms; resident memory %.0f MB before, %.0f MB "
                "after (%s)\n",
                job.figure.first * 1e3, before, after, check().text.toUtf8().constData());
    for (int r = 0; r < repeats; ++r) {
        job.figure.warm = std::min(job.figure.warm, run());
        done = done && check().done;
        const double start = threadSeconds();
        const long long written =
            floorSpeciesScores(generated.covers, scale, generated.numbers, generated.columns, generated.numericNames);
        job.figure.floor = std::min(job.figure.floor, threadSeconds() - start);
        done = done && written == doc.artRowCount();
    }
    job.check = check().text;
    job.figure.checked = done;
    job.figure.note = QStringLiteral("resident memory %1 MB before, %2 MB after").arg(before, 0, 'f', 0).arg(after, 0, 'f', 0);
    printJob(job);
    std::printf("  resident memory after the warm calls: %.0f MB\n", residentMegabytes());
    std::fflush(stdout);
    jobs.append(job);
}

// Runs the R peers on data of the same shape and prints the comparison, then each job's
// figure line.
void report()
{
    const QMap<QString, PeerTime> peers = runPeers({QStringLiteral(LOM_BENCH_CALC_PEERS)});
    std::printf("\n%-44s %10s %10s %10s %7s %10s\n", "job (processor time, best of 3)", "first", "warm", "floor",
                "first/floor", "R");
    for (Job &job : jobs) {
        BenchFigure &f = job.figure;
        f.r = peers.value(f.key).seconds;
        const QString r = f.r >= 0 ? QStringLiteral("%1 ms").arg(f.r * 1e3, 0, 'f', 1) : QStringLiteral("-");
        std::printf("%-44s %7.1f ms %7.1f ms %7.1f ms %10.1fx %10s\n", job.what.toUtf8().constData(), f.first * 1e3,
                    f.warm * 1e3, f.floor * 1e3, f.first / f.floor, r.toUtf8().constData());
    }
    for (const Job &job : jobs)
        printFigure(job.figure);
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
    // --only and its keys come out of the arguments; the rest give the table's shape.
    std::vector<char *> shapeArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            onlyJobs = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            shapeArgs.push_back(argv[i]);
    }
    const TableGenSpec spec = tableSpecFromArgs(int(shapeArgs.size()), shapeArgs.data(), 20000, 3000, 30);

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
        // The generated table as a table file, read afresh for each first call.
        QTemporaryDir folder;
        const QString tablePath = folder.filePath(QStringLiteral("generated.tab"));
        const GeneratedFile generated = writeGenerated(settings, spec, tablePath);
        const QList<int> &numeric = generated.numeric;
        const PooledRows &numbers = generated.numbers;
        const PooledRows &covers = generated.covers;
        const int rows = generated.headerRows;
        const CoverScale scale = generatedScale();
        const auto markNumeric = [&](LomBuf &doc) {
            doc.unmarkLines(QLatin1Char('k'));
            for (const int r : numeric)
                doc.markLine(QLatin1Char('k'), r);
        };

        // Mean, median, standard deviation, minimum, maximum and count, as checked in the dialog.
        CalcRequest request;
        AnalysisOptions options;
        // The command added `rowsAdded` header rows holding `values` values.
        const auto written = [&](int rowsAdded, long long values) {
            return [&rows, rowsAdded, values](LomBufInterface &layer) {
                const LomBuf &doc = *layer.document();
                const int added = doc.kopfRowCount() - rows;
                const long long filled = filledHeaderCells(doc, rows);
                return WorkCheck{added == rowsAdded && filled == values,
                             QStringLiteral("%1 rows, %2 values written").arg(added).arg(filled)};
            };
        };
        compare(
            QStringLiteral("rowsummaries"), QStringLiteral("row summaries of %1 header rows").arg(numeric.size()),
            repeats, settings, tablePath,
            [&](LomBufInterface &layer) {
                markNumeric(*layer.document());
                request = CalcRequest();
                answerDialog(seam, -1, {0, 1, 2, 13, 14, 17});
                layer.askRowStatistics(request, &settings, nullptr);
            },
            [&](LomBufInterface &layer) { layer.runCalcRequest(request, nullptr); },
            [&](LomBufInterface &layer) {
                const QStringList &lines = layer.document()->math().resultLines;
                const bool filled = lines.size() == numeric.size() + 1 && !lines.last().split('\t').value(1).isEmpty();
                return WorkCheck{filled, QStringLiteral("%1 result lines%2").arg(lines.size()).arg(filled ? "" : ", EMPTY")};
            },
            [&] { return floorRowSummaries(numbers); });

        compare(
            QStringLiteral("columnstatistics"), QStringLiteral("column statistics of %1 relevés").arg(spec.columns),
            repeats, settings, tablePath,
            [&](LomBufInterface &layer) {
                dropHeaderRowsFrom(*layer.document(), rows);
                markNumeric(*layer.document());
                request = CalcRequest();
                answerDialog(seam, -1, {0, 1, 2, 5, 6, 15});
                layer.askColumnStatistics(request, &settings, nullptr);
            },
            [&](LomBufInterface &layer) { layer.runCalcRequest(request, nullptr); }, written(6, 6LL * spec.columns),
            [&] { return floorColumnStatistics(numbers, spec.columns); });

        compare(
            QStringLiteral("shannon"), QStringLiteral("Shannon of all relevés"), repeats, settings, tablePath,
            [&](LomBufInterface &layer) {
                dropHeaderRowsFrom(*layer.document(), rows);
                answerDialog(seam, 0, {0});
                options = actions.dlgArtDiv(&layer, &settings, nullptr);
            },
            [&](LomBufInterface &layer) { layer.runSpeciesAnalysis(options, nullptr); }, written(1, spec.columns),
            [&] { return floorShannon(covers, scale, spec.columns); });

        compare(
            QStringLiteral("occurrence"), QStringLiteral("species occurrence (entries, cover totals)"), repeats, settings,
            tablePath,
            [&](LomBufInterface &layer) {
                dropHeaderRowsFrom(*layer.document(), rows);
                answerDialog(seam, -1, {0, 4});
                options = actions.dlgArtVor(&layer, &settings, nullptr);
            },
            [&](LomBufInterface &layer) { layer.runSpeciesAnalysis(options, nullptr); }, written(2, 2LL * spec.columns),
            [&] { return floorOccurrence(covers, scale, spec.columns); });

        // Square root of the class means written as numbers (radio 1, method combo: square
        // root), and the codes recoded into percent (radio 0, output kind combo: percent). The
        // warm calls run after Undo has taken the call before back.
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
            double undoSeconds = 1e300;
            compare(
                QString::fromLatin1(t.key), QString::fromLatin1(t.what), repeats, settings, tablePath,
                [&](LomBufInterface &layer) {
                    if (!layer.undoEntries().isEmpty()) {
                        RlomCell cell;
                        const double start = threadSeconds();
                        layer.undo(cell);
                        undoSeconds = std::min(undoSeconds, threadSeconds() - start);
                    }
                    request = CalcRequest();
                    answerDialog(seam, t.radio, {}, t.combos);
                    actions.dlgArtDeckTrans(request, &layer, &settings, nullptr);
                },
                [&](LomBufInterface &layer) { layer.runCalcRequest(request, nullptr); },
                [&](LomBufInterface &layer) {
                    // Every filled cell rewritten, in one undo step.
                    const LomBuf &doc = *layer.document();
                    long long changed = 0;
                    long long filled = 0;
                    const QString sample = doc.getCellText({ArtDataArea, 0, covers.rows[0].at(0).col});
                    for (int r = 0; r < doc.artRowCount(); ++r)
                        doc.forEachFilledCell(ArtDataArea, r, [&](int, const QString &text) {
                            ++filled;
                            changed += coverCodes.contains(text) ? 0 : 1;
                        });
                    return WorkCheck{changed == filled && filled > 0 && layer.undoEntries().size() == 1,
                                 QStringLiteral("%1 of %2 cells rewritten, first \"%3\", %4 undo step")
                                     .arg(changed)
                                     .arg(filled)
                                     .arg(sample)
                                     .arg(layer.undoEntries().size())};
                },
                [&] { return floorCoverRecode(covers, scale, t.squareRoot); });
            if (wanted(QString::fromLatin1(t.key))) {
                std::printf("%-44s %7.1f ms (best, after a transformation)\n", "  its undo", undoSeconds * 1e3);
                jobs.last().figure.note = QStringLiteral("Undo %1 ms").arg(undoSeconds * 1e3, 0, 'g', 2);
            }
        }
    }

    if (!onlyJobs.isEmpty()) {
        setInteraction(nullptr);
        report();
        return 0;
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
    report();
    return 0;
}
