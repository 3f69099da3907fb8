// Correspondence analysis: axes against a reference, the choice of axes, failures; row and column means.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calcrequest.h"
#include "calctestsupport.h"
#include "lommath.h"
#include "missingvalues.h"
#include "scriptedseam.h"

namespace {

// Four species (rows) in five relevés (columns).
const QList<QList<double>> Table{
    {5, 0, 2, 1, 0}, {3, 1, 0, 4, 2}, {0, 4, 3, 0, 5}, {1, 2, 6, 0, 1}};

// Site scores of vegan's unconstrained correspondence analysis of the relevés, R 4.2:
//   X <- rbind(c(5,0,2,1,0), c(3,1,0,4,2), c(0,4,3,0,5), c(1,2,6,0,1))
//   scores(cca(t(X)), display = "sites", choices = 1:3, scaling = 1)
// (eigenvalues 0.5115, 0.2647, 0.0528; the scores are compared after standardising).
const QList<QList<double>> VeganAxes{
    {-0.908134973747, 0.651251030456, 0.471297866388, -1.077510160788, 0.477216478024},
    {-0.382719942825, 0.265969796643, -0.586935414340, 0.660443108094, 0.592095615775},
    {0.2566190792968, 0.0416029092613, -0.1915487552952, -0.4034684056660, 0.1904482822597}};

CalcRequest caRequest(int count = 5, double minDeviation = 0.001, double minShare = 0.05)
{
    CalcRequest request;
    request.category = CategoryMultivariate;
    request.operation = OperationCorrespondence;
    request.outputCount = count;
    request.minDeviation = minDeviation;
    request.minShare = minShare;
    return request;
}

void fillMatrix(lomMatrix &matrix, const QList<QList<double>> &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        matrix.appendRow(rows.at(i), i, QString());
    for (int j = 0; j < matrix.colCount(); ++j)
        matrix.colTags[j] = 100 + j;
}

// Standardising (mean 0, deviation 1) of the reference; the sign of an axis is arbitrary.
void expectSameAxis(const QList<double> &axis, QList<double> reference)
{
    ASSERT_TRUE(lomMath::standardizeList(reference, true, true, 0, 0));
    const double sign = axis.at(0) * reference.at(0) < 0 ? -1.0 : 1.0;
    ASSERT_EQ(axis.size(), reference.size());
    for (int t = 0; t < axis.size(); ++t)
        EXPECT_NEAR(axis.at(t), sign * reference.at(t), 1e-9) << t;
}

// Runs the correspondence analysis of the matrix on the engine: the reason it gives for failing, "" when
// it ran. The engine itself shows nothing.
QString caFailure(lomMath &engine, const lomMatrix &matrix, const CalcRequest &request)
{
    return analysisFailure(engine, &lomMath::computeCA, matrix, request);
}

}   // namespace

TEST(CorrespondenceAnalysis, Means)
{
    lomMatrix m;
    fillMatrix(m, {{1, 2, 3}, {4, 6, 8}});
    EXPECT_EQ(lomMath::rowMeans(m), (QList<double>{2, 6}));
    EXPECT_EQ(lomMath::columnMeans(m), (QList<double>{2.5, 4, 5.5}));
    lomMatrix empty;
    EXPECT_TRUE(lomMath::rowMeans(empty).isEmpty());
    EXPECT_TRUE(lomMath::columnMeans(empty).isEmpty());
}

// With the axis filters at their defaults and at 0 alike: the table's average profile is no
// axis, so nothing constant comes first.
TEST(CorrespondenceAnalysis, AxesAgreeWithVegan)
{
    for (const CalcRequest &request : {caRequest(3), caRequest(3, 0, 0)}) {
        SCOPED_TRACE(request.minDeviation);
        ScriptedSeam seam;
        lomMath engine;
        lomMatrix species;
        fillMatrix(species, Table);
        EXPECT_EQ(caFailure(engine, species, request), QString());
        EXPECT_TRUE(seam.shownTexts().isEmpty());
        ASSERT_EQ(engine.matrix4.rowCount(), 3);
        EXPECT_EQ(engine.matrix4.rowNames,
                  (QStringList{QStringLiteral("CA axis 1"), QStringLiteral("CA axis 2"), QStringLiteral("CA axis 3")}));
        EXPECT_EQ(engine.matrix4.rowTags, (QList<int>{-1, -1, -1}));
        EXPECT_EQ(engine.matrix4.colTags, (QList<int>{100, 101, 102, 103, 104}));
        for (int k = 0; k < 3; ++k)
            expectSameAxis(engine.matrix4.rows.at(k), VeganAxes.at(k));
    }
}

// An axis on which one relevé alone stands out is passed over by the least share, and the
// next axes move up.
TEST(CorrespondenceAnalysis, AxisOfASingleReleveIsPassedOver)
{
    // 24 relevés along a gradient of four species, and a 25th holding only a fifth species.
    QList<QList<double>> table(5, QList<double>(25, 0.0));
    for (int j = 0; j < 24; ++j) {
        table[0][j] = 24 - j;
        table[1][j] = 12 - std::abs(j - 8) > 0 ? 12 - std::abs(j - 8) : 0;
        table[2][j] = 12 - std::abs(j - 16) > 0 ? 12 - std::abs(j - 16) : 0;
        table[3][j] = j + 1;
    }
    table[4][24] = 10;
    lomMath all;
    lomMatrix allSpecies;
    fillMatrix(allSpecies, table);
    EXPECT_EQ(caFailure(all, allSpecies, caRequest(3, 0, 0)), QString());
    ASSERT_EQ(all.matrix4.rowCount(), 3);
    // The separate relevé makes the first axis; every other relevé has the same score there.
    EXPECT_NEAR(all.matrix4.value(0, 0), all.matrix4.value(0, 23), 1e-9);

    lomMath filtered;
    lomMatrix filteredSpecies;
    fillMatrix(filteredSpecies, table);
    EXPECT_EQ(caFailure(filtered, filteredSpecies, caRequest(2)), QString());
    ASSERT_EQ(filtered.matrix4.rowCount(), 2);
    expectSameAxis(filtered.matrix4.rows.at(0), all.matrix4.rows.at(1));
    expectSameAxis(filtered.matrix4.rows.at(1), all.matrix4.rows.at(2));
}

TEST(CorrespondenceAnalysis, AcceptanceOfAxes)
{
    struct Case {
        const char *what;
        QList<QList<double>> table;
        CalcRequest request;
        int axes;
    };
    const std::vector<Case> cases{
        // Four species give three axes: k = 5 finds only those.
        {"nothing refused", Table, caRequest(5, 0, 0), 3},
        {"default filters", Table, caRequest(5), 3},
        {"one asked for", Table, caRequest(1), 1},
        // A table of rank one has one axis; no arbitrary vector is offered as a second.
        {"rank one", {{2, 0}, {0, 2}}, caRequest(2, 0, 0), 1},
        {"no columns", {{}, {}}, caRequest(2), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        lomMath engine;
        lomMatrix species;
        fillMatrix(species, c.table);
        EXPECT_EQ(caFailure(engine, species, c.request), QString());
        EXPECT_EQ(engine.matrix4.rowCount(), c.axes);
        EXPECT_TRUE(seam.shownTexts().isEmpty());
    }
}

// When no axis comes out the engine says why, for the command to tell. Every table but the last
// has no axis at all: R 4 by formula, with P <- X / sum(X), E <- outer(rowSums(P), colSums(P))
// over the rows and columns with a sum, svd((P - E) / sqrt(E))$d is 0 (0, 0 for the equal
// profiles); the last has one (1) that the least deviation refuses. The cross table, which
// runs the analysis too, reads only the scores.
TEST(CorrespondenceAnalysis, NoAxisSaysWhy)
{
    const struct {
        const char *what;
        QList<QList<double>> table;
        CalcRequest request;
        const char *reason;   // its first words
    } cases[] = {
        {"one species with cover", {{35.4, 2, 0.025}, {0, 0, 0}}, caRequest(2), "Nur eine Art hat eine Deckung: "},
        {"no cover at all", {{0, 0}, {0, 0}}, caRequest(2), "Keine Art hat eine Deckung: "},
        {"one relevé with species", {{3, 0, 0}, {2, 0, 0}}, caRequest(2), "Nur eine Aufnahme enthält Arten: "},
        // Unfiltered, its one profile gives no axis of rounding either.
        {"one relevé, nothing refused", {{3, 0, 0}, {2.1, 0, 0}, {0.7, 0, 0}}, caRequest(2, 0, 0), "Nur eine Aufnahme enthält Arten: "},
        {"equal profiles", {{1, 2}, {2, 4}}, caRequest(2, 0, 0), "Alle Aufnahmen enthalten die Arten in denselben Anteilen: "},
        {"every axis refused", {{2, 0}, {0, 2}}, caRequest(2, 10, 0), "Keine Achse der Korrespondenzanalyse erreicht "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        lomMath engine;
        lomMatrix species;
        fillMatrix(species, c.table);
        EXPECT_EQ(caFailure(engine, species, c.request), QString());
        EXPECT_EQ(engine.matrix4.rowCount(), 0);
        EXPECT_TRUE(engine.noAxisReason.startsWith(QString::fromUtf8(c.reason))) << engine.noAxisReason.toStdString();
        EXPECT_TRUE(engine.noAxisReason.endsWith(QStringLiteral("\nDie Tabelle bleibt unverändert.")));
        EXPECT_TRUE(seam.shownTexts().isEmpty());

        // An analysis that gives axes leaves no reason behind.
        lomMatrix full;
        fillMatrix(full, Table);
        EXPECT_EQ(caFailure(engine, full, caRequest(2)), QString());
        EXPECT_EQ(engine.matrix4.rowCount(), 2);
        EXPECT_TRUE(engine.noAxisReason.isEmpty());
    }
}

// Relevés that hold the species in the same proportions leave only rounding in the residuals:
// vegan finds no axis (length(cca(t(X))$CA$eig) is 0, R 4.2, vegan 2.6-4, for each X below as
// rbind of its rows), and no axis of rounding is standardised into scores, even unfiltered.
TEST(CorrespondenceAnalysis, EqualProfilesGiveNoAxisAsInVegan)
{
    const struct {
        const char *what;
        QList<QList<double>> table;   // species as rows, relevés as columns
    } cases[] = {
        // (5, 2, 0.5, 12.3) times 0.3, 1.7 and 2.25, as a table file gives them.
        {"decimal, three relevés",
         {{1.5, 8.5, 11.25}, {0.6, 3.4, 4.5}, {0.15, 0.85, 1.125}, {3.69, 20.91, 27.675}}},
        // (0.1, 0.7, 3.3) times 1, 3, 0.2 and 7.
        {"decimal, four relevés", {{0.1, 0.3, 0.02, 0.7}, {0.7, 2.1, 0.14, 4.9}, {3.3, 9.9, 0.66, 23.1}}},
        // Class means of percent covers, times 1, 0.5 and 0.1.
        {"percent", {{35.4, 17.7, 3.54}, {11.2, 5.6, 1.12}, {2, 1, 0.2}, {0.21, 0.105, 0.021}}},
        // (5, 3, 1, 7, 2) times 1, 3 and 7; (4, 1, 6) times 1, 3, 7 and 9; (1, 2, 0, 4) times 1, 3, 5.
        {"integer, five species", {{5, 15, 35}, {3, 9, 21}, {1, 3, 7}, {7, 21, 49}, {2, 6, 14}}},
        {"integer, four relevés", {{4, 12, 28, 36}, {1, 3, 7, 9}, {6, 18, 42, 54}}},
        {"integer, a species absent", {{1, 3, 5}, {2, 6, 10}, {0, 0, 0}, {4, 12, 20}}},
    };
    for (const auto &c : cases) {
        for (const CalcRequest &request : {caRequest(3, 0, 0), caRequest(3)}) {
            SCOPED_TRACE(std::string(c.what) + (request.minShare > 0 ? ", default filters" : ", unfiltered"));
            lomMath engine;
            lomMatrix species;
            fillMatrix(species, c.table);
            EXPECT_EQ(caFailure(engine, species, request), QString());
            EXPECT_EQ(engine.matrix4.rowCount(), 0);
            EXPECT_TRUE(engine.noAxisReason.startsWith(
                QStringLiteral("Alle Aufnahmen enthalten die Arten in denselben Anteilen: ")))
                << engine.noAxisReason.toStdString();
        }
    }
}

// An axis that is weak beside the first but real stays: its eigenvalue is 7e-7 of the total
// inertia. R 4.2, vegan 2.6-4:
//   X <- rbind(c(10, 0, 5, 8), c(0, 10, 5, 2), c(3, 3, 3, 3.01))
//   m <- cca(t(X)); m$CA$eig   # 0.446556083734, 3.25335520515e-07
//   scores(m, display = "sites", choices = 1:2, scaling = 1)
TEST(CorrespondenceAnalysis, WeakButRealAxisIsKeptAsInVegan)
{
    const QList<QList<double>> vegan{
        {-0.754102771431, 1.020256949662, 0.133077089115, -0.398924402421},
        {-0.000587386775896, -0.000031083736686, -0.000309235256291, 0.000926992697567}};
    lomMath engine;
    lomMatrix species;
    fillMatrix(species, {{10, 0, 5, 8}, {0, 10, 5, 2}, {3, 3, 3, 3.01}});
    EXPECT_EQ(caFailure(engine, species, caRequest(3, 0, 0)), QString());
    ASSERT_EQ(engine.matrix4.rowCount(), 2);
    expectSameAxis(engine.matrix4.rows.at(0), vegan.at(0));
    QList<double> second = engine.matrix4.rows.at(1);
    QList<double> reference = vegan.at(1);
    ASSERT_TRUE(lomMath::standardizeList(reference, true, true, 0, 0));
    const double sign = second.at(3) * reference.at(3) < 0 ? -1.0 : 1.0;
    // The weak axis is known to R's printed digits over its own small size.
    for (int t = 0; t < 4; ++t)
        EXPECT_NEAR(second.at(t), sign * reference.at(t), 1e-6) << t;
}

TEST(CorrespondenceAnalysis, RankOneTable)
{
    // Residuals 1, -1 / -1, 1: the one axis sets the two columns apart.
    lomMath engine;
    lomMatrix species;
    fillMatrix(species, {{2, 0}, {0, 2}});
    EXPECT_EQ(caFailure(engine, species, caRequest(2)), QString());
    ASSERT_EQ(engine.matrix4.rowCount(), 1);
    EXPECT_NEAR(std::fabs(engine.matrix4.value(0, 0)), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(engine.matrix4.value(0, 0), -engine.matrix4.value(0, 1), 1e-12);
}

// A relevé without species has no profile: vegan's cca refuses it ("all row sums must be >0
// in the community data matrix"). It is left out with no score, and the other relevés get
// the scores of the table without it; a species without entries changes nothing:
//   Y <- cbind(X[, 1:2], 0, X[, 3:5]); Y <- rbind(Y, 0)
//   scores(cca(t(Y[, -3])), display = "sites", choices = 1:3, scaling = 1)   # = VeganAxes
TEST(CorrespondenceAnalysis, AReleveWithoutSpeciesIsLeftOutAndTheOthersEqualVegan)
{
    QList<QList<double>> table;
    for (QList<double> row : Table) {
        row.insert(2, 0.0);
        table.append(row);
    }
    table.append(QList<double>(6, 0.0));
    for (const QList<QList<double>> &variant : {table, QList<QList<double>>{Table}}) {
        const bool withEmpty = variant.size() > Table.size();
        SCOPED_TRACE(withEmpty);
        ScriptedSeam seam;
        lomMath engine;
        engine.leftOutColumns = {7};   // what an earlier run left
        lomMatrix species;
        fillMatrix(species, variant);
        EXPECT_EQ(caFailure(engine, species, caRequest(3)), QString());
        EXPECT_TRUE(seam.shownTexts().isEmpty());
        EXPECT_EQ(engine.leftOutColumns, withEmpty ? QList<int>{102} : QList<int>());
        ASSERT_EQ(engine.matrix4.rowCount(), 3);
        EXPECT_EQ(engine.matrix4.colTags, species.colTags);
        for (int k = 0; k < 3; ++k) {
            QList<double> axis = engine.matrix4.rows.at(k);
            if (withEmpty) {
                EXPECT_EQ(axis.at(2), MissingValue);
                axis.removeAt(2);
            }
            expectSameAxis(axis, VeganAxes.at(k));
        }
    }

    // Only empty relevés: nothing to analyse, every one left out.
    lomMath empty;
    lomMatrix emptySpecies;
    fillMatrix(emptySpecies, {{0, 0}, {0, 0}});
    EXPECT_EQ(caFailure(empty, emptySpecies, caRequest(2)), QString());
    EXPECT_EQ(empty.matrix4.rowCount(), 0);
    EXPECT_EQ(empty.leftOutColumns, (QList<int>{100, 101}));
}

TEST(CorrespondenceAnalysis, OwnRequestOfTheCrossTable)
{
    // Run on a matrix of its own with another operation: the axes are numbered only, and
    // the scores of the transposed table order the rows.
    lomMath engine;
    lomMatrix cross;
    fillMatrix(cross, Table);
    CalcRequest request = caRequest(1);
    request.operation = OperationNone;
    EXPECT_EQ(caFailure(engine, cross, request), QString());
    EXPECT_EQ(engine.matrix4.rowNames, QStringList{QStringLiteral("1")});
    lomMatrix transposed;
    cross.copyTo(transposed, true);
    EXPECT_EQ(caFailure(engine, transposed, request), QString());
    ASSERT_EQ(engine.matrix4.rowCount(), 1);
    EXPECT_EQ(engine.matrix4.colCount(), 4);
}

TEST(CorrespondenceAnalysis, FailedDecompositionPlacesNothing)
{
    ScriptedSeam seam;
    lomMath engine;
    engine.matrix4.appendRow({1, 2, 3}, -1, QStringLiteral("old"));
    QList<QList<double>> table = Table;
    table[1][2] = std::numeric_limits<double>::infinity();
    lomMatrix species;
    fillMatrix(species, table);
    EXPECT_EQ(caFailure(engine, species, caRequest()), QStringLiteral("CA failed"));
    EXPECT_TRUE(seam.shownTexts().isEmpty());
    EXPECT_EQ(engine.matrix4.rowCount(), 0);
}

// A table in small or large units has the axes of the same table in units of 1 (the
// analysis reads proportions only): vegan's scores of cca(t(X * u)) for u in 1e-12, 1, 1e12
// are those of VeganAxes, with the axis filters at their defaults.
TEST(CorrespondenceAnalysis, AxesAreTheSameAtEveryUnit)
{
    for (double unit : {1e-12, 1.0, 1e12}) {
        SCOPED_TRACE(unit);
        QList<QList<double>> rows = Table;
        for (QList<double> &row : rows)
            for (double &v : row)
                v *= unit;
        lomMath engine;
        lomMatrix input;
        fillMatrix(input, rows);
        EXPECT_EQ(caFailure(engine, input, caRequest(3)), QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 3);
        for (int j = 0; j < 3; ++j)
            expectSameAxis(engine.matrix4.rows.at(j), VeganAxes.at(j));
    }
}
