// Fidelity measures (phi, IndVal variants), synoptic values and Fisher's exact test of species rows.
#pragma once

#include "analysisoptions.h"
#include "categories.h"

#include <QString>
#include <QStringList>
#include <QVector>

class LomBuf;
class HypergeomTable;
class SpeciesCoverReader;

// A species in one category: how often it occurs there, the category's size and the
// synoptic value chosen by the options (-1 when none is chosen).
struct SynopticValue {
    int presentInCategory = 0;
    int categorySize = 0;
    double value = -1;
};

// What one pass over a species row yields for one or more categorisations of the
// columns: the presences over all columns and, per categorisation and category, the
// presences and the cover sum in percent. Rows that are no 'A' rows give zeros.
struct RowGroupProfile {
    int presentTotal = 0;
    QVector<QVector<int>> present;
    QVector<QVector<double>> cover;
};

// Reads the species row once; invalid entries are counted by the reader.
RowGroupProfile profileSpeciesRow(const LomBuf &doc, int row,
                                  const QVector<const CategoryIndex *> &levels,
                                  SpeciesCoverReader &reader);

// The fidelity of the profiled row to `category` of categorisation `level` by the
// lowest fidelity bit of tableFlags: phi in -1..1, the IndVal variants in 0..1;
// 0 where the measure is undefined or no bit is set.
double fidelityValue(const RowGroupProfile &profile, int level, const CategoryIndex &index,
                     int category, int tableFlags);
// fidelityValue for every category of the level, in their order: the IndVal variants' sum
// over the categories is worked out once for all of them.
QVector<double> fidelityValues(const RowGroupProfile &profile, int level, const CategoryIndex &index,
                               int tableFlags);
// The synoptic value of the profiled row in `category` of categorisation `level`.
SynopticValue synopticValue(const RowGroupProfile &profile, int level, const CategoryIndex &index,
                            int category, int tableFlags);
// Fisher's exact test of the species' association with a category of size Np among N
// relevés, a present inside, n present in all: the one-sided p-value in the direction of
// the association (as much co-occurrence or more when a is at or above n Np / N, as little
// or less when below). The table, when given, should hold at least releveCount items.
double fisherTestP(int a, int n, int categorySize, int releveCount,
                   const HypergeomTable *table = nullptr);

// Fidelity of species row `row` to entry `category` of `categories`, the columns keyed
// by itemLabels, by the options' fidelity bit and naAsTrace; invalid entries of the row
// are added to *invalidCount when given.
double calcFidelity(const LomBuf &doc, int row, const AnalysisOptions &options,
                    const QStringList &categories, const QStringList &itemLabels, int category,
                    int *invalidCount);
// The synoptic value of species row `row` in the category labelled categoryLabel.
SynopticValue calcSynopticValue(const LomBuf &doc, int row, const AnalysisOptions &options,
                                const QString &categoryLabel, const QStringList &itemLabels,
                                int *invalidCount);

// "Phi-Koeffizient", "IndVal (P/A)", "IndVal (ord.)", "IndVal" or "" by the fidelity bit.
QString fidelityMeasureName(const AnalysisOptions &options);
// "Frequenz", "Stetigkeit", "Mittlere Deckung %" or "" by the synoptic-value bit.
QString synopticValueName(const AnalysisOptions &options);
