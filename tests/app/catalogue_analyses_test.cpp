// The shipped catalogue gives the analysis, comparison and summary dialogs the entries their answers are read from.
#include <QIcon>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

#include "icons.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

// Looks up each dialog's descriptor in the program's own text catalogue, builds the dialog from it
// and counts its entries by kind. The icon named in the descriptor must load as well. After the
// loop come texts and icons that are checked without opening a dialog. One seam lives through the
// whole test, so its record at the end covers every lookup and every dialog opened.
TEST(AnalysesCatalogue, EveryDialogHasTheEntriesItsAnswersAreReadFrom)
{
    lomSettings settings;
    // The folder has to be set before loadTexts, which is called without a path.
    settings.appDir = programDir();
    settings.loadTexts();
    ScriptedSeam seam;   // a missing key would show "Unbekannter Dialog: …"
    const struct {
        const char *keys;
        const char *inserts;
        // Answers address entries by position, as determinationChecks does with one character for
        // each of sixteen boxes. An entry added to or dropped from the catalogue would shift the
        // later ones, so the exact counts matter.
        int radios, checks, combos, lists, butLabs;
    } dialogs[] = {
        {"ArtVorTit,ArtVorN,ArtVorD,ImnuWerte<setPlus>,ArtVorCum", "", 0, 5, 0, 1, 0},
        {"ArtDivTit,ArtDivIndex,ArtDivABG,ArtDivLab,ArtDivIndCheck,ArtDivOp,ArtDivList", "", 2, 9, 0, 1, 0},
        {"ArtTurnTit,ArtTurnRadio,ArtTurnCheck,ArtTurnLabel,ArtTurnList", "", 2, 10, 0, 1, 0},
        {"ArtKennTit,ArtKennRadio,ArtKennCombo,ArtKennList,ArtKennLabel", "", 3, 0, 2, 1, 0},
        {"BereSimCorTit,ImnuWerte,BereSimIndKopf", "Auszuwertende Zeilen", 0, 0, 2, 1, 0},
        {"BereDetTit,BereDetIndex,BereDetPunkte,BereDetRang,BereDetDisplay,BereDetZus,BereDetNzus,"
         "BereDetCode,BereDetOp,BereDetLab",
         ";;", 0, 16, 5, 1, 3},
        {"BereZusMenuTit,BereZusMenuRadio,mnuSortOpt", "", 4, 2, 0, 0, 0},
    };
    const QRegularExpression iconTag(QStringLiteral("<icon ([^>]*)>"));
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.keys);
        ChoiceRequest request;
        request.descriptor = settings.lookupText(TextDialog, QString::fromUtf8(d.keys), QString::fromUtf8(d.inserts));
        // An ASSERT ends the whole test, so the dialogs after a failing one are not checked; the
        // EXPECT counts below let the loop go on.
        ASSERT_FALSE(request.descriptor.isEmpty());
        const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->entries(RadioKind).size(), d.radios);
        EXPECT_EQ(dialog->entries(CheckKind).size(), d.checks);
        EXPECT_EQ(dialog->entries(ComboKind).size(), d.combos);
        EXPECT_EQ(dialog->entries(ListKind).size(), d.lists);
        EXPECT_EQ(dialog->entries(ButLabKind).size(), d.butLabs);
        const QRegularExpressionMatch match = iconTag.match(request.descriptor);
        // Without a match captured(1) would be empty, and the icon check would report a nameless
        // icon.
        ASSERT_TRUE(match.hasMatch());
        EXPECT_FALSE(loadIcon(match.captured(1)).isNull()) << match.captured(1).toStdString();
    }
    // The combos of the kinds of statistic and transformation of the matrix, in the order read.
    const QString matrix = settings.lookupText(TextDialog, QStringLiteral("BereSimIndKopf"));
    // Sections count from 0, so this is the fourth field. Nine commas separate ten choices, and
    // the two in the next field separate three.
    EXPECT_EQ(matrix.section(QLatin1Char(';'), 3, 3).count(QLatin1Char(',')), 9);
    EXPECT_EQ(matrix.section(QLatin1Char(';'), 4, 4).count(QLatin1Char(',')), 2);
    // The two lists of the similarities dialog and the icons of its windows.
    EXPECT_EQ(settings.lookupText(TextDialog, QStringLiteral("ImnuWerte<setPlus>,ImnuWerte"), QStringLiteral("Kopfdaten;Arten"),
                                  QStringLiteral("<doRespond k>;<doRespond a>"))
                  .count(QStringLiteral("$+++List;Kopfdaten;<multi><doRespond k>")),
              1);
    for (const char *icon : {"Aehnlichkeiten", "Zusammenzug", "ZusammenMenu"})
        EXPECT_FALSE(loadIcon(QString::fromUtf8(icon)).isNull()) << icon;
    // Checked last, so that a complaint from any lookup above fails the test even where the counts
    // agree.
    EXPECT_TRUE(seam.shown.isEmpty());
}
