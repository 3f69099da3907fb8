// What a change did to a table's contents, with what they held before: the record undo keeps.
#pragma once

#include <QChar>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <vector>

#include "cellrows.h"
#include "rlomcell.h"

// What one change did to the table's contents, so that undo takes it back and redo makes it
// again: the cells it wrote, each with its former content (the data parts' pool numbers in
// CellRows::Changes, the row heads that changed), or the rows and columns a delete removed,
// with all they held. LomBuf::undoWrites puts the former contents back and keeps the
// written ones in their place, so that redoWrites makes the change again. Rows added at the
// ends (`grown`) stay, with what was written into them, when the change is taken back; a
// record with `reshaped` set keeps nothing and cannot be taken back.
struct CellWrites {
    // A row head's cells before the change.
    struct HeadRow {
        int area = 0;
        int row = 0;
        QStringList cells;
    };
    // Lines one delete removed: undo puts them back where they stood and marks them (the
    // lines of their kind, and the whole-table mark of the label column), redo removes the
    // same lines again.
    struct LinesRemoved {
        QChar kind;   // 'k' header rows, 'a' species rows, 'c' columns
        // Rows: their head cells and data rows; `replaced` when every row of the part went
        // and one empty row took their place.
        QList<QStringList> heads;
        CellRows::TakenRows rows;
        bool replaced = false;
        // Columns: the cells of both data parts, and the empty column added when none was
        // left (`padded`, before and after the label column went).
        CellRows::TakenColumns kopfColumns;
        CellRows::TakenColumns artColumns;
        int padded = 0;
        // The label column went too (the whole-table mark): each row's first remaining cell
        // became its label; the labels before.
        bool labels = false;
        int paddedAfterLabels = 0;
        QStringList kopfLabels;
        QStringList artLabels;
        // The lines removed were the ones not marked (deleting the complement): undo marks
        // the other lines of their kind, as they were marked before.
        bool complement = false;
        bool isEmpty() const { return lines().empty() && !labels; }
        // The lines removed, ascending, before the removal.
        const std::vector<int> &lines() const
        {
            return kind == QLatin1Char('c') ? (kopfColumns.lines.empty() ? artColumns.lines : kopfColumns.lines)
                                            : rows.lines;
        }
    };
    CellRows::Changes kopfData;
    CellRows::Changes artData;
    std::vector<HeadRow> heads;
    std::vector<LinesRemoved> removed;   // in the order removed; never beside written cells
    bool grown = false;
    bool reshaped = false;

    bool isEmpty() const { return kopfData.isEmpty() && artData.isEmpty() && heads.empty() && removed.empty(); }
    // The memory the record takes.
    std::size_t bytes() const;
    // The first changed cell in the order of the areas, rows and columns (a head cell as its
    // label, column 1); for removed lines the first of them, in the data area of its part
    // (rows in column 0, columns in row 0 of the header part); area 0 when nothing changed.
    RlomCell firstCell() const;
    // Calls visit(id) for every pool number of the header data (KopfDataArea) or species data
    // (other areas) that the record keeps alive: former cells, removed rows and columns.
    // Numbers with CellRows::isNumberId set name stored numbers instead. On a record that is
    // not const, visit may take the id by reference and give it a new number.
    template <typename Visit>
    void forEachHeldId(int area, Visit &&visit) const
    {
        visitHeldIds(*this, area, visit);
    }
    template <typename Visit>
    void forEachHeldId(int area, Visit &&visit)
    {
        visitHeldIds(*this, area, visit);
    }

    // As forEachHeldId, for the pool numbers of removed lines alone (a record in progress).
    template <typename Removed, typename Visit>
    static void forEachRemovedId(Removed &removed, int area, Visit &&visit)
    {
        const bool kopf = area <= KopfDataArea;
        for (auto &lines : removed) {
            if (lines.kind != QLatin1Char('c')) {
                if ((lines.kind == QLatin1Char('k')) == kopf)
                    CellRows::forEachHeldId(lines.rows, visit);
            } else {
                CellRows::forEachHeldId(kopf ? lines.kopfColumns : lines.artColumns, visit);
            }
        }
    }

private:
    template <typename Self, typename Visit>
    static void visitHeldIds(Self &self, int area, Visit &visit)
    {
        CellRows::forEachHeldId(area <= KopfDataArea ? self.kopfData : self.artData, visit);
        forEachRemovedId(self.removed, area, visit);
    }
};
