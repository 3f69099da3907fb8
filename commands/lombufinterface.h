// The command layer between the main window and the open table document: view model, cell writes, undo, marking, navigation.
#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

#include "cellstyles.h"
#include "commandrecords.h"
#include "rlomcell.h"

class LomBuf;
class LomSel;
class lomArtDbModel;
class lomSettings;
class lomTable;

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
    // The label of a row-type letter ("(Art)", "(Datum)" ...); "" for another letter.
    static QString getTypeLabel(QChar letter);
    // The table's file name with its folders, or only the name after the last separator.
    QString getFileName(bool fullPath) const;

    // ---- Typed cell write (lombufinterface_cellwrite.cpp) --------------------
    // Tidies the text (blanks squeezed; the caller's text receives the written form),
    // checks it at level 1 (when the area's check is on) or 2 (always), grows the table
    // when the cell lies beyond it, writes the cell, sets the modified flag and answers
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
    // Records the view cell and its text as the edit in progress and as an undo entry;
    // empties the redo list.
    void beginEdit(const RlomCell &viewCell);
    // Puts back the text of the open edit when it belongs to this view cell; the edit
    // is closed in any case.
    void revertEdit(const RlomCell &viewCell);
    // Takes back (undo) or makes again (redo) the newest cell change; `cell` receives the
    // changed cell (table coordinates). False, after a message, when the list is empty.
    bool undo(RlomCell &cell);
    bool redo(RlomCell &cell);
    // Applies the content operation of the request (what 14, mode the operation
    // character) to every marked cell, or to the request's cell, which is then marked.
    void editCellContents(EditRequest *request);

    // ---- Marking (lombufinterface_marking.cpp) -------------------------------
    // Removes every line, cell and table mark and the line anchors.
    void clearMarks();
    // Removes the cell marks and asks for a full repaint.
    void clearCellMarks();
    // 5 for a drag; else by the modifiers held: Ctrl 3, Shift 2, Ctrl+Shift 4, other 1.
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
    // Appends one empty row to the header part (area <= 2) or the species part.
    void appendRow(int area);
    // Kind 1, 2 fills rows or columns; 3, 4, 5 number one header row (in order, random,
    // continued from the cell); 6 appends category rows; 7, 8 number the result fields.
    void fillOrNumber(int kind, const RlomCell &viewCell, class QWidget *parent);

    // ---- Copy and paste (lombufinterface_paste.cpp, lombufinterface_clipboard.cpp)
    // Copies the marked part, or the cursor cell, to the clipboard (null: the system's)
    // and sets clipKind to 9, 10 or 14.
    void copyToClipboard(const RlomCell &viewCell, class QClipboard *clipboard = nullptr);
    // Pastes the clipboard's text (null: the system's) or inserts empty lines or cells
    // as the request's target and mode say; sets the modified flag.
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

    // ---- Members ------------------------------------------------------------
    bool modified = false;          // a command of the layer changed the table
    bool clipWritten = false;       // the copy command wrote the clipboard
    bool findStarted = false;       // find and replace has begun its walk
    bool resultWindowOpen = false;  // the row-result window is open
    bool editStarted = false;       // a cell edit has begun and was not reverted
    int clipKind = 6;               // 6 nothing, 9 rows, 10 columns, 13 foreign text, 14 cells
    RlomCell editCell{1, 0, 0};     // the table cell whose edit began last
    QString editText;               // its text when the edit began
    LomBuf *buf = nullptr;          // the open table, owned
    lomSettings *settings = nullptr;
    lomArtDbModel *artDb = nullptr;
    lomTable *resultWindow = nullptr;   // the row-result window, made on first use
    QList<UndoEntry> undoList;      // newest last, at most maxUndo entries
    QList<UndoEntry> redoList;      // newest last
    int checkMode = 0;              // the species command running (CheckMode)
    int checkSubMode = 7;           // its variant
    int checkError = 0;             // check code of the last cell that failed its check
    RlomCell checkPos{1, 0, 0};     // the table cell under examination in a check run
    QString currentText;            // the text of checkPos as the check read it
    QString suggestedText;          // the replacement the check proposes
    bool checkFinished = false;     // the last check run reached the end of its area
    unsigned checkOptions = 0;      // CheckOption bits

    static constexpr int maxUndo = 128;

private:
    // The mapped cell when `view` is set, else the cell itself.
    RlomCell mapped(bool view, const RlomCell &cell) const;
    // The line a table cell stands for on a head press: its row in the head panes, its
    // column in the data panes.
    static int lineIndex(const RlomCell &cell);
    // The line-mark set a head press in the area works on.
    LomSel *lineSetOf(int area) const;
    // The species-name check of the typed write: the code, the text replaced by the found name.
    int checkSpeciesName(QString &text, int level);
    // Unmarks the block of area cells between the two corners, adding its lines to the
    // repaint sets.
    void unmarkBlock(int area, const RlomCell &corner1, const RlomCell &corner2);
    // One step of a walk; false when the step is not possible.
    bool stepWalk(RlomCell &cell, int direction) const;
};
