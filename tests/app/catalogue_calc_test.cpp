// The shipped catalogue gives every statistics dialog the radios, boxes, combos, lists and lines it reads.
#include <gtest/gtest.h>

#include <memory>

#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// Checks a table of key lists against the dialogs that come out of them. For each row the test
// looks up one descriptor with its insert and replace items, makes sure that no placeholder is
// left in it, has openChoice build the dialog and compares the number of entries of each kind with
// the row. The texts must be loaded before the first lookup. Only counts are compared, so two
// radios in the wrong order would go unnoticed. A last loop checks two caption texts that are
// looked up on their own.
struct DialogShape {
    const char *keys;
    // Items are separated by semicolons and an empty one keeps its place: ";;Response;Erklärend"
    // has four items, the first two empty.
    const char *insert;
    const char *replace;
    // combos counts the boxes, not the items in them: the BereMulvTit row expects 6 radios, 3
    // checks, 2 combos, 3 lists and 1 line.
    int radios, checks, combos, lists, lines;
};

// The keys and texts as the dialogs look them up, and the entries their answers are read from.
const DialogShape shapes[] = {
    {"BereSumTit,ImnuWerte,BereSumEinzeln,BereSumPaar,BereSumSp,mnuRangCats,ImnuWerte<setPlus>,ImnuStrat",
     "Auszuwertende Daten;Paarung / Serie", ";<doRespond L2>", 10, 2, 1, 2, 0},
    {"BereTestTit,ImnuWerte,BereTestRadio,BereTestAlgo,BereTestTrans,ImnuWerte<setPlus>,BereTestCalc,"
     "BereTestRandom,ImnuWerte<setPlus>,BereTestPairs,ImnuStrat",
     "Daten;Zustände (Zeitpunkte);Kennung (ID)", ";<doRespond L2>;<doRespond L3>", 3, 8, 1, 3, 0},
    {"BereRegrTit,BereRegrModel,BereRegrOp,mnuRangCats,BereRegrTrans<setPlus>,ImnuStrat,ImnuWerte<setPlus>,"
     "ImnuWerte",
     ";;Response;Erklärend", "", 4, 6, 1, 2, 0},
    {"BereAnovaTit,BereAnovaRadio,ImnuStrat,ImnuWerte<setPlus>", "", "", 2, 2, 0, 1, 0},
    {"BereMulvTit,BereMulvKopf,BereMulvArten,BereMulvAxes,ImnuWerte<setPlus>,ImnuWerte,ImnuWerte,BereMulvTrans,"
     "BereMulvCA,BereMulvOpt",
     "Kopfdaten;Arten;Kategorien (Trainings-Daten);", "<doRespond L1>;<doRespond L2>;<doRespond L3>", 6, 3, 2, 3, 1},
    {"BereScoresTit,ImnuWerte,ImnuWerte,BereFacScoresOp", "<setChecks 00010>;a;b", "", 0, 5, 0, 2, 0},
    {"BereScoresTit,ImnuWerte,ImnuWerte,BereSpScoresOp", "<setChecks 0010>;a;b;<disable>;<disable>", "", 0, 4, 0,
     2, 0},
    {"BereCrossTit,BereCrossRow,BereCrossSort,BereCrossCheck,BereCrossCol,BereCrossGrad", "", "", 3, 1, 0, 3, 0},
    {"ArtDeckTransTit,ArtDeckTransRadio,ArtDeckTransCode<setPlus>,ArtDeckTransAlgo,ArtDeckTransScale,"
     "ImnuWerte<setPlus>,ImnuTransFormel",
     "<setCombo 0,0>;Auszuwertende Arten;;  log(x+10)*2.5", "", 5, 0, 4, 1, 0},
    {"ZwBereTit,ImnuWerte,ImnuWerte,<setPlus>ZwBereMean,ZwBereCat", "Zeigerwerte wählen;Auszuwertende Arten", "",
     0, 0, 0, 2, 0},
};

}   // namespace

TEST(CalcCatalogue, EveryStatisticsDialogHasTheEntriesItReads)
{
    ScriptedSeam seam;   // a missing key would show "Unbekannter Dialog" and fail here
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    for (const DialogShape &shape : shapes) {
        SCOPED_TRACE(shape.keys);
        ChoiceRequest request;
        request.descriptor = settings.lookupText(TextDialog, QString::fromUtf8(shape.keys),
                                                 QString::fromUtf8(shape.insert), QString::fromUtf8(shape.replace));
        // ASSERT ends the whole test, so later rows stay unchecked when a descriptor is empty; the
        // EXPECT lines below report and go on.
        ASSERT_FALSE(request.descriptor.isEmpty());
        EXPECT_FALSE(request.descriptor.contains(QStringLiteral("<insert>")));
        EXPECT_FALSE(request.descriptor.contains(QStringLiteral("<replace>")));
        const std::unique_ptr<lomChoice> dialog(
            openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        // The lines below dereference the pointer, so a null dialog has to stop the test here.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->entries(RadioKind).size(), shape.radios);
        EXPECT_EQ(dialog->entries(CheckKind).size(), shape.checks);
        EXPECT_EQ(dialog->entries(ComboKind).size(), shape.combos);
        EXPECT_EQ(dialog->entries(ListKind).size(), shape.lists);
        EXPECT_EQ(dialog->entries(LineKind).size(), shape.lines);
    }
    // Both captions are checked even if the first one fails, and the key after << tells which it
    // was.
    for (const char *key : {"mnuWerteResponse", "mnuWerteExpl"}) {
        const QString text = settings.lookupText(TextMessage, QString::fromUtf8(key));
        EXPECT_FALSE(text.isEmpty()) << key;
        EXPECT_FALSE(text.contains(QLatin1Char(';'))) << key;   // it is one insert item
    }
}
