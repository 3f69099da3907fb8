// Tau-c of count tables, their reordering by values and mean positions, and the tau test.
#include <gtest/gtest.h>

#include <cmath>

#include "crosstau.h"

namespace {

void fillTable(lomMatrix &table, const QList<QList<double>> &rows)
{
    table.clear();
    for (int i = 0; i < rows.size(); ++i)
        table.appendRow(rows.at(i), 100 + i, QStringLiteral("r%1").arg(i));
    for (int j = 0; j < table.colCount(); ++j) {
        table.colTags[j] = 200 + j;
        table.setColName(QStringLiteral("c%1").arg(j), j);
    }
}

}   // namespace

TEST(CrossTau, TauCOfTables)
{
    // Base R has no tau-c; from the concordant (P) and discordant (Q) pairs of a table t:
    //   tauc <- function(t) { n <- sum(t); m <- min(dim(t)); P <- 0; Q <- 0
    //     for (i in seq_len(nrow(t))) for (j in seq_len(ncol(t))) {
    //       below <- seq_len(nrow(t)) > i
    //       P <- P + t[i, j] * sum(t[below, seq_len(ncol(t)) > j])
    //       Q <- Q + t[i, j] * sum(t[below, seq_len(ncol(t)) < j]) }
    //     abs(P - Q) * 2 * m / (n^2 * (m - 1)) }
    // SciPy 1.10.1 agrees: abs(scipy.stats.kendalltau(x, y, variant='c').statistic) with x, y
    // the row and column numbers of every counted case. For one row or column R's formula
    // divides 0 by 0; the tau of such a table is 0.
    struct Case {
        const char *call;
        QList<QList<double>> rows;
        double tau;
    };
    const Case cases[] = {
        {"tauc(matrix(c(10, 0, 0, 10), 2))", {{10, 0}, {0, 10}}, 1.0},
        {"tauc(matrix(c(0, 10, 10, 0), 2))", {{0, 10}, {10, 0}}, 1.0},
        {"tauc(matrix(c(10, 5, 0, 5), 2))", {{10, 0}, {5, 5}}, 0.5},
        {"one row", {{3, 4, 5}}, 0.0},
        {"one column", {{3}, {4}, {5}}, 0.0},
        {"tauc(matrix(c(5, 2, 0, 1, 1, 4, 3, 0, 0, 2, 6, 7), 3, byrow = TRUE))",
         {{5, 2, 0, 1}, {1, 4, 3, 0}, {0, 2, 6, 7}},
         0.6430801248699272},
        {"tauc(matrix(c(10, 4, 1, 2, 5, 9), 2, byrow = TRUE))", {{10, 4, 1}, {2, 5, 9}}, 0.6701352757544224},
        {"tauc(matrix(c(0, 3, 2, 2, 6, 1, 4, 0), 4, byrow = TRUE))",
         {{0, 3}, {2, 2}, {6, 1}, {4, 0}},
         0.7160493827160493},
        {"tauc(with(dune.env, table(Moisture, Manure)))",
         {{1, 1, 3, 1, 1}, {1, 1, 0, 0, 2}, {0, 1, 1, 0, 0}, {4, 0, 0, 3, 0}},
         0.1933333333333333},
        {"tauc(with(mite.env, table(Shrub, Topo)))", {{19, 0}, {14, 12}, {11, 14}}, 0.4555102040816327},
    };
    for (const Case &c : cases) {
        lomMatrix table;
        fillTable(table, c.rows);
        EXPECT_NEAR(table.tauC(), c.tau, 1e-12) << c.call;
    }
    lomMatrix empty;
    EXPECT_TRUE(std::isnan(empty.tauC()));
}

TEST(CrossTau, MeanPositions)
{
    lomMatrix table;
    fillTable(table, {{1, 0, 3}, {0, 0, 0}});
    EXPECT_EQ(meanPositions(table, QLatin1Char('r')), QList<double>({2.5, 0.0}));
    EXPECT_EQ(meanPositions(table, QLatin1Char('c')), QList<double>({1.0, 0.0, 1.0}));
}

TEST(CrossTau, ReorderMovesValuesAndNamesButNotTags)
{
    lomMatrix table;
    fillTable(table, {{1, 2, 3}, {4, 5, 6}});
    table.reorder(QLatin1Char('c'), {2, 0, 1});
    EXPECT_EQ(table.rows, QList<QList<double>>({{3, 1, 2}, {6, 4, 5}}));
    EXPECT_EQ(table.colNames, QStringList({"c2", "c0", "c1"}));
    EXPECT_EQ(table.colTags, QList<int>({200, 201, 202}));
    table.reorder(QLatin1Char('r'), {1, 0});
    EXPECT_EQ(table.rows, QList<QList<double>>({{6, 4, 5}, {3, 1, 2}}));
    EXPECT_EQ(table.rowNames, QStringList({"r1", "r0"}));
    EXPECT_EQ(table.rowTags, QList<int>({100, 101}));

    // Indexes outside the table leave their place alone instead of reading past the end.
    table.reorder(QLatin1Char('r'), {7, -1});
    EXPECT_EQ(table.rows, QList<QList<double>>({{6, 4, 5}, {3, 1, 2}}));
}

TEST(CrossTau, OrderByValues)
{
    lomMatrix table;
    fillTable(table, {{0, 0, 9}, {9, 0, 0}, {0, 9, 0}});
    const TauTest t = crossTableTau(table, 2, {3, 1, 2}, {5, 5, 1});
    EXPECT_EQ(table.rowNames, QStringList({"r1", "r2", "r0"}));
    // Equal values put the later column first.
    EXPECT_EQ(table.colNames, QStringList({"c2", "c1", "c0"}));
    EXPECT_NEAR(t.tau, table.tauC(), 0);

    // A value list that does not fit leaves that side in its order.
    lomMatrix other;
    fillTable(other, {{1, 2}, {3, 4}});
    crossTableTau(other, 3, {1}, {2, 1});
    EXPECT_EQ(other.rowNames, QStringList({"r0", "r1"}));
    EXPECT_EQ(other.colNames, QStringList({"c1", "c0"}));
}

TEST(CrossTau, ReciprocalOrdering)
{
    // A band table with shuffled columns: the mean positions restore the band.
    const QList<QList<double>> bandRows = {{5, 1, 0, 0}, {1, 5, 1, 0}, {0, 1, 5, 1}, {0, 0, 1, 5}};
    lomMatrix band;
    fillTable(band, bandRows);
    const double bandTau = band.tauC();
    band.reorder(QLatin1Char('c'), {2, 0, 3, 1});
    ASSERT_LT(band.tauC(), bandTau);
    const TauTest t = crossTableTau(band, 4, {}, {});
    EXPECT_NEAR(t.tau, bandTau, 1e-12);
    EXPECT_EQ(band.rows, bandRows);
    EXPECT_EQ(band.colNames, QStringList({"c0", "c1", "c2", "c3"}));

    // Tau 0 after the first round stops there; equal mean positions put the later row first.
    lomMatrix flat;
    fillTable(flat, {{1, 1}, {1, 1}});
    EXPECT_EQ(crossTableTau(flat, 4, {}, {}).tau, 0.0);
    EXPECT_EQ(flat.rowNames, QStringList({"r1", "r0"}));
    EXPECT_EQ(flat.colNames, QStringList({"c1", "c0"}));
}

TEST(CrossTau, PValueAndOtherModes)
{
    lomMatrix table;
    fillTable(table, {{10, 0}, {5, 5}});
    // N = 20, tau = 0.5: z = 3.04976, p by the logistic normal-tail approximation.
    const TauTest t = crossTableTau(table, 1, {}, {});
    EXPECT_DOUBLE_EQ(t.tau, 0.5);
    EXPECT_NEAR(t.p, 0.0010939217427889947, 1e-12);

    const TauTest none = crossTableTau(table, 7, {}, {});
    EXPECT_EQ(none.tau, 0.0);

    lomMatrix single;
    fillTable(single, {{1}});
    EXPECT_TRUE(isMissing(crossTableTau(single, 1, {}, {}).p));

    // One row or one column category: tau-c divides by m - 1 = 0 and is undefined in every
    // mode, not 0 with p 0.5.
    for (const QList<QList<double>> &rows : {QList<QList<double>>{{4, 6, 3}}, QList<QList<double>>{{4}, {6}, {3}}})
        for (int mode : {1, 2, 4}) {
            lomMatrix one;
            fillTable(one, rows);
            const TauTest u = crossTableTau(one, mode, {1, 2, 3}, {1, 2, 3});
            EXPECT_TRUE(isMissing(u.tau)) << mode;
            EXPECT_TRUE(isMissing(u.p)) << mode;
        }
}
