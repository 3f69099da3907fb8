// Discriminant analysis: scores against a reference, axis count, left-out relevés, failures.
#include <gtest/gtest.h>

#include <cmath>

#include "calcrequest.h"
#include "calctestsupport.h"
#include "fixturetable.h"
#include "lommath.h"
#include "scriptedseam.h"

namespace {

// Three variables, twelve relevés in three groups of four.
const QList<double> V1{1.0, 1.5, 0.8, 1.2, 3.0, 3.4, 2.8, 3.1, 2.0, 2.2, 1.8, 2.5};
const QList<double> V2{2.0, 2.4, 1.7, 2.1, 1.0, 1.3, 0.7, 1.1, 4.0, 3.6, 4.3, 3.9};
const QList<double> V3{0.5, 0.1, 0.9, 0.3, 0.6, 0.2, 0.8, 0.4, 0.1, 0.7, 0.5, 0.3};
const QStringList Groups{"g1", "g1", "g1", "g1", "g2", "g2", "g2", "g2", "g3", "g3", "g3", "g3"};

// Scores on the first two discriminant axes computed in R 4.x from the eigenvectors of
// solve(Sw) %*% Sb (within- and between-group scatter), X %*% v.
const QList<double> Lda1{1.951231014, 2.054922316, 1.952582759, 1.921234939,
                         1.427706243, 1.444915555, 1.303299394, 1.38842964,
                         3.336548356, 3.423579343, 3.801108876, 3.431508127};
const QList<double> Lda2{1.375404711, 1.569687607, 1.426429303, 1.419342027,
                         2.826661375, 2.929319469, 2.753157138, 2.793757349,
                         2.190429689, 2.658565021, 2.330155044, 2.684381771};

QStringList numberTexts(const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts.append(isMissing(v) ? QStringLiteral("NA") : QString::number(v, 'g', 17));
    return texts;
}

void fillEngine(lomMath &engine, const QList<QList<double>> &variables, const QStringList &groups)
{
    for (int i = 0; i < variables.size(); ++i)
        engine.addRow(numberTexts(variables.at(i)), i, QStringLiteral("v%1").arg(i + 1), 1, 0);
    engine.addRow(groups, 20, QStringLiteral("group"), 8, 0);
}

CalcRequest ldaRequest(quint32 options = 0, int count = 5)
{
    CalcRequest request;
    request.category = CategoryMultivariate;
    request.operation = OperationDiscriminant;
    request.optionBits = options;
    request.outputCount = count;
    return request;
}

double correlation(const QList<double> &a, const QList<double> &b)
{
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (int i = 0; i < a.size(); ++i) {
        ma += a.at(i) / n;
        mb += b.at(i) / n;
    }
    double sab = 0, saa = 0, sbb = 0;
    for (int i = 0; i < a.size(); ++i) {
        sab += (a.at(i) - ma) * (b.at(i) - mb);
        saa += (a.at(i) - ma) * (a.at(i) - ma);
        sbb += (b.at(i) - mb) * (b.at(i) - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

// Runs the discriminant analysis of the matrix on the engine: the reason it gives for failing, "" when
// it ran. The engine itself shows nothing.
QString ldaFailure(lomMath &engine, const lomMatrix &matrix, const CalcRequest &request)
{
    return analysisFailure(engine, &lomMath::discriminantAnalysis, matrix, request);
}

}   // namespace

TEST(DiscriminantAnalysis, ScoresAgreeWithReferenceUpToScale)
{
    // Standardising the variables changes only the scale of the scores.
    for (quint32 options : {0u, quint32(OptionStandardize)}) {
        SCOPED_TRACE(options);
        ScriptedSeam seam;
        lomMath engine;
        fillEngine(engine, {V1, V2, V3}, Groups);
        EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest(options)), QString());
        EXPECT_TRUE(seam.shownTexts().isEmpty());
        EXPECT_EQ(seam.busyCount, 1);
        EXPECT_EQ(seam.busyDepth, 0);
        // Three groups give two axes although five were asked for.
        ASSERT_EQ(engine.matrix4.rowCount(), 2);
        EXPECT_EQ(engine.matrix4.rowNames,
                  (QStringList{QStringLiteral("LDA axis 1"), QStringLiteral("LDA axis 2")}));
        EXPECT_EQ(engine.matrix4.colTags, engine.matrix1.colTags);
        EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(0), Lda1)), 1.0, 1e-9);
        EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(1), Lda2)), 1.0, 1e-9);
    }
}

// A variable in small or large units, standardised, gives the scores it gives in units of 1.
// R 4 with MASS, for u in 1e-12, 1, 1e12: predict(lda(g ~ ., data.frame(g, scale(cbind(V1,
// V2, V3 * u)))))$x correlates with Lda1 and Lda2 at 1 and -1. (lda of the unscaled
// variables refuses V3 * 1e-12 as "constant within groups", its limit being absolute.)
TEST(DiscriminantAnalysis, StandardisedScoresAreTheSameAtEveryUnit)
{
    for (double unit : {1e-12, 1.0, 1e12}) {
        SCOPED_TRACE(unit);
        QList<double> v3 = V3;
        for (double &v : v3)
            v *= unit;
        lomMath engine;
        fillEngine(engine, {V1, V2, v3}, Groups);
        EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest(OptionStandardize)), QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 2);
        EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(0), Lda1)), 1.0, 1e-9);
        EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(1), Lda2)), 1.0, 1e-9);
    }
}

// mite.env, Shrub on SubsDens and WatrCont: each axis equals predict(lda(Shrub ~ SubsDens +
// WatrCont, mite.env))$x of MASS up to its scale and sign (tests/stats/fixtures/lda.R writes
// them into lda_expected.txt).
TEST(DiscriminantAnalysis, ScoresAgreeWithMassLdaUpToScale)
{
    const FixtureTable mite = readFixtureTable(QStringLiteral("mite_env.txt"));
    const FixtureTable expected = readFixtureTable(QStringLiteral("lda_expected.txt"));
    for (quint32 options : {0u, quint32(OptionStandardize)}) {
        SCOPED_TRACE(options);
        ScriptedSeam seam;
        lomMath engine;
        engine.addRow(mite.column(QStringLiteral("SubsDens")), 0, QStringLiteral("SubsDens"), 1, 0);
        engine.addRow(mite.column(QStringLiteral("WatrCont")), 1, QStringLiteral("WatrCont"), 1, 0);
        engine.addRow(mite.column(QStringLiteral("Shrub")), 2, QStringLiteral("Shrub"), 8, 0);
        EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest(options)), QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 2);
        for (int axis = 0; axis < 2; ++axis) {
            QList<double> mass;
            for (const QString &text : expected.columns.at(axis))
                mass.append(text.toDouble());
            ASSERT_EQ(engine.matrix4.colCount(), mass.size());
            EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(axis), mass)), 1.0, 1e-9) << axis;
        }
    }
}

// Two rows whose units differ by 1e-12 .. 1e12: the scores are those of MASS at every ratio,
// unstandardised too. R 4 with MASS: g <- factor(rep(c("g1", "g2", "g3"), each = 4));
// predict(lda(cbind(V1, V2 * u), g, tol = 0))$x, the same to 1e-14 for every u (lda's default
// tol refuses V2 * 1e-12 as constant within groups).
TEST(DiscriminantAnalysis, ScoresAreMassLdaAtEveryRatioOfUnits)
{
    const QList<double> mass1{1.556826307010, 1.766531780061, 0.953615160998, 1.418138943320,
                              -7.249032426922, -7.155457899452, -7.852243572935, -7.132901481342,
                              6.427628311329, 4.434194673382, 8.050112694426, 4.782587510123};
    const QList<double> mass2{3.601101448212, 1.662494885506, 4.555369823527, 2.902298430372,
                              -0.832275155433, -2.357613869851, 0.121993219882, -1.245543003722,
                              -1.808903822053, -1.869043446204, -1.621031519164, -3.108846991071};
    for (double unit : {1e-12, 1e-9, 1e-7, 1e-6, 1.0, 1e4, 1e6, 1e9, 1e12}) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(testing::Message() << unit << (small ? " on V1" : " on V2"));
            QList<double> v1 = V1;
            QList<double> v2 = V2;
            for (double &v : small ? v1 : v2)
                v *= unit;
            lomMath engine;
            fillEngine(engine, {v1, v2}, Groups);
            EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest()), QString());
            ASSERT_EQ(engine.matrix4.rowCount(), 2);
            EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(0), mass1)), 1.0, 1e-9);
            EXPECT_NEAR(std::fabs(correlation(engine.matrix4.rows.at(1), mass2)), 1.0, 1e-9);
        }
    }
}

TEST(DiscriminantAnalysis, NeverMoreAxesThanVariables)
{
    // Four groups would allow three axes, two variables give only two.
    ScriptedSeam seam;
    lomMath engine;
    fillEngine(engine, {V1, V2},
               {"a", "a", "a", "b", "b", "b", "c", "c", "c", "d", "d", "d"});
    EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest()), QString());
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_EQ(engine.matrix4.rowCount(), 2);
    for (const QList<double> &row : engine.matrix4.rows)
        for (double v : row)
            EXPECT_TRUE(std::isfinite(v));

    lomMath one;
    fillEngine(one, {V1, V2, V3}, Groups);
    EXPECT_EQ(ldaFailure(one, one.matrix1, ldaRequest(0, 1)), QString());
    EXPECT_EQ(one.matrix4.rowNames, QStringList{QStringLiteral("LDA axis 1")});
}

TEST(DiscriminantAnalysis, IncompleteReleveKeepsTheOthersInPlace)
{
    ScriptedSeam seam;
    QList<double> v2 = V2;
    v2[5] = MissingValue;
    lomMath engine;
    fillEngine(engine, {V1, v2, V3}, Groups);
    EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest()), QString());

    // The same analysis of the eleven complete relevés alone.
    const auto without = [](QList<double> values) {
        values.removeAt(5);
        return values;
    };
    QStringList groups = Groups;
    groups.removeAt(5);
    lomMath reduced;
    fillEngine(reduced, {without(V1), without(V2), without(V3)}, groups);
    EXPECT_EQ(ldaFailure(reduced, reduced.matrix1, ldaRequest()), QString());

    ASSERT_EQ(engine.matrix4.rowCount(), 2);
    ASSERT_EQ(reduced.matrix4.rowCount(), 2);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_TRUE(isMissing(engine.matrix4.value(axis, 5)));
        for (int t = 0; t < 12; ++t) {
            if (t != 5) {
                EXPECT_NEAR(engine.matrix4.value(axis, t),
                            reduced.matrix4.value(axis, t < 5 ? t : t - 1), 1e-9);
            }
        }
    }
}

TEST(DiscriminantAnalysis, RefusedClasses)
{
    struct Case {
        const char *what;
        QStringList groups;
        QString message;
        int busy;
    };
    const std::vector<Case> cases{
        {"one group", QStringList(12, QStringLiteral("g")),
         QStringLiteral("Weniger als 2 Klassen.\nIch kann keine Diskriminanzanalyse rechnen."), 0},
        // A relevé without a label has no class number the library accepts.
        {"unlabelled relevé",
         {"g1", "g1", "g1", "", "g2", "g2", "g2", "g2", "g3", "g3", "g3", "g3"},
         QStringLiteral("LDA failed: -2"),
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        lomMath engine;
        fillEngine(engine, {V1, V2, V3}, c.groups);
        EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest()), c.message);
        EXPECT_TRUE(seam.shownTexts().isEmpty());
        EXPECT_EQ(seam.busyCount, c.busy);
        EXPECT_EQ(engine.matrix4.rowCount(), 0);
    }
}

// A variable constant within every group makes the within-group scatter singular:
// MASS::lda(cbind(V1, V2, V3), g) with V3 <- rep(c(1, 2, 3), each = 4) stops with "variable 3
// appears to be constant within groups", and so with a constant V2. The analysis names such
// rows and computes nothing, whatever their units; a row of small values is no such row
// (MASS's own test, an amount of 1e-4, would refuse V1 * 1e-12).
TEST(DiscriminantAnalysis, RowsConstantWithinGroupsAreNamed)
{
    const QList<double> byGroup{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const auto times = [](const QList<double> &values, double factor) {
        QList<double> result;
        for (double v : values)
            result.append(v * factor);
        return result;
    };
    const QString refused = QStringLiteral("\nIch kann keine Diskriminanzanalyse rechnen.");
    struct Case {
        const char *what;
        QList<QList<double>> variables;
        QString message;
    };
    const std::vector<Case> cases{
        {"one row", {V1, V2, byGroup}, QStringLiteral("Die Zeile „v3“ ist in jeder Gruppe konstant.") + refused},
        {"one row in large units", {V1, V2, times(byGroup, 1e12)}, QStringLiteral("Die Zeile „v3“ ist in jeder Gruppe konstant.") + refused},
        {"two rows", {V1, QList<double>(12, 7.0), byGroup}, QStringLiteral("Die Zeilen „v2“, „v3“ sind in jeder Gruppe konstant.") + refused},
        {"small units", {times(V1, 1e-12), V2, V3}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        lomMath engine;
        fillEngine(engine, c.variables, Groups);
        EXPECT_EQ(ldaFailure(engine, engine.matrix1, ldaRequest()), c.message);
        EXPECT_TRUE(seam.shownTexts().isEmpty());
        EXPECT_EQ(engine.matrix4.rowCount(), c.message.isEmpty() ? 2 : 0);
    }
}
