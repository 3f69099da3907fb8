// Beta diversity of the table, of its categories merged and within each category.
#pragma once

#include "analysisoptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class LomBuf;
class QWidget;
class SpeciesCoverReader;

// The figures of one beta-diversity line. Means over no values are MissingValue.
struct BetaFigures {
    double gamma = 0;                // species present in at least one relevé
    double meanAlpha = 0;            // mean number of present species per relevé
    double meanDifferent = 0;        // pairs: species filled in exactly one relevé
    double meanDifferentShare = 0;   // that number over the species filled in either
    double meanSorensen = 0;         // that number over (either + both): 1 - Soerensen
    double whittaker = 0;            // gamma / mean alpha; 0 for a mean alpha of 0
};

// The figures of each group of columns (groups are disjoint) as if each were a table
// of its own. Presence for gamma and alpha is a cover above 1e-10, alpha counting only
// marked species rows when useSpeciesMarks and any is marked; in the pairs a filled
// cell counts. Co-occurrences are counted from each row's filled cells, so only pairs
// sharing species cost work of their own. Given `cancelled`, the reading of the rows and
// the comparisons show their progress when they last longer than a second; Cancel sets it
// and returns no figures. The rows are read and the pairs compared on `threads` worker
// threads (0: one per usable core), the figures being the same for any number of them.
QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups,
                               bool useSpeciesMarks, SpeciesCoverReader &reader,
                               bool *cancelled = nullptr, int threads = 0);

// The line of one scope: the label and the six figures written by the format.
QString betaLineText(const QString &label, const BetaFigures &figures, const NumberFormat *format);

// The line of the whole document it is called on; its invalid cover entries are added to
// *invalidCount when given.
QString betaDiversityLine(const LomBuf &doc, const QString &label, bool naAsTrace,
                          const NumberFormat *format, int *invalidCount = nullptr);

// The head line and the lines of the BetaScope bits of options.diversityFlags; leaves
// the header-row marks equal to the criterion when categories are asked for. Invalid
// cover entries of the table are added to *invalidCount, each once. Given `cancelled`, the
// comparisons show their progress; Cancel sets it and gives no lines. `threads` as for
// betaFigures.
QStringList betaDiversityLines(LomBuf &doc, const AnalysisOptions &options, int *invalidCount,
                               bool *cancelled = nullptr, int threads = 0);

// The beta-diversity command: the lines under the wait cursor with the progress of long
// comparisons, one warning of invalid entries, then the modal result window; after Cancel
// nothing more.
void runBetaDiversity(LomBuf &doc, const AnalysisOptions &options, QWidget *parent);
