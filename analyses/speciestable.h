// The synoptic table and the diagnostic species table of the relevé categories.
#pragma once

#include "analysisoptions.h"

#include <QString>
#include <QStringList>

class LomBuf;
class QWidget;
class WorkFeedback;

// Result lines of a species table and the column that labels their rows (-1: rows are
// numbered). noCriterion is set, with no lines, when the criterion holds no '1'.
struct SpeciesTableResult {
    QStringList lines;
    int rowLabelColumn = -1;
    bool noCriterion = false;
    int invalidCount = 0;   // invalid cover entries, each counted once
};

// The TAB-separated lines of the species table of options.kind: 7 the synoptic table
// (a fidelity value, the p-value of Fisher's test and the synoptic value per category), 8 and
// any other kind the diagnostic table (each species under the category of any nested
// level to which it is most faithful), 9 as 8 with the group " (ubiquist)". Leaves the
// header-row marks equal to the criterion.
SpeciesTableResult speciesTableLines(LomBuf &doc, const AnalysisOptions &options);
// speciesTableLines with the rows read in the job's progress window, which asks for Cancel
// about every 20 ms: no lines once the user cancelled (feedback.isCanceled()).
SpeciesTableResult speciesTableLines(LomBuf &doc, const AnalysisOptions &options, WorkFeedback &feedback);

// The label of the species table's progress window, which counts the species rows read.
inline const QString SpeciesTableProgressLabel = QStringLiteral("Kennartentabelle berechnen ...");

// The species-table command: computes the lines under the wait cursor with the progress of
// the rows read, tells the user when no criterion row is chosen or invalid cover entries were
// met, and shows the lines in a modal result window; after Cancel nothing more.
void buildSpeciesTable(LomBuf &doc, const AnalysisOptions &options, QWidget *parent);
