// The clipboard taken as a table, and several files converted in one run: what each tells, what each writes, what stays.
#include "tablefilefixture.h"

#include "../table/tablefiles.h"
#include "filerequest.h"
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

}   // namespace
