// Logistic regression: class probabilities, their ranking, left-out relevés and failures.
#include <gtest/gtest.h>

#include <cmath>

#include "calcrequest.h"
#include "calctestsupport.h"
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

}   // namespace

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

TEST(LogisticRegression, NothingToFitAndRefusedModels)
{
    struct Case {
        const char *what;
        QStringList labels;
        QList<double> x;
        bool fails;   // the library refuses: a message, nothing placed
    };
    const std::vector<Case> cases{
        {"no treatment columns", {}, {1, 2, 3, 4}, false},
        {"one class", texts({"a", "a", "a", "a", "a"}), {1, 2, 3, 4, 5}, true},
        {"too few relevés", texts({"a", "b"}), {1, 2}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lomMath engine;
        engine.addValueRow(c.x, 0, QStringLiteral("x"), 2);
        if (!c.labels.isEmpty())
            engine.addRow(c.labels, 0, QStringLiteral("group"), 8, 0);
        else
            engine.frame1.appendRow({}, 0, QStringLiteral("group"));
        QString message;
        EXPECT_FALSE(engine.logisticRegression(logisticRequest(31), message));
        EXPECT_EQ(message.startsWith(QStringLiteral("Logistische Regression fehlgeschlagen: ")),
                  c.fails);
        EXPECT_EQ(engine.matrix4.rowCount(), 0);
        EXPECT_EQ(engine.frame4.rowCount(), 0);
    }
    lomMath empty;
    QString message;
    EXPECT_FALSE(empty.logisticRegression(logisticRequest(31), message));
    EXPECT_TRUE(message.isEmpty());
}
