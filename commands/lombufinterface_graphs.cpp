// The graph windows of the command layer: a plot of the open table opened beside the main window.
#include "lombufinterface.h"

#include "lomgraph.h"

lomGraph *LomBufInterface::newGraph(int type, QWidget *parent)
{
    return openGraph(type, settings, buf, artDb, parent, false);
}
