// The species and base-data commands of the main window: look-up, data checks, species lists, base data and the species database.
#include "lomed.h"

#include <optional>
#include <utility>

#include <QAction>
#include <QLabel>

#include "artdbrequest.h"
#include "checkcodes.h"
#include "checkrunview.h"
#include "commandrequests.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomedform.h"
#include "lomtable.h"
#include "memoryshortage.h"
#include "messages.h"
#include "tablerequest.h"
#include "textfiles.h"
#include "windowcommand.h"

namespace {

// The window's side of a check run: the panes, the cursor and the status label.
class WindowCheckView : public CheckRunView {
public:
    WindowCheckView(Lomed &window_, QLabel *status_) : window(window_), status(status_) {}
    void refreshPanes() override { window.refreshPanes(); }
    void gotoCell(const RlomCell &tableCell) override { window.gotoCell(tableCell, true, true, true); }
    void paintMarks() override { window.paintMarks(); }
    // Showing the label and painting its text is widget work that Qt does not check for
    // memory: its room is made sure of first, so that a shortage stops the check here.
    void showStatus(bool visible) override
    {
        requireRoom(PaneRoomBytes);
        status->setVisible(visible);
    }
    void setStatusText(const QString &text) override
    {
        requireRoom(PaneRoomBytes);
        status->setText(text);
        status->repaint();
    }

private:
    Lomed &window;
    QLabel *status;
};

}   // namespace

void Lomed::doBaseData(BaseDataCode code)
{
    code = code.normalised();
    bufInterface->setCheckMode(code.action, code.sub);
    commitEdit(currentCell, false);
    const std::uint64_t changes = bufInterface->changeCount();
    switch (code.action) {
    case CheckModeNone:
        return;
    case CheckModeLookUp:
        if (bufInterface->lookUpName(currentCell))
            refreshCell(currentCell, false);
        break;
    case CheckModeShowData:
        bufInterface->showBaseData(currentCell, code.sub, this);
        break;
    case CheckModeLocalNames:
    case CheckModeRemoveAuthors:
    case CheckModeAddAuthors:
    case CheckModeAbbreviate:
        bufInterface->editSpeciesNames(code.action, this);
        break;
    default: {
        WindowCheckView view(*this, ui->label);
        bufInterface->runCheck(bufInterface->toTableCell(currentCell), view);
        break;
    }
    }
    if (bufInterface->changeCount() != changes)
        refreshPanes();
    bufInterface->showCheckReport();
}

void Lomed::doArtDb(const ArtDbRequest &request)
{
    switch (request.action) {
    case ArtDbReport:
        bufInterface->reportArtDb(request, this);
        break;
    case ArtDbBuilder:
        showArtDbImportDialog(&settings, &speciesDb->builder, this);
        break;
    default:
        break;
    }
}

void Lomed::listOccurringSpecies()
{
    commitEdit(currentCell, false);
    // Listing many marked columns of a large table takes a while to build and to show; a
    // small list, refilled as the cursor moves, takes no wait cursor.
    const LomBuf &doc = *bufInterface->document();
    std::optional<BusyCursor> busy;
    if (qint64(doc.markedLineCount(QLatin1Char('c'))) * doc.artRowCount() > 1000000)
        busy.emplace();
    QStringList lines;
    bufInterface->listSpecies(currentCell, lines);
    TableRequest request;
    request.openFlag = &speciesListOpen;
    request.size = QSize(700, 500);
    request.rowLabelColumn = -1;
    request.headerLine = 0;
    request.lines = &lines;
    request.folder = bufInterface->document()->dialogFolder();
    if (speciesListOpen && speciesListWindow) {
        if (lines == speciesListLines)
            return;
        speciesListLines = lines;
        speciesListWindow->fillTable(lines, request);
        return;
    }
    // A closed list window goes by itself; one only hidden is replaced by the new one.
    speciesListLines = lines;
    // Forgotten before it goes: when it cannot be given back or the new window cannot be
    // built, none is left pointing to it.
    deleteClosedWindow(std::exchange(speciesListWindow, nullptr));
    request.title = QStringLiteral("Liste der vorkommenden Arten");
    request.icon = QStringLiteral("ArtenAuflisten");
    speciesListWindow = openTableWindow(request, this, false);
    speciesListOpen = true;
}

void Lomed::reloadSpeciesDb()
{
    speciesDb->load(settings.getSpecListPath(), settings.getZwListPath(), settings.getRedListPath(),
                    settings.getLocalListPath(), settings.getDistribListPath(), attrTexts);
    lomSettings::resetAttrSelection(settings.displaySelection);
}

void Lomed::on_actionNachschlagen_triggered() { doBaseData({CheckModeLookUp, CleanFoundName}); }

void Lomed::on_actionDaten_bereinigen_triggered()
{
    doBaseData(menuActions.dlgBasBerein(&settings, this));
}

void Lomed::on_actionPr_fen_triggered()
{
    // Shift or Ctrl alone opens the check options instead of checking.
    const Qt::KeyboardModifiers held = interaction().keyboardModifiers();
    if (held == Qt::ShiftModifier || held == Qt::ControlModifier) {
        on_actionDatenpr_fung_einrichten_2_triggered();
        return;
    }
    doBaseData({CheckModeCheck, CleanFoundName});
}

void Lomed::on_actionDatenpr_fung_einrichten_2_triggered()
{
    commitEdit(currentCell, false);
    if (menuActions.dlgPrf(&settings, this))
        bufInterface->loadCheckOptions();
}

void Lomed::on_actionDatenpr_fung_einrichten_triggered() { on_actionDatenpr_fung_einrichten_2_triggered(); }

void Lomed::on_actionBasisdaten_anzeigen_triggered()
{
    doBaseData(menuActions.dlgBasAnzeigen(&settings, this));
}

void Lomed::on_actionBasisdaten_abfragen_triggered()
{
    commitEdit(currentCell, false);
    notImplemented(QStringLiteral("Basisdaten abfragen"), this);
}

void Lomed::on_actionAutoren_entfernen_triggered() { doBaseData({CheckModeRemoveAuthors, CleanFoundName}); }
void Lomed::on_actionAutoren_erg_nzen_triggered() { doBaseData({CheckModeAddAuthors, CleanFoundName}); }
void Lomed::on_actionK_rzel_f_r_Artnamen_triggered() { doBaseData({CheckModeAbbreviate, CleanFoundName}); }
void Lomed::on_actionLokalnamen_einsetzen_triggered() { doBaseData({CheckModeLocalNames, CleanFoundName}); }
void Lomed::on_actionArten_auflisten_triggered() { listOccurringSpecies(); }

void Lomed::on_actionInhalte_f_r_Auflistung_der_Arten_triggered()
{
    commitEdit(currentCell, false);
    menuActions.dlgArtDisplay(&settings, bufInterface->document(), speciesDb, this);
}

void Lomed::on_actionZus_tze_triggered()
{
    commitEdit(currentCell, false);
    menuActions.dlgArtZusatz(&settings, this);
}

void Lomed::on_actionKSBzyklisch_triggered() { menuActions.dlgKSBzyklisch(this); }
void Lomed::on_actioncfZyklisch_triggered() { menuActions.dlgCfZyklisch(this); }

void Lomed::on_actionRote_Liste_auswerten_triggered()
{
    commitEdit(currentCell, false);
    notImplemented(QStringLiteral("Rote Liste"), this);
}

void Lomed::on_actionZeigerwert_Dateien_bearbeiten_triggered() { menuActions.dlgZeigerwertDateien(&settings, this); }

void Lomed::on_actionDatenbank_f_r_Arten_triggered()
{
    QMap<QString, QString> before;
    settings.getDbFiles(before, false);
    const ArtDbRequest request = menuActions.dlgModArtDb(&settings, this);
    // New database files take effect at once, not only at the next start.
    QMap<QString, QString> after;
    settings.getDbFiles(after, false);
    if (after != before)
        reloadSpeciesDb();
    doArtDb(request);
}

void Lomed::on_actionDatenbank_f_r_Angaben_triggered() { menuActions.dlgDatenbankAngaben(&settings, this); }
void Lomed::on_actionExterne_Datenbanken_triggered() { menuActions.dlgExterneDatenbank(&settings, this); }
