// Drawing palette previews from symbol pictures.
#include "palettepreview.h"

#include <QPainter>

#include "palettefile.h"
#include "plotsymbolpixmap.h"

namespace {

// Counted in the symbol picture's device pixels, not its logical ones.
const QRectF FullSymbolPicture(0, 0, 255, 255);

// A transparent pixmap with the palette's preview drawn at (x0, y).
QPixmap previewPixmap(int width, int height, int x0, int y, const Palette &palette)
{
    QPixmap pixmap(width, height);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawPalettePreview(x0, y, palette, painter, FullSymbolPicture);
    // Painting has to be over before the pixmap is copied out.
    painter.end();
    return pixmap;
}

}   // namespace

void drawPalettePreview(int x0, int y, const Palette &palette, QPainter &painter,
                        const QRectF &source)
{
    const bool colours = palette.kind == QLatin1String("Color");
    const bool shapes = palette.kind == QLatin1String("Shape");
    if (!colours && !shapes)
        return;
    for (qsizetype i = 0; i < palette.items.size(); ++i) {
        const PaletteItem &item = palette.items.at(i);
        PlotSymbol symbol;
        QRectF target;
        if (colours) {
            symbol.shape = ShapeRectangle;
            symbol.size = 30;
            symbol.color = paletteItemColor(item);
            // Neighbouring targets overlap by 4, but mostly with transparent margin: from the full
            // picture, a 30-unit square is about 120 of 255 device pixels, so some 4.7 of the 10
            // wide, and fits the step of 6.
            target = QRectF(x0 + 6 * i, y, 10, 50);
        } else {
            // A shape entry's own aspect is not shown; every shape is drawn nearly square.
            symbol.shape = item[0];
            symbol.rotation = item[1];
            symbol.penWidth = item[2];
            symbol.aspect = 1;
            symbol.size = 15;
            // Here too only margins overlap: size 15 is about 60 of 255 device pixels, some 12 of
            // the 50 wide, within the step of 16.
            target = QRectF(x0 + 16 * i, y, 50, 50);
        }
        painter.drawPixmap(target, makeSymbolPixmap(symbol), source);
    }
}

QPixmap paletteComboPixmap(const QString &source, const Palette &palette)
{
    // With y = -10 the middle of the 50-high targets lies at 15, near the middle of the 32-high
    // pixmap.
    return previewPixmap(isColourPaletteSource(source) ? 64 : 112, 32, 0, -10, palette);
}

QSize paletteComboIconSize(const QString &source)
{
    return isColourPaletteSource(source) ? QSize(64, 24) : QSize(72, 24);
}

QPixmap paletteLabelPixmap(const QString &paletteText)
{
    return previewPixmap(192, 32, 10, 0, parsePalette(paletteText));
}
