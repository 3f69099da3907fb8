// The real side of the interaction seam: modal Qt dialogs kept on top.
#include "qtinteraction.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

#include "messages.h"

int QtInteraction::messageBox(const MessageBoxRequest &request)
{
    QMessageBox box(request.parent);
    box.setIcon(static_cast<QMessageBox::Icon>(request.icon));
    box.setWindowTitle(request.title.isEmpty() ? ProgramTitle : request.title);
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
    QInputDialog dialog(request.parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(request.title.isEmpty() ? ProgramTitle : request.title);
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
    return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

bool QtInteraction::chooseFont(QFont &font, const QString &title, QWidget *parent)
{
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
    return dialog.exec();
}

void QtInteraction::setBusy(bool busy)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool QtInteraction::isBusy()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
           && QGuiApplication::overrideCursor() != nullptr;
}

Qt::KeyboardModifiers QtInteraction::keyboardModifiers()
{
    return QGuiApplication::keyboardModifiers();
}

std::unique_ptr<ProgressWindow> QtInteraction::openProgress(const QString &label, int maximum,
                                                            QWidget *parent)
{
    return std::make_unique<QtProgressWindow>(label, maximum, parent);
}

QtProgressWindow::QtProgressWindow(const QString &label, int maximum, QWidget *parent)
    : window(new QProgressDialog(parent))
{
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
