// Preview pictures of palettes: colour stripes or shapes side by side, for combo-box items
// and the value labels of the choice dialogs.
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include "palette.h"

class QPainter;

// Draws the palette's entries with the painter, each symbol picture's `source` part into
// its target: a colour item i as a 30-pixel square squeezed into (x0 + 6i, y, 10, 50), a
// shape item i as a black symbol of size 15 in (x0 + 16i, y, 50, 50). Other kinds, "Grad"
// included, draw nothing.
void drawPalettePreview(int x0, int y, const Palette &palette, QPainter &painter,
                        const QRectF &source);

// The icon of a palette in a source's combo box: 64 x 32 for the colour sources, else
// 112 x 32, transparent, the preview drawn at (0, -10).
QPixmap paletteComboPixmap(const QString &source, const Palette &palette);
// The icon size of a source's combo box: 64 x 24 for the colour sources, else 72 x 24.
QSize paletteComboIconSize(const QString &source);

// The picture of a palette text in a value label: 192 x 32, the preview drawn at (10, 0).
QPixmap paletteLabelPixmap(const QString &paletteText);
