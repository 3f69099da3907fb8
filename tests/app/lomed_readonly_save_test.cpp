// Saves the window cannot make (over a table file the user made read-only, with a folder in place of the backup): refused, told, and the table stays changed.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include "actiontrigger.h"
#include "filefolder.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "safefile.h"
#include "scriptedseam.h"
#include "windowchanged.h"

namespace {

// The table each test stores, one relevé with one species.
const QByteArray storedTable = "T\tAufnahme\t\tR1\nA\tFagus sylvatica\t\t3";

// Types another cover over the first species' value, as the user does in the cell.
void changeCover(Lomed &window)
{
    QString cover = QStringLiteral("5");
    window.bufInterface->setCellText(true, RlomCell{4, 0, 0}, cover, 1);
    window.refreshPanes();
}

}   // namespace

TEST(LomedReadOnlySave, SaveIsRefusedAndSaveAsStillWorks)
{
    ScriptedSeam seam;   // built before the window, gone after it
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("geschuetzt.tab"));
    ASSERT_TRUE(writeBytes(path, storedTable));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QStringList arguments{QStringLiteral("lomarix"), path};
    Lomed window(nullptr, dir.path(), &arguments);
    window.saveSettingsOnClose = false;
    auto trigger = [&window](const char *name) { triggerAction(window, name); };
    auto changed = [&window] { return windowChanged(window); };

    ASSERT_EQ(window.bufInterface->document()->fileName(), path);
    changeCover(window);
    ASSERT_TRUE(changed());

    seam.shown.clear();   // what the start-up said about the missing species lists
    trigger("actionSpeichern");
    EXPECT_EQ(seam.shownTexts(), QStringList{readOnlyMessage(path)});
    EXPECT_TRUE(changed());
    EXPECT_EQ(readBytes(path), storedTable);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("geschuetzt.~ta"))));

    const QString copy = dir.filePath(QStringLiteral("kopie.tab"));
    seam.answerFile(copy);
    trigger("actionSpeichern_unter");
    EXPECT_FALSE(changed());
    EXPECT_EQ(window.bufInterface->document()->fileName(), copy);
}

TEST(LomedReadOnlySave, AFolderInPlaceOfTheBackupKeepsTheOldTableAndTheChanges)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.tab"));
    const QString backup = dir.filePath(QStringLiteral("plot.~ta"));
    ASSERT_TRUE(writeBytes(path, storedTable));
    ASSERT_TRUE(QDir().mkdir(backup));
    const QStringList arguments{QStringLiteral("lomarix"), path};
    Lomed window(nullptr, dir.path(), &arguments);
    window.saveSettingsOnClose = false;
    changeCover(window);

    seam.shown.clear();
    triggerAction(window, "actionSpeichern");
    EXPECT_EQ(seam.shownTexts(),
              QStringList{noBackupMessage(path, backup, QStringLiteral("Unter diesem Namen liegt ein Ordner."))});
    EXPECT_TRUE(windowChanged(window));
    EXPECT_EQ(readBytes(path), storedTable);
    EXPECT_TRUE(QFileInfo(backup).isDir());
}

#ifdef Q_OS_UNIX
// "Speichern unter" a link to a pipe or to a character device (the null device's numbers, made in
// the test's folder so that a save that replaced it would replace only that one): refused with
// the file's name, the link and what it leads to stay as they were, and the table stays changed
// under its old name.
TEST(LomedReadOnlySave, SaveAsOverALinkToAPipeOrADeviceLeavesThemAsTheyWere)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.tab"));
    ASSERT_TRUE(writeBytes(path, storedTable));
    const QString pipe = dir.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const QString device = dir.filePath(QStringLiteral("null"));
    const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const QStringList arguments{QStringLiteral("lomarix"), path};
    Lomed window(nullptr, dir.path(), &arguments);
    window.saveSettingsOnClose = false;
    changeCover(window);

    // The kind of what lies at the path itself, and its identity.
    const auto kindAt = [](const QString &at) {
        struct stat seen {};
        if (::lstat(QFile::encodeName(at).constData(), &seen) != 0)
            return QString();
        return QStringLiteral("%1 %2 %3").arg(seen.st_mode & S_IFMT).arg(qulonglong(seen.st_ino)).arg(qulonglong(seen.st_rdev));
    };
    for (const QString &target : {pipe, device}) {
        if (target == device && !haveDevice)
            continue;   // no device can be made here
        SCOPED_TRACE(target.toStdString());
        const QString link = target + QStringLiteral(".tab");
        ASSERT_TRUE(QFile::link(target, link));
        const QString linkBefore = kindAt(link);
        const QString targetBefore = kindAt(target);
        seam.shown.clear();
        seam.answerFile(link);
        triggerAction(window, "actionSpeichern_unter");
        // The file dialog, then the refusal.
        EXPECT_EQ(seam.shownTexts(), QStringList({QStringLiteral("Tabelle speichern"), notRegularMessage(link)}));
        EXPECT_EQ(kindAt(link), linkBefore);
        EXPECT_EQ(kindAt(target), targetBefore);
        EXPECT_EQ(QFile::symLinkTarget(link), target);
        EXPECT_EQ(window.bufInterface->document()->fileName(), path);
        EXPECT_TRUE(windowChanged(window));
    }
    EXPECT_EQ(readBytes(path), storedTable);
}
#endif
