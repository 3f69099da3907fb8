// Value maps of the graph settings dialogs, storing their answers, the reset of all graph
// settings, and readers of the settings' text forms.
#include "graphsettings.h"

#include <QStringList>

#include "lomsettings.h"
#include "memoryshortage.h"
#include "numbertext.h"
#include "textfunctions.h"

namespace {

using EntryMember = SettingsEntry lomSettings::*;

// One value key of a dialog and the entry behind it.
struct KeyedEntry {
    // Read as Latin-1 when the map is filled and when it is stored, so the same text must serve
    // both ways.
    const char *key;
    // A pointer to a member, not to an object: one constant table serves whichever settings object
    // the caller passes.
    EntryMember entry;
};

const KeyedEntry AxesKeys[] = {
    {"graphTxtAxes", &lomSettings::graphTxtAxes},
    {"graphOfsAxesX", &lomSettings::graphOfsAxesX},
    {"graphOfsAxesY", &lomSettings::graphOfsAxesY},
    {"graphOfsScaleX", &lomSettings::graphOfsScaleX},
    {"graphOfsScaleY", &lomSettings::graphOfsScaleY}};

const KeyedEntry LayoutKeys[] = {
    {"graphLaySettings", &lomSettings::graphLaySettings},
    {"graphOfsLegend", &lomSettings::graphOfsLegend}};

// The layer dialogs' keys and, per layer, the entries of the variables, species and factors.
struct LayerKey {
    const char *key;
    EntryMember variables;
    EntryMember species;
    EntryMember factors;
};

// The keys are the same for all three layers, so a filled map does not tell which layer it came
// from; only the letter passed along picks the column.
const LayerKey LayerKeys[] = {
    {"SymbVar", &lomSettings::SymbolVarSetting, &lomSettings::SymbolSpecSetting,
     &lomSettings::SymbolFactSetting},
    {"LabVar", &lomSettings::LabVarSetting, &lomSettings::LabSpecSetting,
     &lomSettings::LabFacSetting},
    {"PrecVar", &lomSettings::PrecVarSetting, &lomSettings::PrecSpecSetting,
     &lomSettings::PrecFactSetting},
    {"NumVar", &lomSettings::NumVarSetting, &lomSettings::NumSpecSetting,
     &lomSettings::NumFactSetting},
    {"CatVar", &lomSettings::CatVarSetting, &lomSettings::CatSpecSetting,
     &lomSettings::CatFactSetting},
    {"CatLine", &lomSettings::LineVarSetting, &lomSettings::LineSpecSetting,
     &lomSettings::LineFactSetting}};

// The entries that the reset puts back to their defaults, in the order they are reset.
const EntryMember ResetEntries[] = {
    &lomSettings::graphMainGeoSetting, &lomSettings::graphSepGeoSetting,
    &lomSettings::graphLaySettings, &lomSettings::graphOfsLegend,
    &lomSettings::graphOfsAxesX, &lomSettings::graphOfsAxesY,
    &lomSettings::graphOfsScaleX, &lomSettings::graphOfsScaleY,
    &lomSettings::graphTxtAxes, &lomSettings::SymbolVarSetting,
    &lomSettings::SymbolSpecSetting, &lomSettings::SymbolFactSetting};

// The layer's entry of a layer key; nullptr for an unknown letter.
EntryMember layerEntry(const LayerKey &key, LayerLetter layer)
{
    // The letter is matched exactly: a lower-case 'v' ends in the default branch.
    switch (layer.unicode()) {
    case 'V':
        return key.variables;
    case 'S':
        return key.species;
    case 'F':
        return key.factors;
    default:
        return nullptr;
    }
}

// Walks the key table and asks entryOf for the member behind each row, so plain and per-layer
// tables share one loop. Values already in the map under the same keys are replaced, others stay.
template <typename Keys, typename EntryOf>
void fillMap(const lomSettings &settings, const Keys &keys, EntryOf entryOf, GraphValueMap &map)
{
    for (const auto &key : keys) {
        const EntryMember member = entryOf(key);
        // For the layer table a null member depends on the letter alone, so it shows up at the
        // first row and the map is left as it came.
        if (!member)
            return;
        const QString name = QLatin1String(key.key);
        map.insert(name, settings.getValue(settings.*member, false));
        // No table key may equal another one plus "D", or the default written here would collide
        // with that key's current value.
        map.insert(name + QLatin1Char('D'), settings.getValue(settings.*member, true));
    }
}

// The counterpart of fillMap, driven by the map: a key missing from it leaves its entry untouched,
// and entries are stored in the map's sorted key order, not in table order.
template <typename Keys, typename EntryOf>
void storeMap(lomSettings &settings, const Keys &keys, EntryOf entryOf, const GraphValueMap &map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (const auto &key : keys) {
            if (it.key() != QLatin1String(key.key))
                continue;
            if (const EntryMember member = entryOf(key))
                settings.setValue(it.value(), settings.*member);
            // Keys are unique within a table, so the search ends at the first match, even when the
            // layer has no entry for it.
            break;
        }
    }
}

EntryMember plainEntry(const KeyedEntry &key)
{
    return key.entry;
}

}   // namespace

void axesValueMap(const lomSettings &settings, GraphValueMap &map)
{
    fillMap(settings, AxesKeys, plainEntry, map);
}

void layoutValueMap(const lomSettings &settings, GraphValueMap &map)
{
    fillMap(settings, LayoutKeys, plainEntry, map);
}

void layerValueMap(const lomSettings &settings, LayerLetter layer, GraphValueMap &map)
{
    fillMap(
        settings, LayerKeys, [layer](const LayerKey &key) { return layerEntry(key, layer); },
        map);
}

void applyAxesSettings(lomSettings &settings, const GraphValueMap &map)
{
    storeMap(settings, AxesKeys, plainEntry, map);
}

void applyLayoutSettings(lomSettings &settings, const GraphValueMap &map)
{
    storeMap(settings, LayoutKeys, plainEntry, map);
}

// The letter must be the one the map was filled with: values filled for 'S' and applied with 'F'
// would overwrite the factors' entries.
void applyLayerSettings(lomSettings &settings, LayerLetter layer, const GraphValueMap &map)
{
    storeMap(
        settings, LayerKeys, [layer](const LayerKey &key) { return layerEntry(key, layer); },
        map);
}

void resetGraphSettings(lomSettings &settings)
{
    for (const EntryMember member : ResetEntries) {
        SettingsEntry &entry = settings.*member;
        settings.setValue(entry.defaultValue, entry);
    }
}

bool graphLayFlag(const QString &laySettings, GraphLayFlag flag)
{
    // The length is tested first because at() needs a valid position; a text shorter than the
    // flag's number reads as off. With "201", flags 0 and 2 are on, flag 1 and all from 3 upwards
    // are off.
    return flag < laySettings.size() && laySettings.at(flag) != QLatin1Char('0');
}

QPair<int, int> graphOffset(const QString &offsetText)
{
    return dimFromText(offsetText, QStringLiteral(";"));
}

QPair<QString, QString> graphAxisTitles(const QString &txtAxes)
{
    // Keeping empty parts holds each title in its place: ";Y" gives an empty X title and "Y". Even
    // an empty text yields one part, so at(0) is valid. Parts after the second are ignored, so a
    // title cannot contain a semicolon.
    const QStringList parts = txtAxes.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    return {parts.at(0), parts.size() > 1 ? parts.at(1) : QString()};
}

QList<SettingsEntry *> layoutFileEntries(lomSettings &s)
{
    // The pointers lead into the settings object passed in and are valid only as long as it lives.
    // The order matters for writing only, since reading finds entries by key. The label entries
    // are not among them, and of the factors' entries only the symbols are.
    return listOrThrow<SettingsEntry *>({&s.graphMainGeoSetting, &s.graphSepGeoSetting, &s.graphLaySettings,
                                         &s.graphOfsLegend, &s.graphTxtAxes, &s.graphOfsAxesX,
                                         &s.graphOfsAxesY, &s.graphOfsScaleX, &s.graphOfsScaleY,
                                         &s.SymbolVarSetting, &s.SymbolSpecSetting, &s.SymbolFactSetting,
                                         &s.PrecVarSetting, &s.PrecSpecSetting, &s.NumVarSetting,
                                         &s.CatVarSetting, &s.LineVarSetting, &s.NumSpecSetting,
                                         &s.CatSpecSetting, &s.LineSpecSetting});
}

QString layoutFileText(lomSettings &settings)
{
    QString text;
    // Nothing is put between the entries here, so any line break has to come from formatEntryLine.
    for (const SettingsEntry *entry : layoutFileEntries(settings))
        text += settings.formatEntryLine(*entry);
    return text;
}

QStringList readLayoutLines(lomSettings &settings, const QStringList &lines)
{
    const QList<SettingsEntry *> entries = layoutFileEntries(settings);
    const int width = settings.keyWidth;
    QStringList changes;
    for (const QString &line : lines) {
        // A line shorter than the key width is taken whole as the key. With a width of 20,
        // "graphOfsLegend" and six blanks form the key field, and the value starts at position 20.
        const QString key = chopTrailing(line.left(width), QLatin1Char(' '));
        for (SettingsEntry *entry : entries) {
            if (entry->key == key) {
                // The value is stored first because boundValue works on the entry, not on the
                // text. A line with nothing after the key field stores an empty value, and when a
                // key occurs twice the later line wins.
                settings.setValue(line.mid(width), *entry);
                const QString change = settings.boundValue(*entry);
                if (!change.isEmpty())
                    changes.append(change);
                break;
            }
        }
    }
    return changes;
}
