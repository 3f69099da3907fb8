// Safe writing: whole files or none, backups kept, read-only files respected, and the settings file on a full disk.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "childprocess.h"
#include "filefolder.h"
#include "lomsettings.h"
#include "messages.h"
#include "safefile.h"
#include "scriptedseam.h"
#include "textfiles.h"

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    FileFolder folder;

    QString write(const QString &name, const QByteArray &bytes) { return folder.write(name, bytes); }
    QString path(const QString &name) const { return folder.path(name); }
    // The file's bytes; "<missing>" when there is no such file.
    static QByteArray read(const QString &path)
    {
        return QFile::exists(path) ? FileFolder::read(path) : QByteArray("<missing>");
    }
    QStringList files() const
    {
        return QDir(path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static void makeReadOnly(const QString &path)
    {
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
};

}   // namespace

TEST_F(SafeFileTest, CommitReplacesTheFileAndMovesTheOldOneToTheBackup)
{
    const QString path = write(QStringLiteral("a.tab"), "alt");
    const QString backup = write(QStringLiteral("a.~ta"), "älter");
    SafeFile file(path);
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.write("ne"));
    EXPECT_TRUE(file.write("u"));
    // Nothing is visible before the commit.
    EXPECT_EQ(read(path), QByteArray("alt"));
    EXPECT_TRUE(file.commit(backup));
    EXPECT_EQ(read(path), QByteArray("neu"));
    EXPECT_EQ(read(backup), QByteArray("alt"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("a.tab"), QStringLiteral("a.~ta")}));
}

TEST_F(SafeFileTest, BackupCases)
{
    const struct {
        const char *name;
        bool targetExists;
        bool backupIsTarget;
        QStringList files;
        QByteArray backupAfter;
    } cases[] = {
        {"no old file: no backup", false, false, {QStringLiteral("a.tab")}, "<missing>"},
        {"the backup is the file itself", true, true, {QStringLiteral("a.tab")}, "neu"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(QStringLiteral("a.tab")));
        const QString target = c.targetExists ? write(QStringLiteral("a.tab"), "alt") : path(QStringLiteral("a.tab"));
        const QString backup = c.backupIsTarget ? target : path(QStringLiteral("a.~ta"));
        SafeFile file(target);
        ASSERT_TRUE(file.open());
        file.write("neu");
        EXPECT_TRUE(file.commit(backup));
        EXPECT_EQ(read(target), QByteArray("neu"));
        EXPECT_EQ(read(backup), c.backupAfter);
        EXPECT_EQ(files(), c.files);
    }
}

TEST_F(SafeFileTest, AnAbandonedFileLeavesNoTrace)
{
    const QString path = write(QStringLiteral("a.txt"), "alt");
    {
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        file.write("halb");
    }
    EXPECT_EQ(read(path), QByteArray("alt"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("a.txt")});
}

TEST_F(SafeFileTest, TargetsThatCannotBeWrittenAreRefusedWithTheirName)
{
    const QString readOnly = write(QStringLiteral("nur-lesen.txt"), "alt");
    makeReadOnly(readOnly);
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("ordner")));
    const QString tooLong = write(QString(246, QLatin1Char('n')) + QStringLiteral(".tab"), "alt");
    const QString longest = write(QString(244, QLatin1Char('n')) + QStringLiteral(".tab"), "alt");
    const struct {
        const char *name;
        QString path;
        QString message;
    } cases[] = {
        {"read-only file", readOnly, readOnlyMessage(readOnly)},
        {"a folder", path(QStringLiteral("ordner")),
         notWrittenMessage(path(QStringLiteral("ordner")), QStringLiteral("Unter diesem Namen liegt ein Ordner."))},
        {"a missing folder", path(QStringLiteral("fehlt/a.txt")),
         notWrittenMessage(path(QStringLiteral("fehlt/a.txt")),
                           QStringLiteral("Die Datei oder ihr Ordner existiert nicht."))},
        {"no name", QString(), notWrittenMessage(QString())},
#ifdef Q_OS_UNIX
        // 250 bytes leave no room for the seven characters of the new file's name beside it.
        {"a name too long for the new file beside it", tooLong,
         notWrittenMessage(tooLong, QStringLiteral("Der Dateiname ist zu lang, um die neue Fassung daneben anzulegen; "
                                                   "bitte unter einem kürzeren Namen speichern."))},
#endif
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SafeFile file(c.path);
        EXPECT_FALSE(file.open());
        EXPECT_FALSE(file.write("neu"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.problem(), c.message);

        ScriptedSeam seam;
        EXPECT_EQ(writeTextFile(c.path, QStringLiteral("neu"), false), AnswerCancel);
        EXPECT_EQ(seam.shownTexts(), QStringList{c.message});
    }
    EXPECT_EQ(read(readOnly), QByteArray("alt"));
    EXPECT_EQ(read(tooLong), QByteArray("alt"));
    // 248 bytes are the longest name that can be saved over.
    SafeFile file(longest);
    EXPECT_TRUE(file.open() && file.write("neu") && file.commit());
    EXPECT_EQ(read(longest), QByteArray("neu"));
    EXPECT_TRUE(isReadOnlyFile(readOnly));
    EXPECT_FALSE(isReadOnlyFile(path(QStringLiteral("ordner"))));
    EXPECT_FALSE(isReadOnlyFile(path(QStringLiteral("neu.txt"))));
}

#ifdef Q_OS_UNIX
namespace {

// What lies at `path` itself (not followed): its kind and, for a device, its numbers; a link
// also by its target. Empty when there is nothing.
QString kindAt(const QString &path)
{
    struct stat seen {};
    if (::lstat(QFile::encodeName(path).constData(), &seen) != 0)
        return QString();
    const QString kind = S_ISLNK(seen.st_mode)    ? QStringLiteral("link to ") + QFile::symLinkTarget(path)
                         : S_ISFIFO(seen.st_mode) ? QStringLiteral("pipe")
                         : S_ISSOCK(seen.st_mode) ? QStringLiteral("socket")
                         : S_ISCHR(seen.st_mode)  ? QStringLiteral("character device %1").arg(qulonglong(seen.st_rdev))
                         : S_ISDIR(seen.st_mode)  ? QStringLiteral("folder")
                         : S_ISREG(seen.st_mode)  ? QStringLiteral("file")
                                                  : QStringLiteral("other");
    return kind + QStringLiteral(" #%1").arg(qulonglong(seen.st_ino));
}

// A socket bound at `path`, listening until the handle is closed; -1 when none could be made.
int boundSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}   // namespace

// A pipe, a socket or a device, and a link to one, is never replaced by the saved file: every
// writer refuses it with the file's name, and it stays what it was. A character device is made
// in the test's folder (with the null device's numbers), so that a save that replaced it would
// replace only that one.
TEST_F(SafeFileTest, WhatIsNoRegularFileIsNotReplaced)
{
    const QString pipe = path(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const int socket = boundSocket(path(QStringLiteral("steckdose")));
    ASSERT_GE(socket, 0);
    const QString device = path(QStringLiteral("geraet"));
    const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("ordner")));
    ASSERT_TRUE(QFile::link(pipe, path(QStringLiteral("zum-rohr.tab"))));
    ASSERT_TRUE(QFile::link(device, path(QStringLiteral("zum-geraet.tab"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("zum-rohr.tab")), path(QStringLiteral("ueber-zwei-links.tab"))));
    const struct {
        const char *name;
        QString path;
        QString message;
    } cases[] = {
        {"a pipe", pipe, notRegularMessage(pipe)},
        {"a socket", path(QStringLiteral("steckdose")), notRegularMessage(path(QStringLiteral("steckdose")))},
        {"a character device", device, notRegularMessage(device)},
        {"a link to a pipe", path(QStringLiteral("zum-rohr.tab")), notRegularMessage(path(QStringLiteral("zum-rohr.tab")))},
        {"a link to a character device", path(QStringLiteral("zum-geraet.tab")),
         notRegularMessage(path(QStringLiteral("zum-geraet.tab")))},
        {"a link to a link to a pipe", path(QStringLiteral("ueber-zwei-links.tab")),
         notRegularMessage(path(QStringLiteral("ueber-zwei-links.tab")))},
        {"a folder", path(QStringLiteral("ordner")),
         notWrittenMessage(path(QStringLiteral("ordner")), QStringLiteral("Unter diesem Namen liegt ein Ordner."))},
    };
    const QStringList before = files();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path.contains(QLatin1String("geraet")) && !haveDevice)
            continue;   // no device can be made here (no right to)
        const QString kind = kindAt(c.path);
        const QString linked = QFileInfo(c.path).isSymLink() ? kindAt(QFileInfo(c.path).canonicalFilePath()) : QString();
        SafeFile file(c.path);
        EXPECT_FALSE(file.open() && file.write("neu") && file.commit(c.path + QStringLiteral(".bak")));
        EXPECT_EQ(file.problem(), c.message);

        // The writers that tell the message themselves: text files, and files written together.
        // A pipe, a device or a socket is refused before "Überschreiben?" is asked (the seam
        // holds no answer to it).
        ScriptedSeam seam;
        const bool isFolder = QFileInfo(c.path).isDir();
        EXPECT_EQ(writeTextFile(c.path, QStringLiteral("neu"), !isFolder), AnswerCancel);
        EXPECT_EQ(seam.shownTexts(), QStringList{c.message});
        QString problem;
        EXPECT_FALSE(writeFilesTogether({FileContent{path(QStringLiteral("neben.txt")), "neu"}, FileContent{c.path, "neu"}},
                                        &problem));
        EXPECT_EQ(problem, c.message);

        EXPECT_EQ(kindAt(c.path), kind);
        if (!linked.isEmpty()) {
            EXPECT_EQ(kindAt(QFileInfo(c.path).canonicalFilePath()), linked);
        }
        EXPECT_EQ(files(), before);
    }
    ::close(socket);
}

// A link to a regular file is saved through: the file it leads to gets the new bytes, and the
// link stays a link.
TEST_F(SafeFileTest, ALinkToAFileSavesTheFileItLeadsTo)
{
    const QString target = write(QStringLiteral("echt.tab"), "alt");
    const QString link = path(QStringLiteral("verweis.tab"));
    ASSERT_TRUE(QFile::link(target, link));
    SafeFile file(link);
    ASSERT_TRUE(file.open() && file.write("neu") && file.commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFile::symLinkTarget(link), target);
    EXPECT_EQ(read(target), QByteArray("neu"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("echt.tab"), QStringLiteral("verweis.tab")}));
}

// A pipe, a socket or a device at the backup's name, or a link to one, stops the save as one
// at the target's name does: the message names the backup and the reason, the old file, the
// thing at the backup's name and the folder stay as they were. Before, the old file took its
// place (a link to a device: the link).
TEST_F(SafeFileTest, ABackupNameThatIsNoRegularFileStopsTheSave)
{
    const QString target = write(QStringLiteral("a.tab"), "alt");
    const QString pipe = path(QStringLiteral("rohr.~ta"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const int socket = boundSocket(path(QStringLiteral("steckdose.~ta")));
    ASSERT_GE(socket, 0);
    const QString device = path(QStringLiteral("geraet"));
    const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_TRUE(QFile::link(pipe, path(QStringLiteral("zum-rohr.~ta"))));
    ASSERT_TRUE(QFile::link(device, path(QStringLiteral("zum-geraet.~ta"))));
    const QString reason =
        QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.");
    const QStringList before = files();
    for (const char *name : {"rohr.~ta", "steckdose.~ta", "zum-rohr.~ta", "zum-geraet.~ta"}) {
        SCOPED_TRACE(name);
        const QString backup = path(QString::fromLatin1(name));
        if (backup.contains(QLatin1String("geraet")) && !haveDevice)
            continue;   // no device can be made here (no right to)
        const QString kind = kindAt(backup);
        SafeFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("neu"));
        EXPECT_FALSE(file.commit(backup));
        EXPECT_EQ(file.problem(), noBackupMessage(target, backup, reason));
        EXPECT_EQ(read(target), QByteArray("alt"));
        EXPECT_EQ(kindAt(backup), kind);
        EXPECT_EQ(files(), before);
    }
    ::close(socket);
}

// The target is looked at again before the new file takes its place: a pipe, or a link to a
// device, put there since the file was opened is not replaced, and the save is not reported
// done. A file gone meanwhile is made anew.
TEST_F(SafeFileTest, WhatCameToTheTargetsNameSinceItWasOpenedIsLookedAtAgain)
{
    const QString device = path(QStringLiteral("geraet"));
    const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const struct {
        const char *name;
        std::function<bool(const QString &)> put;   // what takes the old file's place
        bool saved;
    } cases[] = {
        {"a pipe", [](const QString &at) { return ::mkfifo(QFile::encodeName(at).constData(), 0666) == 0; }, false},
        {"a link to a device", [&device](const QString &at) { return QFile::link(device, at); }, false},
        {"nothing", [](const QString &) { return true; }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (QByteArray(c.name) == "a link to a device" && !haveDevice)
            continue;
        const QString target = write(QStringLiteral("a.tab"), "alt");
        SafeFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("neu"));
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(c.put(target));
        const QString kind = kindAt(target);
        EXPECT_EQ(file.commit(path(QStringLiteral("a.~ta"))), c.saved);
        if (c.saved) {
            EXPECT_EQ(read(target), QByteArray("neu"));
        } else {
            EXPECT_EQ(file.problem(), notRegularMessage(target));
            EXPECT_EQ(kindAt(target), kind);
        }
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.~ta"))));
        QFile::remove(target);
        // Nothing left beside it (a device is no file to the folder's listing).
        EXPECT_EQ(files(), QStringList());
    }
}
#endif

#ifdef Q_OS_UNIX
// Writes in a child process whose files may not grow past the limit, as on a full disk.
TEST_F(SafeFileTest, WritesCutShortByAFullDiskKeepTheOldFile)
{
    constexpr rlim_t Limit = 20 * 1024;
    const struct {
        const char *name;
        qsizetype bytes;
        bool fits;
    } cases[] = {
        {"small", 100, true},
        {"above the write buffer", 18 * 1024, true},
        {"just over the limit", 21 * 1024, false},
        {"far over the limit", 512 * 1024, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("a.txt"), "alt");
        const QString backup = write(QStringLiteral("a.bak"), "älter");
        const QByteArray text(c.bytes, 'x');
        const ChildReport child = runWithFileSizeLimit(Limit, [&] {
            // In pieces larger than the write buffer, as the table writer sends them.
            SafeFile file(path);
            bool written = file.open();
            for (qsizetype at = 0; at < text.size(); at += 24 * 1024)
                written = file.write(QByteArrayView(text).sliced(at, std::min<qsizetype>(24 * 1024, text.size() - at))) && written;
            return QByteArray(written && file.commit(backup) ? "true" : "false");
        });
        ASSERT_TRUE(child.finished);
        EXPECT_EQ(child.text, QByteArray(c.fits ? "true" : "false"));
        EXPECT_EQ(read(path), c.fits ? text : QByteArray("alt"));
        EXPECT_EQ(read(backup), c.fits ? QByteArray("alt") : QByteArray("älter"));
        EXPECT_EQ(files(), QStringList({QStringLiteral("a.bak"), QStringLiteral("a.txt")}));
    }
}

TEST_F(SafeFileTest, TheSettingsFileOnAFullDiskStaysAsItWas)
{
    constexpr rlim_t Limit = 16 * 1024;
    lomSettings settings;
    settings.appDir = path(QString());
    const QByteArray old = "FileHistory0            /alt.tab\n";
    write(QStringLiteral("lomarixSettings.$vp"), old);
    for (bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "fits" : "too large");
        settings.fileHistory.clear();
        const QString longPath = QStringLiteral("/daten/") + QString(fits ? 20 : 400, QLatin1Char('p'));
        for (int i = 0; i < 64; ++i)
            settings.addToHistory(QStringLiteral("FileHistory"), longPath + QString::number(i));
        const ChildReport child = runWithFileSizeLimit(Limit, [&] {
            ScriptedInteraction quiet;
            setInteraction(&quiet);
            const bool saved = settings.save();
            setInteraction(nullptr);
            return ((saved ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n')
                    + quiet.shownTexts().join(QLatin1Char('\n')))
                .toUtf8();
        });
        ASSERT_TRUE(child.finished);
        if (fits) {
            EXPECT_EQ(child.text, QByteArray("true\n"));
            lomSettings reread;
            reread.appDir = path(QString());
            reread.load();
            EXPECT_EQ(reread.fileHistory, settings.fileHistory);
            write(QStringLiteral("lomarixSettings.$vp"), old);
        } else {
            EXPECT_EQ(QString::fromUtf8(child.text),
                      QStringLiteral("false\nDie Einstellungen konnten nicht gespeichert werden: ")
                          + settings.getSettingsPath()
                          + QStringLiteral("\nDie Datei wäre größer, als das System erlaubt."));
            EXPECT_EQ(read(settings.getSettingsPath()), old);
        }
        EXPECT_EQ(files(), QStringList{QStringLiteral("lomarixSettings.$vp")});
    }
}
#endif

#ifdef Q_OS_UNIX
// Every name the save takes is saved over, again and again, with its backup: the name the
// old file is held under for a moment fits beside the backup whatever its random part, also
// where the backup's name is longer than the file's (a name without a suffix gains ".~ta").
// The longer names are refused before anything is written.
TEST_F(SafeFileTest, NamesUpToTheLongestTheSaveTakesAreSavedWithTheirBackup)
{
    const struct {
        const char *name;
        QString (*file)(int bytes);
        QString (*backup)(const QString &file);
    } forms[] = {
        {"x.tab, backup x.~ta", [](int bytes) { return QString(bytes - 4, QLatin1Char('n')) + QStringLiteral(".tab"); },
         [](const QString &file) { return file.chopped(4) + QStringLiteral(".~ta"); }},
        {"no suffix, backup four bytes longer", [](int bytes) { return QString(bytes, QLatin1Char('n')); },
         [](const QString &file) { return file + QStringLiteral(".~ta"); }},
        {"umlauts of two bytes",
         [](int bytes) {
             return QString((bytes - 4) / 2, QChar(0xE4)) + QString((bytes - 4) % 2, QLatin1Char('x')) + QStringLiteral(".tab");
         },
         [](const QString &file) { return file.chopped(4) + QStringLiteral(".~ta"); }},
    };
    for (const auto &form : forms) {
        for (int bytes = 240; bytes <= 255; ++bytes) {
            SCOPED_TRACE(std::string(form.name) + ", " + std::to_string(bytes) + " bytes");
            const QString name = form.file(bytes);
            ASSERT_EQ(QFile::encodeName(name).size(), bytes);
            const QString backupName = form.backup(name);
            const bool backupPossible = QFile::encodeName(backupName).size() <= 255;
            for (const QString &old : files())
                QFile::remove(path(old));
            const QString target = write(name, "alt");
            const QString backup = path(backupName);
            if (backupPossible)
                write(backupName, "älter");
            QByteArray before = "alt";
            // The held name's random part once had seven characters about half the time.
            for (int save = 0; save < 8; ++save) {
                const QByteArray text = "neu " + QByteArray::number(save);
                SafeFile file(target);
                if (bytes > 248) {
                    EXPECT_FALSE(file.open() && file.write(text) && file.commit(backup));
                    EXPECT_EQ(file.problem(), notWrittenMessage(target, QStringLiteral("Der Dateiname ist zu lang, um die neue "
                                                                                       "Fassung daneben anzulegen; bitte unter "
                                                                                       "einem kürzeren Namen speichern.")));
                    EXPECT_EQ(read(target), QByteArray("alt"));
                    if (backupPossible) {
                        EXPECT_EQ(read(backup), QByteArray("älter"));
                    }
                    continue;
                }
                ASSERT_TRUE(file.open() && file.write(text) && file.commit(backup)) << save << ": " << file.problem().toStdString();
                EXPECT_EQ(read(target), text);
                EXPECT_EQ(read(backup), before);
                before = text;
            }
            // Nothing is left beside them.
            QStringList expected{name};
            if (backupPossible)
                expected.append(backupName);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(files(), expected);
        }
    }
}
#endif
