// Display constants: default fonts and cell sizes, cell colours, cursor options, icon names.
#pragma once

#include <QString>

namespace SharedConstants {

// Default fonts (QFont::toString form) and cell sizes ("width,height" in pixels).
inline const QString DefaultCellFont = QStringLiteral("Calibri,14,-1,5,50,0,0,0,0,0");
// The fields follow QFont's order, so the point size is the second one, 12 here against 14 for the
// cells. The -1 after it says that no pixel size is set, and the 50 is normal weight on the scale
// from 0 to 99.
inline const QString DefaultHeaderFont = QStringLiteral("Calibri,12,-1,5,50,0,0,0,0,0");
inline const QString DefaultCellDim = QStringLiteral("120,28");
// Equal to DefaultCellDim: both start at 120 by 28. Changing only one of them makes the default
// header and cell sizes differ.
inline const QString DefaultHeaderDim = QStringLiteral("120,28");

// Background and text colour of each cell style class (the number in the name),
// then the colours of the corner buttons and of the focused item.
inline const QString CellBack0 = QStringLiteral("rgb(230,230,230)");
// Each text colour belongs to the background with the same number: black goes on the light
// backgrounds, white or a pale tint on the strong ones. Change a pair together, or the text may
// lose its contrast.
inline const QString CellText0 = QStringLiteral("rgb(0,0,0)");
inline const QString CellBack1 = QStringLiteral("rgb(230,210,210)");
inline const QString CellText1 = QStringLiteral("rgb(0,0,0)");
inline const QString CellBack2 = QStringLiteral("rgb(30,140,130)");
inline const QString CellText2 = QStringLiteral("rgb(255,255,255)");
// Class 4 stands before class 3 here. The number in the name ties a colour to its class, not the
// place in this list.
inline const QString CellBack4 = QStringLiteral("rgb(30,120,220)");
inline const QString CellText4 = QStringLiteral("rgb(255,255,255)");
inline const QString CellBack3 = QStringLiteral("rgb(190,220,200)");
inline const QString CellText3 = QStringLiteral("rgb(0,0,0)");
inline const QString CellBack5 = QStringLiteral("rgb(200,220,240)");
inline const QString CellText5 = QStringLiteral("rgb(0,0,0)");
inline const QString CellBack6 = QStringLiteral("rgb(70,130,150)");
inline const QString CellText6 = QStringLiteral("rgb(255,255,255)");
inline const QString CellBack7 = QStringLiteral("rgb(120,50,200)");
inline const QString CellText7 = QStringLiteral("rgb(255,255,255)");
inline const QString CellBack8 = QStringLiteral("rgb(180,180,180)");
inline const QString CellText8 = QStringLiteral("rgb(0,0,0)");
inline const QString CellBack9 = QStringLiteral("rgb(0,150,0)");
// A pale green instead of pure white on the green background; class 10 likewise sets a pale blue
// on blue.
inline const QString CellText9 = QStringLiteral("rgb(220,255,220)");
inline const QString CellBack10 = QStringLiteral("rgb(0,0,255)");
inline const QString CellText10 = QStringLiteral("rgb(210,240,255)");
inline const QString ButtonColorL = QStringLiteral("rgb(160,190,215)");
inline const QString ButtonColorF = QStringLiteral("rgb(220,220,255)");
inline const QString FocusBack = QStringLiteral("rgb(255,255,255)");
inline const QString FocusBack1 = QStringLiteral("rgb(150,255,255)");
inline const QString FocusBack2 = QStringLiteral("rgb(200,200,255)");
inline const QString FocusBorder = QStringLiteral("rgb(255,0,0)");
// One black text has to stay readable on FocusBack, FocusBack1 and FocusBack2, so all three are
// light.
inline const QString FocusText = QStringLiteral("rgb(0,0,0)");

// The two cursor-option flags, both off.
inline const QString DefaultCursorOptions = QStringLiteral("00");

// Icon names under ":/icons/".
inline const QString WindowIconName = QStringLiteral("Zazurududo");
// The text is the name alone, without folder or file extension. Qt resource paths are
// case-sensitive, so "ZoomIn" and "Zoomin" would be different icons.
inline const QString IconZoom = QStringLiteral("Zoom");
inline const QString IconZoomIn = QStringLiteral("ZoomIn");
inline const QString IconZoomOut = QStringLiteral("ZoomOut");
// These texts are no keys of the menu lists, even where they look alike: "Biplot" is a menu key,
// "BiplotFaktor" only an icon name.
inline const QString IconVariablenEinrichten = QStringLiteral("VariablenEinrichten");
inline const QString IconArtenEinrichten = QStringLiteral("ArtenEinrichten");
inline const QString IconBiplotFaktor = QStringLiteral("BiplotFaktor");
inline const QString IconBiplotVektor = QStringLiteral("BiplotVektor");
inline const QString IconEinstellungenEinlesen = QStringLiteral("EinstellungenEinlesen");

}   // namespace SharedConstants
