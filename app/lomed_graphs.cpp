// The graph commands of the main window: scatter, line, biplot and matrix plots.
#include "lomed.h"

#include "lombufinterface.h"
#include "lomgraph.h"

lomGraph *Lomed::newGraph(int type)
{
    // The plot reads the table, so a value still in the cell editor belongs to it.
    commitEdit(currentCell, false);
    return bufInterface->newGraph(type, this);
}

void Lomed::on_actionStreudiagramm_triggered() { newGraph(GraphScatter); }
void Lomed::on_actionLiniendiagramm_triggered() { newGraph(GraphLine); }
void Lomed::on_actionBiplot_triggered() { newGraph(GraphBiplot); }
void Lomed::on_actionMatrixplot_triggered() { newGraph(GraphMatrix); }
