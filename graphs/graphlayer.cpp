// Collecting the rows and values of a graph layer from header rows.
#include "graphlayer.h"

#include "hashtables.h"
#include "missingvalues.h"
#include "yesno.h"

#include <QLocale>

#include <algorithm>

// Turns marked header rows into the value lists of a graph layer. sortVariableRows gives each row
// a role and appends an empty value list for the numeric and category ones; fillVariableValues
// then appends one entry per kept column, so an index p means the same point in the x, y, numeric,
// precision and category lists. dropIncompletePoints relies on this and removes a point from them
// all together. Sorting and filling append to what is there, so clearLayer has to come before a
// layer is sorted again.
void clearLayer(GraphLayer &layer)
{
    // The assignment of a fresh GraphLayer resets every field; one that must outlive a clear has
    // to be saved here and put back below.
    const Palette palette1 = layer.palette1;
    const Palette palette2 = layer.palette2;
    const QList<int> grid = layer.symbolGrid;
    const AxisTicks ticks = layer.numTicks;
    layer = GraphLayer();
    layer.palette1 = palette1;
    layer.palette2 = palette2;
    layer.symbolGrid = grid;
    layer.numTicks = ticks;
}

void sortVariableRows(const QList<MarkedHeaderRow> &marked, const QString &precVar,
                      bool linePlot, GraphLayer &layer)
{
    // Padding makes both digits readable: an empty text becomes "00" and "1" becomes "10", one x
    // precision row and no y precision row.
    QString prec = precVar;
    while (prec.size() < 2)
        prec += QLatin1Char('0');
    bool ok = false;
    int xPrec = prec.left(1).toInt(&ok);
    if (!ok)
        xPrec = 0;
    int yPrec = prec.mid(1).toInt(&ok);
    if (!ok)
        yPrec = 0;

    // State of the y group: -1 before a group or after a closed one, 1 or more while precision
    // rows are due, 0 when a line plot's group is full. With "12" a line plot takes x, x
    // precision, y (s = 1), precision (2), precision (3 > 2, so 0), and the next row starts a new
    // y.
    int s = -1;
    for (const MarkedHeaderRow &row : marked) {
        const QChar type = row.type;
        if (type == QLatin1Char('B')) {
            layer.boolRows.append(row.row);
            continue;
        }
        if (type != QLatin1Char('F') && type != QLatin1Char('I') && type != QLatin1Char('P')) {
            // The four lists grow together, so one index finds a category's row, name, indices and
            // texts.
            layer.catRows.append(row.row);
            layer.catNames.append(row.label);
            layer.catIndex.append(QList<int>());
            layer.catTexts.append(QStringList());
            continue;
        }
        if (layer.xRows.isEmpty()) {
            layer.xRows.append(row.row);
            layer.xValues.append(QList<double>());
            layer.xNames.append(row.label);
        } else if (layer.xPrecRows.size() < xPrec) {
            layer.xPrecRows.append(row.row);
            layer.xPrecValues.append(QList<double>());
        } else if (layer.yRows.isEmpty() || (linePlot && s <= 0)) {
            layer.yRows.append(row.row);
            layer.yValues.append(QList<double>());
            layer.yNames.append(row.label);
            if (yPrec > 0)
                s = 1;
        } else if (yPrec <= 0 || s < 0) {
            // Reached only outside line plots, where a single y row is taken and later rows are
            // further numeric variables.
            layer.numRows.append(row.row);
            layer.numValues.append(QList<double>());
            layer.numNames.append(row.label);
        } else {
            layer.yPrecRows.append(row.row);
            layer.yPrecValues.append(QList<double>());
            if (linePlot) {
                ++s;
                if (s > yPrec)
                    s = 0;
            } else {
                // Outside line plots one precision row closes the group, whatever yPrec is, and
                // the rest go to numRows.
                s = -1;
            }
        }
    }
}

// Text that is no number in the C locale, such as an empty cell or "1,5", becomes MissingValue, so
// the cell still takes its place in the list.
double graphCellValue(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : MissingValue;
}

void fillVariableValues(GraphLayer &layer, int columns, const HeaderCellText &cellText)
{
    QBitArray filter;
    const bool filtered = !layer.boolRows.isEmpty();
    if (filtered) {
        QStringList texts;
        for (int j = 0; j < columns; ++j)
            texts.append(cellText(layer.boolRows.first(), j));
        // Only the first boolean row filters; a column beyond the end of the filter counts as not
        // kept.
        filter = boolsFromTexts(texts);
    }
    const auto kept = [&](int j) { return !filtered || (j < filter.size() && filter.testBit(j)); };
    // Category texts in the order first met over all relevés, the kept relevés' indices
    // into them; each cell is read once and found by hash.
    for (int c = 0; c < layer.catRows.size(); ++c) {
        QStringList &known = layer.catTexts[c];
        HashMap<QString, int> indexOf;
        for (int i = 0; i < known.size(); ++i)
            indexOf.insert(known.at(i), i);
        for (int j = 0; j < columns; ++j) {
            const QString text = cellText(layer.catRows.at(c), j);
            // A known text yields its old index, a new one the next free index: "a", "b", "a" give
            // 0, 1, 0. Texts of columns filtered out are entered too, so the numbering does not
            // depend on the filter.
            const auto [found, added] = indexOf.tryInsert(text, int(known.size()));
            if (added)
                known.append(text);
            if (kept(j))
                layer.catIndex[c].append(found->second);
        }
    }
    const auto fill = [&](const QList<int> &rows, QList<QList<double>> &values, int j) {
        for (int r = 0; r < rows.size(); ++r)
            values[r].append(graphCellValue(cellText(rows.at(r), j)));
    };
    for (int j = 0; j < columns; ++j) {
        if (!kept(j))
            continue;
        fill(layer.xRows, layer.xValues, j);
        fill(layer.yRows, layer.yValues, j);
        fill(layer.numRows, layer.numValues, j);
        fill(layer.xPrecRows, layer.xPrecValues, j);
        fill(layer.yPrecRows, layer.yPrecValues, j);
    }
}

namespace {

bool missingIn(const QList<QList<double>> &lists, int point)
{
    for (const QList<double> &list : lists) {
        if (point < list.size() && isMissing(list.at(point)))
            return true;
    }
    return false;
}

template <typename T>
void removeAt(QList<QList<T>> &lists, int point)
{
    for (QList<T> &list : lists) {
        if (point < list.size())
            list.removeAt(point);
    }
}

}   // namespace

void dropIncompletePoints(GraphLayer &layer)
{
    if (layer.xValues.isEmpty())
        return;
    // Backwards, so that a removal shifts only points already checked. A missing precision value
    // does not drop a point, and catTexts keeps texts that no point uses any more.
    for (int p = int(layer.xValues.first().size()) - 1; p >= 0; --p) {
        const bool missing = isMissing(layer.xValues.first().at(p))
                             || missingIn(layer.yValues, p) || missingIn(layer.numValues, p);
        if (!missing)
            continue;
        removeAt(layer.xValues, p);
        removeAt(layer.yValues, p);
        removeAt(layer.numValues, p);
        removeAt(layer.xPrecValues, p);
        removeAt(layer.yPrecValues, p);
        removeAt(layer.catIndex, p);
    }
}

// Has to run before dropIncompletePoints: a y row with nothing but missing values makes that
// function remove every point, and the emptied row would no longer be reported here.
QStringList rowsWithoutNumbers(const GraphLayer &layer)
{
    QStringList labels;
    const auto check = [&labels](const QList<QList<double>> &values, const QStringList &names, qsizetype rows) {
        for (qsizetype r = 0; r < rows && r < values.size(); ++r) {
            const QList<double> &row = values.at(r);
            if (!row.isEmpty() && std::all_of(row.cbegin(), row.cend(), [](double v) { return isMissing(v); }))
                labels.append(names.value(r));
        }
    };
    check(layer.xValues, layer.xNames, 1);
    check(layer.yValues, layer.yNames, layer.yValues.size());
    check(layer.numValues, layer.numNames, layer.numValues.size());
    return labels;
}

bool marksNoNumericRow(const GraphLayer &layer)
{
    // The first numeric row always goes to xRows, so an empty xRows means none was marked. With
    // nothing marked at all the answer is false.
    return layer.xRows.isEmpty() && (!layer.catRows.isEmpty() || !layer.boolRows.isEmpty());
}

void collectCategories(const QStringList &texts, GraphLayer &layer)
{
    if (layer.catTexts.isEmpty())
        layer.catTexts.append(QStringList());
    if (layer.catIndex.isEmpty())
        layer.catIndex.append(QList<int>());
    QStringList &known = layer.catTexts.first();
    for (const QString &text : texts) {
        if (!known.contains(text))
            known.append(text);
    }
    // Every text was entered by the loop above, so indexOf cannot return -1.
    for (const QString &text : texts)
        layer.catIndex.first().append(int(known.indexOf(text)));
}

// "Quercus robur" with 4 and 3 gives "Quer.rob"; words after the second are ignored, and negative
// lengths count as 0.
QString shortLabel(const QString &name, int first, int second)
{
    const QStringList words = name.split(QLatin1Char(' '));
    QString label = words.value(0).left(qMax(0, first));
    if (second > 0)
        label += QLatin1Char('.');
    if (words.size() > 1)
        label += words.at(1).left(qMax(0, second));
    return label;
}

QPair<int, int> labelLengths(const QString &setting)
{
    const QList<int> values = intsFromText(setting, QStringLiteral(","));
    // A number absent from the setting becomes 0, for which shortLabel takes no letters of that
    // word.
    return {values.value(0, 0), values.value(1, 0)};
}
