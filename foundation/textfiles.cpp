// Writing whole text files, and the names typed into save dialogs.
#include "textfiles.h"

#include <QFile>
#include <QFileInfo>

#include "messages.h"
#include "safefile.h"

namespace {

// ".tab" of "Tabellen (*.tab *.~ta);;alle Dateien (*.*)"; empty when the first pattern
// names no suffix.
QString filterSuffix(const QString &filter)
{
    const QString first = filter.section(QStringLiteral(";;"), 0, 0);
    const qsizetype open = first.indexOf(QLatin1Char('('));
    const qsizetype close = first.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return QString();
    const QString pattern = first.mid(open + 1, close - open - 1).trimmed().section(QLatin1Char(' '), 0, 0);
    if (!pattern.startsWith(QStringLiteral("*.")))
        return QString();
    const QString suffix = pattern.mid(1);
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

}   // namespace

QString tableFolder(const QString &tablePath)
{
    return tablePath.isEmpty() ? QString() : QFileInfo(tablePath).absolutePath();
}

QString completeSavePath(const QString &path, const QString &filter)
{
    if (path.isEmpty())
        return path;
    QString name = QFileInfo(path).fileName();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    const QString suffix = filterSuffix(filter);
    if (name.contains(QLatin1Char('.')) || suffix.isEmpty())
        return path;
    const QString completed = path + suffix;
    // A file a save would refuse is not offered for overwriting: the save says why.
    if (QFileInfo::exists(completed) && SafeFile::refusal(completed).isEmpty()
        && askQuestion(completed + QStringLiteral(" existiert bereits"), QStringLiteral("Überschreiben?")) != AnswerYes)
        return QString();
    return completed;
}

int writeTextFile(const QString &path, const QString &text, bool askBeforeOverwrite)
{
    // What a save refuses (a pipe, a device or a socket, a read-only file, a folder, a file in
    // a folder the program may not write in) is refused before the user is asked to
    // overwrite it; without the question, a pipe, a device or a socket still is, and the
    // save tells the rest.
    const QString refused = askBeforeOverwrite    ? SafeFile::refusal(path)
                            : isSpecialFile(path) ? notRegularMessage(path)
                                                  : QString();
    if (!refused.isEmpty()) {
        showMessage(refused, QString());
        return AnswerCancel;
    }
    if (askBeforeOverwrite && QFileInfo::exists(path)) {
        const int answer = askQuestion(path + QStringLiteral(" existiert bereits"),
                                       QStringLiteral("Überschreiben?"));
        if (answer != AnswerYes)
            return answer;
    }
    SafeFile file(path);
    if (!(file.open() && file.write(text.toUtf8()) && file.commit())) {
        showMessage(file.problem(), QString());
        return AnswerCancel;
    }
    return AnswerYes;
}
