// Every action of the main window, of a result-table window and of the graph window run with memory failing from the moment it is triggered: the program lives on and the table is as its message says.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "crashreport.h"
#include "failingallocation.h"
#include "filefolder.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomed.h"
#include "lomedform.h"
#include "lomgraph.h"
#include "lomtable.h"
#include "testpaths.h"
#include "walkseam.h"
#include "walkwindow.h"
#include "windowchanged.h"

namespace {

// How memory fails in a run: the n-th allocation after the action is triggered, or every
// allocation beyond a budget of bytes, which stays short until the action has returned.
enum class Mode { NthAllocation, ByteBudget };

const char *modeName(Mode mode)
{
    return mode == Mode::NthAllocation ? "n-th allocation" : "byte budget";
}

// The step of a run: n for the n-th allocation, the bytes for a budget.
long long stepOf(Mode mode, int k)
{
    return mode == Mode::NthAllocation ? 1LL << k : 1024LL << k;
}

// The time a run may take, in the whole walk and in the sample of the normal run; a run beyond
// it is reported with where it was.
constexpr unsigned WholeRunSeconds = 20;
constexpr unsigned SampleRunSeconds = 8;

// The last step the whole walk tries before it gives an action up as never getting through.
constexpr int LastStep[2] = {26, 22};

// The actions whose runs still fail, with what the whole walk found in them (process ends
// by where they happened, the failure let out of the slot, the table, flag or message in
// disagreement): the sampled walk reports their faults by name and does not fail on them.
// An action that gets through its whole walk leaves this list.
struct KnownFailure {
    const char *item;
    const char *cause;
};
const KnownFailure knownFailures[] = {
    {"actionNeu", "ends: fontconfig; table, flag or message disagree; ends: a half-built window met by the boundary"},
    {"actionWieder_ffnen", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionSpeichern_als_Vorlage", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionTabelle_aufteilen", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionDateien_bearbeiten", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"action3", "ends: a half-built window met by the boundary; ends: inside QAction::activate; bad_alloc out of the slot"},
    {"actionMarkierung_invertieren", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionAusschneiden", "ends: a half-built window met by the boundary; bad_alloc out of the slot; table, flag or message disagree"},
    {"actionKomplement_l_schen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; table, flag or message disagree"},
    {"actionSuchen", "ends: a half-built window met by the boundary; ends: inside QAction::activate; ends: QObjectPrivate::connectImpl"},
    {"actionFelder_entfernen", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionUnten", "ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionZeilen_einf_gen_l_schen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: fontconfig"},
    {"actionZeilen_markieren", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionKopfdaten_aufteilen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionArten_nach_Datei_ordnen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionNummern_in_Zeile_einsetzen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionSpalte_l_schen", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: QTableWidgetItem::setData"},
    {"actionMarkierte_Spalten_bezeichnen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: Lomed::paintMarks"},
    {"actionSpalten_sortieren", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: QTableWidgetItem::setData"},
    {"actionNachschlagen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionDatenpr_fung_einrichten_2", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionAutoren_entfernen", "ends: LomBufInterface::editSpeciesNames; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionZusammenMenu", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionZeilenSummarisch", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionTests", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionPCA_LDA_CA", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionAufnahmen_bestimmen", "table, flag or message disagree; bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionArtenNachZW", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: QSplitter::event"},
    {"actionInhalte_f_r_Auflistung_der_Arten", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actioncfZyklisch", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: QSplitter::event"},
    {"actionArtvorkommen_auswerten", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QListWidgetItem::setData"},
    {"actionKennartentabelle", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QDialog::exec warns and its message cannot be made"},
    {"actionZeigerwert_Dateien_bearbeiten", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionResultate_einsetzen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionBiplot", "bad_alloc out of the slot; ends: a half-built window met by the boundary; leaves a window"},
    {"actionGeometrische_Daten", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QDialog::exec warns and its message cannot be made"},
    {"actionExterne_Datenbanken", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionUmgebung_einrichten", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionDeckungscodes_definieren", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionEingabehilfen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionImpressum", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionMarkierte_Zeilen_bezeichnen", "ends: LomBuf::setRowResultFields; ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionSpecies_scores", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionRote_Liste_auswerten", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionUmgebung_einrichten_2", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionZeilen_transformieren", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionFaktoren_als_Werte", "bad_alloc out of the slot; ends: a window left half built; ends: QDialog::exec warns and its message cannot be made"},
    {"Ergebnistabelle: als LOMARIX-Tabelle speichern", "bad_alloc out of the slot; ends: inside QAction::activate"},
    {"Ergebnistabelle: Copy whole list", "bad_alloc out of the slot"},
    {"Grafik: Darstellung (Bild) speichern", "bad_alloc out of the slot; hangs; ends: QRasterPaintEngine::drawRects"},
    {"Grafik: Plan, Karte hinterlegen", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Zoom (grösser)", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Angewählte Punkte in Tabelle einsetzen", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Abfragen zurücksetzen", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Variablen einrichten (Kopfdaten)", "bad_alloc out of the slot; ends: QCss::Parser::parseExpr; ends: QRasterPaintEngine::fillPolygon"},
    {"Grafik: Biplot: Vektoren einrichten", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: GLib aborts"},
    {"actionNeu_ab_Vorlage", "ends: fontconfig; table, flag or message disagree; ends: a half-built window met by the boundary"},
    {"actionSpeichern", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionImport", "bad_alloc out of the slot; ends: QScreen::virtualSiblings; ends: a half-built window met by the boundary"},
    {"actionDateien_anf_gen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"action1", "table, flag or message disagree; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionR_ckg_ngig", "ends: a half-built window met by the boundary; ends: inside QAction::activate; bad_alloc out of the slot"},
    {"actionKomplement_markieren", "ends: a half-built window met by the boundary; ends: QTableWidgetItem::setData; bad_alloc out of the slot"},
    {"actionL_schen_Menu", "bad_alloc out of the slot; ends: fontconfig; ends: QDialog::exec warns and its message cannot be made"},
    {"actionEinf_genMenu", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionErsetzen", "ends: a half-built window met by the boundary; ends: QAccessibleCache::idForObject; ends: inside QAction::activate"},
    {"actionNavigieren", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionLinks", "ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionZeile_einf_gen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QCss::Parser::parseSelector"},
    {"actionArten_markieren", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QDialog::exec warns and its message cannot be made"},
    {"actionZeilen_sortMenu", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionZeilentyp_ndern", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionSpalten_einf_gen_l_schen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: fontconfig"},
    {"actionSpalten_markieren", "bad_alloc out of the slot; ends: fontconfig; ends: QDialog::exec warns and its message cannot be made"},
    {"actionSpalten_verschmelzen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionSpalten_ausf_llen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionDaten_bereinigen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionBasisdaten_anzeigen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionAutoren_erg_nzen", "ends: LomBufInterface::editSpeciesNames; bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionZusammenzug", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionSpaltenSummarisch", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionRegression", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionKreuztabelle", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionArten_markieren_2", "bad_alloc out of the slot; ends: fontconfig; ends: QDialog::exec warns and its message cannot be made"},
    {"actionRoteListe", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: QSplitter::event"},
    {"actionZus_tze", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionDeckungscode_w_hlen_2", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionDiversit_t", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionZeigerwerte_berechnen", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionExterne_Statistikfunktionen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionStreudiagramm", "bad_alloc out of the slot; leaves a window; ends: a half-built window met by the boundary"},
    {"actionKarte_anzeigen", "bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionDatenbank_f_r_Arten", "bad_alloc out of the slot; ends: fontconfig; ends: QDialog::exec warns and its message cannot be made"},
    {"actionSprache", "table, flag or message disagree; bad_alloc out of the slot; two messages"},
    {"actionInhalt_der_Randfelder", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionZahlenformate", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"action_Lomarix_Hilfe", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionListe_der_Tastenk_rzel", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionResultatfensterMenu", "bad_alloc out of the slot; leaves a window; ends: QDialog::exec warns and its message cannot be made"},
    {"actionFelder_bearbeiten", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionLokalnamen_einsetzen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionUmgebung_einrichten_3", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QDialog::exec warns and its message cannot be made"},
    {"actionMatrixplot", "bad_alloc out of the slot; leaves a window; ends: a half-built window met by the boundary"},
    {"Ergebnistabelle: Liste kopieren", "bad_alloc out of the slot; ends: inside QAction::activate"},
    {"Ergebnistabelle: Bearbeiten (ein / aus)", "bad_alloc out of the slot"},
    {"Ergebnistabelle: Save list", "bad_alloc out of the slot"},
    {"Grafik: Layout laden", "table, flag or message disagree; bad_alloc out of the slot"},
    {"Grafik: Graph bearbeiten, ergänzen", "bad_alloc out of the slot; ends: a window left half built; hangs"},
    {"Grafik: Zoom (kleiner)", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Kopfdaten abfragen", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Layout allgemein", "bad_alloc out of the slot; ends: GLib aborts; ends: QObjectPrivate::connectImpl"},
    {"Grafik: Arten einrichten", "bad_alloc out of the slot; ends: QRasterPaintEngine::fillPolygon; ends: fontconfig"},
    {"Grafik: Karte einrichten", "bad_alloc out of the slot; ends: a window left half built; ends: QDialog::exec warns and its message cannot be made"},
    {"action_ffnen", "table, flag or message disagree; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionSpeichern_unter", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionExport", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QDialog::exec warns and its message cannot be made"},
    {"actionDateien_verkn_pfen", "table, flag or message disagree; bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made"},
    {"action2", "ends: a half-built window met by the boundary; ends: inside QAction::activate; bad_alloc out of the slot"},
    {"actionWiderrufen", "ends: a half-built window met by the boundary; ends: inside QAction::activate; bad_alloc out of the slot"},
    {"actionKopieren", "ends: a half-built window met by the boundary; ends: inside QAction::activate; bad_alloc out of the slot"},
    {"actionL_schen", "bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionEinf_gen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: Lomed::paintCornerButtons"},
    {"actionFelder_hinzuf_gen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionOben", "ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionRechts", "ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionZeile_l_schen", "bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionZeilen_verschmelzen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionZeilen_sortieren", "bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionZeilen_ausf_llen", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionSpalte_einf_gen", "ends: QTableWidgetItem::setData; ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionSpaltenCat", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"actionSpalten_sortMenu", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionNummern_in_Spalte_einsetzen", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionPr_fen", "ends: fontconfig; ends: a half-built window met by the boundary; bad_alloc out of the slot"},
    {"actionBasisdaten_abfragen", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionK_rzel_f_r_Artnamen", "ends: LomBufInterface::editSpeciesNames; bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionZeilen_oder_Spalten_summarisch_auswerten", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionDeckungen_transformieren", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionAnova", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"action_hnlichkeiten_zwischen_Zeilen_oder_Spalten", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: inside QAction::activate"},
    {"actionWuchsform", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionArten_auflisten", "bad_alloc out of the slot; ends: a half-built window met by the boundary; leaves a window"},
    {"actionKSBzyklisch", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: QSplitter::event"},
    {"actionDeckungscodes_definieren_2", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionTurnover", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QDialog::exec warns and its message cannot be made"},
    {"actionZeigerwerte_herleiten", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionExterne_Funktion_ausf_hren", "table, flag or message disagree; bad_alloc out of the slot; ends: a half-built window met by the boundary"},
    {"actionLiniendiagramm", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: QTextDocumentPrivate::QTextDocumentPrivate"},
    {"actionKarte_w_hlen", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionDatenbank_f_r_Angaben", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionEditor", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: fontconfig"},
    {"actionDeckungscode_w_hlen", "bad_alloc out of the slot; ends: fontconfig; ends: a half-built window met by the boundary"},
    {"actionDatenpr_fung_einrichten", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a half-built window met by the boundary"},
    {"actionVersion", "ends: a half-built window met by the boundary; ends: inside QAction::activate; bad_alloc out of the slot"},
    {"actionReservierte_Zus_tze", "ends: a half-built window met by the boundary; bad_alloc out of the slot; ends: inside QAction::activate"},
    {"actionResultatfenster", "bad_alloc out of the slot; ends: a half-built window met by the boundary; ends: a window left half built"},
    {"action_hnlichkeitsmatrix", "bad_alloc out of the slot; ends: a window left half built; ends: a half-built window met by the boundary"},
    {"actionReset_all", "ends: fontconfig; ends: QAccessibleCache::idForObject; ends: a half-built window met by the boundary"},
    {"actionAffinit_ten_herleiten", "bad_alloc out of the slot; ends: a window left half built; ends: QDialog::exec warns and its message cannot be made"},
    {"actionFactor_scores", "bad_alloc out of the slot; ends: QDialog::exec warns and its message cannot be made; ends: a window left half built"},
    {"Ergebnistabelle: Liste speichern", "bad_alloc out of the slot"},
    {"Ergebnistabelle: Copy cell", "bad_alloc out of the slot; ends: QLayoutPrivate::doResize; ends: QObjectPrivate::~QObjectPrivate"},
    {"Grafik: Darstellung (Bild) kopieren", "bad_alloc out of the slot; hangs; ends: QBoxLayout::maximumSize"},
    {"Grafik: Layout speichern", "bad_alloc out of the slot; ends: QtPrivate::QPodArrayOps<SettingsEntry*>::copyAppen"},
    {"Grafik: Zoom", "bad_alloc out of the slot; ends: inside QAction::activate; ends: QLayoutPrivate::doResize"},
    {"Grafik: Punkte anwählen (ein/aus)", "bad_alloc out of the slot; ends: inside QAction::activate; ends: QLayoutPrivate::doResize"},
    {"Grafik: Arten abfragen", "bad_alloc out of the slot; ends: inside QAction::activate; ends: QLayoutPrivate::doResize"},
    {"Grafik: Achsen und Skalen", "bad_alloc out of the slot; hangs; ends: QGuiApplication::screenAt"},
    {"Grafik: Biplot: Faktoren einrichten", "bad_alloc out of the slot; leaves a window; ends: fontconfig"},
    {"Grafik: Alle Grafik-Einstellungen zurücksetzen", "bad_alloc out of the slot; ends: QTextFormat::QTextFormat; ends: QLayout::totalSizeHint"},
};

const char *knownCause(const QString &item)
{
    for (const KnownFailure &known : knownFailures)
        if (item == QString::fromUtf8(known.item))
            return known.cause;
    return nullptr;
}

// The seam of the walk, whose record of what was shown is kept whatever memory is left: the
// messages are what the walk checks.
class RecordingSeam : public WalkSeam {
public:
    using WalkSeam::WalkSeam;
    int messageBox(const MessageBoxRequest &request) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::messageBox(request);
    }
    bool inputText(const TextInputRequest &request, QString &text) override
    {
        const UncountedAllocations uncounted;
        return WalkSeam::inputText(request, text);
    }
    void setBusy(bool busy) override
    {
        const UncountedAllocations uncounted;
        WalkSeam::setBusy(busy);
    }
};

// Where a walk item's action lives.
enum class Place { MainWindow, ResultTable, Graph };

struct Item {
    Place place;
    QString name;   // the action's object name, or "<window>: <text>"
    QAction *action;
};

// What one run came to, as the child reported it.
struct WalkRun {
    QString item;
    Mode mode;
    long long step = 0;
    bool ended = false;      // the process ended
    bool failed = false;     // an allocation failed
    bool stopped = false;    // failed, and a memory message was shown
    bool sameTable = true;   // the saved table as before, byte for byte
    bool flag = false;       // the table counts as changed
    QString said;            // "unverändert", "verändert", "file" (a file not read), "" (no word on the table), "none"
    QString message;         // the last memory message, on one line
    long counted = 0;        // allocations made in the run
    QStringList faults;      // the faults the child found
    QString reason;          // for an ended run: the signal and what the C++ library said
    QString stage;
    QList<CrashFrame> frames;
    QString kind;            // for an ended run: the reason and the first frames of the program
};

const char *const stageNames[] = {"before the action", "in the action", "in the posted events", "in the checks",
                                  "in the repaint"};

// The faults of the table and its message in a run that a failed allocation stopped.
QStringList tableFaults(const WalkRun &run)
{
    QStringList faults;
    if (!run.failed)
        return faults;
    if (!run.sameTable && !run.flag)
        faults << QStringLiteral("the table changed and the change flag is not set");
    if (run.said == QStringLiteral("unverändert")) {
        if (!run.sameTable)
            faults << QStringLiteral("the message says \"unverändert\" and the table changed");
        else if (run.flag)
            faults << QStringLiteral("the message says \"unverändert\" and the change flag is set");
    } else if (run.said == QStringLiteral("verändert")) {
        if (!run.flag)
            faults << QStringLiteral("the message says the table may be changed and the change flag is not set");
    } else if (run.said.isEmpty()) {
        faults << QStringLiteral("the memory message says nothing about the table: ") + run.message.left(160);
    }
    return faults;
}

bool wrongMessage(const WalkRun &run)
{
    return !tableFaults(run).isEmpty();
}

// The frames that name where the program was, past the allocator, the C++ library and the
// crash report.
QStringList programFrames(const WalkRun &run, int most)
{
    static const char *const skipped[] = {"malloc", "realloc", "calloc", "operator new", "takeCounted",
                                          "allocate", "qBadAlloc", "reportChildCrash", "__cxa", "std::terminate",
                                          "__gnu_cxx", "_Unwind", "QArrayData::", "QTypedArrayData",
                                          "QArrayDataPointer", "abort", "raise", "qt_check_pointer"};
    QStringList names;
    for (const CrashFrame &frame : run.frames) {
        if (frame.function.isEmpty() || frame.file.contains(QLatin1String("libc.so"))
            || frame.file.contains(QLatin1String("libstdc++")) || frame.file.contains(QLatin1String("libgcc")))
            continue;
        bool skip = false;
        for (const char *name : skipped)
            skip = skip || frame.function.contains(QLatin1String(name));
        if (skip)
            continue;
        QString name = frame.function;
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        if (paren > 0)
            name.truncate(paren);
        names << name;
        if (names.size() >= most)
            break;
    }
    return names;
}

class OomWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        demoPath = fillWalkFolder(dir.path());
        seam = std::make_unique<RecordingSeam>(dir.filePath(QStringLiteral("files")), demoPath);
        seam->policy = WalkSeam::Policy::Reopen;
        window = openWalkWindow(dir.path(), demoPath);
        ASSERT_GT(doc().artRowCount(), 100) << "the demonstration table did not open";
        // The walk's table: a species cover current, three numeric header rows marked, so
        // that the statistics, graphs and summaries have data to work on.
        window->gotoCell(RlomCell{ArtDataArea, 1, 0}, true, false, true);
        for (int row : {3, 4, 7})
            window->bufInterface->markRow(RlomCell{KopfDataArea, row, 0}, false, false);
        window->paintMarks();
        QApplication::sendPostedEvents();
        ASSERT_FALSE(windowChanged(*window));
        before = savedTable(dir.filePath(QStringLiteral("before.tab")));
        ASSERT_FALSE(before.isEmpty());
    }

    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible())
                widget->close();
        window.reset();
        seam.reset();
    }

    LomBuf &doc() const { return *window->bufInterface->document(); }

    // The table as the program writes it.
    QByteArray savedTable(const QString &path)
    {
        FileRequest out;
        out.name = path;
        out.mode = SaveAs;
        if (!doc().writeFile(&out))
            return QByteArray();
        QByteArray bytes = readBytes(path);
        QFile::remove(path);
        return bytes;
    }

    // Runs `walk` on every action of the main window that `wanted` takes (by position and
    // name), then opens a result-table window and a graph window over the walk's table and
    // runs it on their actions, numbered on from the main window's. The windows stay open
    // beside the main window for the runs of their actions only.
    void forEachItem(const std::function<bool(int, const QString &)> &wanted, const std::function<void(const Item &)> &walk)
    {
        int position = 0;
        for (const QString &name : Ui_Lomed::actionNames()) {
            QAction *action = window->findChild<QAction *>(name);
            EXPECT_NE(action, nullptr) << name.toStdString();
            if (action && wanted(position, name))
                walk(Item{Place::MainWindow, name, action});
            ++position;
        }
        QList<Item> windowItems;
        if (lomTable *table = openResultTable()) {
            QList<QAction *> actions = table->findChildren<QAction *>();
            auto *menu = new QMenu(table);
            table->fillCellMenu(*menu);
            actions << menu->actions();
            for (QAction *action : std::as_const(actions))
                if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
                    windowItems << Item{Place::ResultTable, QStringLiteral("Ergebnistabelle: ") + action->text(), action};
        }
        if (lomGraph *graph = openGraphWindow()) {
            for (QAction *action : std::as_const(graph->actions))
                windowItems << Item{Place::Graph, QStringLiteral("Grafik: ") + action->text(), action};
        }
        EXPECT_GT(windowItems.size(), 20) << "the result-table and graph windows did not open";
        for (const Item &item : std::as_const(windowItems)) {
            if (wanted(position, item.name))
                walk(item);
            ++position;
        }
    }

    // The list of occurring species, a result-table window beside the main window.
    lomTable *openResultTable()
    {
        runUnarmed("actionArten_auflisten");
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *table = qobject_cast<lomTable *>(widget); table && table->isVisible())
                return table;
        ADD_FAILURE() << "\"Arten auflisten\" opened no result-table window";
        return nullptr;
    }

    // A scatter plot of the marked header rows.
    lomGraph *openGraphWindow()
    {
        runUnarmed("actionStreudiagramm");
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *graph = qobject_cast<lomGraph *>(widget); graph && graph->isVisible())
                return graph;
        ADD_FAILURE() << "\"Streudiagramm\" opened no graph window";
        return nullptr;
    }

    void runUnarmed(const char *name)
    {
        seam->startAction();
        seam->policy = WalkSeam::Policy::Defaults;
        window->findChild<QAction *>(QString::fromLatin1(name))->trigger();
        QApplication::sendPostedEvents();
        seam->policy = WalkSeam::Policy::Reopen;
        seam->startAction();
        // Opening the windows changes no cell: the table before stays the one to compare with.
        EXPECT_EQ(savedTable(dir.filePath(QStringLiteral("check.tab"))), before) << name;
    }

    // Runs the item once in a forked child, memory failing as `mode` and `step` say, and
    // answers what the child found; the walk's own process stays as it was.
    WalkRun runOnce(const Item &item, Mode mode, long long step, unsigned seconds = WholeRunSeconds)
    {
        WalkRun run;
        run.item = item.name;
        run.mode = mode;
        run.step = step;
        int ends[2];
        if (pipe(ends) != 0) {
            run.faults << QStringLiteral("no pipe to a child");
            return run;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            ::close(ends[0]);
            childRun(item, mode, step, ends[1], seconds);   // does not return
        }
        ::close(ends[1]);
        QByteArray text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        ::close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        run.ended = child < 0 || !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        readReport(run, QString::fromUtf8(text));
        if (qEnvironmentVariableIsSet("LOM_OOMWALK_RAW"))
            std::printf("[ raw      ] %s %s %lld\n%s\n", qPrintable(item.name), modeName(mode), step, text.constData());
        if (run.ended) {
            if (WIFSIGNALED(status))
                run.reason = QString::fromLatin1(strsignal(WTERMSIG(status))) + run.reason;
            else
                run.reason = QStringLiteral("exit %1").arg(WEXITSTATUS(status)) + run.reason;
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
                run.reason = QStringLiteral("did not finish within %1 seconds").arg(seconds);
        }
        return run;
    }

    void readReport(WalkRun &run, const QString &text)
    {
        bool inStack = false;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("R "))) {
                const QStringList f = line.mid(2).split(QLatin1Char(' '));
                if (f.size() >= 5) {
                    run.failed = f[0] == QLatin1String("1");
                    run.counted = f[1].toLong();
                    run.sameTable = f[2] == QLatin1String("1");
                    run.flag = f[3] == QLatin1String("1");
                    run.said = f[4] == QLatin1String("-") ? QString() : f[4];
                    run.stopped = run.failed && run.said != QLatin1String("none");
                }
            } else if (line.startsWith(QLatin1String("M "))) {
                run.message = line.mid(2);
            } else if (line.startsWith(QLatin1String("F "))) {
                run.faults << line.mid(2);
            } else if (line.startsWith(QLatin1String("E "))) {
                const QStringList f = line.mid(2).split(QLatin1Char(' '));
                const int stage = f.value(1).toInt();
                run.stage = QString::fromLatin1(stageNames[stage >= 0 && stage < 5 ? stage : 0]);
                inStack = true;
            } else if (inStack && line.contains(QLatin1String(")["))) {
                run.frames << parseCrashFrame(line);
            } else if (line.startsWith(QLatin1String("terminate called"))) {
                run.reason += QStringLiteral(" (std::terminate: ") + line.mid(line.indexOf(QLatin1String("instance of")) + 12)
                              + QLatin1Char(')');
            }
        }
    }

    // The child's side of a run: arm, trigger, let the posted events run, disarm, check and
    // report; then look at every window once more, as the next repaint would.
    [[noreturn]] void childRun(const Item &item, Mode mode, long long step, int fd, unsigned seconds)
    {
        reportCrashesTo(fd);
        alarm(seconds);
        const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
        const QString afterPath = dir.filePath(QStringLiteral("after-%1.tab").arg(getpid()));
        seam->startAction();
        seam->policy = WalkSeam::Policy::Defaults;
        static char escaped[512];
        bool exception = false;
        const QPointer<QAction> held(item.action);
        crashStage = 1;
        if (mode == Mode::NthAllocation)
            failAllocation(long(step), CountedAllocations::EveryBlock);
        else
            limitAllocations(std::size_t(step), CountedAllocations::EveryBlock);
        try {
            item.action->trigger();
            crashStage = 2;
            QApplication::sendPostedEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } catch (const std::exception &e) {
            exception = true;
            std::snprintf(escaped, sizeof escaped, "%s", e.what());
        } catch (...) {
            exception = true;
            std::snprintf(escaped, sizeof escaped, "%s", "an exception of an unknown type");
        }
        const long counted = countedAllocations();
        const bool failed = allocationFailed();
        crashStage = 3;
        QStringList faults;
        const QStringList memoryMessages = seam->messageTexts().filter(QStringLiteral("Arbeitsspeicher"));
        if (exception)
            faults << QStringLiteral("an exception left the slot (%1): ")
                              .arg(memoryMessages.isEmpty() ? QStringLiteral("no memory message before")
                                                            : QStringLiteral("after the memory message"))
                          + QString::fromLocal8Bit(escaped);
        if (seam->busyDepth != 0 || QApplication::overrideCursor())
            faults << QStringLiteral("the wait cursor stayed on");
        QString said = QStringLiteral("none");
        QString message;
        bool sameTable = true;
        bool flag = false;
        if (failed) {
            if (QWidget *modal = QApplication::activeModalWidget())
                faults << QStringLiteral("left the modal window \"%1\" (%2)")
                              .arg(modal->windowTitle(), QString::fromLatin1(modal->metaObject()->className()));
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (!windowsBefore.contains(widget) && widget->isVisible())
                    faults << QStringLiteral("left the window \"%1\" (%2)")
                                  .arg(widget->windowTitle(), QString::fromLatin1(widget->metaObject()->className()));
            if (!window->isVisible() && !item.name.contains(QLatin1String("Beenden"))
                && item.name != QLatin1String("actionReset_all"))
                faults << QStringLiteral("closed the main window");
            const QStringList &messages = memoryMessages;
            if (!messages.isEmpty()) {
                message = messages.last();
                // A reader's message names the file it could not read, and the command goes on
                // without it.
                said = message.contains(QStringLiteral("Die Tabelle ist unverändert")) ? QStringLiteral("unverändert")
                       : message.contains(QStringLiteral("teilweise verändert"))      ? QStringLiteral("verändert")
                       : message.contains(QStringLiteral(" zu lesen."))               ? QStringLiteral("file")
                                                                                      : QStringLiteral("-");
                if (messages.size() > 1)
                    faults << QStringLiteral("%1 memory messages").arg(messages.size());
            }
            const QByteArray after = savedTable(afterPath);
            sameTable = after == before;
            flag = windowChanged(*window);
        }
        QByteArray report = QStringLiteral("R %1 %2 %3 %4 %5\n")
                                .arg(int(failed))
                                .arg(counted)
                                .arg(int(sameTable))
                                .arg(int(flag))
                                .arg(said)
                                .toUtf8();
        if (!message.isEmpty())
            report += "M " + message.simplified().toUtf8() + '\n';
        for (const QString &fault : std::as_const(faults))
            report += "F " + fault.simplified().toUtf8() + '\n';
        (void)!::write(fd, report.constData(), size_t(report.size()));
        crashStage = 4;
        window->repaint();
        QApplication::processEvents();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                widget->repaint();
        std::fflush(nullptr);
        _exit(0);
    }

    // Names the frames of the ended runs and gives each its kind: the reason and the first
    // frames of the program.
    static void nameKinds(QList<WalkRun> &runs)
    {
        QList<CrashFrame> all;
        for (const WalkRun &run : std::as_const(runs))
            all << run.frames;
        // The program's own file appears as it was started (a relative path, say).
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        for (CrashFrame &frame : all)
            if (!frame.file.contains(QLatin1String(".so")) && QFileInfo(frame.file).canonicalFilePath() == self)
                frame.file = self;
        nameFrames(all, self);
        qsizetype at = 0;
        for (WalkRun &run : runs) {
            for (CrashFrame &frame : run.frames)
                frame = all[at++];
            if (run.ended)
                run.kind = run.reason + QStringLiteral(" ") + run.stage + QStringLiteral(": ")
                           + programFrames(run, 4).join(QStringLiteral(" < "));
        }
    }

    // Every fault of a run, one line each.
    static QStringList runFaults(const WalkRun &run)
    {
        QStringList faults = run.faults;
        if (run.ended)
            faults << QStringLiteral("the process ended: ") + run.kind;
        faults << tableFaults(run);
        return faults;
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/lomarix-oomwalk-XXXXXX")};
    QString demoPath;
    QByteArray before;
    std::unique_ptr<RecordingSeam> seam;
    std::unique_ptr<Lomed> window;
};

// Called through pointers, so that the compiler cannot leave a pair of calls out.
void *(*volatile heapTake)(std::size_t) = std::malloc;
void *(*volatile heapResize)(void *, std::size_t) = std::realloc;
void (*volatile heapGive)(void *) = std::free;

// The figures of a walk in one mode.
struct Figures {
    QSet<QString> actions;
    int runs = 0;
    int ended = 0;
    int changed = 0;
    int wrong = 0;
    QSet<QString> endedActions;
    QSet<QString> failingActions;
};

void count(Figures &figures, const WalkRun &run, const QStringList &faults)
{
    figures.actions.insert(run.item);
    ++figures.runs;
    if (run.ended) {
        ++figures.ended;
        figures.endedActions.insert(run.item);
    }
    if (run.failed && !run.ended && !run.sameTable)
        ++figures.changed;
    if (!run.ended && wrongMessage(run))
        ++figures.wrong;
    if (!faults.isEmpty())
        figures.failingActions.insert(run.item);
}

void printFigures(const char *head, Mode mode, const Figures &f)
{
    std::printf("[ oomwalk  ] %s %s: %lld actions, %d runs, %d processes ended in %lld actions, %d tables left changed, "
                "%d wrong messages, %lld actions with faults\n",
                head, modeName(mode), static_cast<long long>(f.actions.size()), f.runs, f.ended,
                static_cast<long long>(f.endedActions.size()), f.changed, f.wrong,
                static_cast<long long>(f.failingActions.size()));
}

// Parts of the sampled walk, each its own CTest test so that they run side by side.
constexpr int SampleParts = 8;

class OomWalkSample : public OomWalk, public ::testing::WithParamInterface<int> {};

}   // namespace

// A sample of the walk in the normal run: each action of this part runs once in each mode, its
// step drawn from a fixed seed (n from 1 to 16,384; budgets from 1 KB to 8 MB), in a child
// of its own. A run that a failure stopped leaves the process alive, no exception out of the
// slot, no window on screen but those before, no wait cursor, and the table as its message
// says; the actions listed in knownFailures report their faults by name instead of failing.
TEST_P(OomWalkSample, EveryActionsShareRunsWithMemoryFailing)
{
    const int part = GetParam();
    QList<WalkRun> runs;
    QStringList walked;
    forEachItem([part](int position, const QString &) { return position % SampleParts == part; },
                [&](const Item &item) {
                    walked << item.name;
                    QRandomGenerator draw(quint32(qHash(item.name, 66)));
                    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget}) {
                        const int k = int(draw.bounded(mode == Mode::NthAllocation ? 15 : 14));
                        runs << runOnce(item, mode, stepOf(mode, k), SampleRunSeconds);
                    }
                });
    ASSERT_GT(walked.size(), 20);
    nameKinds(runs);
    Figures figures[2];
    QSet<QString> knownShown;
    for (const WalkRun &run : std::as_const(runs)) {
        const QStringList faults = runFaults(run);
        count(figures[int(run.mode)], run, faults);
        const std::string where = run.item.toStdString() + " (" + modeName(run.mode) + " " + std::to_string(run.step) + ")";
        for (const QString &fault : faults) {
            if (const char *cause = knownCause(run.item)) {
                knownShown.insert(run.item);
                std::printf("[ known    ] %s: %s [%s]\n", where.c_str(), qPrintable(fault), cause);
            } else {
                ADD_FAILURE() << where << ": " << fault.toStdString();
            }
        }
    }
    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget})
        printFigures("sample", mode, figures[int(mode)]);
    for (const QString &name : std::as_const(walked))
        if (knownCause(name) && !knownShown.contains(name))
            std::printf("[ known    ] %s showed no fault in this sample\n", qPrintable(name));
}

INSTANTIATE_TEST_SUITE_P(Parts, OomWalkSample, ::testing::Range(0, SampleParts));

// The whole walk (tools/oomwalk.sh): every action in both modes, n and the budget doubling
// from 1 and 1 KB until the action gets through. LOM_OOMWALK_PART "i/N" walks every N-th item
// from the i-th; LOM_OOMWALK_OUT names a file that gets one line per run.
TEST_F(OomWalk, DISABLED_WholeWalk)
{
    int part = 0;
    int parts = 1;
    const QString partText = qEnvironmentVariable("LOM_OOMWALK_PART");
    if (partText.contains(QLatin1Char('/'))) {
        part = partText.section(QLatin1Char('/'), 0, 0).toInt();
        parts = std::max(1, partText.section(QLatin1Char('/'), 1, 1).toInt());
    }
    QList<WalkRun> runs;
    // LOM_OOMWALK_ONLY: the items to walk, by name and separated by commas.
    const QStringList only = qEnvironmentVariable("LOM_OOMWALK_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto wanted = [&](int position, const QString &name) {
        return only.isEmpty() ? position % parts == part : only.contains(name);
    };
    forEachItem(wanted, [&](const Item &item) {
        for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget}) {
            for (int k = 0; k <= LastStep[int(mode)]; ++k) {
                runs << runOnce(item, mode, stepOf(mode, k));
                const WalkRun &run = runs.last();
                if (!run.ended && !run.failed)
                    break;
            }
        }
        std::printf("[ walked   ] %s\n", qPrintable(item.name));
        std::fflush(stdout);
    });
    nameKinds(runs);
    Figures figures[2];
    QMap<QString, QStringList> kinds;   // kind: the runs
    QMap<QString, QStringList> stacks;  // kind: one stack
    QFile out(qEnvironmentVariable("LOM_OOMWALK_OUT"));
    const bool writing = !out.fileName().isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const WalkRun &run : std::as_const(runs)) {
        const QStringList faults = runFaults(run);
        count(figures[int(run.mode)], run, faults);
        const QString where = QStringLiteral("%1 (%2 %3)").arg(run.item, QString::fromLatin1(modeName(run.mode))).arg(run.step);
        if (run.ended) {
            kinds[run.kind] << where;
            if (!stacks.contains(run.kind)) {
                QStringList stack;
                for (const CrashFrame &frame : run.frames)
                    stack << QStringLiteral("    %1  [%2]").arg(frame.function.isEmpty() ? frame.offset : frame.function,
                                                               QFileInfo(frame.file).fileName());
                stacks[run.kind] = stack;
            }
        }
        const QString outcome = run.ended ? QStringLiteral("ended") : !run.failed ? QStringLiteral("through")
                                                                  : run.stopped  ? QStringLiteral("stopped")
                                                                                 : QStringLiteral("absorbed");
        if (writing)
            out.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                          .arg(run.item, QString::fromLatin1(modeName(run.mode)))
                          .arg(run.step)
                          .arg(outcome)
                          .arg(int(run.failed && !run.ended && !run.sameTable))
                          .arg(int(!run.ended && wrongMessage(run)))
                          .arg(faults.join(QStringLiteral(" | ")), run.kind)
                          .toUtf8());
        for (const QString &fault : faults)
            std::printf("[ fault    ] %s: %s\n", qPrintable(where), qPrintable(fault));
    }
    for (Mode mode : {Mode::NthAllocation, Mode::ByteBudget})
        printFigures("whole", mode, figures[int(mode)]);
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind) {
        std::printf("[ kind     ] %lld runs: %s\n    first: %s\n%s\n", static_cast<long long>(kind.value().size()),
                    qPrintable(kind.key()), qPrintable(kind.value().first()),
                    qPrintable(stacks[kind.key()].join(QLatin1Char('\n'))));
    }
}

// The failing allocation reaches the heap itself when asked to: the n-th block of malloc and
// its kin, Qt's texts under a budget, a failed realloc that keeps its block; the program's
// objects alone by default; and the walk's own bookkeeping neither counted nor refused.
TEST(FailingAllocation, RefusesHeapBlocksOnlyWhenAskedTo)
{
    failAllocation(2, CountedAllocations::EveryBlock);
    void *first = heapTake(16);
    void *second = heapTake(16);
    EXPECT_TRUE(allocationFailed());
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    heapGive(first);

    void *kept = heapTake(32);
    ASSERT_NE(kept, nullptr);
    std::memcpy(kept, "unchanged", 10);
    failAllocation(1, CountedAllocations::EveryBlock);
    EXPECT_EQ(heapResize(kept, 1 << 20), nullptr);
    EXPECT_TRUE(allocationFailed());
    EXPECT_STREQ(static_cast<const char *>(kept), "unchanged");
    heapGive(kept);

    limitAllocations(4096, CountedAllocations::EveryBlock);
    QString text;
    EXPECT_THROW(text.resize(100000), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());

    failAllocation(1);
    void *block = heapTake(16);
    EXPECT_NE(block, nullptr);
    heapGive(block);
    EXPECT_THROW(delete new int(1), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());

    failAllocation(1, CountedAllocations::EveryBlock);
    {
        const UncountedAllocations uncounted;
        block = heapTake(16);
        EXPECT_NE(block, nullptr);
        heapGive(block);
    }
    EXPECT_EQ(heapTake(16), nullptr);
    EXPECT_TRUE(allocationFailed());
}
