// Tests of the species analysis command's routing and of the request it completes.
#include "analysisfixture.h"
#include "analysisresultwindow.h"
#include "scriptedseam.h"
#include "speciesanalysis.h"

#include <QDialog>

#include <gtest/gtest.h>

// Calls runSpeciesAnalysis on small tables and checks its return value, the header rows it adds
// and the window it shows. The first test goes through the kinds, with a fresh seam and table for
// each. The second runs one kind twice on the same table to see which option fields the call
// overwrites.
TEST(SpeciesAnalysisCommand, RoutesByKindAndTellsWhetherRowsWereAdded)
{
    struct Case {
        int kind;
        bool changed;
        int addedRows;
        bool window;
    };
    const Case cases[] = {
        {OccurrenceAnalysis, true, 1, false},
        {AlphaDiversityAnalysis, true, 1, false},
        {TurnoverAnalysis, true, 1, false},
        {TurnoverAnalysisToo, true, 1, false},
        {BetaDiversityAnalysis, false, 0, true},
        {SynopticTable, false, 0, true},
        {DiagnosticTable, false, 0, true},
        // Any other kind builds the species table as kind 8 does.
        {6, false, 0, true},
        {NoAnalysis, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedSeam seam;
        AnalysisTable t(FiveKopf, FiveArt);
        AnalysisOptions options = optionsOf(c.kind, QStringLiteral("10"), FidelityPhi);
        options.diversityFlags = OccurrenceCount | ShannonIndex | BetaSingleReleves;
        options.turnoverFlags = TurnoverRate;
        // Only kinds expected to show a window get an answer, so none is queued without a taker.
        if (c.window)
            seam.answerDialog(int(QDialog::Accepted));
        EXPECT_EQ(runSpeciesAnalysis(t.doc, options, 0, nullptr), c.changed);
        // The table starts with two header rows. Several diversity flags are set at once, yet a
        // kind that adds rows adds just one.
        EXPECT_EQ(t.doc.kopfRowCount(), 2 + c.addedRows);
        EXPECT_EQ(seam.shownTexts().contains(AnalysisResultDialogName), c.window);
    }
}

TEST(SpeciesAnalysisCommand, OverwritesNaTraceAndFormatWhateverTheDialogSet)
{
    AnalysisTable t({QStringLiteral("T|Typ||a")}, {QStringLiteral("A|S1||NA")}, CoverCodeKind::BrBl);
    AnalysisOptions options = optionsOf(OccurrenceAnalysis, QString());
    options.diversityFlags = OccurrenceCount;
    options.naAsTrace = false;
    options.format.precision1 = 17;
    // The only cell is "NA", so the count shows how the flag was taken: 1 here, 0 in the run
    // without it.
    EXPECT_TRUE(runSpeciesAnalysis(t.doc, options, CheckNaAsTrace, nullptr));
    EXPECT_TRUE(options.naAsTrace);
    EXPECT_EQ(options.format.precision1, t.settings.getNumberFormat().precision1);
    // "NA" counted as present.
    EXPECT_EQ(kopfRows(t.doc).value(1), QStringLiteral("I|Anzahl Einträge||1"));

    // Preset against the flag again. The first result row stays, so the new one lands at index 2
    // with " 2" in its label.
    options.naAsTrace = true;
    ScriptedSeam seam;
    runSpeciesAnalysis(t.doc, options, 0, nullptr);
    EXPECT_FALSE(options.naAsTrace);
    EXPECT_EQ(kopfRows(t.doc).value(2), QStringLiteral("I|Anzahl Einträge 2||0"));
}
