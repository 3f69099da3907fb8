// The scripted side of the interaction seam, used by tests.
#include "scriptedinteraction.h"

#include "messages.h"

namespace {
constexpr int rejected = 0;   // QDialog::Rejected

// Records what a loop shows in the seam's list of progress windows.
class RecordedProgress : public ProgressWindow {
public:
    // Holds the index of its entry, not a reference, because a later openProgress appends to the
    // list and may move the entries. The seam must outlive the window.
    RecordedProgress(ScriptedInteraction &seam_, qsizetype index_) : seam(seam_), index(index_) {}
    void setValue(int value) override { seam.progress[index].values.append(value); }
    void close() override { seam.progress[index].closed = true; }
    bool wasCancelled() const override
    {
        // A negative cancelProgressAfter turns the count off. With 2, the loop goes on after the
        // first setValue and is cancelled from the second on; with 0 it is cancelled before any
        // value.
        return seam.cancelProgress
               || (seam.cancelProgressAfter >= 0 && seam.progress[index].values.size() >= seam.cancelProgressAfter);
    }

private:
    ScriptedInteraction &seam;
    qsizetype index;
};

}   // namespace

void ScriptedInteraction::answerButton(int standardButton)
{
    Answer a;
    a.kind = Kind::Button;
    a.code = standardButton;
    answers.push_back(a);
}

void ScriptedInteraction::answerText(const QString &text, bool accept)
{
    Answer a;
    a.kind = Kind::Text;
    a.text = text;
    a.accept = accept;
    answers.push_back(a);
}

// `then` runs inside chooseFiles, before the paths reach the caller.
void ScriptedInteraction::answerFiles(const QStringList &paths, std::function<void()> then)
{
    Answer a;
    a.kind = Kind::Files;
    a.files = paths;
    a.then = std::move(then);
    answers.push_back(a);
}

void ScriptedInteraction::answerFile(const QString &path, std::function<void()> then)
{
    // An empty path stands for a cancelled dialog: it becomes an empty list, not a list holding
    // one empty path.
    answerFiles(path.isEmpty() ? QStringList() : QStringList{path}, std::move(then));
}

void ScriptedInteraction::answerColor(const QColor &color)
{
    Answer a;
    a.kind = Kind::Color;
    a.color = color;
    answers.push_back(a);
}

void ScriptedInteraction::answerFont(const QFont &font, bool accept)
{
    Answer a;
    a.kind = Kind::Font;
    a.font = font;
    a.accept = accept;
    answers.push_back(a);
}

void ScriptedInteraction::answerDialog(DialogHandler handler)
{
    Answer a;
    a.kind = Kind::Dialog;
    a.handler = std::move(handler);
    answers.push_back(a);
}

void ScriptedInteraction::answerDialog(int resultCode)
{
    answerDialog([resultCode](QDialog &) { return resultCode; });
}

void ScriptedInteraction::answerChoice(const ChoiceResult &result)
{
    answerChoice([result](const ChoiceRequest &) { return result; });
}

void ScriptedInteraction::answerChoice(ChoiceHandler handler)
{
    Answer a;
    a.kind = Kind::Choice;
    a.choice = std::move(handler);
    answers.push_back(a);
}

// One text for each entry of `shown`, in the same order: sweepCommand relies on this when it skips
// the entries from before a run by their number.
QStringList ScriptedInteraction::shownTexts() const
{
    QStringList texts;
    for (const Shown &s : shown)
        texts << s.text;
    return texts;
}

// Answers are taken strictly in the order they were queued. When the front one is of another kind,
// it stays queued and `answer` is left as it was: with a text and then a button queued, a question
// is reported as unexpected and both answers remain.
bool ScriptedInteraction::take(Kind kind, const QString &what, Answer &answer)
{
    if (answers.empty() || answers.front().kind != kind) {
        if (onUnexpected)
            onUnexpected(QStringLiteral("no scripted answer for ") + what);
        return false;
    }
    // The answer leaves the queue before its handler runs, so a dialog opened from within the
    // handler finds the next answer at the front.
    answer = std::move(answers.front());
    answers.pop_front();
    return true;
}

int ScriptedInteraction::messageBox(const MessageBoxRequest &request)
{
    // A box with no buttons given counts as a plain message. It is answered at once and uses up no
    // queued answer, so a test queues answers for questions only.
    const bool onlyOk = request.buttons == AnswerOk || request.buttons == 0;
    shown.append({onlyOk ? QStringLiteral("message") : QStringLiteral("question"), request.title,
                  request.text, request.informativeText, request.buttons});
    if (onlyOk)
        return AnswerOk;
    Answer a;
    // Without a fitting answer the question ends as if escaped, or with AnswerCancel where the
    // request names no escape button.
    if (!take(Kind::Button, QStringLiteral("question: ") + request.text, a))
        return request.escapeButton ? request.escapeButton : AnswerCancel;
    return a.code;
}

bool ScriptedInteraction::inputText(const TextInputRequest &request, QString &text)
{
    // Recorded before the answer is taken, so the entry holds the text the field started with.
    shown.append({QStringLiteral("text"), request.title, request.label, text, 0});
    Answer a;
    if (!take(Kind::Text, QStringLiteral("text input: ") + request.label, a))
        return false;
    // The text is handed over even when `accept` is false; the caller has to go by the return
    // value.
    text = a.text;
    return a.accept;
}

QStringList ScriptedInteraction::chooseFiles(const FileDialogRequest &request)
{
    shown.append({QStringLiteral("files"), request.caption, request.caption, request.filter, 0});
    fileFolders.append(request.directory);
    Answer a;
    if (!take(Kind::Files, QStringLiteral("file dialog: ") + request.caption, a))
        return {};
    if (a.then)
        a.then();
    return a.files;
}

QColor ScriptedInteraction::chooseColor(const QColor &initial, const QString &title, QWidget *)
{
    // The name includes the alpha, so opaque red is recorded as #ffff0000.
    shown.append({QStringLiteral("color"), title, title, initial.name(QColor::HexArgb), 0});
    Answer a;
    // An invalid colour is what QColorDialog gives when cancelled.
    if (!take(Kind::Color, QStringLiteral("colour dialog: ") + title, a))
        return QColor();
    return a.color;
}

bool ScriptedInteraction::chooseFont(QFont &font, const QString &title, QWidget *)
{
    shown.append({QStringLiteral("font"), title, title, font.toString(), 0});
    Answer a;
    if (!take(Kind::Font, QStringLiteral("font dialog: ") + title, a))
        return false;
    if (a.accept)
        font = a.font;
    return a.accept;
}

bool ScriptedInteraction::openDocument(const QString &path)
{
    shown.append({QStringLiteral("document"), QString(), path, QString(), 0});
    return documentOpens;
}

int ScriptedInteraction::execDialog(QDialog &dialog, const QString &name)
{
    shown.append({QStringLiteral("dialog"), QString(), name, QString(), 0});
    Answer a;
    if (!take(Kind::Dialog, QStringLiteral("dialog: ") + name, a))
        return rejected;
    // The handler works on the dialog directly and its return value stands for the result of exec;
    // an empty handler rejects.
    return a.handler ? a.handler(dialog) : rejected;
}

ChoiceResult ScriptedInteraction::runChoice(const ChoiceRequest &request, lomSettings *settings,
                                            QWidget *parent)
{
    // Checked before anything is recorded or taken: chooseByDialog gets the request with the
    // dialog answer still at the front of the queue.
    if (!answers.empty() && answers.front().kind == Kind::Dialog)
        return chooseByDialog(request, settings, parent);
    shown.append({QStringLiteral("choice"), QString(), request.descriptor, QString(), 0});
    Answer a;
    if (!take(Kind::Choice, QStringLiteral("choice: ") + request.descriptor, a))
        return ChoiceResult();
    return a.choice ? a.choice(request) : ChoiceResult();
}

ChoiceResult ScriptedInteraction::chooseByDialog(const ChoiceRequest &request, lomSettings *,
                                                 QWidget *)
{
    if (onUnexpected)
        onUnexpected(QStringLiteral("no dialog to answer with the handler for the choice: ")
                     + request.descriptor);
    // Dropped so that it does not block the answers behind it. The queue must not be empty here,
    // which runChoice has checked.
    answers.pop_front();
    return ChoiceResult();
}

void ScriptedInteraction::setBusy(bool busy)
{
    // Calls nest: on, on, off leaves busyDepth at 1 and busyCount at 2. An off without an on is
    // ignored, so the depth does not go below 0.
    if (busy) {
        ++busyDepth;
        ++busyCount;
    } else if (busyDepth > 0) {
        --busyDepth;
    }
}

std::unique_ptr<ProgressWindow> ScriptedInteraction::openProgress(const QString &label, int maximum,
                                                                  QWidget *)
{
    // The entry must exist before the window is made, as its index is taken from the new size: the
    // first window gets 0.
    progress.append({label, maximum, {}, false});
    return std::make_unique<RecordedProgress>(*this, progress.size() - 1);
}

Qt::KeyboardModifiers ScriptedInteraction::keyboardModifiers()
{
    return modifiers;
}
