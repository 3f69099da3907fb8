// A forked child's crash told to its parent: the signal, where the child was, and the stack, written without allocating; and the parent's reading of it into named frames.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <signal.h>
#include <unistd.h>

// The stage the child is in, named in its crash report; set by the child as it goes on.
inline volatile std::sig_atomic_t crashStage = 0;
inline int crashReportFd = 2;

// Writes "E <signal> <stage>" and the stack to crashReportFd, then dies of the signal. Never
// inlined: the walk finds where the crashed code begins by this function's frame on the stack.
extern "C" __attribute__((noinline)) inline void reportChildCrash(int signal)
{
    char head[64];
    const int length = std::snprintf(head, sizeof head, "E %d %d\n", signal, int(crashStage));
    (void)!::write(crashReportFd, head, size_t(length));
    void *frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, crashReportFd);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Lets `handler` take the crash signals (SIGALRM too: a child that hangs tells where it was
// when its time ran out) on a stack of its own, so that a child whose stack ran over still
// reports where it was instead of dying silently.
inline void takeCrashSignals(void (*handler)(int))
{
    static char spare[256 * 1024];
    stack_t alternate{};
    alternate.ss_sp = spare;
    alternate.ss_size = sizeof spare;
    ::sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGALRM})
        ::sigaction(signal, &action, nullptr);
}

// In the child: crashes and the C++ library's last words (std::terminate) go to `fd`. The
// unwinder is loaded now, while memory is there, so that the report needs none.
inline void reportCrashesTo(int fd)
{
    crashReportFd = fd;
    ::dup2(fd, 2);
    void *warm[4];
    backtrace(warm, 4);
    takeCrashSignals(reportChildCrash);
}

// One frame of a reported stack: the object file, the function (demangled; empty where the
// file has no name for it) and the offset within the file, for addr2line.
struct CrashFrame {
    QString file;
    QString function;
    QString offset;
};

// A line of backtrace_symbols_fd ("file(symbol+0x1f)[0x…]" or "file(+0x2a3b)[0x…]").
inline CrashFrame parseCrashFrame(const QString &line)
{
    CrashFrame frame;
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype close = line.indexOf(QLatin1Char(')'), open);
    if (open < 0 || close < 0)
        return frame;
    frame.file = line.left(open);
    const QString inside = line.mid(open + 1, close - open - 1);
    const qsizetype plus = inside.lastIndexOf(QLatin1Char('+'));
    const QString symbol = plus >= 0 ? inside.left(plus) : inside;
    if (symbol.isEmpty()) {
        frame.offset = inside.mid(plus + 1);
    } else {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(symbol.toLatin1().constData(), nullptr, nullptr, &status), &std::free);
        frame.function = status == 0 && demangled ? QString::fromLatin1(demangled.get()) : symbol;
    }
    return frame;
}

// Names the frames of `file` that have only an offset, with one call of addr2line.
inline void nameFrames(QList<CrashFrame> &frames, const QString &file)
{
    QStringList offsets;
    QList<qsizetype> at;
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (frames[i].function.isEmpty() && frames[i].file == file && !frames[i].offset.isEmpty()) {
            // A return address: the call is the instruction before it.
            bool ok = false;
            const qulonglong offset = frames[i].offset.toULongLong(&ok, 16);
            offsets << QStringLiteral("0x%1").arg(ok && offset ? offset - 1 : offset, 0, 16);
            at << i;
        }
    if (offsets.isEmpty())
        return;
    QProcess addr2line;
    addr2line.start(QStringLiteral("addr2line"), QStringList{QStringLiteral("-f"), QStringLiteral("-C"),
                                                             QStringLiteral("-e"), file}
                                                     + offsets);
    if (!addr2line.waitForFinished(120000))
        return;
    const QStringList lines = QString::fromLocal8Bit(addr2line.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype k = 0; k < at.size() && 2 * k < lines.size(); ++k)
        if (lines[2 * k] != QLatin1String("??"))
            frames[at[k]].function = lines[2 * k];
}
