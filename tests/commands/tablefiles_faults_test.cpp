// Saves that cannot be completed: the disk filling up part-way (a file-size limit in a child process) and read-only files.
#include "commandfixture.h"

#include "../table/tablefiles.h"
#include "childprocess.h"
#include "filerequest.h"
#include "safefile.h"
#include "scriptedinteraction.h"
#include "tablefilecommands.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Exercises saveTableFile where the disk, a folder or file permissions get in its way, and
// compares the files byte for byte with what they held before. A test puts old bytes on disk,
// fills the document through table(), saves, then checks the answer, the messages, the table's
// name and the files left in the folder. The out-of-space save runs in a child process, so its
// result comes back as text and the parent's document stays unchanged; the other saves run in the
// test process and their messages are read from the seam. The old bytes must be read before the
// save, because afterwards nothing else tells what they were.
const QString History = QStringLiteral("FileHistory");

class SaveFaultTest : public CommandTest {
protected:
    FileFolder folder;
    ScriptedSeam seam;

    void SetUp() override { settings.appDir = folder.path(QStringLiteral("program")); }

    // A table whose file takes a little more than `bytes` bytes.
    void tableOfSize(qsizetype bytes)
    {
        QStringList art;
        const QString cover = QStringLiteral("Deckung ").repeated(10);
        // One row per 100 bytes asked for, each with 80 characters of cover text plus name and
        // separators: 40 * 1024 gives 410 rows, roughly 38000 bytes, which is above the 32768 of
        // the limit below.
        for (qsizetype written = 0; written < bytes; written += 100)
            art << QStringLiteral("A|Art %1||%2").arg(written).arg(cover);
        table({QStringLiteral("T|Version||neu")}, art);
    }

    QStringList filesInFolder() const
    {
        // Hidden files are listed too, so that a temporary file with a leading dot would show up.
        // Folders are not listed.
        return QDir(QFileInfo(folder.path(QStringLiteral("x"))).absolutePath())
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The bytes the request writes when nothing stops it.
    QByteArray unlimitedBytes(const FileRequest &like)
    {
        FileRequest req = like;
        req.name = folder.path(QStringLiteral("reference.out"));
        req.trim = true;
        // Mode 1 requests carry no name of their own here, so the reference copy is written as
        // mode 3, under the name set above.
        if (req.mode == 1)
            req.mode = 3;
        // Goes straight to the buffer and past saveTableFile: no backup is made and the table
        // keeps its name, so the save under test still starts from the prepared state.
        EXPECT_TRUE(buf().writeFile(&req));
        const QByteArray bytes = FileFolder::read(req.name);
        // The reference must be gone before the folder is listed, or it would count as a file left
        // behind.
        QFile::remove(req.name);
        return bytes;
    }
};

#ifdef Q_OS_UNIX
// The save runs in a child process whose files may not grow past the limit, as when the
// disk fills up: a table larger than the limit fails part-way through writing.
TEST_F(SaveFaultTest, ASaveThatRunsOutOfSpaceKeepsTheOldFileAndBackup)
{
    // Lies between the second and third size below, so that two sizes fit and two do not.
    constexpr rlim_t Limit = 32 * 1024;
    const struct {
        const char *name;
        qsizetype bytes;
        bool fits;
    } sizes[] = {
        {"a small table", 2 * 1024, true},
        {"a table above the write buffer", 24 * 1024, true},
        {"a table just over the limit", 40 * 1024, false},
        {"a table far over the limit", 1024 * 1024, false},
    };
    // Mode 1 saves under the table's own name and moves the old content to the backup; modes 3 and
    // 9 overwrite a named file and leave an existing backup alone.
    const struct {
        const char *name;
        int mode;
        bool backup;
    } kinds[] = {{"save", 1, true}, {"save as over a file", 3, false}, {"export over a file", 9, false}};

    for (const auto &size : sizes) {
        for (const auto &kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + " of " + size.name);
            // Both files are written anew for every combination, since a save that fits has
            // replaced at least one of them in the round before.
            const QString path = folder.write(QStringLiteral("a.tab"), "T\tVersion\t\talt\nA\tPoa\t\t1");
            const QString backup = folder.write(QStringLiteral("a.~ta"), "T\tVersion\t\tälter\nA\tPoa\t\t2");
            const QByteArray oldBytes = FileFolder::read(path);
            const QByteArray oldBackup = FileFolder::read(backup);
            // For modes 3 and 9 the table starts under another name, so a rename to the target, or
            // its absence, can be seen.
            buf().setFileName(kind.mode == 1 ? path : QStringLiteral("noName.tab"));
            tableOfSize(size.bytes);
            FileRequest req;
            req.mode = kind.mode;
            req.name = kind.mode == 1 ? QString() : path;
            const QByteArray newBytes = unlimitedBytes(req);
            // Checks the size against the real output. If the row estimate were off, the wrong
            // branch below would be tested.
            ASSERT_EQ(newBytes.size() <= qsizetype(Limit), size.fits);

            // What the save changes in the document and the settings stays in the child, so
            // everything to be checked has to travel back in the returned text.
            const ChildReport child = runWithFileSizeLimit(Limit, [&] {
                ScriptedInteraction quiet;
                setInteraction(&quiet);
                const bool saved = saveTableFile(&buf(), &settings, &req);
                // Unset before quiet goes out of scope, so that no pointer to a destroyed object
                // remains installed.
                setInteraction(nullptr);
                QStringList report{saved ? QStringLiteral("true") : QStringLiteral("false"), buf().fileName(),
                                   settings.getHistoryList(History).join(QLatin1Char(','))};
                report += quiet.shownTexts();
                return report.join(QLatin1Char('\n')).toUtf8();
            });
            ASSERT_TRUE(child.finished);
            // Splitting at line breaks gives answer, name and history first, then the messages
            // line by line; an empty history still takes its own empty entry.
            const QStringList report = QString::fromUtf8(child.text).split(QLatin1Char('\n'));
            // The parent's table was never renamed, so the new name after a successful mode 3 has
            // to be given as path.
            const QString tableName = kind.mode == 3 && size.fits ? path : buf().fileName();
            const QString historyAfter = kind.mode == 3 && size.fits ? path : QString();
            if (size.fits) {
                EXPECT_EQ(report, QStringList({QStringLiteral("true"), tableName, historyAfter}));
                EXPECT_EQ(FileFolder::read(path), newBytes);
                EXPECT_EQ(FileFolder::read(backup), kind.backup ? oldBytes : oldBackup);
            } else {
                // The message names the user's file, not a temporary one.
                EXPECT_EQ(report, QStringList({QStringLiteral("false"), tableName, historyAfter,
                                               notWrittenMessage(path),
                                               QStringLiteral("Die Datei wäre größer, als das System erlaubt.")}));
                EXPECT_EQ(FileFolder::read(path), oldBytes);
                EXPECT_EQ(FileFolder::read(backup), oldBackup);
            }
            EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("a.tab"), QStringLiteral("a.~ta")}));
        }
    }
}
#endif

TEST_F(SaveFaultTest, AReadOnlyTableIsNeitherSavedOverNorExportedOver)
{
    const QString path = folder.write(QStringLiteral("a.tab"), "T\tVersion\t\talt\nA\tPoa\t\t1");
    const QString backup = folder.write(QStringLiteral("a.~ta"), "T\tVersion\t\tälter\nA\tPoa\t\t2");
    const QByteArray oldBytes = FileFolder::read(path);
    const QByteArray oldBackup = FileFolder::read(backup);
    // Only the file loses its write permission, the folder keeps it. On Unix a rename could still
    // replace such a file, so the refusal must come from a look at the file itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    settings.addToHistory(History, QStringLiteral("/other.tab"));
    const QString renamed = QStringLiteral("/before.tab");
    for (int mode : {1, 3, 9}) {
        SCOPED_TRACE(mode);
        buf().setFileName(mode == 1 ? path : renamed);
        table({QStringLiteral("T|Version||neu")}, {QStringLiteral("A|Poa||3")});
        FileRequest req;
        req.mode = mode;
        req.name = mode == 1 ? QString() : path;
        // The seam collects over all rounds; cleared here, it must hold exactly one message after
        // the save.
        seam.shown.clear();
        EXPECT_FALSE(saveTableFile(&buf(), &settings, &req));
        EXPECT_EQ(seam.shownTexts(), QStringList{readOnlyMessage(path)});
        EXPECT_EQ(FileFolder::read(path), oldBytes);
        EXPECT_EQ(FileFolder::read(backup), oldBackup);
        EXPECT_EQ(buf().fileName(), mode == 1 ? path : renamed);
        EXPECT_EQ(settings.getHistoryList(History), QStringList{QStringLiteral("/other.tab")});
    }
    // Saving under another name still works.
    FileRequest other;
    // The same table goes to a fresh name in the same folder, which shows that the refusals came
    // from the file and left the document usable.
    other.mode = 3;
    other.name = folder.path(QStringLiteral("b.tab"));
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &other));
    EXPECT_EQ(buf().fileName(), other.name);
}

TEST_F(SaveFaultTest, AFolderInPlaceOfTheBackupStopsTheSaveAndKeepsTheOldTable)
{
    const QString path = folder.write(QStringLiteral("a.tab"), "T\tVersion\t\talt\nA\tPoa\t\t1");
    const QString backup = folder.path(QStringLiteral("a.~ta"));
    // A folder cannot be replaced by the backup file, so the save has to stop before it touches
    // the table.
    ASSERT_TRUE(QDir().mkdir(backup));
    const QByteArray oldBytes = FileFolder::read(path);
    buf().setFileName(path);
    table({QStringLiteral("T|Version||neu")}, {QStringLiteral("A|Poa||3")});
    FileRequest req;
    req.mode = 1;
    EXPECT_FALSE(saveTableFile(&buf(), &settings, &req));
    EXPECT_EQ(seam.shownTexts(),
              QStringList{noBackupMessage(path, backup, QStringLiteral("Unter diesem Namen liegt ein Ordner."))});
    EXPECT_EQ(FileFolder::read(path), oldBytes);
    EXPECT_TRUE(QFileInfo(backup).isDir());
    // The folder at the backup's place is not in this list, which holds files only; a leftover
    // temporary file would be.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("a.tab")});
    EXPECT_EQ(buf().fileName(), path);
}

TEST_F(SaveFaultTest, SavingKeepsTheFilesPermissionsAndReplacesOnlyTheBackup)
{
    const QString path = folder.write(QStringLiteral("a.tab"), "T\tVersion\t\talt\nA\tPoa\t\t1");
    const QString backup = folder.write(QStringLiteral("a.~ta"), "älter");
    // Group write is the telling bit: a file newly created under the common umask 022 would lack
    // it, so it survives only if the save carries the permissions over.
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(path, shared));
    const QByteArray oldBytes = FileFolder::read(path);
    buf().setFileName(path);
    table({QStringLiteral("T|Version||neu")}, {QStringLiteral("A|Poa||3")});
    FileRequest req;
    req.mode = 1;
    EXPECT_TRUE(saveTableFile(&buf(), &settings, &req));
    EXPECT_EQ(FileFolder::read(path), QByteArray("T\tVersion\t\tneu\nA\tPoa\t\t3"));
    EXPECT_EQ(FileFolder::read(backup), oldBytes);
    // Leaves out the 0x0700 bits, which Qt reports for the current user in addition to the owner.
    // With shared at 0x6060, an owner may read back 0x6660, and the mask brings both to 0x6060.
    const QFileDevice::Permissions modeBits(0x7077);   // owner, group, others
    EXPECT_EQ(QFile::permissions(path) & modeBits, shared & modeBits);
    EXPECT_EQ(filesInFolder(), QStringList({QStringLiteral("a.tab"), QStringLiteral("a.~ta")}));
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

}   // namespace
