// The settings, view, help and reset commands of the main window and the exchange with the external statistics program.
#include "lomed.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

#include "commandrequests.h"
#include "externfiles.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "memoryshortage.h"
#include "menutoolbars.h"
#include "messages.h"
#include "textcatalogue.h"

void Lomed::on_actionSprache_triggered() { doSettings(QLatin1Char(SettingsLanguage)); }
void Lomed::on_actionEditor_triggered() { doSettings(QLatin1Char(SettingsEditor)); }
void Lomed::on_actionUmgebung_einrichten_triggered() { on_actionUmgebung_einrichten_3_triggered(); }
void Lomed::on_actionUmgebung_einrichten_2_triggered() { on_actionUmgebung_einrichten_3_triggered(); }
void Lomed::on_actionUmgebung_einrichten_3_triggered() { doSettings(QLatin1Char(SettingsEnvironment)); }
void Lomed::on_actionReset_all_triggered() { doSettings(QLatin1Char(SettingsResetAll)); }

void Lomed::on_actionInhalt_der_Randfelder_triggered()
{
    // What the border fields show is a setting of the view, not stored in the table file.
    if (menuActions.dlgEinstRand(&settings, this))
        refreshPanes();
}

void Lomed::on_actionDeckungscode_w_hlen_triggered() { on_actionDeckungscode_w_hlen_2_triggered(); }

void Lomed::on_actionDeckungscode_w_hlen_2_triggered()
{
    menuActions.dlgDeckCode(&settings, this);
    updateTitle();
}

void Lomed::on_actionDeckungscodes_definieren_triggered() { on_actionDeckungscodes_definieren_2_triggered(); }

void Lomed::on_actionDeckungscodes_definieren_2_triggered()
{
    notImplemented(QStringLiteral("Deckungscodes definieren"), this);
}

void Lomed::on_actionEingabehilfen_triggered() { menuActions.dlgEingabehilfen(&settings, this); }
void Lomed::on_actionKarte_w_hlen_triggered() { notImplemented(QStringLiteral("Karte wählen"), this); }
void Lomed::on_action_Lomarix_Hilfe_triggered() { showHelp(); }

void Lomed::on_actionVersion_triggered()
{
    showMessage(settings.lookupText(TextMessage, QStringLiteral("hlpVersion")), QString(), this);
}

void Lomed::on_actionImpressum_triggered() { menuActions.dlgReferenzen(this); }
void Lomed::on_actionListe_der_Tastenk_rzel_triggered() { menuActions.dlgShortcuts(this); }
void Lomed::on_actionReservierte_Zus_tze_triggered() { menuActions.dlgReservierteZusaetze(this); }

void Lomed::on_actionExterne_Statistikfunktionen_triggered()
{
    doExternalStats(menuActions.dlgModExt(&settings, this));
}

void Lomed::on_actionExterne_Funktion_ausf_hren_triggered() { doExternalStats(ExternalRun); }
void Lomed::on_actionResultate_einsetzen_triggered() { doExternalStats(ExternalInsert); }

void Lomed::doSettings(QChar letter)
{
    commitEdit(currentCell, false);
    switch (letter.toLatin1()) {
    case SettingsResetAll: {
        if (askQuestion(QStringLiteral("Alle Einstellungen zurücksetzen?"),
                        QStringLiteral("LOMARIX wird geschlossen.\nBitte nachher wieder starten."))
            != AnswerYes)
            return;
        // Closing the window is widget work that Qt does not check for memory: its room is made
        // sure of before the settings file goes, so that a shortage stops the command whole.
        requirePaneRoom();
        // A settings file that stays would bring the old settings back at the next start.
        const QString path = settings.getSettingsPath();
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            showMessage(QStringLiteral("Die Einstellungsdatei ") + path
                            + QStringLiteral(" konnte nicht gelöscht werden.\nDie Einstellungen bleiben."),
                        QStringLiteral("Reset all"), this);
            return;
        }
        saveSettingsOnClose = false;
        close();
        return;
    }
    case SettingsEditor:
        // The sub-dialogs have stored what was changed; everything is applied anew.
        menuActions.dlgEinstEditor(&settings, this);
        // Applying them rebuilds the main toolbar, moves and shows toolbars and lays the panes
        // out anew: widget work that Qt does not check for memory. Its room is made sure of
        // before the first toolbar is touched, so that a shortage stops the command with the
        // toolbars and panes as they were; what the dialogs stored is applied by the command's
        // next run or at the next start.
        requireRoomInPieces(mainToolbarRoomBytes(settings) + 2 * PaneRoomBytes);
        fillMainToolbar(settings);
        placeToolbars();
        showToolbar(settings, -1);
        applyFonts();
        applyCellSize();
        applyHeaderSizes();
        // Toolbars, keys, fonts and sizes are the editor's own: the table file holds none of
        // them, so the table counts as changed afterwards only where it did before.
        refreshPanes();
        paintMarks();
        return;
    case SettingsLanguage: {
        const QString before = settings.getValue(settings.Language);
        if (!menuActions.dlgEinstSprache(&settings, this))
            return;
        try {
            loadCatalogue();
        } catch (...) {
            // The texts in use stay those of the language before; so does the setting.
            settings.setValue(before, settings.Language);
            throw;
        }
        speciesDb->setAttrLayTexts(attrTexts);
        setupMenus();
        updateTitle();
        return;
    }
    case SettingsEnvironment:
        if (!menuActions.dlgEinstUmg(&settings, this))
            return;
        reloadSpeciesDb();
        updateTitle();
        return;
    default:
        return;
    }
}

void Lomed::showHelp()
{
    QString path = settings.getHelpPath();
    // Without a help file of the language the German page shipped beside the program opens.
    const QString page = settings.appDir + QStringLiteral("/LOMARIX_Hilfe.html");
    if (!QFileInfo(path).isFile() && QFileInfo(page).isFile())
        path = page;
    if (!QFileInfo(path).isFile()) {
        showMessage(QStringLiteral("Die Hilfedatei ") + path + QStringLiteral(" ist nicht vorhanden."),
                    QStringLiteral("Hilfe"), this);
        return;
    }
    // Without a viewer for the file's type the user still learns where the help is.
    if (!interaction().openDocument(path))
        showMessage(QStringLiteral("Die Hilfe konnte nicht angezeigt werden: für diesen Dateityp ist kein Programm "
                                   "eingerichtet.\nDie Hilfedatei liegt hier:\n")
                        + path,
                    QStringLiteral("Hilfe"), this);
}

void Lomed::doExternalStats(int code)
{
    if (code == ExternalNothing)
        return;
    commitEdit(currentCell, false);
    switch (code) {
    case ExternalRun:
        bufInterface->runExternFunction(this);
        break;
    case ExternalRunByCategory:
        notImplemented(QStringLiteral("kategorienweise ausführen"), this);
        break;
    case ExternalInsert: {
        // Without results to insert the table stays as it was, changed or not.
        bufInterface->insertExternResults(false, this);
        refreshPanes();
        setScrollRanges();
        moveCursor(QLatin1Char('B'), KopfDataArea, false);
        break;
    }
    case ExternalShow:
        bufInterface->insertExternResults(true, this);
        break;
    case ExternalStartScript:
        writeStartScript(settings);
        break;
    default:
        break;
    }
}
