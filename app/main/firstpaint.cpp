// The report of the processor time from the program's start to the first paint of its four panes.
#include "firstpaint.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <cstdio>
#include <ctime>

#include "lomed.h"
#include "panepaints.h"
#include "rlomcell.h"

bool firstPaintReportWanted()
{
    return !qEnvironmentVariableIsEmpty(FirstPaintVariable);
}

void reportFirstPaint(Lomed &window)
{
    auto *paints = new PanePaints(window, qApp);
    paints->onAllPainted = [] {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        std::printf("first paint\t%.6f\n", double(used.tv_sec) + double(used.tv_nsec) / 1e9);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    // A start without a table has painted the panes already and asks for no new paint.
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
        window.pane(area)->viewport()->update();
}
