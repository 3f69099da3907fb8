// Layout files and picture export of the graph window, through scripted file dialogs.
#include <gtest/gtest.h>

#include "filefolder.h"
#include "scriptedseam.h"
#include "../table/tablefixture.h"
#include "lombuf.h"
#include "lomgraph.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "textfiles.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>

namespace {

// Runs the layout and picture commands of a lomGraph against real files in a temporary folder,
// with ScriptedSeam answering the file dialogs. The fixture fills a table with two numeric rows,
// marks both, stores a geometry and layout flags, and only then builds the graph on them. A test
// queues a file answer before it calls the command, because the dialog opens inside that call.
// Afterwards it checks the written file, the settings, the window or the list of dialogs shown.
struct ExportFixture {
    ExportFixture()
    {
        fillTable(doc, {QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2")}, {});
        doc.markLine('k', 0);
        doc.markLine('k', 1);
        settings.setValue(QStringLiteral("100,100,700,500,660,400"), settings.graphMainGeoSetting);
        // The first flag is '0', which keeps the legends inside the graph window. The last test
        // turns it on to get a separate legend window.
        settings.setValue(QStringLiteral("0001110"), settings.graphLaySettings);
        graph = std::make_unique<lomGraph>(GraphScatter, &settings, &doc, nullptr, nullptr);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Members are destroyed in reverse order: the graph goes before the table and settings it
    // points to, and the folder is removed last. Keep this order when adding members.
    QTemporaryDir dir;
    lomSettings settings;
    LomBuf doc{&settings, nullptr};
    std::unique_ptr<lomGraph> graph;
};

}   // namespace

TEST(LomGraphLayout, WritesOwnValuesOnlyAndReadsThemBackLeavingOthers)
{
    ExportFixture t;
    ScriptedSeam seam;
    t.settings.setValue(QStringLiteral("rgb(1,2,3)"), t.settings.SymbolFactSetting);
    t.settings.setValue(QStringLiteral("5,5"), t.settings.LabVarSetting);   // not in a layout
    seam.answerFile(t.path(QStringLiteral("lay.txt")));
    t.graph->on_actLaySpeichern();
    const QStringList lines = readTextLines(t.path(QStringLiteral("lay.txt")));
    // Three entries are written: the two set by the fixture and SymbolFactSetting. Entries still
    // at their defaults are left out, and so is LabVarSetting.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("graphMainGeoSetting     100,100")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("SymbolFactSetting       rgb(1,2,3)")));

    // The value starts at column 24 whatever precedes it. graphTxtAxes has 12 characters and 14
    // spaces follow, so two spaces belong to the value. The key outside the layout, the unknown
    // key and the blank line must be skipped without ending the reading, which is why a valid
    // geometry comes last.
    ASSERT_TRUE(writeBytes(t.path(QStringLiteral("in.txt")), "graphTxtAxes              Breite;\n"
                                                             "LabVarSetting           1,1\n"
                                                             "unknown                 x\n"
                                                             "\n"
                                                             "graphMainGeoSetting     200,150,720,520,660,400\n"));
    seam.answerFile(t.path(QStringLiteral("in.txt")));
    t.graph->on_actLayEinlesen();
    EXPECT_EQ(t.settings.getValue(t.settings.graphTxtAxes), QStringLiteral("  Breite;"));
    EXPECT_EQ(t.settings.getValue(t.settings.LabVarSetting), QStringLiteral("5,5"));
    // Reading the file moves the open window at once; storing the setting alone would not be
    // enough.
    EXPECT_EQ(t.graph->geometry().topLeft(), QPoint(200, 150));
    // The x title is the part before the semicolon, with its leading spaces kept.
    EXPECT_EQ(t.graph->xTitle, QStringLiteral("  Breite"));

    seam.answerFile(QString());   // cancelled: nothing read
    t.graph->on_actLayEinlesen();
}

TEST(LomGraphLayout, NumbersOutOfRangeAreBoundedAndSaidOnce)
{
    ExportFixture t;
    ScriptedSeam seam;
    // Two lines each hold one number beyond its limit, and the symbol line is within range. The
    // symbol must therefore be read unchanged and not appear in the notice.
    ASSERT_TRUE(writeBytes(t.path(QStringLiteral("in.txt")), "graphMainGeoSetting     200,150,720,520,99999999,400\n"
                                                             "graphOfsLegend          0;-99999\n"
                                                             "SymbolVarSetting        shape(0,0,0,0);size(9);rgb(1,2,3)\n"));
    seam.answerFile(t.path(QStringLiteral("in.txt")));
    t.graph->on_actLayEinlesen();
    ASSERT_EQ(seam.shown.size(), 2);   // the file dialog, then the notice
    EXPECT_EQ(seam.shown.last().title, QStringLiteral("Layout"));
    // Both bounded entries share one notice, each with its whole old and new value: 99999999
    // becomes 16384 and -99999 becomes -10000.
    EXPECT_EQ(seam.shown.last().text,
              "In der Datei " + t.path(QStringLiteral("in.txt"))
                  + " liegen Zahlen ausserhalb des Bereichs, den das Programm verwenden kann. Sie gelten nun so:\n"
                    "graphMainGeoSetting: 200,150,720,520,99999999,400 → 200,150,720,520,16384,400\n"
                    "graphOfsLegend: 0;-99999 → 0;-10000");
    // The bounded value is what gets stored, so a layout saved later carries 16384 and not the
    // number from the file.
    EXPECT_EQ(t.settings.getValue(t.settings.graphMainGeoSetting), QStringLiteral("200,150,720,520,16384,400"));
    EXPECT_EQ(t.settings.getValue(t.settings.SymbolVarSetting), QStringLiteral("shape(0,0,0,0);size(9);rgb(1,2,3)"));
    // One bad number does not discard its line: the position from the same entry still takes
    // effect.
    EXPECT_EQ(t.graph->geometry().topLeft(), QPoint(200, 150));
}

// The picture dialog opens in the table's folder; a suffix the export does not write is
// told as such, naming the suffixes of the dialog's filter, and is no failed write.
TEST(LomGraphPicture, SavesTheViewInTheFormatOfTheSuffix)
{
    ExportFixture t;
    // No table file is written here; the folder part of this name is what the picture dialog has
    // to open in.
    t.doc.setFileName(t.path(QStringLiteral("aufnahmen.tab")));
    ScriptedSeam seam;
    const QString notWritten = QStringLiteral("Bild nicht gespeichert: der Name %1 endet nicht auf .bmp, .jpeg oder .png.\n"
                                              "Nur in diesen Formaten schreibe ich Bilder.");
    // An empty format marks a name that must be refused. G.PNG shows that the suffix is matched
    // without regard to case, and "g" has no suffix at all.
    const struct {
        const char *name;
        const char *format;
    } cases[] = {{"g.png", "png"}, {"g.bmp", "bmp"}, {"g.jpeg", "jpeg"}, {"G.PNG", "png"}, {"g.xyz", ""}, {"g.svg", ""}, {"g", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = t.path(QLatin1String(c.name));
        // Cleared in each round, so that the counts below cover this case alone.
        seam.shown.clear();
        seam.answerFile(path);
        t.graph->on_actGraphSpeichern();
        ASSERT_FALSE(seam.shown.isEmpty());
        EXPECT_EQ(seam.shown.first().kind, QStringLiteral("files"));
        EXPECT_EQ(seam.shown.first().detail, QStringLiteral("Bilddateien (*.bmp *.jpeg *.png);;alle Dateien (*.*)"));
        EXPECT_EQ(seam.fileFolders.last(), t.dir.path());
        if (*c.format) {
            EXPECT_EQ(seam.shown.size(), 1);
            // The format is read from the saved file, so a missing or unreadable picture gives an
            // empty format and fails here.
            EXPECT_EQ(QImageReader(path).format(), QByteArray(c.format));
        } else {
            // The file dialog comes first, then the notice. The name is refused only after the
            // dialog has returned it.
            ASSERT_EQ(seam.shown.size(), 2);
            EXPECT_EQ(seam.shown.last().text, notWritten.arg(path));
            EXPECT_FALSE(QFile::exists(path));
        }
    }

    // The separate legend window saves from its graph's table folder too.
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
    // The new flags differ from the fixture's only in the first character, and the legend window
    // exists only after this rebuild.
    t.graph->rebuild(false);
    ASSERT_NE(t.graph->legendWindow, nullptr);
    // An empty answer cancels the dialog. Nothing needs saving, since only the folder it was
    // opened with is checked.
    seam.answerFile(QString());
    t.graph->legendWindow->on_actGraphSpeichern();
    EXPECT_EQ(seam.fileFolders.last(), t.dir.path());
}
