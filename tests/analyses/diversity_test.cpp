// Tests of the species occurrence, alpha diversity and turnover rows.
#include "analysisfixture.h"
#include "diversity.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

namespace {

// Braun-Blanquet relevés: ordinal values 1, 3, 5 in a; two equal ones in b; nothing in
// c; one species in d; an invalid entry in e.
const QStringList BrBlKopf{QStringLiteral("T|Typ||a|b|c|d|e")};
const QStringList BrBlArt{QStringLiteral("A|S1||r|2||+|xx"), QStringLiteral("A|S2||1|2|||"),
                          QStringLiteral("A|S3||3||||"), QStringLiteral("K|Notiz||5|5|5|5|5")};

const int AllIndices = ShannonIndex | ShannonEvenness | SimpsonIndex | McIntoshDominance | McIntoshEquitability;

}   // namespace

// References from R 4 by the formulas H = -sum p ln p, E = H / ln S, 1 - sum p^2,
// (N - U) / (N - sqrt N) and (N - U) / (N - N / sqrt S), U = sqrt(sum v^2):
//   library(vegan); x <- rbind(a = c(1, 3, 5), b = c(4, 4, 0), c = 0, d = c(2, 0, 0), e = 0)
//   diversity(x); diversity(x) / log(specnumber(x)); diversity(x, "simpson")
//   N <- rowSums(x); U <- sqrt(rowSums(x^2)); (N - U) / (N - sqrt(N)); (N - U) / (N - N / sqrt(specnumber(x)))
// R prints NaN where a formula reads 0 / 0 (relevés without two species); the row holds 0 there.
TEST(AlphaDiversity, IndicesOfOrdinalCoverAgreeWithReferenceValues)
{
    ScriptedSeam seam;
    AnalysisTable t(BrBlKopf, BrBlArt, CoverCodeKind::BrBl);
    AnalysisOptions options = optionsOf(AlphaDiversityAnalysis, QString());
    options.diversityFlags = AllIndices;
    alphaDiversity(t.doc, options);
    const QStringList expected{
        QStringLiteral("T|Typ||a|b|c|d|e"),
        QStringLiteral("F|Shannon Index||0.936888|0.693147|0|0|0"),
        QStringLiteral("F|Shannon Eveness||0.852792|1|0|0|0"),
        QStringLiteral("F|Simpson Index||0.567901|0.5|1|0|1"),
        QStringLiteral("F|mcIntosh Dominance||0.513987|0.453082|0|0|0"),
        QStringLiteral("F|mcIntosh Equitability||0.810737|1|0|0|0"),
    };
    EXPECT_EQ(kopfRows(t.doc), expected);
    EXPECT_EQ(seam.shownTexts().size(), 1);
    EXPECT_TRUE(seam.shownTexts().value(0).startsWith(QStringLiteral("1 mal eine ungültige Deckung")));
    EXPECT_EQ(seam.busyDepth, 0);
}

TEST(AlphaDiversity, PercentUsesSquareRootsAndMarkedSpeciesOnly)
{
    AnalysisTable t({QStringLiteral("T|Typ||a")},
                    {QStringLiteral("A|S1||20"), QStringLiteral("A|S2||5"), QStringLiteral("A|S3||50"),
                     QStringLiteral("A|S4||90")});
    t.doc.setLineMarks('a', QStringLiteral("1110"));
    AnalysisOptions options = optionsOf(AlphaDiversityAnalysis, QString());
    options.diversityFlags = ShannonIndex | McIntoshEquitability;
    alphaDiversity(t.doc, options);
    // R 4: the formulas over p <- sqrt(c(20, 5, 50)): vegan::diversity(p) 1.00267648935239,
    // (sum(p) - sqrt(sum(p^2))) / (sum(p) - sum(p) / sqrt(3)) 0.87898157179482.
    EXPECT_EQ(kopfRows(t.doc).mid(1), (QStringList{QStringLiteral("F|Shannon Index||1.002676"),
                                                   QStringLiteral("F|mcIntosh Equitability||0.878982")}));

    // Each further run names its rows apart, so that no two header rows share a name.
    alphaDiversity(t.doc, options);
    alphaDiversity(t.doc, options);
    QStringList names;
    for (const QString &row : kopfRows(t.doc).mid(3))
        names << row.section(QLatin1Char('|'), 1, 1);
    EXPECT_EQ(names, QStringList({"Shannon Index 2", "mcIntosh Equitability 2", "Shannon Index 3",
                                  "mcIntosh Equitability 3"}));
}

TEST(SpeciesOccurrence, CountsAndCoverTotalsOfTheChosenSpecies)
{
    struct Case {
        QString chosen;
        QString count, total;
    };
    const Case cases[] = {
        // No species chosen: every 'A' row counts; "r" adds its class mean 0.025 %.
        // R: m <- cbind(a = c(0.025, 2, 35.4), b = c(11.2, 11.2, 0), c = 0, d = c(0.21, 0, 0), e = 0)
        //    colSums(m > 0); colSums(m) (and of m[1, , drop = FALSE] for the chosen S1)
        {QString(), QStringLiteral("I|Anzahl Einträge||3|2|0|1|0"),
         QStringLiteral("F|Gesamtdeckungen||37.425|22.4|0|0.21|0")},
        {QStringLiteral("100"), QStringLiteral("I|Anzahl Einträge||1|1|0|1|0"),
         QStringLiteral("F|Gesamtdeckungen||0.025|11.2|0|0.21|0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        ScriptedSeam seam;
        AnalysisTable t(BrBlKopf, BrBlArt, CoverCodeKind::BrBl);
        t.doc.setLineMarks('a', QStringLiteral("011"));
        t.doc.setRoleMarks(c.chosen, 4);
        AnalysisOptions options = optionsOf(OccurrenceAnalysis, QString());
        options.diversityFlags = OccurrenceCount | OccurrenceCoverTotal;
        speciesOccurrence(t.doc, options);
        EXPECT_EQ(kopfRows(t.doc).mid(1), (QStringList{c.count, c.total}));
        // The chosen species are the marked ones afterwards.
        EXPECT_EQ(t.doc.markedLineCount('a'), c.chosen.count(QLatin1Char('1')));
        // The invalid entry of relevé e is reported once, though two sums read it.
        EXPECT_EQ(seam.shownTexts().size(), 1);
        EXPECT_TRUE(seam.shownTexts().value(0).startsWith(QStringLiteral("1 mal")));
    }
}

TEST(SpeciesOccurrence, NaAsTraceCountsPresentWithOneHundredthPercent)
{
    AnalysisTable t({QStringLiteral("T|Typ||a")}, {QStringLiteral("A|S1||NA"), QStringLiteral("A|S2||1")},
                    CoverCodeKind::BrBl);
    AnalysisOptions options = optionsOf(OccurrenceAnalysis, QString());
    options.diversityFlags = OccurrenceCoverTotal;
    options.naAsTrace = true;
    speciesOccurrence(t.doc, options);
    EXPECT_EQ(kopfRows(t.doc).mid(1), QStringList{QStringLiteral("F|Gesamtdeckungen||2.01")});
}

TEST(SpeciesCovers, AnInvalidCodeCountsAtEveryCellThatHoldsIt)
{
    // Equal texts are read once; the warning still counts each cell holding one. Braun-Blanquet
    // "1" and "2" are the classes 3 and 4 (means 2 % and 11.2 %): H = ln 7 - (3 ln 3 + 4 ln 4) / 7
    // (R: vegan::diversity(c(3, 4)) 0.682908104700472).
    const struct {
        const char *what;
        int kind;
        int flags;
        QStringList rows;
    } cases[] = {
        {"Shannon", AlphaDiversityAnalysis, ShannonIndex, {"F|Shannon Index||0|0.682908|0"}},
        {"occurrence", OccurrenceAnalysis, OccurrenceCount | OccurrenceCoverTotal, {"I|Anzahl Einträge||0|2|0", "F|Gesamtdeckungen||0|13.2|0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        AnalysisTable t({QStringLiteral("T|Typ||a|b|c")},
                        {QStringLiteral("A|S1||xx|1|"), QStringLiteral("A|S2||xx|2|xx"), QStringLiteral("A|S3||xx||")},
                        CoverCodeKind::BrBl);
        AnalysisOptions options = optionsOf(c.kind, QString());
        options.diversityFlags = c.flags;
        if (c.kind == AlphaDiversityAnalysis)
            alphaDiversity(t.doc, options);
        else
            speciesOccurrence(t.doc, options);
        EXPECT_EQ(kopfRows(t.doc).mid(1), c.rows);
        EXPECT_EQ(seam.shownTexts().size(), 1);
        EXPECT_TRUE(seam.shownTexts().value(0).startsWith(QStringLiteral("4 mal"))) << seam.shownTexts().value(0).toStdString();
    }
}

TEST(SpeciesTurnover, NewVanishedAndCommonSpeciesWithinACategory)
{
    const QStringList kopf{QStringLiteral("T|Typ||x|x|y|y")};
    const QStringList art{QStringLiteral("A|S1||1|1||1"), QStringLiteral("A|S2||1|1||"),
                          QStringLiteral("A|S3|||1||"), QStringLiteral("K|Notiz||a||a|")};
    AnalysisTable t(kopf, art);
    AnalysisOptions options = optionsOf(TurnoverAnalysis, QStringLiteral("1"));
    options.turnoverFlags = 0x3ff;
    speciesTurnover(t.doc, options);
    // Relevé 1 against 0: one new, two common; relevé 2 starts category y; relevé 3
    // against the empty relevé 2: one new.
    const QStringList expected{
        QStringLiteral("T|Typ||x|x|y|y"),
        QStringLiteral("F|Turnover|||0.2||1"),
        QStringLiteral("F|Neu aufgetreten|||1||1"),
        QStringLiteral("F|Verschwunden|||0||0"),
        QStringLiteral("F|Gemeinsame|||2||0"),
        QStringLiteral("F|Unterschiedliche|||1||1"),
        QStringLiteral("F|Gesamtzahl|||3||1"),
        QStringLiteral("F|Anteil Neue|||0.333333||1"),
        QStringLiteral("F|Anteil Verschwundene|||0||0"),
        QStringLiteral("F|Anteil Gemeinsame|||0.666667||0"),
        QStringLiteral("F|Anteil Unterschiedliche|||0.333333||1"),
    };
    EXPECT_EQ(kopfRows(t.doc), expected);

    // Only the marked species count; each relevé in its own category counts nothing.
    AnalysisTable marked(kopf, art);
    marked.doc.setLineMarks('a', QStringLiteral("01"));
    options.turnoverFlags = TurnoverVanished | TurnoverCommon;
    speciesTurnover(marked.doc, options);
    EXPECT_EQ(kopfRows(marked.doc).mid(1),
              (QStringList{QStringLiteral("F|Verschwunden|||0||"), QStringLiteral("F|Gemeinsame|||1||")}));

    AnalysisTable own({QStringLiteral("T|Nr||1|2|3|4")}, art);
    options.turnoverFlags = TurnoverRate;
    speciesTurnover(own.doc, options);
    EXPECT_EQ(kopfRows(own.doc).mid(1), QStringList{QStringLiteral("F|Turnover|||||")});
}
