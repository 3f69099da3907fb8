// The graph scenes' filter reports the scene position of the mouse to every listening window.
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <gtest/gtest.h>

#include "lomgraphfilter.h"

TEST(LomGraphFilter, ReportsMouseMovesOnTheSceneAndConsumesNothing)
{
    QGraphicsScene scene;
    scene.installEventFilter(&graphHoverFilter);
    QList<QPointF> reported;
    const auto connection = QObject::connect(&graphHoverFilter, &LomGraphFilter::sigHover,
                                             [&reported](QPointF at) { reported.append(at); });

    // sendEvent delivers at once, so the installed filter has already run and filled the list
    // before the expectations below.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(QPointF(12.5, -3));
    QCoreApplication::sendEvent(&scene, &move);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(QPointF(1, 1));
    QCoreApplication::sendEvent(&scene, &press);

    // One entry is expected: the press at (1, 1) also passes through the filter but must add no
    // position.
    EXPECT_EQ(reported, QList<QPointF>{QPointF(12.5, -3)});
    EXPECT_FALSE(graphHoverFilter.eventFilter(&scene, &move));
    // The lambda refers to a local list while the filter is a global that outlives this test, so a
    // connection left open would write to a dead object.
    QObject::disconnect(connection);
    scene.removeEventFilter(&graphHoverFilter);
}
