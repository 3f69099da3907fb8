// Palettes: ordered colours or symbol shapes for the categories of a graph, and their text form.
#pragma once

#include <array>

#include <QChar>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// Four numbers: red, green, blue, alpha for the kinds "Color" and "Grad"; shape, rotation,
// pen width and aspect of a plot symbol for the kind "Shape".
using PaletteItem = std::array<int, 4>;

// A palette. Text form: kind;name;entry;entry;... with rgb(...)/rgba(...) colour entries or
// shape(...) shape entries; a kind other than "Color", "Grad" and "Shape" has no items.
struct Palette {
    QString kind;
    QString name;
    QList<PaletteItem> items;
};

// The number of slots of a palette being edited; slot i serves category i + 1.
constexpr int PaletteSlotCount = 32;

// The palette of a text; never fails. An unreadable colour entry is the item 0,0,0,0,
// unreadable shape numbers are 0.
Palette parsePalette(const QString &text);

// The text "Color;Current;..." ('c', from the colour slots) or "Shape;Current;..." ('s',
// from the shape slots) up to the last used slot (slot 0 always); empty for other letters.
// An empty colour slot is rgba(0,0,0,0), an empty shape slot the empty text; slots past the
// end of a short list count as empty.
QString paletteToText(QChar kindLetter, const QList<QColor> &colours, const QStringList &shapes);

// The palette text with its name (part 1) replaced; a text without a name part is returned
// unchanged.
QString renamePaletteText(const QString &text, const QString &name);

// The kind of a palette text or palette-file line: the text before the first ';'.
QString paletteKind(const QString &text);

// The colour of a "Color" or "Grad" item; invalid when a component lies outside 0..255.
QColor paletteItemColor(const PaletteItem &item);

// The built-in gradient palettes: two colours and fully transparent black. No palette
// source lists them.
namespace SharedConstants {
inline const QString GradientBlue =
    QStringLiteral("Grad;Blue;rgb(0,0,200);rgb(150,200,255);rgba(0,0,0,0)");
inline const QString GradientRed =
    QStringLiteral("Grad;Red;rgb(200,0,0);rgb(255,150,150);rgba(0,0,0,0)");
inline const QString GradientGray =
    QStringLiteral("Grad;Gray;rgb(20,20,20);rgb(200,200,200);rgba(0,0,0,0)");
}   // namespace SharedConstants
