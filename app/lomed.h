// The main window: four windowed grid panes over the open table, the menus and toolbars, and the command slots.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <exception>
#include <functional>
#include <type_traits>

#include "findreplacerequest.h"
#include "lomdelegate.h"
#include "lommenuactions.h"
#include "lomsettings.h"
#include "rlomcell.h"

class LomBufInterface;
class WindowsShownDuring;
class QClipboard;
class QLineEdit;
struct ArtDbRequest;
struct BaseDataCode;
struct EditRequest;
struct MarkRequest;
struct MergeRequest;
struct NavigateRequest;
struct SortRequest;
class QPushButton;
class QTableWidget;
class lomArtDbModel;
struct FileRequest;
class lomFindReplace;
class lomTable;
struct Ui_Lomed;

// What keepInWindow answers: whether the window moved, the target's view index and the
// page step a scroll bar takes for the move.
struct WindowMove {
    bool moved = false;
    int viewIndex = 0;
    int step = 0;
};

class Lomed : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window completely, including the start table (the file named by the
    // program's first argument, or an empty table).
    // `programDir` empty: the running program's folder; `arguments` null: the program's
    // command line (the first entry is the program, the second the table to open).
    explicit Lomed(QWidget *parent = nullptr, const QString &programDir = QString(),
                   const QStringList *arguments = nullptr);
    ~Lomed() override;
    // Shows the window, waits (a second at most) until it is on screen and painted, then opens
    // the table file at `path` (none when empty) as the start table: a large table is read in
    // front of the user under the wait cursor rather than before anything is on screen.
    // False, once the user was told (tellFailedStart), when memory ran out before the window
    // was on screen: the program cannot go on and ends.
    bool showAndOpen(const QString &path) noexcept;
    // The table at the start (a new one when `path` is empty), read through the commands'
    // boundary as "Öffnen" reads it.
    void openAtStart(const QString &path);

    // The pane of ArtHeadArea or ArtDataArea; null for any other area.
    QTableWidget *paneTable(int area) const;
    // The pane of each of the four areas; null for any other area.
    QTableWidget *pane(int area) const;

    // ---- Windowed grid (lomed_grid.cpp, lomed_marks.cpp, lomed_sizes.cpp) ----
    // Column and row count, one empty item per cell and per head, current cell (0, 0).
    void initGrid(QTableWidget *table, int rows, int columns);
    // Writes the whole visible window from the document, hides lines past the end and
    // repaints the marks. Whether the table changed is the command layer's record
    // (LomBufInterface::isChanged), which painting leaves alone.
    void refreshPanes();
    // Rewrites one view cell (after putting back the open edit when `revert` is set).
    void refreshCell(const RlomCell &viewCell, bool revert);
    // Styles of marked and unmarked items, corner-button texts and colours, focus frame.
    void paintMarks();
    // Ranges, page steps and tracking of the three scroll bars.
    void setScrollRanges();
    // Whole rows ('k', 'a') or columns ('c') that fit in the pane; at most 99.
    int visibleLines(QChar letter) const;
    // The signed line count of a jump letter in an area.
    int jumpStep(int area, QChar jump) const;
    // Clamps the index to the table and moves the window when it reaches its edge.
    WindowMove keepInWindow(bool tableIndex, QChar letter, int index);
    // Common body of the three scroll-bar slots.
    void scrollBarMoved(QChar letter);
    void applyCellSize();
    void applyHeaderSizes();
    void applyFonts();
    void applyStyleSheets();
    // Gives a corner button the background colour of its style sheet text, by its palette
    // (see lomed_sizes.cpp).
    static void setButtonColour(QPushButton *button, const QString &sheet);
    void updateRecentFileActions();
    void clearOpenEditors();

    // ---- Cursor (lomed_cursor.cpp) ----
    // Places the cursor on the cell (table or view coordinates), moving the window so that
    // it is shown, and sets the scroll bars to its row and column.
    void gotoCell(const RlomCell &cell, bool tableCoords, bool beginEdit, bool press);
    // Cursor placement after a command: 'O' the first cell of a new or opened table.
    void moveCursor(QChar code);
    // Takes the text of an open cell editor into the table.
    void commitEdit(const RlomCell &cell, bool check);
    // The window title from the table's name.
    void updateTitle();

    // ---- Keys, marking and in-cell editing (lomed_input.cpp, lomed_marking.cpp) ----
    // Builds the target of a letter code ('B', 'T', 'E', 'H', 'P', 'Q', 'O') in the area
    // and places the cursor there with begin-edit.
    void moveCursor(QChar code, int area, bool press);
    // Commits the open edit, then moves by the MoveCode (lomfilter.h).
    void moveByKey(int code);
    // Before a move down from the last row of a part: appends a row unless the row is
    // empty; true when the move may go on.
    bool growAtLastRow(const RlomCell &cell);
    // With exactly Shift held and lines of the letter's kind marked, extends the line
    // marks by the step; true when not handled.
    bool shiftExtendMarks(QChar letter, int step);
    // Whether a key at the editor's edge ('L', 'R') or with text in it ('B') leaves it.
    bool editorAtEdge(QChar letter);
    // The open one-line cell editor of the area's pane; null when none is open.
    QLineEdit *openEditor(int area) const;
    // A press or double click on a cell.
    void doUpdateEdit(const RlomCell &cell, bool press);
    // The mouse entered a cell with a button held.
    void doDragCell(const RlomCell &cell);
    // Whether the cell lies within the fully visible rows (and columns) of its pane.
    bool checkDrag(const RlomCell &cell) const;
    // A press (or drag) on a row or column head.
    void doTrackSelection(const RlomCell &headCell, bool drag);
    // The mouse entered a head with a button held: extends marked lines of its kind.
    void doDragHeader(const RlomCell &headCell);
    // Commits, runs the marking request in the command layer and repaints.
    void doMarking(MarkRequest &request);
    // Behind the four corner buttons: part 'k' or 'a', move 'T' or 'B'.
    void doCornerFirst(QChar part, QChar move);
    // Return or Enter in the grid, by the keyboard modifiers.
    void handleEnter();
    // The text of the current cell: its open editor's text when there is one.
    QString currentCellText() const;
    // Adjusts an insert or delete request by the keyboard modifiers held.
    void applyEditModifiers(EditRequest &request);
    // Runs an insert or delete request of the grid keys in the command layer and shows
    // the result.
    void runGridEdit(EditRequest &request);
    // Sets a delete request's target from the marks: cells or nothing, rows, columns, both.
    void resolveDeleteTarget(EditRequest &request) const;
    // After an edit: refresh, clear and repaint the marks, step the cursor after an insert.
    void finishEdit(const EditRequest &request);

    // ---- The boundary every command passes (lomed_commands.cpp) ----
    // Runs a command of the window (a menu action's slot, a key, a step of the find and
    // replace dialogs, a press on a cell or head). What leaves it, memory that ran out or
    // any other exception, is caught: the cells it wrote are put back without an undo
    // entry, rows it added go, the marks and the changed state are as before, and one
    // message names the command (`name`). A command started inside another one is part of
    // the outer one. `name` may be the action's text (see commandName). Nothing is
    // allocated on the way in before the boundary holds.
    template <typename Command>
    void runCommand(const QString &name, Command &&command)
    {
        noteCommandLoopLevel();
        runCommandThrough(name, &callCommand<std::remove_reference_t<Command>>,
                          const_cast<void *>(static_cast<const void *>(&command)));
    }
    template <typename Command>
    static void callCommand(void *command)
    {
        (*static_cast<Command *>(command))();
    }

    lomSettings settings;
    lomArtDbModel *speciesDb = nullptr;
    Ui_Lomed *ui = nullptr;
    LomBufInterface *bufInterface = nullptr;
    // The find and replace dialogs while open: each goes once closed, and the next one made
    // starts from the user's choices kept beside it.
    QPointer<lomFindReplace> findDialog;
    QPointer<lomFindReplace> replaceDialog;
    FindReplaceChoices findChoices;
    FindReplaceChoices replaceChoices;
    QPointer<lomTable> speciesListWindow;   // goes by itself once closed
    QPushButton *butCornerKopf = nullptr;
    QPushButton *butCornerArten = nullptr;
    QPushButton *butFirstKopf = nullptr;
    QPushButton *butFirstArten = nullptr;
    bool skipLayoutEvent = true;
    bool setupDone = false;
    bool saveSettingsOnClose = true;
    bool speciesListOpen = false;
    int pendingCheckCode = 0;
    int leftPaneWidth = 100;
    int topPaneHeight = 100;
    RlomCell currentCell{KopfHeadArea, 0, 1};

    // The program-wide cell sizes of the panes: wanted and last applied.
    static int cellWidth;
    static int cellHeight;

    // ---- File and edit commands (lomed_files.cpp, lomed_edit.cpp) ----
    // The file-open family by a FileCommand code (commandrequests.h): new, template, open,
    // import, append, link, reopen, the recent files; other codes as FileOpen.
    void doFileOpen(int code);
    // The file-save family: save, save as, template, export, split, file editing; other
    // codes as FileSaveAs. The changed flags are cleared only after the table's own file
    // was written.
    void doFileSave(int code);
    // Runs one edit request through the command layer and refreshes the window.
    void doEdit(EditRequest request);
    // 'u' undo, 'r' redo of the newest typed cell change.
    void doUndoRedo(QChar code);
    lomMenuActions menuActions;

    // ---- Import, export, append, link, split, file editing and geometric data (lomed_fileio*.cpp) ----
    // The geometric-data choice: GeometricImportXyz imports an ESRI ASCII grid into a new
    // table (only when the new table was really made); other answers from 0 up are not
    // available; a negative one (cancelled) does nothing.
    void doGeometricData(int choice);
    // Append: the dialog, then the files added to the table (or to a new one).
    void appendFiles();
    // Link: the reference file, its key fields paired with the table's, then the link.
    void linkFile();

    // ---- Marking, sorting, filling, numbering, row types, merging, navigation, find and replace (lomed_rowscols*.cpp) ----
    // Commits, then sorts rows or columns at the current cell; the quick sort (key 3) sorts
    // by label or by the marked header rows, descending with Shift or Alt alone. What 0: nothing.
    void doSort(SortRequest request);
    // Commits, then fills or numbers by the FillCode at the current cell; 0 does nothing.
    void doFill(int code);
    // Merges lines or splits header data at the current cell and says how many lines went;
    // kind 0 does nothing.
    void doMerge(MergeRequest request);
    // Commits, then moves to the top or bottom of the part or walks by the stop rule.
    void doNavigate(NavigateRequest request);
    // Opens the find ('F') or replace ('R') dialog beside the current pane, its search
    // field holding the current cell's text; the other dialog is closed.
    void openFindReplace(QChar letter);
    // The find or the replace dialog, made anew (from the choices kept) when there is none
    // or the one there was closed.
    lomFindReplace *findReplaceDialog(bool find);
    // Where that dialog goes: the top-left corner in screen coordinates, at least 5 pixels
    // from the screen's left and top edges.
    QPoint findDialogPosition() const;

    // ---- Calculations, transformations, scores, indicator values and the result window (lomed_calc*.cpp) ----
    // Commits the open edit and runs the request in the command layer: nothing for category
    // 0; role set 1 becomes the header-row marks when the dialog chose it (roleBits 0x1),
    // otherwise it keeps them. Refreshes the panes only when the table changed.
    void doCalculation(struct CalcRequest &request);
    // "S" opens or refills the row-result window, "D " and a check string empties the row
    // results; "N", an empty or any other code does nothing.
    void doResultWindow(const QString &code);

    // ---- Species-table analyses, summaries of categories, similarities and determination (lomed_analyses*.cpp) ----
    // Commits the edit and runs the analysis (kind 0: nothing); refreshes the panes and
    // places the cursor when header rows were added.
    void doSpeciesAnalysis(struct AnalysisOptions &options);
    // Commits the edit and shows the category summary (kind 20: nothing) from the current
    // cell; repaints the marks.
    void doCombine(struct ZusammenzugRequest &request);
    // Commits the edit, reads the reference table where the mode needs one (asking for its
    // file when none is named, and running the determination dialog for mode 1) and runs
    // the comparison; a reference that cannot be read ends the command after its message.
    // Refreshes the panes and places the cursor when the determination added header rows.
    void doSimilarity(struct SimilarityRequest &request);


    // ---- Species look-up, data checks, species lists, base data and the species database (lomed_species*.cpp) ----
    // The species commands: the check and clean-up runs, the look-up of the current name,
    // the name rewrites and the base data; ends with the check report.
    void doBaseData(BaseDataCode code);
    // The species-database menu's request: a report or the species-list builder.
    void doArtDb(const ArtDbRequest &request);
    // The list of the table's species in its window beside the main window, refilled
    // while that window is open.
    void listOccurringSpecies();
    // Reads the species list and the trait tables again from the files of the settings.
    void reloadSpeciesDb();

    // ---- Settings, view, layout, help, reset and the external statistics exchange (lomed_settings*.cpp) ----
    // The settings family by a SettingsCommand letter (commandrequests.h): the database
    // files, the language, the editor, the reset of all settings; commits the edit first.
    void doSettings(QChar letter);
    // Opens the help file of the language with the desktop's handler; names the file when
    // it is missing or no handler took it.
    void showHelp();
    // The external statistics exchange by an ExternalStatsCode (commandrequests.h); the
    // nothing code does not even commit the edit.
    void doExternalStats(int code);

    // ---- Graphs (lomed_graphs*.cpp) ----
    // Opens a graph window of that GraphType (1 scatter, 2 line, 3 biplot, 4 matrix plot) on
    // the open table beside this window; the window lives until this one goes.
    class lomGraph *newGraph(int type);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void setScrollBarKopf();
    void setScrollBarArten();
    void setScrollBarDaten();
    void updateEdit1(int row, int col);
    void updateEdit2(int row, int col);
    void updateEdit3(int row, int col);
    void updateEdit4(int row, int col);
    void dragCell1(int row, int col);
    void dragCell2(int row, int col);
    void dragCell3(int row, int col);
    void dragCell4(int row, int col);
    void trackRowHeight(int section, int oldSize, int newSize);
    void trackColWidth(int section, int oldSize, int newSize);
    void trackSelection1(int section);
    void trackSelection2(int section);
    void trackSelection3(int section);
    void trackSelection4(int section);
    void dragHeader1(int section);
    void dragHeader2(int section);
    void dragHeader3(int section);
    void dragHeader4(int section);
    void adjustColWidth();
    void adjustRowHeight();
    void lomWheelScroll1(int code);
    void lomWheelScroll2(int code);
    void lomWheelScroll3(int code);
    void lomWheelScroll4(int code);
    void handleKey(int key);
    void handleDelegateKey(int key);
    void handlePaste(bool fromMenu);
    void handleSelAllRows();
    void handleSelAllCols();
    void handleUndo();
    void resizeCorners();
    void doCornerKopf();
    void doFirstKopf();
    void doCornerArten();
    void doFirstArten();
    void doFindReplace(int code);
    void noteClipChanged();
    void showToolbarDatei();
    void showToolbarBearbeiten();
    void showToolbarZeilen();
    void showToolbarSpalten();
    void showToolbarBasisdaten();
    void showToolbarBerechnen();
    void showToolbarArten();
    void showToolbarZeigerwerte();
    void showToolbarModule();
    void showToolbarEinstellungen();
    void showToolbarHilfe();
    void on_splitterKopf_splitterMoved();
    void on_splitterArten_splitterMoved();
    void on_splitterObenUnten_splitterMoved();

    // Menu actions, one slot per action, named after it.
    void on_actionNeu_triggered();
    void on_actionNeu_ab_Vorlage_triggered();
    void on_action_ffnen_triggered();
    void on_actionWieder_ffnen_triggered();
    void on_actionSpeichern_triggered();
    void on_actionSpeichern_unter_triggered();
    void on_actionSpeichern_als_Vorlage_triggered();
    void on_actionImport_triggered();
    void on_actionExport_triggered();
    void on_actionTabelle_aufteilen_triggered();
    void on_actionDateien_anf_gen_triggered();
    void on_actionDateien_verkn_pfen_triggered();
    void on_actionDateien_bearbeiten_triggered();
    void on_action1_triggered();
    void on_action2_triggered();
    void on_action3_triggered();
    void on_actionR_ckg_ngig_triggered();
    void on_actionWiderrufen_triggered();
    void on_actionMarkierung_invertieren_triggered();
    void on_actionKomplement_markieren_triggered();
    void on_actionKopieren_triggered();
    void on_actionAusschneiden_triggered();
    void on_actionL_schen_Menu_triggered();
    void on_actionL_schen_triggered();
    void on_actionKomplement_l_schen_triggered();
    void on_actionEinf_genMenu_triggered();
    void on_actionEinf_gen_triggered();
    void on_actionSuchen_triggered();
    void on_actionErsetzen_triggered();
    void on_actionFelder_hinzuf_gen_triggered();
    void on_actionFelder_entfernen_triggered();
    void on_actionNavigieren_triggered();
    void on_actionOben_triggered();
    void on_actionUnten_triggered();
    void on_actionLinks_triggered();
    void on_actionRechts_triggered();
    void on_actionZeilen_einf_gen_l_schen_triggered();
    void on_actionZeile_einf_gen_triggered();
    void on_actionZeile_l_schen_triggered();
    void on_actionZeilen_markieren_triggered();
    void on_actionArten_markieren_triggered();
    void on_actionZeilen_verschmelzen_triggered();
    void on_actionKopfdaten_aufteilen_triggered();
    void on_actionZeilen_sortMenu_triggered();
    void on_actionZeilen_sortieren_triggered();
    void on_actionArten_nach_Datei_ordnen_triggered();
    void on_actionZeilentyp_ndern_triggered();
    void on_actionZeilen_ausf_llen_triggered();
    void on_actionNummern_in_Zeile_einsetzen_triggered();
    void on_actionSpalten_einf_gen_l_schen_triggered();
    void on_actionSpalte_einf_gen_triggered();
    void on_actionSpalte_l_schen_triggered();
    void on_actionSpalten_markieren_triggered();
    void on_actionSpaltenCat_triggered();
    void on_actionMarkierte_Spalten_bezeichnen_triggered();
    void on_actionSpalten_verschmelzen_triggered();
    void on_actionSpalten_sortMenu_triggered();
    void on_actionSpalten_sortieren_triggered();
    void on_actionSpalten_ausf_llen_triggered();
    void on_actionNummern_in_Spalte_einsetzen_triggered();
    void on_actionNachschlagen_triggered();
    void on_actionDaten_bereinigen_triggered();
    void on_actionPr_fen_triggered();
    void on_actionDatenpr_fung_einrichten_2_triggered();
    void on_actionBasisdaten_anzeigen_triggered();
    void on_actionBasisdaten_abfragen_triggered();
    void on_actionAutoren_entfernen_triggered();
    void on_actionAutoren_erg_nzen_triggered();
    void on_actionK_rzel_f_r_Artnamen_triggered();
    void on_actionZusammenMenu_triggered();
    void on_actionZusammenzug_triggered();
    void on_actionZeilen_oder_Spalten_summarisch_auswerten_triggered();
    void on_actionZeilenSummarisch_triggered();
    void on_actionSpaltenSummarisch_triggered();
    void on_actionDeckungen_transformieren_triggered();
    void on_actionTests_triggered();
    void on_actionRegression_triggered();
    void on_actionAnova_triggered();
    void on_actionPCA_LDA_CA_triggered();
    void on_actionKreuztabelle_triggered();
    void on_action_hnlichkeiten_zwischen_Zeilen_oder_Spalten_triggered();
    void on_actionAufnahmen_bestimmen_triggered();
    void on_actionArten_markieren_2_triggered();
    void on_actionWuchsform_triggered();
    void on_actionArtenNachZW_triggered();
    void on_actionRoteListe_triggered();
    void on_actionArten_auflisten_triggered();
    void on_actionInhalte_f_r_Auflistung_der_Arten_triggered();
    void on_actionZus_tze_triggered();
    void on_actionKSBzyklisch_triggered();
    void on_actioncfZyklisch_triggered();
    void on_actionDeckungscode_w_hlen_2_triggered();
    void on_actionDeckungscodes_definieren_2_triggered();
    void on_actionArtvorkommen_auswerten_triggered();
    void on_actionDiversit_t_triggered();
    void on_actionTurnover_triggered();
    void on_actionKennartentabelle_triggered();
    void on_actionZeigerwerte_berechnen_triggered();
    void on_actionZeigerwerte_herleiten_triggered();
    void on_actionZeigerwert_Dateien_bearbeiten_triggered();
    void on_actionExterne_Statistikfunktionen_triggered();
    void on_actionExterne_Funktion_ausf_hren_triggered();
    void on_actionResultate_einsetzen_triggered();
    void on_actionStreudiagramm_triggered();
    void on_actionLiniendiagramm_triggered();
    void on_actionBiplot_triggered();
    void on_actionKarte_w_hlen_triggered();
    void on_actionGeometrische_Daten_triggered();
    void on_actionDatenbank_f_r_Arten_triggered();
    void on_actionDatenbank_f_r_Angaben_triggered();
    void on_actionExterne_Datenbanken_triggered();
    void on_actionSprache_triggered();
    void on_actionEditor_triggered();
    void on_actionUmgebung_einrichten_triggered();
    void on_actionInhalt_der_Randfelder_triggered();
    void on_actionDeckungscode_w_hlen_triggered();
    void on_actionDeckungscodes_definieren_triggered();
    void on_actionZahlenformate_triggered();
    void on_actionDatenpr_fung_einrichten_triggered();
    void on_actionEingabehilfen_triggered();
    void on_action_Lomarix_Hilfe_triggered();
    void on_actionVersion_triggered();
    void on_actionImpressum_triggered();
    void on_actionListe_der_Tastenk_rzel_triggered();
    void on_actionReservierte_Zus_tze_triggered();
    void on_actionMarkierte_Zeilen_bezeichnen_triggered();
    void on_actionResultatfensterMenu_triggered();
    void on_actionResultatfenster_triggered();
    void on_actionSpecies_scores_triggered();
    void on_actionFelder_bearbeiten_triggered();
    void on_action_hnlichkeitsmatrix_triggered();
    void on_actionRote_Liste_auswerten_triggered();
    void on_actionLokalnamen_einsetzen_triggered();
    void on_actionReset_all_triggered();
    void on_actionUmgebung_einrichten_2_triggered();
    void on_actionUmgebung_einrichten_3_triggered();
    void on_actionAffinit_ten_herleiten_triggered();
    void on_actionZeilen_transformieren_triggered();
    void on_actionMatrixplot_triggered();
    void on_actionFactor_scores_triggered();
    void on_actionFaktoren_als_Werte_triggered();

private:
    void setupWindow(const QString &programDir, const QStringList &arguments);
    // Connects each slot named on_<object>_<signal> to that signal of the window's object of
    // that name (as connectSlotsByName does), an action's slot through runCommand.
    void connectNamedSlots();
    // Inside a command, throws std::bad_alloc unless the room the panes' widget work takes can
    // be had (PaneRoomBytes): Qt's items, fonts and layouts do not check what they allocate, so
    // a command whose memory ran short stops here, at its boundary's reach, before it hands
    // the panes their work. Outside a command it does nothing (no boundary would catch it).
    void requirePaneRoom() const;
    // Notes the event-loop level an outermost command starts at (see requirePaneRoom).
    void noteCommandLoopLevel() noexcept;
    // runCommand with the command called as call(context).
    void runCommandThrough(const QString &name, void (*call)(void *), void *context);
    // After `failure` left the command `name` (an action's text, see commandName): switches off a wait cursor the command left on (when
    // none was on before it), hides the windows it opened, takes it back (when it `begun`:
    // the boundary noted the table before it), repaints the panes and tells the user. Draws on the
    // memory reserve, which it makes again at the end; repaints later where even that fails.
    void recoverFromFailure(const QString &name, const std::exception_ptr &failure, bool begun,
                            WindowsShownDuring &shown, bool busyBefore) noexcept;
    // Repaints the panes and the title once the event loop runs again.
    void repaintLater() noexcept;
    // Connects the signal to the slot through runCommand, named `name`.
    template <typename Sender, typename Signal, typename... Args>
    void connectCommand(Sender *sender, Signal signal, const QString &name, void (Lomed::*slot)(Args...))
    {
        connect(sender, signal, this, [this, name, slot](Args... args) { runCommand(name, [&] { (this->*slot)(args...); }); });
    }
    // The steps of setupWindow: the panes' corner buttons, delegates and grids; the panes'
    // signals and event filters; the window geometry and splitter sizes of the settings.
    void createPanes();
    void connectPanes();
    void restoreWindowSizes();
    // Reads the text catalogue in the language of the settings, with Qt's own texts in
    // that language, tells the user what had to be replaced, and takes the attribute and
    // layer names of the species database from it.
    void loadCatalogue();
    void setupMenus();
    void placeToolbars();
    // Gives the splitters the remembered name-pane width and header-part height.
    void keepPaneSizes();
    // Keeps the name panes equally wide and remembers the sizes the user gave the splitters.
    void syncSplitters(QChar letter);
    // The save question of a changed table: true when the caller may go on (nothing to
    // save, No, or a successful save).
    bool askSave();
    // Stores geometry, splitter sizes and cell size, and writes the settings file.
    void saveLayout();
    // Opens the request's table in the document and shows it from its first cell.
    void loadAndShow(FileRequest &request);
    // Tells the user, once after a table was opened, when many of its covers do not fit the
    // cover code in force, naming that code and where to change it.
    void tellCoverCodeMisfit();
    // The shared body of the cell-press, wheel and header slots of the four panes.
    void pressCell(int area, int row, int col);
    void wheelScroll(int area, int code);
    // Paints the label cell of a shown row (area 1 or 3) and its row head.
    void paintRowHead(int area, int viewRow, bool rowsMarked, bool tableMarked);
    // Paints the column heads and the data cells of a shown column.
    void paintColumn(int viewCol, bool rowsMarked, bool repaintAll);
    // Places and colours the corner buttons.
    void paintCornerButtons();

    // State only the window's own code reads.
    QClipboard *clipboard = nullptr;
    LomDelegate delegate1;
    LomDelegate delegate2;
    LomDelegate delegate3;
    LomDelegate delegate4;
    QStringList attrTexts;
    bool scrollBarsActive = true;
    bool dragMarking = true;
    int prevLeftCursorPos = -1;
    int prevRightCursorGap = -1;
    static int appliedCellWidth;
    static int appliedCellHeight;
    int commandDepth = 0;       // commands running inside one another
    int commandLoopLevel = 0;   // the event loops running when the outermost command began
    // The lines the open species list was last filled with: a refill that gives the same
    // lines (a cursor move along the names or down a relevé) leaves the window as it is.
    QStringList speciesListLines;
};

// Tells the user that the program's start failed (`failure`: what left it, memory running out
// above all) and that the program ends: a message, or, when not even that can be shown, a line
// on standard error. Lets nothing out.
void tellFailedStart(const std::exception_ptr &failure) noexcept;
