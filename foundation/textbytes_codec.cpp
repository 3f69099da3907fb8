// The single-byte encoding Windows-1252 in both directions, what "the system's code page" stands for, and an encoder that names what it cannot write.
#include "textbytes_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

// The characters of the bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves unassigned
// keep their Latin-1 characters.
constexpr char16_t HighMarks[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98-9F
};

bool holdsHighMarks(QByteArrayView bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b >= 0x80 && b < 0xA0;
    });
}

// What the system's code page is, tried on bytes whose characters differ between the
// encodings.
TextEncoding systemEncoding()
{
    QStringDecoder utf8(QStringConverter::System, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8(QByteArrayView("\xC3\xA4\xE2\x82\xAC"));
    if (!utf8.hasError() && asUtf8 == QStringView(u"ä€"))
        return TextEncoding::Utf8;
    QStringDecoder singleByte(QStringConverter::System, QStringConverter::Flag::Stateless);
    const QString asSingleByte = singleByte(QByteArrayView("\xE4\x80\x93"));
    if (!singleByte.hasError() && asSingleByte == QStringView(u"ä€“"))
        return TextEncoding::SingleByte;
    return TextEncoding::System;
}

// "„Ω“ (U+03A9)".
QString characterName(char32_t c)
{
    return QStringLiteral("„") + QString::fromUcs4(&c, 1) + QStringLiteral("“ (U+")
           + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char(')');
}

}   // namespace

TextEncoding textEncodingAt(int position)
{
    switch (position) {
    case int(TextEncoding::System): return TextEncoding::System;
    case int(TextEncoding::SingleByte): return TextEncoding::SingleByte;
    default: return TextEncoding::Utf8;
    }
}

QString encodingChoiceName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::System: return QStringLiteral("System");
    case TextEncoding::SingleByte: return QStringLiteral("Windows-1252 (westeuropäisch)");
    default: return QStringLiteral("UTF-8");
    }
}

TextEncoding resolvedEncoding(TextEncoding encoding)
{
    if (encoding != TextEncoding::System)
        return encoding;
    static const TextEncoding system = systemEncoding();
    return system;
}

char16_t singleByteChar(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? HighMarks[byte - 0x80] : char16_t(byte);
}

int singleByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const char16_t *const end = std::end(HighMarks);
    const char16_t *const at = std::find(std::begin(HighMarks), end, c);
    return at == end ? -1 : int(0x80 + (at - std::begin(HighMarks)));
}

QString decodeSingleByte(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    if (!holdsHighMarks(bytes))
        return text;
    for (QChar &c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = QChar(singleByteChar(static_cast<unsigned char>(c.unicode())));
    return text;
}

TextEncoder::TextEncoder(TextEncoding encoding) : written(resolvedEncoding(encoding))
{
    if (written == TextEncoding::Utf8)
        encoder.emplace(QStringConverter::Utf8);
    else if (written == TextEncoding::System)
        encoder.emplace(QStringConverter::System);
}

qsizetype TextEncoder::requiredSpace(qsizetype units) const
{
    return encoder ? encoder->requiredSpace(units) : units + 1;
}

char *TextEncoder::appendToBuffer(char *out, QStringView text)
{
    if (!encoder)
        return appendSingleByte(out, text);
    char *const end = encoder->appendToBuffer(out, text);
    if (written == TextEncoding::System && encoder->hasError())
        noteUnheldBySystem(text);
    return end;
}

char *TextEncoder::finishBuffer(char *out)
{
    if (heldHigh != 0) {
        note(heldHigh);
        heldHigh = 0;
        *out++ = '?';
    }
    return out;
}

QByteArray TextEncoder::operator()(QStringView text)
{
    QByteArray bytes(requiredSpace(text.size()) + 1, Qt::Uninitialized);
    char *end = appendToBuffer(bytes.data(), text);
    end = finishBuffer(end);
    bytes.truncate(end - bytes.constData());
    return bytes;
}

void TextEncoder::note(char32_t c)
{
    ++unheldCount;
    if (unheld.contains(c))
        return;
    if (unheld.size() < NamedCharacters)
        unheld.append(c);
    else
        moreUnheld = true;
}

char *TextEncoder::appendSingleByte(char *out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (heldHigh != 0) {
            const char16_t high = heldHigh;
            heldHigh = 0;
            *out++ = '?';
            if (QChar::isLowSurrogate(c)) {
                note(QChar::surrogateToUcs4(high, c));
                continue;
            }
            note(high);
        }
        const int byte = singleByteOf(c);
        if (byte >= 0) {
            *out++ = char(byte);
        } else if (QChar::isHighSurrogate(c)) {
            heldHigh = c;
        } else {
            note(c);
            *out++ = '?';
        }
    }
    return out;
}

void TextEncoder::noteUnheldBySystem(QStringView text)
{
    // Once its encoder has met one, every piece is looked through: the flag stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        if (c >= 0x80) {
            QStringEncoder one(QStringConverter::System, QStringConverter::Flag::Stateless);
            one(text.sliced(i, units));
            if (one.hasError())
                note(c);
        }
        i += units - 1;
    }
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::SingleByte: return QStringLiteral("Windows-1252 (westeuropäisch)");
    case TextEncoding::System: return QStringLiteral("der Codierung des Systems");
    default: return QStringLiteral("UTF-8");
    }
}

QString unheldCharactersMessage(const QString &path, const TextEncoder &encoder)
{
    QStringList names;
    for (const char32_t c : encoder.unheld)
        names.append(characterName(c));
    const qsizetype count = encoder.unheldCount;
    QString list = names.join(QStringLiteral(", "));
    if (encoder.moreUnheld)
        list += QStringLiteral(" und weitere");
    const bool one = count == 1;
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" ist in ") + encodingName(encoder.encoding())
           + QStringLiteral(" geschrieben. ")
           + (one ? QStringLiteral("Ein Zeichen der Tabelle hat dort keinen Platz; es steht in der Datei als „?“: ")
                  : QString::number(count)
                        + QStringLiteral(" Zeichen der Tabelle haben dort keinen Platz; sie stehen in der Datei als "
                                         "„?“: "))
           + list + QLatin1Char('.');
}
