// The graph windows of the command layer: a plot of the open table opened beside the main window.
#include "lombufinterface.h"

#include "interaction.h"
#include "lomgraph.h"

lomGraph *LomBufInterface::newGraph(int type, QWidget *parent)
{
    // Collecting the values and drawing the points of a large table take a while; the
    // graph's own dialogs get the normal cursor.
    const BusyCursor busy;
    return openGraph(type, settings, buf, artDb, parent, false);
}
