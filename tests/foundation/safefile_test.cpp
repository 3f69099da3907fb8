// Safe writing: whole files or none, backups kept, read-only files respected, and the settings file on a full disk.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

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
