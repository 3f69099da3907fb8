// Palette texts: reading, writing from the edited slots, renaming.
#include "palette.h"

#include "numbertext.h"
#include "plotsymbol.h"

namespace {

// Nothing escapes this character, so a name or shape text containing it would be split into
// further parts on reading.
const QLatin1Char Separator(';');
// Marks a slot as empty, so a fully transparent black chosen on purpose cannot be told from an
// unused slot.
const QColor EmptyColourSlot(0, 0, 0, 0);

bool isColourKind(const QString &kind)
{
    return kind == QLatin1String("Color") || kind == QLatin1String("Grad");
}

}   // namespace

Palette parsePalette(const QString &text)
{
    QStringList parts = text.split(Separator, Qt::KeepEmptyParts);
    // Guarantees a kind and a name to read, and at least one item text for the known kinds.
    while (parts.size() < 3)
        parts.append(QString());
    Palette palette;
    palette.kind = parts.at(0);
    palette.name = parts.at(1);
    const bool colours = isColourKind(palette.kind);
    const bool shapes = palette.kind == QLatin1String("Shape");
    // An unknown kind keeps its kind and name but gets no items.
    if (!colours && !shapes)
        return palette;
    palette.items.reserve(parts.size() - 2);
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (shapes) {
            palette.items.append(parseShapeText(parts.at(i)));
            continue;
        }
        const QColor colour = colorFromText(parts.at(i));
        // An invalid colour still takes a place, so the items after it keep their positions.
        if (colour.isValid())
            palette.items.append({colour.red(), colour.green(), colour.blue(), colour.alpha()});
        else
            palette.items.append({0, 0, 0, 0});
    }
    return palette;
}

QString paletteToText(QChar kindLetter, const QList<QColor> &colours, const QStringList &shapes)
{
    const bool colourKind = kindLetter == QLatin1Char('c');
    if (!colourKind && kindLetter != QLatin1Char('s'))
        return QString();
    const auto slotUsed = [&](int slot) {
        if (colourKind)
            return slot < colours.size() && colours.at(slot) != EmptyColourSlot;
        return slot < shapes.size() && !shapes.at(slot).isEmpty();
    };
    // Finds the last used slot. Slot 0 is not looked at because it is written in any case. With
    // colours in slots 0 and 3, slots 0 to 3 are written, 1 and 2 as "rgba(0,0,0,0)"; empty slots
    // after the last used one are left out.
    int last = 0;
    for (int slot = PaletteSlotCount - 1; slot >= 1; --slot) {
        if (slotUsed(slot)) {
            last = slot;
            break;
        }
    }
    QString text = colourKind ? QStringLiteral("Color;Current") : QStringLiteral("Shape;Current");
    for (int slot = 0; slot <= last; ++slot) {
        text += Separator;
        // An empty shape slot leaves nothing after its separator, which keeps the later shapes in
        // their slots.
        if (colourKind)
            text += colorToRgba(slot < colours.size() ? colours.at(slot) : EmptyColourSlot);
        else if (slot < shapes.size())
            text += shapes.at(slot);
    }
    return text;
}

QString renamePaletteText(const QString &text, const QString &name)
{
    QStringList parts = text.split(Separator, Qt::KeepEmptyParts);
    // A text without a separator has no name to replace and comes back unchanged.
    if (parts.size() < 2)
        return text;
    parts[1] = name;
    return parts.join(Separator);
}

QString paletteKind(const QString &text)
{
    // A text without a separator is returned whole as the kind.
    return text.section(Separator, 0, 0);
}

QColor paletteItemColor(const PaletteItem &item)
{
    // The {0, 0, 0, 0} that parsePalette stores for an invalid colour passes this check and gives
    // a valid, fully transparent colour.
    for (int component : item)
        if (component < 0 || component > 255)
            return QColor();
    return QColor(item[0], item[1], item[2], item[3]);
}
