// lomMenuActions: the option dialogs of the menu commands, each turned into a request for the main window.
#pragma once

#include <QObject>
#include <QString>

#include "commandrecords.h"

class LomBuf;
class LomBufInterface;
class lomArtDbModel;
struct ArtDbRequest;
struct BaseDataCode;
class QWidget;
class lomChoice;
class lomSettings;
struct ChoiceRequest;

// Stateless: every method runs one modal choice dialog and answers what its command needs;
// a cancelled dialog, or one whose catalogue keys are missing, gives the no-action result.
class lomMenuActions : public QObject {
public:
    // Reopen: the chosen entry of the file history is read into the command layer's
    // table; true when an entry was chosen and handed to the reader.
    bool dlgDateiWiederOeffnen(LomBufInterface *buf, lomSettings *settings, QWidget *parent);

    // Edit dialogs: the request for the edit dispatcher; cancelled: op 0, what 6, mode 24.
    EditRequest dlgBearbLoeschenMenu(lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbEinfuegenMenu(LomBufInterface *buf, lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbFeldinhalte(lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbFelderHinzu(lomSettings *settings, QWidget *parent);
    EditRequest dlgBearbFelderEntf(lomSettings *settings, QWidget *parent);
    EditRequest dlgZlHinzuWeg(lomSettings *settings, QWidget *parent);
    EditRequest dlgSpHinzuWeg(lomSettings *settings, QWidget *parent);

    // ---- Import, export, append, link, split, file editing and geometric data (lommenuactions_fileio*.cpp) ----

    // ---- Marking, sorting, filling, numbering, row types, merging, navigation, find and replace (lommenuactions_rowscols*.cpp) ----

    // ---- Calculations, transformations, scores, indicator values and the result window (lommenuactions_calc*.cpp) ----

    // ---- Species-table analyses, summaries of categories, similarities and determination (lommenuactions_analyses*.cpp) ----

    // ---- Species look-up, data checks, species lists, base data and the species database (lommenuactions_species*.cpp) ----
    // Data-check options: the three choice positions and the check states go to
    // PrfSettings; true when stored.
    bool dlgPrf(lomSettings *settings, QWidget *parent);
    // What the species listing shows: the settings' display selection, replaced after OK.
    void dlgArtDisplay(lomSettings *settings, LomBuf *document, lomArtDbModel *database,
                       QWidget *parent);
    // Clean-up: the check or the clean-up kind; cancelled {-1, -1}.
    BaseDataCode dlgBasBerein(lomSettings *settings, QWidget *parent);
    // Show base data: {CheckModeShowData, field code}; cancelled {-1, -1}.
    BaseDataCode dlgBasAnzeigen(lomSettings *settings, QWidget *parent);
    // Shown only; no menu command calls it.
    void dlgBasAbfragen(lomSettings *settings, QWidget *parent);
    // Additions: shown, the answer is not used.
    void dlgArtZusatz(lomSettings *settings, QWidget *parent);
    // The species-database menu: a report, the list builder, or the default request
    // (after the environment dialog or a notice, and when cancelled).
    ArtDbRequest dlgModArtDb(lomSettings *settings, QWidget *parent);
    // The species database's files: true when the five files were stored.
    bool dlgEinstUmg(lomSettings *settings, QWidget *parent);
    // Notices and fixed dialogs whose answer is not used.
    void dlgKSBzyklisch(QWidget *parent);
    void dlgCfZyklisch(QWidget *parent);
    void dlgZeigerwertDateien(QWidget *parent);
    void dlgDatenbankAngaben(QWidget *parent);
    void dlgExterneDatenbank(QWidget *parent);
    // The report dialog's fixed descriptor.
    static QString synonymDescriptor();
    // The pure mappings from a radio answer (-2 cancelled) to a code.
    static BaseDataCode cleanUpCode(int radio);
    static BaseDataCode baseDataCode(int radio);
    static int synonymReportKind(int radio);

    // ---- Settings, view, layout, help, reset and the external statistics exchange (lommenuactions_settings*.cpp) ----

    // ---- Graphs (lommenuactions_graphs*.cpp) ----

    // The pure mappings from a radio answer to a request, used by the dialogs above.
    static EditRequest deleteMenuRequest(int radio);
    static EditRequest pasteMenuRequest(int clipKind, int radio);
    static EditRequest rowColumnRequest(bool columns, int radio);
};
