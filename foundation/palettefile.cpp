// The palette collection file: listing the palette sources, storing and rewriting the collection.
#include "palettefile.h"

#include <QFileInfo>

#include "palette.h"
#include "sharedconstants_palettes.h"
#include "textfiles.h"

namespace {

// A line break inside a stored text would split one palette into two lines of the file.
QString singleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QStringList linesOfKind(const QStringList &lines, const QString &kind)
{
    QStringList result;
    for (const QString &line : lines)
        if (paletteKind(line) == kind)
            result.append(line);
    return result;
}

}   // namespace

bool isColourPaletteSource(const QString &source)
{
    return source == PaletteSourceColorSystem || source == PaletteSourceColorCollection;
}

QStringList listPalettes(const QString &source, const QString &palettePath)
{
    if (source == PaletteSourceColorSystem)
        return SharedConstants::ColorPaletteList;
    if (source == PaletteSourceShapeSystem)
        return SharedConstants::ShapeSetList;
    if (source == PaletteSourceColorCollection || source == PaletteSourceShapeCollection)
        return collectionPalettes(source, readPaletteCollection(palettePath));
    return QStringList();
}

QStringList collectionPalettes(const QString &source, const QStringList &collectionLines)
{
    if (source == PaletteSourceColorCollection)
        return linesOfKind(collectionLines, QStringLiteral("Color"));
    if (source == PaletteSourceShapeCollection)
        return linesOfKind(collectionLines, QStringLiteral("Shape"));
    return QStringList();
}

QStringList readPaletteCollection(const QString &palettePath)
{
    return readTextLines(palettePath, FileKind::Program);
}

bool readPaletteCollectionForRewrite(const QString &palettePath, QStringList &lines)
{
    lines.clear();
    // A collection not made yet begins empty. Whatever stands in its place (a file, a link
    // to nothing, a folder) must be read whole, or the rewrite would lose its palettes: the
    // reader tells why it could not.
    const QFileInfo info(palettePath);
    if (!info.exists() && !info.isSymLink())
        return true;
    return readTextLines(palettePath, lines, FileKind::Program);
}

bool storePaletteInCollection(const QString &palettePath, const QString &paletteText)
{
    if (paletteText.isEmpty())
        return false;
    QStringList lines;
    if (!readPaletteCollectionForRewrite(palettePath, lines))
        return false;
    lines.prepend(paletteText);
    return writePaletteCollection(palettePath, lines);
}

bool storeNamedPalette(const QString &palettePath, QChar kindLetter, const QList<QColor> &colours,
                       const QStringList &shapes, const QString &name)
{
    if (name.isEmpty())
        return false;
    return storePaletteInCollection(
        palettePath, renamePaletteText(paletteToText(kindLetter, colours, shapes), name));
}

bool writePaletteCollection(const QString &palettePath, const QStringList &lines)
{
    return writeTextFile(palettePath, paletteCollectionText(lines), false) == AnswerYes;
}

QString paletteCollectionText(const QStringList &lines)
{
    QStringList written;
    written.reserve(lines.size());
    for (const QString &line : lines)
        written.append(singleLine(line));
    return written.join(QLatin1Char('\n'));
}
