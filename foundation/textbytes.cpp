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

}   // namespace

qsizetype leadingByteOrderMarks(QByteArrayView bytes)
{
    qsizetype n = 0;
    while (bytes.size() - n >= Utf8BomSize && bytes.sliced(n, Utf8BomSize) == QByteArrayView(Utf8Bom, Utf8BomSize))
        n += Utf8BomSize;
    return n;
}

TextBytes classifyTextBytes(QByteArrayView bytes, int encodingCode)
{
    // A NUL byte is no character of any text: a file holding one is a program, a picture
    // or a damaged file. Looked for in the whole file, not only at its start: a NUL read
    // into a cell would be written back near the start of a file the reader then refuses.
    if (bytes.contains('\0'))
        return TextBytes::NotText;
    if (sourceEncoding(encodingCode) == QStringConverter::Utf8 && !bytes.isValidUtf8())
        return TextBytes::NotUtf8;
    return TextBytes::Text;
}

bool wideTextToUtf8(QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> wide = QStringConverter::encodingForData(bytes);
    if (!wide || *wide == QStringConverter::Utf8)
        return false;
    const bool utf32 = *wide == QStringConverter::Utf32LE || *wide == QStringConverter::Utf32BE;
    if (bytes.size() % (utf32 ? 4 : 2) != 0)
        return false;
    QStringDecoder decode(*wide, QStringConverter::Flag::Stateless);
    const QString text = decode(bytes);
    // A lone surrogate has no UTF-8 form: written back it would turn into '?'.
    if (decode.hasError() || !text.isValidUtf16() || text.contains(QChar(u'\0')))
        return false;
    bytes = text.toUtf8();
    return true;
}

bool acceptTextBytes(const QString &path, QByteArray &bytes, int encodingCode, qsizetype *start, int *encoding)
{
    if (wideTextToUtf8(bytes))
        encodingCode = 0;
    *start = leadingByteOrderMarks(bytes);
    *encoding = encodingCode;
    switch (classifyTextBytes(QByteArrayView(bytes).sliced(*start), encodingCode)) {
    case TextBytes::NotText:
        showMessage(notTextMessage(path), QString());
        return false;
    case TextBytes::NotUtf8:
        if (firstTimeNotUtf8(path))
            showMessage(notUtf8Message(path), QString());
        *encoding = EncodingLatin1;
        return true;
    case TextBytes::Text:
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
    // Each line is decoded on its own: a U+FEFF at the start of a line is a character of
    // that line (the marks at the start of the file are no longer among the bytes).
    QStringDecoder decode(sourceEncoding(encodingCode),
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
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
