// Command layer: importing an ESRI ASCII grid, one column per raster cell with its centre and value.
#include "lombufinterface.h"

#include <algorithm>
#include <limits>

#include <QFileInfo>

#include "interaction.h"
#include "lombuf.h"
#include "messages.h"
#include "numbertext.h"
#include "sharedconstants_base.h"
#include "textfiles.h"

namespace {

// The six header lines of a grid, taken by position.
struct GridHeader {
    int ncols = 0;
    int nrows = 0;
    double xll = 0;
    double yll = 0;
    double cellsize = 0;
    double nodata = 0;
};

// The second field of a header line split at single blanks; "" when there is none.
QString headerField(const QString &line)
{
    return line.split(QLatin1Char(' ')).value(1);
}

// A count of the header (ncols, nrows): its value, 0 when the field is no whole number of
// 0 or more, and then what is wrong with it, for the user.
struct HeaderCount {
    int value = 0;
    QString problem;
};

HeaderCount headerCount(const QString &line, int lineNumber, const QString &key)
{
    const QString field = headerField(line);
    HeaderCount count;
    bool ok = false;
    const int value = field.toInt(&ok);
    if (ok && value >= 0) {
        count.value = value;
        return count;
    }
    const QString trimmed = field.trimmed();
    const bool hasSign = trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+'));
    const bool digits = trimmed.size() > qsizetype(hasSign)
                        && std::all_of(trimmed.begin() + hasSign, trimmed.end(), [](QChar c) { return c.isDigit(); });
    QString what;
    if (ok || (digits && trimmed.startsWith(QLatin1Char('-'))))
        what = key + QStringLiteral(" ist negativ (") + trimmed + QLatin1Char(')');
    else if (digits)
        what = key + QStringLiteral(" ist zu groß (") + trimmed + QLatin1Char(')');
    else if (trimmed.isEmpty())
        what = key + QStringLiteral(" fehlt");
    else
        what = key + QStringLiteral(" ist keine ganze Zahl (") + trimmed + QLatin1Char(')');
    count.problem = QStringLiteral("Zeile %1: ").arg(lineNumber) + what + QStringLiteral(" und wird als 0 gelesen.");
    return count;
}

double number(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok ? value : 0.0;
}

// The number of values of a data line split at single blanks, without the empty fields
// that blanks at its end leave.
qsizetype valueCount(const QStringList &fields)
{
    qsizetype n = fields.size();
    while (n > 0 && fields.at(n - 1).isEmpty())
        --n;
    return n;
}

// Raster rows whose values disagree with ncols: how many, and the file line of the first.
struct OddRows {
    qint64 count = 0;
    qsizetype firstLine = 0;
    void note(qsizetype line, qint64 rows = 1)
    {
        if (count == 0)
            firstLine = line;
        count += rows;
    }
};

QString damagedMessage(const QString &path)
{
    return QStringLiteral("Die Rasterdatei ") + path
           + QStringLiteral(" ist beschädigt: ihre Kopfzeilen passen nicht zu den Daten.");
}

constexpr int HeaderLines = 6;

// The header of the grid's first six lines; its counts say what is wrong with them.
GridHeader readGridHeader(const QStringList &lines, HeaderCount &ncols, HeaderCount &nrows)
{
    GridHeader grid;
    ncols = headerCount(lines.value(0), 1, QStringLiteral("ncols"));
    nrows = headerCount(lines.value(1), 2, QStringLiteral("nrows"));
    grid.ncols = ncols.value;
    grid.nrows = nrows.value;
    grid.xll = number(headerField(lines.value(2)));
    grid.yll = number(headerField(lines.value(3)));
    grid.cellsize = number(headerField(lines.value(4)));
    grid.nodata = number(headerField(lines.value(5)));
    return grid;
}

// The header as the six texts of the first row of the data.
QStringList gridHeaderTexts(const GridHeader &grid)
{
    return {QStringLiteral("NCOLS ") + QString::number(grid.ncols),
            QStringLiteral("NROWS ") + QString::number(grid.nrows),
            QStringLiteral("XLLCORNER ") + formatNumber(grid.xll),
            QStringLiteral("YLLCORNER ") + formatNumber(grid.yll),
            QStringLiteral("CELLSIZE ") + formatNumber(grid.cellsize),
            QStringLiteral("NODATA ") + formatNumber(grid.nodata)};
}

// What the raster rows of a file held: how many, and those with too few or too many values.
struct RasterRows {
    qint64 count = 0;
    OddRows shortRows;
    OddRows longRows;
};

// Writes the raster rows from the top through `write(area, row, column, text)`: row i fills
// the columns i * ncols to i * ncols + ncols - 1. Blank lines inside the raster are rows
// without values; blank lines at the end of the file are none. False when the rows would
// pass `cellLimit` columns.
template <class Write>
bool writeRaster(const QStringList &lines, const GridHeader &grid, bool countLongRows, qint64 cellLimit,
                 const Write &write, RasterRows &rows)
{
    qint64 r = grid.nrows;
    qint64 offset = 0;
    auto writeRow = [&](const QStringList &fields) {
        if (offset + grid.ncols > cellLimit)
            return false;
        for (int k = 0; k < grid.ncols; ++k) {
            const qint64 column = offset + k;
            write(KopfDataArea, 1, column, formatNumber(grid.xll + (k + 0.5) * grid.cellsize));
            write(KopfDataArea, 2, column, formatNumber(grid.yll + (double(r) - 0.5) * grid.cellsize));
            write(KopfDataArea, 3, column, fields.value(k));
        }
        offset += grid.ncols;
        --r;
        ++rows.count;
        return true;
    };
    qsizetype firstBlank = 0;
    qint64 blankRows = 0;
    for (qsizetype i = HeaderLines; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty()) {
            if (blankRows++ == 0)
                firstBlank = i + 1;
            continue;
        }
        if (blankRows > 0 && grid.ncols > 0)
            rows.shortRows.note(firstBlank, blankRows);
        bool going = true;
        for (; blankRows > 0 && going; --blankRows)
            going = writeRow(QStringList());
        const QStringList fields = line.split(QLatin1Char(' '));
        if (!going || !writeRow(fields))
            return false;
        const qsizetype values = valueCount(fields);
        if (values < grid.ncols)
            rows.shortRows.note(i + 1);
        else if (values > grid.ncols && countLongRows)
            rows.longRows.note(i + 1);
    }
    return true;
}

// Where the header and the data disagree: the table has empty or missing cells there.
QStringList gridProblems(const GridHeader &grid, const HeaderCount &ncols, const HeaderCount &nrows,
                         const RasterRows &rows)
{
    QStringList problems;
    for (const QString &problem : {ncols.problem, nrows.problem})
        if (!problem.isEmpty())
            problems << problem;
    // An nrows that is no count was said above; the rows are then placed as for nrows 0.
    const bool rowsKnown = nrows.problem.isEmpty();
    if (rowsKnown && rows.count > grid.nrows)
        problems << QStringLiteral("nrows sagt %1, die Datei enthält aber %2 Rasterzeilen; die Zeilen nach der "
                                   "%1. werden unterhalb des Rasters angefügt.")
                        .arg(grid.nrows)
                        .arg(rows.count);
    else if (rowsKnown && rows.count < grid.nrows && grid.ncols > 0)
        problems << QStringLiteral("nrows sagt %1, die Datei enthält aber nur %2 Rasterzeilen; die Spalten der "
                                   "fehlenden bleiben leer.")
                        .arg(grid.nrows)
                        .arg(rows.count);
    if (rows.shortRows.count > 0)
        problems << QStringLiteral("Rasterzeilen mit weniger als %2 Werten (ncols): %1, zuerst Zeile %3; ihre "
                                   "fehlenden Werte bleiben leer.")
                        .arg(rows.shortRows.count)
                        .arg(grid.ncols)
                        .arg(rows.shortRows.firstLine);
    if (rows.longRows.count > 0)
        problems << QStringLiteral("Rasterzeilen mit mehr als %2 Werten (ncols): %1, zuerst Zeile %3; die "
                                   "überzähligen Werte werden nicht gelesen.")
                        .arg(rows.longRows.count)
                        .arg(grid.ncols)
                        .arg(rows.longRows.firstLine);
    return problems;
}

}   // namespace

void LomBufInterface::importAsciiGrid()
{
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::OpenFile;
    dialog.caption = QStringLiteral("Tabelle öffnen");
    dialog.filter = SharedConstants::FileFilterAsciiGrid;
    const QString path = interaction().chooseFiles(dialog).value(0);
    if (path.isEmpty())
        return;
    // The grid goes into a new table: when memory runs out while it is read, that table is
    // left empty.
    readWithinMemory(
        path,
        [&] {
            auto write = [this](int area, int row, qint64 column, QString text) {
                setCellText(false, RlomCell{area, row, int(column)}, text, 0);
            };
            const QString labels[] = {QStringLiteral("Header"), QStringLiteral("X"), QStringLiteral("Y"),
                                      QStringLiteral("Z")};
            for (int row = 0; row < 4; ++row)
                write(KopfHeadArea, row, 1, labels[row]);
            for (int row = 1; row < 4; ++row)
                buf->setRowType(QLatin1Char('F'), KopfHeadArea, row);

            QStringList lines;
            // What keeps the file from being read is told as the table readers tell it.
            if (!readTextLines(path, lines, FileKind::Data, IfAbsent::Tell))
                return false;
            // A raster cell takes at least one byte of the file (an empty field still has its
            // blank), and each line one more field than blanks: a header naming more cells than
            // that describes another file, and trusting it could make a table of any size.
            const qint64 cellLimit = std::min<qint64>(2 * QFileInfo(path).size() + 2, std::numeric_limits<int>::max() - 1);

            BusyCursor busy;
            HeaderCount ncols;
            HeaderCount nrows;
            const GridHeader grid = readGridHeader(lines, ncols, nrows);
            const qint64 cells = qint64(grid.ncols) * grid.nrows;
            if (qint64(grid.ncols) * std::max(grid.nrows, 1) > cellLimit) {
                showMessage(damagedMessage(path), QString());
                return false;
            }
            if (cells > 1)
                buf->insertColumns(0, int(cells - 1));
            const QStringList headerTexts = gridHeaderTexts(grid);
            for (int column = 0; column < headerTexts.size(); ++column)
                write(KopfDataArea, 0, column, headerTexts.at(column));

            RasterRows rows;
            if (!writeRaster(lines, grid, ncols.problem.isEmpty(), cellLimit, write, rows)) {
                showMessage(damagedMessage(path), QString());
                return false;
            }
            const QStringList problems = gridProblems(grid, ncols, nrows, rows);
            if (!problems.isEmpty())
                showMessage(QStringLiteral("Die Kopfzeilen der Rasterdatei ") + path
                                + QStringLiteral(" passen nicht zu ihren Daten:\n") + problems.join(QLatin1Char('\n')),
                            QString());
            return true;
        },
        [this] {
            buf->clearRows();
            buf->normalizeTable(0);
        });
    // The raster makes a new table, which has nothing to take back.
    clearUndo();
}
