// Shared steps of the statistics dialogs: offering label lists, reading list answers into role sets.
#include "lommenuactions_calc.h"

#include "calcrequest.h"
#include "choicerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"

void offerList(ChoiceRequest &choice, int slot, const QStringList &items, const LomSel *marks, bool allIfNone)
{
    choice.itemLists[slot] = &items;
    choice.preselections[slot] = marks;
    if (allIfNone)
        choice.selectAllIfEmpty[slot] = QLatin1Char('1');
}

void offerKopfLists(ChoiceRequest &choice, const QStringList &labels, int count, const LomBufInterface *buf)
{
    for (int slot = 0; slot < count; ++slot)
        offerList(choice, slot, labels, slot == 0 ? buf->buf->kopfMarks : nullptr);
}

QString listSelectionOf(const ChoiceResult &answers, int list)
{
    return answers.listSelection.section(QLatin1Char(','), list, list);
}

void keepRole(LomBufInterface *buf, const ChoiceResult &answers, int list, quint32 role,
              CalcRequest &request, bool addBit)
{
    buf->buf->setRoleMarks(listSelectionOf(answers, list), int(role));
    if (addBit)
        request.roleBits |= role;
}

int countOf(const QString &text)
{
    bool isNumber = false;
    const int count = text.trimmed().toInt(&isNumber);
    return isNumber && count > 0 ? count : 1;
}

void askColumns(CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    buf->askColumnStatistics(request, settings, parent);
    // The column dialog leaves a cancelled request as it came; here that computes nothing.
    if (request.operation != OperationPerColumn)
        request.category = CategoryNone;
}
