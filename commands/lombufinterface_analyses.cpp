// Command layer: the species-table analyses, the category summary and the reference comparison.
#include "lombufinterface.h"

#include "analysisoptions.h"
#include "categorysummary.h"
#include "covercodes.h"
#include "fileprompts.h"
#include "filerequest.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "similaritycommand.h"
#include "similarityrequest.h"
#include "speciesanalysis.h"
#include "zusammenzugrequest.h"

bool LomBufInterface::runSpeciesAnalysis(AnalysisOptions &options, QWidget *parent)
{
    const BusyCursor busy;
    const UndoStep step(*this, UndoBarrier::ResultRows);
    // An analysis that only shows a window leaves earlier unsaved changes marked.
    return ::runSpeciesAnalysis(*buf, options, checkOptions, parent);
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
    // Relevés and reference are read in the cover code in force, as percent.
    request.releveTransform.inputKind = settings->deckCode;
    request.releveTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransform.method = request.releveTransform.method;
    request.referenceTransform.rankMode = request.releveTransform.rankMode;
    request.referenceTransform.inputKind = settings->deckCode;
    request.referenceTransform.outputKind = CoverCodeKind::Percent;
    request.referenceTransformText = request.releveTransformText;
    const BusyCursor busy;
    const UndoStep step(*this, UndoBarrier::ResultRows);
    // The matrix only shows a window and leaves earlier unsaved changes marked.
    return ::runSimilarity(*buf, artDb, settings, request, checkOptions, parent);
}

std::unique_ptr<LomBuf> LomBufInterface::readReferenceTable(QString &file)
{
    if (file.isEmpty())
        file = askReferenceFile(buf->dialogFolder());
    if (file.isEmpty())
        return nullptr;
    auto reference = std::make_unique<LomBuf>(settings, nullptr);
    FileRequest request;
    request.name = file;
    request.mode = OpenTable;
    // A reference that is missing or unreadable has been reported by the reader; the
    // relevés are not compared with an empty table.
    if (!reference->readFile(&request))
        return nullptr;
    return reference;
}
