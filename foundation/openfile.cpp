// Opening a file for reading only when it is a regular file, and what the readers say otherwise.
#include "openfile.h"

#include <QFileInfo>

#include "messages.h"
#include "safefile.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The system's reason for the last file of this thread that could not be opened, and its path:
// the message of that problem gives the reason.
struct Refusal {
    QString path;
    int error = 0;
};
thread_local Refusal lastRefusal;

OpenProblem refused(const QString &path, int error)
{
    lastRefusal.path = path;
    lastRefusal.error = error;
    return OpenProblem::CannotOpen;
}

}   // namespace

OpenProblem openRegularFile(RegularFile &file, const QString &path)
{
    file.close();
    file.openedName.clear();
    file.setFileName(path);
    if (path.isEmpty())
        return OpenProblem::Absent;
    // A file compiled into the program (":/…") is no file of the system, and always a
    // regular one.
    if (path.startsWith(QLatin1Char(':')))
        return file.open(QIODevice::ReadOnly) ? OpenProblem::None : OpenProblem::Absent;
#ifdef Q_OS_UNIX
    // Opened without waiting: a named pipe without a writer would keep open() waiting for
    // one. Whether it is a regular file is asked of the opened file, so that nothing put in
    // its place after a look at the name is read.
    const QByteArray native = QFile::encodeName(path);
    int fd = -1;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A socket cannot be opened at all (ENXIO): it is no regular file, as a pipe is not.
        const int error = errno;
        if (error == ENXIO && isSpecialFile(path))
            return OpenProblem::NotRegular;
        if (error != ENOENT && error != ENOTDIR)
            return refused(path, error);
        struct stat link {};
        return ::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode) ? OpenProblem::Dangling
                                                                                : OpenProblem::Absent;
    }
    struct stat opened {};
    OpenProblem problem = OpenProblem::None;
    if (::fstat(fd, &opened) != 0)
        problem = refused(path, errno);
    else if (S_ISDIR(opened.st_mode))
        problem = OpenProblem::Folder;
    else if (!S_ISREG(opened.st_mode))
        problem = OpenProblem::NotRegular;
    // A regular file is read with waiting reads, as any other.
    const int flags = problem == OpenProblem::None ? ::fcntl(fd, F_GETFL) : -1;
    if (problem == OpenProblem::None && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        problem = refused(path, errno);
    if (problem == OpenProblem::None && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        problem = refused(path, 0);
    if (problem != OpenProblem::None)
        ::close(fd);
    else
        file.openedName = path;
    return problem;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? OpenProblem::Dangling : OpenProblem::Absent;
    if (info.isDir())
        return OpenProblem::Folder;
    if (!info.isFile())
        return OpenProblem::NotRegular;
    return file.open(QIODevice::ReadOnly) ? OpenProblem::None : OpenProblem::CannotOpen;
#endif
}

QString openProblemMessage(const QString &path, OpenProblem problem)
{
    switch (problem) {
    case OpenProblem::None: return QString();
    case OpenProblem::Absent:
    case OpenProblem::Dangling: return QStringLiteral("Die Datei ") + path + QStringLiteral(" existiert nicht.");
    case OpenProblem::NotRegular:
        return QStringLiteral("Die Datei ") + path
               + QStringLiteral(" ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Socket) und wird "
                                "nicht gelesen.");
    case OpenProblem::CannotOpen:
        // The reason the system gave when the file was opened, where it is known.
        return withReason(QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht öffnen."),
                          lastRefusal.path == path ? fileErrorReason(lastRefusal.error) : QString());
    case OpenProblem::Folder: break;
    }
    return QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht öffnen.");
}

bool openRegularFileOrTell(RegularFile &file, const QString &path, bool tellAbsent)
{
    const OpenProblem problem = openRegularFile(file, path);
    if (problem == OpenProblem::None)
        return true;
    if (problem != OpenProblem::Absent || tellAbsent)
        showMessage(openProblemMessage(path, problem), QString());
    return false;
}
