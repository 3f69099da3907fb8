// The clipboard taken as a table, and several files converted in one run: what each tells, what each writes, what stays.
#include "tablefilefixture.h"

#include "../table/tablefiles.h"
#include "artrecord.h"
#include "filerequest.h"
#include "lomartdbmodel.h"
#include "sharedconstants_base.h"
#include "openfile.h"
#include "tablefilecommands.h"
#include "textbytes_codec.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

class ClipConvert : public TableFileCommandTest {
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    void openTable() { table({QStringLiteral("T|Ort||kept")}, {QStringLiteral("A|Poa annua||1")}); }
    std::string cells() { return (kopfRows(buf()) + artRows(buf())).join(QLatin1Char('\n')).toStdString(); }
    QString tableFile(const QString &name, const QString &cell)
    {
        return folder.write(name, "T\tOrt\t\t" + cell.toUtf8() + "\nA\tPoa annua\t\t1\n");
    }
    FileRequest several(int mode, TextEncoding encoding = TextEncoding::Utf8)
    {
        FileRequest req;
        req.mode = mode;
        req.severalFiles = true;
        req.encoding = encoding;
        return req;
    }
};

// A clipboard that holds no text (a picture, nothing, only blanks) or a text with NUL
// characters is not read: the user is told so in the clipboard's words, never by the path of
// the program's clip file, and the table, its name and the recent files stay as they were.
TEST_F(ClipConvert, AClipboardWithoutATableTextSaysSoAndLeavesTheTable)
{
    const QString noText = QStringLiteral("Die Zwischenablage enthält keinen Text.");
    const QString nul =
        QStringLiteral("Der Text der Zwischenablage enthält Null-Zeichen; er ist keine Tabelle und wird nicht gelesen.");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const struct {
        const char *what;
        std::function<void()> put;
        QString told;
    } cases[] = {
        {"picture", [&] { QGuiApplication::clipboard()->setImage(picture); }, noText},
        {"nothing", [] { QGuiApplication::clipboard()->clear(); }, noText},
        {"blanks", [] { QGuiApplication::clipboard()->setText(QStringLiteral(" \t\n\n")); }, noText},
        {"NUL", [] { QGuiApplication::clipboard()->setText(QStringLiteral("T\tOrt\t\ta") + QChar(0) + QStringLiteral("b\n")); },
         nul},
    };
    for (const auto &c : cases) {
        for (const int mode : {OpenTable, OpenLineByLine, ImportLines, ImportTransposed, ImportLongList}) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(mode));
            seam.shown.clear();
            openTable();
            buf().setFileName(QStringLiteral("/daten/wiese.tab"));
            c.put();
            FileRequest req;
            req.mode = mode;
            req.clipboard = true;
            bool read = true;
            EXPECT_FALSE(openTableFileChecked(&buf(), &settings, &req, &read));
            EXPECT_FALSE(read);
            EXPECT_FALSE(req.outOfMemory);
            EXPECT_EQ(messages(), QStringList{c.told});
            EXPECT_EQ(cells(), "T|Ort||kept\nA|Poa annua||1");
            EXPECT_EQ(buf().fileName(), QStringLiteral("/daten/wiese.tab"));
            EXPECT_TRUE(settings.getHistoryList(QStringLiteral("FileHistory")).isEmpty());
        }
    }
}

// A clipboard text cut inside its last character (half a pair of surrogates) is read with
// that character as U+FFFD, and the user is told so as of the clipboard; the half character
// does not become a "?" without a word.
TEST_F(ClipConvert, AClipboardTextCutInItsLastCharacterIsReadWithAReplacementMark)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("T\tOrt\t\tWiese\nT\tNotiz\t\tBlume ") + QChar(0xD83C));
    openTable();
    FileRequest req;
    req.mode = OpenTable;
    req.clipboard = true;
    bool read = false;
    EXPECT_TRUE(openTableFileChecked(&buf(), &settings, &req, &read));
    EXPECT_TRUE(read);
    EXPECT_EQ(text(2, 1, 0), QStringLiteral("Blume \uFFFD"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Der Text der Zwischenablage endet mitten in einem Zeichen (Zeile 2), "
                                                     "er ist wohl abgeschnitten. Das unvollständige Zeichen wird als "
                                                     "„\uFFFD“ gelesen.")});
}

// Two chosen files of one name but for their extensions each become a table of their own,
// named by their whole file name, where both became import_x.tab, the first overwritten
// without a word. A file whose output would be another chosen file takes its whole name as
// well, so that no chosen file is written over. At the end the run lists what it converted.
TEST_F(ClipConvert, FilesOfOneBaseNameEachGetTheirOwnOutput)
{
    const QString csv = folder.write(QStringLiteral("x.csv"), "Ort\tAus CSV\n");
    const QString txt = folder.write(QStringLiteral("x.txt"), "Ort\tAus TXT\n");
    openTable();
    seam.answerFiles({csv, txt});
    FileRequest req = several(ImportLines);
    EXPECT_FALSE(openTableFile(&buf(), &settings, &req));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_x.csv.tab"))), QStringLiteral("Aus CSV"));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_x.txt.tab"))), QStringLiteral("Aus TXT"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("import_x.tab"))));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ich habe die 2 Dateien umgewandelt:\n") + csv
                                      + QStringLiteral(" → import_x.csv.tab\n") + txt + QStringLiteral(" → import_x.txt.tab")});

    // a.tab would become import_a.tab, which is chosen too: it becomes import_a.tab.tab.
    seam.shown.clear();
    const QString a = tableFile(QStringLiteral("a.tab"), QStringLiteral("A"));
    const QString importA = tableFile(QStringLiteral("import_a.tab"), QStringLiteral("chosen"));
    seam.answerFiles({importA, a});
    FileRequest tables = several(OpenTable);
    openTableFile(&buf(), &settings, &tables);
    EXPECT_EQ(storedCell(importA), QStringLiteral("chosen"));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_a.tab.tab"))), QStringLiteral("A"));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_import_a.tab"))), QStringLiteral("chosen"));
    EXPECT_EQ(cells(), "T|Ort||kept\nA|Poa annua||1");
}

#ifdef Q_OS_UNIX
// Each file that fails is told once, by the reader or the writer, with its name and the
// reason, and no bare "Fehler" follows; at the end the run lists what it converted and what
// not. A file the system refuses to open gives the system's reason.
TEST_F(ClipConvert, EachFailedFileIsToldOnceWithItsReasonAndTheRunListsWhatItConverted)
{
    const QString a = tableFile(QStringLiteral("a.tab"), QStringLiteral("A"));
    const QString gone = folder.path(QStringLiteral("gone.tab"));
    const QString loop = folder.path(QStringLiteral("loop.tab"));
    ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);
    openTable();
    seam.answerFiles({a, gone, loop});
    FileRequest req = several(ExportLongList);
    EXPECT_FALSE(saveTableFile(&buf(), &settings, &req));
    EXPECT_FALSE(req.outOfMemory);
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("Die Datei ") + gone + QStringLiteral(" existiert nicht."),
                           QStringLiteral("Fehler: ich konnte Datei ") + loop
                               + QStringLiteral(" nicht öffnen.\nDer Pfad enthält zu viele symbolische Verknüpfungen."),
                           QStringLiteral("Ich habe 1 von 3 Dateien umgewandelt:\n") + a
                               + QStringLiteral(" → export_a.txt\nNicht umgewandelt:\n") + gone + QLatin1Char('\n') + loop}));
    EXPECT_TRUE(FileFolder::read(folder.path(QStringLiteral("export_a.txt"))).contains("Poa annua"));
    EXPECT_EQ(cells(), "T|Ort||kept\nA|Poa annua||1");
}
#endif

// The command decides which files are read as the program's own tables: every kind but the
// import reads them as table files in UTF-8, whatever mode and encoding the request brings
// (the table form of the export dialog carries 8, the mode of the line reader), and writes
// what the single command of that form writes.
TEST_F(ClipConvert, TableFilesAreReadAsTablesWhateverModeTheRequestCarries)
{
    const QString meadow = QStringLiteral("Gänseblümchen „Wiese“");
    const QString source = tableFile(QStringLiteral("a.tab"), meadow);
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::SingleByte}) {
        SCOPED_TRACE(int(encoding));
        seam.shown.clear();
        seam.answerFiles({source});
        FileRequest req = several(ExportTable, encoding);
        EXPECT_FALSE(convertTableFiles(QLatin1Char('S'), &req, &settings));
        const QByteArray written = FileFolder::read(folder.path(QStringLiteral("export_a.tab")));
        EXPECT_TRUE(written.contains(TextEncoder(encoding)(meadow))) << written.toStdString();
        // Read as a table file, it enters the recent files as every table file read does.
        EXPECT_EQ(settings.getHistoryList(QStringLiteral("FileHistory")).value(1), source);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Ich habe die Datei umgewandelt:")));
    }
}

// With the form "Tabellendatei Zeile für Zeile" and several files, each chosen file is read
// line by line in the chosen encoding and saved as a table beside it; none replaces the open
// table (the first chosen file did, the others unread).
TEST_F(ClipConvert, SeveralFilesReadLineByLineAreEachConverted)
{
    const QString a = folder.write(QStringLiteral("a.tab"), "T\tOrt\t\tH\xF6he\nA\tPoa annua\t\t1\n");
    const QString b = folder.write(QStringLiteral("b.tab"), "T\tOrt\t\tT\xE4ler\nA\tPoa annua\t\t2\n");
    openTable();
    seam.answerFiles({a, b});
    FileRequest req = several(OpenLineByLine, TextEncoding::SingleByte);
    EXPECT_FALSE(openTableFile(&buf(), &settings, &req));
    EXPECT_EQ(seam.shown.first().detail, SharedConstants::FileFilterTables);
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_a.tab"))), QStringLiteral("Höhe"));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_b.tab"))), QStringLiteral("Täler"));
    EXPECT_EQ(cells(), "T|Ort||kept\nA|Poa annua||1");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Ich habe die 2 Dateien umgewandelt:")));
}

// A species list that knows two names, so that an import finds where the species rows begin.
class ConvertCsv : public ClipConvert {
protected:
    ConvertCsv()
    {
        const auto record = [](const char *full, const char *plain, int id) {
            return ArtRecord::fromListFields({full, plain, "", "A", QString::number(id), "4", "", "", "3"});
        };
        db.setSpeciesList({record("Poa annua L.", "Poa annua", 0), record("Abies alba Mill.", "Abies alba", 1)});
        db.rankCodes = QStringList{"1 subsp.", "0 aggr.", "8 cf."};
    }

    // The lines as a delimited text: a cell that holds the delimiter or the qualifier is
    // quoted, its qualifiers doubled.
    static QByteArray delimited(const QList<QStringList> &lines, const QString &delimiter, const QString &qualifier)
    {
        QStringList out;
        for (const QStringList &line : lines) {
            QStringList cells;
            for (QString cell : line) {
                if (!qualifier.isEmpty() && ((!delimiter.isEmpty() && cell.contains(delimiter)) || cell.contains(qualifier)))
                    cell = qualifier + cell.replace(qualifier, qualifier + qualifier) + qualifier;
                cells << cell;
            }
            out << cells.join(delimiter);
        }
        return (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    }
    // The lines of a source of the form: header rows, a known and an unknown species; cells
    // that hold `inner` and `quote`. The line reader's lines begin with their type.
    static QList<QStringList> sourceLines(int form, const QString &inner, const QString &quote)
    {
        QList<QStringList> lines{
            {QStringLiteral("T"), QStringLiteral("Ort"), QStringLiteral("Wiese") + inner + QStringLiteral("oben"),
             QStringLiteral("Wald"), QStringLiteral("Gänseblümchen „Rand“")},
            {QStringLiteral("T"), QStringLiteral("Notiz"), QStringLiteral("sagt ") + quote + QStringLiteral("ja") + quote,
             QString(), QStringLiteral("it's")},
            {QStringLiteral("A"), QStringLiteral("Poa annua"), QStringLiteral("1"), QStringLiteral("+"), QString()},
            {QStringLiteral("A"), QStringLiteral("Fooia una"), QString(), QStringLiteral("2"), QStringLiteral("r")},
        };
        for (QStringList &line : lines) {
            if (form == OpenLineByLine)
                line.insert(2, QString());
            else
                line.removeFirst();
        }
        return lines;
    }
    // Every cell of the table, a line per row and part, and the column count.
    static QStringList everything(const LomBuf &doc)
    {
        return kopfRows(doc) + QStringList{QStringLiteral("--")} + artRows(doc)
               + QStringList{QString::number(doc.columnCount())};
    }

    lomArtDbModel db;
};

// "Importieren" with "Mehrere Dateien einzeln umwandeln" writes each output as "Speichern
// unter" writes a table, whatever delimiter and qualifier it read with: "Öffnen" reads every
// output as the single import read its source, for each delimiter and qualifier the import
// dialog offers and each form that reads delimited lines, the species rows found by the
// species list as the single import finds them. Before, the output kept the import's
// delimiter and qualifier and opened as one column of whole lines, and the conversion found
// no species row.
TEST_F(ConvertCsv, EveryConvertedFileOpensAsItsSingleImport)
{
    const QString delimiters[] = {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(","), QStringLiteral("|"),
                                  QString()};
    const QString qualifiers[] = {QString(), QStringLiteral("\""), QStringLiteral("'")};
    for (const int form : {int(ImportLines), int(ImportTransposed), int(OpenLineByLine)}) {
        for (const QString &delimiter : delimiters) {
            for (const QString &qualifier : qualifiers) {
                SCOPED_TRACE("form " + std::to_string(form) + ", delimiter \"" + delimiter.toStdString()
                             + "\", qualifier \"" + qualifier.toStdString() + "\"");
                // Cells that hold the delimiter and the qualifiers where a qualifier keeps them one
                // cell; a TAB in a cell is written as a blank by every save of a table, one
                // converted or not.
                const QString inner =
                    qualifier.isEmpty() || delimiter.isEmpty() || delimiter == QLatin1String("\t") ? QStringLiteral(" ") : delimiter;
                const QString quote = qualifier.isEmpty() ? QStringLiteral("»") : qualifier;
                const QList<QStringList> lines = sourceLines(form, inner, quote);
                const QString source = folder.write(QStringLiteral("quelle.csv"), delimited(lines, delimiter, qualifier));
                const QString output = folder.path(QStringLiteral("import_quelle.tab"));
                QFile::remove(output);
                FileRequest req;
                req.mode = form;
                req.delimiter = delimiter;
                req.qualifier = qualifier;

                // The single import, cut to what it uses as the window cuts it.
                LomBuf single(&settings, &db);
                FileRequest one = req;
                one.name = source;
                bool loaded = false;
                ASSERT_TRUE(openTableFileChecked(&single, &settings, &one, &loaded));
                ASSERT_TRUE(loaded);
                single.trimToExtent(single.getUsedExtent());

                LomBuf window(&settings, &db);
                FileRequest several = req;
                several.severalFiles = true;
                seam.shown.clear();
                seam.answerFiles({source});
                EXPECT_FALSE(openTableFile(&window, &settings, &several));
                EXPECT_EQ(messages(), QStringList{QStringLiteral("Ich habe die Datei umgewandelt:\n") + source
                                                  + QStringLiteral(" → import_quelle.tab")});
                // Written as "Speichern unter" writes the single import.
                FileRequest saveAs = tableFileRequest(SaveAs);
                saveAs.name = folder.path(QStringLiteral("einzeln.tab"));
                ASSERT_TRUE(saveTableFile(&single, &settings, &saveAs));
                EXPECT_EQ(FileFolder::read(output), FileFolder::read(saveAs.name));

                // Opened as "Öffnen" opens a table.
                LomBuf opened(&settings, &db);
                FileRequest open;
                open.mode = OpenTable;
                open.name = output;
                ASSERT_TRUE(openTableFileChecked(&opened, &settings, &open, &loaded));
                ASSERT_TRUE(loaded);
                EXPECT_EQ(everything(opened), everything(single));
                // Not an empty or one-column table: the delimiter was read. (The line reader gives
                // a delimiter inside a quoted cell as "<delimiter>".)
                if (!delimiter.isEmpty() && form == ImportLines) {
                    EXPECT_EQ(opened.artRowCount(), 2);
                    EXPECT_EQ(opened.getCellText(RlomCell{KopfDataArea, 0, 0}), QStringLiteral("Wiese") + inner + QStringLiteral("oben"));
                    EXPECT_EQ(opened.getCellText(RlomCell{KopfDataArea, 1, 0}),
                              QStringLiteral("sagt ") + quote + QStringLiteral("ja") + quote);
                }
            }
        }
    }
}

// An export's outputs keep the delimiter, qualifier and encoding chosen, and read their
// sources as "Öffnen" reads a table file, whatever delimiter the export writes with: each
// output is what a single export of the opened source writes. Before, the sources were read
// with the export's delimiter, each line one cell.
TEST_F(ConvertCsv, EveryExportOfSeveralFilesIsItsSingleExport)
{
    const QString source = tableFile(QStringLiteral("a.tab"), QStringLiteral("Wiese, oben | \"links\""));
    for (const int mode : {int(ExportLines), int(ExportTable)}) {
        for (const QString &delimiter : {QStringLiteral(";"), QStringLiteral(","), QStringLiteral("|")}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", delimiter " + delimiter.toStdString());
            const QString output = folder.path(mode == ExportTable ? QStringLiteral("export_a.tab") : QStringLiteral("export_a.txt"));
            QFile::remove(output);
            FileRequest req;
            req.mode = mode;
            req.delimiter = delimiter;
            req.qualifier = QStringLiteral("\"");
            req.encoding = TextEncoding::SingleByte;
            req.severalFiles = true;
            seam.answerFiles({source});
            LomBuf window(&settings, &db);
            EXPECT_FALSE(saveTableFile(&window, &settings, &req));

            LomBuf opened(&settings, &db);
            FileRequest open;
            open.mode = OpenTable;
            open.name = source;
            ASSERT_TRUE(openTableFile(&opened, &settings, &open));
            FileRequest single;
            single.mode = mode;
            single.delimiter = delimiter;
            single.qualifier = QStringLiteral("\"");
            single.encoding = TextEncoding::SingleByte;
            single.name = folder.path(QStringLiteral("einzeln.txt"));
            ASSERT_TRUE(saveTableFile(&opened, &settings, &single));
            const QByteArray written = FileFolder::read(output);
            EXPECT_EQ(written, FileFolder::read(single.name));
            EXPECT_TRUE(written.contains(QByteArray("Poa annua") + delimiter.toLatin1())) << written.toStdString();
        }
    }
}

// Files and outputs are compared where the system puts them: "sub/../x.csv" is "x.csv",
// converted once, and outputs that meet through a link (import_y.tab leading to
// import_x.tab), or an output that is a link to a chosen file, take their whole file names. Before, they were compared as texts, and one output was written over
// the other, or over a chosen file, without a word.
TEST_F(ConvertCsv, OutputsThatMeetThroughLinksOrDotsAreKeptApart)
{
    ASSERT_TRUE(QDir(folder.path(QString())).mkdir(QStringLiteral("sub")));
    const QString x = folder.write(QStringLiteral("x.csv"), "Ort\tAus CSV\n");
    const QString xAgain = folder.path(QStringLiteral("sub/../x.csv"));
    const QString y = folder.write(QStringLiteral("y.txt"), "Ort\tAus Y\n");
    const QString z = folder.write(QStringLiteral("z.txt"), "Ort\tAus Z\n");
    // import_y.tab leads to x's output, import_z.tab to the chosen file y.txt.
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("import_x.tab")), folder.path(QStringLiteral("import_y.tab"))));
    ASSERT_TRUE(QFile::link(y, folder.path(QStringLiteral("import_z.tab"))));
    seam.answerFiles({x, xAgain, y, z});
    FileRequest req = several(ImportLines);
    LomBuf window(&settings, &db);
    EXPECT_FALSE(openTableFile(&window, &settings, &req));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Ich habe die 3 Dateien umgewandelt:\n") + x
                                      + QStringLiteral(" → import_x.csv.tab\n") + y + QStringLiteral(" → import_y.txt.tab\n")
                                      + z + QStringLiteral(" → import_z.txt.tab")});
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_x.csv.tab"))), QStringLiteral("Aus CSV"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("import_x.tab"))));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_y.txt.tab"))), QStringLiteral("Aus Y"));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_z.txt.tab"))), QStringLiteral("Aus Z"));
    EXPECT_EQ(FileFolder::read(y), QByteArray("Ort\tAus Y\n"));
}

}   // namespace
