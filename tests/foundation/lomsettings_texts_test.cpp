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

    settings.setValue(QString(), settings.Language);
    settings.loadTexts();
    EXPECT_EQ(settings.getCoverCodeName(4), QStringLiteral("numbers"));
    EXPECT_TRUE(settings.dialogTexts.isEmpty());

    // Without a catalogue file every map is empty and a dialog lookup tells the user.
    settings.appDir = dir.filePath(QStringLiteral("fehlt"));
    settings.loadTexts();
    EXPECT_TRUE(settings.messageTexts.isEmpty());
    ScriptedSeam seam;
    EXPECT_EQ(settings.lookupText(TextDialog, QStringLiteral("Dlg")), QString());
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Unbekannter Dialog: Dlg")});
}
