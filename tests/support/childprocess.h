// Running a piece of a test in a child process whose world fails in a chosen way: files limited in size, a small or read-only disk, another user, a refused system call.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <grp.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

// Everything that comes through `fd` until its writers close it; closes `fd`.
inline QByteArray readToEnd(int fd)
{
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(fd);
    return text;
}

// What the child reported, and whether it ended normally. `prepared` is false when the
// system did not allow the child's world to be set up (the test is then skipped).
struct ChildReport {
    bool finished = false;
    bool prepared = true;
    QByteArray text;
};

// Runs `work` in a forked child after `prepare` has set up the child's world, and answers
// the bytes `work` returned. Nothing of it touches the test process itself.
inline ChildReport runInChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &work)
{
    static const QByteArray NotPrepared = "\x01not prepared";
    ChildReport report;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return report;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return report;
    if (child == 0) {
        close(pipeEnds[0]);
        const QByteArray text = prepare() ? work() : NotPrepared;
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(pipeEnds[1], text.constData() + done, size_t(text.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        close(pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    report.text = readToEnd(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    report.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    report.prepared = report.text != NotPrepared;
    return report;
}

// No file may grow past `limitBytes` (a write beyond falls short or fails, as on a full
// disk; SIGXFSZ is ignored).
inline bool limitFileSize(rlim_t limitBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limitBytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

inline ChildReport runWithFileSizeLimit(rlim_t limitBytes, const std::function<QByteArray()> &work)
{
    return runInChild([limitBytes] { return limitFileSize(limitBytes); }, work);
}

// Whether limitMemory makes this program's allocations fail: not under AddressSanitizer,
// whose allocator reserves its address space ahead and ends the program when memory runs
// out.
#if defined(__SANITIZE_ADDRESS__)
#define LOM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOM_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef LOM_ADDRESS_SANITIZER
constexpr bool MemoryCanBeLimited = false;
#else
constexpr bool MemoryCanBeLimited = true;
#endif

// Whether the C library's heap is the one in use (its settings and statistics mean
// something): not under AddressSanitizer, whose allocator takes the place of it.
constexpr bool HeapIsTheCLibrarys = MemoryCanBeLimited;

// The process's size and resident memory in pages, as the system reports them; false where
// it cannot be read.
inline bool statmPages(long &size, long &resident)
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return false;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read;
}

// The child's address space may grow by `headroomBytes` beyond what it holds now: an
// allocation past that fails (std::bad_alloc), as when the memory runs out. The room the
// process freed earlier (in a test run that did other work first) is taken up first, so
// that it does not soften the limit. Room that malloc reserved ahead for a thread's arena
// (up to 64 MB) lies inside the address space already: a test that must fail whatever
// that holds asks for a block larger than 64 MB, which malloc always maps anew.
inline bool limitMemory(rlim_t headroomBytes)
{
#ifdef __GLIBC__
    const size_t freed = mallinfo2().fordblks;
    for (size_t taken = 0; taken < freed; taken += 4096)
        if (!std::malloc(4096))   // kept for the child's life
            return false;
#endif
    long pages = 0;
    long resident = 0;
    if (!statmPages(pages, resident))
        pages = 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return false;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(pages) * rlim_t(pageSize) + headroomBytes;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// The child's peak resident memory so far, in bytes (a child starts from its parent's).
inline long long peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (long long)usage.ru_maxrss * 1024;
}

// The process's resident memory now, in bytes; 0 where it cannot be read.
inline long long residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (!statmPages(pages, resident))
        resident = 0;
    return (long long)resident * sysconf(_SC_PAGESIZE);
}

// The child becomes the user `uid` of the group `gid` (possible only for root).
inline bool becomeUser(uid_t uid, gid_t gid)
{
    return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
}

#ifdef Q_OS_LINUX
namespace childprocess_detail {
inline bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}
}   // namespace childprocess_detail

// Gives the child mounts of its own (as root, or else as the root of a user namespace of
// its own), so that what it mounts is seen by no one else.
inline bool ownMounts()
{
    if (unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(geteuid());
        const QByteArray gid = QByteArray::number(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0
            || !childprocess_detail::writeProcFile("/proc/self/setgroups", "deny")
            || !childprocess_detail::writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !childprocess_detail::writeProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A disk of `bytes` bytes, empty, in place of the folder.
inline bool mountSmallDisk(const QString &folder, qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return ownMounts() && mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

// The folder, with what it holds, on a read-only file system.
inline bool mountReadOnly(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    return ownMounts() && mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0
           && mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Every later call of the system call `number` fails with `errorNumber`.
inline bool refuseSystemCall(long number, int errorNumber)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (__u32(errorNumber) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}
#endif
#endif
