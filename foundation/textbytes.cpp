// The byte-level checks and line splitting shared by the readers of text files.
#include "textbytes.h"

#include "messages.h"
#include "textfiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QStringDecoder>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype Utf8BomSize = 3;
// How far a reader looks for NUL bytes before it calls a file text.
constexpr qsizetype BinaryProbe = 1024;

// True the first time a file, as it is now, is found not to be UTF-8 in this run: a file
// read again and again (a palette collection is read for each list) is told about once.
bool firstTimeNotUtf8(const QString &path)
{
    static QHash<QString, QPair<QDateTime, qint64>> told;
    const QFileInfo info(path);
    const QPair<QDateTime, qint64> state(info.lastModified(), info.size());
    const auto it = told.constFind(info.absoluteFilePath());
    if (it != told.constEnd() && it.value() == state)
        return false;
    told.insert(info.absoluteFilePath(), state);
    return true;
}

} // namespace

qsizetype leadingByteOrderMarks(QByteArrayView bytes)
{
    qsizetype n = 0;
    while (bytes.size() - n >= Utf8BomSize && bytes.sliced(n, Utf8BomSize) == QByteArrayView(Utf8Bom, Utf8BomSize))
        n += Utf8BomSize;
    return n;
}

TextKind textKind(QByteArrayView bytes, int encodingCode)
{
    if (bytes.first(std::min(bytes.size(), BinaryProbe)).contains('\0'))
        return TextKind::NotText;
    if (sourceEncoding(encodingCode) == QStringConverter::Utf8 && !bytes.isValidUtf8())
        return TextKind::NotUtf8;
    return TextKind::Text;
}

bool acceptTextBytes(const QString &path, QByteArrayView bytes, int encodingCode, qsizetype *start, int *encoding)
{
    *start = leadingByteOrderMarks(bytes);
    *encoding = encodingCode;
    switch (textKind(bytes.sliced(*start), encodingCode)) {
    case TextKind::NotText:
        showMessage(notTextMessage(path), QString());
        return false;
    case TextKind::NotUtf8:
        if (firstTimeNotUtf8(path))
            showMessage(notUtf8Message(path), QString());
        *encoding = EncodingLatin1;
        return true;
    case TextKind::Text:
        break;
    }
    return true;
}

QStringList splitTextLines(QStringView text)
{
    QStringList lines;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    while (p < end) {
        const LineSpan<char16_t> line = nextLine(p, end);
        lines.append(QStringView(p, line.contentEnd).toString());
        p = line.next;
    }
    return lines;
}

QStringList decodeTextLines(QByteArrayView bytes, int encodingCode)
{
    QStringList lines;
    QStringDecoder decode(sourceEncoding(encodingCode), QStringConverter::Flag::Stateless);
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const LineSpan<char> line = nextLine(p, end);
        lines.append(decode(QByteArrayView(p, line.contentEnd)));
        p = line.next;
    }
    return lines;
}

QString notUtf8Message(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist keine UTF-8-Datei. Sie wird als Latin-1 (westeuropäisch) gelesen, damit "
                            "alle Zeichen erhalten bleiben.");
}

QString notTextMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist keine Textdatei (sie enthält Null-Bytes) und wird nicht gelesen.");
}
