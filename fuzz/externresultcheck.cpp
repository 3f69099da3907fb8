// Fuzz check of the external program's result file.
#include "fuzztargets.h"

#include "externresults.h"
#include "fuzzsupport.h"
#include "lombuf.h"
#include "lomsettings.h"

#include <QDir>
#include <QFile>

// Puts the bytes, as the result file, into a small table and into the result window's
// lines: the table stays even, and the window's first line has the most fields.
QString checkExternResultInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString folder = scratchFolder() + QStringLiteral("/extern");
    QDir().mkpath(folder + QStringLiteral("/RData"));
    {
        const QString path = folder + QStringLiteral("/RData/LomRes.$sp");
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            return QStringLiteral("cannot write the input file");
    }
    lomSettings settings;
    settings.appDir = folder;
    LomBuf doc(&settings, nullptr);
    doc.normalizeTable(4);
    doc.insertRows(ArtDataArea, 0, 3);
    const QStringList lines = readExternResults(doc);
    int headerLine = 0;
    const QStringList shown = externResultTableLines(lines, &headerLine);
    qsizetype most = 0;
    for (const QString &line : shown)
        most = std::max(most, line.count(QLatin1Char('\t')));
    if (shown.isEmpty() || shown.first().count(QLatin1Char('\t')) != most)
        return QStringLiteral("the window's first line is not the widest");
    insertExternResults(doc, false, nullptr);
    for (int area = KopfHeadArea; area <= ArtDataArea; ++area) {
        const qsizetype length = isHeadArea(area) ? 3 : doc.columnCount();
        for (int row = 0; row < doc.rowCount(area); ++row)
            if (doc.rowCells(area, row).size() != length)
                return QStringLiteral("a row of the wrong length in area %1").arg(area);
    }
    return QString();
}
