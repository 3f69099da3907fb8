// The action walk's side of the interaction seam: every question of the program answered by one policy.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "interaction.h"

class lomChoice;

// Unlike the scripted seam, nothing is queued: each message box, input, file dialog and
// dialog gets the answer the policy gives it, so that one walk can press every action
// without knowing what it asks. Dialogs run modally for real; the answer is given from
// inside their event loop.
class WalkSeam : public Interaction {
public:
    enum class Policy {
        Cancel,     // Cancel, Escape, No where there is no Cancel; file dialogs cancelled
        Defaults,   // OK on what the dialog offers: default buttons, preset texts, a file
        Reopen      // the walk's own steps: No to the save question, the demonstration table
    };
    // One thing shown, in the order shown.
    struct Shown {
        QString kind;   // "message", "question", "text", "files", "color", "font", "dialog"
        QString title;
        QString text;
    };

    // Installs itself; `filesDir` receives the files the dialogs are answered with, and
    // every table to open is a fresh copy of `tablePath`.
    WalkSeam(const QString &filesDir, const QString &tablePath);
    ~WalkSeam() override;
    WalkSeam(const WalkSeam &) = delete;
    WalkSeam &operator=(const WalkSeam &) = delete;

    Policy policy = Policy::Cancel;
    QList<Shown> shown;   // since the last startAction
    QStringList faults;   // dialogs that the answer did not close
    QStringList notes;    // dialogs given up on after refusing their defaults
    int busyDepth = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;   // held while an action runs
    // The radio button checked in the first choice dialog of an action before it is answered
    // with OK (counted over the dialog; -1 leaves the one it offers).
    int radioChoice = -1;
    // The answers given since the last startAction (a question, a text, files, a colour, a
    // font or a dialog; a message with OK alone is none), and what the first choice dialog
    // answered offered: its title and radio texts, its radio buttons and the one checked.
    int answersGiven = 0;
    QString firstChoiceKey;
    int firstChoiceRadios = 0;
    int firstChoicePreset = -1;

    // Forgets what the previous action showed.
    void startAction();

    // The texts of all messages and questions shown.
    QStringList messageTexts() const;

    int messageBox(const MessageBoxRequest &request) override;
    bool inputText(const TextInputRequest &request, QString &text) override;
    QStringList chooseFiles(const FileDialogRequest &request) override;
    QColor chooseColor(const QColor &initial, const QString &title, QWidget *parent) override;
    bool chooseFont(QFont &font, const QString &title, QWidget *parent) override;
    // A document handed to the desktop: recorded; a handler takes it on the defaults and
    // none is found when cancelling.
    bool openDocument(const QString &path) override;
    int execDialog(QDialog &dialog, const QString &name) override;
    void setBusy(bool busy) override;
    bool isBusy() override { return busyDepth > 0; }
    Qt::KeyboardModifiers keyboardModifiers() override { return modifiers; }

protected:
    // Keeps what was shown; the walk's tests keep it out of the allocations they refuse.
    virtual void record(const Shown &entry) { shown.append(entry); }
    // Called after each answer, answersGiven counting it: the walk arms its failures there.
    virtual void answered() {}
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *settings,
                           QWidget *parent) override;

private:
    // The button a question gets by the policy.
    int answerTo(const MessageBoxRequest &request) const;
    // Presses OK or Cancel on a dialog running modally, by its kind.
    void answer(QDialog &dialog, bool ok);
    // Counts an answer and tells answered().
    void noteAnswer();
    // Notes what the first choice dialog of the action offers, and checks the radio choice.
    void chooseRadio(lomChoice &choice);
    // A file to open for the filter, or a new name to save under.
    QString fileFor(const FileDialogRequest &request);

    QString filesDir;
    QString tablePath;
    int fileCount = 0;
    QString lastDialog;       // the name of the dialog answered last in this action
    int lastDialogRuns = 0;   // how often in a row it was asked
};

// Copies the program's files that a window reads and writes beside it (the text catalogue,
// DB/ and RCode/) from `programDir` into `folder`, and makes the folder "files" there for the
// answers of the walk's file dialogs, so that a walk leaves the build's own files alone.
void copyProgramFiles(const QString &programDir, const QString &folder);
