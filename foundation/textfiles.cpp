// Whole text files read and written through a text stream.
#include "textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include "messages.h"
#include "safefile.h"
#include "textbytes.h"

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
    if (QFileInfo::exists(completed)
        && askQuestion(completed + QStringLiteral(" existiert bereits"), QStringLiteral("Überschreiben?")) != AnswerYes)
        return QString();
    return completed;
}

int writeTextFile(const QString &path, const QString &text, bool askBeforeOverwrite)
{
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

bool readTextLines(QFileDevice &file, QStringList &lines, int encodingCode)
{
    return textLinesOfBytes(file.readAll(), file.fileName(), lines, encodingCode);
}

bool textLinesOfBytes(QByteArray bytes, const QString &path, QStringList &lines, int encodingCode)
{
    lines.clear();
    qsizetype start = 0;
    int encoding = 0;
    if (!acceptTextBytes(path, bytes, encodingCode, &start, &encoding))
        return false;
    lines = decodeTextLines(QByteArrayView(bytes).sliced(start), encoding);
    return true;
}

bool readTextLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        lines.clear();
        return false;
    }
    return readTextLines(file, lines);
}

QStringList readTextLines(const QString &path)
{
    QStringList lines;
    readTextLines(path, lines);
    return lines;
}

QStringConverter::Encoding sourceEncoding(int encodingCode)
{
    if (encodingCode == EncodingSystem)
        return QStringConverter::System;
    if (encodingCode == EncodingLatin1)
        return QStringConverter::Latin1;
    return QStringConverter::Utf8;
}

QStringList readFirstLineFields(const QString &path, const QString &separator, int encodingCode)
{
    QString firstLine;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (wideTextToUtf8(bytes))
            encodingCode = 0;
        const QByteArrayView text = QByteArrayView(bytes).sliced(leadingByteOrderMarks(bytes));
        // Quietly: the reading of the whole file tells the user what it is.
        const TextBytes kind = classifyTextBytes(text, encodingCode);
        if (kind != TextBytes::NotText) {
            const LineSpan<char> line = nextLine(text.data(), text.data() + text.size());
            QStringDecoder decode(sourceEncoding(kind == TextBytes::NotUtf8 ? EncodingLatin1 : encodingCode));
            firstLine = decode(QByteArrayView(text.data(), line.contentEnd));
        }
    }
    // Splitting at an empty separator would cut the line into single characters; without
    // a separator the whole line is one field.
    if (separator.isEmpty())
        return QStringList{firstLine};
    return firstLine.split(separator);
}
