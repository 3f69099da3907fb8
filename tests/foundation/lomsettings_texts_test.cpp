// The settings object's catalogue: loading by language, lookups, cover-code and species names.
#include <QTemporaryDir>

#include "lomsettings.h"
#include "messages.h"
#include "scriptedseam.h"
#include "textcatalogue.h"
#include "textfiles.h"

TEST(LomSettingsTexts, LoadsTheLinesOfTheChosenLanguage)
{
    QTemporaryDir dir;
    ASSERT_EQ(writeTextFile(dir.filePath(QStringLiteral("lomarixDlg.$ms")),
                            QStringLiteral("D;message;txtCodeNum;Zahlen\n"
                                           "E;message;txtCodeNum;numbers\n"
                                           "D;message;ArtAttr;a;b<br>c\n"
                                           "D;message;ArtLay;x;y\n"
                                           "D;dialog;Dlg;T;$---Radio;<insert>\n"),
                            false),
              AnswerYes);
    lomSettings settings;
    settings.appDir = dir.path();
    settings.loadTexts();   // Language unset: its default "D"
    EXPECT_EQ(settings.getCoverCodeName(4), QStringLiteral("Zahlen"));
    EXPECT_EQ(settings.getCoverCodeName(9), QString());   // txtCodeBrBl is not in this file
    EXPECT_EQ(settings.getAttrLayTexts(), (QStringList{"a;b\nc", "x;y"}));
    EXPECT_EQ(settings.lookupText(TextDialog, QStringLiteral("<setPlus>Dlg"), QStringLiteral("eins")),
              QStringLiteral("T;$+++Radio;eins"));
    QString text = QStringLiteral("<x>-<x>");
    lomSettings::replaceMarkers(QStringLiteral("<x>"), QStringLiteral("1"), text, true);
    EXPECT_EQ(text, QStringLiteral("1-"));

    // English: its own text, every other from German, the catalogue's first language.
    settings.setValue(QStringLiteral("E"), settings.Language);
    EXPECT_EQ(settings.loadTexts(), QString());
    EXPECT_EQ(settings.getCoverCodeName(4), QStringLiteral("numbers"));
    EXPECT_EQ(settings.getAttrLayTexts(), (QStringList{"a;b\nc", "x;y"}));
    EXPECT_EQ(settings.lookupText(TextDialog, QStringLiteral("Dlg"), QStringLiteral("eins")),
              QStringLiteral("T;$---Radio;eins"));
}

// A Language that names no language of the catalogue would leave the window without menus:
// the catalogue's first language is taken instead, and the user hears of it once.
TEST(LomSettingsTexts, ALanguageTheCatalogueLacksFallsBackToItsFirstOnce)
{
    QTemporaryDir dir;
    ASSERT_EQ(writeTextFile(dir.filePath(QStringLiteral("lomarixDlg.$ms")),
                            QStringLiteral("# Kommentar;menu;K;x\n"
                                           "D;menu;Datei;Datei;;;0\n"
                                           "I;menu;Datei;File;;;0\n"),
                            false),
              AnswerYes);
    // Empty (a settings file cut short), a leading blank, a language without texts.
    for (const char *value : {"", " D", "E", "F"}) {
        lomSettings settings;
        settings.appDir = dir.path();
        settings.setValue(QString::fromUtf8(value), settings.Language);
        const QString notice = settings.loadTexts();
        EXPECT_TRUE(notice.contains(QStringLiteral("Language (\"") + QString::fromUtf8(value) + QStringLiteral("\")")))
            << value << notice.toStdString();
        EXPECT_EQ(settings.getValue(settings.Language), QStringLiteral("D")) << value;
        EXPECT_EQ(settings.lookupText(TextMenu, QStringLiteral("Datei")), QStringLiteral("Datei;;;0")) << value;
        EXPECT_EQ(settings.loadTexts(), QString()) << value;   // said once
    }
    lomSettings italian;
    italian.appDir = dir.path();
    italian.setValue(QStringLiteral("I"), italian.Language);
    EXPECT_EQ(italian.loadTexts(), QString());
    EXPECT_EQ(italian.lookupText(TextMenu, QStringLiteral("Datei")), QStringLiteral("File;;;0"));
}

// Without a catalogue file, or with one that holds no text, the program's own German
// texts stand in, so that the window still has its menus; the notice names the file.
TEST(LomSettingsTexts, AMissingOrEmptyCatalogueGivesTheBuiltInTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lomarixDlg.$ms"));
    for (const char *content : {static_cast<const char *>(nullptr), "", "\n# nur Kommentar\n", "X;other;K;t\n"}) {
        if (content) {
            ASSERT_EQ(writeTextFile(path, QString::fromUtf8(content), false), AnswerYes);
        }
        lomSettings settings;
        settings.appDir = dir.path();
        const QString notice = settings.loadTexts();
        EXPECT_TRUE(notice.contains(path)) << notice.toStdString();
        EXPECT_EQ(settings.lookupText(TextMenu, QStringLiteral("Datei")).section(QLatin1Char(';'), 0, 0),
                  QStringLiteral("Datei"));
        EXPECT_FALSE(settings.lookupText(TextMessage, QStringLiteral("txtTabelle")).isEmpty());
        bool builtIn = false;
        EXPECT_EQ(settings.catalogueLines(&builtIn).size(), readTextLines(BuiltInCataloguePath).size());
        EXPECT_TRUE(builtIn);
    }
}
