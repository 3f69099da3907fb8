// Steps of a benchmark in processes of their own, paired rounds of a job and its floor, memory figures.
#include "benchsteps.h"

#include "threadclock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Measures a job and its floor in fresh child processes and brings the results back as
// tab-separated lines on standard output. In a child, timeCalls fills a StepResult and printStep
// writes it; in the parent, runStep starts the program again through runChild and parses that
// line. pairedFigure and pairedGrowth repeat this in rounds and reduce the first calls to medians.
// A negative time means not measured and travels as "-". Tabs and line ends separate fields and
// records, so free text is flattened before it is printed.
QByteArray oneLine(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    return bytes;
}

// Six significant digits: 0.00123456789 is sent as 0.00123457. runStep turns the "-" back into -1.
QByteArray secondsText(double seconds)
{
    return seconds < 0 ? QByteArray("-") : QByteArray::number(seconds, 'g', 6);
}

}   // namespace

void printStep(const StepResult &step)
{
    std::printf("STEP\t%s\t%s\t%s\t%s\t%s\t%s\n", secondsText(step.first).constData(), secondsText(step.warm).constData(),
                QByteArray::number(step.peakAddedMb, 'f', 1).constData(), step.checked ? "ok" : "FAILED",
                oneLine(step.text).constData(), oneLine(step.note).constData());
    std::fflush(stdout);
}

// An empty argument list, a failed pipe or a failed fork gives a result with ok false. The first
// argument must be a path, as execv does not search PATH.
ChildRun runChild(const std::vector<std::string> &arguments)
{
    ChildRun run;
    int pipeFds[2];
    if (arguments.empty() || pipe(pipeFds) != 0)
        return run;
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char *> argv;
        for (const std::string &a : arguments)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit rather than exit, which would run the parent's exit handlers and flush its copied
        // buffers in the child. The status 127 makes ok false.
        _exit(127);
    }
    // While the parent held this writing end open, read below would never meet the end of the
    // output.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return run;
    }
    char buffer[4096];
    ssize_t n;
    // The output is drained before the wait: a child that fills the pipe would block, and waiting
    // for it first would hang both.
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child, where RUSAGE_CHILDREN would mix in the children waited
    // for earlier.
    wait4(pid, &status, 0, &usage);
    run.wall = double(timer.nsecsElapsed()) / 1e9;
    run.peakKb = usage.ru_maxrss;
    run.cpu = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 + double(usage.ru_stime.tv_sec)
              + double(usage.ru_stime.tv_usec) / 1e6;
    // A child ended by a signal has no exit status and counts as failed.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Needs a living QCoreApplication, which supplies the path of the program to start again.
StepResult runStep(const QStringList &arguments)
{
    std::vector<std::string> command{QCoreApplication::applicationFilePath().toStdString()};
    for (const QString &argument : arguments)
        command.push_back(argument.toStdString());
    const ChildRun child = runChild(command);
    StepResult step;
    for (const QByteArray &line : QByteArray::fromStdString(child.out).split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // The tag and printStep's six fields make seven; should a child print several such lines,
        // the last one counts.
        if (parts.size() >= 7 && parts.at(0) == "STEP") {
            step.first = parts.at(1) == "-" ? -1 : parts.at(1).toDouble();
            step.warm = parts.at(2) == "-" ? -1 : parts.at(2).toDouble();
            step.peakAddedMb = parts.at(3).toDouble();
            step.checked = parts.at(4) == "ok";
            step.text = QString::fromUtf8(parts.at(5));
            step.note = QString::fromUtf8(parts.at(6));
            step.ran = true;
        } else if (!line.isEmpty() && !line.startsWith("CALL\t")) {
            std::printf("    | %s\n", line.constData());
        }
    }
    // A child can print its line and still fail afterwards, so the line counts only together with
    // exit status 0.
    step.ran = step.ran && child.ok;
    step.checked = step.checked && step.ran;
    return step;
}

// A round that did not run leaves its times out of the medians, but still makes the figure
// unchecked.
BenchFigure pairedFigure(const QString &key, const QStringList &commandArguments, const QStringList &floorArguments,
                         int rounds)
{
    BenchFigure figure;
    figure.key = key;
    QList<double> firsts, floors, floorWarms;
    // 1e300 marks that no warm time was seen. A step with a single call reports -1, which wins the
    // minimum and so leaves the figure's warm time at -1.
    double warm = 1e300;
    bool checked = true;
    QString text;
    for (int round = 0; round < rounds; ++round) {
        const StepResult command = runStep(commandArguments);
        checked = checked && command.checked;
        if (command.ran) {
            firsts.append(command.first);
            warm = std::min(warm, command.warm);
            figure.note = command.note;
            text = command.text;
        }
        std::printf("  %s round %d: first %.1f ms, warm %.1f ms, peak +%.0f MB (%s)%s\n", qPrintable(key), round + 1,
                    command.first * 1e3, command.warm * 1e3, command.peakAddedMb, qPrintable(command.text),
                    command.checked ? "" : "; CHECK FAILED");
        if (floorArguments.isEmpty())
            continue;
        const StepResult floor = runStep(floorArguments);
        checked = checked && floor.checked;
        if (floor.ran) {
            floors.append(floor.first);
            floorWarms.append(floor.warm);
        }
        std::printf("  %s round %d: floor first %.1f ms, warm %.1f ms, peak +%.0f MB (%s)%s\n", qPrintable(key),
                    round + 1, floor.first * 1e3, floor.warm * 1e3, floor.peakAddedMb, qPrintable(floor.text),
                    floor.checked ? "" : "; CHECK FAILED");
    }
    figure.first = medianOf(firsts);
    figure.warm = warm < 1e300 ? warm : -1;
    figure.floor = floorArguments.isEmpty() ? -1 : medianOf(floors);
    // Without a single first time, as with no rounds, the figure must not pass as checked,
    // although no check failed.
    figure.checked = checked && !firsts.isEmpty() && (floorArguments.isEmpty() || !floors.isEmpty());
    std::printf("  %s: first calls %s; floor's first runs %s; floor's warm runs %s%s\n", qPrintable(key),
                qPrintable(spreadOf(firsts)), qPrintable(spreadOf(floors)), qPrintable(spreadOf(floorWarms)),
                figure.checked ? "" : "; CHECK FAILED");
    // Leaves out the ratio where the floor is -1 or 0, which also keeps the division valid.
    if (figure.floor > 0)
        std::printf("  %s: first / floor %.2f (%s)\n", qPrintable(key), figure.first / figure.floor, qPrintable(text));
    std::fflush(stdout);
    return figure;
}

void printGrowth(const QString &key, int n, const StepResult &command, const StepResult &floor)
{
    std::printf("GROWTH\t%s\t%d\t%s\t%s\t%.1f\t%.1f\t%s\n", oneLine(key).constData(), n,
                secondsText(command.ran ? command.first : -1).constData(),
                secondsText(floor.ran ? floor.first : -1).constData(), command.peakAddedMb, floor.peakAddedMb,
                command.checked && (floor.checked || !floor.ran) ? "ok" : "FAILED");
    std::fflush(stdout);
}

void pairedGrowth(const QString &key, int n, const QStringList &commandArguments, const QStringList &floorArguments,
                  int rounds)
{
    // Each side's medians, the highest peak, and whether every round ran and did its work.
    struct Side {
        QList<double> firsts;
        StepResult result;
        void add(const StepResult &step)
        {
            // One bad round is enough to clear a flag for the whole side.
            result.checked = result.checked && step.checked;
            result.ran = result.ran && step.ran;
            if (step.ran)
                firsts.append(step.first);
            result.peakAddedMb = std::max(result.peakAddedMb, step.peakAddedMb);
        }
    };
    Side command, floor;
    // A StepResult starts with both flags false and add only ands them, so without this line they
    // could never become true.
    command.result.ran = command.result.checked = floor.result.ran = floor.result.checked = true;
    for (int round = 0; round < rounds; ++round) {
        const StepResult commandStep = runStep(commandArguments);
        const StepResult floorStep = runStep(floorArguments);
        command.add(commandStep);
        floor.add(floorStep);
        std::printf("  %s n=%d round %d: first %.1f ms (%s), floor %.1f ms (%s)%s\n", qPrintable(key), n, round + 1,
                    commandStep.first * 1e3, qPrintable(commandStep.text), floorStep.first * 1e3,
                    qPrintable(floorStep.text), commandStep.checked && floorStep.checked ? "" : "; CHECK FAILED");
    }
    for (Side *side : {&command, &floor}) {
        side->result.first = medianOf(side->firsts);
        // With no rounds the flag would still be true from its start value, with no time behind
        // it.
        side->result.ran = side->result.ran && !side->firsts.isEmpty();
    }
    printGrowth(key, n, command.result, floor.result);
}

// Every argument is taken as a size, the first included, so the caller passes only what follows
// its own name and options. Text that is not a number becomes 0.
QList<int> growthSizes(int argc, char **argv)
{
    QList<int> sizes;
    for (int i = 0; i < argc; ++i)
        sizes.append(std::atoi(argv[i]));
    return sizes.isEmpty() ? QList<int>{2500, 5000, 10000, 20000} : sizes;
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM:");
}

// The seconds are those of the calling thread, so work that the call hands to other threads is
// missing from them, while the page faults and kernel seconds cover the whole process.
StepResult timeCalls(int calls, const std::function<void(int)> &setUp, const std::function<void()> &call,
                     const std::function<WorkCheck()> &check)
{
    StepResult step;
    step.checked = true;
    double warm = 1e300;
    for (int i = 0; i < calls; ++i) {
        setUp(i);
        double resident = 0;
        if (i == 0) {
            // Taken after setUp, so that what setUp allocated belongs to the base. With 120 MB
            // resident here and a peak of 180 MB after the call, the step reports 60 MB added.
            resident = residentMegabytes();
            resetPeakMemory();
        }
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        // The thread clock is read innermost, which keeps the getrusage calls outside the measured
        // span.
        const double start = threadSeconds();
        call();
        const double seconds = threadSeconds() - start;
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // Each call on a line of its own, for scripts that pair two builds call by call.
        const auto kernelSeconds = [](const rusage &u) { return double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6; };
        std::printf("CALL\t%d\t%s\t%ld\t%s\n", i + 1, secondsText(seconds).constData(), after.ru_minflt - before.ru_minflt,
                    secondsText(kernelSeconds(after) - kernelSeconds(before)).constData());
        std::fflush(stdout);
        if (i == 0) {
            step.first = seconds;
            step.peakAddedMb = std::max(0.0, peakMegabytes() - resident);
        } else {
            warm = std::min(warm, seconds);
        }
        const WorkCheck found = check();
        // One failed check fails the step for good, while the text is simply that of the last
        // check.
        step.checked = step.checked && found.done;
        step.text = found.text;
    }
    step.warm = warm < 1e300 ? warm : -1;
    step.ran = true;
    return step;
}
