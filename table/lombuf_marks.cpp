// Table document: line marks, mark questions, repaint sets and role mark sets.
#include "lombuf.h"

namespace {

bool anyMarked(const LomSel *set)
{
    return set->countMarks() > 0;
}

// The index of a role set for a bit 1, 2, 4 .. 64; -1 for any other value.
int roleIndex(int bit)
{
    for (int k = 0; k < 7; ++k)
        if (bit == (1 << k))
            return k;
    return -1;
}

}   // namespace

void LomBuf::markLines(LomSel *set, int first, int end)
{
    if (first >= end)
        return;
    // markRange grows the set one bit further than single marks would; marking the
    // last line on its own keeps the size the same as line-by-line marking.
    set->markRange(first, end - 1);
    set->setMark(end - 1, true);
}

LomSel *LomBuf::lineMarks(QChar kind) const
{
    switch (kind.unicode()) {
    case 'k': return kopfMarks;
    case 'a': return artMarks;
    case 'c': return colMarks;
    default: return nullptr;
    }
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
    auto cellsIn = [this](int area) { return cellMarks[area - 1].size(); };
    switch (code) {
    case MarkQueryColumn: return cols;
    case MarkQueryTable: return tableMarked;
    case MarkQueryColumnAndRow: return cols && rows;
    case MarkQueryCell: return cellsIn(1) + cellsIn(2) + cellsIn(3) + cellsIn(4) > 0;
    case MarkQueryKopfCell: return cellsIn(1) + cellsIn(2) > 0;
    case MarkQueryArtCell: return cellsIn(3) + cellsIn(4) > 0;
    case MarkQueryLineOrTwoCells:
        if (rows || cols)
            return true;
        for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
            if (cellsIn(area) >= 2)
                return true;
        return false;
    case MarkQueryLine: return rows || cols;
    default:
        return rows || cols || tableMarked || cellsIn(1) + cellsIn(2) + cellsIn(3) + cellsIn(4) > 0;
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
    if (set && anyMarked(set))
        set->invertMarks(lineCount(kind));
}

void LomBuf::clearLineMarks()
{
    kopfMarks->clearMarks();
    artMarks->clearMarks();
    colMarks->clearMarks();
    lineEnd = RlomCell();
}

void LomBuf::addRepaintLine(int area, int index)
{
    if (index < 0)
        return;
    // clang-format off
    LomSel *set = area == 1 ? repaintKopfRows : area == 3 ? repaintArtRows : repaintColumns;
    // clang-format on
    set->setMark(index, true);
}

void LomBuf::resetMarkedLines()
{
    repaintKopfRows->clearMarks();
    repaintArtRows->clearMarks();
    repaintColumns->clearMarks();
    repaintAll = true;
}

void LomBuf::collectMarkedLines()
{
    repaintKopfRows->copyMarks(*kopfMarks);
    repaintArtRows->copyMarks(*artMarks);
    repaintColumns->copyMarks(*colMarks);
    repaintAll = tableMarked;
    // Rows of marked cells, and the columns of marked species cells, are recoloured too.
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        LomSel *rows = isKopfArea(area) ? repaintKopfRows : repaintArtRows;
        for (int row : cellMarks[area - 1].rows())
            rows->setMark(row, true);
    }
    cellMarks[3].forEachRun(
        [this](int, int first, int end) { markLines(repaintColumns, first, end); });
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
    resetMarkedLines();
}

void LomBuf::setRoleMarks(const QString &flags, int bit)
{
    if (LomSel *role = getRoleMarks(bit))
        role->setMarks(flags);
}

bool LomBuf::inRoleMarks(int bit, int index) const
{
    const LomSel *role = getRoleMarks(bit);
    if (!role || !anyMarked(role))
        return true;
    return role->isMarked(index);
}
