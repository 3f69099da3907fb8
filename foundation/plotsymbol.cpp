// Text form of plot symbols: writing and reading.
#include "plotsymbol.h"

#include <QStringList>

#include "numbertext.h"

// Turns a plot symbol into one line of three parts divided by ';' and reads it back by position,
// one lenient number reader serving both the shape and the size part.
ShapeNumbers parseShapeText(const QString &text)
{
    QString inner = text;
    const qsizetype open = inner.indexOf(QLatin1Char('('));
    if (open >= 0)
        inner = inner.mid(open + 1);
    // Searched only after the head is cut off, so a ')' standing before the '(' does not end the
    // numbers.
    const qsizetype close = inner.indexOf(QLatin1Char(')'));
    if (close >= 0)
        inner.truncate(close);
    const QStringList parts = inner.split(QLatin1Char(','), Qt::KeepEmptyParts);
    ShapeNumbers numbers{0, 0, 0, 0};
    // Position decides the meaning: "shape(2,x,5)" gives 2,0,5,0, and a fifth number is ignored.
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts.at(i).toInt(&ok, 10);
        numbers[i] = ok ? value : 0;
    }
    return numbers;
}

QString symbolToText(const PlotSymbol &symbol)
{
    return QStringLiteral("shape(%1,%2,%3,%4);size(%5);")
               .arg(symbol.shape)
               .arg(symbol.rotation)
               .arg(symbol.penWidth)
               .arg(symbol.aspect)
               .arg(symbol.size)
           + colorToRgba(symbol.color);
}

PlotSymbol parseSymbol(const QString &text)
{
    PlotSymbol symbol;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Splitting yields at least one part even for an empty text, so part 0 needs no check.
    const ShapeNumbers shape = parseShapeText(parts.at(0));
    symbol.shape = shape[0];
    symbol.rotation = shape[1];
    symbol.penWidth = shape[2];
    symbol.aspect = shape[3];
    // "size(12)" reads as 12,0,0,0, of which the first counts; an empty size part gives 0, not the
    // default 10.
    if (parts.size() > 1)
        symbol.size = parseShapeText(parts.at(1))[0];
    if (parts.size() > 2)
        symbol.color = colorFromText(parts.at(2));
    return symbol;
}
