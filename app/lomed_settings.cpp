// The settings, view, help and reset commands of the main window and the exchange with the external statistics program.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionSprache_triggered() { notBuilt(ui->actionSprache); }
void Lomed::on_actionEditor_triggered() { notBuilt(ui->actionEditor); }
void Lomed::on_actionUmgebung_einrichten_triggered() { notBuilt(ui->actionUmgebung_einrichten); }
void Lomed::on_actionUmgebung_einrichten_2_triggered() { notBuilt(ui->actionUmgebung_einrichten_2); }
void Lomed::on_actionUmgebung_einrichten_3_triggered() { notBuilt(ui->actionUmgebung_einrichten_3); }
void Lomed::on_actionInhalt_der_Randfelder_triggered() { notBuilt(ui->actionInhalt_der_Randfelder); }
void Lomed::on_actionDeckungscode_w_hlen_triggered() { notBuilt(ui->actionDeckungscode_w_hlen); }
void Lomed::on_actionDeckungscode_w_hlen_2_triggered() { notBuilt(ui->actionDeckungscode_w_hlen_2); }
void Lomed::on_actionDeckungscodes_definieren_triggered() { notBuilt(ui->actionDeckungscodes_definieren); }
void Lomed::on_actionDeckungscodes_definieren_2_triggered() { notBuilt(ui->actionDeckungscodes_definieren_2); }
void Lomed::on_actionEingabehilfen_triggered() { notBuilt(ui->actionEingabehilfen); }
void Lomed::on_actionKarte_w_hlen_triggered() { notBuilt(ui->actionKarte_w_hlen); }
void Lomed::on_actionReset_all_triggered() { notBuilt(ui->actionReset_all); }
void Lomed::on_action_Lomarix_Hilfe_triggered() { notBuilt(ui->action_Lomarix_Hilfe); }
void Lomed::on_actionVersion_triggered() { notBuilt(ui->actionVersion); }
void Lomed::on_actionImpressum_triggered() { notBuilt(ui->actionImpressum); }
void Lomed::on_actionListe_der_Tastenk_rzel_triggered() { notBuilt(ui->actionListe_der_Tastenk_rzel); }
void Lomed::on_actionReservierte_Zus_tze_triggered() { notBuilt(ui->actionReservierte_Zus_tze); }
void Lomed::on_actionExterne_Statistikfunktionen_triggered() { notBuilt(ui->actionExterne_Statistikfunktionen); }
void Lomed::on_actionExterne_Funktion_ausf_hren_triggered() { notBuilt(ui->actionExterne_Funktion_ausf_hren); }
void Lomed::on_actionResultate_einsetzen_triggered() { notBuilt(ui->actionResultate_einsetzen); }
