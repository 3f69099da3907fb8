// Drawing plot symbols into transparent high-resolution pixmaps.
#include "plotsymbolpixmap.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "checkedlists.h"

namespace {

// Device pixels per logical pixel in each direction; symbols are drawn in logical units and stay
// sharp when enlarged.
constexpr int DevicePixelRatio = 4;
// The widest pen the toolkit takes; a wider one from a damaged text is drawn this wide.
constexpr int WidestPen = (1 << 15) - 1;

}   // namespace

void drawTriangleSymbol(const QRectF &rect, QPainter &painter)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const QPolygonF corners(listOrThrow<QPointF>({{x, y + h}, {x + w, y + h}, {x + w / 2, y}}));
    painter.drawPolygon(corners, Qt::OddEvenFill);
}

void drawCrossSymbol(const QRectF &rect, QPainter &painter)
{
    // The half width of a bar is a twelfth of the box, so a bar takes a sixth of it: in a box 12
    // wide the upright bar runs from 5 to 7.
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const qreal cx = x + w / 2, cy = y + h / 2, dx = w / 12, dy = h / 12;
    // clang-format off
    const QPolygonF corners(listOrThrow<QPointF>({{x, cy + dy},      {cx - dx, cy + dy}, {cx - dx, y + h},
                                                  {cx + dx, y + h},  {cx + dx, cy + dy}, {x + w, cy + dy},
                                                  {x + w, cy - dy},  {cx + dx, cy - dy}, {cx + dx, y},
                                                  {cx - dx, y},      {cx - dx, cy - dy}, {x, cy - dy}}));
    // clang-format on
    painter.drawPolygon(corners, Qt::OddEvenFill);
}

QPixmap makeSymbolPixmap(const PlotSymbol &symbol, QList<PlotSymbol> *symbols)
{
    QPixmap pixmap(SymbolPixmapSize * DevicePixelRatio, SymbolPixmapSize * DevicePixelRatio);
    // Set before the painter begins, so that the painter works in logical units.
    pixmap.setDevicePixelRatio(DevicePixelRatio);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An invalid colour (a channel outside 0..255 in the text) is drawn invisible rather
    // than in whatever colour the toolkit makes of it.
    const QColor colour = symbol.color.isValid() ? symbol.color : QColor(Qt::transparent);
    QBrush brush(Qt::transparent, Qt::SolidPattern);
    // Only a pen width of exactly 0 fills the shape; with any other width it is an outline with a
    // transparent inside.
    if (symbol.penWidth == 0)
        brush.setColor(colour);
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    // Width 0 is Qt's cosmetic pen, one device pixel wide at any scale. A negative width becomes 0
    // here but has not filled the brush above.
    pen.setWidth(qBound(0, symbol.penWidth, WidestPen));
    painter.setPen(pen);
    painter.setBrush(brush);

    // The order matters: the origin goes to the middle first, so the rotation turns the symbol
    // about the pixmap's centre, and the shift by half its size comes last, along the turned axes.
    painter.translate(SymbolPixmapSize / 2, SymbolPixmapSize / 2);
    painter.rotate(symbol.rotation);
    qreal w = symbol.size;
    qreal h = symbol.size;
    // A negative aspect narrows the symbol, a positive one flattens it. With size 20, -40 gives 60
    // * 20 / 100 = 12 wide and 20 high, and 40 gives 20 wide and 12 high.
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
    // An unknown shape leaves the pixmap transparent, for which trimSymbolPixmap returns a null
    // pixmap.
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
    // Every property that shows, the colour with its alpha; an invalid colour (drawn
    // invisible) must not share black's picture.
    const int fields[] = {symbol.shape, symbol.rotation, symbol.penWidth, symbol.aspect,
                          symbol.size, symbol.color.isValid() ? int(symbol.color.rgba()) : 0,
                          symbol.color.isValid() ? 1 : 0};
    // The key is a copy of the raw bytes, so it outlives the array; an array of int has no padding
    // that could make equal symbols differ.
    const QByteArray key(reinterpret_cast<const char *>(fields), sizeof fields);
    const auto found = pictures.find(key);
    if (found != pictures.end())
        return found->second;
    // Copies of a QPixmap share its cacheKey(), by which trimmed() recognises a picture handed out
    // again.
    const QPixmap pixmap = makeSymbolPixmap(symbol);
    pictures.insert(key, pixmap);
    return pixmap;
}

// Cuts the picture down to the smallest part around its centre that holds all ink. The part is
// symmetric about that centre, so it can be drawn centred like the whole; `offset` gets its top
// left corner in logical pixels.
QPixmap trimSymbolPixmap(const QPixmap &picture, QPointF *offset)
{
    // In this format each line is an array of QRgb, so the alpha can be read directly.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int ratio = qMax(1, qRound(picture.devicePixelRatio()));
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    int reachX = 0;
    int reachY = 0;
    bool inked = false;
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            inked = true;
            // The distance goes to the pixel's outer edge, hence the + 1 on the far side: with cx
            // = 128, pixels 118 and 137 both reach 10.
            reachX = qMax(reachX, qMax(cx - x, x + 1 - cx));
            reachY = qMax(reachY, qMax(cy - y, y + 1 - cy));
        }
    }
    // Set before the early return, so a blank picture reports a zero offset.
    if (offset)
        *offset = QPointF();
    if (!inked)
        return QPixmap();
    // Whole logical pixels, so the part lands on the same device pixels as the whole.
    reachX = (reachX + ratio - 1) / ratio * ratio;
    // Rounded up to a multiple of the ratio: at ratio 4 a reach of 10 becomes 13 / 4 * 4 = 12, and
    // with cx = 128 the offset is (128 - 12) / 4 = 29.
    reachY = (reachY + ratio - 1) / ratio * ratio;
    QPixmap part = QPixmap::fromImage(image.copy(cx - reachX, cy - reachY, 2 * reachX, 2 * reachY));
    part.setDevicePixelRatio(picture.devicePixelRatio());
    if (offset)
        *offset = QPointF(double(cx - reachX) / ratio, double(cy - reachY) / ratio);
    return part;
}

// Unlike in trimSymbolPixmap, `offset` must not be null here.
QPixmap SymbolPixmapCache::trimmed(const QPixmap &picture, QPointF *offset)
{
    const auto found = middles.find(picture.cacheKey());
    if (found != middles.end()) {
        *offset = found->second.offset;
        return found->second.pixmap;
    }
    Middle middle;
    middle.pixmap = trimSymbolPixmap(picture, &middle.offset);
    // A blank picture's null result is stored as well, so its pixels are not searched again.
    middles.insert(picture.cacheKey(), middle);
    *offset = middle.offset;
    return middle.pixmap;
}
