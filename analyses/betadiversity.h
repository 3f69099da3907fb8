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
class WorkFeedback;

// The figures of one beta-diversity line. Means over no values are MissingValue.
struct BetaFigures {
    double gamma = 0;                // species present in at least one relevé
    double meanAlpha = 0;            // mean number of present species per relevé
    double meanDifferent = 0;        // pairs: species filled in exactly one relevé
    double meanDifferentShare = 0;   // that number over the species filled in either
    double meanSorensen = 0;         // that number over (either + both): 1 - Soerensen
    double whittaker = 0;            // gamma / mean alpha; 0 for a mean alpha of 0
};

// The stretch of the job's progress window that one computation of figures moves through:
// the reading of the rows from `from` to `read` units, the comparison of the pairs on to `to`.
struct BetaSpan {
    int from = 0;
    int read = 0;
    int to = 0;
};

// The figures of each group of columns (groups are disjoint) as if each were a table
// of its own. Presence for gamma and alpha is a cover above 1e-10, alpha counting only
// marked species rows when useSpeciesMarks and any is marked; in the pairs a filled
// cell counts. Co-occurrences are counted from each row's filled cells, so only pairs
// sharing species cost work of their own. The rows are read and the pairs compared on the
// job's worker threads, the figures being the same for any number of them, with the
// progress shown in `span` and Cancel asked between the steps; no figures once the user
// cancelled (feedback.isCanceled()).
QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups, bool useSpeciesMarks,
                               SpeciesCoverReader &reader, WorkFeedback &feedback, const BetaSpan &span);
// betaFigures as a job of its own: given `cancelled`, the reading of the rows and the
// comparisons show their progress when they last longer than a second; Cancel sets it and
// returns no figures. `threads` worker threads (0: one per usable core).
QList<BetaFigures> betaFigures(const LomBuf &doc, const QList<QVector<int>> &groups,
                               bool useSpeciesMarks, SpeciesCoverReader &reader,
                               bool *cancelled = nullptr, int threads = 0);

// The figures of the table whose relevés with equal values in the header rows of the
// criterion (its characters other than '0') are merged into one column, in the place of the
// first, each species cell the largest cover of the merged cells written back as a code of the
// table's cover-code kind, as merging the duplicate columns of a copy gives them; without such
// a row nothing is merged. Every species row counts in alpha, marked or not. An entry that
// is no cover reads 0 in the merge and counts in reader.invalid, merged or not. Read from the
// table itself, on the job's threads as betaFigures; none once the user cancelled.
QList<BetaFigures> mergedCategoryFigures(const LomBuf &doc, const QString &criterion, SpeciesCoverReader &reader,
                                         WorkFeedback &feedback, const BetaSpan &span);

// The columns that merge leaves: one per distinct key.
int mergedColumnCount(const LomBuf &doc, const QString &criterion);

// The line of one scope: the label and the six figures written by the format.
QString betaLineText(const QString &label, const BetaFigures &figures, const NumberFormat *format);

// The line of the whole document it is called on; its invalid cover entries are added to
// *invalidCount when given.
QString betaDiversityLine(const LomBuf &doc, const QString &label, bool naAsTrace,
                          const NumberFormat *format, int *invalidCount = nullptr);

// The head line and the lines of the BetaScope bits of options.diversityFlags; leaves
// the header-row marks equal to the criterion when categories are asked for. Invalid
// cover entries of the table are added to *invalidCount, each once. Every scope shows its
// progress in the job's one window and asks for Cancel in each of its steps; no lines once
// the user cancelled (feedback.isCanceled()).
QStringList betaDiversityLines(LomBuf &doc, const AnalysisOptions &options, int *invalidCount,
                               WorkFeedback &feedback);
// betaDiversityLines as a job of its own: given `cancelled`, the job shows its progress and
// Cancel sets it and gives no lines. `threads` as for betaFigures.
QStringList betaDiversityLines(LomBuf &doc, const AnalysisOptions &options, int *invalidCount,
                               bool *cancelled = nullptr, int threads = 0);

// The label of the beta diversity's progress window and its units, shared out among the
// scopes by their work.
inline const QString BetaProgressLabel = QStringLiteral("Beta-Diversität: Aufnahmepaare vergleichen ...");
constexpr int BetaProgressUnits = 1000;

// The beta-diversity command: the lines under the wait cursor with the progress of the job,
// one warning of invalid entries, then the modal result window; after Cancel nothing more.
void runBetaDiversity(LomBuf &doc, const AnalysisOptions &options, QWidget *parent);
