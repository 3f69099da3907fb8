// Routing of a species analysis request to its analysis.
#include "speciesanalysis.h"

#include "betadiversity.h"
#include "diversity.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "speciestable.h"

// Completes the caller's options in place before choosing the analysis, which reads them from
// there; kind 0 returns earlier and leaves them untouched.
bool runSpeciesAnalysis(LomBuf &doc, AnalysisOptions &options, quint32 checkOptions, QWidget *parent)
{
    if (options.kind == NoAnalysis)
        return false;
    options.naAsTrace = (checkOptions & CheckNaAsTrace) != 0;
    // A document without settings gets a default-constructed number format.
    options.format = doc.settings() ? doc.settings()->getNumberFormat() : NumberFormat();
    switch (options.kind) {
    case OccurrenceAnalysis:
        speciesOccurrence(doc, options);
        return true;
    case AlphaDiversityAnalysis:
        alphaDiversity(doc, options);
        return true;
    case BetaDiversityAnalysis:
        runBetaDiversity(doc, options, parent);
        return false;
    case TurnoverAnalysis:
    case TurnoverAnalysisToo:
        speciesTurnover(doc, options);
        return true;
    // Kinds 7, 8 and 9 land here; their lines go to a result window, so false reports no header
    // rows.
    default:
        buildSpeciesTable(doc, options, parent);
        return false;
    }
}
