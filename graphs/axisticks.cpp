// Tick ranges of axes and scales, and the mapping between data values and scene pixels.
#include "axisticks.h"

#include "missingvalues.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr double LargeMagnitude = 4503599627370496.0;   // 2^52: floors change nothing above

// A range narrower than this share of its values' magnitude is one value up to rounding
// (1000 and 1000 + 1e-13). It is measured against the values themselves, so that a range
// in small units (1e-12 .. 5e-12) gets its ticks as one in units of 1 does.
constexpr double LeastRelativeSpan = 1e-12;

double safeFloor(double value)
{
    return std::fabs(value) < LargeMagnitude ? std::floor(value) : value;
}

double safeCeil(double value)
{
    return std::fabs(value) < LargeMagnitude ? std::ceil(value) : value;
}

// A value divided by a tick step is a whole number when the value lies on a tick, but the
// division rounds (0.3 / 0.1 is 2.9999999999999996, 2e-14 / 2.5e-15 may be 7.999999999999999):
// a ratio this close to a whole number is taken as it, so that a value on a tick is found on
// it in any unit.
constexpr double RatioRounding = 1e-9;

double ratioFloor(double ratio)
{
    return safeFloor(ratio + RatioRounding * std::max(1.0, std::fabs(ratio)));
}

double ratioCeil(double ratio)
{
    return safeCeil(ratio - RatioRounding * std::max(1.0, std::fabs(ratio)));
}

}   // namespace

// The decimals a label needs to show the value with six significant figures: those of its
// shortest text, and the exponent's where the text has one (2.5e-14 needs 15, 1.5e+20 none).
int labelDigits(double value)
{
    const QString text = QString::number(value, 'g', 6);
    const int e = text.indexOf(QLatin1Char('e'));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    const int point = mantissa.indexOf(QLatin1Char('.'));
    const int digits = point < 0 ? 0 : int(mantissa.size()) - point - 1;
    return std::max(0, digits - exponent);
}

AxisTicks computeTicks(bool extend, double min, double max, double minSteps, double base)
{
    AxisTicks ticks;
    double span = max - min;
    if (!(span > LeastRelativeSpan * std::max(std::fabs(min), std::fabs(max)))) {
        ticks.step = 1.0;
        ticks.start = safeFloor(min);
        ticks.end = safeCeil(max);
        ticks.count = ticks.end - ticks.start;
        ticks.quartered = false;
        ticks.decimals = 0;
        return ticks;
    }
    double h = 1.0;
    while (span < base) {
        span *= base;
        h /= base;
    }
    while (span > base) {
        span /= base;
        h *= base;
    }
    while (span < minSteps) {
        span *= 2.0;
        h *= 0.5;
    }
    const double m = ratioFloor(min / h);
    if (!extend) {
        ticks.start = m;
        ticks.decimals = 0;
        ticks.quartered = false;
    } else {
        double a = 0.0;
        double b = 0.0;
        if (min / h - m < 0.1) {
            h /= 4.0;
            a = ratioFloor(min / h) * h;
            b = a + 4.0 * h;
            ticks.start = ratioFloor(min / h) - 1.0;
            ticks.quartered = true;
        } else {
            a = m * h;
            b = (m + 1.0) * h;
            ticks.start = m;
            ticks.quartered = false;
        }
        ticks.decimals = std::max(labelDigits(a), labelDigits(b));
    }
    ticks.end = ratioCeil(max / h);
    ticks.count = ticks.end - ticks.start;
    ticks.step = h;
    return ticks;
}

QPair<double, double> valueRange(const QList<QList<double>> &lists)
{
    bool any = false;
    double low = 0.0;
    double high = 0.0;
    for (const QList<double> &list : lists) {
        for (double value : list) {
            if (isMissing(value))
                continue;
            if (!any) {
                low = high = value;
                any = true;
            } else {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    }
    if (!any)
        return {MissingValue, MissingValue};
    return {low, high};
}

void SceneMapping::fit(double x0, double y0, double width, double height, int viewWidth,
                       int viewHeight, bool equalScales)
{
    dataX0 = x0;
    dataY0 = y0;
    dataWidth = width;
    dataHeight = height;
    sceneWidth = viewWidth - 5;
    sceneHeight = viewHeight - 5;
    // An axis whose values are all one whole number spans nothing; one pixel per unit
    // keeps its points on the drawing instead of at an infinite position.
    scaleX = width != 0.0 ? (sceneWidth - 2 * marginX) / width : 1.0;
    scaleY = height != 0.0 ? (sceneHeight - 2 * marginY) / height : 1.0;
    if (equalScales)
        scaleX = scaleY = std::min(scaleX, scaleY);
}

QPoint SceneMapping::toScene(double x, double y) const
{
    const double sx = (x - dataX0) * scaleX + marginX;
    const double sy = (dataY0 + dataHeight - y) * scaleY + marginY;
    return QPoint(int(sx), int(sy));
}

QPointF SceneMapping::toWorld(const QPointF &scenePoint) const
{
    return QPointF((scenePoint.x() - marginX) / scaleX + dataX0,
                   dataY0 + dataHeight - (scenePoint.y() - marginY) / scaleY);
}

QList<int> drawnTickIndices(const AxisTicks &ticks)
{
    QList<int> indices;
    const int n = tickPositionCount(ticks);
    for (int i = 0; i < n; ++i) {
        if (!ticks.quartered || i % 4 == 1)
            indices.append(i);
    }
    return indices;
}

int tickPositionCount(const AxisTicks &ticks)
{
    return int(std::ceil(ticks.count)) + 1;
}
