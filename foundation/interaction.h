// The interaction seam: every place where the program waits for a person goes through here.
#pragma once

#include <memory>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>

#include "choicerequest.h"

class QDialog;
class QWidget;
class lomSettings;

// One message box: the text, its informative text, the buttons offered
// (QMessageBox::StandardButtons as an int) and the default button.
struct MessageBoxRequest {
    enum Icon {
        NoIcon,
        Information,
        Warning,
        Critical,
        Question
    };
    QString title;
    QString text;
    QString informativeText;
    int buttons = 0x00000400;   // QMessageBox::Ok
    int defaultButton = 0;      // 0: the toolkit's choice
    int escapeButton = 0;       // 0: the toolkit's choice
    Icon icon = NoIcon;
    bool stayOnTop = true;
    QWidget *parent = nullptr;
};

// One line of text typed by the user (an input dialog in text mode).
struct TextInputRequest {
    QString title;
    QString label;
    bool stayOnTop = true;
    QWidget *parent = nullptr;
};

// A file or folder chosen by the user.
struct FileDialogRequest {
    enum Mode {
        OpenFile,
        OpenFiles,
        SaveFile,
        Directory
    };
    Mode mode = OpenFile;
    QString caption;
    QString directory;
    QString filter;
    QWidget *parent = nullptr;
};

// The window that shows the progress of a long loop (see LomProgress).
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Shows `value` of the window's maximum.
    virtual void setValue(int value) = 0;
    // Closes the window; it does not open again.
    virtual void close() = 0;
    // Whether the user pressed its Cancel button.
    virtual bool wasCancelled() const = 0;
    // Lets the window paint itself and take a click on its Cancel button first (the events
    // waiting for it), then answers wasCancelled. Only the thread that owns the window asks.
    virtual bool checkCancelled() { return wasCancelled(); }
};

// The two implementations: the real one shows Qt's dialogs and the choice dialog
// (ProgramInteraction in dialogs/), the scripted one (ScriptedInteraction in tests/support/)
// answers from a queue in tests and benchmarks.
class Interaction {
public:
    virtual ~Interaction() = default;

    // Asks the choice of the request (the choice dialog built from its descriptor, given
    // the settings and the parent) and returns the closed dialog's answers. An empty
    // descriptor asks nothing and answers as if cancelled (resultFlag 1).
    ChoiceResult choose(const ChoiceRequest &request, lomSettings *settings = nullptr,
                        QWidget *parent = nullptr);

    // Shows a modal message box; returns the QMessageBox::StandardButton pressed.
    virtual int messageBox(const MessageBoxRequest &request) = 0;
    // Asks for a line of text; `text` is the preset and afterwards the dialog's text
    // (also when cancelled). Returns true when the user accepted.
    virtual bool inputText(const TextInputRequest &request, QString &text) = 0;
    // Returns the chosen paths; an empty list when the user cancelled.
    virtual QStringList chooseFiles(const FileDialogRequest &request) = 0;
    // Returns the chosen colour; an invalid colour when the user cancelled.
    virtual QColor chooseColor(const QColor &initial, const QString &title, QWidget *parent) = 0;
    // Lets the user choose a font; returns true and changes `font` when accepted.
    virtual bool chooseFont(QFont &font, const QString &title, QWidget *parent) = 0;
    // Hands a document to the desktop's own handler for its type (a help file, for
    // example); true when a handler took it. The caller has checked that the file exists.
    // A seam without a desktop opens nothing.
    virtual bool openDocument(const QString &path);
    // Runs a modal dialog built by the caller; returns its result (QDialog::Accepted
    // or Rejected, or a code the dialog set with done()). `name` identifies it in records.
    virtual int execDialog(QDialog &dialog, const QString &name) = 0;
    // Shows or takes away the wait cursor; calls nest.
    virtual void setBusy(bool busy) = 0;
    // True while the wait cursor is shown.
    virtual bool isBusy() = 0;
    // The keyboard modifiers held at this moment.
    virtual Qt::KeyboardModifiers keyboardModifiers() = 0;
    // The mouse buttons held at this moment (none where no one uses a mouse).
    virtual Qt::MouseButtons mouseButtons() { return Qt::NoButton; }
    // A progress window with the label and the range 0 to maximum; nullptr (the default)
    // when this interaction shows none.
    virtual std::unique_ptr<ProgressWindow> openProgress(const QString &label, int maximum,
                                                         QWidget *parent);

protected:
    // Runs the choice of a request with a descriptor (see choose).
    virtual ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *settings,
                                   QWidget *parent) = 0;
};

// The interaction in force: the one installed last. The program installs its real side at
// start; tests install a scripted one. With none installed nobody can answer: the wait
// cursor and the modifiers still work (as none held), and any question stops the program
// with a message that names it.
Interaction &interaction();
// Installs `seam` (not owned); nullptr uninstalls it.
void setInteraction(Interaction *seam);

// Shows the wait cursor for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
