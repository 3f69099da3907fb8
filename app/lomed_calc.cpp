// The calculation commands of the main window: summaries, transformations, tests, regressions, ordinations, cross tables, scores, indicator values and the result window.
#include "lomed.h"

#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomartdbmodel.h"

namespace {

// A scores command: the operation and options its dialog starts from.
CalcRequest scoresRequest(int operation, quint32 options)
{
    CalcRequest request;
    request.operation = operation;
    // The bits are added with |=, so options that a new CalcRequest already carries stay set.
    request.optionBits |= options;
    return request;
}

}   // namespace

void Lomed::on_actionZeilen_oder_Spalten_summarisch_auswerten_triggered()
{
    CalcRequest request;
    // The dialog fills the request in place. doCalculation then looks at the category and drops
    // the request if it is CategoryNone, so no slot tests the outcome itself.
    menuActions.dlgBereSum(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionZeilenSummarisch_triggered()
{
    // Shift with a second modifier, such as Ctrl+Shift, does not equal ShiftModifier and therefore
    // leads to the question about row statistics.
    CalcRequest request;
    // Shift alone turns the row summaries into rows by formula.
    if (interaction().keyboardModifiers() == Qt::ShiftModifier)
        request.category = CategoryFormula;
    else
        bufInterface->askRowStatistics(request, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionSpaltenSummarisch_triggered()
{
    CalcRequest request;
    bufInterface->askColumnStatistics(request, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionDeckungen_transformieren_triggered()
{
    CalcRequest request;
    menuActions.dlgArtDeckTrans(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionZeilen_transformieren_triggered()
{
    CalcRequest request;
    // With the category set here the request passes the CategoryNone test in doCalculation without
    // any dialog before it.
    request.category = CategoryFormula;
    doCalculation(request);
}

void Lomed::on_actionTests_triggered()
{
    CalcRequest request;
    menuActions.dlgBereTest(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionRegression_triggered()
{
    CalcRequest request;
    menuActions.dlgBereRegr(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionAnova_triggered()
{
    CalcRequest request;
    menuActions.dlgBereAnova(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionPCA_LDA_CA_triggered()
{
    CalcRequest request;
    menuActions.dlgBereMulv(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionKreuztabelle_triggered()
{
    CalcRequest request;
    menuActions.dlgBereCross(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionFactor_scores_triggered()
{
    CalcRequest request = scoresRequest(OperationFactorScores, OptionShowResults);
    menuActions.dlgBereScores(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionFaktoren_als_Werte_triggered() { on_actionFactor_scores_triggered(); }

void Lomed::on_actionSpecies_scores_triggered()
{
    CalcRequest request = scoresRequest(OperationSpeciesScores, OptionShowResults);
    menuActions.dlgBereScores(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionZeigerwerte_herleiten_triggered()
{
    // This is the operation of the species scores with two more options preset, so a change to
    // OperationSpeciesScores affects both commands.
    CalcRequest request =
        scoresRequest(OperationSpeciesScores, OptionShowResults | OptionStandardize | OptionKeepInRange);
    menuActions.dlgBereScores(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionAffinit_ten_herleiten_triggered()
{
    CalcRequest request = scoresRequest(OperationAffinities, OptionShowResults);
    menuActions.dlgBereScores(request, bufInterface, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionZeigerwerte_berechnen_triggered()
{
    // Without a species database the list stays empty and the dialog still opens, so dlgZwBere has
    // to accept an empty list.
    QStringList fields;
    if (speciesDb)
        fields = speciesDb->traitHeaders[lomArtDbModel::traitIndex(QLatin1Char('Z'))];
    CalcRequest request;
    menuActions.dlgZwBere(request, bufInterface, fields, &settings, this);
    doCalculation(request);
}

void Lomed::on_actionResultatfenster_triggered() { doResultWindow(QStringLiteral("S")); }

void Lomed::on_actionResultatfensterMenu_triggered()
{
    // The dialog's answer is a short code that doResultWindow reads by its first letter; an empty
    // one does nothing.
    doResultWindow(menuActions.dlgResultatfensterMenu(&settings, this));
}

void Lomed::on_actionZahlenformate_triggered() { menuActions.dlgZahlenformate(&settings, this); }

void Lomed::doCalculation(CalcRequest &request)
{
    // The edit is committed ahead of the category test, so this happens even when nothing is to be
    // calculated.
    commitEdit(currentCell, false);
    if (request.category == CategoryNone)
        return;
    LomBuf *doc = bufInterface->document();
    // Requests without RoleData store the role marks, and a later request with RoleData restores
    // them. Both happen before the run, and the restored marks are painted at once.
    if (request.roleBits & RoleData) {
        doc->restoreRoleMarks(QLatin1Char('k'), RoleData);
        paintMarks();
    } else {
        doc->storeRoleMarks(QLatin1Char('k'), RoleData);
    }
    // The count is read after the marks were stored or restored, so the comparison below covers
    // only what happens from the run onwards.
    const std::uint64_t changes = bufInterface->changeCount();
    bufInterface->runCalcRequest(request, this);
    // Marks and title are brought up to date before the early return, so they are also refreshed
    // after a run that left the change count alone.
    paintMarks();
    // A cover transformation may have set the table's cover-code kind, which the title names.
    updateTitle();
    // The count decides in place of a return value: 7 before and 7 after leaves panes, scroll
    // ranges and cursor where they are, while 7 before and 8 after redraws the panes and moves the
    // cursor.
    if (bufInterface->changeCount() == changes)
        return;
    refreshPanes();
    setScrollRanges();
    moveCursor(QLatin1Char('B'), KopfDataArea, false);
}

void Lomed::doResultWindow(const QString &code)
{
    // "N" must match as a whole, whereas S and D below count by their first letter alone.
    // Returning here also skips the commit, so an open edit is left alone.
    if (code.isEmpty() || code == QLatin1String("N"))
        return;
    commitEdit(currentCell, false);
    if (code.startsWith(QLatin1Char('S'))) {
        bufInterface->showResultWindow(this);
        return;
    }
    // What follows the first two characters is handed on as the argument: "Dabc" would pass "bc",
    // and a bare "D" passes an empty text, since mid() beyond the end yields nothing. A code
    // starting with any other letter ends here with only the edit committed.
    if (code.startsWith(QLatin1Char('D'))) {
        // Clearing where no results stand changes nothing: the table stays as it was.
        bufInterface->clearRowResults(code.mid(2), this);
        refreshPanes();
    }
}
