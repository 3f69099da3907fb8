// Names typed into save dialogs: the filter's suffix is added when the name has none, and an existing file is not replaced unasked.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "filefolder.h"
#include "messages.h"
#include "safefile.h"
#include "scriptedseam.h"
#include "sharedconstants_base.h"
#include "textfiles.h"

TEST(SavePath, FilterSuffixIsAddedOnlyWhenTheNameHasNone)
{
    ScriptedSeam seam;
    const struct {
        const char *path;
        QString filter;
        const char *expected;
    } cases[] = {
        {"/d/plots", SharedConstants::FileFilterTables, "/d/plots.tab"},
        {"/d/plots.tab", SharedConstants::FileFilterTables, "/d/plots.tab"},
        {"/d/plots.csv", SharedConstants::FileFilterText, "/d/plots.csv"},
        {"/d/export", SharedConstants::FileFilterText, "/d/export.txt"},
        // A dot in a folder name is no suffix of the file.
        {"/d/v1.2/plots", SharedConstants::FileFilterTables, "/d/v1.2/plots.tab"},
        // A leading dot alone makes no suffix either.
        {"/d/.plots", SharedConstants::FileFilterTables, "/d/.plots.tab"},
        {"/d/plots", QStringLiteral("alle Dateien (*.*)"), "/d/plots"},
        {"/d/plots", QStringLiteral("Text- und CSV-Dateien (*.txt *.csv)"), "/d/plots.txt"},
        {"/d/plots", QString(), "/d/plots"},
        {"", SharedConstants::FileFilterTables, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(completeSavePath(QString::fromUtf8(c.path), c.filter), QString::fromUtf8(c.expected)) << c.path;
    EXPECT_TRUE(seam.shown.isEmpty());
}

TEST(SavePath, ExistingFileUnderTheCompletedNameIsReplacedOnlyAfterYes)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("plots"));
    ASSERT_TRUE(writeBytes(typed + QStringLiteral(".tab"), QByteArray()));

    ScriptedSeam seam;
    seam.answerButton(AnswerNo);
    seam.answerButton(AnswerCancel);
    seam.answerButton(AnswerYes);
    EXPECT_TRUE(completeSavePath(typed, SharedConstants::FileFilterTables).isEmpty());
    EXPECT_TRUE(completeSavePath(typed, SharedConstants::FileFilterTables).isEmpty());
    EXPECT_EQ(completeSavePath(typed, SharedConstants::FileFilterTables), typed + QStringLiteral(".tab"));
    ASSERT_EQ(seam.shown.size(), 3);
    EXPECT_EQ(seam.shown.at(0).text, typed + QStringLiteral(".tab existiert bereits"));
}

// A file the save would refuse (read-only, a folder, in a folder the program may not write
// in) is not offered for overwriting: no "Überschreiben?" is asked, and the save names it with
// its reason. Before, the user was asked and the save then refused the answer Yes.
TEST(SavePath, WhatTheSaveWouldRefuseIsNotOfferedForOverwriting)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath(QStringLiteral("nur-lesen.tab"));
    ASSERT_TRUE(writeBytes(readOnly, "alt"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString folder = dir.filePath(QStringLiteral("ordner.tab"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString closed = dir.filePath(QStringLiteral("zu"));
    ASSERT_TRUE(QDir().mkdir(closed));
    const QString inClosed = closed + QStringLiteral("/drin.tab");
    ASSERT_TRUE(writeBytes(inClosed, "alt"));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A privileged user may write in any folder: the save would go through there.
    const bool folderRefuses = !QFileInfo(closed).isWritable();
    const struct {
        const char *name;
        QString path;
        QString message;
    } cases[] = {
        {"read-only file", readOnly, readOnlyMessage(readOnly)},
        {"folder", folder, notWrittenMessage(folder, QStringLiteral("Unter diesem Namen liegt ein Ordner."))},
        {"file in a folder the program may not write in", inClosed,
         notWrittenMessage(inClosed, QStringLiteral("Zugriff verweigert."))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == inClosed && !folderRefuses)
            continue;
        EXPECT_EQ(SafeFile::refusal(c.path), c.message);
        ScriptedSeam seam;
        EXPECT_EQ(writeTextFile(c.path, QStringLiteral("neu"), true), AnswerCancel);
        EXPECT_EQ(seam.shownTexts(), QStringList{c.message});
        // The name typed without its suffix is completed without a question: the save tells.
        QString typed = c.path;
        typed.chop(4);
        EXPECT_EQ(completeSavePath(typed, SharedConstants::FileFilterTables), c.path);
        EXPECT_EQ(seam.shownTexts(), QStringList{c.message});
    }
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(SafeFile::refusal(dir.filePath(QStringLiteral("neu.tab"))).isEmpty());
}
