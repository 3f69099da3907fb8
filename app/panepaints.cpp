// The paints of the main window's four panes.
#include "panepaints.h"

#include <QEvent>
#include <QTableWidget>

#include "lomed.h"
#include "memoryshortage.h"
#include "rlomcell.h"

PanePaints::PanePaints(Lomed &window, QObject *parent) : QObject(parent)
{
    // Panes the window does not have are skipped, and allPainted() then waits for the others only.
    for (const int area : {KopfHeadArea, KopfDataArea, ArtHeadArea, ArtDataArea})
        if (QTableWidget *pane = window.pane(area))
            viewports.append(pane->viewport());
    for (QWidget *viewport : std::as_const(viewports))
        viewport->installEventFilter(this);
    reset();
}

void PanePaints::reset()
{
    // One flag per viewport at the same index, so viewports must be filled before this runs.
    painted = filledListOrThrow<QList<bool>>(viewports.size(), false);
    told = false;
}

bool PanePaints::allPainted() const
{
    // Without the first test, an empty list would count as painted.
    return !painted.isEmpty() && !painted.contains(false);
}

bool PanePaints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        const qsizetype index = viewports.indexOf(static_cast<QWidget *>(watched));
        if (index >= 0)
            painted[index] = true;
        if (allPainted() && !told) {
            // Set before the call, so that a reset() inside the callback stays in force.
            told = true;
            if (onAllPainted)
                onAllPainted();
        }
    }
    return false;
}
