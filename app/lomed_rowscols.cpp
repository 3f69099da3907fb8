// The marking, sorting, filling, numbering, row-type, merging, splitting, navigation and find-and-replace commands of the main window.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionMarkierung_invertieren_triggered() { notBuilt(ui->actionMarkierung_invertieren); }
void Lomed::on_actionKomplement_markieren_triggered() { notBuilt(ui->actionKomplement_markieren); }
void Lomed::on_actionSuchen_triggered() { notBuilt(ui->actionSuchen); }
void Lomed::on_actionErsetzen_triggered() { notBuilt(ui->actionErsetzen); }
void Lomed::on_actionNavigieren_triggered() { notBuilt(ui->actionNavigieren); }
void Lomed::on_actionOben_triggered() { notBuilt(ui->actionOben); }
void Lomed::on_actionUnten_triggered() { notBuilt(ui->actionUnten); }
void Lomed::on_actionLinks_triggered() { notBuilt(ui->actionLinks); }
void Lomed::on_actionRechts_triggered() { notBuilt(ui->actionRechts); }
void Lomed::on_actionZeilen_markieren_triggered() { notBuilt(ui->actionZeilen_markieren); }
void Lomed::on_actionArten_markieren_triggered() { notBuilt(ui->actionArten_markieren); }
void Lomed::on_actionZeilen_verschmelzen_triggered() { notBuilt(ui->actionZeilen_verschmelzen); }
void Lomed::on_actionKopfdaten_aufteilen_triggered() { notBuilt(ui->actionKopfdaten_aufteilen); }
void Lomed::on_actionZeilen_sortMenu_triggered() { notBuilt(ui->actionZeilen_sortMenu); }
void Lomed::on_actionZeilen_sortieren_triggered() { notBuilt(ui->actionZeilen_sortieren); }
void Lomed::on_actionArten_nach_Datei_ordnen_triggered() { notBuilt(ui->actionArten_nach_Datei_ordnen); }
void Lomed::on_actionZeilentyp_ndern_triggered() { notBuilt(ui->actionZeilentyp_ndern); }
void Lomed::on_actionZeilen_ausf_llen_triggered() { notBuilt(ui->actionZeilen_ausf_llen); }
void Lomed::on_actionNummern_in_Zeile_einsetzen_triggered() { notBuilt(ui->actionNummern_in_Zeile_einsetzen); }
void Lomed::on_actionSpalten_markieren_triggered() { notBuilt(ui->actionSpalten_markieren); }
void Lomed::on_actionMarkierte_Spalten_bezeichnen_triggered() { notBuilt(ui->actionMarkierte_Spalten_bezeichnen); }
void Lomed::on_actionSpalten_verschmelzen_triggered() { notBuilt(ui->actionSpalten_verschmelzen); }
void Lomed::on_actionSpalten_sortMenu_triggered() { notBuilt(ui->actionSpalten_sortMenu); }
void Lomed::on_actionSpalten_sortieren_triggered() { notBuilt(ui->actionSpalten_sortieren); }
void Lomed::on_actionSpalten_ausf_llen_triggered() { notBuilt(ui->actionSpalten_ausf_llen); }
void Lomed::on_actionNummern_in_Spalte_einsetzen_triggered() { notBuilt(ui->actionNummern_in_Spalte_einsetzen); }
void Lomed::on_actionMarkierte_Zeilen_bezeichnen_triggered() { notBuilt(ui->actionMarkierte_Zeilen_bezeichnen); }
void Lomed::on_actionArten_markieren_2_triggered() { notBuilt(ui->actionArten_markieren_2); }
void Lomed::on_actionWuchsform_triggered() { notBuilt(ui->actionWuchsform); }
void Lomed::on_actionArtenNachZW_triggered() { notBuilt(ui->actionArtenNachZW); }
void Lomed::on_actionRoteListe_triggered() { notBuilt(ui->actionRoteListe); }
