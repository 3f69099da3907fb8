// Linear regression: fits, fitted and residual rows, the report, refused responses.
#include <gtest/gtest.h>

#include <cmath>

#include "calcrequest.h"
#include "leastsquares.h"
#include "liststats.h"
#include "lommath.h"
#include "regression.h"

namespace {

// Eight relevés; reference values from R 4.x, summary(lm(y ~ x1 + x2)) and
// summary(lm(y ~ x1 + x2 + I(x1^2) + I(x2^2))).
const QList<double> X1{1, 2, 3, 4, 5, 6, 7, 8};
const QList<double> X2{2, 1, 4, 3, 6, 5, 8, 9};
const QList<double> Y{3.1, 3.9, 7.2, 7.8, 11.5, 11.0, 15.8, 17.9};

NumberFormat precise()
{
    NumberFormat format;
    format.selector = 'e';
    format.style1 = 'g';
    format.precision1 = 12;
    return format;
}

CalcRequest regressionRequest(int operation, quint32 options)
{
    CalcRequest request;
    request.category = CategoryRegression;
    request.operation = operation;
    request.optionBits = options;
    request.numberFormat = precise();
    return request;
}

void fillEngine(lomMath &engine)
{
    engine.addValueRow(X1, 3, QStringLiteral("x1"), 2);
    engine.addValueRow(X2, 4, QStringLiteral("x2"), 2);
    engine.addValueRow(Y, 7, QStringLiteral("y"), 1);
    engine.matrix3.colTags = {10, 11, 12, 13, 14, 15, 16, 17};
}

QStringList fields(const QString &line)
{
    return line.split(QLatin1Char('\t'));
}

double field(const QStringList &lines, int line, int index)
{
    return fields(lines.at(line)).at(index).toDouble();
}

struct CoefficientRow {
    const char *name;
    double estimate, error, t, p;
};

// Compares the coefficient lines (from line 4 on) with reference values.
void expectCoefficients(const QStringList &lines, double intercept,
                        const std::vector<CoefficientRow> &rows)
{
    EXPECT_NEAR(field(lines, 3, 2), intercept, 1e-8);
    for (size_t j = 0; j < rows.size(); ++j) {
        const QStringList f = fields(lines.at(4 + int(j)));
        SCOPED_TRACE(rows[j].name);
        ASSERT_EQ(f.size(), 7);
        EXPECT_EQ(f.at(1), QString::fromLatin1(rows[j].name));
        EXPECT_NEAR(f.at(2).toDouble(), rows[j].estimate, 1e-8);
        EXPECT_NEAR(f.at(3).toDouble(), rows[j].error, 1e-8);
        EXPECT_NEAR(f.at(4).toDouble(), rows[j].t, 1e-6);
        EXPECT_NEAR(f.at(5).toDouble() / rows[j].p, 1.0, 1e-6);
    }
}

struct ModelValues {
    double rSquared, adjRSquared, residualError;
    int dfModel, dfResidual;
    double f, p;
};

// Compares the last four lines (shares, then the F test) with reference values.
void expectModel(const QStringList &lines, const ModelValues &m)
{
    const int shares = int(lines.size()) - 3;
    EXPECT_NEAR(field(lines, shares, 2), m.rSquared, 1e-9);
    EXPECT_NEAR(field(lines, shares, 3), m.adjRSquared, 1e-9);
    EXPECT_NEAR(field(lines, shares, 4), m.residualError, 1e-9);
    const QStringList model = fields(lines.last());
    EXPECT_EQ(model.at(2), QString::number(m.dfModel));
    EXPECT_EQ(model.at(3), QString::number(m.dfResidual));
    EXPECT_NEAR(model.at(4).toDouble() / m.f, 1.0, 1e-9);
    EXPECT_NEAR(model.at(5).toDouble() / m.p, 1.0, 1e-6);
}

}   // namespace

TEST(LinearRegression, AgreesWithReferenceFit)
{
    lomMath engine;
    fillEngine(engine);
    ASSERT_EQ(engine.linearRegression(regressionRequest(29, 32 | 128 | 1024)), 1);

    const QStringList &lines = engine.resultLines;
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.at(0), QStringLiteral("\t\t\t\t\t\t"));
    EXPECT_EQ(lines.at(1), QStringLiteral("y\t(Response)"));
    EXPECT_EQ(fields(lines.at(3)).size(), 3);
    expectCoefficients(lines, 0.296078431373,
                       {{"x1", 1.108823529412, 0.177447730444, 6.248733227749, 0.00153813371904},
                        {"x2", 0.945098039216, 0.154364916640, 6.122492466450, 0.00168618170893}});
    EXPECT_EQ(fields(lines.at(4)).at(6), QStringLiteral("**"));
    EXPECT_EQ(lines.at(6), QStringLiteral("Model\t\tMultiple R-squared \tadjusted R-square\tResid. Std. Error"));
    expectModel(lines, {0.995580135871, 0.993812190219, 0.41666274508, 2, 5, 563.12824712,
                        1.29874024151e-06});
    EXPECT_EQ(fields(lines.at(9)).at(6), QStringLiteral("***"));

    // fit_ and resid_ rows with the response's tag, placed at the relevés' columns.
    ASSERT_EQ(engine.matrix4.rowCount(), 2);
    EXPECT_EQ(engine.matrix4.rowNames, (QStringList{QStringLiteral("fit_y"), QStringLiteral("resid_y")}));
    EXPECT_EQ(engine.matrix4.rowTags, (QList<int>{7, 7}));
    EXPECT_EQ(engine.matrix4.colTags, engine.matrix3.colTags);
    const QList<double> fitted{3.29509803922, 3.45882352941, 7.40294117647, 7.56666666667,
                               11.51078431373, 11.67450980392, 15.61862745098, 17.67254901961};
    for (int t = 0; t < 8; ++t) {
        EXPECT_NEAR(engine.matrix4.value(0, t), fitted.at(t), 1e-9);
        EXPECT_NEAR(engine.matrix4.value(1, t), Y.at(t) - fitted.at(t), 1e-9);
    }
}

// Squared terms: at 3 residual degrees of freedom a normal approximation of the p-values
// would be far off; the Student and F probabilities must match.
TEST(LinearRegression, SquaredTermsAgreeWithReferenceFit)
{
    lomMath engine;
    fillEngine(engine);
    ASSERT_EQ(engine.linearRegression(regressionRequest(30, 1024)), 1);
    EXPECT_EQ(engine.matrix3.rowNames,
              (QStringList{QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("sqr_x1"),
                           QStringLiteral("sqr_x2")}));
    EXPECT_EQ(engine.matrix4.rowCount(), 0);
    const QStringList &lines = engine.resultLines;
    ASSERT_EQ(lines.size(), 12);
    expectCoefficients(lines, 0.601205606908,
                       {{"x1", 1.726213208465, 0.1982478715394, 8.70734800359, 0.00318835646509},
                        {"x2", 0.223923619557, 0.1591558531275, 1.40694555153, 0.25414681408150},
                        {"sqr_x1", -0.086984614449, 0.0260856250750, -3.33458041350, 0.04456686871882},
                        {"sqr_x2", 0.086790014595, 0.0179130508385, 4.84507163952, 0.01677556214666}});
    expectModel(lines, {0.999522102264, 0.998884905283, 0.176877288779, 4, 3, 1568.62341096,
                        2.61106643154e-05});
}

TEST(LinearRegression, MissingValuesStayAtTheirColumns)
{
    lomMath engine;
    QList<double> x1 = X1;
    QList<double> y = Y;
    x1[2] = MissingValue;   // explanatory value missing: no fit, no residual
    y[5] = MissingValue;    // response missing: a fit, no residual, not counted
    engine.addValueRow(x1, 0, QStringLiteral("x1"), 2);
    engine.addValueRow(X2, 1, QStringLiteral("x2"), 2);
    engine.addValueRow(y, 2, QStringLiteral("y"), 1);
    ASSERT_EQ(engine.linearRegression(regressionRequest(29, 32 | 128 | 1024)), 1);

    EXPECT_TRUE(isMissing(engine.matrix4.value(0, 2)));
    EXPECT_TRUE(isMissing(engine.matrix4.value(1, 2)));
    EXPECT_FALSE(isMissing(engine.matrix4.value(0, 5)));
    EXPECT_TRUE(isMissing(engine.matrix4.value(1, 5)));
    // Six complete relevés, three coefficients.
    EXPECT_EQ(fields(engine.resultLines.at(9)).at(3), QStringLiteral("3"));
    // The fit equals the fit of the six complete relevés alone (R: lm on relevés
    // 1, 2, 4, 5, 7, 8).
    EXPECT_NEAR(field(engine.resultLines, 3, 2), 0.279878048780, 1e-9);
    EXPECT_NEAR(field(engine.resultLines, 4, 2), 1.360365853659, 1e-9);
    EXPECT_NEAR(field(engine.resultLines, 5, 2), 0.744512195122, 1e-9);
}

// A response with no more relevés than terms leaves no residual degree of freedom (R:
// summary(lm(y ~ x0 + x1 + x2 + x3)) of five relevés says "ALL 5 residuals are 0: no
// residual degrees of freedom!"): refused, and the reason names it.
TEST(LinearRegression, RefusedResponsesLeaveTheOthersInPlace)
{
    const QString why = QStringLiteral("\nEs braucht mehr Aufnahmen als Terme, damit ein Rest bleibt.");
    // Five relevés and four explanatory rows: fewer than 4 + 2 relevés.
    {
        lomMath engine;
        for (int r = 0; r < 4; ++r)
            engine.addValueRow({1.0 + r, 4.0 - r * r, 2.0, 5.0 * r, 3.0 + r * r * r}, r,
                               QStringLiteral("x%1").arg(r), 2);
        engine.addValueRow({1, 2, 3, 4, 5}, 9, QStringLiteral("y"), 1);
        QString message;
        EXPECT_EQ(engine.linearRegression(regressionRequest(29, 32 | 128 | 1024), &message), 0);
        EXPECT_EQ(message, QStringLiteral("Lineare Regression von „y“: zu wenige Aufnahmen mit Werten für die "
                                          "Terme (5 Aufnahmen, 5 Terme mit dem Achsenabschnitt).")
                               + why);
        EXPECT_EQ(engine.matrix4.rowCount(), 0);
        EXPECT_TRUE(engine.resultLines.isEmpty());
    }
    // A good response followed by one with too few values: the good one keeps its rows
    // and the run counts as done.
    {
        lomMath engine;
        fillEngine(engine);
        engine.addValueRow({1, 2, 3, MissingValue, MissingValue, MissingValue, MissingValue,
                            MissingValue},
                           8, QStringLiteral("sparse"), 1);
        QString message;
        EXPECT_EQ(engine.linearRegression(regressionRequest(29, 32 | 128 | 1024), &message), 1);
        EXPECT_EQ(message, QStringLiteral("Lineare Regression von „sparse“: zu wenige Aufnahmen mit Werten für "
                                          "die Terme (3 Aufnahmen, 3 Terme mit dem Achsenabschnitt).")
                               + why);
        EXPECT_EQ(engine.matrix4.rowNames,
                  (QStringList{QStringLiteral("fit_y"), QStringLiteral("resid_y")}));
        EXPECT_EQ(engine.resultLines.size(), 10);
    }
}

TEST(LinearRegression, SingleExplanatoryRowAndEmptyEngine)
{
    lomMath engine;
    EXPECT_EQ(engine.linearRegression(regressionRequest(29, 1024)), 0);

    engine.addValueRow(X1, 0, QStringLiteral("x1"), 2);
    engine.addValueRow(Y, 1, QStringLiteral("y"), 1);
    ASSERT_EQ(engine.linearRegression(regressionRequest(29, 1024)), 1);
    // R: lm(y ~ x1) gives the slope 2.121428571429; only the estimate is listed.
    const QStringList line = fields(engine.resultLines.at(4));
    ASSERT_EQ(line.size(), 3);
    EXPECT_EQ(line.at(1), QStringLiteral("x1"));
    EXPECT_NEAR(line.at(2).toDouble(), 2.121428571429, 1e-9);
}

TEST(LinearRegression, FitResultOfConstantResponse)
{
    // A constant response explains nothing: the shares cannot be formed, whatever the size
    // of its values.
    lomMatrix x;
    x.appendRow({1, 2, 3, 4}, -1, QString());
    for (double c : {0.1, 1e-9, 7e6}) {
        const RegressionResult constant =
            lomMath::linearFitResult(QStringLiteral("c"), {0.0, c}, {c, c, c, c}, x, nullptr);
        EXPECT_TRUE(isMissing(constant.rSquared)) << c;
    }
    // Ten values 0.1 have a variance of rounding alone (2.1e-34 here; R's var(rep(0.1, 10))
    // gives 0, and summary(lm(rep(0.1, 10) ~ x)) an R-squared of 0.517 out of the rounding,
    // warning "essentially perfect fit"): measured against their own square, constant.
    lomMatrix ten;
    ten.appendRow({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1, QString());
    const QList<double> tenths(10, 0.1);
    ASSERT_GT(listVariance(tenths), 0.0);
    EXPECT_TRUE(isMissing(lomMath::linearFitResult(QStringLiteral("c"), {0.0, 0.1}, tenths, ten, nullptr).rSquared));
    const RegressionResult result =
        lomMath::linearFitResult(QStringLiteral("c"), {0.0, 5.0}, {5, 5, 5, 5}, x, nullptr);
    EXPECT_TRUE(isMissing(result.rSquared));
    EXPECT_TRUE(isMissing(result.adjRSquared));
    EXPECT_EQ(result.dfResidual, 2);
    EXPECT_EQ(result.dfModel, 1);
    EXPECT_EQ(result.ssResidual, 0.0);
    EXPECT_EQ(result.fitted, (QList<double>{5, 5, 5, 5}));
}

TEST(LinearRegression, SharesDoNotDependOnTheResponsesUnits)
{
    // R: summary(lm(I(y * k) ~ x1 + x2)) gives R-squared 0.995580135871 and adjusted
    // 0.993812190219 for every k; the coefficients scale with k.
    lomMatrix x;
    x.appendRow(X1, -1, QString());
    x.appendRow(X2, -1, QString());
    for (double k : {1.0, 1e-6, 1e-12, 1e9}) {
        QList<double> y;
        for (double v : Y)
            y.append(v * k);
        const QList<double> b{1.108823529412 * k, 0.945098039216 * k, 0.296078431373 * k};
        const RegressionResult result = lomMath::linearFitResult(QStringLiteral("y"), b, y, x, nullptr);
        EXPECT_NEAR(result.rSquared, 0.995580135871, 1e-9) << k;
        EXPECT_NEAR(result.adjRSquared, 0.993812190219, 1e-9) << k;
    }
}

namespace {

// Ten relevés with an explanatory row x; the R calls are given with each case.
const QList<double> TenY{2.4, 3.1, 6.9, 7.2, 9.8, 13.1, 13.5, 17.9, 16.2, 21.3};
const QList<double> TenX{1.2, 2.3, 2.9, 4.1, 5.2, 5.8, 7.1, 8.3, 8.8, 10.2};

QList<double> scaled(const QList<double> &values, double factor, double shift = 0.0)
{
    QList<double> result;
    for (double v : values)
        result.append(v * factor + shift);
    return result;
}

const double NotGiven = std::nan("");

// A coefficient line as R's summary(lm()) gives it; NA where R prints NA.
struct TermLine {
    const char *name;
    double estimate, error, t, p;
};

struct AliasCase {
    const char *what;
    int operation;
    QList<std::pair<const char *, QList<double>>> rows;   // the explanatory rows
    QStringList dropped;
    double intercept;
    std::vector<TermLine> terms;
    ModelValues model;   // p NA: no F test
    QList<double> response = TenY;
};

// Every figure as R gives it: NA where R gives NA, else within a relative 1e-7.
void expectFigure(const QString &text, double expected, const char *what)
{
    SCOPED_TRACE(what);
    if (std::isnan(expected)) {
        EXPECT_EQ(text.toStdString(), "NA");
        return;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    ASSERT_TRUE(ok) << text.toStdString();
    EXPECT_NEAR(value, expected, 1e-7 * std::fabs(expected) + 1e-12) << text.toStdString();
}

void expectAliasReport(const QStringList &lines, const AliasCase &c)
{
    expectFigure(fields(lines.at(3)).at(2), c.intercept, "intercept");
    for (size_t j = 0; j < c.terms.size(); ++j) {
        const QStringList f = fields(lines.at(4 + int(j)));
        const TermLine &term = c.terms[j];
        SCOPED_TRACE(term.name);
        ASSERT_GE(f.size(), 3);
        EXPECT_EQ(f.at(1), QString::fromLatin1(term.name));
        expectFigure(f.at(2), term.estimate, "estimate");
        if (c.terms.size() < 2)
            continue;
        ASSERT_EQ(f.size(), 7);
        expectFigure(f.at(3), term.error, "std. error");
        expectFigure(f.at(4), term.t, "t");
        expectFigure(f.at(5), term.p, "p");
    }
    const int shares = int(lines.size()) - 3;
    expectFigure(fields(lines.at(shares)).at(2), c.model.rSquared, "R-squared");
    expectFigure(fields(lines.at(shares)).at(3), c.model.adjRSquared, "adjusted R-squared");
    expectFigure(fields(lines.at(shares)).at(4), c.model.residualError, "residual standard error");
    const QStringList model = fields(lines.last());
    EXPECT_EQ(model.at(2), QString::number(c.model.dfModel));
    EXPECT_EQ(model.at(3), QString::number(c.model.dfResidual));
    expectFigure(model.at(4), c.model.f, "F");
    expectFigure(model.at(5), c.model.p, "p of F");
}

// y <- c(2.4,3.1,6.9,7.2,9.8,13.1,13.5,17.9,16.2,21.3); x <- c(1.2,2.3,2.9,4.1,5.2,5.8,7.1,8.3,8.8,10.2)
std::vector<AliasCase> aliasCases()
{
    // summary(lm(y ~ x + k)), k <- rep(5, 10): k NA, x as in lm(y ~ x).
    const ModelValues xAlone{0.967971345267, 0.963967763426, 1.2009772723, 1, 8, 241.776335183, 2.91510369429e-07};
    const TermLine x{"x", 2.075819545528, 0.133500441424, 15.549158664806, 2.91510369429e-07};
    const TermLine k{"k", NotGiven, NotGiven, NotGiven, NotGiven};
    return {
        {"a constant row", OperationLinearRegression, {{"x", TenX}, {"k", QList<double>(10, 5.0)}}, {"k"}, -0.463831259499, {x, k}, xAlone},
        // summary(lm(y ~ z + x)), z <- 2 * x - 3: the later of the two, x, is NA.
        {"a row aliased with an earlier one", OperationLinearRegression, {{"z", scaled(TenX, 2.0, -3.0)}, {"x", TenX}}, {"x"}, 2.64989805879, {{"z", 1.03790977276, 0.0667502207121, 15.54915866481, 2.91510369429e-07}, {"x", NotGiven, NotGiven, NotGiven, NotGiven}}, xAlone},
        // summary(lm(y ~ x + b + I(x^2) + I(b^2))), b <- c(0,1,1,0,1,0,1,1,0,1): b^2 is b.
        {"a squared 0/1 row", OperationLinearSquared, {{"x", TenX}, {"b", {0, 1, 1, 0, 1, 0, 1, 1, 0, 1}}}, {"sqr_b"}, -0.35488737804137, {{"x", 1.96882266437898, 0.7095840967874, 2.774614979807, 0.0322253726543}, {"b", 0.23732946863860, 0.9026813350455, 0.262916113832, 0.8014103621235}, {"sqr_x", 0.00881449386085, 0.0611729793999, 0.144091295656, 0.8901462884096}, {"sqr_b", NotGiven, NotGiven, NotGiven, NotGiven}}, {0.968446232993, 0.952669349490, 1.376449921409, 3, 6, 61.383874248, 6.7904560232e-05}},
        // y[3] <- NA; k[3] <- 7; summary(lm(y ~ x + k)): k is constant over the relevés used.
        {"a row constant where the response is present",
         OperationLinearRegression,
         {{"x", TenX}, {"k", {5, 5, 7, 5, 5, 5, 5, 5, 5, 5}}},
         {"k"},
         -0.937698170732,
         {{"x", 2.130929878049, 0.135084849428, 15.77475110698, 9.96653083583e-07}, k},
         {0.972639445969, 0.968730795393, 1.153286764642, 1, 7, 248.842772487, 9.96653083583e-07},
         {2.4, 3.1, MissingValue, 7.2, 9.8, 13.1, 13.5, 17.9, 16.2, 21.3}},
        // summary(lm(y ~ k)): the mean alone; R gives R-squared 0 and no F test.
        {"every row left out", OperationLinearRegression, {{"k", QList<double>(10, 5.0)}}, {"k"}, 11.14, {k}, {0.0, 0.0, 6.32687389896, 0, 9, NotGiven, NotGiven}},
    };
}

}   // namespace

// An explanatory row that is constant over the relevés used, or a linear combination of the
// rows before it, is left out as lm leaves it out: its coefficient NA, not counted in the
// degrees of freedom, every other figure as summary(lm()) gives it. Multiplying a row by
// 1e-12 or 1e12 changes no decision and no p-value; its estimate and error scale inversely.
TEST(LinearRegression, AliasedRowsAreLeftOutAsLmLeavesThemOut)
{
    for (const AliasCase &base : aliasCases()) {
        for (int scaledRow = 0; scaledRow < base.rows.size(); ++scaledRow) {
            for (double factor : {1.0, 1e-12, 1e12}) {
                SCOPED_TRACE(std::string(base.what) + ", row " + base.rows.at(scaledRow).first + " times "
                             + std::to_string(factor));
                AliasCase c = base;
                c.rows[scaledRow].second = scaled(c.rows.at(scaledRow).second, factor);
                c.terms[size_t(scaledRow)].estimate /= factor;
                c.terms[size_t(scaledRow)].error /= factor;
                if (c.operation == OperationLinearSquared) {
                    c.terms[size_t(scaledRow + c.rows.size())].estimate /= factor * factor;
                    c.terms[size_t(scaledRow + c.rows.size())].error /= factor * factor;
                }
                lomMath engine;
                for (int v = 0; v < c.rows.size(); ++v)
                    engine.addValueRow(c.rows.at(v).second, v, QString::fromLatin1(c.rows.at(v).first), 2);
                engine.addValueRow(c.response, 9, QStringLiteral("y"), 1);
                ASSERT_EQ(engine.linearRegression(regressionRequest(c.operation, 1024)), 1);
                expectAliasReport(engine.resultLines, c);
                ASSERT_EQ(engine.droppedTerms.size(), 1);
                EXPECT_EQ(engine.droppedTerms.at(0).response, QStringLiteral("y"));
                EXPECT_EQ(engine.droppedTerms.at(0).rows, c.dropped);
            }
        }
    }
}

// The decision is R's: z <- 2 * x - 3 + e * d, d <- c(1,-1,0,0,1,0,-1,0,0,0);
// coef(lm(y ~ x + I(z * f))) gives z NA for e = 1e-8 and a coefficient for e = 1e-4, at every
// f in 1e-12, 1, 1e12. What is left of z beside x is measured against z's own length.
TEST(LinearRegression, AliasingIsDecidedAgainstEachRowsOwnLength)
{
    const QList<double> d{1, -1, 0, 0, 1, 0, -1, 0, 0, 0};
    for (double e : {1e-8, 1e-4}) {
        for (double f : {1e-12, 1.0, 1e12}) {
            SCOPED_TRACE(std::to_string(e) + " " + std::to_string(f));
            QList<double> z;
            for (int t = 0; t < 10; ++t)
                z.append((2 * TenX.at(t) - 3 + e * d.at(t)) * f);
            lomMatrix rows;
            rows.appendRow(TenX, 0, QStringLiteral("x"));
            rows.appendRow(z, 1, QStringLiteral("z"));
            EXPECT_EQ(aliasedRows(rows), e < 1e-6 ? QList<int>{1} : QList<int>());
            const LeastSquaresFit fit = leastSquaresFit(TenY, rows);
            if (e < 1e-6) {
                EXPECT_NEAR(fit.coefficients.at(0), 2.075819545528, 1e-9);
                EXPECT_TRUE(isMissing(fit.coefficients.at(1)));
                EXPECT_EQ(fit.rank, 2);
            } else {
                // R: 14097.33022248, -9396.50104835, 4699.29714398 / f; as good as the
                // near-dependence allows (R's own figures differ by 1e-10 between the f).
                EXPECT_NEAR(fit.coefficients.at(2) / 14097.33022248, 1.0, 1e-7);
                EXPECT_NEAR(fit.coefficients.at(0) / -9396.50104835, 1.0, 1e-7);
                EXPECT_NEAR(fit.coefficients.at(1) * f / 4699.29714398, 1.0, 1e-7);
                EXPECT_EQ(fit.rank, 3);
            }
        }
    }
}
