// Reading the groups and entries of a choice descriptor and placing the groups on the grid.
#include "choiceplan.h"

#include <algorithm>

#include "textfunctions.h"

namespace {

// More combo boxes than this from one repeated entry would not fit on any screen.
constexpr int MaxComboRepeat = 100;

// Takes the tag into the entry's function slot when it is there.
bool takeSlot(const QString &word, DescriptorTag &tag, EntrySpec &entry, int slot)
{
    if (!extractTag(word, tag))
        return false;
    entry.functions[slot] = tag.function;
    entry.arguments[slot] = tag.arguments;
    return true;
}

void readEnableTags(DescriptorTag &tag, EntrySpec &entry, const QString &firstWord)
{
    takeSlot(firstWord, tag, entry, 1);
    takeSlot(QStringLiteral("doEnableLine"), tag, entry, 2);
    takeSlot(QStringLiteral("doEnableList"), tag, entry, 3);
    takeSlot(QStringLiteral("doEnableCombo"), tag, entry, 4);
    takeSlot(QStringLiteral("doEnableButton"), tag, entry, 5);
    takeSlot(QStringLiteral("doEnableBula"), tag, entry, 6);
}

void readCombo(DescriptorTag &tag, EntrySpec &entry, int repeatCount)
{
    entry.editable = extractTag(QStringLiteral("edit"), tag);
    takeSlot(QStringLiteral("doRespond"), tag, entry, 0);
    takeSlot(QStringLiteral("doCheck"), tag, entry, 2);
    takeSlot(QStringLiteral("doUpdate"), tag, entry, 4);
    if (extractTag(QStringLiteral("default"), tag)) {
        entry.hasDefault = true;
        entry.defaultText = tag.arguments;
    }
    // Each box takes the next caption and palette tag; all are taken before the items
    // are split so that no later box's tag ends up among the items.
    for (int i = 0; i < repeatCount; ++i) {
        ComboBoxSpec box;
        if (extractTag(QStringLiteral("caption"), tag)) {
            box.hasCaption = true;
            box.caption = tag.arguments;
        }
        entry.comboBoxes << box;
    }
    for (ComboBoxSpec &box : entry.comboBoxes) {
        if (extractTag(QStringLiteral("Palette"), tag))
            box.palette = tag.arguments;
    }
    for (QString item : tag.item.split(QLatin1Char(','))) {
        const bool bold = item.contains(QLatin1String("<b>"));
        if (bold)
            item.remove(0, 3);
        entry.comboItems << item;
        entry.comboItemBold << bold;
    }
}

void readButArray(DescriptorTag &tag, EntrySpec &entry)
{
    entry.small = extractTag(QStringLiteral("small"), tag);
    QString colors;
    if (extractTag(QStringLiteral("color"), tag))
        colors = tag.arguments;
    colors = padRight(colors, 10, QStringLiteral("0"));
    const QStringList texts = tag.item.split(QLatin1Char(','));
    for (int j = 0; j < texts.size(); ++j) {
        QString text = texts[j];
        text.replace(QLatin1String("<comma>"), QLatin1String(","));
        DescriptorTag button(text);
        ButArrayButtonSpec spec;
        if (extractTag(QStringLiteral("setTip"), button))
            spec.tip = button.arguments;
        const bool hasFunction = extractTag(QStringLiteral("func"), button);
        spec.caption = button.item;
        spec.function = hasFunction ? button.arguments : button.item;
        spec.color = j < colors.size() ? colors[j] : QLatin1Char('0');
        entry.buttons << spec;
    }
}

void readTool(DescriptorTag &tag, EntrySpec &entry)
{
    const std::pair<const char *, ToolActionSpec::Action> words[] = {
        {"copy", ToolActionSpec::Copy}, {"save", ToolActionSpec::Save}, {"delete", ToolActionSpec::Delete}};
    for (const auto &[word, action] : words) {
        if (extractTag(QLatin1String(word), tag))
            entry.actions << ToolActionSpec{action, tag.arguments};
    }
}

// The OK button's place: two columns from the title's position, a row below the one after
// the groups, or else the rightmost third of the group columns (at least one) in the row
// after the groups; lastColumn is the index of the last group column.
void placeOkButton(ChoicePlan &plan, int rowCount, int lastColumn)
{
    if (plan.title.okPosition >= 0) {
        plan.okRow = rowCount + 1;
        plan.okColumn = plan.title.okPosition;
        plan.okSpan = 2;
    } else {
        plan.okRow = rowCount;
        plan.okColumn = lastColumn - lastColumn / 3;
        plan.okSpan = lastColumn / 3 + 1;
    }
}

}   // namespace

EntrySpec readEntry(int kind, const QString &item, int repeatCount, bool &vertical)
{
    EntrySpec entry;
    DescriptorTag tag(item);
    if (extractTag(QStringLiteral("icon"), tag))
        entry.icon = tag.arguments;
    if (extractTag(QStringLiteral("tip"), tag))
        entry.tip = tag.arguments;
    entry.bold = extractTag(QStringLiteral("bold"), tag);

    switch (kind) {
    case ToolKind:
        readTool(tag, entry);
        break;
    case RadioKind:
        entry.disabled = extractTag(QStringLiteral("disable"), tag);
        readEnableTags(tag, entry, QStringLiteral("doEnableCheck"));
        break;
    case CheckKind:
    case TristateKind:
        entry.onShift = extractTag(QStringLiteral("onShift"), tag);
        entry.onCtrl = extractTag(QStringLiteral("onCtrl"), tag);
        entry.onAlt = extractTag(QStringLiteral("onAlt"), tag);
        entry.setChecked = extractTag(QStringLiteral("setChecked"), tag);
        entry.disabled = extractTag(QStringLiteral("disable"), tag);
        takeSlot(QStringLiteral("doRespond"), tag, entry, 0);
        readEnableTags(tag, entry, QStringLiteral("doEnableRadio"));
        break;
    case ListKind:
        if (extractTag(QStringLiteral("multi"), tag))
            entry.selection = EntrySpec::MultiSelection;
        else if (extractTag(QStringLiteral("single"), tag))
            entry.selection = EntrySpec::SingleSelection;
        takeSlot(QStringLiteral("doRespond"), tag, entry, 0);
        takeSlot(QStringLiteral("doSetColors"), tag, entry, 1);
        break;
    case ComboKind:
        readCombo(tag, entry, repeatCount);
        break;
    case LabelKind:
        if (!takeSlot(QStringLiteral("count"), tag, entry, 1))
            takeSlot(QStringLiteral("palette"), tag, entry, 1);
        entry.alignLeft = extractTag(QStringLiteral("alignLeft"), tag);
        break;
    case LineKind:
        takeSlot(QStringLiteral("doRespond"), tag, entry, 0);
        break;
    case ButtonKind:
        takeSlot(QStringLiteral("doRespond"), tag, entry, 0);
        entry.alignLeft = extractTag(QStringLiteral("alignLeft"), tag);
        entry.autoRepeat = extractTag(QStringLiteral("autoRepeat"), tag);
        takeSlot(QStringLiteral("do"), tag, entry, 1);
        break;
    case ButLabKind:
        entry.disabled = extractTag(QStringLiteral("disable"), tag);
        if (!vertical)
            vertical = extractTag(QStringLiteral("vertical"), tag);
        entry.alignLeft = extractTag(QStringLiteral("alignLeft"), tag);
        entry.small = extractTag(QStringLiteral("small"), tag);
        if (extractTag(QStringLiteral("setLabel"), tag)) {
            entry.hasLabel = true;
            entry.label = tag.arguments;
        }
        takeSlot(QStringLiteral("doRespond"), tag, entry, 0);
        takeSlot(QStringLiteral("do"), tag, entry, 1);
        break;
    case ButArrayKind:
        readButArray(tag, entry);
        break;
    default:
        break;
    }
    entry.text = tag.item;
    return entry;
}

namespace {

// Reads the group's entries from items[index] on up to the next group header and answers
// that header, with `index` left on it; at the end of the items a NotHeader mark. A
// "repeat" item sets the number of boxes of the combo entries after it.
GroupHeader readGroupEntries(const QStringList &items, int &index, GroupSpec &group)
{
    int repeatCount = 1;
    for (; index < items.size(); ++index) {
        const GroupHeader header = readGroupHeader(items[index]);
        if (header.mark != GroupHeader::NotHeader)
            return header;
        DescriptorTag repeat(items[index]);
        if (extractTag(QStringLiteral("repeat"), repeat)) {
            repeatCount = repeat.arguments.toInt();
            continue;
        }
        if (group.kind == UnknownKind)
            continue;
        const int boxes = group.kind == ComboKind ? std::clamp(repeatCount, 0, MaxComboRepeat) : 1;
        group.entries << readEntry(group.kind, items[index], boxes, group.vertical);
    }
    return GroupHeader();
}

}   // namespace

ChoicePlan planChoice(const QString &descriptor)
{
    ChoicePlan plan;
    const QStringList items = splitDescriptor(descriptor);

    int gridRow = 0;
    int gridColumn = 0;
    int rowCount = 0;
    int explicitColumn = -1;   // of the header just read; -1 for flowing groups
    int placeColumn = 0;
    int placeSpan = 1;
    bool sharedRowUsed = false;
    // The first group's mark is not checked: it always flows into row 0, column 0.
    int kind = items.size() > 1 ? kindCode(items[1].mid(4)) : int(UnknownKind);
    int index = 2;

    while (index < items.size()) {
        if (explicitColumn >= 0) {
            // Explicit groups after the first share the row of the group before them.
            if (sharedRowUsed)
                --gridRow;
            else
                sharedRowUsed = true;
        }
        GroupSpec group;
        group.kind = kind;
        group.row = std::max(gridRow, 0);
        const bool flowing = kind == CheckKind || kind == TristateKind;
        group.column = flowing ? gridColumn : placeColumn;
        group.span = flowing ? 1 : placeSpan;

        DescriptorTag caption(items[index++]);
        group.bold = extractTag(QStringLiteral("bold"), caption);
        group.title = caption.item;

        const GroupHeader header = readGroupEntries(items, index, group);
        const bool headerFound = header.mark != GroupHeader::NotHeader;
        if (headerFound) {
            kind = header.kind;
            if (header.mark == GroupHeader::NewColumn) {
                gridRow = -1;
                ++gridColumn;
            }
            if (header.mark == GroupHeader::Explicit) {
                explicitColumn = header.column;
                placeColumn = header.column;
                placeSpan = header.span;
            } else {
                explicitColumn = -1;
                placeColumn = gridColumn;
                placeSpan = 1;
            }
        }
        ++gridRow;
        rowCount = std::max(rowCount, gridRow);
        plan.groups << group;
        if (!headerFound)
            break;
        ++index;   // from the header to the next group's caption
    }

    plan.explicitGroups = sharedRowUsed;
    if (sharedRowUsed)
        rowCount = std::max(rowCount - 1, 0);
    plan.title = readTitleTags(items.first());
    placeOkButton(plan, rowCount, gridColumn);
    return plan;
}
