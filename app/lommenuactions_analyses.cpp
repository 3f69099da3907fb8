// The option dialogs of the species-table analyses, the comparisons and determination, and the column summary.
#include "lommenuactions.h"

#include <iterator>

#include "analysisoptions.h"
#include "analysisrequests.h"
#include "calcrequest.h"
#include "categorysummary.h"
#include "detcode.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lommenuactions_lists.h"
#include "lommenuactions_run.h"
#include "lomsettings.h"
#include "pairstats.h"
#include "similarityrequest.h"
#include "textcatalogue.h"
#include "textfunctions.h"
#include "zusammenzugrequest.h"

namespace {

// A combo text read as an integer or a number; 0 when it is none or missing.
int comboInt(const ChoiceResult &answers, int combo)
{
    // QString::toInt accepts the whole text or nothing: " 3 " gives 3 after trimming, but "2.5" or
    // "3 x" gives 0. value() turns a position past the end of the answers into an empty text, so a
    // combo that the dialog lacks also ends as 0.
    return answers.comboTexts.value(combo).trimmed().toInt();
}

double comboNumber(const ChoiceResult &answers, int combo)
{
    return answers.comboTexts.value(combo).trimmed().toDouble();
}

// The descriptor of the similarities dialog before its two catalogue lists.
const QString SimilaritiesDescriptor = QStringLiteral(
    "Ähnlichkeiten;$---Radio;Kopfdaten;<icon Aehnlichkeiten>Kopfzeilen<doEnableCombo k><doEnableList k>;"
    "Spalten<doEnableCombo k><doEnableList k>;$---Radio;Abundanzdaten;Arten<doEnableCombo a><doEnableList a>;"
    "Aufnahmen<doEnableCombo a><doEnableList a>;$---Radio;mit Referenz;<doEnableBula r>Zuordnen:\n"
    "Spalten (Kopfdaten) --> Referenz;<doEnableBula r><icon AufnahmenBestimmen>Bestimmen:\n"
    "Aufnahmen (Abundanzdaten) --> Referenz"
    ";$+++Combo;Optionen Kopfdaten;<caption Ähnlichkeitsmass><doRespond k>Korrelation,Euclid,Abweichung;"
    "<caption Gewünschtes Resultat><doRespond k>Matrix anzeigen,Gepaart auswerten,Rangieren und einsetzen,"
    "Kategorien auswerten,Clusteranalyse;<doRespond k><caption Anzahl Ränge>1,2,3,5<edit>"
    ";$---Combo;Optionen Abundanzdaten;<caption Ähnlichkeitsmass><doRespond a>Jaccard,TypoCH;<doRespond a>"
    "<caption Transformation Deckungen>PA,schwach,stark;<doRespond a><caption Gewünschtes Resultat>"
    "Matrix anzeigen,Gepaart auswerten,Rangieren und einsetzen,Kategorien auswerten,Clusteranalyse;"
    "<doRespond a><caption Anzahl Ränge>1,2,3,5<edit>"
    ";$---ButLab;Referenz-Datei wählen;<doFileOpen tab><doRespond r>Datei wählen<vertical>");

// The check boxes of the determination dialog, in the order of its keys.
enum DeterminationCheck : int {
    // Box n of the indices is read at DetIndexChecks + n. The next fixed position is 10, so
    // SimilarityIndexBits may grow to ten entries at most; an eleventh would be read from the box
    // of DetCountPerUnitCheck.
    DetIndexChecks = 0,          // "BereDetIndex" and "BereDetPunkte": one box per SimilarityIndexBits entry
    DetCountPerUnitCheck = 10,   // "BereDetZus"
    DetMeanPerUnitCheck = 11,
    DetKeepRankedListsCheck = 12,
    // These three match option1 to option3 of DetCodeParams in this order, both when the boxes are
    // preset and when they are read back.
    DetNameOption1Check = 13,   // "BereDetOp": the three name options of the determination settings
    DetNameOption2Check = 14,
    DetNameOption3Check = 15,
};

}   // namespace

// Asks for the species and options of the occurrence analysis. The answers leave by two ways: the
// chosen species become role marks in the document, and the returned options are built from the
// same answers. A cancelled dialog returns default options.
AnalysisOptions lomMenuActions::dlgArtVor(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    const QStringList species = buf->getArtenLabels();
    ChoiceRequest request;
    offerList(request, 0, species, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
    const auto answers = runCommandDialog(request, QStringLiteral("ArtVorTit,ArtVorN,ArtVorD,ImnuWerte<setPlus>,ArtVorCum"),
                                          settings, parent);
    if (!answers)
        return AnalysisOptions();
    // This comes after the check for a cancelled dialog, so cancelling leaves the role marks as
    // they were.
    buf->document()->setRoleMarks(listSelectionOf(*answers, 0), RoleSpeciesCover);
    return occurrenceRequest(*answers);
}

// Remembers the last confirmed radio and check boxes in diversityPresets and puts them into the
// next dialog. The descriptor has to be changed before the dialog opens, so the text is looked up
// here and passed to runChoiceDialog instead of using runCommandDialog.
AnalysisOptions lomMenuActions::dlgArtDiv(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    KopfListRequest list(buf);
    list.request.descriptor = withTitlePresets(
        settings->lookupText(TextDialog,
                             QStringLiteral("ArtDivTit,ArtDivIndex,ArtDivABG,ArtDivLab,ArtDivIndCheck,ArtDivOp,ArtDivList")),
        diversityPresets);
    const auto answers = runChoiceDialog(list.request, settings, parent);
    if (!answers)
        return AnalysisOptions();
    // With radio 2 the text begins "<setRadio 2>", followed by the check string as the dialog
    // returned it. A cancelled dialog has returned before this line, so the presets of the last
    // confirmed one stay in force.
    diversityPresets = QStringLiteral("<setRadio %1><setChecks %2>").arg(answers->radioIndex).arg(answers->checkString);
    return diversityRequest(*answers);
}

AnalysisOptions lomMenuActions::dlgArtTurn(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    const QStringList labels = buf->getKopfLabels();
    ChoiceRequest request;
    // The request holds only a pointer to the labels, so the list must be a local variable that
    // lives until the dialog has returned, not a temporary.
    request.itemLists[0] = &labels;
    const auto answers = runCommandDialog(
        request, QStringLiteral("ArtTurnTit,ArtTurnRadio,ArtTurnCheck,ArtTurnLabel,ArtTurnList"), settings, parent);
    return answers ? turnoverRequest(*answers) : AnalysisOptions();
}

AnalysisOptions lomMenuActions::dlgArtKenn(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    KopfListRequest list(buf);
    const auto answers = runCommandDialog(
        list.request, QStringLiteral("ArtKennTit,ArtKennRadio,ArtKennCombo,ArtKennList,ArtKennLabel"), settings,
        parent);
    return answers ? speciesTableRequest(*answers) : AnalysisOptions();
}

// Turns one dialog into a mode, a data kind and a reference file, and hands the selections of both
// lists to the document as role marks. The caller gets a default request when the dialog is
// cancelled or its list texts are missing.
SimilarityRequest lomMenuActions::dlgAehnlichkeiten(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    SimilarityRequest result;
    const QString lists = settings->lookupText(TextDialog, QStringLiteral("ImnuWerte<setPlus>,ImnuWerte"),
                                               QStringLiteral("Kopfdaten;Arten"),
                                               QStringLiteral("<doRespond k>;<doRespond a>"));
    // Without the two catalogue lists the descriptor would be incomplete, so no dialog opens and
    // the result is the same as after cancelling.
    if (lists.isEmpty())
        return result;
    KopfListRequest list(buf);
    const QStringList artLabels = buf->getArtenLabels();
    // The lists go last, header data before species. That order makes them lists 0 and 1, the
    // numbers under which they are filled and read back below.
    list.request.descriptor = SimilaritiesDescriptor + lists;
    offerList(list.request, 1, artLabels, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
    const auto answers = runChoiceDialog(list.request, settings, parent);
    if (!answers)
        return result;
    // The mode of each radio and the data it compares; the two with a reference name none.
    static const int choices[][2] = {{SimilarityMatrixMode, SimilarityHeaderData},
                                     {SimilarityColumns, SimilarityHeaderData},
                                     {SimilaritySpecies, SimilaritySpeciesData},
                                     {SimilarityReleves, SimilaritySpeciesData},
                                     {SimilarityAssign, 0},
                                     {SimilarityDetermine, 0}};
    const int radio = answers->radioIndex;
    // A radio index outside the table leaves mode and data kind at the defaults of the request.
    // Otherwise the row decides both: radio 2 gives SimilaritySpecies with SimilaritySpeciesData,
    // radio 5 gives SimilarityDetermine with 0.
    if (radio >= 0 && radio < int(std::size(choices))) {
        result.mode = choices[radio][0];
        result.dataKind = choices[radio][1];
    }
    // Both lists are stored whichever radio was chosen; the data kind in the result says which of
    // them is compared.
    buf->document()->setRoleMarks(listSelectionOf(*answers, 0), RoleVars);
    buf->document()->setRoleMarks(listSelectionOf(*answers, 1), RoleSpeciesCover);
    // The file is taken from the second line of the button text: "Datei wählen\n ref.tab" gives
    // "ref.tab". As long as the text has no line break, section() returns nothing and the
    // reference file stays empty.
    result.referenceFile = trimLeadingBlanks(answers->butLabTexts.section(QLatin1Char('\n'), 1, 1));
    return result;
}

SimilarityRequest lomMenuActions::dlgBereSimCor(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    SimilarityRequest result;
    KopfListRequest list(buf);
    const auto answers = runCommandDialog(list.request, QStringLiteral("BereSimCorTit,ImnuWerte,BereSimIndKopf"),
                                          settings, parent, QStringLiteral("Auszuwertende Zeilen"));
    if (!answers)
        return result;
    result.mode = SimilarityMatrixMode;
    buf->document()->setRoleMarks(listSelectionOf(*answers, 0), RoleVars);
    // The order must follow the entries of the first combo, since its index picks the code: index
    // 0 gives PairPearson, index 3 PairCovariance. An entry inserted in the dialog text needs its
    // code at the same place here.
    static const int statistics[] = {PairPearson, PairSpearman, PairRSquared, PairCovariance,
                                     PairCrossProducts, PairCosine, PairEuclidean, PairManhattan,
                                     PairMeanAbsDiff, PairTrimmedAbsDiff};
    result.statisticKind = answerCode(statistics, comboIndex(*answers, 0), result.statisticKind);
    static const int transforms[] = {CoverAsIs, CoverSquareRoot, CoverLog10};
    result.releveTransform.method = answerCode(transforms, comboIndex(*answers, 1), result.releveTransform.method);
    return result;
}

// Reads the stored name options to preset the boxes, runs the dialog, then writes the options back
// and fills the request from the remaining answers. The reference labels belong to the caller and
// must outlive the dialog, because the request points to them.
SimilarityRequest lomMenuActions::dlgBereDet(const QStringList &referenceLabels, lomSettings *settings,
                                             QWidget *parent)
{
    SimilarityRequest result;
    DetCodeParams params = parseDetCodeParams(settings->getValue(settings->DetCodeSettings));
    // Each flag becomes one item of the semicolon list, empty when the flag is 0. With option1 and
    // option3 set the inserts are "<setChecked>;;<setChecked>"; dropping the empty item would move
    // the third preset to the second box.
    const auto preset = [](int flag) { return flag != 0 ? QStringLiteral("<setChecked>") : QString(); };
    const QString inserts = preset(params.option1) + QLatin1Char(';') + preset(params.option2) + QLatin1Char(';')
                            + preset(params.option3);
    ChoiceRequest request;
    request.itemLists[0] = &referenceLabels;
    const auto answers = runCommandDialog(
        request,
        QStringLiteral("BereDetTit,BereDetIndex,BereDetPunkte,BereDetRang,BereDetDisplay,BereDetZus,BereDetNzus,"
                       "BereDetCode,BereDetOp,BereDetLab"),
        settings, parent, inserts);
    if (!answers)
        return result;
    result.mode = SimilarityDetermine;
    // The determination-settings sub-dialogs may have changed the setting meanwhile.
    params = readDetCodeSettings(settings, false);
    // Each ticked box adds its bit and raises the count, so indexBits and indexCount have to
    // change together.
    for (int box = 0; box < int(std::size(SimilarityIndexBits)); ++box) {
        if (!checkSet(answers->checkString, DetIndexChecks + box))
            continue;
        result.indexBits |= SimilarityIndexBits[box];
        ++result.indexCount;
    }
    // Three ticked boxes give 1 + 3 - 1 = 3, and none gives 0.
    --result.indexCount;   // the count starts at the record's default 1
    result.referenceRows = bitsFromFlags(listSelectionOf(*answers, 0));
    result.countPerUnit = checkSet(answers->checkString, DetCountPerUnitCheck);
    result.meanPerUnit = checkSet(answers->checkString, DetMeanPerUnitCheck);
    result.keepRankedLists = checkSet(answers->checkString, DetKeepRankedListsCheck);
    params.option1 = checkSet(answers->checkString, DetNameOption1Check) ? 1 : 0;
    params.option2 = checkSet(answers->checkString, DetNameOption2Check) ? 1 : 0;
    params.option3 = checkSet(answers->checkString, DetNameOption3Check) ? 1 : 0;
    // Only the three name options come from this dialog. The other values are those read again
    // after it closed; writing back the parameters from before the dialog would undo what a
    // sub-dialog had saved.
    settings->setValue(formatDetCodeParams(params), settings->DetCodeSettings);
    // The combos are read by position, 0 to 4 in the order of the dialog. A text that is no number
    // gives 0 and replaces the default of the request.
    result.ranks = comboInt(*answers, 0);
    result.minIndex = comboNumber(*answers, 1);
    result.places = comboInt(*answers, 2);
    result.minCount = comboInt(*answers, 3);
    result.minMean = comboNumber(*answers, 4);
    return result;
}

// Asks what to summarise and how to sort it. The cell and SummaryNothing are set before the
// dialog, so a cancelled one returns a request that names no summary and leaves sortResult at its
// default.
ZusammenzugRequest lomMenuActions::dlgBereZusMenu(lomSettings *settings, QWidget *parent)
{
    ZusammenzugRequest result;
    result.cell = RlomCell{KopfHeadArea, 0, 0};
    result.kind = SummaryNothing;
    ChoiceRequest request;
    const auto answers =
        runCommandDialog(request, QStringLiteral("BereZusMenuTit,BereZusMenuRadio,mnuSortOpt"), settings, parent);
    if (!answers)
        return result;
    result.sortResult = true;
    // The order is that of the radios: radio 1 gives SummaryKopfRows, radio 3 SummaryCells.
    static const int kinds[] = {SummaryColumns, SummaryKopfRows, SummaryArtRows, SummaryCells};
    result.kind = answerCode(kinds, answers->radioIndex, result.kind);
    result.sort.descending = checkSet(answers->checkString, SortDescendingCheck);
    // The box asks to ignore case while the field says to keep it, hence the negation: an unticked
    // box keeps the case.
    result.keepCase = !checkSet(answers->checkString, SortIgnoreCaseCheck);
    return result;
}
