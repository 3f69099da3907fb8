// Program file paths, the list-file fallback to the DB folder, the file history and presets.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "filefolder.h"
#include "lomsettings.h"

namespace {

// Settings with the program folder /p, run from an empty current folder.
class ProgramPaths : public ::testing::Test {
protected:
    // Moves the process into a fresh temporary folder, because the list files are looked up
    // relative to the current folder and a stray file there would change the results. The program
    // folder /p is used as plain text in the expected paths.
    void SetUp() override
    {
        ASSERT_TRUE(workDir.isValid());
        // Must be read before the switch, since TearDown() returns to it.
        previousDir = QDir::currentPath();
        QDir::setCurrent(workDir.path());
        settings.appDir = QStringLiteral("/p");
    }
    // The current folder belongs to the whole process, so later tests would inherit it. TearDown()
    // runs before the members are destroyed, so the process has left the temporary folder by the
    // time workDir removes it.
    void TearDown() override { QDir::setCurrent(previousDir); }

    // Creates an empty file under the current folder and returns its name.
    QString touch(const QString &name)
    {
        // The file is written through its full path, but the bare name is returned, so that
        // callers can test how a relative name is resolved.
        writeOrFail(workDir.filePath(name), QByteArray());
        return name;
    }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir workDir;
    QString previousDir;
    lomSettings settings;
};

}   // namespace

TEST_F(ProgramPaths, FixedFilesLieInTheProgramFolder)
{
    EXPECT_EQ(settings.getSettingsPath(), QStringLiteral("/p/lomarixSettings.$vp"));
    EXPECT_EQ(settings.getDialogTextPath(), QStringLiteral("/p/lomarixDlg.$ms"));
    EXPECT_EQ(settings.getPalettesPath(), QStringLiteral("/p/lomarixPalettes.$vp"));
    EXPECT_EQ(settings.getClipPath(), QStringLiteral("/p/lomarixClip.$vp"));
    EXPECT_EQ(settings.getTemplatePath(), QStringLiteral("/p/lomarixTemplate.$vp"));
    EXPECT_EQ(settings.getExternPath(), QStringLiteral("/p/RCode/extern.tab"));
}

TEST_F(ProgramPaths, HelpFileIsGermanOnlyForExactlyD)
{
    // No language has been set yet, so the default "D" applies.
    EXPECT_EQ(settings.getHelpPath(), QStringLiteral("/p/LOMARIX_Hilfe.chm"));
    // The comparison is exact: lower case, a longer code, another letter and an empty value all
    // lead to the other help file.
    for (const char *language : {"d", "DE", "E", ""}) {
        settings.setValue(QString::fromLatin1(language), settings.Language);
        EXPECT_EQ(settings.getHelpPath(), QStringLiteral("/p/LOMARIX_Help.chm")) << language;
    }
    settings.setValue(QStringLiteral("D"), settings.Language);
    EXPECT_EQ(settings.getHelpPath(), QStringLiteral("/p/LOMARIX_Hilfe.chm"));
}

TEST_F(ProgramPaths, ListFilesFallBackToTheDbFolder)
{
    // The current folder is still empty, so the default names are not found there and are taken
    // from the DB folder.
    EXPECT_EQ(settings.getSpecListPath(), QStringLiteral("/p/DB/SpeciesListCH.txt"));
    EXPECT_EQ(settings.getLocalListPath(), QStringLiteral("/p/DB/LocalNamesCH.txt"));
    EXPECT_EQ(settings.getDistribListPath(), QStringLiteral("/p/DB/DistribListCH.txt"));

    // An existing file given by its absolute path is returned unchanged.
    const QString absolute = workDir.filePath(touch(QStringLiteral("zw.txt")));
    settings.setValue(absolute, settings.ZwList);
    EXPECT_EQ(settings.getZwListPath(), absolute);
    // When the file named is missing, the fallback is the default name in the DB folder, not
    // gone.txt in that folder.
    settings.setValue(workDir.filePath(QStringLiteral("gone.txt")), settings.ZwList);
    EXPECT_EQ(settings.getZwListPath(), QStringLiteral("/p/DB/IndicatorValuesCH.txt"));

    // An empty value falls back in the same way as a missing file.
    settings.setValue(QString(), settings.RedList);
    EXPECT_EQ(settings.getRedListPath(), QStringLiteral("/p/DB/RedListCH.txt"));
    // A bare name counts relative to the current folder, also for an unset setting.
    settings.setValue(touch(QStringLiteral("own.txt")), settings.RedList);
    // The name comes back as it was set, not turned into an absolute path.
    EXPECT_EQ(settings.getRedListPath(), QStringLiteral("own.txt"));
    // SpecList was never set, yet its default name now exists in the current folder and wins over
    // the DB folder.
    touch(QStringLiteral("SpeciesListCH.txt"));
    EXPECT_EQ(settings.getSpecListPath(), QStringLiteral("SpeciesListCH.txt"));
    // A folder of that name is no list file.
    QDir(workDir.path()).mkdir(QStringLiteral("folder"));
    settings.setValue(QStringLiteral("folder"), settings.LocalList);
    EXPECT_EQ(settings.getLocalListPath(), QStringLiteral("/p/DB/LocalNamesCH.txt"));
}

TEST_F(ProgramPaths, DbFilesExchangeWithADialogMap)
{
    settings.setValue(QStringLiteral("mine.txt"), settings.SpecList);
    // One foreign key and one outdated value: the call must keep the first and overwrite the
    // second. With the five list files that makes 6 entries.
    QMap<QString, QString> files{{QStringLiteral("Other"), QStringLiteral("x")},
                                 {QStringLiteral("SpecList"), QStringLiteral("old")}};
    settings.getDbFiles(files, false);
    EXPECT_EQ(files.size(), 6);
    EXPECT_EQ(files.value(QStringLiteral("SpecList")), QStringLiteral("mine.txt"));
    EXPECT_EQ(files.value(QStringLiteral("DistribList")), QStringLiteral("DistribListCH.txt"));
    EXPECT_EQ(files.value(QStringLiteral("Other")), QStringLiteral("x"));
    // With true the defaults are filled in, even over the stored mine.txt.
    settings.getDbFiles(files, true);
    EXPECT_EQ(files.value(QStringLiteral("SpecList")), QStringLiteral("SpeciesListCH.txt"));

    // Only list-file keys are taken from the map, so Language stays unset. A list file that the
    // map lacks, such as ZwList, stays unset too instead of becoming empty.
    settings.setDbFiles({{QStringLiteral("SpecList"), QStringLiteral("new.txt")},
                         {QStringLiteral("Language"), QStringLiteral("E")}});
    EXPECT_EQ(settings.getValue(settings.SpecList), QStringLiteral("new.txt"));
    EXPECT_EQ(settings.Language.state, SettingsEntry::Unset);
    EXPECT_EQ(settings.ZwList.state, SettingsEntry::Unset);
}

TEST(FileHistory, NewestFirstWithoutDuplicatesOrTheNewTable)
{
    lomSettings settings;
    // Traced: a, then b a, then a b, because the repeated path moves to the front. The unnamed
    // table and the empty path are not stored.
    for (const char *path : {"/d/a", "/d/b", "/d/a", "noName.tab", ""})
        settings.addToHistory(QStringLiteral("FileHistory"), QString::fromLatin1(path));
    EXPECT_EQ(settings.fileHistory, (QStringList{"/d/a", "/d/b"}));
    EXPECT_EQ(settings.getHistoryItem(QStringLiteral("FileHistory"), 1), QStringLiteral("/d/b"));
    // With two entries, index 2 is just past the end. Such an index, a negative one and an unknown
    // list name each give an empty string.
    EXPECT_EQ(settings.getHistoryItem(QStringLiteral("FileHistory"), 2), QString());
    EXPECT_EQ(settings.getHistoryItem(QStringLiteral("FileHistory"), -1), QString());
    EXPECT_EQ(settings.getHistoryItem(QStringLiteral("Other"), 0), QString());
    // The list name itself is compared with case.
    EXPECT_TRUE(settings.getHistoryList(QStringLiteral("filehistory")).isEmpty());
    // Storing under an unknown list name leaves the file history as it was.
    settings.addToHistory(QStringLiteral("Other"), QStringLiteral("/d/c"));
    EXPECT_EQ(settings.getHistoryList(QStringLiteral("FileHistory")), (QStringList{"/d/a", "/d/b"}));

    // "A" differs from "a": the comparison keeps case.
    settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/d/A"));
    EXPECT_EQ(settings.fileHistory, (QStringList{"/d/A", "/d/a", "/d/b"}));
}

// However a table was named (from the command line relative to the current folder, by the
// file dialog absolute, with "." or ".." in it), the history holds one entry for it: its
// absolute, cleaned path, in front.
TEST_F(ProgramPaths, FileHistoryKeepsOneEntryPerFile)
{
    // Asked from the system rather than taken from workDir, since the two may spell the folder
    // differently, for example when a symbolic link is involved.
    const QString here = QDir::currentPath();
    const QString plots = here + QStringLiteral("/plots.tab");
    // A nullptr stands for the absolute path, so each row stores the same file twice under two
    // spellings.
    const struct {
        const char *first, *second;
    } cases[] = {
        {"plots.tab", nullptr},   // relative, then absolute
        {nullptr, "plots.tab"},   // absolute, then relative
        {"./sub/../plots.tab", nullptr},
        {nullptr, "sub//../plots.tab"},
    };
    for (const auto &c : cases) {
        // A new object for each row, so that no entries carry over.
        lomSettings history;
        history.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/d/other.tab"));
        history.addToHistory(QStringLiteral("FileHistory"), c.first ? QString::fromLatin1(c.first) : plots);
        // An entry between the two spellings shows that the second one moves the file to the
        // front: plots, third, other.
        history.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/d/third.tab"));
        history.addToHistory(QStringLiteral("FileHistory"), c.second ? QString::fromLatin1(c.second) : plots);
        EXPECT_EQ(history.fileHistory, (QStringList{plots, "/d/third.tab", "/d/other.tab"}))
            << (c.first ? c.first : c.second);
    }
}

TEST(FileHistory, The65thPathDropsTheOldest)
{
    lomSettings settings;
    // Numbers 0 to 64 make 65 different paths, one more than the list holds, so t0 falls out.
    for (int i = 0; i < 65; ++i)
        settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/d/t%1.tab").arg(i));
    ASSERT_EQ(settings.fileHistory.size(), 64);
    EXPECT_EQ(settings.fileHistory.first(), QStringLiteral("/d/t64.tab"));
    EXPECT_EQ(settings.fileHistory.last(), QStringLiteral("/d/t1.tab"));
    // Moving an entry to the front drops nothing.
    settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/d/t1.tab"));
    // The count stays at 64 because t1 was already stored. It moves from the end to the front,
    // which leaves t2 as the oldest.
    EXPECT_EQ(settings.fileHistory.size(), 64);
    EXPECT_EQ(settings.fileHistory.last(), QStringLiteral("/d/t2.tab"));
}

TEST(ImportPresets, BuiltInPresetStaysFirstAndNamesAreUnique)
{
    const QString builtIn = QStringLiteral("Vistrel 011(3)2(13)1(3)11(4)11(12)11,(11)1,0,(57)1");
    const QString presets = QStringLiteral("ImportWahlen");
    lomSettings settings;
    // The first preset stored in an empty list also brings in the built-in one ahead of it.
    settings.addToHistory(presets, QStringLiteral("Wiese 0110"));
    EXPECT_EQ(settings.importPresets, (QStringList{builtIn, "Wiese 0110"}));
    settings.addToHistory(presets, QStringLiteral("Wald 11"));
    // The name is the part before the first blank. The new "Wiese" replaces the old one and takes
    // the place right behind the built-in preset.
    settings.addToHistory(presets, QStringLiteral("Wiese 1001"));
    EXPECT_EQ(settings.importPresets, (QStringList{builtIn, "Wiese 1001", "Wald 11"}));

    // A preset named like the built-in one lasts only until the next preset is stored.
    settings.addToHistory(presets, QStringLiteral("Vistrel 1"));
    EXPECT_EQ(settings.importPresets.mid(0, 2), (QStringList{builtIn, "Vistrel 1"}));
    settings.addToHistory(presets, QStringLiteral("Moor"));
    EXPECT_EQ(settings.importPresets, (QStringList{builtIn, "Moor", "Wiese 1001", "Wald 11"}));
    // An empty preset is not stored, so the four entries remain.
    settings.addToHistory(presets, QString());
    EXPECT_EQ(settings.importPresets.size(), 4);
}

TEST(ImportPresets, ListStaysAtSixtyFour)
{
    lomSettings settings;
    // The 70 names all differ, so nothing is replaced. The limit of 64 includes the built-in
    // preset, which leaves room for the newest 63.
    for (int i = 0; i < 70; ++i)
        settings.addToHistory(QStringLiteral("ImportWahlen"), QStringLiteral("P%1 1").arg(i));
    ASSERT_EQ(settings.importPresets.size(), 64);
    EXPECT_TRUE(settings.importPresets.first().startsWith(QStringLiteral("Vistrel ")));
    EXPECT_EQ(settings.importPresets.at(1), QStringLiteral("P69 1"));
}
