// Running a piece of a test in a child process whose files may not grow past a limit.
#pragma once

#include <QByteArray>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What the child reported, and whether it ended normally.
struct ChildReport {
    bool finished = false;
    QByteArray text;
};

// Runs `work` in a forked child in which no file may grow past `limitBytes` (a write
// beyond falls short or fails, as on a full disk; SIGXFSZ is ignored) and answers the
// bytes `work` returned. The limit never touches the test process itself.
inline ChildReport runWithFileSizeLimit(rlim_t limitBytes, const std::function<QByteArray()> &work)
{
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
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray text = work();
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
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.text.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    report.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}
#endif
