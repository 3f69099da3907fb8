// Writing files through a synced file beside the target that replaces it in one step.
#include "safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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

// Makes the renames in the folder of `path` last through a power cut.
void syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

bool moveReplacing(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // Systems whose rename does not replace: take the target away first.
    return QFile::exists(to) && QFile::remove(to) && QFile::rename(from, to);
}

// Keeps the file as it is now under a new name beside `backup`, without touching the file
// or the backup: a second link to the same bytes, or, where the file system has no
// links, a synced copy. The name kept, or empty when neither worked.
QString holdAsBackup(const QString &path, const QString &backup)
{
    const QFileInfo info(path);
    const QString source = info.isSymLink() ? info.canonicalFilePath() : path;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString held =
            backup + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36);
#ifdef Q_OS_UNIX
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(held).constData()) == 0)
            return held;
        if (errno == EEXIST)
            continue;
#endif
        if (QFileInfo::exists(held))
            continue;
        QFile old(source);
        SafeFile copy(held);
        if (old.open(QIODevice::ReadOnly) && copy.open() && copy.write(old.readAll()) && copy.commit())
            return held;
        return QString();
    }
    return QString();
}

}   // namespace

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    // The file's own write bits, not only what the system allows this process: a
    // privileged user may write any file, but a file made read-only is meant to stay.
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

QString notWrittenMessage(const QString &path)
{
    return QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht schreiben.");
}

QString readOnlyMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" ist schreibgeschützt und wurde nicht überschrieben.");
}

SafeFile::SafeFile(const QString &path) : path(path), file(path) {}

bool SafeFile::open()
{
    failed = true;
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    if (isReadOnlyFile(path)) {
        readOnly = true;
        return false;
    }
    // A failed write must never reach the target: no writing into it directly.
    file.setDirectWriteFallback(false);
    failed = !file.open(QIODevice::WriteOnly);
    return !failed;
}

bool SafeFile::write(QByteArrayView bytes)
{
    if (failed)
        return false;
    // A write that falls short (a full disk, a file-size limit) counts as failed, not
    // only one that writes nothing.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || file.error() != QFileDevice::NoError) {
        failed = true;
        file.cancelWriting();
    }
    return !failed;
}

bool SafeFile::commit(const QString &backupPath)
{
    if (!file.isOpen())
        return false;
    if (failed || !file.flush() || file.error() != QFileDevice::NoError || !syncToDisk(file)) {
        failed = true;
        file.cancelWriting();
        file.commit();   // drops the new file
        return false;
    }
    QString held;
    if (!backupPath.isEmpty() && QFileInfo::exists(path)
        && QFileInfo(backupPath).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        held = holdAsBackup(path, backupPath);
    if (!file.commit()) {
        failed = true;
        if (!held.isEmpty())
            QFile::remove(held);
        return false;
    }
    if (!held.isEmpty() && !moveReplacing(held, backupPath))
        QFile::remove(held);
    syncFolderOf(path);
    return true;
}

QString SafeFile::problem() const
{
    return readOnly ? readOnlyMessage(path) : notWrittenMessage(path);
}
