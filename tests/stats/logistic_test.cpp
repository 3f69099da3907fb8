// Logistic regression: class probabilities, their ranking, left-out relevés and failures.
#include <gtest/gtest.h>

#include <cmath>

#include "calcrequest.h"
#include "calctestsupport.h"
#include "fixturetable.h"
#include "logistic.h"
#include "lommath.h"

namespace {

CalcRequest logisticRequest(int operation, int count = 5)
{
    CalcRequest request = calcRequest(CategoryRegression, operation);
    request.outputCount = count;
    return request;
}

void expectColumnsSumToOne(const lomMatrix &p)
{
    for (int t = 0; t < p.colCount(); ++t) {
        double sum = 0.0;
        for (int c = 0; c < p.rowCount(); ++c) {
            EXPECT_TRUE(std::isfinite(p.value(c, t)));
            sum += p.value(c, t);
        }
        EXPECT_NEAR(sum, 1.0, 1e-12) << "column " << t;
    }
}

// The notice of classes that the variables separate.
bool separationNoticed(const QString &message)
{
    return message.contains(QStringLiteral("trennen die Klassen"));
}

// The log-likelihood of the fit: the sum over the relevés of the log of the probability of
// the relevé's own class.
double logLikelihood(const lomMatrix &p, const QStringList &labels)
{
    double sum = 0.0;
    for (int t = 0; t < p.colCount(); ++t)
        sum += std::log(p.value(int(p.rowNames.indexOf(labels.at(p.colTags.at(t)))), t));
    return sum;
}

}   // namespace

// R's fits are written by tests/stats/fixtures/logistic.R into logistic_expected.txt. The
// library's trainer alone stopped short of the maximum: on mite Topo its log-likelihood was
// -38.555153, its probabilities up to 2e-3 away from glm's.
TEST(LogisticRegression, ProbabilitiesAgreeWithR)
{
    struct Case {
        const char *model;   // as in logistic_expected.txt, and the R call
        const char *file;
        QStringList variables;
        const char *classes;
        double logLik;
    };
    const Case cases[] = {
        // logLik(glm(Topo ~ SubsDens + WatrCont, binomial, mite.env))
        {"mite Topo", "mite_env.txt", texts({"SubsDens", "WatrCont"}), "Topo", -38.5549508015},
        // logLik(multinom(Shrub ~ SubsDens + WatrCont, mite.env))
        {"mite Shrub", "mite_env.txt", texts({"SubsDens", "WatrCont"}), "Shrub", -55.4075693309},
        // logLik(glm(depth ~ av + elev + slope, binomial, brycesite)); 15 relevés without depth
        {"bryce depth", "brycesite.txt", texts({"av", "elev", "slope"}), "depth", -92.2971498098},
        // logLik(multinom(pos ~ av + elev + slope, brycesite)): five classes
        {"bryce pos", "brycesite.txt", texts({"av", "elev", "slope"}), "pos", -221.660340382},
    };
    const FixtureTable expected = readFixtureTable(QStringLiteral("logistic_expected.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        const FixtureTable table = readFixtureTable(QString::fromUtf8(c.file));
        lomMath engine;
        for (qsizetype v = 0; v < c.variables.size(); ++v)
            engine.addRow(table.column(c.variables.at(v)), int(v), c.variables.at(v), 2, 0);
        const QStringList labels = table.column(QString::fromUtf8(c.classes));
        engine.addRow(labels, 9, QStringLiteral("Klasse"), 8, 0);
        QString message;
        ASSERT_TRUE(engine.logisticRegression(logisticRequest(31), message));
        EXPECT_EQ(message, QString());
        const lomMatrix &p = engine.matrix4;
        expectColumnsSumToOne(p);
        EXPECT_NEAR(logLikelihood(p, labels), c.logLik, 1e-8);

        int compared = 0;
        for (qsizetype k = 0; k < expected.columns.at(0).size(); ++k) {
            if (expected.columns.at(0).at(k) != QString::fromUtf8(c.model))
                continue;
            const int releve = expected.columns.at(1).at(k).toInt();
            const int row = int(p.rowNames.indexOf(expected.columns.at(2).at(k)));
            const int column = int(p.colTags.indexOf(releve));
            ASSERT_GE(row, 0);
            ASSERT_GE(column, 0) << releve;
            EXPECT_NEAR(p.value(row, column), expected.columns.at(3).at(k).toDouble(), 1e-6)
                << "relevé " << releve << " class " << expected.columns.at(2).at(k).toStdString();
            ++compared;
        }
        EXPECT_EQ(compared, p.rowCount() * p.colCount());
    }
}

// Where the variables separate the classes the likelihood rises towards a supremum that no
// finite model reaches (glm warns "fitted probabilities numerically 0 or 1 occurred" and
// multinom stops somewhere on the way): the fit is still placed, with a notice.
TEST(LogisticRegression, SeparatedClassesAreNoticed)
{
    struct Case {
        const char *what;
        QList<double> x;
        QStringList labels;
        bool separated;
    };
    const Case cases[] = {
        {"complete: a below 3.5, b above", {1, 2, 3, 4, 5, 6}, texts({"a", "a", "a", "b", "b", "b"}), true},
        {"quasi-complete: both classes only at 3", {1, 2, 3, 3, 4, 5}, texts({"a", "a", "a", "b", "b", "b"}), true},
        {"one class of three apart", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, texts({"a", "a", "a", "b", "c", "b", "c", "c", "b", "c"}), true},
        {"overlapping classes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, texts({"a", "a", "a", "b", "a", "b", "a", "b", "b", "b"}), false},
        // glm warns of probabilities numerically 0 or 1 here, but the maximum exists: a
        // slope of 0.498 (glm(y ~ x, binomial)) fits the overlap around 0.
        {"far-out relevés beside an overlap", {-1000, -500, -3, -2, -1, 0, 1, 2, 3, 500, 1000}, texts({"a", "a", "a", "b", "a", "b", "a", "b", "b", "b", "b"}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        engine.addValueRow(c.x, 0, QStringLiteral("x"), 2);
        engine.addRow(c.labels, 0, QStringLiteral("group"), 8, 0);
        QString message;
        ASSERT_TRUE(engine.logisticRegression(logisticRequest(31), message));
        EXPECT_EQ(separationNoticed(message), c.separated) << message.toStdString();
        expectColumnsSumToOne(engine.matrix4);
        EXPECT_EQ(engine.matrix4.colCount(), c.x.size());
    }

    // Complete separation: the fit runs on towards probabilities of 0 and 1.
    lomMath engine;
    engine.addValueRow({1, 2, 3, 4, 5, 6}, 0, QStringLiteral("x"), 2);
    engine.addRow(texts({"a", "a", "a", "b", "b", "b"}), 0, QStringLiteral("group"), 8, 0);
    QString message;
    ASSERT_TRUE(engine.logisticRegression(logisticRequest(31), message));
    EXPECT_LT(engine.matrix4.value(1, 0), 1e-6);
    EXPECT_GT(engine.matrix4.value(1, 5), 1 - 1e-6);

    // The far-out relevés have the probabilities of glm: 0.242585009925796 at x = -3.
    lomMath far;
    far.addValueRow({-1000, -500, -3, -2, -1, 0, 1, 2, 3, 500, 1000}, 0, QStringLiteral("x"), 2);
    far.addRow(texts({"a", "a", "a", "b", "a", "b", "a", "b", "b", "b", "b"}), 0,
               QStringLiteral("group"), 8, 0);
    ASSERT_TRUE(far.logisticRegression(logisticRequest(31), message));
    EXPECT_NEAR(far.matrix4.value(1, 2), 0.242585009925796, 1e-9);
    EXPECT_NEAR(far.matrix4.value(1, 8), 0.864102696591231, 1e-9);
    EXPECT_LT(far.matrix4.value(1, 0), 1e-12);
}

// Variables that depend on each other, and a class that no relevé of the fit holds, change
// nothing in the probabilities of the others: fitted(glm(b ~ x, binomial)) for x = 1..10.
// R: fitted(glm(factor(labels) ~ x, binomial)) is pb; glm gives the later of two aliased
// terms, and a constant one, the coefficient NA (glm(... ~ x + I(2 * x + 1)),
// glm(... ~ x + k)), whatever their units; the row is left out and named.
// fitted(glm(factor(labels) ~ k, binomial)) is the share of b, 0.5.
TEST(LogisticRegression, DependentVariablesAndEmptyClasses)
{
    const QList<double> pb{0.0454262001383404, 0.0856088191035160, 0.1555439449804706,
                           0.2659910342086817, 0.4162096375019272, 0.5837903624980730,
                           0.7340089657913185, 0.8444560550195295, 0.9143911808964841,
                           0.9545737998616597};
    const QList<double> x{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const QList<double> twiceX{3, 5, 7, 9, 11, 13, 15, 17, 19, 21};
    QList<double> tinyTwiceX;
    for (double v : twiceX)
        tinyTwiceX.append(v * 1e-12);
    const QStringList labels = texts({"a", "a", "a", "b", "a", "b", "a", "b", "b", "b"});
    struct Case {
        const char *what;
        QList<QList<double>> variables;
        QStringList labels;
        int classB;   // the row of class b
        QStringList dropped;
        QList<double> expectedB;
    };
    const Case cases[] = {
        {"x alone", {x}, labels, 1, {}, pb},
        {"x and 2x + 1", {x, twiceX}, labels, 1, {"v1"}, pb},
        {"x and (2x + 1) 1e-12", {x, tinyTwiceX}, labels, 1, {"v1"}, pb},
        {"x and a constant", {x, QList<double>(10, 4.0)}, labels, 1, {"v1"}, pb},
        {"x and a constant 4e12", {x, QList<double>(10, 4e12)}, labels, 1, {"v1"}, pb},
        {"a constant alone", {QList<double>(10, 4.0)}, labels, 1, {"v0"}, QList<double>(10, 0.5)},
        // Class c is held by the relevé whose x is missing only.
        {"an empty class", {x + QList<double>{MissingValue}}, labels + texts({"c"}), 1, {}, pb},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        for (qsizetype v = 0; v < c.variables.size(); ++v)
            engine.addValueRow(c.variables.at(v), int(v), QStringLiteral("v%1").arg(v), 2);
        engine.addRow(c.labels, 0, QStringLiteral("group"), 8, 0);
        QString message;
        ASSERT_TRUE(engine.logisticRegression(logisticRequest(31), message));
        EXPECT_EQ(message, QString());
        const lomMatrix &p = engine.matrix4;
        ASSERT_EQ(p.colCount(), 10);
        for (int t = 0; t < 10; ++t)
            EXPECT_NEAR(p.value(c.classB, t), c.expectedB.at(t), 1e-9) << t;
        expectColumnsSumToOne(p);
        if (p.rowCount() == 3) {
            EXPECT_EQ(p.rowNames.at(2), QStringLiteral("c"));
            EXPECT_EQ(p.rows.at(2), QList<double>(10, 0.0));
        }
        ASSERT_EQ(engine.droppedTerms.size(), c.dropped.isEmpty() ? 0 : 1);
        if (!c.dropped.isEmpty()) {
            EXPECT_EQ(engine.droppedTerms.at(0).rows, c.dropped);
        }
    }
}

TEST(LogisticRegression, TwoClassesAgreeWithReferenceModel)
{
    lomMath engine;
    engine.addValueRow({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, QStringLiteral("x"), 2);
    engine.addRow(texts({"a", "a", "a", "b", "a", "b", "a", "b", "b", "b"}), 0,
                  QStringLiteral("group"), 8, 0);
    QString message;
    ASSERT_TRUE(engine.logisticRegression(logisticRequest(31, 1), message));
    EXPECT_TRUE(message.isEmpty());

    // R: fitted(glm(b ~ x, family = binomial)) for the share of class b.
    const QList<double> pb{0.04542620014, 0.0856088191, 0.155543945, 0.2659910342,
                           0.4162096375, 0.5837903625, 0.7340089658, 0.844456055,
                           0.9143911809, 0.9545737999};
    const lomMatrix &p = engine.matrix4;
    ASSERT_EQ(p.rowCount(), 2);
    EXPECT_EQ(p.rowNames, texts({"a", "b"}));
    ASSERT_EQ(p.colCount(), 10);
    for (int t = 0; t < 10; ++t)
        EXPECT_NEAR(p.value(1, t), pb.at(t), 0.005) << "relevé " << t;
    expectColumnsSumToOne(p);

    // One rank: the most probable class and its probability per relevé.
    ASSERT_EQ(engine.frame4.rowCount(), 2);
    EXPECT_EQ(engine.frame4.rowNames, texts({"Rang 1", "Wert 1"}));
    EXPECT_EQ(engine.frame4.value(0, 0), QStringLiteral("a"));
    EXPECT_EQ(engine.frame4.value(0, 9), QStringLiteral("b"));
    EXPECT_NEAR(engine.frame4.value(1, 9).toDouble(), p.value(1, 9), 1e-6);
}

TEST(LogisticRegression, UnlabelledAndIncompleteCasesAreLeftOut)
{
    lomMath engine;
    engine.addRow(texts({"1", "2", "3", "4", "NA", "6", "7", "8", "9", "10", "11"}), 0,
                  QStringLiteral("x"), 2, 0);
    engine.addRow(texts({"a", "a", "", "a", "b", "b", "a", "b", "b", "a", "b"}), 0,
                  QStringLiteral("group"), 8, 0);
    QString message;
    ASSERT_TRUE(engine.logisticRegression(logisticRequest(31), message));
    // The empty label is no class; relevé 2 has none and relevé 4 a missing value.
    EXPECT_EQ(engine.matrix4.rowNames, texts({"a", "b"}));
    EXPECT_EQ(engine.matrix4.colTags, (QList<int>{0, 1, 3, 5, 6, 7, 8, 9, 10}));
    expectColumnsSumToOne(engine.matrix4);
    // Two classes give two ranks, however many are asked for.
    EXPECT_EQ(engine.frame4.rowCount(), 4);
    EXPECT_EQ(engine.frame4.colCount(), 9);
}

TEST(LogisticRegression, SquaredTermsJoinTheModel)
{
    lomMath engine;
    engine.addValueRow({-4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, -5}, 0, QStringLiteral("x"), 2);
    engine.addRow(texts({"out", "out", "in", "out", "in", "in", "in", "out", "in", "out", "out",
                         "out"}),
                  0, QStringLiteral("group"), 8, 0);
    QString message;
    ASSERT_TRUE(engine.logisticRegression(logisticRequest(32), message));
    EXPECT_EQ(engine.matrix3.rowNames, texts({"x", "sqr_x"}));
    // Only the squared term separates "in" around 0 from "out" at both ends.
    EXPECT_GT(engine.matrix4.value(1, 4), 0.5);
    EXPECT_LT(engine.matrix4.value(1, 11), 0.5);
    EXPECT_LT(engine.matrix4.value(1, 0), 0.5);
}

TEST(LogisticRegression, ProbabilitiesOfLargePredictors)
{
    struct Case {
        QList<double> predictors;
        QList<double> shares;
    };
    const double e = std::exp(1.0);
    const std::vector<Case> cases{
        {{0.0}, {0.5, 0.5}},
        {{1.0, 0.0}, {e / (e + 2), 1 / (e + 2), 1 / (e + 2)}},
        // exp(800) overflows a double; the shares must not turn into NaN.
        {{800.0}, {1.0, 0.0}},
        {{-800.0}, {0.0, 1.0}},
        {{1000.0, 1000.0}, {0.5, 0.5, 0.0}},
        {{}, {1.0}},
    };
    for (const Case &c : cases) {
        const QList<double> shares = logitProbabilities(c.predictors);
        ASSERT_EQ(shares.size(), c.shares.size());
        for (qsizetype i = 0; i < shares.size(); ++i)
            EXPECT_NEAR(shares.at(i), c.shares.at(i), 1e-12) << i;
    }
}

// Refusals say why. R: glm(factor(c("a", "b")) ~ x, binomial) with x = 1, 2 and glm(y ~ x1
// + x2) of three relevés fit every relevé exactly ("fitted probabilities numerically 0 or 1
// occurred"); glm of one class stops ("y values must be 0 <= y <= 1" for a factor of one level).
TEST(LogisticRegression, NothingToFitAndRefusedModels)
{
    const QString failed = QStringLiteral("Logistische Regression fehlgeschlagen: ");
    const QString tooFew = failed + QStringLiteral("zu wenige Aufnahmen für die Terme (%1 Aufnahmen mit Klasse und "
                                                   "Werten, %2 Terme mit der Konstanten).\nEs braucht mehr "
                                                   "Aufnahmen als Terme.");
    struct Case {
        const char *what;
        QStringList labels;
        QList<QList<double>> x;
        QString message;   // "" when there is nothing to fit
    };
    const std::vector<Case> cases{
        {"no treatment columns", {}, {{1, 2, 3, 4}}, QString()},
        {"one class", texts({"a", "a", "a", "a", "a"}), {{1, 2, 3, 4, 5}}, failed + QStringLiteral("die Aufnahmen mit Werten in allen Zeilen gehören zu weniger als 2 Klassen.")},
        {"too few relevés", texts({"a", "b"}), {{1, 2}}, tooFew.arg(2).arg(2)},
        {"as many terms as relevés", texts({"a", "b", "a"}), {{1, 2, 3}, {1, 4, 2}}, tooFew.arg(3).arg(3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        for (qsizetype v = 0; v < c.x.size(); ++v)
            engine.addValueRow(c.x.at(v), int(v), QStringLiteral("x%1").arg(v), 2);
        if (!c.labels.isEmpty())
            engine.addRow(c.labels, 0, QStringLiteral("group"), 8, 0);
        else
            engine.frame1.appendRow({}, 0, QStringLiteral("group"));
        QString message;
        EXPECT_FALSE(engine.logisticRegression(logisticRequest(31), message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(engine.matrix4.rowCount(), 0);
        EXPECT_EQ(engine.frame4.rowCount(), 0);
    }
    lomMath empty;
    QString message;
    EXPECT_FALSE(empty.logisticRegression(logisticRequest(31), message));
    EXPECT_TRUE(message.isEmpty());
}

// A row that lies r of its own length off the span of the others: from r = 1e-7 on it is
// fitted as any other (the probabilities those of the span, whatever r), below it is left
// out and named, as the linear regression leaves it out. R:
//   x1 <- c(3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8); x2 <- c(2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5)
//   e <- qr.resid(qr(cbind(1, x1, x2)), c(1, -2, 0, 3, -1, 2, -3, 1, 0, -2, 1, 0)); e <- e / sqrt(sum(e^2))
//   base <- x1 + 2 * x2; x3 <- base + r * sqrt(sum(base^2)) * e
//   two classes: fitted(glm(y2 ~ x1 + x2 + x3, binomial)), logLik -5.3961467341 for every
//   r in 1.5e-7 .. 1e-4; left out: glm(y2 ~ x1 + x2), logLik -6.3512082406.
//   three classes: multinom(y3 ~ Q) on Q <- qr.Q(qr(cbind(1, x1, x2, x3)))[, -1] (the same
//   span, well conditioned; reltol = 1e-16), logLik -8.2286860652; left out -12.5111138433.
TEST(LogisticRegression, NearlyDependentRowsAreFittedOrNamed)
{
    const QList<double> x1{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
    const QList<double> x2{2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5};
    const QList<double> e{0.33282474579925636, -0.32927178511347477, 0.13587075370587695,
                          0.59280918330533305, -0.12804501172784366, 0.087116750321502179,
                          -0.35882134385600117, 0.013971902540969758, 0.063067359289952052,
                          -0.44139768727515422, 0.18721795696740656, -0.15534282395782301};
    const double baseLength = 52.345009313209601;
    const QStringList y2 = texts({"a", "b", "a", "a", "b", "b", "a", "b", "a", "b", "b", "a"});
    const QStringList y3 = texts({"a", "b", "c", "a", "b", "c", "c", "b", "a", "c", "a", "b"});
    // fitted(glm(y2 ~ x1 + x2 + x3, binomial)) at r = 1e-6, and fitted(glm(y2 ~ x1 + x2, binomial)).
    const QList<double> kept{0.070463471586, 0.870384548107, 0.096454367863, 0.301781580807,
                             0.335769382318, 0.887089352286, 0.313223161388, 0.869314198009,
                             0.205524838621, 0.955565550610, 0.308037947291, 0.786391601568};
    const QList<double> dropped{0.201832232870, 0.592619322255, 0.166396725138, 0.690052704163,
                                0.269578835572, 0.909935851743, 0.120309314207, 0.851405778663,
                                0.269578835572, 0.764675700680, 0.463654880838, 0.699959818297};
    for (double r : {1e-8, 5e-8, 1.5e-7, 1e-6, 3e-6, 1e-5, 1e-4}) {
        for (double unit : {1e-12, 1.0, 1e12}) {
            SCOPED_TRACE(testing::Message() << "r " << r << " unit " << unit);
            const bool fitted = r > 1e-7;
            QList<double> x3;
            for (int t = 0; t < 12; ++t)
                x3.append((x1.at(t) + 2 * x2.at(t) + r * baseLength * e.at(t)) * unit);
            for (const QStringList &labels : {y2, y3}) {
                lomMath engine;
                engine.addValueRow(x1, 0, QStringLiteral("x1"), 2);
                engine.addValueRow(x2, 1, QStringLiteral("x2"), 2);
                engine.addValueRow(x3, 2, QStringLiteral("x3"), 2);
                engine.addRow(labels, 0, QStringLiteral("group"), 8, 0);
                QString message;
                ASSERT_TRUE(engine.logisticRegression(logisticRequest(31), message));
                EXPECT_EQ(message, QString());
                const lomMatrix &p = engine.matrix4;
                expectColumnsSumToOne(p);
                ASSERT_EQ(p.colCount(), 12);
                double logLik = 0.0;
                for (int t = 0; t < 12; ++t)
                    logLik += std::log(p.value(int(p.rowNames.indexOf(labels.at(t))), t));
                if (labels == y2) {
                    EXPECT_NEAR(logLik, fitted ? -5.3961467341 : -6.3512082406, 1e-8);
                    for (int t = 0; t < 12; ++t)
                        EXPECT_NEAR(p.value(1, t), (fitted ? kept : dropped).at(t), 1e-7) << t;
                } else {
                    EXPECT_NEAR(logLik, fitted ? -8.2286860652 : -12.5111138433, 1e-7);
                }
                ASSERT_EQ(engine.droppedTerms.size(), fitted ? 0 : 1);
                if (!fitted) {
                    EXPECT_EQ(engine.droppedTerms.at(0).rows, QStringList{QStringLiteral("x3")});
                }
            }
        }
    }
}
