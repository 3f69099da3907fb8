// Tests of importing an ESRI ASCII grid into a new table: columns per raster cell, header values, damaged files.
#include "filefolder.h"
#include "commandfixture.h"
#include "filerequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Imports ESRI ASCII grids and checks the header rows they turn into, one column per raster cell,
// and what the user is told when header and data disagree. Bytes go through importGrid, which
// builds a new table, writes them to a file in dir, queues its path for the file dialog and starts
// the import on layer. Then kopf renders a header row as one string, so label, type and cells are
// compared together. The seam records what was shown in order: the file dialog at 0, a message at
// 1. Loops give layer a fresh interface per case, so no table carries over.
const QByteArray gridHeader2x3("ncols 2\nnrows 3\nxllcorner 100\nyllcorner 200\ncellsize 10\nNODATA_value -9999\n");

class GridImport : public CommandTest {
protected:
    // A new table (one header row, one species row, one column), then the import of the bytes.
    void importGrid(const QByteArray &bytes, ScriptedSeam &seam)
    {
        FileRequest none;
        // Reading with an empty request lays out the new table. Without this step the import would
        // meet an interface that has no rows yet.
        buf().readFile(&none);
        // A failed ASSERT here leaves this helper but not the calling test: the import is skipped
        // and the caller's own expectations still run.
        ASSERT_TRUE(writeBytes(path(), bytes));
        // The answer must be queued before the import starts, because the file dialog opens inside
        // importAsciiGrid.
        seam.answerFile(path());
        layer->importAsciiGrid();
    }
    QString path() const { return dir.filePath(QStringLiteral("raster.asc")); }
    // Header row `row` as "label|type|cell 0|cell 1|...".
    QString kopf(int row)
    {
        // The label stands in cell 1 and the type in cell 0, so they are swapped for reading.
        // value() gives an empty string for a cell that does not exist, so a missing row shows up
        // as a failed comparison and not as a crash.
        QStringList out{buf().rowCells(1, row).value(1), buf().rowCells(1, row).value(0)};
        return (out + buf().rowCells(2, row)).join(QLatin1Char('|'));
    }
    // Removed with its contents when the fixture is destroyed. GoogleTest builds a fixture per
    // test, so raster.asc is shared by the cases of one test but not between tests.
    QTemporaryDir dir;
};

}   // namespace

TEST_F(GridImport, EveryRasterCellBecomesAColumnWithItsCentreAndValue)
{
    ScriptedSeam seam;
    importGrid(gridHeader2x3 + "1 2\n3 -9999\n5 6\n", seam);
    // A sound file shows nothing but the file dialog. ASSERT, because the at(0) calls below need
    // that entry.
    ASSERT_EQ(seam.shown.size(), 1);
    EXPECT_EQ(seam.shown.at(0).kind, QStringLiteral("files"));
    EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Tabelle öffnen"));
    EXPECT_EQ(seam.shown.at(0).detail, QStringLiteral("ESRI ASCII (*.asc);;alle Dateien (*.*)"));
    // The six header values take one cell each in row 0, whatever the raster's size. A raster of
    // fewer than six cells therefore still gets six columns.
    EXPECT_EQ(kopf(0), QStringLiteral("Header|T|NCOLS 2|NROWS 3|XLLCORNER 100|YLLCORNER 200|CELLSIZE 10|NODATA -9999"));
    // X is the centre of the cell: 100 + 0.5 * 10 = 105 and 100 + 1.5 * 10 = 115, repeated for the
    // three raster rows.
    EXPECT_EQ(kopf(1), QStringLiteral("X|F|105|115|105|115|105|115"));
    // The first data line is the top of the raster, so Y falls from row to row: 200 + 2.5 * 10 =
    // 225, then 215 and 205.
    EXPECT_EQ(kopf(2), QStringLiteral("Y|F|225|225|215|215|205|205"));
    // The NODATA value is copied like any other number; it does not become an empty cell.
    EXPECT_EQ(kopf(3), QStringLiteral("Z|F|1|2|3|-9999|5|6"));
    // The caption row of the new table plus X, Y and Z. The species row stays as it was.
    EXPECT_EQ(buf().kopfRowCount(), 4);
    EXPECT_EQ(buf().artRowCount(), 1);
    EXPECT_TRUE(rowsEven(buf()));
    EXPECT_TRUE(layer->isChanged());
    EXPECT_EQ(seam.busyDepth, 0);
}

TEST_F(GridImport, OddLinesOfHeaderAndData)
{
    // Each odd line is read as before and named in one message after the import.
    const struct {
        const char *name;
        QByteArray bytes;
        // Complete rows as kopf returns them; the trailing bars are the empty cells up to the six
        // columns the header values need. A single blank separates values, so "1  2 3" reads as 1,
        // empty, 2, 3 and the fourth value is dropped at ncols 3. Rows past nrows keep counting
        // down: with cellsize 0.5 and nrows 1 the centres are 0.25 and then -0.25.
        QString x, y, z;
        QString said;   // the lines of the message; empty when the file is sound
    } cases[] = {
        {"two blanks in the first header line: no columns",
         "ncols  2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata -1\n1 2\n", "X|F||||||", "Y|F||||||",
         "Z|F||||||", "Zeile 1: ncols fehlt und wird als 0 gelesen."},
        {"two blanks in a data line shift the later values",
         "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 2\nnodata -1\n1  2 3\n", "X|F|1|3|5|||",
         "Y|F|1|1|1|||", "Z|F|1||2|||",
         "Rasterzeilen mit mehr als 3 Werten (ncols): 1, zuerst Zeile 7; die überzähligen Werte werden nicht "
         "gelesen."},
        {"a short line leaves its missing values empty",
         "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 2\nnodata -1\n7 8\n", "X|F|1|3|5|||",
         "Y|F|1|1|1|||", "Z|F|7|8||||",
         "Rasterzeilen mit weniger als 3 Werten (ncols): 1, zuerst Zeile 7; ihre fehlenden Werte bleiben leer."},
        {"a blank line inside the raster is a row without values, blank lines at the end are none",
         "ncols 1\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata -1\n1\n\n3\n\n  \n\n", "X|F|0.5|0.5|0.5|||",
         "Y|F|2.5|1.5|0.5|||", "Z|F|1||3|||",
         "Rasterzeilen mit weniger als 1 Werten (ncols): 1, zuerst Zeile 8; ihre fehlenden Werte bleiben leer."},
        {"lines beyond nrows go on below the raster",
         "ncols 1\nnrows 1\nxllcorner 0.25\nyllcorner 0\ncellsize 0.5\nnodata -1\n1\n2\r\n", "X|F|0.5|0.5||||",
         "Y|F|0.25|-0.25||||", "Z|F|1|2||||",
         "nrows sagt 1, die Datei enthält aber 2 Rasterzeilen; die Zeilen nach der 1. werden unterhalb des Rasters "
         "angefügt."},
        {"header fields that are no numbers read as 0",
         "ncols 1\nnrows x\nxllcorner\nyllcorner 1,5\ncellsize 1\nnodata\n4\n", "X|F|0.5|||||", "Y|F|-0.5|||||",
         "Z|F|4|||||", "Zeile 2: nrows ist keine ganze Zahl (x) und wird als 0 gelesen."},
        {"blanks at the end of the data lines are no values",
         "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 2\nnodata -1\n1 2 \n3 4  \n", "X|F|1|3|1|3||",
         "Y|F|3|3|1|1||", "Z|F|1|2|3|4||", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the interface of the case before, and its table with it.
        layer = std::make_unique<LomBufInterface>(&settings, nullptr);
        ScriptedSeam seam;
        importGrid(c.bytes, seam);
        EXPECT_EQ(kopf(1), c.x);
        EXPECT_EQ(kopf(2), c.y);
        EXPECT_EQ(kopf(3), c.z);
        EXPECT_TRUE(rowsEven(buf()));
        if (c.said.isEmpty()) {
            EXPECT_EQ(seam.shown.size(), 1);   // only the file dialog
        } else {
            // Checked with ASSERT because at(1) must not be reached without a second entry.
            ASSERT_EQ(seam.shown.size(), 2);
            EXPECT_EQ(seam.shown.at(1).kind, QStringLiteral("message"));
            EXPECT_EQ(seam.shown.at(1).text, QStringLiteral("Die Kopfzeilen der Rasterdatei ") + path()
                                                 + QStringLiteral(" passen nicht zu ihren Daten:\n") + c.said);
        }
    }
}

// A header whose counts are negative, too large for a count, or name more or fewer rows
// than the file holds is named, so that empty columns are not left unexplained.
TEST_F(GridImport, HeaderCountsThatDisagreeWithTheDataAreNamed)
{
    const QByteArray rest("xllcorner 0\nyllcorner 0\ncellsize 1\nnodata -9999\n");
    const struct {
        const char *name;
        QByteArray bytes;
        // Columns the raster itself asks for, at least 1 because the new table already has one.
        // The floor of six for the header values is applied further down.
        int columns;
        // The Z row without the padding up to six columns. In the last case "7 8 9" loses its 9
        // and the short lines "3" and "10" each leave an empty cell, giving ten cells from five
        // lines.
        QString z;
        // Message lines in the order they are shown: header fields by line number, then the row
        // count, then short lines, then long ones. A count beyond int must be refused, not cut
        // down: 4294967298 is 2 in its low 32 bits.
        QStringList said;
    } cases[] = {
        // clang-format off
        {"negative ncols", "ncols -2\nnrows 2\n" + rest + "1 2\n3 4\n", 1, "Z|F|",
         {"Zeile 1: ncols ist negativ (-2) und wird als 0 gelesen."}},
        {"negative nrows", "ncols 2\nnrows -1\n" + rest + "1 2\n", 2, "Z|F|1|2",
         {"Zeile 2: nrows ist negativ (-1) und wird als 0 gelesen."}},
        {"ncols beyond any count", "ncols 99999999999\nnrows 1\n" + rest + "1 2\n", 1, "Z|F|",
         {"Zeile 1: ncols ist zu groß (99999999999) und wird als 0 gelesen."}},
        {"nrows beyond any count, ncols not whole", "ncols 2.5\nnrows 4294967298\n" + rest + "1 2\n", 1, "Z|F|",
         {"Zeile 1: ncols ist keine ganze Zahl (2.5) und wird als 0 gelesen.",
          "Zeile 2: nrows ist zu groß (4294967298) und wird als 0 gelesen."}},
        {"fewer rows than nrows leave empty columns", "ncols 2\nnrows 3\n" + rest + "1 2\n", 6, "Z|F|1|2||||",
         {"nrows sagt 3, die Datei enthält aber nur 1 Rasterzeilen; die Spalten der fehlenden bleiben leer."}},
        {"a missing header line and no data", "ncols 2\n", 1, "Z|F|",
         {"Zeile 2: nrows fehlt und wird als 0 gelesen."}},
        {"many rows under a 2 x 2 header, some short and some long",
         "ncols 2\nnrows 2\n" + rest + "1 2\n3\n5 6\n7 8 9\n10\n", 10, "Z|F|1|2|3||5|6|7|8|10|",
         {"nrows sagt 2, die Datei enthält aber 5 Rasterzeilen; die Zeilen nach der 2. werden unterhalb des Rasters "
          "angefügt.",
          "Rasterzeilen mit weniger als 2 Werten (ncols): 2, zuerst Zeile 8; ihre fehlenden Werte bleiben leer.",
          "Rasterzeilen mit mehr als 2 Werten (ncols): 1, zuerst Zeile 10; die überzähligen Werte werden nicht "
          "gelesen."}},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layer = std::make_unique<LomBufInterface>(&settings, nullptr);
        ScriptedSeam seam;
        importGrid(c.bytes, seam);
        EXPECT_EQ(buf().columnCount(), std::max(c.columns, 6));
        // One bar per missing column: with columns 1, five bars follow "Z|F|" and make six empty
        // cells. From six columns on nothing is added.
        EXPECT_EQ(kopf(3), c.z + QString(std::max(0, 6 - c.columns), QLatin1Char('|')));
        EXPECT_TRUE(rowsEven(buf()));
        ASSERT_EQ(seam.shown.size(), 2);
        EXPECT_EQ(seam.shown.at(1).text, QStringLiteral("Die Kopfzeilen der Rasterdatei ") + path()
                                             + QStringLiteral(" passen nicht zu ihren Daten:\n")
                                             + c.said.join(QLatin1Char('\n')));
    }
}

TEST_F(GridImport, CancelChangesNothingAndAnUnreadableFileIsToldAndLeavesTheLabels)
{
    {
        ScriptedSeam seam;
        // An empty path stands for a cancelled file dialog.
        seam.answerFile(QString());
        layer->importAsciiGrid();
        // No table was laid out before this import, so a count of 0 shows that cancelling does not
        // write the labels either.
        EXPECT_EQ(buf().kopfRowCount(), 0);
        EXPECT_FALSE(layer->isChanged());
    }
    // The labels stay; what kept the file from being read is said as the table readers say it.
    const struct {
        // One path names no file; the other is the directory itself, which exists but cannot be
        // opened as a file. They lead to different messages.
        QString path;
        QString said;
    } unreadables[] = {
        {dir.filePath(QStringLiteral("missing.asc")),
         QStringLiteral("Die Datei ") + dir.filePath(QStringLiteral("missing.asc")) + QStringLiteral(" existiert nicht.")},
        {dir.path(), QStringLiteral("Fehler: ich konnte Datei ") + dir.path() + QStringLiteral(" nicht öffnen.")},
    };
    for (const auto &unreadable : unreadables) {
        layer = std::make_unique<LomBufInterface>(&settings, nullptr);
        // Done by hand because importGrid would write a readable file and answer with its path.
        FileRequest none;
        buf().readFile(&none);
        ScriptedSeam seam;
        seam.answerFile(unreadable.path);
        layer->importAsciiGrid();
        // One empty cell after the type: the labels are written, but the table keeps its single
        // column when no raster could be read.
        EXPECT_EQ(kopf(0), QStringLiteral("Header|T|"));
        EXPECT_EQ(kopf(1), QStringLiteral("X|F|"));
        EXPECT_EQ(kopf(3), QStringLiteral("Z|F|"));
        ASSERT_EQ(seam.shown.size(), 2);   // the file dialog, then the message
        EXPECT_EQ(seam.shown.at(1).text, unreadable.said);
    }
}

// A header that names far more cells than the file can hold must not make a table of that
// size: the import stops with a message instead.
TEST_F(GridImport, HeaderNamingMoreCellsThanTheFileHoldsStopsWithAMessage)
{
    const struct {
        const char *name;
        QByteArray bytes;
        // Upper bound for the columns left after the stop. The last case asks for 100 lines of 40
        // cells, 4000 columns from about 200 bytes of data, and must stop well before that.
        int maxColumns;
    } cases[] = {
        {"huge raster", "ncols 2000000000\nnrows 2000000000\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata 0\n1\n", 6},
        {"huge rows of an empty raster", "ncols 2000000000\nnrows 0\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata 0\n1\n",
         6},
        {"many short lines below a wide raster",
         "ncols 40\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata 0\n" + QByteArray("1\n").repeated(100), 600},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layer = std::make_unique<LomBufInterface>(&settings, nullptr);
        ScriptedSeam seam;
        importGrid(c.bytes, seam);
        // value(1) gives an empty string if no message came, so the comparison fails without
        // reading past the list.
        EXPECT_EQ(seam.shownTexts().value(1), QStringLiteral("Die Rasterdatei ") + path()
                                                  + QStringLiteral(" ist beschädigt: ihre Kopfzeilen passen nicht zu den Daten."));
        // A bound and not an exact number, since the import may have added some columns before it
        // stops.
        EXPECT_LE(buf().columnCount(), c.maxColumns);
        // Label and type only; how many cells follow depends on where the import stopped.
        EXPECT_EQ(kopf(1).left(4), QStringLiteral("X|F|"));
        EXPECT_TRUE(rowsEven(buf()));
    }
}
