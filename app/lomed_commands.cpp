// The boundary every command of the main window passes: its slots connected by name, and what leaves a command turned into a message with the table as it was.
#include "lomed.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMetaMethod>
#include <QTableWidget>
#include <QVarLengthArray>

#include <initializer_list>

#include "commandfailure.h"
#include "interaction.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "memoryrefusal.h"
#include "memoryshortage.h"
#include "messages.h"
#include "windowcommand.h"

namespace {

// Qt's item views are built without exceptions: a block refused inside them (a timer the
// headers start while lines are hidden or shown) leaves a header's sections half updated,
// and the next move of the cursor reads past them. The headers' sections of the panes are
// made anew from their lines and given the cell size again (the data panes' columns too);
// refreshing the panes then hides the lines the table does not fill. Resetting a header
// resets the selection model it shares with its pane, and with it the pane's current cell:
// each pane gets its current cell back, which the window's cursor still names.
void layPanesAnew(const std::initializer_list<QTableWidget *> &dataPanes,
                  const std::initializer_list<QTableWidget *> &panes, int &cellWidth, int &cellHeight)
{
    // Sizing a section reports back to the window's record of the cell size.
    const int width = cellWidth;
    const int height = cellHeight;
    // On the stack for the window's four panes.
    QVarLengthArray<QPoint, 4> current;
    for (QTableWidget *pane : panes)
        current.append(QPoint(pane->currentColumn(), pane->currentRow()));
    for (QTableWidget *data : dataPanes) {
        data->horizontalHeader()->reset();
        for (int c = 0; c < data->columnCount(); ++c)
            data->setColumnWidth(c, width);
    }
    for (QTableWidget *pane : panes) {
        pane->verticalHeader()->reset();
        for (int r = 0; r < pane->rowCount(); ++r)
            pane->setRowHeight(r, height);
    }
    qsizetype at = 0;
    for (QTableWidget *pane : panes) {
        const QPoint cell = current[at++];
        if (cell.y() >= 0 && cell.x() >= 0)
            pane->setCurrentCell(cell.y(), cell.x(), QItemSelectionModel::NoUpdate);
    }
    cellWidth = width;
    cellHeight = height;
}

}   // namespace

void Lomed::runCommandThrough(const QString &name, void (*call)(void *), void *context)
{
    if (commandDepth > 0) {
        call(context);
        return;
    }
    // The room the recovery from a failure needs, made again when the last failure used it
    // and memory for it could not be had then.
    keepReserve();
    // What the boundary notes first may run out of memory as well: then the command did not start.
    WindowsShownDuring shown;
    bool begun = false;
    const bool busyBefore = interaction().isBusy();
    const long toldBefore = shortagesTold();
    const EventFailuresSince failedEvents;
    std::exception_ptr failure;
    ++commandDepth;
    try {
        bufInterface->beginCommand();
        begun = true;
        call(context);
        // Its undo step could not close for want of memory: the command ran out of it too.
        if (bufInterface->takeStepShortOfMemory())
            throw std::bad_alloc();
        // A window laid out or painted while it ran (its dialogs' loops) failed.
        failedEvents.rethrowIfAny();
    } catch (...) {
        // Whatever the command held (its progress window, the wait cursor, its results) went
        // with the stack; only the table's record of its writes is left to take back.
        failure = std::current_exception();
    }
    --commandDepth;
    if (failure)
        recoverFromFailure(name, failure, begun, shown, busyBefore);
    else if (shortagesTold() != toldBefore)
        // The command told of a shortage itself (a file it could not read, a graph it could
        // not draw) and went on: a window it opened shows no more than a part.
        shown.hideThem();
}

void Lomed::recoverFromFailure(const QString &name, const std::exception_ptr &failure, bool begun,
                               WindowsShownDuring &shown, bool busyBefore) noexcept
{
    // The main window's own part of the way back: the table's writes taken back with its
    // changed state, the panes painted again; the message says whether the table is as before.
    class TableTakeBack final : public FailureTakeBack {
    public:
        TableTakeBack(Lomed &owner, const QString &commandText, const std::exception_ptr &failed,
                      bool commandBegun, bool busy)
            : window(owner), command(commandText), error(failed), begun(commandBegun), busyAtStart(busy)
        {
        }

        void takeBack(WindowsShownDuring &opened) noexcept override
        {
            // A wait cursor the command switched on by hand and could not switch off again.
            try {
                for (int left = 1000; !busyAtStart && interaction().isBusy() && left > 0; --left)
                    interaction().setBusy(false);
            } catch (...) {
            }
            if (!begun)
                return;
            // A result window the command opened before it failed shows no more than a part.
            opened.hideThem();
            asBefore = window.bufInterface->takeBackFailedCommand();
            try {
                layPanesAnew({window.ui->Kopfdaten, window.ui->Abundanzen},
                             {window.ui->Kopftitel, window.ui->Kopfdaten, window.ui->Artnamen, window.ui->Abundanzen},
                             window.cellWidth, window.cellHeight);
                window.refreshPanes();
                window.setScrollRanges();
                // The title names the table's cover-code kind, which the take-back may have
                // set back.
                window.updateTitle();
            } catch (...) {
                // The panes are painted once the event loop runs again.
                window.repaintLater();
            }
        }

        QString message() const override { return commandFailureMessage(commandName(command), error, asBefore); }

    private:
        Lomed &window;
        const QString &command;
        const std::exception_ptr &error;
        const bool begun;   // the boundary noted the table before the command (beginCommand)
        const bool busyAtStart;
        bool asBefore = true;
    };
    TableTakeBack hook(*this, name, failure, begun, busyBefore);
    ::recoverFromFailure(this, hook, shown);
}

void Lomed::repaintLater() noexcept
{
    try {
        QMetaObject::invokeMethod(
            this,
            [this] {
                try {
                    refreshPanes();
                    setScrollRanges();
                    updateTitle();
                } catch (...) {
                    // The next command paints them.
                }
            },
            Qt::QueuedConnection);
    } catch (...) {
        // The next command paints them.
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
