// The radio filter: turns releases on radio buttons into refresh signals for their dialog.
#include "radiofilter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

bool RadioFilter::eventFilter(QObject *watched, QEvent *event)
{
    QChar mode;
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only a release that will click the radio: a right click or a release beside the
        // radio would otherwise leave the dialog without any radio checked.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *radio = qobject_cast<QRadioButton *>(watched);
        if (mouse->button() == Qt::LeftButton && radio
            && radio->rect().contains(mouse->position().toPoint()))
            mode = QLatin1Char('m');
    } else if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Space)
            mode = QLatin1Char('k');
    }
    if (!mode.isNull()) {
        QObject *const previous = current;
        current = watched;
        emit sigRefreshRad(mode);
        current = previous;
    }
    return false;
}

RadioFilter &radioFilter()
{
    static RadioFilter filter;
    return filter;
}
