// Event filter of the table panes and the main window's seven program-wide filter objects.
#include "lomfilter.h"

#include <QKeyEvent>

#include "startupobjects.h"

LomFilter keyFilter;
LomFilter colWidthFilter;
LomFilter rowHeightFilter;
LomFilter wheelFilter1;
LomFilter wheelFilter2;
LomFilter wheelFilter3;
LomFilter wheelFilter4;

LomFilter::LomFilter(QObject *parent) : QObject(parent) {}

bool LomFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (StartupConstants::NavigationKeys.contains(key))
            emit sigHandleKey(key);
    }
    return QObject::eventFilter(watched, event);
}
