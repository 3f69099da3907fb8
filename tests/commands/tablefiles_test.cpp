// Opening, saving with backup, save as, export, the clip file, several-files runs and trimming.
#include "tablefilefixture.h"

#include "../table/tablefiles.h"
#include "filerequest.h"
#include "tablefilecommands.h"
#include "textbytes_codec.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Runs openTableFile and saveTableFile through their numeric modes and checks what a user would
// notice: the document's name and cells, the history list, the files on disk and the messages.
// Requests are built by request() and passed by pointer, since the commands write back into them.
// Dialog answers are queued in the seam before the command that asks for them, and the dialogs and
// messages shown are read from it afterwards. The document, settings and seam live as long as one
// test, so loops over modes set their starting state again in each round. The closing tests cover
// trimming and the summary text shown after an import.
const QString History = QStringLiteral("FileHistory");

class TableFileTest : public TableFileCommandTest {
protected:
    // A small table in the document and one in a file of that name.
    void smallTable(const QString &cell)
    {
        // The cell goes to the first header data cell, the place where storedCell and text(2, 0,
        // 0) look for it, so one short word tells which version of a table is in a file or in the
        // document.
        table({QStringLiteral("T|Datum||") + cell}, {QStringLiteral("A|Poa annua||1")});
    }
    QString tableFile(const QString &name, const QString &cell)
    {
        // The same layout as smallTable, written directly to disk without the code under test, so
        // that a fault in saving cannot hide one in opening. Returns the full path.
        return folder.write(name, "T\tDatum\t\t" + cell.toUtf8() + "\nA\tPoa annua\t\t1\n");
    }
    // Clipboard, several files, encoding and trim keep the defaults of FileRequest; a test that
    // needs another value sets it afterwards.
    FileRequest request(int mode, const QString &name = QString())
    {
        FileRequest req;
        req.name = name;
        req.mode = mode;
        return req;
    }
    QStringList history() const { return settings.getHistoryList(History); }
};

// The choices of the import and export dialogs' encoding list.
const struct {
    const char *name;
    TextEncoding encoding;
} EncodingChoices[] = {{"UTF-8", TextEncoding::Utf8},
                       {"System", TextEncoding::System},
                       {"Latin-1", TextEncoding::SingleByte}};

// Umlauts and ß take one byte in a single-byte encoding but two in UTF-8; the quotes, the euro
// sign and the dash take three. Text read or written in the wrong encoding therefore no longer
// matches.
const QString Meadow = QStringLiteral("Gänseblümchen an der Müller Straße „Wiese“ € –");

TEST_F(TableFileTest, SavingTwiceKeepsThePreviousVersionAsTheOnlyBackup)
{
    const QString path = folder.path(QStringLiteral("a.tab"));
    buf().setFileName(path);
    // The first round finds nothing to back up, the second moves v1 to a.~ta, and the third
    // replaces that by v2. So v1 is gone at the end and two files remain.
    for (const QString &version : {QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")}) {
        smallTable(version);
        FileRequest req = request(1);
        EXPECT_TRUE(saveTableFile(&buf(), &settings, &req));
        // saveTableFile leaves trim set in the caller's request, so a plain save writes the table
        // without its empty trailing lines.
        EXPECT_TRUE(req.trim);
    }
    EXPECT_EQ(storedCell(path), QStringLiteral("v3"));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("a.~ta"))), QStringLiteral("v2"));
    EXPECT_EQ(buf().fileName(), path);
    // Saving under the name the table already has does not enter it in the history; modes 3 and 8
    // do that.
    EXPECT_TRUE(history().isEmpty());
    // No temporary file is left behind beside the table.
    EXPECT_EQ(QDir(dirPath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST_F(TableFileTest, SavingATableNeverWrittenMakesNoBackup)
{
    const QString path = folder.path(QStringLiteral("new.tab"));
    buf().setFileName(path);
    smallTable(QStringLiteral("x"));
    FileRequest req = request(1);
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &req));
    EXPECT_EQ(storedCell(path), QStringLiteral("x"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("new.~ta"))));
    // A missing old file is the normal case for a new table and must not be reported as a failed
    // backup.
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST_F(TableFileTest, BackupNameIsTakenFromTheFileNameOnly)
{
    // Only a dot after the last slash or backslash starts a suffix: /t/a.b.tab loses .tab, while
    // /a.b/table has its dot in the folder and gets .~ta appended. A backup's own name maps to
    // itself, the case the next test saves.
    const struct {
        const char *path;
        const char *backup;
    } cases[] = {
        {"C:/data/plot.tab", "C:/data/plot.~ta"},
        {"/t/a.b.tab", "/t/a.b.~ta"},
        {"/a.b/table", "/a.b/table.~ta"},
        {"C:\\a.b\\table", "C:\\a.b\\table.~ta"},
        {"plain", "plain.~ta"},
        {"/t/x.~ta", "/t/x.~ta"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(backupPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.backup)) << c.path;
}

TEST_F(TableFileTest, SavingAnOpenedBackupReplacesItWithoutLosingIt)
{
    // Here the backup path and the table path are the same file. Moving the old file away as a
    // backup and then cleaning up would delete the only copy.
    const QString path = tableFile(QStringLiteral("x.~ta"), QStringLiteral("old"));
    buf().setFileName(path);
    smallTable(QStringLiteral("new"));
    FileRequest req = request(1);
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &req));
    EXPECT_EQ(storedCell(path), QStringLiteral("new"));
}

#ifdef Q_OS_UNIX
// Makes every write of this process beyond a few bytes fail for the lifetime of the object.
class TinyFileLimit {
public:
    // The limit holds for the whole process, test output to a file included, so an object should
    // live only around the saves that are meant to fail.
    TinyFileLimit()
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead,
        // which is what the save has to handle; so it comes before the limit is lowered.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Copying keeps the hard limit. Only the soft one is lowered, so the destructor can raise
        // it again without special rights.
        rlimit tiny = saved;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~TinyFileLimit()
    {
        // The limit goes up before the signal handler returns, so no write in between can end the
        // process.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    void (*oldHandler)(int) = nullptr;
};

TEST_F(TableFileTest, AFailedSaveKeepsTheOldFileAndBackupAndIsNotReportedAsDone)
{
    // Both files, and the history entry, must be made before the limit is in force, as writing
    // them would fail under it.
    const QString path = tableFile(QStringLiteral("a.tab"), QStringLiteral("old"));
    const QString backup = tableFile(QStringLiteral("a.~ta"), QStringLiteral("older"));
    const QString other = folder.path(QStringLiteral("other.tab"));
    settings.addToHistory(History, path);
    buf().setFileName(path);
    smallTable(QStringLiteral("a much longer text than the limit allows"));

    FileRequest save = request(1);
    FileRequest saveAs = request(3, other);
    FileRequest exportTo = request(9, folder.path(QStringLiteral("a.txt")));
    {
        // The inner block ends the limit before the checks, so that these run under normal
        // conditions.
        TinyFileLimit limit;
        EXPECT_FALSE(saveTableFile(&buf(), &settings, &save));
        EXPECT_FALSE(saveTableFile(&buf(), &settings, &saveAs));
        EXPECT_FALSE(saveTableFile(&buf(), &settings, &exportTo));
    }
    EXPECT_EQ(storedCell(path), QStringLiteral("old"));
    EXPECT_EQ(storedCell(backup), QStringLiteral("older"));
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(buf().fileName(), path);
    // The failed save as must neither rename the table nor put other.tab into the history.
    EXPECT_EQ(history(), QStringList{path});
    // Still just the table and its backup: no partial a.txt, no other.tab and no temporary file.
    EXPECT_EQ(QDir(dirPath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // One message for each of the three saves; a failure without a word would show here as well as
    // one told twice.
    EXPECT_EQ(seam.shownTexts().size(), 3);
}
#endif

TEST_F(TableFileTest, SaveAsRenamesTheTableAndHeadsTheHistory)
{
    settings.addToHistory(History, QStringLiteral("/old/one.tab"));
    smallTable(QStringLiteral("x"));
    const QString path = folder.path(QStringLiteral("x.tab"));
    // The target exists already, so the save must replace its content and not merely create a
    // file.
    tableFile(QStringLiteral("x.tab"), QStringLiteral("overwritten"));

    // Has to be queued before the save, which takes it as the user's choice in the file dialog.
    seam.answerFile(path);
    FileRequest req = request(8);
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &req));
    EXPECT_EQ(seam.shown.at(0).text, QStringLiteral("Tabelle speichern"));
    EXPECT_EQ(seam.shown.at(0).detail, SharedConstants::FileFilterTables);
    // Mode 8 asks for a name even though a table could be saved without one, and goes on as mode
    // 3; the change is visible in the request.
    EXPECT_EQ(req.mode, 3);
    EXPECT_EQ(buf().fileName(), path);
    // The newest entry stands first and the older one moves down.
    EXPECT_EQ(history(), (QStringList{path, QStringLiteral("/old/one.tab")}));
    EXPECT_EQ(storedCell(path), QStringLiteral("x"));
}

TEST_F(TableFileTest, SaveAsToTheClipboardChangesNeitherNameNorHistory)
{
    smallTable(QStringLiteral("clip"));
    FileRequest req = request(3);
    req.clipboard = true;
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &req));
    // The name of a table that has not been named yet; writing to the clipboard gives it no file.
    EXPECT_EQ(buf().fileName(), QStringLiteral("noName.tab"));
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("clip")));
}

TEST_F(TableFileTest, CancellingTheNameOfANewTableSavesNothing)
{
    settings.addToHistory(History, QStringLiteral("/old/one.tab"));
    smallTable(QStringLiteral("x"));
    // An empty answer stands for a cancelled dialog. Mode 1 asks as well, because the table is
    // still called noName.tab and has no file to go to.
    for (int mode : {1, 3, 9}) {
        seam.answerFile(QString());
        FileRequest req = request(mode);
        EXPECT_FALSE(saveTableFile(&buf(), &settings, &req)) << mode;
        // The seam's list grows over the rounds, so the last entry is the dialog of this mode.
        EXPECT_EQ(seam.shown.last().text, mode == 9 ? QStringLiteral("Tabelle exportieren") : QStringLiteral("Tabelle speichern"));
    }
    EXPECT_EQ(buf().fileName(), QStringLiteral("noName.tab"));
    EXPECT_EQ(history(), QStringList{QStringLiteral("/old/one.tab")});
}

TEST_F(TableFileTest, ExportAndTemplateLeaveNameAndHistoryAlone)
{
    const QString path = folder.path(QStringLiteral("a.tab"));
    buf().setFileName(path);
    smallTable(QStringLiteral("x"));
    // Neither an export nor the template, mode 2, is the table's own file. If they renamed it, the
    // next plain save would go to the wrong place.
    FileRequest exportTo = request(10, folder.path(QStringLiteral("out.txt")));
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &exportTo));
    FileRequest asTemplate = request(2);
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &asTemplate));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("out.txt"))));
    EXPECT_EQ(storedCell(settings.getTemplatePath()), QStringLiteral("x"));
    EXPECT_EQ(buf().fileName(), path);
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(TableFileTest, OpeningByModeNamesTheTableAndKeepsTheHistory)
{
    const QString a = tableFile(QStringLiteral("a.tab"), QStringLiteral("A"));
    const QString b = tableFile(QStringLiteral("b.tab"), QStringLiteral("B"));
    // What mode 2 opens. Its content becomes a new table, which stays unnamed so that saving it
    // cannot overwrite the template.
    folder.write(QStringLiteral("lomarixTemplate.$vp"), "T\tDatum\t\ttemplate\nA\tPoa annua\t\t1\n");
    const QString noName = QStringLiteral("noName.tab");
    // Without a name, mode 0 gives an empty table. Modes 3 and 4 move the opened file to the front
    // of the history, mode 0 does not. Modes 5, 6 and 7 take the first, second and third history
    // entry: with {b, a}, mode 6 opens a and leaves {a, b}. Mode 8 reads the file but keeps the
    // table unnamed.
    const struct {
        int mode;
        QString name;
        QString cell;          // first header data cell afterwards
        QString fileName;      // the document's name afterwards
        QStringList history;   // the list afterwards, starting from {b, a}
        // True unless a case says otherwise, so only the case without a third history entry has to
        // give it.
        bool opened = true;    // what openTableFile answers
    } cases[] = {
        {0, QString(), QString(), noName, {b, a}},
        {0, a, QStringLiteral("A"), a, {b, a}},
        {2, QString(), QStringLiteral("template"), noName, {b, a}},
        {3, a, QStringLiteral("A"), a, {a, b}},
        {4, a, QStringLiteral("A"), a, {a, b}},
        {5, QString(), QStringLiteral("B"), b, {b, a}},
        {6, QString(), QStringLiteral("A"), a, {a, b}},
        // The history has no third entry: nothing is opened and the table stays.
        {7, QString(), QStringLiteral("old"), QStringLiteral("/before.tab"), {b, a}, false},
        {8, a, QStringLiteral("A"), noName, {b, a}},
    };
    for (const auto &c : cases) {
        // Modes 3, 4 and 6 reorder the list, so every round starts from {b, a} again; otherwise
        // mode 5 could find another file in first place.
        settings.fileHistory = QStringList{b, a};
        table({QStringLiteral("T|old||old")}, {QStringLiteral("A|x||1")});
        // A name that no case opens, so a table left as it was can be told from one that was
        // emptied or renamed.
        buf().setFileName(QStringLiteral("/before.tab"));
        FileRequest req = request(c.mode, c.name);
        EXPECT_EQ(openTableFile(&buf(), &settings, &req), c.opened) << c.mode;
        EXPECT_EQ(text(2, 0, 0), c.cell) << c.mode;
        EXPECT_EQ(buf().fileName(), c.fileName) << c.mode;
        EXPECT_EQ(history(), c.history) << c.mode;
    }
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST_F(TableFileTest, CancelledOpenDialogLeavesTheTableAsItWas)
{
    // These modes ask for a file when the request names none. Mode 9 reads text files and so shows
    // another title and filter than the table modes.
    for (int mode : {3, 8, 9}) {
        table({QStringLiteral("T|old||kept")}, {QStringLiteral("A|x||1")});
        buf().setFileName(QStringLiteral("/before.tab"));
        seam.answerFile(QString());
        FileRequest req = request(mode);
        EXPECT_FALSE(openTableFile(&buf(), &settings, &req)) << mode;
        EXPECT_EQ(seam.shown.last().text, mode == 9 ? QStringLiteral("Datei öffnen") : QStringLiteral("Tabelle öffnen"));
        EXPECT_EQ(seam.shown.last().detail,
                  mode == 9 ? SharedConstants::FileFilterTextCsv : SharedConstants::FileFilterTablesBackups);
        // The old table may be cleared only after a file has been chosen; clearing it before the
        // dialog would lose it on cancel.
        EXPECT_EQ(text(2, 0, 0), QStringLiteral("kept"));
        EXPECT_EQ(buf().fileName(), QStringLiteral("/before.tab"));
    }
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(TableFileTest, OpeningAMissingFileLeavesAnEmptyUnnamedTableOutOfTheHistory)
{
    const QString missing = folder.path(QStringLiteral("gone.tab"));
    FileRequest req = request(3, missing);
    // The answer is true although there is no such file: the old table has been given up for an
    // empty one. True therefore does not mean that something was read; the message tells the user.
    EXPECT_TRUE(openTableFile(&buf(), &settings, &req));
    EXPECT_EQ(buf().fileName(), QStringLiteral("noName.tab"));
    EXPECT_TRUE(history().isEmpty());
    // Exactly one message, though both the reader and the command could notice the missing file.
    EXPECT_EQ(seam.shownTexts().size(), 1);
}

TEST_F(TableFileTest, OpeningTheClipboardReadsItThroughTheClipFile)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("T\tDatum\t\t1.2.2020\nA\tPoa annua\t\t3\n"));
    FileRequest req = request(3);
    req.clipboard = true;
    EXPECT_TRUE(openTableFile(&buf(), &settings, &req));
    // The clipboard text is first written to the clip file and then opened like a named file, so
    // the table carries that file's name and the history lists it.
    EXPECT_EQ(buf().fileName(), settings.getClipPath());
    EXPECT_EQ(text(3, 0, 1), QStringLiteral("Poa annua"));
    EXPECT_EQ(text(4, 0, 0), QStringLiteral("3"));
    EXPECT_EQ(history(), QStringList{settings.getClipPath()});
}

// The clip file is the program's own, written in UTF-8: every form reads it so whatever
// encoding the dialog shows, without a word; the table read line by line takes the
// clipboard too, where it opened a file dialog before.
TEST_F(TableFileTest, TheClipboardIsReadAsWrittenWhateverEncodingIsChosen)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("T\tOrt\t\t") + Meadow + QStringLiteral("\nA\tPoa annua\t\t1\n"));
    for (const auto &choice : EncodingChoices) {
        for (const int mode : {OpenTable, OpenLineByLine, ImportLines, ImportTransposed}) {
            SCOPED_TRACE(std::string(choice.name) + ", mode " + std::to_string(mode));
            // Cleared in each round, as one message left from an earlier combination would fail
            // the later ones.
            seam.shown.clear();
            table({QStringLiteral("T|old||kept")}, {QStringLiteral("A|x||1")});
            FileRequest req = request(mode);
            req.clipboard = true;
            req.encoding = choice.encoding;
            EXPECT_TRUE(openTableFile(&buf(), &settings, &req));
            // Where the text lands depends on the form, for instance when rows and columns are
            // exchanged, so header and species rows are searched together.
            const QString cells = (kopfRows(buf()) + artRows(buf())).join(QLatin1Char('\n'));
            EXPECT_TRUE(cells.contains(Meadow)) << cells.toStdString();
            EXPECT_TRUE(seam.shownTexts().isEmpty()) << seam.shownTexts().join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(TableFileTest, AnUnwritableClipFileEndsTheOpenWithAMessage)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("T\tOrt\t\tWiese\n"));
    // The clip file lies below the program folder. With a folder that does not exist it cannot be
    // created, and the open fails before any table is read.
    settings.appDir = folder.path(QStringLiteral("no/such/folder"));
    table({QStringLiteral("T|old||kept")}, {QStringLiteral("A|x||1")});
    FileRequest req = request(3);
    req.clipboard = true;
    EXPECT_FALSE(openTableFile(&buf(), &settings, &req));
    EXPECT_EQ(seam.shownTexts(),
              QStringList{QStringLiteral("kann Datei ") + settings.getClipPath()
                          + QStringLiteral(" nicht öffnen\nDie Datei oder ihr Ordner existiert nicht.")});
    // The failure comes before the old table is cleared, unlike a missing table file in mode 3,
    // which leaves an empty one.
    EXPECT_EQ(text(2, 0, 0), QStringLiteral("kept"));
}

TEST_F(TableFileTest, SeveralFilesAreConvertedBesideTheirSources)
{
    const QString a = tableFile(QStringLiteral("a.tab"), QStringLiteral("A"));
    // Two dots in the name: only the last suffix is exchanged, so the export is called
    // export_b.x.txt.
    const QString b = tableFile(QStringLiteral("b.x.tab"), QStringLiteral("B"));
    const QString missing = folder.path(QStringLiteral("gone.tab"));
    smallTable(QStringLiteral("open"));

    // The missing file stands in the middle, so b is converted only if a failure does not end the
    // run.
    seam.answerFiles({a, missing, b});
    FileRequest exportReq = request(11);
    exportReq.severalFiles = true;
    // A run over several files answers false even where files were converted, as the open document
    // was neither saved nor replaced. The summary message is what tells the result.
    EXPECT_FALSE(saveTableFile(&buf(), &settings, &exportReq));
    EXPECT_EQ(seam.shown.first().text, QStringLiteral("Dateien öffnen"));
    const QString longList = QString::fromUtf8(FileFolder::read(folder.path(QStringLiteral("export_a.txt"))));
    EXPECT_TRUE(longList.contains(QStringLiteral("Poa annua"))) << longList.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("export_b.x.txt"))));
    // The missing file is reported by the reader, listed at the end, and writes nothing.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Die Datei ") + missing + QStringLiteral(" existiert nicht."),
                                       QStringLiteral("Ich habe 2 von 3 Dateien umgewandelt:\n") + a
                                           + QStringLiteral(" → export_a.txt\n") + b
                                           + QStringLiteral(" → export_b.x.txt\nNicht umgewandelt:\n") + missing}));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("export_gone.txt"))));

    // With a single good file the same path is taken on opening: the answer is false again and the
    // result goes to import_a.tab beside the source.
    seam.answerFiles({a});
    FileRequest openReq = request(3);
    openReq.severalFiles = true;
    EXPECT_FALSE(openTableFile(&buf(), &settings, &openReq));
    EXPECT_EQ(storedCell(folder.path(QStringLiteral("import_a.tab"))), QStringLiteral("A"));
    // Files read and tables written enter the history; the open table is untouched.
    EXPECT_EQ(history(), (QStringList{folder.path(QStringLiteral("import_a.tab")), a, b}));
    EXPECT_EQ(text(2, 0, 0), QStringLiteral("open"));
    EXPECT_EQ(buf().fileName(), QStringLiteral("noName.tab"));
}

// Several files converted at once keep their text under every encoding choice: the table
// files are read as every table file is, UTF-8; an export is written as the single export
// writes it, in the chosen encoding; the tables made from imported text files are UTF-8.
TEST_F(TableFileTest, SeveralFilesConvertedKeepTheirTextWhateverEncodingIsChosen)
{
    // The source is UTF-8 in every round; only the encoding asked for changes. A reader that
    // applied the chosen encoding to table files would garble the text.
    const QByteArray tableBytes = (QStringLiteral("T\tOrt\t\tx\nA\t") + Meadow + QStringLiteral("\t\t1\n")).toUtf8();
    for (const auto &choice : EncodingChoices) {
        SCOPED_TRACE(choice.name);
        seam.shown.clear();
        const QString source = folder.write(QStringLiteral("a.tab"), tableBytes);
        // Each export as the single export of the same table: delimited lines and the table form.
        for (const auto &[form, suffix] : {std::pair{ExportLines, "txt"}, std::pair{ExportTable, "tab"}}) {
            FileRequest openReq = request(OpenNamed, source);
            ASSERT_TRUE(openTableFile(&buf(), &settings, &openReq));
            // The single export serves as the reference, under a name of its own so that the run
            // over several files cannot overwrite it.
            FileRequest single = request(form, folder.path(QStringLiteral("single.") + QLatin1String(suffix)));
            single.encoding = choice.encoding;
            ASSERT_TRUE(saveTableFile(&buf(), &settings, &single));
            const QByteArray exported = FileFolder::read(single.name);
            // Makes sure the reference itself holds the text in the chosen encoding; two exports
            // that are wrong in the same way would otherwise compare equal.
            ASSERT_TRUE(exported.contains(TextEncoder(choice.encoding)(Meadow)));

            seam.answerFiles({source});
            FileRequest exportReq = request(form);
            exportReq.severalFiles = true;
            exportReq.encoding = choice.encoding;
            // The answer is not checked, since a run over several files gives false anyway; the
            // bytes of the written file decide.
            saveTableFile(&buf(), &settings, &exportReq);
            EXPECT_EQ(FileFolder::read(folder.path(QStringLiteral("export_a.") + QLatin1String(suffix))), exported);
        }

        // Table files opened together are saved as table files again.
        seam.answerFiles({source});
        FileRequest tablesReq = request(OpenTable);
        tablesReq.severalFiles = true;
        // Set although it must have no effect here: table files are read and written as UTF-8
        // whatever the dialog shows.
        tablesReq.encoding = choice.encoding;
        openTableFile(&buf(), &settings, &tablesReq);
        const QByteArray saved = FileFolder::read(folder.path(QStringLiteral("import_a.tab")));
        EXPECT_TRUE(saved.contains(Meadow.toUtf8())) << saved.toStdString();

        // A text file in the chosen encoding becomes a table file in UTF-8.
        const QString text = folder.write(QStringLiteral("t.txt"), TextEncoder(choice.encoding)(QStringLiteral("Ort\tx\n") + Meadow + QStringLiteral("\t1\n")));
        seam.answerFiles({text});
        FileRequest importReq = request(ImportLines);
        importReq.severalFiles = true;
        // Here the choice does count: the text file was encoded with it, and reading it any other
        // way would spoil the umlauts before they reach the UTF-8 table.
        importReq.encoding = choice.encoding;
        openTableFile(&buf(), &settings, &importReq);
        const QByteArray imported = FileFolder::read(folder.path(QStringLiteral("import_t.tab")));
        EXPECT_TRUE(imported.contains(Meadow.toUtf8())) << imported.toStdString();
        // Each run told nothing but the list of what it converted.
        ASSERT_EQ(messages().size(), 4);
        // One message for each of the four runs: two exports, the opened tables and the import. A
        // run over one file uses this singular sentence instead of the count of files.
        for (const QString &told : messages())
            EXPECT_TRUE(told.startsWith(QStringLiteral("Ich habe die Datei umgewandelt:\n"))) << told.toStdString();
    }
}

TEST_F(TableFileTest, TrimRemovesOnlyEmptyTrailingLines)
{
    // Three data columns. The last is empty in both parts and goes; the second is empty in the
    // header but holds 2 in the species row, so it stays. The rows below the first are empty in
    // both parts and go too.
    table({QStringLiteral("T|Datum||1||"), QStringLiteral("T|||||")},
          {QStringLiteral("A|Poa||1|2|"), QStringLiteral("A|||||"), QStringLiteral("A|||||"),
           QStringLiteral("A|||||")});
    layer->trimTable();
    EXPECT_EQ(kopfRows(buf()), QStringList{QStringLiteral("T|Datum||1|")});
    EXPECT_EQ(artRows(buf()), QStringList{QStringLiteral("A|Poa||1|2")});

    // A part with nothing in use keeps its first row.
    table({QStringLiteral("T|||"), QStringLiteral("T|||")}, {QStringLiteral("A|Poa||1"), QStringLiteral("A|||")});
    layer->trimTable();
    // Both header rows are empty, yet one remains, so that a table does not lose a whole part by
    // trimming.
    EXPECT_EQ(buf().kopfRowCount(), 1);
    EXPECT_EQ(buf().artRowCount(), 1);
    // Columns must be cut in header and species rows alike, or the two parts would no longer have
    // the same width.
    EXPECT_TRUE(rowsEven(buf()));
}

}   // namespace

// The summary of a one-entry-per-line import names the species it met twice in a relevé:
// one, or the first five of many and how many more.
TEST_F(CommandTest, ImportSummaryNamesTheSpeciesGivenTwiceInAReleve)
{
    // The cell "1,2" looks like a species entered twice, but the summary does not deduce repeats
    // from cells: without setImportRepeats it consists of the head alone.
    table({QStringLiteral("T|Aufnahme||R1|R2")}, {QStringLiteral("A|Poa annua||1,2|"), QStringLiteral("A|Carex flava|||+")});
    const QString head = QStringLiteral("Importiert: 1 Kopfzeile und 2 Artzeilen.");
    EXPECT_EQ(layer->importSummary(ImportLongList), head);
    LomBuf::RepeatedEntries one;
    one.count = 1;
    one.first = QStringList{QStringLiteral("R1: Poa annua")};
    buf().setImportRepeats(one);
    EXPECT_EQ(layer->importSummary(ImportLongList),
              head + QStringLiteral("\nEine Art steht in einer Aufnahme mehr als einmal; ihre Werte stehen durch Komma "
                                    "getrennt in einer Zelle:\nR1: Poa annua"));
    LomBuf::RepeatedEntries many;
    // count is the full number, while first holds at most the names to be shown. With 8 repeats
    // and 5 names the text ends with 8 - 5 = 3 more.
    many.count = 8;
    many.first = QStringList{QStringLiteral("a: A"), QStringLiteral("b: B"), QStringLiteral("c: C"),
                             QStringLiteral("d: D"), QStringLiteral("e: E")};
    buf().setImportRepeats(many);
    EXPECT_EQ(layer->importSummary(ImportLongList),
              head + QStringLiteral("\n8 Arten stehen in einer Aufnahme mehr als einmal; ihre Werte stehen durch Komma "
                                    "getrennt in einer Zelle:\na: A\nb: B\nc: C\nd: D\ne: E\nund 3 weitere"));
    // Only the import that built the table tells them.
    EXPECT_EQ(layer->importSummary(ImportLines).left(head.size()), head);
    // The buffer still holds the 8 repeats at this point, so it is the import mode passed in that
    // keeps them out of the text.
    EXPECT_FALSE(layer->importSummary(ImportLines).contains(QStringLiteral("mehr als einmal")));
}

// A one-entry-per-line import that gave no species row asks whether the species column was chosen.
TEST_F(CommandTest, ImportSummaryWithoutSpeciesAsksForTheSpeciesColumn)
{
    // The table has a species row, but an empty one. The summary counts it as none and adds the
    // question about the column.
    table({QStringLiteral("T|Aufnahme||R1|R2")}, {QStringLiteral("A||||")});
    EXPECT_EQ(layer->importSummary(ImportLongList),
              QStringLiteral("Importiert: 1 Kopfzeile und keine Artzeilen.\n"
                             "Keine Zeile nennt eine Art: ist die Spalte der Artnamen gewählt?"));
}
