// Statistics per category, per relevé and weighted per relevé, group tables and result names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calcrequest.h"
#include "fixturetable.h"
#include "lommath.h"

namespace {

// Selection bits of the statistics used here.
constexpr quint32 MeanA = 0x1;              // "Mittelwert"
constexpr quint32 WeightedMeanA = 0x2;      // "gew. Mittelw."
constexpr quint32 WeightedSdA = 0x20;       // "gew. Standardabw."
constexpr quint32 MedianB = 0x20;           // "Median"
constexpr quint32 CountB = 0x1;             // "Anzahl Werte"
constexpr quint32 DifferenceB = 0x100000;   // "Differenz", a statistic of pairs

CalcRequest request(int operation, quint32 a, quint32 b = 0, quint32 options = 0)
{
    CalcRequest r;
    r.operation = operation;
    r.statisticBits = a;
    r.statisticBits2 = b;
    r.optionBits = options;
    return r;
}

// The numbers of a fixture column, "NA" missing.
QList<double> fixtureNumbers(const QStringList &texts)
{
    QList<double> values;
    for (const QString &text : texts)
        values.append(text == QStringLiteral("NA") ? MissingValue : text.toDouble());
    return values;
}

// R's NA is the program's missing value, or NaN where a spread has fewer than two values.
void expectLikeR(double value, double expected, const std::string &where)
{
    if (isMissing(expected))
        EXPECT_TRUE(isMissing(value) || std::isnan(value)) << where << ": " << value;
    else
        EXPECT_NEAR(value, expected, 1e-9 * (1 + std::fabs(expected))) << where;
}

}   // namespace

TEST(ResultLabels, AxisNames)
{
    struct Case {
        int operation;
        int count;
        int rows;
        QStringList names;
    };
    const Case cases[] = {
        {OperationPcaData, 3, 3, {"PCA axis 1", "PCA axis 2", "PCA axis 3"}},
        {OperationPcaSpecies, 5, 2, {"PCA axis 1", "PCA axis 2"}},
        {OperationDiscriminant, 1, 2, {"LDA axis 1", ""}},
        {OperationCorrespondence, 2, 2, {"CA axis 1", "CA axis 2"}},
        {OperationLinearRegression, 2, 2, {"1", "2"}},
    };
    for (const Case &c : cases) {
        lomMath math;
        for (int i = 0; i < c.rows; ++i)
            math.matrix4.appendRow({1.0}, i, QStringLiteral("old"));
        CalcRequest r = request(c.operation, 0);
        r.outputCount = c.count;
        math.labelResults(r);
        EXPECT_EQ(math.matrix4.rowNames, c.names) << c.operation;
    }
}

TEST(ResultLabels, StatisticNames)
{
    lomMath math;
    math.addValueRow({1, 2}, 0, "a", 1);
    math.addValueRow({3, 4}, 1, "b", 1);
    math.matrix1.colNames = QStringList({"r1", "r2"});
    math.addValueRow({0, 0}, 5, "x", 2);

    math.labelResults(request(OperationByCategory, MeanA, MedianB));
    EXPECT_EQ(math.matrix4.colNames, QStringList({"Mittelwert", "Median"}));

    math.matrix4.clear();
    math.matrix4.appendRow({0, 0}, 0, "");
    math.matrix4.appendRow({0, 0}, 0, "");
    math.matrix4.appendRow({0, 0}, 0, "");
    math.matrix4.appendRow({0, 0}, 0, "");
    math.labelResults(request(OperationWeightedPerColumn, MeanA, MedianB));
    EXPECT_EQ(math.matrix4.rowNames,
              QStringList({"r1 Mittelwert", "r1 Median", "r2 Mittelwert", "r2 Median"}));

    // Pairing: every name gets a row, missing values where nothing was computed.
    math.matrix4.clear();
    CalcRequest paired = request(OperationPerColumn, 0, DifferenceB);
    paired.pairMode = PairByRows;
    math.labelResults(paired);
    EXPECT_EQ(math.matrix4.rowNames, QStringList({"Differenz a - x", "Differenz b - x"}));
    EXPECT_EQ(math.matrix4.rowTags, QList<int>({1, 2}));
    ASSERT_EQ(math.matrix4.colCount(), 2);
    EXPECT_TRUE(isMissing(math.matrix4.value(1, 1)));
}

TEST(EvaluateByCategory, BlocksPerCategory)
{
    struct Case {
        QList<QStringList> strata;
        quint32 options;
        QStringList lines;
    };
    const Case cases[] = {
        {{}, 0, {"\tMittelwert", "v\t2.5"}},
        // clang-format off
        {{{"b", "a", "b", "a"}}, 0,
         {"Kategorie: a\tMittelwert", "v\t3", "", "Kategorie: b\tMittelwert", "v\t2"}},
        {{{"x", "x", "y", "y"}, {"1", "1", "1", "1"}}, 0,
         {"Kategorie: x_1\tMittelwert", "v\t1.5", "", "Kategorie: y_1\tMittelwert", "v\t3.5"}},
        // Labels differing in case are separate groups with their own relevés ...
        {{{"Wald", "wald", "Wald", "wald"}}, 0,
         {"Kategorie: Wald\tMittelwert", "v\t2", "", "Kategorie: wald\tMittelwert", "v\t3"}},
        // clang-format on
        // ... or one group when case is ignored.
        {{{"Wald", "wald", "Wald", "wald"}}, OptionIgnoreCase, {"\tMittelwert", "v\t2.5"}},
    };
    for (const Case &c : cases) {
        lomMath math;
        math.addValueRow({1, 2, 3, 4}, 3, "v", 1);
        for (const QStringList &row : c.strata)
            math.addRow(row, 0, "s", 16, 0);
        CalcRequest r = request(OperationByCategory, MeanA);
        r.optionBits = c.options;
        math.evaluateByCategory(r);
        EXPECT_EQ(math.resultLines, c.lines) << c.lines.join('|').toStdString();
    }
}

TEST(EvaluateByCategory, WeightsFollowTheirRelevesAndLastCategoryStays)
{
    lomMath math;
    math.addValueRow({1, 2, 3, 4}, 3, "v", 1);
    math.addRow({"A", "B", "A", "B"}, 0, "s", 16, 0);
    math.valueList = {1, 1, 3, 1};
    math.evaluateByCategory(request(OperationByCategory, WeightedMeanA));
    EXPECT_EQ(math.resultLines, QStringList({"Kategorie: A\tgew. Mittelw.", "v\t2.5", "",
                                             "Kategorie: B\tgew. Mittelw.", "v\t3"}));
    ASSERT_EQ(math.matrix4.rowCount(), 1);
    EXPECT_EQ(math.matrix4.rowTags.first(), 3);
    EXPECT_DOUBLE_EQ(math.matrix4.value(0, 0), 3.0);
}

TEST(EvaluateColumns, EachColumnPairedAndSeries)
{
    lomMath math;
    math.addValueRow({1, 5, 2}, 0, "v", 1);
    math.addValueRow({3, 9, 8}, 1, "w", 1);
    math.matrix1.colTags = {10, 11, 12};

    math.evaluateColumns(request(OperationPerColumn, MeanA));
    EXPECT_EQ(math.matrix4.rows, QList<QList<double>>({{2, 7, 5}}));
    EXPECT_EQ(math.matrix4.colTags, QList<int>({10, 11, 12}));
    EXPECT_EQ(math.matrix4.rowNames, QStringList({"Mittelwert"}));

    // Series: relevés 1 and 3 start a series (strata A, A, B) and get a missing pair.
    math.addRow({"A", "A", "B"}, 0, "s", 16, 0);
    CalcRequest series = request(OperationPerColumn, 0, DifferenceB);
    series.pairMode = PairSeries;
    math.evaluateColumns(series);
    EXPECT_EQ(math.matrix4.rowNames, QStringList({"Differenz v", "Differenz w"}));
    EXPECT_TRUE(isMissing(math.matrix4.value(0, 0)));
    EXPECT_EQ(math.matrix4.value(0, 1), 4.0);
    EXPECT_EQ(math.matrix4.value(1, 1), 6.0);
    EXPECT_TRUE(isMissing(math.matrix4.value(1, 2)));
}

TEST(EvaluateColumns, PairingUsesVariableRowsInTurn)
{
    lomMath math;
    math.addValueRow({10}, 0, "a", 1);
    math.addValueRow({20}, 1, "b", 1);
    math.addValueRow({30}, 2, "c", 1);
    math.addValueRow({1}, 5, "x", 2);
    math.addValueRow({2}, 6, "y", 2);
    CalcRequest paired = request(OperationPerColumn, 0, DifferenceB);
    paired.pairMode = PairByRows;
    math.evaluateColumns(paired);
    EXPECT_EQ(math.matrix4.rows, QList<QList<double>>({{9}, {18}, {29}}));
    EXPECT_EQ(math.matrix4.rowNames,
              QStringList({"Differenz a - x", "Differenz b - y", "Differenz c - x"}));
}

TEST(EvaluateWeighted, OnlyPresentSpeciesWithValues)
{
    lomMath math;
    // Indicator values of three species (kinds N and F) ...
    math.addValueRow({4, 2}, 0, "sp1", 1);
    math.addValueRow({8, MissingValue}, 1, "sp2", 1);
    math.addValueRow({6, 6}, 2, "sp3", 1);
    math.matrix1.colNames = QStringList({"N", "F"});
    // ... and their cover in two relevés.
    math.addValueRow({1, 0}, 0, "sp1", 4);
    math.addValueRow({3, 1e-11}, 1, "sp2", 4);
    math.addValueRow({0, 2}, 2, "sp3", 4);
    math.matrix2.setColTags({7, 8});
    math.evaluateWeighted(request(OperationWeightedPerColumn, WeightedMeanA, CountB));
    EXPECT_EQ(math.matrix4.rowNames, QStringList({"N gew. Mittelw.", "N Anzahl Werte",
                                                  "F gew. Mittelw.", "F Anzahl Werte"}));
    EXPECT_EQ(math.matrix4.colTags, QList<int>({7, 8}));
    // Relevé 1: N from sp1 and sp2 (4*1 + 8*3) / 4 = 7; F only from sp1.
    EXPECT_EQ(math.matrix4.column(0), QList<double>({7, 2, 2, 1}));
    // Relevé 2: sp2's cover is not above 1e-10, so only sp3 counts.
    EXPECT_EQ(math.matrix4.column(1), QList<double>({6, 1, 6, 1}));
}

// vegan's dune: every species' A1 values carry its wascores (Hyporadi none), and each relevé
// gets the cover-weighted statistics of the values of its species, as the indicator values of
// the relevés are computed. R's values: tests/stats/fixtures/dune.R, dune_releve_expected.txt
// (weighted.mean(value[k], w[k]), mean(value[k]), the weighted standard deviation of dune.R and
// sum(k), k the species present in the relevé that have a value).
TEST(EvaluateWeighted, IndicatorValuesOfDuneAgreeWithR)
{
    const FixtureTable dune = readFixtureTable(QStringLiteral("dune.txt"));
    const FixtureTable values = readFixtureTable(QStringLiteral("dune_values.txt"));
    const FixtureTable expected = readFixtureTable(QStringLiteral("dune_releve_expected.txt"));
    lomMath math;
    const QStringList species = values.column(QStringLiteral("species"));
    const QList<double> value = fixtureNumbers(values.column(QStringLiteral("value")));
    for (int s = 0; s < species.size(); ++s) {
        math.addValueRow({value.at(s)}, s, species.at(s), 1);
        math.addValueRow(fixtureNumbers(dune.column(species.at(s))), s, species.at(s), 4);
    }
    math.matrix1.colNames = QStringList({"A1"});
    math.evaluateWeighted(request(OperationWeightedPerColumn, MeanA | WeightedMeanA | WeightedSdA, CountB));
    EXPECT_EQ(math.matrix4.rowNames,
              QStringList({"A1 Mittelwert", "A1 gew. Mittelw.", "A1 gew. Standardabw.", "A1 Anzahl Werte"}));
    const QList<QList<double>> r{fixtureNumbers(expected.column(QStringLiteral("mean"))),
                                 fixtureNumbers(expected.column(QStringLiteral("wmean"))),
                                 fixtureNumbers(expected.column(QStringLiteral("wsd"))),
                                 fixtureNumbers(expected.column(QStringLiteral("n")))};
    ASSERT_EQ(math.matrix4.colCount(), 20);
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < 20; ++t)
            expectLikeR(math.matrix4.value(k, t), r.at(k).at(t),
                        math.matrix4.rowNames.at(k).toStdString() + " of relevé " + std::to_string(t + 1));
}

// vegan's dune: per species the statistics of A1 over the relevés holding it, weighted by its
// cover, plain, rescaled to A1 (bit 0x1) and held within A1's range (0x3). Rescaling takes the
// species' first statistic, here their weighted means wm, over the species that have one, and
// A1's values over all relevés, each by its plain mean and standard deviation: a mean x
// becomes (x - mean(wm)) * f + mean(A1) and a standard deviation s becomes s * f, with
// f = sd(A1) / sd(wm); 0x3 then holds the means within range(A1). R's values:
// tests/stats/fixtures/dune.R, dune_species_expected.txt, from
// weighted.mean(a1[w > 0], w[w > 0]) per species.
TEST(WeightedRowStatistics, DuneSpeciesAgreeWithR)
{
    const FixtureTable dune = readFixtureTable(QStringLiteral("dune.txt"));
    const FixtureTable expected = readFixtureTable(QStringLiteral("dune_species_expected.txt"));
    const QStringList species = expected.column(QStringLiteral("species"));
    const struct {
        quint32 options;
        const char *mean;
        const char *spread;
    } cases[] = {{0, "wmean", "wsd"}, {0x1, "rescaled", "rescaledwsd"}, {0x3, "inrange", "rescaledwsd"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options);
        lomMath math;
        math.addValueRow(fixtureNumbers(dune.column(QStringLiteral("A1"))), 0, "A1", 1);
        for (int s = 0; s < species.size(); ++s)
            math.addValueRow(fixtureNumbers(dune.column(species.at(s))), s, species.at(s), 4);
        math.weightedRowStatistics(request(OperationSpeciesScores, WeightedMeanA | WeightedSdA, CountB, c.options));
        EXPECT_EQ(math.matrix4.colNames,
                  QStringList({"A1_gew..Mittelw.", "A1_gew..Standardabw.", "A1_Anzahl.Werte"}));
        EXPECT_EQ(math.matrix4.rowNames, species);
        const QList<QList<double>> r{fixtureNumbers(expected.column(QString::fromUtf8(c.mean))),
                                     fixtureNumbers(expected.column(QString::fromUtf8(c.spread))),
                                     fixtureNumbers(expected.column(QStringLiteral("n")))};
        ASSERT_EQ(math.matrix4.rowCount(), 30);
        for (int s = 0; s < 30; ++s)
            for (int k = 0; k < 3; ++k)
                expectLikeR(math.matrix4.value(s, k), r.at(k).at(s),
                            species.at(s).toStdString() + " " + math.matrix4.colNames.at(k).toStdString());
    }
}

// A value row in small or large units gets the rescaled species scores of the same row in
// units of 1, times the unit: R's values of DuneSpeciesAgreeWithR ("rescaled", from
// tests/stats/fixtures/dune.R) times u for A1 * u, u in 1e-12, 1, 1e12.
TEST(WeightedRowStatistics, RescaledScoresAreTheSameAtEveryUnit)
{
    const FixtureTable dune = readFixtureTable(QStringLiteral("dune.txt"));
    const FixtureTable expected = readFixtureTable(QStringLiteral("dune_species_expected.txt"));
    const QStringList species = expected.column(QStringLiteral("species"));
    const QList<double> rescaled = fixtureNumbers(expected.column(QStringLiteral("rescaled")));
    for (double unit : {1e-12, 1.0, 1e12}) {
        SCOPED_TRACE(unit);
        QList<double> a1 = fixtureNumbers(dune.column(QStringLiteral("A1")));
        for (double &v : a1)
            v *= unit;
        lomMath math;
        math.addValueRow(a1, 0, "A1", 1);
        for (int s = 0; s < species.size(); ++s)
            math.addValueRow(fixtureNumbers(dune.column(species.at(s))), s, species.at(s), 4);
        math.weightedRowStatistics(request(OperationSpeciesScores, WeightedMeanA, 0, 0x1));
        ASSERT_EQ(math.matrix4.rowCount(), 30);
        for (int s = 0; s < 30; ++s)
            expectLikeR(math.matrix4.value(s, 0) / unit, rescaled.at(s), species.at(s).toStdString());
    }
}

// The plain statistics beside the weighted ones, and a value row with a missing value, which
// leaves that relevé out of every species holding it: six species of vegan's dune data in its
// first ten relevés and the thickness of the A1 horizon there (dune.env$A1[1:10]); in R:
//   sp <- c("Achimill","Agrostol","Alopgeni","Bellpere","Lolipere","Poatriv")
//   x <- as.matrix(dune[1:10, sp]); a1 <- dune.env$A1[1:10]
const QList<QList<double>> DuneCovers{
    {1, 3, 0, 0, 2, 2, 2, 0, 0, 4},
    {0, 0, 4, 8, 0, 0, 0, 4, 3, 0},
    {0, 2, 7, 2, 0, 0, 0, 5, 3, 0},
    {0, 3, 2, 2, 2, 0, 0, 0, 0, 2},
    {7, 5, 6, 5, 2, 6, 6, 4, 2, 6},
    {2, 7, 6, 5, 6, 4, 5, 4, 5, 4},
};
const QList<double> DuneA1{2.8, 3.5, 4.3, 4.2, 6.3, 4.3, 2.8, 4.2, 3.7, 3.3};

TEST(WeightedRowStatistics, PlainStatisticsAndAMissingValueAgreeWithR)
{
    // Per species over the relevés where it is present, in R (a1na: a1 with a1na[3] <- NA):
    //   colSums((x > 0) * a1) / colSums(x > 0), colSums(x * a1) / colSums(x),
    //   apply(x, 2, function(c) median(a1[c > 0])), colSums(x > 0); with a1na the same by
    //   mean(..., na.rm = TRUE), weighted.mean(a1na[c > 0], c[c > 0], na.rm = TRUE),
    //   median(..., na.rm = TRUE) and sum(!is.na(a1na[c > 0])).
    QList<double> withMissing = DuneA1;
    withMissing[2] = MissingValue;
    struct Case {
        const char *what;
        QList<double> a1;
        QList<QList<double>> expected;   // per species: mean, weighted mean, median, count
    };
    const Case cases[] = {
        {"complete",
         DuneA1,
         {{3.83333333333333, 3.80714285714286, 3.4, 6},
          {4.1, 4.14210526315789, 4.2, 4},
          {3.98, 4.08421052631579, 4.2, 5},
          {4.32, 4.24545454545455, 4.2, 5},
          {3.94, 3.73673469387755, 3.95, 10},
          {3.94, 4.05, 3.95, 10}}},
        {"one value missing",
         withMissing,
         {{3.83333333333333, 3.80714285714286, 3.4, 6},
          {4.03333333333333, 4.1, 4.2, 3},
          {3.9, 3.95833333333333, 3.95, 4},
          {4.325, 4.23333333333333, 3.85, 4},
          {3.9, 3.65813953488372, 3.7, 9},
          {3.9, 4.01428571428571, 3.7, 9}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath math;
        math.addValueRow(c.a1, 0, QStringLiteral("A1"), 1);
        for (int j = 0; j < DuneCovers.size(); ++j)
            math.addNumberRow(DuneCovers.at(j), 10 + j, QStringLiteral("sp%1").arg(j), RoleSpeciesCover, 0);
        math.weightedRowStatistics(request(OperationSpeciesScores, MeanA | WeightedMeanA, MedianB | CountB));
        ASSERT_EQ(math.matrix4.rowCount(), 6);
        EXPECT_EQ(math.matrix4.rowNames.first(), QStringLiteral("sp0"));
        for (int j = 0; j < 6; ++j)
            for (int p = 0; p < 4; ++p)
                EXPECT_NEAR(math.matrix4.value(j, p), c.expected.at(j).at(p), 1e-12) << j << " " << p;
    }
}

TEST(GroupStatistics, GroupsOfSharedTexts)
{
    lomMath math;
    math.addValueRow({1, 2, 3, 4, 5}, 0, "Höhe m", 1);
    math.addValueRow({5, 4, 3, 2, 1}, 1, "pH", 1);
    math.addRow({"A", "B", "A", "C", "B"}, 0, "Veg Typ", 8, 0);
    math.groupStatistics(request(OperationFactorScores, 0x1));
    // C occurs once and forms no group.
    EXPECT_EQ(math.matrix4.colNames,
              QStringList({"Veg.Typ_A_Mittelwert", "Veg.Typ_B_Mittelwert"}));
    EXPECT_EQ(math.matrix4.rows, QList<QList<double>>({{2, 3.5}, {4, 2.5}}));
    EXPECT_EQ(math.matrix4.rowTags, QList<int>({0, 1}));
    EXPECT_EQ(math.matrix4.rowNames, QStringList({"Höhe m", "pH"}));
    // The text left out is named for the caller's notice, under the row's own name.
    EXPECT_EQ(math.singleMemberGroups, QStringList({"Veg Typ: C"}));
}

TEST(GroupStatistics, CombinedKeyOverAllGroupingRows)
{
    lomMath math;
    math.addValueRow({1, 3, 10}, 0, "v", 1);
    math.addRow({"x", "x", "y"}, 0, "Typ 1", 8, 0);
    math.addRow({"1", "1", "1"}, 1, "Zone", 8, 0);
    math.groupStatistics(request(OperationFactorScores, 0x1, 0, OptionCombinedGroups));
    EXPECT_EQ(math.matrix4.colNames, QStringList({"Typ.1.Zone_x.1_Mittelwert"}));
    EXPECT_EQ(math.matrix4.rows, QList<QList<double>>({{2}}));
    EXPECT_EQ(math.singleMemberGroups, QStringList({"Typ 1_Zone: y_1"}));

    // Without the bit each row groups on its own: x, then 1.
    lomMath separate;
    separate.addValueRow({1, 3, 10}, 0, "v", 1);
    separate.addRow({"x", "x", "y"}, 0, "Typ 1", 8, 0);
    separate.addRow({"1", "1", "1"}, 1, "Zone", 8, 0);
    separate.groupStatistics(request(OperationFactorScores, 0x1));
    EXPECT_EQ(separate.matrix4.colNames,
              QStringList({"Typ.1_x_Mittelwert", "Zone_1_Mittelwert"}));
    EXPECT_EQ(separate.matrix4.rows, QList<QList<double>>({{2, 14.0 / 3}}));
    EXPECT_EQ(separate.singleMemberGroups, QStringList({"Typ 1: y"}));
}

TEST(WeightedRowStatistics, PlainWeightedMeans)
{
    lomMath math;
    math.addValueRow({1, 2, 3, 4}, 0, "Höhe m", 1);
    math.addValueRow({0, 2, 0, 1}, 0, "Art a", 4);
    math.addValueRow({0, 0, 0, 0}, 1, "Art b", 4);
    // 0x2 alone transforms nothing.
    for (quint32 options : {0u, 0x2u}) {
        math.matrix4.clear();
        math.weightedRowStatistics(request(OperationSpeciesScores, WeightedMeanA, CountB, options));
        EXPECT_EQ(math.matrix4.colNames,
                  QStringList({"Höhe.m_gew..Mittelw.", "Höhe.m_Anzahl.Werte"}));
        EXPECT_EQ(math.matrix4.rowNames, QStringList({"Art a", "Art b"}));
        EXPECT_DOUBLE_EQ(math.matrix4.value(0, 0), 8.0 / 3);
        EXPECT_EQ(math.matrix4.value(0, 1), 2.0);
        // Nowhere present: no values, so a missing mean and a count of 0.
        EXPECT_TRUE(isMissing(math.matrix4.value(1, 0)));
        EXPECT_EQ(math.matrix4.value(1, 1), 0.0);
    }
}

TEST(WeightedRowStatistics, Rescaled)
{
    // Value row 0,0,0,0,100: mean 20, spread sqrt(2000). Means of the weighting rows 0 and
    // 50: reference mean 25, spread sqrt(1250); f = sqrt(2000 / 1250). The third row is
    // nowhere present: its missing mean stays missing and stays out of the reference.
    const double f = std::sqrt(2000.0 / 1250.0);
    struct Case {
        quint32 options;
        double first;
        double second;
    };
    const Case cases[] = {
        {0x1, (0 - 25) * f + 20, (50 - 25) * f + 20},
        {0x3, 0, (50 - 25) * f + 20},   // held within the row's range 0..100
    };
    for (const Case &c : cases) {
        lomMath math;
        math.addValueRow({0, 0, 0, 0, 100}, 0, "v", 1);
        math.addValueRow({1, 1, 0, 0, 0}, 0, "w1", 4);
        math.addValueRow({0, 0, 1, 0, 1}, 1, "w2", 4);
        math.addValueRow({0, 0, 0, 0, 0}, 2, "w3", 4);
        math.weightedRowStatistics(request(OperationSpeciesScores, 0x1, 0, c.options));
        EXPECT_NEAR(math.matrix4.value(0, 0), c.first, 1e-9) << c.options;
        EXPECT_NEAR(math.matrix4.value(1, 0), c.second, 1e-9) << c.options;
        EXPECT_TRUE(isMissing(math.matrix4.value(2, 0))) << c.options;
    }

    // A single weighting row has no reference spread: the rescaled values are NaN.
    lomMath single;
    single.addValueRow({1, 2, 3}, 0, "v", 1);
    single.addValueRow({1, 1, 0}, 0, "w", 4);
    single.weightedRowStatistics(request(OperationSpeciesScores, 0x1, 0, 0x1));
    EXPECT_TRUE(std::isnan(single.matrix4.value(0, 0)));
}

TEST(WeightedRowStatistics, TheMeanAloneIsTheSameDoubleAsBesideOtherStatistics)
{
    // The mean alone is summed in one pass over all value rows; beside another statistic each
    // row's values are gathered into a list first. Both must give the same doubles: sums whose
    // order shows in the last bits, a missing value, a NaN, a species where only the missing
    // value stands and one present nowhere.
    lomMath alone, beside;
    for (lomMath *math : {&alone, &beside}) {
        math->addValueRow({1e16, 1, -1e16, 0.1, 0.2, 0.3}, 0, "order", 1);
        math->addValueRow({2.5, MissingValue, 1.25, 3, 0.7, 11}, 1, "missing", 1);
        math->addValueRow({1, 2, std::nan(""), 4, 5, 6}, 2, "nan", 1);
        math->addValueRow({0.1, 0.7, 0.2, 0.9, 0.3, 1.1}, 3, "plain", 1);
        math->addValueRow({1, 2, 3, 0, 5, 6}, 10, "many", 4);
        math->addValueRow({0, 3, 0, 0, 0, 0}, 11, "where missing", 4);
        math->addValueRow({0, 0, 0, 0, 0, 0}, 12, "nowhere", 4);
        math->addValueRow({0, 0, 1, 1, 1, 0}, 13, "some", 4);
    }
    alone.weightedRowStatistics(request(OperationSpeciesScores, MeanA));
    beside.weightedRowStatistics(request(OperationSpeciesScores, MeanA, MedianB));
    ASSERT_EQ(alone.matrix4.rowCount(), 4);
    ASSERT_EQ(alone.matrix4.colCount(), 4);
    ASSERT_EQ(beside.matrix4.colCount(), 8);
    for (int species = 0; species < 4; ++species)
        for (int row = 0; row < 4; ++row) {
            const double a = alone.matrix4.value(species, row);
            const double b = beside.matrix4.value(species, 2 * row);
            EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)))
                << species << " " << row << ": " << a << " against " << b;
        }
    // The sum runs in the relevés' order: 1e16 + 1 - 1e16 leaves 0 before 0.2 and 0.3 come.
    EXPECT_EQ(alone.matrix4.value(0, 0), ((((1e16 + 1) - 1e16) + 0.2) + 0.3) / 5);
    EXPECT_TRUE(isMissing(alone.matrix4.value(1, 1)));   // only the missing value stands there
    EXPECT_TRUE(isMissing(alone.matrix4.value(2, 0)));   // present nowhere
    EXPECT_TRUE(std::isnan(alone.matrix4.value(0, 2)));
    EXPECT_DOUBLE_EQ(alone.matrix4.value(3, 1), (1.25 + 3 + 0.7) / 3);
}
