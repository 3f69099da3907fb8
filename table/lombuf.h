// The table document: header and species rows in four cell areas, marks and structural edits.
#pragma once

#include <QBitArray>
#include <QChar>
#include <QList>
#include <QObject>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "cellmarkmap.h"
#include "cellrows.h"
#include "cellwrites.h"
#include "clipkind.h"
#include "linestatistic.h"
#include "lommath.h"
#include "lomsel.h"
#include "markrequest.h"
#include "mergerequest.h"
#include "rlomcell.h"
#include "rowresultoptions.h"
#include "sortrequest.h"
#include "textbytes.h"

class KeySet;
class QByteArray;
class RegularFile;
class TextEncoder;
class QTextStream;
class lomSettings;
struct FileRequest;
class lomArtDbModel;
class QWidget;
class LomProgress;
struct CalcRequest;
struct NumberFormat;
enum class TextCheck;

// For header rows, species rows and columns: the index of the last line to keep (the
// last line in use, at least 0), or -1 when the last line itself is in use.
struct TableExtent {
    int lastKopfRow = -1;
    int lastArtRow = -1;
    int lastColumn = -1;
};

// Paging of a 100-line view window: the new first shown index and its change from
// `first`, for a cursor at `windowPos` relative to the window and `total` lines.
QPair<int, int> scrollFirstShown(int windowPos, int total, int first);

// One survey table: header rows (site data) and species rows (cover values), one
// column per relevé. Rows have three head cells (type letter, label, result cell)
// and one data cell per column; a cell's value is its text, an empty text is empty.
class LomBuf : public QObject {
    Q_OBJECT
public:
    // The four areas stay empty until a reader or normalizeTable fills them.
    LomBuf(lomSettings *settings, lomArtDbModel *artDb);
    ~LomBuf() override;

    // ---- Extent -------------------------------------------------------------
    int kopfRowCount() const { return int(kopfHeads.size()); }
    int artRowCount() const { return int(artHeads.size()); }
    // The number of data cells of header row 0; 0 while there is no header row.
    int columnCount() const { return kopfData.rowSize(0); }

    // ---- Cells (lombuf_model.cpp) -------------------------------------------
    // The cell's text; "" for an address outside the areas.
    QString getCellText(const RlomCell &cell) const;
    // Replaces the cell's text; an address outside the areas changes nothing.
    void setCellText(const RlomCell &cell, const QString &text);
    // ---- Recording writes for undo (lombuf_journal.cpp) ---------------------
    // From now on every change of a cell is recorded with the cell's former content, a few
    // bytes a data cell; nothing of the table is copied. takeWrites hands over what was
    // recorded and goes on recording; when memory runs out it throws with the record kept.
    void startRecording();
    bool isRecording() const { return recording; }
    CellWrites takeWrites();
    // Whether something was recorded that takeWrites has not handed over yet.
    bool hasUntakenWrites() const;
    // The lines removed since the record was last taken were the ones not marked: their
    // undo marks the others of their kind.
    void markRemovalsComplement();
    // Takes a record back (undo) or makes it again (redo), without recording; the record
    // then holds the contents it replaced, ready for the other. The table must have the
    // shape it had after the change, or have grown at its ends since.
    void undoWrites(CellWrites &writes) { swapWrites(writes, false); }
    void redoWrites(CellWrites &writes) { swapWrites(writes, true); }
    // The bytes of the distinct texts of the data parts' pools that the record names: what it
    // keeps alive at most, as the cells may hold some of them too. A record that names many
    // times more cells than a pool holds texts counts that whole pool, a bound as well.
    // `room`, when given, is the working room it reuses (see textCountRoom); without the
    // memory to tell the texts apart it counts the whole pool.
    std::size_t textBytesNamed(const CellWrites &writes, std::vector<char> *room = nullptr) const;
    // The working room textBytesNamed needs for the pools as they are now, in bytes.
    std::size_t textCountRoom() const;
    // What records keep alive of the pools beyond the cells: for each record of the list,
    // the bytes of the texts that no cell holds and that it names last in the list (so that
    // dropping the records from the first on gives each one's bytes back with it); and how
    // many texts nothing holds, neither cells nor the records nor what is being recorded.
    struct HeldTexts {
        std::vector<std::size_t> bytes;
        std::uint32_t unheld = 0;
    };
    HeldTexts heldTexts(const std::vector<const CellWrites *> &records) const;
    // Forgets the pools' texts that no cell, no record of the list and nothing being recorded
    // holds, and gives the others new pool numbers in all of them alike: numbers handed out
    // before lose their meaning. Gives the texts kept and those of them the cells hold. With no
    // record (the undo lists empty), the pools and the rows keep no room a read would not.
    struct KeptTexts {
        std::uint32_t kept = 0;
        std::uint32_t inCells = 0;
    };
    KeptTexts dropUnheldTexts(const std::vector<CellWrites *> &records);
    // The pools' texts as the last dropUnheldTexts left them, or as reading a table file left
    // them (every one held by a cell: a freshly read table needs no tidying); zero after any
    // other read, until the next tidy.
    KeptTexts textsAtLastTidy() const { return lastTidy; }
    // Makes a data cell (area 2 or 4) show the number as formatNumber writes it without a
    // format. The cell keeps the number, not its text: millions of distinct values cost
    // little. Other areas and cells outside change nothing.
    void setCellNumber(const RlomCell &cell, double value);
    // Makes data cells first .. first + count - 1 of a row of area 2 or 4 hold the numbers
    // as setCellNumber would, a value below `least` leaving its cell empty; the cells lie
    // after the row's last filled cell (see CellRows::appendNumbers). 8 bytes a number.
    void appendCellNumbers(int area, int row, int first, const double *values, int count, double least);
    // The same for numbers made ready apart (on a worker thread): the row takes them over.
    void appendCellNumbers(int area, int row, int first, NumberRun &&ready);

    // ---- Whole rows (lombuf_model.cpp) --------------------------------------
    // The number of rows of an area (1 to 4); 0 for another area.
    int rowCount(int area) const;
    // The cells of one row: areas 1 and 3 the head cells of a header or species row,
    // 2 and 4 its data cells; empty for a row outside the area.
    QStringList rowCells(int area, int row) const;
    // The number of cells of that row (rows may differ in length); 0 outside the area.
    int rowLength(int area, int row) const;
    // Replaces the row's cells, the row taking the list's length; a row outside the
    // area changes nothing.
    void setRowCells(int area, int row, const QStringList &cells);
    // Appends a header row ('k') or species row (any other part) with these head and
    // data cells.
    void appendRow(QChar part, const QStringList &heads, const QStringList &data);
    // Removes every row of both parts.
    void clearRows();
    // Calls visit(column, text) for each non-empty cell of a data row (area 2: header
    // row, other areas: species row), by ascending column; nothing outside the part.
    template <typename Visit>
    void forEachFilledCell(int area, int row, Visit &&visit) const
    {
        dataOf(area).forEachFilled(row, visit);
    }
    // As forEachFilledCell, calling visit(column, id, text): equal texts of a part share one
    // small id, so a caller can count texts without hashing them.
    template <typename Visit>
    void forEachFilledCellPooled(int area, int row, Visit &&visit) const
    {
        dataOf(area).forEachFilledPooled(row, visit);
    }

    // Calls visit(id, text) once for each text of the data part of the area (areas 1 and 2:
    // header rows, others species rows), also for texts no cell holds any more; ids as
    // forEachFilledCellPooled gives them. pooledTextCount tells how many texts there are, and
    // filledCellCount how many filled cells a data row has, so that a caller can choose the
    // cheaper of reading the texts or the cells.
    template <typename Visit>
    void forEachPooledText(int area, Visit &&visit) const
    {
        dataOf(area).forEachPooledText(visit);
    }
    std::uint32_t pooledTextCount(int area) const { return dataOf(area).pooledTextCount(); }
    int filledCellCount(int area, int row) const { return dataOf(area).filledCount(row); }
    // Room in a data row for `more` cells besides its own, made before they are written one by
    // one (see CellRows::reserveCells).
    void reserveCells(int area, int row, int more) { dataOf(area).reserveCells(row, more); }
    // Gives every filled cell of a data row the text whose pool number recode(id) returns:
    // a number from internText of the same area, 0 to empty the cell.
    template <typename Recode>
    void recodeFilledCells(int area, int row, Recode &&recode)
    {
        dataOf(area).recodeFilled(row, recode);
    }
    // The pool number of the text in the data part of the area, adding it; 0 for "".
    std::uint32_t internText(int area, QStringView text) { return dataOf(area).intern(text); }

    // ---- Row heads (lombuf_model.cpp) ---------------------------------------
    // The type letter of a header row (areas 1, 2) or species row (other areas);
    // '0' for a row outside the part or an empty type cell.
    QChar getRowType(int area, int row) const;
    // Makes the letter the row's type; a row outside the part changes nothing.
    void setRowType(QChar letter, int area, int row);
    // The labels of all header rows ('k') or species rows ('a'); empty for other kinds.
    QStringList getRowLabels(QChar kind) const;
    // 'I' for a 32-bit integer text, 'F' for another number, 'T' otherwise.
    static QChar guessValueType(const QString &text);
    // The codes of getBoolWord.
    enum BoolCode : int {
        BoolMissing = 0,
        BoolFalse = 1,
        BoolUnsure = 2,
        BoolTrue = 3
    };
    // "NA", "false", "unsure", "true" for the BoolCodes; "" for any other code.
    QString getBoolWord(int code) const;

    // ---- Merging lines (lombuf_merge.cpp, lombuf_merge_values.cpp) ----------
    // The merged text of one cell position: 'k' data column index over the marked
    // header rows, 'a' over the marked species rows, 'c' header row index over the
    // marked columns, 'd' species row index over the marked columns; "" otherwise.
    QString mergeValues(QChar which, const MergeRequest *request, int index) const;
    // The last label for label rule 11, the labels joined with the separator for 17,
    // the first label for any other rule.
    QString joinMergedLabels(const QStringList &labels, const MergeRequest *request) const;
    // Merges the marked lines of the request's kind into the first of them and deletes
    // the others; the request's cell then names the receiving line and its invalidCovers
    // counts the invalid cover entries merged. False, the table unchanged, when fewer than
    // two lines of the kind are marked.
    // `keys` (species rows) loses the entries of deleted rows.
    bool mergeMarkedRows(MergeRequest *request, QStringList *keys = nullptr);
    // Merges every group of lines with equal keys (labels, accepted names in mode 8, or
    // columns' values in the marked header rows) into its first line; the request's
    // invalidCovers as for mergeMarkedRows. The result of the last group's merge; false when
    // there is no group.
    bool mergeDuplicates(MergeRequest *request);

    // ---- Category keys of lines (lombuf_criteria_keys.cpp) ------------------
    // The column's cells in the rows marked in `rows`, header rows ('a': species rows),
    // joined with the separator; upper-cased unless keepCase.
    QString joinColumnValues(QChar part, int column, const QString &separator,
                             const LomSel &rows, bool keepCase) const;
    // The row's cells in the marked columns (areas 1, 2: a header row, else a species
    // row) joined with the separator; upper-cased unless keepCase.
    QString joinRowValues(int area, int row, const QString &separator, bool keepCase) const;
    // One key per line in itemLabels and the distinct keys in order of first occurrence
    // in labels: kind 0 columns (marked header rows, then marked species rows), or the lines
    // of an area: KopfHeadArea header labels, KopfDataArea header rows' marked cells,
    // ArtHeadArea species names, ArtDataArea species rows' marked cells.
    // A criterion ('0' unmarked) first replaces the header-row marks (kind 0). With a
    // count map, the keys occurring at least minCount times with their numbers.
    void buildCategories(int kind, QStringList &labels, QStringList &itemLabels,
                         const QString &criterion, int minCount, QMap<QString, int> *countMap,
                         bool keepCase);
    // The data-provision dialog for the role bits of request->roleBits, each role's
    // list offering the items; OK stores each list's choice in its role mark set and
    // leaves exactly the answered roles in roleBits; no dialog or Cancel leaves 0.
    void askDataRows(CalcRequest *request, const QStringList &items, lomSettings *settings,
                     QWidget *parent);

    // ---- Marking by criteria (lombuf_criteria.cpp, lombuf_criteria_rows.cpp) -
    // Marks the rows of the cell's part that meet the request's criterion. False when a
    // dialog of the criterion was cancelled or no reference file was chosen.
    bool markRowsBy(MarkRequest *request);
    // Marks the columns that meet the criterion; false when the sample size was not given.
    bool markColumnsBy(MarkRequest *request);
    // The row-type dialog of the header part (areas 1, 2) or species part; the checked
    // types' letters go into `letters`. False when cancelled or no dialog was built.
    bool chooseRowTypes(int area, QString *letters, lomSettings *settings, QWidget *parent);
    // Whether the line with this key meets a key criterion: empty keys (39 to 41), equal
    // or differing parts over several lines (45 to 48), else the key among the patterns
    // (43: not empty; 44: only once it was seen before, `seen` collecting the keys met).
    bool matchCategoryItem(const MarkRequest *request, bool several, const QString &key,
                           const KeySet &patterns, KeySet *seen) const;

    // ---- View windows and moves (lombuf_view.cpp) ---------------------------
    // The table row of a view row; past the end -1, or the part's row count with clamp.
    int toTableRow(int area, int viewRow, bool clamp) const;
    // The table column of a view column: 1 in the head areas; past the end -1, or the
    // column count with clamp.
    int toTableCol(int area, int viewCol, bool clamp) const;
    // The cell in view-window coordinates.
    RlomCell toViewCell(const RlomCell &cell) const;
    // The next cell in reading order inside the cell's area; {area, -1, -1} (head
    // areas: row -1, column 1) past the end.
    RlomCell getNextCell(const RlomCell &cell) const;
    // Moves the cell to the previous one in reading order and returns it.
    RlomCell getPrevCell(RlomCell &cell) const;
    // Moves the cell one row up (not above row 0) and returns it.
    RlomCell getCellAbove(RlomCell &cell) const;
    // Moves the cell one row down (not below the part's last row) and returns it.
    RlomCell getCellBelow(RlomCell &cell) const;
    // For 'k', 'a' or 'c': the last line in use (at least 0), -1 when the last line
    // is itself in use or for another kind.
    int getUsedEnd(QChar kind) const;
    TableExtent getUsedExtent() const;

    // ---- Line marks and repaint sets (lombuf_marks.cpp) ---------------------
    // Each of the three kinds of lines — header rows 'k', species rows 'a', columns
    // 'c' — has its own set of marks. For another kind a line reads as unmarked and
    // marking changes nothing. Marks may lie beyond the table's last line.
    // The whole-table mark: the label column, marked as a whole.
    bool isTableMarked() const { return tableMarked; }
    void markTable(bool on = true) { tableMarked = on; }
    // The row kind of an area: 'k' for areas 1 and 2, 'a' otherwise.
    static QChar rowKind(int area) { return isKopfArea(area) ? QLatin1Char('k') : QLatin1Char('a'); }
    bool isLineMarked(QChar kind, int index) const;
    // Marks (on) or unmarks one line; a negative index is ignored.
    void markLine(QChar kind, int index, bool on = true);
    void toggleLineMark(QChar kind, int index);
    // Marks the lines first .. end - 1.
    void markLineRange(QChar kind, int first, int end);
    // Replaces the kind's marks by a text of '0' (unmarked) and other characters, one
    // per line.
    void setLineMarks(QChar kind, const QString &flags);
    // Replaces the kind's marks by those of the set.
    void copyLineMarks(QChar kind, const LomSel &from);
    // Unmarks every line of the kind.
    void unmarkLines(QChar kind);
    int markedLineCount(QChar kind) const;
    // The lowest and highest marked line; -1 when none is marked.
    int firstMarkedLine(QChar kind) const;
    int lastMarkedLine(QChar kind) const;
    // The marked lines of the kind below `count`, ascending.
    QList<int> markedLinesBelow(QChar kind, int count) const;
    // The kind's marks to read, for a list that offers them as its preset or a caller
    // walking them; an empty set for another kind.
    const LomSel &lineMarkSet(QChar kind) const;
    // Codes 7 header row, 8 species row, 9 either marked; other codes as queryMarks.
    bool hasMarks(int code) const;
    // 10 column, 11 whole table, 12 column and row, 14 any cell, 15 header cell,
    // 16 species cell, 18 line or two cells in one area, 19 any line; other: anything.
    bool queryMarks(int code) const;
    // More than one line of kind 'k', 'a' or 'c' marked.
    bool hasSeveralMarks(QChar kind) const;
    // Inverts the marks of the kind over all its lines, when any of them is marked.
    void invertMarks(QChar kind);
    // Clears the three line-mark sets and the line selection's end.
    void clearLineMarks();
    // Adds a line to the repaint set of KopfHeadArea (header rows), ArtHeadArea (species
    // rows) or else columns; a negative index is ignored.
    void addRepaintLine(int area, int index);
    // Empties the repaint sets and asks for a full repaint.
    void resetMarkedLines();
    // Fills the repaint sets from the current line and cell marks.
    void collectMarkedLines();
    // Whether the window repaints the line of 'k', 'a' or 'c' for its marks.
    bool isLineToRepaint(QChar kind, int index) const;
    // Whether any line waits for a repaint of its marks.
    bool hasLinesToRepaint() const;
    // The repaint set of 'k', 'a' or 'c'; an empty set for another kind.
    const LomSel &repaintSet(QChar kind) const;
    // Whether the window repaints the marks of every line; set when the marks changed
    // too widely to gather them line by line.
    bool needsFullRepaint() const { return repaintAll; }
    void setFullRepaint(bool on) { repaintAll = on; }

    // ---- Role mark sets (lombuf_marks.cpp) ----------------------------------
    // The role set of a bit 1, 2, 4 .. 64; null for any other value.
    LomSel *getRoleMarks(int bit) const;
    // Keeps the current marks of 'k', 'a' or 'c' in the role set; with no species row
    // or column marked, 'a' and 'c' put all of them in.
    void storeRoleMarks(QChar kind, int bit);
    // Clears the line marks and makes the role set the current marks of the kind.
    void restoreRoleMarks(QChar kind, int bit);
    // Fills the role set from a text of '0' (unmarked) and other characters.
    void setRoleMarks(const QString &flags, int bit);
    // Whether the line takes part in the role: every line when the set is empty,
    // otherwise the line's own mark.
    bool inRoleMarks(int bit, int index) const;

    // ---- Cell marks (lombuf_cellmarks.cpp) ----------------------------------
    // The area's map for one of the four areas, null otherwise.
    CellMarkMap *getCellMarks(int area);
    const CellMarkMap *getCellMarks(int area) const;
    // Marks one cell and adds its lines to the repaint sets; an address outside the
    // four areas or with a negative index is ignored.
    void addCellMark(const RlomCell &cell);
    // Marks the columns from .. to - 1 of one row of an area, as addCellMark does
    // for each of them, in one step.
    void addCellMarkRange(int area, int row, int from, int to);
    bool isCellMarked(const RlomCell &cell) const;
    // Empties all four maps; false (and no change) when none held a mark.
    bool clearCellMarks();
    // Marks in `lines` the header rows (area 1, 2), species rows (3, 4) or columns
    // (0) that hold marked cells; answers whether a head cell is marked.
    bool cellMarksToLines(int area, LomSel *lines, bool keep);
    // Marks the lines of kind 'k', 'a' or 'c' that hold marked cells of the area (as
    // cellMarksToLines); without `keep` the kind's other marks are cleared first.
    void markLinesWithMarkedCells(int area, QChar kind, bool keep = false);
    // 'x': crossings of marked rows and columns become cell marks; 'f': cell marks
    // become row and column marks.
    void convertMarks(QChar direction);

    // ---- Fill, number and label (lombuf_fill.cpp) ----------------------------
    // Fills the rows of the cell's part that hold marked cells (the cell's row when
    // none does) along the row: with two or more columns holding marked data cells
    // from the first of them into the others, else from the cell's column into every
    // column. Does nothing while a line is marked or for a cell outside areas 2 and 4.
    // With a progress, each row filled reports its index among the part's rows; when the
    // user cancels, the filling stops and answers false, the rows filled so far staying
    // filled (the caller takes them back). Answers true otherwise.
    bool fillRows(const RlomCell &cell, LomProgress *progress = nullptr);
    // Fills down the columns holding marked data cells (the cell's column when none
    // does): with two or more rows of the part holding marked cells from the first of
    // them into the others, else from the cell's row into every row of the part. In a
    // head area the labels are filled. Does nothing while a line is marked. A progress is
    // reported and obeyed as by fillRows.
    bool fillColumns(const RlomCell &cell, LomProgress *progress = nullptr);
    // Writes 1 .. n into the numbering result field of the header rows (area <= 2) or
    // species rows; mode 8 writes them in an order shuffled by the C library's rand().
    void numberRows(int mode, int area);
    // Writes wordTrue or wordFalse by row mark into the labelling result field of every
    // row of each part that has a marked row; a message when no row is marked.
    void labelMarkedRows();
    // Appends a header row of type 'B' "Spalte markiert" holding wordTrue or wordFalse
    // by column mark; a message when no column is marked.
    void labelMarkedColumns();

    // ---- Sorting and header-row summaries (lombuf_sort.cpp, lombuf_sortkeys.cpp)
    // Reorders the marked header rows (area 1, 2), species rows (other areas) or, with
    // what 2, the marked columns (all of them when none is marked) among their own
    // positions; clears the marks of the sorted kind ('k' and 'a' for rows).
    void sortTable(SortRequest *request, int area);
    // Appends the indexes of the lines taking part to positions (ascending) and the
    // same indexes in sorted ascending order to order.
    void getSortKeys(const SortRequest *request, int area, QList<int> *positions,
                     QList<int> *order) const;
    // The kinds of getMeanPosition.
    enum MeanPositionKind : int {
        SpeciesRowPosition = 3,   // the mean column (1-based) of the species row's covers
        ColumnPosition = 4,       // the sum of the 1-based indexes of the column's species
                                  // cells holding a cover divided by the number of species rows
    };
    // The mean position of one line; empty when nothing counts or for another kind.
    QString getMeanPosition(int kind, int index) const;
    // KopfRowSum: the sum of the header row's numbers (MissingValue when it holds none);
    // KopfRowCount: its filled cells (in 'F' and 'I' rows, numbers above 1e-10); else 0.
    double getKopfRowTotal(int mode, int row) const;
    // The mean of the header row's numbers over the columns where the species row holds a
    // cover (holdsCover: not a 0); MissingValue when no such column holds a number.
    double getSpeciesKopfMean(int artRow, int kopfRow) const;

    // ---- Group statistics of species rows and columns (lombuf_groupstat.cpp) -
    // The Row kinds of LineStatistic take species row `index` over its columns, the
    // Column kinds column `index` over the 'A' rows (only marked ones with
    // onlyMarkedSpecies). Other kinds and non-'A' rows give 0.
    // With itemLabels only the columns whose label equals categoryLabel count; every
    // invalid cover entry adds 1 to *invalidCount when given.
    double calcGroupStatistic(int kind, int index, bool onlyMarkedSpecies, bool naAsTrace,
                              int *invalidCount = nullptr, const QString &categoryLabel = QString(),
                              const QStringList *itemLabels = nullptr) const;
    // A column kind of calcGroupStatistic for the columns first .. end - 1 in one pass
    // over the species rows; entry i belongs to column first + i.
    QList<double> columnGroupStatistics(int kind, bool onlyMarkedSpecies, bool naAsTrace,
                                        int *invalidCount, int first, int end) const;
    // A row kind of calcGroupStatistic (without item labels) for every species row in
    // one pass, each distinct cover text converted once; entry i belongs to row i.
    QList<double> rowGroupStatistics(int kind, bool naAsTrace, int *invalidCount = nullptr) const;
    // getMeanPosition's ColumnPosition of every column in one pass over the species rows.
    QStringList columnPositionKeys() const;

    // ---- Structure (lombuf_structure.cpp, lombuf_cells.cpp) -----------------
    // Gives each empty part one row and fills data rows up to max(columns, 1) cells.
    void normalizeTable(int columns);
    // Fills head rows to headCells cells and data rows to `columns` cells (negative:
    // the widest data row); nothing is cut.
    void padRows(int columns);
    // Inserts count new rows ('T' in the header part for area <= 2, else 'A') at row;
    // a row outside 0 .. row count inserts nothing.
    void insertRows(int area, int row, int count);
    // Inserts a header row of type 'F' with the label at row and advances row.
    void insertKopfRow(const QString &label, int &row);
    // Appends a header row of type 'F' with the values formatted into the columns;
    // columns outside the table are skipped.
    void appendValueRow(const QString &label, const QList<int> &columns,
                        const QList<double> &values, const NumberFormat *format);
    // Inserts count empty columns at column in both data areas; a negative column
    // inserts at 0 and moves every label into the last inserted column.
    void insertColumns(int column, int count);
    // Drops the rows after the extent's last kept header and species rows and cuts data
    // rows longer than its last kept column; a -1 in the extent keeps that dimension.
    void trimToExtent(const TableExtent &extent);
    // Deletes the marked header rows ('k') or species rows ('a') and clears those marks.
    // While recording, the rows go into the record whole (lombuf_removal.cpp), so that
    // undoWrites puts them back; so do the columns below.
    void deleteMarkedRows(QChar kind);
    // Deletes the header rows ('k') or species rows ('a') whose entry in `gone` is set;
    // the marks stay as they are.
    void deleteRows(QChar kind, const std::vector<char> &gone);
    // Deletes the marked columns, with the whole table marked also the label column, and
    // clears the column marks and the whole-table mark.
    void deleteMarkedColumns();
    // Deletes one cell; the cells below it in its column move up.
    void removeCellUp(const RlomCell &cell);
    // Deletes one data cell; the rest of its row moves left, the row keeps its length.
    void removeCellLeft(const RlomCell &cell);
    // Inserts count empty cells at the cell, shifting right ('r') or down ('d').
    void insertCells(QChar direction, const RlomCell &cell, int count);
    // Empties the marked rows ('r') or columns (other kinds) in part 0 (all) or an area.
    void emptyMarkedLines(QChar kind, int part);
    // Appends copies of all rows of `other`, keeping only the columns set in
    // `columns` (null: all); clearFirst empties this table first.
    void appendRows(const LomBuf *other, bool clearFirst, const QBitArray *columns);

    // ---- Row results (lombuf_rowresults.cpp) --------------------------------
    // One line: the lead (the row's label, or "Datenfeld"/"Art" in a caption line, with
    // the WithLabel line flag) and each chosen field preceded by the separator.
    QString getRowResultText(const RowResultOptions &options, int row, const QString &separator) const;
    // The six captions of the header part ('k') or species part (other kinds), joined by ';'.
    QString getResultCaptions(QChar kind) const;
    // Writes the chosen fields of every row of the part from texts (one per row), then
    // gives those fields the caption; flags ClearAll empty every result cell instead.
    void setRowResults(const RowResultOptions &options, const QString &caption, const QStringList &texts);
    // Writes the chosen fields of one row, or with CaptionLine the chosen captions of the
    // part, from a ';'-separated text; missing parts count as empty.
    void setRowResultFields(const RowResultOptions &options, int row, const QString &text);
    // The lines of the row-result listing, by the setting edResultSettings.
    void listRowResults(QStringList &lines) const;

    // ---- Reading table files (lombuf_read.cpp) ------------------------------
    // Loads the named file, read whole and split in memory; mode 3 is a table file, 9
    // plain lines, 10 transposed lines, 11 one entry per line. False when the file is
    // missing or cannot be opened, or when the old-form question or the column choice is
    // cancelled; the document is always left normalised, empty after such a failure. The
    // file is read into a table of its own, which replaces this one's contents only once it
    // is whole: when the memory runs out (the user told, the answer false, or an exception
    // leaving) the table, its name and its record are as they were.
    bool readFile(FileRequest *req);
    // Loads a delimited table line by line in the request's encoding, honouring the text
    // qualifier. False as readFile, with the table as it was when the memory runs out;
    // never takes the file's name.
    bool readTable(FileRequest *req);
    // Reads one line from the stream and splits it into cells; a cell wrapped in the
    // qualifier may hold the delimiter (it comes back as "<delimiter>") and a doubled
    // qualifier inside it stands for one.
    QStringList readLineCells(const FileRequest *req, QTextStream &stream) const;
    // Splits a byte line of a file read as `decoding` says at the delimiter's first
    // character, as the bytes it has there, and decodes each cell; empty cells are null texts.
    static QStringList decodeLineCells(const QString &delimiter, const TextDecoding &decoding, const QByteArray &line);
    // What a pass over a file's lines met that keeps the file from being read as begun: a
    // NUL byte (no text), or bytes that are no UTF-8 in a file read as UTF-8.
    enum class LineFault {
        None,
        NotUtf8,
        NulByte
    };
    // For a TAB delimiter whose first line ends in a field holding ';': asks whether the
    // file has the older ';' form. AnswerYes (delimiter set to ";"), AnswerNo or AnswerCancel.
    int askOldFormat(const QString &firstLine, QString *delimiter);

    // ---- Imports of line lists and one-entry-per-line files (lombuf_import*.cpp)
    // One entry of a one-entry-per-line file: the relevé key (the key columns' cells
    // joined by TAB), the species name (name columns, then " /" and each addition) and
    // the value (the value columns' cells joined by ",").
    struct ImportEntry {
        QString key;
        QString species;
        QString value;
    };
    // Turns one row of a plain or transposed line import into a header row, or, from the
    // first label the species database knows on (req->speciesPart), a species row. The
    // first cell is the label, the others the data; cells lose their outer blanks.
    void importLines(QStringList cells, FileRequest *req);
    // The column choice of a one-entry-per-line file, offering the heading cells in four
    // lists: key, species-name, name-addition and value columns, one '0'/'1' per column
    // ('2' in the key text: the first word only), joined by ",". "" when cancelled.
    QString chooseImportColumns(const QStringList &headings, lomSettings *settings, QWidget *parent);
    // The entry of one line by the column choice split at ","; a column the line lacks
    // counts as an empty cell.
    static ImportEntry parseImportLine(const QStringList &cells, const QStringList &choice);
    // Builds the table of relevés (columns, in order of their keys' first appearance) by
    // species (rows, sorted) from the heading line and the entry lines; one header row
    // per key column holds the key cells. Values of one cell are joined by ",".
    void buildWideTable(const QList<QStringList> &lines, const QString &choice);
    // The species that a one-entry-per-line import met more than once in one relevé,
    // whose values it joined in one cell.
    struct RepeatedEntries {
        int count = 0;       // relevé and species pairs given more than once
        QStringList first;   // the first of them, "relevé: species", in file order
        static constexpr int Named = 5;
    };
    // Those of the import that built the table; none after any other reading or clearing.
    const RepeatedEntries &importRepeats() const { return repeatedEntries; }
    void setImportRepeats(RepeatedEntries repeats) { repeatedEntries = std::move(repeats); }

    // ---- Text building and writing (lombuf_text.cpp, lombuf_write.cpp) ------
    // Text forms of buildText.
    enum TextForm {
        CopyForm = 0,
        ExportForm = 1,
        LongListForm = 2,
        TableForm = 3
    };
    // Writes the text of the request's mode (3 table, 10 transposed export, 11 long list,
    // other export) to the file or the clipboard. The file is replaced only once the new
    // one is on the disk whole; with a backup path the file as it was then becomes the
    // backup. False, after a message naming the file, when the file cannot be written
    // whole or is read-only: the file and the backup are then as they were.
    bool writeFile(FileRequest *req, const QString &backupPath = QString());
    // The marked part, the whole table or the cursor cell as delimited lines; in the
    // copy form *kind becomes the clipboard kind (a ClipKind).
    QString buildText(const RlomCell &cell, int *kind, const TableExtent &extent, int mode,
                      const QString &delimiter, const QString &qualifier);
    // The lines of the header rows (part 'k') or species rows ('a') in the text form.
    QString getRowsText(char part, int mode, const QString &delimiter, const QString &qualifier,
                        const TableExtent &extent) const;
    // The lines of the marked columns of the marked rows (all rows of a part without
    // marked rows); allRows first clears the row marks.
    QString getPartText(int mode, const QString &delimiter, const QString &qualifier, bool allRows,
                        bool withHeads);
    // The lines of the single marked cells of part 'k' or 'a', unquoted.
    QString getMarkedCellsText(char part, const QString &delimiter);
    // With a qualifier: a cell holding the delimiter, the qualifier or a line break is
    // wrapped in the qualifier, each qualifier inside it doubled.
    static void quoteCells(const QString &delimiter, const QString &qualifier, QList<QStringList> &rows);
    // Lines become fields and fields lines; the first line gives the number of lines.
    static QString transposeText(const QString &text, const QString &separator);
    // One line per relevé and species with a cover value, from a long-list source text.
    static QString exportLongList(const QString &text, const QString &delimiter);

    // ---- The document's place and services -----------------------------------
    // The table file's path; "noName.tab" until the table is read or saved.
    QString fileName() const { return filePath; }
    void setFileName(const QString &path) { filePath = path; }
    // Where the file dialogs start: the table file's folder, or for an imported table that
    // no file holds yet, the folder it was imported from.
    QString dialogFolder() const;
    // Whether the last reading took a table file of the older ';' form: the table then
    // differs from its file in the form a save writes.
    bool wasReadFromOldForm() const { return oldFormRead; }
    // The settings and species database the document was made with (neither owned; null
    // in tests that need neither).
    lomSettings *settings() const { return programSettings; }
    lomArtDbModel *artDb() const { return speciesDb; }
    // The document's own statistics engine, filled by the calculations.
    lomMath &math() { return statsEngine; }
    const lomMath &math() const { return statsEngine; }
    // The number of head cells of every row: type letter, label and result cell.
    int headCellCount() const { return headCells; }
    // The length the result-window option text is padded to.
    int resultOptionWidth() const { return resultWidth; }

    // ---- Pane windows (lombuf_view.cpp) -------------------------------------
    // The first line a pane shows of 'k' (header rows), 'a' (species rows) or 'c'
    // (columns); 0 for another kind. Reading a file shows each part from its start.
    int firstShown(QChar kind) const;
    // Lets the panes of the kind start at the line; another kind changes nothing.
    void setFirstShown(QChar kind, int index);

    // ---- Selection by mouse and keys ----------------------------------------
    // A line selection runs from its anchor, the line pressed first, to its end, the line
    // reached last; a cell selection likewise. Both hold table cells, unset ({-1, -1, -1})
    // until the first press.
    RlomCell lineSelectionAnchor() const { return lineAnchor; }
    RlomCell lineSelectionEnd() const { return lineEnd; }
    bool hasLineSelectionAnchor() const { return lineAnchor.area != -1; }
    // A new line selection: anchor and end at the cell.
    void startLineSelection(const RlomCell &at) { lineAnchor = lineEnd = at; }
    // The line selection now ends at the cell; the anchor stays.
    void extendLineSelection(const RlomCell &at) { lineEnd = at; }
    // Unsets the line selection's anchor and end.
    void clearLineSelection() { lineAnchor = lineEnd = RlomCell(); }
    RlomCell cellSelectionAnchor() const { return cellAnchor; }
    RlomCell cellSelectionEnd() const { return cellEnd; }
    // A new cell selection: anchor and end at the cell.
    void startCellSelection(const RlomCell &at) { cellAnchor = cellEnd = at; }
    // The cell selection now ends at the cell; the anchor stays.
    void extendCellSelection(const RlomCell &at) { cellEnd = at; }

private:
    int headCells = 3;
    int firstKopfRow = 0;   // the first line each pane shows
    int firstArtRow = 0;
    int firstColumn = 0;
    int resultWidth = 10;
    QString filePath = QStringLiteral("noName.tab");
    QString importFolder;   // the folder of the file the table was imported from
    bool oldFormRead = false;
    RepeatedEntries repeatedEntries;
    // The texts of the yes/no/unsure flag cells and of a missing value.
    QString wordFalse = QStringLiteral("false");
    QString wordUnsure = QStringLiteral("unsure");
    QString wordTrue = QStringLiteral("true");
    QString wordNA = QStringLiteral("NA");
    RlomCell lineAnchor;
    RlomCell cellAnchor;
    RlomCell lineEnd;
    RlomCell cellEnd;
    lomMath statsEngine;
    lomSettings *programSettings = nullptr;
    lomArtDbModel *speciesDb = nullptr;

    // The line marks and the whole-table mark; outside the document only through the
    // mark methods.
    bool tableMarked = false;
    LomSel *kopfMarks = nullptr;
    LomSel *artMarks = nullptr;
    LomSel *colMarks = nullptr;
    std::array<LomSel *, 7> roleMarks{};
    LomSel *workLines = nullptr;   // scratch set of the text builder
    // The lines whose marks changed since the window last painted them.
    LomSel *repaintKopfRows = nullptr;
    LomSel *repaintArtRows = nullptr;
    LomSel *repaintColumns = nullptr;
    bool repaintAll = false;
    std::array<CellMarkMap, 4> cellMarks;

    // The four areas; outside the document only through the cell and row accessors.
    QList<QStringList> kopfHeads;   // KopfHeadArea
    CellRows kopfData;              // KopfDataArea
    QList<QStringList> artHeads;    // ArtHeadArea
    CellRows artData;               // ArtDataArea
    // While recording: the row heads as the last record left them, shared with the areas
    // until a row head is written, which then shows as a row of its own.
    bool recording = false;
    QList<QStringList> recordedKopfHeads;
    QList<QStringList> recordedArtHeads;
    // Lines removed since the last takeWrites, and whether cells were written beside them,
    // which no record can take back together with them.
    std::vector<CellWrites::LinesRemoved> removedLines;
    bool recordMixed = false;
    KeptTexts lastTidy;   // see textsAtLastTidy
    void swapWrites(CellWrites &writes, bool forward);

    // ---- Removing lines for the record (lombuf_removal.cpp) ------------------
    // A removal begins: true when it is recorded whole (recording, nothing else written
    // since the last takeWrites, and `keepable`); otherwise a record is marked mixed.
    bool beginRemoval(bool keepable);
    // The removal ended: the record starts again from the table's new shape and keeps it.
    void endRemoval(CellWrites::LinesRemoved &&removed, bool kept);
    // Memory ran out inside a removal begun with beginRemoval (`kept` its answer): with the
    // table `asBefore` the record is empty again; otherwise it counts as a change of shape.
    void failRemoval(bool kept, bool asBefore) noexcept;
    // The removals themselves, filling the record: the rows of its kind whose `gone` entry
    // is set (a part left without rows, or with `standIn` the rows a redo removes again, gets
    // an empty first row in their place); the columns whose `gone` entry is set and, with
    // `labels`, the label column (the cells are kept only with `keep`).
    void removeRows(CellWrites::LinesRemoved &removed, const std::vector<char> &gone, bool standIn = false);
    void removeColumns(CellWrites::LinesRemoved &removed, const std::vector<char> &gone, bool labels, bool keep);
    // Undo and redo of one removal: the lines back where they stood and marked, or removed
    // again with their marks cleared.
    void putBack(CellWrites::LinesRemoved &removed);
    void removeAgain(CellWrites::LinesRemoved &removed);
    // Whether row heads were written since the last record.
    bool headsChanged() const;

    // ---- Merging and marking helpers (lombuf_merge*.cpp, lombuf_criteria*.cpp) -
    // The marked lines of 'k', 'a' or 'c' inside the table, ascending; columns are
    // counted over the first header data row.
    QList<int> markedLines(QChar kind) const;
    // mergeValues over the given lines instead of the marked ones; a scratch list
    // spares an allocation per cell when many positions are merged. Species entries that a
    // statistic of covers reads as no valid code are added to *invalidCovers when given.
    QString mergeValuesOf(QChar which, const MergeRequest &request, int index,
                          const QList<int> &lines, QStringList *scratch = nullptr,
                          int *invalidCovers = nullptr) const;
    // Writes the merged label and values of the lines (ascending, at least two) of the
    // request's kind into the first of them; nothing is deleted. The invalid cover entries
    // merged are added to *invalidCovers.
    void mergeInto(const MergeRequest &request, const QList<int> &lines, int *invalidCovers);
    // mergeDuplicates's key of each of the n lines of merge.kind: a column's values in the
    // key rows, a row's label or, as the mode asks, its species' accepted name.
    QStringList mergeKeys(const MergeRequest &merge, const QList<int> &keyRows, int n) const;
    // Deletes the marked columns, never the label column, whatever the whole-table mark.
    void deleteMergedColumns();
    // The cells of one column in the given rows of a part, joined with the separator.
    static QString joinColumnCells(const CellRows &data, const QList<int> &rows,
                                   int column, const QString &separator);
    // The cells of one row in the given columns, joined with the separator; a missing or
    // short row reads as empty cells. In the species part a cell without a cover (a 0)
    // joins as the empty text, so that keys compare absence as absence.
    static QString joinRowCells(const CellRows &data, int row, const QList<int> &columns,
                                const QString &separator, bool speciesPart);
    // The species rows of a reference table (criterion 58) or the rows with one of its
    // labels (33); false when no file was chosen.
    bool markReferenceRows(const MarkRequest &request);
    // The steps of markRowsBy over the header rows (kopf) or the species rows: the rows of
    // the types the user chooses (false when cancelled), the rows whose label or cell in
    // one of the columns contains the pattern, and the rows by a criterion on their keys.
    bool markRowsOfChosenTypes(bool kopf);
    void markRowsContaining(const MarkRequest &request, bool kopf, const QList<int> &columns);
    void markRowsByKeys(const MarkRequest &request, bool kopf, bool severalColumns);
    // A step of markColumnsBy: asks which of the distinct keys to take (sorted for the
    // choice) and marks the columns whose key is one of them.
    void markColumnsOfChosenKeys(QStringList distinct, const QStringList &keys, bool caseFlag);

    // ---- Sort-key helpers (lombuf_sortkeys.cpp) ---------------------------------
    // getSortKeys's key of each given header row, species row or column by the request's
    // key kind, appended to keys; each answers the type letter by which the keys rank.
    QChar kopfRowSortKeys(const SortRequest &request, const QList<int> &rows, QStringList *keys) const;
    QChar artRowSortKeys(const SortRequest &request, const QList<int> &rows, QStringList *keys) const;
    QChar columnSortKeys(const SortRequest &request, const QList<int> &columns, QStringList *keys) const;
    // Appends each column's key by the marked header rows (type letter 'T').
    void appendHeaderRowKeys(const QList<int> &columns, QStringList *keys) const;

    QList<QStringList> &headsOf(int area) { return isKopfArea(area) ? kopfHeads : artHeads; }
    CellRows &dataOf(int area) { return isKopfArea(area) ? kopfData : artData; }
    const QList<QStringList> &headsOf(int area) const { return isKopfArea(area) ? kopfHeads : artHeads; }
    const CellRows &dataOf(int area) const { return isKopfArea(area) ? kopfData : artData; }
    int rowCountOf(int area) const { return int(headsOf(area).size()); }
    // The cell marks of one of the four areas.
    CellMarkMap &marksOf(int area) { return cellMarks[area - KopfHeadArea]; }
    const CellMarkMap &marksOf(int area) const { return cellMarks[area - KopfHeadArea]; }
    // The line-mark set of 'k', 'a' or 'c'; null for another kind.
    LomSel *lineMarks(QChar kind) const;
    // The number of lines of 'k', 'a' or 'c'; 0 for another kind.
    int lineCount(QChar kind) const;
    // The number of cells of the longest header or species data row.
    int widestDataRow() const;
    // Marks first .. end - 1 in the set, growing it exactly as marking them one by one.
    static void markLines(LomSel *set, int first, int end);
    // A new head row: the type letter, an empty label and an empty result cell.
    static QStringList newHeadRow(QChar letter);
    // Label (head cell 1) of a head row; "" when the row has no such cell.
    static QString labelOf(const QStringList &head);
    static void setLabel(QStringList &head, const QString &label);
    // Row `row` of the heads, ready to be written: the list and the row copied first where
    // they are shared with the record of the heads (std::bad_alloc when memory is short).
    static QStringList &writableHead(QList<QStringList> &heads, qsizetype row);

    // ---- A table put back whole (tablebackup.h) -------------------------------
    friend class TableBackup;
    // A copy of what the table holds (rows, cells, texts, the name and what the panes show
    // first) in `copy`, a document of its own; marks and the recording stay out of it.
    void copyContentsTo(LomBuf &copy) const;
    // Puts the contents of a copy back (exchanging them): with `recordAsTaken` the record
    // starts anew from them, as when it was last taken; otherwise it counts a reshape.
    void putBackContents(LomBuf &copy, bool recordAsTaken) noexcept;

    // ---- Reading and text building helpers ----------------------------------
    // readFile and readTable on this document, which the caller has made for the reading.
    bool readFileHere(FileRequest *req);
    bool readTableHere(FileRequest *req);
    // Runs the reading on a document of its own and takes its table over, unless the memory
    // ran out while a table already stood here.
    bool readReplacing(FileRequest *req, bool (LomBuf::*read)(FileRequest *));
    // Exchanges what a reading fills (rows, cells, texts, the name and the reading's notes)
    // with the other document; marks, settings and the recording stay. Allocates nothing.
    void swapReadContents(LomBuf &other) noexcept;
    // Set by a reading that the memory stopped, before or while it placed the lines.
    bool readShortOfMemory = false;

    // The text of a file being read: its bytes, the text after any byte-order mark, and
    // how it is decoded.
    struct FileText {
        QByteArray bytes;
        const char *begin = nullptr;
        const char *end = nullptr;
        TextDecoding decoding;
    };
    // The common start of both readers: empties the document, opens the file and takes its
    // text, checked as `check` asks. False when there is nothing to read; `answer` then
    // holds the reader's answer and the table is left normalised.
    bool beginRead(FileRequest *req, FileText &text, bool &answer, TextCheck check);
    // Runs pass(decoding), which places the lines of the text and answers what it met. Bytes
    // not UTF-8 make it run again, after telling the user, line by line (findStrayBytes); a
    // NUL byte or memory running out leaves no rows, tells the user and clears the request's
    // name, and the answer is false.
    bool readPasses(FileRequest *req, const FileText &text, const std::function<LineFault(const TextDecoding &)> &pass);
    // Lets go of what a reading that failed has placed: no rows, the request's column count
    // as it was before (`columns`) and its name cleared, the document unnamed.
    void discardRead(FileRequest *req, int columns);
    // Empties the document and opens the file; false when there is nothing to read, with
    // `answer` the reader's answer.
    bool openForRead(FileRequest *req, RegularFile &file, bool &answer);
    // The line reader's pass over the file's text [begin, end) after any byte-order mark:
    // each line split at the request's delimiter, quoted cells rejoined, and placed, until
    // a line holds what the encoding cannot read.
    LineFault readLines(FileRequest *req, const char *begin, const char *end, const TextDecoding &decoding);
    // The whole-file reader's passes over a table file's text (readPasses): each line split at
    // the delimiter's first character and placed.
    bool readWholeTable(FileRequest *req, const FileText &text);
    // A table file was read into the emptied document: its pools count as tidied now.
    void noteReadTextsTidy();
    // Appends the head cells (padded to headCells) to the part they belong to and
    // answers that part's data rows, where the line's data row must go next.
    CellRows &placeHeads(QStringList &heads, bool &speciesBegun);
    // The template file's path; empty without settings.
    QString templatePath() const;
    // The table form of the whole table encoded by `encode`, handed to the sink in pieces;
    // the pieces joined give buildText's table form encoded at once. Its buffers are made
    // before the first piece and no text grows after (std::bad_alloc comes before a byte).
    void streamTableText(const TableExtent &extent, const QString &delimiter, const QString &qualifier,
                         TextEncoder &encode, const std::function<void(QByteArrayView)> &sink) const;
    // The result cell's fields of a part's row, or the part's captions, at least six.
    QStringList resultFields(QChar kind, int row) const;
    QStringList resultCaptions(QChar kind) const;
};
