// The report of the processor time from the program's start to the first paint of its four panes.
#include "firstpaint.h"

#include "lomed.h"
#include "rlomcell.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>

#include <cstdio>
#include <ctime>

namespace {

// Notes the paint of each watched viewport; once all have painted, prints the report and ends
// the event loop.
class PaintReport : public QObject {
public:
    explicit PaintReport(const QList<QWidget *> &watched) : QObject(qApp), viewports(watched), painted(watched.size(), false)
    {
        for (QWidget *viewport : viewports)
            viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const qsizetype index = viewports.indexOf(static_cast<QWidget *>(watched));
            if (index >= 0)
                painted[index] = true;
            if (!painted.contains(false) && !reported) {
                reported = true;
                timespec used{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                std::printf("first paint\t%.6f\n", double(used.tv_sec) + double(used.tv_nsec) / 1e9);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }
        }
        return false;
    }

private:
    QList<QWidget *> viewports;
    QList<bool> painted;
    bool reported = false;
};

}   // namespace

bool firstPaintReportWanted()
{
    return !qEnvironmentVariableIsEmpty(FirstPaintVariable);
}

void reportFirstPaint(Lomed &window)
{
    QList<QWidget *> viewports;
    for (const int area : {KopfHeadArea, KopfDataArea, ArtHeadArea, ArtDataArea})
        if (QTableWidget *pane = window.pane(area))
            viewports.append(pane->viewport());
    new PaintReport(viewports);
}
