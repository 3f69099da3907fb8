// The import, export, append, link, split, file-editing and geometric-data commands of the main window.
#include "lomed.h"

#include "commandrequests.h"
#include "lombufinterface.h"
#include "messages.h"

void Lomed::on_actionImport_triggered() { doFileOpen(FileImport); }
void Lomed::on_actionExport_triggered() { doFileSave(FileExport); }
void Lomed::on_actionTabelle_aufteilen_triggered() { doFileSave(FileSplit); }
void Lomed::on_actionDateien_anf_gen_triggered() { doFileOpen(FileAppend); }
void Lomed::on_actionDateien_verkn_pfen_triggered() { doFileOpen(FileLink); }
void Lomed::on_actionDateien_bearbeiten_triggered() { doFileSave(FileEditFiles); }

void Lomed::on_actionGeometrische_Daten_triggered()
{
    doGeometricData(menuActions.dlgGeometrischeDaten(&settings, this));
}

void Lomed::doGeometricData(int choice)
{
    if (choice < 0)
        return;
    if (choice != GeometricImportXyz) {
        notImplemented(QStringLiteral("Alles ausser XYZ importieren"), this);
        return;
    }
    // The grid goes only into a new table: when the save question was cancelled (or the
    // save failed) the old table is still there, and merging the grid into it would
    // change a table the user meant to keep as it was.
    doFileOpen(FileNew);
    if (bufInterface->isChanged())
        return;
    bufInterface->importAsciiGrid();
    refreshPanes();
    setScrollRanges();
}
