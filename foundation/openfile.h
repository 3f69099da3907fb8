// Opening a file for reading only when it is a regular file, without waiting on a pipe, and what the readers say when it is none.
#pragma once

#include <QFile>
#include <QString>

// What stood in the way of opening a file for reading.
enum class OpenProblem {
    None,
    Absent,       // nothing of that name
    Dangling,     // a symbolic link to nothing
    Folder,       // a folder
    NotRegular,   // a named pipe, a device or a socket: reading it could wait for ever or never end
    CannotOpen,   // the system refused (no permission, a circle of symbolic links, ...)
};

// A file opened for reading by openRegularFile. It is opened on the handle the type was
// looked at on, and keeps the name it was opened by for what the readers tell.
class RegularFile : public QFile {
public:
    RegularFile() = default;
    QString fileName() const override { return openedName.isEmpty() ? QFile::fileName() : openedName; }

private:
    friend OpenProblem openRegularFile(RegularFile &file, const QString &path);
    QString openedName;
};

// Opens `file` on `path` for reading when the path leads (through any symbolic links) to a
// regular file; anything else is not opened, and a named pipe without a writer does not
// keep the caller waiting. The type is looked at on the opened file itself, so that what
// is read is what was looked at.
OpenProblem openRegularFile(RegularFile &file, const QString &path);

// What the table readers tell the user about the problem: "Die Datei … existiert nicht."
// for nothing or a link to nothing, "Fehler: ich konnte Datei … nicht öffnen." for a folder
// or a refusal, the refusal followed by the system's reason on a line of its own when the
// last openRegularFile of this thread that was refused was for this path ("Zugriff
// verweigert."), and that a pipe, device or socket is not read; empty for None.
QString openProblemMessage(const QString &path, OpenProblem problem);

// Opens the file as openRegularFile does; otherwise tells the user the problem (an absent
// file only when `tellAbsent`) and answers false.
bool openRegularFileOrTell(RegularFile &file, const QString &path, bool tellAbsent = true);
