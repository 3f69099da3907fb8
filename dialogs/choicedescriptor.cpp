// Reading descriptor items: kind words, group headers, tag extraction and the title tags.
#include "choicedescriptor.h"

#include <algorithm>

#include "memoryshortage.h"
#include "textfunctions.h"

namespace {

// A number argument, or `fallback` when the text is none.
int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}   // namespace

int kindCode(const QString &word)
{
    // Made when the first dialog is planned, maybe short of memory: a failed start is tried
    // again at the next call.
    static const QStringList words = listOrThrow({QStringLiteral("Radio"), QStringLiteral("Check"), QStringLiteral("Tristate"),
                                                  QStringLiteral("Combo"), QStringLiteral("Label"), QStringLiteral("List"),
                                                  QStringLiteral("Line"), QStringLiteral("Button"), QStringLiteral("ButLab"),
                                                  QStringLiteral("ButArray"), QStringLiteral("Tool")});
    return int(words.indexOf(word)) + 1;   // not found: -1 + 1 = 0
}

bool extractTag(const QString &word, DescriptorTag &tag)
{
    tag.function.clear();
    tag.arguments.clear();
    const int start = int(tag.item.indexOf(QLatin1Char('<') + word, 0, Qt::CaseInsensitive));
    if (start < 0)
        return false;
    const QString before = tag.item.left(start);
    const QString rest = tag.item.mid(start + 1);
    const int end = int(rest.indexOf(QLatin1Char('>')));
    // Without a closing ">" the content runs to the end and only the "<" is dropped.
    const QString content = end < 0 ? rest : rest.left(end);
    tag.item = before + rest.mid(end + 1);
    QStringList words = content.split(QLatin1Char(' '));
    tag.function = words.takeFirst().toUpper();
    tag.arguments = squeezeBlanks(words.join(QLatin1Char(' ')));
    return true;
}

QStringList splitDescriptor(const QString &descriptor)
{
    return descriptor.split(QLatin1Char(';'));
}

GroupHeader readGroupHeader(const QString &item)
{
    GroupHeader header;
    const QString mark = item.left(4);
    const QString rest = item.mid(4);
    if (mark == QLatin1String("$---")) {
        header.mark = GroupHeader::Below;
    } else if (mark == QLatin1String("$+++")) {
        header.mark = GroupHeader::NewColumn;
    } else if (mark == QLatin1String("$///")) {
        const QStringList parts = rest.split(QLatin1Char('/'));
        header.kind = kindCode(parts.first());
        if (parts.size() < 3) {
            // No column and span to place it by: the group flows below the one before.
            header.mark = GroupHeader::Below;
            return header;
        }
        header.mark = GroupHeader::Explicit;
        header.column = std::clamp(numberOr(parts[1], 0), 0, MaxChoiceColumn);
        header.span = std::clamp(numberOr(parts[2], 0), 1, MaxChoiceColumn + 1);
        return header;
    } else {
        return header;
    }
    header.kind = kindCode(rest);
    return header;
}

TitleTags readTitleTags(const QString &item)
{
    TitleTags title;
    DescriptorTag tag(item);
    if (extractTag(QStringLiteral("OKpos"), tag))
        title.okPosition = std::clamp(numberOr(tag.arguments, 0), -1, MaxChoiceColumn);
    if (extractTag(QStringLiteral("OKtext"), tag))
        title.okText = tag.arguments;
    if (extractTag(QStringLiteral("CANCELtext"), tag))
        title.cancelText = tag.arguments;
    if (extractTag(QStringLiteral("setChecks"), tag)) {
        title.hasChecks = true;
        title.checks = tag.arguments;
    }
    if (extractTag(QStringLiteral("setRadio"), tag))
        title.presetRadio = std::max(numberOr(tag.arguments, -1), -1);
    if (extractTag(QStringLiteral("setCombo"), tag))
        title.comboPresets = tag.arguments;
    if (extractTag(QStringLiteral("icon"), tag))
        title.icon = tag.arguments;
    title.title = tag.item;
    return title;
}
