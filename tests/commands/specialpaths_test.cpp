// Every reader of a chosen file given a path that is no regular file: a pipe without a writer, a folder, a circle of links, a link to nothing.
#include "commandfixture.h"
#include "filefolder.h"
#include "lomartdbmodel.h"
#include "lomgraph.h"
#include "openfile.h"
#include "palettefile.h"
#include "../table/tablefiles.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "safefile.h"

namespace {

// The message texts the seam showed (file dialogs left out).
QStringList messagesOf(const ScriptedSeam &seam)
{
    QStringList texts;
    for (const ScriptedInteraction::Shown &shown : seam.shown)
        if (shown.kind == QLatin1String("message"))
            texts << shown.text;
    return texts;
}

// One reader: the bytes of a file it reads without a word, and its reading of a path
// through its own entry, with the seam the test looks at.
struct Reader {
    const char *name;
    QByteArray regular;
    std::function<void(const QString &path, ScriptedSeam &seam)> read;
};

void readTableFile(const QString &path, int mode)
{
    lomSettings settings;
    LomBuf buf(&settings, nullptr);
    FileRequest req = tableRequest(path, mode);
    if (mode == OpenLineByLine)
        buf.readTable(&req);
    else
        buf.readFile(&req);
    // The file's rows, or the empty table of two rows a failed reading leaves.
    const qsizetype rows = kopfRows(buf).size() + artRows(buf).size();
    if (path.endsWith(QLatin1String("regular_file")))
        EXPECT_GT(rows, 2);
    else
        EXPECT_EQ(rows, 2);
}

const QByteArray TableBytes = "T\tOrt\t\tBern\nA\tPoa annua\t\t1\nA\tCarex flava\t\t2\n";

const Reader readers[] = {
    {"table file", TableBytes, [](const QString &path, ScriptedSeam &) { readTableFile(path, OpenTable); }},
    {"table line by line", TableBytes,
     [](const QString &path, ScriptedSeam &) { readTableFile(path, OpenLineByLine); }},
    {"import of plain lines", TableBytes,
     [](const QString &path, ScriptedSeam &) { readTableFile(path, ImportLines); }},
    {"species list", "$ taxname\tTaxon_name\ts\nPoa annua L.\tPoa annua\t\tA\t1\t4\t\t\t3\n",
     [](const QString &path, ScriptedSeam &) {
         lomArtDbModel db;
         db.readSpeciesList(path);
     }},
    {"trait table", "$ Zeigerwerte\nName\tL\tT\nPoa annua\t7\t5\n",
     [](const QString &path, ScriptedSeam &) {
         lomArtDbModel db;
         db.readTraitTable(QLatin1Char('Z'), path);
     }},
    {"ASCII grid", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 10\nnodata -9999\n1 2\n",
     [](const QString &path, ScriptedSeam &seam) {
         lomSettings settings;
         LomBufInterface layer(&settings, nullptr);
         FileRequest none;
         layer.document()->readFile(&none);
         seam.answerFile(path);
         layer.importAsciiGrid();
         // What cannot be read leaves the labels the import begins with, as before.
         EXPECT_EQ(layer.document()->getCellText(RlomCell{KopfHeadArea, 3, 1}), QStringLiteral("Z"));
     }},
    {"graph layout", "graphTxtAxes              Breite;\n",
     [](const QString &path, ScriptedSeam &seam) {
         lomSettings settings;
         LomBuf doc(&settings, nullptr);
         fillTable(doc, {QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2")}, {});
         doc.markLine('k', 0);
         doc.markLine('k', 1);
         lomGraph graph(GraphScatter, &settings, &doc, nullptr, nullptr);
         seam.answerFile(path);
         graph.on_actLayEinlesen();
     }},
    {"palette collection", "Color;Wiese;rgb(1,2,3)\n",
     [](const QString &path, ScriptedSeam &) { readPaletteCollection(path); }},
};

}   // namespace

TEST(SpecialPaths, EveryReaderRefusesWhatIsNoRegularFileAndSaysWhat)
{
    FileFolder folder;
    const struct {
        const char *name;
        OpenProblem problem;
        std::function<bool(const QString &path)> make;
    } kinds[] = {
        {"regular file", OpenProblem::None, nullptr},
        // Without a writer: a reader that opened it as a file would wait for ever.
        {"pipe", OpenProblem::NotRegular,
         [](const QString &path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        // Which cannot be opened at all: the system says only "no such device or address".
        {"socket", OpenProblem::NotRegular,
         [](const QString &path) {
             const QByteArray name = QFile::encodeName(path);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (size_t(name.size()) >= sizeof(address.sun_path))
                 return false;
             std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
             if (fd >= 0)
                 ::close(fd);
             return bound;
         }},
        {"folder", OpenProblem::Folder, [](const QString &path) { return QDir().mkdir(path); }},
        {"circle of links", OpenProblem::CannotOpen,
         [](const QString &path) {
             return QFile::link(path + QStringLiteral(".other"), path)
                    && QFile::link(path, path + QStringLiteral(".other"));
         }},
        {"link to nothing", OpenProblem::Dangling,
         [](const QString &path) { return QFile::link(path + QStringLiteral(".gone"), path); }},
    };
    for (const Reader &reader : readers) {
        for (const auto &kind : kinds) {
            SCOPED_TRACE(std::string(reader.name) + ", " + kind.name);
            const QString path = folder.path(QString::fromLatin1(reader.name).replace(QLatin1Char(' '), QLatin1Char('_'))
                                             + QLatin1Char('.')
                                             + QString::fromLatin1(kind.name).replace(QLatin1Char(' '), QLatin1Char('_')));
            if (kind.make)
                ASSERT_TRUE(kind.make(path));
            else
                folder.write(QFileInfo(path).fileName(), reader.regular);
            ScriptedSeam seam;
            reader.read(path, seam);
            EXPECT_EQ(messagesOf(seam), kind.problem == OpenProblem::None
                                            ? QStringList()
                                            : QStringList{openProblemMessage(path, kind.problem)});
        }
    }
}

TEST(SpecialPaths, TheMessagesAreThoseOfTheTableReaders)
{
    const QString path = QStringLiteral("/daten/aufnahmen.tab");
    EXPECT_EQ(openProblemMessage(path, OpenProblem::Absent), QStringLiteral("Die Datei /daten/aufnahmen.tab existiert nicht."));
    EXPECT_EQ(openProblemMessage(path, OpenProblem::Dangling), openProblemMessage(path, OpenProblem::Absent));
    EXPECT_EQ(openProblemMessage(path, OpenProblem::Folder),
              QStringLiteral("Fehler: ich konnte Datei /daten/aufnahmen.tab nicht öffnen."));
    EXPECT_EQ(openProblemMessage(path, OpenProblem::CannotOpen), openProblemMessage(path, OpenProblem::Folder));
    EXPECT_EQ(openProblemMessage(path, OpenProblem::NotRegular),
              QStringLiteral("Die Datei /daten/aufnahmen.tab ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät "
                             "oder ein Socket) und wird nicht gelesen."));
    EXPECT_TRUE(openProblemMessage(path, OpenProblem::None).isEmpty());
    // Every reason in German, also the one of a device or socket that cannot be reached.
    EXPECT_EQ(fileErrorReason(ENXIO), QStringLiteral("Unter diesem Namen ist kein Gerät und kein Empfänger erreichbar."));
}
