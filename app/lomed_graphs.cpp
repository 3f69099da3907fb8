// The graph commands of the main window: scatter, line, biplot and matrix plots.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionStreudiagramm_triggered() { notBuilt(ui->actionStreudiagramm); }
void Lomed::on_actionLiniendiagramm_triggered() { notBuilt(ui->actionLiniendiagramm); }
void Lomed::on_actionBiplot_triggered() { notBuilt(ui->actionBiplot); }
void Lomed::on_actionMatrixplot_triggered() { notBuilt(ui->actionMatrixplot); }
