// The real side of the interaction seam: modal Qt dialogs kept on top.
#include "qtinteraction.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

#include "memoryrefusal.h"
#include "memoryshortage.h"
#include "messages.h"

namespace {

bool hasGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The width a window needs for its whole title in the title bar: the text in the title
// bar's font and room for the window icon and the buttons beside it. A message box sizes
// itself by its text and leaves the title only a little room, so that the window manager
// cuts a short message's title ("ung… trag").
int titleBarWidth(const QString &title)
{
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// Widens the message box to at least `width`: its own sizing reads the minimum of its layout.
void widenMessageBox(QMessageBox &box, int width)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (grid)
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}   // namespace

void paintPendingNow()
{
    if (!hasGui())
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The window system tells a window that a closed dialog uncovered it a little later,
    // often after this: the windows are painted again at once, so that no picture of the
    // dialog stays on them while the work goes on.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && !window->isMinimized())
                window->repaint();
}

QtInteraction::WaitingForUser::WaitingForUser(QtInteraction &seam) : lifted(seam.busyDepth > 0 && hasGui())
{
    if (lifted)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

QtInteraction::WaitingForUser::~WaitingForUser()
{
    if (lifted)
        QGuiApplication::restoreOverrideCursor();
    paintPendingNow();
}

int QtInteraction::messageBox(const MessageBoxRequest &request)
{
    // Out of memory, the box fails before its first widget, not inside one. A message in a
    // shortage (the boundary's memory message above all) takes the room kept aside for it.
    try {
        requireRoom();
    } catch (const std::bad_alloc &) {
        if (!releaseReserve(ReservePart::Message))
            throw;
        requireRoom();
    }
    const WaitingForUser waiting(*this);
    QMessageBox box(request.parent);
    box.setIcon(static_cast<QMessageBox::Icon>(request.icon));
    box.setWindowTitle(request.title.isEmpty() ? ProgramTitle : request.title);
    widenMessageBox(box, titleBarWidth(box.windowTitle()));
    box.setText(request.text);
    if (!request.informativeText.isEmpty())
        box.setInformativeText(request.informativeText);
    box.setStandardButtons(QMessageBox::StandardButtons(request.buttons));
    if (request.defaultButton)
        box.setDefaultButton(static_cast<QMessageBox::StandardButton>(request.defaultButton));
    if (request.escapeButton)
        box.setEscapeButton(static_cast<QMessageBox::StandardButton>(request.escapeButton));
    if (request.stayOnTop)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    if (pressed == QMessageBox::NoButton && request.escapeButton)
        return request.escapeButton;
    return pressed;
}

bool QtInteraction::inputText(const TextInputRequest &request, QString &text)
{
    requireRoom();
    const WaitingForUser waiting(*this);
    QInputDialog dialog(request.parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.title.isEmpty() ? ProgramTitle : request.title);
    dialog.setMinimumWidth(titleBarWidth(dialog.windowTitle()));
    dialog.setLabelText(request.label);
    dialog.setTextValue(text);
    if (request.stayOnTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    text = dialog.textValue();
    return accepted;
}

QStringList QtInteraction::chooseFiles(const FileDialogRequest &request)
{
    requireRoom();
    const WaitingForUser waiting(*this);
    switch (request.mode) {
    case FileDialogRequest::OpenFile: {
        const QString path = QFileDialog::getOpenFileName(request.parent, request.caption,
                                                          request.directory, request.filter);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case FileDialogRequest::OpenFiles:
        return QFileDialog::getOpenFileNames(request.parent, request.caption, request.directory,
                                             request.filter);
    case FileDialogRequest::SaveFile: {
        const QString path = QFileDialog::getSaveFileName(request.parent, request.caption,
                                                          request.directory, request.filter);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    case FileDialogRequest::Directory: {
        const QString path = QFileDialog::getExistingDirectory(request.parent, request.caption,
                                                               request.directory);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    }
    return {};
}

QColor QtInteraction::chooseColor(const QColor &initial, const QString &title, QWidget *parent)
{
    requireRoom();
    const WaitingForUser waiting(*this);
    return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

bool QtInteraction::chooseFont(QFont &font, const QString &title, QWidget *parent)
{
    requireRoom();
    const WaitingForUser waiting(*this);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, title);
    if (ok)
        font = chosen;
    return ok;
}

bool QtInteraction::openDocument(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int QtInteraction::execDialog(QDialog &dialog, const QString &)
{
    const WaitingForUser waiting(*this);
    return dialog.exec();
}

void QtInteraction::setBusy(bool busy)
{
    if (!busy && busyDepth == 0)
        return;
    busyDepth += busy ? 1 : -1;
    if (!hasGui())
        return;
    // Only the outermost wait shows: nested ones change nothing on screen.
    if (busy && busyDepth == 1) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        paintPendingNow();
    } else if (!busy && busyDepth == 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

bool QtInteraction::isBusy()
{
    return busyDepth > 0;
}

Qt::KeyboardModifiers QtInteraction::keyboardModifiers()
{
    return QGuiApplication::keyboardModifiers();
}

Qt::MouseButtons QtInteraction::mouseButtons()
{
    return QGuiApplication::mouseButtons();
}

std::unique_ptr<ProgressWindow> QtInteraction::openProgress(const QString &label, int maximum,
                                                            QWidget *parent)
{
    requireRoom();
    // The loop keeps the program from painting until its window opens a second later.
    paintPendingNow();
    return std::make_unique<QtProgressWindow>(label, maximum, parent);
}

QtProgressWindow::QtProgressWindow(const QString &label, int maximum, QWidget *parent)
    : window(new QProgressDialog(parent))
{
    window->setWindowTitle(ProgramTitle);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setLabelText(label);
    window->setMinimum(0);
    window->setMaximum(maximum);
    window->setMinimumDuration(1000);
    window->setWindowModality(Qt::WindowModal);
    // The Cancel button hides the window; only loops that ask wasCancelled stop early.
    window->setAutoReset(false);
}

QtProgressWindow::~QtProgressWindow()
{
    delete window;
}

void QtProgressWindow::setValue(int value)
{
    window->setValue(value);
}

void QtProgressWindow::close()
{
    window->close();
}

bool QtProgressWindow::wasCancelled() const
{
    return window->wasCanceled();
}

bool QtProgressWindow::checkCancelled()
{
    if (hasGui()) {
        const EventFailuresSince failedEvents;
        QCoreApplication::processEvents(window->isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
        // A window failed to lay out or paint meanwhile: the work stops here, not at its end.
        failedEvents.rethrowIfAny();
    }
    return window->wasCanceled();
}
