// Message boxes, questions and small input dialogs, shown through the interaction seam.
#include "messages.h"

#include <QFileInfo>

#include "interaction.h"

// Wraps the interaction seam so that callers pass plain texts and values instead of filling
// request records. Messages and questions go through messageBox, inputs through inputText. The
// number dialogs build on askText and parse what it leaves in the text; their return value tells
// whether the dialog was accepted, not whether the input was a number.
QString tableWindowTitle(const QString &what, const QString &tablePath)
{
    // A path that is empty or ends in a slash has no file name; the title then stays bare, without
    // a dash.
    const QString name = QFileInfo(tablePath).fileName();
    return name.isEmpty() ? what : what + QStringLiteral(" – ") + name;
}

void showMessage(const QString &text, const QString &title, QWidget *parent)
{
    MessageBoxRequest request;
    request.title = title;
    request.text = text;
    request.parent = parent;
    interaction().messageBox(request);
}

int askQuestion(const QString &text, const QString &informativeText)
{
    MessageBoxRequest request;
    request.text = text;
    request.informativeText = informativeText;
    request.buttons = AnswerYes | AnswerNo | AnswerCancel;
    request.defaultButton = AnswerYes;
    request.escapeButton = AnswerCancel;
    request.icon = MessageBoxRequest::Question;
    const int answer = interaction().messageBox(request);
    // Callers compare with the three codes only; anything else (a box closed some other
    // way) counts as Cancel, so that nothing goes ahead unasked.
    if (answer == AnswerYes || answer == AnswerNo)
        return answer;
    return AnswerCancel;
}

void notImplemented(const QString &name, QWidget *parent)
{
    showMessage(QStringLiteral("Noch nicht implementiert: ") + name, QString(), parent);
}

bool askText(QString &text, const QString &label, QWidget *parent)
{
    TextInputRequest request;
    request.label = label;
    request.parent = parent;
    return interaction().inputText(request, text);
}

bool askInt(int &value, const QString &label, bool *ok)
{
    QString text = QString::number(value);
    if (!askText(text, label))
        return false;
    bool converted = false;
    // toInt yields 0 for text that is no number, so value is overwritten even then; only ok tells
    // this from a typed 0.
    value = text.toInt(&converted, 10);
    if (ok)
        *ok = converted;
    return true;
}

bool askIntPair(QPair<int, int> &pair, const QString &label)
{
    QString text = QString::number(pair.first) + QLatin1Char(' ') + QString::number(pair.second);
    if (!askText(text, label))
        return false;
    // Empty parts are kept, so at(0) exists even for empty text. "7" changes only first; "3  5"
    // with two spaces gives an empty second part, and second keeps its value.
    const QStringList parts = text.split(QLatin1Char(' '));
    bool converted = false;
    const int first = parts.at(0).toInt(&converted);
    if (converted)
        pair.first = first;
    if (parts.size() >= 2) {
        const int second = parts.at(1).toInt(&converted);
        if (converted)
            pair.second = second;
    }
    return true;
}
