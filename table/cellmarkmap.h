// The single marked cells of one table area, held per row as runs of columns.
#pragma once

#include <QList>
#include <QMap>

// Each pair (row, column) is held at most once. Walking the map visits the rows in
// ascending order and the columns of one row in the order they were marked. A row
// marked from left to right is one run, so a whole marked pane costs one entry per
// row, not per cell. Copies are implicitly shared: a copy stays unchanged when the
// original is changed later.
class CellMarkMap {
public:
    // Marks the pair; false when it was already marked.
    bool insert(int row, int col);
    // Marks the columns from .. to - 1 of the row, left to right; answers how many were new.
    int insertRange(int row, int from, int to);
    // Unmarks the pair; false when it was not marked.
    bool remove(int row, int col);
    // Unmarks the columns from .. to - 1 of the row; answers how many were marked.
    int removeRange(int row, int from, int to);
    void clear();

    bool contains(int row, int col) const;
    bool isEmpty() const { return total == 0; }
    // The number of marked pairs.
    int size() const { return total; }
    // The rows holding marked cells, ascending.
    QList<int> rows() const { return byRow.keys(); }
    bool hasRow(int row) const { return byRow.contains(row); }
    // The marked columns of the row in marking order.
    QList<int> columnsOf(int row) const;

    // Calls f(row, col) for every pair: rows ascending, columns in marking order.
    template <typename F>
    void forEachCell(F f) const
    {
        for (auto it = byRow.cbegin(); it != byRow.cend(); ++it)
            for (const Run &run : it->runs)
                for (int c = run.first; c < run.end; ++c)
                    f(it.key(), c);
    }
    // Calls f(row, first, end) for every run of marked columns first .. end - 1.
    template <typename F>
    void forEachRun(F f) const
    {
        for (auto it = byRow.cbegin(); it != byRow.cend(); ++it)
            for (const Run &run : it->runs)
                f(it.key(), run.first, run.end);
    }

    friend bool operator==(const CellMarkMap &a, const CellMarkMap &b);

private:
    struct Run {
        int first;
        int end;
    };
    // Runs in marking order; minCol and maxCol bound the marked columns (after a
    // removal they may be wider than needed, which only costs a scan).
    struct RowMarks {
        QList<Run> runs;
        int minCol = 0;
        int maxCol = -1;
        bool contains(int col) const;
    };
    static void appendColumn(RowMarks &marks, int col);

    QMap<int, RowMarks> byRow;
    int total = 0;
};
