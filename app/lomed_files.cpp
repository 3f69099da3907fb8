// The file commands of the main window: the open and save families, their dispatchers and the save question.
#include "lomed.h"

#include <new>

#include "appendrequest.h"
#include "commandrequests.h"
#include "coverreading.h"
#include "fileprompts.h"
#include "filerequest.h"
#include "linkrequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomedform.h"
#include "messages.h"
#include "tablefilecommands.h"
#include "textcatalogue.h"
#include "textfiles.h"

#include <QMenu>

void Lomed::on_actionNeu_triggered() { doFileOpen(FileNew); }
void Lomed::on_actionNeu_ab_Vorlage_triggered() { doFileOpen(FileFromTemplate); }
void Lomed::on_action_ffnen_triggered() { doFileOpen(FileOpen); }
void Lomed::on_actionWieder_ffnen_triggered() { doFileOpen(FileReopen); }
void Lomed::on_action1_triggered() { doFileOpen(FileRecent1); }
void Lomed::on_action2_triggered() { doFileOpen(FileRecent1 + 1); }
void Lomed::on_action3_triggered() { doFileOpen(FileRecent1 + 2); }
void Lomed::on_actionSpeichern_triggered() { doFileSave(FileSave); }
void Lomed::on_actionSpeichern_unter_triggered() { doFileSave(FileSaveAs); }
void Lomed::on_actionSpeichern_als_Vorlage_triggered() { doFileSave(FileSaveTemplate); }

void Lomed::doFileOpen(int code)
{
    // A table read or made anew is painted into the panes: without the room for that the
    // old table is not given up.
    requirePaneRoom();
    commitEdit(currentCell, false);
    const bool recent = code >= FileRecent1 && code <= FileRecent1 + 2;
    // A recent-file entry that names no file (the menu shows its number) opens nothing, so
    // it asks nothing either.
    if (recent && settings.getHistoryItem(QStringLiteral("FileHistory"), code - FileRecent1).isEmpty())
        return;
    const bool addsToTable = code == FileAppend || code == FileLink;
    // A changed table is only replaced after the save question allowed it.
    if (!addsToTable && !askSave()) {
        if (code == FileImport)
            bufInterface->trimTable();
        updateTitle();
        bufInterface->clearMarks();
        return;
    }
    clearOpenEditors();
    bool read = false;
    int importedForm = 0;
    bool memoryTold = false;
    switch (code) {
    case FileImport:
        read = menuActions.dlgDateiImport(bufInterface, &settings, this, &importedForm, &memoryTold);
        break;
    case FileReopen:
        read = menuActions.dlgDateiWiederOeffnen(bufInterface, &settings, this, &memoryTold);
        break;
    case FileAppend:
        appendFiles();
        break;
    case FileLink:
        linkFile();
        break;
    default: {
        FileRequest request;
        request.mode = code == FileNew            ? OpenNew
                       : code == FileFromTemplate ? OpenTemplate
                       : recent                   ? OpenRecent + (code - FileRecent1)
                                                  : OpenTable;
        read = openTableFile(bufInterface->document(), &settings, &request);
        memoryTold = request.outOfMemory;
        break;
    }
    }
    // The reader has told that memory ran out; the table shown is the one before, and the
    // window's work would only run short again and tell it a second time.
    if (memoryTold)
        return;
    // Imported rows come in as wide as the widest line: cut the table to what is used.
    if (code == FileImport)
        bufInterface->trimTable();
    updateTitle();
    bufInterface->clearMarks();
    if (addsToTable || !read)
        return;
    moveCursor(QLatin1Char('O'));
    refreshPanes();
    // A table file read as it stands (or a new table) is what a save would write; an
    // imported table, or one read from the older form, is held by no file until it is saved.
    if (code != FileImport && !bufInterface->document()->wasReadFromOldForm())
        bufInterface->markSaved();
    else
        bufInterface->markUnsaved();
    // Lines become header or species rows by what the species list knows: say which.
    if (importedForm != 0)
        showMessage(bufInterface->importSummary(importedForm), QStringLiteral("Import"), this);
    tellCoverCodeMisfit();
}


void Lomed::tellCoverCodeMisfit()
{
    const int kind = settings.deckCode;
    const CoverCodeFit fit = coverCodeFit(*bufInterface->document(), kind);
    if (!fit.mostlyMisfit())
        return;
    const auto shown = [](QString text) { return text.remove(QLatin1Char('&')).trimmed(); };
    const auto named = [this](int k) { return QStringLiteral("«") + settings.getCoverCodeName(k) + QStringLiteral("»"); };
    QString text = QStringLiteral("%1 von %2 Deckungen der Tabelle passen nicht zum eingestellten Deckungscode %3. "
                                  "Die Artenzahlen in den Randfeldern und die Auswertungen zählen sie nicht mit.")
                       .arg(fit.misfits)
                       .arg(fit.filled)
                       .arg(named(kind));
    // Every code the covers fit is named: the one the table was made with may be a later one.
    QStringList fitting;
    for (int k = fit.fittingKind; k >= 0 && k <= CoverCodeKind::Num; ++k) {
        if (k == fit.fittingKind || (k != kind && coverCodeFit(*bufInterface->document(), k).misfits == 0))
            fitting << named(k);
    }
    if (fitting.size() == 1)
        text += QStringLiteral("\nAlle Deckungen passen zum Deckungscode %1.").arg(fitting.first());
    else if (fitting.size() > 1)
        text += QStringLiteral("\nAlle Deckungen passen zu den Deckungscodes %1 und %2.")
                    .arg(fitting.first(QStringList::size_type(fitting.size() - 1)).join(QStringLiteral(", ")),
                         fitting.last());
    text += QStringLiteral("\nDer Deckungscode wird unter %1 › %2 gewählt.")
                .arg(shown(ui->menuEinstellungen->title()), shown(ui->actionDeckungscode_w_hlen->text()));
    showMessage(text, settings.lookupText(TextMessage, QStringLiteral("txtDeckCode")), this);
}

void Lomed::doFileSave(int code)
{
    commitEdit(currentCell, false);
    FileRequest request;
    bool saved = false;
    switch (code) {
    case FileExport: {
        // As after a save: the writer has told the file it could not write for want of memory.
        bool memoryTold = false;
        menuActions.dlgDateiExport(bufInterface, &settings, this, &memoryTold);
        if (memoryTold)
            return;
        break;
    }
    case FileSplit: {
        SplitRequest split = menuActions.dlgDateiAufteilen(bufInterface, &settings, this);
        bufInterface->splitTable(&split);
        break;
    }
    case FileEditFiles:
        menuActions.dlgDateienBearb(&settings, this);
        break;
    default:
        // clang-format off
        request = tableFileRequest(code == FileSave ? SaveOwnPath : code == FileSaveTemplate ? SaveTemplate : SaveAs);
        // clang-format on
        saved = saveTableFile(bufInterface->document(), &settings, &request);
        // The writer has told that memory ran out and that the table and the file are as
        // they were: the window's work after a save would only run short again and tell it
        // a second time.
        if (request.outOfMemory)
            return;
        break;
    }
    // A save that was cancelled or failed keeps the table marked as changed; an export
    // or a split writes other files and leaves the table's own state alone. A save is
    // recorded before the window's work after it: the file is written, whatever that meets.
    if (saved)
        bufInterface->markSaved();
    try {
        updateTitle();
        bufInterface->clearMarks();
        paintMarks();
    } catch (const std::bad_alloc &) {
        // Short of memory, a completed save is no failed one: the title and the panes follow
        // once the event loop runs again.
        if (!saved)
            throw;
        repaintLater();
    }
}

void Lomed::appendFiles()
{
    AppendRequest append = menuActions.dlgDateiAnfuegen(&settings, this);
    if (append.kind == AppendCancelled)
        return;
    if (append.newTable) {
        if (!askSave())
            return;
        FileRequest empty;
        empty.mode = OpenNew;
        openTableFile(bufInterface->document(), &settings, &empty);
        // The table shown before is gone: so are its marks, undo steps and window position.
        moveCursor(QLatin1Char('O'));
    }
    bufInterface->appendTables(&append);
    refreshPanes();
    setScrollRanges();
}

void Lomed::linkFile()
{
    const QString path = askReferenceFile(bufInterface->document()->dialogFolder());
    if (path.isEmpty())
        return;
    const QStringList tableLabels = bufInterface->getKopfLabels();
    LomBuf reference(&settings, nullptr);
    FileRequest file;
    file.name = path;
    file.mode = OpenTable;
    // A reference that could not be read has been reported by the reader; there is
    // nothing to link from it.
    if (!reference.readFile(&file))
        return;
    const QStringList fileLabels = reference.getRowLabels(QLatin1Char('k'));
    LinkRequest link;
    menuActions.dlgDateiVerknuepfen(link, tableLabels, fileLabels, &settings, this);
    if (link.code == LinkNothing)
        return;
    link.reference = &reference;
    bufInterface->linkTables(&link, this);
    refreshPanes();
    setScrollRanges();
    moveCursor(QLatin1Char('B'), KopfDataArea, true);
}
