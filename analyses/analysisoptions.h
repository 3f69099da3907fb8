// The request of the species-table analyses and the codes of its fields.
#pragma once

#include "numbertext.h"

#include <QString>

// Which analysis a request runs (AnalysisOptions::kind); any other non-zero code runs
// the diagnostic species table like DiagnosticTable.
enum AnalysisKind : int {
    NoAnalysis = 0,
    AlphaDiversityAnalysis = 1,
    BetaDiversityAnalysis = 2,
    TurnoverAnalysis = 3,
    TurnoverAnalysisToo = 4,   // the same computation as 3
    OccurrenceAnalysis = 5,
    SynopticTable = 7,            // one categorisation by all criterion rows together
    DiagnosticTable = 8,          // nested categorisations, best category per species
    DiagnosticTableUbiquist = 9   // as 8, with the group " (ubiquist)" of all relevés
};

// Alpha-diversity indices (diversityFlags of kind 1).
enum DiversityIndex : int {
    ShannonIndex = 0x40,
    ShannonEvenness = 0x80,
    SimpsonIndex = 0x100,
    McIntoshDominance = 0x200,
    McIntoshEquitability = 0x400
};

// Lines of the beta diversity (diversityFlags of kind 2).
enum BetaScope : int {
    BetaSingleReleves = 4,
    BetaBetweenCategories = 8,
    BetaEachCategory = 0x10,
    BetaWithinCategoriesMean = 0x20
};

// Header rows of the species occurrence (diversityFlags of kind 5).
enum OccurrenceRow : int {
    OccurrenceCount = 1,
    OccurrenceCoverTotal = 2
};

// Header rows of the turnover (turnoverFlags of kinds 3 and 4).
enum TurnoverMeasure : int {
    TurnoverNew = 1,
    TurnoverNewShare = 2,
    TurnoverVanished = 4,
    TurnoverVanishedShare = 8,
    TurnoverCommon = 0x10,
    TurnoverCommonShare = 0x20,
    TurnoverDifferent = 0x40,
    TurnoverDifferentShare = 0x80,
    TurnoverTotal = 0x100,
    TurnoverRate = 0x200
};

// Fidelity measure (bits 1 to 8) and synoptic value (0x10 to 0x40) of the species
// table (tableFlags); within each group the lowest set bit counts.
enum SpeciesTableMeasure : int {
    FidelityPhi = 1,
    FidelityIndValPresence = 2,
    FidelityIndValOrdinal = 4,
    FidelityIndVal = 8,
    SynopticFrequency = 0x10,
    SynopticConstancy = 0x20,
    SynopticMeanCover = 0x40
};

// One species-table analysis as its command dialog filled it.
struct AnalysisOptions {
    int kind = NoAnalysis;    // an AnalysisKind
    QString criterion;        // one character per header row; not '0': a criterion row
    bool naAsTrace = false;   // a cover entry "NA" counts as 0.01 % (present)
    NumberFormat format;      // format of every value the analyses write
    int diversityFlags = 0;   // DiversityIndex, BetaScope or OccurrenceRow bits
    int turnoverFlags = 0;    // TurnoverMeasure bits
    int tableFlags = 0;       // SpeciesTableMeasure bits
};
