// Pictures of plot symbols: the transparent pixmap of a symbol and its polygon shapes.
#pragma once

#include <QList>
#include <QPixmap>
#include <QRectF>

#include "plotsymbol.h"

class QPainter;

// Logical size of a symbol picture (drawn at four device pixels per logical pixel).
constexpr int SymbolPixmapSize = 64;

// The symbol drawn centred, rotated and antialiased on a transparent 64 x 64 logical pixmap
// (256 x 256 device pixels); what reaches beyond the edge is cut off. An unreadable colour
// draws nothing. With `symbols`, a copy of the symbol is appended to it.
QPixmap makeSymbolPixmap(const PlotSymbol &symbol, QList<PlotSymbol> *symbols = nullptr);

// The triangle (apex up) and the upright cross filling the rectangle, drawn with the
// painter's current pen and brush.
void drawTriangleSymbol(const QRectF &rect, QPainter &painter);
void drawCrossSymbol(const QRectF &rect, QPainter &painter);
