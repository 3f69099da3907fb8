// The pictures of plot symbols: shapes, sizes, colours, outlines, rotation and aspect.
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "plotsymbol.h"
#include "plotsymbolpixmap.h"

namespace {

// The symbol's picture as an image of 256 x 256 device pixels (4 per logical pixel).
QImage pictureOf(const PlotSymbol &symbol)
{
    return makeSymbolPixmap(symbol).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour at a logical position measured from the picture's centre (x right, y down).
QColor at(const QImage &image, double dx, double dy)
{
    return image.pixelColor(int((32 + dx) * 4), int((32 + dy) * 4));
}

bool inked(const QImage &image, double dx, double dy)
{
    return at(image, dx, dy).alpha() > 128;
}

// Width and height, in logical pixels, of the region drawn mostly opaque.
QSizeF inkedSize(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    if (right < 0)
        return QSizeF(0, 0);
    return QSizeF((right - left + 1) / 4.0, (bottom - top + 1) / 4.0);
}

}   // namespace

TEST(PlotSymbolPicture, FilledShapesHaveTheirSizeAndColour)
{
    const QImage ellipse = pictureOf(parseSymbol(QString()));
    EXPECT_EQ(ellipse.size(), QSize(256, 256));
    EXPECT_EQ(makeSymbolPixmap(PlotSymbol()).deviceIndependentSize(), QSizeF(64, 64));
    EXPECT_EQ(at(ellipse, 0, 0), QColor(0, 0, 0));
    EXPECT_NEAR(inkedSize(ellipse).width(), 9, 1);
    EXPECT_NEAR(inkedSize(ellipse).height(), 9, 1);
    EXPECT_FALSE(inked(ellipse, 3.5, 3.5));   // the ellipse leaves the corners free

    const QImage square = pictureOf(parseSymbol(QStringLiteral("shape(1)")));
    EXPECT_TRUE(inked(square, 3.5, 3.5));
    EXPECT_TRUE(inked(square, -4.2, -4.2));

    const QImage big = pictureOf(parseSymbol(QStringLiteral("shape(1);size(30)")));
    EXPECT_NEAR(inkedSize(big).width(), 29, 1);

    const QImage blue = pictureOf(parseSymbol(QStringLiteral("shape(0,0,0,0);size(12);rgb(0,0,255)")));
    EXPECT_EQ(at(blue, 0, 0), QColor(0, 0, 255));
    EXPECT_NEAR(inkedSize(blue).width(), 11, 1);
}

TEST(PlotSymbolPicture, AspectNarrowsOrLowers)
{
    const QSizeF narrow = inkedSize(pictureOf(PlotSymbol{1, 0, 0, -50, 20, Qt::black}));
    EXPECT_NEAR(narrow.width(), 9, 1);
    EXPECT_NEAR(narrow.height(), 19, 1);
    const QSizeF low = inkedSize(pictureOf(PlotSymbol{1, 0, 0, 50, 20, Qt::black}));
    EXPECT_NEAR(low.width(), 19, 1);
    EXPECT_NEAR(low.height(), 9, 1);
}

TEST(PlotSymbolPicture, PenWidthDrawsAnOutlineOnly)
{
    const QImage outline = pictureOf(PlotSymbol{1, 0, 3, 0, 20, QColor(200, 0, 0)});
    EXPECT_EQ(at(outline, 0, 0).alpha(), 0);
    EXPECT_TRUE(inked(outline, -9.5, 0));
    EXPECT_EQ(at(outline, -9.5, 0).red(), 200);
    const QImage filled = pictureOf(PlotSymbol{1, 0, 0, 0, 20, QColor(200, 0, 0)});
    EXPECT_EQ(at(filled, 0, 0), QColor(200, 0, 0));
}

TEST(PlotSymbolPicture, TriangleAndCrossesFollowTheirCorners)
{
    // Triangle with its apex up: wide at the bottom, narrow at the top.
    const QImage triangle = pictureOf(PlotSymbol{2, 0, 0, 0, 40, Qt::black});
    EXPECT_TRUE(inked(triangle, -15, 17));
    EXPECT_FALSE(inked(triangle, -15, -15));
    EXPECT_TRUE(inked(triangle, 0, -15));
    // Turned clockwise by 90 degrees the apex points to the right.
    const QImage turned = pictureOf(PlotSymbol{2, 90, 0, 0, 40, Qt::black});
    EXPECT_TRUE(inked(turned, 15, 0));
    EXPECT_TRUE(inked(turned, -17, 15));
    EXPECT_FALSE(inked(turned, 15, 15));

    // Upright cross: arms along the axes, nothing on the diagonals; turned by 45 degrees the
    // other way round.
    const QImage plus = pictureOf(PlotSymbol{3, 0, 0, 0, 40, Qt::black});
    const QImage x = pictureOf(PlotSymbol{3, 45, 0, 0, 40, Qt::black});
    EXPECT_TRUE(inked(plus, 0, 0));
    EXPECT_TRUE(inked(plus, 0, 15));
    EXPECT_TRUE(inked(plus, 15, 0));
    EXPECT_FALSE(inked(plus, 10, 10));
    EXPECT_TRUE(inked(x, 10, 10));
    EXPECT_TRUE(inked(x, -10, 10));
    EXPECT_FALSE(inked(x, 0, 15));
    EXPECT_FALSE(inked(x, 15, 0));
}

TEST(PlotSymbolPicture, NothingIsDrawnForUnknownShapesOrUnreadableColours)
{
    for (const PlotSymbol &s : {PlotSymbol{4, 0, 0, 0, 20, Qt::black},
                                PlotSymbol{-1, 0, 0, 0, 20, Qt::black},
                                parseSymbol(QStringLiteral("shape(1);size(20);rgb(300,0,0)"))})
        EXPECT_EQ(inkedSize(pictureOf(s)), QSizeF(0, 0)) << symbolToText(s).toStdString();
}

TEST(PlotSymbolPicture, OversizedSymbolsAreCutAtTheEdge)
{
    const QImage image = pictureOf(PlotSymbol{1, 0, 0, 0, 80, Qt::black});
    EXPECT_EQ(inkedSize(image), QSizeF(64, 64));
    EXPECT_TRUE(qAlpha(image.pixel(0, 0)) > 128);
    // Extreme numbers from a damaged text draw without trouble.
    for (const PlotSymbol &s : {PlotSymbol{0, 0, 0, 0, 2000000000, Qt::black},
                                PlotSymbol{3, 7, 0, 0, -2000000000, Qt::black},
                                PlotSymbol{2, 0, 2000000000, -2000000000, 2000000000, Qt::black},
                                PlotSymbol{1, 0, -5, 0, 20, Qt::black}})
        pictureOf(s);
}

TEST(PlotSymbolPicture, SymbolListGetsOneCopyPerPicture)
{
    QList<PlotSymbol> symbols;
    const PlotSymbol a{1, 0, 0, 0, 12, Qt::red};
    const PlotSymbol b{9, 0, 0, 0, 12, Qt::blue};   // drawn as nothing, still listed
    makeSymbolPixmap(a, &symbols);
    makeSymbolPixmap(b, &symbols);
    makeSymbolPixmap(a);
    ASSERT_EQ(symbols.size(), 2);
    EXPECT_EQ(symbols.at(0), a);
    EXPECT_EQ(symbols.at(1), b);
}

TEST(PlotSymbolPicture, TheInkedMiddleDrawnAtItsOffsetLooksLikeTheWholePicture)
{
    // Rendered at the scene's scale, one device pixel per logical pixel, at an odd place.
    const auto render = [](const QPixmap &pixmap, QPointF at) {
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap(at, pixmap);
        return image;
    };
    for (const PlotSymbol &s : {PlotSymbol{0, 0, 0, 0, 12, Qt::blue}, PlotSymbol{1, 30, 3, -40, 25, Qt::red},
                                PlotSymbol{2, 0, 0, 50, 7, Qt::black}, PlotSymbol{3, 45, 0, 0, 64, Qt::green}}) {
        const QPixmap whole = makeSymbolPixmap(s);
        QPointF offset;
        const QPixmap middle = trimSymbolPixmap(whole, &offset);
        ASSERT_FALSE(middle.isNull());
        EXPECT_LT(middle.width() * middle.height(), whole.width() * whole.height() + 1);
        // Centred: the middle of the part is the middle of the whole.
        EXPECT_EQ(offset * 2 + QPointF(middle.width(), middle.height()) / 4, QPointF(64, 64));
        EXPECT_EQ(render(middle, QPointF(17, 23) + offset), render(whole, QPointF(17, 23)))
            << symbolToText(s).toStdString();
    }
    QPointF offset(1, 1);
    EXPECT_TRUE(trimSymbolPixmap(makeSymbolPixmap(PlotSymbol{9, 0, 0, 0, 12, Qt::red}), &offset).isNull());
    EXPECT_EQ(offset, QPointF());
}

TEST(PlotSymbolPicture, TheCacheSharesPicturesOfEqualLookOnly)
{
    SymbolPixmapCache cache;
    const PlotSymbol blue{0, 0, 0, 0, 12, Qt::blue};
    PlotSymbol bigger = blue;
    bigger.size = 13;
    PlotSymbol invisible{0, 0, 0, 0, 12, QColor()};
    const QPixmap first = cache.picture(blue);
    EXPECT_EQ(cache.picture(blue).cacheKey(), first.cacheKey());
    EXPECT_NE(cache.picture(bigger).cacheKey(), first.cacheKey());
    // An unreadable colour draws nothing and shares no picture with black.
    const PlotSymbol black{0, 0, 0, 0, 12, QColor(0, 0, 0)};
    EXPECT_NE(cache.picture(invisible).cacheKey(), cache.picture(black).cacheKey());
    EXPECT_EQ(inkedSize(cache.picture(invisible).toImage()), QSizeF(0, 0));
    EXPECT_EQ(cache.size(), 4);
    QPointF a, b;
    EXPECT_EQ(cache.trimmed(first, &a).cacheKey(), cache.trimmed(first, &b).cacheKey());
    EXPECT_EQ(a, b);
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
}
