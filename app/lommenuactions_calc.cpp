// The option dialogs of the statistics commands: summaries, tests, regression, analysis of variance and ordinations.
#include "lommenuactions.h"

#include "calcdata.h"
#include "calcrequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lommenuactions_calc.h"
#include "lommenuactions_lists.h"
#include "lommenuactions_run.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "messages.h"
#include "missingvalues.h"
#include "textcatalogue.h"

#include <utility>

namespace {

// The check boxes of the statistics dialogs by their positions in the answer, in the
// order of the dialogs' keys. "ImnuStrat" adds the strata box and the case box.
enum SummaryCheck : int {
    // The keys ahead of "ImnuStrat" contribute no check box in this dialog, so its two boxes start
    // at 0. A key with boxes placed before it would shift both.
    SummaryStrataCheck = 0,   // read into OptionSummaryCheck
    SummaryIgnoreCaseCheck = 1,
};
// The same two "ImnuStrat" boxes stand at 6 and 7 here, after five boxes for the test kinds and
// one for the pairs. A box added to one of the earlier keys moves all the later positions.
enum TestCheck : int {
    TestKindChecks = 0,   // "BereTestAlgo" and "BereTestCalc": the five boxes of the test kinds
    TestPairCheck = 5,    // "BereTestPairs"
    TestStrataCheck = 6,
    TestIgnoreCaseCheck = 7,
};
enum RegressionCheck : int {
    RegressionResultChecks = 0,   // "BereRegrOp": the four result boxes
    RegressionStrataCheck = 4,
};
enum MultivariateCheck : int {
    MultivariateResultChecks = 0,   // "BereMulvOpt": the three result boxes
};

}   // namespace

// Fills the caller's request from the summary dialog. Option bits are added to those already set,
// and a cancelled dialog leaves the request untouched. The radio picks the calculation and may ask
// further questions before the chosen rows are stored under their roles.
void lomMenuActions::dlgBereSum(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                QWidget *parent)
{
    KopfListRequest lists(buf, 2);
    const auto answers = runCommandDialog(
        lists.request,
        QStringLiteral("BereSumTit,ImnuWerte,BereSumEinzeln,BereSumPaar,BereSumSp,mnuRangCats,"
                       "ImnuWerte<setPlus>,ImnuStrat"),
        settings, parent, QStringLiteral("Auszuwertende Daten;Paarung / Serie"),
        QStringLiteral(";<doRespond L2>"));
    if (!answers)
        return;
    // This is the category for most radios; radio 1 replaces it, and radio 6 withdraws it when no
    // pairing row was chosen.
    request.category = CategorySummary;
    if (checkSet(answers->checkString, SummaryStrataCheck))
        request.optionBits |= OptionSummaryCheck;
    if (checkSet(answers->checkString, SummaryIgnoreCaseCheck))
        request.optionBits |= OptionIgnoreCase;

    const int radio = answers->radioIndex;
    switch (radio) {
    case 0:
        buf->askRowStatistics(request, settings, parent);
        break;
    case 1:
        request.category = CategoryFormula;
        break;
    case 2:
    case 3:
    case 4:
    case 5: {
        static const char *const names[] = {"kumulieren", "klassieren", "skalieren", "moving functiom"};
        // The names start at radio 2, so radio 4 picks names[2], "skalieren". A further case here
        // needs its own entry in the table.
        notImplemented(QString::fromLatin1(names[radio - 2]), parent);
        break;
    }
    case 6:
        // The mode is cleared first, so that a pairing left in the request does not survive when
        // the choice below is refused.
        request.pairMode = PairNone;
        // The selection is a string of flags with "1" for a chosen row, so a single "1" is enough
        // to pair by rows.
        if (listSelectionOf(*answers, 1).contains(QLatin1Char('1'))) {
            askColumns(request, buf, settings, parent);
            request.pairMode = PairByRows;
        } else {
            showMessage(QStringLiteral("Bitte Zeile(n) für die Paarung wählen"), QString(), parent);
            // The code after the switch still runs. As the pair mode is PairNone by now, it stores
            // the data rows but gives the second list no role.
            request.category = CategoryNone;
        }
        break;
    case 7:
    case 8:
        request.pairMode = PairNone;
        // Both radios ask for columns while the pair mode is still PairNone. Only radio 7 then
        // turns the request into a series; radio 8 stays unpaired.
        askColumns(request, buf, settings, parent);
        if (radio == 7)
            request.pairMode = PairSeries;
        break;
    case 9:
    case 10:
    case 11:
        // Radio 9 gives OperationRankingTable itself and radio 11 the value two above it, so the
        // three ranking operations must keep consecutive values in the order of the radios.
        request.operation = OperationRankingTable + (radio - 9);
        break;
    default:
        break;
    }

    request.outputCount = countOf(answers->comboTexts.value(0));
    // The first list always holds the data. The second changes its role with the pair mode:
    // RoleVars for pairing by rows, RoleStrat for a series, and none otherwise. Radios other than
    // 6 to 8 do not set the mode here, so the value already in the request counts for them.
    keepRole(buf, *answers, 0, RoleData, request);
    if (request.pairMode == PairByRows)
        keepRole(buf, *answers, 1, RoleVars, request);
    else if (request.pairMode == PairSeries)
        keepRole(buf, *answers, 1, RoleStrat, request);
}

// Builds a test request in two steps: the check boxes give the kinds of test and the pairing, then
// the radio gives the operation and the roles it needs. Bits are added to those in the request, so
// the caller must pass one without leftovers from an earlier command.
void lomMenuActions::dlgBereTest(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                 QWidget *parent)
{
    KopfListRequest lists(buf, 3);
    const auto answers = runCommandDialog(
        lists.request,
        QStringLiteral("BereTestTit,ImnuWerte,BereTestRadio,BereTestAlgo,BereTestTrans,ImnuWerte<setPlus>,"
                       "BereTestCalc,BereTestRandom,ImnuWerte<setPlus>,BereTestPairs,ImnuStrat"),
        settings, parent, QStringLiteral("Daten;Zustände (Zeitpunkte);Kennung (ID)"),
        QStringLiteral(";<doRespond L2>;<doRespond L3>"));
    if (!answers)
        return;
    request.roleBits |= RoleData;
    request.category = CategoryTests;
    const QString &checks = answers->checkString;
    // The codes stand in the order of the boxes, counted from TestKindChecks: ticking boxes 1 and
    // 3 adds TestT and TestClassic.
    request.testBits |=
        checkBits(*answers, TestKindChecks, {TestRank, TestT, TestSign, TestClassic, TestRandomised});
    if (checkSet(checks, TestPairCheck))
        request.pairMode = PairByRows;
    if (checkSet(checks, TestStrataCheck))
        request.roleBits |= RoleStrat;
    if (checkSet(checks, TestIgnoreCaseCheck))
        request.optionBits |= OptionIgnoreCase;
    bool isNumber = false;
    const int rounds = answers->comboTexts.value(0).trimmed().toInt(&isNumber);
    // Text that is not wholly an integer means no random rounds: "1000" gives 1000, an empty field
    // 0.
    request.randomRounds = isNumber ? rounds : 0;

    // Each further design needs one more role: one sample uses the data alone, two samples add the
    // states as RoleTreat, and paired tests also need the identifiers as RoleId to match the
    // values.
    switch (answers->radioIndex) {
    case 0:
        request.operation = OperationOneSampleTests;
        break;
    case 1:
        request.roleBits |= RoleTreat;
        request.operation = OperationTwoSampleTests;
        break;
    case 2:
        request.roleBits |= RoleTreat | RoleId;
        request.operation = OperationPairedTests;
        break;
    default:
        break;
    }
    // All three lists are handed on whichever test was chosen. Their numbers follow the captions
    // given to the dialog: data, states, identifiers.
    keepRole(buf, *answers, 0, RoleData, request, false);
    keepRole(buf, *answers, 1, RoleTreat, request, false);
    keepRole(buf, *answers, 2, RoleId, request, false);
}

// Takes the response from the first list and the explanatory rows from the second. The role of the
// response depends on the model, while the explanatory rows are RoleVars in all of them.
void lomMenuActions::dlgBereRegr(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                 QWidget *parent)
{
    // The third and fourth insert items are the captions of the two lists.
    const QString insert = QStringLiteral(";;")
                           + settings->lookupText(TextMessage, QStringLiteral("mnuWerteResponse"))
                           + QLatin1Char(';')
                           + settings->lookupText(TextMessage, QStringLiteral("mnuWerteExpl"));
    KopfListRequest lists(buf, 2);
    const auto answers = runCommandDialog(
        lists.request,
        QStringLiteral("BereRegrTit,BereRegrModel,BereRegrOp,mnuRangCats,BereRegrTrans<setPlus>,"
                       "ImnuStrat,ImnuWerte<setPlus>,ImnuWerte"),
        settings, parent, insert);
    if (!answers)
        return;
    request.roleBits |= RoleData;
    request.category = CategoryRegression;
    const QString &checks = answers->checkString;
    // The four codes follow the order of the result boxes, so box 0 adds OptionFittedRows and box
    // 3 OptionReport.
    request.optionBits |= checkBits(*answers, RegressionResultChecks,
                                    {OptionFittedRows, OptionResidualRows, OptionFrameAsHeaderRows, OptionReport});
    if (checkSet(checks, RegressionStrataCheck))
        request.roleBits |= RoleStrat;

    // Within each pair of radios the index is added to the first operation: radio 1 gives
    // OperationLinearRegression + 1, radio 3 OperationLogisticRegression + 1. The operations of a
    // pair must therefore have consecutive values.
    switch (answers->radioIndex) {
    case 0:
    case 1:
        request.operation = OperationLinearRegression + answers->radioIndex;
        keepRole(buf, *answers, 0, RoleData, request);
        break;
    case 2:
    case 3:
        // The response of a logistic regression is the categories of the chosen rows.
        request.operation = OperationLogisticRegression + (answers->radioIndex - 2);
        keepRole(buf, *answers, 0, RoleTreat, request);
        break;
    default:
        break;
    }
    keepRole(buf, *answers, 1, RoleVars, request);
    request.outputCount = countOf(answers->comboTexts.value(0));
}

void lomMenuActions::dlgBereAnova(CalcRequest &, LomBufInterface *buf, lomSettings *settings,
                                  QWidget *parent)
{
    KopfListRequest lists(buf, 1);
    runCommandDialog(lists.request, QStringLiteral("BereAnovaTit,BereAnovaRadio,ImnuStrat,ImnuWerte<setPlus>"),
                     settings, parent);
}

// Offers header rows, species and training categories, and translates the radio into an ordination
// with its roles. A confirmed choice without any result box is kept in multivariateRefused and
// offered again at the next call, so the user need not repeat it.
void lomMenuActions::dlgBereMulv(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                 QWidget *parent)
{
    const QStringList kopf = buf->getKopfLabels();
    const QStringList arten = buf->getArtenLabels();
    ChoiceRequest choice;
    choice.descriptor = settings->lookupText(
        TextDialog,
        QStringLiteral("BereMulvTit,BereMulvKopf,BereMulvArten,BereMulvAxes,ImnuWerte<setPlus>,ImnuWerte,"
                       "ImnuWerte,BereMulvTrans,BereMulvCA,BereMulvOpt"),
        QStringLiteral("Kopfdaten;Arten;Kategorien (Trainings-Daten);"),
        QStringLiteral("<doRespond L1>;<doRespond L2>;<doRespond L3>"));
    // A choice that the command refused for want of a result comes back as it was made.
    const ChoiceResult refused = std::exchange(multivariateRefused, ChoiceResult());
    // The lists are offered by address, so these selections are declared outside the branch and
    // live until the dialog has returned.
    LomSel chosen[3];
    // The flag tells a stored choice from the empty one that the exchange leaves behind. Because
    // the store is emptied before the dialog opens, a refused choice comes back once; cancelling
    // then discards it.
    if (refused.resultFlag == ChoiceOk && !choice.descriptor.isEmpty()) {
        for (int list = 0; list < 3; ++list)
            chosen[list].setMarks(listSelectionOf(refused, list));
        offerList(choice, 0, kopf, &chosen[0]);
        offerList(choice, 1, arten, &chosen[1]);
        offerList(choice, 2, kopf, &chosen[2]);
        // Entries and combo texts are put in first, then the radio and the boxes, so the dialog
        // reopens with everything the user had set.
        choice.descriptor = withTitlePresets(
            withEntryPresets(choice.descriptor, refused.lineTexts, refused.comboTexts),
            QStringLiteral("<setRadio %1><setChecks %2>").arg(refused.radioIndex).arg(refused.checkString));
    } else {
        // With no refused choice the first two lists start from the document's line marks, "k" for
        // header rows and "a" for species. The category list shows the header labels again but
        // gets no marks.
        offerList(choice, 0, kopf, &buf->document()->lineMarkSet(QLatin1Char('k')));
        offerList(choice, 1, arten, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
        offerList(choice, 2, kopf);
    }
    const auto answers = runChoiceDialog(choice, settings, parent);
    if (!answers)
        return;
    const int results =
        checkBits(*answers, MultivariateResultChecks, {OptionFittedRows, OptionFrameAsHeaderRows, OptionReport});
    // The request is still filled below, but without a result bit; the answers are kept here
    // because they are gone once this method returns.
    if (results == 0)
        multivariateRefused = *answers;
    request.category = CategoryMultivariate;
    switch (answers->radioIndex) {
    // Radios 0 and 1 run the same analysis on header data, as 3 and 4 do on species; the second of
    // each pair differs only by OptionStandardize.
    case 0:
    case 1:
        request.roleBits |= RoleData;
        request.operation = OperationPcaData;
        if (answers->radioIndex == 1)
            request.optionBits |= OptionStandardize;
        break;
    // The discriminant analysis needs the known categories besides the data, so RoleTreat is added
    // for the third list.
    case 2:
        request.roleBits |= RoleData | RoleTreat;
        request.operation = OperationDiscriminant;
        break;
    case 3:
    case 4:
        request.roleBits |= RoleSpeciesCover;
        request.operation = OperationPcaSpecies;
        if (answers->radioIndex == 4)
            request.optionBits |= OptionStandardize;
        break;
    case 5:
        request.roleBits |= RoleSpeciesCover;
        request.operation = OperationCorrespondence;
        break;
    default:
        break;
    }
    request.optionBits |= results;
    keepRole(buf, *answers, 0, RoleData, request, false);
    keepRole(buf, *answers, 1, RoleSpeciesCover, request, false);
    keepRole(buf, *answers, 2, RoleTreat, request, false);
    request.minDeviation = leadingDouble(answers->comboTexts.value(0));
    request.minShare = leadingDouble(answers->comboTexts.value(1));
    const int axes = leadingInt(answers->lineTexts.value(0));
    // An entry that yields no number leaves the outputCount that came in with the request.
    if (axes != MissingInt)
        request.outputCount = axes;
}
