// Tick ranges of axes, value ranges and the mapping between data values and scene pixels.
#include <gtest/gtest.h>

#include "axisticks.h"
#include "missingvalues.h"

#include <QString>

TEST(GraphTicks, ChoosesTidyStepsAndExtendsAMinimumOnATick)
{
    struct Case {
        double min, max;
        bool quartered;
        double start, end, step;
        int decimals;
    };
    const Case cases[] = {
        {0.3, 8.7, false, 0, 9, 1, 0},
        {2, 37, false, 0, 4, 10, 0},
        {0, 37, true, -1, 15, 2.5, 0},
        {0.02, 0.05, true, 7, 20, 0.0025, 2},
        {1, 1.4, true, 39, 56, 0.025, 1},
        // A minimum on a tick whose division rounds below it (0.3 / 0.1 = 2.9999999999999996).
        {0.3, 0.7, true, 11, 28, 0.025, 1},
        {5.5, 5.5, false, 5, 6, 1, 0},
        {-7, -7, false, -7, -7, 1, 0},
    };
    for (const Case &c : cases) {
        const AxisTicks t = computeTicks(true, c.min, c.max);
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
        EXPECT_EQ(t.quartered, c.quartered);
        EXPECT_DOUBLE_EQ(t.start, c.start);
        EXPECT_DOUBLE_EQ(t.end, c.end);
        EXPECT_DOUBLE_EQ(t.count, c.end - c.start);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        EXPECT_EQ(t.decimals, c.decimals);
    }
}

// The ticks of a range in small or large units are those of the range in units of 1, their
// step in the range's unit: the same start, end and quartering. (The rule is the program's
// own; R's pretty() chooses other steps.)
TEST(GraphTicks, ARangeInSmallOrLargeUnitsGetsTheTicksOfUnitsOfOne)
{
    const double ranges[][2] = {{0.3, 8.7}, {2, 37}, {0, 37}, {0.02, 0.05}, {1, 1.4}, {-3.5, -1.25}};
    for (const auto &range : ranges) {
        for (bool extend : {true, false}) {
            const AxisTicks reference = computeTicks(extend, range[0], range[1]);
            for (double unit : {1e-12, 1e12}) {
                SCOPED_TRACE(testing::Message() << range[0] << " .. " << range[1] << " x " << unit
                                                << (extend ? " extended" : ""));
                const AxisTicks t = computeTicks(extend, range[0] * unit, range[1] * unit);
                EXPECT_EQ(t.quartered, reference.quartered);
                EXPECT_DOUBLE_EQ(t.start, reference.start);
                EXPECT_DOUBLE_EQ(t.end, reference.end);
                EXPECT_DOUBLE_EQ(t.count, reference.count);
                EXPECT_NEAR(t.step / unit, reference.step, 1e-12 * reference.step);
                // An extended axis writes the labels of its drawn ticks with the decimals they
                // need: a label read back is its tick (at units of 1e-12 six decimals were "0.00000").
                if (extend) {
                    for (int i : drawnTickIndices(t)) {
                        const double v = (t.start + i) * t.step;
                        EXPECT_NEAR(QString::number(v, 'f', t.decimals).toDouble(), v, 1e-6 * t.step);
                    }
                }
            }
        }
    }
    // A range of rounding only is one value: 1000 .. 1000 + 1e-13 as 1000 .. 1000.
    const AxisTicks one = computeTicks(false, 1000, 1000 + 1e-13);
    EXPECT_DOUBLE_EQ(one.step, 1);
    EXPECT_DOUBLE_EQ(one.start, 1000);
}

TEST(GraphTicks, WithoutExtensionKeepsTheStepAndAQuarteredAxisDrawsEveryFourthTick)
{
    const AxisTicks scale = computeTicks(false, 10, 20);
    EXPECT_FALSE(scale.quartered);
    EXPECT_DOUBLE_EQ(scale.start, 10);
    EXPECT_DOUBLE_EQ(scale.end, 20);
    EXPECT_DOUBLE_EQ(scale.step, 1);

    const AxisTicks axis = computeTicks(true, 0, 37);
    EXPECT_EQ(tickPositionCount(axis), 17);
    EXPECT_EQ(drawnTickIndices(axis), (QList<int>{1, 5, 9, 13}));
    EXPECT_EQ(drawnTickIndices(computeTicks(true, 0.3, 8.7)).size(), 10);
    // Huge values are taken as they are instead of floored.
    EXPECT_DOUBLE_EQ(computeTicks(false, 1e300, 1e300).start, 1e300);
}

TEST(GraphRanges, SkipMissingValues)
{
    EXPECT_EQ(valueRange({{3, MissingValue, -1}, {MissingValue, 8}}), qMakePair(-1.0, 8.0));
    const QPair<double, double> none = valueRange({{MissingValue}, {}});
    EXPECT_TRUE(isMissing(none.first));
    EXPECT_TRUE(isMissing(none.second));
}

TEST(GraphMapping, FitsTheDataRectangleAndMapsBothWays)
{
    SceneMapping m;
    m.fit(0, 0, 10, 10, 660, 400, true);
    EXPECT_DOUBLE_EQ(m.scaleX, 29.5);
    EXPECT_DOUBLE_EQ(m.scaleY, 29.5);
    m.fit(0, 0, 10, 10, 660, 400, false);
    EXPECT_DOUBLE_EQ(m.scaleX, (655.0 - 140) / 10);
    EXPECT_EQ(m.toScene(0, 0), QPoint(70, 345));
    EXPECT_EQ(m.toScene(10, 10), QPoint(585, 50));
    const double points[][2] = {{3.33, 7.77}, {-2.5, 0.01}, {9.99, 12.4}};
    for (const auto &p : points) {
        const QPointF back = m.toWorld(m.toScene(p[0], p[1]));
        EXPECT_NEAR(back.x(), p[0], 1 / m.scaleX);
        EXPECT_NEAR(back.y(), p[1], 1 / m.scaleY);
    }
    // A span of nothing keeps points on the drawing.
    m.fit(5, 5, 0, 0, 660, 400, false);
    EXPECT_EQ(m.toScene(5, 5), QPoint(70, 50));
}
