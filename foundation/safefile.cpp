// Writing files through a synced file beside the target that replaces it in one step.
#include "safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "messages.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Forces the file's bytes to the disk. A file system that cannot sync (EINVAL) is no
// failure of the file.
bool syncToDisk(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) == 0)
        return true;
    return errno == EINVAL || errno == ENOTSUP;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Makes the renames in the folder (its name as the system takes it) last through a power
// cut.
void syncFolder(const QByteArray &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Removes what links the new file (`device`, `inode`) into `folder` under the target's file
// name `name` and the seven characters of a file beside it (<name>.XXXXXX): the writer names
// the new file so on its way to the target's place and, cut short by a refused block there,
// leaves it behind. Asks for nothing but the system's folder reading.
void removeLinksBeside(const QByteArray &folder, const char *name, qulonglong device, qulonglong inode) noexcept
{
#ifdef Q_OS_UNIX
    const std::size_t nameLength = std::strlen(name);
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nameLength == 0 || folderFd < 0) {
        if (folderFd >= 0)
            ::close(folderFd);
        return;
    }
    DIR *entries = ::fdopendir(folderFd);
    if (!entries) {
        ::close(folderFd);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        struct stat seen {};
        if (std::strlen(entry->d_name) == nameLength + 7 && std::strncmp(entry->d_name, name, nameLength) == 0
            && entry->d_name[nameLength] == '.' && ::fstatat(folderFd, entry->d_name, &seen, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(seen.st_mode) && qulonglong(seen.st_dev) == device && qulonglong(seen.st_ino) == inode)
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(entries);
#else
    Q_UNUSED(folder);
    Q_UNUSED(name);
    Q_UNUSED(device);
    Q_UNUSED(inode);
#endif
}

bool moveReplacing(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    const int reason = errno;
    // Systems whose rename does not replace: take the target away first.
    if (QFileInfo(to).isFile() && QFile::remove(to) && QFile::rename(from, to))
        return true;
    errno = reason;
    return false;
}

// A folder of that name (not a link to one, which a rename replaces).
bool isFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Why a pipe, a device or a socket, or a link to one, is not replaced by a saved file.
const QString NotRegularReason =
    QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.");

// Characters of the random suffix of a name held for a moment: 36^6, some two billion
// names, for the eight tries of holdAsBackup.
constexpr int HeldSuffix = 6;

// A name beside `backup` that no one else chose: the backup's name, a '.' and a random
// suffix of fixed length. Where that would pass the longest name the system allows, the
// backup's name is shortened (by whole characters) to leave room for the suffix: a table
// saved under the longest name the save takes (NAME_MAX less the seven characters of the
// temporary file) has a backup of as many bytes or a few more.
QString heldName(const QString &backup)
{
    const qsizetype slash = backup.lastIndexOf(QLatin1Char('/')) + 1;
    QString name = backup.mid(slash);
    const quint32 random = QRandomGenerator::global()->bounded(quint32(2176782336U));   // 36^6
    const QString suffix = QLatin1Char('.') + QString::number(random, 36).rightJustified(HeldSuffix, QLatin1Char('0'));
#ifdef Q_OS_UNIX
    while (!name.isEmpty() && QFile::encodeName(name + suffix).size() > NAME_MAX) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
#endif
    return backup.left(slash) + name + suffix;
}

// Keeps the file as it is now under a new name beside `backup`, without touching the file
// or the backup: a second link to the same bytes, or, where the file system has no
// links, a synced copy. The name kept, or empty (and `*errorNumber` set) when neither
// worked.
QString holdAsBackup(const QString &path, const QString &backup, int *errorNumber, QByteArray *heldBytes)
{
    const QFileInfo info(path);
    const QString source = info.isSymLink() ? info.canonicalFilePath() : path;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString held = heldName(backup);
        const QByteArray bytes = QFile::encodeName(held);
#ifdef Q_OS_UNIX
        if (::link(QFile::encodeName(source).constData(), bytes.constData()) == 0) {
            *heldBytes = bytes;
            return held;
        }
        if (errno == EEXIST)
            continue;
#endif
        if (QFileInfo::exists(held))
            continue;
        QFile old(source);
        SafeFile copy(held);
        errno = 0;
        if (!old.open(QIODevice::ReadOnly)) {
            *errorNumber = errno ? errno : EIO;
            return QString();
        }
        // Copied piece by piece: the old file may be larger than the memory left.
        bool copied = copy.open();
        QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
        qint64 n = 0;
        while (copied && (n = old.read(piece.data(), piece.size())) > 0)
            copied = copy.write(QByteArrayView(piece.constData(), n));
        if (copied && n == 0 && copy.commit()) {
            *heldBytes = bytes;
            return held;
        }
        *errorNumber = errno ? errno : EIO;
        return QString();
    }
    *errorNumber = EEXIST;
    return QString();
}

#ifdef Q_OS_UNIX
// True when the file lies in a folder where only a file's owner may replace it (the
// sticky bit of shared folders) and belongs to someone else: it may be writable, but a
// new file cannot take its place.
bool ownerOnlyMayReplace(const QString &path)
{
    const QFileInfo info(path);
    const QString file = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    struct stat target {};
    struct stat folder {};
    const uid_t me = ::geteuid();
    return me != 0 && ::stat(QFile::encodeName(file).constData(), &target) == 0
           && ::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &folder) == 0
           && (folder.st_mode & S_ISVTX) && target.st_uid != me && folder.st_uid != me;
}

// "owner:group" by name where the system knows the names.
QString ownerText(uid_t uid, gid_t gid)
{
    const passwd *user = ::getpwuid(uid);
    const group *grp = ::getgrgid(gid);
    return (user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid)) + QLatin1Char(':')
           + (grp ? QString::fromLocal8Bit(grp->gr_name) : QString::number(gid));
}

// The permission bits as "ls" shows them: rw-r--r--.
QString modeText(mode_t mode)
{
    QString text;
    for (int shift = 6; shift >= 0; shift -= 3) {
        text += mode & (4 << shift) ? QLatin1Char('r') : QLatin1Char('-');
        text += mode & (2 << shift) ? QLatin1Char('w') : QLatin1Char('-');
        text += mode & (1 << shift) ? QLatin1Char('x') : QLatin1Char('-');
    }
    return text;
}
#endif

}   // namespace

bool isSpecialFile(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat seen {};
    return ::stat(QFile::encodeName(path).constData(), &seen) == 0 && !S_ISREG(seen.st_mode) && !S_ISDIR(seen.st_mode);
#else
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
#endif
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    // The file's own write bits, not what the system allows this process: a privileged
    // user may write any file, but a file made read-only is meant to stay.
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & anyWrite);
}

QString fileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case 0: return QString();
    case ENOSPC: return QStringLiteral("Der Datenträger ist voll.");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht.");
#endif
    case EFBIG: return QStringLiteral("Die Datei wäre größer, als das System erlaubt.");
    case EACCES: return QStringLiteral("Zugriff verweigert.");
    case EPERM: return QStringLiteral("Der Vorgang ist nicht erlaubt.");
    case EROFS: return QStringLiteral("Das Dateisystem ist schreibgeschützt.");
    case ENOENT: return QStringLiteral("Die Datei oder ihr Ordner existiert nicht.");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR: return QStringLiteral("Unter diesem Namen liegt ein Ordner.");
    case EIO: return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case ENOMEM: return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Die Datei ist in Gebrauch.");
    case ELOOP: return QStringLiteral("Der Pfad enthält zu viele symbolische Verknüpfungen.");
    case ENXIO: return QStringLiteral("Unter diesem Namen ist kein Gerät und kein Empfänger erreichbar.");
#ifdef ESTALE
    case ESTALE: return QStringLiteral("Die Datei ist auf dem Netzlaufwerk nicht mehr erreichbar.");
#endif
    default: return QStringLiteral("Meldung des Systems: ") + qt_error_string(errorNumber);
    }
}

QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

QString notWrittenMessage(const QString &path, const QString &reason)
{
    return withReason(QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht schreiben."), reason);
}

QString readOnlyMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist schreibgeschützt und wurde nicht überschrieben.");
}

QString notRegularMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Socket) und wurde "
                            "nicht überschrieben.");
}

QString noBackupMessage(const QString &path, const QString &backupPath, const QString &reason)
{
    return withReason(QStringLiteral("Die Sicherungskopie ") + backupPath
                          + QStringLiteral(" kann nicht angelegt werden; die Datei ") + path
                          + QStringLiteral(" wurde nicht überschrieben."),
                      reason);
}

SafeFile::SafeFile(const QString &path_) : path(path_), file(path_) {}

void SafeFile::fail(Problem kind, int errorNumber)
{
    failed = true;
    if (problemKind != Problem::None)
        return;
    problemKind = kind;
    error = errorNumber;
}

QString SafeFile::refusal(const QString &path)
{
    SafeFile probe(path);
    return probe.admits() ? QString() : probe.problem();
}

bool SafeFile::admits()
{
    failed = true;
    if (path.isEmpty()) {
        problemKind = Problem::NotWritten;
        return false;
    }
    if (QFileInfo(path).isDir()) {
        fail(Problem::NotWritten, EISDIR);
        return false;
    }
    // A pipe, a device or a socket is never replaced by a file: saved over a link to the
    // system's null device, the new file would take the device's place.
    if (isSpecialFile(path)) {
        fail(Problem::NotRegular, 0);
        return false;
    }
    if (isReadOnlyFile(path)) {
        fail(Problem::ReadOnly, 0);
        return false;
    }
#ifdef Q_OS_UNIX
    // A file the program may not write, or one on a read-only file system: said so with
    // the system's reason.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT) {
        fail(Problem::NotWritten, errno);
        return false;
    }
    // The new file is made in the target's folder: one the program may not write in refuses it.
    const QFileInfo info(path);
    const QString real = info.isSymLink() ? info.canonicalFilePath() : QString();
    const QString folder = real.isEmpty() ? info.absolutePath() : QFileInfo(real).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0 && errno != ENOENT) {
        fail(Problem::NotWritten, errno);
        return false;
    }
    if (ownerOnlyMayReplace(path)) {
        fail(Problem::NotOwner, EPERM);
        return false;
    }
    // The new file is made beside the target under the target's name and seven characters
    // more; a name that leaves no room for them cannot be replaced in one step.
    if (QFile::encodeName(QFileInfo(path).fileName()).size() + 7 > NAME_MAX) {
        fail(Problem::NameTooLong, ENAMETOOLONG);
        return false;
    }
#endif
    failed = false;
    return true;
}

bool SafeFile::open()
{
    if (!admits())
        return false;
    failed = true;
    // A failed write must never reach the target: no writing into it directly. Unbuffered:
    // the callers write whole texts or large pieces, and a write then makes no buffer of
    // its own, which a save under a memory shortage could not get.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(Problem::NotWritten, errno);
        return false;
    }
    failed = false;
    keepOwnerAndMode();
    return true;
}

void SafeFile::keepOwnerAndMode()
{
#ifdef Q_OS_UNIX
    struct stat old {};
    struct stat now {};
    const int fd = file.handle();
    if (::stat(QFile::encodeName(path).constData(), &old) != 0 || fd < 0 || ::fstat(fd, &now) != 0)
        return;   // a new file: the system's defaults
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            const int reason = errno;
            // Only a privileged user may give a file away; the group may still be kept.
            if (now.st_gid != old.st_gid)
                (void)::fchown(fd, uid_t(-1), old.st_gid);
            ::fstat(fd, &now);
            kept += withReason(QStringLiteral("Die Datei ") + path + QStringLiteral(" ist gespeichert, gehört aber jetzt ")
                                   + ownerText(now.st_uid, now.st_gid) + QStringLiteral(" statt ")
                                   + ownerText(old.st_uid, old.st_gid) + QLatin1Char('.'),
                               fileErrorReason(reason));
        }
    }
    // After the owner: a change of owner may clear bits.
    if ((now.st_mode & 0777) != (old.st_mode & 0777) && ::fchmod(fd, old.st_mode & 0777) != 0) {
        const int reason = errno;
        ::fstat(fd, &now);
        if (!kept.isEmpty())
            kept += QLatin1Char('\n');
        kept += withReason(QStringLiteral("Die Datei ") + path
                               + QStringLiteral(" ist gespeichert, aber ihre Zugriffsrechte ") + modeText(old.st_mode)
                               + QStringLiteral(" konnten nicht übernommen werden; sie sind jetzt ")
                               + modeText(now.st_mode) + QLatin1Char('.'),
                           fileErrorReason(reason));
    }
#endif
}

bool SafeFile::write(QByteArrayView bytes)
{
    if (failed)
        return false;
    // A write that falls short (a full disk, a file-size limit) counts as failed, not
    // only one that writes nothing.
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || file.error() != QFileDevice::NoError) {
        fail(Problem::NotWritten, errno);
        file.cancelWriting();
    }
    return !failed;
}

bool SafeFile::sync()
{
    if (!file.isOpen())
        return false;
    if (synced)
        return true;
    errno = 0;
    if (!failed && (!file.flush() || file.error() != QFileDevice::NoError || !syncToDisk(file)))
        fail(Problem::NotWritten, errno);
    if (failed) {
        file.cancelWriting();
        file.commit();   // drops the new file
        return false;
    }
    synced = true;
    return true;
}

bool SafeFile::commit(const QString &backupPath)
{
    if (!sync())
        return false;
    // Memory may run out on the way (a name, a message): what was done is then finished or
    // undone with the names taken before, and the answer says whether the new file is in
    // place.
    try {
        return replaceTarget(backupPath);
    } catch (const std::bad_alloc &) {
        return finishAfterShortage();
    }
}

bool SafeFile::replaceTarget(const QString &backupPath)
{
    // Looked at again: a pipe or a device put in the target's place since the file was
    // opened is not replaced either.
    if (isSpecialFile(path)) {
        fail(Problem::NotRegular, 0);
        file.cancelWriting();
        file.commit();   // drops the new file
        return false;
    }
    targetBytes = QFile::encodeName(path);
    folderBytes = QFile::encodeName(QFileInfo(path).absolutePath());
#ifdef Q_OS_UNIX
    struct stat fresh {};
    if (::fstat(file.handle(), &fresh) == 0) {
        freshDevice = qulonglong(fresh.st_dev);
        freshInode = qulonglong(fresh.st_ino);
    }
#endif
    QString held;
    if (!backupPath.isEmpty() && QFileInfo::exists(path)
        && QFileInfo(backupPath).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        // Without a backup the old file must stay where it is.
        backup = backupPath;
        backupBytes = QFile::encodeName(backupPath);
        // Nor is a pipe, a device or a socket at the backup's name, or a link to one.
        if (isSpecialFile(backupPath)) {
            fail(Problem::BackupNotRegular, 0);
            file.cancelWriting();
            file.commit();
            return false;
        }
        int reason = EISDIR;
        if (!isFolder(backupPath))
            held = holdAsBackup(path, backupPath, &reason, &heldBytes);
        if (held.isEmpty()) {
            fail(Problem::NoBackup, reason);
            file.cancelWriting();
            file.commit();
            return false;
        }
    }
    errno = 0;
    if (!file.commit()) {
        fail(Problem::NotWritten, errno);
        dropHeld();
        dropFresh();
        return false;
    }
    // The old file is kept under the name held when it cannot become the backup, also when a
    // pipe, a device or a socket has come to the backup's name since it was looked at.
    const bool specialBackup = !heldBytes.isEmpty() && isSpecialFile(backupPath);
    if (!heldBytes.isEmpty()
        && (specialBackup
            || (std::rename(heldBytes.constData(), backupBytes.constData()) != 0 && !moveReplacing(held, backupPath)))) {
        const QString why = specialBackup ? NotRegularReason : fileErrorReason(errno);
        heldBytes.clear();
        if (!kept.isEmpty())
            kept += QLatin1Char('\n');
        kept += withReason(QStringLiteral("Die Datei ") + path
                               + QStringLiteral(" ist gespeichert, aber ihre vorige Fassung konnte nicht zur Sicherungskopie ")
                               + backupPath + QStringLiteral(" werden; sie liegt unter ") + held + QLatin1Char('.'),
                           why);
    }
    heldBytes.clear();
    syncFolder(folderBytes);
    if (!kept.isEmpty())
        showMessage(kept, QString());
    return true;
}

bool SafeFile::newFileInPlace() const
{
#ifdef Q_OS_UNIX
    struct stat now {};
    return !targetBytes.isEmpty() && freshInode != 0 && ::stat(targetBytes.constData(), &now) == 0
           && qulonglong(now.st_dev) == freshDevice && qulonglong(now.st_ino) == freshInode;
#else
    return false;
#endif
}

void SafeFile::dropFresh() noexcept
{
    if (freshInode == 0 || targetBytes.isEmpty())
        return;
    const char *slash = std::strrchr(targetBytes.constData(), '/');
    removeLinksBeside(folderBytes, slash ? slash + 1 : targetBytes.constData(), freshDevice, freshInode);
}

void SafeFile::dropHeld()
{
    if (!heldBytes.isEmpty())
        std::remove(heldBytes.constData());
    heldBytes.clear();
}

bool SafeFile::finishAfterShortage()
{
    if (newFileInPlace()) {
        // Saved: the old file becomes the backup as it would have; what could not be kept
        // of it is not told, for want of memory.
        if (!heldBytes.isEmpty())
            std::rename(heldBytes.constData(), backupBytes.constData());
        heldBytes.clear();
        dropFresh();
        syncFolder(folderBytes);
        return true;
    }
    dropHeld();
    fail(Problem::NotWritten, ENOMEM);
    try {
        file.cancelWriting();
        file.commit();   // drops the new file
    } catch (const std::bad_alloc &) {
        // The new file goes when the object does.
    }
    dropFresh();
    return false;
}

QString SafeFile::reason() const
{
    if (problemKind == Problem::ReadOnly)
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    if (problemKind == Problem::NotRegular || problemKind == Problem::BackupNotRegular)
        return NotRegularReason;
    if (problemKind == Problem::NotOwner)
        return QStringLiteral("In diesem Ordner darf nur ihr Besitzer sie ersetzen.");
    if (problemKind == Problem::NameTooLong)
        return QStringLiteral("Der Dateiname ist zu lang, um die neue Fassung daneben anzulegen; "
                              "bitte unter einem kürzeren Namen speichern.");
    if (error == 0 && file.error() != QFileDevice::NoError)
        return QStringLiteral("Meldung des Systems: ") + file.errorString();
    return fileErrorReason(error);
}

QString SafeFile::problem() const
{
    switch (problemKind) {
    case Problem::ReadOnly: return readOnlyMessage(path);
    case Problem::NotRegular: return notRegularMessage(path);
    case Problem::NoBackup:
    case Problem::BackupNotRegular: return noBackupMessage(path, backup, reason());
    default: return notWrittenMessage(path, reason());
    }
}

bool writeFilesTogether(const QList<FileContent> &files, QString *problem)
{
    std::vector<std::unique_ptr<SafeFile>> staged;
    for (const FileContent &content : files) {
        staged.push_back(std::make_unique<SafeFile>(content.path));
        SafeFile &file = *staged.back();
        if (!(file.open() && file.write(content.bytes) && file.sync())) {
            *problem = file.problem();
            return false;   // the files written so far are dropped
        }
    }
    // Each old file is kept under a name of its own until all new files are in place.
    QStringList held;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i).path;
        const bool existed = QFileInfo::exists(path);
        const QString keep = existed ? path + QStringLiteral(".alt-")
                                           + QString::number(QRandomGenerator::global()->generate(), 36)
                                     : QString();
        if (staged[size_t(i)]->commit(keep)) {
            held.append(keep);
            continue;
        }
        // The name the old file was to be kept under is of no concern to the user.
        *problem = notWrittenMessage(path, staged[size_t(i)]->reason());
        // Back to the old set: the replaced files get their old content, new ones go.
        for (qsizetype j = 0; j < held.size(); ++j) {
            if (held.at(j).isEmpty())
                QFile::remove(files.at(j).path);
            else
                moveReplacing(held.at(j), files.at(j).path);
        }
        return false;
    }
    for (const QString &keep : std::as_const(held))
        if (!keep.isEmpty())
            QFile::remove(keep);
    return true;
}
