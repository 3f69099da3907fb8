// Table document: construction, cell access, row heads, value-type guessing and yes/no words.
#include "lombuf.h"

#include "memoryshortage.h"

#include <limits>

// Keeps a table in two parts, each a list of head rows beside a store of data cells, and sends
// every cell or row access to one of them by its area code. A row's head and data share one index,
// so appending and clearing treat both together, while the other writes touch one side only. Head
// accesses check their bounds here; data accesses pass row and column on to the store. Writes to
// existing head rows detach the shared lists first, mostly through writableHead. The row's type
// letter is read from its first head cell and its label from the second.
LomBuf::LomBuf(lomSettings *settings_, lomArtDbModel *artDb_)
    : programSettings(settings_), speciesDb(artDb_)
{
    // A constructor that throws runs no destructor: the sets made before one that could not
    // be made go here, so that a document refused for want of memory leaves nothing behind.
    try {
        // The handler below deletes all these pointers whichever allocation threw, so it relies on
        // the ones not yet reached being null already.
        kopfMarks = new LomSel;
        artMarks = new LomSel;
        colMarks = new LomSel;
        repaintKopfRows = new LomSel;
        repaintArtRows = new LomSel;
        repaintColumns = new LomSel;
        for (LomSel *&role : roleMarks)
            role = new LomSel;
        workLines = new LomSel;
    } catch (...) {
        for (LomSel *set : roleMarks)
            delete set;
        for (LomSel *set : {kopfMarks, artMarks, colMarks, repaintKopfRows, repaintArtRows, repaintColumns, workLines})
            delete set;
        throw;
    }
}

// Only the selection sets are owned; the settings and the species model passed to the constructor
// are left alone.
LomBuf::~LomBuf()
{
    delete workLines;
    for (LomSel *role : roleMarks)
        delete role;
    delete repaintColumns;
    delete repaintArtRows;
    delete repaintKopfRows;
    delete colMarks;
    delete artMarks;
    delete kopfMarks;
}

namespace {

// The cell of a list of rows, or null when the address lies outside it.
template <typename Rows>
auto cellIn(Rows &rows, int row, int col) -> decltype(&rows[0][0])
{
    // The row is tested first because rows[row] in the last test needs a valid index.
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows[row].size())
        return nullptr;
    return &rows[row][col];
}

}   // namespace

QString LomBuf::getCellText(const RlomCell &cell) const
{
    switch (cell.area) {
    case KopfHeadArea:
    case ArtHeadArea:
        if (const QString *text = cellIn(headsOf(cell.area), cell.row, cell.col))
            return *text;
        return QString();
    case KopfDataArea: return kopfData.at(cell.row, cell.col);
    case ArtDataArea: return artData.at(cell.row, cell.col);
    default: return QString();
    }
}

void LomBuf::setCellText(const RlomCell &cell, const QString &text)
{
    // The data store gets the address unchecked; head cells are bounds-checked below, and a write
    // there never lengthens a row.
    if (isDataArea(cell.area)) {
        dataOf(cell.area).set(cell.row, cell.col, text);
        return;
    }
    if (!isHeadArea(cell.area))
        return;
    QList<QStringList> &rows = headsOf(cell.area);
    // Test the bounds before taking a writable reference, so that a rejected write
    // does not detach shared rows.
    if (cell.row < 0 || cell.row >= rows.size() || cell.col < 0 || cell.col >= rows.at(cell.row).size())
        return;
    writableHead(rows, cell.row)[cell.col] = text;
}

void LomBuf::setCellNumber(const RlomCell &cell, double value)
{
    if (isDataArea(cell.area))
        dataOf(cell.area).setNumber(cell.row, cell.col, value);
}

void LomBuf::appendCellNumbers(int area, int row, int first, const double *values, int count, double least)
{
    if (isDataArea(area))
        dataOf(area).appendNumbers(row, first, values, count, least);
}

void LomBuf::appendCellNumbers(int area, int row, int first, NumberRun &&ready)
{
    // The run is moved from only for a data area; otherwise the caller's run stays untouched.
    if (isDataArea(area))
        dataOf(area).appendNumbers(row, first, std::move(ready));
}

int LomBuf::rowCount(int area) const
{
    if (isHeadArea(area))
        return int(headsOf(area).size());
    return isDataArea(area) ? dataOf(area).size() : 0;
}

QStringList LomBuf::rowCells(int area, int row) const
{
    // QList::value gives an empty list for a row out of range.
    if (isHeadArea(area))
        return headsOf(area).value(row);
    return isDataArea(area) ? dataOf(area).row(row) : QStringList();
}

int LomBuf::rowLength(int area, int row) const
{
    if (isHeadArea(area)) {
        const QList<QStringList> &rows = headsOf(area);
        return row >= 0 && row < rows.size() ? int(rows.at(row).size()) : 0;
    }
    return isDataArea(area) ? dataOf(area).rowSize(row) : 0;
}

// Replaces the whole row, so unlike setCellText it can change a head row's length.
void LomBuf::setRowCells(int area, int row, const QStringList &cells)
{
    if (isHeadArea(area)) {
        QList<QStringList> &rows = headsOf(area);
        if (row >= 0 && row < rows.size()) {
            detachOrThrow(rows);
            rows[row] = cells;
        }
    } else if (isDataArea(area)) {
        dataOf(area).setRow(row, cells);
    }
}

void LomBuf::appendRow(QChar part, const QStringList &heads, const QStringList &data)
{
    // Any letter other than 'k' selects the second part.
    const int area = part == QLatin1Char('k') ? KopfHeadArea : ArtHeadArea;
    headsOf(area).append(heads);
    dataOf(area).append(data);
}

void LomBuf::clearRows()
{
    kopfHeads.clear();
    kopfData.clear();
    artHeads.clear();
    artData.clear();
    repeatedEntries = RepeatedEntries();
}

// '0' stands for a missing row, a head without cells and an empty first cell alike; otherwise only
// the first character counts, so "Kx" gives 'K'.
QChar LomBuf::getRowType(int area, int row) const
{
    const QList<QStringList> &heads = headsOf(area);
    if (row < 0 || row >= heads.size())
        return QLatin1Char('0');
    const QStringList &head = heads.at(row);
    if (head.isEmpty() || head.first().isEmpty())
        return QLatin1Char('0');
    return head.first().at(0);
}

void LomBuf::setRowType(QChar letter, int area, int row)
{
    QList<QStringList> &heads = headsOf(area);
    if (row < 0 || row >= heads.size())
        return;
    QStringList &head = writableHead(heads, row);
    // The whole first cell is replaced, not just its first character.
    if (head.isEmpty())
        head.append(QString(letter));
    else
        head[0] = QString(letter);
}

QStringList LomBuf::getRowLabels(QChar kind) const
{
    QStringList labels;
    const QList<QStringList> *heads = nullptr;
    if (kind == QLatin1Char('k'))
        heads = &kopfHeads;
    else if (kind == QLatin1Char('a'))
        heads = &artHeads;
    else
        return labels;
    labels.reserve(heads->size());
    // A head without a label still adds an empty text, so a label's index is its row number.
    for (const QStringList &head : *heads)
        labels.append(labelOf(head));
    return labels;
}

QChar LomBuf::guessValueType(const QString &text)
{
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok, 10);
    // A whole number beyond int falls through to the next test: "12" gives 'I', but "2147483648"
    // gives 'F', as does "1.5". Empty text fails both conversions and gives 'T'.
    if (ok && whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
        return QLatin1Char('I');
    text.toDouble(&ok);   // QString reads numbers in the C locale
    if (ok)
        return QLatin1Char('F');
    return QLatin1Char('T');
}

QString LomBuf::getBoolWord(int code) const
{
    switch (code) {
    case 0: return wordNA;
    case 1: return wordFalse;
    case 2: return wordUnsure;
    case 3: return wordTrue;
    default: return QString();
    }
}

QStringList LomBuf::newHeadRow(QChar letter)
{
    // Type letter, label and one more empty cell, in the order getRowType and labelOf read them.
    return listOrThrow({QString(letter), QString(), QString()});
}

QString LomBuf::labelOf(const QStringList &head)
{
    return head.size() > 1 ? head.at(1) : QString();
}

void LomBuf::setLabel(QStringList &head, const QString &label)
{
    detachOrThrow(head);
    // An empty head becomes an empty type cell plus the label, so getRowType still answers '0' for
    // it.
    while (head.size() < 2)
        head.append(QString());
    head[1] = label;
}

// The row must exist: callers check it first. The reference holds only until the list of heads
// changes.
QStringList &LomBuf::writableHead(QList<QStringList> &heads, qsizetype row)
{
    detachOrThrow(heads);
    QStringList &head = heads[row];
    // The outer list and the row are shared separately, so each needs its own detach, the outer
    // one first.
    detachOrThrow(head);
    return head;
}
