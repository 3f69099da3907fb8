// The species-table analyses and comparisons of the main window: occurrence, diversity, turnover, diagnostic species, summaries of categories, similarities and determination.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionArtvorkommen_auswerten_triggered() { notBuilt(ui->actionArtvorkommen_auswerten); }
void Lomed::on_actionDiversit_t_triggered() { notBuilt(ui->actionDiversit_t); }
void Lomed::on_actionTurnover_triggered() { notBuilt(ui->actionTurnover); }
void Lomed::on_actionKennartentabelle_triggered() { notBuilt(ui->actionKennartentabelle); }
void Lomed::on_action_hnlichkeiten_zwischen_Zeilen_oder_Spalten_triggered() { notBuilt(ui->action_hnlichkeiten_zwischen_Zeilen_oder_Spalten); }
void Lomed::on_action_hnlichkeitsmatrix_triggered() { notBuilt(ui->action_hnlichkeitsmatrix); }
void Lomed::on_actionAufnahmen_bestimmen_triggered() { notBuilt(ui->actionAufnahmen_bestimmen); }
void Lomed::on_actionZusammenMenu_triggered() { notBuilt(ui->actionZusammenMenu); }
void Lomed::on_actionZusammenzug_triggered() { notBuilt(ui->actionZusammenzug); }
void Lomed::on_actionSpaltenCat_triggered() { notBuilt(ui->actionSpaltenCat); }
