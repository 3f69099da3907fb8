// The scripted side of the interaction seam: answers from a queue and records what was shown.
#pragma once

#include "interaction.h"

#include <deque>
#include <functional>

#include <QList>

class ScriptedInteraction : public Interaction {
public:
    // One thing shown to the user, in the order shown.
    struct Shown {
        QString kind;   // "message", "question", "text", "files", "color", "font", "dialog",
                        // "choice" (a choice answered with a ChoiceResult), "document"
        QString title;
        QString text;      // message text, input label, file caption, dialog name, descriptor,
                           // document path
        QString detail;    // informative text, preset text, file filter
        int buttons = 0;   // offered buttons of message boxes
    };

    // Handler of a dialog run through execDialog: may read and change the dialog's
    // widgets; returns the dialog's result code.
    using DialogHandler = std::function<int(QDialog &)>;
    // Handler of a choice: may check the request; returns the answers.
    using ChoiceHandler = std::function<ChoiceResult(const ChoiceRequest &)>;

    // Queue answers; each call that waits for a person takes the next one.
    void answerButton(int standardButton);
    void answerText(const QString &text, bool accept = true);
    // Empty: cancelled. `then` runs as the answer is given, after the dialog closed.
    void answerFiles(const QStringList &paths, std::function<void()> then = {});
    void answerFile(const QString &path, std::function<void()> then = {});
    void answerColor(const QColor &color);   // invalid colour: cancelled
    void answerFont(const QFont &font, bool accept = true);
    void answerDialog(DialogHandler handler);
    void answerDialog(int resultCode);
    // A choice answered without a dialog (resultFlag 0 for OK, 1 for Cancel).
    void answerChoice(const ChoiceResult &answers);
    void answerChoice(ChoiceHandler handler);

    // Called with a description when a call finds no fitting answer next in the queue
    // (tests make this a failure). The call then answers as if cancelled.
    std::function<void(const QString &)> onUnexpected;

    // Whether a document handed to the desktop opens.
    bool documentOpens = true;

    // Modifiers reported to the program.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The mouse buttons the program reads as held.
    Qt::MouseButtons buttons = Qt::NoButton;

    // One progress window, in the order opened (not among `shown`).
    struct Progress {
        QString label;
        int maximum = 0;
        QList<int> values;   // every value set, in order
        bool closed = false;
    };

    QList<Shown> shown;             // everything shown, oldest first
    QStringList fileFolders;        // the folder each file dialog opened in, oldest first
    QList<Progress> progress;       // the progress windows opened
    bool cancelProgress = false;    // every progress window reports a pressed Cancel
    int cancelProgressAfter = -1;   // 0 or more: a progress window reports a pressed Cancel
                                    // once that many values were set in it
    int busyDepth = 0;              // wait cursor nesting now
    int busyCount = 0;              // how often the wait cursor was switched on

    // The texts of everything shown, oldest first.
    QStringList shownTexts() const;
    // Answers not taken yet.
    int pendingAnswers() const { return int(answers.size()); }
    // Forgets the answers not taken: those of a command that stopped before its last dialog.
    void dropAnswers() { answers.clear(); }

    int messageBox(const MessageBoxRequest &request) override;
    bool inputText(const TextInputRequest &request, QString &text) override;
    QStringList chooseFiles(const FileDialogRequest &request) override;
    QColor chooseColor(const QColor &initial, const QString &title, QWidget *parent) override;
    bool chooseFont(QFont &font, const QString &title, QWidget *parent) override;
    // Records the path as shown (kind "document") and answers `documentOpens`.
    bool openDocument(const QString &path) override;
    // Records the dialog by its name (the window title is left to a seam that knows
    // widgets) and runs the next dialog handler on it.
    int execDialog(QDialog &dialog, const QString &name) override;
    void setBusy(bool busy) override;
    bool isBusy() override { return busyDepth > 0; }
    Qt::KeyboardModifiers keyboardModifiers() override;
    Qt::MouseButtons mouseButtons() override { return buttons; }
    std::unique_ptr<ProgressWindow> openProgress(const QString &label, int maximum,
                                                 QWidget *parent) override;

protected:
    // A choice takes a queued ChoiceResult; when a dialog handler is next instead, the
    // choice is left to chooseByDialog.
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *settings,
                           QWidget *parent) override;
    // Builds the real choice dialog and lets the queued dialog handler answer it. Without
    // the dialogs library there is none to build: reported as unexpected, answered as Cancel.
    virtual ChoiceResult chooseByDialog(const ChoiceRequest &request, lomSettings *settings,
                                        QWidget *parent);

private:
    enum class Kind {
        Button,
        Text,
        Files,
        Color,
        Font,
        Dialog,
        Choice
    };
    struct Answer {
        Kind kind = Kind::Button;
        int code = 0;
        bool accept = true;
        QString text;
        QStringList files;
        QColor color;
        QFont font;
        DialogHandler handler;
        ChoiceHandler choice;
        std::function<void()> then;
    };
    // Takes the next answer when it is of the kind asked for; otherwise reports.
    bool take(Kind kind, const QString &what, Answer &answer);

    std::deque<Answer> answers;
};
