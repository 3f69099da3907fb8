// The dialogs with a fixed descriptor and the notices of commands that are offered but not available.
#include "lommenuactions.h"

#include "lombuf.h"
#include "lommenuactions_run.h"
#include "messages.h"

namespace {

// Opens dialogs whose descriptors are written out as constants instead of being looked up in the
// text catalogue, and shows notices for commands that cannot be run. A dialog method hands its
// constant to runFixed, which puts it into a ChoiceRequest, runs it modally and reduces the
// optional answers to one number. dlgGeometrischeDaten passes that number on; the other dialogs
// drop it. The notice methods go through notImplemented, and those that owe the caller a
// MarkRequest return a default one. Nothing is remembered between calls.
const QString ZeigerwertDateienDescriptor = QStringLiteral(
    "<icon ZeigerwertDateien>Zeigerwert-Dateien bearbeiten;$---Radio;;Zeigerwerte in Datei skalieren;"
    "Zeigerwert-Dateien zusammenlegen");
const QString DatenbankAngabenDescriptor = QStringLiteral(
    "<icon DatenbankAngaben>Datenbank für Angaben;$---Radio;;<bold>Angaben wählen;$---Radio;Vorlagen;"
    "Vorlage setzen;Vorlage jedesmal erfragen (ein/aus);$---Radio;Vorlagen bearbeiten;Editor --> Vorlage;"
    "Vorlage --> Editor;Entwurf prüfen und speichern");
// dlgGeometrischeDaten returns the radio answer as it is, without a table of codes, so the order
// of the entries is part of what its caller relies on: moving or inserting one changes the numbers
// that arrive there.
const QString GeometrischeDatenDescriptor = QStringLiteral(
    "<icon GeometrischeDaten>Geometrische Daten;$---Radio;Punkte-Shape;Punkte importieren;Punkte exportieren;"
    "$---Radio;Linien-Shape;Linien importieren;Linien exportieren;$---Radio;Polygon-Shape;Polygone importieren;"
    "Polygone exportieren;$+++Radio;Rasterdaten;Werte abrufen;Raster erzeugen;Raster importieren;"
    "Raster exportieren;$---Radio;XYZ-Daten;XYZ importieren (aus ASCII);XYZ exportieren");
const QString ExterneDatenbankDescriptor = QStringLiteral(
    "<icon ExterneDatenbank>Externe Datenbanken;$---Radio;SQL-Skripts bearbeiten;"
    "SQL aus aktueller Tabelle erzeugen;REPLACE: Zeichenfolge (z.B. Path) in Skripts ersetzen;"
    "BATCH: Mehrere SQLs verketten");
const QString EingabehilfenDescriptor = QStringLiteral(
    "<icon Eingabehilfen>Eingabehilfen konfigurieren;$---Radio;;Datenprüfung einrichten;"
    "Schnellsuche einrichten;Eingabefilter einrichten");

// Runs a fixed descriptor; the radio answer, -1 when cancelled.
int runFixed(const QString &descriptor, lomSettings *settings, QWidget *parent)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    const auto answers = runChoiceDialog(request, settings, parent);
    // Cancel leaves the optional empty and becomes -1 here, not the RadioCancelled (-2) of
    // runRadioDialog; a test for one value does not catch the other.
    return answers ? answers->radioIndex : -1;
}

}   // namespace

int lomMenuActions::dlgGeometrischeDaten(lomSettings *settings, QWidget *parent)
{
    return runFixed(GeometrischeDatenDescriptor, settings, parent);
}

void lomMenuActions::dlgZeigerwertDateien(lomSettings *settings, QWidget *parent)
{
    runFixed(ZeigerwertDateienDescriptor, settings, parent);
}

void lomMenuActions::dlgDatenbankAngaben(lomSettings *settings, QWidget *parent)
{
    runFixed(DatenbankAngabenDescriptor, settings, parent);
}

void lomMenuActions::dlgExterneDatenbank(lomSettings *settings, QWidget *parent)
{
    runFixed(ExterneDatenbankDescriptor, settings, parent);
}

void lomMenuActions::dlgEingabehilfen(lomSettings *settings, QWidget *parent)
{
    runFixed(EingabehilfenDescriptor, settings, parent);
}

void lomMenuActions::dlgArtenNachDatei(QWidget *parent)
{
    notImplemented(QStringLiteral("Arten nach Datei ordnen"), parent);
}

void lomMenuActions::dlgKSBzyklisch(QWidget *parent) { notImplemented(QStringLiteral("KSBzyklisch"), parent); }
void lomMenuActions::dlgCfZyklisch(QWidget *parent) { notImplemented(QStringLiteral("CfZyklisch"), parent); }
void lomMenuActions::dlgReferenzen(QWidget *parent) { notImplemented(QStringLiteral("Referenzen"), parent); }
void lomMenuActions::dlgShortcuts(QWidget *parent) { notImplemented(QStringLiteral("Shortcuts"), parent); }

void lomMenuActions::dlgReservierteZusaetze(QWidget *parent)
{
    notImplemented(QStringLiteral("reservierte Zusätze"), parent);
}

MarkRequest lomMenuActions::dlgMarkZw(QWidget *parent)
{
    notImplemented(QStringLiteral("nach Zeigerwerten markieren"), parent);
    // A default request is also what dlgBearbMarkInvert returns after Cancel, so the caller can
    // treat the notice like a cancelled dialog.
    return MarkRequest();
}

MarkRequest lomMenuActions::dlgMarkRl(QWidget *parent)
{
    notImplemented(QStringLiteral("nach RL markieren"), parent);
    return MarkRequest();
}
