// Tests of the ten similarity indices, their point rules and the ranking of reference relevés.
#include "lomrese.h"
#include "lomsettings.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// A map filled in the given order (later equal names come first, as in the table reading).
SpeciesValueMap mapOf(const QList<QPair<QString, double>> &entries)
{
    SpeciesValueMap map;
    for (const auto &entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

// Every index value of the relevé against each reference column, keyed by (bit, column).
QMap<QPair<int, int>, double> allValues(LomRese &rese, int bits)
{
    QList<SimilarityResult> results;
    rese.computeIndices(0, bits, rese.pointParams(false), rese.pointParams(true), 0, results);
    QMap<QPair<int, int>, double> values;
    for (const SimilarityResult &r : results)
        values.insert({r.index, r.referenceColumn}, r.value);
    return values;
}

const int CoverBits = JaccardIndex | ShareOfReleve | ShareOfReference | SoerensenIndex | BrayCurtisIndex
                      | VanDerMaarelIndex | SharedCount;

struct IndexFixture {
    lomSettings settings;
    LomRese rese{nullptr, nullptr, &settings};
    IndexFixture()
    {
        // Reference 0 equals the relevé, reference 1 shares one species, reference 2 is empty.
        const QList<SpeciesValueMap> covers{mapOf({{"A", 10}, {"B", 20}, {"C", 5}}), mapOf({{"A", 30}, {"D", 40}}),
                                            SpeciesValueMap()};
        rese.setReferenceMaps(covers, covers);
        rese.releveMap = mapOf({{"A", 10}, {"B", 20}, {"C", 5}});
    }
};

}   // namespace

// References: R 4 by the formulas e / (nR + nRef - e), 2e / (nR + nRef),
// 2 sum pmin(a, b) / (sum a + sum b) and X / (sum a^2 + sum b^2 - X), X = sum a b.
TEST(SimilarityIndices, ValuesAgreeWithReferenceFormulas)
{
    IndexFixture f;
    const auto values = allValues(f.rese, CoverBits);
    struct Case {
        int bit;
        double identical, oneShared, emptyReference;
    };
    const Case cases[] = {
        {JaccardIndex, 1, 0.25, 0},
        {ShareOfReleve, 1, 1.0 / 3, 0},
        {ShareOfReference, 1, 0.5, 0},
        {SoerensenIndex, 1, 0.4, 0},
        {BrayCurtisIndex, 1, 0.19047619047619, 0},
        {VanDerMaarelIndex, 1, 0.110091743119266, 0},
        {SharedCount, 35, 10, 0},   // DetCodeSettings part 2 at 3: the relevé's covers of shared species
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(LomRese::indexName(c.bit).toStdString());
        EXPECT_NEAR(values.value({c.bit, 0}), c.identical, 1e-12);
        EXPECT_NEAR(values.value({c.bit, 1}), c.oneShared, 1e-12);
        EXPECT_EQ(values.value({c.bit, 2}, -1), c.emptyReference);
    }
}

TEST(SimilarityIndices, TransformCodesOfTheSettingsChangeSumsAndSharedCount)
{
    IndexFixture f;
    // The codes' second field (t2) at 0: presence, so "Anzahl Gemeinsame" counts the shared species.
    f.settings.setValue(QStringLiteral("0,0,3,3,0,2,2,0,1,2,4,8,10"), f.settings.DetCodeSettings);
    EXPECT_EQ(allValues(f.rese, SharedCount).value({SharedCount, 0}), 3);
    EXPECT_EQ(allValues(f.rese, SharedCount).value({SharedCount, 1}), 1);
    // The second and third fields (t2, t3) at 2: square roots in the sums, the minimum
    // untransformed (R 4: 2 * 10 / (sum(sqrt(r)) + sum(sqrt(f)))).
    f.settings.setValue(QStringLiteral("0,2,2,3,0,2,2,0,1,2,4,8,10"), f.settings.DetCodeSettings);
    EXPECT_NEAR(allValues(f.rese, BrayCurtisIndex).value({BrayCurtisIndex, 1}), 0.922838582774744, 1e-12);
}

TEST(SimilarityIndices, EmptyReleveAgainstEmptyReferenceGivesZeroEverywhere)
{
    lomSettings settings;
    settings.setValue(QStringLiteral("0,3,3,3,0,2,2,1,1,2,4,8,10"), settings.DetCodeSettings);   // normalised points
    LomRese rese(nullptr, nullptr, &settings);
    rese.setReferenceMaps({SpeciesValueMap()}, {SpeciesValueMap()});
    QList<SimilarityResult> results;
    EXPECT_EQ(rese.computeIndices(0, 1023, rese.pointParams(false), rese.pointParams(true), 1, results), 10);
    ASSERT_EQ(results.size(), 10);
    for (const SimilarityResult &r : results) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(r.value, 0.0);   // normalised user points included: no 0 / 0
    }
}

// A name that a relevé holds twice (two layers, or two synonyms looked up to one name)
// counts once, its covers merged by independent overlap: A 50 and 20 give 60.
// R: x <- rbind(rel = c(60, 10, 0), r0 = c(30, 0, 10), r1 = c(60, 10, 0))   # A, B, C
//    1 - vegdist(x, "jaccard", binary = TRUE); 1 - vegdist(x, "bray", binary = TRUE)
//    1 - vegdist(x, "bray"); 1 - designdist(x, "1 - J / (A + B - J)", terms = "quadratic")
TEST(SimilarityIndices, RepeatedNamesOfOneReleveCountOnceWithMergedCovers)
{
    lomSettings settings;
    LomRese rese(nullptr, nullptr, &settings);
    const SpeciesValueMap twoLayers = mapOf({{"A", 50}, {"A", 20}, {"B", 10}});
    const QList<SpeciesValueMap> references{mapOf({{"A", 30}, {"C", 10}}), twoLayers};
    rese.setReferenceMaps(references, references);
    rese.releveMap = twoLayers;
    const auto values = allValues(rese, CoverBits);
    struct Case {
        int bit;
        double other, itself;
    };
    const Case cases[] = {
        {JaccardIndex, 1.0 / 3, 1},
        {ShareOfReleve, 0.5, 1},
        {ShareOfReference, 0.5, 1},
        {SoerensenIndex, 0.5, 1},
        {BrayCurtisIndex, 0.545454545454545, 1},
        {VanDerMaarelIndex, 0.620689655172414, 1},
        {SharedCount, 60, 70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(LomRese::indexName(c.bit).toStdString());
        EXPECT_NEAR(values.value({c.bit, 0}), c.other, 1e-12);
        EXPECT_NEAR(values.value({c.bit, 1}), c.itself, 1e-12);
    }
}

// The covers of a relevé's map merge by overlap (how counts add up, by the table's cover
// code, is shown by the determination's tests); a reference's classes by the highest.
TEST(SimilarityIndices, RepeatedNamesMergeByOverlapAsPercentAndByTheHighestClass)
{
    lomSettings settings;
    LomRese rese(nullptr, nullptr, &settings);
    // Bray-Curtis of the merged covers against a reference of one species: 2 min(a, b) / (a + b).
    const struct {
        const char *what;
        double first, second, merged;
    } covers[] = {
        {"overlap", 50, 50, 75},
        {"a full cover stays full", 100, 30, 100},
        {"a percentage above 100 covers the whole plot", 150, 50, 100},
    };
    for (const auto &c : covers) {
        SCOPED_TRACE(c.what);
        const QList<SpeciesValueMap> reference{mapOf({{"A", c.merged}})};
        rese.setReferenceMaps(reference, reference);
        rese.releveMap = mapOf({{"A", c.first}, {"A", c.second}});
        EXPECT_NEAR(allValues(rese, BrayCurtisIndex).value({BrayCurtisIndex, 0}), 1.0, 1e-12);
    }
    // A reference that lists a species twice, in classes 2 and 4: class 4 counts, 4 x 2
    // points for a relevé cover above 10 percent (not 1 x 2, nor both).
    const SpeciesValueMap classes = mapOf({{"A", 2}, {"A", 4}});
    rese.setReferenceMaps({classes}, {classes});
    rese.releveMap = mapOf({{"A", 20}});
    EXPECT_EQ(allValues(rese, TypoPointsIndex).value({TypoPointsIndex, 0}), 8);
}

TEST(SimilarityIndices, ClassPointsFollowCoverAndClass)
{
    const PointParams typo;
    PointParams growing = typo;
    growing.coverThreshold = -1;
    struct Case {
        const PointParams *p;
        double cover, classNumber, points;
    } const cases[] = {
        {&typo, 10, 2, 1},
        {&typo, 10.5, 2, 2},
        {&typo, 50, 1, 1},
        {&typo, 50, 3, 4},
        {&typo, 5, 4, 4},
        {&typo, 50, 4, 8},
        {&typo, 50, 1.49, 1},
        {&typo, 50, 2.5, 4},
        {&growing, 50, 2, 1.5},
        {&growing, 50, 4, 6},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(LomRese::classPoints(*c.p, c.cover, c.classNumber), c.points)
            << c.cover << " " << c.classNumber;
}

TEST(SimilarityIndices, PointIndicesReadClassNumbersAndNormalise)
{
    lomSettings settings;
    // Normalised user points; factors 2 / 1 and 8 / 4.
    settings.setValue(QStringLiteral("0,3,3,0,0,2,2,1,1,2,4,8,10"), settings.DetCodeSettings);
    LomRese rese(nullptr, nullptr, &settings);
    // Covers of the reference are irrelevant to the point indices; classes 2, 4 and 1.
    rese.setReferenceMaps({mapOf({{"A", 50}, {"B", 50}, {"C", 50}})}, {mapOf({{"A", 2}, {"B", 4}, {"C", 1}})});
    rese.releveMap = mapOf({{"A", 20}, {"B", 5}});
    const auto values = allValues(rese, TypoPointsIndex | UserPointsIndex | DiagnosticSumIndex | BrayCurtisIndex);
    EXPECT_EQ(values.value({TypoPointsIndex, 0}), 2 + 4);
    // Own points of the reference: 1 + 4 + 1 with factors 1.
    EXPECT_DOUBLE_EQ(values.value({UserPointsIndex, 0}), 6.0 / 6);
    // The diagnostic sum: the class numbers of the shared species present in the relevé.
    EXPECT_EQ(values.value({DiagnosticSumIndex, 0}), 2 + 4);
    // With a point index Bray-Curtis works on the class numbers: 2 (2 + 4) / (25 + 7).
    EXPECT_DOUBLE_EQ(values.value({BrayCurtisIndex, 0}), 12.0 / 32);
}

TEST(SimilarityIndices, PointParamsComeFromTheSettingsWithFiniteFactors)
{
    lomSettings settings;
    LomRese rese(nullptr, nullptr, &settings);
    EXPECT_EQ(rese.pointParams(true), PointParams());
    EXPECT_EQ(rese.pointParams(false), PointParams());
    settings.setValue(QStringLiteral("0,3,3,3,0,2,2,1,2,3,0,0,-5"), settings.DetCodeSettings);
    const PointParams p = rese.pointParams(true);
    EXPECT_DOUBLE_EQ(p.lowFactor, 1.5);
    EXPECT_DOUBLE_EQ(p.highFactor, 0);   // 0 / 0 read as 0 / 1
    EXPECT_DOUBLE_EQ(p.coverThreshold, -5);
    EXPECT_TRUE(p.normalise);
    EXPECT_EQ(p.lowPoints, 1.0);
    EXPECT_EQ(p.highPoints, 4.0);
}

TEST(SimilarityIndices, IndexNamesOfSingleBitsOnly)
{
    EXPECT_EQ(LomRese::indexName(1), QStringLiteral("Jaccard-Index"));
    EXPECT_EQ(LomRese::indexName(512), QStringLiteral("Summe Kennart-Indices"));
    EXPECT_TRUE(LomRese::indexName(3).isEmpty());
    EXPECT_TRUE(LomRese::indexName(1024).isEmpty());
}

TEST(SimilarityIndices, TransformValueByCode)
{
    EXPECT_EQ(LomRese::transformValue(0, 5), 1);
    EXPECT_EQ(LomRese::transformValue(0, 1e-11), 0);
    EXPECT_EQ(LomRese::transformValue(1, 16), 4);
    EXPECT_EQ(LomRese::transformValue(2, 1e-11), 0);
    EXPECT_EQ(LomRese::transformValue(3, 7.5), 7.5);
    EXPECT_EQ(LomRese::transformValue(9, -2), -2);
}

TEST(SimilarityRanking, BestFirstAndMoreRanksThanReferences)
{
    QList<SimilarityResult> results;
    const IndexValues values{{0.5, 0}, {0.9, 1}};
    EXPECT_EQ(LomRese::rankReferences(values, 8, 3, 4, results), 3);
    const QList<SimilarityResult> expected{{8, 0, 0.9, 1, 4}, {8, 1, 0.5, 0, 4}};
    EXPECT_EQ(results, expected);
    results.clear();
    EXPECT_EQ(LomRese::rankReferences(IndexValues(), 8, 3, 4, results), 0);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(LomRese::rankReferences(values, 8, 0, 4, results), 2);   // no ranks: all of them
}

TEST(SimilarityRanking, EqualBestValuesAreChosenAtRandom)
{
    const IndexValues values{{0.7, 0}, {0.2, 1}, {0.7, 2}, {0.7, 3}};
    QSet<int> firsts;
    for (int i = 0; i < 200; ++i) {
        QList<SimilarityResult> results;
        LomRese::rankReferences(values, 1, 3, 0, results);
        ASSERT_EQ(results.size(), 3);
        QSet<int> top;
        for (const SimilarityResult &r : results) {
            EXPECT_EQ(r.value, 0.7);
            top.insert(r.referenceColumn);
        }
        EXPECT_EQ(top, QSet<int>({0, 2, 3}));
        firsts.insert(results.first().referenceColumn);
    }
    EXPECT_EQ(firsts, QSet<int>({0, 2, 3}));
}
