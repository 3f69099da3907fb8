// The result-table window's lines as a table model: each line kept whole with where its cells start.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "hashtables.h"

// A line is one row, its cells split at TAB. The model keeps the lines' texts, and finds the
// starts of a row's cells when a cell of the row is first read, so that a cell becomes a
// string only when it is shown or read: a window on a list of 600,000 cells scans the few
// dozen rows it shows, not the whole text, and makes no object per cell. Cells past the end
// of a short line are empty; cells past the column count are not shown. Edited cells are
// kept beside the lines, which stay as they came.
class lomTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit lomTableModel(QObject *parent = nullptr);

    // Shows the lines in `columns` columns headed by `titles` (missing titles are empty),
    // rows labelled by the cell of column `rowLabelColumn` or, below 0, numbered from 1.
    // Edits are dropped. Rows and columns that stay keep their sizes in the view.
    void setLines(const QStringList &lines, int columns, const QStringList &titles, int rowLabelColumn);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The text of a cell (edited or as it came); empty outside the table.
    QString cellText(int row, int column) const;
    QString rowLabel(int row) const;
    QString title(int column) const;
    // Every row's cells joined by TAB, the rows by line breaks, without a final one.
    QString listText() const;
    // The cells of every row, one text per column.
    QList<QStringList> rowCells() const;

private:
    // The cell's text in the line as it came.
    QStringView lineCell(int row, int column) const;
    // The starts of the row's cells in its line, found at the first call: one per cell up to
    // `columns`, and one more when the line has further cells (where the last shown cell
    // ends). Empty when no column is shown.
    const std::vector<qsizetype> &cellStarts(int row) const;
    static quint64 cellKey(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    QStringList lines;
    // Each row's cell starts once found (empty before).
    mutable std::vector<std::vector<qsizetype>> starts;
    QStringList titles;
    int columns = 0;
    int rowLabelColumn = 0;
    HashMap<quint64, QString> edits;
    // What the view has been told: while the lines change, these follow step by step.
    int shownRows = 0;
    int shownColumns = 0;
};
