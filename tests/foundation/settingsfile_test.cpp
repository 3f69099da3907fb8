// The settings file: line form, reading rules, what is written, round trip, failed writes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "filefolder.h"
#include "lomsettings.h"
#include "scriptedseam.h"

namespace {

// Expected at place 0 of the import presets in two cases: after loading a file that holds no
// ImportWahlen line, and when a first preset is added to an empty list. The tests compare it
// exactly, so it has to match the program's own text character for character.
const QString BuiltInPreset =
    QStringLiteral("Vistrel 011(3)2(13)1(3)11(4)11(12)11,(11)1,0,(57)1");

// A temporary program folder with helpers to write and read its settings file.
class SettingsFile : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. Pointing appDir at the temporary
    // folder keeps load and save away from any real settings file.
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        settings.appDir = programDir.path();
    }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void writeFile(const QByteArray &bytes) { ASSERT_TRUE(writeBytes(settings.getSettingsPath(), bytes)); }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. The existence
    // check tells a missing file from an empty one.
    QByteArray readFile()
    {
        EXPECT_TRUE(QFile::exists(settings.getSettingsPath()));
        return readBytes(settings.getSettingsPath());
    }

    // A key padded to the 24-column key field.
    static QByteArray key(const char *name) { return QByteArray(name).leftJustified(24, ' '); }

    // Declared before settings, so it is destroyed after it; its destructor removes the folder
    // with all files in it.
    QTemporaryDir programDir;
    lomSettings settings;
};

}   // namespace

// Each line of the input stands for one reading rule: the first 24 columns are the key, the rest
// is the value.
TEST_F(SettingsFile, ReadingCutsAtColumn24AndTrimsTrailingBlanks)
{
    // Among the lines are a CRLF ending, a key given twice, a line shorter than 24 columns, a key
    // in the wrong case and a value of blanks only.
    writeFile("MainGeometry            10,10,800,600  \n"
              + key("tbCellDim") + "  80,20\r\n"
              + key("tbMainIcoSize") + "16\n"
              + key("tbMainIcoSize") + "20\n"
              + "Language\n"
              + key("tbcelldim") + "1,1\n"
              + key("Unknown") + "x\n"
              + "tbMenuPos                   \n");
    settings.load();
    EXPECT_EQ(settings.MainGeometry.value, QStringLiteral("10,10,800,600"));
    EXPECT_EQ(settings.MainGeometry.state, SettingsEntry::ReadFromFile);
    // Only the end is trimmed, so the two leading blanks stay. The later tbcelldim line does not
    // replace the value, since keys are case-sensitive.
    EXPECT_EQ(settings.getValue(settings.tbCellDim), QStringLiteral("  80,20"));
    // Of two lines with the same key the last one wins: 20, not 16.
    EXPECT_EQ(settings.getValue(settings.tbMainIcoSize), QStringLiteral("20"));
    // A line without a value column gives the empty value.
    EXPECT_EQ(settings.Language.state, SettingsEntry::ReadFromFile);
    // The value alone does not show that a line was there; the state does.
    EXPECT_EQ(settings.getValue(settings.Language), QString());
    EXPECT_EQ(settings.tbMenuPos.state, SettingsEntry::ReadFromFile);
    EXPECT_EQ(settings.getValue(settings.tbMenuPos), QString());
    EXPECT_EQ(settings.tbHeaderDim.state, SettingsEntry::Unset);
}

TEST_F(SettingsFile, HistoryLinesAndPresetsAreRead)
{
    // The number in the key gives the place, not the order of lines. Places run from 0 to 63, so
    // 64 is dropped, and a number with a leading zero, a sign or trailing text is no place.
    writeFile(key("FileHistory2") + "/t/second.tab\n"
              + key("FileHistory0") + "/t/first.tab\n"
              + key("FileHistory64") + "/t/too-far.tab\n"
              + key("FileHistory63") + "/t/last.tab\n"
              // Keys that only look like places of the list.
              + key("FileHistory07") + "/t/padded.tab\n"
              + key("FileHistory") + "/t/no-place.tab\n"
              + key("FileHistory+1") + "/t/signed.tab\n"
              + key("FileHistory1x") + "/t/suffixed.tab\n"
              + key("DeckSetting") + "3\n");
    settings.load();
    // Gaps close up: places 0, 2 and 63 become indexes 0, 1 and 2.
    EXPECT_EQ(settings.fileHistory, (QStringList{"/t/first.tab", "/t/second.tab", "/t/last.tab"}));
    EXPECT_EQ(settings.importPresets, QStringList{BuiltInPreset});
    EXPECT_EQ(settings.deckCode, 3);
    EXPECT_EQ(settings.displaySelection.attrItems, QBitArray(1, false));
    EXPECT_EQ(settings.catSelection.resultItems, QBitArray(1, false));

    // A fresh object, so nothing from the first load can mix into the result.
    lomSettings other;
    other.appDir = programDir.path();
    writeFile(key("ImportWahlen1") + "Wald 11\n" + key("ImportWahlen0") + "Wiese 0110\n");
    other.load();
    // Presets found in the file are taken alone; the built-in one is not put in front of them.
    EXPECT_EQ(other.importPresets, (QStringList{"Wiese 0110", "Wald 11"}));
}

// A settings file from before may hold a table by a relative path (a start from the command
// line): the entry is read as it stands, so that it still opens from the current folder, and
// opening that file again by its absolute path leaves one entry for it.
TEST_F(SettingsFile, RelativeHistoryEntriesStillWork)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // The current folder belongs to the whole process. It is restored at the end, before work is
    // destroyed and its folder removed, so no ASSERT of this test body may stand in between.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    writeFile(key("FileHistory0") + "daten/plots.tab\n" + key("FileHistory1") + "/t/other.tab\n");
    settings.load();
    EXPECT_EQ(settings.fileHistory, (QStringList{"daten/plots.tab", "/t/other.tab"}));
    EXPECT_EQ(settings.getHistoryItem(QStringLiteral("FileHistory"), 0), QStringLiteral("daten/plots.tab"));
    const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("daten/plots.tab"));
    // This moves the other table to the front, so the relative entry is second when its absolute
    // path is added. That entry has to be found further down the list and replaced, though the
    // file itself does not exist.
    settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/t/other.tab"));
    settings.addToHistory(QStringLiteral("FileHistory"), absolute);
    EXPECT_EQ(settings.fileHistory, (QStringList{absolute, "/t/other.tab"}));
    QDir::setCurrent(previous);
}

// Unlike a file without presets, a missing file does not bring in the built-in preset, and the
// selection stays empty instead of getting one cleared bit.
TEST_F(SettingsFile, MissingFileLeavesEverythingAtStart)
{
    settings.load();
    EXPECT_TRUE(settings.fileHistory.isEmpty());
    EXPECT_TRUE(settings.importPresets.isEmpty());
    EXPECT_EQ(settings.deckCode, 0);
    EXPECT_TRUE(settings.displaySelection.attrItems.isEmpty());
    EXPECT_EQ(settings.MainGeometry.state, SettingsEntry::Unset);
}

TEST_F(SettingsFile, WritesHistoriesThenSetSettingsInFileOrder)
{
    // The newest entry goes to the front, so b added before a is written as a, b.
    settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/t/b.tab"));
    settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/t/a.tab"));
    settings.addToHistory(QStringLiteral("ImportWahlen"), QStringLiteral("Wiese 0110"));
    // Being set is what counts for writing, so a value equal to the default still gets its line.
    settings.setValue(QStringLiteral("24"), settings.tbMenuIcoSize);   // equal to its default
    // Set after tbMenuIcoSize but expected before it: the order of lines is fixed and does not
    // follow the calls.
    settings.setValue(QStringLiteral("1,2,3,4"), settings.MainGeometry);
    // An empty value that was set is written as the padded key alone.
    settings.setValue(QString(), settings.graphTxtAxes);
    ScriptedSeam seam;
    ASSERT_TRUE(settings.save());
    EXPECT_TRUE(seam.shown.isEmpty());
    EXPECT_EQ(readFile(), key("FileHistory0") + "/t/a.tab\n"
                              + key("FileHistory1") + "/t/b.tab\n"
                              + key("ImportWahlen0") + BuiltInPreset.toUtf8() + "\n"
                              + key("ImportWahlen1") + "Wiese 0110\n"
                              + key("MainGeometry") + "1,2,3,4\n"
                              + key("tbMenuIcoSize") + "24\n"
                              + key("graphTxtAxes") + "\n");
}

TEST_F(SettingsFile, NothingSetWritesAnEmptyFile)
{
    // An unset entry and an unknown history name both give no text at all, not even a line break.
    EXPECT_EQ(settings.formatEntryLine(settings.SpecList), QString());
    EXPECT_EQ(settings.formatHistoryLines(QStringLiteral("Other")), QString());
    ScriptedSeam seam;
    settings.load();   // no file yet
    ASSERT_TRUE(settings.save());
    EXPECT_TRUE(QFile::exists(settings.getSettingsPath()));
    EXPECT_TRUE(readFile().isEmpty());
}

TEST_F(SettingsFile, RoundTripOnATemporaryProgramFolder)
{
    writeFile(key("FileHistory0") + "/t/x.tab\n"
              + key("ImportWahlen0") + BuiltInPreset.toUtf8() + "\n"
              + key("ImportWahlen1") + "Wiese 0110\n"
              + key("Language") + "E\n"
              + key("CatSpecSetting") + "Mod1 10$\n");
    settings.load();
    // Leading blanks survive because the value starts at a fixed column.
    settings.setValue(QStringLiteral("  lead"), settings.graphTxtAxes);
    settings.setValue(QString::fromUtf8("Gr\u00fcn,10"), settings.tbCellFont);
    settings.setDeckSetting(QStringLiteral("2"));
    settings.addToHistory(QStringLiteral("FileHistory"), QString::fromUtf8("/t/\u00e4.tab"));
    ScriptedSeam seam;
    ASSERT_TRUE(settings.save());
    // Kept for the comparison at the end, since the second save replaces the file.
    const QByteArray firstWrite = readFile();

    lomSettings reread;
    reread.appDir = programDir.path();
    reread.load();
    EXPECT_EQ(reread.fileHistory, settings.fileHistory);
    EXPECT_EQ(reread.importPresets, settings.importPresets);
    EXPECT_EQ(reread.deckCode, 2);
    // Pairs the same entry of both objects, covering values set here as well as those only carried
    // over from the file.
    for (const auto &[a, b] :
         {std::pair{&settings.graphTxtAxes, &reread.graphTxtAxes},
          std::pair{&settings.tbCellFont, &reread.tbCellFont},
          std::pair{&settings.Language, &reread.Language},
          std::pair{&settings.CatSpecSetting, &reread.CatSpecSetting},
          std::pair{&settings.DeckSetting, &reread.DeckSetting}}) {
        EXPECT_EQ(reread.getValue(*b), settings.getValue(*a)) << a->key.toStdString();
        EXPECT_EQ(b->state, SettingsEntry::ReadFromFile);
    }
    EXPECT_EQ(reread.tbCellDim.state, SettingsEntry::Unset);
    // Saving what was read gives the same file again.
    ASSERT_TRUE(reread.save());
    // Entries that were only read count as set when saving; otherwise their lines would be lost
    // here.
    EXPECT_EQ(readFile(), firstWrite);
}

TEST_F(SettingsFile, LineBreaksInValuesAreWrittenAsBlanks)
{
    // Every CR and LF becomes one blank, so CRLF gives two. Left as they are, the text after a
    // break would be read back as a line with its own key.
    settings.setValue(QStringLiteral("Titel X\nTitel Y\r\nZ"), settings.graphTxtAxes);
    settings.setValue(QStringLiteral("E"), settings.Language);
    settings.addToHistory(QStringLiteral("ImportWahlen"), QStringLiteral("Neu\n1"));
    ScriptedSeam seam;
    ASSERT_TRUE(settings.save());

    lomSettings reread;
    reread.appDir = programDir.path();
    reread.load();
    EXPECT_EQ(reread.getValue(reread.graphTxtAxes), QStringLiteral("Titel X Titel Y  Z"));
    EXPECT_EQ(reread.getValue(reread.Language), QStringLiteral("E"));
    // The built-in preset takes place 0, so the added one is at 1.
    EXPECT_EQ(reread.importPresets.size(), 2);
    EXPECT_EQ(reread.importPresets.at(1), QStringLiteral("Neu 1"));
}

TEST_F(SettingsFile, FailedWriteIsToldOnceAndKeepsNoHalfFile)
{
    settings.setValue(QStringLiteral("E"), settings.Language);
    {
        // The program folder is gone.
        ScriptedSeam seam;
        settings.appDir = programDir.filePath(QStringLiteral("missing"));
        EXPECT_FALSE(settings.save());
        // The path is asked for after appDir was changed, so the message names the file in the
        // missing folder.
        EXPECT_EQ(seam.shownTexts(),
                  QStringList{QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: ")
                              + settings.getSettingsPath()
                              + QStringLiteral("\nDie Datei oder ihr Ordner existiert nicht.")});
    }
    {
        // The new file is written but cannot take the old one's place.
        settings.appDir = programDir.path();
        // A folder under the settings file's name blocks the last step, putting the new file in
        // place.
        ASSERT_TRUE(QDir(programDir.path()).mkdir(QStringLiteral("lomarixSettings.$vp")));
        ScriptedSeam seam;
        EXPECT_FALSE(settings.save());
        EXPECT_EQ(seam.shown.size(), 1);
        // Lists files only, so the blocking folder does not count, while a new file left behind
        // would show up.
        EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files), QStringList());
    }
}
