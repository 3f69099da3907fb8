// Pictures of plot symbols: the transparent pixmap of a symbol and its polygon shapes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include "hashtables.h"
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

// The inked middle of a symbol picture: the smallest part centred like the whole picture
// that holds every visible pixel, in whole logical pixels. `offset` gets where that part
// lies in the picture (logical pixels), so drawing it there looks like drawing the whole.
// A picture without ink gives a null pixmap.
QPixmap trimSymbolPixmap(const QPixmap &picture, QPointF *offset);

// Symbol pictures by look: symbols that look alike share one picture, so a drawing holds
// one pixmap per distinct symbol however many points show it.
class SymbolPixmapCache {
public:
    // The picture of the symbol (makeSymbolPixmap), drawn on first use.
    QPixmap picture(const PlotSymbol &symbol);
    // The inked middle of a picture (trimSymbolPixmap), cut once per picture.
    QPixmap trimmed(const QPixmap &picture, QPointF *offset);
    void clear()
    {
        pictures.clear();
        middles.clear();
    }
    int size() const { return int(pictures.size()); }

private:
    struct Middle {
        QPixmap pixmap;
        QPointF offset;
    };
    HashMap<QByteArray, QPixmap> pictures;   // by the symbol's properties
    HashMap<qint64, Middle> middles;         // by the whole picture's cache key
};
