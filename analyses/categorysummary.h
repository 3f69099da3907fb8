// The category summary: counts of relevés, rows or marked cells per distinct value, in a result window.
#pragma once

#include "rlomcell.h"

#include <QString>
#include <QStringList>

class LomBuf;
class QWidget;

// What the summary counts (CategorySummaryRequest::kind).
enum ZusammenzugKind : int {
    SummaryNothing = 20,     // the dialog was cancelled
    SummaryFromMarks = 21,   // chosen from the marks, see resolveSummaryKind
    SummaryKopfRows = 23,    // header rows by their texts in the marked columns
    SummaryArtRows = 24,     // species rows by their texts in the marked columns
    SummaryColumns = 25,     // relevés by their texts in the marked rows
    SummaryCells = 26        // the texts of the marked cells
};

// One summary command as the main window fills it; `cell` is the current cell already
// in table coordinates (areas 1, 2 the header part, 3, 4 the species part).
struct CategorySummaryRequest {
    RlomCell cell;
    int kind = SummaryNothing;
    QString name;              // the window's icon name
    bool descending = false;   // the counted lines sorted descending
    bool keepCase = true;      // false: values are upper-cased before comparing
};

// Turns kind 21 into 23, 24, 25 or 26: Shift held clears keepCase, Alt held sets
// descending; rows and columns both marked become cell marks on their crossings. Other
// kinds stay as they are.
void resolveSummaryKind(LomBuf &doc, CategorySummaryRequest &request);

// The window's lines: "Anzahl" + the captions, then per distinct key (in plain text
// order) its count, TAB and the key. Kind 25 with no row marked first marks the cell's
// row. Other kinds give no lines.
QStringList categorySummaryLines(LomBuf &doc, const CategorySummaryRequest &request);

// The command: resolves kind 21, builds the lines and shows them in the modal window
// "Zusammenzug". Kind 20 does nothing.
void runCategorySummary(LomBuf &doc, CategorySummaryRequest &request, QWidget *parent);

// The name under which the summary's window is run through the interaction seam.
inline const QString CategorySummaryDialogName = QStringLiteral("Zusammenzug");
