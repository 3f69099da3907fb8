// Fuzz check of the graph windows' layout files.
#include "fuzztargets.h"

#include "fuzzsupport.h"
#include "graphsettings.h"
#include "lomsettings.h"
#include "textfiles.h"

// Reads the bytes as a layout file into fresh settings, writes the layout and reads that
// into other fresh settings: the written layout read back is written the same again, and
// the graph settings' readers take every value.
QString checkLayoutFileInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString path = writeScratchFile(QStringLiteral("layout.txt"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    lomSettings first;
    readLayoutLines(first, readTextLines(path, FileKind::Program));
    const QString text = layoutFileText(first);
    lomSettings second;
    readLayoutLines(second, text.split(QLatin1Char('\n')));
    if (layoutFileText(second) != text)
        return QStringLiteral("the layout read back is written differently");
    graphLayFlag(second.getValue(second.graphLaySettings), LayShowVectors);
    graphOffset(second.getValue(second.graphOfsLegend));
    graphAxisTitles(second.getValue(second.graphTxtAxes));
    GraphValueMap map;
    axesValueMap(second, map);
    layoutValueMap(second, map);
    for (QChar layer : {QLatin1Char('V'), QLatin1Char('S'), QLatin1Char('F')})
        layerValueMap(second, layer, map);
    return QString();
}
