// Command layer: the species-table analyses, the category summary and the reference comparison.
#include "lombufinterface.h"

#include "analysisoptions.h"
#include "categorysummary.h"
#include "interaction.h"
#include "lombuf.h"
#include "similaritycommand.h"
#include "speciesanalysis.h"
#include "zusammenzugrequest.h"

bool LomBufInterface::runSpeciesAnalysis(AnalysisOptions &options, QWidget *parent)
{
    const BusyCursor busy;
    const UndoStep step(*this, UndoBarrier::ResultRows);
    // An analysis that only shows a window leaves earlier unsaved changes marked.
    const bool added = ::runSpeciesAnalysis(*buf, options, checkOptions, parent);
    if (added)
        modified = true;
    return added;
}

void LomBufInterface::runZusammenzug(ZusammenzugRequest *request, QWidget *parent)
{
    if (!request || request->kind == SummaryNothing)
        return;
    // Counting the categories and building their window take a while on a large table.
    const BusyCursor busy;
    CategorySummaryRequest summary;
    summary.cell = toTableCell(request->cell);
    summary.kind = request->kind;
    summary.name = request->name;
    summary.descending = request->sort.descending;
    summary.keepCase = request->keepCase;
    runCategorySummary(*buf, summary, parent);
    request->kind = summary.kind;
    request->sort.descending = summary.descending;
    request->keepCase = summary.keepCase;
}

bool LomBufInterface::runSimilarity(SimilarityRequest &request, QWidget *parent)
{
    const BusyCursor busy;
    const UndoStep step(*this, UndoBarrier::ResultRows);
    // The matrix only shows a window and leaves earlier unsaved changes marked.
    const bool added = ::runSimilarity(*buf, artDb, settings, request, checkOptions, parent);
    if (added)
        modified = true;
    return added;
}
