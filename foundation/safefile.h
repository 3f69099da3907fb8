// Writing a file so that it is either whole on disk or left exactly as it was.
#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file written beside its target and put in the target's place only once every byte
// is on the disk. Until then the target and its backup stay as they were; a write that
// fails or is abandoned (the object destroyed before commit) leaves no trace.
class SafeFile {
public:
    explicit SafeFile(const QString &path);

    // Starts the new file. False when the target is a folder, is read-only (the user's
    // choice is respected even where the system would let the program replace it), or
    // no file can be made beside it.
    bool open();
    // Appends the bytes; false once any write has fallen short, and later writes are
    // skipped, so that callers may check only the commit.
    bool write(QByteArrayView bytes);
    // Syncs the new file to the disk and puts it in place of the target. With a backup
    // path, the target as it was becomes the backup (replacing an older backup) once the
    // new file is in place; a backup that cannot be made does not stop the save. False
    // when anything failed: the target and the backup are then as they were.
    bool commit(const QString &backupPath = QString());

    // The message for the user after a failed open or commit, naming the target file.
    QString problem() const;

private:
    QString path;
    QSaveFile file;
    bool readOnly = false;
    bool failed = false;
};

// True when the file exists and its permissions allow no one to write it, or the
// program may not write it.
bool isReadOnlyFile(const QString &path);
// The messages of a file that could not be written and of a read-only file.
QString notWrittenMessage(const QString &path);
QString readOnlyMessage(const QString &path);
