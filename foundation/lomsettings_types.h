// Plain records held by the settings object: one setting, a species-item selection,
// a pick of result items and the texts of one menu toolbar.
#pragma once

#include <QBitArray>
#include <QChar>
#include <QString>

// One setting: readers get defaultValue while the setting has no value of its own.
struct SettingsEntry {
    // The states of an entry.
    enum State {
        Unset = -1,
        ReadFromFile = 1,
        SetWhileRunning = 2
    };

    QString key;            // the name in the settings file
    QString defaultValue;   // the built-in default
    QString value;          // the value of its own; not read while unset
    int state = Unset;
};

// The entry's value, or its default while it is unset or when forceDefault is true.
QString valueOrDefault(const SettingsEntry &entry, bool forceDefault = false);

// A choice of species-database items: bit i chooses item i of the named list.
struct AttrSelection {
    QBitArray attrItems;        // species attributes ("Attr")
    QBitArray higherTaxa;       // titles of the higher taxa ("HiTax")
    QBitArray distribColumns;   // columns of the distribution table ("Distrib")
    QBitArray zwColumns;        // columns of the indicator-value table ("ZW")
    QBitArray redListColumns;   // columns of the red-list table ("RL")
    QBitArray localColumns;     // columns of the local-names table ("Local")
    QBitArray scores;           // the scores ("Scores")
    QBitArray resultItems;      // the six result items of ResultPick ("Res")
};

// The number of set bits over all arrays of the selection except scores.
int countAttrChoices(const AttrSelection &selection);

// Result items of table rows.
struct ResultPick {
    QChar area = QLatin1Char('a');   // 'a' species rows, 'k' header rows, 'b' both
    int items = 0;                   // ResultField bits
    int options = 0;                 // 0x80 all listing flags on, 0x40 asked for by the caller
};

// Area 'a', the items of bits 0 to 5 of the array (bits past its end clear), no options.
ResultPick makeResultPick(const QBitArray &resultItems);

// Tooltips, icon names and main-toolbar proposals of one menu toolbar's named actions.
struct ToolbarInfo {
    QString tooltips;     // joined with ';'
    QString icons;        // joined with ';'
    QString checkFlags;   // one '1' or '0' per named action
};
