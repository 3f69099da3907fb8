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

#include <algorithm>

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

// The length of the valid UTF-8 character of more than one byte that starts at `p`, 0 when
// none does: the well-formed sequences of the Unicode standard, so no overlong form, no
// surrogate and nothing past U+10FFFF.
int utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = p[0];
    int length = 0;
    unsigned char low = 0x80;   // the range of the second byte
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return length;
}

// UTF-8 with each byte that is no part of a valid character taken as its Latin-1
// character: nothing of the bytes is lost.
QString decodeUtf8StrayLatin1(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    // Never more UTF-16 units than bytes: a character of four bytes takes two units.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t *const start = out;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        const int length = *p < 0x80 ? 1 : utf8SequenceLength(p, end);
        if (length <= 1) {
            *out++ = char16_t(*p++);
            continue;
        }
        char32_t code = *p & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            code = (code << 6) | (p[i] & 0x3F);
        p += length;
        if (code >= 0x10000) {
            *out++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(code);
        }
    }
    text.truncate(out - start);
    return text;
}

// "7", "7 und 12", "7, 12 und 30": the line numbers of the notice.
QString lineList(const QList<qsizetype> &lines, qsizetype more)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += i + 1 == lines.size() && more == 0 ? QStringLiteral(" und ") : QStringLiteral(", ");
        text += QString::number(lines.at(i));
    }
    if (more > 0)
        text += QStringLiteral(" und ") + QString::number(more) + QStringLiteral(" weiteren");
    return text;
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

bool StrayBytes::readAsUtf8() const
{
    // A file whose text is UTF-8 but for a few bytes (a cell typed in another editor, a
    // last character cut in half) is read as UTF-8; one that only happens to hold a valid
    // sequence is read whole as Latin-1. In Latin-1 text a valid sequence needs a capital
    // letter with an accent followed by a sign such as "°" or "±", which real text rarely
    // has, so a Latin-1 file shows many stray bytes (every umlaut) and hardly a sequence,
    // while a UTF-8 file written by a program shows sequences and hardly a stray byte. The
    // line is drawn at as many stray bytes as valid sequences: the stray bytes are the
    // minority of the characters beyond ASCII. A byte-order mark at the start counts as one
    // valid sequence. Either way each byte keeps its character; only the pairs that form a
    // valid sequence differ.
    return sequences + (marked ? 1 : 0) >= bytes;
}

StrayBytes findStrayBytes(QByteArrayView text, bool marked)
{
    StrayBytes stray;
    stray.marked = marked;
    const char *p = text.data();
    const char *const end = p + text.size();
    qsizetype line = 0;
    while (p < end) {
        const LineSpan<char> span = nextLine(p, end);
        ++line;
        const auto *byte = reinterpret_cast<const unsigned char *>(p);
        const auto *const contentEnd = reinterpret_cast<const unsigned char *>(span.contentEnd);
        qsizetype strayHere = 0;
        if (QByteArrayView(p, span.contentEnd).isValidUtf8()) {
            // Every byte from C0 on begins a character of more than one byte.
            stray.sequences += std::count_if(byte, contentEnd, [](unsigned char c) { return c >= 0xC0; });
        } else {
            while (byte < contentEnd) {
                if (*byte < 0x80) {
                    ++byte;
                    continue;
                }
                const int length = utf8SequenceLength(byte, contentEnd);
                if (length == 0) {
                    ++strayHere;
                    ++byte;
                } else {
                    ++stray.sequences;
                    byte += length;
                }
            }
        }
        if (strayHere > 0) {
            stray.bytes += strayHere;
            if (stray.lines.size() < StrayBytes::NamedLines)
                stray.lines.append(line);
            ++stray.lineCount;
        }
        p = span.next;
    }
    return stray;
}

QString decodeText(QByteArrayView bytes, int encodingCode)
{
    if (encodingCode == EncodingUtf8StrayLatin1)
        return decodeUtf8StrayLatin1(bytes);
    QStringDecoder decode(sourceEncoding(encodingCode),
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decode(bytes);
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
        const QByteArrayView content(p, line.contentEnd);
        lines.append(encodingCode == EncodingUtf8StrayLatin1 ? decodeUtf8StrayLatin1(content) : decode(content));
        p = line.next;
    }
    return lines;
}

void tellNotUtf8(const QString &path)
{
    if (firstTimeNotUtf8(path))
        showMessage(notUtf8Message(path), QString());
}

void tellStrayBytes(const QString &path, const StrayBytes &stray)
{
    if (firstTimeNotUtf8(path))
        showMessage(strayBytesMessage(path, stray), QString());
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

QString strayBytesMessage(const QString &path, const StrayBytes &stray)
{
    const qsizetype more = stray.lineCount - stray.lines.size();
    QString where;
    if (stray.lineCount == 1)
        where = QStringLiteral("in Zeile ") + lineList(stray.lines, 0);
    else if (more == 0)
        where = QStringLiteral("in den Zeilen ") + lineList(stray.lines, 0);
    else
        where = QStringLiteral("in ") + QString::number(stray.lineCount) + QStringLiteral(" Zeilen (")
                + lineList(stray.lines, more) + QLatin1Char(')');
    const bool one = stray.bytes == 1;
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" ist eine UTF-8-Datei, enthält aber ")
           + (one ? QStringLiteral("ein Byte, das kein UTF-8 ist,")
                  : QString::number(stray.bytes) + QStringLiteral(" Bytes, die kein UTF-8 sind,"))
           + QLatin1Char(' ') + where
           + (one ? QStringLiteral(". Es wird als Latin-1-Zeichen (westeuropäisch) gelesen, der übrige Text als "
                                   "UTF-8, damit alle Zeichen erhalten bleiben.")
                  : QStringLiteral(". Sie werden als Latin-1-Zeichen (westeuropäisch) gelesen, der übrige Text als "
                                   "UTF-8, damit alle Zeichen erhalten bleiben."));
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
