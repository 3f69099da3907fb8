// The built-in colour palettes and plot-symbol shape sets, in their text forms.
#pragma once

#include <QString>
#include <QStringList>

namespace SharedConstants {

// Colour palettes: "Color", the name, then the colours, separated by ";".
inline const QString PaletteMixed = QStringLiteral(
    "Color;Mixed;rgb(213,94,0);rgb(0,158,115);rgb(0,114,178);rgb(100,100,100);rgb(220,200,0);"
    "rgb(204,121,167);rgb(230,159,0);rgb(86,180,233)");
// The eight colours of PaletteMixed in reverse order, as the reversed name says. A colour changed
// in one has to be changed in the other to keep them mirrored.
inline const QString PaletteDexim = QStringLiteral(
    "Color;Dexim;rgb(86,180,233);rgb(230,159,0);rgb(204,121,167);rgb(220,200,0);"
    "rgb(100,100,100);rgb(0,114,178);rgb(0,158,115);rgb(213,94,0)");
inline const QString PaletteMixedN = QStringLiteral(
    "Color;MixedN;rgb(255,0,0);rgb(0,150,0);rgb(0,80,255);rgb(180,100,150);rgb(180,160,0);"
    "rgb(80,170,230);rgb(220,150,0);rgb(100,100,100)");
// Six colours, not the eight of PaletteMixed: palette lengths differ, so an index valid in one
// palette can lie past the end of another.
inline const QString PaletteMixedV = QStringLiteral(
    "Color;MixedV;rgb(0,120,180);rgb(200,90,50);rgb(100,140,70);rgb(160,120,160);"
    "rgb(170,140,0);rgb(110,110,110)");
inline const QString PaletteMixedS = QStringLiteral(
    "Color;MixedS;rgb(210,80,0);rgb(140,120,170);rgb(100,130,80);rgb(160,130,0);"
    "rgb(50,130,200);rgb(100,100,100)");
// Not an exact reversal of PaletteMixedV: four of its colours come in opposite order, but the
// green moves to the front and has the value used in PaletteMixedS, rgb(100,130,80). The grey
// stays last in both.
inline const QString PaletteMixedF = QStringLiteral(
    "Color;MixedF;rgb(100,130,80);rgb(170,140,0);rgb(160,120,160);rgb(200,90,50);"
    "rgb(0,120,180);rgb(110,110,110)");
// The longest palette, with twenty colours, and the only one written as rgba(). The fourth number
// is the alpha value, 255 throughout, which is opaque. Whatever reads the palettes has to accept
// both colour forms.
inline const QString PaletteRich = QStringLiteral(
    "Color;Rich;rgba(255,0,0,255);rgba(0,170,0,255);rgba(0,85,255,255);rgba(0,0,0,255);"
    "rgba(255,0,255,255);rgba(170,170,0,255);rgba(0,170,255,255);rgba(125,125,125,255);"
    "rgba(255,170,255,255);rgba(0,255,0,255);rgba(0,255,255,255);rgba(199,199,199,255);"
    "rgba(255,170,0,255);rgba(220,210,0,255);rgba(159,159,239,255);rgba(170,85,0,255);"
    "rgba(170,0,0,255);rgba(85,170,150,255);rgba(170,0,255,255);rgba(0,0,180,255)");
inline const QString PaletteBright = QStringLiteral(
    "Color;Bright;rgb(255,170,170);rgb(150,255,150);rgb(150,255,255);rgb(200,200,200);"
    "rgb(250,230,0);rgb(255,200,60);rgb(150,200,200)");
inline const QString PaletteDark = QStringLiteral(
    "Color;Dark;rgb(150,0,20);rgb(0,150,0);rgb(0,100,200);rgb(0,0,0);rgb(150,0,150);"
    "rgb(150,100,0);rgb(0,150,150)");
// Five steps from dark to light, as in the green, red and grey palettes below. The order makes the
// gradation, so a new colour belongs at its place by brightness.
inline const QString PaletteBlue = QStringLiteral(
    "Color;Blue;rgb(0,100,200);rgb(0,150,230);rgb(20,200,255);rgb(50,230,255);rgb(150,255,255)");
inline const QString PaletteGreen = QStringLiteral(
    "Color;Green;rgb(0,150,0);rgb(0,190,30);rgb(0,220,50);rgb(80,255,80);rgb(160,255,100)");
inline const QString PaletteRed = QStringLiteral(
    "Color;Red;rgb(150,0,20);rgb(200,0,50);rgb(255,0,0);rgb(255,100,0);rgb(255,150,0)");
inline const QString PaletteGray = QStringLiteral(
    "Color;Gray;rgb(0,0,0);rgb(100,100,100);rgb(140,140,140);rgb(170,170,170);rgb(200,200,200)");

namespace Build {
// "shape(" and the shape, rotation, pen width and aspect joined by ",", then ")".
inline QString shape(int shape, int rotation, int penWidth, int aspect)
{
    // Each arg() call fills the lowest-numbered marker left, so the order of the calls has to
    // match the order of the parameters. The values 1, 45, 3 and 0 give "shape(1,45,3,0)". No
    // value is checked for its range.
    return QStringLiteral("shape(%1,%2,%3,%4)").arg(shape).arg(rotation).arg(penWidth).arg(aspect);
}
// A shape set: "Shape", its name and its shapes, separated by ";".
inline QString shapeSet(const QString &name, const QStringList &shapes)
{
    // Neither the name nor a shape may hold a ";", since nothing is escaped. The commas inside a
    // shape do no harm, as they differ from the separator. An empty list leaves "Shape;", the name
    // and a closing ";".
    return QStringLiteral("Shape;") + name + QLatin1Char(';') + shapes.join(QLatin1Char(';'));
}
}   // namespace Build

// Plot-symbol shapes: shape, rotation in degrees, pen width, aspect.
inline const QString ShapeS0 = Build::shape(0, 0, 0, 0);
// The names spell out the arguments: the digit after S is the shape, R the rotation and W the pen
// width, and a part left out stands for 0. ShapeS1R45W3 is thus shape 1, turned by 45 degrees,
// with pen width 3.
inline const QString ShapeS1 = Build::shape(1, 0, 0, 0);
inline const QString ShapeS1R45 = Build::shape(1, 45, 0, 0);
inline const QString ShapeS2 = Build::shape(2, 0, 0, 0);
inline const QString ShapeS3 = Build::shape(3, 0, 0, 0);
inline const QString ShapeS3R45 = Build::shape(3, 45, 0, 0);
inline const QString ShapeS0W3 = Build::shape(0, 0, 3, 0);
inline const QString ShapeS1W3 = Build::shape(1, 0, 3, 0);
inline const QString ShapeS1R45W3 = Build::shape(1, 45, 3, 0);
inline const QString ShapeS2W3 = Build::shape(2, 0, 3, 0);

// Shape sets of six shapes each.
inline const QString ShapeSetMixed = Build::shapeSet(
    QStringLiteral("Mixed"), {ShapeS0, ShapeS1, ShapeS1R45, ShapeS2, ShapeS3R45, ShapeS3});
// The shapes of ShapeSetMixed in reverse order. These strings are built at run time, in the order
// of their definitions, so the single shapes have to stand above the sets and the sets above
// ShapeSetList; otherwise empty strings would be copied.
inline const QString ShapeSetDexim = Build::shapeSet(
    QStringLiteral("Dexim"), {ShapeS3, ShapeS3R45, ShapeS2, ShapeS1R45, ShapeS1, ShapeS0});
// ShapeSetMixed with the first four shapes replaced by their variants of pen width 3. The last two
// are the same in both sets.
inline const QString ShapeSetHollow = Build::shapeSet(
    QStringLiteral("Hollow"),
    {ShapeS0W3, ShapeS1W3, ShapeS1R45W3, ShapeS2W3, ShapeS3R45, ShapeS3});
// ShapeSetHollow in reverse order, so a change to one set has to be repeated here.
inline const QString ShapeSetWolloh = Build::shapeSet(
    QStringLiteral("Wolloh"),
    {ShapeS3, ShapeS3R45, ShapeS2W3, ShapeS1R45W3, ShapeS1W3, ShapeS0W3});

// The built-in palettes and shape sets as the palette manager offers them.
inline const QStringList ColorPaletteList{
    PaletteMixed, PaletteDexim, PaletteMixedN, PaletteMixedV, PaletteMixedS,
    PaletteMixedF, PaletteRich, PaletteBright, PaletteDark, PaletteBlue,
    PaletteGreen, PaletteRed, PaletteGray};
// Defining a set above does not add it here; it has to be entered by hand, as a palette has to be
// in ColorPaletteList. The entries are copies of the complete texts, so each still carries its
// kind and name in its first two fields.
inline const QStringList ShapeSetList{ShapeSetMixed, ShapeSetDexim, ShapeSetHollow,
                                      ShapeSetWolloh};

}   // namespace SharedConstants
