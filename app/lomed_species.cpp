// The species and base-data commands of the main window: look-up, data checks, species lists, base data and the species database.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionNachschlagen_triggered() { notBuilt(ui->actionNachschlagen); }
void Lomed::on_actionDaten_bereinigen_triggered() { notBuilt(ui->actionDaten_bereinigen); }
void Lomed::on_actionPr_fen_triggered() { notBuilt(ui->actionPr_fen); }
void Lomed::on_actionDatenpr_fung_einrichten_2_triggered() { notBuilt(ui->actionDatenpr_fung_einrichten_2); }
void Lomed::on_actionDatenpr_fung_einrichten_triggered() { notBuilt(ui->actionDatenpr_fung_einrichten); }
void Lomed::on_actionBasisdaten_anzeigen_triggered() { notBuilt(ui->actionBasisdaten_anzeigen); }
void Lomed::on_actionBasisdaten_abfragen_triggered() { notBuilt(ui->actionBasisdaten_abfragen); }
void Lomed::on_actionAutoren_entfernen_triggered() { notBuilt(ui->actionAutoren_entfernen); }
void Lomed::on_actionAutoren_erg_nzen_triggered() { notBuilt(ui->actionAutoren_erg_nzen); }
void Lomed::on_actionK_rzel_f_r_Artnamen_triggered() { notBuilt(ui->actionK_rzel_f_r_Artnamen); }
void Lomed::on_actionLokalnamen_einsetzen_triggered() { notBuilt(ui->actionLokalnamen_einsetzen); }
void Lomed::on_actionArten_auflisten_triggered() { notBuilt(ui->actionArten_auflisten); }
void Lomed::on_actionInhalte_f_r_Auflistung_der_Arten_triggered() { notBuilt(ui->actionInhalte_f_r_Auflistung_der_Arten); }
void Lomed::on_actionZus_tze_triggered() { notBuilt(ui->actionZus_tze); }
void Lomed::on_actionKSBzyklisch_triggered() { notBuilt(ui->actionKSBzyklisch); }
void Lomed::on_actioncfZyklisch_triggered() { notBuilt(ui->actioncfZyklisch); }
void Lomed::on_actionRote_Liste_auswerten_triggered() { notBuilt(ui->actionRote_Liste_auswerten); }
void Lomed::on_actionZeigerwert_Dateien_bearbeiten_triggered() { notBuilt(ui->actionZeigerwert_Dateien_bearbeiten); }
void Lomed::on_actionDatenbank_f_r_Arten_triggered() { notBuilt(ui->actionDatenbank_f_r_Arten); }
void Lomed::on_actionDatenbank_f_r_Angaben_triggered() { notBuilt(ui->actionDatenbank_f_r_Angaben); }
void Lomed::on_actionExterne_Datenbanken_triggered() { notBuilt(ui->actionExterne_Datenbanken); }
