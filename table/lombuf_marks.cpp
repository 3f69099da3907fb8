// Table document: line marks, mark questions, repaint sets and role mark sets.
#include "lombuf.h"

namespace {

// The set must not be null. Callers that get theirs from lineMarks or getRoleMarks test the
// pointer first.
bool anyMarked(const LomSel *set)
{
    return set->countMarks() > 0;
}

// The index of a role set for a bit 1, 2, 4 .. 64; -1 for any other value.
int roleIndex(int bit)
{
    // Only a single bit matches: 4 gives index 2, while 0, 3 or 128 equal none of the seven powers
    // and end at -1.
    for (int k = 0; k < 7; ++k)
        if (bit == (1 << k))
            return k;
    return -1;
}

}   // namespace

// The range is half-open: first 2 and end 5 become markRange(2, 4) and setMark(4). An empty or
// reversed range returns before the set is touched, so it cannot grow.
void LomBuf::markLines(LomSel *set, int first, int end)
{
    if (first >= end)
        return;
    // markRange grows the set one bit further than single marks would; marking the
    // last line on its own keeps the size the same as line-by-line marking.
    set->markRange(first, end - 1);
    set->setMark(end - 1, true);
}

// Hands out the live set even from a const table. An unknown kind gives null, which the methods
// below turn into doing nothing, or into 0, -1, false or an empty result.
LomSel *LomBuf::lineMarks(QChar kind) const
{
    switch (kind.unicode()) {
    case 'k': return kopfMarks;
    case 'a': return artMarks;
    case 'c': return colMarks;
    default: return nullptr;
    }
}

bool LomBuf::isLineMarked(QChar kind, int index) const
{
    const LomSel *set = lineMarks(kind);
    return set && set->isMarked(index);
}

void LomBuf::markLine(QChar kind, int index, bool on)
{
    if (LomSel *set = lineMarks(kind))
        set->setMark(index, on);
}

void LomBuf::toggleLineMark(QChar kind, int index)
{
    if (LomSel *set = lineMarks(kind))
        set->toggleMark(index);
}

// Goes straight to markRange, so the set may end one bit longer than markLines would leave it.
void LomBuf::markLineRange(QChar kind, int first, int end)
{
    if (LomSel *set = lineMarks(kind))
        set->markRange(first, end);
}

void LomBuf::setLineMarks(QChar kind, const QString &flags)
{
    if (LomSel *set = lineMarks(kind))
        set->setMarks(flags);
}

void LomBuf::copyLineMarks(QChar kind, const LomSel &from)
{
    if (LomSel *set = lineMarks(kind))
        set->copyMarks(from);
}

void LomBuf::unmarkLines(QChar kind)
{
    if (LomSel *set = lineMarks(kind))
        set->clearMarks();
}

int LomBuf::markedLineCount(QChar kind) const
{
    const LomSel *set = lineMarks(kind);
    return set ? set->countMarks() : 0;
}

int LomBuf::firstMarkedLine(QChar kind) const
{
    const LomSel *set = lineMarks(kind);
    return set ? set->findFirstMark() : -1;
}

int LomBuf::lastMarkedLine(QChar kind) const
{
    const LomSel *set = lineMarks(kind);
    return set ? set->findLastMark() : -1;
}

QList<int> LomBuf::markedLinesBelow(QChar kind, int count) const
{
    const LomSel *set = lineMarks(kind);
    return set ? set->marksBelow(count) : QList<int>();
}

const LomSel &LomBuf::lineMarkSet(QChar kind) const
{
    // Static because a reference is returned, which has to outlive the call.
    static const LomSel none;
    const LomSel *set = lineMarks(kind);
    return set ? *set : none;
}

const LomSel &LomBuf::repaintSet(QChar kind) const
{
    static const LomSel none;
    switch (kind.unicode()) {
    case 'k': return *repaintKopfRows;
    case 'a': return *repaintArtRows;
    case 'c': return *repaintColumns;
    default: return none;
    }
}

bool LomBuf::isLineToRepaint(QChar kind, int index) const
{
    return index >= 0 && repaintSet(kind).isMarked(index);
}

// Looks at the three sets only. After resetMarkedLines it answers false although repaintAll asks
// for a full repaint, so repaintAll has to be checked separately.
bool LomBuf::hasLinesToRepaint() const
{
    return repaintKopfRows->countMarks() > 0 || repaintArtRows->countMarks() > 0
           || repaintColumns->countMarks() > 0;
}

int LomBuf::lineCount(QChar kind) const
{
    switch (kind.unicode()) {
    case 'k': return kopfRowCount();
    case 'a': return artRowCount();
    case 'c': return columnCount();
    default: return 0;
    }
}

// The three row questions must be answered here: queryMarks has no case for them, and its default
// would also say yes to marked columns, cells or the table.
bool LomBuf::hasMarks(int code) const
{
    switch (code) {
    case MarkQueryKopfRow: return anyMarked(kopfMarks);
    case MarkQueryArtRow: return anyMarked(artMarks);
    case MarkQueryRow: return anyMarked(kopfMarks) || anyMarked(artMarks);
    default: return queryMarks(code);
    }
}

bool LomBuf::queryMarks(int code) const
{
    const bool rows = anyMarked(kopfMarks) || anyMarked(artMarks);
    const bool cols = anyMarked(colMarks);
    auto cellsIn = [this](int area) { return marksOf(area).size(); };
    auto kopfCells = [&cellsIn] { return cellsIn(KopfHeadArea) + cellsIn(KopfDataArea); };
    auto artCells = [&cellsIn] { return cellsIn(ArtHeadArea) + cellsIn(ArtDataArea); };
    switch (code) {
    case MarkQueryColumn: return cols;
    case MarkQueryTable: return tableMarked;
    case MarkQueryColumnAndRow: return cols && rows;
    case MarkQueryCell: return kopfCells() + artCells() > 0;
    case MarkQueryKopfCell: return kopfCells() > 0;
    case MarkQueryArtCell: return artCells() > 0;
    case MarkQueryLineOrTwoCells:
        if (rows || cols)
            return true;
        // The two cells must lie in the same area; one marked header cell and one marked species
        // cell are not enough.
        for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
            if (cellsIn(area) >= 2)
                return true;
        return false;
    case MarkQueryLine: return rows || cols;
    default:
        // Any other code asks whether anything at all is marked.
        return rows || cols || tableMarked || kopfCells() + artCells() > 0;
    }
}

bool LomBuf::hasSeveralMarks(QChar kind) const
{
    const LomSel *set = lineMarks(kind);
    return set && set->countMarks() > 1;
}

void LomBuf::invertMarks(QChar kind)
{
    LomSel *set = lineMarks(kind);
    // With nothing marked the set stays empty; inverting it would mark every line.
    if (set && anyMarked(set))
        set->invertMarks(lineCount(kind));
}

// Marked cells and tableMarked stay as they are; only the line sets and lineEnd are reset.
void LomBuf::clearLineMarks()
{
    kopfMarks->clearMarks();
    artMarks->clearMarks();
    colMarks->clearMarks();
    lineEnd = RlomCell();
}

// Only the two head areas select rows. For any other area, data areas included, the index is taken
// as a column.
void LomBuf::addRepaintLine(int area, int index)
{
    if (index < 0)
        return;
    // clang-format off
    LomSel *set = area == KopfHeadArea ? repaintKopfRows : area == ArtHeadArea ? repaintArtRows : repaintColumns;
    // clang-format on
    set->setMark(index, true);
}

// Empties the repaint sets, not the users' line marks; repaintAll takes their place.
void LomBuf::resetMarkedLines()
{
    repaintKopfRows->clearMarks();
    repaintArtRows->clearMarks();
    repaintColumns->clearMarks();
    repaintAll = true;
}

// Starts the repaint state afresh: the copies replace lines added earlier by addRepaintLine, and
// repaintAll is overwritten, so extra lines must be added after this call.
void LomBuf::collectMarkedLines()
{
    repaintKopfRows->copyMarks(*kopfMarks);
    repaintArtRows->copyMarks(*artMarks);
    repaintColumns->copyMarks(*colMarks);
    repaintAll = tableMarked;
    // Rows of marked cells, and the columns of marked species cells, are recoloured too.
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        // Head and data cells of a part share one row set.
        LomSel *rows = isKopfArea(area) ? repaintKopfRows : repaintArtRows;
        for (int row : marksOf(area).rows())
            rows->setMark(row, true);
    }
    // The row of each run is ignored, as the loop above has already added it. Marked header cells
    // add no columns.
    marksOf(ArtDataArea).forEachRun([this](int, int first, int end) { markLines(repaintColumns, first, end); });
}

LomSel *LomBuf::getRoleMarks(int bit) const
{
    const int k = roleIndex(bit);
    return k < 0 ? nullptr : roleMarks[k];
}

void LomBuf::storeRoleMarks(QChar kind, int bit)
{
    LomSel *role = getRoleMarks(bit);
    const LomSel *marks = lineMarks(kind);
    if (!role || !marks)
        return;
    // An empty header row selection is stored empty, which inRoleMarks later reads as no
    // restriction.
    if (kind == QLatin1Char('k') || anyMarked(marks)) {
        role->copyMarks(*marks);
        return;
    }
    // No species row or column marked: all of them take part.
    markLines(role, 0, lineCount(kind));
}

void LomBuf::restoreRoleMarks(QChar kind, int bit)
{
    clearLineMarks();
    const LomSel *role = getRoleMarks(bit);
    if (!role)
        return;
    if (LomSel *marks = lineMarks(kind))
        marks->copyMarks(*role);
    // A full repaint is needed because the marks of all three kinds were cleared, not just those
    // of the restored kind.
    resetMarkedLines();
}

void LomBuf::setRoleMarks(const QString &flags, int bit)
{
    if (LomSel *role = getRoleMarks(bit))
        role->setMarks(flags);
}

// An unknown bit or an empty role lets every index through. With only 2 and 5 marked, 2 is in and
// 3 is out.
bool LomBuf::inRoleMarks(int bit, int index) const
{
    const LomSel *role = getRoleMarks(bit);
    if (!role || !anyMarked(role))
        return true;
    return role->isMarked(index);
}
