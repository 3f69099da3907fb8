// Whole text files: writing with an overwrite question, reading lines, reading a first line's fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include "messages.h"   // the answer codes

class QFileDevice;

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

// The lines of a UTF-8 file (a byte-order mark is honoured, also one of UTF-16 or UTF-32)
// without their line ends (LF, CR LF or a lone CR); an empty list when the file cannot be
// opened. A file that is not UTF-8 is read as Latin-1 and one that is not text not at all,
// each after telling the user.
QStringList readTextLines(const QString &path);
// The same; false when the file cannot be opened or is not text.
bool readTextLines(const QString &path, QStringList &lines);
// The same for a file opened for reading (read from where it stands to its end), decoded
// by the encoding code (1 the system's code page, 2 Latin-1, any other UTF-8).
bool readTextLines(QFileDevice &file, QStringList &lines, int encodingCode = 0);
// The same for the bytes of a file read already; `path` names the file in what the user is
// told.
bool textLinesOfBytes(QByteArray bytes, const QString &path, QStringList &lines, int encodingCode = 0);

// Encoding codes of a user's source file.
enum SourceEncoding {
    EncodingSystem = 1,
    EncodingLatin1 = 2
};   // any other value: UTF-8
// The text-stream encoding of an encoding code.
QStringConverter::Encoding sourceEncoding(int encodingCode);

// The fields of the first line of a file, split at `separator` (empty fields kept); at least
// one field, a single empty one when the file is missing or empty.
QStringList readFirstLineFields(const QString &path, const QString &separator, int encodingCode);
