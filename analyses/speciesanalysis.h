// The species analysis command: completes an analysis request and runs its analysis.
#pragma once

#include "analysisoptions.h"

#include <QtGlobal>

class LomBuf;
class QWidget;

// The data-check option bit by which a cover entry "NA" counts as 0.01 percent.
constexpr quint32 CheckNaAsTrace = 0x200;

// Sets naAsTrace from the data-check options and the number format from the document's
// settings (whatever the dialog left), then runs the analysis of options.kind: 5
// occurrence, 1 alpha diversity, 2 beta diversity, 3 and 4 turnover, any other the
// species table. True when header rows were added; the caller makes that its changed
// flag. Kind 0 runs nothing and gives false.
bool runSpeciesAnalysis(LomBuf &doc, AnalysisOptions &options, quint32 checkOptions, QWidget *parent);
