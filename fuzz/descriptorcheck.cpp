// Fuzz check of the choice descriptor parser.
#include "fuzztargets.h"

#include "choicedescriptor.h"
#include "choiceplan.h"
#include "fuzzsupport.h"

// Plans the dialog of the bytes as a descriptor: its items split and join back to the
// descriptor, and no group lies outside the grid or beyond what the items can make.
QString checkDescriptorInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString descriptor = QString::fromUtf8(input);
    const QStringList items = splitDescriptor(descriptor);
    if (items.join(QLatin1Char(';')) != descriptor)
        return QStringLiteral("the items do not join back to the descriptor");
    const ChoicePlan plan = planChoice(descriptor);
    const qsizetype bound = items.size() + MaxChoiceColumn + 2;
    if (plan.groups.size() > items.size())
        return QStringLiteral("more groups than items");
    for (const GroupSpec &group : plan.groups) {
        if (group.row < 0 || group.column < 0 || group.span < 1 || group.row > bound || group.column > bound
            || group.span > MaxChoiceColumn + 1)
            return QStringLiteral("a group at row %1, column %2, span %3").arg(group.row).arg(group.column).arg(group.span);
        if (group.entries.size() > items.size())
            return QStringLiteral("more entries than items");
    }
    if (plan.okRow < 0 || plan.okRow > bound + 1 || plan.okColumn < -1 || plan.okColumn > bound || plan.okSpan < 1)
        return QStringLiteral("the OK button at row %1, column %2").arg(plan.okRow).arg(plan.okColumn);
    return QString();
}
