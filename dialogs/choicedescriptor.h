// The choice-descriptor language: kind words, group headers, tags and title tags, without widgets.
#pragma once

#include <QString>
#include <QStringList>

// The kind of a descriptor group, from the word after the header mark.
enum ChoiceKind {
    UnknownKind = 0,
    RadioKind = 1,
    CheckKind = 2,
    TristateKind = 3,
    ComboKind = 4,
    LabelKind = 5,
    ListKind = 6,
    LineKind = 7,
    ButtonKind = 8,
    ButLabKind = 9,
    ButArrayKind = 10,
    ToolKind = 11,
};

// One tag search on one item: `item` loses the tag once it is found; `function` is the
// tag word in upper case, `arguments` the rest with blanks squeezed.
struct DescriptorTag {
    QString item;
    QString function;
    QString arguments;

    DescriptorTag() = default;
    explicit DescriptorTag(const QString &text) : item(text) {}
};

// The kind code of a kind word; exact comparison, case included; 0 for any other word.
int kindCode(const QString &word);

// Searches `tag.item` (ignoring case) for "<" + word and takes the first such tag out of
// it. Returns false and leaves the item as it is when there is none.
bool extractTag(const QString &word, DescriptorTag &tag);

// The descriptor split at ";" with empty items kept.
QStringList splitDescriptor(const QString &descriptor);

// What a header item says about the group it opens.
struct GroupHeader {
    enum Mark {
        NotHeader,
        Below,
        NewColumn,
        Explicit
    };
    Mark mark = NotHeader;
    int kind = UnknownKind;
    int column = 0;   // "$///": the explicit column
    int span = 1;     // "$///": the column span
};

// Reads an item as a group header ("$---", "$+++" or "$///" and the kind word).
// A "$///" header without column and span is read as "$---"; column and span are
// kept within the grid the dialog can hold.
GroupHeader readGroupHeader(const QString &item);

// The tags of the title item and the title that is left.
struct TitleTags {
    QString title;
    int okPosition = -1;   // OKpos; -1 when absent
    QString okText;
    QString cancelText;
    bool hasChecks = false;   // setChecks given
    QString checks;
    int presetRadio = -1;   // setRadio; -1 when absent or no number
    QString comboPresets;   // setCombo arguments
    QString icon;           // icon name; empty when absent
};

// Takes the title tags from item 0 in their fixed order.
TitleTags readTitleTags(const QString &item);

// The largest column number and column span a "$///" header may ask for.
constexpr int MaxChoiceColumn = 63;
