// Times the jobs whose lookups run through hash tables, one job per process, in processor time
// and page faults of the job alone, beside a plain loop over the same data (the floor).
// Usage: bench_hashjobs import|cross|criteria|append|link [relevés]   (default 20000 relevés; at
// least 200 for the cross table's labels, fewer for a quick run that checks the jobs still work)
// Prints one line per job; a job whose check of its work fails prints why and ends with 1.
#include "appendrequest.h"
#include "benchseam.h"
#include "calcrequest.h"
#include "crosstable.h"
#include "filerequest.h"
#include "freedmemory.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "markrequest.h"
#include "tablegen.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Holds either a running total of the process or, from measured(), the difference of two totals.
// The zero defaults let a job that fails before it measures pass {} to report().
struct Usage {
    double seconds = 0;   // processor time, user and system
    long faults = 0;      // minor and major page faults
};

Usage usageNow()
{
    // RUSAGE_SELF covers all threads of the process, so work a job hands to other threads counts
    // as well, and the time may exceed the time on the clock.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Whole seconds and microseconds are added up apart, then joined: 1 s 500,000 µs user and 0 s
    // 250,000 µs system give 1.75.
    return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6,
            u.ru_minflt + u.ru_majflt};
}

// Runs the step exactly once, without a warm-up, so first-touch page faults are part of the
// result. The step hands its own results back through captured references.
Usage measured(const std::function<void()> &step)
{
    const Usage before = usageNow();
    step();
    const Usage after = usageNow();
    return {after.seconds - before.seconds, after.faults - before.faults};
}

// Returns the exit code that main passes on. An empty fault means the check passed; otherwise the
// fault is printed instead of the figures, so a timing never appears for work that went wrong.
int report(const char *job, const char *what, const Usage &command, const Usage &floor, const QString &fault)
{
    if (!fault.isEmpty()) {
        std::printf("%s: the check of its work failed: %s\n", job, qPrintable(fault));
        return 1;
    }
    std::printf("%-9s %9.4f s %8ld faults   floor %9.4f s   (%s)\n", job, command.seconds, command.faults,
                floor.seconds, what);
    return 0;
}

// ---- the one-entry-per-line import ----------------------------------------------------

int releveCount = 20000;   // of every job's table, and of the import's entries
// runImport expects exactly this many species rows, so each species has to be drawn at least once;
// at 20,000 relevés each comes up about 600 times.
constexpr int ImportSpecies = 3000;
// Draws per relevé, not distinct species: the same species can be drawn twice for one relevé.
constexpr int EntriesPerReleve = 90;   // 1.8 M entries at 20,000 relevés

// "20,000 relevés" (or the count given) for the jobs' lines.
QString relevesText()
{
    return QLocale(QLocale::English).toString(releveCount) + QStringLiteral(" relevés");
}

QString speciesName(int s)
{
    // Quotient and remainder together are unique for each s, so no two species share a name: 15
    // gives "Species 2 var. 1". Names within a group of seven differ only in their last digit.
    return QStringLiteral("Species %1 var. %2").arg(s / 7).arg(s % 7);
}

// "Aufnahme<TAB>Art<TAB>Deckung", then one line per entry: relevé, species, cover.
QByteArray entryFile()
{
    const QStringList &covers = generatedCoverCodes();
    // The fixed seed gives the same entries on each run, so timings of separate processes can be
    // compared.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> species(0, ImportSpecies - 1);
    std::uniform_int_distribution<int> cover(0, int(covers.size()) - 1);
    QByteArray bytes("Aufnahme\tArt\tDeckung\n");
    // A guess of 34 bytes per line, about 61 MB at 20,000 relevés, saves repeated growing. The
    // cast comes first so that the product is not computed in int. A wrong guess only costs
    // another allocation or some spare room.
    bytes.reserve(qsizetype(releveCount) * EntriesPerReleve * 34);
    for (int r = 0; r < releveCount; ++r) {
        const QByteArray releve = "R" + QByteArray::number(r + 1);
        for (int e = 0; e < EntriesPerReleve; ++e)
            bytes += releve + '\t' + speciesName(species(random)).toUtf8() + '\t' + covers.at(cover(random)).toUtf8()
                     + '\n';
    }
    return bytes;
}

// The floor: the lines split into their three cells, relevés and species numbered in a sorted
// index each, and every entry counted in its cell of the table.
Usage importFloor(const QByteArray &bytes, qsizetype *filled)
{
    return measured([&] {
        // The views point into bytes and copy nothing, so bytes must stay alive and unchanged
        // while they are in use.
        std::vector<std::string_view> releves, species, values;
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        // Steps over the header line. The memchr results here and in the loop are used without a
        // null test, which relies on entryFile() ending every line with a newline and putting two
        // tabs in each.
        p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p))) + 1;
        while (p < end) {
            const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            const char *t1 = static_cast<const char *>(std::memchr(p, '\t', size_t(eol - p)));
            const char *t2 = static_cast<const char *>(std::memchr(t1 + 1, '\t', size_t(eol - t1 - 1)));
            releves.emplace_back(p, size_t(t1 - p));
            species.emplace_back(t1 + 1, size_t(t2 - t1 - 1));
            // The cover is cut out as well, so that the floor splits whole lines, although the
            // count below needs only relevé and species.
            values.emplace_back(t2 + 1, size_t(eol - t2 - 1));
            p = eol + 1;
        }
        // Gives each key its rank among the distinct keys, and the number of distinct keys. R2,
        // R10, R2 sort bytewise to R10, R2 and yield 1, 0, 1 and the count 2. Each key is in the
        // sorted list, so lower_bound always lands on it.
        auto index = [](const std::vector<std::string_view> &keys) {
            std::vector<std::string_view> sorted = keys;
            std::sort(sorted.begin(), sorted.end());
            sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
            std::vector<int> at;
            at.reserve(keys.size());
            for (const std::string_view &k : keys)
                at.push_back(int(std::lower_bound(sorted.begin(), sorted.end(), k) - sorted.begin()));
            return std::make_pair(at, sorted.size());
        };
        const auto [r, nr] = index(releves);
        const auto [s, ns] = index(species);
        // One zeroed byte per cell, species by relevé: 3,000 × 20,000 make 60 MB.
        std::vector<std::uint8_t> cells(nr * ns);
        // With 20,000 relevés, species 2 and relevé 5 fall on cell 40,005. A pair that was drawn
        // twice sets the same byte again, so the count below is of filled cells, not of entries.
        for (size_t i = 0; i < r.size(); ++i)
            cells[size_t(s[i]) * nr + size_t(r[i])] = 1;
        *filled = std::count(cells.begin(), cells.end(), std::uint8_t(1));
    });
}

int runImport()
{
    const QByteArray bytes = entryFile();
    qsizetype floorFilled = 0;
    const Usage floor = importFloor(bytes, &floorFilled);

    // The folder and the file in it are removed when this object goes out of scope, so it has to
    // outlive the reading.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("entries.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return report("import", "", {}, {}, QStringLiteral("cannot write %1").arg(path));
    // Closing flushes what QFile still buffers; readFile opens the path by name and must find the
    // whole file.
    file.close();

    lomSettings settings;
    settings.loadTexts();
    // The answer to the column question is placed before readFile runs, since the import asks
    // while it is being timed.
    BenchSeam seam;
    ChoiceResult columns;
    columns.resultFlag = ChoiceOk;
    columns.listSelection = QStringLiteral("100,010,000,001");   // key, species, no addition, value
    seam.answerChoice(columns);
    LomBuf buf(&settings, nullptr);
    FileRequest request;
    request.name = path;
    request.mode = ImportLongList;
    bool read = false;
    const Usage command = measured([&] { read = buf.readFile(&request); });

    // Counted from the finished table and outside the measured step, so the check adds nothing to
    // the command's figures.
    qsizetype filled = 0;
    for (int r = 0; r < buf.artRowCount(); ++r)
        buf.forEachFilledCell(ArtDataArea, r, [&filled](int, const QString &) { ++filled; });
    QString fault;
    // The filled cells must equal the floor's count, which was made from the same bytes in an
    // independent way; entries lost or put into a wrong cell that is already filled would show
    // here.
    if (!read || buf.columnCount() != releveCount || buf.artRowCount() != ImportSpecies || filled != floorFilled)
        fault = QStringLiteral("read %1, %2 relevés, %3 species rows, %4 cells filled (the floor %5)")
                    .arg(read)
                    .arg(buf.columnCount())
                    .arg(buf.artRowCount())
                    .arg(filled)
                    .arg(floorFilled);
    // Each arg() replaces the lowest marker left, so %4 at the front takes the last value: 20,000
    // × 90 / 1e6 gives "1.8".
    const QString what = QStringLiteral("%4 M entries: %1 relevés, %2 species, %3 cells").arg(buf.columnCount()).arg(buf.artRowCount()).arg(filled).arg(double(releveCount) * EntriesPerReleve / 1e6, 0, 'f', 1);
    return report("import", qPrintable(what), command, floor, fault);
}

// ---- the cross table, marking, appending and linking on generated tables --------------

TableGenSpec tableSpec()
{
    // Fields not set here keep their defaults. runAppend and runLink change the seed of their
    // second table.
    TableGenSpec spec;
    spec.columns = releveCount;
    spec.speciesRows = 3000;
    return spec;
}

// The cross table of two categorisations of 20,000 relevés in header rows 0 and 1 (40 and 25
// labels), ten calls.
int runCross()
{
    LomBuf buf(nullptr, nullptr);
    generateTable(buf, tableSpec());
    QStringList rowLabels, colLabels;
    // 13 has no common factor with 40, nor 7 with 25, so all labels of both kinds occur. Relevé 3
    // gets "Gruppe 39" and "Typ 21"; the pairs start over after 200 relevés, the least common
    // multiple of 40 and 25.
    for (int c = 0; c < buf.columnCount(); ++c) {
        rowLabels.append(QStringLiteral("Gruppe %1").arg((c * 13) % 40));
        colLabels.append(QStringLiteral("Typ %1").arg((c * 7) % 25));
        buf.setCellText({KopfDataArea, 0, c}, rowLabels.last());
        buf.setCellText({KopfDataArea, 1, c}, colLabels.last());
    }
    CalcRequest request;
    request.selectionText = QStringLiteral("10,01");
    request.orderMode = OrderAsTheyCome;
    constexpr int Calls = 10;
    QStringList lines;
    const Usage command = measured([&] {
        for (int i = 0; i < Calls; ++i)
            lines = crossTableLines(buf, request, nullptr);
    });
    // Declared outside the measured step because the check below needs the pairs of the last pass;
    // each pass clears it first, so all ten do the full counting.
    std::map<std::pair<QString, QString>, int> counts;
    const Usage floor = measured([&] {
        for (int i = 0; i < Calls; ++i) {
            counts.clear();
            for (qsizetype c = 0; c < rowLabels.size(); ++c)
                ++counts[{rowLabels.at(c), colLabels.at(c)}];
        }
    });
    // 40 × 25 labels give 200 pairs (13 and 7 against 40 and 25): the lines name every label.
    QString fault;
    // At least one line per row label is expected. "Typ 24" is the highest column label and first
    // occurs at relevé 7 (49 % 25). Fewer than 200 relevés cannot give 200 pairs.
    if (counts.size() != 200 || lines.size() < 40 || !lines.join(QLatin1Char('\n')).contains(QStringLiteral("Typ 24")))
        fault = QStringLiteral("%1 lines, %2 pairs").arg(lines.size()).arg(counts.size());
    return report("cross", qPrintable(QStringLiteral("cross table of 40 × 25 labels over %1, ten calls").arg(relevesText())), command,
                  floor, fault);
}

// The area decides what is compared: ArtHeadArea for the species names, KopfHeadArea for the
// relevé numbers.
MarkRequest repeatedLabels(int area)
{
    MarkRequest r;
    r.action = 1;
    r.criterion = MarkRepeated;
    r.cell = {area, 0, 0};
    return r;
}

// Marking the species rows and the relevés whose labels repeat: each species name given twice,
// each relevé number twice.
int runCriteria()
{
    LomBuf buf(nullptr, nullptr);
    generateTable(buf, tableSpec());
    QStringList names, numbers;
    // Rows 0 and 1 become "Species 0", rows 2 and 3 "Species 1". With an odd number of rows or
    // columns the last label stands alone and must not be marked.
    for (int r = 0; r < buf.artRowCount(); ++r) {
        names.append(QStringLiteral("Species %1").arg(r / 2));
        buf.setCellText({ArtHeadArea, r, 1}, names.last());
    }
    for (int c = 0; c < buf.columnCount(); ++c) {
        numbers.append(QString::number(c / 2));
        buf.setCellText({KopfDataArea, 0, c}, numbers.last());
    }
    int rows = 0;
    int columns = 0;
    const Usage command = measured([&] {
        MarkRequest byName = repeatedLabels(ArtHeadArea);
        buf.markRowsBy(&byName);
        // The count has to be read before the next call takes the row marks away again.
        rows = buf.markedLineCount(QLatin1Char('a'));
        buf.unmarkLines(QLatin1Char('a'));
        // Header row 0 holds the relevé numbers written above; it is marked before the columns are
        // compared.
        buf.markLine(QLatin1Char('k'), 0);
        MarkRequest byNumber = repeatedLabels(KopfHeadArea);
        buf.markColumnsBy(&byNumber);
        columns = buf.markedLineCount(QLatin1Char('c'));
    });
    int floorRows = 0;
    int floorColumns = 0;
    const Usage floor = measured([&] {
        // Takes the list by value, so sorting leaves the caller's labels in table order; the copy
        // is part of the floor's time. Equal labels end up side by side, and each one with an
        // equal neighbour counts: a, a, b gives 2.
        auto repeated = [](QStringList keys) {
            std::sort(keys.begin(), keys.end());
            int n = 0;
            for (qsizetype i = 0; i < keys.size(); ++i)
                n += (i > 0 && keys.at(i) == keys.at(i - 1)) || (i + 1 < keys.size() && keys.at(i) == keys.at(i + 1));
            return n;
        };
        floorRows = repeated(names);
        floorColumns = repeated(numbers);
    });
    QString fault;
    if (rows != floorRows || columns != floorColumns)
        fault = QStringLiteral("%1 rows and %2 columns marked, the floor %3 and %4").arg(rows).arg(columns).arg(floorRows).arg(floorColumns);
    return report("criteria", qPrintable(QStringLiteral("repeated labels of 3,000 species rows and %1").arg(relevesText())),
                  command, floor, fault);
}

// Appending a table file of 20,000 relevés as columns: its 3,000 species rows, half of them
// named as the open table's, are found by their heads.
int runAppend()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.tab"));
    QStringList ownHeads, otherHeads;
    {
        // Lives only in this block, so the second table is gone from memory before the append is
        // measured and reaches it through the file alone.
        LomBuf other(nullptr, nullptr);
        TableGenSpec spec = tableSpec();
        spec.seed = 999;
        generateTable(other, spec);
        for (int r = 0; r < other.artRowCount(); ++r) {
            // Shifted by half the rows: with 3,000 rows this table has the names 1500 to 4499 and
            // the open one 0 to 2999, so 1,500 names are shared.
            otherHeads.append(QStringLiteral("Species %1").arg(r + other.artRowCount() / 2));
            other.setCellText({ArtHeadArea, r, 1}, otherHeads.last());
        }
        if (!writeTableFile(other, path))
            return report("append", "", {}, {}, QStringLiteral("cannot write %1").arg(path));
    }
    lomSettings settings;
    LomBufInterface layer(&settings, nullptr);
    // A reference to the layer's own document, so the checks below see what appendTables did to
    // it.
    LomBuf &buf = *layer.document();
    generateTable(buf, tableSpec());
    for (int r = 0; r < buf.artRowCount(); ++r) {
        ownHeads.append(QStringLiteral("Species %1").arg(r));
        buf.setCellText({ArtHeadArea, r, 1}, ownHeads.last());
    }
    const int columnsBefore = buf.columnCount();
    BenchSeam seam;
    seam.answerFiles({path});
    AppendRequest request;
    request.kind = AppendColumns;
    const Usage command = measured([&] { layer.appendTables(&request); });
    qsizetype joined = 0;
    // set_union needs both lists sorted and keeps a shared name once: 3,000 and 3,000 names with
    // 1,500 in common give 4,500.
    const Usage floor = measured([&] {
        QStringList a = ownHeads;
        QStringList b = otherHeads;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QStringList both;
        std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
        joined = both.size();
    });
    QString fault;
    // Both tables are equally wide, so the columns must double exactly. Fewer species rows than
    // distinct heads would mean that different species were merged or dropped.
    if (buf.columnCount() != 2 * columnsBefore || buf.artRowCount() < joined)
        fault = QStringLiteral("%1 columns, %2 species rows (%3 distinct heads)").arg(buf.columnCount()).arg(buf.artRowCount()).arg(joined);
    return report("append", qPrintable(QStringLiteral("a table file of %1 appended as columns").arg(relevesText())), command,
                  floor, fault);
}

// Row 0 holds the relevé numbers, in a shuffled order in the reference.
void numberColumns(LomBuf &buf, bool shuffled)
{
    // Starts as 0, 1, 2 and so on. Shuffling only reorders it, so each number from 1 to the column
    // count occurs exactly once and every key has a single partner.
    std::vector<int> order(size_t(buf.columnCount()));
    for (size_t c = 0; c < order.size(); ++c)
        order[c] = int(c);
    std::mt19937 random(2);
    if (shuffled)
        std::shuffle(order.begin(), order.end(), random);
    for (int c = 0; c < buf.columnCount(); ++c)
        buf.setCellText({KopfDataArea, 0, c}, QString::number(order[size_t(c)] + 1));
}

// Linking 20,000 relevés with a reference table by equal relevé numbers.
int runLink()
{
    LomBufInterface layer(nullptr, nullptr);
    generateTable(*layer.document(), tableSpec());
    numberColumns(*layer.document(), false);
    LomBuf reference(nullptr, nullptr);
    TableGenSpec refSpec = tableSpec();
    // The reference has fewer species rows but as many columns as the table; the key loop below
    // reads both with one index.
    refSpec.speciesRows = 300;
    refSpec.seed = 999;
    generateTable(reference, refSpec);
    numberColumns(reference, true);
    LinkRequest request;
    request.code = LinkEqualKeys;
    // Only the address is stored, so the reference must outlive the call.
    request.reference = &reference;
    // Field 0 is the key on both sides, the header row that numberColumns filled.
    request.tableFields.setMark(0);
    request.fileFields.setMark(0);
    const int rowsBefore = layer.document()->kopfRowCount();
    const Usage command = measured([&] { layer.linkTables(&request, nullptr); });
    const LomBuf &buf = *layer.document();
    int linked = 0;
    // Generated header rows end at headerRows - 1, so this index is the first row the link adds. A
    // filled cell there stands for a relevé that found its partner.
    buf.forEachFilledCell(KopfDataArea, tableSpec().headerRows, [&linked](int, const QString &) { ++linked; });
    QStringList keys, refKeys;
    for (int c = 0; c < buf.columnCount(); ++c) {
        keys.append(buf.getCellText({KopfDataArea, 0, c}));
        refKeys.append(reference.getCellText({KopfDataArea, 0, c}));
    }
    int found = 0;
    const Usage floor = measured([&] {
        // The numbers are sorted as text, "10" before "2"; that does no harm, since binary_search
        // compares in the same order.
        QStringList sorted = refKeys;
        std::sort(sorted.begin(), sorted.end());
        for (const QString &key : keys)
            found += std::binary_search(sorted.begin(), sorted.end(), key);
    });
    QString fault;
    // As the reference holds every number, all columns must be linked, and at least one header row
    // must have been added.
    if (linked != found || found != buf.columnCount() || buf.kopfRowCount() <= rowsBefore)
        fault = QStringLiteral("%1 of %2 columns linked, the floor found %3").arg(linked).arg(buf.columnCount()).arg(found);
    return report("link", qPrintable(QStringLiteral("%1 by equal numbers with a reference as wide").arg(relevesText())), command,
                  floor, fault);
}

// The heap as the program sets it up. Its call took the arguments in earlier versions, so that
// the same driver builds against those too.
template <class Argv>
auto heapAsTheProgramHas(Argv argv, int) -> decltype(setUpHeap(argv))
{
    setUpHeap(argv);
}
// Chosen when setUpHeap(argv) does not compile, because turning the 0 into a long is a worse match
// than the int above. The pack is always empty, so the call has no arguments, yet it still depends
// on a template parameter: if it is invalid, the overload drops out instead of breaking the build.
template <class... None>
auto heapAsTheProgramHas(char **, long, None... none) -> decltype(setUpHeap(none...))
{
    setUpHeap(none...);
}

}   // namespace

int main(int argc, char **argv)
{
    // Comes first, so that the heap is set up before QApplication and the job allocate from it.
    heapAsTheProgramHas(argv, 0);
    // The platform is picked when QApplication is constructed, so the variable has to be set
    // before. A value given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString job = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // atoi gives 0 for text that is no number, which becomes 1 here. The count must be settled
    // before a job starts, as all of them read it.
    if (argc > 2)
        releveCount = std::max(1, std::atoi(argv[2]));
    if (job == QLatin1String("import"))
        return runImport();
    if (job == QLatin1String("cross"))
        return runCross();
    if (job == QLatin1String("criteria"))
        return runCriteria();
    if (job == QLatin1String("append"))
        return runAppend();
    if (job == QLatin1String("link"))
        return runLink();
    // Reached with a missing or unknown job name; the exit code 2 keeps this apart from the 1 of a
    // failed check.
    std::fprintf(stderr, "usage: bench_hashjobs import|cross|criteria|append|link [relevés]\n");
    return 2;
}
