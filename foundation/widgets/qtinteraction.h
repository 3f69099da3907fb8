// The real side of the interaction seam: Qt's dialogs, cursor and keyboard state.
#pragma once

#include "interaction.h"

class QProgressDialog;

// The progress window of a long loop: window-modal, kept on top, shown only once the work
// has lasted a second; its Cancel button hides it.
class QtProgressWindow : public ProgressWindow {
public:
    QtProgressWindow(const QString &label, int maximum, QWidget *parent);
    ~QtProgressWindow() override;
    void setValue(int value) override;
    void close() override;
    bool wasCancelled() const override;
    // Processes the events waiting: before the window shows, all but the user's input (a
    // timer opens the window after a second); once it shows, the user's input too, the
    // window being modal to its parent, so that a click on Cancel is seen.
    bool checkCancelled() override;
    // The window that is shown (for tests).
    QProgressDialog *dialog() const { return window; }

private:
    QProgressDialog *window = nullptr;
};

// Every question but the choice, which needs the choice dialog engine: the program's
// interaction (ProgramInteraction, dialogs/) adds it.
// The wait cursor is the program's one sign of work without a progress window, so the screen
// it stands over is brought up to date when it comes on: what a closed dialog or menu covered
// is painted again before the work begins, not when it ends. A dialog or message shown while
// the wait cursor is on gets the normal cursor, and the screen is brought up to date again
// when it closes, before the caller works on.
class QtInteraction : public Interaction {
public:
    int messageBox(const MessageBoxRequest &request) override;
    bool inputText(const TextInputRequest &request, QString &text) override;
    QStringList chooseFiles(const FileDialogRequest &request) override;
    QColor chooseColor(const QColor &initial, const QString &title, QWidget *parent) override;
    bool chooseFont(QFont &font, const QString &title, QWidget *parent) override;
    bool openDocument(const QString &path) override;
    int execDialog(QDialog &dialog, const QString &name) override;
    void setBusy(bool busy) override;
    bool isBusy() override;
    Qt::KeyboardModifiers keyboardModifiers() override;
    Qt::MouseButtons mouseButtons() override;
    std::unique_ptr<ProgressWindow> openProgress(const QString &label, int maximum,
                                                 QWidget *parent) override;

protected:
    // Held while a modal dialog or message waits for the user (see the class comment).
    class WaitingForUser {
    public:
        explicit WaitingForUser(QtInteraction &seam);
        ~WaitingForUser();
        WaitingForUser(const WaitingForUser &) = delete;
        WaitingForUser &operator=(const WaitingForUser &) = delete;

    private:
        bool lifted = false;
    };

private:
    int busyDepth = 0;
};

// Paints what is waiting to be painted (panes refreshed) and every window shown again (what a
// dialog that closed had covered), without taking any input from the user; nothing without a
// GUI application.
void paintPendingNow();
