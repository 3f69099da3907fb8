// The result-table window's lines as a table model: cells found by their starts, edits kept beside.
#include "lomtablemodel.h"

#include <algorithm>

namespace {

const QChar Tab = QLatin1Char('\t');

// Cell `n` of a line split at TAB; empty when the line has fewer cells.
QStringView nthCell(QStringView line, int n)
{
    qsizetype start = 0;
    for (int k = 0; k < n; ++k) {
        const qsizetype tab = line.indexOf(Tab, start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    const qsizetype end = line.indexOf(Tab, start);
    return line.mid(start, end < 0 ? line.size() - start : end - start);
}

}   // namespace

lomTableModel::lomTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void lomTableModel::setLines(const QStringList &newLines, int newColumns, const QStringList &newTitles,
                             int newRowLabelColumn)
{
    const int newRows = int(newLines.size());
    newColumns = std::max(newColumns, 0);
    // Lines and columns that go are removed from the old content, those that come are added
    // to the new one: the view keeps the sizes of those that stay, as the user set them.
    if (newRows < shownRows) {
        beginRemoveRows(QModelIndex(), newRows, shownRows - 1);
        shownRows = newRows;
        endRemoveRows();
    }
    if (newColumns < shownColumns) {
        beginRemoveColumns(QModelIndex(), newColumns, shownColumns - 1);
        shownColumns = newColumns;
        endRemoveColumns();
    }

    lines = newLines;
    columns = newColumns;
    titles = newTitles;
    rowLabelColumn = newRowLabelColumn;
    edits.clear();
    // The old rows' starts go, the new ones are found as their cells are read.
    starts.clear();
    starts.resize(size_t(newRows));

    const int keptRows = shownRows;
    const int keptColumns = shownColumns;
    if (newRows > shownRows) {
        beginInsertRows(QModelIndex(), shownRows, newRows - 1);
        shownRows = newRows;
        endInsertRows();
    }
    if (newColumns > shownColumns) {
        beginInsertColumns(QModelIndex(), shownColumns, newColumns - 1);
        shownColumns = newColumns;
        endInsertColumns();
    }
    if (keptRows > 0 && keptColumns > 0)
        emit dataChanged(index(0, 0), index(keptRows - 1, keptColumns - 1));
    if (keptRows > 0)
        emit headerDataChanged(Qt::Vertical, 0, keptRows - 1);
    if (keptColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, keptColumns - 1);
}

int lomTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownRows;
}

int lomTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownColumns;
}

const std::vector<qsizetype> &lomTableModel::cellStarts(int row) const
{
    std::vector<qsizetype> &found = starts[size_t(row)];
    if (found.empty() && columns > 0) {
        const QString &line = lines.at(row);
        found.push_back(0);
        for (qsizetype tab = line.indexOf(Tab); tab >= 0 && qsizetype(found.size()) <= columns;
             tab = line.indexOf(Tab, tab + 1))
            found.push_back(tab + 1);
    }
    return found;
}

QStringView lomTableModel::lineCell(int row, int column) const
{
    if (row < 0 || row >= lines.size() || column < 0 || column >= columns)
        return {};
    const std::vector<qsizetype> &cell = cellStarts(row);
    const qsizetype stored = qsizetype(cell.size());
    if (column >= stored)
        return {};
    const QString &line = lines.at(row);
    const qsizetype start = cell[size_t(column)];
    const qsizetype end = column + 1 < stored ? cell[size_t(column) + 1] - 1 : line.size();
    return QStringView(line).mid(start, end - start);
}

QString lomTableModel::cellText(int row, int column) const
{
    if (!edits.isEmpty()) {
        const auto edited = edits.find(cellKey(row, column));
        if (edited != edits.end())
            return edited->second;
    }
    return lineCell(row, column).toString();
}

QString lomTableModel::rowLabel(int row) const
{
    if (row < 0 || row >= lines.size())
        return QString();
    if (rowLabelColumn < 0)
        return QString::number(row + 1);
    // The label is the line's cell as it came, also where that column is not shown.
    if (rowLabelColumn < columns)
        return lineCell(row, rowLabelColumn).toString();
    return nthCell(lines.at(row), rowLabelColumn).toString();
}

QString lomTableModel::title(int column) const
{
    return column >= 0 && column < columns ? titles.value(column) : QString();
}

QVariant lomTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cellText(index.row(), index.column());
}

bool lomTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= lines.size() || index.column() >= columns)
        return false;
    const QString text = value.toString();
    if (text == cellText(index.row(), index.column()))
        return true;
    edits.insert(cellKey(index.row(), index.column()), text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant lomTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    return orientation == Qt::Horizontal ? title(section) : rowLabel(section);
}

Qt::ItemFlags lomTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Whether a cell can be edited is the view's choice (its edit triggers).
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QString lomTableModel::listText() const
{
    if (!edits.isEmpty() || columns == 0) {
        QStringList rows;
        for (const QStringList &cells : rowCells())
            rows << cells.join(Tab);
        return rows.join(QLatin1Char('\n'));
    }
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + columns + 1;
    QString text;
    text.reserve(size);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.append(QLatin1Char('\n'));
        // A line of exactly the shown cells is its own text; a short one is filled up with
        // empty cells, a long one cut after its last shown cell.
        const QString &line = lines.at(i);
        const std::vector<qsizetype> &cell = cellStarts(i);
        const qsizetype stored = qsizetype(cell.size());
        if (stored > columns) {
            text.append(QStringView(line).left(cell[size_t(columns)] - 1));
        } else {
            text.append(line);
            for (qsizetype k = stored; k < columns; ++k)
                text.append(Tab);
        }
    }
    return text;
}

QList<QStringList> lomTableModel::rowCells() const
{
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QStringList cells;
        cells.reserve(columns);
        for (int j = 0; j < columns; ++j)
            cells << cellText(i, j);
        rows << cells;
    }
    return rows;
}
