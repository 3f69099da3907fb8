// The calculation commands of the main window: summaries, transformations, tests, regressions, ordinations, cross tables, scores, indicator values and the result window.
#include "lomed.h"

#include <QAction>

#include "lomedform.h"

void Lomed::on_actionZeilen_oder_Spalten_summarisch_auswerten_triggered() { notBuilt(ui->actionZeilen_oder_Spalten_summarisch_auswerten); }
void Lomed::on_actionZeilenSummarisch_triggered() { notBuilt(ui->actionZeilenSummarisch); }
void Lomed::on_actionSpaltenSummarisch_triggered() { notBuilt(ui->actionSpaltenSummarisch); }
void Lomed::on_actionDeckungen_transformieren_triggered() { notBuilt(ui->actionDeckungen_transformieren); }
void Lomed::on_actionZeilen_transformieren_triggered() { notBuilt(ui->actionZeilen_transformieren); }
void Lomed::on_actionTests_triggered() { notBuilt(ui->actionTests); }
void Lomed::on_actionRegression_triggered() { notBuilt(ui->actionRegression); }
void Lomed::on_actionAnova_triggered() { notBuilt(ui->actionAnova); }
void Lomed::on_actionPCA_LDA_CA_triggered() { notBuilt(ui->actionPCA_LDA_CA); }
void Lomed::on_actionKreuztabelle_triggered() { notBuilt(ui->actionKreuztabelle); }
void Lomed::on_actionFactor_scores_triggered() { notBuilt(ui->actionFactor_scores); }
void Lomed::on_actionFaktoren_als_Werte_triggered() { notBuilt(ui->actionFaktoren_als_Werte); }
void Lomed::on_actionSpecies_scores_triggered() { notBuilt(ui->actionSpecies_scores); }
void Lomed::on_actionZeigerwerte_berechnen_triggered() { notBuilt(ui->actionZeigerwerte_berechnen); }
void Lomed::on_actionZeigerwerte_herleiten_triggered() { notBuilt(ui->actionZeigerwerte_herleiten); }
void Lomed::on_actionAffinit_ten_herleiten_triggered() { notBuilt(ui->actionAffinit_ten_herleiten); }
void Lomed::on_actionResultatfenster_triggered() { notBuilt(ui->actionResultatfenster); }
void Lomed::on_actionResultatfensterMenu_triggered() { notBuilt(ui->actionResultatfensterMenu); }
void Lomed::on_actionZahlenformate_triggered() { notBuilt(ui->actionZahlenformate); }
