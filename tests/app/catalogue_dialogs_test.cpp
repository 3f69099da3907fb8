// Every dialog built from the shipped catalogue offers, in order, the radios, check boxes, combo items, lists and lines its answers are read from, and fits a screen of 1366 x 768.
#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>

#include "choiceanswer.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textcatalogue.h"

namespace {

// One dialog as its method looks it up: the key list, the insert and replace items, and
// what its answers are read from. `combos` gives the number of items of each combo box in
// descriptor order.
struct DialogShape {
    // Keys are separated by commas and one may occur more than once: the BereTestTit row has
    // ImnuWerte three times, and the counts cover the dialog as a whole.
    const char *keys;
    // Semicolons separate the items, commas do not: "<setCombo 2>;;1,2,4,8;10" is four items, a
    // marker, an empty one, "1,2,4,8" and "10". An empty item keeps the later ones in their
    // places.
    const char *insert;
    // Also separated by semicolons. In the rows that use it the number in the marker equals the
    // item's place, so ";<doRespond L2>" starts with an empty item to put L2 second.
    const char *replace;
    // A value below zero turns the comparison off for that kind alone: the ArtDisplayTit row
    // leaves radios and checks open but still demands 0 lists and 0 lines.
    int radios, checks;
    // The length is the number of combo boxes, so {} demands a dialog without any. No value turns
    // this comparison off, and rows with -1 elsewhere still need the right list here: the second
    // IdlgLomStatsTit row expects one box of 4 items.
    QList<int> combos;
    int lists, lines;
};

// clang-format off
const DialogShape shapes[] = {
    // Files
    {"DateiImportTit,DateiImportOld,DateiImportFormat,DateiImportClip,DateiImportCode,mnuDateiDelim,mnuDateiTextDelim", "", "", 4, 2, {3, 5, 3}, 0, 0},
    {"DateiExportTit,DateiExportOld,DateiExportFormat,DateiExportClip,DateiExportCode,mnuDateiDelim,mnuDateiTextDelim", "", "", 4, 2, {3, 5, 3}, 0, 0},
    {"DateiAnfuegenTit,DateiAnfuegenRadio,DateiAnfuegenCheck", "", "", 2, 3, {}, 0, 0},
    {"DateiVerknuepfenTit,DateiVerknuepfenRadio,DateiVerknuepfenTabelle,DateiVerknuepfenOp,DateiVerknuepfenFile", "", "", 2, 1, {6}, 2, 0},
    {"DateiAufteilenTit,DateiAufteilenRadio,mnuGrossKlein,DateiAufteilenList", "", "", 3, 1, {5, 5}, 1, 0},
    {"DateiWiederOeffnenTit,DateiWiederOeffnenTool,DateiWiederOeffnenList", "", "", 0, 0, {}, 1, 0},
    {"DateienBearbTit,DateienBearbRadio", "", "", 0, 0, {}, 0, 0},
    // Editing: delete, paste by clipboard origin (the first part's radios, then four for empty cells), cells
    {"BearbLoeschenMenuTit,BearbLoeschenMenuZlSp,BearbLoeschenMenuFelder", "", "", 8, 0, {}, 0, 0},
    {"BearbEinfuegenMenuNichtsUeber,BearbEinfuegenMenuLeer", "", "", 2 + 4, 0, {}, 0, 0},
    {"BearbEinfuegenMenuZlUeber,BearbEinfuegenMenuZl,BearbEinfuegenMenuLeer", "", "", 5 + 4, 0, {}, 0, 0},
    {"BearbEinfuegenMenuSpUeber,BearbEinfuegenMenuSp,BearbEinfuegenMenuLeer", "", "", 5 + 4, 0, {}, 0, 0},
    {"BearbEinfuegenMenuFremdUeber,BearbEinfuegenMenuFremd,BearbEinfuegenMenuLeer", "", "", 4 + 4, 0, {}, 0, 0},
    {"BearbEinfuegenMenuFldUeber,BearbEinfuegenMenuFld,BearbEinfuegenMenuLeer", "", "", 8 + 4, 0, {}, 0, 0},
    {"BearbFeldinhalteTit,BearbFeldinhalteText,BearbFeldinhalteBuch,BearbFeldinhalteSys", "", "", 10, 0, {}, 0, 0},
    {"BearbFelderHinzuTit,BearbFelderHinzuRadio", "", "", 4, 0, {}, 0, 0},
    {"BearbFelderEntfTit,BearbFelderEntfInhalt,BearbFelderEntfRadio", "", "", 5, 0, {}, 0, 0},
    {"ZlHinzuWegTit,ZlHinzuWegIns,ZlHinzuWegDel", "", "", 7, 0, {}, 0, 0},
    {"SpHinzuWegTit,SpHinzuWegIns,SpHinzuWegDel", "", "", 7, 0, {}, 0, 0},
    {"ZlSortArtTit,ZlSortArtA,ZlSortArtF,ZlSortArtZ,ZlSortArtN,mnuSortOpt", "", "", 10, 2, {}, 0, 0},
    {"ZlSortKopfTit,ZlSortKopfBasic,ZlSortKopfData,<setPlus>mnuSortOpt", "", "", 6, 2, {}, 0, 0},
    {"SpSortTit,SpSortRadio,SpSortArtF,SpSortArtN,mnuSortOpt", "", "", 6, 2, {}, 0, 0},
    {"ZlTypArtTit,ZlTypArtRadio", "", "", 2, 0, {}, 0, 0},
    {"ZlTypKopfTit,ZlTypKopfText,ZlTypKopfNum,ZlTypKopfDat,ZlTypKopfBool,ZlTypKopfBase", "", "", 11, 0, {}, 0, 0},
    {"ZlNrTit,ZlNrKopf,ZlNrMark,mnuGrossKlein", "", "", 4, 1, {}, 0, 0},
    {"SpNrTit,SpNrRadio", "", "", 2, 0, {}, 0, 0},
    // Marking, merging, splitting, navigation
    {"BearbMarkInvertTit,BearbMarkInvertZeilen,BearbMarkInvertSpalten,BearbMarkInvertFelder,BearbMarkInvertLabel,BearbMarkInvertComplement,BearbMarkInvertCancel,BearbMarkInvertCross", "<disable>;<disable>", "", 19, 0, {}, 0, 0},
    {"ZlMarkTit,ZlMarkLeer,ZlMarkVergleich,ZlMarkSuch,ImnuMarkText,ZlMarkWeitere,ZlMarkRes,ZlMarkOp", "Poa", "", 17, 2, {}, 0, 1},
    {"SpMarkTit,SpMarkLeer,SpMarkVergleich,SpMarkSuch,ImnuMarkText,SpMarkWeitere,ImnuWerte,SpMarkOp", ";Kategorien", "", 13, 2, {}, 1, 1},
    {"ArtMarkTit,ArtMarkTax,ArtMarkEig,ArtMarkData", "", "", 12, 0, {}, 0, 0},
    // The name combos of rows offer first, last and all: the mean rules only serve columns.
    {"ZlMergeA,mnuMergeComboRA,<setPlus>mnuMergeLine,mnuMergeComboA", "<setRadio 1>", "", 3, 0, {3, 10}, 0, 1},
    {"ZlMergeK,mnuMergeComboRK,<setPlus>mnuMergeLine,mnuMergeComboRD", "", "", 2, 0, {3, 4}, 0, 1},
    {"ISpMerge,mnuMergeLine,<setPlus>mnuMergeComboK,mnuMergeComboA", "", "", 2, 0, {6, 10}, 0, 1},
    {"ZlSplitKopfTit,ZlSplitKopfDummy,ZlSplitKopfDelim,ZlSplitKopfDate,ZlSplitKopfChar,ZlSplitKopfList,ZlSplitKopfLine,ZlSplitKopfCheck", "", "", 10, 0, {}, 2, 1},
    {"BearbNavigierenTit,BearbNavigierenGanz,BearbNavigierenMark", "", "", 6, 0, {}, 0, 0},
    // Four stops and the stop chosen by the key held.
    {"BearbNavigierenTit,BearbNavigierenGanz,BearbNavigierenNext,BearbNavigierenCombo", "", "", 6, 0, {5}, 0, 0},
    // Settings, view and base data
    {"EinstSpracheTit,EinstSpracheRadio", "<setRadio 0>", "", 5, 0, {}, 0, 0},
    {"dlgDeckCodeTit,dlgDeckCodeRadio", "<setRadio 0>", "", 6, 0, {}, 0, 0},
    {"IdlgEinstRandTit,dlgEinstRandZlK,dlgEinstRandZlA,dlgEinstRandReset,dlgEinstRandSpK,dlgEinstRandSpA,dlgEinstRandResK,dlgEinstRandResA", "<setChecks 1100110000101>", "", 0, 22, {}, 0, 0},
    // The first combo chooses full names; the other two name what a check does on an error.
    {"mnuPrfTit,mnuPrfKopf,mnuPrfArten,mnuPrfAuct,mnuPrfOp,mnuPrfFenster,mnuPrfData,mnuPrfDeck,mnuPrfFilt,mnuPrfReset", "<setChecks 001001010000><setCombo 0,0,0>", "", 0, 9, {2, 1, 1}, 0, 0},
    {"BasBereinTit,BasBereinPrf,BasBereinNom,BasBereinDatei,BasBereinErr,BasBereinTax", "", "", 4, 0, {}, 0, 0},
    {"BasAnzeigenTit,BasAnzeigenRadio", "", "", 8, 0, {}, 0, 0},
    {"ModArtDbTit,ModArtDbQuery,ModArtDbSel,ModArtDbBuild,ModArtDbAna", "", "", 5, 0, {}, 0, 0},
    {"ModExtTit,ModExtRun,ModExtRes,ModExtSetup", "", "", 6, 0, {}, 0, 0},
    {"mnuWuchsTit,mnuWuchsCheck", "", "", 0, -1, {}, 0, 0},
    {"ArtDisplayTit,ArtDisplayTax,ArtDisplayReset,ArtDisplayZW", "", "", -1, -1, {}, 0, 0},
    {"ArtDisplayAttrTit,ArtDisplayAttrTax,ArtDisplayReset,ArtDisplayAttrZW", "", "", -1, -1, {}, 0, 0},
    // The reference's cover code (automatic or one of five) and two transformations.
    {"DetCodesTit,DetCodesCombo", "<setCombo 0,2,2>;Braun-Blanquet", "", 0, 0, {6, 3, 3}, 0, 0},
    {"DetPunkteTit,DetPunkteScale,DetPunkteOp,DetPunkteDom,DetPunkteReset,DetKennWeight,DetPunkteLabel", "<setCombo 2>;;1,2,4,8;10", "", -1, 1, {3}, 0, 2},
    // Calculations
    {"BereSumTit,ImnuWerte,BereSumEinzeln,BereSumPaar,BereSumSp,mnuRangCats,ImnuWerte<setPlus>,ImnuStrat", "Auszuwertende Daten;Paarung / Serie", ";<doRespond L2>", 10, 2, {7}, 2, 0},
    {"BereTestTit,ImnuWerte,BereTestRadio,BereTestAlgo,BereTestTrans,ImnuWerte<setPlus>,BereTestCalc,BereTestRandom,ImnuWerte<setPlus>,BereTestPairs,ImnuStrat", "Daten;Zustände (Zeitpunkte);Kennung (ID)", ";<doRespond L2>;<doRespond L3>", 3, 8, {5}, 3, 0},
    {"BereRegrTit,BereRegrModel,BereRegrOp,mnuRangCats,BereRegrTrans<setPlus>,ImnuStrat,ImnuWerte<setPlus>,ImnuWerte", ";;Response;Erklärend", "", 4, 6, {7}, 2, 0},
    {"BereAnovaTit,BereAnovaRadio,ImnuStrat,ImnuWerte<setPlus>", "", "", 2, 2, {}, 1, 0},
    {"BereMulvTit,BereMulvKopf,BereMulvArten,BereMulvAxes,ImnuWerte<setPlus>,ImnuWerte,ImnuWerte,BereMulvTrans,BereMulvCA,BereMulvOpt", "Kopfdaten;Arten;Kategorien (Trainings-Daten);", "<doRespond L1>;<doRespond L2>;<doRespond L3>", 6, 3, {4, 4}, 3, 1},
    {"BereScoresTit,ImnuWerte,ImnuWerte,BereFacScoresOp", "<setChecks 00010>;a;b", "", 0, 5, {}, 2, 0},
    {"BereScoresTit,ImnuWerte,ImnuWerte,BereSpScoresOp", "<setChecks 0010>;a;b;<disable>;<disable>", "", 0, 4, {}, 2, 0},
    {"BereCrossTit,BereCrossRow,BereCrossSort,BereCrossCheck,BereCrossCol,BereCrossGrad", "", "", 3, 1, {}, 3, 0},
    // Input and output code (six kinds each), five transformations, four rank values.
    {"ArtDeckTransTit,ArtDeckTransRadio,ArtDeckTransCode<setPlus>,ArtDeckTransAlgo,ArtDeckTransScale,ImnuWerte<setPlus>,ImnuTransFormel", "<setCombo 0,0>;Auszuwertende Arten;;  log(x+10)*2.5", "", 5, 0, {6, 6, 5, 4}, 1, 0},
    {"ZwBereTit,ImnuWerte,ImnuWerte,<setPlus>ZwBereMean,ZwBereCat", "Zeigerwerte wählen;Auszuwertende Arten", "", 0, 0, {}, 2, 0},
    // The row statistics, the indicator values' and the column statistics.
    {"IdlgLomStatsTit,dlgLomStatsMean,dlgLomStatsDev,dlgLomStatsSE,dlgLomStatsGewicht,dlgLomStatsQuant,dlgLomStatsSum,dlgLomStatsOpt,dlgLomStatsLegend", "<icon ZeilenSummarisch>;Zeilen;;;<setChecked>;", "", -1, -1, {}, -1, -1},
    {"IdlgLomStatsTit,dlgLomStatsMean,dlgLomStatsDev,dlgLomStatsSE,dlgLomStatsGewichtZW,dlgLomStatsGewichtCombo,ImnuTransFormel,dlgLomStatsQuant,dlgLomStatsZw,dlgLomStatsInvers,dlgLomStatsLegend", "<icon ZeigerwerteBerechnen>;Zeigerwerte", "", -1, -1, {4}, -1, -1},
    {"IdlgLomStatsTit,dlgLomOpMean,dlgLomOpQuant,dlgLomOpSum,dlgLomOpAnzahl", "<icon SpaltenSummarisch>;Spalten", "", 0, 17, {}, -1, -1},
    // Analyses and comparisons
    {"ArtVorTit,ArtVorN,ArtVorD,ImnuWerte<setPlus>,ArtVorCum", "", "", 0, 5, {}, 1, 0},
    {"ArtDivTit,ArtDivIndex,ArtDivABG,ArtDivLab,ArtDivIndCheck,ArtDivOp,ArtDivList", "", "", 2, 9, {}, 1, 0},
    {"ArtTurnTit,ArtTurnRadio,ArtTurnCheck,ArtTurnLabel,ArtTurnList", "", "", 2, 10, {}, 1, 0},
    {"ArtKennTit,ArtKennRadio,ArtKennCombo,ArtKennList,ArtKennLabel", "", "", 3, 0, {4, 3}, 1, 0},
    {"BereSimCorTit,ImnuWerte,BereSimIndKopf", "Auszuwertende Zeilen", "", 0, 0, {10, 3}, 1, 0},
    {"BereDetTit,BereDetIndex,BereDetPunkte,BereDetRang,BereDetDisplay,BereDetZus,BereDetNzus,BereDetCode,BereDetOp,BereDetLab", ";;", "", 0, 16, {5, 5, 5, 4, 4}, 1, 0},
    {"BereZusMenuTit,BereZusMenuRadio,mnuSortOpt", "", "", 4, 2, {}, 0, 0},
    {"GraphSymbTit,GraphSymbForm,GraphSymbFarbe,GraphSymbReset,GraphSymbEigen,GraphSymbLabel", "", "", 4, 0, {}, 0, 0},
};
// clang-format on

QList<int> comboItems(const lomChoice &dialog)
{
    // Counts are taken in the order in which entryWidgets yields the boxes, which has to be
    // descriptor order to match the table.
    QList<int> items;
    for (const QComboBox *combo : entryWidgets<QComboBox>(dialog, ComboKind))
        items << combo->count();
    return items;
}

// Turns the counts into text so that a mismatch prints both lists in full: {3, 5, 3} becomes
// "3,5,3". Different lengths give different texts, and an empty list gives an empty text, so a
// missing or surplus box fails as well as a wrong item count.
QString listed(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(','));
}

}   // namespace

// A count of -1 stands for a number of entries that follows the species database or the
// table and is not checked here.
TEST(CatalogueDialogs, EveryDialogOffersWhatItsAnswersAreReadFromAndFitsTheScreen)
{
    ScriptedSeam seam;   // a missing key would show "Unbekannter Dialog"
    lomSettings settings;
    // The program directory is set before loadTexts, and the lookups in the loop need the loaded
    // texts.
    settings.appDir = programDir();
    settings.loadTexts();
    // Declared outside the loop because the requests keep only its address; it has to outlive
    // every request that points to it.
    const QStringList items{QStringLiteral("a"), QStringLiteral("b")};
    for (const DialogShape &shape : shapes) {
        // Adds the key list to each failure message of this pass, since the rows share the same
        // checks.
        SCOPED_TRACE(shape.keys);
        // A new request for each row, so no descriptor or list of the row before is carried over.
        ChoiceRequest request;
        // The table holds UTF-8 text such as "Zustände (Zeitpunkte)", hence fromUtf8; a Latin-1
        // conversion would turn the ä into two characters.
        request.descriptor = settings.lookupText(TextDialog, QString::fromUtf8(shape.keys),
                                                 QString::fromUtf8(shape.insert), QString::fromUtf8(shape.replace));
        // An empty descriptor ends the test at once, and the rows after it are not checked. The
        // EXPECT lines that follow only record their failure, so one run can report several wrong
        // counts.
        ASSERT_FALSE(request.descriptor.isEmpty());
        EXPECT_FALSE(request.descriptor.contains(QStringLiteral("<insert>")));
        EXPECT_FALSE(request.descriptor.contains(QStringLiteral("<replace>")));
        // Fills all slots instead of shape.lists of them, because that number may be -1. Whichever
        // slot a dialog reads, it finds the two items a and b.
        for (size_t i = 0; i < request.itemLists.size(); ++i)
            request.itemLists[i] = &items;
        const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
        ASSERT_TRUE(dialog);
        // Puts four kinds into one table so that the rule for -1 is written once. Combos are left
        // out, because their items are compared and not just their number.
        const struct {
            const char *what;
            int wanted;
            // Qt's signed size type is kept, since the braces below do not allow narrowing it to
            // int.
            qsizetype built;
        } counts[] = {{"radios", shape.radios, dialog->entries(RadioKind).size()},
                      {"checks", shape.checks, dialog->entries(CheckKind).size()},
                      {"lists", shape.lists, dialog->entries(ListKind).size()},
                      {"lines", shape.lines, dialog->entries(LineKind).size()}};
        for (const auto &count : counts) {
            // A negative number is skipped here, while 0 is a real demand: a row with 0 checks
            // fails if the dialog has one.
            if (count.wanted >= 0) {
                EXPECT_EQ(count.built, count.wanted) << count.what;
            }
        }
        // For the ArtDeckTransTit row both sides have to read "6,6,5,4". They are converted to
        // std::string because GoogleTest prints that as readable text.
        EXPECT_EQ(listed(comboItems(*dialog)).toStdString(), listed(shape.combos).toStdString()) << "combo items";
        // The dialog is shown before it is measured, since showing polishes the widgets with their
        // style and activates the layout, both of which can change the size hint.
        dialog->show();
        // Takes the larger value in each direction: a hint of 500 x 300 with a minimum of 400 x
        // 350 gives 500 x 350. The hint alone could be smaller than the dialog is allowed to
        // become.
        const QSize size = dialog->sizeHint().expandedTo(dialog->minimumSize());
        EXPECT_LE(size.width(), 1366);
        // The limit is 68 pixels below the screen height of 768, which leaves some room for the
        // window frame, as the widget's size does not include it.
        EXPECT_LE(size.height(), 700) << "the dialog is " << size.width() << " x " << size.height();
        dialog->hide();
    }
    // Checked once after the loop, so it covers the lookups and dialogs of all rows.
    EXPECT_TRUE(seam.shown.isEmpty());
}

// The captions of the value lists go into a dialog as insert items.
TEST(CatalogueDialogs, ValueListCaptionsAreOneInsertItemEach)
{
    ScriptedSeam seam;
    lomSettings settings;
    settings.appDir = programDir();
    settings.loadTexts();
    // A semicolon inside a caption would split it into two items and shift those after it: in
    // ";;Response;Erklärend" one within the third item would make the fourth the fifth.
    for (const char *key : {"mnuWerteResponse", "mnuWerteExpl"}) {
        const QString text = settings.lookupText(TextMessage, QString::fromUtf8(key));
        EXPECT_FALSE(text.isEmpty()) << key;
        EXPECT_FALSE(text.contains(QLatin1Char(';'))) << key;   // it is one insert item
    }
}
