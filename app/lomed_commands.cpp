// The boundary every command of the main window passes: its slots connected by name, and what leaves a command turned into a message with the table as it was.
#include "lomed.h"

#include <QAction>
#include <QApplication>
#include <QMetaMethod>

#include "commandfailure.h"
#include "lombufinterface.h"
#include "messages.h"

void Lomed::runCommandThrough(const QString &name, void (*call)(void *), void *context)
{
    if (commandDepth > 0) {
        call(context);
        return;
    }
    // What the boundary notes first may run out of memory as well: then the command did not start.
    ChangeBefore before{};
    QWidgetList shownBefore;
    bool begun = false;
    std::exception_ptr failure;
    ++commandDepth;
    try {
        before = changeBefore();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                shownBefore << widget;
        bufInterface->beginCommand();
        begun = true;
        call(context);
        // Its undo step could not close for want of memory: the command ran out of it too.
        if (bufInterface->takeStepShortOfMemory())
            throw std::bad_alloc();
    } catch (...) {
        // Whatever the command held (its progress window, the wait cursor, its results) went
        // with the stack; only the table's record of its writes is left to take back.
        failure = std::current_exception();
    }
    --commandDepth;
    if (!failure)
        return;
    bool asBefore = true;
    if (begun) {
        // A result window the command opened before it failed shows no more than a part.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && !shownBefore.contains(widget))
                widget->hide();
        asBefore = bufInterface->takeBackFailedCommand();
        refreshPanesAfter(before);
        setScrollRanges();
    }
    try {
        showMessage(commandFailureMessage(commandName(name), failure, asBefore), ProgramTitle, this);
    } catch (const std::bad_alloc &) {
        // Not even the room for the message is left; the table is as the command found it.
    }
}

void Lomed::connectNamedSlots()
{
    const QMetaObject *meta = metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QByteArray slotName = slot.name();
        if (slot.methodType() != QMetaMethod::Slot || !slotName.startsWith("on_"))
            continue;
        // on_<object>_<signal>: object names hold "_", signal names do not.
        const qsizetype split = slotName.lastIndexOf('_');
        const QString objectName = QString::fromLatin1(slotName.mid(3, split - 3));
        const QByteArray signalName = slotName.mid(split + 1);
        QObject *sender = findChild<QObject *>(objectName);
        Q_ASSERT(sender && slot.parameterCount() == 0);
        if (!sender)
            continue;
        if (auto *action = qobject_cast<QAction *>(sender); action && signalName == "triggered") {
            connect(action, &QAction::triggered, this, [this, action, slot] {
                runCommand(action->text(), [this, &slot] { slot.invoke(this, Qt::DirectConnection); });
            });
            continue;
        }
        const QMetaObject *senderMeta = sender->metaObject();
        for (int j = 0; j < senderMeta->methodCount(); ++j) {
            const QMetaMethod signal = senderMeta->method(j);
            if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName) {
                connect(sender, signal, this, slot);
                break;
            }
        }
    }
}
