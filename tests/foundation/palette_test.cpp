// Palettes: reading palette texts and writing them from the edited slots.
#include <gtest/gtest.h>

#include "palette.h"
#include "palettefile.h"
#include "sharedconstants_palettes.h"

namespace {

// Transparent black marks a colour slot as empty, so a palette cannot tell such a colour from an
// unused slot.
QList<QColor> emptyColourSlots()
{
    return QList<QColor>(PaletteSlotCount, QColor(0, 0, 0, 0));
}

// An empty text marks a shape slot as empty.
QStringList emptyShapeSlots()
{
    return QStringList(PaletteSlotCount, QString());
}

}   // namespace

TEST(PaletteText, ReadingPalettesOfEveryKind)
{
    // Kind and name come first, and each further part gives one item of four numbers. An
    // unreadable part keeps its place: rgb(300,0,0) becomes four zeros, the same as an empty slot.
    // Numbers left out of a shape count as 0. An unknown kind keeps its kind and name but gets no
    // items.
    const struct {
        const char *text;
        const char *kind;
        const char *name;
        QList<PaletteItem> items;
    } cases[] = {
        {"Color;X", "Color", "X", {{0, 255, 255, 255}}},   // the empty part reads as cyan
        {"Color", "Color", "", {{0, 255, 255, 255}}},
        {"", "", "", {}},
        // clang-format off
        {"Grad;Blue;rgb(0,0,200);rgb(150,200,255);rgba(0,0,0,0)", "Grad", "Blue",
         {{0, 0, 200, 255}, {150, 200, 255, 255}, {0, 0, 0, 0}}},
        // clang-format on
        {"Color;Odd;rgb(300,0,0);rgba(1,2,3,4)", "Color", "Odd", {{0, 0, 0, 0}, {1, 2, 3, 4}}},
        {"Shape;S;shape(1,45,0,0);shape(3)", "Shape", "S", {{1, 45, 0, 0}, {3, 0, 0, 0}}},
        {"Shape;S;;x", "Shape", "S", {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"color;lower;rgb(1,2,3)", "color", "lower", {}},   // kinds compare exactly
        {"Other;N;rgb(1,2,3);shape(1)", "Other", "N", {}},
    };
    for (const auto &c : cases) {
        const Palette p = parsePalette(QString::fromUtf8(c.text));
        EXPECT_EQ(p.kind, QString::fromUtf8(c.kind)) << c.text;
        EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(p.items, c.items) << c.text;
    }
}

TEST(PaletteText, BuiltInPalettesReadCompletely)
{
    // The counts are fixed here, so adding a built-in palette means changing them too.
    ASSERT_EQ(SharedConstants::ColorPaletteList.size(), 13);
    const Palette rich = parsePalette(SharedConstants::PaletteRich);
    EXPECT_EQ(rich.items.size(), 20);
    const Palette mixed = parsePalette(SharedConstants::PaletteMixed);
    const Palette dexim = parsePalette(SharedConstants::PaletteDexim);
    // Dexim holds the colours of Mixed in reverse order, so a change to one must be made in both;
    // Hollow and Wolloh are tied in the same way.
    QList<PaletteItem> reversed(mixed.items.rbegin(), mixed.items.rend());
    EXPECT_EQ(dexim.items, reversed);
    EXPECT_EQ(SharedConstants::ShapeSetMixed,
              QStringLiteral("Shape;Mixed;shape(0,0,0,0);shape(1,0,0,0);shape(1,45,0,0);"
                             "shape(2,0,0,0);shape(3,45,0,0);shape(3,0,0,0)"));
    const Palette hollow = parsePalette(SharedConstants::ShapeSetHollow);
    const Palette wolloh = parsePalette(SharedConstants::ShapeSetWolloh);
    EXPECT_EQ(wolloh.items, QList<PaletteItem>(hollow.items.rbegin(), hollow.items.rend()));
    EXPECT_EQ(parsePalette(SharedConstants::GradientGray).items.size(), 3);
}

TEST(PaletteText, SlotsAreWrittenUpToTheLastUsedOne)
{
    // Even without a used slot one entry is written, so the text still has its entry part.
    EXPECT_EQ(paletteToText(QLatin1Char('c'), emptyColourSlots(), emptyShapeSlots()),
              QStringLiteral("Color;Current;rgba(0,0,0,0)"));

    QList<QColor> colours = emptyColourSlots();
    colours[0] = QColor(255, 0, 0);
    // Slot 1 is empty but lies before a used one. It is written as transparent black, otherwise
    // the colour of slot 2 would move up when read.
    colours[2] = QColor(0, 0, 255, 100);
    EXPECT_EQ(paletteToText(QLatin1Char('c'), colours, emptyShapeSlots()),
              QStringLiteral("Color;Current;rgba(255,0,0,255);rgba(0,0,0,0);rgba(0,0,255,100)"));

    colours = emptyColourSlots();
    // Slot 31 is the last: 32 entries with kind and name make 34 parts and 33 separators.
    colours[31] = QColor(1, 1, 1);
    EXPECT_EQ(paletteToText(QLatin1Char('c'), colours, emptyShapeSlots()).count(QLatin1Char(';')),
              33);

    QStringList shapes = emptyShapeSlots();
    // Empty shape slots become empty parts. Five of them stand before slot 5, which gives six
    // separators after Current.
    shapes[5] = QStringLiteral("shape(2,0,3,0)");
    EXPECT_EQ(paletteToText(QLatin1Char('s'), emptyColourSlots(), shapes),
              QStringLiteral("Shape;Current;;;;;;shape(2,0,3,0)"));
    EXPECT_EQ(paletteToText(QLatin1Char('s'), emptyColourSlots(), emptyShapeSlots()),
              QStringLiteral("Shape;Current;"));

    // Only the small letters c and s are known. Both lists have used slots here, so the empty text
    // comes from the letter alone.
    for (QChar letter : {QChar(u'x'), QChar(u'C'), QChar()})
        EXPECT_TRUE(paletteToText(letter, colours, shapes).isEmpty());

    // Slots beyond 31 are never written; short lists count their missing slots as empty.
    QList<QColor> many(40, QColor(9, 9, 9));
    EXPECT_EQ(paletteToText(QLatin1Char('c'), many, {}).count(QLatin1Char(';')), 33);
    EXPECT_EQ(paletteToText(QLatin1Char('c'), {}, {}), QStringLiteral("Color;Current;rgba(0,0,0,0)"));
    EXPECT_EQ(paletteToText(QLatin1Char('s'), {}, {QStringLiteral("shape(1)")}),
              QStringLiteral("Shape;Current;shape(1)"));
}

TEST(PaletteText, WrittenSlotsReadBack)
{
    QList<QColor> colours = emptyColourSlots();
    colours[0] = QColor(10, 20, 30);
    colours[1] = QColor(40, 50, 60, 70);
    // paletteToText puts Current as the name; renamePaletteText replaces that second part and
    // leaves the entries alone.
    const Palette read = parsePalette(renamePaletteText(
        paletteToText(QLatin1Char('c'), colours, emptyShapeSlots()), QStringLiteral("Mine")));
    EXPECT_EQ(read.name, QStringLiteral("Mine"));
    EXPECT_EQ(read.items, (QList<PaletteItem>{{10, 20, 30, 255}, {40, 50, 60, 70}}));
    // An empty text stays empty, so the result for an unknown letter does not turn into a palette
    // by being renamed.
    EXPECT_EQ(renamePaletteText(QString(), QStringLiteral("N")), QString());
    EXPECT_EQ(renamePaletteText(QStringLiteral("Shape;Current;"), QStringLiteral("a b")),
              QStringLiteral("Shape;a b;"));
}
