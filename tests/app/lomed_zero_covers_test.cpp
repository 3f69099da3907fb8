// Every analysis and graph layer from the window on one table twice, absent species once as empty cells and once as 0s: the same results.
#include "analysesfixture.h"

#include <QDir>

#include <iterator>
#include <vector>

#include "covercodes.h"
#include "lomgraph.h"
#include "treeanswer.h"

namespace {

// Eight relevés in two groups; R7 holds no species and Abies alba occurs nowhere. Covers of
// 1, 3 and 4 are valid in every cover-code kind; '.' is an absent species.
const char *const HeaderRows[] = {
    "T\tAufnahme\t\tR1\tR2\tR3\tR4\tR5\tR6\tR7\tR8",
    "T\tGruppe\t\tA\tA\tA\tA\tB\tB\tB\tB",
    "T\tHang\t\tN\tS\tN\tS\tN\tS\tN\tS",
    "F\tHöhe\t\t812\t790\t845\t900\t870\t880\t820\t860",
    "F\tpH\t\t5.1\t4.8\t5.5\t6.2\t6\t6.8\t5\t5.6",
};
const struct {
    const char *type;
    const char *name;
    const char *covers;   // one character per relevé
} SpeciesRows[] = {
    {"A", "Fagus sylvatica", "434..1.3"},
    {"A", "Oxalis acetosella", "1.31...1"},
    {"K", "Krautschicht", ""},
    {"A", "Carex flava", "...343.1"},
    {"A", "Poa annua", "11.13..."},
    {"A", "Juncus effusus", ".1..14.."},
    {"A", "Abies alba", "........"},
};

// An absent species written as nothing, or as the forms of 0 that files hold, in turn.
QByteArray tableText(bool zeros)
{
    static const char *const Zeros[] = {"0", "0.0", " 0 ", "-0", "0"};
    int next = 0;
    QStringList lines;
    for (const char *row : HeaderRows)
        lines << QString::fromUtf8(row);
    for (const auto &row : SpeciesRows) {
        QString line = QString::fromLatin1(row.type) + QLatin1Char('\t') + QString::fromUtf8(row.name) + QLatin1Char('\t');
        for (int c = 0; c < 8; ++c) {
            const char cover = row.covers[0] ? row.covers[c] : '.';
            const bool comment = row.type[0] == 'K';
            line += QLatin1Char('\t')
                    + (cover != '.'        ? QString(QLatin1Char(cover))
                       : zeros && !comment ? QString::fromLatin1(Zeros[next++ % std::size(Zeros)])
                                           : QString());
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// One window over one version of the table with the cover-code kind, and what its
// commands showed in modal result windows. Both versions' windows live side by side; the
// one in use holds the interaction seam.
struct TableRun {
    TableRun(bool zerosWritten, int kind) : zeros(zerosWritten)
    {
        const QString source = programDir();
        for (const char *name : {"lomarixDlg.$ms", "DB", "RCode"})
            QFile::link(source + QLatin1Char('/') + QLatin1String(name), dir.path(QLatin1String(name)));
        tablePath = dir.write(QStringLiteral("aufnahmen.tab"), tableText(zerosWritten));
        // The kind is the table's from the start, so that opening judges the covers by it.
        dir.write(QStringLiteral("lomarixSettings.$vp"),
                  QStringLiteral("DeckSetting").leftJustified(24, QLatin1Char(' ')) + QString::number(kind) + '\n');
        const QStringList arguments{QStringLiteral("lomarix")};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    // The table opened afresh, the windows of the last command closed, the exchange files
    // gone and nothing shown but what opening tells.
    void reopen()
    {
        setInteraction(&seam);
        for (lomTable *table : window->findChildren<lomTable *>())
            table->close();
        for (lomGraph *graph : window->findChildren<lomGraph *>())
            graph->close();
        QDir(dir.path(QStringLiteral("RData"))).removeRecursively();
        window->bufInterface->markSaved();   // nothing to save
        window->bufInterface->markSaved();
        seam.shown.clear();
        captured.clear();
        seam.answerFile(tablePath);
        trigger("action_ffnen");
    }

    LomBuf &doc() const { return *window->bufInterface->document(); }
    void trigger(const char *action) { triggerAction(*window, action); }
    void answer(const DialogAnswer &answers) { seam.answerDialog(answerChoice(answers)); }
    // The next modal result window is kept in `captured` and closed.
    void keep()
    {
        seam.answerDialog([this](QDialog &d) {
            captured << d.windowTitle() << shownLines(static_cast<lomTable &>(d));
            return 0;
        });
    }
    void cursor(int area, int row, int col) { window->gotoCell(RlomCell{area, row, col}, true, false, false); }

    bool zeros;          // absent species written as 0
    ScriptedSeam seam;   // built before the window, gone after it
    FileFolder dir;
    QString tablePath;
    std::unique_ptr<Lomed> window;
    QStringList captured;
};

// Whether a cover cell says that the species is absent: empty, or a number equal to 0 (judged
// here apart from the program's own test).
bool absent(const QString &cell)
{
    bool number = false;
    const double value = cell.trimmed().toDouble(&number);
    return cell.trimmed().isEmpty() || (number && value == 0);
}

QString numbers(const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 12);
    return texts.join(QLatin1Char(' '));
}

void describeLayer(const char *name, const GraphLayer &layer, QStringList &out)
{
    out << QStringLiteral("layer ") + QLatin1String(name) + QStringLiteral(" labels ") + layer.pointLabels.join('|');
    for (const QList<double> &values : layer.xValues)
        out << QStringLiteral(" x ") + numbers(values);
    for (const QList<double> &values : layer.yValues)
        out << QStringLiteral(" y ") + numbers(values);
    for (const QList<double> &values : layer.numValues)
        out << QStringLiteral(" n ") + numbers(values);
    for (const QStringList &texts : layer.catTexts)
        out << QStringLiteral(" categories ") + texts.join('|');
}

// Everything a command can leave behind: the table (species cells as covers: an absent
// species is an empty cell), its marks, margins and row results, the messages shown, the
// result windows, the graphs and the files written for the statistics program.
QString outcome(const TableRun &run, bool headerRowsInAnyOrder = false)
{
    QStringList out;
    const LomBuf &doc = run.doc();
    for (const int area : {KopfHeadArea, ArtHeadArea}) {
        QStringList rows;
        for (int row = 0; row < doc.rowCount(area); ++row) {
            QStringList cells = doc.rowCells(area + 1, row);
            if (area == ArtHeadArea)
                for (QString &cell : cells)
                    cell = absent(cell) ? QString() : cell;
            rows << doc.rowCells(area, row).join('|') + QStringLiteral(" : ") + cells.join('|');
        }
        if (area == KopfHeadArea && headerRowsInAnyOrder)
            rows.sort();
        out << rows;
    }
    for (const char kind : {'k', 'a', 'c'}) {
        QString bits;
        const int lines = kind == 'k' ? doc.kopfRowCount() : kind == 'a' ? doc.artRowCount()
                                                                         : doc.columnCount();
        for (int i = 0; i < lines; ++i)
            bits += doc.isLineMarked(QLatin1Char(kind), i) ? QLatin1Char('1') : QLatin1Char('0');
        out << QStringLiteral("marks ") + QLatin1Char(kind) + QLatin1Char(' ') + bits;
    }
    BorderFlags counts;
    counts.headFlags = 0x40 | 0x80 | 0x100 | 0x200 | 0x2000 | 0x4000 | 0x8000;
    for (int i = 0; i < doc.artRowCount(); ++i)
        out << QStringLiteral("margin a ") + run.window->bufInterface->getHeadText(QLatin1Char('a'), i, counts);
    for (int i = 0; i < doc.columnCount(); ++i)
        out << QStringLiteral("margin c ") + run.window->bufInterface->getHeadText(QLatin1Char('c'), i, counts);
    for (const ScriptedInteraction::Shown &shown : run.seam.shown)
        if (shown.kind == QLatin1String("message") || shown.kind == QLatin1String("question"))
            out << QStringLiteral("shown ") + shown.title + QLatin1Char(' ') + shown.text;
    out << run.captured;
    for (const lomTable *table : run.window->findChildren<lomTable *>())
        if (table->isVisible())
            out << QStringLiteral("window ") + table->windowTitle() + QLatin1Char('\n') + table->listText();
    for (const lomGraph *graph : run.window->findChildren<lomGraph *>()) {
        if (!graph->isVisible())
            continue;
        describeLayer("relevés", graph->varLayer, out);
        describeLayer("species", graph->speciesLayer, out);
        describeLayer("factors", graph->factorLayer, out);
    }
    const QDir exchange(run.dir.path(QStringLiteral("RData")));
    for (const QString &name : exchange.entryList(QDir::Files, QDir::Name))
        out << QStringLiteral("file ") + name + QLatin1Char('\n') + readText(exchange.filePath(name));
    return out.join('\n');
}

// The lines where two outcomes part, each "empty cells | zeros", for a readable failure.
std::string partedLines(const QString &empty, const QString &zeros)
{
    const QStringList a = empty.split('\n');
    const QStringList b = zeros.split('\n');
    QStringList parted;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && parted.size() < 12; ++i)
        if (a.value(i) != b.value(i))
            parted << QStringLiteral("line %1: %2  |  %3").arg(i).arg(a.value(i), b.value(i));
    return parted.join('\n').toStdString();
}

// One command: what it needs before its action, then the action.
struct ZeroCase {
    const char *what;
    std::function<void(TableRun &)> run;
    // Rows of equal values may come in any order (ties are ordered at random).
    bool rowsInAnyOrder = false;
};

// The lists of the dialogs: all seven species rows, or header row i alone.
const QString AllSpecies = QStringLiteral("1111111");
QString headerRow(int i)
{
    QString bits(5, QLatin1Char('0'));
    bits[i] = QLatin1Char('1');
    return bits;
}
constexpr int Gruppe = 1, Hoehe = 3, PH = 4;

// The analyses, transformations and the determination.
std::vector<ZeroCase> analysisZeroCases()
{
    return {
        {"opening", [](TableRun &) {}},
        {"occurrence", [](TableRun &r) {
             r.answer({-1, QStringLiteral("20002"), {}, {}, {AllSpecies}, {}});
             r.trigger("actionArtvorkommen_auswerten");
         }},
        {"alpha diversity", [](TableRun &r) {
             r.answer({0, QStringLiteral("222220000"), {}, {}, {}, {}});
             r.trigger("actionDiversit_t");
         }},
        {"beta diversity", [](TableRun &r) {
             r.answer({1, QStringLiteral("000002222"), {}, {}, {headerRow(Gruppe)}, {}});
             r.keep();
             r.trigger("actionDiversit_t");
         }},
        {"turnover", [](TableRun &r) {
             r.answer({0, QStringLiteral("2222222222"), {}, {}, {headerRow(Gruppe)}, {}});
             r.trigger("actionTurnover");
         }},
        {"synoptic table, phi and constancy", [](TableRun &r) {
             r.answer({0, QString(), {0, 1}, {}, {headerRow(Gruppe)}, {}});
             r.keep();
             r.trigger("actionKennartentabelle");
         }},
        {"synoptic table, IndVal and mean cover", [](TableRun &r) {
             r.answer({0, QString(), {3, 2}, {}, {headerRow(Gruppe)}, {}});
             r.keep();
             r.trigger("actionKennartentabelle");
         }},
        {"diagnostic species", [](TableRun &r) {
             r.answer({1, QString(), {1, 0}, {}, {headerRow(Gruppe)}, {}});
             r.keep();
             r.trigger("actionKennartentabelle");
         }},
        {"correspondence analysis", [](TableRun &r) {
             r.answer({5, QStringLiteral("2"), {}, {}, {QString(), AllSpecies, QString()}, {}});
             r.trigger("actionPCA_LDA_CA");
         }},
        {"principal components of the species", [](TableRun &r) {
             r.answer({3, QStringLiteral("2"), {}, {}, {QString(), AllSpecies, QString()}, {}});
             r.trigger("actionPCA_LDA_CA");
         }},
        {"species scores", [](TableRun &r) {
             r.answer({-1, QStringLiteral("0022"), {}, {}, {headerRow(Hoehe), AllSpecies}, {}});
             r.answer({});
             r.keep();
             r.trigger("actionSpecies_scores");
         }},
        {"indicator values", [](TableRun &r) {
             r.answer({-1, QString(), {}, {}, {QStringLiteral("1"), AllSpecies}, {}});
             r.answer({-1, QStringLiteral("2000000000000000002"), {}, {}, {}, {}});
             r.trigger("actionZeigerwerte_berechnen");
         }},
        {"cover transformation, log(x+10)*2.5 in percent", [](TableRun &r) {
             r.answer({1, QString(), {-1, 2, 4}, {}, {AllSpecies}, {}});
             r.trigger("actionDeckungen_transformieren");
         }},
        {"cover transformation, ranks", [](TableRun &r) {
             r.answer({3, QString(), {-1, 2, -1, 0}, {}, {AllSpecies}, {}});
             r.trigger("actionDeckungen_transformieren");
         }},
        // Every value, not the best ranks: among equally good references the best is drawn
        // at random.
        {"determination against the table itself", [](TableRun &r) {
             r.seam.answerFile(r.dir.write(QStringLiteral("referenz.tab"), tableText(r.zeros)));
             r.answer({-1, QStringLiteral("2222222222000000"), {}, {QStringLiteral("0"), QStringLiteral("0")}, {QStringLiteral("1")}, {}});
             r.trigger("actionAufnahmen_bestimmen");
         },
         true},
    };
}

// The marks, sorts and merges of species rows and relevés.
std::vector<ZeroCase> rowsColsZeroCases()
{
    return {
        {"species rows marked as empty in the marked columns", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({0, QString(), {}, {}, {}, {}});
             r.trigger("actionZeilen_markieren");
         }},
        {"species rows with all cells equal", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({5, QString(), {}, {}, {}, {}});
             r.trigger("actionZeilen_markieren");
         }},
        {"species rows not all equal", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({7, QString(), {}, {}, {}, {}});
             r.trigger("actionZeilen_markieren");
         }},
        {"relevés marked as empty", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({0, QString(), {}, {}, {}, {}});
             r.trigger("actionSpalten_markieren");
         }},
        {"species sorted by their relevés", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({4, QString(), {}, {}, {}, {}});
             r.trigger("actionZeilen_sortMenu");
         }},
        {"species sorted by their mean column", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({9, QString(), {}, {}, {}, {}});
             r.trigger("actionZeilen_sortMenu");
         }},
        {"relevés sorted by their species", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({2, QString(), {}, {}, {}, {}});
             r.trigger("actionSpalten_sortMenu");
         }},
        {"relevés sorted by the mean position of their species", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 0);
             r.answer({5, QString(), {}, {}, {}, {}});
             r.trigger("actionSpalten_sortMenu");
         }},
        {"species rows merged by their mean", [](TableRun &r) {
             r.doc().markLine('a', 0, true);
             r.doc().markLine('a', 1, true);
             r.cursor(ArtDataArea, 0, 0);
             r.answer({0, QString(), {0, 5}, {}, {}, {}});
             r.trigger("actionZeilen_verschmelzen");
         }},
        {"species rows merged by their count", [](TableRun &r) {
             r.doc().markLine('a', 3, true);
             r.doc().markLine('a', 5, true);
             r.cursor(ArtDataArea, 0, 0);
             r.answer({0, QString(), {0, 8}, {}, {}, {}});
             r.trigger("actionZeilen_verschmelzen");
         }},
    };
}

// The summaries of rows and columns, the lists, the graphs and the data handed to the
// statistics program.
std::vector<ZeroCase> tableZeroCases()
{
    const auto withMarkedXY = [](TableRun &r) {
        r.doc().markLine('k', Hoehe, true);
        r.doc().markLine('k', PH, true);
    };
    return {
        {"summary of the species rows' marked cells", [](TableRun &r) {
             r.doc().markLine('a', 0, true);
             r.doc().markLine('a', 3, true);
             r.doc().markLine('c', 5, true);
             r.doc().markLine('c', 6, true);
             r.keep();
             r.trigger("actionZusammenzug");
         }},
        {"summary of the relevés by their species", [](TableRun &r) {
             r.cursor(ArtDataArea, 3, 0);
             r.keep();
             r.trigger("actionSpaltenCat");
         }},
        {"list of the species of a relevé", [](TableRun &r) {
             r.cursor(ArtDataArea, 0, 3);
             r.trigger("actionArten_auflisten");
         }},
        {"list of the species of marked relevés", [](TableRun &r) {
             r.doc().markLine('c', 1, true);
             r.doc().markLine('c', 6, true);
             r.cursor(ArtDataArea, 0, 1);
             r.trigger("actionArten_auflisten");
         }},
        {"biplot", [withMarkedXY](TableRun &r) {
             withMarkedXY(r);
             r.trigger("actionBiplot");
         }},
        {"matrix plot", [](TableRun &r) { r.trigger("actionMatrixplot"); }},
        {"data for the statistics program", [](TableRun &r) {
             r.seam.answerDialog(pickFunction(QStringLiteral("lom.richness")));
             r.answer({});
             r.trigger("actionExterne_Funktion_ausf_hren");
         }},
    };
}

}   // namespace

TEST(ZeroCovers, EveryAnalysisAndGraphGivesTheSameWithZerosAsWithEmptyCells)
{
    std::vector<ZeroCase> cases = analysisZeroCases();
    for (auto part : {rowsColsZeroCases, tableZeroCases})
        for (ZeroCase &c : part())
            cases.push_back(std::move(c));
    for (int kind : {CoverCodeKind::BrBl, CoverCodeKind::Percent, CoverCodeKind::Text}) {
        TableRun empty(false, kind);
        TableRun zeros(true, kind);
        for (const ZeroCase &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", cover-code kind " << kind);
            QString results[2];
            for (TableRun *run : {&empty, &zeros}) {
                run->reopen();
                const QString before = outcome(*run, c.rowsInAnyOrder);
                c.run(*run);
                results[run->zeros] = outcome(*run, c.rowsInAnyOrder);
                // The command did something to compare, or it is the opening itself.
                if (std::string(c.what) != "opening") {
                    EXPECT_NE(results[run->zeros], before) << (run->zeros ? "zeros" : "empty cells");
                }
            }
            EXPECT_TRUE(results[1] == results[0]) << partedLines(results[0], results[1]);
        }
    }
}
