// Offering label lists to a command dialog and reading its list answers.
#pragma once

#include <QString>
#include <QStringList>

#include "choicerequest.h"

class LomBufInterface;
class LomSel;

// Gives list `slot` of the dialog the items, preselected by the marks; with allIfNone every
// item starts selected when nothing is marked. The items must outlive the dialog.
void offerList(ChoiceRequest &choice, int slot, const QStringList &items, const LomSel *marks = nullptr,
               bool allIfNone = false);
// Offers the header-row labels as lists 0 to count - 1, the first preselected by the
// header-row marks; the labels must outlive the dialog.
void offerKopfLists(ChoiceRequest &choice, const QStringList &labels, int count, const LomBufInterface *buf);

// The request of a dialog whose first `count` lists offer the header-row labels, the first
// preselected by the header-row marks; it holds the labels as long as the dialog needs them.
struct KopfListRequest {
    QStringList labels;
    ChoiceRequest request;

    explicit KopfListRequest(const LomBufInterface *buf, int count = 1);
    KopfListRequest(const KopfListRequest &) = delete;
    KopfListRequest &operator=(const KopfListRequest &) = delete;
};

// The selection of list `list` ("1"/"0" per item); empty when the dialog had no such list.
inline QString listSelectionOf(const ChoiceResult &answers, int list)
{
    return answers.listSelection.section(QLatin1Char(','), list, list);
}
