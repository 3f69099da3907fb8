// Tick ranges of axes and scales, and the mapping between data values and scene pixels.
#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointF>

// The ticks of one axis or numeric scale: ticks run from start * step to end * step.
struct AxisTicks {
    bool quartered = false;   // step divided by four, range extended down by one step
    double start = 0.0;       // first tick in units of step
    double end = 1.0;         // last tick in units of step
    double count = 1.0;       // end - start
    double step = 1.0;        // tick step in data units
    int decimals = -1;        // digits after the point of the tick labels; -1 until computed
};

// A tidy tick step (a power of ten, its half or its quarter) giving between minSteps and
// base steps over min .. max. With extend the labels' decimals are fixed and a minimum on
// a tick gets a quartered step and one extra step below.
AxisTicks computeTicks(bool extend, double min, double max, double minSteps = 3.0,
                       double base = 10.0);

// Digits after the first '.' of the value's six-significant-digit text; 0 without a point.
int labelDigits(double value);

// The smallest and largest value that is not missing over all lists; both MissingValue
// when there is none.
QPair<double, double> valueRange(const QList<QList<double>> &lists);

// Data rectangle mapped onto a drawing of sceneWidth x sceneHeight pixels, keeping
// marginX / marginY free at the sides. Scene Y grows downwards, data Y upwards.
struct SceneMapping {
    int sceneWidth = 0;
    int sceneHeight = 0;
    int marginX = 70;
    int marginY = 50;
    double dataX0 = 0.0;
    double dataY0 = 0.0;
    double dataWidth = 1.0;
    double dataHeight = 1.0;
    double scaleX = 1.0;
    double scaleY = 1.0;

    // Fits the data rectangle into a view of the given size (the drawing is 5 pixels
    // smaller); with equalScales both scales take the smaller one. A zero span keeps the
    // scale at 1 pixel per unit instead of dividing by zero.
    void fit(double x0, double y0, double width, double height, int viewWidth,
             int viewHeight, bool equalScales);
    // Whole scene pixels, truncated toward zero.
    QPoint toScene(double x, double y) const;
    QPointF toWorld(const QPointF &scenePoint) const;
};

// The tick positions of an axis that get a drawn tick: all, or with a quartered step
// those on the unquartered step (index mod 4 == 1).
QList<int> drawnTickIndices(const AxisTicks &ticks);
// Number of tick positions: ceil(count) + 1.
int tickPositionCount(const AxisTicks &ticks);
