// The settings object in a program without widgets: this test program links the foundation
// library alone and uses every member function of lomSettings, and no source outside the
// foundation defines one.
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "cellstyles.h"
#include "filefolder.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// The catalogue's texts (of the catalogue written in the program folder), the picks, the
// selections and the styles of a settings object read back.
void expectTextsAndStylesWork(lomSettings &back)
{
    // The catalogue's texts.
    EXPECT_EQ(back.loadTexts(), QString());
    bool builtIn = true;
    EXPECT_EQ(back.catalogueLines(&builtIn).size(), 4);
    EXPECT_FALSE(builtIn);
    EXPECT_EQ(back.getCoverCodeName(4), QStringLiteral("Zahlen"));
    EXPECT_EQ(back.getAttrLayTexts(), (QStringList{QStringLiteral("Attribut"), QStringLiteral("Schicht")}));
    EXPECT_EQ(back.lookupText(TextDialog, QStringLiteral("Dlg"), QStringLiteral("eins")),
              QStringLiteral("T;$---Radio;eins"));
    QString text = QStringLiteral("<x>");
    lomSettings::replaceMarkers(QStringLiteral("<x>"), QStringLiteral("1"), text, false);
    EXPECT_EQ(text, QStringLiteral("1"));

    // Picks, selections and styles.
    ResultPick pick;
    lomSettings::setResultPick(2, pick);
    EXPECT_EQ(pick.items, 1 << 2);
    AttrSelection selection;
    selection.attrItems = QBitArray(3, true);
    lomSettings::resetAttrSelection(selection);
    EXPECT_EQ(selection.attrItems, QBitArray(1, false));
    EXPECT_FALSE(back.getTableStyleSheet(1).isEmpty());
    EXPECT_FALSE(back.getButtonStyleSheet(QLatin1Char('r')).isEmpty());
    EXPECT_NE(back.getBorderFlags().headFlags, 0);
}

}   // namespace

// Settings set in one object, written, read back by a second one and used there: values,
// program paths, the file history, ranges, number format, cover-code kind, catalogue texts
// and styles.
TEST(SettingsWithoutWidgets, EveryMemberWorksInAProgramThatLinksNoWidgets)
{
    ScriptedSeam seam;   // nothing may be shown
    FileFolder folder;
    folder.write(QStringLiteral("lomarixDlg.$ms"),
                 "D;message;txtCodeNum;Zahlen\nD;message;ArtAttr;Attribut\nD;message;ArtLay;Schicht\n"
                 "D;dialog;Dlg;T;$---Radio;<insert>\n");

    lomSettings settings;
    settings.appDir = folder.path();
    EXPECT_EQ(settings.loadTexts(), QString());
    settings.setValue(QStringLiteral("7,3,001000"), settings.FormatSettings);
    settings.storeToolbarSettings(QStringLiteral("22"), QStringLiteral("16"), QStringLiteral("00"));
    settings.setDeckSetting(QStringLiteral("4"));
    settings.addToHistory(QStringLiteral("FileHistory"), QStringLiteral("/t/a.tab"));
    settings.addToHistory(QStringLiteral("ImportWahlen"), QStringLiteral("Eigene 011"));
    settings.setDbFiles({{QStringLiteral("SpecList"), QStringLiteral("eigene.txt")}});
    ASSERT_TRUE(settings.save());
    const QString written = settings.fileText();
    EXPECT_TRUE(written.contains(settings.formatEntryLine(settings.FormatSettings)));
    EXPECT_TRUE(written.contains(settings.formatHistoryLines(QStringLiteral("FileHistory"))));

    lomSettings back;
    back.appDir = folder.path();
    back.load();
    EXPECT_EQ(back.fileText().toStdString(), written.toStdString());
    EXPECT_EQ(back.deckCode, 4);
    EXPECT_EQ(back.getNumberFormat().precision1, 7);
    EXPECT_EQ(back.getHistoryList(QStringLiteral("FileHistory")), QStringList{QStringLiteral("/t/a.tab")});
    EXPECT_EQ(back.getHistoryItem(QStringLiteral("FileHistory"), 0), QStringLiteral("/t/a.tab"));
    QMap<QString, QString> files;
    back.getDbFiles(files, false);
    EXPECT_EQ(files.value(QStringLiteral("SpecList")), QStringLiteral("eigene.txt"));

    // The program files lie in the program folder; in place of a list file that does not
    // exist the program's own list in its DB folder is read.
    const QString dir = folder.path();
    EXPECT_EQ(back.getSettingsPath(), dir + QStringLiteral("/lomarixSettings.$vp"));
    EXPECT_EQ(back.getDialogTextPath(), dir + QStringLiteral("/lomarixDlg.$ms"));
    for (const QString &path : {back.getPalettesPath(), back.getClipPath(), back.getTemplatePath(),
                                back.getExternPath(), back.getHelpPath()})
        EXPECT_TRUE(path.startsWith(dir + QLatin1Char('/'))) << path.toStdString();
    for (const QString &path : {back.getSpecListPath(), back.getZwListPath(), back.getRedListPath(), back.getLocalListPath(),
                                back.getDistribListPath()})
        EXPECT_TRUE(path.startsWith(dir + QStringLiteral("/DB/"))) << path.toStdString();

    // Lines of a file taken in, their numbers brought into range, and the notice of it.
    back.loadLines({QStringLiteral("tbMainIcoSize           100000")});
    ASSERT_EQ(back.outOfRange.size(), 1);
    EXPECT_NE(back.getValue(back.tbMainIcoSize), QStringLiteral("100000"));
    EXPECT_FALSE(lomSettings::outOfRangeNotice(back.getSettingsPath(), back.outOfRange).isEmpty());
    back.setValue(QStringLiteral("-5"), back.tbMenuIcoSize);
    EXPECT_FALSE(back.boundValue(back.tbMenuIcoSize).isEmpty());
    EXPECT_TRUE(back.boundFileValues().isEmpty());   // the file's numbers are in range now
    const QMap<QString, QString> fileValues{{QStringLiteral("Language"), QStringLiteral("D")},
                                            {QStringLiteral("FileHistory0"), QStringLiteral("/t/b.tab")}};
    back.loadEntry(back.Language, fileValues);
    EXPECT_EQ(back.Language.state, SettingsEntry::ReadFromFile);
    back.readHistory(QStringLiteral("FileHistory"), fileValues);
    EXPECT_TRUE(back.getHistoryList(QStringLiteral("FileHistory")).contains(QStringLiteral("/t/b.tab")));

    expectTextsAndStylesWork(back);
}

// Every member function of the settings object is defined in the foundation's own folder
// (foundation/*.cpp, the library without widgets), not in its widget parts or above: a
// widget part takes the settings as an argument instead (widgets/menutoolbars.h,
// widgets/itemstyles.h).
TEST(SettingsWithoutWidgets, NoMemberIsDefinedOutsideTheFoundation)
{
    const QString top = sourceDir();
    const QString foundation = QDir(top + QStringLiteral("/foundation")).canonicalPath();
    ASSERT_FALSE(foundation.isEmpty()) << "the sources were not found under " << top.toStdString();
    // A definition starts its line with the return type and names the member.
    static const QRegularExpression definition(
        QStringLiteral("^[A-Za-z][^;/\\n]*\\blomSettings::~?\\w+\\([^;]*$"), QRegularExpression::MultilineOption);
    int sources = 0;
    for (const char *folder : {"foundation", "stats", "speciesdb", "table", "dialogs", "analyses", "graphs",
                               "commands", "app"}) {
        QDirIterator it(top + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QFileInfo(it.next()).canonicalFilePath();
            ++sources;
            if (QFileInfo(path).path() == foundation)
                continue;
            const QRegularExpressionMatch match = definition.match(readText(path));
            EXPECT_FALSE(match.hasMatch()) << path.toStdString() << " defines " << match.captured(0).toStdString();
        }
    }
    EXPECT_GT(sources, 100);
}
