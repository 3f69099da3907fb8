// Saves the window cannot make (over a table file the user made read-only, with a folder in place of the backup): refused, told, and the table stays changed.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "actiontrigger.h"
#include "filefolder.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "safefile.h"
#include "scriptedseam.h"
#include "windowchanged.h"

TEST(LomedReadOnlySave, SaveIsRefusedAndSaveAsStillWorks)
{
    ScriptedSeam seam;   // built before the window, gone after it
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("geschuetzt.tab"));
    const QByteArray stored = "T\tAufnahme\t\tR1\nA\tFagus sylvatica\t\t3";
    ASSERT_TRUE(writeBytes(path, stored));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QStringList arguments{QStringLiteral("lomarix"), path};
    Lomed window(nullptr, dir.path(), &arguments);
    window.saveSettingsOnClose = false;
    auto trigger = [&window](const char *name) { triggerAction(window, name); };
    auto changed = [&window] { return windowChanged(window); };

    ASSERT_EQ(window.bufInterface->document()->fileName(), path);
    QString cover = QStringLiteral("5");
    window.bufInterface->setCellText(true, RlomCell{4, 0, 0}, cover, 1);
    window.refreshPanes();
    ASSERT_TRUE(changed());

    seam.shown.clear();   // what the start-up said about the missing species lists
    trigger("actionSpeichern");
    EXPECT_EQ(seam.shownTexts(), QStringList{readOnlyMessage(path)});
    EXPECT_TRUE(changed());
    EXPECT_EQ(readBytes(path), stored);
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
    const QByteArray stored = "T\tAufnahme\t\tR1\nA\tFagus sylvatica\t\t3";
    ASSERT_TRUE(writeBytes(path, stored));
    ASSERT_TRUE(QDir().mkdir(backup));
    const QStringList arguments{QStringLiteral("lomarix"), path};
    Lomed window(nullptr, dir.path(), &arguments);
    window.saveSettingsOnClose = false;
    QString cover = QStringLiteral("5");
    window.bufInterface->setCellText(true, RlomCell{4, 0, 0}, cover, 1);
    window.refreshPanes();

    seam.shown.clear();
    triggerAction(window, "actionSpeichern");
    EXPECT_EQ(seam.shownTexts(),
              QStringList{noBackupMessage(path, backup, QStringLiteral("Unter diesem Namen liegt ein Ordner."))});
    EXPECT_TRUE(windowChanged(window));
    EXPECT_EQ(readBytes(path), stored);
    EXPECT_TRUE(QFileInfo(backup).isDir());
}
