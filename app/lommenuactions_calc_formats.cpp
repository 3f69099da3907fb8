// The number-format dialog and the result-window dialog.
#include "lommenuactions.h"

#include <QMap>

#include "choicerequest.h"
#include "lommenuactions_run.h"
#include "lomsettings.h"

// Builds and runs two settings dialogs from descriptor strings in which each control group opens
// with a marker such as ";$---Check". The number-format dialog writes its answers back as one
// comma-separated setting. The result-window descriptor is assembled apart from the dialog that
// runs it, and the stored checks go into its text as the preset. Cancelling either dialog leaves
// the settings as they were.
void lomMenuActions::dlgZahlenformate(lomSettings *settings, QWidget *parent)
{
    const QMap<QString, QString> values{
        {QStringLiteral("FormatSettings"), settings->getValue(settings->FormatSettings)},
        {QStringLiteral("FormatSettingsD"), settings->getValue(settings->FormatSettings, true)}};
    // The request holds only the address of the value map, so the map has to live until
    // runChoiceDialog returns.
    ChoiceRequest choice;
    choice.valueMap = &values;
    choice.descriptor =
        QStringLiteral("<icon Zahlenformat>Zahlenformate")
        + QStringLiteral(";$---ButLab;<bold>Gleitkommazahlen im Editor;Stellen (Ed.)<doNum formatE><small>")
        + QStringLiteral(";$---ButLab;<bold>Gleitkommazahlen in Resultaten, etc.;Stellen (Res.)<doNum formatR><small>")
        + QStringLiteral(";$---Check;<bold>Ja, nein, unsicher;Der Spracheinstellung anpassen;Kurzform")
        + QStringLiteral(";$+++Check; ;Nullen kürzen;Kurzform")
        + QStringLiteral(";$---Check; ;Nullen kürzen;Kurzform")
        + QStringLiteral(";$---Button;<bold>Zahlenformate zurücksetzen;Zurücksetzen<doReset FormatSettings>");
    const auto answers = runChoiceDialog(choice, settings, parent);
    if (!answers)
        return;
    // Digits of the editor and of results, the six flags, and a fourth part kept as it is.
    QStringList parts = answers->editValue.split(QLatin1Char(','));
    // Guarantees that index 2 exists before it is overwritten: "3,2" grows to "3,2,0,0" and with
    // the checks "101000" is stored as "3,2,101000,0".
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    parts[2] = answers->checkString;
    settings->setValue(parts.join(QLatin1Char(',')), settings->FormatSettings);
}

QString lomMenuActions::dlgResultatfenster(lomSettings *settings)
{
    return QStringLiteral("<icon ResultateEinrichten>Resultatfenster<setChecks ")
           + settings->getValue(settings->edResultSettings) + QLatin1Char('>')
           + QStringLiteral(";$---Check;Bereich;Kopfdaten;Arten")
           + QStringLiteral(";$---Check;Inhalte;Gruppen;Kategorien;Bezeichnung;Nummerierung;Scores;Anmerkungen")
           + QStringLiteral(";$---Button;;Auswahl zurücksetzen<doReset ResultSettings>")
           + QStringLiteral(";$+++Label;;;")
           + QStringLiteral(";$---Radio;;<icon Resultatfenster>Anzeigen\n(Resultatfenster öffnen);"
                            "Angewählte Inhalte löschen");
}

// Answers with a short command text: "S" after storing the checks, "D " plus the checks for
// deleting, "N" for nothing to do. The delete choice does not store its checks, so the preset of
// the next call stays the same.
QString lomMenuActions::dlgResultatfensterMenu(lomSettings *settings, QWidget *parent)
{
    ChoiceRequest choice;
    choice.descriptor = dlgResultatfenster(settings);
    const auto answers = runChoiceDialog(choice, settings, parent);
    if (!answers)
        return QStringLiteral("N");
    switch (answers->radioIndex) {
    case 0:
        settings->setValue(answers->checkString, settings->edResultSettings);
        return QStringLiteral("S");
    case 1:
        return QStringLiteral("D ") + answers->checkString;
    default:
        return QStringLiteral("N");
    }
}
