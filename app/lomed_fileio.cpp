// The import, export, append, link, split, file-editing and geometric-data commands of the main window.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionImport_triggered() { notBuilt(ui->actionImport); }
void Lomed::on_actionExport_triggered() { notBuilt(ui->actionExport); }
void Lomed::on_actionTabelle_aufteilen_triggered() { notBuilt(ui->actionTabelle_aufteilen); }
void Lomed::on_actionDateien_anf_gen_triggered() { notBuilt(ui->actionDateien_anf_gen); }
void Lomed::on_actionDateien_verkn_pfen_triggered() { notBuilt(ui->actionDateien_verkn_pfen); }
void Lomed::on_actionDateien_bearbeiten_triggered() { notBuilt(ui->actionDateien_bearbeiten); }
void Lomed::on_actionGeometrische_Daten_triggered() { notBuilt(ui->actionGeometrische_Daten); }
