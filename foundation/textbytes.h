// What every reader of text files agrees on: where lines end, byte-order marks, what is not text, and a UTF-8 file that is none.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>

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

// What the bytes are to a reader that expects text in the given encoding code (1 the
// system's code page, 2 Latin-1, any other UTF-8).
enum class TextBytes {
    Text,      // to be decoded as asked
    NotUtf8,   // asked for UTF-8, but not valid UTF-8: to be decoded as Latin-1
    NotText,   // a NUL byte anywhere: not a text file
};
TextBytes classifyTextBytes(QByteArrayView bytes, int encodingCode);

// A UTF-16 or UTF-32 file announces itself by its byte-order mark. When the bytes begin
// with one and decode whole into valid text without a NUL, they are replaced by that text
// in UTF-8 without a mark, and the answer is true; other bytes (a Latin-1 file that happens
// to begin with "ÿþ") are left as they are.
bool wideTextToUtf8(QByteArray &bytes);

// Checks a whole file's bytes for a reader. UTF-16 and UTF-32 text with its byte-order
// mark is first turned into UTF-8 (wideTextToUtf8), to be decoded as UTF-8 whatever the
// request says. Then `*start` becomes the first byte after any UTF-8 byte-order mark and
// `*encoding` the encoding code to decode with (Latin-1 for a UTF-8 request whose bytes
// are not UTF-8, after telling the user the first time the file, as it is, is read in this
// run). False, after telling the user, when the bytes are not text.
bool acceptTextBytes(const QString &path, QByteArray &bytes, int encodingCode, qsizetype *start, int *encoding);

// The lines of a text, split by nextLine; a final line end gives no empty last line.
QStringList splitTextLines(QStringView text);
// The lines of bytes decoded with the encoding code, split by nextLine.
QStringList decodeTextLines(QByteArrayView bytes, int encodingCode);

QString notUtf8Message(const QString &path);
QString notTextMessage(const QString &path);
