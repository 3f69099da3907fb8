// Cross table of two categorisations of the relevés with hits, shares and Kendall's tau-c.
#pragma once

#include <QStringList>

class LomBuf;
class QWidget;
struct CalcRequest;

// The result lines of the cross table of the request's two criteria (selectionText: two
// '0'/'1' texts joined by ','): counts per pair of labels, hits and shares per row and per
// column, the two criteria and tau-c with its p-value. Afterwards the header-row marks are
// those of the column criterion. With OrderByCorrespondence the engine is emptied on the way,
// and the reason of each correspondence analysis that failed (the categories then keep their
// order) is added to `failures` when given.
QStringList crossTableLines(LomBuf &doc, const CalcRequest &request, QStringList *failures = nullptr);

// The cross-table command: tells the user when no row criterion was chosen, otherwise the
// reasons of failed orderings and then the lines in a modal result list. The table is not
// changed.
void crossTable(LomBuf &doc, const CalcRequest &request, QWidget *parent);
