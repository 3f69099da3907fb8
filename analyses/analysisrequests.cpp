// Requests of the species analyses from their dialogs' answers.
#include "analysisrequests.h"

#include <initializer_list>

namespace {

// The bits whose check characters (from position `first` on) are set.
int checkedBits(const QString &checks, int first, std::initializer_list<int> bits)
{
    int flags = 0;
    int i = first;
    for (int bit : bits) {
        if (i < checks.size() && checks.at(i) != QLatin1Char('0'))
            flags |= bit;
        ++i;
    }
    return flags;
}

// The entry of the list at index, 0 outside it.
int pick(int index, std::initializer_list<int> values)
{
    return index >= 0 && index < int(values.size()) ? *(values.begin() + index) : 0;
}

}   // namespace

AnalysisOptions occurrenceRequest(const QString &checks)
{
    AnalysisOptions options;
    options.kind = OccurrenceAnalysis;
    options.diversityFlags = checkedBits(checks, 0, {OccurrenceCount}) | checkedBits(checks, 4, {OccurrenceCoverTotal});
    return options;
}

AnalysisOptions diversityRequest(int radio, const QString &rows, const QString &checks)
{
    AnalysisOptions options;
    options.criterion = rows;
    if (radio == 0) {
        options.kind = AlphaDiversityAnalysis;
        options.diversityFlags = checkedBits(
            checks, 0, {ShannonIndex, ShannonEvenness, SimpsonIndex, McIntoshDominance, McIntoshEquitability});
    } else {
        options.kind = BetaDiversityAnalysis;
        options.diversityFlags = checkedBits(
            checks, 5, {BetaSingleReleves, BetaBetweenCategories, BetaWithinCategoriesMean, BetaEachCategory});
    }
    return options;
}

AnalysisOptions turnoverRequest(int radio, const QString &rows, const QString &checks)
{
    AnalysisOptions options;
    options.kind = radio == 0 ? TurnoverAnalysis : TurnoverAnalysisToo;
    options.criterion = rows;
    options.turnoverFlags = checkedBits(
        checks, 0,
        {TurnoverRate, TurnoverNew, TurnoverVanished, TurnoverCommon, TurnoverDifferent, TurnoverTotal,
         TurnoverNewShare, TurnoverVanishedShare, TurnoverCommonShare, TurnoverDifferentShare});
    return options;
}

AnalysisOptions speciesTableRequest(int radio, const QString &rows, int fidelityIndex, int synopticIndex)
{
    AnalysisOptions options;
    options.kind = pick(radio, {SynopticTable, DiagnosticTable, DiagnosticTableUbiquist});
    options.criterion = rows;
    options.tableFlags = pick(fidelityIndex, {FidelityPhi, FidelityIndValPresence, FidelityIndValOrdinal, FidelityIndVal})
                         | pick(synopticIndex, {SynopticFrequency, SynopticConstancy, SynopticMeanCover});
    return options;
}
