// Event filter of the graph scenes and the graph windows' shared filter object.
#include "lomgraphfilter.h"

#include <QGraphicsSceneMouseEvent>

LomGraphFilter graphHoverFilter;

LomGraphFilter::LomGraphFilter(QObject *parent) : QObject(parent) {}

bool LomGraphFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseMove)
        emit sigHover(static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos());
    return QObject::eventFilter(watched, event);
}
