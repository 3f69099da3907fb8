// The option dialogs of the scores, the cross table, the cover transformation and the indicator values.
#include "lommenuactions.h"

#include <iterator>

#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lommenuactions_calc.h"
#include "lommenuactions_lists.h"
#include "lommenuactions_run.h"
#include "lomsettings.h"

namespace {

// The factor-scores dialog's first check box: the groups combined.
constexpr int CombinedGroupsCheck = 0;
// The option bits behind the scores dialog's check boxes, after the factor-scores box.
constexpr quint32 ScoreOptions[] = {OptionStandardize, OptionKeepInRange, OptionShowResults,
                                    OptionScoresField};

// The check preset: one "1" or "0" per option; factor scores have their own box in front.
QString scoreChecks(const CalcRequest &request)
{
    // The string has five characters for factor scores and four otherwise. With OptionStandardize
    // and OptionShowResults set it is "1010", and for factor scores without combined groups
    // "01010".
    QString checks;
    if (request.operation == OperationFactorScores)
        checks += request.optionBits & OptionCombinedGroups ? QLatin1Char('1') : QLatin1Char('0');
    // The order of ScoreOptions is the order of the boxes. dlgBereScores reads the answers back
    // through the same array, so a reordering has to match the dialog text as well.
    for (const quint32 bit : ScoreOptions)
        checks += request.optionBits & bit ? QLatin1Char('1') : QLatin1Char('0');
    return checks;
}

// Clears as well as sets, because the boxes were preset from these bits: unticking one has to
// remove a bit that the request came with.
void setOption(CalcRequest &request, quint32 bit, bool on)
{
    if (on)
        request.optionBits |= bit;
    else
        request.optionBits &= ~bit;
}

}   // namespace

// Needs request.operation set by the caller, as it selects the texts, the lists and the roles. The
// options travel from the request into the check preset and, after the dialog, back into the same
// bits; the list answers go through keepRole.
void lomMenuActions::dlgBereScores(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                   QWidget *parent)
{
    const int operation = request.operation;
    QString insert = QStringLiteral("<setChecks ") + scoreChecks(request) + QLatin1Char('>');
    switch (operation) {
    case OperationFactorScores:
        insert += QStringLiteral("<icon FactorScores>;<bold>Factor scores bezüglich ... (kat. Kopfdaten);"
                                 "Berechnen aufgrund ... (num. Kopfdaten)");
        break;
    case OperationSpeciesScores:
        insert += QStringLiteral("<icon SpScores>;<bold>Species scores bezüglich ... (num. Kopfdaten);"
                                 "Berechnen für ... (Arten)");
        break;
    // Any operation other than the two named ones is treated as affinities, here and in both later
    // switches.
    default:
        insert += QStringLiteral("<icon SpAffin>;<bold>Affinitäten zu ... (Arten);Berechnen für ... (Arten);"
                                 "<disable>;<disable>");
        break;
    }
    // Only the last key depends on the operation; the title and the two list keys are shared.
    const QString keys = operation == OperationFactorScores
                             ? QStringLiteral("BereScoresTit,ImnuWerte,ImnuWerte,BereFacScoresOp")
                             : QStringLiteral("BereScoresTit,ImnuWerte,ImnuWerte,BereSpScoresOp");
    const QStringList kopf = buf->getKopfLabels();
    const QStringList arten = buf->getArtenLabels();
    ChoiceRequest choice;
    // The list numbers given here are the ones keepRole reads after the dialog, so both switches
    // have to change together.
    switch (operation) {
    case OperationFactorScores:
        offerKopfLists(choice, kopf, 2, buf);
        break;
    case OperationSpeciesScores:
        offerList(choice, 0, kopf, &buf->document()->lineMarkSet(QLatin1Char('k')));
        offerList(choice, 1, arten, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
        break;
    default:
        offerList(choice, 0, arten, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
        offerList(choice, 1, arten, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
        break;
    }
    const auto answers = runCommandDialog(choice, keys, settings, parent, insert);
    // A cancel overwrites the category the request came with, whereas the other dialogs here
    // return with the request unchanged.
    if (!answers) {
        request.category = CategoryNone;
        return;
    }
    request.category = CategoryEvaluation;
    const QString &checks = answers->checkString;
    // Position of the first ScoreOptions box in the answer. The combined-groups box takes position
    // 0 for factor scores and moves the others up by one: in "01010" OptionStandardize is read at
    // 1 and OptionShowResults at 3.
    int first = 0;
    if (operation == OperationFactorScores) {
        setOption(request, OptionCombinedGroups, checkSet(checks, CombinedGroupsCheck));
        first = CombinedGroupsCheck + 1;
    }
    for (int i = 0; i < int(std::size(ScoreOptions)); ++i)
        setOption(request, ScoreOptions[i], checkSet(checks, first + i));

    // List 0 holds what the scores refer to and list 1 what they are computed from or for. The
    // same header rows therefore mean RoleTreat in one operation and RoleData in another.
    switch (operation) {
    case OperationFactorScores:
        keepRole(buf, *answers, 0, RoleTreat, request);
        keepRole(buf, *answers, 1, RoleData, request);
        break;
    case OperationSpeciesScores:
        keepRole(buf, *answers, 0, RoleData, request);
        keepRole(buf, *answers, 1, RoleSpeciesCover, request);
        break;
    default:
        // The second species list of the affinities is shown only.
        keepRole(buf, *answers, 0, RoleSpeciesCover, request);
        break;
    }
}

// Offers three header lists and leaves the request untouched on cancel, its category included.
void lomMenuActions::dlgBereCross(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                  QWidget *parent)
{
    KopfListRequest lists(buf, 3);
    const auto answers = runCommandDialog(
        lists.request,
        QStringLiteral("BereCrossTit,BereCrossRow,BereCrossSort,BereCrossCheck,BereCrossCol,BereCrossGrad"), settings,
        parent);
    if (!answers)
        return;
    request.category = CategoryCrossTable;
    // Takes the selection text as a whole, while the row for the ordering below is picked out of a
    // single list.
    request.selectionText = answers->listSelection;
    switch (answers->radioIndex) {
    case 0:
        request.orderMode = OrderByCorrespondence;
        break;
    case 1:
        request.orderMode = OrderByRowMean;
        // The first chosen entry of the third list, counted from 0: "0010" gives 2. With nothing
        // chosen indexOf gives -1, which is passed on as it is.
        request.orderRow = int(listSelectionOf(*answers, 2).indexOf(QLatin1Char('1')));
        break;
    case 2:
        request.orderMode = OrderAsTheyCome;
        break;
    // Without a known radio the order mode stays as the request brought it.
    default:
        break;
    }
    // "BereCrossCheck": the three boxes from the first on.
    request.optionBits |= checkBits(*answers, 0, {OptionTauReordered, OptionCrossCheck2, OptionCrossCheck3});
}

// Turns radio and combo answers into an operation and a CoverTransform record. The species choice
// goes into the table's role marks, and a cancel changes nothing.
void lomMenuActions::dlgArtDeckTrans(CalcRequest &request, LomBufInterface *buf, lomSettings *settings,
                                     QWidget *parent)
{
    // Both kind combos start at the table's cover-code kind.
    CoverTransform current;
    // Text that is no number becomes 0, and fromCoverTransform then maps anything outside 0 to 5
    // to 0, so the combo preset is a valid kind.
    current.inputKind = settings->getValue(settings->DeckSetting).trimmed().toInt();
    const int kind = fromCoverTransform(current).inKind;
    const QString insert = QStringLiteral("<setCombo %1,%1>;Auszuwertende Arten;;  log(x+10)*2.5").arg(kind);
    const QStringList arten = buf->getArtenLabels();
    ChoiceRequest choice;
    offerList(choice, 0, arten, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
    const auto answers = runCommandDialog(
        choice,
        QStringLiteral("ArtDeckTransTit,ArtDeckTransRadio,ArtDeckTransCode<setPlus>,ArtDeckTransAlgo,"
                       "ArtDeckTransScale,ImnuWerte<setPlus>,ImnuTransFormel"),
        settings, parent, insert);
    if (!answers)
        return;
    request.category = CategoryRowValues;
    CoverTransformChoice chosen;
    chosen.inKind = answers->comboIndexes.value(0, 0);
    chosen.outKind = answers->comboIndexes.value(1, 0);
    const int radio = answers->radioIndex;
    // The five operations have to be numbered consecutively from OperationRecodeCover in radio
    // order. Any other radio keeps the operation of the request.
    if (radio >= 0 && radio <= 4)
        request.operation = OperationRecodeCover + radio;
    // Only the combo that belongs to the chosen radio is read. The -1 for a missing combo lies
    // outside the ranges toCoverTransform accepts, so the record keeps its default there. Radio 1
    // with the method combo at index 3 gives method 7.
    if (radio == 1 || radio == 2)
        chosen.methodIndex = answers->comboIndexes.value(2, -1);
    else if (radio == 3 || radio == 4)
        chosen.rankModeIndex = answers->comboIndexes.value(3, -1);
    request.coverTransform = toCoverTransform(chosen);
    // Drops any text left from an earlier transformation, so that it cannot stand beside the new
    // record.
    request.coverTransformText.clear();
    keepRole(buf, *answers, 0, RoleSpeciesCover, request);
}

// The two lists end up in different places: the chosen field names stay in the request as a
// selection text, the chosen species become role marks in the table.
void lomMenuActions::dlgZwBere(CalcRequest &request, LomBufInterface *buf, const QStringList &fieldNames,
                               lomSettings *settings, QWidget *parent)
{
    const QStringList arten = buf->getArtenLabels();
    ChoiceRequest choice;
    offerList(choice, 0, fieldNames);
    offerList(choice, 1, arten, &buf->document()->lineMarkSet(QLatin1Char('a')), true);
    const auto answers = runCommandDialog(
        choice, QStringLiteral("ZwBereTit,ImnuWerte,ImnuWerte,<setPlus>ZwBereMean,ZwBereCat"), settings, parent,
        QStringLiteral("Zeigerwerte wählen;Auszuwertende Arten"));
    if (!answers)
        return;
    request.category = CategoryIndicatorValues;
    // Seven radios are known, 0 to 6; otherwise the earlier indicator choice stays.
    if (answers->radioIndex >= 0 && answers->radioIndex <= 6)
        request.indicatorChoice = answers->radioIndex;
    request.selectionText = listSelectionOf(*answers, 0);
    keepRole(buf, *answers, 1, RoleSpeciesCover, request);
}
