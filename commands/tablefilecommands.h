// Opening, saving, exporting and converting table files for a table document.
#pragma once

#include <QChar>
#include <QString>

class LomBuf;
class lomSettings;
struct FileRequest;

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
// and 'I' open (table; import or the line reader, in the request's mode and encoding) to
// "import_<name>.tab", 'S' and 'E' save (table, export) to "export_<name>.tab" or ".txt";
// every kind but 'I' reads the files as table files in UTF-8. Chosen files whose outputs
// would meet take their whole file name ("import_x.csv.tab"). Each failed file is told once,
// by name and reason, and the run ends with the list of what it converted; memory that ran
// out stops the run after its message and sets the request's outOfMemory. Always false. The
// dialog that chooses the files starts in `folder`.
bool convertTableFiles(QChar code, FileRequest *req, lomSettings *settings, const QString &folder = QString());

// Writes the clipboard's text into the file in UTF-8; false, after a message, when the
// file cannot be written.
bool writeClipFile(const QString &path);

// The backup of a table file: the path up to the last '.' of its file name, then ".~ta".
QString backupPath(const QString &path);
