// The graph window built offscreen: the scene it draws from marked header rows, its
// coordinates, the matrix picture, separate legends and the stored place of a new window.
#include <gtest/gtest.h>

#include "graphfixture.h"
#include "covercodes.h"
#include "lombuf.h"
#include "lomgraph.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "missingvalues.h"
#include "scriptedseam.h"

#include <QAction>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>

#include <memory>

namespace {

const QStringList ThreeRows{QStringLiteral("T|Typ||a|b|a|b"), QStringLiteral("F|Höhe||0|10|20|30"),
                            QStringLiteral("F|Deckung||0|NA|5|10")};

}   // namespace

TEST(LomGraphWindow, ScatterPlotDrawsAxesAndOnePointPerCompleteRelevé)
{
    GraphFixture t(ThreeRows);
    t.mark({0, 1, 2});
    auto graph = t.open(GraphScatter);

    EXPECT_EQ(graph->varLayer.xValues.first(), (QList<double>{0, 20, 30}));
    EXPECT_EQ(graph->varLayer.pointOrder.size(), 3);
    // X 0 .. 30: quartered step 2.5 from -2.5; Y 0 .. 10: quartered step 0.25 from -0.25.
    EXPECT_DOUBLE_EQ(graph->xTicks.step, 2.5);
    EXPECT_DOUBLE_EQ(graph->mapping.dataX0, -2.5);
    EXPECT_EQ(graph->mapping.sceneWidth, 655);

    // The three points, then the legend of "Typ" with its two categories.
    const auto pixmaps = itemsOf<QGraphicsPixmapItem>(graph->scene);
    ASSERT_EQ(pixmaps.size(), 5);
    for (QGraphicsPixmapItem *item : pixmaps.mid(0, 3)) {
        const QPointF centre = item->pos() + QPointF(32, 32);
        const QPointF world = graph->toWorld(centre);
        EXPECT_TRUE(qAbs(world.x() - 0) < 0.2 || qAbs(world.x() - 20) < 0.2
                    || qAbs(world.x() - 30) < 0.2)
            << world.x();
    }
    QStringList texts;
    for (QGraphicsTextItem *item : itemsOf<QGraphicsTextItem>(graph->scene))
        texts.append(item->toPlainText());
    EXPECT_TRUE(texts.contains(QStringLiteral("Höhe")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Deckung")));
    EXPECT_TRUE(texts.contains(QStringLiteral("10")));
    EXPECT_FALSE(texts.contains(QStringLiteral("2.5")));   // quartered ticks are not drawn

    // Axes labelled without decimals show the mouse position with two.
    ASSERT_EQ(graph->xTicks.decimals, 0);
    const QPoint at = graph->toScene(5, 5);
    graph->hoverCoord(at);
    const QPointF world = graph->toWorld(at);
    EXPECT_EQ(graph->hoverLabel->text(),
              QStringLiteral("   x= %1  /  y= %2").arg(world.x(), 0, 'f', 2).arg(world.y(), 0, 'f', 2));
}

TEST(LomGraphWindow, WithoutAYRowOrCompletePointsTheSceneStaysEmpty)
{
    GraphFixture one(ThreeRows);
    one.mark({0, 1});
    EXPECT_TRUE(one.open(GraphScatter)->scene->items().isEmpty());

    // Every relevé misses a value: the window says so.
    ScriptedSeam seam;
    GraphFixture missing({QStringLiteral("F|X||NA|1"), QStringLiteral("F|Y||2|NA")});
    missing.mark({0, 1});
    EXPECT_TRUE(missing.open(GraphLine)->scene->items().isEmpty());
    EXPECT_EQ(seam.shownTexts(),
              QStringList({"Keine Aufnahme hat in allen markierten Zeilen eine Zahl; der Graph bleibt leer."}));
}

// A row of texts typed as numbers, marked among the numeric rows, leaves no point: the window
// names it once, and a drawing anew for a new size says nothing more. Marked rows of which
// none is a numeric row leave no point either, and the window says so, as every plot does when
// no row is marked at all. A row with a number or a category row beside numeric rows says
// nothing.
TEST(LomGraphWindow, AMarkedRowWithoutNumbersIsNamed)
{
    const QStringList rows{QStringLiteral("F|Höhe||812|790|845"), QStringLiteral("F|Ort||Berg|Tal|See"),
                           QStringLiteral("F|pH||5.1|4.8|6.2"), QStringLiteral("T|Typ||Berg|Tal|See"),
                           QStringLiteral("F|Neigung||NA|x|3"), QStringLiteral("I|Lage||N|S|O"),
                           QStringLiteral("B|Gemäht||ja|nein|ja"), QStringLiteral("F|Tiefe||NA|2|NA")};
    const struct {
        const char *what;
        int type;
        QList<int> marked;
        const char *notice;   // empty: none
    } cases[] = {
        // clang-format off
        {"Y row of texts", GraphScatter, {0, 1, 2},
         "Die Zeile „Ort“ enthält keine Zahl und kann nicht gezeichnet werden; ohne ihre Werte bleibt der Graph "
         "leer.\nSoll sie die Punkte gruppieren, braucht sie einen Zeilentyp für Texte (z. B. T)."},
        // clang-format on
        {"X and numeric rows of texts", GraphLine, {1, 0, 5}, "Die Zeilen „Ort“, „Lage“ enthalten keine Zahl"},
        {"only a text row", GraphScatter, {3}, "Keine der markierten Zeilen enthält Zahlen; ohne sie bleibt der Graph leer."},
        {"a text and a yes/no row", GraphBiplot, {3, 6}, "Keine der markierten Zeilen enthält Zahlen"},
        {"no row marked, scatter plot", GraphScatter, {}, "Keine Kopfzeile ist markiert; der Graph bleibt leer."},
        {"no row marked, line plot", GraphLine, {}, "Keine Kopfzeile ist markiert; der Graph bleibt leer."},
        {"no row marked, biplot", GraphBiplot, {}, "Keine Kopfzeile ist markiert; der Graph bleibt leer."},
        // Each row holds a number, but no relevé one in both.
        {"no relevé with numbers in both rows", GraphScatter, {4, 7}, "Keine Aufnahme hat in allen markierten Zeilen eine Zahl; der Graph bleibt leer."},
        {"no relevé with numbers in all rows", GraphLine, {0, 4, 7}, "Keine Aufnahme hat in allen markierten Zeilen"},
        {"a category row", GraphScatter, {0, 3, 2}, ""},
        {"a row with one number", GraphScatter, {0, 4}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeam seam;
        GraphFixture f(rows);
        f.mark(c.marked);
        const std::unique_ptr<lomGraph> graph = f.open(c.type);
        const QString notice = QString::fromUtf8(c.notice);
        if (notice.isEmpty()) {
            EXPECT_TRUE(seam.shown.isEmpty());
            EXPECT_FALSE(graph->scene->items().isEmpty());
            continue;
        }
        EXPECT_TRUE(graph->scene->items().isEmpty());
        ASSERT_EQ(seam.shownTexts().size(), 1);
        EXPECT_TRUE(seam.shownTexts().first().startsWith(notice)) << seam.shownTexts().first().toStdString();
        EXPECT_EQ(seam.shown.first().title, graph->windowTitle());
        graph->rebuild(true);
        EXPECT_EQ(seam.shown.size(), 1);
    }
}

TEST(LomGraphWindow, LinePlotJoinsEachSeriesInXOrder)
{
    GraphFixture t({QStringLiteral("F|X||3|1|2"), QStringLiteral("F|A||1|2|3"),
                    QStringLiteral("F|B||4|5|6")});
    t.mark({0, 1, 2});
    auto graph = t.open(GraphLine);
    EXPECT_EQ(graph->varLayer.yRows, (QList<int>{1, 2}));
    int joins = 0;
    for (QGraphicsLineItem *line : itemsOf<QGraphicsLineItem>(graph->scene))
        joins += line->pen().width() == 3;
    EXPECT_EQ(joins, 4);
    // Six points and one legend entry for each of the two Y rows.
    EXPECT_EQ(itemsOf<QGraphicsPixmapItem>(graph->scene).size(), 8);
}

TEST(LomGraphWindow, MatrixPlotIsOnePictureOfFilledCells)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3")},
                   {QStringLiteral("A|Sp1||10||5"), QStringLiteral("A|Sp2|||1|")});
    t.settings.deckCode = CoverCodeKind::Percent;
    t.doc.markLine('k', 0);
    auto graph = t.open(GraphMatrix);
    const auto pixmaps = itemsOf<QGraphicsPixmapItem>(graph->scene);
    ASSERT_EQ(pixmaps.size(), 1);
    const QImage picture = pixmaps.first()->pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(1000, 600));
    const auto filled = [&picture](int x, int y) { return qAlpha(picture.pixel(x, y)) > 0; };
    EXPECT_EQ(QColor(picture.pixel(0, 0)).rgb(), QColor(Qt::blue).rgb());
    EXPECT_TRUE(filled(2, 0));
    EXPECT_TRUE(filled(1, 1));
    EXPECT_FALSE(filled(0, 2));   // the outline reaches one pixel right and down
    EXPECT_FALSE(filled(4, 3));
}

// Covers that do not fit the cover code are counted and told once, as every reader of covers
// does; a drawing anew for a new size says nothing more.
TEST(LomGraphWindow, MatrixPlotTellsTheCoversThatDoNotFitTheCode)
{
    ScriptedSeam seam;
    GraphFixture t({QStringLiteral("F|X||1|2|3")},
                   {QStringLiteral("A|Sp1||10|abc|5"), QStringLiteral("A|Sp2|||1|7x")});
    t.settings.deckCode = CoverCodeKind::Percent;
    auto graph = t.open(GraphMatrix);
    EXPECT_EQ(itemsOf<QGraphicsPixmapItem>(graph->scene).size(), 1);
    EXPECT_EQ(seam.shownTexts(),
              QStringList({"2 mal eine ungültige Deckung angetroffen.\nIst der Deckungscode richtig eingestellt?"}));
    graph->rebuild(true);
    EXPECT_EQ(seam.shown.size(), 1);
}

TEST(LomGraphWindow, SeparateLegendsLiveInTheirOwnWindowUntilSwitchedOff)
{
    GraphFixture t(ThreeRows);
    t.mark({1, 2});
    t.settings.setValue(QStringLiteral("1001110"), t.settings.graphLaySettings);
    auto graph = t.open(GraphScatter);
    lomGraph *legends = graph->legendWindow;
    ASSERT_NE(legends, nullptr);
    EXPECT_EQ(legends->graphType, GraphLegend);

    graph->rebuild(true);   // a move or resize keeps it
    EXPECT_EQ(graph->legendWindow, legends);

    t.settings.setValue(QStringLiteral("0001110"), t.settings.graphLaySettings);
    graph->rebuild(true);
    EXPECT_EQ(graph->legendWindow, nullptr);
}

TEST(LomGraphWindow, ActionsWithoutAHandlerDoNothingAndANewWindowMovesTwentyPixels)
{
    ScriptedSeam seam;   // nothing is marked: each plot says so
    GraphFixture t(ThreeRows);
    auto graph = t.open(GraphScatter);
    ASSERT_EQ(graph->actions.size(), 22);
    EXPECT_EQ(graph->actions.at(6)->text(), QStringLiteral("Zoom"));
    graph->actions.at(6)->trigger();

    t.settings.setValue(QStringLiteral("300,300,700,500,660,400"), t.settings.graphMainGeoSetting);
    std::unique_ptr<lomGraph> opened(openGraph(GraphScatter, &t.settings, &t.doc, nullptr, nullptr, false));
    const QList<int> place = intsFromText(t.settings.getValue(t.settings.graphMainGeoSetting),
                                          QStringLiteral(","))
                                 .mid(0, 2);
    const int dx = place.at(0) - 300;
    const int dy = place.at(1) - 300;
    EXPECT_TRUE(qAbs(dx) == 20 || dx == 0);
    EXPECT_TRUE(qAbs(dy) == 20 || dy == 0);
    EXPECT_NE(qAbs(dx) + qAbs(dy), 0);
}

TEST(LomGraphWindow, BiplotPlacesSpeciesAtTheirHeaderMeansWithShortLabels)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||10|20|30")},
                   {QStringLiteral("A|Carex flacca||1||1"), QStringLiteral("A|Carex||1|1|"),
                    QStringLiteral("A|Leer||||")});
    t.mark({0, 1});
    t.settings.setValue(QStringLiteral("3,3"), t.settings.LabSpecSetting);
    auto graph = t.open(GraphBiplot);
    const GraphLayer &species = graph->speciesLayer;
    ASSERT_EQ(species.xValues.first().size(), 3);
    EXPECT_DOUBLE_EQ(species.xValues.first().at(0), 2);
    EXPECT_DOUBLE_EQ(species.yValues.first().at(1), 15);
    EXPECT_TRUE(isMissing(species.xValues.first().at(2)));
    EXPECT_EQ(species.pointLabels, (QStringList{"Car.fla", "Car.", "Lee."}));
    QStringList texts;
    for (QGraphicsTextItem *item : itemsOf<QGraphicsTextItem>(graph->scene))
        texts.append(item->toPlainText());
    EXPECT_TRUE(texts.contains(QStringLiteral("Car.fla")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Lee.")));   // no mean: not drawn

    // A scatter plot collects no species points.
    EXPECT_TRUE(t.open(GraphScatter)->speciesLayer.xValues.first().isEmpty());
}

// A table written by R holds 0 for an absent species: a species' point is the mean over the
// relevés where it occurs, not over every relevé. Six species of dune and two site variables:
//   library(vegan); data(dune); data(dune.env); x <- dune[, 1:6]
//   m <- as.numeric(as.character(dune.env$Moisture))
//   sapply(x, function(s) mean(dune.env$A1[s > 0])); sapply(x, function(s) mean(m[s > 0]))
TEST(LomGraphWindow, BiplotSpeciesPointsOfATableFromRLeaveOutTheZeros)
{
    GraphFixture t({QStringLiteral("F|A1||2.8|3.5|4.3|4.2|6.3|4.3|2.8|4.2|3.7|3.3|3.5|5.8|6|9.3|11.5|5.7|4|4.6|3.7|3.5"),
                    QStringLiteral("I|Moisture||1|1|2|2|1|1|1|5|4|2|1|4|5|5|5|5|2|1|5|5")},
                   {QStringLiteral("A|Achimill||1|3|0|0|2|2|2|0|0|4|0|0|0|0|0|0|2|0|0|0"),
                    QStringLiteral("A|Agrostol||0|0|4|8|0|0|0|4|3|0|0|4|5|4|4|7|0|0|0|5"),
                    QStringLiteral("A|Airaprae||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|2|0|3|0"),
                    QStringLiteral("A|Alopgeni||0|2|7|2|0|0|0|5|3|0|0|8|5|0|0|4|0|0|0|0"),
                    QStringLiteral("A|Anthodor||0|0|0|0|4|3|2|0|0|4|0|0|0|0|0|0|4|0|4|0"),
                    QStringLiteral("A|Bellpere||0|3|2|2|2|0|0|0|0|2|0|0|0|0|0|0|0|2|0|0")});
    t.mark({0, 1});
    const double a1[] = {3.85714285714, 5.82, 3.85, 4.675, 4.06666666667, 4.36666666667};
    const double moisture[] = {1.28571428571, 4.2, 3.5, 3.5, 2, 1.5};
    auto graph = t.open(GraphBiplot);
    const GraphLayer &species = graph->speciesLayer;
    ASSERT_EQ(species.xValues.first().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(species.xValues.first().at(i), a1[i], 1e-9) << i;
        EXPECT_NEAR(species.yValues.first().at(i), moisture[i], 1e-9) << i;
    }
}

TEST(LomGraphWindow, BiplotFactorPointsAreTheGroupMeansOfXAndY)
{
    GraphFixture t({QStringLiteral("F|X||1|3|10|20"), QStringLiteral("F|Y||2|4|30|50"),
                    QStringLiteral("T|Typ||a|a|b|b")},
                   {QStringLiteral("A|Sp||1|1|1|1")});
    t.mark({0, 1});
    t.settings.chosenFactor = QStringLiteral("0001");
    auto graph = t.open(GraphBiplot);
    const GraphLayer &factors = graph->factorLayer;
    ASSERT_FALSE(factors.xValues.first().isEmpty());
    EXPECT_EQ(factors.xValues.first(), (QList<double>{2, 15}));
    EXPECT_EQ(factors.yValues.first(), (QList<double>{3, 40}));
    EXPECT_EQ(factors.catNames, QStringList{QStringLiteral("Factors")});
    EXPECT_EQ(factors.catIndex.first().size(), 2);
    EXPECT_TRUE(t.doc.getRoleMarks(8)->isMarked(2));
}

TEST(LomGraphWindow, PrecisionRowsDrawErrorBarsAndMissingBoundsDrawNone)
{
    GraphFixture t({QStringLiteral("F|X||2|4|6"), QStringLiteral("F|dX||1|NA|0.5"),
                    QStringLiteral("F|Y||10|20|30")});
    t.mark({0, 1, 2});
    t.settings.setValue(QStringLiteral("10"), t.settings.PrecVarSetting);
    auto graph = t.open(GraphScatter);
    QList<QLineF> bars;
    for (QGraphicsLineItem *line : itemsOf<QGraphicsLineItem>(graph->scene)) {
        if (line->pen().width() == 0)
            bars.append(line->line());
    }
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars.at(0), QLineF(graph->toScene(1, 10), graph->toScene(3, 10)));
    EXPECT_EQ(bars.at(1), QLineF(graph->toScene(5.5, 30), graph->toScene(6.5, 30)));
}
