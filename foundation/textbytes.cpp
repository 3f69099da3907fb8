// The byte-level checks and line splitting shared by the readers of text files.
#include "textbytes.h"

#include "hashtables.h"
#include "messages.h"
#include "textfiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPair>
#include <QStringDecoder>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype Utf8BomSize = 3;

// True the first time a file, as it is now, is found not to be UTF-8 in this run.
bool firstTimeNotUtf8(const QString &path)
{
    static HashMap<QString, QPair<QDateTime, qint64>> told;
    const QFileInfo info(path);
    const QPair<QDateTime, qint64> state(info.lastModified(), info.size());
    const auto it = told.find(info.absoluteFilePath());
    if (it != told.end() && it->second == state)
        return false;
    told.insert(info.absoluteFilePath(), state);
    return true;
}

// Whether the block shows UTF-16 text without a mark whose high bytes lie at `high` (1:
// little-endian, 0: big-endian): most characters of such text are Latin ones, whose high
// byte is NUL, and a character with a NUL low byte (U+0100, U+2500) is rare.
bool unmarkedUtf16(QByteArrayView block, int high)
{
    const qsizetype units = block.size() / 2;
    qsizetype highNul = 0;
    qsizetype lowNul = 0;
    for (qsizetype u = 0; u < units; ++u) {
        const unsigned char hi = static_cast<unsigned char>(block[2 * u + high]);
        const unsigned char lo = static_cast<unsigned char>(block[2 * u + 1 - high]);
        if (lo == 0)
            ++lowNul;
        if (hi != 0)
            continue;
        ++highNul;
        // A control character (or NUL) is no letter of a text: a program's numbers.
        if (lo < 0x20 && lo != '\t' && lo != '\n' && lo != '\r')
            return false;
    }
    return units > 0 && 2 * highNul >= units && 8 * lowNul <= highNul;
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

bool beginsValidUtf8(QByteArrayView bytes)
{
    // A sequence begins with its lead byte (C2 to F4) and runs for as many bytes as the
    // lead byte has leading ones; the last three bytes may hold the start of one.
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const unsigned char c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF5 ? 1 : c >= 0xF0 ? 4
                                             : c >= 0xE0   ? 3
                                             : c >= 0xC2   ? 2
                                                           : 1;
        if (length > back)
            bytes.chop(back);
        break;
    }
    return bytes.isValidUtf8();
}

std::optional<WideText> wideTextOf(QByteArrayView firstBlock)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(firstBlock);
    if (marked && *marked != QStringConverter::Utf8)
        return WideText{*marked, true};
    if (marked || !firstBlock.contains('\0'))
        return std::nullopt;
    if (unmarkedUtf16(firstBlock, 1))
        return WideText{QStringConverter::Utf16LE, false};
    if (unmarkedUtf16(firstBlock, 0))
        return WideText{QStringConverter::Utf16BE, false};
    return std::nullopt;
}

bool wideTextToUtf8(QByteArray &bytes, QStringConverter::Encoding encoding)
{
    const bool utf32 = encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE;
    if (bytes.size() % (utf32 ? 4 : 2) != 0)
        return false;
    QStringDecoder decode(encoding, QStringConverter::Flag::Stateless);
    const QString text = decode(bytes);
    // A lone surrogate has no UTF-8 form: written back it would turn into '?'.
    if (decode.hasError() || !text.isValidUtf16() || text.contains(QChar(u'\0')))
        return false;
    bytes = text.toUtf8();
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

void tellNotUtf8(const QString &path)
{
    if (firstTimeNotUtf8(path))
        showMessage(notUtf8Message(path), QString());
}

QString fileSizeText(qint64 bytes)
{
    return QLocale(QLocale::German, QLocale::Germany).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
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

QString notUtf16Message(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" sieht wie UTF-16-Text ohne Byte-Order-Mark aus, ist aber kein gültiger UTF-16-Text "
                            "(ungültige Zeichen, Null-Zeichen oder ein halbes Zeichen am Ende) und wird nicht "
                            "gelesen.");
}

QString tooLargeMessage(const QString &path, qint64 size, qint64 limit)
{
    // A device without a size was read up to the limit.
    const QString sizeText = size > limit ? fileSizeText(size) : QStringLiteral("mehr als ") + fileSizeText(limit);
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" ist zu gross (") + sizeText
           + QStringLiteral("); LOMARIX liest Dateien dieser Art bis ") + fileSizeText(limit)
           + QStringLiteral(". Sie wird nicht gelesen.");
}

QString noMemoryMessage(const QString &path, qint64 size)
{
    return QStringLiteral("Der Arbeitsspeicher reicht nicht, um die Datei ") + path + QStringLiteral(" (")
           + fileSizeText(size) + QStringLiteral(") zu lesen. Sie wird nicht gelesen.");
}

QString cannotReadMessage(const QString &path)
{
    return QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht lesen.");
}
