// Principal components: variances and scores against a reference, incomplete relevés, variance table, failure.
#include <cmath>

#include <gtest/gtest.h>

#include "calcrequest.h"
#include "calctestsupport.h"
#include "liststats.h"
#include "lommath.h"
#include "scriptedseam.h"

namespace {

// Four variables (rows) measured in eight relevés (columns).
const QList<QList<double>> Data = {
    {2.1, 3.4, 1.9, 4.2, 3.3, 2.8, 3.9, 2.5},
    {1.0, 1.8, 0.7, 2.6, 2.0, 1.4, 2.2, 1.1},
    {5.5, 4.9, 6.1, 4.0, 4.8, 5.2, 4.3, 5.9},
    {0.3, 0.9, 0.5, 0.2, 0.8, 0.4, 0.7, 0.6},
};

// Reference from R 4: p <- prcomp(t(Data)) (and prcomp(t(Data), scale. = TRUE));
// p$sdev^2 and the first two columns of p$x.
struct Reference {
    QList<double> variances;
    QList<double> axis1;
    QList<double> axis2;
};

const Reference Centred = {
    {1.62968546882519, 0.0686328347877038, 0.0165008636366469, 0.00482368989331634},
    {-1.133875546684119, 0.464821141611435, -1.753391580995192, 1.888314675529675,
     0.557830652901966, -0.305915663566374, 1.328830566318387, -1.046614245115778},
    {-0.33197242878516964, 0.35717780564405355, -0.00673127956743128, -0.36053648228814117,
     0.21167650860054121, -0.15634663871359666, 0.10977074692142330, 0.17696176818831899},
};

const Reference Scaled = {
    {2.95776364098898, 1.00055864120109, 0.031870863602162, 0.00980685420777178},
    {-1.560637222441276, 0.698293828247975, -2.369161427707049, 2.445876494620511,
     0.852156042220015, -0.457302458600816, 1.803842697560018, -1.413067953899379},
    {-0.9427807384119206, 1.3874971045655200, -0.0235278011114016, -1.6101896234583180,
     0.9534636467541395, -0.5854207206075833, 0.4731930929677993, 0.3477650393017629},
};

void fill(lomMatrix &m, const QList<QList<double>> &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        m.appendRow(rows.at(i), i, QStringLiteral("var%1").arg(i));
    m.colTags.clear();
    for (int j = 0; j < rows.first().size(); ++j)
        m.colTags.append(10 + j);
}

CalcRequest pcaRequest(int count, std::uint32_t options)
{
    CalcRequest request;
    request.category = CategoryMultivariate;
    request.operation = OperationPcaData;
    request.outputCount = count;
    request.optionBits = options;
    request.numberFormat.precision1 = 12;
    return request;
}

// Scores agree with the reference up to the sign of the whole axis.
void expectScores(const QList<double> &scores, const QList<double> &reference)
{
    ASSERT_EQ(scores.size(), reference.size());
    const double sign = scores.first() * reference.first() < 0 ? -1.0 : 1.0;
    for (int j = 0; j < reference.size(); ++j)
        EXPECT_NEAR(scores.at(j), sign * reference.at(j), 1e-9) << j;
}

// The variance column of the report lines after the header.
QList<double> reportedColumn(const QStringList &lines, int column)
{
    QList<double> values;
    for (int i = 1; i < lines.size(); ++i)
        values.append(lines.at(i).split(QLatin1Char('\t')).at(column).toDouble());
    return values;
}

// Runs the principal components of the matrix on the engine: the reason it gives for failing, "" when
// it ran. The engine itself shows nothing.
QString pcaFailure(lomMath &engine, const lomMatrix &matrix, const CalcRequest &request)
{
    return analysisFailure(engine, &lomMath::principalComponents, matrix, request);
}

}   // namespace

TEST(PrincipalComponents, VariancesAndScoresAgreeWithReference)
{
    const struct {
        const char *what;
        std::uint32_t options;
        const Reference &reference;
        int count;
    } cases[] = {
        {"centred only", OptionReport, Centred, 4},
        // More axes asked for than there are variables: one per variable.
        {"standardised", OptionReport | OptionStandardize, Scaled, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        fill(engine.matrix1, Data);
        EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(c.count, c.options)), QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 4);
        EXPECT_EQ(engine.matrix4.rowTags, QList<int>({-1, -1, -1, -1}));
        expectScores(engine.matrix4.rows.at(0), c.reference.axis1);
        expectScores(engine.matrix4.rows.at(1), c.reference.axis2);
        ASSERT_EQ(engine.resultLines.size(), 5);
        const QList<double> variances = reportedColumn(engine.resultLines, 1);
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(variances.at(j), c.reference.variances.at(j), 1e-9) << j;
    }
}

TEST(PrincipalComponents, IncompleteReleveGetsMissingScoresAndOthersKeepTheirColumns)
{
    // A fifth relevé is put between the third and fourth, missing one variable.
    QList<QList<double>> rows = Data;
    for (int i = 0; i < rows.size(); ++i)
        rows[i].insert(3, i == 2 ? MissingValue : 1.0);
    lomMath engine;
    fill(engine.matrix1, rows);
    EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(2, 0)), QString());
    ASSERT_EQ(engine.matrix4.rowCount(), 2);
    EXPECT_EQ(engine.matrix4.colTags, engine.matrix1.colTags);
    for (int axis = 0; axis < 2; ++axis) {
        QList<double> scores = engine.matrix4.rows.at(axis);
        EXPECT_TRUE(isMissing(scores.at(3))) << axis;
        scores.removeAt(3);
        expectScores(scores, axis == 0 ? Centred.axis1 : Centred.axis2);
    }
    EXPECT_EQ(engine.matrix4.rowNames, QStringList({"PCA axis 1", "PCA axis 2"}));
    EXPECT_TRUE(engine.resultLines.isEmpty());
}

TEST(PrincipalComponents, AxesWithoutVarianceGetScoresOfZero)
{
    // Four variables of rank 2 (the third is the sum of the first two, the fourth their
    // difference), four axes asked for. Reference from R 4:
    // d <- rbind(c(2.1, 3.4, 1.9, 4.2, 3.3, 2.8), c(1.0, 1.8, 0.7, 2.6, 2.0, 1.4),
    // c(3.1, 5.2, 2.6, 6.8, 5.3, 4.2), c(1.1, 1.6, 1.2, 1.6, 1.3, 1.4)); p <- prcomp(t(d))
    // (and scale. = TRUE); p$sdev^2[1:2] and the first two columns of p$x. R's third and
    // fourth axes are rounding (variances 1e-32, scores 1e-16), here they are 0.
    const QList<QList<double>> rows = {{2.1, 3.4, 1.9, 4.2, 3.3, 2.8},
                                       {1.0, 1.8, 0.7, 2.6, 2.0, 1.4},
                                       {3.1, 5.2, 2.6, 6.8, 5.3, 4.2},
                                       {1.1, 1.6, 1.2, 1.6, 1.3, 1.4}};
    const Reference centred = {{3.6659769609076260, 0.020023039092375142},
                               {-1.7807176078760518, 0.84294293852162994, -2.3759347256608945,
                                2.7906807247205494, 0.92432372895210213, -0.40129505865733484},
                               {0.13182615193323369, -0.19437215780520911, -0.057162161715798493,
                                0.020842888631910278, 0.18427961750940816, -0.085414338553543800}};
    const Reference scaled = {{3.7310045019583158, 0.26899549804168288},
                              {-2.0036071893630059, 1.1694242773688732, -2.2831003892214929,
                               2.7591625264208082, 0.61688290902388998, -0.25876213422907252},
                              {0.42036313131019998, -0.67904031525074871, -0.28687886749301506,
                               0.16854457082060070, 0.70104890584646729, -0.32403742523350354}};
    for (std::uint32_t options : {std::uint32_t(OptionReport), std::uint32_t(OptionReport | OptionStandardize)}) {
        const Reference &reference = options & OptionStandardize ? scaled : centred;
        lomMath engine;
        fill(engine.matrix1, rows);
        EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(4, options)), QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 4);
        expectScores(engine.matrix4.rows.at(0), reference.axis1);
        expectScores(engine.matrix4.rows.at(1), reference.axis2);
        EXPECT_EQ(engine.matrix4.rows.at(2), QList<double>(6, 0.0));
        EXPECT_EQ(engine.matrix4.rows.at(3), QList<double>(6, 0.0));
        ASSERT_EQ(engine.resultLines.size(), 5);
        const QList<double> variances = reportedColumn(engine.resultLines, 1);
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(variances.at(j), reference.variances.at(j), 1e-9) << j;
        EXPECT_EQ(engine.resultLines.at(3), QStringLiteral("PCA 3\t0\t0\t100"));
        EXPECT_EQ(engine.resultLines.at(4), QStringLiteral("PCA 4\t0\t0\t100"));
    }
}

TEST(PrincipalComponents, ReportListsTheKeptAxesAsSharesOfTheTotalVariance)
{
    // Five variables, two axes kept: the shares refer to the total variance, which is the
    // sum of the variables' variances.
    QList<QList<double>> rows = Data;
    rows.append({3.0, 1.0, 4.0, 1.0, 5.0, 9.0, 2.0, 6.0});
    lomMath engine;
    fill(engine.matrix1, rows);
    EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(2, OptionReport)), QString());
    EXPECT_EQ(engine.matrix4.rowNames, QStringList({"PCA axis 1", "PCA axis 2"}));
    ASSERT_EQ(engine.resultLines.size(), 3);
    EXPECT_EQ(engine.resultLines.at(0), QStringLiteral("\tvariance\t% explained\tcumulative %"));
    EXPECT_TRUE(engine.resultLines.at(1).startsWith(QStringLiteral("PCA 1\t")));
    EXPECT_TRUE(engine.resultLines.at(2).startsWith(QStringLiteral("PCA 2\t")));
    double total = 0.0;
    for (const QList<double> &row : rows)
        total += listVariance(row);
    const QList<double> variances = reportedColumn(engine.resultLines, 1);
    const QList<double> shares = reportedColumn(engine.resultLines, 2);
    const QList<double> cumulative = reportedColumn(engine.resultLines, 3);
    for (int j = 0; j < 2; ++j)
        EXPECT_NEAR(shares.at(j), variances.at(j) * 100.0 / total, 1e-6) << j;
    EXPECT_NEAR(cumulative.at(1), shares.at(0) + shares.at(1), 1e-6);
    EXPECT_LT(cumulative.at(1), 100.0);
}

TEST(PrincipalComponents, FailureIsReportedAndLeavesResultsAlone)
{
    const struct {
        const char *what;
        QList<QList<double>> rows;
    } cases[] = {
        {"every relevé incomplete", {{1, MissingValue}, {MissingValue, 2}}},
        {"no variables", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        lomMath engine;
        for (const QList<double> &row : c.rows)
            engine.matrix1.appendRow(row, -1, QString());
        engine.matrix4.appendRow({7.0}, 1, QStringLiteral("before"));
        EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(2, OptionReport)), QStringLiteral("PCA failed"));
        EXPECT_TRUE(seam.shown.isEmpty());
        EXPECT_EQ(engine.matrix4.rowNames, QStringList({"before"}));
        EXPECT_TRUE(engine.resultLines.isEmpty());
    }
}

TEST(StandardizedRows, CentresAndScalesEachRowAndAppends)
{
    lomMatrix source;
    source.appendRow({2, 4, 6}, 3, QStringLiteral("a"));
    source.appendRow({5, 5, 5}, 4, QStringLiteral("b"));
    lomMatrix target;
    target.appendRow({9, 9, 9}, 1, QStringLiteral("kept"));
    lomMath::standardizedRows(source, target, true);
    ASSERT_EQ(target.rowCount(), 3);
    EXPECT_EQ(target.rows.at(0), QList<double>({9, 9, 9}));
    EXPECT_EQ(target.rows.at(1), QList<double>({-1, 0, 1}));
    // A constant row is only centred.
    EXPECT_EQ(target.rows.at(2), QList<double>({0, 0, 0}));
    EXPECT_EQ(target.rowTags, QList<int>({1, -1, -1}));
    EXPECT_EQ(target.rowNames, QStringList({"kept", "", ""}));

    lomMatrix centred;
    lomMath::standardizedRows(source, centred, false);
    EXPECT_EQ(centred.rows.at(0), QList<double>({-2, 0, 2}));
}

TEST(PrincipalComponents, RealAxisOfSmallVarianceKeepsItsVarianceAndScores)
{
    // A height beside a share: the data have rank 2, and the second axis is real though its
    // variance is some 1e-14 of the total. R 4: h <- c(812, 790, 845, 900, 760, 830);
    // q <- c(3.1, 2.2, 5.9, 4.4, 1.7, 2.9) * 1e-5; p <- prcomp(cbind(h, q) * u);
    // p$sdev^2[2] and p$x[, 2], for u = 1 (and u^2 and u times them for u = 1e-12, 1e12).
    const double variance = 1.0503963347411535e-10;
    const QList<double> scores = {-7.5166439974100228e-08, -3.8124275180752659e-06,
                                  2.0030725177177246e-05, -8.1261221275687711e-06,
                                  -1.6359653518497937e-06, -6.3810437397092426e-06};
    for (double unit : {1e-12, 1.0, 1e12}) {
        SCOPED_TRACE(unit);
        QList<QList<double>> rows = {{812, 790, 845, 900, 760, 830},
                                     {3.1e-5, 2.2e-5, 5.9e-5, 4.4e-5, 1.7e-5, 2.9e-5}};
        for (QList<double> &row : rows)
            for (double &v : row)
                v *= unit;
        lomMath engine;
        fill(engine.matrix1, rows);
        CalcRequest request = pcaRequest(2, OptionReport);
        request.numberFormat.style1 = 'g';
        request.numberFormat.precision1 = 17;
        EXPECT_EQ(pcaFailure(engine, engine.matrix1, request), QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 2);
        const QList<double> axis2 = engine.matrix4.rows.at(1);
        const double sign = axis2.at(2) < 0 ? -1.0 : 1.0;
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(sign * axis2.at(j) / unit, scores.at(j), 1e-9 * std::fabs(scores.at(j))) << j;
        const QList<double> variances = reportedColumn(engine.resultLines, 1);
        ASSERT_EQ(variances.size(), 2);
        EXPECT_NEAR(variances.at(1) / unit / unit, variance, 1e-9 * variance);
    }
}

TEST(PrincipalComponents, AxesBeyondTheRankOfDataFarFromZeroGetScoresOfZero)
{
    // Values near 1000 with spreads near 1: the third variable is the sum of the first two,
    // and its rounding is that of 2000, not of the spread. R 4: a <- c(1000.21, 1000.34,
    // 1000.19, 1000.42, 1000.33); b <- c(1000.10, 1000.18, 1000.07, 1000.26, 1000.20);
    // prcomp(cbind(a, b, a + b))$sdev^2 gives 0.044963304, 7.6695876e-05 and 3.9e-27 of
    // rounding: the third singular value, 1.3e-13, is 3e-13 of the first, but far below
    // max(n, p) units of rounding of the data, 6.1e-12.
    const QList<QList<double>> rows = {{1000.21, 1000.34, 1000.19, 1000.42, 1000.33},
                                       {1000.10, 1000.18, 1000.07, 1000.26, 1000.20},
                                       {2000.31, 2000.52, 2000.26, 2000.68, 2000.53}};
    lomMath engine;
    fill(engine.matrix1, rows);
    EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(3, OptionReport)), QString());
    ASSERT_EQ(engine.matrix4.rowCount(), 3);
    EXPECT_EQ(engine.matrix4.rows.at(2), QList<double>(5, 0.0));
    const QList<double> variances = reportedColumn(engine.resultLines, 1);
    ASSERT_EQ(variances.size(), 3);
    EXPECT_GT(variances.at(1), 0.0);
    EXPECT_EQ(variances.at(2), 0.0);
}

TEST(PrincipalComponents, StandardisedSharesAndScoresAreTheSameAtEveryUnit)
{
    // A variable in small or large units is scaled like any other. R 4: a <- c(2.1, 3.4,
    // 1.9, 4.2, 3.3, 2.8); b <- c(1.0, 1.8, 0.7, 2.6, 2.0, 1.4); t <- c(1.2, 2.9, 3.3, 0.8,
    // 4.1, 2.6); for u in 1e-12, 1, 1e12: p <- prcomp(cbind(a, b, t * u), scale. = TRUE);
    // 100 * p$sdev^2 / sum(p$sdev^2) and p$x[, 3], the same at every u.
    const QList<double> shares = {69.075046181380060, 30.545836604747979, 0.379117213871956};
    const QList<double> axis3 = {-0.0947902377228236, 0.1452305527930353, 0.0389681028417811,
                                 -0.0078592815550872, -0.1453811341357226, 0.0638319977788155};
    for (double unit : {1e-12, 1.0, 1e12}) {
        SCOPED_TRACE(unit);
        QList<double> t = {1.2, 2.9, 3.3, 0.8, 4.1, 2.6};
        for (double &v : t)
            v *= unit;
        lomMath engine;
        fill(engine.matrix1, {{2.1, 3.4, 1.9, 4.2, 3.3, 2.8}, {1.0, 1.8, 0.7, 2.6, 2.0, 1.4}, t});
        EXPECT_EQ(pcaFailure(engine, engine.matrix1, pcaRequest(3, OptionReport | OptionStandardize)),
                  QString());
        ASSERT_EQ(engine.matrix4.rowCount(), 3);
        const QList<double> reported = reportedColumn(engine.resultLines, 2);
        ASSERT_EQ(reported.size(), 3);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(reported.at(j), shares.at(j), 1e-9) << j;
        expectScores(engine.matrix4.rows.at(2), axis3);
    }
}
