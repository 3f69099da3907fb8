// Drawing plot symbols into transparent high-resolution pixmaps.
#include "plotsymbolpixmap.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace {

constexpr int DevicePixelRatio = 4;
// The widest pen the toolkit takes; a wider one from a damaged text is drawn this wide.
constexpr int WidestPen = (1 << 15) - 1;

}  // namespace

void drawTriangleSymbol(const QRectF &rect, QPainter &painter)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const QPolygonF corners{{x, y + h}, {x + w, y + h}, {x + w / 2, y}};
    painter.drawPolygon(corners, Qt::OddEvenFill);
}

void drawCrossSymbol(const QRectF &rect, QPainter &painter)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const qreal cx = x + w / 2, cy = y + h / 2, dx = w / 12, dy = h / 12;
    const QPolygonF corners{{x, cy + dy},      {cx - dx, cy + dy}, {cx - dx, y + h},
                            {cx + dx, y + h},  {cx + dx, cy + dy}, {x + w, cy + dy},
                            {x + w, cy - dy},  {cx + dx, cy - dy}, {cx + dx, y},
                            {cx - dx, y},      {cx - dx, cy - dy}, {x, cy - dy}};
    painter.drawPolygon(corners, Qt::OddEvenFill);
}

QPixmap makeSymbolPixmap(const PlotSymbol &symbol, QList<PlotSymbol> *symbols)
{
    QPixmap pixmap(SymbolPixmapSize * DevicePixelRatio, SymbolPixmapSize * DevicePixelRatio);
    pixmap.setDevicePixelRatio(DevicePixelRatio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An invalid colour (a channel outside 0..255 in the text) is drawn invisible rather
    // than in whatever colour the toolkit makes of it.
    const QColor colour = symbol.color.isValid() ? symbol.color : QColor(Qt::transparent);
    QBrush brush(Qt::transparent, Qt::SolidPattern);
    if (symbol.penWidth == 0)
        brush.setColor(colour);
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(qBound(0, symbol.penWidth, WidestPen));
    painter.setPen(pen);
    painter.setBrush(brush);

    painter.translate(SymbolPixmapSize / 2, SymbolPixmapSize / 2);
    painter.rotate(symbol.rotation);
    qreal w = symbol.size;
    qreal h = symbol.size;
    if (symbol.aspect < 0)
        w = (qreal(symbol.aspect) + 100) * symbol.size / 100;
    else if (symbol.aspect > 0)
        h = (100 - qreal(symbol.aspect)) * symbol.size / 100;
    painter.translate(-w / 2, -h / 2);
    const QRectF rect(0, 0, w - 1, h - 1);

    switch (symbol.shape) {
    case ShapeEllipse:
        painter.drawEllipse(rect);
        break;
    case ShapeRectangle:
        painter.drawRect(rect);
        break;
    case ShapeTriangle:
        drawTriangleSymbol(rect, painter);
        break;
    case ShapeCross:
        drawCrossSymbol(rect, painter);
        break;
    default:
        break;
    }
    if (symbols)
        symbols->append(symbol);
    painter.end();
    return pixmap;
}

QPixmap SymbolPixmapCache::picture(const PlotSymbol &symbol)
{
    // The text form names every property that shows, the colour with its alpha; an invalid
    // colour (drawn invisible) must not share black's picture.
    const QString key = symbol.color.isValid() ? symbolToText(symbol)
                                               : symbolToText(symbol) + QStringLiteral("!");
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd())
        return found.value();
    const QPixmap pixmap = makeSymbolPixmap(symbol);
    pictures.insert(key, pixmap);
    return pixmap;
}
