// Exchange files for the external statistics program: numbering, contents, failures, start script.
#include <gtest/gtest.h>

#include "../support/scriptedseam.h"
#include "analysisfixture.h"
#include "childprocess.h"
#include "filefolder.h"
#include "externfiles.h"
#include "messages.h"
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The table of the exchange tests in a temporary program folder.
struct ExchangeTable {
    // The default table has three relevés and holds the awkward entries on purpose: "NA" and empty
    // cells in the header and in the covers, and "zz", which is no cover in percent.
    explicit ExchangeTable(const QStringList &kopf = {QStringLiteral("T|Höhe||12|NA|"),
                                                      QStringLiteral("T|Ort||A||B"),
                                                      QStringLiteral("T|Hang||x|y|")},
                           const QStringList &art = {QStringLiteral("A|Poa||37.5|NA|"),
                                                     QStringLiteral("A|Carex||zz|1|2")},
                           int coverKind = CoverCodeKind::Percent)
        : table(kopf, art, coverKind)
    {
        // The writers place their files in the RData folder below this path and make that folder
        // themselves.
        table.settings.appDir = dir.path();
    }
    QString read(const QString &name) const
    {
        const QString path = dir.path() + QStringLiteral("/RData/") + name;
        return QFile::exists(path) ? readText(path) : QStringLiteral("<missing>");
    }
    bool exists(const QString &name) const { return QFile::exists(dir.path() + QStringLiteral("/RData/") + name); }
    // Declared before the table so that the folder outlives it.
    QTemporaryDir dir;
    AnalysisTable table;
};

// A catalogue row: group, task, name, marker, command, extra text and the pairs.
QStringList callRow(const QStringList &pairs)
{
    // The marker stands directly after the name here. The pairs decide which data files are
    // written and which numbers they get.
    return QStringList{"1 Gruppe", "1 Aufgabe", "f", "zR", "f(.d(1))", "extra"} + pairs;
}

}   // namespace

// Each writer gets its file number as the last argument and puts one relevé on each line, so a
// table row becomes a column of the file.
TEST(ExternFiles, ColumnWiseContents)
{
    ScriptedSeam seam;
    ExchangeTable x;
    LomBuf &doc = x.table.doc;
    // The selection strings have one digit per header row: "011" takes Ort and Hang. Groups join
    // the chosen cells with dots and drop leading empty cells, but keep inner and trailing ones.
    // Relevé 2 with "NA", "" and "y" gives "NA..y", and relevé 3 with "", "B" and "" gives "B.".
    // Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06.
    const struct {
        const char *what;
        std::function<ExchangeReport()> write;
        QString expected;
    } cases[] = {
        {"vector", [&] { return writeExternVector(doc, 0, 1); }, "nr;Höhe\n1;12\n2;NA\n3;"},
        {"header matrix", [&] { return writeExternMatrix(doc, 0, QLatin1Char('k'), "011", 1); },
         "nr;Ort;Hang\n1;A;x\n2;;y\n3;B;"},
        {"no row chosen", [&] { return writeExternMatrix(doc, 0, QLatin1Char('k'), "000", 1); }, "nr\n1\n2\n3"},
        {"groups", [&] { return writeExternMatrix(doc, 0, QLatin1Char('g'), "111", 1); },
         "nr;Gruppe\n1;12.A.x\n2;NA..y\n3;B."},
        {"groups without leading empties", [&] { return writeExternMatrix(doc, 0, QLatin1Char('g'), "011", 1); },
         "nr;Gruppe\n1;A.x\n2;y\n3;B."},
        {"choice", [&] { return writeExternChoice(doc, 2, 1); }, "Wert\n2"},
        {"value", [&] { return writeExternValue(doc, 1234567.0, 1); }, "Wert\n1.23457e+06"},
        {"small value", [&] { return writeExternValue(doc, 1e-7, 1); }, "Wert\n1e-07"},
        {"list", [&] { return writeExternList(doc, "a,,b", 1); }, "L0;L1;L2\na;;b"},
        {"empty list", [&] { return writeExternList(doc, "", 1); }, "L0\n"},
    };
    for (const auto &c : cases) {
        // All cases write to the same number. Removing the file first lets a writer that produces
        // nothing show up as "<missing>" instead of leaving the text of the case before.
        QFile::remove(x.dir.path() + "/RData/LomDat1.$sp");
        const ExchangeReport report = c.write();
        EXPECT_TRUE(report.written()) << c.what;
        EXPECT_TRUE(report.invalidCovers.isEmpty()) << c.what;
        EXPECT_EQ(x.read("LomDat1.$sp"), c.expected) << c.what;
    }
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(ExternFiles, SpeciesCoversAsPercentages)
{
    // "zz" is no cover code; "NA" without the option is one too. The writer counts them for
    // the command, which tells the user; it shows nothing itself.
    const struct {
        // With 0x200 the "NA" of Poa is written as 0.01 and leaves "zz" as the one invalid cover.
        // With 0 it is written as 0 and counts as invalid too, which makes two. The empty cell
        // gives 0 in both cases and is not counted.
        quint32 checkOptions;
        QString expected;
        int invalid;
    } cases[] = {
        {0x200, "nr;Poa;Carex\n1;37.5;0\n2;0.01;1\n3;0;2", 1},
        {0, "nr;Poa;Carex\n1;37.5;0\n2;0;1\n3;0;2", 2},
    };
    for (const auto &c : cases) {
        ScriptedSeam seam;
        ExchangeTable x;
        const ExchangeReport report = writeExternMatrix(x.table.doc, c.checkOptions, QLatin1Char('a'), "11", 4);
        EXPECT_TRUE(report.written());
        EXPECT_EQ(x.read("LomDat4.$sp"), c.expected);
        EXPECT_EQ(report.invalidCovers, QList<int>{c.invalid});
        EXPECT_TRUE(seam.shown.isEmpty());
    }
    // Braun-Blanquet codes go out as their class means.
    ScriptedSeam seam;
    ExchangeTable bb({QStringLiteral("T|Ort||A|B")}, {QStringLiteral("A|Poa||r|5")}, CoverCodeKind::BrBl);
    EXPECT_TRUE(writeExternMatrix(bb.table.doc, 0, QLatin1Char('a'), "1", 1).written());
    const QStringList lines = bb.read("LomDat1.$sp").split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_GT(lines.at(2).section(';', 1).toDouble(), 50.0);
}

TEST(ExternFiles, NumberingFollowsThePairs)
{
    ScriptedSeam seam;
    ExchangeTable x;
    ExternCallValues values;
    // Each string is shorter than the table has rows; a row without a digit counts as not chosen.
    // So "1" takes just the first header row, or just the first species Poa.
    values.matrixSelections = {"1", "1", "1", "1"};
    values.values[0] = 0.05;
    // A vector left unchosen uses up number 1; the fifth matrix takes none; an unknown
    // kind and a lower-case kind take none; the two whole tables take two numbers.
    const QStringList row = callRow({"V", "Vektor", "M1", "Matrix", "M2", "Matrix", "M3", "Kategorien",
                                     "M4", "Species", "M5", "Matrix", "x", "vektor", "", "Ord", "", "Ord",
                                     "W;1", "Wert", "lonely"});
    const ExchangeReport report = writeExternFiles(x.table.doc, 0x200, row, values);
    EXPECT_TRUE(report.written());
    EXPECT_EQ(x.read("LomCmd.$sp"), "f(.d(1))");
    EXPECT_FALSE(x.exists("LomDat1.$sp"));
    EXPECT_EQ(x.read("LomDat2.$sp"), "nr;Höhe\n1;12\n2;NA\n3;");
    EXPECT_EQ(x.read("LomDat4.$sp"), "nr;Gruppe\n1;12\n2;NA\n3;");
    // The option 0x200 is passed above, so the "NA" of Poa goes out as 0.01 here.
    EXPECT_EQ(x.read("LomDat5.$sp"), "nr;Poa\n1;37.5\n2;0.01\n3;0");
    EXPECT_EQ(x.read("LomDat6.$sp"), x.read("LomDat7.$sp"));
    EXPECT_TRUE(x.read("LomDat6.$sp").startsWith("nr;Poa;Carex\n"));
    // The value comes from the answers, 0.05, and not from the default 1 in the cell "W;1".
    EXPECT_EQ(x.read("LomDat8.$sp"), "Wert\n0.05");
    EXPECT_FALSE(x.exists("LomDat9.$sp"));
    // The invalid cover "zz" is counted once for each of the two whole-table files.
    EXPECT_EQ(report.invalidCovers, QList<int>({1, 1}));
}

TEST(ExternFiles, RowWithoutMarkerWritesAnEmptyCommand)
{
    ScriptedSeam seam;
    ExchangeTable x;
    // The "Vektor" pair is not read without the marker, so no data file appears. The command file
    // is still written, and its empty text differs from the "<missing>" of an absent file.
    EXPECT_TRUE(writeExternFiles(x.table.doc, 0, {"1 G", "1 A", "f", "V", "Vektor"}, ExternCallValues{}).written());
    EXPECT_EQ(x.read("LomCmd.$sp"), "");
    EXPECT_FALSE(x.exists("LomDat1.$sp"));
}

TEST(ExternFiles, SeparatorsInsideTableTextsKeepTheFieldsInPlace)
{
    ScriptedSeam seam;
    // A semicolon inside a text would split it into two fields, so it is written as a comma: "A;B"
    // becomes "A,B" and the heading "Ort;Lage" becomes "Ort,Lage".
    ExchangeTable x({QStringLiteral("T|Ort;Lage||A;B|C|D")}, {QStringLiteral("A|Poa||1|1|1")});
    EXPECT_TRUE(writeExternVector(x.table.doc, 0, 1).written());
    EXPECT_EQ(x.read("LomDat1.$sp"), "nr;Ort,Lage\n1;A,B\n2;C\n3;D");
}

TEST(ExternFiles, FailedWriteIsReported)
{
    ScriptedSeam seam;
    ExchangeTable x;
    // The exchange folder cannot be made: a file of that name is in the way.
    ASSERT_TRUE(writeBytes(x.dir.path() + "/RData", QByteArray()));
    ExternCallValues values;
    const ExchangeReport report = writeExternFiles(x.table.doc, 0, callRow({"W", "Wert"}), values);
    EXPECT_FALSE(report.written());
    // The command file comes first in the set, so it is the one the message names.
    EXPECT_EQ(report.problem,
              notWrittenMessage(x.dir.path() + "/RData/LomCmd.$sp", "Ein Teil des Pfades ist kein Ordner.")
                  + "\nKeine der Dateien für das Statistikprogramm wurde geändert.");
}

TEST(ExternFiles, AFileThatCannotBeWrittenLeavesTheEarlierSetWhole)
{
    ScriptedSeam seam;
    ExchangeTable x;
    ExternCallValues values;
    values.values[0] = 1.5;
    values.listTexts[0] = "a,b";
    const QStringList row = callRow({"W", "Wert", "L", "Liste"});
    // This first call succeeds and leaves a complete set, which the failing call further down must
    // not touch.
    ASSERT_TRUE(writeExternFiles(x.table.doc, 0, row, values).written());
    const QStringList names{"LomCmd.$sp", "LomDat1.$sp", "LomDat2.$sp"};
    QStringList before;
    for (const QString &name : names)
        before.append(x.read(name));
    EXPECT_EQ(before, QStringList({"f(.d(1))", "Wert\n1.5", "L0;L1\na;b"}));

    // The next call cannot write its list file: its command and value file stay unwritten.
    const QString list = x.dir.path() + "/RData/LomDat2.$sp";
    // Only the last file of the set is made read-only, so the command and the value file could
    // still be replaced. The new values differ from the old ones, and a partly written set would
    // show in the comparison.
    ASSERT_TRUE(QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    values.values[0] = 2.5;
    values.listTexts[0] = "c";
    EXPECT_EQ(writeExternFiles(x.table.doc, 0, callRow({"W", "Wert", "L", "Liste"}), values).problem,
              readOnlyMessage(list) + "\nKeine der Dateien für das Statistikprogramm wurde geändert.");
    QStringList after;
    for (const QString &name : names)
        after.append(x.read(name));
    EXPECT_EQ(after, before);
    // Hidden files are listed too, so a temporary file left behind by the refused call would be
    // found.
    EXPECT_EQ(QDir(x.dir.path() + "/RData").entryList(QDir::Files | QDir::Hidden),
              QStringList({"LomCmd.$sp", "LomDat1.$sp", "LomDat2.$sp"}));
}

#ifdef Q_OS_LINUX
TEST(ExternFiles, AFileThatCannotTakeItsPlaceLastPutsTheReplacedOnesBack)
{
    // Root is needed to give a file to another owner and to switch to another user. With the hard
    // link protection on, Linux refuses a user a link to a file of someone else that he may not
    // both read and write.
    if (geteuid() != 0 || FileFolder::read("/proc/sys/fs/protected_hardlinks").trimmed() != "1")
        GTEST_SKIP() << "needs root and a system that protects hard links";
    ScriptedSeam seam;
    ExchangeTable x;
    // The second data file is root's, and another user may write it but not read it: its
    // new content is written, but the old one cannot be kept aside, which the set needs
    // to be put back; the two files replaced before it get their old content back.
    const QString folder = x.dir.path() + "/RData";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A temporary folder is open to its owner alone. The other user has to pass through it to
    // reach RData, so group and others get read and search permission.
    ASSERT_TRUE(QFile::setPermissions(x.dir.path(), QFileDevice::Permissions(0x7755)));
    // The other user needs write permission on the folder itself to create files in it and replace
    // them.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString rootsFile = folder + "/LomDat2.$sp";
    ASSERT_TRUE(writeBytes(rootsFile, "alt 2"));
    // Mode 0622 lets others write the file but not read it. chmod sets it directly, so the umask
    // has no part in it.
    ASSERT_EQ(chmod(QFile::encodeName(rootsFile).constData(), 0622), 0);
    // The first function changes the user of the child, the second does the work there and hands
    // its outcome back as text. The comparisons are made afterwards in the parent, which keeps its
    // root rights and can read all three files.
    const ChildReport child = runInChild([] { return becomeUser(65534, 65534); }, [&] {
        // The child writes these two files itself, so they belong to the other user and the set
        // can replace them before it reaches LomDat2.
        for (const char *name : {"LomCmd.$sp", "LomDat1.$sp"}) {
            QFile file(folder + "/" + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly) || file.write("alt") != 3)
                return QByteArray("cannot write the old files");
        }
        ExternCallValues values;
        const ExchangeReport report = writeExternFiles(x.table.doc, 0, callRow({"W", "Wert", "L", "Liste"}), values);
        return (QString(report.written() ? "written" : "refused") + "|" + report.problem).toUtf8(); });
    // Both are asserted before the text is looked at, since it means something only if the change
    // of user succeeded and the child ran to its end.
    ASSERT_TRUE(child.prepared);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(QString::fromUtf8(child.text),
              "refused|" + notWrittenMessage(rootsFile, "Zugriff verweigert.")
                  + "\nKeine der Dateien für das Statistikprogramm wurde geändert.");
    EXPECT_EQ(x.read("LomCmd.$sp"), "alt");
    EXPECT_EQ(x.read("LomDat1.$sp"), "alt");
    EXPECT_EQ(x.read("LomDat2.$sp"), "alt 2");
    // Neither the new contents nor the copies kept for putting back may remain in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"LomCmd.$sp", "LomDat1.$sp", "LomDat2.$sp"}));
}
#endif

TEST(ExternFiles, StartScriptFromTheTemplate)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    lomSettings settings;
    settings.appDir = dir.path();
    // No template: reported, nothing written.
    EXPECT_FALSE(writeStartScript(settings));
    EXPECT_EQ(seam.shown.last().text, dir.path() + "/RCode/startLomarix.txt nicht gefunden");
    EXPECT_FALSE(QFile::exists(dir.path() + "/RCode/startLomarix.R"));

    QDir(dir.path()).mkpath("RCode");
    ASSERT_TRUE(writeBytes(dir.path() + "/RCode/startLomarix.txt", "# eins\nsourcedir <- \"x\"\n# drei\nworkdir <- \"y\"\nfünf\n"));
    for (int run = 0; run < 2; ++run) {   // the second run replaces the script without a question
        EXPECT_TRUE(writeStartScript(settings));
    }
    EXPECT_EQ(readText(dir.path() + "/RCode/startLomarix.R"),
              "# eins\nsourcedir <- \"" + dir.path() + "/RCode\"\n# drei\nworkdir <- \"" + dir.path()
                  + "/RData\"\nfünf");
    EXPECT_EQ(seam.shown.last().text,
              "Die Datei für den LOMARIX-Start in R ist geschrieben:\n\n" + dir.path() + "/RCode/startLomarix.R");
}

TEST(ExternFiles, StartScriptNeedsLineFourAndQuotesTheFoldersForR)
{
    const QStringList five{"# eins", "sourcedir <- \"x\"", "# drei", "workdir <- \"y\"", "# fünf"};
    // Four lines are enough and a fifth is kept, while three lines or one give an empty text. In
    // an R string a quote and a backslash need a backslash before them, so "C:\Lomarix" is written
    // with two backslashes; the slash before RCode or RData stays as it is.
    const struct {
        QStringList lines;
        QString appDir;
        QString script;   // empty: the template is not taken
    } cases[] = {
        {five, "/opt/lom", "# eins\nsourcedir <- \"/opt/lom/RCode\"\n# drei\nworkdir <- \"/opt/lom/RData\"\n# fünf"},
        {five.mid(0, 4), "/a b", "# eins\nsourcedir <- \"/a b/RCode\"\n# drei\nworkdir <- \"/a b/RData\""},
        {five.mid(0, 3), "/opt/lom", ""},
        {five.mid(0, 1), "/opt/lom", ""},
        {five.mid(0, 4), "/x \"q\" \\ y",
         "# eins\nsourcedir <- \"/x \\\"q\\\" \\\\ y/RCode\"\n# drei\nworkdir <- \"/x \\\"q\\\" \\\\ y/RData\""},
        {five.mid(0, 4), "C:\\Lomarix", "# eins\nsourcedir <- \"C:\\\\Lomarix/RCode\"\n# drei\nworkdir <- \"C:\\\\Lomarix/RData\""},
    };
    // Several cases share a folder, so a failure prints the number of template lines along with it
    // to tell them apart.
    for (const auto &c : cases)
        EXPECT_EQ(startScriptText(c.lines, c.appDir), c.script) << c.appDir.toStdString() << " " << c.lines.size();
}
