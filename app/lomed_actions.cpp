// The menu actions' slots: each hands its command to the window; commands not built yet say so.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"
#include "messages.h"

void Lomed::notBuilt(QAction *action)
{
    commitEdit(currentCell, true);
    notImplemented(action->text(), this);
}

// No action reaches this slot: the map command is offered without a function.
void Lomed::on_actionKarte_triggered() {}

void Lomed::on_actionImport_triggered() { notBuilt(ui->actionImport); }
void Lomed::on_actionExport_triggered() { notBuilt(ui->actionExport); }
void Lomed::on_actionTabelle_aufteilen_triggered() { notBuilt(ui->actionTabelle_aufteilen); }
void Lomed::on_actionDateien_anf_gen_triggered() { notBuilt(ui->actionDateien_anf_gen); }
void Lomed::on_actionDateien_verkn_pfen_triggered() { notBuilt(ui->actionDateien_verkn_pfen); }
void Lomed::on_actionDateien_bearbeiten_triggered() { notBuilt(ui->actionDateien_bearbeiten); }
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
void Lomed::on_actionSpaltenCat_triggered() { notBuilt(ui->actionSpaltenCat); }
void Lomed::on_actionMarkierte_Spalten_bezeichnen_triggered() { notBuilt(ui->actionMarkierte_Spalten_bezeichnen); }
void Lomed::on_actionSpalten_verschmelzen_triggered() { notBuilt(ui->actionSpalten_verschmelzen); }
void Lomed::on_actionSpalten_sortMenu_triggered() { notBuilt(ui->actionSpalten_sortMenu); }
void Lomed::on_actionSpalten_sortieren_triggered() { notBuilt(ui->actionSpalten_sortieren); }
void Lomed::on_actionSpalten_ausf_llen_triggered() { notBuilt(ui->actionSpalten_ausf_llen); }
void Lomed::on_actionNummern_in_Spalte_einsetzen_triggered() { notBuilt(ui->actionNummern_in_Spalte_einsetzen); }
void Lomed::on_actionNachschlagen_triggered() { notBuilt(ui->actionNachschlagen); }
void Lomed::on_actionDaten_bereinigen_triggered() { notBuilt(ui->actionDaten_bereinigen); }
void Lomed::on_actionPr_fen_triggered() { notBuilt(ui->actionPr_fen); }
void Lomed::on_actionDatenpr_fung_einrichten_2_triggered() { notBuilt(ui->actionDatenpr_fung_einrichten_2); }
void Lomed::on_actionBasisdaten_anzeigen_triggered() { notBuilt(ui->actionBasisdaten_anzeigen); }
void Lomed::on_actionBasisdaten_abfragen_triggered() { notBuilt(ui->actionBasisdaten_abfragen); }
void Lomed::on_actionAutoren_entfernen_triggered() { notBuilt(ui->actionAutoren_entfernen); }
void Lomed::on_actionAutoren_erg_nzen_triggered() { notBuilt(ui->actionAutoren_erg_nzen); }
void Lomed::on_actionK_rzel_f_r_Artnamen_triggered() { notBuilt(ui->actionK_rzel_f_r_Artnamen); }
void Lomed::on_actionZusammenMenu_triggered() { notBuilt(ui->actionZusammenMenu); }
void Lomed::on_actionZusammenzug_triggered() { notBuilt(ui->actionZusammenzug); }
void Lomed::on_actionZeilen_oder_Spalten_summarisch_auswerten_triggered() { notBuilt(ui->actionZeilen_oder_Spalten_summarisch_auswerten); }
void Lomed::on_actionZeilenSummarisch_triggered() { notBuilt(ui->actionZeilenSummarisch); }
void Lomed::on_actionSpaltenSummarisch_triggered() { notBuilt(ui->actionSpaltenSummarisch); }
void Lomed::on_actionDeckungen_transformieren_triggered() { notBuilt(ui->actionDeckungen_transformieren); }
void Lomed::on_actionTests_triggered() { notBuilt(ui->actionTests); }
void Lomed::on_actionRegression_triggered() { notBuilt(ui->actionRegression); }
void Lomed::on_actionAnova_triggered() { notBuilt(ui->actionAnova); }
void Lomed::on_actionPCA_LDA_CA_triggered() { notBuilt(ui->actionPCA_LDA_CA); }
void Lomed::on_actionKreuztabelle_triggered() { notBuilt(ui->actionKreuztabelle); }
void Lomed::on_action_hnlichkeiten_zwischen_Zeilen_oder_Spalten_triggered() { notBuilt(ui->action_hnlichkeiten_zwischen_Zeilen_oder_Spalten); }
void Lomed::on_actionAufnahmen_bestimmen_triggered() { notBuilt(ui->actionAufnahmen_bestimmen); }
void Lomed::on_actionArten_markieren_2_triggered() { notBuilt(ui->actionArten_markieren_2); }
void Lomed::on_actionWuchsform_triggered() { notBuilt(ui->actionWuchsform); }
void Lomed::on_actionArtenNachZW_triggered() { notBuilt(ui->actionArtenNachZW); }
void Lomed::on_actionRoteListe_triggered() { notBuilt(ui->actionRoteListe); }
void Lomed::on_actionArten_auflisten_triggered() { notBuilt(ui->actionArten_auflisten); }
void Lomed::on_actionInhalte_f_r_Auflistung_der_Arten_triggered() { notBuilt(ui->actionInhalte_f_r_Auflistung_der_Arten); }
void Lomed::on_actionZus_tze_triggered() { notBuilt(ui->actionZus_tze); }
void Lomed::on_actionKSBzyklisch_triggered() { notBuilt(ui->actionKSBzyklisch); }
void Lomed::on_actioncfZyklisch_triggered() { notBuilt(ui->actioncfZyklisch); }
void Lomed::on_actionDeckungscode_w_hlen_2_triggered() { notBuilt(ui->actionDeckungscode_w_hlen_2); }
void Lomed::on_actionDeckungscodes_definieren_2_triggered() { notBuilt(ui->actionDeckungscodes_definieren_2); }
void Lomed::on_actionArtvorkommen_auswerten_triggered() { notBuilt(ui->actionArtvorkommen_auswerten); }
void Lomed::on_actionDiversit_t_triggered() { notBuilt(ui->actionDiversit_t); }
void Lomed::on_actionTurnover_triggered() { notBuilt(ui->actionTurnover); }
void Lomed::on_actionKennartentabelle_triggered() { notBuilt(ui->actionKennartentabelle); }
void Lomed::on_actionZeigerwerte_berechnen_triggered() { notBuilt(ui->actionZeigerwerte_berechnen); }
void Lomed::on_actionZeigerwerte_herleiten_triggered() { notBuilt(ui->actionZeigerwerte_herleiten); }
void Lomed::on_actionZeigerwert_Dateien_bearbeiten_triggered() { notBuilt(ui->actionZeigerwert_Dateien_bearbeiten); }
void Lomed::on_actionExterne_Statistikfunktionen_triggered() { notBuilt(ui->actionExterne_Statistikfunktionen); }
void Lomed::on_actionExterne_Funktion_ausf_hren_triggered() { notBuilt(ui->actionExterne_Funktion_ausf_hren); }
void Lomed::on_actionResultate_einsetzen_triggered() { notBuilt(ui->actionResultate_einsetzen); }
void Lomed::on_actionStreudiagramm_triggered() { notBuilt(ui->actionStreudiagramm); }
void Lomed::on_actionLiniendiagramm_triggered() { notBuilt(ui->actionLiniendiagramm); }
void Lomed::on_actionBiplot_triggered() { notBuilt(ui->actionBiplot); }
void Lomed::on_actionKarte_w_hlen_triggered() { notBuilt(ui->actionKarte_w_hlen); }
void Lomed::on_actionGeometrische_Daten_triggered() { notBuilt(ui->actionGeometrische_Daten); }
void Lomed::on_actionDatenbank_f_r_Arten_triggered() { notBuilt(ui->actionDatenbank_f_r_Arten); }
void Lomed::on_actionDatenbank_f_r_Angaben_triggered() { notBuilt(ui->actionDatenbank_f_r_Angaben); }
void Lomed::on_actionExterne_Datenbanken_triggered() { notBuilt(ui->actionExterne_Datenbanken); }
void Lomed::on_actionSprache_triggered() { notBuilt(ui->actionSprache); }
void Lomed::on_actionEditor_triggered() { notBuilt(ui->actionEditor); }
void Lomed::on_actionUmgebung_einrichten_triggered() { notBuilt(ui->actionUmgebung_einrichten); }
void Lomed::on_actionInhalt_der_Randfelder_triggered() { notBuilt(ui->actionInhalt_der_Randfelder); }
void Lomed::on_actionDeckungscode_w_hlen_triggered() { notBuilt(ui->actionDeckungscode_w_hlen); }
void Lomed::on_actionDeckungscodes_definieren_triggered() { notBuilt(ui->actionDeckungscodes_definieren); }
void Lomed::on_actionZahlenformate_triggered() { notBuilt(ui->actionZahlenformate); }
void Lomed::on_actionDatenpr_fung_einrichten_triggered() { notBuilt(ui->actionDatenpr_fung_einrichten); }
void Lomed::on_actionEingabehilfen_triggered() { notBuilt(ui->actionEingabehilfen); }
void Lomed::on_action_Lomarix_Hilfe_triggered() { notBuilt(ui->action_Lomarix_Hilfe); }
void Lomed::on_actionVersion_triggered() { notBuilt(ui->actionVersion); }
void Lomed::on_actionImpressum_triggered() { notBuilt(ui->actionImpressum); }
void Lomed::on_actionListe_der_Tastenk_rzel_triggered() { notBuilt(ui->actionListe_der_Tastenk_rzel); }
void Lomed::on_actionReservierte_Zus_tze_triggered() { notBuilt(ui->actionReservierte_Zus_tze); }
void Lomed::on_actionMarkierte_Zeilen_bezeichnen_triggered() { notBuilt(ui->actionMarkierte_Zeilen_bezeichnen); }
void Lomed::on_actionResultatfensterMenu_triggered() { notBuilt(ui->actionResultatfensterMenu); }
void Lomed::on_actionResultatfenster_triggered() { notBuilt(ui->actionResultatfenster); }
void Lomed::on_actionSpecies_scores_triggered() { notBuilt(ui->actionSpecies_scores); }
void Lomed::on_action_hnlichkeitsmatrix_triggered() { notBuilt(ui->action_hnlichkeitsmatrix); }
void Lomed::on_actionRote_Liste_auswerten_triggered() { notBuilt(ui->actionRote_Liste_auswerten); }
void Lomed::on_actionLokalnamen_einsetzen_triggered() { notBuilt(ui->actionLokalnamen_einsetzen); }
void Lomed::on_actionReset_all_triggered() { notBuilt(ui->actionReset_all); }
void Lomed::on_actionUmgebung_einrichten_2_triggered() { notBuilt(ui->actionUmgebung_einrichten_2); }
void Lomed::on_actionUmgebung_einrichten_3_triggered() { notBuilt(ui->actionUmgebung_einrichten_3); }
void Lomed::on_actionAffinit_ten_herleiten_triggered() { notBuilt(ui->actionAffinit_ten_herleiten); }
void Lomed::on_actionZeilen_transformieren_triggered() { notBuilt(ui->actionZeilen_transformieren); }
void Lomed::on_actionMatrixplot_triggered() { notBuilt(ui->actionMatrixplot); }
void Lomed::on_actionFactor_scores_triggered() { notBuilt(ui->actionFactor_scores); }
void Lomed::on_actionFaktoren_als_Werte_triggered() { notBuilt(ui->actionFaktoren_als_Werte); }
