// Times the ESRI ASCII grid import as the raster grows, with a correct header and with one that names fewer rows than the file holds.
// Usage: bench_asciigrid [lines ...]   (default 12500 25000 50000; two values per line).
// Beside each import a plain C++ loop does the same work on the same file: split the lines,
// compute each cell's centre and keep X, Y and Z as texts. Growth shows in the time per
// cell: a linear import keeps it flat as the raster doubles.
#include "benchseam.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "numbertext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Ncols = 2;

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// A raster of `lines` rows of Ncols values under a header that names `headerRows` rows.
bool writeGrid(const QString &path, int lines, int headerRows)
{
    QByteArray bytes = "ncols " + QByteArray::number(Ncols) + "\nnrows " + QByteArray::number(headerRows)
                       + "\nxllcorner 3500000\nyllcorner 5500000\ncellsize 25\nNODATA_value -9999\n";
    for (int i = 0; i < lines; ++i)
        bytes += QByteArray::number(i % 977) + ' ' + QByteArray::number((i * 7) % 1013 - 20) + '\n';
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The floor: the same file split into lines and values, each cell's centre computed and
// written as text, X, Y and Z kept per cell.
double floorSeconds(const QString &path, qsizetype expectedCells)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    std::vector<std::string> x, y, z;
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    double header[6] = {};
    for (double &value : header) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *blank = static_cast<const char *>(std::memchr(p, ' ', size_t(eol - p)));
        value = std::strtod(blank + 1, nullptr);
        p = eol + 1;
    }
    const int ncols = int(header[0]);
    double r = header[1];
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        const char *field = p;
        for (int k = 0; k < ncols; ++k) {
            const char *stop = static_cast<const char *>(std::memchr(field, ' ', size_t(eol - field)));
            if (!stop)
                stop = eol;
            x.push_back(formatNumber(header[2] + (k + 0.5) * header[4]).toStdString());
            y.push_back(formatNumber(header[3] + (r - 0.5) * header[4]).toStdString());
            z.emplace_back(field, stop);
            field = stop < eol ? stop + 1 : eol;
        }
        r -= 1;
        p = eol + 1;
    }
    const double s = seconds(timer);
    return qsizetype(z.size()) == expectedCells && !x.back().empty() && !y.back().empty() ? s : -1;
}

// The import through the command layer, as the window runs it; -1 when the table does not
// hold every cell with its centre and value. `messages` counts what the import said.
double importSeconds(const QString &path, int lines, int *messages)
{
    BenchSeam seam;
    lomSettings settings;
    LomBufInterface layer(&settings, nullptr);
    seam.answerFile(path);
    QElapsedTimer timer;
    timer.start();
    layer.importAsciiGrid();
    const double s = seconds(timer);
    *messages = 0;
    for (const ScriptedInteraction::Shown &shown : seam.shown)
        *messages += shown.kind == QLatin1String("message") ? 1 : 0;
    const LomBuf &buf = *layer.document();
    const int cells = lines * Ncols;
    const int last = lines - 1;
    const bool whole = buf.columnCount() == cells
                       && buf.getCellText(RlomCell{KopfDataArea, 3, cells - 1}) == QString::number((last * 7) % 1013 - 20)
                       && buf.getCellText(RlomCell{KopfDataArea, 1, cells - 1}) == QStringLiteral("3500037.5")
                       && !buf.getCellText(RlomCell{KopfDataArea, 2, cells - 1}).isEmpty();
    return whole ? s : -1;
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {12500, 25000, 50000};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raster.asc"));
    std::printf("ESRI ASCII grid import, %d values per line, one column per raster cell\n", Ncols);
    std::printf("%-22s %8s %9s %10s %10s %10s %7s %9s\n", "header", "lines", "cells", "import", "per cell",
                "floor", "ratio", "messages");
    for (const int lines : sizes) {
        for (const bool correct : {true, false}) {
            const int headerRows = correct ? lines : 2;
            if (!writeGrid(path, lines, headerRows)) {
                std::printf("cannot write %s\n", qPrintable(path));
                return 1;
            }
            const qsizetype cells = qsizetype(lines) * Ncols;
            int messages = 0;
            const double import = importSeconds(path, lines, &messages);
            const double floor = floorSeconds(path, cells);
            if (import < 0 || floor < 0) {
                std::printf("%-22s %8d  the import or the floor lost cells\n", correct ? "correct" : "2 x 2", lines);
                return 1;
            }
            std::printf("%-22s %8d %9lld %8.3f s %7.1f us %8.3f s %6.1fx %9d\n",
                        correct ? "correct (nrows = lines)" : "2 x 2 (fewer rows)", lines, static_cast<long long>(cells),
                        import, import * 1e6 / double(cells), floor, import / floor, messages);
        }
    }
    return 0;
}
