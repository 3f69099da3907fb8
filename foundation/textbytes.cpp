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

// True the first time this notice is met for the file as it is now in this run. A notice
// says how the reading went, and each arises under one reading (UTF-8 with bytes of
// Windows-1252, Windows-1252 with lines of UTF-8, UTF-8 where Windows-1252 was chosen): the
// file read again as before is not told twice, while a reading another way, with another
// encoding chosen, is told what it does to the file.
bool firstTimeTold(const QString &path, const QString &notice)
{
    struct Told {
        QDateTime modified;
        qint64 size = 0;
        QStringList notices;
    };
    static HashMap<QString, Told> told;
    const QFileInfo info(path);
    Told &file = told[info.absoluteFilePath()];
    if (file.modified != info.lastModified() || file.size != info.size())
        file = Told{info.lastModified(), info.size(), QStringList()};
    if (file.notices.contains(notice))
        return false;
    file.notices.append(notice);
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

// What one line holds beyond ASCII.
struct LineBytes {
    qsizetype sequences = 0;   // valid UTF-8 characters of more than one byte
    qsizetype strays = 0;      // bytes that are no part of one
    qsizetype high = 0;        // bytes from 0x80 on (not counted in a valid line)
};

// The counts of a line that is not valid UTF-8.
LineBytes strayCounts(QByteArrayView line)
{
    LineBytes counts;
    const auto *byte = reinterpret_cast<const unsigned char *>(line.data());
    const auto *const end = byte + line.size();
    while (byte < end) {
        if (*byte < 0x80) {
            ++byte;
            continue;
        }
        const int length = utf8SequenceLength(byte, end);
        if (length == 0) {
            ++counts.strays;
            ++counts.high;
            ++byte;
        } else {
            ++counts.sequences;
            counts.high += length;
            byte += length;
        }
    }
    return counts;
}

LineBytes lineBytesOf(QByteArrayView line)
{
    if (!line.isValidUtf8())
        return strayCounts(line);
    LineBytes counts;
    // Every byte from C0 on begins a character of more than one byte.
    counts.sequences = std::count_if(line.cbegin(), line.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
    return counts;
}

// A line that is UTF-8 but for a few bytes (a cell typed in another editor) is read as
// UTF-8; one that only happens to hold a valid sequence is read single-byte. In
// single-byte text a valid sequence needs a capital letter with an accent, or "ß",
// followed by a sign such as "°", "±" or "“", which real text rarely has, so a
// single-byte line shows many stray bytes (every umlaut) and hardly a sequence, while a
// UTF-8 line shows sequences and hardly a stray byte. A line holding as many of either
// goes with the file.
bool readsAsUtf8(const LineBytes &line, bool tiesUtf8)
{
    return line.strays == 0 || line.sequences > line.strays || (line.sequences == line.strays && tiesUtf8);
}

// The lines of one kind in the notice: their count, the first NamedLines of them, and
// their stray bytes and bytes from 0x80 on.
struct LineTally {
    qsizetype count = 0;
    QList<qsizetype> lines;
    qsizetype strays = 0;
    qsizetype high = 0;

    void add(qsizetype line, const LineBytes &bytes)
    {
        ++count;
        if (lines.size() < StrayBytes::NamedLines)
            lines.append(line);
        strays += bytes.strays;
        high += bytes.high;
    }
};

// One pass over the lines of a text: what decides how each line is read.
struct LineScan {
    qsizetype sequences = 0;
    qsizetype strays = 0;
    qsizetype lineCount = 0;
    bool validUtf8 = false;   // a valid line holds a character beyond ASCII
    LineTally decided;        // lines with stray bytes whose reading the file does not change
    qsizetype decidedBytes = 0;
    bool decidedUtf8 = false;
    LineTally ties;   // lines with as many stray bytes as sequences
    LineBytes last;   // the last line's

    explicit LineScan(QByteArrayView text)
    {
        const char *p = text.data();
        const char *const end = p + text.size();
        while (p < end) {
            const LineSpan<char> span = nextLine(p, end);
            const LineBytes line = lineBytesOf(QByteArrayView(p, span.contentEnd));
            take(++lineCount, line);
            last = line;
            p = span.next;
        }
    }

    void take(qsizetype number, const LineBytes &line)
    {
        sequences += line.sequences;
        strays += line.strays;
        if (line.strays == 0) {
            validUtf8 = validUtf8 || line.sequences > 0;
        } else if (line.sequences == line.strays) {
            ties.add(number, line);
        } else {
            decided.add(number, line);
            const bool utf8 = line.sequences > line.strays;
            decidedBytes += utf8 ? line.strays : line.high;
            decidedUtf8 = decidedUtf8 || utf8;
        }
    }

    StrayBytes result(bool marked) const
    {
        StrayBytes stray;
        stray.marked = marked;
        stray.sequences = sequences;
        stray.strays = strays;
        const bool tiesUtf8 = stray.tiesUtf8();
        stray.bytes = decidedBytes + (tiesUtf8 ? ties.strays : ties.high);
        stray.utf8 = validUtf8 || decidedUtf8 || (tiesUtf8 && ties.count > 0);
        stray.lineCount = decided.count + ties.count;
        stray.lines = decided.lines + ties.lines;
        std::sort(stray.lines.begin(), stray.lines.end());
        if (stray.lines.size() > StrayBytes::NamedLines)
            stray.lines.resize(StrayBytes::NamedLines);
        return stray;
    }
};

// The line decoded as `decoding` says; `decode` is the decoder of UTF-8 or the system's
// code page.
QString decodeLine(QByteArrayView line, const TextDecoding &decoding, QStringDecoder &decode)
{
    if (decoding.readsByLine())
        return lineReadsAsUtf8(line, decoding.byLine == ByLine::TiesUtf8) ? decodeUtf8WithStrayBytes(line)
                                                                          : decodeSingleByte(line);
    if (decoding.encoding == TextEncoding::SingleByte)
        return decodeSingleByte(line);
    return decode(line);
}

QStringDecoder decoderOf(const TextDecoding &decoding)
{
    return QStringDecoder(decoding.encoding == TextEncoding::System ? QStringConverter::System : QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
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

TextBytes classifyTextBytes(QByteArrayView bytes, TextEncoding encoding)
{
    // A NUL byte is no character of any text: a file holding one is a program, a picture
    // or a damaged file. Looked for in the whole file, not only at its start: a NUL read
    // into a cell would be written back near the start of a file the reader then refuses.
    if (bytes.contains('\0'))
        return TextBytes::NotText;
    if (resolvedEncoding(encoding) == TextEncoding::Utf8 && !bytes.isValidUtf8())
        return TextBytes::NotUtf8;
    return TextBytes::Text;
}

bool beginsValidUtf8(QByteArrayView bytes)
{
    return bytes.chopped(cutCharacterAtEnd(bytes)).isValidUtf8();
}

qsizetype cutCharacterAtEnd(QByteArrayView bytes)
{
    // The last byte that is no continuation byte, among the last three: a lead byte whose
    // character needs more bytes than follow it, and whose bytes so far are allowed.
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto *lead = reinterpret_cast<const unsigned char *>(bytes.data() + bytes.size() - back);
        if ((*lead & 0xC0) == 0x80)
            continue;
        const qsizetype length = *lead >= 0xC2 && *lead <= 0xDF ? 2 : *lead >= 0xE0 && *lead <= 0xEF ? 3
                                                                  : *lead >= 0xF0 && *lead <= 0xF4   ? 4
                                                                                                     : 0;
        if (length <= back)
            return 0;
        // The one test of a second byte beyond "a continuation byte": the ranges of E0, ED,
        // F0 and F4 (no overlong form, no surrogate, nothing past U+10FFFF).
        if (back >= 2) {
            const unsigned char second = lead[1];
            const unsigned char low = *lead == 0xE0 ? 0xA0 : *lead == 0xF0 ? 0x90
                                                                           : 0x80;
            const unsigned char high = *lead == 0xED ? 0x9F : *lead == 0xF4 ? 0x8F
                                                                            : 0xBF;
            if (second < low || second > high)
                return 0;
        }
        return back;
    }
    return 0;
}

bool lineReadsAsUtf8(QByteArrayView line, bool tiesUtf8)
{
    return line.isValidUtf8() || readsAsUtf8(strayCounts(line), tiesUtf8);
}

TextDecoding StrayBytes::decoding() const
{
    if (lineCount == 0)
        return {TextEncoding::Utf8, ByLine::No};
    if (!utf8 && cutLine == 0)
        return {TextEncoding::SingleByte, ByLine::No};
    return {TextEncoding::Utf8, tiesUtf8() ? ByLine::TiesUtf8 : ByLine::TiesSingleByte};
}

namespace {

// Whether the `cut` bytes at the end of the text (cutCharacterAtEnd) are no single-byte
// letter: a lead byte with a continuation byte after it ("â‚" of "€"), or the lead byte of
// a character of two bytes, which single-byte is a capital or a sign ("Ã" of "ä").
bool cutNoLetter(QByteArrayView text, qsizetype cut)
{
    const auto lead = cut > 0 ? static_cast<unsigned char>(text.at(text.size() - cut)) : 0;
    return cut > 1 || (lead >= 0xC2 && lead <= 0xDE);
}

}   // namespace

StrayBytes findStrayBytes(QByteArrayView text, bool marked)
{
    // A file cut off inside its last character: the text before it is UTF-8 (it holds a
    // UTF-8 character or began with a mark, and reads as UTF-8 as a whole and on its last
    // line), and the bytes left of the character are no single-byte letter: a lead byte
    // with a continuation byte after it ("â‚" of "€"), or the lead byte of a character of two
    // bytes, which single-byte is a capital or a sign ("Ã" of "ä"). Otherwise those bytes
    // are single-byte characters like any other: "ß", "é" or "ä" typed at the end in
    // another editor, or at the end of a single-byte file.
    const qsizetype cut = cutCharacterAtEnd(text);
    if (cutNoLetter(text, cut)) {
        const QByteArrayView body = text.chopped(cut);
        const LineScan scan(body);
        StrayBytes found = scan.result(marked);
        const bool newLine = body.isEmpty() || body.endsWith('\n') || body.endsWith('\r');
        if ((found.sequences > 0 || marked) && found.tiesUtf8() && (newLine || readsAsUtf8(scan.last, true))) {
            found.cutLine = scan.lineCount + (newLine ? 1 : 0);
            return found;
        }
    }
    return LineScan(text).result(marked);
}

void findUtf8Lines(QByteArrayView text, StrayBytes &stray)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    for (qsizetype number = 1; p < end; ++number) {
        const LineSpan<char> span = nextLine(p, end);
        QByteArrayView line(p, span.contentEnd);
        // A text cut inside its last character (as findStrayBytes tells one): the line
        // before the cut counts.
        const qsizetype cut = span.contentEnd == end ? cutCharacterAtEnd(line) : 0;
        if (cutNoLetter(line, cut))
            line.chop(cut);
        const bool beyondAscii =
            std::any_of(line.cbegin(), line.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (beyondAscii && line.isValidUtf8()) {
            ++stray.utf8LineCount;
            if (stray.utf8Lines.size() < StrayBytes::NamedLines)
                stray.utf8Lines.append(number);
        }
        p = span.next;
    }
}

void mendCutEnd(QByteArray &bytes)
{
    bytes.chop(cutCharacterAtEnd(bytes));
    bytes.append("\xEF\xBF\xBD");
}

QString decodeUtf8WithStrayBytes(QByteArrayView bytes)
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
            *out++ = singleByteChar(*p++);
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

QString decodeText(QByteArrayView bytes, const TextDecoding &decoding)
{
    QStringDecoder decode = decoderOf(decoding);
    if (!decoding.readsByLine())
        return decodeLine(bytes, decoding, decode);
    // Line by line, each with its line end.
    QString text;
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const LineSpan<char> line = nextLine(p, end);
        text += decodeLine(QByteArrayView(p, line.contentEnd), decoding, decode);
        text += QLatin1String(line.contentEnd, line.next);
        p = line.next;
    }
    return text;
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

QStringList decodeTextLines(QByteArrayView bytes, const TextDecoding &decoding)
{
    QStringList lines;
    // Each line is decoded on its own: a U+FEFF at the start of a line is a character of
    // that line (the marks at the start of the file are no longer among the bytes).
    QStringDecoder decode = decoderOf(decoding);
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const LineSpan<char> line = nextLine(p, end);
        lines.append(decodeLine(QByteArrayView(p, line.contentEnd), decoding, decode));
        p = line.next;
    }
    return lines;
}

bool systemCannotDecode(QByteArrayView bytes)
{
    QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::Stateless);
    decode(bytes);
    return decode.hasError();
}

void tellStrayBytes(const QString &path, const StrayBytes &stray)
{
    const QString notice = readingNotice(path, stray);
    if (!notice.isEmpty() && firstTimeTold(path, notice))
        showMessage(notice, QString());
}

QString fileSizeText(qint64 bytes)
{
    return QLocale(QLocale::German, QLocale::Germany).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString notUtf8Message(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist keine UTF-8-Datei. Sie wird als Windows-1252 (westeuropäisch) gelesen, damit "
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
           + (one ? QStringLiteral(". Es wird als Windows-1252-Zeichen (westeuropäisch) gelesen, der übrige Text "
                                   "als UTF-8, damit alle Zeichen erhalten bleiben.")
                  : QStringLiteral(". Sie werden als Windows-1252-Zeichen (westeuropäisch) gelesen, der übrige Text "
                                   "als UTF-8, damit alle Zeichen erhalten bleiben."));
}

namespace {

// "mitten in einem UTF-8-Zeichen (Zeile 12): …" of the notices of a cut file.
QString cutCharacterText(qsizetype line)
{
    return QStringLiteral("mitten in einem UTF-8-Zeichen (Zeile ") + QString::number(line)
           + QStringLiteral("), sie ist wohl abgeschnitten. Das unvollständige Zeichen wird als „\uFFFD“ gelesen.");
}

}   // namespace

QString cutCharacterMessage(const QString &path, qsizetype line)
{
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" endet ") + cutCharacterText(line);
}

QString readingNotice(const QString &path, const StrayBytes &stray)
{
    if (stray.utf8NotSingleByte)
        return utf8NotSingleByteMessage(path);
    if (stray.utf8LineCount > 0)
        return utf8LinesMessage(path, stray);
    QString notice;
    if (stray.bytes > 0)
        notice = stray.utf8 ? strayBytesMessage(path, stray) : notUtf8Message(path);
    if (stray.cutLine > 0)
        notice = notice.isEmpty() ? cutCharacterMessage(path, stray.cutLine)
                                  : notice + QStringLiteral(" Sie endet ") + cutCharacterText(stray.cutLine);
    return notice;
}

QString utf8NotSingleByteMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist eine UTF-8-Datei, nicht Windows-1252 (westeuropäisch) wie gewählt. Sie wird als "
                            "UTF-8 gelesen, damit kein Zeichen als zwei erscheint.");
}

QString utf8LinesMessage(const QString &path, const StrayBytes &stray)
{
    const qsizetype count = stray.utf8LineCount;
    const qsizetype more = count - stray.utf8Lines.size();
    QString lines;
    if (count == 1)
        lines = QStringLiteral("Zeile ") + lineList(stray.utf8Lines, 0) + QStringLiteral(" ist");
    else if (more == 0)
        lines = QStringLiteral("die Zeilen ") + lineList(stray.utf8Lines, 0) + QStringLiteral(" sind");
    else
        lines = QString::number(count) + QStringLiteral(" Zeilen (") + lineList(stray.utf8Lines, more)
                + QStringLiteral(") sind");
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" wird wie gewählt als Windows-1252 (westeuropäisch) gelesen, aber ") + lines
           + QStringLiteral(" gültiges UTF-8: dort erscheint jedes Zeichen jenseits von ASCII (ä, ß, €) als zwei "
                            "oder drei. Mit UTF-8 gewählt ")
           + (count == 1 ? QStringLiteral("wird sie") : QStringLiteral("werden sie"))
           + QStringLiteral(" richtig gelesen.");
}

QString undecodableMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" enthält Bytes, die in der Codierung des Systems kein Zeichen sind. Sie werden als "
                            "„\uFFFD“ gelesen.");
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
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" ist zu groß (") + sizeText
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
