// Saves that the system refuses: the reason in German in the message, the old file and backup kept; owner, group and permissions kept or their loss told.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "childprocess.h"
#include "printtexts.h"
#include "filefolder.h"
#include "safefile.h"
#include "scriptedinteraction.h"
#include "scriptedseam.h"


#ifdef Q_OS_LINUX
namespace {

// Makes the system refuse parts of a SafeFile save and checks what the user is told and which
// bytes are left. Where a case needs another user, a limit or a refused system call, runInChild
// takes two steps: the first prepares the child and answers whether that worked, the second saves
// and returns its findings as bytes. The parent then compares those bytes, and often the files
// themselves, with the expected German texts. A preparation that fails means that the system does
// not allow the case, which some tests pass over and others count as a failure.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// The file's bytes, or "<missing>" when there is no file.
QByteArray readFile(const QString &path)
{
    // The marker keeps a missing file apart from an empty one, which gives no bytes.
    return QFile::exists(path) ? readBytes(path) : QByteArray("<missing>");
}

// Hidden files are listed too, so that a new file left behind under a dot name is noticed. Folders
// are not listed. The order by name lets callers compare whole lists and pick an entry by its
// place.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The parts of a child's report.
const QChar Separator(0x1e);

// Saves "a.txt" with the backup "a.bak" in the folder, with what the child was given,
// and reports: the answer, the message, the two files' bytes and the folder's files.
QByteArray saveAndReport(const QString &folder, const QByteArray &bytes)
{
    // Collects the texts shown during the save. It is a local object, so it has to be taken out
    // again before the function returns.
    ScriptedInteraction quiet;
    setInteraction(&quiet);
    SafeFile file(folder + QStringLiteral("/a.txt"));
    // The chain stops at the first step that fails, and problem() is then asked for the reason.
    const bool saved = file.open() && file.write(bytes) && file.commit(folder + QStringLiteral("/a.bak"));
    setInteraction(nullptr);
    // Five parts in a fixed order, which the tests rely on when they compare or index them. The
    // table's bytes are cut to 40, enough for "alt" or "neu" whole, while 256 KB of new bytes
    // would not flood a failure message.
    const QStringList report{saved ? QStringLiteral("saved") : file.problem(),
                             QString::fromUtf8(readFile(folder + QStringLiteral("/a.txt")).left(40)),
                             QString::fromUtf8(readFile(folder + QStringLiteral("/a.bak"))),
                             filesIn(folder).join(QLatin1Char(',')), quiet.shownTexts().join(QLatin1Char('|'))};
    // Messages and file lists contain commas and spaces, so the parts are joined by a control
    // character, and the parent splits at the same one.
    return report.join(Separator).toUtf8();
}

// gtest builds a new fixture for each test, so the tests share no folder.
class SafeFileReasons : public ::testing::Test {
protected:
    FileFolder top;
    QString folder(const QString &name)
    {
        const QString path = top.path(name);
        QDir().mkpath(path);
        return path;
    }
};

}   // namespace

TEST_F(SafeFileReasons, EveryRefusalIsToldWithItsReasonAndKeepsTheOldFiles)
{
    // Others may pass through the test's folder (the cases run as another user too).
    ASSERT_TRUE(QFile::setPermissions(top.path(QString()), QFileDevice::Permissions(0x7755)));
    // Four times the 64 KB that the small disk and the file-size limit allow, so neither can take
    // the new file whole.
    const QByteArray big(256 * 1024, 'x');
    const struct {
        const char *name;
        std::function<bool(const QString &folder)> prepare;
        QString reason;
    } cases[] = {
        {"a full disk", [](const QString &f) { return mountSmallDisk(f, 64 * 1024); },
         QStringLiteral("Der Datenträger ist voll.")},
        {"a file-size limit", [](const QString &) { return limitFileSize(64 * 1024); },
         QStringLiteral("Die Datei wäre größer, als das System erlaubt.")},
        {"a read-only file system", [](const QString &f) { return mountReadOnly(f); },
         QStringLiteral("Das Dateisystem ist schreibgeschützt.")},
        {"a folder of another user",
         [](const QString &f) {
             // The folder is root's, the file anyone's: no new file can be made beside it.
             return geteuid() == 0 && chmod(QFile::encodeName(f).constData(), 0755) == 0
                    && chmod(QFile::encodeName(f + QStringLiteral("/a.txt")).constData(), 0666) == 0
                    && becomeUser(Nobody, NoGroup);
         },
         QStringLiteral("Zugriff verweigert.")},
        {"a file of another user in a shared folder",
         [](const QString &f) {
             // Anyone may write the file, but only its owner replace it.
             return geteuid() == 0 && chmod(QFile::encodeName(f).constData(), 01777) == 0
                    && chmod(QFile::encodeName(f + QStringLiteral("/a.txt")).constData(), 0666) == 0
                    && becomeUser(Nobody, NoGroup);
         },
         QStringLiteral("In diesem Ordner darf nur ihr Besitzer sie ersetzen.")},
        {"a disk that fails to sync", [](const QString &) { return refuseSystemCall(SYS_fsync, EIO); },
         QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.")},
        {"a reason without German words", [](const QString &) { return refuseSystemCall(SYS_rename, EXDEV); },
         QStringLiteral("Meldung des Systems: ") + qt_error_string(EXDEV)},
    };
    int tried = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, "a full disk" becoming "a-full-disk", so that rights
        // or mounts of one case do not reach the next.
        const QString f = folder(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(writeBytes(f + QStringLiteral("/a.txt"), "alt"));
        ASSERT_TRUE(writeBytes(f + QStringLiteral("/a.bak"), "älter"));
        const ChildReport child = runInChild(
            [&] {
                // A fresh disk is empty: the old files are put on it first.
                if (!c.prepare(f))
                    return false;
                // A file system mounted on the folder covers what the parent wrote there. Where
                // the old file is still seen nothing is written, which a read-only file system
                // would refuse anyway.
                if (!QFile::exists(f + QStringLiteral("/a.txt"))) {
                    EXPECT_TRUE(writeBytes(f + QStringLiteral("/a.txt"), "alt"));
                    EXPECT_TRUE(writeBytes(f + QStringLiteral("/a.bak"), "älter"));
                }
                return true;
            },
            [&] { return saveAndReport(f, big); });
        // Mounting or changing the user may need rights that this run lacks. Such a case is named
        // in the output and passed over, not failed.
        if (!child.prepared) {
            std::printf("not possible on this system: %s\n", c.name);
            continue;
        }
        ++tried;
        ASSERT_TRUE(child.finished);
        // The reason stands in problem() and the last part is empty: a refused save shows nothing
        // itself. The list of exactly two files proves that no half-written new file stayed
        // behind.
        EXPECT_EQ(QString::fromUtf8(child.text).split(Separator),
                  QStringList({notWrittenMessage(f + QStringLiteral("/a.txt"), c.reason), QStringLiteral("alt"),
                               QStringLiteral("älter"), QStringLiteral("a.bak,a.txt"), QString()}));
    }
    // One case that could be made is enough for the test to count as run.
    if (tried == 0)
        GTEST_SKIP() << "the system allows none of the failures to be made";
}

TEST_F(SafeFileReasons, AFolderInPlaceOfTheBackupStopsTheSaveAndIsTold)
{
    const QString f = folder(QStringLiteral("daten"));
    ASSERT_TRUE(writeBytes(f + QStringLiteral("/a.txt"), "alt"));
    ASSERT_TRUE(QDir(f).mkdir(QStringLiteral("a.bak")));
    ScriptedSeam seam;
    SafeFile file(f + QStringLiteral("/a.txt"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("neu"));
    // The target itself could be written, so opening and writing succeed; the folder at the
    // backup's name is met only in the commit.
    EXPECT_FALSE(file.commit(f + QStringLiteral("/a.bak")));
    EXPECT_EQ(file.problem(), noBackupMessage(f + QStringLiteral("/a.txt"), f + QStringLiteral("/a.bak"),
                                              QStringLiteral("Unter diesem Namen liegt ein Ordner.")));
    EXPECT_EQ(readFile(f + QStringLiteral("/a.txt")), QByteArray("alt"));
    EXPECT_TRUE(QFileInfo(f + QStringLiteral("/a.bak")).isDir());
    // The folder "a.bak" does not appear because filesIn lists files only; a second name here
    // would be a leftover of the save.
    EXPECT_EQ(filesIn(f), QStringList{QStringLiteral("a.txt")});
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST_F(SafeFileReasons, OwnerGroupAndPermissionsOfTheOldFileAreKept)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    const QString f = folder(QStringLiteral("geteilt"));
    const QString path = f + QStringLiteral("/a.txt");
    ASSERT_TRUE(writeBytes(path, "alt"));
    // The test runs as root here, so a new file would belong to root unless the save hands it
    // over. Two different numbers also show an owner and group that were swapped.
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 4242, 4343), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    ScriptedSeam seam;
    SafeFile file(path);
    ASSERT_TRUE(file.open() && file.write("neu") && file.commit(f + QStringLiteral("/a.bak")));
    struct stat now {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &now), 0);
    EXPECT_EQ(now.st_uid, 4242u);
    EXPECT_EQ(now.st_gid, 4343u);
    // st_mode also holds the kind of file; the mask leaves the permission bits, so 0100640 becomes
    // 0640.
    EXPECT_EQ(now.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(path), QByteArray("neu"));
    EXPECT_EQ(readFile(f + QStringLiteral("/a.bak")), QByteArray("alt"));
    // A loss of owner or permissions would be told after the save, so silence is part of the
    // result.
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST_F(SafeFileReasons, WhatCouldNotBeKeptIsToldAfterTheSave)
{
    const QString f = folder(QStringLiteral("fremd"));
    const QString path = f + QStringLiteral("/a.txt");
    const struct {
        const char *name;
        std::function<bool()> prepare;
        QString told;   // the message, up to the system's reason
        QString reason;
    } cases[] = {
        {"a file of another user",
         [&] {
             // root's file in a folder anyone may write: saved, but now nobody's.
             return geteuid() == 0 && chmod(QFile::encodeName(f).constData(), 0777) == 0
                    && chmod(QFile::encodeName(path).constData(), 0666) == 0
                    && chown(QFile::encodeName(path).constData(), 0, 0) == 0 && becomeUser(Nobody, NoGroup);
         },
         QStringLiteral("Die Datei ") + path + QStringLiteral(" ist gespeichert, gehört aber jetzt %1 statt %2."),
         QStringLiteral("Der Vorgang ist nicht erlaubt.")},
        {"permissions that cannot be set",
         [&] {
             // The permissions are set by path before fchmod is refused, so the preparation itself
             // is not hit by the refusal. 0660 is the rw-rw---- of the message.
             return chmod(QFile::encodeName(path).constData(), 0660) == 0 && refuseSystemCall(SYS_fchmod, EPERM);
         },
         QStringLiteral("Die Datei ") + path
             + QStringLiteral(" ist gespeichert, aber ihre Zugriffsrechte rw-rw---- konnten nicht übernommen "
                              "werden; sie sind jetzt rw-------."),
         QStringLiteral("Der Vorgang ist nicht erlaubt.")},
    };
    // Qt's flags have one hex digit each for owner, current user, group and others, so 0x7755 is
    // mode 0755: others may enter the folder but not write in it.
    ASSERT_TRUE(QFile::setPermissions(top.path(QString()), QFileDevice::Permissions(0x7755)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, and a case may leave the file with another owner or other
        // permissions. Removing it first gives the next case a fresh file of the test's own user.
        QFile::remove(path);
        ASSERT_TRUE(writeBytes(path, "alt"));
        // Read before the child runs, since the save may change the owner; the message names both
        // states.
        const QString ownerBefore = QFileInfo(path).owner() + QLatin1Char(':') + QFileInfo(path).group();
        const ChildReport child = runInChild(c.prepare, [&] {
            ScriptedInteraction quiet;
            setInteraction(&quiet);
            SafeFile file(path);
            const bool saved = file.open() && file.write("neu") && file.commit();
            setInteraction(nullptr);
            // The answer comes first and the shown texts after the line break, so a save that
            // succeeds with a warning can be told from one that fails.
            return ((saved ? QStringLiteral("saved\n") : file.problem() + QLatin1Char('\n'))
                    + quiet.shownTexts().join(QLatin1Char('|')))
                .toUtf8();
        });
        if (!child.prepared) {
            std::printf("not possible on this system: %s\n", c.name);
            continue;
        }
        ASSERT_TRUE(child.finished);
        const QString ownerAfter = QFileInfo(path).owner() + QLatin1Char(':') + QFileInfo(path).group();
        // Only the text about the owner has places to fill, %1 for the owner now and %2 for the
        // one before. The text about permissions is complete and is taken as it stands.
        EXPECT_EQ(QString::fromUtf8(child.text),
                  QStringLiteral("saved\n")
                      + withReason(c.told.contains(QLatin1String("%1")) ? c.told.arg(ownerAfter, ownerBefore) : c.told,
                                   c.reason));
        EXPECT_EQ(readFile(path), QByteArray("neu"));
    }
}
// Where the file system has no links the old file is copied to become the backup, piece by
// piece: an old file larger than the memory left (72 MB with 8 MB left) is kept all the same.
TEST_F(SafeFileReasons, AnOldFileLargerThanTheMemoryLeftIsCopiedToTheBackup)
{
    if (!MemoryCanBeLimited)
        GTEST_SKIP() << "the address sanitizer's allocator cannot be made to run out of memory";
    const QString f = folder(QStringLiteral("ohneLinks"));
    QByteArray old(72 << 20, 'x');
    // Marks every 4099th byte with a letter from a to w, never the filler x. The remainder grows
    // by 5 from mark to mark (a, f, k, p, u, c), so a piece lost, repeated or out of place in the
    // copy changes the bytes.
    for (qsizetype at = 0; at < old.size(); at += 4099)
        old[at] = char('a' + at % 23);
    ASSERT_TRUE(writeBytes(f + QStringLiteral("/a.txt"), old));
    const ChildReport child = runInChild(
        [] {
            // EPERM is what link answers on a file system without hard links, which leads the save
            // to copy the old file.
            return limitMemory(8 << 20) && refuseSystemCall(SYS_link, EPERM);
        },
        [&] {
            // saveAndReport would read the 72 MB backup into the child's limited memory, so the
            // child reports only the answer and the parent compares the files.
            ScriptedInteraction quiet;
            setInteraction(&quiet);
            SafeFile file(f + QStringLiteral("/a.txt"));
            const bool saved = file.open() && file.write("neu") && file.commit(f + QStringLiteral("/a.bak"));
            setInteraction(nullptr);
            return saved ? QByteArray("saved") : file.problem().toUtf8();
        });
    ASSERT_TRUE(child.prepared);
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.text, QByteArray("saved"));
    EXPECT_EQ(readFile(f + QStringLiteral("/a.txt")), QByteArray("neu"));
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both 72 MB values on a difference.
    EXPECT_TRUE(readFile(f + QStringLiteral("/a.bak")) == old);
    EXPECT_EQ(filesIn(f), QStringList({QStringLiteral("a.bak"), QStringLiteral("a.txt")}));
}

TEST_F(SafeFileReasons, AnOldFileThatCannotBecomeTheBackupIsKeptBesideItAndTold)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can leave a backup that another user may not replace";
    // A shared folder in which each user may replace only their own files; the backup
    // is root's, the table the saving user's.
    ASSERT_TRUE(QFile::setPermissions(top.path(QString()), QFileDevice::Permissions(0x7755)));
    const QString f = folder(QStringLiteral("gemeinsam"));
    // The leading 1 is the sticky bit: anyone may make files in the folder, but a file is renamed
    // or removed only by its owner, the folder's owner or root.
    ASSERT_EQ(chmod(QFile::encodeName(f).constData(), 01777), 0);
    const QString path = f + QStringLiteral("/a.txt");
    const QString backup = f + QStringLiteral("/a.bak");
    // Written by the parent, so the backup is root's and the child may not replace it.
    ASSERT_TRUE(writeBytes(backup, "älter"));
    const ChildReport child = runInChild([] { return becomeUser(Nobody, NoGroup); }, [&] {
        // Written after the change of user, so the table belongs to the one who saves and may be
        // replaced.
        EXPECT_TRUE(writeBytes(path, "alt"));
        return saveAndReport(f, "neu"); });
    ASSERT_TRUE(child.prepared);
    ASSERT_TRUE(child.finished);
    const QStringList report = QString::fromUtf8(child.text).split(Separator);
    // Checked before the parts are taken by index, as is the number of files below.
    ASSERT_EQ(report.size(), 5);
    const QStringList files = report.at(3).split(QLatin1Char(','));
    ASSERT_EQ(files.size(), 3);
    // In the order by name the held file lies between "a.bak", which its name continues, and
    // "a.txt". Its ending is not known beforehand, so the name is taken from the list and only its
    // start is checked.
    const QString held = f + QLatin1Char('/') + files.at(1);
    EXPECT_TRUE(held.startsWith(backup + QLatin1Char('.')));
    // The save counts as done although the backup still has its older bytes; the previous version
    // must then be found whole under the held name.
    EXPECT_EQ(report.mid(0, 3), QStringList({QStringLiteral("saved"), QStringLiteral("neu"), QStringLiteral("älter")}));
    EXPECT_EQ(readFile(held), QByteArray("alt"));
    // The message must give the held file's full path, as the user has no other hint where the
    // previous version lies.
    EXPECT_EQ(report.at(4), withReason(QStringLiteral("Die Datei ") + path
                                           + QStringLiteral(" ist gespeichert, aber ihre vorige Fassung konnte nicht zur "
                                                            "Sicherungskopie ")
                                           + backup + QStringLiteral(" werden; sie liegt unter ") + held
                                           + QLatin1Char('.'),
                                       QStringLiteral("Der Vorgang ist nicht erlaubt.")));
}
#endif
