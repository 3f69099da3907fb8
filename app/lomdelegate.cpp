// Item delegate of a pane: watches the open cell editor and reports its special keys to the window.
#include "lomdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <new>

#include "lomfilter.h"
#include "numbertext.h"
#include "sharedconstants.h"

namespace {

// A cell as the style paints it, the cursor cell with its frame.
void paintCell(const QStyledItemDelegate &delegate, QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index)
{
    delegate.QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    // The one-pixel frame of the cursor cell, inside the cell.
    painter->save();
    painter->setPen(QPen(colorFromText(SharedConstants::FocusBorder), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

}   // namespace

LomDelegate::LomDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

bool LomDelegate::setFocusVariant(int variant)
{
    if (variant == focusVariant)
        return false;
    focusVariant = variant;
    return true;
}

void LomDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_HasFocus) {
        // The look of the cursor cell by the marks it lies in; the style's own focus frame
        // is kept off it, and paint() draws its frame.
        option->state &= ~QStyle::State_HasFocus;
        option->backgroundBrush = QBrush(colorFromText(focusVariant == 2   ? SharedConstants::FocusBack2
                                                       : focusVariant == 1 ? SharedConstants::FocusBack1
                                                                           : SharedConstants::FocusBack));
        option->palette.setColor(QPalette::Text, colorFromText(SharedConstants::FocusText));
    }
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

void LomDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The panes are painted from the event loop, after the command that changed them has
    // returned through its boundary: a shortage of memory met here has no command to stop and
    // nothing of the table to take back, and must not leave the event loop. The cell is then
    // painted plain until its next paint.
    try {
        paintCell(*this, painter, option, index);
    } catch (const std::bad_alloc &) {
        try {
            painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
        } catch (const std::bad_alloc &) {
        }
    }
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
