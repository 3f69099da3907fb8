// Shared steps of the statistics dialogs: reading list answers into role sets, counts, the column dialog.
#include "lommenuactions_calc.h"

#include "calcrequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lommenuactions_lists.h"

void keepRole(LomBufInterface *buf, const ChoiceResult &answers, int list, quint32 role,
              CalcRequest &request, bool addBit)
{
    buf->document()->setRoleMarks(listSelectionOf(answers, list), int(role));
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
