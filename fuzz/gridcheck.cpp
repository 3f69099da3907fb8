// Fuzz check of the ESRI ASCII grid import.
#include "fuzztargets.h"

#include "fuzzsupport.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"

// Imports the bytes as a grid into an empty table: the table stays even, and no header can
// make it larger than the file can describe.
QString checkAsciiGridInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString path = writeScratchFile(QStringLiteral("grid.asc"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    lomSettings settings;
    LomBufInterface layer(&settings, nullptr);
    seam.filesToChoose = QStringList{path};
    layer.importAsciiGrid();
    const LomBuf &buf = *layer.document();
    if (qint64(buf.columnCount()) > 2 * input.size() + 8)
        return QStringLiteral("%1 columns from %2 bytes").arg(buf.columnCount()).arg(input.size());
    for (int area : {KopfDataArea, ArtDataArea})
        for (int row = 0; row < buf.rowCount(area); ++row)
            if (buf.rowCells(area, row).size() != buf.columnCount())
                return QStringLiteral("rows of unequal length");
    return QString();
}
