// The result-table window's model: its signals as its lines change, checked by Qt's model tester and against the rows and columns it really gained or lost; its cells and copied list; row labels from shown and hidden columns.
#include <random>

#include <gtest/gtest.h>

#include "lomtablemodel.h"
#include "modelcheck.h"

namespace {

// Lines of `rows` rows, each of its own number of cells, some past `columns`.
QStringList randomLines(std::mt19937 &random, int rows, int maxCells)
{
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        const int count = std::uniform_int_distribution<int>(0, maxCells)(random);
        for (int c = 0; c < count; ++c)
            cells << QStringLiteral("%1.%2").arg(r).arg(c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

// The events a change of the shape from (rows, columns) to (newRows, newColumns) must give,
// one dimension at a time: what goes is removed at the end, what comes is added at the end,
// so that the rows and columns that stay keep their place (and their sizes in the view).
QStringList expectedEvents(const char *dimension, int before, int after)
{
    if (after < before)
        return {QStringLiteral("-%1 %2..%3").arg(QLatin1String(dimension)).arg(after).arg(before - 1)};
    if (after > before)
        return {QStringLiteral("+%1 %2..%3").arg(QLatin1String(dimension)).arg(before).arg(after - 1)};
    return {};
}

QStringList eventsOf(const QStringList &events, const char *dimension)
{
    return events.filter(QLatin1String(dimension));
}

}   // namespace

// A seeded run of refills of every size, growing and shrinking in rows and columns alone and
// together, to nothing and back: Qt's tester finds nothing wrong, and the signalled ranges are
// exactly the rows and columns that came or went.
TEST(ResultTableModel, SignalsTheRowsAndColumnsThatComeAndGo)
{
    lomTableModel model;
    ModelWatch watch(&model);
    ShapeSignals shape(&model);
    std::mt19937 random(49);
    const std::pair<int, int> fixedShapes[] = {{3, 2}, {3, 5}, {6, 1}, {0, 4}, {2, 0}, {4, 4}, {4, 4}, {1, 1}, {0, 0}, {5, 3}};
    int rows = 0;
    int columns = 0;
    for (int step = 0; step < 300; ++step) {
        const bool fixed = step < int(std::size(fixedShapes));
        const int newRows = fixed ? fixedShapes[step].first : std::uniform_int_distribution<int>(0, 8)(random);
        const int newColumns = fixed ? fixedShapes[step].second : std::uniform_int_distribution<int>(0, 6)(random);
        const int labelColumn = std::uniform_int_distribution<int>(-1, 7)(random);
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << rows << "x" << columns << " to " << newRows << "x"
                                        << newColumns);
        const QStringList lines = randomLines(random, newRows, 8);
        model.setLines(lines, newColumns, {QStringLiteral("t0"), QStringLiteral("t1")}, labelColumn);
        const QStringList events = shape.take();
        EXPECT_EQ(eventsOf(events, "rows"), expectedEvents("rows", rows, newRows));
        EXPECT_EQ(eventsOf(events, "columns"), expectedEvents("columns", columns, newColumns));
        EXPECT_EQ(model.rowCount(), newRows);
        EXPECT_EQ(model.columnCount(), newColumns);
        // The list as copied: each line's shown cells, a short line filled up with empty ones;
        // on every other step before any cell was read, and on every step after all were.
        QStringList copied;
        for (int r = 0; r < newRows; ++r) {
            QStringList cells = lines.at(r).split(QLatin1Char('\t')).mid(0, newColumns);
            while (cells.size() < newColumns)
                cells << QString();
            copied << cells.join(QLatin1Char('\t'));
        }
        if (step % 2) {
            EXPECT_EQ(model.listText(), copied.join(QLatin1Char('\n')));
        }
        // The cells are the lines' own, cut at the shown columns.
        for (int r = 0; r < newRows; ++r) {
            const QStringList cells = lines.at(r).split(QLatin1Char('\t'));
            for (int c = 0; c < newColumns; ++c)
                ASSERT_EQ(model.data(model.index(r, c)).toString(), c < cells.size() && !lines.at(r).isEmpty() ? cells.at(c) : QString())
                    << "cell " << r << "," << c;
        }
        EXPECT_EQ(model.listText(), copied.join(QLatin1Char('\n')));
        // An edit in between, dropped by the next refill.
        if (newRows > 0 && newColumns > 0) {
            EXPECT_TRUE(model.setData(model.index(newRows - 1, newColumns - 1), QStringLiteral("neu"), Qt::EditRole));
        }
        rows = newRows;
        columns = newColumns;
        if (!watch.complaints.isEmpty())
            FAIL() << watch.complaints.join(QLatin1Char('\n')).toStdString();
    }
}

// Row labels come from the line's cell of the label column as it came, also where that
// column lies past the shown ones; a short line gives an empty label. Below 0 the rows are
// numbered.
TEST(ResultTableModel, RowLabelsFromShownAndHiddenColumns)
{
    // The last line's first cell is empty: its cells are still counted from the line's start.
    const QStringList lines{"a\tb\tc\td\te", "f\tg", "h\ti\tj", "", "\tk\tl\tm"};
    const struct {
        int columns;
        int labelColumn;
        QStringList labels;
    } cases[] = {
        {2, 0, {"a", "f", "h", "", ""}},
        {2, 1, {"b", "g", "i", "", "k"}},
        {2, 2, {"c", "", "j", "", "l"}},    // the first hidden column
        {2, 3, {"d", "", "", "", "m"}},     // a hidden column further on
        {2, 4, {"e", "", "", "", ""}},      // the last cell of the longest line
        {2, 5, {"", "", "", "", ""}},       // past every line
        {0, 1, {"b", "g", "i", "", "k"}},   // no column shown
        {5, 2, {"c", "", "j", "", "l"}},
        {2, -1, {"1", "2", "3", "4", "5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns, labels from " << c.labelColumn);
        lomTableModel model;
        model.setLines(lines, c.columns, {}, c.labelColumn);
        QStringList labels;
        for (int r = 0; r < model.rowCount(); ++r) {
            labels << model.headerData(r, Qt::Vertical).toString();
            EXPECT_EQ(model.rowLabel(r), labels.last());
        }
        EXPECT_EQ(labels, c.labels);
        // The label column stays out of what is shown, copied and saved.
        EXPECT_EQ(model.columnCount(), c.columns);
        EXPECT_EQ(model.rowCells().value(0).size(), c.columns);
    }
}
