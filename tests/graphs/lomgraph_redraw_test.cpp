// When the graph window draws again, and what a drawing holds: a new drawing only for a new
// view size, shared symbol pictures, one hover connection per window, and a shown plot.
#include <gtest/gtest.h>

#include "graphfixture.h"
#include "lomgraphfilter.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMainWindow>
#include <QSet>

namespace {

// Qt's protected receiver count, reached through a derived class's pointer to member.
struct FilterPeek : LomGraphFilter {
    using QObject::receivers;
};

int hoverReceivers()
{
    int (QObject::*count)(const char *) const = &FilterPeek::receivers;
    return (graphHoverFilter.*count)(SIGNAL(sigHover(QPointF)));
}

QStringList sizedRows(int points)
{
    QString x = QStringLiteral("F|X|");
    QString y = QStringLiteral("F|Y|");
    QString n = QStringLiteral("F|N|");
    QString c = QStringLiteral("T|C|");
    for (int i = 0; i < points; ++i) {
        x += QStringLiteral("|%1").arg(i % 97);
        y += QStringLiteral("|%1").arg((i * 7) % 89);
        n += QStringLiteral("|%1").arg(i);
        c += QStringLiteral("|k%1").arg(i % 5);
    }
    return {x, y, n, c};
}

}   // namespace

TEST(GraphRedraw, OnlyANewViewSizeDrawsAgainNotAMove)
{
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2")});
    t.mark({0, 1});
    auto graph = t.open(GraphScatter);
    graph->show();
    const auto firstY = [&graph] { return graph->varLayer.yValues.value(0).value(0); };
    ASSERT_EQ(firstY(), 3);
    // The shown plot was drawn for the view's own size, inside the window.
    EXPECT_EQ(graph->drawnViewSize, graph->view->size());
    EXPECT_FALSE(graph->innerWindow->isWindow());
    EXPECT_TRUE(graph->view->isVisible());

    t.doc.setCellText(RlomCell{2, 1, 0}, QStringLiteral("9"));
    graph->move(graph->pos() + QPoint(30, 10));
    EXPECT_EQ(firstY(), 3) << "a move drew again";
    // clang-format off
    EXPECT_TRUE(t.settings.getValue(t.settings.graphMainGeoSetting).startsWith(
        QStringLiteral("%1,%2,").arg(graph->geometry().x()).arg(graph->geometry().y())));
    // clang-format on

    graph->resize(graph->width() + 40, graph->height() + 20);
    EXPECT_EQ(firstY(), 9) << "a new size did not draw again";
    EXPECT_EQ(graph->drawnViewSize, graph->view->size());
}

TEST(GraphRedraw, PointsOfEqualSizeAndLookShareOnePicture)
{
    GraphFixture t(sizedRows(2000));
    t.mark({0, 1, 2, 3});
    auto graph = t.open(GraphScatter);
    const auto items = itemsOf<QGraphicsPixmapItem>(graph->scene);
    ASSERT_GE(items.size(), 2000);
    QSet<qint64> pictures;
    for (const QGraphicsPixmapItem *item : items)
        pictures.insert(item->pixmap().cacheKey());
    // Five colours times the few integer sizes the set size 12 can reach, and the legends.
    EXPECT_LT(pictures.size(), 5 * 20 + 20);
    EXPECT_LT(graph->symbolPictures.size(), 5 * 20 + 20);
}

TEST(GraphRedraw, EachWindowListensToTheHoverFilterOnce)
{
    const int before = hoverReceivers();
    GraphFixture t({QStringLiteral("F|X||1|2|3"), QStringLiteral("F|Y||3|1|2")});
    t.mark({0, 1});
    {
        auto graph = t.open(GraphScatter);
        for (int i = 0; i < 5; ++i)
            graph->rebuild(false);
        EXPECT_EQ(hoverReceivers(), before + 1);
        const QPoint at = graph->toScene(2, 2);
        emit graphHoverFilter.sigHover(at);
        const QPointF world = graph->toWorld(at);
        EXPECT_EQ(graph->hoverLabel->text(), QStringLiteral("   x= %1  /  y= %2")
                                                 .arg(world.x(), 0, 'f', 3)
                                                 .arg(world.y(), 0, 'f', 3));
    }
    EXPECT_EQ(hoverReceivers(), before);
}
