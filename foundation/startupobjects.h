// Constants that only one part of the program reads: navigation keys, check-box state styles,
// enable tags and the fixed descriptors of five command dialogs.
#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <array>

namespace StartupConstants {

// Main window: the keys that the panes' filter and the cell delegate pass on to the window.
inline const QList<int> NavigationKeys = {
    Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Enter,
    Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Delete,
    Qt::Key_Escape, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};

// Choice dialogs: style sheets of a tri-state check box by its state (unchecked red,
// partially checked yellow, checked green) ...
inline const QString CheckStyleUnchecked =
    QStringLiteral("QCheckBox{ background-color: rgb(255,200,200); }");
inline const QString CheckStylePartial =
    QStringLiteral("QCheckBox{ background-color: rgb(255,255,150); }");
inline const QString CheckStyleChecked =
    QStringLiteral("QCheckBox{ background-color: rgb(180,255,180); }");
// ... and the plain backgrounds of the first three buttons of the toolbar-settings dialog.
inline const QString CheckBackUnchecked = QStringLiteral("background-color: rgb(255,200,200)");
inline const QString CheckBackPartial = QStringLiteral("background-color: rgb(255,255,150)");
inline const QString CheckBackChecked = QStringLiteral("background-color: rgb(180,255,180)");

// Choice dialogs: the tags by which an entry names the elements its check state enables,
// paired by position with the kind letters "CLSMBA".
inline const std::array<QString, 6> EnableKeys = {
    QStringLiteral("DOENABLECHECK"), QStringLiteral("DOENABLELINE"),
    QStringLiteral("DOENABLELIST"), QStringLiteral("DOENABLECOMBO"),
    QStringLiteral("DOENABLEBUTTON"), QStringLiteral("DOENABLEBULA")};

// Command dialogs: fixed descriptors shown as choice dialogs.
inline const QString DescZeigerwertDateien = QStringLiteral(
    "<icon ZeigerwertDateien>Zeigerwert-Dateien bearbeiten;$---Radio;;"
    "Zeigerwerte in Datei skalieren;Zeigerwert-Dateien zusammenlegen");
inline const QString DescDatenbankAngaben = QStringLiteral(
    "<icon DatenbankAngaben>Datenbank für Angaben;$---Radio;;<bold>Angaben wählen;"
    "$---Radio;Vorlagen;Vorlage setzen;Vorlage jedesmal erfragen (ein/aus);"
    "$---Radio;Vorlagen bearbeiten;Editor --> Vorlage;Vorlage --> Editor;"
    "Entwurf prüfen und speichern");
inline const QString DescGeometrischeDaten = QStringLiteral(
    "<icon GeometrischeDaten>Geometrische Daten;$---Radio;Punkte-Shape;Punkte importieren;"
    "Punkte exportieren;$---Radio;Linien-Shape;Linien importieren;Linien exportieren;"
    "$---Radio;Polygon-Shape;Polygone importieren;Polygone exportieren;"
    "$+++Radio;Rasterdaten;Werte abrufen;Raster erzeugen;Raster importieren;"
    "Raster exportieren;$---Radio;XYZ-Daten;XYZ importieren (aus ASCII);XYZ exportieren");
inline const QString DescExterneDatenbank = QStringLiteral(
    "<icon ExterneDatenbank>Externe Datenbanken;$---Radio;SQL-Skripts bearbeiten;"
    "SQL aus aktueller Tabelle erzeugen;"
    "REPLACE: Zeichenfolge (z.B. Path) in Skripts ersetzen;BATCH: Mehrere SQLs verketten");
inline const QString DescEingabehilfen = QStringLiteral(
    "<icon Eingabehilfen>Eingabehilfen konfigurieren;$---Radio;;Datenprüfung einrichten;"
    "Schnellsuche einrichten;Eingabefilter einrichten");

}   // namespace StartupConstants
