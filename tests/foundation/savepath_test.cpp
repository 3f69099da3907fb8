// Names typed into save dialogs: the filter's suffix is added when the name has none, and an existing file is not replaced unasked.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "filefolder.h"
#include "messages.h"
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
