// Writing a file so that it is either whole on disk or left exactly as it was.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSaveFile>
#include <QString>

// A file written beside its target and put in the target's place only once every byte
// is on the disk. Until then the target and its backup stay as they were; a write that
// fails or is abandoned (the object destroyed before commit) leaves no trace. The new
// file keeps the old one's owner, group and permissions where the system allows.
class SafeFile {
public:
    explicit SafeFile(const QString &path);

    // Starts the new file. False when the target is a folder, a named pipe, a device or a
    // socket (or a link to one: the new file would take the system's device's place), is
    // read-only (the user's choice is respected even where the system would let the program
    // replace it), or no file can be made beside it.
    bool open();
    // What open() would refuse the path for, as problem() tells it, before anything is made;
    // empty when a save may go on. A question before overwriting is asked only of a file a
    // save would overwrite.
    static QString refusal(const QString &path);
    // Appends the bytes; false once any write has fallen short, and later writes are
    // skipped, so that callers may check only the commit.
    bool write(QByteArrayView bytes);
    // Puts every byte written so far on the disk; false (and the file dropped) when that
    // fails. Commit does this itself.
    bool sync();
    // Syncs the new file to the disk and puts it in place of the target. With a backup
    // path, the target as it was becomes the backup (replacing an older backup) once the
    // new file is in place; when no backup can be made (a folder of that name, no room)
    // nothing is replaced. False when anything failed: the target and the backup are then
    // as they were. After a successful commit the user is told what of the old file's
    // owner, group or permissions could not be kept, or where the old file went when it
    // could not become the backup.
    bool commit(const QString &backupPath = QString());

    // The message for the user after a failed open or commit: the target file and the
    // reason.
    QString problem() const;
    // The reason alone, a German sentence ("Der Datenträger ist voll."); empty when the
    // system gave none.
    QString reason() const;
    // What the new file could not keep of the old one (owner, group, permissions); empty
    // when everything was kept.
    QString notice() const { return kept; }

private:
    enum class Problem {
        None,
        NotWritten,
        NotRegular,
        ReadOnly,
        NotOwner,
        NameTooLong,
        NoBackup,
        BackupNotRegular
    };
    void fail(Problem kind, int errorNumber);
    // The checks of open() before the new file is made; false (the problem noted) when the
    // target cannot be replaced.
    bool admits();
    void keepOwnerAndMode();
    // The steps of commit after the sync; may run out of memory.
    bool replaceTarget(const QString &backupPath);
    // After memory ran out in replaceTarget: true when the new file is in place (the old
    // one then becomes the backup), else the new file and the held old one are dropped.
    bool finishAfterShortage();
    bool newFileInPlace() const;
    void dropHeld();
    // Removes the new file from beside the target, where a commit cut short left it.
    void dropFresh() noexcept;

    QString path;
    QString backup;
    QSaveFile file;
    Problem problemKind = Problem::None;
    int error = 0;   // the system's error number of the first failure
    bool failed = false;
    bool synced = false;
    QString kept;
    // Taken before the new file replaces the target, so that what follows needs no memory:
    // the names as the system takes them, the new file's identity, the old file's held name.
    QByteArray targetBytes;
    QByteArray folderBytes;
    QByteArray backupBytes;
    QByteArray heldBytes;
    qulonglong freshDevice = 0;
    qulonglong freshInode = 0;
};

// True when the file exists and its permissions allow no one to write it.
bool isReadOnlyFile(const QString &path);
// True when the path leads (through any links) to something that is neither a regular file
// nor a folder: a named pipe, a device or a socket, which no save replaces. Nothing there, or
// a link to nothing, is no such thing: a save makes the file.
bool isSpecialFile(const QString &path);
// The system's reason for a failed file operation as a German sentence ("Der Datenträger
// ist voll."), the system's own text for an error without a German wording, empty for 0.
QString fileErrorReason(int errorNumber);
// The text, then the reason on a line of its own when there is one.
QString withReason(const QString &text, const QString &reason);
// The messages of a file that could not be written, of a read-only file and of a save
// stopped because the backup could not be made.
QString notWrittenMessage(const QString &path, const QString &reason = QString());
QString readOnlyMessage(const QString &path);
// The message of a target that is a named pipe, a device or a socket, which no save replaces.
QString notRegularMessage(const QString &path);
QString noBackupMessage(const QString &path, const QString &backupPath, const QString &reason);

// One file of a set written together: its path and its whole content.
struct FileContent {
    QString path;
    QByteArray bytes;
};
// Writes the files as one: each is written and synced beside its target first, and only
// when all are whole on the disk are they put in place; should one fail then, the ones
// already replaced get their old content back (a file that was not there before is
// removed). True when every file was replaced; false when none was, with `problem` the
// message that names the first file that failed and the reason.
bool writeFilesTogether(const QList<FileContent> &files, QString *problem);
