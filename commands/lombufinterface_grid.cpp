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

int wholeNumber(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

double number(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok ? value : 0.0;
}

QString damagedMessage(const QString &path)
{
    return QStringLiteral("Die Rasterdatei ") + path
           + QStringLiteral(" ist beschädigt: ihre Kopfzeilen passen nicht zu den Daten.");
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

    auto write = [this](int area, int row, qint64 column, QString text) {
        setCellText(false, RlomCell{area, row, int(column)}, text, 0);
    };
    const QString labels[] = {QStringLiteral("Header"), QStringLiteral("X"), QStringLiteral("Y"),
                              QStringLiteral("Z")};
    for (int row = 0; row < 4; ++row)
        write(1, row, 1, labels[row]);
    for (int row = 1; row < 4; ++row)
        buf->setRowType(QLatin1Char('F'), 1, row);

    QStringList lines;
    if (QFileInfo(path).isDir() || !readTextLines(path, lines))
        return;
    // A raster cell takes at least one byte of the file (an empty field still has its
    // blank), and each line one more field than blanks: a header naming more cells than
    // that describes another file, and trusting it could make a table of any size.
    const qint64 cellLimit = std::min<qint64>(2 * QFileInfo(path).size() + 2, std::numeric_limits<int>::max() - 1);

    BusyCursor busy;
    constexpr int HeaderLines = 6;
    GridHeader grid;
    grid.ncols = wholeNumber(headerField(lines.value(0)));
    grid.nrows = wholeNumber(headerField(lines.value(1)));
    grid.xll = number(headerField(lines.value(2)));
    grid.yll = number(headerField(lines.value(3)));
    grid.cellsize = number(headerField(lines.value(4)));
    grid.nodata = number(headerField(lines.value(5)));

    const qint64 cells = qint64(grid.ncols) * grid.nrows;
    if (qint64(grid.ncols) * std::max(grid.nrows, 1) > cellLimit) {
        showMessage(damagedMessage(path), QString());
        return;
    }
    if (cells > 1)
        buf->insertColumns(0, int(cells - 1));

    const QString headerTexts[] = {
        QStringLiteral("NCOLS ") + QString::number(grid.ncols),
        QStringLiteral("NROWS ") + QString::number(grid.nrows),
        QStringLiteral("XLLCORNER ") + formatNumber(grid.xll),
        QStringLiteral("YLLCORNER ") + formatNumber(grid.yll),
        QStringLiteral("CELLSIZE ") + formatNumber(grid.cellsize),
        QStringLiteral("NODATA ") + formatNumber(grid.nodata)};
    for (int column = 0; column < 6; ++column)
        write(2, 0, column, headerTexts[column]);

    // Raster rows from the top: row i fills the columns i * ncols to i * ncols + ncols - 1.
    // Blank lines inside the raster are rows without values; blank lines at the end of
    // the file are none.
    qint64 r = grid.nrows;
    qint64 offset = 0;
    qint64 blankRows = 0;
    auto writeRow = [&](const QStringList &fields) {
        if (offset + grid.ncols > cellLimit) {
            showMessage(damagedMessage(path), QString());
            return false;
        }
        for (int k = 0; k < grid.ncols; ++k) {
            const qint64 column = offset + k;
            write(2, 1, column, formatNumber(grid.xll + (k + 0.5) * grid.cellsize));
            write(2, 2, column, formatNumber(grid.yll + (double(r) - 0.5) * grid.cellsize));
            write(2, 3, column, fields.value(k));
        }
        offset += grid.ncols;
        --r;
        return true;
    };
    for (qsizetype i = HeaderLines; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty()) {
            ++blankRows;
            continue;
        }
        bool going = true;
        for (; blankRows > 0 && going; --blankRows)
            going = writeRow(QStringList());
        if (!going || !writeRow(line.split(QLatin1Char(' '))))
            break;
    }
}
