// Timing a job and its floor each in a process of its own, and the memory figures of a process.
#pragma once

#include "benchfigure.h"
#include "memorystatus.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// What one step printed: a job's command, or its floor, run in a process that did nothing
// before but read its table freshly from the file, so that the first call and the floor's
// first run start from the same state (no heap warmed by earlier work).
struct StepResult {
    bool ran = false;          // the child ran to its end and printed its line
    double first = -1;         // processor seconds of the first call
    double warm = -1;          // the best of the further calls
    double peakAddedMb = -1;   // how much the first call raised the process's peak memory
    bool checked = false;      // every call's check found the work done
    QString text;              // what the check saw
    QString note;              // what the figure line says of the job besides the times
};

// In a step's child: prints its line for the parent,
// "STEP<TAB>first<TAB>warm<TAB>peak MB<TAB>ok|FAILED<TAB>text<TAB>note".
void printStep(const StepResult &step);

// Runs this program again with the arguments and gives the STEP line it printed (ran is false
// when it printed none or failed). Everything else it printed goes on to this program's output.
StepResult runStep(const QStringList &arguments);

// One job of the README's table in paired rounds: each round runs the command's step and then
// the floor's step (none when floorArguments is empty), each in a process of its own. The
// figure holds the medians of the first calls and of the floors' first runs and the best warm
// call; the spread of both is printed, and the note of the command's last step is kept.
BenchFigure pairedFigure(const QString &key, const QStringList &commandArguments, const QStringList &floorArguments,
                         int rounds);

// One size of a growth series: the command's and the floor's first calls at n relevés and
// what they added to the peak memory, printed as
// "GROWTH<TAB>key<TAB>n<TAB>command s<TAB>floor s<TAB>command MB<TAB>floor MB<TAB>ok|FAILED"
// for bench/readme_table.sh, which fits the exponents.
void printGrowth(const QString &key, int n, const StepResult &command, const StepResult &floor);
// One size of a growth series in paired rounds, each side in a process of its own: prints the
// rounds and the GROWTH line of the medians of the first calls, with the highest peak memory
// each side added in any round; the line says FAILED when any round failed its check.
void pairedGrowth(const QString &key, int n, const QStringList &commandArguments, const QStringList &floorArguments,
                  int rounds);
// The paired rounds of each size of a growth series.
constexpr int GrowthRounds = 3;
// The sizes of a growth series from the command line, by default 2,500, 5,000, 10,000 and 20,000.
QList<int> growthSizes(int argc, char **argv);

// The resident memory of this process in MB.
double residentMegabytes();
// The peak resident memory of this process in MB since it started or since resetPeakMemory.
double peakMegabytes();

// A first call and `calls` - 1 further ones timed in a step's child, with the peak memory the
// first call added: before call i (0 is the first) setUp(i) runs untimed, then the call, timed,
// then its check, untimed. Each call also prints a line
// "CALL<TAB>i<TAB>seconds<TAB>page faults<TAB>kernel seconds" (i from 1; the process's minor
// faults and its time in the kernel during the call), which runStep leaves out.
StepResult timeCalls(int calls, const std::function<void(int)> &setUp, const std::function<void()> &call,
                     const std::function<WorkCheck()> &check);

// A program run as a child: whether it ended with 0, its processor and wall seconds, its own
// peak resident memory and its standard output.
struct ChildRun {
    bool ok = false;
    double wall = 0;
    double cpu = 0;
    long peakKb = 0;
    std::string out;
};
ChildRun runChild(const std::vector<std::string> &arguments);
