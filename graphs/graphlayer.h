// The data layers of a graph window: the rows and values one kind of point is drawn from,
// and the steps that collect them from header rows independent of any widget.
#pragma once

#include "axisticks.h"
#include "palette.h"
#include "plotsymbol.h"

#include <QBitArray>
#include <QChar>
#include <QList>
#include <QMultiMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

// One kind of point of a graph (relevés, species or factor groups) with its rows and values.
struct GraphLayer {
    QList<int> xRows;
    QList<int> yRows;
    QList<int> numRows;
    QList<int> catRows;
    QList<int> xPrecRows;
    QList<int> yPrecRows;
    QList<int> boolRows;
    QList<QList<double>> xValues;
    QList<QList<double>> yValues;
    QList<QList<double>> numValues;
    QList<QList<double>> xPrecValues;
    QList<QList<double>> yPrecValues;
    QList<QStringList> catTexts;
    QStringList xNames;
    QStringList yNames;
    QStringList numNames;
    QStringList catNames;
    QStringList pointLabels;
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    QList<double> numMins;
    QList<double> numMaxs;
    AxisTicks numTicks;
    QList<QList<int>> catIndex;
    QMultiMap<double, int> pointOrder;
    QList<QPixmap> symbolPixmaps;
    QList<PlotSymbol> symbols;
    QBitArray usedSymbols = QBitArray(1);
    Palette palette1;
    Palette palette2;
    QList<int> symbolGrid;
};

// Empties the row, value, category, name and label lists, ranges per numeric row, point
// order and symbols; keeps the palettes, the symbol grid and the numeric ticks.
void clearLayer(GraphLayer &layer);

// One marked header row as the layer sorting sees it.
struct MarkedHeaderRow {
    int row = 0;
    QChar type;
    QString label;
};

// Sorts the marked header rows into X, precision, Y, numeric, category and yes/no rows.
// precVar is the two-digit precision setting (X digit, then Y digit); a line plot starts a
// new Y series after each Y row's precision rows.
void sortVariableRows(const QList<MarkedHeaderRow> &marked, const QString &precVar,
                      bool linePlot, GraphLayer &layer);

// The text of header-row data cell (row, column).
using HeaderCellText = std::function<QString(int row, int column)>;

// A cell text read as a number in the C locale, blanks around it ignored; MissingValue
// when it is no number.
double graphCellValue(const QString &text);

// Fills the values, category texts and indices of the sorted rows over `columns` relevés;
// the first yes/no row keeps only the relevés where it reads true, while category texts
// are collected from all of them.
void fillVariableValues(GraphLayer &layer, int columns, const HeaderCellText &cellText);

// Removes every point whose first X value, any Y value or any numeric value is missing.
void dropIncompletePoints(GraphLayer &layer);

// The labels of the first X row, the Y rows and the numeric rows that hold no number in any
// relevé filled in (a row of texts typed as numbers): each removes every point.
QStringList rowsWithoutNumbers(const GraphLayer &layer);

// True when header rows are marked but none of them is a numeric row (only text or yes/no
// rows): no relevé can become a point.
bool marksNoNumericRow(const GraphLayer &layer);

// Makes the texts (one per point) the layer's first category row.
void collectCategories(const QStringList &texts, GraphLayer &layer);

// The point label of a name: the first `first` characters of word 1, "." when `second`
// is above 0, then the first `second` characters of word 2 when there is one.
QString shortLabel(const QString &name, int first, int second);

// Two label lengths of a "c,d" setting, missing ones 0.
QPair<int, int> labelLengths(const QString &setting);
