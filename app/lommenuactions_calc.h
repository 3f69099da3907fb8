// Shared steps of the statistics dialogs: offering label lists, reading list answers into role sets.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class LomBufInterface;
class LomSel;
class QWidget;
class lomSettings;
struct CalcRequest;
struct ChoiceRequest;
struct ChoiceResult;

// Gives list `slot` of the dialog the items, preselected by the marks; with allIfNone every
// item starts selected when nothing is marked. The items must outlive the dialog.
void offerList(ChoiceRequest &choice, int slot, const QStringList &items, const LomSel *marks = nullptr,
               bool allIfNone = false);
// Offers the header-row labels as lists 0 to count - 1, the first preselected by the
// header-row marks; the labels must outlive the dialog.
void offerKopfLists(ChoiceRequest &choice, const QStringList &labels, int count, const LomBufInterface *buf);
// The selection of list `list` ("1"/"0" per item); empty when the dialog had no such list.
QString listSelectionOf(const ChoiceResult &answers, int list);
// Keeps the selection of list `list` in the role mark set `role` of the command layer's
// table and, with addBit, adds the role to the request's role bits.
void keepRole(LomBufInterface *buf, const ChoiceResult &answers, int list, quint32 role,
              CalcRequest &request, bool addBit = true);
// A combo text read as a count: 1 unless it is an integer above 0.
int countOf(const QString &text);
// The column-statistics dialog; cancelled, it leaves nothing to compute (category 0).
void askColumns(CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
