// Stored window places and sizes fitted to the screens present.
#include "windowfit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

QRect fitOnScreens(const QRect &wanted)
{
    QRect area;
    bool onScreen = false;
    // Read through a const list: a shared copy written to (a loop over the temporary) makes
    // its own copy unchecked, through a null block when memory is short.
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->availableGeometry().contains(wanted.topLeft())) {
            area = screen->availableGeometry();
            onScreen = true;
            break;
        }
    }
    if (!onScreen && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    if (!area.isValid())
        return wanted;
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    if (!onScreen)
        fitted.moveTopLeft(QPoint(std::clamp(fitted.x(), area.left(), area.right() + 1 - fitted.width()),
                                  std::clamp(fitted.y(), area.top(), area.bottom() + 1 - fitted.height())));
    return fitted;
}
