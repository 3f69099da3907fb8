// Tests of the fidelity measures, synoptic values and Fisher's exact test of species rows.
#include "analysisfixture.h"
#include "approximations.h"
#include "categories.h"
#include "coverreading.h"
#include "groupmeasures.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

const QStringList Categories{QStringLiteral("M"), QStringLiteral("W")};
const QStringList Items{QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("M"),
                        QStringLiteral("M")};

double fidelity(const AnalysisTable &t, int row, int category, int flags, int *invalid = nullptr)
{
    return calcFidelity(t.doc, row, optionsOf(7, QString(), flags), Categories, Items, category, invalid);
}

}   // namespace

// Reference values from R 4: phi = cor(presence, membership); IndVal (P/A) and IndVal
// by hand: B = a / Np, S the sum over the categories of B (or of the mean cover), value
// = own share of S times B.
TEST(FidelityMeasures, AgreeWithReferenceValues)
{
    AnalysisTable t(FiveKopf, FiveArt);
    struct Case {
        int row;
        int category;   // 0 M, 1 W
        double phi, indValPresence, indVal;
    };
    const Case cases[] = {
        {0, 1, 0.6666666667, 0.6666666667, 0.6666666667},
        {0, 0, -0.6666666667, 0.0, 0.0},
        {2, 0, 0.1666666667, 0.3, 0.4891304348},
        {2, 1, -0.1666666667, 0.1333333333, 0.0072463768},
        {5, 0, 0.6666666667, 0.75, 0.1071428571},
        {5, 1, -0.6666666667, 0.0833333333, 0.2976190476},
        // Present everywhere: phi is undefined and 0.
        {1, 0, 0.0, 0.5, 0.5},
        // Absent everywhere and a comment row: every measure 0.
        {4, 1, 0.0, 0.0, 0.0},
        {3, 1, 0.0, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " category " << c.category);
        EXPECT_NEAR(fidelity(t, c.row, c.category, FidelityPhi), c.phi, 1e-9);
        EXPECT_NEAR(fidelity(t, c.row, c.category, FidelityIndValPresence), c.indValPresence, 1e-9);
        EXPECT_NEAR(fidelity(t, c.row, c.category, FidelityIndValOrdinal), c.indVal, 1e-9);
        EXPECT_NEAR(fidelity(t, c.row, c.category, FidelityIndVal), c.indVal, 1e-9);
        // The lowest bit of the group counts.
        EXPECT_NEAR(fidelity(t, c.row, c.category, FidelityPhi | FidelityIndVal), c.phi, 1e-9);
        EXPECT_EQ(fidelity(t, c.row, c.category, SynopticConstancy), 0.0);
    }
}

// The fidelities of every category at once are those of each category by itself, to the bit,
// under every measure (the IndVal sum over the categories is shared between them).
TEST(FidelityMeasures, AllCategoriesAtOnceEqualEachByItself)
{
    AnalysisTable t(FiveKopf, FiveArt);
    const CategoryIndex index = indexCategories(Categories, Items);
    SpeciesCoverReader reader(t.doc, false);
    for (int row = 0; row < t.doc.artRowCount(); ++row) {
        const RowGroupProfile profile = profileSpeciesRow(t.doc, row, {&index}, reader);
        for (const int flags : {int(FidelityPhi), int(FidelityIndValPresence), int(FidelityIndValOrdinal), int(FidelityIndVal),
                                int(SynopticConstancy), FidelityIndVal | FidelityPhi}) {
            const QVector<double> all = fidelityValues(profile, 0, index, flags);
            ASSERT_EQ(all.size(), Categories.size());
            for (int g = 0; g < all.size(); ++g) {
                const double one = fidelityValue(profile, 0, index, g, flags);
                EXPECT_EQ(std::memcmp(&all.at(g), &one, sizeof one), 0)
                    << "row " << row << " category " << g << " flags " << flags << ": " << all.at(g) << " " << one;
            }
        }
    }
}

TEST(FidelityMeasures, OneCategoryOfAllRelevesGivesPhiZeroAndTheFrequency)
{
    AnalysisTable t(FiveKopf, FiveArt);
    const QStringList one{QStringLiteral("x")};
    const QStringList items(5, QStringLiteral("x"));
    const AnalysisOptions phi = optionsOf(7, QString(), FidelityPhi);
    const AnalysisOptions presence = optionsOf(7, QString(), FidelityIndValPresence);
    EXPECT_EQ(calcFidelity(t.doc, 5, phi, one, items, 0, nullptr), 0.0);
    EXPECT_NEAR(calcFidelity(t.doc, 5, presence, one, items, 0, nullptr), 3.0 / 5.0, 1e-12);
}

TEST(SynopticValues, FrequencyConstancyAndMeanCover)
{
    AnalysisTable t(FiveKopf, FiveArt);
    struct Case {
        int row;
        QString label;
        int flags;
        int present, size;
        double value;
    };
    const Case cases[] = {
        {0, QStringLiteral("W"), SynopticFrequency, 2, 3, 2},
        {0, QStringLiteral("W"), SynopticConstancy, 2, 3, 2.0 / 3.0},
        // Absences count 0 in the mean cover: (10 + 20 + 0) / 3.
        {0, QStringLiteral("W"), SynopticMeanCover, 2, 3, 10},
        {2, QStringLiteral("M"), SynopticMeanCover | SynopticFrequency, 1, 2, 1},
        {4, QStringLiteral("M"), SynopticMeanCover, 0, 2, 0},
        {0, QStringLiteral("W"), FidelityPhi, 2, 3, -1},
        {0, QStringLiteral("nowhere"), SynopticFrequency, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " flags " << c.flags);
        const SynopticValue s = calcSynopticValue(t.doc, c.row, optionsOf(7, QString(), c.flags), c.label,
                                                  Items, nullptr);
        EXPECT_EQ(s.presentInCategory, c.present);
        EXPECT_EQ(s.categorySize, c.size);
        EXPECT_NEAR(s.value, c.value, 1e-12);
    }
}

TEST(SynopticValues, NaCountsAsTraceOrAsInvalidByKind)
{
    struct Case {
        int kind;
        bool naAsTrace;
        int present;
        double mean;
        int invalid;
    };
    const Case cases[] = {
        {CoverCodeKind::Percent, true, 1, 0.01 / 2, 0},
        {CoverCodeKind::Percent, false, 0, 0, 1},
        {CoverCodeKind::BrBl, true, 1, 0.01 / 2, 0},
        {CoverCodeKind::BrBl, false, 0, 0, 1},
        {CoverCodeKind::Num, false, 0, 0, 0},
        {CoverCodeKind::Text, false, 1, 0.5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " trace " << c.naAsTrace);
        AnalysisTable t({QStringLiteral("T|Typ||x|x")}, {QStringLiteral("A|Sp||NA|")}, c.kind);
        AnalysisOptions options = optionsOf(7, QString(), SynopticMeanCover);
        options.naAsTrace = c.naAsTrace;
        int invalid = 0;
        const SynopticValue s = calcSynopticValue(t.doc, 0, options, QStringLiteral("x"),
                                                  {QStringLiteral("x"), QStringLiteral("x")}, &invalid);
        EXPECT_EQ(s.presentInCategory, c.present);
        EXPECT_NEAR(s.value, c.mean, 1e-12);
        EXPECT_EQ(invalid, c.invalid);
    }
}

// The p-value of Fisher's exact test in the direction of the association, from R 4.2:
//   fisher.test(matrix(c(a, Np - a, n - a, N - n - Np + a), 2),
//               alternative = if (a * N >= n * Np) "greater" else "less")$p.value
// (the direction after each case). The point probability of the table alone, which the
// column once showed, differs in every case but the extreme tables.
TEST(FisherTest, OneSidedPValueInTheDirectionOfTheAssociation)
{
    struct Case {
        int a, n, size, all;
        double p;
    };
    const Case cases[] = {
        {2, 2, 3, 5, 0.3},                                  // greater
        {1, 2, 2, 5, 0.7},                                  // greater
        {5, 5, 5, 5, 1},                                    // greater
        {3, 10, 12, 40, 0.644738866500576},                 // greater
        {0, 7, 20, 60, 0.0482735006405374},                 // less
        {4, 10, 12, 40, 0.337435657968965},                 // greater
        {30, 400, 1000, 20000, 0.0180081230212586},         // greater
        {10, 400, 1000, 20000, 0.00887703880458881},        // less
        {20, 400, 1000, 20000, 0.532906162746228},          // greater, a at its expectation
        {0, 3000, 400, 20000, 2.86596388364179e-29},        // less
        {5000, 10000, 10000, 20000, 0.505641684268351},     // greater
        {4900, 10000, 10000, 20000, 0.00244367633960003},   // less
        {1, 1, 1, 20000, 5.00000000001055e-05},             // greater
        {0, 1, 1, 20000, 0.99995},                          // less
        {1, 1, 19999, 20000, 0.99995},                      // greater
    };
    const HypergeomTable table(20000);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.n << " " << c.size << " " << c.all);
        const double direct = fisherTestP(c.a, c.n, c.size, c.all);
        EXPECT_NEAR(direct, c.p, 1e-9);
        EXPECT_NEAR(direct / c.p, 1, 1e-9);
        EXPECT_LE(direct, 1.0);
        EXPECT_NEAR(fisherTestP(c.a, c.n, c.size, c.all, &table), direct, 1e-12 * direct);
    }
    // Far in the tail the value is still there, though below the normal doubles:
    // R gives 4.68763358360166e-317 (greater).
    EXPECT_NEAR(fisherTestP(300, 400, 1000, 20000, &table) / 4.68763358360166e-317, 1, 1e-5);
}

TEST(MeasureNames, LowestBitOfEachGroupNamesIt)
{
    struct Case {
        int flags;
        QString fidelity, synoptic;
    };
    const Case cases[] = {
        {0, QString(), QString()},
        {FidelityPhi | FidelityIndValOrdinal | SynopticMeanCover, QStringLiteral("Phi-Koeffizient"),
         QStringLiteral("Mittlere Deckung %")},
        {FidelityIndValPresence | SynopticConstancy | SynopticMeanCover, QStringLiteral("IndVal (P/A)"),
         QStringLiteral("Stetigkeit")},
        {FidelityIndValOrdinal | FidelityIndVal | SynopticFrequency, QStringLiteral("IndVal (ord.)"),
         QStringLiteral("Frequenz")},
        {FidelityIndVal, QStringLiteral("IndVal"), QString()},
    };
    for (const Case &c : cases) {
        const AnalysisOptions options = optionsOf(7, QString(), c.flags);
        EXPECT_EQ(fidelityMeasureName(options), c.fidelity);
        EXPECT_EQ(synopticValueName(options), c.synoptic);
    }
}

TEST(Categories, CriterionLabelAndNestedCriteria)
{
    AnalysisTable t({QStringLiteral("T|Jahr||1"), QStringLiteral("T|Ort||a"), QStringLiteral("T|Typ||b"),
                     QStringLiteral("T|Hang||c")},
                    {QStringLiteral("A|Sp||1")});
    EXPECT_EQ(criterionLabel(t.doc, QStringLiteral("0101")), QStringLiteral("Ort_Hang"));
    EXPECT_EQ(criterionLabel(t.doc, QStringLiteral("1")), QStringLiteral("Jahr"));
    EXPECT_EQ(criterionLabel(t.doc, QStringLiteral("0000")), QString());
    EXPECT_EQ(nestedCriteria(QStringLiteral("01011")),
              (QStringList{QStringLiteral("01000"), QStringLiteral("01010"), QStringLiteral("01011")}));
    EXPECT_TRUE(nestedCriteria(QStringLiteral("000")).isEmpty());
}
