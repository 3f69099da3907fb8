// The graph settings of the settings object: the value maps through which the settings
// dialogs edit them, storing the dialogs' answers, the reset, and readers of their text forms.
#pragma once

#include <QChar>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class lomSettings;
struct SettingsEntry;

// Key -> current value, and key + "D" -> built-in default, as the settings dialogs edit them.
using GraphValueMap = QMap<QString, QString>;

// The layer a layer dialog edits: 'V' variables (header rows), 'S' species, 'F' factors.
using LayerLetter = QChar;

// Puts graphTxtAxes and the four axis offsets (graphOfsAxesX ... graphOfsScaleY) into the map.
void axesValueMap(const lomSettings &settings, GraphValueMap &map);
// Puts graphLaySettings and graphOfsLegend into the map.
void layoutValueMap(const lomSettings &settings, GraphValueMap &map);
// Puts "SymbVar", "LabVar", "PrecVar", "NumVar", "CatVar" and "CatLine" with the layer's
// entries into the map; any letter but 'V', 'S', 'F' adds nothing.
void layerValueMap(const lomSettings &settings, LayerLetter layer, GraphValueMap &map);

// Store every value key of the map into its entry (marked as set in this run), unchecked;
// keys the dialog does not own, the "D" keys among them, are skipped.
void applyAxesSettings(lomSettings &settings, const GraphValueMap &map);
void applyLayoutSettings(lomSettings &settings, const GraphValueMap &map);
void applyLayerSettings(lomSettings &settings, LayerLetter layer, const GraphValueMap &map);

// Sets the twelve entries from graphMainGeoSetting to SymbolFactSetting to their built-in
// defaults (so they count as set); labels, precisions and displays keep their values.
void resetGraphSettings(lomSettings &settings);

// The flags of graphLaySettings, numbered from 0 in text order.
enum GraphLayFlag {
    LaySeparateLegends = 0,   // "Legenden gesondert anzeigen"
    LayHideEmptyCategories,   // "Leere Kategorien ausblenden"
    LayEqualScales,           // "X- und Y-Skala angleichen"
    LayShowVariables,         // "Variablen"
    LayShowSpecies,           // "Arten"
    LayShowFactors,           // "Faktoren"
    LayShowVectors            // "Vektoren"
};
// On when the flag's character is there and is not '0' (the dialog writes '2', the default '1').
bool graphLayFlag(const QString &laySettings, GraphLayFlag flag);

// An offset pair "dx;dy" in pixels (dx to the right, dy downwards): the first two non-empty
// parts; what is no whole number or missing is 0.
QPair<int, int> graphOffset(const QString &offsetText);

// The X and Y titles of graphTxtAxes ("X;Y"); an empty title is left to the plot.
QPair<QString, QString> graphAxisTitles(const QString &txtAxes);

// ---- Layout files ----
// The twenty settings a layout file holds, in file order.
QList<SettingsEntry *> layoutFileEntries(lomSettings &settings);
// The layout file's text: the line of each of them that has a value of its own.
QString layoutFileText(lomSettings &settings);
// Sets each of them that a line names (its key padded to the key width, then the value),
// its numbers within their range (lomSettings::boundValue); other lines are skipped. The
// changes of numbers out of range, one line each.
QStringList readLayoutLines(lomSettings &settings, const QStringList &lines);
