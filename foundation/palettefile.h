// The user's palette collection ("lomarixPalettes.$vp"), the palette sources of the palette
// dialog's combo boxes, and storing palettes in the collection.
#pragma once

#include <QChar>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The four palette sources: built-in colour and shape palettes, and the collection's.
inline const QString PaletteSourceColorSystem = QStringLiteral("colorSystem");
inline const QString PaletteSourceShapeSystem = QStringLiteral("shapeSystem");
inline const QString PaletteSourceColorCollection = QStringLiteral("colorSammlung");
inline const QString PaletteSourceShapeCollection = QStringLiteral("shapeSammlung");

// The palette texts of a source: the 13 built-in colour or 4 shape palettes, or the
// collection file's lines of kind exactly "Color" or "Shape" in file order; none for other
// names. `palettePath` is the collection file (lomSettings::getPalettesPath).
QStringList listPalettes(const QString &source, const QString &palettePath);
// The palette texts of a collection source among the collection file's lines; none for
// other sources.
QStringList collectionPalettes(const QString &source, const QStringList &collectionLines);

// True for the two colour sources; their previews are narrower.
bool isColourPaletteSource(const QString &source);

// Every line of the collection file, empty lines and lines of any kind included; no lines
// when the file is missing or unreadable.
QStringList readPaletteCollection(const QString &palettePath);

// The collection's lines for rewriting the file: no lines when it is not there yet. False
// when the file exists but cannot be read or is no text, which is reported: written over,
// its palettes would be lost.
bool readPaletteCollectionForRewrite(const QString &palettePath, QStringList &lines);

// Puts the palette text in front of the collection's lines and rewrites the file whole
// (created when missing). Nothing is written when the text is empty, and nothing when the
// file exists but cannot be read or is no text (its palettes would be lost), which is
// reported. Returns whether the file now holds the palette.
bool storePaletteInCollection(const QString &palettePath, const QString &paletteText);

// The palette being edited in its slots (paletteToText), named as typed, stored in front of
// the collection; an empty name or a kind letter other than 'c' and 's' stores nothing.
bool storeNamedPalette(const QString &palettePath, QChar kindLetter, const QList<QColor> &colours,
                       const QStringList &shapes, const QString &name);

// Replaces the collection by the lines, joined by "\n" without a final line end (no lines:
// an empty file). Returns false, after telling the user, when the file cannot be written;
// the old file then stays whole.
bool writePaletteCollection(const QString &palettePath, const QStringList &lines);
// What writePaletteCollection writes: the lines, each kept to one line, joined by "\n".
QString paletteCollectionText(const QStringList &lines);
