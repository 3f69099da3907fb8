// The graph window's axes: the world rectangle from the tick ranges, tick marks with their
// labels, axis lines and titles.
#include "lomgraph.h"

#include "lomsettings.h"
#include "numbertext.h"
#include "graphsettings.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>

#include <cmath>

// Needs the ranges of varLayer, so computeRanges must have run on that layer. drawAxes and
// drawTick read the ticks and the mapping set up here and must come after it.
void lomGraph::setUpAxes()
{
    // Cleared first, so that an emptied setting does not leave the titles of the previous drawing.
    yTitle.clear();
    xTitle.clear();
    const QString titles = settings->getValue(settings->graphTxtAxes);
    if (!titles.isEmpty()) {
        // "Time;Cover" gives both titles. ";Cover" leaves the x title empty, for which drawAxes
        // puts in the row name; parts after the second are ignored.
        const QStringList parts = titles.split(QLatin1Char(';'));
        xTitle = parts.at(0);
        if (parts.size() >= 2)
            yTitle = parts.at(1);
    }
    xTicks = computeTicks(true, varLayer.xMin, varLayer.xMax, 3.0, 10.0);
    yTicks = computeTicks(true, varLayer.yMin, varLayer.yMax, 3.0, 10.0);
    // The world rectangle runs from tick to tick, not from data minimum to maximum. start counts
    // in steps: start 2, step 5 and count 4 give origin 10 and width 20, an axis from 10 to 30.
    fitScales(xTicks.start * xTicks.step, yTicks.start * yTicks.step, xTicks.count * xTicks.step,
              yTicks.count * yTicks.step);
    xTickCount = tickPositionCount(xTicks);
    yTickCount = tickPositionCount(yTicks);
}

void lomGraph::drawAxes()
{
    QFont titleFont;
    titleFont.fromString(axisFont);
    const QPair<int, int> oX = graphOffset(settings->getValue(settings->graphOfsScaleX));
    const QPair<int, int> oY = graphOffset(settings->getValue(settings->graphOfsScaleY));
    for (int i : drawnTickIndices(xTicks))
        drawTick(i, true, oX, oY);
    for (int i : drawnTickIndices(yTicks))
        drawTick(i, false, oX, oY);

    const double left = xTicks.start * xTicks.step;
    const double right = (xTicks.start + xTicks.count) * xTicks.step;
    const double bottom = yTicks.start * yTicks.step;
    const double top = (yTicks.start + yTicks.count) * yTicks.step;
    // Whole pixels from toScene; both axis lines start at (xl, yb), so they meet in the corner.
    const int yb = toScene(left, bottom).y();
    const int xl = toScene(left, bottom).x();
    scene->addLine(QLineF(QPointF(xl, yb), QPointF(toScene(right, bottom).x(), yb)), QPen());
    scene->addLine(QLineF(QPointF(xl, yb), QPointF(xl, toScene(left, top).y())), QPen());

    const QPair<int, int> axisX = graphOffset(settings->getValue(settings->graphOfsAxesX));
    const QPair<int, int> axisY = graphOffset(settings->getValue(settings->graphOfsAxesY));
    QString xText = xTitle;
    if (xText.isEmpty())
        xText = varLayer.xNames.value(0);
    QGraphicsTextItem *xItem = scene->addText(xText, titleFont);
    // Half the text width is taken off to centre the title: at scene width 600 and no offset, a
    // title 80 wide starts at 300 - 40 = 260.
    const int xWidth = int(0.5 * xItem->boundingRect().width());
    xItem->setPos(int(mapping.sceneWidth * 0.5) + axisX.first - xWidth, yb + 20);

    QString yText = yTitle;
    // Several Y rows share the axis, so no single row name would fit it.
    if (yText.isEmpty())
        yText = varLayer.yRows.size() > 1 ? QStringLiteral("Values") : varLayer.yNames.value(0);
    QGraphicsTextItem *yItem = scene->addText(yText, titleFont);
    // The item turns about its top left corner, and at -90 degrees the text runs upwards from
    // there. Half its width is therefore added: with yb 400 and width 100 it starts at 250 and
    // ends at 150, centred on 200.
    const int yWidth = int(0.5 * yItem->boundingRect().width());
    yItem->setPos(axisY.first, int(0.5 * yb) + axisY.second + yWidth);
    yItem->setRotation(yTitleRotation);
}

// Both offsets are passed in for either axis, but only the one of the axis drawn is applied.
void lomGraph::drawTick(int index, bool xAxis, QPair<int, int> xOffset, QPair<int, int> yOffset)
{
    const AxisTicks &ticks = xAxis ? xTicks : yTicks;
    const double v = (ticks.start + index) * ticks.step;
    // The other coordinate is the start of the other axis, which puts the mark on the axis line.
    const QPoint p = xAxis ? toScene(v, yTicks.start * yTicks.step)
                           : toScene(xTicks.start * xTicks.step, v);
    NumberFormat format;
    format.selector = 'f';
    format.style2 = 'f';
    format.precision2 = ticks.decimals;
    format.fixedDecimals2 = ticks.decimals;
    const QString text = formatNumber(v, &format);

    const QPen pen(Qt::black, 1);
    auto *label = new QGraphicsTextItem(text);
    const double size = label->font().pointSizeF();
    // The label width is estimated from its characters without the decimal points: "12.5" counts
    // as 3, which at size 10 moves an x label 12 pixels left and a y label 30 + 12.
    const double n = double(text.size() - text.count(QLatin1Char('.')));
    if (xAxis) {
        scene->addLine(QLineF(p.x(), p.y() - 5, p.x(), p.y() + 5), pen);
        label->setPos(p.x() - 0.4 * n * size + xOffset.first,
                      p.y() + 0.4 * size + xOffset.second);
    } else {
        scene->addLine(QLineF(p.x() - 5, p.y(), p.x() + 5, p.y()), pen);
        label->setPos(p.x() - n * size + yOffset.first - 12, p.y() - 1.5 * size + yOffset.second);
    }
    // The scene owns the label from here on.
    scene->addItem(label);
}
