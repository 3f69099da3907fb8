// Tests of the requests filled from the species-analysis dialogs' answers.
#include "analysisrequests.h"

#include <gtest/gtest.h>

namespace {

// The answers of a dialog closed with OK.
ChoiceResult answered(int radio, const QString &rows, const QString &checks, QList<int> combos = {})
{
    ChoiceResult answers;
    answers.resultFlag = ChoiceOk;
    answers.radioIndex = radio;
    answers.listSelection = rows;
    // One character per check box, read by position, so moving a box in a dialog shifts the
    // meaning of these strings.
    answers.checkString = checks;
    // Order matters here: speciesTableRequest takes the fidelity measure from the first index and
    // the synoptic value from the second.
    answers.comboIndexes = combos;
    return answers;
}

}   // namespace

TEST(AnalysisRequests, CheckAnswersBecomeTheBitsOfTheirPositions)
{
    EXPECT_EQ(occurrenceRequest(answered(-1, QString(), QStringLiteral("10001"))).diversityFlags,
              OccurrenceCount | OccurrenceCoverTotal);
    // The three middle characters add no bit, so even with all of them checked the flags stay 0.
    EXPECT_EQ(occurrenceRequest(answered(-1, QString(), QStringLiteral("01110"))).diversityFlags, 0);
    // An empty check string still yields the kind, just without flags.
    EXPECT_EQ(occurrenceRequest(answered(-1, QString(), QString())).kind, OccurrenceAnalysis);

    // An x counts as checked just as a 1 does. Alpha reads characters 1 to 5, here 1, 3 and 5, and
    // the four 1s behind them must not leak in.
    const AnalysisOptions alpha = diversityRequest(answered(0, QStringLiteral("01"), QStringLiteral("x0x0x1111")));
    EXPECT_EQ(alpha.kind, AlphaDiversityAnalysis);
    EXPECT_EQ(alpha.diversityFlags, ShannonIndex | SimpsonIndex | McIntoshEquitability);
    EXPECT_EQ(alpha.criterion, QStringLiteral("01"));
    // Characters 6 to 9 give 4, 8, 0x20, 0x10.
    const AnalysisOptions beta = diversityRequest(answered(1, QStringLiteral("1"), QStringLiteral("111110011")));
    EXPECT_EQ(beta.kind, BetaDiversityAnalysis);
    EXPECT_EQ(beta.diversityFlags, BetaWithinCategoriesMean | BetaEachCategory);
    // The complement of the last four above: 6 and 7 give 4 | 8, while the first five are left out
    // under beta.
    EXPECT_EQ(diversityRequest(answered(1, QString(), QStringLiteral("000001100"))).diversityFlags,
              BetaSingleReleves | BetaBetweenCategories);
    // A radio beyond alpha and beta asks for nothing.
    const AnalysisOptions other = diversityRequest(answered(2, QStringLiteral("1"), QStringLiteral("111111111")));
    EXPECT_EQ(other.kind, NoAnalysis);
    // All nine boxes are checked, so 0 shows that the radio alone drops them.
    EXPECT_EQ(other.diversityFlags, 0);

    EXPECT_EQ(turnoverRequest(answered(0, QString(), QStringLiteral("1000000001"))).turnoverFlags,
              TurnoverRate | TurnoverDifferentShare);
    // The inverse of the string before, so the two together cover all ten positions.
    EXPECT_EQ(turnoverRequest(answered(0, QString(), QStringLiteral("0111111110"))).turnoverFlags,
              TurnoverNew | TurnoverVanished | TurnoverCommon | TurnoverDifferent | TurnoverTotal
                  | TurnoverNewShare | TurnoverVanishedShare | TurnoverCommonShare);
    EXPECT_EQ(turnoverRequest(answered(1, QString(), QString())).kind, TurnoverAnalysisToo);
}

TEST(AnalysisRequests, SpeciesTableChoicesGiveKindMeasureAndValue)
{
    struct Case {
        int radio, fidelity, synoptic;
        int kind, flags;
    };
    // The radio picks the kind and each combo index one flag; the last case has -1, no synoptic
    // choice, which adds no bit.
    const Case cases[] = {
        {0, 0, 0, SynopticTable, FidelityPhi | SynopticFrequency},
        {1, 1, 1, DiagnosticTable, FidelityIndValPresence | SynopticConstancy},
        {2, 3, 2, DiagnosticTableUbiquist, FidelityIndVal | SynopticMeanCover},
        {1, 2, -1, DiagnosticTable, FidelityIndValOrdinal},
    };
    for (const Case &c : cases) {
        const AnalysisOptions o =
            speciesTableRequest(answered(c.radio, QStringLiteral("1"), QString(), {c.fidelity, c.synoptic}));
        EXPECT_EQ(o.kind, c.kind) << c.radio;
        EXPECT_EQ(o.tableFlags, c.flags) << c.radio;
    }
}
