// Shared steps of the statistics dialogs: reading list answers into role sets, counts, the column dialog.
#pragma once

#include <QString>
#include <QtGlobal>

class LomBufInterface;
class QWidget;
class lomSettings;
struct CalcRequest;
struct ChoiceResult;

// Keeps the selection of list `list` in the role mark set `role` of the command layer's
// table and, with addBit, adds the role to the request's role bits.
void keepRole(LomBufInterface *buf, const ChoiceResult &answers, int list, quint32 role,
              CalcRequest &request, bool addBit = true);
// A combo text read as a count: 1 unless it is an integer above 0.
int countOf(const QString &text);
// The column-statistics dialog; cancelled, it leaves nothing to compute (category 0).
void askColumns(CalcRequest &request, LomBufInterface *buf, lomSettings *settings, QWidget *parent);
