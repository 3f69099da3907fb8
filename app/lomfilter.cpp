// Event filter of the table panes, the program-wide key flags and the main window's seven filter objects.
#include "lomfilter.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "interaction.h"
#include "startupobjects.h"

// Input events of the watched widgets become signals here, and whatever is connected to them does
// the actual work. Wheel turns and reported keys end in eventFilter, while mouse buttons and
// everything else travel on to the widget. The filter objects share headPressed and keyAutoRepeat,
// so what one of them records counts for the others too.
LomFilter keyFilter;
LomFilter colWidthFilter;
LomFilter rowHeightFilter;
LomFilter wheelFilter1;
LomFilter wheelFilter2;
LomFilter wheelFilter3;
LomFilter wheelFilter4;

bool headPressed = false;
bool keyAutoRepeat = false;
bool editorTyped = false;

LomFilter::LomFilter(QObject *parent) : QObject(parent) {}

bool isGridKey(int key)
{
    return StartupConstants::NavigationKeys.contains(key);
}

bool exactlyCtrl()
{
    // Equality, not a bit test: with Ctrl+Shift held this is false, so Ctrl+Shift+V does not
    // paste.
    return interaction().keyboardModifiers() == Qt::ControlModifier;
}

bool LomFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        headPressed = true;
        break;
    case QEvent::MouseButtonRelease:
        // One flag for all filters: a press on one head and the release over another
        // still ends the resize.
        if (headPressed) {
            // Cleared before the signal, so a further release without a new press, even one
            // arriving while a slot runs, emits nothing.
            headPressed = false;
            emit sigResize();
        }
        break;
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        int code = 0;
        if (interaction().keyboardModifiers() & Qt::AltModifier) {
            const int delta = wheel->angleDelta().x();
            // clang-format off
            code = delta > 0 ? MoveLeft : delta < 0 ? MoveRight : 0;
            // clang-format on
        } else {
            const int delta = wheel->angleDelta().y();
            // clang-format off
            code = delta > 0 ? MoveUp : delta < 0 ? MoveDown : 0;
            // clang-format on
        }
        // One step per event whatever its size: a y delta of -120 or -240 gives MoveDown once. A
        // zero delta emits nothing, yet the event is consumed.
        if (code != 0)
            emit sigScrollWheel(code);
        return true;
    }
    case QEvent::KeyPress: {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (exactlyCtrl()) {
            if (key == Qt::Key_V) {
                emit sigHandlePaste(false);
                return true;
            }
            if (key == Qt::Key_A) {
                emit sigHandleSelAllRows();
                return true;
            }
            if (key == Qt::Key_B) {
                emit sigHandleSelAllCols();
                return true;
            }
        }
        if (isGridKey(key)) {
            // Set before the signal, so that a directly connected slot reads the state of this
            // very key.
            keyAutoRepeat = keyEvent->isAutoRepeat();
            emit sigHandleKey(key);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
