// Item delegate of a pane: watches the open cell editor and reports its special keys to the window.
#include "lomdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

#include "lomfilter.h"
#include "numbertext.h"

LomDelegate::LomDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void LomDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty() || option->rect.width() <= 0)
        return;
    // The room the style leaves for the text: the cell less its text margin on both sides.
    const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    const int room = option->rect.width() - 2 * margin;
    const QFontMetrics &metrics = option->fontMetrics;
    option->text = fitNumberText(option->text, [&metrics, room](const QString &text) {
        return metrics.horizontalAdvance(text) <= room;
    });
}

bool LomDelegate::eventFilter(QObject *, QEvent *event)
{
    // The base class's own commit-and-close handling never runs: the window takes the
    // editor's text into the table itself.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    if (exactlyCtrl()) {
        switch (key) {
        case Qt::Key_V: emit sigHandleDelegatePaste(false); return true;
        case Qt::Key_A: emit sigHandleDelegateSelAllRows(); return true;
        case Qt::Key_B: emit sigHandleDelegateSelAllCols(); return true;
        case Qt::Key_Z: emit sigHandleDelegateUndo(); return true;
        default: break;
        }
    }
    if (!isGridKey(key)) {
        editorTyped = true;
        return false;
    }
    if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right) {
        // The window sees the key first; the editor then moves its cursor as well.
        if (!keyEvent->isAutoRepeat())
            emit sigHandleDelegateKey(key);
        return false;
    }
    emit sigHandleDelegateKey(key);
    return true;
}
