// The pictures of palettes: the preview stripes and shapes, the combo and label pictures.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "palette.h"
#include "palettefile.h"
#include "palettepreview.h"
#include "sharedconstants_palettes.h"

namespace {

// The preview drawn into a transparent image of the given size.
QImage previewOf(const QString &text, int width = 200, int height = 60)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawPalettePreview(0, 0, parsePalette(text), painter, QRectF(0, 0, 255, 255));
    painter.end();
    return image;
}

bool blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

}   // namespace

TEST(PalettePreview, ColourStripesAndShapesSitAtTheirPlaces)
{
    // Two colour stripes 6 pixels apart, each 10 wide: the first spans x 3..6 of its target
    // (the middle 30 of 64), the second begins 6 further right.
    const QImage colours = previewOf(QStringLiteral("Color;T;rgb(255,0,0);rgb(0,0,255)"));
    EXPECT_EQ(colours.pixelColor(4, 25), QColor(255, 0, 0));
    EXPECT_EQ(colours.pixelColor(11, 25), QColor(0, 0, 255));
    EXPECT_EQ(qAlpha(colours.pixel(4, 5)), 0);   // the stripe ends above and below
    EXPECT_EQ(qAlpha(colours.pixel(30, 25)), 0);

    // An unreadable colour keeps its place but shows nothing.
    const QImage gap = previewOf(QStringLiteral("Color;T;rgb(300,0,0);rgb(0,0,255)"));
    EXPECT_EQ(qAlpha(gap.pixel(4, 25)), 0);
    EXPECT_EQ(gap.pixelColor(11, 25), QColor(0, 0, 255));

    // Shapes 16 pixels apart, black.
    const QImage shapes = previewOf(QStringLiteral("Shape;T;shape(1);shape(1)"));
    EXPECT_EQ(shapes.pixelColor(25, 25), QColor(0, 0, 0));
    EXPECT_EQ(shapes.pixelColor(41, 25), QColor(0, 0, 0));
    EXPECT_EQ(qAlpha(shapes.pixel(25, 5)), 0);

    for (const QString &text : {SharedConstants::GradientBlue, QStringLiteral("0"),
                                QStringLiteral("Other;N;rgb(1,2,3)")})
        EXPECT_TRUE(blank(previewOf(text))) << text.toStdString();
}

TEST(PalettePreview, ComboAndLabelPictures)
{
    const Palette colours = parsePalette(SharedConstants::PaletteMixed);
    const Palette shapes = parsePalette(SharedConstants::ShapeSetMixed);
    EXPECT_EQ(paletteComboPixmap(PaletteSourceColorSystem, colours).size(), QSize(64, 32));
    EXPECT_EQ(paletteComboPixmap(PaletteSourceColorCollection, colours).size(), QSize(64, 32));
    EXPECT_EQ(paletteComboPixmap(PaletteSourceShapeSystem, shapes).size(), QSize(112, 32));
    EXPECT_EQ(paletteComboIconSize(PaletteSourceColorCollection), QSize(64, 24));
    EXPECT_EQ(paletteComboIconSize(PaletteSourceShapeCollection), QSize(72, 24));
    const QImage label = paletteLabelPixmap(SharedConstants::PaletteMixed).toImage();
    EXPECT_EQ(label.size(), QSize(192, 32));
    EXPECT_EQ(label.pixelColor(14, 20), QColor(213, 94, 0));   // first stripe, shifted by 10
    // A value map without the key hands over "0": a palette without items, an empty picture.
    EXPECT_TRUE(blank(paletteLabelPixmap(QStringLiteral("0")).toImage()));
}
