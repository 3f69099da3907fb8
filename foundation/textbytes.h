// What every reader of text files agrees on: where lines end, byte-order marks, wide text, what is not text, and a UTF-8 file that is none.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>

#include "textbytes_codec.h"

#include <cstring>
#include <optional>

// One line of a buffer of bytes (char) or UTF-16 units (char16_t): where its text ends
// and where the next line starts.
template <typename Char>
struct LineSpan {
    const Char *contentEnd;
    const Char *next;
};

// The line that starts at `from`. A line ends at LF, at CR LF, at a run of CRs before an
// LF (line ends converted twice: one line end, no empty line), or at a CR that no LF
// follows (old Mac files; "\r\r" is an empty line between two others). The last line
// ends at `end`.
template <typename Char>
LineSpan<Char> nextLine(const Char *from, const Char *end)
{
    for (const Char *p = from; p < end; ++p) {
        if (*p == '\n')
            return {p, p + 1};
        if (*p == '\r') {
            const Char *q = p;
            while (q < end && *q == '\r')
                ++q;
            if (q < end && *q == '\n')
                return {p, q + 1};
            return {p, p + 1};
        }
    }
    return {end, end};
}

// The same for bytes, searching with memchr: big files are read at the pace of memory.
template <>
inline LineSpan<char> nextLine(const char *from, const char *end)
{
    const void *lf = std::memchr(from, '\n', size_t(end - from));
    const char *stop = lf ? static_cast<const char *>(lf) : end;
    const void *cr = std::memchr(from, '\r', size_t(stop - from));
    if (!cr)
        return {stop, lf ? stop + 1 : end};
    const char *p = static_cast<const char *>(cr);
    const char *q = p;
    while (q < stop && *q == '\r')
        ++q;
    if (q == stop && lf)
        return {p, stop + 1};
    return {p, p + 1};
}

// The number of bytes of UTF-8 byte-order marks at the start (a file put together from
// several pieces may carry more than one).
qsizetype leadingByteOrderMarks(QByteArrayView bytes);

// The first block of a file: the readers look at it before they read on, so that a file
// that is no text is refused without being read whole, and UTF-16 without a byte-order
// mark is recognised.
constexpr qsizetype FirstTextBlock = 64 * 1024;

// What the bytes are to a reader that expects text in the encoding chosen (resolved here:
// "System" is UTF-8 where the system's code page is).
enum class TextBytes {
    Text,      // to be decoded as asked
    NotUtf8,   // asked for UTF-8, but not valid UTF-8: to be read line by line (findStrayBytes)
    NotText,   // a NUL byte anywhere: not a text file
};
TextBytes classifyTextBytes(QByteArrayView bytes, TextEncoding encoding);
// Whether the bytes begin a UTF-8 text: valid UTF-8 but for a sequence cut off at their
// end, which the bytes after them may complete.
bool beginsValidUtf8(QByteArrayView bytes);
// The number of bytes (1 to 3) at the end of the bytes that begin a UTF-8 character
// without completing it; 0 when they end whole or in bytes that begin none.
qsizetype cutCharacterAtEnd(QByteArrayView bytes);

// Whether a text is read line by line: a text asked for as UTF-8 that is not UTF-8
// throughout, each line by what it holds (lineReadsAsUtf8): a valid line as UTF-8, one that
// is UTF-8 but for a few stray bytes as UTF-8 with those bytes in the single-byte encoding,
// any other line single-byte. The two ways differ in a line holding as many stray bytes as
// UTF-8 characters, which goes with the text as a whole. Set by the readers only; no
// request asks for it.
enum class ByLine {
    No,
    TiesUtf8,
    TiesSingleByte
};
// How a reader decodes the bytes of a text, settled once when it is read (readTextFileBytes):
// the encoding chosen as it stands on this system (resolvedEncoding), or line by line.
struct TextDecoding {
    TextEncoding encoding = TextEncoding::Utf8;   // UTF-8 for a text read by line
    ByLine byLine = ByLine::No;

    bool readsByLine() const { return byLine != ByLine::No; }
    bool operator==(const TextDecoding &other) const
    {
        return encoding == other.encoding && byLine == other.byLine;
    }
    bool operator!=(const TextDecoding &other) const { return !(*this == other); }
};
// Whether the line (without its line end) of a text read by line is read as UTF-8; `tiesUtf8`
// for ByLine::TiesUtf8.
bool lineReadsAsUtf8(QByteArrayView line, bool tiesUtf8);

// What a text asked for as UTF-8 holds that is no UTF-8, and how the readers read it.
struct StrayBytes {
    // The line numbers shown in the notice at most; the notice counts the others.
    static constexpr int NamedLines = 10;

    qsizetype bytes = 0;       // the bytes read as single-byte characters
    qsizetype strays = 0;      // the bytes that are no part of a valid UTF-8 character
    qsizetype sequences = 0;   // the valid UTF-8 characters of more than one byte
    qsizetype lineCount = 0;   // the lines holding stray bytes
    QList<qsizetype> lines;    // the first NamedLines of them, counted from 1
    bool marked = false;       // the text began with a UTF-8 byte-order mark
    bool utf8 = false;         // a line read as UTF-8 holds a character beyond ASCII
    qsizetype cutLine = 0;     // the text ends inside a UTF-8 character on this line (counted
                               // from 1; 0: it does not): read as U+FFFD (mendCutEnd)
    // Asked for the single-byte encoding, but UTF-8 throughout with characters beyond ASCII:
    // read as UTF-8.
    bool utf8NotSingleByte = false;
    // Asked for the single-byte encoding and read so, as the file is not UTF-8 throughout,
    // but these lines are valid UTF-8 holding a character beyond ASCII, each of which reads
    // as two or three: their count and the first NamedLines of them (findUtf8Lines).
    qsizetype utf8LineCount = 0;
    QList<qsizetype> utf8Lines;
    // Whether the text is read as UTF-8 where it can be, rather than whole single-byte.
    bool readAsUtf8() const { return utf8 || cutLine > 0; }
    // Whether a line holding as many stray bytes as UTF-8 characters is read as UTF-8: when
    // the text as a whole holds as many UTF-8 characters as stray bytes (a byte-order mark
    // counts as one character).
    bool tiesUtf8() const { return sequences + (marked ? 1 : 0) >= strays; }
    // How the text is read: UTF-8 when no byte is read single-byte, single-byte when no line
    // is read as UTF-8, else line by line.
    TextDecoding decoding() const;
};
// What the text (its byte-order marks already left out; `marked` when it had any) holds,
// with the lines that hold stray bytes as nextLine splits the text. A text that is UTF-8
// but ends inside a character (a file cut off) has its cutLine set: those last bytes are
// not counted.
StrayBytes findStrayBytes(QByteArrayView text, bool marked);
// Notes in `stray` the lines (as nextLine splits the text, counted from 1) that are valid
// UTF-8 holding a character beyond ASCII, in a text to be read single-byte.
void findUtf8Lines(QByteArrayView text, StrayBytes &stray);
// Replaces the cut character at the end of the bytes by U+FFFD in UTF-8.
void mendCutEnd(QByteArray &bytes);

// The bytes decoded as `decoding` says; a U+FEFF at the start is a character.
QString decodeText(QByteArrayView bytes, const TextDecoding &decoding);
// UTF-8 with each byte that is no part of a valid character taken as its single-byte
// character: nothing of the bytes is lost.
QString decodeUtf8WithStrayBytes(QByteArrayView bytes);

// The wide encoding (UTF-16 or UTF-32) of a file whose first block is given: the one its
// byte-order mark names, else UTF-16 LE or BE when the block shows the pattern of UTF-16
// text without a mark (NUL in every second byte, little else, and no control characters
// but TAB, LF and CR); none for any other file.
struct WideText {
    QStringConverter::Encoding encoding;
    bool marked;   // announced by a byte-order mark
};
std::optional<WideText> wideTextOf(QByteArrayView firstBlock);

// When the bytes decode whole in the wide encoding into valid text without a NUL, they are
// replaced by that text in UTF-8 without a mark, and the answer is true; other bytes (a
// Latin-1 file that happens to begin with "ÿþ") are left as they are.
bool wideTextToUtf8(QByteArray &bytes, QStringConverter::Encoding encoding);

// The lines of a text, split by nextLine; a final line end gives no empty last line.
QStringList splitTextLines(QStringView text);
// The lines of bytes decoded as `decoding` says, split by nextLine.
QStringList decodeTextLines(QByteArrayView bytes, const TextDecoding &decoding);
// Whether the system's code page, a code page that is neither UTF-8 nor single-byte, has
// no character for some of the bytes.
bool systemCannotDecode(QByteArrayView bytes);

// Tells the user how what is no UTF-8 in the file, or no Windows-1252 where that was chosen,
// is read (readingNotice): each notice the first time it applies to the file as it is now in
// this run. A file read again and again the same way, a palette collection read for each
// list, is told about once; read with another encoding chosen, it is told what that reading
// garbles or replaces.
void tellStrayBytes(const QString &path, const StrayBytes &stray);

// What the readers tell the user. A size is given as the file managers show it ("64,0 GB").
QString fileSizeText(qint64 bytes);
QString notUtf8Message(const QString &path);
QString strayBytesMessage(const QString &path, const StrayBytes &stray);
QString cutCharacterMessage(const QString &path, qsizetype line);
QString utf8NotSingleByteMessage(const QString &path);
QString utf8LinesMessage(const QString &path, const StrayBytes &stray);
// What the user is told of a file read as `stray` says: not UTF-8, UTF-8 with stray bytes,
// cut inside its last character, or the first two and the last together; or UTF-8 where the
// single-byte encoding was asked for, or lines of UTF-8 in a file read single-byte as asked.
QString readingNotice(const QString &path, const StrayBytes &stray);
QString undecodableMessage(const QString &path);
QString notTextMessage(const QString &path);
QString notUtf16Message(const QString &path);
// `size` up to `limit`: a device without a size that held more than the limit.
QString tooLargeMessage(const QString &path, qint64 size, qint64 limit);
QString noMemoryMessage(const QString &path, qint64 size);
QString cannotReadMessage(const QString &path);
