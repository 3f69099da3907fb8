// Offering label lists to a command dialog.
#include "lommenuactions_lists.h"

#include "lombuf.h"
#include "lombufinterface.h"

// Fills the list slots of a ChoiceRequest with the addresses of labels and mark sets, not with
// copies, so both must live until the dialog is done.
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
        offerList(choice, slot, labels, slot == 0 ? &buf->document()->lineMarkSet(QLatin1Char('k')) : nullptr);
}

KopfListRequest::KopfListRequest(const LomBufInterface *buf, int count) : labels(buf->getKopfLabels())
{
    // The request points into this object's own labels, which is why copying is deleted.
    offerKopfLists(request, labels, count, buf);
}
