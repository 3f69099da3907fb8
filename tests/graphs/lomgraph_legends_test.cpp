// The legends of the graph window: Y-row, category and size blocks, where they stand, which
// entries they list and in which colours and sizes.
#include <gtest/gtest.h>

#include "graphfixture.h"
#include "palette.h"
#include "plotsymbolpixmap.h"
#include "sharedconstants.h"

#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>

namespace {

// The centre of a symbol item in scene pixels.
QPoint centreOf(const QGraphicsPixmapItem *item)
{
    return (item->pos() + QPointF(SymbolPixmapSize / 2, SymbolPixmapSize / 2)).toPoint();
}

// The colour in the middle of a symbol picture.
QColor centreColour(const QGraphicsPixmapItem *item)
{
    const QImage image = item->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The width of the drawn symbol in logical pixels: the opaque run through its middle row.
int drawnWidth(const QGraphicsPixmapItem *item)
{
    const QImage image = item->pixmap().toImage();
    int opaque = 0;
    for (int x = 0; x < image.width(); ++x)
        opaque += qAlpha(image.pixel(x, image.height() / 2)) > 128;
    return qRound(opaque / item->pixmap().devicePixelRatio());
}

// The legend's symbols: drawn after the `points` symbols of the data.
QList<QGraphicsPixmapItem *> legendSymbols(QGraphicsScene *scene, int points)
{
    return itemsOf<QGraphicsPixmapItem>(scene).mid(points);
}

// The legend's texts: titles at x - 10 and entry texts at x + 10 of the legend column.
QList<QGraphicsTextItem *> legendTexts(QGraphicsScene *scene, int x)
{
    QList<QGraphicsTextItem *> found;
    for (QGraphicsTextItem *item : itemsOf<QGraphicsTextItem>(scene)) {
        if (item->pos().x() == x - 10 || item->pos().x() == x + 10)
            found.append(item);
    }
    return found;
}

QStringList textsOf(const QList<QGraphicsTextItem *> &items)
{
    QStringList texts;
    for (const QGraphicsTextItem *item : items)
        texts.append(item->toPlainText());
    return texts;
}

// Three categories, the third only in a relevé without a Y value.
const QStringList Categories{QStringLiteral("F|X||1|2|3|4"), QStringLiteral("F|Y||5|6|7|NA"),
                             QStringLiteral("T|Typ||a|b|a|c")};

}   // namespace

TEST(GraphLegends, APlotWithoutSeriesCategoriesOrSizesHasNoLegendEntries)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2")});
    t.mark({0, 1});
    auto graph = t.open(GraphScatter);
    EXPECT_EQ(itemsOf<QGraphicsPixmapItem>(graph->scene).size(), 3);
    EXPECT_TRUE(legendTexts(graph->scene, graph->mapping.sceneWidth - 70).isEmpty());
    // Each layer without blocks still takes 40 pixels of the column.
    QGraphicsScene scene;
    EXPECT_EQ(graph->drawLegend(QLatin1Char('v'), &scene, 100), 140);
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST(GraphLegends, CategoryBlockListsEachCategoryTwentyPixelsApartInItsColour)
{
    GraphFixture t(Categories);
    t.mark({0, 1, 2});
    auto graph = t.open(GraphScatter);
    const int x = graph->mapping.sceneWidth - 70;
    ASSERT_EQ(x, 585);
    const auto symbols = legendSymbols(graph->scene, 3);
    const auto texts = legendTexts(graph->scene, x);
    ASSERT_EQ(symbols.size(), 3);
    EXPECT_EQ(textsOf(texts), (QStringList{"Typ", "a", "b", "c"}));
    EXPECT_EQ(texts.at(0)->pos(), QPointF(575, 20));
    // The default palette of the variables' categories, by category.
    const QColor colours[] = {QColor(0, 120, 180), QColor(200, 90, 50), QColor(100, 140, 70)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(centreOf(symbols.at(i)), QPoint(x, 60 + 20 * i));
        EXPECT_EQ(texts.at(i + 1)->pos(), QPointF(x + 10, 46 + 20 * i));
        EXPECT_EQ(centreColour(symbols.at(i)).rgb(), colours[i].rgb()) << i;
    }

    // Listing only used symbols leaves out "c", which no drawn point has.
    t.settings.setValue(QStringLiteral("0101110"), t.settings.graphLaySettings);
    graph->rebuild(false);
    EXPECT_EQ(textsOf(legendTexts(graph->scene, x)), (QStringList{"Typ", "a", "b"}));
    EXPECT_EQ(legendSymbols(graph->scene, 3).size(), 2);
}

TEST(GraphLegends, TheColumnFollowsTheOffsetInTheWindowButNotInTheLegendWindow)
{
    GraphFixture t(Categories);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("10;-5"), t.settings.graphOfsLegend);
    auto graph = t.open(GraphScatter);
    const auto texts = legendTexts(graph->scene, 595);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first()->pos(), QPointF(585, 15));

    // The default layout puts the legends into their own window from (0, 20) on.
    t.settings.setValue(QStringLiteral("1101111"), t.settings.graphLaySettings);
    graph->rebuild(false);
    ASSERT_NE(graph->legendWindow, nullptr);
    QGraphicsScene *legends = graph->legendWindow->scene;
    EXPECT_EQ(textsOf(legendTexts(legends, 0)), (QStringList{"Typ", "a", "b"}));
    EXPECT_EQ(legendTexts(legends, 0).first()->pos(), QPointF(-10, 20));
    EXPECT_TRUE(legendTexts(graph->scene, 595).isEmpty());
}

TEST(GraphLegends, LinePlotListsItsYRowsAndOnlyTheFirstCategoryRow)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|A||1|2|3"),
                    QStringLiteral("F|B||4|5|6"), QStringLiteral("T|Art||p|q|p"),
                    QStringLiteral("T|Ort||u|u|v")});
    t.mark({0, 1, 2, 3, 4});
    auto graph = t.open(GraphLine);
    const int x = graph->mapping.sceneWidth - 70;
    EXPECT_EQ(textsOf(legendTexts(graph->scene, x)),
              (QStringList{"Values", "A", "B", "Art", "p", "q"}));
    // By default the Y rows take the shapes, shown in grey, and the categories the colours.
    const auto symbols = legendSymbols(graph->scene, 6);
    ASSERT_EQ(symbols.size(), 4);
    EXPECT_NE(symbols.at(0)->pixmap().toImage(), symbols.at(1)->pixmap().toImage());
    EXPECT_EQ(centreColour(symbols.at(0)).rgb(), QColor(128, 128, 128).rgb());
    EXPECT_EQ(centreColour(symbols.at(1)).rgb(), QColor(128, 128, 128).rgb());
    EXPECT_EQ(centreColour(symbols.at(2)).rgb(), QColor(0, 120, 180).rgb());
    EXPECT_EQ(centreColour(symbols.at(3)).rgb(), QColor(200, 90, 50).rgb());

    t.settings.setValue(QStringLiteral("Zeit;Menge"), t.settings.graphTxtAxes);
    graph->rebuild(false);
    EXPECT_EQ(legendTexts(graph->scene, x).first()->toPlainText(), QStringLiteral("Menge"));
}

TEST(GraphLegends, SizeBlockShowsFiveValuesOfTheScaleWithGrowingGreySymbols)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||1|2|3"),
                    QStringLiteral("F|Grösse||10|15|20")});
    t.mark({0, 1, 2});
    auto graph = t.open(GraphScatter);
    const GraphLayer &layer = graph->varLayer;
    // Scale 10 .. 20 in steps of 1: the points take sizes 4 to 16 at set size 12.
    EXPECT_EQ(graph->attributeSize(layer, 10, 12), 4);
    EXPECT_EQ(graph->attributeSize(layer, 20, 12), 16);
    const int x = graph->mapping.sceneWidth - 70;
    EXPECT_EQ(textsOf(legendTexts(graph->scene, x)),
              (QStringList{"Grösse", "10", "12", "14", "16", "18"}));
    const auto symbols = legendSymbols(graph->scene, 3);
    ASSERT_EQ(symbols.size(), 5);
    const int sizes[] = {4, 6, 9, 12, 14};
    for (int n = 0; n < 5; ++n) {
        EXPECT_NEAR(drawnWidth(symbols.at(n)), sizes[n], 1) << n;
        EXPECT_EQ(centreColour(symbols.at(n)).rgb(), QColor(128, 128, 128).rgb()) << n;
    }
    // The points themselves: the smallest and the largest value.
    QList<int> pointWidths;
    for (QGraphicsPixmapItem *item : itemsOf<QGraphicsPixmapItem>(graph->scene).mid(0, 3))
        pointWidths.append(drawnWidth(item));
    std::sort(pointWidths.begin(), pointWidths.end());
    ASSERT_EQ(pointWidths.size(), 3);
    EXPECT_NEAR(pointWidths.first(), 4, 1);
    EXPECT_NEAR(pointWidths.last(), 16, 1);
}

TEST(GraphLegends, EqualSizeValuesKeepTheSetSize)
{
    GraphFixture t({QStringLiteral("F|X||1|2"), QStringLiteral("F|Y||1|2"),
                    QStringLiteral("F|N||7|7")});
    t.mark({0, 1, 2});
    auto graph = t.open(GraphScatter);
    EXPECT_EQ(graph->attributeSize(graph->varLayer, 7, 12), 12);
}

TEST(GraphLegends, SpeciesTitlesAndCategoriesLoseTheirMarkerCharacter)
{
    GraphFixture t({QStringLiteral("F|X||1|2"), QStringLiteral("F|Y||1|2")});
    t.mark({0, 1});
    auto graph = t.open(GraphScatter);
    GraphLayer &species = graph->speciesLayer;
    species.catNames = QStringList{QStringLiteral("#Wuchs")};
    species.catTexts = {QStringList{QStringLiteral("#Baum"), QStringLiteral("#Kraut")}};
    species.catIndex = {QList<int>{0, 1}};
    graph->prepareLayout();
    QGraphicsScene scene;
    const int end = graph->drawLegend(QLatin1Char('s'), &scene, 0);
    EXPECT_EQ(textsOf(itemsOf<QGraphicsTextItem>(&scene)), (QStringList{"Wuchs", "Baum", "Kraut"}));
    // 20 above, the title, two entries, 20 after the block and 20 at the end.
    EXPECT_EQ(end, 20 + 20 + 40 + 20 + 20);
}

TEST(GraphLegends, ALongTextMovesTheColumnLeftSoThatItIsNotCut)
{
    const QString wide = QStringLiteral("Beweidung der Fläche im Sommer und im Herbst");
    const QString wider = QString(200, QLatin1Char('W'));
    for (const QString &title : {wide, wider}) {
        GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2"),
                        QStringLiteral("T|%1||ja|nein|ja").arg(title)});
        t.mark({0, 1, 2});
        auto graph = t.open(GraphScatter);
        const int edge = graph->mapping.sceneWidth;
        QGraphicsTextItem *head = nullptr;
        QList<QGraphicsTextItem *> entries;
        for (QGraphicsTextItem *item : itemsOf<QGraphicsTextItem>(graph->scene)) {
            if (item->toPlainText() == title)
                head = item;
            else if (item->toPlainText() == QLatin1String("ja") || item->toPlainText() == QLatin1String("nein"))
                entries.append(item);
        }
        ASSERT_NE(head, nullptr);
        ASSERT_EQ(entries.size(), 2);
        const QRectF box = head->sceneBoundingRect();
        EXPECT_GE(box.width(), QFontMetrics(head->font()).horizontalAdvance(title));
        if (title == wide) {
            EXPECT_LE(box.right(), edge);
            EXPECT_LT(head->pos().x(), edge - 80);
        } else {
            // Wider than the drawing: it starts at the left edge.
            EXPECT_EQ(head->pos().x(), 0);
        }
        // The column moves as one: entries and symbols keep their places beside the title.
        for (QGraphicsTextItem *entry : entries)
            EXPECT_EQ(entry->pos().x(), head->pos().x() + 20);
        const auto symbols = legendSymbols(graph->scene, 3);
        ASSERT_EQ(symbols.size(), 2);
        EXPECT_EQ(centreOf(symbols.first()).x(), head->pos().x() + 10);

        // In the legend window the column stays where it is.
        t.settings.setValue(QStringLiteral("1101111"), t.settings.graphLaySettings);
        graph->rebuild(false);
        ASSERT_NE(graph->legendWindow, nullptr);
        EXPECT_EQ(legendTexts(graph->legendWindow->scene, 0).first()->pos(), QPointF(-10, 20));
    }
}

TEST(GraphLegends, ACategoryShownByColourAndShapeShowsBothInThePlotAndTheLegend)
{
    GraphFixture t(Categories);
    t.mark({0, 1, 2});
    // "Farbe" and "Form" both checked for the first categorical variable.
    t.settings.setValue(QStringLiteral("Mod1 11,Mod2 00$Leg1,Leg2$") + SharedConstants::PaletteMixedV
                            + QLatin1Char('$') + SharedConstants::ShapeSetMixed,
                        t.settings.CatVarSetting);
    auto graph = t.open(GraphScatter);
    const Palette colours = parsePalette(SharedConstants::PaletteMixedV);
    const Palette shapes = parsePalette(SharedConstants::ShapeSetMixed);
    const PlotSymbol base = parseSymbol(t.settings.getValue(t.settings.SymbolVarSetting));
    // Category c takes colour c and shape c of the two palettes.
    const auto expected = [&](int c) {
        PlotSymbol symbol = base;
        symbol.color = paletteItemColor(colours.items.at(c));
        symbol.shape = shapes.items.at(c)[0];
        symbol.rotation = shapes.items.at(c)[1];
        symbol.penWidth = shapes.items.at(c)[2];
        symbol.aspect = shapes.items.at(c)[3];
        return symbol;
    };
    SymbolPixmapCache pictures;
    const auto image = [&pictures](const PlotSymbol &symbol) {
        QPointF offset;
        return pictures.trimmed(pictures.picture(symbol), &offset).toImage();
    };
    const auto items = itemsOf<QGraphicsPixmapItem>(graph->scene);
    ASSERT_EQ(items.size(), 6);   // three points (a, b, a), three legend entries (a, b, c)
    const int pointCategory[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items.at(i)->pixmap().toImage(), image(expected(pointCategory[i]))) << "point " << i;
    EXPECT_NE(expected(0).shape, expected(1).shape);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(items.at(3 + c)->pixmap().toImage(), image(expected(c))) << "legend " << c;
        EXPECT_NE(centreColour(items.at(3 + c)).rgb(), QColor(128, 128, 128).rgb()) << c;
    }
}

TEST(GraphLegends, TheLegendWindowOpensBesideTheGraphWindowNotBehindIt)
{
    GraphFixture t(Categories);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1101111"), t.settings.graphLaySettings);
    t.settings.setValue(QStringLiteral("40,40,300,200,260,150"), t.settings.graphMainGeoSetting);
    // The stored place lies on the graph window: the legends go to its right.
    t.settings.setValue(QStringLiteral("200,100,150,220"), t.settings.graphSepGeoSetting);
    auto graph = t.open(GraphScatter);
    ASSERT_NE(graph->legendWindow, nullptr);
    const QRect legend = graph->legendWindow->frameGeometry();
    const QRect window = graph->frameGeometry();
    EXPECT_FALSE(legend.intersects(window));
    EXPECT_GT(legend.left(), window.right());
    EXPECT_LE(legend.left() - window.right(), 12);   // a small gap, whatever the frames
    EXPECT_NEAR(legend.top(), window.top(), 4);
    EXPECT_EQ(graph->legendWindow->geometry().size(), QSize(150, 220));
    // The setting keeps the user's place, not the one found for this opening.
    EXPECT_EQ(t.settings.getValue(t.settings.graphSepGeoSetting), QStringLiteral("200,100,150,220"));

    // A place of the user's own that leaves the graph free is kept.
    t.settings.setValue(QStringLiteral("400,300,150,220"), t.settings.graphSepGeoSetting);
    graph->rebuild(false);
    ASSERT_NE(graph->legendWindow, nullptr);
    EXPECT_EQ(graph->legendWindow->geometry(), QRect(400, 300, 150, 220));
}

// A resize draws the graph anew and leaves the legend window as it is, where the user put it.
TEST(GraphLegends, AResizeKeepsTheLegendWindowWhereTheUserPutIt)
{
    GraphFixture t(Categories);
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("1101111"), t.settings.graphLaySettings);
    t.settings.setValue(QStringLiteral("40,40,300,200,260,150"), t.settings.graphMainGeoSetting);
    t.settings.setValue(QStringLiteral("400,300,150,220"), t.settings.graphSepGeoSetting);
    auto graph = t.open(GraphScatter);
    graph->show();
    const QPointer<lomGraph> legends = graph->legendWindow;
    ASSERT_FALSE(legends.isNull());
    legends->move(520, 360);
    const QPoint place = legends->pos();
    const QSize before = graph->view->size();
    graph->resize(graph->size() + QSize(120, 80));
    const auto drawnAnew = [&] { return graph->view->size() != before && graph->drawnViewSize == graph->view->size(); };
    for (int round = 0; round < 100000 && !drawnAnew(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(graph->view->size(), before);
    EXPECT_EQ(graph->drawnViewSize, graph->view->size());
    ASSERT_FALSE(legends.isNull());
    EXPECT_EQ(graph->legendWindow, legends.data());
    EXPECT_TRUE(legends->isVisible());
    EXPECT_EQ(legends->pos(), place);
}
