// Plot symbols: the marker record of the graphs and its one-line text form.
#pragma once

#include <array>

#include <QColor>
#include <QString>

// The shape codes of a plot symbol; any other code draws nothing.
enum SymbolShape {
    ShapeEllipse = 0,
    ShapeRectangle = 1,
    ShapeTriangle = 2,
    ShapeCross = 3
};

// The marker of one data point, legend entry or preview. Text form:
// shape(shape,rotation,penWidth,aspect);size(size);rgba(r,g,b,a)
struct PlotSymbol {
    int shape = ShapeEllipse;
    int rotation = 0;   // degrees, clockwise on screen
    int penWidth = 0;   // outline width; 0 fills the shape with the thinnest outline
    int aspect = 0;     // -100..100: below 0 narrows the width, above 0 lowers the height
    int size = 10;      // width and height in logical pixels before the aspect
    QColor color = QColor(0, 0, 0);

    bool operator==(const PlotSymbol &other) const
    {
        return shape == other.shape && rotation == other.rotation && penWidth == other.penWidth
               && aspect == other.aspect && size == other.size && color == other.color;
    }
    bool operator!=(const PlotSymbol &other) const { return !(*this == other); }
};

// Four numbers of a text like shape(2,45,0,0): the part between the first '(' and the next
// ')' (the whole text without '('), split at ','; missing or unreadable numbers are 0.
using ShapeNumbers = std::array<int, 4>;
ShapeNumbers parseShapeText(const QString &text);

// The text form of the symbol, the colour as rgba(r,g,b,a).
QString symbolToText(const PlotSymbol &symbol);
// The symbol of a text form; never fails: what is missing keeps the default symbol's value
// (ellipse, size 10, black), unreadable numbers are 0.
PlotSymbol parseSymbol(const QString &text);
