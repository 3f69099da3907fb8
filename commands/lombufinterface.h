// The command layer between the main window and the open table document: view model, cell writes, undo, marking, navigation.
#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "artdbrequest.h"
#include "cellmarkmap.h"
#include "cellstyles.h"
#include "cellwrites.h"
#include "checkrunview.h"
#include "clipkind.h"
#include "commandrecords.h"
#include "lombuf.h"
#include "lomsel.h"
#include "rlomcell.h"

class LomBuf;
class LomSel;
class lomArtDbModel;
class lomSettings;
class lomTable;
class QWidget;

// One step of the undo and redo lists: the cells one change wrote, with what they held
// before it (on the redo list: what its undo replaced), or the lines a delete removed, and
// where the cursor goes.
struct UndoEntry {
    std::shared_ptr<CellWrites> writes;
    RlomCell cell;        // table coordinates
    bool typed = false;   // typed into one cell; keys written while its editor stays open join it
    QString typedOver;    // typed: the cell's text before the first of those keys
    std::size_t bytes = 0;
    // The states of the table before and after the change (see LomBufInterface::isChanged).
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    // The table's cover-code kind before and after the change, when the change set it with
    // its cells (a cover transformation into another kind); -1 when it kept the kind.
    int coverKindBefore = -1;
    int coverKindAfter = -1;
};

// Why Undo cannot go back further than the oldest entry: the change that emptied the lists
// or pushed older entries out.
enum class UndoBarrier {
    None,        // nothing done since the table was opened
    StepLimit,   // older entries dropped to keep the undo list within maxUndo
    Reshaped,    // rows or columns inserted, deleted or moved
    Sorted,
    Merged,
    SplitRows,     // header rows split into new rows
    Appended,      // tables appended
    Linked,        // a table linked
    FormulaRows,   // rows by a formula
    ResultRows,    // results added as new rows
    MemoryLimit    // older entries dropped to keep the lists within maxUndoBytes
};

// A list of TAB-separated lines shown in a modeless result window under the title.
struct ResultList {
    QString title;
    QStringList lines;
};

// Carries the main window's commands onto the one document of the open table. Cells of
// a pane come in view coordinates (counted from the pane's first shown line), cells of
// the table in table coordinates; operations with a `view` flag map the cell first.
class LomBufInterface : public QObject {
    Q_OBJECT
public:
    // Creates the document with the same settings and species database (neither owned).
    LomBufInterface(lomSettings *settings, lomArtDbModel *artDb);
    ~LomBufInterface() override;

    // ---- Line counts and view windows (lombufinterface_core.cpp) -------------
    // 'K', 'A', 'C': the number of header rows, species rows, columns; 'k', 'a', 'c':
    // the lines a pane shows from its first shown line (at most 100, negative when the
    // first shown line lies beyond the end); any other letter 0.
    int getCount(QChar letter) const;
    // 'K', 'A': the header rows or species rows a save writes, without the empty rows at the
    // end of the part (the cursor adds one as it moves on past the last row).
    int getFilledRowCount(QChar letter) const;
    // The first shown header row ('k'), species row ('a') or column ('c'); other letters
    // change nothing or read 0.
    void setFirstShown(QChar letter, int index);
    int getFirstShown(QChar letter) const;
    // The view cell in table coordinates; a line beyond the end becomes -1, head panes
    // (areas 1 and 3) always give column 1, the label.
    RlomCell toTableCell(const RlomCell &viewCell) const;
    // Whether the view cell lies in the last row of its part.
    bool isLastRow(const RlomCell &viewCell) const;
    // Whether the view cell of a data pane lies in the last or the first column; false
    // for head panes.
    bool isLastColumn(const RlomCell &viewCell) const;
    bool isFirstColumn(const RlomCell &viewCell) const;

    // ---- Cells and rows (lombufinterface_core.cpp) ---------------------------
    // The label (areas 1, 3) or data text (areas 2, 4) of the cell; "" beyond the table
    // and for other areas.
    QString getCellText(bool view, const RlomCell &cell) const;
    // The type letter of the cell's row; '0' beyond the table.
    QChar getRowType(bool view, const RlomCell &cell) const;
    // Gives the letter to the view cell's row, or, when rows are marked, to the marked
    // rows of the cell's part. '0' changes nothing.
    void setRowType(const RlomCell &viewCell, QChar letter);

    // ---- Marks of the document (lombufinterface_core.cpp) --------------------
    // The document's mark question of the MarkQuery code (7 to 19).
    bool hasMarks(int code) const;
    // Fills the document's repaint sets from the current marks.
    void collectMarkedLines();

    // ---- Heads and labels (lombufinterface_heads.cpp) ------------------------
    // The head text of line viewIndex of a pane: 'k' header rows, 'a' species rows, 'h'
    // columns of the header pane, 'c' columns of the species pane; the parts chosen by
    // the border flags; "" for another kind.
    QString getHeadText(QChar kind, int viewIndex, const BorderFlags &flags) const;
    // The head texts of view lines 0 .. count - 1 as getHeadText gives them one by one; the
    // column statistics of the species pane are gathered in one pass over the rows.
    QStringList getHeadTexts(QChar kind, int count, const BorderFlags &flags) const;
    // The label of a row-type letter ("(Art)", "(Datum)" ...); "" for another letter.
    static QString getTypeLabel(QChar letter);
    // The table's file name with its folders, or only the name after the last separator.
    QString getFileName(bool fullPath) const;

    // ---- Typed cell write (lombufinterface_cellwrite.cpp) --------------------
    // Tidies the text (blanks squeezed; the caller's text receives the written form),
    // checks it at level 1 (when the area's check is on) or 2 (always), grows the table
    // when the cell lies beyond it, writes the cell and answers
    // the check code (0 when accepted or unchecked). A failed value is written too.
    int setCellText(bool view, const RlomCell &cell, QString &text, int level);
    // The normalised form of a header data value for the row type; "" when not valid.
    QString checkValue(QChar rowType, const QString &text) const;
    // The check-on-typing bit of area 1 to 4; false for other areas.
    bool isCheckOn(int area) const;
    // Loads the check option word from the setting PrfSettings and redraws the icon of
    // the check action.
    void loadCheckOptions();

    // ---- Cell editing, undo and redo (lombufinterface_undo.cpp) --------------
    // Records the view cell and its text as the edit in progress. Entering or leaving a
    // cell takes no undo entry: only a text that changes does (writeTypedText).
    void beginEdit(const RlomCell &viewCell);
    // Writes a typed text as setCellText does and, when the cell's text changed, takes
    // one undo entry with its former text (one per open edit of the cell, however often
    // it is written, and none once the text is back to what it was) and empties the redo
    // list. Answers setCellText's check code.
    int writeTypedText(const RlomCell &viewCell, QString &text, int level);
    // Empties the undo and redo lists and closes the open edit: for a command that
    // changed the table in a way the lists cannot take back, which Undo then names.
    void clearUndo(UndoBarrier reason = UndoBarrier::None);
    // The cells a command writes between these two calls become one undo step, taken back
    // and made again whole, whatever their number; the document records each write, so the
    // step costs what the command changed. A command that added, removed or moved rows or
    // columns empties the lists instead, giving `reason` to a later Undo. Calls nest: only
    // the outermost pair makes the step (UndoStep below pairs them).
    void beginUndoStep();
    // Closing the step allocates nothing that can fail: the room its entry needs is made when
    // it begins; were the writes still not to fit, they stay recorded for the next look at
    // the lists, as for a step left by an exception.
    void endUndoStep(UndoBarrier reason) noexcept;
    // Ends a step as endUndoStep does, without allocating, for a step left while an exception
    // unwinds the stack: the outermost one leaves its writes recorded in the document, and
    // the next look at the lists (takePendingWrites) makes them the step, with `reason`.
    void leaveUndoStep(UndoBarrier reason) noexcept;
    // Before a window command (the window's boundary, lombufinterface_failure.cpp): what was
    // written outside any step so far becomes its entry now, as the command's first step
    // would make it, and the table's shape, marks and changed state are noted.
    void beginCommand();
    // After an exception left the command begun last: the cells it wrote are put back, the
    // steps it finished are taken off the undo list (with the cover-code kind one of them set),
    // the rows and cells it added at the ends go, and the marks and the changed state are
    // those beginCommand noted. True when the table is as it was before the command; false
    // when the command moved, inserted or removed lines together with other writes: what
    // cannot be put back then stays, behind the barrier that empties the lists (or, for text
    // typed into the open cell, as its entry).
    // Throws nothing: where memory for the take-back itself cannot be had, it answers false
    // and the lists are emptied.
    bool takeBackFailedCommand() noexcept;
    // Whether the outermost undo step of the command begun last could not be closed for want
    // of memory (its writes are pending, as after an exception); asks once. The boundary
    // then takes the command back as one that failed.
    bool takeStepShortOfMemory();
    // Puts back the text of the open edit when it belongs to this view cell; the edit
    // is closed in any case.
    void revertEdit(const RlomCell &viewCell);
    // Takes back (undo) or makes again (redo) the newest change; `cell` receives the changed
    // cell (table coordinates), of several cells the first. False, after a message, when the
    // list is empty; Undo then names the change that emptied it, if any. A delete of rows or
    // columns comes back with those lines marked alone and goes again with no marks left; the
    // cell is then the first of the lines, on the side and in the column (for rows) or the
    // row (for columns) that `cell` held on the way in, if it held a cell of that part.
    bool undo(RlomCell &cell);
    bool redo(RlomCell &cell);
    // Whether the last successful undo or redo put back or removed rows or columns.
    bool lastUndoMovedLines() const { return undoMovedLines; }
    // The table as it is now is the one last read or saved. Until the next change, or when an
    // undo or redo leads back to it, isChanged is false.
    void markSaved();
    // The table as it is now is held by no file (imported, or read from an older form): it
    // counts as changed until it is saved.
    void markUnsaved();
    // Whether the table differs from the one last read or saved, so that a save would write
    // other bytes: true after any change that undo and redo have not led back from, also when
    // older steps were dropped or a change the lists cannot take back (their barrier) came
    // between. The one record of the changed state: it follows what the document records, so
    // a write of a cell's own text, an empty row to type into, marks and the cursor leave it.
    bool isChanged() const;
    // Applies the content operation of the request (what 14, mode the operation
    // character) to every marked cell, or to the request's cell, which is then marked.
    void editCellContents(EditRequest *request);

    // ---- Marking (lombufinterface_marking.cpp) -------------------------------
    // Removes every line, cell and table mark and the line anchors.
    void clearMarks();
    // Removes the cell marks and asks for a full repaint.
    void clearCellMarks();
    // How a press on a head marks lines, by the modifiers held (Ctrl+Shift adds a range).
    enum SelectionMode : int {
        SelectOne = 1,
        SelectRange = 2,
        SelectToggle = 3,
        SelectAddRange = 4,
        SelectDrag = 5
    };
    // SelectDrag for a drag; else by the modifiers held: Ctrl SelectToggle, Shift
    // SelectRange, Ctrl+Shift SelectAddRange, other SelectOne.
    int getSelectionMode(bool drag) const;
    // The pressed head cell limited to the table (negative indexes in the argument
    // become 0), answered in view coordinates.
    RlomCell clampViewCell(RlomCell &viewCell) const;
    // A press (or drag) on a row head (areas 1, 3) or column head (areas 2, 4).
    void markHeader(const RlomCell &viewCell, bool drag);
    // A press on a cell: Ctrl toggles it, Shift marks a block from the cell anchor, a
    // plain press clears all marks. True when the marks changed.
    bool pressCell(const RlomCell &viewCell);
    // Marks the block of cells from the cell anchor to the cell, unmarking the old block
    // when the drag came back towards the anchor.
    void dragCellMarks(const RlomCell &cell, bool view);
    // Marks every cell of the cell's pane (only the area is read).
    void markPane(const RlomCell &cell, bool clearFirst);
    // Marks one cell; with `alone` the other marked cells of its area are unmarked.
    void markCell(const RlomCell &cell, bool alone, bool view);
    // Marks (or toggles) the view cell's row, or, for a data pane, its column.
    void markRow(const RlomCell &viewCell, bool clearFirst, bool toggle);
    void markColumn(const RlomCell &viewCell, bool clearFirst, bool toggle);
    // Sets the whole-table mark, or inverts it while exactly Ctrl is held.
    void markTable(bool clearFirst);
    // Marks every header row ('k'), species row ('a') or column (other letters).
    void markAllLines(QChar kind, bool clearFirst);
    // Whether something is marked and it is of the kind only ('k', 'a', 'r', 'c', 'f').
    bool onlyMarked(QChar kind) const;
    // Questions about a view cell: its row marked, its column marked (head panes: the
    // whole table), its row or column in the marked area, the cell itself marked.
    bool isRowMarked(const RlomCell &viewCell) const;
    bool isColumnMarked(const RlomCell &viewCell) const;
    bool isInMarkedArea(const RlomCell &viewCell, bool scope) const;
    bool isCellMarked(const RlomCell &viewCell) const;

    // ---- Navigation (lombufinterface_navigation.cpp) -------------------------
    // Walks from the request's cell in its direction until the stop rule (or, with
    // marks, the next marked line or cell) holds; answers the cell reached, in table
    // coordinates. The walk stays in the part where it starts.
    RlomCell navigate(NavigateRequest *request);
    // Whether the walk goes on past the table cell (the rule already resolved).
    bool keepWalking(const RlomCell &cell, int direction, int stopRule,
                     const QString &startText) const;

    // ---- Data check (lombufinterface_check.cpp) ------------------------------
    // Checks the cell at checkPos by checkMode and checkSubMode: 1 when it is acceptable
    // or was repaired, 0 when the run must stop there (checkError set) or a species name
    // waits for a decision. Fills currentText and suggestedText.
    int checkCell();
    // Walks the cursor's area from the table cell on, cell by cell, checking, repairing
    // and offering replacements of species names, until a cell fails or the area ends;
    // the view follows the run. The caller shows the report (showCheckReport) afterwards.
    void runCheck(const RlomCell &startCell, CheckRunView &view);
    // The final message of a species command: the check message of checkError, or
    // "Alle Daten OK" / "Alle Daten bearbeitet" after a finished run; clears checkError.
    void showCheckReport();

    // ---- Species-name services (lombufinterface_species*.cpp) ---------------
    // Looks up the species name in the view cell and writes the chosen name into the
    // cell; true when a name was written.
    bool lookUpName(const RlomCell &viewCell);
    // Shows one kind of species data (field code 14 or 16 to 22) of the name in the view
    // cell in a result window, or a message.
    void showBaseData(const RlomCell &viewCell, int fieldCode, QWidget *parent);
    // Appends the listing of the species rows (frequency, column or cover form by the
    // cursor's view cell and the marks) with the chosen database items to `lines`.
    void listSpecies(const RlomCell &cursorCell, QStringList &lines);
    // Rewrites every (marked) species name: mode 5 local names, 6 authors removed,
    // 7 authors added, 8 abbreviations. The names the list does not know are named in the
    // closing message and listed, each with its row, in a result window beside `parent`.
    void editSpeciesNames(int mode, QWidget *parent = nullptr);
    // The species database's doubtful entries of the request's report kind, shown in a
    // result window (or a message when there are none).
    QMultiMap<int, int> reportArtDb(const ArtDbRequest &request, QWidget *parent);
    // Opens a modeless result window with the list; it is also kept in lastResultList.
    void showResultList(const ResultList &list, QWidget *parent);

    // ---- Delete, insert, fill and number (lombufinterface_delete.cpp, _fill.cpp)
    // Runs a delete request: target 17 rows, 18 columns, 19 cells, 20 rows and columns,
    // 21 everything not marked; the mode chooses emptying or deleting (see deleteCells).
    void deleteMarked(EditRequest *request);
    // Deletes the marked rows ('r') or columns (other kinds); with useCell and none
    // marked, the cursor's row or column (a head pane's column: the labels).
    void deleteLines(QChar kind, const RlomCell &viewCell, bool useCell);
    // On the marked cells of all areas, or the cursor cell when nothing is marked: 25
    // empties, 32 removes moving up, 33 removes moving left, 36 and 37 delete their rows
    // or columns. Answers the cursor in table coordinates.
    RlomCell deleteCells(int mode, const RlomCell &viewCell);
    // Removes the area's marked cells in the columns below the set's size, the cells
    // below moving up; the cell marks keep their old positions.
    void removeMarkedCellsUp(int area, const LomSel *columns);
    // Removes the marked cells of area 2 or 4, the rest of each row moving left.
    void removeMarkedCellsLeft(int area);
    // Appends one empty row to the header part (area <= 2) or the species part. The row
    // stays whatever undo takes back, and it changes nothing a save writes.
    void appendRow(int area);
    // Kind 1, 2 fills rows or columns; 3, 4, 5 number one header row (in order, random,
    // continued from the cell); 6 appends category rows; 7, 8 number the result fields.
    void fillOrNumber(int kind, const RlomCell &viewCell, class QWidget *parent);

    // ---- Copy and paste (lombufinterface_paste.cpp, lombufinterface_clipboard.cpp)
    // Copies the marked part, or the cursor cell, to the clipboard (null: the system's)
    // and sets clipKind to ClipRows, ClipColumns or ClipCells.
    void copyToClipboard(const RlomCell &viewCell, class QClipboard *clipboard = nullptr);
    // Pastes the clipboard's text (null: the system's) or inserts empty lines or cells
    // as the request's target and mode say.
    void paste(EditRequest *request, class QClipboard *clipboard = nullptr);
    // The paste with the given text in place of the clipboard's.
    void pasteText(EditRequest *request, const QString &clipText);
    // The three kinds of target; the cell is the cursor in table coordinates, the lines
    // are TAB-delimited. The table grows where the lines reach beyond it.
    void pasteRows(const RlomCell &tableCell, const EditRequest *request,
                   const struct PasteRange &range, const QStringList &lines);
    void pasteColumns(const RlomCell &tableCell, const EditRequest *request,
                      const struct PasteRange &range, const QStringList &lines);
    void pasteCells(const RlomCell &tableCell, const EditRequest *request,
                    const struct PasteRange &range, const QStringList &lines);

    // ---- Species analyses, category summaries and comparisons (lombufinterface_analyses.cpp)
    // Completes the request from the data-check options and the settings and runs its
    // analysis (kind 0 runs nothing). True when header rows were added.
    bool runSpeciesAnalysis(struct AnalysisOptions &options, QWidget *parent);
    // The category summary of the request (its cell in view coordinates) in the modal
    // window "Zusammenzug"; kind 21 is resolved from the marks and written back.
    void runZusammenzug(struct ZusammenzugRequest *request, QWidget *parent);
    // The similarity matrix (mode 3) or the determination against request.reference
    // (mode 1); other modes do nothing. True when the determination added header rows.
    // Completes the transforms from the cover code in force.
    bool runSimilarity(struct SimilarityRequest &request, QWidget *parent);
    // The reference table of a determination, read from `file` (asked for in the table's
    // folder when empty, and then set): null when no file was chosen or it could not be read,
    // which its reader has said.
    std::unique_ptr<LomBuf> readReferenceTable(QString &file);

    // ---- The layer's state, read and set by the window ----------------------
    // The open table, owned by this layer.
    LomBuf *document() const { return buf; }
    // How often the table's state moved: every change the document recorded, every undo and
    // redo and every take-back counts. The window compares it before and after a command to
    // know whether to paint the panes anew; whether a save is due is isChanged's.
    std::uint64_t changeCount() const { return stateMoves + (buf->hasUntakenWrites() ? 1 : 0); }
    // The ClipKind of what the clipboard holds, and whether this layer's copy wrote it.
    int clipboardKind() const { return clipKind; }
    bool wroteClipboard() const { return clipWritten; }
    // The clipboard changed: unless this layer's own copy wrote it, it now holds text
    // from elsewhere (ClipForeign). Either way the next change is someone else's.
    void noteClipboardChanged();
    // Whether find and replace has begun its walk; a new run that is not yet started may
    // stop on the current cell.
    bool isFindStarted() const { return findStarted; }
    void setFindStarted(bool on) { findStarted = on; }
    // Whether a cell edit has begun and was not reverted.
    bool isEditStarted() const { return editStarted; }
    // The row-result window (null until first opened, and once closed, when it goes) and
    // whether it is open.
    lomTable *rowResultWindow() const;
    bool isRowResultWindowOpen() const { return resultWindowOpen; }
    // The undo and redo entries, newest last.
    const QList<UndoEntry> &undoEntries() const { return undoList; }
    const QList<UndoEntry> &redoEntries() const { return redoList; }
    // The list a species service showed last; empty once forgotten.
    const ResultList &shownResultList() const { return lastResultList; }
    void forgetShownResultList() { lastResultList = ResultList{}; }
    // The tree entry of the external function picked last.
    QString externFunctionChoice() const { return externChoice; }

    // ---- The check run ----------------------------------------------------------
    // The species command to run (CheckMode) with its variant; the one-argument form
    // keeps the variant.
    void setCheckMode(int mode) { checkMode = mode; }
    void setCheckMode(int mode, int subMode)
    {
        checkMode = mode;
        checkSubMode = subMode;
    }
    // The check code of the last cell that failed its check (0: none).
    int lastCheckError() const { return checkError; }
    void setCheckError(int code) { checkError = code; }
    // The table cell under examination, where the next single check looks.
    RlomCell checkPosition() const { return checkPos; }
    void setCheckPosition(const RlomCell &cell) { checkPos = cell; }
    // The text of the examined cell as the check read it, and the replacement proposed.
    QString checkedText() const { return currentText; }
    QString checkSuggestion() const { return suggestedText; }
    // Whether the last check run reached the end of its area.
    bool isCheckFinished() const { return checkFinished; }
    // The CheckOption bits the typed writes and the checks follow.
    unsigned checkOptionBits() const { return checkOptions; }
    void setCheckOptionBits(unsigned bits) { checkOptions = bits; }

    // The undo list keeps the newest maxUndo entries, and the two lists together keep at
    // most maxUndoBytes: the former cell contents and the texts that only the entries keep
    // alive. The oldest entries of the undo list go first, then the farthest of the redo
    // list, and a newest entry bigger than that alone is kept alone.
    static constexpr int maxUndo = 128;
    static constexpr std::size_t maxUndoBytes = std::size_t(256) << 20;
    // The byte bound in force (maxUndoBytes unless a test sets a smaller one).
    void setUndoByteLimit(std::size_t bytes) { undoByteLimit = bytes; }

    // ---- Table files and appending (lombufinterface_files.cpp, lombufinterface_append.cpp)
    // Removes the empty header rows, species rows and columns at the ends of the table;
    // each part keeps at least one row, the table one column.
    void trimTable();
    // What an import of the form (FileOpenMode) brought in, for the user: the header rows
    // and species rows recognised and, for lines, where the species rows begin.
    QString importSummary(int form) const;
    // Asks for table files and adds them (appendrequest.h): kind 1 as new columns, rows
    // matched by row head, kind 2 as rows below. Duplicate row heads are reported in one
    // message.
    void appendTables(struct AppendRequest *request);
    // Merges the header rows ('k') or species rows ('a') of the other table into this
    // one, its data written from firstColumn on; a row head not found becomes a new row.
    // Sets the request's two duplicate counts.
    void mergeRowsByHead(QChar part, int firstColumn, struct AppendRequest *request, LomBuf *other);
    // 'c' with a list: pads the list with name to one entry per column. Otherwise inserts
    // a row labelled name: 'k' a "C" row after the header rows, 'a' a "K" row after the
    // species rows, 'A' a "K" row before them, any other kind a "C" row before the header rows.
    void addSourceNote(QChar kind, const QString &name, QList<QString> *sources);

    // ---- Find and replace, merge and split, marking by criteria ---------------
    // (lombufinterface_find.cpp, lombufinterface_merge.cpp, lombufinterface_criteria.cpp;
    // the request records come from findreplacerequest.h and lombuf.h.)
    // One step of find and replace on the area of the request's start cell: find the
    // next match, replace and find on, replace to the end of the area, or mark every
    // match; the request receives the status, the counts and the result cell.
    void findReplace(struct FindReplaceRequest *request);
    // The text with every occurrence of the search text replaced (an empty text for
    // "#0"); an empty search text changes nothing.
    QString replaceInText(const QString &text, const struct FindReplaceRequest *request);
    // Moves the table cell to the next (7) or previous (6) cell of its area and
    // returns it; row -1 past either end.
    RlomCell stepCell(RlomCell *cell, int direction) const;
    // Merges the marked header rows, species rows or columns (mode 6) or the lines with
    // equal keys (7 to 9); answers the number of lines removed, -1 when nothing could be
    // merged (the table then unchanged). Clears all marks after a merge.
    int mergeLines(struct MergeRequest *request);
    // Writes parts of the chosen header rows, or the column categories, into new header
    // rows at the end of the header part; -1 for a mode not offered, else 0.
    int splitKopfRows(struct MergeRequest *request);
    // The labels of all header rows, or of all species rows.
    QStringList getKopfLabels() const;
    QStringList getArtenLabels() const;
    // Carries out a marking command: plain marking (action 2), marking by a criterion of
    // the table (1) or species rows through the species database (3). Sets the request's
    // new-header-row flag when labelling the columns added a header row.
    void markByCriteria(struct MarkRequest *request, class QWidget *parent);

    // ---- Statistics commands (lombufinterface_calc.cpp) ---------------------
    // Runs one calculation request of the main window: empties the engine, takes the "NA"
    // cover option from the data-check options and routes the request by category to the
    // formula rows, the cover transformation, the cross table or the common
    // road (collect, calculate, place).
    void runCalcRequest(struct CalcRequest &request, QWidget *parent);
    // Rewrites the cover cells of the species rows of role set 4 by the request's operation
    // (OperationRecodeCover to OperationRankCode); cancelled, it leaves them as they were.
    // When the rewritten covers stand in another cover-code kind than the table's, the
    // table's kind follows them in the same undo step if every species row was rewritten;
    // otherwise the user is told that the other rows keep the table's kind. A transformation
    // that changed no cell keeps the kind.
    void transformCovers(const struct CalcRequest &request);
    // One new 'F' header row per marked header row by a formula from the formula editor; a
    // message when no header row is marked, nothing when the editor is cancelled.
    void transformRowsByFormula();
    // Opens the modeless row-result window, or refills it while it is open.
    void showResultWindow(QWidget *parent);
    // Empties the result cell of every row and refills the row-result window while open.
    void clearRowResults(const QString &answer, QWidget *parent);

    // ---- Linking and splitting tables (lombufinterface_link*.cpp; linkrequest.h) ----
    // Adds the reference table's header rows (and with the request's flag its species
    // rows) at the end of each part and fills each column from the reference relevé with
    // the same key, or the nearest one within the largest distance (its distance then in
    // a header row "Abstand"). Columns without a key stay empty.
    void linkTables(struct LinkRequest *request, QWidget *parent);
    // Writes each group of columns (by header-row values, into a number of groups, or
    // into blocks) to <table name>_<label>.<suffix> beside the table file, asking before
    // overwriting; a label too long for a file name is shortened. Closes with one message
    // that lists the files written and names every part not written with the reason. Row
    // marks end cleared, the column marks hold the last group handled.
    void splitTable(struct SplitRequest *request);

    // ---- Raster import (lombufinterface_grid.cpp) ----------------------------
    // Asks for an ESRI ASCII grid file and makes every raster cell a column: header
    // rows "X", "Y" and "Z" (type 'F') hold its centre and value, row 0 "Header" the
    // raster's six header values. Writes through the unchecked typed cell write.
    void importAsciiGrid();

    // ---- External statistics exchange (lombufinterface_extern.cpp) ------------
    // Lets the user pick a function of the external catalogue (the last one picked is
    // current) and its parameters, writes the command and data files for the external
    // program and says that they are ready.
    void runExternFunction(QWidget *parent);
    // The external program's result file: shown in a modal result window (`show`), or
    // put into the table as new header rows or a species result. Refills the row-result
    // window while it is open.
    void insertExternResults(bool show, QWidget *parent);

    // ---- Row and column statistics dialogs (lombufinterface_statdialogs.cpp) ----
    // The column-summaries dialog: the marked header rows become role set 1; after OK the
    // request gets CategorySummary, OperationPerColumn, the data role and the chosen statistic bits.
    // Cancel (or no dialog) leaves the request as it came.
    void askColumnStatistics(struct CalcRequest &request, lomSettings *settings, QWidget *parent);
    // The row-summaries dialog, also serving the indicator values (CategoryIndicatorValues on
    // entry) and the scores (CategoryEvaluation): after OK the chosen statistics with their
    // weighted and trimmed variants, data roles and options are in the request. Cancel sets
    // CategoryNone.
    void askRowStatistics(struct CalcRequest &request, lomSettings *settings, QWidget *parent);
    // Adds the weighted and/or trimmed variants of every chosen statistic that comes in a
    // group of four bits; without keepPlain the plain bits (and with both variants the
    // single-variant bits) are removed.
    static void addStatisticVariants(struct CalcRequest &request, bool weighted, bool trimmed,
                                     bool keepPlain);
    // The same for one group: base bit `base` of `word`; nothing when it is not set.
    static void addVariantGroup(quint32 &word, quint32 base, bool weighted, bool trimmed,
                                bool keepPlain);
    // The sort command at the current view cell: "NA" covers follow the data-check options;
    // species rows by a result field ask for the field first (Cancel sorts nothing, what 0);
    // columns sorted from a header cell with no header row marked use the cell's header
    // row as the key. A sort that moved no line keeps the undo lists.
    void runSort(struct SortRequest &request, const RlomCell &viewCell, QWidget *parent);

    // ---- Graphs (lombufinterface_graphs.cpp) ----
    // Opens a graph window of the GraphType (1 scatter, 2 line, 3 biplot, 4 matrix plot) on
    // the open table, with this layer's settings and species database, shown beside the
    // parent (which owns it) and not modal.
    class lomGraph *newGraph(int type, QWidget *parent);

private:
    // Puts back every cell written since the open undo step began, so that a command whose
    // progress was cancelled leaves the table as it found it (cells only: no row added,
    // removed or moved since).
    void takeBackStepWrites();
    // The head texts of the species pane's view columns firstView .. firstView + count - 1.
    QStringList speciesColumnHeads(int firstView, int count, const BorderFlags &flags) const;
    bool clipWritten = false;                // the copy command wrote the clipboard
    bool findStarted = false;                // find and replace has begun its walk
    bool resultWindowOpen = false;           // the row-result window is open
    bool editStarted = false;                // a cell edit has begun and was not reverted
    int clipKind = ClipNothing;              // a ClipKind
    RlomCell editCell{KopfHeadArea, 0, 0};   // the table cell whose edit began last
    QString editText;                        // its text when the edit began
    bool typedRecorded = false;              // typing in the open edit already took its undo entry
    LomBuf *buf = nullptr;                   // the open table, owned
    lomSettings *settings = nullptr;
    lomArtDbModel *artDb = nullptr;
    QPointer<lomTable> resultWindow;               // the row-result window, made on first use
    QList<UndoEntry> undoList;                     // newest last, at most maxUndo entries
    QList<UndoEntry> redoList;                     // newest last
    UndoBarrier undoBarrier = UndoBarrier::None;   // why Undo cannot go back further
    std::size_t undoByteLimit = maxUndoBytes;
    // The bytes the entries that went since the last tidy counted, which may have kept texts
    // alive alone; the bytes the entries made or swapped since the last exact count counted.
    std::size_t textBytesDropped = 0;
    std::size_t bytesSinceCount = 0;
    // Entries, or a pending record holding texts, were thrown away since the last tidy:
    // emptying lists that held nothing frees nothing.
    bool entriesCleared = false;
    int undoStepDepth = 0;                            // undo steps begun and not yet ended
    std::shared_ptr<CellWrites> stepRecord;           // the open step's record, made when it began
    bool undoStepLeft = false;                        // an undo step was left while unwinding; its writes are pending
    UndoBarrier leftStepReason = UndoBarrier::None;   // that step's reason
    bool stepShortOfMemory = false;                   // the last step was left as its close ran out of memory
    // The room the byte count of an entry works in (LomBuf::textBytesNamed), made when a step
    // begins, so that closing a step that adds no texts allocates nothing.
    mutable std::vector<char> countRoom;
    int undoEntriesMade = 0;          // entries pushUndo has made so far
    std::uint64_t listsCleared = 0;   // how often clearUndo emptied the lists
    std::uint64_t growthClears = 0;   // of them, for steps that only added rows or cells at the ends
    // What beginCommand noted before the running window command.
    struct CommandStart {
        int kopfRows = 0;
        int artRows = 0;
        int columns = 0;
        std::uint64_t state = 0;
        std::uint64_t saved = 0;
        std::uint64_t cleared = 0;
        std::uint64_t growthClears = 0;
        int entriesMade = 0;
        bool tableMarked = false;
        LomSel lineMarks[3];        // 'k', 'a', 'c'
        CellMarkMap cellMarks[4];   // by area, KopfHeadArea first
    } commandStart;
    bool undoMovedLines = false;   // the last undo or redo moved rows or columns
    // The table's states are named by numbers: every change gives the table a new one, undo
    // and redo give back the one an entry names. The state last read or saved is savedState,
    // NoState once no step can lead back to it.
    static constexpr std::uint64_t NoState = ~std::uint64_t(0);
    std::uint64_t tableState = 0;
    std::uint64_t savedState = 0;
    std::uint64_t lastState = 0;
    std::uint64_t stateMoves = 0;            // how often tableState moved (changeCount)
    int checkMode = 0;                       // the species command running (CheckMode)
    int checkSubMode = 7;                    // its variant
    int checkError = 0;                      // check code of the last cell that failed its check
    RlomCell checkPos{KopfHeadArea, 0, 0};   // the table cell under examination in a check run
    QString currentText;                     // the text of checkPos as the check read it
    QString suggestedText;                   // the replacement the check proposes
    bool checkFinished = false;              // the last check run reached the end of its area
    unsigned checkOptions = 0;               // CheckOption bits
    ResultList lastResultList;               // the list a species service showed last
    QString externChoice;                    // tree entry of the external function picked last

    // Whether the newest undo entry is the one typing in the open edit took for the table cell.
    bool isTypedEntryNewest(const RlomCell &tableCell) const;
    // Takes what the document recorded since the last entry: a change made outside any undo
    // step becomes an entry of its own, rows moved by it empty the lists.
    void takePendingWrites();
    // Makes what the document recorded since the step began the step's entry, or empties the
    // lists for `reason` when the step added, removed or moved rows or columns.
    void finishUndoStep(UndoBarrier reason) noexcept;
    // The body of takeBackFailedCommand, which may run out of memory.
    bool putBackFailedCommand();
    // Makes the room the step's entry takes: its record and a place in the undo list.
    void makeStepRoom();
    // Empties both lists without allocating, naming `reason` to a later Undo: the table
    // changed in a way no entry could keep.
    void forgetSteps(UndoBarrier reason) noexcept;
    // What the document recorded since it was last asked. Rows or cells added at the ends
    // stay whatever undo takes back: no state before them can be the saved one any more.
    CellWrites takeRecorded();
    // A state no entry and no save named before.
    std::uint64_t newState() { return ++lastState; }
    // The table is now in the state: every move of tableState goes through here.
    void moveState(std::uint64_t state)
    {
        tableState = state;
        ++stateMoves;
    }
    // Empties the lists for `reason` when the command wrote the table (the document recorded
    // its writes); a command that wrote nothing keeps them and the table's state.
    void clearUndoIfWritten(UndoBarrier reason);
    // Moves the newest entry of the undo list back out of the table (or of the redo list into
    // it again, forward) and onto the other list; `cell` as for undo.
    bool swapNewest(bool forward, RlomCell &cell);
    // The cursor cell after an entry of removed lines was taken back or made again.
    RlomCell movedLineCell(const CellWrites &writes, const RlomCell &at) const;
    // Makes the writes the newest undo entry (nothing when they are empty), emptying the redo
    // list and dropping the oldest entries beyond the bounds. A typed entry is given the
    // cell's text before the typing.
    void pushUndo(CellWrites &&writes, const RlomCell &cell = RlomCell{}, bool typed = false,
                  const QString &typedOver = QString());
    // The bytes an entry counts against the bound: its record and, at most, the texts it names.
    std::size_t entryBytes(const CellWrites &writes) const;
    // The entries of both lists in the order the byte bound drops them: the undo list from
    // its oldest, then the redo list from its farthest.
    std::vector<UndoEntry *> entriesByAge();
    // Drops entries in that order while the lists keep more than undoByteLimit, the newest
    // entry (the one pushed, undone or redone last) staying; the texts each entry alone
    // keeps alive are counted exactly first when entries of an eighth of the bound came
    // since they last were.
    void keepUndoBytes(const CellWrites *newest) noexcept;
    // Gives each entry the bytes of its record and of the texts it alone keeps alive (a text
    // several entries name counts for the last of them), and returns their sum.
    std::size_t countHeldTexts();
    // countHeldTexts, or `estimate` (a sum that never falls short) when memory for the count
    // cannot be had.
    std::size_t countHeldTextsOr(std::size_t estimate) noexcept;
    // Between commands: forgets the pools' texts that no cell and no entry holds, when
    // entries that held an eighth of the bound went, the pools grew well past what was held
    // at the last tidy, or the lists were emptied.
    // Without the memory for it, the tidy waits for a later one.
    void tidyTexts() noexcept;
    // After a cover transformation that made the newest undo entry: the table's cover-code
    // kind follows the rewritten covers (see transformCovers), and the entry carries the
    // change of kind with the cells.
    void followCoverKind(const struct CalcRequest &request);
    // Sets the table's cover-code kind (the setting DeckSetting).
    void setCoverKind(int kind);
    // The mapped cell when `view` is set, else the cell itself.
    RlomCell mapped(bool view, const RlomCell &cell) const;
    // The line a table cell stands for on a head press: its row in the head panes, its
    // column in the data panes.
    static int lineIndex(const RlomCell &cell);
    // The kind of line marks ('k', 'a', 'c') a head press in the area works on.
    static QChar lineKindOf(int area);
    // The species-name check of the typed write: the code, the text replaced by the found name.
    int checkSpeciesName(QString &text, int level);
    // Unmarks the block of area cells between the two corners, adding its lines to the
    // repaint sets.
    void unmarkBlock(int area, const RlomCell &corner1, const RlomCell &corner2);
    // One step of a walk; false when the step is not possible.
    bool stepWalk(RlomCell &cell, int direction) const;
    // A look-up of the name in the services' form (restoring markers, no abbreviated rank
    // words); `answer` starts as No.
    QString lookupName(const QString &name, int kind, int code, bool fullNames, int &answer);
    // The species-name part of checkCell.
    int checkSpeciesCell();
    // The replacement step of a check run for a species name that passed its look-up:
    // 0 stops the run.
    int offerReplacement(CheckRunView &view, bool &replaceAll, bool &busy);
    // Takes the choice among several found names of a check run; false stops the run.
    bool chooseCheckedName(CheckRunView &view, bool replaceAll);
    // Moves checkPos to the next cell of the run; false (checkFinished set) past the end.
    bool advanceCheck(int lastRow, int columns, CheckRunView &view);
    // The steps of findReplace: marking every match of the area (and, as asked, their rows
    // and columns), and one find or replace step from the start cell.
    void markAllMatches(struct FindReplaceRequest &r, int area);
    void markMatchLines(struct FindReplaceRequest &r, int area);
    void findOrReplaceFrom(struct FindReplaceRequest &r, const RlomCell &start, bool replacing);
    // The steps of markByCriteria: plain marking, marking by a criterion of the table, and
    // species rows through the species database.
    void markPlain(const struct MarkRequest &r);
    void markByTableCriterion(struct MarkRequest &r);
    void markSpeciesByDatabase(struct MarkRequest &r, QWidget *parent);
    // Marks the species rows whose accepted name another row of the table shares.
    void markSharedAcceptedNames(QWidget *parent);
    // The steps of editSpeciesNames: the choice its mode needs (the local-name column or
    // the abbreviation lengths; false when cancelled), and one name rewritten, counting
    // the names the list does not know and those without a local name.
    bool askSpeciesNameOptions(int mode, int &localColumn, QPair<int, int> &lengths);
    QString rewrittenSpeciesName(int mode, const QString &name, int localColumn, const QPair<int, int> &lengths,
                                 int &notFound, int &withoutLocalName);
};

// The cells a command changes become one undo step (LomBufInterface::beginUndoStep), from
// the making of this object to its end; rows or columns it adds, removes or moves empty the
// lists for the reason given. Ended by an exception, the step allocates nothing on the way
// out and leaves its writes recorded: the window's boundary takes them back
// (takeBackFailedCommand); were it not, the next look at the lists would make them an entry.
class UndoStep {
public:
    explicit UndoStep(LomBufInterface &layer_, UndoBarrier reason_ = UndoBarrier::Reshaped)
        : layer(layer_), reason(reason_), exceptionsAtStart(std::uncaught_exceptions())
    {
        layer.beginUndoStep();
    }
    ~UndoStep()
    {
        // More exceptions in flight than at the start: this one is unwinding through the step.
        if (std::uncaught_exceptions() > exceptionsAtStart)
            layer.leaveUndoStep(reason);
        else
            layer.endUndoStep(reason);
    }
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;

private:
    LomBufInterface &layer;
    const UndoBarrier reason;
    const int exceptionsAtStart;
};
