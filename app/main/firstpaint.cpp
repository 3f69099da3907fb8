// The report of the processor time from the program's start to the first paint of its four panes.
#include "firstpaint.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <cstdio>
#include <ctime>
#include <iterator>

#include "lomed.h"
#include "panepaints.h"
#include "rlomcell.h"

namespace {

double processSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

struct Stage {
    const char *name;
    double seconds;
};
Stage stages[8];
int stageCount = 0;

}   // namespace

bool firstPaintReportWanted()
{
    return !qEnvironmentVariableIsEmpty(FirstPaintVariable);
}

void noteStartStage(const char *name)
{
    if (stageCount < int(std::size(stages)))
        stages[stageCount++] = Stage{name, processSeconds()};
}

void reportFirstPaint(Lomed &window)
{
    auto *paints = new PanePaints(window, qApp);
    paints->onAllPainted = [] {
        std::printf("first paint\t%.6f\t", processSeconds());
        for (int i = 0; i < stageCount; ++i)
            std::printf("%s%s=%.6f", i > 0 ? " " : "", stages[i].name, stages[i].seconds);
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    // A start without a table has painted the panes already and asks for no new paint.
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        window.pane(area)->viewport()->update();
}
