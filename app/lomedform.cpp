// The main window's form built in code: actions with their fixed texts, the pane widgets, menus and toolbars.
#include "lomedform.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

namespace {

// One action of the form: its field, object name and fixed text, tooltip and shortcut.
struct ActionRow {
    // A pointer to a data member, not to an action: it tells which field of the form the row
    // stands for. createActions stores the new action through it, and the later loops read it back
    // with this->*row.field, so one loop can serve all the fields.
    QAction *Ui_Lomed::*field;
    // Becomes the object name and is also the key by which menuRows and toolbarRows refer to the
    // action. It must therefore contain no blank, because contentNames splits at blanks, and it
    // must be unique: a second row with the same name would replace the first in the lookup hash.
    // Slots of the form on_actionNeu_triggered follow Qt's naming pattern for connecting by object
    // name, so a renaming has to reach them as well.
    const char *name;
    // The source text, which is also the key for the translation. Blanks and the trailing arrow
    // belong to that key, so changing even the spacing here detaches an existing translation.
    // Different actions may share a text, as actionArten_markieren and actionArten_markieren_2 do.
    QString text;
    // May be empty. retranslateUi then sets no tooltip and QAction falls back to its text, so
    // actionKopieren shows "Kopieren".
    QString toolTip;
    // Empty for an action without a fixed shortcut. A non-empty value must be one that
    // QKeySequence can parse, such as "Ctrl+N", and should stand in one row only: Qt treats a
    // sequence shared by two enabled actions in the same window as ambiguous and triggers neither
    // of them.
    QString shortcut;
};

// The single list of the form's actions: createActions, the name lookup for menus and toolbars,
// retranslateUi and actionNames all walk it. Each row gives the field and its name separately and
// the compiler does not compare them, so they must be kept in step by hand. A new action needs its
// field in Ui_Lomed and a row here, and it appears in a menu or toolbar only when its name is also
// entered in menuRows or toolbarRows. The row order decides the order of creation and the order of
// actionNames.
const ActionRow actionRows[] = {
    {&Ui_Lomed::actionNeu, "actionNeu", QStringLiteral("Neu"), QStringLiteral("Neue Tabelle"), QStringLiteral("Ctrl+N")},
    {&Ui_Lomed::actionNeu_ab_Vorlage, "actionNeu_ab_Vorlage", QStringLiteral("Neu ab Vorlage"), QStringLiteral("Neue Tabelle aus der Vorlage anlegen"), QString()},
    {&Ui_Lomed::action_ffnen, "action_ffnen", QStringLiteral("Öffnen"), QStringLiteral("Tabelle öffnen"), QStringLiteral("Ctrl+O")},
    {&Ui_Lomed::actionWieder_ffnen, "actionWieder_ffnen", QStringLiteral("Wieder öffnen"), QStringLiteral("Zuletzt benutzte Tabelle wieder öffnen"), QString()},
    {&Ui_Lomed::actionSpeichern, "actionSpeichern", QStringLiteral("Speichern"), QStringLiteral("Tabelle speichern"), QStringLiteral("Ctrl+S")},
    {&Ui_Lomed::actionSpeichern_unter, "actionSpeichern_unter", QStringLiteral("Speichern unter"), QStringLiteral("Tabelle unter neuem Namen speichern"), QString()},
    {&Ui_Lomed::actionSpeichern_als_Vorlage, "actionSpeichern_als_Vorlage", QStringLiteral("Speichern als Vorlage"), QStringLiteral("Tabelle als Vorlage für neue Tabellen speichern"), QString()},
    {&Ui_Lomed::actionImport, "actionImport", QStringLiteral("Import   -->"), QStringLiteral("Textdatei importieren"), QString()},
    {&Ui_Lomed::actionExport, "actionExport", QStringLiteral("Export   -->"), QStringLiteral("Tabelle als Textdatei exportieren"), QString()},
    {&Ui_Lomed::actionTabelle_aufteilen, "actionTabelle_aufteilen", QStringLiteral("Tabelle aufteilen   -->"), QStringLiteral("Tabelle in mehrere Dateien aufteilen"), QString()},
    {&Ui_Lomed::actionDateien_anf_gen, "actionDateien_anf_gen", QStringLiteral("Dateien anfügen   -->"), QStringLiteral("Weitere Tabellen an die aktuelle Tabelle anfügen"), QString()},
    {&Ui_Lomed::actionDateien_verkn_pfen, "actionDateien_verkn_pfen", QStringLiteral("Dateien verknüpfen   -->"), QStringLiteral("Angaben aus einer anderen Tabelle übernehmen"), QString()},
    {&Ui_Lomed::actionDateien_bearbeiten, "actionDateien_bearbeiten", QStringLiteral("Dateien bearbeiten   -->"), QStringLiteral("Mehrere Dateien auf einmal umwandeln"), QString()},
    {&Ui_Lomed::action1, "action1", QStringLiteral("1"), QStringLiteral("Letzte Tabelle öffnen"), QString()},
    {&Ui_Lomed::action2, "action2", QStringLiteral("2"), QStringLiteral("Zweitletzte Tabelle öffnen"), QString()},
    {&Ui_Lomed::action3, "action3", QStringLiteral("3"), QStringLiteral("Drittletzte Tabelle öffnen"), QString()},
    {&Ui_Lomed::actionR_ckg_ngig, "actionR_ckg_ngig", QStringLiteral("Rückgängig"), QStringLiteral("Letzte Aktion rückgängig machen"), QStringLiteral("Ctrl+Z")},
    {&Ui_Lomed::actionWiderrufen, "actionWiderrufen", QStringLiteral("Wiederholen"), QStringLiteral("Wiederholen (Rückgängig widerrufen)"), QStringLiteral("Ctrl+Y")},
    {&Ui_Lomed::actionMarkierung_invertieren, "actionMarkierung_invertieren", QStringLiteral("Markieren, invertieren   -->"), QStringLiteral("Markierung setzen, aufheben oder umkehren"), QString()},
    {&Ui_Lomed::actionKomplement_markieren, "actionKomplement_markieren", QStringLiteral("Komplement markieren"), QStringLiteral("Alle nicht markierten Zeilen oder Spalten markieren"), QString()},
    {&Ui_Lomed::actionKopieren, "actionKopieren", QStringLiteral("Kopieren"), QString(), QStringLiteral("Ctrl+C")},
    {&Ui_Lomed::actionAusschneiden, "actionAusschneiden", QStringLiteral("Ausschneiden"), QString(), QStringLiteral("Ctrl+X")},
    {&Ui_Lomed::actionL_schen_Menu, "actionL_schen_Menu", QStringLiteral("Löschen (Optionen)   -->"), QStringLiteral("Löschen mit Auswahl der Optionen"), QString()},
    {&Ui_Lomed::actionL_schen, "actionL_schen", QStringLiteral("Löschen"), QStringLiteral("Markierte Zeilen oder Spalten löschen"), QString()},
    {&Ui_Lomed::actionKomplement_l_schen, "actionKomplement_l_schen", QStringLiteral("Komplement löschen"), QStringLiteral("Alle nicht markierten Zeilen oder Spalten löschen"), QString()},
    {&Ui_Lomed::actionEinf_genMenu, "actionEinf_genMenu", QStringLiteral("Einfügen (Optionen)  -->"), QStringLiteral("Einfügen mit Auswahl der Optionen"), QString()},
    {&Ui_Lomed::actionEinf_gen, "actionEinf_gen", QStringLiteral("Einfügen"), QStringLiteral("Inhalt der Zwischenablage einfügen"), QString()},
    {&Ui_Lomed::actionSuchen, "actionSuchen", QStringLiteral("Suchen"), QString(), QStringLiteral("Ctrl+F")},
    {&Ui_Lomed::actionErsetzen, "actionErsetzen", QStringLiteral("Ersetzen"), QString(), QStringLiteral("Ctrl+H")},
    {&Ui_Lomed::actionFelder_hinzuf_gen, "actionFelder_hinzuf_gen", QStringLiteral("Felder einfügen   -->"), QStringLiteral("Leere Felder einfügen und den Rest verschieben"), QString()},
    {&Ui_Lomed::actionFelder_entfernen, "actionFelder_entfernen", QStringLiteral("Felder löschen   -->"), QStringLiteral("Felder entfernen und den Rest nachrücken"), QString()},
    {&Ui_Lomed::actionNavigieren, "actionNavigieren", QStringLiteral("Navigieren   -->"), QStringLiteral("Zu einer Zeile oder Spalte springen"), QString()},
    {&Ui_Lomed::actionOben, "actionOben", QStringLiteral("Oben"), QStringLiteral("Zum nächsten Eintrag oberhalb springen"), QString()},
    {&Ui_Lomed::actionUnten, "actionUnten", QStringLiteral("Unten"), QStringLiteral("Zum nächsten Eintrag unterhalb springen"), QString()},
    {&Ui_Lomed::actionLinks, "actionLinks", QStringLiteral("Links"), QStringLiteral("Zum nächsten Eintrag links springen"), QString()},
    {&Ui_Lomed::actionRechts, "actionRechts", QStringLiteral("Rechts"), QStringLiteral("Zum nächsten Eintrag rechts springen"), QString()},
    {&Ui_Lomed::actionZeilen_einf_gen_l_schen, "actionZeilen_einf_gen_l_schen", QStringLiteral("Zeilen einfügen / löschen   -->"), QStringLiteral("Zeilen einfügen oder löschen"), QString()},
    {&Ui_Lomed::actionZeile_einf_gen, "actionZeile_einf_gen", QStringLiteral("Zeile einfügen"), QStringLiteral("Leere Zeile an der aktuellen Stelle einfügen"), QString()},
    {&Ui_Lomed::actionZeile_l_schen, "actionZeile_l_schen", QStringLiteral("Zeile löschen"), QStringLiteral("Aktuelle Zeile löschen"), QString()},
    {&Ui_Lomed::actionZeilen_markieren, "actionZeilen_markieren", QStringLiteral("Zeilen markieren   -->"), QStringLiteral("Zeilen nach Kriterien markieren"), QString()},
    {&Ui_Lomed::actionArten_markieren, "actionArten_markieren", QStringLiteral("Arten markieren   -->"), QStringLiteral("Artzeilen nach Kriterien markieren"), QString()},
    {&Ui_Lomed::actionZeilen_verschmelzen, "actionZeilen_verschmelzen", QStringLiteral("Zeilen verschmelzen   -->"), QStringLiteral("Markierte Zeilen zu einer Zeile zusammenführen"), QString()},
    {&Ui_Lomed::actionKopfdaten_aufteilen, "actionKopfdaten_aufteilen", QStringLiteral("Kopfdaten aufteilen   -->"), QStringLiteral("Inhalte einer Kopfzeile auf mehrere Zeilen verteilen"), QString()},
    {&Ui_Lomed::actionZeilen_sortMenu, "actionZeilen_sortMenu", QStringLiteral("Zeilen sortieren   -->"), QStringLiteral("Zeilen nach Kriterien sortieren"), QString()},
    {&Ui_Lomed::actionZeilen_sortieren, "actionZeilen_sortieren", QStringLiteral("Zeilen sortieren"), QStringLiteral("Zeilen alphabetisch sortieren"), QString()},
    {&Ui_Lomed::actionArten_nach_Datei_ordnen, "actionArten_nach_Datei_ordnen", QStringLiteral("Arten nach Datei ordnen"), QStringLiteral("Artzeilen in die Reihenfolge einer Datei bringen"), QString()},
    {&Ui_Lomed::actionZeilentyp_ndern, "actionZeilentyp_ndern", QStringLiteral("Zeilentyp ändern   -->"), QStringLiteral("Zeilentyp anpassen"), QStringLiteral("Ctrl+T")},
    {&Ui_Lomed::actionZeilen_ausf_llen, "actionZeilen_ausf_llen", QStringLiteral("Zeilen ausfüllen"), QStringLiteral("Inhalt der aktuellen Zellen in die ganzen Zeilen kopieren, bzw. in den markierten Bereich"), QStringLiteral("Ctrl+R")},
    {&Ui_Lomed::actionNummern_in_Zeile_einsetzen, "actionNummern_in_Zeile_einsetzen", QStringLiteral("Nummern in Zeile einsetzen   -->"), QStringLiteral("Fortlaufende Nummern in eine Zeile schreiben"), QString()},
    {&Ui_Lomed::actionSpalten_einf_gen_l_schen, "actionSpalten_einf_gen_l_schen", QStringLiteral("Spalten einfügen / löschen   -->"), QStringLiteral("Spalten einfügen oder löschen"), QString()},
    {&Ui_Lomed::actionSpalte_einf_gen, "actionSpalte_einf_gen", QStringLiteral("Spalte einfügen"), QStringLiteral("Leere Spalte an der aktuellen Stelle einfügen"), QString()},
    {&Ui_Lomed::actionSpalte_l_schen, "actionSpalte_l_schen", QStringLiteral("Spalte löschen"), QStringLiteral("Aktuelle Spalte löschen"), QString()},
    {&Ui_Lomed::actionSpalten_markieren, "actionSpalten_markieren", QStringLiteral("Spalten markieren   -->"), QStringLiteral("Spalten nach Kriterien markieren"), QString()},
    {&Ui_Lomed::actionSpaltenCat, "actionSpaltenCat", QStringLiteral("Spalten nach Kategorien markieren"), QStringLiteral("Spalten nach den Kategorien einer Kopfzeile markieren"), QString()},
    {&Ui_Lomed::actionMarkierte_Spalten_bezeichnen, "actionMarkierte_Spalten_bezeichnen", QStringLiteral("Markierte Spalten bezeichnen"), QStringLiteral("Markierte Spalten in einer Kopfzeile bezeichnen"), QString()},
    {&Ui_Lomed::actionSpalten_verschmelzen, "actionSpalten_verschmelzen", QStringLiteral("Spalten verschmelzen   -->"), QStringLiteral("Markierte Spalten zu einer Spalte zusammenführen"), QString()},
    {&Ui_Lomed::actionSpalten_sortMenu, "actionSpalten_sortMenu", QStringLiteral("Spalten sortieren   -->"), QStringLiteral("Spalten nach Kriterien sortieren"), QString()},
    {&Ui_Lomed::actionSpalten_sortieren, "actionSpalten_sortieren", QStringLiteral("Spalten sortieren"), QStringLiteral("Spalten nach der aktuellen Zeile sortieren"), QString()},
    {&Ui_Lomed::actionSpalten_ausf_llen, "actionSpalten_ausf_llen", QStringLiteral("Spalten ausfüllen"), QStringLiteral("Inhalt der aktuellen Zellen in die ganzen Spalten kopieren, bzw. in den markierten Bereich"), QStringLiteral("Ctrl+D")},
    {&Ui_Lomed::actionNummern_in_Spalte_einsetzen, "actionNummern_in_Spalte_einsetzen", QStringLiteral("Nummern in Spalte einsetzen   -->"), QStringLiteral("Fortlaufende Nummern in eine Spalte schreiben"), QString()},
    {&Ui_Lomed::actionNachschlagen, "actionNachschlagen", QStringLiteral("Nachschlagen"), QStringLiteral("Aktuellen Artnamen in der Artenliste nachschlagen"), QString()},
    {&Ui_Lomed::actionDaten_bereinigen, "actionDaten_bereinigen", QStringLiteral("Daten bereinigen   -->"), QStringLiteral("Einträge der Tabelle bereinigen"), QString()},
    {&Ui_Lomed::actionPr_fen, "actionPr_fen", QStringLiteral("Prüfen"), QStringLiteral("Eingaben laufend prüfen (ein/aus), rote Ecken zeigen die geprüften Bereiche"), QString()},
    {&Ui_Lomed::actionDatenpr_fung_einrichten_2, "actionDatenpr_fung_einrichten_2", QStringLiteral("Datenprüfung einrichten   -->"), QStringLiteral("Festlegen, was bei der Eingabe geprüft wird"), QString()},
    {&Ui_Lomed::actionBasisdaten_anzeigen, "actionBasisdaten_anzeigen", QStringLiteral("Basisdaten anzeigen   -->"), QStringLiteral("Angaben der Artenliste zu den Arten anzeigen"), QString()},
    {&Ui_Lomed::actionBasisdaten_abfragen, "actionBasisdaten_abfragen", QStringLiteral("Basisdaten abfragen   -->"), QStringLiteral("Angaben der Artenliste in die Tabelle übernehmen"), QString()},
    {&Ui_Lomed::actionAutoren_entfernen, "actionAutoren_entfernen", QStringLiteral("Autoren entfernen"), QStringLiteral("Autorennamen aus den Artnamen entfernen"), QString()},
    {&Ui_Lomed::actionAutoren_erg_nzen, "actionAutoren_erg_nzen", QStringLiteral("Autoren ergänzen"), QStringLiteral("Autorennamen zu den Artnamen ergänzen"), QString()},
    {&Ui_Lomed::actionK_rzel_f_r_Artnamen, "actionK_rzel_f_r_Artnamen", QStringLiteral("Kürzel für Artnamen"), QStringLiteral("Kürzel der Artnamen bilden"), QString()},
    {&Ui_Lomed::actionZusammenMenu, "actionZusammenMenu", QStringLiteral("Zusammenzüge   -->"), QStringLiteral("Zusammenzüge mit Auswahl der Optionen"), QString()},
    {&Ui_Lomed::actionZusammenzug, "actionZusammenzug", QStringLiteral("Zusammenzug"), QStringLiteral("Zusammenzug nach Kategorien"), QString()},
    {&Ui_Lomed::actionZeilen_oder_Spalten_summarisch_auswerten, "actionZeilen_oder_Spalten_summarisch_auswerten", QStringLiteral("Zeilen oder Spalten summarisch auswerten   -->"), QStringLiteral("Zeilen oder Spalten statistisch zusammenfassen"), QString()},
    {&Ui_Lomed::actionZeilenSummarisch, "actionZeilenSummarisch", QStringLiteral("Statistik Zeilen"), QStringLiteral("Statistische Kennwerte der markierten Zeilen"), QString()},
    {&Ui_Lomed::actionSpaltenSummarisch, "actionSpaltenSummarisch", QStringLiteral("Statistik, Operationen (Spalten)"), QStringLiteral("Statistische Kennwerte und Operationen für Spalten"), QString()},
    {&Ui_Lomed::actionDeckungen_transformieren, "actionDeckungen_transformieren", QStringLiteral("Deckungen transformieren"), QStringLiteral("Deckungswerte in eine andere Skala umrechnen"), QString()},
    {&Ui_Lomed::actionTests, "actionTests", QStringLiteral("Tests   -->"), QStringLiteral("Statistische Tests"), QString()},
    {&Ui_Lomed::actionRegression, "actionRegression", QStringLiteral("Regression   -->"), QStringLiteral("Lineare und logistische Regression"), QString()},
    {&Ui_Lomed::actionAnova, "actionAnova", QStringLiteral("ANOVA   -->"), QStringLiteral("Varianzanalyse"), QString()},
    {&Ui_Lomed::actionPCA_LDA_CA, "actionPCA_LDA_CA", QStringLiteral("PCA, LDA, CA   -->"), QStringLiteral("Hauptkomponenten-, Diskriminanz- und Korrespondenzanalyse"), QString()},
    {&Ui_Lomed::actionKreuztabelle, "actionKreuztabelle", QStringLiteral("Kreuztabelle   -->"), QStringLiteral("Kreuztabelle zweier Zeilen"), QString()},
    {&Ui_Lomed::action_hnlichkeiten_zwischen_Zeilen_oder_Spalten, "action_hnlichkeiten_zwischen_Zeilen_oder_Spalten", QStringLiteral("Ähnlichkeit, Zuordnung   -->"), QStringLiteral("Aufnahmen mit Referenztabellen vergleichen"), QString()},
    {&Ui_Lomed::actionAufnahmen_bestimmen, "actionAufnahmen_bestimmen", QStringLiteral("Aufnahmen bestimmen"), QStringLiteral("Aufnahmen Einheiten einer Referenztabelle zuordnen"), QString()},
    {&Ui_Lomed::actionArten_markieren_2, "actionArten_markieren_2", QStringLiteral("Arten markieren   -->"), QStringLiteral("Artzeilen nach Kriterien markieren"), QString()},
    {&Ui_Lomed::actionWuchsform, "actionWuchsform", QStringLiteral("Wuchsform"), QStringLiteral("Arten nach Wuchsform markieren"), QString()},
    {&Ui_Lomed::actionArtenNachZW, "actionArtenNachZW", QStringLiteral("ArtenNachZW"), QStringLiteral("Arten nach Zeigerwerten markieren"), QString()},
    {&Ui_Lomed::actionRoteListe, "actionRoteListe", QStringLiteral("RoteListe"), QStringLiteral("Arten der Roten Liste markieren"), QString()},
    {&Ui_Lomed::actionArten_auflisten, "actionArten_auflisten", QStringLiteral("Arten auflisten"), QStringLiteral("Liste der vorkommenden Arten"), QString()},
    {&Ui_Lomed::actionInhalte_f_r_Auflistung_der_Arten, "actionInhalte_f_r_Auflistung_der_Arten", QStringLiteral("Inhalte für Auflistung der Arten"), QStringLiteral("Festlegen, was die Artenliste zeigt"), QString()},
    {&Ui_Lomed::actionZus_tze, "actionZus_tze", QStringLiteral("Zusätze   -->"), QStringLiteral("Zusätze der Artnamen bearbeiten"), QString()},
    {&Ui_Lomed::actionKSBzyklisch, "actionKSBzyklisch", QStringLiteral("/K /S /B zyklisch"), QStringLiteral("Schichtzusatz /K /S /B der aktuellen Art wechseln"), QString()},
    {&Ui_Lomed::actioncfZyklisch, "actioncfZyklisch", QStringLiteral("/cf. zyklisch"), QStringLiteral("Zusatz /cf. der aktuellen Art setzen oder entfernen"), QString()},
    {&Ui_Lomed::actionDeckungscode_w_hlen_2, "actionDeckungscode_w_hlen_2", QStringLiteral("Deckungscode wählen"), QStringLiteral("Deckungscode der Tabelle wählen"), QString()},
    {&Ui_Lomed::actionDeckungscodes_definieren_2, "actionDeckungscodes_definieren_2", QStringLiteral("Deckungscodes definieren"), QStringLiteral("Eigene Deckungscodes festlegen"), QString()},
    {&Ui_Lomed::actionArtvorkommen_auswerten, "actionArtvorkommen_auswerten", QStringLiteral("Artvorkommen auswerten   -->"), QStringLiteral("Vorkommen der Arten auswerten"), QString()},
    {&Ui_Lomed::actionDiversit_t, "actionDiversit_t", QStringLiteral("Diversität   -->"), QStringLiteral("Diversitätsmasse der Aufnahmen"), QString()},
    {&Ui_Lomed::actionTurnover, "actionTurnover", QStringLiteral("Turnover   -->"), QStringLiteral("Artenwechsel zwischen Aufnahmen"), QString()},
    {&Ui_Lomed::actionKennartentabelle, "actionKennartentabelle", QStringLiteral("Kennartentabelle   -->"), QStringLiteral("Stetigkeits- und Kennartentabellen"), QString()},
    {&Ui_Lomed::actionZeigerwerte_berechnen, "actionZeigerwerte_berechnen", QStringLiteral("Zeigerwerte berechnen   -->"), QStringLiteral("Mittlere Zeigerwerte der Aufnahmen berechnen"), QString()},
    {&Ui_Lomed::actionZeigerwerte_herleiten, "actionZeigerwerte_herleiten", QStringLiteral("Zeigerwerte herleiten"), QStringLiteral("Zeigerwerte der Arten aus den Aufnahmen herleiten"), QString()},
    {&Ui_Lomed::actionZeigerwert_Dateien_bearbeiten, "actionZeigerwert_Dateien_bearbeiten", QStringLiteral("Zeigerwert-Dateien bearbeiten   -->"), QStringLiteral("Zeigerwert-Dateien skalieren oder zusammenlegen"), QString()},
    {&Ui_Lomed::actionExterne_Statistikfunktionen, "actionExterne_Statistikfunktionen", QStringLiteral("Externe Statistikfunktionen   -->"), QStringLiteral("Funktion des externen Statistikprogramms vorbereiten"), QString()},
    {&Ui_Lomed::actionExterne_Funktion_ausf_hren, "actionExterne_Funktion_ausf_hren", QStringLiteral("Externe Funktion ausführen"), QStringLiteral("Vorbereitete externe Funktion ausführen"), QString()},
    {&Ui_Lomed::actionResultate_einsetzen, "actionResultate_einsetzen", QStringLiteral("Resultate einsetzen"), QStringLiteral("Resultate des externen Statistikprogramms übernehmen"), QString()},
    {&Ui_Lomed::actionStreudiagramm, "actionStreudiagramm", QStringLiteral("Streudiagramm"), QStringLiteral("Streudiagramm der markierten Zeilen"), QString()},
    {&Ui_Lomed::actionLiniendiagramm, "actionLiniendiagramm", QStringLiteral("Liniendiagramm"), QStringLiteral("Liniendiagramm der markierten Zeilen"), QString()},
    {&Ui_Lomed::actionBiplot, "actionBiplot", QStringLiteral("Biplot"), QStringLiteral("Biplot der letzten Ordination"), QString()},
    {&Ui_Lomed::actionKarte_anzeigen, "actionKarte_anzeigen", QStringLiteral("Karte anzeigen"), QStringLiteral("Aufnahmeorte auf einer Karte zeigen"), QString()},
    {&Ui_Lomed::actionKarte_w_hlen, "actionKarte_w_hlen", QStringLiteral("Karte wählen"), QStringLiteral("Karte für die Aufnahmeorte wählen"), QString()},
    {&Ui_Lomed::actionGeometrische_Daten, "actionGeometrische_Daten", QStringLiteral("Geometrische Daten   -->"), QStringLiteral("Punkte, Linien, Polygone und Raster"), QString()},
    {&Ui_Lomed::actionDatenbank_f_r_Arten, "actionDatenbank_f_r_Arten", QStringLiteral("Datenbank für Arten   -->"), QStringLiteral("Artenliste bearbeiten und erstellen"), QString()},
    {&Ui_Lomed::actionDatenbank_f_r_Angaben, "actionDatenbank_f_r_Angaben", QStringLiteral("Datenbank für Angaben   -->"), QStringLiteral("Vorlagen für Angaben bearbeiten"), QString()},
    {&Ui_Lomed::actionExterne_Datenbanken, "actionExterne_Datenbanken", QStringLiteral("Externe Datenbanken   -->"), QStringLiteral("Schnittstelle zu externen Datenbanken"), QString()},
    {&Ui_Lomed::actionSprache, "actionSprache", QStringLiteral("Sprache"), QStringLiteral("Sprache der Oberfläche wählen"), QString()},
    {&Ui_Lomed::actionEditor, "actionEditor", QStringLiteral("Editor   -->"), QStringLiteral("Schriften, Farben und Verhalten des Editors"), QString()},
    {&Ui_Lomed::actionUmgebung_einrichten, "actionUmgebung_einrichten", QStringLiteral("LOMARIX-Umgebung   -->"), QStringLiteral("Artenliste und Zusatzdateien wählen"), QString()},
    {&Ui_Lomed::actionInhalt_der_Randfelder, "actionInhalt_der_Randfelder", QStringLiteral("Inhalt der Randfelder"), QStringLiteral("Was die Zeilen- und Spaltenköpfe zeigen"), QString()},
    {&Ui_Lomed::actionDeckungscode_w_hlen, "actionDeckungscode_w_hlen", QStringLiteral("Deckungscode wählen"), QStringLiteral("Deckungscode der Tabelle wählen"), QString()},
    {&Ui_Lomed::actionDeckungscodes_definieren, "actionDeckungscodes_definieren", QStringLiteral("Deckungscodes definieren"), QStringLiteral("Eigene Deckungscodes festlegen"), QString()},
    {&Ui_Lomed::actionZahlenformate, "actionZahlenformate", QStringLiteral("Zahlenformate   -->"), QStringLiteral("Nachkommastellen und Darstellung der Zahlen"), QString()},
    {&Ui_Lomed::actionDatenpr_fung_einrichten, "actionDatenpr_fung_einrichten", QStringLiteral("Datenprüfung einrichten   -->"), QStringLiteral("Festlegen, was bei der Eingabe geprüft wird"), QString()},
    {&Ui_Lomed::actionEingabehilfen, "actionEingabehilfen", QStringLiteral("Eingabehilfen   -->"), QStringLiteral("Datenprüfung, Schnellsuche und Eingabefilter einrichten"), QString()},
    {&Ui_Lomed::action_Lomarix_Hilfe, "action_Lomarix_Hilfe", QStringLiteral("? LOMARIX Hilfe"), QStringLiteral("Hilfe öffnen"), QString()},
    {&Ui_Lomed::actionVersion, "actionVersion", QStringLiteral("Version"), QStringLiteral("Version des Programms"), QString()},
    {&Ui_Lomed::actionImpressum, "actionImpressum", QStringLiteral("Impressum"), QStringLiteral("Herkunft und Urheber"), QString()},
    {&Ui_Lomed::actionListe_der_Tastenk_rzel, "actionListe_der_Tastenk_rzel", QStringLiteral("Liste der Tastenkürzel"), QStringLiteral("Tastenkürzel des Editors"), QString()},
    {&Ui_Lomed::actionReservierte_Zus_tze, "actionReservierte_Zus_tze", QStringLiteral("Reservierte Zusätze"), QStringLiteral("Reservierte Zusätze der Zeilenbezeichnungen"), QString()},
    {&Ui_Lomed::actionMarkierte_Zeilen_bezeichnen, "actionMarkierte_Zeilen_bezeichnen", QStringLiteral("Markierte Zeilen bezeichnen"), QStringLiteral("Markierte Zeilen mit einem Zusatz bezeichnen"), QString()},
    {&Ui_Lomed::actionResultatfensterMenu, "actionResultatfensterMenu", QStringLiteral("ResultatfensterMenu"), QStringLiteral("Inhalt der Resultatfelder wählen"), QString()},
    {&Ui_Lomed::actionResultatfenster, "actionResultatfenster", QStringLiteral("Resultatfenster"), QStringLiteral("Resultate der Zeilen in einem Fenster zeigen"), QString()},
    {&Ui_Lomed::actionSpecies_scores, "actionSpecies_scores", QStringLiteral("Species scores"), QStringLiteral("Artwerte der letzten Analyse einsetzen"), QString()},
    {&Ui_Lomed::actionFelder_bearbeiten, "actionFelder_bearbeiten", QStringLiteral("Felder bearbeiten -->"), QStringLiteral("Inhalte der markierten Felder bearbeiten"), QString()},
    {&Ui_Lomed::action_hnlichkeitsmatrix, "action_hnlichkeitsmatrix", QStringLiteral("Ähnlichkeitsmatrix"), QStringLiteral("Ähnlichkeiten zwischen Zeilen oder Spalten"), QString()},
    {&Ui_Lomed::actionRote_Liste_auswerten, "actionRote_Liste_auswerten", QStringLiteral("Rote Liste auswerten   -->"), QStringLiteral("Anteile der Rote-Liste-Arten berechnen"), QString()},
    {&Ui_Lomed::actionLokalnamen_einsetzen, "actionLokalnamen_einsetzen", QStringLiteral("Lokalnamen einsetzen"), QStringLiteral("Lokale Artnamen in die Tabelle einsetzen"), QString()},
    {&Ui_Lomed::actionReset_all, "actionReset_all", QStringLiteral("Reset all"), QStringLiteral("Alle Einstellungen auf die Vorgaben zurücksetzen"), QString()},
    {&Ui_Lomed::actionUmgebung_einrichten_2, "actionUmgebung_einrichten_2", QStringLiteral("Umgebung einrichten"), QStringLiteral("Artenliste und Zusatzdateien wählen"), QString()},
    {&Ui_Lomed::actionUmgebung_einrichten_3, "actionUmgebung_einrichten_3", QStringLiteral("Umgebung einrichten"), QStringLiteral("Artenliste und Zusatzdateien wählen"), QString()},
    {&Ui_Lomed::actionAffinit_ten_herleiten, "actionAffinit_ten_herleiten", QStringLiteral("Affinitäten herleiten"), QStringLiteral("Affinitäten der Arten zu Kategorien herleiten"), QString()},
    {&Ui_Lomed::actionZeilen_transformieren, "actionZeilen_transformieren", QStringLiteral("Zeilen transformieren"), QStringLiteral("Werte markierter Zeilen umrechnen"), QString()},
    {&Ui_Lomed::actionMatrixplot, "actionMatrixplot", QStringLiteral("Matrixplot"), QStringLiteral("Streudiagramme aller Paare markierter Zeilen"), QString()},
    {&Ui_Lomed::actionFactor_scores, "actionFactor_scores", QStringLiteral("Factor scores"), QStringLiteral("Faktorwerte der letzten Analyse einsetzen"), QString()},
    {&Ui_Lomed::actionFaktoren_als_Werte, "actionFaktoren_als_Werte", QStringLiteral("Faktoren als Werte"), QStringLiteral("Faktoren in Zahlenwerte umwandeln"), QString()},
};

// The actions of a menu or toolbar by object name; " | " stands for a separator.
template <typename T>
struct ContentRow {
    // Points to the menu or toolbar field of the form. T is QMenu in menuRows and QToolBar in
    // toolbarRows, so both tables share one layout and one filling function.
    T *Ui_Lomed::*field;
    // The object name given to the menu or toolbar. For a menu it is also what
    // createMenusAndToolbars compares with its creation list, so the two spellings must agree
    // exactly.
    const char *name;
    // Action names divided by blanks, in display order. The bar character counts as a separator
    // only when it stands alone between blanks; written against a name it would become part of
    // that name, which the lookup would then not find.
    const char *contents;
};

// The row order is the order on the menu bar, so Basisdaten stands fifth there although its menu
// is created last. It is also the order in which menuActionNames collects. A new menu needs a row
// here, an entry in the creation list of createMenusAndToolbars and a title in retranslateUi.
// Without the creation entry its field would not be set before the filling loop uses it.
const ContentRow<QMenu> menuRows[] = {
    {&Ui_Lomed::menuDatei, "menuDatei",
     "actionNeu actionNeu_ab_Vorlage | action_ffnen actionWieder_ffnen | actionSpeichern actionSpeichern_unter actionSpeichern_als_Vorlage | actionImport actionExport | actionTabelle_aufteilen actionDateien_anf_gen actionDateien_verkn_pfen actionDateien_bearbeiten | action1 action2 action3"},
    {&Ui_Lomed::menuBearbeiten, "menuBearbeiten",
     "actionR_ckg_ngig actionWiderrufen | actionMarkierung_invertieren | actionKopieren actionAusschneiden | actionL_schen_Menu actionEinf_genMenu actionFelder_bearbeiten | actionSuchen actionErsetzen | actionNavigieren"},
    {&Ui_Lomed::menuZeilen, "menuZeilen",
     "actionZeilen_einf_gen_l_schen | actionZeilen_markieren actionArten_markieren actionMarkierte_Zeilen_bezeichnen | actionZeilen_verschmelzen actionKopfdaten_aufteilen | actionZeilen_sortMenu actionArten_nach_Datei_ordnen | actionZeilentyp_ndern | actionZeilen_ausf_llen actionNummern_in_Zeile_einsetzen"},
    {&Ui_Lomed::menuSpalten, "menuSpalten",
     "actionSpalten_einf_gen_l_schen | actionSpalten_markieren actionMarkierte_Spalten_bezeichnen actionSpalten_verschmelzen | actionSpalten_sortMenu actionSpalten_ausf_llen actionNummern_in_Spalte_einsetzen"},
    {&Ui_Lomed::menuBasisdaten, "menuBasisdaten",
     "actionNachschlagen | actionDaten_bereinigen actionDatenpr_fung_einrichten_2 | actionBasisdaten_anzeigen actionBasisdaten_abfragen actionLokalnamen_einsetzen | actionAutoren_entfernen actionAutoren_erg_nzen actionK_rzel_f_r_Artnamen | actionUmgebung_einrichten_3"},
    {&Ui_Lomed::menuBerechnen, "menuBerechnen",
     "actionZusammenMenu actionZeilen_oder_Spalten_summarisch_auswerten actionZeilen_transformieren | actionTests actionRegression actionAnova actionPCA_LDA_CA | actionFactor_scores actionSpecies_scores | actionKreuztabelle action_hnlichkeiten_zwischen_Zeilen_oder_Spalten"},
    {&Ui_Lomed::menuArten, "menuArten",
     "actionArten_markieren_2 actionArten_auflisten actionInhalte_f_r_Auflistung_der_Arten | actionZus_tze | actionDeckungen_transformieren actionDeckungscode_w_hlen_2 actionDeckungscodes_definieren_2 | actionArtvorkommen_auswerten actionDiversit_t actionTurnover actionKennartentabelle"},
    {&Ui_Lomed::menuZeigerwerte, "menuZeigerwerte",
     "actionZeigerwerte_berechnen actionRote_Liste_auswerten | actionZeigerwerte_herleiten actionAffinit_ten_herleiten actionFaktoren_als_Werte | actionZeigerwert_Dateien_bearbeiten actionUmgebung_einrichten_2"},
    {&Ui_Lomed::menuModule, "menuModule",
     "actionExterne_Statistikfunktionen | actionStreudiagramm actionLiniendiagramm actionBiplot | actionMatrixplot | actionKarte_anzeigen actionKarte_w_hlen actionGeometrische_Daten | actionDatenbank_f_r_Arten actionDatenbank_f_r_Angaben actionExterne_Datenbanken"},
    {&Ui_Lomed::menuEinstellungen, "menuEinstellungen",
     "actionSprache actionEditor actionUmgebung_einrichten | actionInhalt_der_Randfelder actionResultatfensterMenu | actionDeckungscode_w_hlen actionDeckungscodes_definieren actionZahlenformate | actionDatenpr_fung_einrichten actionEingabehilfen | actionReset_all"},
    {&Ui_Lomed::menuHilfe, "menuHilfe",
     "action_Lomarix_Hilfe actionVersion actionImpressum | actionListe_der_Tastenk_rzel actionReservierte_Zus_tze"},
};

// The toolbars of the left area, in the order in which they are docked. They largely repeat the
// menu of the same subject but add direct commands such as actionZeile_einf_gen or actionPr_fen,
// which stand in no menu. The contents are separate strings, so a change to a menu does not carry
// over to its toolbar. toolBar_Start and toolBar have no row, because they are created separately
// and get no actions here.
const ContentRow<QToolBar> toolbarRows[] = {
    {&Ui_Lomed::toolBar_Datei, "toolBar_Datei",
     "actionNeu actionNeu_ab_Vorlage | action_ffnen actionWieder_ffnen | actionSpeichern actionSpeichern_unter actionSpeichern_als_Vorlage | actionImport actionExport | actionTabelle_aufteilen actionDateien_anf_gen | actionDateien_verkn_pfen actionDateien_bearbeiten"},
    {&Ui_Lomed::toolBar_Bearbeiten, "toolBar_Bearbeiten",
     "actionR_ckg_ngig actionWiderrufen | actionMarkierung_invertieren actionKomplement_markieren | actionKopieren actionAusschneiden | actionL_schen_Menu actionL_schen actionKomplement_l_schen actionEinf_genMenu actionEinf_gen actionFelder_bearbeiten | actionSuchen actionErsetzen | actionFelder_hinzuf_gen actionFelder_entfernen | actionNavigieren actionOben actionUnten actionLinks actionRechts"},
    {&Ui_Lomed::toolBar_Zeilen, "toolBar_Zeilen",
     "actionZeilen_einf_gen_l_schen actionZeile_einf_gen actionZeile_l_schen | actionZeilen_markieren actionArten_markieren actionMarkierte_Zeilen_bezeichnen actionZeilen_verschmelzen actionKopfdaten_aufteilen | actionZeilen_sortMenu actionZeilen_sortieren actionArten_nach_Datei_ordnen | actionZeilentyp_ndern actionZeilen_ausf_llen actionNummern_in_Zeile_einsetzen"},
    {&Ui_Lomed::toolBar_Spalten, "toolBar_Spalten",
     "actionSpalten_einf_gen_l_schen actionSpalte_einf_gen actionSpalte_l_schen | actionSpalten_markieren actionSpaltenCat actionMarkierte_Spalten_bezeichnen actionSpalten_verschmelzen actionSpalten_sortMenu actionSpalten_sortieren | actionSpalten_ausf_llen actionNummern_in_Spalte_einsetzen"},
    {&Ui_Lomed::toolBar_Basisdaten, "toolBar_Basisdaten",
     "actionNachschlagen | actionDaten_bereinigen actionPr_fen actionDatenpr_fung_einrichten_2 | actionBasisdaten_anzeigen actionBasisdaten_abfragen actionLokalnamen_einsetzen | actionAutoren_entfernen actionAutoren_erg_nzen actionK_rzel_f_r_Artnamen | actionUmgebung_einrichten_3"},
    {&Ui_Lomed::toolBar_Berechnen, "toolBar_Berechnen",
     "actionZusammenMenu actionZusammenzug actionZeilen_oder_Spalten_summarisch_auswerten actionZeilen_transformieren actionZeilenSummarisch actionSpaltenSummarisch | actionTests actionRegression actionAnova actionPCA_LDA_CA | actionFactor_scores actionSpecies_scores | actionKreuztabelle action_hnlichkeiten_zwischen_Zeilen_oder_Spalten action_hnlichkeitsmatrix actionAufnahmen_bestimmen"},
    {&Ui_Lomed::toolBar_Arten, "toolBar_Arten",
     "actionArten_markieren_2 actionWuchsform actionArtenNachZW actionRoteListe | actionArten_auflisten actionInhalte_f_r_Auflistung_der_Arten | actionZus_tze actionKSBzyklisch actioncfZyklisch | actionDeckungen_transformieren actionDeckungscode_w_hlen_2 actionDeckungscodes_definieren_2 | actionArtvorkommen_auswerten actionDiversit_t actionTurnover actionKennartentabelle"},
    {&Ui_Lomed::toolBar_Zeigerwerte, "toolBar_Zeigerwerte",
     "actionZeigerwerte_berechnen actionRote_Liste_auswerten | actionZeigerwerte_herleiten actionAffinit_ten_herleiten actionFaktoren_als_Werte | actionZeigerwert_Dateien_bearbeiten actionUmgebung_einrichten_2"},
    {&Ui_Lomed::toolBar_Module, "toolBar_Module",
     "actionExterne_Statistikfunktionen actionExterne_Funktion_ausf_hren actionResultate_einsetzen | actionStreudiagramm actionLiniendiagramm actionBiplot | actionMatrixplot | actionKarte_anzeigen actionKarte_w_hlen actionGeometrische_Daten | actionDatenbank_f_r_Arten actionDatenbank_f_r_Angaben actionExterne_Datenbanken"},
    {&Ui_Lomed::toolBar_Einstellungen, "toolBar_Einstellungen",
     "actionSprache actionEditor actionUmgebung_einrichten | actionInhalt_der_Randfelder actionResultatfensterMenu actionResultatfenster | actionDeckungscode_w_hlen actionDeckungscodes_definieren actionZahlenformate | actionDatenpr_fung_einrichten actionEingabehilfen | actionReset_all"},
    {&Ui_Lomed::toolBar_Hilfe, "toolBar_Hilfe",
     "action_Lomarix_Hilfe actionVersion actionImpressum actionListe_der_Tastenk_rzel actionReservierte_Zus_tze"},
};

// Translates a text that is known only at run time, in the context "Lomed". When no installed
// translator knows the text, Qt returns the source text itself, so the form shows its German texts
// without any translation file. Calls with a QString reach this function, since QObject::tr takes
// a character pointer.
QString tr(const QString &text)
{
    // translate expects UTF-8 bytes, and the conversion keeps umlauts intact, as in "Öffnen". The
    // temporary byte array lives until the end of the full expression, so the pointer stays valid
    // during the call; it must not be stored for later use.
    return QCoreApplication::translate("Lomed", text.toUtf8().constData());
}

// A pane of the windowed grid: no own scroll bars, no selection, editing by key or click.
// It never scrolls by itself (a drag resting at its edge would move it alone, away from the
// cursor and its neighbour panes); the window scrolls it to the cursor.
QTableWidget *makePane(const char *name, QWidget *parent)
{
    // The parent owns the pane, so nobody deletes it separately. Rows, columns and cells are not
    // set up here: a new pane is an empty table.
    auto *pane = new QTableWidget(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setAutoScroll(false);
    // Both policies are needed: with the default, Qt would show a bar as soon as the contents
    // outgrow the pane. That bar would take room from the cells, and this pane would no longer
    // line up with its neighbour. The form supplies separate scroll bars beside and below the
    // panes instead.
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing on the current cell starts an edit, as do a double click and the platform's edit key.
    // CurrentChanged is left out, so moving the cursor through the table does not open an editor
    // in every cell it passes.
    pane->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Only Qt's own selection is switched off. The pane still has a current cell, which keyboard
    // and mouse can move and on which editing starts.
    pane->setSelectionMode(QAbstractItemView::NoSelection);
    // Both limits are in pixels and replace the minimum that Qt otherwise derives from the style.
    // They are the smallest width and height to which a user can drag a column or row.
    pane->horizontalHeader()->setMinimumSectionSize(16);
    pane->verticalHeader()->setMinimumSectionSize(12);
    return pane;
}

// Builds one of the form's free-standing scroll bars. Range, value and connections are left to the
// caller, as the bar belongs to no scroll area that would maintain them. The last parameter picks
// the look: true for the bars that stand in for a pane's own, false for the one under the title
// panes.
QScrollBar *makeScrollBar(const char *name, Qt::Orientation orientation, QWidget *parent,
                          bool external)
{
    auto *bar = new QScrollBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setOrientation(orientation);
    // Only bars that are meant to be used get the grey ground. horizontalScrollBarTitel is made
    // with false and keeps the look of the platform style.
    if (external)
        bar->setStyleSheet(QStringLiteral("background-color: rgb(180, 180, 180);"));
    return bar;
}

// Makes an empty splitter. The caller adds the parts, and the order of its addWidget calls decides
// their order on the screen: left to right for a horizontal splitter, top to bottom for a vertical
// one. The orientation is the direction in which the parts are lined up, not the direction of the
// handle.
QSplitter *makeSplitter(const char *name, Qt::Orientation orientation, QWidget *parent)
{
    auto *splitter = new QSplitter(parent);
    splitter->setObjectName(QLatin1String(name));
    splitter->setOrientation(orientation);
    return splitter;
}

// A widget with a margin-free horizontal layout, the usual holder of a pane and its bar.
QWidget *makeHolder(const char *name, const char *layoutName, QHBoxLayout *&layout,
                    QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(name));
    // Constructing the layout with the holder as parent installs it there and gives the holder
    // ownership. The parameter is a reference to the caller's pointer, so the form's field is set
    // as soon as this function returns. Callers must therefore call makeHolder before they add
    // anything to that layout.
    layout = new QHBoxLayout(holder);
    layout->setObjectName(QLatin1String(layoutName));
    // The title pane sits directly in the splitter while the data pane sits inside this holder.
    // Qt's default margins would push the data pane down and inwards, and its rows would no longer
    // be level with those of the title pane beside it.
    layout->setContentsMargins(0, 0, 0, 0);
    return holder;
}

// The object names and separators ("|") of a menu's or toolbar's contents, in order.
QStringList contentNames(const char *contents)
{
    // Repeated blanks yield no empty names because empty parts are skipped. For example,
    // "actionNeu actionNeu_ab_Vorlage | action_ffnen" gives four entries, the third being the bar
    // alone. An empty string gives an empty list. The names are read as Latin-1, which is enough
    // because the object names are plain ASCII.
    return QString::fromLatin1(contents).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Adds the actions named in `contents` to the menu or toolbar, separators where "|" stands.
template <typename T>
void fillContents(T *target, const char *contents, const QHash<QString, QAction *> &actions)
{
    // For menuHilfe the contents split into six words: three actions, a separator and two more
    // actions. Adding an action does not transfer its ownership, so the same QAction can stand in
    // a menu and in a toolbar; a change of its text or enabled state then shows in both. value()
    // returns a null pointer for an unknown name, so each word other than the bar must be a name
    // from actionRows.
    for (const QString &name : contentNames(contents)) {
        if (name == QLatin1String("|"))
            target->addSeparator();
        else
            target->addAction(actions.value(name));
    }
}

}   // namespace

// Builds the whole form on the given window, which must not be null and becomes the owner of what
// is created. The order of the steps matters: the menus and toolbars look up actions that
// createActions has stored, and the texts need all the objects in place. It is meant to run once
// per window, since a second run would create a second set of actions, menus and toolbars and
// point the fields at them.
void Ui_Lomed::setupUi(QMainWindow *window)
{
    // A name that the window already has is kept. The default is set only for a window that comes
    // without one.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Lomed"));
    window->resize(2957, 722);
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/Zazurududo.png")));
    createActions(window);
    createWidgets(window);
    createMenusAndToolbars(window);
    // Has to come last: it writes to the actions, the label, the menus and the toolbars through
    // their fields, which the three steps before it have filled. Up to this point the actions and
    // menus have no text.
    retranslateUi(window);
}

// Creates one action per row, with the window as parent, so the actions live as long as the window
// whether or not a menu or toolbar shows them. Only the object name is set here. Text, tooltip and
// shortcut follow in retranslateUi, which keeps everything that depends on the language in one
// place.
void Ui_Lomed::createActions(QMainWindow *window)
{
    for (const ActionRow &row : actionRows) {
        auto *action = new QAction(window);
        action->setObjectName(QLatin1String(row.name));
        // The parentheses-free form works because ->* takes row.field as its right operand. In the
        // first round this is the same as writing actionNeu = action.
        this->*row.field = action;
    }
}

// Builds the central area as a grid of three rows: the panes, the horizontal scroll bars and the
// label. The panes form two bands, one above the other in splitterObenUnten, and each band has a
// title pane on the left and a data pane with its vertical scroll bar on the right. Parents are
// created before their children, and every holder before the pane and bar that go into it.
void Ui_Lomed::createWidgets(QMainWindow *window)
{
    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    gridLayout = new QGridLayout(centralwidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // This splitter repeats the left and right division of the two pane bands, so that each bar
    // can lie below its column of panes. It is a separate splitter, as are splitterKopf and
    // splitterArten, and Qt does not couple their handles: code that moves one must set the others
    // to keep the columns aligned.
    splitterScrollbars = makeSplitter("splitterScrollbars", Qt::Horizontal, centralwidget);
    horizontalScrollBarTitel =
        makeScrollBar("horizontalScrollBarTitel", Qt::Horizontal, splitterScrollbars, false);
    // Disabled, because this bar only fills the place under the title panes. Without a widget
    // there the splitter would have no left part, and the data bar would stretch across the full
    // width.
    horizontalScrollBarTitel->setEnabled(false);
    splitterScrollbars->addWidget(horizontalScrollBarTitel);
    layoutWidget = makeHolder("layoutWidget", "horizontalLayoutScroll", horizontalLayoutScroll,
                              splitterScrollbars);
    splitterScrollbars->addWidget(layoutWidget);
    // The one horizontal bar for the data side. The vertical bars, by contrast, exist once per
    // band, so the upper and the lower band can be at different rows.
    horizontalScrollBarDaten =
        makeScrollBar("horizontalScrollBarDaten", Qt::Horizontal, layoutWidget, true);
    horizontalLayoutScroll->addWidget(horizontalScrollBarDaten);

    // The check run of the species commands uses this label as its status line: WindowCheckView
    // shows or hides it and writes its text. It stays in the grid's last row either way, and a
    // hidden widget takes up no room in a layout.
    label = new QLabel(centralwidget);
    label->setObjectName(QStringLiteral("label"));

    // The vertical splitter holds the two bands, and its handle divides the height between them.
    // The band added first, splitterKopf, is the upper one.
    splitterObenUnten = makeSplitter("splitterObenUnten", Qt::Vertical, centralwidget);
    splitterKopf = makeSplitter("splitterKopf", Qt::Horizontal, splitterObenUnten);
    Kopftitel = makePane("Kopftitel", splitterKopf);
    splitterKopf->addWidget(Kopftitel);
    // The data pane and its vertical bar share one holder so that the splitter sees them as a
    // single part. Added to the splitter directly, the bar would get a handle of its own and could
    // be dragged away from its pane.
    layoutWidget1 = makeHolder("layoutWidget1", "horizontalLayoutKopf", horizontalLayoutKopf,
                               splitterKopf);
    splitterKopf->addWidget(layoutWidget1);
    Kopfdaten = makePane("Kopfdaten", layoutWidget1);
    horizontalLayoutKopf->addWidget(Kopfdaten);
    // Added after the pane, so the horizontal layout puts it at the right edge, where a table's
    // own vertical bar would be in a left-to-right layout.
    verticalScrollBarKopf =
        makeScrollBar("verticalScrollBarKopf", Qt::Vertical, layoutWidget1, true);
    horizontalLayoutKopf->addWidget(verticalScrollBarKopf);
    // Must come before splitterArten is added, as the order in the vertical splitter decides which
    // band lies on top.
    splitterObenUnten->addWidget(splitterKopf);

    // The lower band mirrors the upper one step by step: title pane, holder, data pane, bar. A
    // change to the structure of one band, such as another widget in the holder, usually has to be
    // made in the other too, or the panes above and below no longer match in width.
    splitterArten = makeSplitter("splitterArten", Qt::Horizontal, splitterObenUnten);
    Artnamen = makePane("Artnamen", splitterArten);
    splitterArten->addWidget(Artnamen);
    layoutWidget2 = makeHolder("layoutWidget2", "horizontalLayoutArten", horizontalLayoutArten,
                               splitterArten);
    splitterArten->addWidget(layoutWidget2);
    Abundanzen = makePane("Abundanzen", layoutWidget2);
    horizontalLayoutArten->addWidget(Abundanzen);
    verticalScrollBarArten =
        makeScrollBar("verticalScrollBarArten", Qt::Vertical, layoutWidget2, true);
    horizontalLayoutArten->addWidget(verticalScrollBarArten);
    splitterObenUnten->addWidget(splitterArten);

    // The arguments after the widget are row and column. All three widgets are in column 0, so
    // they share the full width, and the scroll bars come to lie directly below the panes.
    gridLayout->addWidget(splitterObenUnten, 0, 0);
    gridLayout->addWidget(splitterScrollbars, 1, 0);
    gridLayout->addWidget(label, 2, 0);
    // The window takes ownership of the central widget and deletes the one it had before, if any.
    // Pointers into an earlier central widget are not valid after this.
    window->setCentralWidget(centralwidget);
}

// Works in two passes: first all menus and toolbars are created and their fields set, then both
// tables are walked again to fill them. It needs the action fields from createActions. Titles are
// not set here but in retranslateUi.
void Ui_Lomed::createMenusAndToolbars(QMainWindow *window)
{
    // Turns the names used in the contents strings into action pointers. The hash is needed only
    // while the menus and toolbars are filled; it holds plain pointers and owns nothing, so its
    // end affects no action.
    QHash<QString, QAction *> actions;
    for (const ActionRow &row : actionRows)
        actions.insert(QLatin1String(row.name), this->*row.field);

    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    // The menus are made in field order and added to the bar in menu order.
    const char *const fieldOrder[] = {"menuDatei", "menuBearbeiten", "menuZeilen", "menuSpalten",
                                      "menuBerechnen", "menuArten", "menuZeigerwerte", "menuModule",
                                      "menuEinstellungen", "menuHilfe", "menuBasisdaten"};
    // For each name in the creation list the inner loop looks for the row with that name. This
    // keeps the order of creation, and with it the order among the window's child objects, apart
    // from the order on the bar. A name without a matching row creates nothing, and a row whose
    // name is not in the list leaves its field unset, so the list and menuRows must hold the same
    // names.
    for (const char *name : fieldOrder) {
        for (const auto &row : menuRows) {
            // Compares the characters, not the addresses: the two literals come from different
            // arrays and need not be the same object in memory.
            if (qstrcmp(row.name, name) != 0)
                continue;
            // Owned by the window, not the bar (see addBarMenu).
            auto *menu = new QMenu(window);
            menu->setObjectName(QLatin1String(row.name));
            // QMenu does not show the tooltips of its actions unless told to. Without this line
            // the tooltips from actionRows would appear on the toolbars only.
            menu->setToolTipsVisible(true);
            this->*row.field = menu;
        }
    }
    // The value is in milliseconds. The other menus keep Qt's default of -1, which stands for a
    // time worked out from the length of the text. This line and the next use the menu fields
    // directly, so they must stay below the loop that creates the menus.
    menuBearbeiten->setToolTipDuration(3000);
    // With tracking on, the menu also receives mouse moves while no button is pressed.
    menuDatei->setMouseTracking(true);
    window->setMenuBar(menubar);

    // Created before the others and placed in the top area. It is given no actions here, so it is
    // empty when setupUi returns.
    toolBar_Start = new QToolBar(window);
    toolBar_Start->setObjectName(QStringLiteral("toolBar_Start"));
    window->addToolBar(Qt::TopToolBarArea, toolBar_Start);
    // True only until the first left toolbar is placed, so that no break comes before it.
    bool first = true;
    for (const auto &row : toolbarRows) {
        auto *toolbar = new QToolBar(window);
        // QMainWindow identifies toolbars by object name when it saves and restores its state, so
        // the names must be unique and stay the same; a layout saved under an old name is not
        // applied to a renamed toolbar.
        toolbar->setObjectName(QLatin1String(row.name));
        // A break starts a new line in the toolbar area, which in the left area is a new column.
        // toolBar_Datei goes in without one, then toolBar_Bearbeiten and each later toolbar first
        // gets a break, so eleven rows lead to ten breaks and eleven columns. Without the breaks
        // the toolbars would be lined up one below the other in a single column.
        if (!first)
            window->addToolBarBreak(Qt::LeftToolBarArea);
        window->addToolBar(Qt::LeftToolBarArea, toolbar);
        this->*row.field = toolbar;
        first = false;
    }
    // Joins toolBar_Start in the top area. No break is added between them, so both share one line,
    // with this one after the other.
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);

    // Runs over menuRows and not over the creation list, which is what gives the bar its order.
    // The bar receives only the menu's action, so the menu itself still belongs to the window. The
    // entry has no text yet; the title that retranslateUi sets on the menu becomes the text of
    // this same action.
    for (const auto &row : menuRows) {
        menubar->addAction((this->*row.field)->menuAction());
        fillContents(this->*row.field, row.contents, actions);
    }
    // The same actions go into the toolbars as into the menus, so a command such as actionNeu has
    // one state and one connection however many places show it.
    for (const auto &row : toolbarRows)
        fillContents(this->*row.field, row.contents, actions);
}

// Sets every fixed text of the form. It always starts from the source texts in the tables and not
// from what is displayed, so it can be called again after a change of language. Such a call also
// overwrites texts that were changed in the meantime: the window title, the label and the texts of
// actions all return to their fixed values.
void Ui_Lomed::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(tr(QStringLiteral("LOMARIX")));
    for (const ActionRow &row : actionRows) {
        QAction *action = this->*row.field;
        action->setText(tr(row.text));
        // Skipping an empty tooltip leaves the fallback of QAction in force, so the tooltip
        // follows the translated text set one line earlier. Four rows rely on this: Kopieren,
        // Ausschneiden, Suchen and Ersetzen.
        if (!row.toolTip.isEmpty())
            action->setToolTip(tr(row.toolTip));
        // Setting an empty sequence would clear the action's shortcut. With this test, a shortcut
        // that was given elsewhere to an action without a fixed one survives a repeated call.
        if (!row.shortcut.isEmpty())
            action->setShortcut(QKeySequence(tr(row.shortcut)));
    }
    // A placeholder that stands in the label until other code writes to it. WindowCheckView
    // replaces it during a check run, and a repeated call of retranslateUi brings it back.
    label->setText(tr(QStringLiteral("TextLabel")));
    // The table copies the present values of the menu fields, so it is built anew at each call and
    // is valid only once createMenusAndToolbars has run. Making it static would freeze the
    // pointers of the first window and break any later one.
    const struct {
        QMenu *menu;
        // Plain ASCII and already a character pointer, so it goes to translate directly, without
        // the conversion that tr makes for QString texts.
        const char *title;
        // clang-format off
    } titles[] = {{menuDatei, "Datei"},       {menuBearbeiten, "Bearbeiten"},
                  {menuZeilen, "Zeilen"},     {menuSpalten, "Spalten"},
                  {menuBerechnen, "Berechnen"}, {menuArten, "Arten"},
                  {menuZeigerwerte, "Zeigerwerte"}, {menuModule, "Module"},
                  {menuEinstellungen, "Einstellungen"}, {menuHilfe, "Hilfe"},
                  {menuBasisdaten, "Basisdaten"}};
    // clang-format on
    for (const auto &entry : titles)
        entry.menu->setTitle(QCoreApplication::translate("Lomed", entry.title));
    // The title is the translated object name: without a translation for it, toolBar_Datei is
    // listed under exactly that name in the main window's context menu for showing and hiding
    // toolbars. The object name itself is left unchanged, so a repeated call finds the same key.
    // The list has thirteen entries, the eleven from toolbarRows plus toolBar_Start and toolBar,
    // and a new toolbar must be added to it by hand.
    for (QToolBar *toolbar : {toolBar_Start, toolBar_Datei, toolBar_Bearbeiten, toolBar_Zeilen,
                              toolBar_Spalten, toolBar_Basisdaten, toolBar_Berechnen, toolBar_Arten,
                              toolBar_Zeigerwerte, toolBar_Module, toolBar_Einstellungen,
                              toolBar_Hilfe, toolBar})
        toolbar->setWindowTitle(tr(toolbar->objectName()));
}

// Lists the object names of all actions in the order of actionRows, including those that stand
// only in a toolbar. It reads the table and no field of the form, so the result does not depend on
// whether setupUi has run.
QStringList Ui_Lomed::actionNames()
{
    QStringList names;
    for (const ActionRow &row : actionRows)
        names << QLatin1String(row.name);
    return names;
}

// Lists the actions that can be reached through a menu, in the order of the menu bar and, within a
// menu, from top to bottom. The start of the result is actionNeu, actionNeu_ab_Vorlage,
// action_ffnen: the separator between the second and third is dropped. Toolbar contents are not
// read, so actionPr_fen, for example, is in actionNames but not here.
QStringList Ui_Lomed::menuActionNames()
{
    QStringList names;
    for (const auto &row : menuRows) {
        for (const QString &name : contentNames(row.contents)) {
            // Keeps the first place of a name that occurs in more than one menu. The comparison is
            // by object name and not by text, so actionDeckungscode_w_hlen and
            // actionDeckungscode_w_hlen_2 both stay in the list although they read the same on
            // screen. The search through the list is linear, which is of no weight for a table of
            // this size.
            if (name != QLatin1String("|") && !names.contains(name))
                names << name;
        }
    }
    return names;
}
