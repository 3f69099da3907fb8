// The species-table analyses and comparisons of the main window: occurrence, diversity, turnover, diagnostic species, summaries of categories, similarities and determination.
#include "lomed.h"

#include <QAction>

#include "analysisoptions.h"
#include "categorysummary.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "messages.h"
#include "similarityrequest.h"
#include "textfiles.h"
#include "zusammenzugrequest.h"

namespace {

// The request of the two summary actions that run without a dialog.
ZusammenzugRequest quickSummary(int kind, int kind2)
{
    ZusammenzugRequest request;
    request.cell = RlomCell{KopfHeadArea, 0, 0};
    request.kind = kind;
    request.kind2 = kind2;
    return request;
}

// The name of a choice of the similarity dialog that has no computation behind it, or an
// empty text for the choices that do (the matrix and the determination).
QString similarityChoiceWithoutResult(int mode)
{
    // Each text returned here marks a choice that doSimilarity answers with a notice, so a mode
    // that gains a computation must leave this list. The default returns a null QString, whose
    // isEmpty() is true, and that lets the mode go on to runSimilarity.
    switch (mode) {
    case SimilarityAssign: return QStringLiteral("Zuordnen: Spalten (Kopfdaten) --> Referenz");
    case SimilarityColumns: return QStringLiteral("Ähnlichkeiten zwischen Spalten (Kopfdaten)");
    case SimilaritySpecies: return QStringLiteral("Ähnlichkeiten zwischen Arten");
    case SimilarityReleves: return QStringLiteral("Ähnlichkeiten zwischen Aufnahmen");
    default: return QString();
    }
}

}   // namespace

void Lomed::on_actionArtvorkommen_auswerten_triggered()
{
    // The dialog runs before doSpeciesAnalysis, so an edit still open in the current cell is
    // committed only after the dialog has closed. The same holds for the three analysis slots
    // below.
    AnalysisOptions options = menuActions.dlgArtVor(bufInterface, &settings, this);
    doSpeciesAnalysis(options);
}

void Lomed::on_actionDiversit_t_triggered()
{
    AnalysisOptions options = menuActions.dlgArtDiv(bufInterface, &settings, this);
    doSpeciesAnalysis(options);
}

void Lomed::on_actionTurnover_triggered()
{
    AnalysisOptions options = menuActions.dlgArtTurn(bufInterface, &settings, this);
    doSpeciesAnalysis(options);
}

void Lomed::on_actionKennartentabelle_triggered()
{
    AnalysisOptions options = menuActions.dlgArtKenn(bufInterface, &settings, this);
    doSpeciesAnalysis(options);
}

void Lomed::on_action_hnlichkeiten_zwischen_Zeilen_oder_Spalten_triggered()
{
    SimilarityRequest request = menuActions.dlgAehnlichkeiten(bufInterface, &settings, this);
    doSimilarity(request);
}

void Lomed::on_action_hnlichkeitsmatrix_triggered()
{
    SimilarityRequest request = menuActions.dlgBereSimCor(bufInterface, &settings, this);
    doSimilarity(request);
}

void Lomed::on_actionAufnahmen_bestimmen_triggered()
{
    // No dialog comes first here. doSimilarity reads the reference table and then shows the
    // determination dialog, which needs that table's row labels.
    SimilarityRequest request;
    request.mode = SimilarityDetermine;
    doSimilarity(request);
}

void Lomed::on_actionZusammenMenu_triggered()
{
    ZusammenzugRequest request = menuActions.dlgBereZusMenu(&settings, this);
    doCombine(request);
}

void Lomed::on_actionZusammenzug_triggered()
{
    ZusammenzugRequest request = quickSummary(SummaryFromMarks, 20);
    doCombine(request);
}

void Lomed::on_actionSpaltenCat_triggered()
{
    ZusammenzugRequest request = quickSummary(SummaryColumns, 27);
    // The comparison is for equality, so Shift must be the only modifier held: Ctrl+Shift leaves
    // keepCase at its default.
    if (interaction().keyboardModifiers() == Qt::ShiftModifier)
        request.keepCase = false;
    doCombine(request);
}

void Lomed::doSpeciesAnalysis(AnalysisOptions &options)
{
    // The commit stands before the test for NoAnalysis, so it also happens when no analysis was
    // chosen.
    commitEdit(currentCell, false);
    if (options.kind == NoAnalysis)
        return;
    // A false result leaves the panes, scroll ranges and cursor as they were.
    if (!bufInterface->runSpeciesAnalysis(options, this))
        return;
    refreshPanes();
    setScrollRanges();
    moveCursor(QLatin1Char('B'), KopfDataArea, false);
}

void Lomed::doCombine(ZusammenzugRequest &request)
{
    commitEdit(currentCell, false);
    if (request.kind == SummaryNothing)
        return;
    // The cell is taken from the window after the commit and replaces whatever the caller had put
    // into the request.
    request.cell = currentCell;
    // Only SummaryFromMarks gets the first name. The column summary, with kind SummaryColumns,
    // runs under the menu's name although it has no dialog.
    request.name = request.kind == SummaryFromMarks ? QStringLiteral("Zusammenzug") : QStringLiteral("ZusammenMenu");
    bufInterface->runZusammenzug(&request, this);
    paintMarks();
}

void Lomed::doSimilarity(SimilarityRequest &request)
{
    commitEdit(currentCell, false);
    if (request.mode == SimilarityNothing)
        return;
    // These choices compute nothing: say so instead of returning silently with the table
    // flagged as changed (and, for the assignment, after asking for a reference file).
    const QString unavailable = similarityChoiceWithoutResult(request.mode);
    if (!unavailable.isEmpty()) {
        notImplemented(unavailable, this);
        return;
    }
    // This pointer owns the reference table, while request.reference only borrows it. It is
    // declared outside the block below so that the table lives through runSimilarity;
    // request.reference must not be used once this function has returned.
    std::unique_ptr<LomBuf> reference;
    if (request.mode == SimilarityDetermine) {
        // A local copy is needed because the dialog's answer below overwrites the whole request,
        // file name included. The name is put back afterwards.
        QString referenceFile = request.referenceFile;
        reference = bufInterface->readReferenceTable(referenceFile);
        if (!reference)
            return;
        request = menuActions.dlgBereDet(reference->getRowLabels(QLatin1Char('k')), &settings, this);
        // The mode is tested a second time because the dialog can turn a determination into
        // SimilarityNothing; the table just read is then freed on return.
        if (request.mode == SimilarityNothing)
            return;
        request.referenceFile = referenceFile;
        request.reference = reference.get();
    }
    if (!bufInterface->runSimilarity(request, this))
        return;
    refreshPanes();
    setScrollRanges();
    moveCursor(QLatin1Char('B'), KopfDataArea, false);
}
