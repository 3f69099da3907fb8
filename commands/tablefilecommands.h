// Opening, saving, exporting and converting table files for a table document.
#pragma once

#include <QChar>
#include <QString>

class LomBuf;
class lomArtDbModel;
class lomSettings;
struct FileRequest;

// A request for the program's own table file, as "Öffnen" reads it and "Speichern",
// "Speichern unter" and "Als Vorlage speichern" write it: TAB between the cells, no
// qualifier, UTF-8, in `mode` (an open or a save mode); a save writes the used extent.
FileRequest tableFileRequest(int mode);

// Loads into the document by the request's mode (0 new or named table, 2 template, 3
// open, 4 named table into the recent files, 5 to 7 a recent file, 8 line by line, 9
// to 11 imports). False when no file was chosen or the recent-file slot is empty (the
// document is then unchanged) and after a several-files run, which leaves the document alone. With
// settings, the document's name after reading enters the recent-file list "FileHistory".
bool openTableFile(LomBuf *doc, lomSettings *settings, FileRequest *req);
// openTableFile that also tells whether the reader loaded the file (*readOk).
bool openTableFileChecked(LomBuf *doc, lomSettings *settings, FileRequest *req, bool *readOk);

// Writes the document by the request's mode (1 save with backup, 2 template, 3 and 8
// save as, others export). The old file is replaced only once the new one is on the disk
// whole, and a read-only file never. False when no file was chosen or the file could not
// be written (after a message naming it); the file, its backup, the document's name and
// the recent-file list then stay as they were.
bool saveTableFile(LomBuf *doc, lomSettings *settings, FileRequest *req);

// Reads several chosen files and writes each as a file of its own beside it: code 'O'
// and 'I' open (table; import or the line reader, in the request's mode, delimiter,
// qualifier and encoding, with the species list `artDb` where one is given, as a single
// import reads) to "import_<name>.tab", written as "Speichern unter" writes a table
// (tableFileRequest), so that "Öffnen" reads it as the single import read its source; 'S'
// and 'E' save (table, export) to "export_<name>.tab" or ".txt" in the request's form,
// delimiter, qualifier and encoding. Every kind but 'I' reads the files as "Öffnen" reads
// a table file. Chosen files whose outputs would meet (as the system names files, through
// links and "..") take their whole file name ("import_x.csv.tab"). Each failed file is told
// once, by name and reason, and the run ends with the list of what it converted and what
// not, also when memory that ran out stopped it after its message (the request's
// outOfMemory is then set). Always false. The dialog that chooses the files starts in
// `folder`.
bool convertTableFiles(QChar code, FileRequest *req, lomSettings *settings, const QString &folder = QString(),
                       lomArtDbModel *artDb = nullptr);

// Writes the clipboard's text into the file in UTF-8; false, after a message, when the
// file cannot be written.
bool writeClipFile(const QString &path);

// The backup of a table file: the path up to the last '.' of its file name, then ".~ta".
QString backupPath(const QString &path);
