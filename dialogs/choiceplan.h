// A whole choice descriptor read into groups, entries and grid positions, without widgets.
#pragma once

#include <array>

#include <QList>
#include <QString>
#include <QStringList>

#include "choicedescriptor.h"

// One combo box of a Combo entry (a repeated entry makes several).
struct ComboBoxSpec {
    bool hasCaption = false;
    QString caption;
    QString palette;   // palette kind; empty: items from the entry text
};

// One button of a ButArray row.
struct ButArrayButtonSpec {
    QString caption;
    QString tip;
    QString function;   // what the button hands to the line editing
    QChar color;        // colour letter; '0' for none
};

// One tool-bar action of a Tool entry.
struct ToolActionSpec {
    enum Action {
        Copy,
        Save,
        Delete
    };
    Action action = Copy;
    QString text;
};

// One entry item as its group's kind reads it. `functions`/`arguments` hold the kind's
// tags in their fixed slots (upper-cased tag word and its arguments).
struct EntrySpec {
    enum Selection {
        NoSelection,
        SingleSelection,
        MultiSelection
    };

    QString text;   // shown text: the item without the tags read
    QString icon;
    QString tip;
    bool bold = false;
    std::array<QString, 8> functions;
    std::array<QString, 8> arguments;

    bool disabled = false;     // Radio, Check, Tristate, ButLab
    bool setChecked = false;   // Check, Tristate
    bool onShift = false, onCtrl = false, onAlt = false;
    Selection selection = NoSelection;   // List
    bool editable = false;               // Combo
    bool hasDefault = false;
    QString defaultText;
    QList<ComboBoxSpec> comboBoxes;
    QStringList comboItems;   // items without their "<b>" marker
    QList<bool> comboItemBold;
    bool alignLeft = false;    // Label, Button, ButLab
    bool autoRepeat = false;   // Button
    bool small = false;        // ButLab, ButArray
    bool hasLabel = false;     // ButLab: setLabel given
    QString label;
    QList<ButArrayButtonSpec> buttons;   // ButArray
    QList<ToolActionSpec> actions;       // Tool
};

// One group box: its kind, title, grid cell and entries.
struct GroupSpec {
    int kind = UnknownKind;
    QString title;
    bool bold = false;
    bool vertical = false;   // ButLab: labels under the buttons
    int row = 0;
    int column = 0;
    int span = 1;
    QList<EntrySpec> entries;
};

// The whole dialog as the descriptor gives it.
struct ChoicePlan {
    TitleTags title;
    QList<GroupSpec> groups;
    int okRow = 0;
    int okColumn = 0;
    int okSpan = 1;
    bool explicitGroups = false;   // some group was placed by a "$///" header
};

// Reads the descriptor into groups and entries and places them on the grid.
ChoicePlan planChoice(const QString &descriptor);

// Reads one entry item for a group of the given kind; `vertical` is the group's flag
// (a ButLab entry sets it when it holds the tag and the group had none yet).
EntrySpec readEntry(int kind, const QString &item, int repeatCount, bool &vertical);
