// Requests of the species analyses from their dialogs' answers.
#include "analysisrequests.h"

// Turns dialog answers into an AnalysisOptions, one function per dialog. Each starts from a
// default request, sets the kind and then the flag field belonging to it; naAsTrace and format
// keep their defaults in all four. Check boxes and combo entries are matched to codes by position,
// so the order of each code list must follow its dialog.
AnalysisOptions occurrenceRequest(const ChoiceResult &answers)
{
    AnalysisOptions options;
    options.kind = OccurrenceAnalysis;
    options.diversityFlags = checkBits(answers, OccurrenceCountCheck, {OccurrenceCount})
                             | checkBits(answers, OccurrenceCoverTotalCheck, {OccurrenceCoverTotal});
    return options;
}

AnalysisOptions diversityRequest(const ChoiceResult &answers)
{
    AnalysisOptions options;
    options.criterion = answers.listSelection;
    if (answers.radioIndex == AlphaDiversityRadio) {
        options.kind = AlphaDiversityAnalysis;
        options.diversityFlags =
            checkBits(answers, AlphaIndexChecks,
                      {ShannonIndex, ShannonEvenness, SimpsonIndex, McIntoshDominance, McIntoshEquitability});
    } else if (answers.radioIndex == BetaDiversityRadio) {
        options.kind = BetaDiversityAnalysis;
        // The mean within categories (0x20) stands before each category (0x10), against the order
        // of the bits: checks 5 and 7 set give 4 | 0x20 = 0x24.
        options.diversityFlags =
            checkBits(answers, BetaScopeChecks,
                      {BetaSingleReleves, BetaBetweenCategories, BetaWithinCategoriesMean, BetaEachCategory});
    }
    return options;
}

AnalysisOptions turnoverRequest(const ChoiceResult &answers)
{
    AnalysisOptions options;
    options.kind = answers.radioIndex != 0 ? TurnoverAnalysisToo : TurnoverAnalysis;
    options.criterion = answers.listSelection;
    // Checks 0 and 6 set give TurnoverRate | TurnoverNewShare = 0x200 | 2 = 0x202.
    options.turnoverFlags = checkBits(answers, 0,
                                      {TurnoverRate, TurnoverNew, TurnoverVanished, TurnoverCommon,
                                       TurnoverDifferent, TurnoverTotal, TurnoverNewShare,
                                       TurnoverVanishedShare, TurnoverCommonShare, TurnoverDifferentShare});
    return options;
}

AnalysisOptions speciesTableRequest(const ChoiceResult &answers)
{
    AnalysisOptions options;
    options.criterion = answers.listSelection;
    static const int kinds[] = {SynopticTable, DiagnosticTable, DiagnosticTableUbiquist};
    options.kind = answerCode(kinds, answers.radioIndex, options.kind);
    static const int fidelity[] = {FidelityPhi, FidelityIndValPresence, FidelityIndValOrdinal, FidelityIndVal};
    static const int synoptic[] = {SynopticFrequency, SynopticConstancy, SynopticMeanCover};
    // Each combo adds at most one bit from its own group, so the two choices cannot clash: indexes
    // 2 and 1 give 4 | 0x20 = 0x24.
    options.tableFlags |= answerCode(fidelity, comboIndex(answers, 0), 0);
    options.tableFlags |= answerCode(synoptic, comboIndex(answers, 1), 0);
    return options;
}
