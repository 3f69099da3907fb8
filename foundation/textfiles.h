// Whole text files: writing with an overwrite question; reading within a size limit, as lines or a first line's fields.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include "messages.h"   // the answer codes
#include "textbytes.h"

#include <new>
#include <utility>

class QFileDevice;
class QIODevice;

// Writes `text` unchanged as UTF-8 (no byte-order mark). With `askBeforeOverwrite` and an
// existing file, asks first. Returns AnswerYes after writing; AnswerNo or AnswerCancel when
// the user declined; AnswerCancel, after telling the user, when the file could not be written
// whole or is read-only (an existing file is then left as it was).
int writeTextFile(const QString &path, const QString &text, bool askBeforeOverwrite);

// A name typed into a save dialog, with the suffix of the filter's first pattern added when
// its file name has none ("plots" with "Tabellen (*.tab)" becomes "plots.tab"). When the
// suffix was added and that file exists, asks before it is replaced (the dialog asked only
// about the name as typed): empty when the user declines. An empty path stays empty.
QString completeSavePath(const QString &path, const QString &filter);

// The folder in which the file dialogs of the open table start: the folder of the table's
// file. A table that no file holds yet ("noName.tab") gives the working folder, where a
// dialog without a folder starts as well; an empty path gives "".
QString tableFolder(const QString &tablePath);

// What a reader takes a file for, which bounds the size it reads: data (tables, imports,
// species lists, trait tables, grids, the external program's results) up to a quarter of
// the memory the program may use (the machine's memory, or less where the system limits
// the program's address space or data); the program's own files (settings, text
// catalogue, palettes, graph layouts, the start-script template) up to 16 MB, which none
// of them comes near.
enum class FileKind {
    Data,
    Program
};
// The largest file of that kind a reader takes.
qint64 readLimit(FileKind kind);
// The memory the program may still take: what the system limits its address space or data
// to, less what it holds of them, and at most the machine's memory less what the program
// holds of it.
qint64 memoryLeft();

// How far readTextFileBytes looks for NUL bytes and at UTF-8: in the whole file, block by
// block as it is read, or only in its first block, for a reader that checks the rest in
// the pass that splits its lines.
enum class TextCheck {
    Whole,
    FirstBlock
};

// A text file read whole, or why it was not.
struct TextFileBytes {
    enum Problem {
        None,
        TooLarge,     // larger than the reader's limit: not read at all
        NoMemory,     // an allocation failed while reading
        CannotRead,   // the system failed to read
        NotText,      // NUL bytes
        NotUtf16,     // looked like UTF-16 without a byte-order mark, but is none
    };
    Problem problem = None;
    QByteArray bytes;           // UTF-16 and UTF-32 text already turned into UTF-8
    qsizetype start = 0;        // the first byte after any UTF-8 byte-order marks
    TextDecoding decoding;      // how the bytes are decoded: the choice resolved, or line by line
    bool notUtf8 = false;       // asked for UTF-8, found none: to be decoded single-byte
    StrayBytes stray;           // asked for UTF-8, found it but for these bytes (a file cut inside
                                // its last character has that character as U+FFFD among its bytes)
    bool undecodable = false;   // the system's code page has no character for some bytes
    qint64 size = 0;            // the file's size (or as much as was read of a device without one)
    qint64 limit = 0;           // the limit it was read within

    QByteArrayView text() const { return QByteArrayView(bytes).sliced(start); }
};
// Reads the device from where it stands to its end, quietly. A file larger than `limit`
// is not read; one whose first block holds a NUL byte (and is no UTF-16) is refused after
// that block. UTF-16 and UTF-32 text, with its byte-order mark or UTF-16 recognised by its
// pattern, is turned into UTF-8; `encoding` is the encoding chosen. Text asked for as UTF-8
// that is not UTF-8 throughout is to be read line by line (findStrayBytes); one cut inside
// its last character has that character's bytes replaced by U+FFFD.
TextFileBytes readTextFileBytes(QIODevice &device, qint64 limit, TextEncoding encoding, TextCheck check);
// Tells the user what kept the file `path` from being read, or how what is no UTF-8 in
// it is read (readingNotice); false when it was not read.
bool acceptTextFile(const QString &path, const TextFileBytes &text);
// Tells the user that the memory does not suffice to read the file `path`.
void tellNoMemory(const QString &path);

// Runs `read` and answers its answer. When an allocation fails inside it, `discard` lets go
// of what it built, the user is told that the memory does not suffice to read the file
// `path`, and the answer is false.
template <typename Read, typename Discard>
bool readWithinMemory(const QString &path, Read &&read, Discard &&discard)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        discard();
        tellNoMemory(path);
        return false;
    }
}
// The same for a reading that leaves nothing behind when it is left by the failure.
template <typename Read>
bool readWithinMemory(const QString &path, Read &&read)
{
    return readWithinMemory(path, std::forward<Read>(read), [] {});
}

// Whether a reader keeps quiet about a file that is not there at all (the settings or a
// palette collection not made yet), or tells the user as about a file chosen to be read.
enum class IfAbsent {
    Quiet,
    Tell
};
// The lines of a UTF-8 file (a byte-order mark is honoured, also one of UTF-16 or UTF-32,
// and UTF-16 without a mark is recognised) without their line ends (LF, CR LF or a lone
// CR); an empty list when the file cannot be opened. A file that is not UTF-8 throughout
// is read line by line: a line of UTF-8 as UTF-8 (its few stray bytes as Windows-1252
// characters), another line as Windows-1252; one that is not text, or larger than its
// kind's limit, is not read at all; each after telling the user. Only a regular file is opened; a link to nothing, a folder, a
// pipe or a device is told as the table readers tell it (openfile.h), an absent file only
// when asked to.
QStringList readTextLines(const QString &path, FileKind kind = FileKind::Data);
// The same; false when the file cannot be opened or is not read.
bool readTextLines(const QString &path, QStringList &lines, FileKind kind = FileKind::Data,
                   IfAbsent absent = IfAbsent::Quiet);
// The same for a data file opened for reading (read from where it stands to its end),
// read in the encoding chosen.
bool readTextLines(QFileDevice &file, QStringList &lines, TextEncoding encoding = TextEncoding::Utf8);
// The same for bytes in memory; `path` names the file in what the user is told.
bool textLinesOfBytes(QByteArray bytes, const QString &path, QStringList &lines,
                      TextEncoding encoding = TextEncoding::Utf8);

// The fields of the first line of a file, split at `separator` (empty fields kept); at least
// one field, a single empty one when the file is missing or empty.
QStringList readFirstLineFields(const QString &path, const QString &separator, TextEncoding encoding);
