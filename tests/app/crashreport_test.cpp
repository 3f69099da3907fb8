// The walks' children tell how they ended: a child whose stack ran over reports its signal
// and where it was, as any other crash does, instead of ending with nothing on record.
#include "childprocess.h"
#include "crashreport.h"
#include "failedallocationcrash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/wait.h>

namespace {

// Calls itself until the stack runs over (eight megabytes are gone long before the depth
// given up at); the volatile use keeps each frame.
int runOver(int depth)
{
    if (depth > (1 << 30))
        return 0;
    volatile char frame[1024];
    frame[depth % sizeof frame] = char(depth);
    return runOver(depth + 1) + frame[0];
}

// What a forked child that takes its crashes with `takeCrashes` and then runs `crash` reports,
// and how it ended.
QByteArray reportOfChild(void (*takeCrashes)(int), const std::function<void()> &crash, int &status)
{
    int ends[2];
    if (pipe(ends) != 0)
        return QByteArray();
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        takeCrashes(ends[1]);
        crash();
        _exit(0);
    }
    ::close(ends[1]);
    const QByteArray text = readToEnd(ends[0]);
    status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return text;
}

}   // namespace

TEST(CrashReport, AChildWhoseStackRanOverStillReportsWhereItWas)
{
    int status = 0;
    const QByteArray text = reportOfChild(
        &reportCrashesTo, [] { _exit(runOver(0)); }, status);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    EXPECT_TRUE(text.startsWith("E " + QByteArray::number(SIGSEGV) + ' ')) << text.left(200).toStdString();
    qsizetype frames = 0;
    for (const QByteArray &line : text.split('\n'))
        frames += !parseCrashFrame(QString::fromLocal8Bit(line)).file.isEmpty();
    EXPECT_GE(frames, 8) << text.left(400).toStdString();
}

TEST(CrashReport, TheStackNamesTheReportsOwnFrameBeforeTheCrashedCode)
{
    // The walk takes the frames past reportChildCrash for where the child was: a handler into
    // which the report was inlined would stand there instead, and count as the program's code.
    for (void (*takeCrashes)(int) : {&reportCrashesTo, &reportCrashesAndFailedAllocationTo}) {
        int status = 0;
        const QByteArray text = reportOfChild(
            takeCrashes, [] { std::abort(); }, status);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
        // Named as the walk names them: by addr2line, where the file has no name for a frame.
        // The stack after the "E" line: a refused allocation on record comes before it.
        QList<CrashFrame> frames;
        bool crashed = false;
        for (const QByteArray &line : text.split('\n')) {
            crashed = crashed || line.startsWith("E ");
            if (const CrashFrame frame = parseCrashFrame(QString::fromLocal8Bit(line)); crashed && !frame.file.isEmpty())
                frames << frame;
        }
        // The report's frame stands before the C library's entry of the signal (a sanitizer's
        // own backtrace may stand before it).
        QList<CrashFrame> handler;
        for (const CrashFrame &frame : std::as_const(frames)) {
            if (frame.file.contains(QLatin1String("libc.so")))
                break;
            handler << frame;
        }
        ASSERT_FALSE(handler.isEmpty()) << text.left(600).toStdString();
        bool named = false;
        for (qsizetype i = 0; i < handler.size(); ++i) {
            nameFrames(handler, handler[i].file);
            named = named || handler[i].function.contains(QLatin1String("reportChildCrash"));
        }
        EXPECT_TRUE(named) << text.left(600).toStdString();
    }
}
