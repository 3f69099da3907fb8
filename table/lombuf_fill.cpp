// Table document: filling marked rows and columns, numbering rows and labelling marked lines.
#include "lombuf.h"

#include "lomprogress.h"
#include "messages.h"

#include <cstdlib>
#include <numeric>

namespace {

// Spreads one cell's text along rows or down columns, and writes row numbers and mark labels into
// the table. Both fills use the line marks as scratch space: they clear them, derive them from the
// cell marks, work out a source and its targets, and clear them again on finishing or cancelling.
// Numbering and row labelling build one text per row and leave the storing to setRowResults,
// whereas column labelling adds a header row of its own.
QList<int> allBelow(int count)
{
    // Grown by resize, which checks its allocation (the list's size constructor does not).
    QList<int> indexes;
    // A negative count gives an empty list.
    indexes.resize(std::max(count, 0));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

// Reports the row about to be filled; true when the user cancelled.
bool cancelledAt(LomProgress *progress, int row)
{
    // Without a progress object nothing can cancel, so the fill runs to its end.
    if (!progress)
        return false;
    progress->setProgress(row);
    return progress->wasCancelled();
}

}   // namespace

// Returns false only when the user cancels; a call that finds nothing to do also returns true.
// Rows filled before a cancel keep their new text.
bool LomBuf::fillRows(const RlomCell &cell, LomProgress *progress)
{
    // Head cells hold no row of values to fill.
    if (!isDataArea(cell.area))
        return true;
    if (queryMarks(MarkQueryLine))
        return true;
    clearLineMarks();
    CellRows &data = dataOf(cell.area);
    LomSel *rowMarks = isKopfArea(cell.area) ? kopfMarks : artMarks;
    cellMarksToLines(0, colMarks, false);
    cellMarksToLines(cell.area, rowMarks, false);
    // With no marked row the cell's own row is filled; a negative row adds no mark, and the loop
    // below then has no rows.
    if (rowMarks->countMarks() == 0 && cell.row >= 0)
        rowMarks->setMark(cell.row, true);

    const int cols = columnCount();
    const QList<int> markedCols = colMarks->marksBelow(cols);
    // Two or more marked columns limit the fill to themselves, with the first as source: marks on
    // 2, 4 and 5 copy column 2 into 4 and 5. With fewer, the cell's own column goes into every
    // column.
    const bool fromFirstMarked = colMarks->countMarks() >= 2;
    const QList<int> targets = fromFirstMarked ? markedCols : allBelow(cols);
    for (int i : rowMarks->marksBelow(int(data.size()))) {
        if (cancelledAt(progress, i)) {
            clearLineMarks();
            return false;
        }
        // The count can reach two while no mark lies below the column count, so first() needs the
        // guard; the targets are empty then too, and nothing is written.
        const int source = fromFirstMarked ? (markedCols.isEmpty() ? -1 : markedCols.first()) : cell.col;
        const QString text = data.at(i, source);
        for (int c : targets)
            data.set(i, c, text);
    }
    clearLineMarks();
    return true;
}

bool LomBuf::fillColumns(const RlomCell &cell, LomProgress *progress)
{
    if (!isCellArea(cell.area))
        return true;
    if (queryMarks(MarkQueryLine))
        return true;
    clearLineMarks();
    const bool kopf = isKopfArea(cell.area);
    QList<QStringList> &heads = headsOf(cell.area);
    CellRows &data = dataOf(cell.area);
    LomSel *rowMarks = kopf ? kopfMarks : artMarks;
    cellMarksToLines(cell.area, rowMarks, false);
    const int h = rowMarks->countMarks();
    if (h == 0 && cell.row >= 0)
        rowMarks->setMark(cell.row, true);

    const int rowCount = int(heads.size());
    const QList<int> markedRows = rowMarks->marksBelow(rowCount);
    // A single marked row does not become the source: below two marks the cell's row is copied to
    // every row. Marks on rows 3 and 6 copy row 3 into row 6.
    const bool fromFirstMarked = h >= 2;
    const QList<int> targets = fromFirstMarked ? markedRows : allBelow(rowCount);
    const int source = fromFirstMarked ? (markedRows.isEmpty() ? -1 : markedRows.first()) : cell.row;

    // Head cells pass on only their label, without progress or cancelling; a source outside the
    // list blanks the targets' labels.
    if (isHeadArea(cell.area)) {
        const QString label = source >= 0 && source < rowCount ? labelOf(heads.at(source)) : QString();
        for (int i : targets)
            setLabel(writableHead(heads, i), label);
    } else {
        const int cols = columnCount();
        cellMarksToLines(0, colMarks, false);
        // Marked columns select what is copied down; without them it is the cell's column alone.
        if (colMarks->countMarks() == 0 && cell.col >= 0)
            colMarks->setMark(cell.col, true);
        const QStringList sourceRow = data.row(source);
        const QList<int> markedCols = colMarks->marksBelow(cols);
        for (int i : targets) {
            if (cancelledAt(progress, i)) {
                clearLineMarks();
                return false;
            }
            for (int c : markedCols)
                data.set(i, c, sourceRow.value(c));
        }
    }
    clearLineMarks();
    return true;
}

// Mode 8 hands out the numbers 1 to n in shuffled order, every other mode from top to bottom.
void LomBuf::numberRows(int mode, int area)
{
    const bool kopf = area <= KopfDataArea;
    const int n = kopf ? kopfRowCount() : artRowCount();
    QList<int> order = allBelow(n);
    if (mode == 8) {
        // The C library's generator, never seeded here: the same calls give the same
        // order after every program start.
        for (int p = 1; p < n; ++p)
            std::swap(order[p], order[std::rand() % (p + 1)]);
    }
    QStringList texts;
    texts.reserve(n);
    // The position in the list is the row: with three rows, the order 1, 0, 2 gives them the texts
    // 2, 1, 3.
    for (int number : order)
        texts.append(QString::number(number + 1));
    RowResultOptions options;
    options.kind = kopf ? QLatin1Char('k') : QLatin1Char('a');
    options.fieldBits = ResultField::Number;
    setRowResults(options, QStringLiteral("Nummern"), texts);
}

void LomBuf::labelMarkedRows()
{
    auto label = [this](QChar kind, const LomSel *marks, int count, const QString &caption) {
        QStringList texts;
        texts.reserve(count);
        // Unmarked rows get a text as well, so labels left from an earlier call do not survive.
        for (int i = 0; i < count; ++i)
            texts.append(marks->isMarked(i) ? wordTrue : wordFalse);
        RowResultOptions options;
        options.kind = kind;
        options.fieldBits = ResultField::Label;
        setRowResults(options, caption, texts);
    };
    const bool kopf = hasMarks(MarkQueryKopfRow);
    const bool art = hasMarks(MarkQueryArtRow);
    if (kopf)
        label(QLatin1Char('k'), kopfMarks, kopfRowCount(), QStringLiteral("Bezeichnet"));
    if (art)
        label(QLatin1Char('a'), artMarks, artRowCount(), QStringLiteral("Bezeichnete Arten"));
    if (!kopf && !art)
        showMessage(QStringLiteral("Keine Zeilen markiert."), QString());
}

void LomBuf::labelMarkedColumns()
{
    if (colMarks->countMarks() == 0) {
        showMessage(QStringLiteral("Keine Spalten markiert."), QString());
        return;
    }
    // The count before the insertion is the index of the new last row, so it must be read first.
    const int row = kopfRowCount();
    insertRows(KopfHeadArea, row, 1);
    setRowType(QLatin1Char('B'), KopfHeadArea, row);
    setLabel(writableHead(kopfHeads, row), QStringLiteral("Spalte markiert"));
    for (int c = 0; c < kopfData.rowSize(row); ++c)
        kopfData.set(row, c, colMarks->isMarked(c) ? wordTrue : wordFalse);
}
