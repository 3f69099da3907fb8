// Message boxes, questions and small input dialogs, all through the interaction seam.
#pragma once

#include <QPair>
#include <QString>

class QWidget;

// Answer codes of askQuestion and writeTextFile (the toolkit's standard-button values);
// AnswerOk is the button of a plain message.
enum AnswerCode {
    AnswerYes = 0x00004000,
    AnswerNo = 0x00010000,
    AnswerCancel = 0x00400000,
    AnswerOk = 0x00000400
};

// The program's name: the title of a message or input box that has none of its own.
inline const QString ProgramTitle = QStringLiteral("LOMARIX");
// The title of a window that shows `what` of the table file `tablePath`: "what – file name"
// (the path without its folder); just `what` when the path is empty.
QString tableWindowTitle(const QString &what, const QString &tablePath);

// Shows a modal message box with an OK button, kept on top; returns when it is closed.
void showMessage(const QString &text, const QString &title, QWidget *parent = nullptr);
// Asks a Yes/No/Cancel question (Yes the default); returns AnswerYes, AnswerNo or
// AnswerCancel (also when closed with Escape).
int askQuestion(const QString &text, const QString &informativeText);
// Tells the user that `name` has no function yet ("Noch nicht implementiert: " + name).
void notImplemented(const QString &name, QWidget *parent = nullptr);

// Asks for a line of text with `text` as preset; afterwards `text` holds the dialog's
// text, also when cancelled. Returns true when the user accepted.
bool askText(QString &text, const QString &label, QWidget *parent = nullptr);
// Asks for an integer preset with `value`. On acceptance `value` becomes the typed integer
// (0 when it is none) and `*ok` tells whether it was one; on cancel both stay unchanged.
bool askInt(int &value, const QString &label, bool *ok = nullptr);
// Asks for two integers separated by a blank; each part that is an integer replaces its
// number, others leave it unchanged. Returns true when the user accepted.
bool askIntPair(QPair<int, int> &pair, const QString &label);
