// Times the statistics commands as the window runs them (each request built by the command's own
// dialog, answered by script) beside a plain loop doing the same work (the floor) and R: row
// summaries and column statistics of the numeric header rows, cover transformations, Shannon
// diversity, species occurrence and species scores (this one with the resident memory before
// and after), the linear regression of a numeric header row on the others with its report and
// the discriminant analysis of five of them in twelve groups (these two on the same table with a
// categorical row "Typ" added). Each job runs in paired rounds: the command in a process of its own that reads
// the table file and then calls it once (the first call) and twice more (warm), and the floor in
// another process that reads the same file, takes its data from the table and runs; the figure
// gives the medians of the first calls. Then a PCA of 20 header rows and cross tables.
// Usage: bench_calc [--only key,key...] [--rounds N] [columns [speciesRows [headerRows]]]
// (default 20000 3000 30, 5 rounds); --only runs the jobs of these keys alone (as the R peers
// name them: rowsummaries, columnstatistics, shannon, occurrence, sqrt, recode, speciesscores,
// regression, lda).
// Where the peers also time R's further calls of a job (rowsummaries), its figure's note gives them.
// Without it a last run presses Cancel in the progress window of a cover transformation. Each
// job ends in a figure line for bench/readme_table.sh; the R peers run unless LOM_BENCH_NO_R is
// set. bench_calc --step key command|floor file is one side of one job, as a round runs it, and
// bench_calc --write file [columns [speciesRows [headerRows]]] writes the generated table alone,
// --write-models file [...] the same with the row "Typ" (the table of regression and lda).
#include "analysisoptions.h"
#include "benchfigure.h"
#include "benchseam.h"
#include "benchsteps.h"
#include "benchwindow.h"
#include "calcrequest.h"
#include "floors.h"
#include "freedmemory.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lommenuactions.h"
#include "lomsettings.h"
#include "tablegen.h"
#include "threadclock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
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

// The jobs of the README's table that run when all are wanted, or those --only names.
QStringList onlyJobs;

bool wanted(const QString &key)
{
    return onlyJobs.isEmpty() || onlyJobs.contains(key);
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

// The categorical header row "Typ" that the table of the regression and the discriminant
// analysis has (twelve classes T0 .. T11), -1 for none.
int typRowOf(const LomBuf &doc)
{
    for (int r = 0; r < doc.kopfRowCount(); ++r)
        if (doc.getRowType(KopfHeadArea, r) == QLatin1Char('T') && doc.getCellText({KopfHeadArea, r, 1}) == QLatin1String("Typ"))
            return r;
    return -1;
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

// What the floors read of a table: its numeric header rows and species rows as the table keeps
// them, taken from the document as read from its file.
struct FloorData {
    QList<int> numeric;   // the numeric header rows
    PooledRows numbers;   // their cells
    PooledRows groups;    // the cells of the categorical row "Typ", where the table has one
    PooledRows covers;    // the species rows
    int columns = 0;
    std::vector<std::string> numericNames;               // the names of the numeric rows' means
    std::vector<std::vector<PooledCell>> formerCovers;   // the species rows before a transformation
};

FloorData floorDataOf(const LomBuf &doc)
{
    FloorData data;
    data.numeric = numericHeaderRows(doc);
    data.numbers = pooledRows(doc, KopfDataArea, data.numeric);
    const int typ = typRowOf(doc);
    if (typ >= 0)
        data.groups = pooledRows(doc, KopfDataArea, {typ});
    data.covers = pooledRows(doc);
    data.columns = doc.columnCount();
    for (const int r : data.numeric)
        data.numericNames.push_back(doc.getCellText({KopfHeadArea, r, 1}).toStdString() + "_Mittelwert");
    return data;
}

// Generates the table of `spec` and writes it to `path`; stops the benchmark when it cannot.
void writeGenerated(lomSettings &settings, const TableGenSpec &spec, const QString &path)
{
    LomBuf generated(&settings, nullptr);
    generateTable(generated, spec);
    if (!writeTableFile(generated, path)) {
        std::printf("cannot write %s\n", path.toUtf8().constData());
        std::exit(1);
    }
}

// Generates the table of `spec` with a categorical header row "Typ" of twelve classes added
// (the grouping of the discriminant analysis) and writes it to `path`.
void writeModelsTable(lomSettings &settings, const TableGenSpec &spec, const QString &path)
{
    LomBuf generated(&settings, nullptr);
    generateTable(generated, spec);
    std::mt19937 random(11);
    appendHeaderRow(generated, QLatin1Char('T'), QStringLiteral("Typ"), spec.columns,
                    [&](int) { return QStringLiteral("T%1").arg(int(random() % 12)); });
    if (!writeTableFile(generated, path)) {
        std::printf("cannot write %s\n", path.toUtf8().constData());
        std::exit(1);
    }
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

// One job of the README's table: the untimed set-up before each call (it builds the request
// through the command's dialog, as the window does before the command runs), the command, the
// check that its work was done, and the floor on the table's data in memory, which returns how
// much it wrote.
struct JobDef {
    QString key;
    QString what;
    std::function<void(LomBufInterface &, int)> setUp;   // the call's number, 0 for the first
    std::function<void(LomBufInterface &)> command;
    std::function<WorkCheck(LomBufInterface &)> check;
    std::function<long long(FloorData &)> floor;
    // Untimed before each further run of the floor: takes back what the run before changed.
    std::function<void(FloorData &)> floorUndo = [](FloorData &) {};
};

// The jobs in the order of the README's table: row summaries and column statistics of the
// numeric header rows, Shannon diversity, species occurrence, the two cover transformations and
// the species scores.
const char *const JobKeys[] = {"rowsummaries", "columnstatistics", "shannon", "occurrence", "sqrt", "recode",
                               "speciesscores"};
// The jobs on the same table with the categorical row "Typ" added (writeModelsTable): the linear
// regression and the discriminant analysis.
const char *const ModelJobKeys[] = {"regression", "lda"};

// What the jobs of one step share: the dialogs' answers and the program's dialogs, the size of
// the table as read, the request or options the dialogs fill, and the note of the step's line.
struct JobContext {
    JobContext(ScriptedInteraction &answers, lomSettings &windowSettings, lomMenuActions &dialogs)
        : seam(answers), settings(windowSettings), actions(dialogs)
    {
    }

    ScriptedInteraction &seam;
    lomSettings &settings;
    lomMenuActions &actions;
    int rows = 0;      // the header rows of the table as read
    int typRow = -1;   // its categorical row "Typ", where it has one
    int columns = 0;
    QList<int> numeric;   // its numeric header rows
    CoverScale scale;
    CalcRequest request;
    AnalysisOptions options;
    QString note;
    double undoSeconds = 1e300;
    double residentBefore = -1;

    void markNumeric(LomBuf &doc) const
    {
        doc.unmarkLines(QLatin1Char('k'));
        for (const int r : numeric)
            doc.markLine(QLatin1Char('k'), r);
    }
    // The check that the command added `rowsAdded` header rows holding `values` values.
    std::function<WorkCheck(LomBufInterface &)> written(int rowsAdded, long long values) const
    {
        return [rowsBefore = rows, rowsAdded, values](LomBufInterface &layer) {
            const LomBuf &doc = *layer.document();
            const int added = doc.kopfRowCount() - rowsBefore;
            const long long filled = filledHeaderCells(doc, rowsBefore);
            return WorkCheck{added == rowsAdded && filled == values,
                             QStringLiteral("%1 rows, %2 values written").arg(added).arg(filled)};
        };
    }
    std::function<void(LomBufInterface &)> runRequest()
    {
        return [this](LomBufInterface &layer) { layer.runCalcRequest(request, nullptr); };
    }
    std::function<void(LomBufInterface &)> runAnalysis()
    {
        return [this](LomBufInterface &layer) { layer.runSpeciesAnalysis(options, nullptr); };
    }
};

// The row summaries and column statistics of the numeric header rows, Shannon diversity and the
// species occurrence.
void addSummaryJobs(QList<JobDef> &jobs, JobContext &ctx)
{
    // Mean, median, standard deviation, minimum, maximum and count, as checked in the dialog.
    jobs.append({QStringLiteral("rowsummaries"), QStringLiteral("row summaries of %1 header rows").arg(ctx.numeric.size()),
                 [&ctx](LomBufInterface &layer, int) {
                     ctx.markNumeric(*layer.document());
                     ctx.request = CalcRequest();
                     answerDialog(ctx.seam, -1, {0, 1, 2, 13, 14, 17});
                     layer.askRowStatistics(ctx.request, &ctx.settings, nullptr);
                 },
                 ctx.runRequest(),
                 [&ctx](LomBufInterface &layer) {
                     const QStringList &lines = layer.document()->math().resultLines;
                     const bool filled =
                         lines.size() == ctx.numeric.size() + 1 && !lines.last().split('\t').value(1).isEmpty();
                     return WorkCheck{filled,
                                      QStringLiteral("%1 result lines%2").arg(lines.size()).arg(filled ? "" : ", EMPTY")};
                 },
                 [](const FloorData &data) { return floorRowSummaries(data.numbers); }});
    jobs.append({QStringLiteral("columnstatistics"), QStringLiteral("column statistics of %1 relevés").arg(ctx.columns),
                 [&ctx](LomBufInterface &layer, int) {
                     dropHeaderRowsFrom(*layer.document(), ctx.rows);
                     ctx.markNumeric(*layer.document());
                     ctx.request = CalcRequest();
                     answerDialog(ctx.seam, -1, {0, 1, 2, 5, 6, 15});
                     layer.askColumnStatistics(ctx.request, &ctx.settings, nullptr);
                 },
                 ctx.runRequest(), ctx.written(6, 6LL * ctx.columns),
                 [](const FloorData &data) { return floorColumnStatistics(data.numbers, data.columns); }});
    jobs.append({QStringLiteral("shannon"), QStringLiteral("Shannon of all relevés"),
                 [&ctx](LomBufInterface &layer, int) {
                     dropHeaderRowsFrom(*layer.document(), ctx.rows);
                     answerDialog(ctx.seam, 0, {0});
                     ctx.options = ctx.actions.dlgArtDiv(&layer, &ctx.settings, nullptr);
                 },
                 ctx.runAnalysis(), ctx.written(1, ctx.columns),
                 [&ctx](const FloorData &data) { return floorShannon(data.covers, ctx.scale, data.columns); }});
    jobs.append({QStringLiteral("occurrence"), QStringLiteral("species occurrence (entries, cover totals)"),
                 [&ctx](LomBufInterface &layer, int) {
                     dropHeaderRowsFrom(*layer.document(), ctx.rows);
                     answerDialog(ctx.seam, -1, {0, 4});
                     ctx.options = ctx.actions.dlgArtVor(&layer, &ctx.settings, nullptr);
                 },
                 ctx.runAnalysis(), ctx.written(2, 2LL * ctx.columns),
                 [&ctx](const FloorData &data) { return floorOccurrence(data.covers, ctx.scale, data.columns); }});
}

// Every filled cell of the species rows rewritten by a cover transformation, in one undo step.
WorkCheck coversRewritten(LomBufInterface &layer)
{
    const QStringList &coverCodes = generatedCoverCodes();
    const LomBuf &doc = *layer.document();
    long long changed = 0;
    long long filled = 0;
    for (int r = 0; r < doc.artRowCount(); ++r)
        doc.forEachFilledCell(ArtDataArea, r, [&](int, const QString &text) {
            ++filled;
            changed += coverCodes.contains(text) ? 0 : 1;
        });
    return WorkCheck{changed == filled && filled > 0 && layer.undoEntries().size() == 1,
                     QStringLiteral("%1 of %2 cells rewritten, %3 undo step")
                         .arg(changed)
                         .arg(filled)
                         .arg(layer.undoEntries().size())};
}

// Square root of the class means written as numbers (radio 1, method combo: square root), and
// the codes recoded into percent (radio 0, output kind combo: percent). The warm calls run after
// Undo has taken the call before back.
void addTransformJobs(QList<JobDef> &jobs, JobContext &ctx)
{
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
    for (const auto &t : transforms) {
        jobs.append({QString::fromLatin1(t.key), QString::fromLatin1(t.what),
                     [&ctx, radio = t.radio, combos = t.combos](LomBufInterface &layer, int) {
                         if (!layer.undoEntries().isEmpty()) {
                             RlomCell cell;
                             const double start = threadSeconds();
                             layer.undo(cell);
                             ctx.undoSeconds = std::min(ctx.undoSeconds, threadSeconds() - start);
                             ctx.note = QStringLiteral("Undo %1 ms").arg(ctx.undoSeconds * 1e3, 0, 'g', 2);
                         }
                         ctx.request = CalcRequest();
                         answerDialog(ctx.seam, radio, {}, combos);
                         ctx.actions.dlgArtDeckTrans(ctx.request, &layer, &ctx.settings, nullptr);
                     },
                     ctx.runRequest(), coversRewritten,
                     [&ctx, squareRoot = t.squareRoot](FloorData &data) {
                         return floorCoverRecode(data.covers, ctx.scale, squareRoot, data.formerCovers);
                     },
                     [](FloorData &data) { data.covers.rows.swap(data.formerCovers); }});
    }
}

// Species scores of the numeric header rows over every species: per species the mean of each row
// over the relevés holding it, written into the species rows' result cells, as the scores dialog
// and the row statistics dialog (run inside the command) ask for them; with the resident memory
// before and after the first call.
void addScoresJob(QList<JobDef> &jobs, JobContext &ctx)
{
    jobs.append({QStringLiteral("speciesscores"), QStringLiteral("species scores of %1 header rows").arg(ctx.numeric.size()),
                 [&ctx](LomBufInterface &layer, int call) {
                     ctx.request = CalcRequest();
                     ctx.request.operation = OperationSpeciesScores;
                     answerDialog(ctx.seam, -1, {3}, {}, {{0, ctx.numeric}});   // into the result cells; the numeric rows
                     ctx.actions.dlgBereScores(ctx.request, &layer, &ctx.settings, nullptr);
                     answerDialog(ctx.seam, -1, {0});   // the mean
                     if (call == 0)
                         ctx.residentBefore = residentMegabytes();
                 },
                 ctx.runRequest(),
                 [&ctx](LomBufInterface &layer) {
                     if (ctx.note.isEmpty())
                         ctx.note = QStringLiteral("resident memory %1 MB before, %2 MB after")
                                        .arg(ctx.residentBefore, 0, 'f', 0)
                                        .arg(residentMegabytes(), 0, 'f', 0);
                     // Every species row gets its scores, one mean per numeric row.
                     const LomBuf &doc = *layer.document();
                     int filled = 0;
                     for (int r = 0; r < doc.artRowCount(); ++r)
                         filled += doc.getCellText({ArtHeadArea, r, 2}).count(QStringLiteral("_Mittelwert "))
                                           == ctx.numeric.size()
                                       ? 1
                                       : 0;
                     return WorkCheck{filled == doc.artRowCount() && filled > 0,
                                      QStringLiteral("%1 of %2 species with scores, first \"%3\"")
                                          .arg(filled)
                                          .arg(doc.artRowCount())
                                          .arg(doc.getCellText({ArtHeadArea, 0, 2}).left(60))};
                 },
                 [&ctx](const FloorData &data) {
                     return floorSpeciesScores(data.covers, ctx.scale, data.numbers, data.columns, data.numericNames);
                 }});
}

// The linear regression as the regression dialog asks for it (linear, the report alone): the
// second numeric header row the response, the other numeric rows explanatory. The check: the
// report's line of the intercept and a line with estimate, standard error, t and p of every
// explanatory row, and the model's F test.
void addRegressionJob(QList<JobDef> &jobs, JobContext &ctx)
{
    if (ctx.numeric.size() < 3)
        return;
    const int response = ctx.numeric.at(1);
    QList<int> explanatory = ctx.numeric;
    explanatory.removeAt(1);
    jobs.append({QStringLiteral("regression"),
                 QStringLiteral("linear regression on %1 header rows, with its report").arg(explanatory.size()),
                 [&ctx, response, explanatory](LomBufInterface &layer, int) {
                     ctx.request = CalcRequest();
                     answerDialog(ctx.seam, 0, {3}, {}, {{0, {response}}, {1, explanatory}});   // linear; the report
                     ctx.actions.dlgBereRegr(ctx.request, &layer, &ctx.settings, nullptr);
                 },
                 ctx.runRequest(),
                 [&ctx, explanatory](LomBufInterface &layer) {
                     const QStringList &lines = layer.document()->math().resultLines;
                     // The coefficients' lines run from the one after the intercept to the model's.
                     qsizetype first = -1;
                     for (qsizetype i = 0; i < lines.size() && first < 0; ++i)
                         if (lines.at(i).startsWith(QLatin1String("Coefficients\t")))
                             first = i + 2;
                     int tested = 0;
                     for (qsizetype i = first; first >= 0 && i < lines.size() && !lines.at(i).startsWith(QLatin1String("Model")); ++i) {
                         const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
                         tested += fields.size() >= 6 && !fields.at(1).isEmpty() && !fields.at(5).isEmpty() ? 1 : 0;
                     }
                     const bool fTest = !lines.isEmpty() && !lines.last().split(QLatin1Char('\t')).value(5).isEmpty();
                     return WorkCheck{tested == explanatory.size() && fTest,
                                      QStringLiteral("%1 report lines, %2 of %3 rows tested, \"%4\"")
                                          .arg(lines.size())
                                          .arg(tested)
                                          .arg(explanatory.size())
                                          .arg(lines.value(first).left(60))};
                 },
                 [](const FloorData &data) {
                     std::vector<int> explanatoryRows;
                     for (int v = 0; v < int(data.numbers.rows.size()); ++v)
                         if (v != 1)
                             explanatoryRows.push_back(v);
                     return floorRegression(data.numbers, data.columns, 1, explanatoryRows);
                 }});
}

// The discriminant analysis as the multivariate dialog asks for it (LDA, not standardised; the
// axis rows as header rows): the first five numeric header rows grouped by the row "Typ" of
// twelve classes, five axes. The check: five rows added with a score for every relevé.
void addDiscriminantJob(QList<JobDef> &jobs, JobContext &ctx)
{
    if (ctx.typRow < 0 || ctx.numeric.size() < 2)
        return;
    const QList<int> variables = ctx.numeric.mid(0, 5);
    const int axes = std::min(5, int(variables.size()));
    jobs.append({QStringLiteral("lda"),
                 QStringLiteral("discriminant analysis of %1 header rows in 12 groups").arg(variables.size()),
                 [&ctx, variables](LomBufInterface &layer, int) {
                     dropHeaderRowsFrom(*layer.document(), ctx.rows);
                     ctx.request = CalcRequest();
                     answerDialog(ctx.seam, 2, {0}, {}, {{0, variables}, {2, {ctx.typRow}}});   // LDA; axis rows
                     ctx.actions.dlgBereMulv(ctx.request, &layer, &ctx.settings, nullptr);
                 },
                 ctx.runRequest(), ctx.written(axes, (long long)axes * ctx.columns),
                 [axes, count = int(variables.size())](const FloorData &data) {
                     auto rows = std::vector<int>(size_t(count));
                     std::iota(rows.begin(), rows.end(), 0);
                     return data.groups.rows.empty() ? 0 : floorDiscriminant(data.numbers, data.groups, data.columns, rows, axes);
                 }});
}

// One side of the job timed: the floor on its data taken from the table, or the command.
StepResult timeJob(const JobDef &job, LomBufInterface &layer, bool floorSide, const JobContext &ctx)
{
    if (floorSide) {
        FloorData data = floorDataOf(*layer.document());
        long long count = 0;
        return timeCalls(
            3, [&](int call) {
                if (call > 0)
                    job.floorUndo(data); }, [&] { count = job.floor(data); },
            [&] {
                return WorkCheck{count > 0, QStringLiteral("the floor wrote %1").arg(count)};
            });
    }
    StepResult step = timeCalls(
        3, [&](int call) { job.setUp(layer, call); }, [&] { job.command(layer); },
        [&] { return job.check(layer); });
    step.note = ctx.note;
    return step;
}

// Runs one side of one job in this process, which has done nothing else yet: reads the table
// file and either calls the command three times (the first call on the table as read, then
// warm) or builds the floor's data from the table and runs the floor three times. Prints the
// step's line.
int runJobStep(ScriptedInteraction &seam, const lomSettings &benchSettings, lomMenuActions &actions,
               const QString &key, bool floorSide, const QString &tablePath)
{
    // The window on the table, as the user has it before choosing the command; both sides
    // start from it.
    const std::unique_ptr<Lomed> window = windowOnTable(tablePath, QString::number(benchSettings.deckCode));
    LomBufInterface *const table = window->bufInterface;
    if (table->document()->artRowCount() == 0) {
        std::printf("cannot read %s\n", tablePath.toUtf8().constData());
        return 1;
    }
    JobContext ctx{seam, window->settings, actions};
    ctx.rows = table->document()->kopfRowCount();
    ctx.columns = table->document()->columnCount();
    ctx.numeric = numericHeaderRows(*table->document());
    ctx.scale = generatedScale();
    ctx.typRow = typRowOf(*table->document());
    QList<JobDef> jobs;
    addSummaryJobs(jobs, ctx);
    addTransformJobs(jobs, ctx);
    addScoresJob(jobs, ctx);
    addRegressionJob(jobs, ctx);
    addDiscriminantJob(jobs, ctx);
    for (const JobDef &job : jobs) {
        if (job.key != key)
            continue;
        const StepResult step = timeJob(job, *table, floorSide, ctx);
        printStep(step);
        return step.checked ? 0 : 1;
    }
    std::printf("no job %s\n", qPrintable(key));
    return 2;
}

// Runs the R peers on data of the same shape and prints the comparison, then each job's
// figure line.
void report(QList<BenchFigure> &figures, const QString &modelsPath)
{
    const QMap<QString, PeerTime> peers = runPeers({QStringLiteral(LOM_BENCH_CALC_PEERS), modelsPath});
    std::printf("\n%-20s %10s %10s %10s %12s %10s\n", "job (processor time)", "first", "warm", "floor",
                "first/floor", "R");
    for (BenchFigure &f : figures) {
        f.r = peers.value(f.key).seconds;
        // R's further calls in its session, where the peers time them: the note says whether
        // they beat the program's first or warm call.
        const PeerTime rWarm = peers.value(f.key + QStringLiteral("-warm"));
        if (rWarm.seconds >= 0) {
            const auto against = [&rWarm](double program) {
                return rWarm.seconds < program ? QStringLiteral("beats") : QStringLiteral("does not beat");
            };
            const QString warmNote =
                QStringLiteral("R's warm call (run again in its session) %1 s %2 the first call and %3 the warm call")
                    .arg(rWarm.seconds, 0, 'g', 3)
                    .arg(against(f.first), against(f.warm));
            f.note = f.note.isEmpty() ? warmNote : f.note + QStringLiteral("; ") + warmNote;
        }
        const QString r = f.r >= 0 ? QStringLiteral("%1 ms").arg(f.r * 1e3, 0, 'f', 1) : QStringLiteral("-");
        std::printf("%-20s %7.1f ms %7.1f ms %7.1f ms %11.2fx %10s\n", f.key.toUtf8().constData(), f.first * 1e3,
                    f.warm * 1e3, f.floor * 1e3, f.first / f.floor, r.toUtf8().constData());
    }
    for (const BenchFigure &f : figures)
        printFigure(f);
}

// The ordination and the cross tables on the generated table with twenty numeric header rows
// and two categorisations added, each timed alone.
void timeOrdinationAndCrossTables(ScriptedInteraction &seam, lomSettings &settings, lomMenuActions &actions,
                                  const TableGenSpec &spec)
{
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
}

// The ranks within each relevé as numbers, timed alone: on the generated table, and on one twice
// as wide with Cancel pressed.
void timeRanks(ScriptedInteraction &seam, lomSettings &settings, lomMenuActions &actions, const TableGenSpec &spec)
{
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
        std::printf("  changed flag %s\n", fresh.isChanged() ? "set" : "CLEAR");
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
                    fresh.document()->rowCells(ArtDataArea, 0) == before ? "unchanged" : "CHANGED", fresh.isChanged() ? "SET" : "clear");
    }
}

// The jobs compared with their floors and R. The generated table as a table file; every
// command and every floor runs in a process of its own that first reads it. The regression
// and the discriminant analysis read the table with a categorical row added (modelsPath,
// kept for their R peers), which their R peers read too.
QList<BenchFigure> pairedJobs(lomSettings &settings, const TableGenSpec &spec, int rounds, const QTemporaryDir &folder,
                              const QString &modelsPath)
{
    QList<BenchFigure> figures;
    const QString tablePath = folder.filePath(QStringLiteral("generated.tab"));
    writeGenerated(settings, spec, tablePath);
    writeModelsTable(settings, spec, modelsPath);
    const auto run = [&](const char *key, const QString &path) {
        if (!wanted(QString::fromLatin1(key)))
            return;
        const QStringList command{QStringLiteral("--step"), QString::fromLatin1(key), QStringLiteral("command"), path};
        QStringList floor = command;
        floor[2] = QStringLiteral("floor");
        figures.append(pairedFigure(QString::fromLatin1(key), command, floor, rounds));
    };
    for (const char *key : JobKeys)
        run(key, tablePath);
    for (const char *key : ModelJobKeys)
        run(key, modelsPath);
    QFile::remove(tablePath);
    return figures;
}

}   // namespace

int main(int argc, char **argv)
{
    setUpHeap();   // as the program starts
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSeam seam;   // result windows and notices are built, then answered at once
    seam.onUnexpected = [](const QString &) {};
    lomSettings settings;
    settings.appDir = QCoreApplication::applicationDirPath();   // the catalogue lies beside the benchmark
    settings.loadTexts();
    settings.setDeckSetting(QStringLiteral("1"));   // the generator writes extended Braun-Blanquet codes
    lomMenuActions actions;

    // A step's child: bench_calc --step key command|floor file.
    if (argc == 5 && std::strcmp(argv[1], "--step") == 0) {
        const int status = runJobStep(seam, settings, actions, QString::fromLatin1(argv[2]),
                                      std::strcmp(argv[3], "floor") == 0, QString::fromLocal8Bit(argv[4]));
        return status;
    }

    // bench_calc --write file [shape]: the generated table alone, for runs of single steps;
    // --write-models the same with the categorical row of the regression and the discriminant
    // analysis.
    if (argc >= 3 && (std::strcmp(argv[1], "--write") == 0 || std::strcmp(argv[1], "--write-models") == 0)) {
        const TableGenSpec spec = tableSpecFromArgs(argc - 2, argv + 2, 20000, 3000, 30);
        if (std::strcmp(argv[1], "--write") == 0)
            writeGenerated(settings, spec, QString::fromLocal8Bit(argv[2]));
        else
            writeModelsTable(settings, spec, QString::fromLocal8Bit(argv[2]));
        return 0;
    }

    // --only and its keys, and --rounds, come out of the arguments; the rest give the table's shape.
    int rounds = 5;
    std::vector<char *> shapeArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            onlyJobs = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            shapeArgs.push_back(argv[i]);
    }
    const TableGenSpec spec = tableSpecFromArgs(int(shapeArgs.size()), shapeArgs.data(), 20000, 3000, 30);

    // ---- The jobs compared with their floors and R --------------------------------------
    const QTemporaryDir folder;
    const QString modelsPath = folder.filePath(QStringLiteral("models.tab"));
    QList<BenchFigure> figures = pairedJobs(settings, spec, rounds, folder, modelsPath);

    if (!onlyJobs.isEmpty()) {
        report(figures, modelsPath);
        return 0;
    }

    // ---- Further commands, timed alone --------------------------------------------------
    timeOrdinationAndCrossTables(seam, settings, actions, spec);
    timeRanks(seam, settings, actions, spec);
    report(figures, modelsPath);
    return 0;
}
